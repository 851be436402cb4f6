#pragma once

#include "model/Patch.h"
#include "model/Snapshot.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessivane
{
inline constexpr int snapshotSlotsPerDocument = 64;

// The layout a wiring suggestion was made against. Once the patch's modules or cables move away
// from it, the suggestion no longer describes the patch and the baseline is dropped.
struct WiringSuggestionBaseline
{
    struct ModuleEntry
    {
        std::int32_t id = 0;
        Kind kind = 0;
        float x = 0.0f;
        float y = 0.0f;
        bool bypassed = false;
    };

    explicit WiringSuggestionBaseline (const Patch& patch);

    // Same modules in the same order, at the same places and bypass states, and the same cables.
    bool matches (const Patch& patch) const;

    std::vector<ModuleEntry> modules; // in patch order
    std::vector<Cable> cables;
};

// Everything the document edits and an undo step restores. A value: copies copy the patch (which
// shares its heavy module objects) and share the immutable snapshot contents and the baseline.
struct DocumentState
{
    Patch patch;
    std::array<std::shared_ptr<const SnapshotParameters>, snapshotSlotsPerDocument> snapshots{}; // empty = free
    std::array<juce::String, snapshotSlotsPerDocument> snapshotNames{};
    std::int32_t selectedSnapshot = -1;
    // The canvas view: origin and zoom factor.
    float panX = 32.0f;
    float panY = 24.0f;
    float zoom = 0.6f;
    std::shared_ptr<const WiringSuggestionBaseline> wiringBaseline;
};
} // namespace tessivane
