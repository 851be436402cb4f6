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
    types.ensureStorageAllocated ((int)oldestFirst.size());
    for (auto type = oldestFirst.rbegin(); type != oldestFirst.rend(); ++type)
        types.add (*type);
    return types;
}

int KnownPlugins::getNumTypes() const
{
    const Guard guard (lock);
    return (int)oldestFirst.size();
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
    const auto found = positionsByIdentity.find (PluginIdentity (type));
    return found == positionsByIdentity.end() ? nullptr : &oldestFirst[found->second];
}

void KnownPlugins::indexLocked (std::size_t position)
{
    const auto& type = oldestFirst[position];
    positionsByIdentity.emplace (PluginIdentity (type), position);
    positionsByFile.emplace (type.fileOrIdentifier, position);
}

void KnownPlugins::clearIndexLocked()
{
    positionsByIdentity.clear();
    positionsByFile.clear();
}

bool KnownPlugins::addType (const juce::PluginDescription& type)
{
    const Guard guard (lock);
    if (auto* known = findDuplicateLocked (type))
    {
        *known = type;
        return false;
    }
    oldestFirst.push_back (type);
    indexLocked (oldestFirst.size() - 1);
    return true;
}

void KnownPlugins::removeType (const juce::PluginDescription& type)
{
    const Guard guard (lock);
    const auto before = oldestFirst.size();
    oldestFirst.erase (std::remove_if (oldestFirst.begin(), oldestFirst.end(),
                                       [&] (const juce::PluginDescription& known)
                                       { return known.isDuplicateOf (type); }),
                       oldestFirst.end());
    if (oldestFirst.size() != before)
        rebuildIndexLocked();
}

void KnownPlugins::clear()
{
    const Guard guard (lock);
    oldestFirst.clear();
    clearIndexLocked();
}

void KnownPlugins::rebuildIndexLocked()
{
    clearIndexLocked();
    positionsByIdentity.reserve (oldestFirst.size());
    positionsByFile.reserve (oldestFirst.size());
    for (std::size_t position = 0; position < oldestFirst.size(); ++position)
        indexLocked (position);
}

void KnownPlugins::replaceAll (std::vector<juce::PluginDescription> newestFirst, const juce::StringArray& failedEntries)
{
    const Guard guard (lock);
    // Built newest first, so that a repeat finds its first place through the identity index; then
    // turned round and indexed again.
    oldestFirst.clear();
    oldestFirst.reserve (newestFirst.size());
    clearIndexLocked();
    positionsByIdentity.reserve (newestFirst.size());
    for (auto& type : newestFirst)
    {
        if (auto* known = findDuplicateLocked (type))
        {
            *known = std::move (type);
            continue;
        }
        oldestFirst.push_back (std::move (type));
        positionsByIdentity.emplace (PluginIdentity (oldestFirst.back()), oldestFirst.size() - 1);
    }
    std::reverse (oldestFirst.begin(), oldestFirst.end());
    rebuildIndexLocked();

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
        if (const auto& type = oldestFirst[entry->second];
            type.pluginFormatName == formatName && type.uniqueId == uniqueId)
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
                                   juce::OwnedArray<juce::PluginDescription>& typesFound,
                                   juce::AudioPluginFormat& format)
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
