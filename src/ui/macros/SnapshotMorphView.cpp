/*
 * Turns a snapshot recall into one display weight per slot. `update` first checks whether
 * generation or selection moved, which starts a new fade or a jump, then takes the progress from
 * the engine's word or from the clock, and finally blends the stored start weights with the
 * selected slot.
 */
#include "ui/macros/SnapshotMorphView.h"

#include <cmath>

namespace tessivane
{
SnapshotMorphView::SnapshotMorphView (Clock clockToUse)
    : clock (std::move (clockToUse))
{
    if (!clock)
        clock = [] { return juce::Time::getMillisecondCounterHiRes(); };
}

float SnapshotMorphView::progressOf (std::uint64_t morphWord) noexcept
{
    // The field holds progress + 1: 1 gives 0.0, 32768 gives 0.5 and 65535 gives 1.0. An empty
    // field wraps around in the unsigned subtraction and is clamped to 1.0.
    return juce::jlimit (0.0f, 1.0f, (float)((double)((morphWord & 0xFFFFu) - 1) / 65534.0));
}

bool SnapshotMorphView::reportsRecall (std::uint64_t morphWord, int fromSlot, int slot) noexcept
{
    // The engine's word: progress in bits 0-15, then the slot the morph comes from and the slot it
    // goes to, each + 1 in eight bits (0 for none).
    if (morphWord == 0 || slot < 0)
        return false;
    const auto from = (int)((morphWord >> 16) & 0xFFu) - 1;
    const auto to = (int)((morphWord >> 24) & 0xFFu) - 1;
    return to == slot && from == fromSlot;
}

bool SnapshotMorphView::update (const PatchDocument& document, std::uint64_t morphWord, std::uint64_t generation,
                                int selection)
{
    float start = progress;
    if (generation == lastGeneration && selection == lastSelection)
    {
        if (progress >= 1.0f)
            return false;
    }
    else
    {
        record = document.getMorphRecord();
        // The fade starts from the weights now shown, so a recall in the middle of a morph doesn't
        // jump.
        previous = current;
        // A record of another generation does not describe this change, so the selection is shown
        // at full weight at once.
        if (record.version != generation)
            start = 1.0f;
        else
        {
            // The recall left from a slot other than the one last shown, so the fade starts from
            // that slot alone.
            if (selection == record.toSlot && record.fromSlot != lastSelection)
            {
                previous.fill (0.0f);
                if (record.fromSlot >= 0 && record.fromSlot < slotCount)
                    previous[(size_t)record.fromSlot] = 1.0f;
            }
            start = selection != record.toSlot ? 1.0f : (record.morphTime > 0.0f ? 0.0f : 1.0f);
        }
        lastGeneration = generation;
        lastSelection = selection;
        progress = start;
        engineReportSeen = false;
    }

    if (reportsRecall (morphWord, record.fromSlot, selection) && record.version == generation)
    {
        engineReportSeen = true;
        progress = std::max (start, progressOf (morphWord));
    }
    else if (engineReportSeen)
        progress = 1.0f;
    else if (start < 1.0f)
    {
        // `start` is below 1 only after a record with a positive `morphTime`, so the divisor is
        // not zero.
        const double t = (clock() - record.startMs) / (double)record.morphTime;
        progress = std::max (start, (float)std::min (1.0, t));
    }

    bool changed = false;
    for (int n = 0; n < slotCount; ++n)
    {
        // At progress 0.25 a slot that started at 1.0 shows 0.75 and the selected one 0.25.
        const float w = (1.0f - progress) * previous[(size_t)n] + (n == selection ? progress : 0.0f);
        if (!(w == current[(size_t)n]))
            changed = true;
        current[(size_t)n] = w;
    }
    return changed;
}
} // namespace tessivane
