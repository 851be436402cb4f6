#pragma once

// The selection rectangle: a band drawn from a press on the background (the selection tool, or a
// command or context press) that selects the modules it overlaps. It is a gesture of the canvas's router
// (ui/canvas/GestureRouter.h) with its own state, and changes the selection only through `RubberBandHost`.

#include "ui/canvas/GestureRouter.h"

#include <functional>
#include <optional>
#include <set>

namespace tessivane
{
// What the rubber band may do to the canvas that runs it.
class RubberBandHost
{
public:
    virtual ~RubberBandHost() = default;

    // A component point in canvas units.
    virtual juce::Point<float> canvasPointOf (juce::Point<float> position) const = 0;
    // The modules whose panels overlap `area` (canvas units).
    virtual std::set<int> modulesOverlapping (juce::Rectangle<float> area) const = 0;
    // Selects exactly `modules` and focuses the first of them.
    virtual void select (std::set<int> modules) = 0;
    virtual void repaintBand() = 0;
    // The band was let go: `menuClick` when it was a menu click that never became a band (the background
    // menu opens at `pressPosition`), else the selection it made stands.
    virtual void bandReleased (bool menuClick, juce::Point<float> pressPosition) = 0;
    // The band was cancelled; the selection is back to what it was.
    virtual void bandCancelled() = 0;
};

class RubberBand final : public CanvasGesture
{
public:
    struct Start
    {
        juce::Point<float> canvasPoint; // where the band starts, canvas units
        std::set<int> selectionBefore;  // what a cancel puts back
        std::set<int> base;             // the selection the band extends (Shift), else empty
        bool live = true;               // the selection follows the band while it is drawn (not for touch)
        bool menuOnClick = false;       // a release that never drew a band opens the background menu
    };

    RubberBand (RubberBandHost& host, Start start);

    void drag (const GesturePointer& pointer) override;
    // The selection is taken once more where the pointer lets go.
    bool release (const GesturePointer& pointer) override;
    // Puts back the selection the band started from.
    void cancel() override;
    [[nodiscard]] bool movesOnLift() const noexcept override { return false; }

    // The band drawn so far (canvas units); none until the pointer has left the press.
    [[nodiscard]] std::optional<juce::Rectangle<float>> area() const noexcept;
    [[nodiscard]] bool opensMenuOnClick() const noexcept { return start.menuOnClick; }
    const std::set<int>& base() const noexcept { return start.base; }
    const std::set<int>& selectionBefore() const noexcept { return start.selectionBefore; }
    // Forgets modules that are gone from the patch.
    void forgetModules (const std::function<bool (int moduleId)>& gone);

private:
    void follow (const GesturePointer& pointer, bool select);

    RubberBandHost& host;
    Start start;
    juce::Rectangle<float> band;
    bool moved = false;
};
} // namespace tessivane
