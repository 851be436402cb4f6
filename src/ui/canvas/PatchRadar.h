#pragma once

// The patch radar: a floating overview of the whole patch over the canvas, with the shown part of the
// view marked. A click or drag inside it moves the view there; its border drags it elsewhere. It shows
// while the user's switch is on and something lies out of view, for a moment after the switch goes
// on, and while it is in use. It reads the canvas only through `RadarCanvas`.

#include "canvasgeometry/HitTesting.h"
#include "model/Patch.h"
#include "ui/velmor/WorkspacePanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>

namespace tessivane
{
class HostPluginFacts;

// What the radar reads of the canvas and asks of it.
class RadarCanvas
{
public:
    virtual ~RadarCanvas() = default;
    virtual const Patch& radarPatch() const = 0;
    virtual const HostPluginFacts* radarPlugins() const = 0;
    virtual const std::set<int>& radarSelection() const = 0;
    virtual CanvasView radarView() const = 0;
    // The canvas's size in pixels.
    virtual juce::Point<int> radarRoom() const = 0;
    // Shows the view at `offset` (zoom unchanged) as an edit of the document's view.
    virtual void moveViewTo (juce::Point<float> offset, float zoom) = 0;
    // A gesture on the radar ended: the canvas places it again.
    virtual void radarReleased() = 0;
};

class PatchRadar final : public ui::WorkspacePanel, public juce::SettableTooltipClient
{
public:
    static constexpr int border = 12;
    // How long the radar shows after the switch goes on, though everything is in view.
    static constexpr double revealMs = 2000.0;

    explicit PatchRadar (RadarCanvas& canvas);

    // The user's switch; switching it on shows the radar until `now` + revealMs.
    void setEnabled (bool on, double now);
    bool enabled() const noexcept { return switchedOn; }
    // When the switch-on's showing ends (milliseconds); 0 for none.
    double revealUntil() const noexcept { return revealEnd; }
    // The timer's step: true when the switch-on's showing ended at `now`.
    bool endRevealIfDue (double now) noexcept;
    // Places the radar in the canvas's top-right corner, below the toolbox band where that covers the
    // corner (`bandHeight` high, `bandWidth` wide), or where the user dragged it, and decides whether
    // it shows.
    void place (int bandHeight, int bandWidth, double now);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // Patch coordinates to radar coordinates for the patch, view and size as they are.
    juce::AffineTransform mapTransform() const;
    juce::Rectangle<float> clipArea() const;
    juce::Rectangle<float> mapArea() const;
    // Centres the canvas view on the patch point under a radar point (clamped into the map).
    void navigateTo (juce::Point<float> position);

private:
    juce::Rectangle<float> shownPatchArea() const;

    RadarCanvas& canvas;
    juce::AffineTransform frozenTransform;
    juce::Point<float> grabOffset;
    bool navigating = false;
    bool movedByUser = false;
    bool laidOut = false;
    bool switchedOn = true;
    double revealEnd = 0.0;
};
} // namespace tessivane
