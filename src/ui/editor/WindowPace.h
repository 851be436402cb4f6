#pragma once

#include "base/SettlingWatch.h"
#include "ui/editor/FrameBudget.h"

#include <cstdint>

namespace tessivane::editor
{
// The plug-in window's pace, apart from the window: when a refresh of the display runs the window's
// tick, when a tick runs the window's refresh (`Words` are what the refresh shows; it runs at once when
// they moved or something waits, then at its own interval while they settle), and the first refreshes
// after the window opened, in which the window asks its first questions. Times and counts only.
template <typename Words>
class WindowPace
{
public:
    // A refresh of the display runs the tick once about an interval has passed (it may come up to
    // 5 ms early, as refreshes come every 7 to 17 ms) and the last frame's work has rested.
    [[nodiscard]] bool displayTickDue (double nowMs, double intervalMs) noexcept
    {
        if (nowMs - lastDisplayTickMs + 5.0 < intervalMs || !frameBudget.mayStart (nowMs))
            return false;
        lastDisplayTickMs = nowMs;
        ++displayTicks;
        return true;
    }
    // A frame's work ended (a paint, or a tick that painted nothing).
    void frameEnded (double nowMs) noexcept { frameBudget.ended (nowMs); }

    // At a tick: whether the refresh runs. When the words moved it runs at once; else, while they
    // settle or something waits, once `refreshIntervalMs` has passed, counting a tick that comes
    // within `slackMs` of it as on time.
    [[nodiscard]] bool refreshDue (const Words& words, std::uint32_t nowMs, bool waiting, std::uint32_t slackMs,
                                   std::uint32_t refreshIntervalMs)
    {
        if (!watch.due (words, (double)nowMs, waiting))
            return false;
        if (!watch.wordsMoved() && nowMs - lastRefreshMs + slackMs < refreshIntervalMs)
            return false;
        lastRefreshMs = nowMs;
        return true;
    }

    // A refresh runs: counted, and one of the first refreshes fewer to go.
    void refreshStarts() noexcept
    {
        ++refreshes;
        if (startupRefreshes < startupRefreshCount)
            ++startupRefreshes;
    }
    // Within the first refreshes after the window opened.
    bool starting() const noexcept { return startupRefreshes < startupRefreshCount; }
    // As if the first refreshes had run (a window whose first questions are not the point).
    void skipStartup() noexcept { startupRefreshes = startupRefreshCount; }

    std::uint64_t displayTickCount() const noexcept { return displayTicks; }
    std::uint64_t refreshCount() const noexcept { return refreshes; }

    static constexpr int startupRefreshCount = 12;

private:
    SettlingWatch<Words> watch{1000.0};
    FrameBudget frameBudget;
    double lastDisplayTickMs = 0.0;
    std::uint32_t lastRefreshMs = 0;
    std::uint64_t displayTicks = 0;
    std::uint64_t refreshes = 0;
    int startupRefreshes = 0;
};
} // namespace tessivane::editor
