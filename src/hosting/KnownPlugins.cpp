#include "hosting/KnownPlugins.h"

#include <algorithm>

namespace tessivane
{
namespace
{
using Guard = std::lock_guard<std::mutex>;
} // namespace

juce::Array<juce::PluginDescription> KnownPlugins::getTypes() const
{
    const Guard guard (lock);
    juce::Array<juce::PluginDescription> types;
    types.ensureStorageAllocated ((int) oldestFirst.size());
    for (auto type = oldestFirst.rbegin(); type != oldestFirst.rend(); ++type)
        types.add (*type);
    return types;
}

int KnownPlugins::getNumTypes() const
{
    const Guard guard (lock);
    return (int) oldestFirst.size();
}

PluginIdentities KnownPlugins::getIdentities() const
{
    const Guard guard (lock);
    PluginIdentities identities;
    identities.reserve (oldestFirst.size());
    for (const auto& type : oldestFirst)
        identities.emplace (type);
    return identities;
}

juce::PluginDescription* KnownPlugins::findDuplicateLocked (const juce::PluginDescription& type)
{
    const auto [first, last] = positionsByFile.equal_range (type.fileOrIdentifier);
    for (auto entry = first; entry != last; ++entry)
        if (oldestFirst[entry->second].isDuplicateOf (type))
            return &oldestFirst[entry->second];
    return nullptr;
}

bool KnownPlugins::addType (const juce::PluginDescription& type)
{
    const Guard guard (lock);
    if (auto* known = findDuplicateLocked (type))
    {
        *known = type;
        return false;
    }
    positionsByFile.emplace (type.fileOrIdentifier, oldestFirst.size());
    oldestFirst.push_back (type);
    return true;
}

void KnownPlugins::removeType (const juce::PluginDescription& type)
{
    const Guard guard (lock);
    const auto before = oldestFirst.size();
    oldestFirst.erase (std::remove_if (oldestFirst.begin(), oldestFirst.end(),
                                       [&] (const juce::PluginDescription& known) { return known.isDuplicateOf (type); }),
                       oldestFirst.end());
    if (oldestFirst.size() != before)
        rebuildIndexLocked();
}

void KnownPlugins::clear()
{
    const Guard guard (lock);
    oldestFirst.clear();
    positionsByFile.clear();
}

void KnownPlugins::rebuildIndexLocked()
{
    positionsByFile.clear();
    positionsByFile.reserve (oldestFirst.size());
    for (std::size_t position = 0; position < oldestFirst.size(); ++position)
        positionsByFile.emplace (oldestFirst[position].fileOrIdentifier, position);
}

void KnownPlugins::replaceAll (std::vector<juce::PluginDescription> newestFirst, const juce::StringArray& failedEntries)
{
    const Guard guard (lock);
    // Built newest first, so that a repeat finds its first place through the index; then turned round,
    // and each place with it.
    oldestFirst.clear();
    oldestFirst.reserve (newestFirst.size());
    positionsByFile.clear();
    positionsByFile.reserve (newestFirst.size());
    for (auto& type : newestFirst)
    {
        if (auto* known = findDuplicateLocked (type))
        {
            *known = std::move (type);
            continue;
        }
        positionsByFile.emplace (type.fileOrIdentifier, oldestFirst.size());
        oldestFirst.push_back (std::move (type));
    }
    std::reverse (oldestFirst.begin(), oldestFirst.end());
    for (auto& entry : positionsByFile)
        entry.second = oldestFirst.size() - 1 - entry.second;

    failed.clearQuick();
    failedSet.clear();
    for (const auto& entry : failedEntries)
        if (failedSet.insert (entry).second)
            failed.add (entry);
}

bool KnownPlugins::hasTypeForFile (const juce::String& fileOrIdentifier) const
{
    const Guard guard (lock);
    return positionsByFile.find (fileOrIdentifier) != positionsByFile.end();
}

std::optional<juce::PluginDescription> KnownPlugins::findType (const juce::String& formatName,
                                                               const juce::String& fileOrIdentifier, int uniqueId) const
{
    const Guard guard (lock);
    const auto [first, last] = positionsByFile.equal_range (fileOrIdentifier);
    for (auto entry = first; entry != last; ++entry)
        if (const auto& type = oldestFirst[entry->second]; type.pluginFormatName == formatName && type.uniqueId == uniqueId)
            return type;
    return std::nullopt;
}

juce::StringArray KnownPlugins::getBlacklistedFiles() const
{
    const Guard guard (lock);
    return failed;
}

bool KnownPlugins::isBlacklisted (const juce::String& entry) const
{
    const Guard guard (lock);
    return failedSet.contains (entry);
}

void KnownPlugins::addToBlacklist (const juce::String& entry)
{
    const Guard guard (lock);
    if (failedSet.insert (entry).second)
        failed.add (entry);
}

void KnownPlugins::removeFromBlacklist (const juce::String& entry)
{
    const Guard guard (lock);
    if (failedSet.erase (entry) > 0)
        failed.removeString (entry);
}

void KnownPlugins::clearBlacklistedFiles()
{
    const Guard guard (lock);
    failed.clear();
    failedSet.clear();
}

void KnownPlugins::setCustomScanner (std::unique_ptr<juce::KnownPluginList::CustomScanner> newScanner)
{
    scanner = std::move (newScanner);
}

bool KnownPlugins::scanAndAddFile (const juce::String& fileOrIdentifier, bool dontRescanIfAlreadyInList,
                                   juce::OwnedArray<juce::PluginDescription>& typesFound, juce::AudioPluginFormat& format)
{
    if (dontRescanIfAlreadyInList && hasTypeForFile (fileOrIdentifier))
    {
        std::vector<juce::PluginDescription> known;
        {
            const Guard guard (lock);
            const auto [first, last] = positionsByFile.equal_range (fileOrIdentifier);
            for (auto entry = first; entry != last; ++entry)
                if (oldestFirst[entry->second].pluginFormatName == format.getName())
                    known.push_back (oldestFirst[entry->second]);
        }
        bool needsRescanning = false;
        for (const auto& type : known)
        {
            if (format.pluginNeedsRescanning (type))
                needsRescanning = true;
            else
                typesFound.add (new juce::PluginDescription (type));
        }
        if (!needsRescanning)
            return false;
    }
    if (isBlacklisted (fileOrIdentifier))
        return false;

    juce::OwnedArray<juce::PluginDescription> found;
    if (scanner != nullptr)
    {
        if (!scanner->findPluginTypesFor (format, found, fileOrIdentifier))
            addToBlacklist (fileOrIdentifier);
    }
    else
    {
        format.findAllTypesForFile (found, fileOrIdentifier);
    }

    for (const auto* type : found)
    {
        if (type == nullptr)
            continue;
        addType (*type);
        typesFound.add (new juce::PluginDescription (*type));
    }
    return !found.isEmpty();
}

void KnownPlugins::scanFinished()
{
    if (scanner != nullptr)
        scanner->scanFinished();
}
} // namespace tessivane
