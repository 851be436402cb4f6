#pragma once

#include "canvas/geometry/CablePath.h"
#include "model/DocumentState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace tessivane
{
class PatchCanvas;

// The overlay that fans out the cables of one socket as short cables ending in plugs around it, plus
// an entry for a new cable, so the user can pick one. The canvas opens it; this class lays out the
// preview cables, animates its closing and dismisses it.
class CablePicker : public juce::Component, private juce::Timer
{
public:
    static constexpr int animationIntervalMs = 16;
    static constexpr double closeDurationMs = 180.0;
    static constexpr float previewThickness = 9.0f;
    static constexpr int radialMode = 1;
    static constexpr int stripMode = 2;
    static constexpr double openDurationMs = 180.0;
    static constexpr float mouseEntryRadius = 34.0f;
    static constexpr float touchEntryRadius = 52.0f;

    struct Entry
    {
        juce::Point<float> anchor; // the plug's place in picker space
        Cable cable;               // both ends of the cable it stands for
        int styleIndex = 0;        // the cable's colour pair in the canvas's style table
        CableGeometry preview;     // the short cable drawn to the plug
        int cableIndex = -1;       // the cable's index in the patch; -1 for the new-cable entry
    };

    explicit CablePicker (PatchCanvas& owner);
    ~CablePicker() override;

    bool hasEntries() const noexcept { return !entries.empty(); }

    // Opens over a socket with one entry per cable there and one for a new cable. A press needs two
    // cables, a hovering drag one (the cable it re-plugs has no entry). False when it stays closed.
    bool open (Endpoint socket, bool whileDragging);
    // The lowest entry within reach of a component point, -1 for none.
    int entryAt (juce::Point<float> position) const;
    // The backdrop as drawn now: an ellipse, or a rounded rectangle in strip mode.
    juce::Path backdropShape() const;
    bool backdropContains (juce::Point<float> position) const;

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseMagnify (const juce::MouseEvent&, float scaleFactor) override;

    // Recomputes the picker transform and every cable entry's preview cable.
    void updatePreviewCables();
    // The part of the canvas the picker stays in: below the top band, 4 pixels in from every edge.
    juce::Rectangle<float> pickerArea() const;
    // Lays the entries out again when the picker area, the zoom or the socket's place on the canvas
    // differs from what the last layout was made for; true when it did.
    bool followView();
    // Closes at once.
    void dismiss();
    // Closes over what is left of the fan's 180 ms (radial mode), from where it stands.
    void startClosing();
    // One step of the open or close animation; dismisses when a close is over.
    void advanceAnimation();
    // The animation timer's interval; 0 while it does not run.
    int animationInterval() const noexcept { return getTimerInterval(); }

    Endpoint socket; // the socket whose cables it shows
    std::vector<Entry> entries; // one per cable, then the entry for a new cable
    juce::AffineTransform transform;
    juce::Point<float> centre;     // the picker scales about it
    juce::Rectangle<float> fanBounds;
    float openProgress = 1.0f;     // p
    float fanProgress = 1.0f;      // q
    int mode = radialMode;         // the canvas's picker mode when it opened
    bool openedDuringDrag = false;
    bool closing = false;
    double closeStartMs = 0.0;
    double openStartMs = 0.0;
    int pendingEntry = -1; // a radial entry pressed whose drag starts once the pointer moves
    float cornerRadius = 0.0f; // strip mode's backdrop corners at full size
    int hoveredEntry = -1;
    float entryRadius = 18.0f; // an entry's hit radius in picker space, times the size factor
    float sizeFactor = 1.0f;
    juce::Point<float> anchorPoint;                   // the socket's centre on the canvas at the last layout
    juce::Rectangle<float> visibleArea;               // the picker area of the last layout
    float layoutZoom = 0.0f;                          // the zoom of the last layout
    std::shared_ptr<const DocumentState> openedState; // the state it was opened on
    std::uint64_t openedVersion = 0;                  // the document version then

private:
    void timerCallback() override { advanceAnimation(); }
    void arrangeEntries (juce::Point<float> socketCentre, juce::Rectangle<float> area);
    // The entries, with the drag highlight while a dragged cable rests on the "+" entry.
    void paintEntries (juce::Graphics&, bool dragHighlight) const;
    void paintUnderStrokes (juce::Graphics&, const juce::AffineTransform& viewTransform) const;
    bool isDraggedEndOnAddEntry() const;

    PatchCanvas& canvas;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CablePicker)
};
} // namespace tessivane
