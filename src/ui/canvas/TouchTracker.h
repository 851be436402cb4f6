#pragma once

// The canvas's touch bookkeeping: the fingers down and where they are, the finger that owns the
// gesture, a press held back until a drag, a hold or the release says what it is (and its replay), a
// touch on a socket that may become a hold, the hold's deadline and what the hold took, and the
// selection change of a touch that waits to end as a tap. The canvas's press, drag, release and timer
// ask it; it decides nothing about what lies under the pointer. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tessivane
{
class TouchTracker
{
public:
    // A touch hold on a module panel: the release opens the module's menu when the document is unchanged.
    struct ModuleHold
    {
        juce::Point<float> position;
        int moduleId = 0;
        std::uint64_t revision = 0;
    };

    // The fingers down, by pointer source index.
    void fingerDown (int finger, juce::Point<float> position) { fingers[finger] = position; }
    // A finger that is down moved; others are ignored.
    void fingerMoved (int finger, juce::Point<float> position);
    void fingerUp (int finger) { fingers.erase (finger); }
    void forgetFingers() noexcept { fingers.clear(); }
    std::size_t fingersDown() const noexcept { return fingers.size(); }
    [[nodiscard]] std::optional<juce::Point<float>> fingerAt (int finger) const;
    // The two fingers with the lowest source indices (the fingers of a pinch); at least two are down.
    std::pair<std::pair<int, juce::Point<float>>, std::pair<int, juce::Point<float>>> firstTwoFingers() const;

    // The finger that owns the gesture: the others' events are ignored until it lets go.
    void own (int finger) noexcept { owner = finger; }
    void freeOwner() noexcept { owner = -1; }
    bool owned() const noexcept { return owner >= 0; }
    bool ignores (int finger) const noexcept { return owner >= 0 && owner != finger; }

    // A press held back until its meaning is known.
    void defer (const juce::MouseEvent& press) { deferred = std::make_unique<juce::MouseEvent> (press); }
    const juce::MouseEvent* deferredPress() const noexcept { return deferred.get(); }
    void dropDeferredPress() noexcept { deferred.reset(); }
    // Runs the held-back press (once) through `press`, as a replay.
    template <typename Press>
    void replayDeferred (Press&& press)
    {
        if (deferred == nullptr)
            return;
        const auto stored = std::move (deferred);
        replay (*stored, press);
    }
    // Runs `event` through `press` as a replayed press (a press the canvas hands on to itself).
    template <typename Press>
    void replay (const juce::MouseEvent& event, Press&& press)
    {
        replaying = true;
        press (event);
        replaying = false;
    }
    bool replayingPress() const noexcept { return replaying; }

    // A touch on a socket that becomes a hold unless it moves away first.
    void holdSocket (const juce::MouseEvent& press) { socketPress = std::make_unique<juce::MouseEvent> (press); }
    const juce::MouseEvent* socketHold() const noexcept { return socketPress.get(); }
    void dropSocketHold() noexcept { socketPress.reset(); }

    // The touch hold: due at `deadline` (milliseconds) while a press waits for it.
    void armHold (double deadline) noexcept { holdDeadline = deadline; }
    bool holdDue (double time) const noexcept
    {
        return holdDeadline > 0.0 && holdDeadline <= time && (deferred != nullptr || socketPress != nullptr);
    }
    // The hold took the press: its drag is ignored and its release ends only the hold.
    void takeHold() noexcept { holdTook = true; }
    void endHold() noexcept { holdTook = false; }
    bool holdTaken() const noexcept { return holdTook; }
    // The hold was on a module panel; the release opens its menu.
    void holdModule (const ModuleHold& hold) noexcept { moduleHeld = hold; }
    bool moduleHoldPending() const noexcept { return moduleHeld.has_value(); }
    [[nodiscard]] std::optional<ModuleHold> takeModuleHold() noexcept
    {
        return std::exchange (moduleHeld, std::nullopt);
    }
    void dropModuleHold() noexcept { moduleHeld.reset(); }

    // A selection change that waits for the touch to end as a tap.
    void deferSelection (std::function<void()> action) { pendingSelection = std::move (action); }
    // Applies the waiting selection change, once.
    void applySelection();
    void dropSelection() noexcept { pendingSelection = nullptr; }

    // The last release ended a pinch or a hold: it is no first tap of a double tap.
    void setLiftEndedNoTap (bool ended) noexcept { liftEndedNoTap = ended; }
    bool liftWasNoTap() const noexcept { return liftEndedNoTap; }

    // Every finger is gone and nothing waits (a modal surface opens over the canvas).
    void clear();

private:
    std::map<int, juce::Point<float>> fingers; // finger source index -> latest position
    int owner = -1;                            // the finger that owns the gesture; -1 any
    std::unique_ptr<juce::MouseEvent> deferred;
    std::unique_ptr<juce::MouseEvent> socketPress;
    std::function<void()> pendingSelection;
    std::optional<ModuleHold> moduleHeld;
    double holdDeadline = 0.0;
    bool replaying = false;
    bool holdTook = false;
    bool liftEndedNoTap = false;
};
} // namespace tessivane
