/*
 * Folders travel from pictureOf through the queue to the loading thread, and pictures come back
 * through found to handleAsyncUpdate, which stores them in known. The lock guards only these
 * hand-over members, and is not held while a folder is searched.
 */
#include "presetlibrary/BankArtworkLoader.h"

#include <limits>

namespace tessivane::presets
{
BankArtworkLoader::BankArtworkLoader()
    : juce::Thread ("Bank artwork")
{
}

BankArtworkLoader::~BankArtworkLoader()
{
    // The flag is set before the signal, so a thread sleeping on wake finds it when it wakes.
    signalThreadShouldExit();
    wake.signal();
    // A picture being decoded is bounded in size and scans: the wait is short.
    stopThread (10000);
    // Comes after the stop because the running thread could trigger another update.
    cancelPendingUpdate();
}

juce::Image BankArtworkLoader::pictureOf (const juce::File& bankFolder)
{
    const auto& path = bankFolder.getFullPathName();
    if (path.isEmpty())
        return {};
    // A new entry has generation 0, which the current generation never is, so a first request
    // always queues.
    auto& entry = known[path];
    if (entry.generation != generation)
    {
        entry.generation = generation;
        {
            const juce::ScopedLock scoped (lock);
            if (queuedFolders.insert (path).second)
                queue.push_back (bankFolder);
        }
        if (!isThreadRunning())
            startThread (juce::Thread::Priority::low);
        wake.signal();
    }
    return entry.picture;
}

void BankArtworkLoader::refresh()
{
    // Wraps to 1, since 0 marks an entry not yet asked for.
    generation = generation == std::numeric_limits<int>::max() ? 1 : generation + 1;
}

void BankArtworkLoader::forgetFolder (const juce::File& bankFolder)
{
    known.erase (bankFolder.getFullPathName());
    // The file cache belongs to the loading thread: it sees the replaced file by its changed stamp.
}

bool BankArtworkLoader::isLoading() const
{
    const juce::ScopedLock scoped (lock);
    return working || !queue.empty() || !found.empty() || isUpdatePending();
}

void BankArtworkLoader::run()
{
    while (!threadShouldExit())
    {
        juce::File folder;
        {
            const juce::ScopedLock scoped (lock);
            if (!queue.empty())
            {
                folder = queue.front();
                queue.pop_front();
                working = true;
            }
        }
        // An empty file means the queue was empty, as pictureOf queues no empty path.
        if (folder == juce::File())
        {
            wake.wait (-1);
            continue;
        }
        auto picture = findBankArtwork (folder, fileCache);
        {
            const juce::ScopedLock scoped (lock);
            // Done in one locked step with working, so isLoading sees no gap between search and
            // hand-over.
            queuedFolders.erase (folder.getFullPathName());
            found.emplace_back (folder.getFullPathName(), std::move (picture));
            working = false;
        }
        triggerAsyncUpdate();
    }
}

void BankArtworkLoader::handleAsyncUpdate()
{
    std::vector<std::pair<juce::String, juce::Image>> arrived;
    {
        const juce::ScopedLock scoped (lock);
        arrived.swap (found);
    }
    bool changed = false;
    for (auto& [path, picture] : arrived)
    {
        auto& entry = known[path];
        // Images compare by shared pixel data, not content. An unchanged file yields the cached
        // image again, so no callback follows.
        changed = changed || entry.picture != picture;
        entry.picture = std::move (picture);
    }
    if (changed && onPicturesReady)
        onPicturesReady();
}
} // namespace tessivane::presets
