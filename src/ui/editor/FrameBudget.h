#pragma once

namespace tessivane::editor
{
// One frame's work at a time for a window whose event loop a host may drive. A host that calls an
// editor's idle function (an LV2 host) has the framework dispatch every message that is ready before
// the call returns, and a display tick that fell due while a frame was painted is ready again at once:
// a frame that took longer than the display's refresh would start the next in the same call, and the
// host's own window would wait for as long as values keep arriving. A frame's work (the window's tick,
// and the paint that shows it) starts only `restMs` after the last one ended, so one call of the host
// runs at most one frame's work and the host's own work comes between frames.
class FrameBudget
{
public:
    static constexpr double restMs = 16.0;

    // Whether the next frame's work may start now.
    bool mayStart (double nowMs) const noexcept { return !(nowMs - lastEndMs < restMs) || nowMs < lastEndMs; }
    // A frame's work (a tick or a paint) ended now.
    void ended (double nowMs) noexcept { lastEndMs = nowMs; }

private:
    double lastEndMs = -1.0e9;
};
} // namespace tessivane::editor
