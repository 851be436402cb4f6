#pragma once

// The cable drag: a cable on its way from one socket to another. A press on a socket starts it (or a
// plug taken from the cable picker, or a Command-press on an output that moves one of its cables'
// source); the drag shows the cable once the pointer has moved far enough, and the release connects
// it, disconnects the cable it lifted, or gives up. A press and release that never moved leave the
// drag waiting for a second socket (tap-to-connect).
//
// The drag keeps its own state and acts on the canvas only through the narrow `CableDragHost` the
// canvas implements. Everything here runs on the message thread, inside the canvas's handlers.

#include "model/Cable.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <optional>

namespace tessivane
{
struct Patch;

// What a cable drag may do to the canvas that runs it.
class CableDragHost
{
public:
    virtual ~CableDragHost() = default;

    // The patch as the canvas shows it now.
    virtual const Patch& patchNow() const = 0;
    // How far (component pixels) a press must travel before its cable shows.
    virtual float liveDistance() const = 0;
    // The canvas's clock, milliseconds.
    virtual double now() const = 0;
    // The socket a cable released at a component position would connect to, if any.
    [[nodiscard]] virtual std::optional<Endpoint> dropTargetAt (juce::Point<float> position) = 0;
    // Whether a component position lies on a module's panel.
    virtual bool isOverModule (juce::Point<float> position) const = 0;

    // The drag is one undo step: the drag opens it when its cable shows, and closes it once, when the
    // drag ends.
    virtual void openUndoStep() = 0;
    virtual void closeUndoStep() = 0;
    // Connects `from` to `to`, re-routing `rerouted` when it is set; false when no cable was made.
    virtual bool connect (const Endpoint& from, const Endpoint& to, const std::optional<Cable>& rerouted) = 0;
    virtual void disconnect (const Cable& cable) = 0;
    virtual void selectModule (int moduleId) = 0;
    virtual void showStatus (const juce::String& message) = 0;
    // The pointer moved on during the drag: the canvas shows the socket the cable would land on.
    virtual void followPointer (juce::Point<float> position) = 0;
};

class CableDrag
{
public:
    // A press on a socket: a new cable from it, or, once it moves, the input's latest cable lifted off.
    static std::unique_ptr<CableDrag> fromSocket (CableDragHost& host, const Endpoint& socket);
    // A picker entry dragged out of `socket`: a new cable, or the entry's plug (`plug`) to re-plug; a
    // plug let go before it moved stays where it was.
    static std::unique_ptr<CableDrag> fromPicker (CableDragHost& host, const Endpoint& socket,
                                                  const std::optional<Cable>& plug);
    // A Command-press on an output: the drag moves `cable`'s source to another output.
    static std::unique_ptr<CableDrag> movingSource (CableDragHost& host, const Endpoint& output, const Cable& cable);

    ~CableDrag();
    CableDrag (const CableDrag&) = delete;
    CableDrag& operator= (const CableDrag&) = delete;

    // The pointer moved `travelled` component pixels from the press: far enough, the cable shows.
    void drag (float travelled);
    // The pointer is at `position` now, after a drag: the canvas follows it.
    void follow (juce::Point<float> position) { host.followPointer (position); }
    // The cable shows: the drag opens its undo step and says what a drop will do.
    void goLive();
    // The pointer is let go at `position`. True when the drag is over (connected, disconnected or
    // given up); false when it waits for a second socket.
    bool release (juce::Point<float> position);
    // Connects the cable to `target`; false when nothing was connected.
    bool connectTo (const Endpoint& target);
    // The drag ends without its release; closes its undo step. Safe to call more than once.
    void cancel();

    // A new press began: only the press that started the drag lifts an input's cable off.
    void newPress() noexcept { anchor.reset(); }
    // The source socket was touched again: a drag from here still makes the cable, a lift cancels it.
    void pressSourceAgain();
    // A cable lifted off an input follows whichever of its two ends the pointer nears: `end` becomes
    // the fixed end. True when that changed the cable drawn.
    bool holdEnd (const Endpoint& end);

    // The socket the cable is drawn from.
    const Endpoint& source() const noexcept { return from; }
    // The pointer has moved far enough for the cable to show.
    bool isLive() const noexcept { return live; }
    // A touch that lifts before the cable showed still drags it there.
    [[nodiscard]] bool movesOnLift() const noexcept { return !live; }
    // The cable taken from the picker, if the drag re-plugs one.
    const std::optional<Cable>& pickedPlug() const noexcept { return plug; }
    // The input's cable the drag lifted, whose drop may land at either end.
    [[nodiscard]] std::optional<Cable> cableWithMovingEnds() const { return plug.has_value() ? std::nullopt : moving; }
    // The cable the drag has taken up: it is neither drawn nor animated where it was.
    [[nodiscard]] std::optional<Cable> liftedCable() const;
    // The cable a picker opened while hovering leaves out: the one this drag re-plugs.
    [[nodiscard]] std::optional<Cable> repluggedCable() const;
    // Whether the drag shows anything beyond a socket waiting for a second tap.
    bool showsCable() const noexcept;
    // Whether `test` holds for one of the cables the drag has taken up (lifted, re-plugged or re-sourced).
    template <typename Test>
    bool anyHeldCable (Test&& test) const
    {
        for (const auto* held : {&moving, &resourcing, &plug})
            if (held->has_value() && test (**held))
                return true;
        return false;
    }
    // The time (milliseconds) since the previous edge-scroll step, which `now` becomes.
    double edgeScrollInterval (double now) noexcept;

private:
    CableDrag (CableDragHost& host, const Endpoint& source) noexcept;
    // The cable a drop on `target` re-routes rather than adds.
    [[nodiscard]] std::optional<Cable> reroutedBy (const Endpoint& target) const;

    CableDragHost& host;
    Endpoint from;
    std::optional<Endpoint> anchor; // the pressed socket, while the press that started the drag lasts
    bool live = false;
    bool undoOpen = false;
    bool cancelOnRelease = false;
    std::optional<Cable> moving;     // the input's cable the drag lifted off
    std::optional<Cable> resourcing; // the output's cable whose source the drag moves
    std::optional<Cable> plug;       // the cable taken from the picker
    double lastEdgeScroll = 0.0;
};
} // namespace tessivane
