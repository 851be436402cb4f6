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

    struct Entry
    {
        juce::Point<float> anchor; // the plug's place in picker space
        Cable cable;               // both ends of the cable it stands for
        int styleIndex = 0;        // the cable's colour pair in the canvas's style table
        CableGeometry preview;     // the short cable drawn to the plug
    };

    explicit CablePicker (PatchCanvas& owner);
    ~CablePicker() override;

    bool hasEntries() const noexcept { return !entries.empty(); }

    // Recomputes the picker transform and every cable entry's preview cable.
    void updatePreviewCables();
    // Closes at once.
    void dismiss();
    // Closes over what is left of the fan's 180 ms (radial mode), from where it stands.
    void startClosing();
    // One step of the close animation; dismisses when it is over.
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
    int hoveredEntry = -1;
    float entryRadius = 18.0f; // an entry's hit radius in picker space, times the size factor
    float sizeFactor = 1.0f;
    std::shared_ptr<const DocumentState> openedState; // the state it was opened on
    std::uint64_t openedVersion = 0;                  // the document version then

private:
    void timerCallback() override { advanceAnimation(); }

    PatchCanvas& canvas;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CablePicker)
};
} // namespace tessivane
