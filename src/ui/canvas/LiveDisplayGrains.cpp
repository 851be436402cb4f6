/*
 * Refreshes a granular module's grain snapshot from the engine's preview state and repaints just
 * what differs from the last one. Visibility is tested before a snapshot is taken, so a face off
 * screen costs no search and keeps its old one. Each path notes the snapshot's slot and sequence
 * before the search overwrites them, and the comparison afterwards decides the repaint. It relies
 * on the current tick, so the intake step has to come first.
 */
#include "ui/canvas/LiveDisplays.h"

#include "canvasgeometry/PanelGeometry.h"
#include "ui/faces/FaceRows.h"

// The granular faces: their grain snapshots and what a new snapshot repaints.
namespace tessivane
{
namespace
{
juce::Rectangle<float> rectOf (const float (&r)[4])
{
    return {r[0], r[1], r[2], r[3]};
}
} // namespace

void LiveDisplays::followGrains (LiveDisplayCanvas& canvas, const Module& module, bool sampleInputMoved)
{
    const auto& live = *liveData;
    const auto& tick = live.tick;
    const auto& preview = canvas.preview();
    const auto visible = [&canvas, &module] (juce::Rectangle<float> area)
    { return canvas.isFaceAreaVisible (module, area); };
    const auto addDisplayArea = [&canvas] (const Module& shown, juce::Rectangle<float> area)
    { canvas.repaintFaceArea (shown, area); };

    // A face whose grains fill its display repaints the display; the granular oscillator its plot and
    // its grain count.
    if (faceRows()[module.kind].live.grainsFillDisplay)
    {
        const auto display = displayBounds (module);
        if (!visible (display))
            return;
        // Creates the entry on first use; the reference lets findGrainSnapshot update the kept
        // state in place.
        auto& snapshot = displayAnimations[module.id].grains;
        const auto oldSlot = snapshot.slot;
        const auto oldSequence = snapshot.sequence;
        if (live.liveDataCurrent && tick.freshCopy)
            findGrainSnapshot (preview, module.id, snapshot, module.instanceToken);
        // A change of currency repaints even with an unchanged snapshot, because grains have to
        // appear or vanish with the live data.
        if (live.liveDataCurrent != tick.wasLiveDataCurrent || snapshot.slot != oldSlot ||
            snapshot.sequence != oldSequence)
            addDisplayArea (module, display);
        return;
    }

    if (!visible (rectOf (granularDisplay)))
        return;
    auto& snapshot = displayAnimations[module.id].grains;
    // A snapshot that belongs to another module, or to none, counts as zero grains.
    const auto figure = [&snapshot, &module]
    { return snapshot.moduleId == module.id ? snapshot.grains.totalGrains : 0; };
    // Has to be read before the search below replaces the snapshot.
    const auto before = tick.wasLiveDataCurrent ? figure() : 0;
    const auto oldSlot = snapshot.slot;
    const auto oldSequence = snapshot.sequence;
    std::int32_t after = 0;
    if (live.liveDataCurrent)
    {
        const auto grainArea = rectOf (grownGrainArea).getUnion (rectOf (grainCountStrip));
        // An empty snapshot is also filled without a fresh copy, so a face that has just come into
        // view need not wait for the next one.
        if ((tick.freshCopy || snapshot.moduleId == 0) && visible (grainArea))
            findGrainSnapshot (preview, module.id, snapshot, module.instanceToken);
        after = figure();
    }
    // If 12 grains were shown and the live data stops, `after` stays 0, so the count and the plot
    // are both cleared. With 12 before and after but a new sequence, the plot alone is repainted.
    if (before != after)
    {
        addDisplayArea (module, rectOf (grainCountStrip));
        addDisplayArea (module, rectOf (grownGrainArea));
    }
    else if (before != 0 && (snapshot.sequence != oldSequence || snapshot.slot != oldSlot))
        addDisplayArea (module, rectOf (grownGrainArea));
    if (sampleInputMoved)
    {
        addDisplayArea (module, rectOf (grownSampleWaveArea));
        addDisplayArea (module, rectOf (grownGrainArea));
    }
}
} // namespace tessivane
