/*
 * Supplies the control rectangles and lit steps that live-area comparisons work from.
 */
#include "ui/displays/FaceLiveChanges.h"

#include "canvasgeometry/ControlStates.h"
#include "model/ModuleGeometry.h"

namespace tessivane
{
namespace live_areas
{
juce::Rectangle<float> controlOf (const Module& module, int control) noexcept
{
    return controlBoundsForKind (module.kind, control, 32, 4, moduleInputCount (module));
}

LitSteps litSteps (const FaceLiveChange& change) noexcept
{
    const auto lit = [&change] (const ModulePreviewRecord& record, bool transportRunning)
    {
        // A record with module id 0 lights no step, even while the transport runs.
        if (record.moduleId == 0)
            return -1;
        return activeStep (change.module, live::stage (record) >= 0, live::stage (record), transportRunning, 0);
    };
    // Each record goes with the transport state of its own moment, so a start or stop between
    // equal records still reaches activeStep.
    return {lit (change.previous, change.wasTransportRunning), lit (change.current, change.transportRunning)};
}
} // namespace live_areas
} // namespace tessivane
