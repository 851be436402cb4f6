#pragma once

// A module resized by the square at its bottom-right corner. The press picks how the module's corner
// resizes it (its `CornerRule`); the gesture keeps the size the module had at the press and the count
// it proposes, and acts on the canvas only through `CornerResizeHost`. It is a gesture of the canvas's
// router (ui/canvas/GestureRouter.h). Every rule but the counted one is one undo step, which the press
// opens and the release or a cancel closes.

#include "ui/canvas/GestureRouter.h"

#include <cstdint>
#include <utility>

namespace tessivane
{
// How a module's corner square resizes it.
enum class CornerRule : std::uint8_t
{
    counted, // the corner proposes a cell count (pads, steps, rows); the release takes it, a click opens the count menu
    snappedSize, // the display size snaps to the layout grid
    snappedStep, // the size moves by whole grid steps from where it was, and takes the release once more
    editorShape, // the panel keeps its plug-in editor's shape within its limits
    squareSteps, // a square face grows by steps along the diagonal, and takes the release once more
};

// What a corner resize may do to the canvas that runs it.
class CornerResizeHost
{
public:
    virtual ~CornerResizeHost() = default;

    virtual float zoom() const = 0;
    // Gives the module the size its rule worked out (canvas units; a square face's edge in both).
    virtual void resize (int moduleId, CornerRule rule, juce::Point<float> size) = 0;
    // The plug-in editor's size of a Host panel, {0, 0} when none is known.
    virtual std::pair<int, int> editorSize (int moduleId) const = 0;
    // The allowed cell count whose panel size lies nearest to `size`.
    virtual int nearestCount (int moduleId, juce::Point<float> size) const = 0;
    // The count the corner proposes changed (0: none): the panel shows it.
    virtual void showProposedCount (int moduleId, int count) = 0;
    virtual void setCount (int moduleId, int count) = 0;
    // A click on a counted corner, released at `position`.
    virtual void clickCorner (int moduleId, juce::Point<float> position) = 0;
    virtual void closeUndoStep() = 0;
};

class CornerResize final : public CanvasGesture
{
public:
    // `startSize`: the module's display size at the press (canvas units).
    CornerResize (CornerResizeHost& host, int moduleId, CornerRule rule, juce::Point<float> startSize);

    void drag (const GesturePointer& pointer) override;
    bool release (const GesturePointer& pointer) override;
    void cancel() override;
    [[nodiscard]] bool movesOnLift() const noexcept override { return false; }

    int resizedModule() const noexcept { return module; }
    CornerRule rule() const noexcept { return how; }
    // The count the corner proposes, 0 for none.
    int proposedCount() const noexcept { return proposed; }

private:
    void follow (const GesturePointer& pointer);
    // The pointer's travel from the press, canvas units.
    juce::Point<float> canvasDelta (const GesturePointer& pointer) const;

    CornerResizeHost& host;
    int module;
    CornerRule how;
    juce::Point<float> startSize;
    int proposed = 0;
};

// A Host panel resized by a drag: the plug-in editor keeps its aspect ratio within its size limits.
juce::Point<float> hostPanelSizeForDrag (std::pair<int, int> editorSize, juce::Point<float> startSize,
                                         juce::Point<float> delta);
// The edge of a square face dragged by `delta` from `startSize` (its panel size, frame included), in
// steps along the diagonal and within its limits; not finite when the drag is not.
float squareFaceEdgeForDrag (juce::Point<float> startSize, juce::Point<float> delta) noexcept;
} // namespace tessivane
