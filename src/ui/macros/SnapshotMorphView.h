#pragma once

#include "model/PatchDocument.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

namespace tessivane
{
// The display weights of the 64 snapshot slots while a recall morphs the patch: the slots shown before
// fade out and the recalled slot fades in, at the pace the engine reports in its morph word (or by
// the elapsed time while the engine has not reported), never going backwards within one recall. A
// selection that did not come from a recall jumps at once.
class SnapshotMorphView
{
public:
    using Clock = std::function<double()>;
    static constexpr int slotCount = 64;

    explicit SnapshotMorphView (Clock clock = {});

    // Advances the weights for the document's generation and selection as last read; `morphWord` is
    // the engine's published morph word (0 when no morph runs). True when any weight changed.
    bool update (const PatchDocument& document, std::uint64_t morphWord, std::uint64_t generation, int selection);

    float weight (int slot) const noexcept { return current[(size_t)slot]; }
    // The 64 weights in slot order.
    const float* weights() const noexcept { return current.data(); }
    float getProgress() const noexcept { return progress; }

    // The progress a morph word reports, 0..1.
    static float progressOf (std::uint64_t morphWord) noexcept;
    // Whether a morph word is the engine's report of a recall of `slot` that started from `fromSlot`.
    static bool reportsRecall (std::uint64_t morphWord, int fromSlot, int slot) noexcept;

private:
    Clock clock;
    PatchDocument::MorphRecord record;
    std::array<float, slotCount> previous{};
    std::array<float, slotCount> current{};
    std::uint64_t lastGeneration = 0;
    int lastSelection = -1;
    float progress = 1.0f;
    bool engineReportSeen = false;
};
} // namespace tessivane
