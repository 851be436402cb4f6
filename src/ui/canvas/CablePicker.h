#pragma once

#include "canvasgeometry/CablePath.h"
#include "model/DocumentState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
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

    //==============================================================================
    // What it shows

    // Open and not closing.
    bool isOpen() const noexcept { return !entries.empty() && !closing; }
    bool isClosing() const noexcept { return closing; }
    // Opened under a dragged cable (it follows the drag), rather than by a press on its socket.
    [[nodiscard]] bool openedByDrag() const noexcept { return openedDuringDrag; }
    bool isRadial() const noexcept { return mode == radialMode; }
    // The socket whose cables it shows.
    Endpoint shownSocket() const noexcept { return socket; }
    // One entry per cable, then the entry for a new cable.
    const std::vector<Entry>& shownEntries() const noexcept { return entries; }
    // An entry's preview cable, for the signal flow to lay its route along.
    CableGeometry& previewOf (int entry) { return entries[(size_t)entry].preview; }
    // An entry's plug as drawn now, in component coordinates.
    juce::Point<float> entryPoint (int index) const { return entries[(size_t)index].anchor.transformedBy (transform); }
    // The "+" entry's plug as drawn now, in component coordinates.
    juce::Point<float> newCableEntryPoint() const { return entryPoint ((int)entries.size() - 1); }
    // An entry's hit radius at full size, as the last layout set it.
    float entryReach() const noexcept { return entryRadius; }
    // How far the open (or close) animation has come: the scale, and the fan's swing (radial mode).
    float openAmount() const noexcept { return openProgress; }
    float fanAmount() const noexcept { return fanProgress; }
    // The document generation it was opened at.
    std::uint64_t openedAtGeneration() const noexcept { return openedVersion; }
    // The socket's centre on the canvas and the zoom of the last layout.
    juce::Point<float> laidOutSocketCentre() const noexcept { return anchorPoint; }
    float laidOutZoom() const noexcept { return layoutZoom; }
    // The point it scales about while it opens and closes.
    juce::Point<float> scaleCentre() const noexcept { return centre; }

    // The backdrop as drawn now: its box (component coordinates) and its corner radius, half the
    // height for the radial mode's ellipse.
    struct Backdrop
    {
        juce::Point<float> centre;
        juce::Point<float> size;
        float cornerRadius = 0.0f;
    };
    Backdrop backdropNow() const;

    //==============================================================================
    // The pointer over it

    // The entry under the pointer, -1 for none.
    int hoveredEntryIndex() const noexcept { return hoveredEntry; }
    void clearHoveredEntry() noexcept { hoveredEntry = -1; }
    // A press on a radial entry waits: a drag past the threshold takes the entry's plug, a release
    // within the tap slop of the press selects its cable.
    void holdEntry (int entry, juce::Point<float> pressPosition) noexcept;
    bool entryHeld() const noexcept { return heldEntry >= 0; }
    int heldEntryIndex() const noexcept { return heldEntry; }
    // The held entry, given up to a drag; -1 when none was held.
    int takeHeldEntry() noexcept { return std::exchange (heldEntry, -1); }
    // Ends a held entry at a release: the patch cable index of the entry when the release lies within
    // `slop` of the press, else -1.
    int takeTappedEntry (juce::Point<float> releasePosition, float slop) noexcept;
    // Forgets the held and the hovered entry.
    void forgetPointer() noexcept { heldEntry = hoveredEntry = -1; }

private:
    void timerCallback() override { advanceAnimation(); }
    void arrangeEntries (juce::Point<float> socketCentre, juce::Rectangle<float> area);
    // The entries, with the drag highlight while a dragged cable rests on the "+" entry.
    void paintEntries (juce::Graphics&, bool dragHighlight) const;
    void paintUnderStrokes (juce::Graphics&, const juce::AffineTransform& viewTransform) const;
    bool isDraggedEndOnAddEntry() const;

    PatchCanvas& canvas;

    Endpoint socket;            // the socket whose cables it shows
    std::vector<Entry> entries; // one per cable, then the entry for a new cable
    juce::AffineTransform transform;
    juce::Point<float> centre; // the picker scales about it
    juce::Rectangle<float> fanBounds;
    float openProgress = 1.0f; // p
    float fanProgress = 1.0f;  // q
    int mode = radialMode;     // the canvas's picker mode when it opened
    bool openedDuringDrag = false;
    bool closing = false;
    double closeStartMs = 0.0;
    double openStartMs = 0.0;
    int heldEntry = -1;           // a radial entry pressed whose drag starts once the pointer moves
    juce::Point<float> heldPress; // where that press was
    float cornerRadius = 0.0f;    // strip mode's backdrop corners at full size
    int hoveredEntry = -1;
    float entryRadius = 18.0f;                        // an entry's hit radius in picker space
    juce::Point<float> anchorPoint;                   // the socket's centre on the canvas at the last layout
    juce::Rectangle<float> visibleArea;               // the picker area of the last layout
    float layoutZoom = 0.0f;                          // the zoom of the last layout
    std::shared_ptr<const DocumentState> openedState; // the state it was opened on
    std::uint64_t openedVersion = 0;                  // the document generation then

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CablePicker)
};
} // namespace tessivane
