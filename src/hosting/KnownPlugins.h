#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tessivane
{
// What makes two descriptions the same type: its file or identifier and its unique ids.
struct PluginIdentity
{
    juce::String fileOrIdentifier;
    int uniqueId = 0;
    int deprecatedUid = 0;

    explicit PluginIdentity (const juce::PluginDescription& type)
        : fileOrIdentifier (type.fileOrIdentifier)
        , uniqueId (type.uniqueId)
        , deprecatedUid (type.deprecatedUid)
    {
    }
    bool operator== (const PluginIdentity&) const = default;

    struct Hash
    {
        // Each part mixed in turn, so that ids spread over the buckets even when every type shares
        // one file.
        std::size_t operator() (const PluginIdentity& identity) const noexcept
        {
            auto hash = std::hash<juce::String>() (identity.fileOrIdentifier);
            for (const auto id : {identity.uniqueId, identity.deprecatedUid})
                hash ^= std::hash<unsigned>() ((unsigned)id) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
            return hash;
        }
    };
};
using PluginIdentities = std::unordered_set<PluginIdentity, PluginIdentity::Hash>;

// The known plug-in list: the types the scans found (newest first) and the entries that failed. It
// works as the framework's list does for the hosts, with the same names, but in time linear in its
// size: the framework's compares every new type with every known one and moves them all to put it in
// front, so 100,000 types took minutes to read. Types are found by identity and by file or identifier
// through hashes, so a bundle holding thousands of types costs no more than thousands of bundles; a
// type's identity is its file or identifier with its unique ids. Every member may be called from the
// scan thread and the message thread at once.
class KnownPlugins
{
public:
    KnownPlugins() = default;
    KnownPlugins (const KnownPlugins&) = delete;
    KnownPlugins& operator= (const KnownPlugins&) = delete;

    // The types, newest first: the order the list file keeps.
    juce::Array<juce::PluginDescription> getTypes() const;
    int getNumTypes() const;

    // Puts a type in front; one of the same identity is replaced where it stands instead. True when
    // the type was new.
    bool addType (const juce::PluginDescription& type);
    void removeType (const juce::PluginDescription& type);
    void clear();

    // Replaces the whole list in one pass: the types in the order given (newest first); a repeated
    // identity keeps its first place and takes its last description.
    void replaceAll (std::vector<juce::PluginDescription> newestFirst, const juce::StringArray& failed);

    // The identity of every type.
    PluginIdentities getIdentities() const;

    bool hasTypeForFile (const juce::String& fileOrIdentifier) const;
    // The type of this format, file or identifier and unique id.
    [[nodiscard]] std::optional<juce::PluginDescription>
    findType (const juce::String& formatName, const juce::String& fileOrIdentifier, int uniqueId) const;

    // The failed entries, in the order they failed.
    juce::StringArray getBlacklistedFiles() const;
    bool isBlacklisted (const juce::String& entry) const;
    void addToBlacklist (const juce::String& entry);
    void removeFromBlacklist (const juce::String& entry);
    void clearBlacklistedFiles();

    // Probes go through the scanner when one is set, as with the framework's list.
    void setCustomScanner (std::unique_ptr<juce::KnownPluginList::CustomScanner> scanner);
    // Probes one file with the format and adds what it holds; a file whose probe fails becomes a failed
    // entry. With dontRescanIfAlreadyInList a file whose types are known and up to date is not probed:
    // its known types are returned. True when types were found by a probe.
    bool scanAndAddFile (const juce::String& fileOrIdentifier, bool dontRescanIfAlreadyInList,
                         juce::OwnedArray<juce::PluginDescription>& typesFound, juce::AudioPluginFormat& format);
    // Tells the scanner that a scan ended.
    void scanFinished();

private:
    juce::PluginDescription* findDuplicateLocked (const juce::PluginDescription& type);
    void indexLocked (std::size_t position);
    void clearIndexLocked();
    void rebuildIndexLocked();

    mutable std::mutex lock;
    std::vector<juce::PluginDescription> oldestFirst; // appended to, so positions stay put
    std::unordered_map<PluginIdentity, std::size_t, PluginIdentity::Hash> positionsByIdentity;
    std::unordered_multimap<juce::String, std::size_t> positionsByFile;
    juce::StringArray failed;
    std::unordered_set<juce::String> failedSet;
    std::unique_ptr<juce::KnownPluginList::CustomScanner> scanner;
};
} // namespace tessivane
