#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

namespace tessivane
{
struct Wavetable;

// Root WAVETABLE elements of one read, by asset id. An asset's content is parsed only when the first
// module refers to it, so unreferenced assets cost nothing.
struct WavetableAssetTable
{
    struct Entry
    {
        const juce::XmlElement* element = nullptr;
        std::shared_ptr<const Wavetable> table; // empty until a module refers to the asset
    };

    std::map<int, Entry> entries;
};

// Asset ids handed out during one write, so a table shared by several modules is stored once.
struct WavetableWriterTable
{
    std::map<const Wavetable*, int> ids;
};

inline constexpr int minimumWavetableAssetId = 1;
inline constexpr int maximumWavetableAssetId = 8320;
} // namespace tessivane
