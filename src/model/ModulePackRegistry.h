#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <mutex>
#include <vector>

namespace tessivane
{
// The module packs registered with a document: per provider key, the modules each pack defines. Its
// own mutex guards the map; readers hold it only while they search.
struct ModulePackRegistry
{
    struct Entry
    {
        juce::String id, provider, name;
    };
    mutable std::mutex mutex;
    std::map<juce::String, std::vector<Entry>> packs; // provider key -> modules
};
} // namespace tessivane
