#include "ui/faces/CanvasDrawnFaces.h"

#include "catalogue/KindPositions.h"
#include "faces/sequencing/SequencingControls.h"
#include "model/ModuleGeometry.h"
#include "ui/displays/FaceLiveChanges.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
juce::Rectangle<float> euclideanRingArea() noexcept
{
    return {12.0f, 100.0f, 480.0f, 352.0f};
}

juce::Point<float> euclideanPlayheadEnd (const Module& module, int step, float phase) noexcept
{
    const auto length = module.parameters[positions::euclidean::parameter::length];
    const auto steps = std::isfinite (length) ? std::max (1, juce::roundToInt (juce::jlimit (1.0f, 64.0f, length))) : 1;
    const auto angle = ((float)step + phase) * juce::MathConstants<float>::twoPi / (float)steps;
    return euclideanRingCentre.getPointOnCircumference (126.0f, angle);
}

void stepSequencerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The cells of the step that stopped and of the step that lit.
    const auto steps = live_areas::litSteps (change);
    if (steps.before != steps.now)
        for (const int step : {steps.before, steps.now})
            if (step >= 0 && step < 32)
                areas.add (stepSequencerCell (step));
}

void euclideanLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The ring follows the lit step, the hits and offset it is patterned by, and the playing step's phase.
    namespace input = positions::euclidean::input;
    const auto steps = live_areas::litSteps (change);
    if (steps.before != steps.now || change.inputMoved (input::hits) || change.inputMoved (input::offset))
        return areas.add (euclideanRingArea());
    if (steps.now < 0 || !live_areas::phaseMoved (change))
        return;
    // Within a step only the playhead turns: its line from the centre and the disc at its end (20
    // across) sweep the area between its two ends, and its end moves the farthest.
    const auto before = euclideanPlayheadEnd (change.module, steps.now, live::phase (change.previous));
    const auto now = euclideanPlayheadEnd (change.module, steps.now, live::phase (change.current));
    if (!change.moved (before.getDistanceFrom (now)))
        return;
    const auto centre = euclideanRingCentre;
    const auto swept = juce::Rectangle<float>::leftTopRightBottom (
        std::min ({centre.x, before.x, now.x}), std::min ({centre.y, before.y, now.y}),
        std::max ({centre.x, before.x, now.x}), std::max ({centre.y, before.y, now.y}));
    areas.add (swept.expanded (12.0f).getIntersection (euclideanRingArea()));
}

void motionLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    using namespace live_areas;
    areas.controlInputs = false;
    if (replaced (change) || anyDiffers (change.current.kindValues, change.previous.kindValues))
        areas.add (change.area);
}

// An External module's face shows no live display.
void externalLiveAreas (const FaceLiveChange&, FaceLiveAreas& areas)
{
    areas.controlInputs = false;
}

void snapshotSwitchLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The first slot's row, where the catalogue places the switch's display.
    const auto& m = change.module;
    areas.add (displayBoundsForKind (m.kind, moduleInputCount (m), m.buttons));
}
} // namespace tessivane
