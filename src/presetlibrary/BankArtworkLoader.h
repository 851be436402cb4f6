#pragma once

#include "presetlibrary/BankArtwork.h"

#include <juce_events/juce_events.h>

#include <deque>
#include <functional>
#include <unordered_map>
#include <unordered_set>

// The pictures of the banks, found and decoded on a thread of their own: a bank folder of thousands of
// files, or a picture that takes seconds to decode, never holds up the message thread. The bank list
// asks for a bank's picture on every rebuild and gets what is known at once (nothing the first time);
// the folder is then looked at in the background, and onPicturesReady runs on the message thread when
// pictures have arrived, so the list can show them. A folder is looked at again only after refresh,
// which the library calls when a scan finishes or a bank's photo changes.
namespace tessivane::presets
{
class BankArtworkLoader : private juce::AsyncUpdater, private juce::Thread
{
public:
    BankArtworkLoader();
    ~BankArtworkLoader() override;

    // Message thread. The picture known for the bank's folder (a null image while none is), and the
    // folder queued to be looked at when it has not been since the last refresh.
    juce::Image pictureOf (const juce::File& bankFolder);

    // Every folder is looked at again the next time it is asked for; its picture stays until then.
    void refresh();
    // The folder's picture is forgotten and looked at again (its photo was replaced).
    void forgetFolder (const juce::File& bankFolder);

    // Whether folders are queued or being looked at, or pictures wait to be handed over.
    bool isLoading() const;

    std::function<void()> onPicturesReady;

    // The decoded files, for tests: read only while nothing is loading.
    const ArtworkCache& getFileCache() const noexcept { return fileCache; }

private:
    struct Known
    {
        juce::Image picture;
        int generation = 0;
    };

    void run() override;
    void handleAsyncUpdate() override;

    std::unordered_map<juce::String, Known> known; // message thread
    int generation = 1;

    juce::CriticalSection lock;
    std::deque<juce::File> queue;                            // under the lock
    std::unordered_set<juce::String> queuedFolders;          // under the lock
    std::vector<std::pair<juce::String, juce::Image>> found; // under the lock
    bool working = false;                                    // under the lock
    juce::WaitableEvent wake;
    ArtworkCache fileCache; // the loading thread's own

    JUCE_DECLARE_NON_COPYABLE (BankArtworkLoader)
};
} // namespace tessivane::presets
