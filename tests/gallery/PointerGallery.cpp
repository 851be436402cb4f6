// Pictures of what pressing on the canvas shows: the cable picker in its radial and strip layouts, a
// tap-to-connect waiting for its second socket, and a cable and a module selected by a press; and the
// picker a dragged cable opens over a socket that has cables, with the cable beside and on its "+".

#include "CanvasScene.h"
#include "Sheet.h"

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/SocketLookup.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/PatchCanvas.h"

namespace tessivane::gallery
{
namespace
{
constexpr int canvasWidth = 560;
constexpr int canvasHeight = 360;

Cable cable (std::int32_t from, std::int32_t fromPort, std::int32_t to, std::int32_t toPort)
{
    return {{from, fromPort, true}, {to, toPort, false}, false};
}

// One oscillator fanned out into a filter and two VCAs, and an LFO on its own.
Patch fannedOut()
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::lfo, 0, 500),
                     makeCatalogueModule (3, kinds::multimodeFilter, 500, 0),
                     makeCatalogueModule (4, kinds::vca, 950, 0), makeCatalogueModule (5, kinds::vca, 950, 430)};
    patch.cables = {cable (1, 0, 3, 0), cable (1, 0, 4, 0), cable (1, 0, 5, 0)};
    return patch;
}

struct PressScene : CanvasScene
{
    explicit PressScene (Patch patch)
        : CanvasScene (std::move (patch), {canvasWidth, canvasHeight}, 0.4f, {40.0f, 20.0f})
    {
    }

    void press (juce::Point<float> at)
    {
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), at,
                                  juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                                  0.0f, canvas.get(), canvas.get(), now, at, now, 1, false);
        canvas->mouseDown (e);
        canvas->mouseUp (e);
    }

    juce::MouseEvent eventAt (juce::Point<float> at, juce::Point<float> down, bool dragged)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, canvas.get(), canvas.get(), now, down, now, 1, dragged);
    }

    // A new cable from the second VCA's free right input dragged onto the oscillator's output (three
    // cables there): the picker opens under the dragged cable. The pointer then moves the given share of
    // the way from the socket to the "+" entry, staying within the picker's reach.
    void dragOntoTheFannedOutput (float towardsAddEntry)
    {
        const auto from = socketOnScreen ({5, 2, false});
        const auto socket = socketOnScreen ({1, 0, true});
        canvas->mouseDown (eventAt (from, from, false));
        canvas->mouseDrag (eventAt (socket, from, true));
        settle();
        const auto& picker = test::PatchCanvasProbe (*canvas).cablePickerOverlay();
        const auto plus = picker.hasEntries() ? picker.newCableEntryPoint() : socket;
        canvas->mouseDrag (eventAt (socket + (plus - socket) * towardsAddEntry, from, true));
    }

    // Lets the picker's opening run to its end.
    void settle()
    {
        clockMs += 200.0;
        test::PatchCanvasProbe (*canvas).cablePickerOverlay().advanceAnimation();
    }
};
} // namespace

bool pointerSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    juce::ignoreUnused (lookAndFeel);
    Sheet sheet (2 * canvasWidth + 60, 3 * (canvasHeight + 40) + 20);
    const int left = 20, right = 40 + canvasWidth;
    const auto row = [] (int r) { return 10 + r * (canvasHeight + 40); };

    PressScene radial (fannedOut());
    radial.press (radial.socketOnScreen ({1, 0, true}));
    radial.settle();
    sheet.placeWithCaption (*radial.canvas, "Press on a socket with three cables: the radial picker", left, row (0));

    PressScene strip (fannedOut());
    auto style = strip.canvas->settings().cableStyle;
    style.pickerMode = CablePicker::stripMode;
    strip.canvas->setCableStyle (style);
    strip.press (strip.socketOnScreen ({1, 0, true}));
    strip.settle();
    sheet.placeWithCaption (*strip.canvas, "The same press in the strip layout", right, row (0));

    PressScene tap (fannedOut());
    tap.press (tap.socketOnScreen ({4, 0, true}));
    tap.canvas->cableLayer().pointAt ({300.0f, 250.0f});
    sheet.placeWithCaption (*tap.canvas, "Tap-to-connect: the VCA's output waits for its second socket", left, row (1));

    PressScene selected (fannedOut());
    selected.canvas->layoutCables (true);
    const auto& path = selected.canvas->cableLayer().layout().cableGeometries[1].path;
    const auto v = selected.canvas->view();
    selected.press (path.getPointAlongPath (path.getLength() * 0.5f) * v.zoom + v.offset);
    sheet.placeWithCaption (*selected.canvas, "A press on a wire selects it", right, row (1));

    PressScene aside (fannedOut());
    aside.dragOntoTheFannedOutput (0.5f);
    sheet.placeWithCaption (*aside.canvas, "A dragged cable over the picker it opened", left, row (2));

    PressScene onPlus (fannedOut());
    onPlus.dragOntoTheFannedOutput (1.0f);
    sheet.placeWithCaption (*onPlus.canvas, "The same cable on the \"+\": the entries above it, a dot of its signal",
                            right, row (2));

    return sheet.save (folder.getChildFile ("pointer.png"));
}
} // namespace tessivane::gallery
