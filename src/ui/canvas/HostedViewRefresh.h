#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tessivane
{
// The timing and the hover overlay of the hosted plug-in views in the canvas. A native editor that
// moved is frozen to a picture; once the view has rested for `restMs` and no gesture holds it, the
// frozen views are synced and live again. While the pointer rests on a hosted editor, its uncovered
// area (patch coordinates) is the overlay region: the cables over it fade.
class HostedViewRefresh
{
public:
    static constexpr double restMs = 90.0;

    // A view froze at `now`: its refresh falls due once the view has rested.
    void arm (double now) noexcept { deadline = now + restMs; }
    // When the refresh falls due (milliseconds); 0 when none waits.
    double dueAt() const noexcept { return deadline; }
    // Whether a refresh waits and its time has come at `time`.
    bool isDue (double time) const noexcept { return deadline > 0.0 && time >= deadline; }
    // The refresh ran (or is no longer wanted).
    void disarm() noexcept { deadline = 0.0; }

    const juce::RectangleList<float>& overlayRegion() const noexcept { return region; }
    // The Host module the region belongs to; 0 for none.
    int overlayModule() const noexcept { return module; }
    // Takes a new overlay; false when its region is the one already held (nothing changes then).
    bool setOverlay (juce::RectangleList<float> newRegion, int moduleId);

private:
    double deadline = 0.0;
    juce::RectangleList<float> region;
    int module = 0;
};
} // namespace tessivane
