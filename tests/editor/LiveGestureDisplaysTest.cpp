// What the canvas's pointer gestures do to the module displays of a playing patch: real mouse events on
// the canvas over the real engine, and what the display then shows.

#include "LiveDisplayCases.h"

#include "canvasgeometry/CableLayout.h"
#include "canvasgeometry/ControlLayout.h"
#include "catalogue/KindPositions.h"
#include "ui/faces/ResponseDisplays.h"
#include "ui/faces/envelopes/EnvelopeDisplays.h"
#include "ui/faces/midi/MidiDisplays.h"
#include "ui/faces/modulation/ModulationDisplays.h"
#include "ui/faces/performance/PerformanceDisplays.h"
#include "ui/faces/samples/SampleDisplays.h"
#include "velmor/Mouse.h"

namespace tessivane::test::live_gesture_displays
{
namespace
{
// Release events carry it as well, since JUCE reports in mouseUp the button that was let go.
const auto leftButton = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

// A patch around one module, playing, with the pointer's gestures sent to its canvas.
struct GesturePatch
{
    explicit GesturePatch (Kind kind, const std::function<void (Module&)>& setUp = {},
                           const std::function<void (LivePatch&, std::int32_t)>& wire = {})
    {
        id = patch.add (kind, setUp);
        // `wire` may be left out, and calling an empty std::function would throw.
        if (wire)
            wire (patch, id);
        // Plays before any gesture, so that the tests start from a record the engine has
        // published.
        patch.play (12);
    }

    // A point of the module's face on screen.
    juce::Point<float> screenOf (juce::Point<float> local) const
    {
        const auto& module = patch.module (id);
        const auto v = patch.canvas->view();
        // Face units are scaled and added to the module's position to give canvas units, then
        // zoomed and offset. With a module at (100, 50), a face scale of 1, zoom 2 and offset (5,
        // 5), the local point (20, 10) becomes (120, 60) and then (245, 125).
        return (juce::Point<float> (module.x, module.y) + local * faceScale (module.kind)) * v.zoom + v.offset;
    }

    // Must come before dragBy and release, which both measure from the point kept in `down`.
    void press (juce::Point<float> local)
    {
        down = screenOf (local);
        patch.canvas->mouseDown (mouseEventAt (*patch.canvas, down, leftButton));
    }

    // The delta is in screen pixels and counts from the press, not from the previous drag, so two
    // calls with the same delta leave the pointer in one place.
    void dragBy (juce::Point<float> screenDelta)
    {
        patch.canvas->mouseDrag (mouseEventAt (*patch.canvas, down + screenDelta, leftButton, down));
    }

    // Without an argument the button is let go where it was pressed. After a drag, pass the drag's
    // delta again, or the pointer jumps back to the press point as it releases.
    void release (juce::Point<float> screenDelta = {})
    {
        patch.canvas->mouseUp (mouseEventAt (*patch.canvas, down + screenDelta, leftButton, down));
    }

    // Asks the canvas anew at each call, so a test can compare the state before and after a
    // gesture.
    DisplayCanvasFacts facts() const { return patch.canvas->displayCanvasFacts (patch.module (id)); }
    const Module& module() const { return patch.module (id); }

    // Declared ahead of the patch, so the folders exist before the patch is built and outlast it
    // on destruction.
    ScopedUserFolders user{"live-gestures"};
    LivePatch patch;
    std::int32_t id = 0;
    juce::Point<float> down;
};
} // namespace

TEST (LiveDisplayGestures, TurningAnEnvelopeKnobShowsItsValueForASecondAndAHalf)
{
    GesturePatch p (kinds::adsrEnvelope);
    const auto attack = positions::adsr::parameter::attack;
    // Rounded to whole pixels once, because the same rectangle places the expected text and bounds
    // the pixel comparison at the end.
    const auto readout = envelopeReadoutBounds (displayBounds (p.module())).toNearestInt();
    // The baseline without a readout, painted before the knob is touched.
    const auto before = p.patch.paintDisplay (p.id);

    p.press (controlBounds (p.module(), attack).getCentre());
    p.dragBy ({0.0f, -30.0f});
    p.release ({0.0f, -30.0f});
    // No setUp was given, so the knob started at the catalogue's default and any other value
    // proves the drag turned it.
    EXPECT_NE (p.module().parameters[attack],
               findModuleDefinition (kinds::adsrEnvelope, 0, false).parameters[attack].defaultValue)
        << "the knob turned";
    EXPECT_EQ (p.facts().flashedParameter, attack);
    const auto showing = p.patch.paintDisplay (p.id);
    // The lambda draws the expected text for comparison. Its colour, font size, justification and
    // smallest scale of 0.75 have to follow the display's own drawing if that changes.
    EXPECT_TRUE (drawsTextLike (showing, display::accentOf (kinds::adsrEnvelope),
                                [&] (juce::Graphics& g)
                                {
                                    g.setColour (display::accentOf (kinds::adsrEnvelope));
                                    g.setFont (juce::Font (14.0f));
                                    g.drawFittedText (envelopeReadoutText (p.module(), attack), readout,
                                                      juce::Justification::centred, 1, 0.75f);
                                }))
        << "the readout names the attack and its value";

    // Moves the patch's own clock instead of waiting, 1201 ms being just past 1.2 s. The canvas
    // learns of the new time only through the runTimedStates call that follows.
    p.patch.clockMs += 1201.0;
    p.patch.canvas->runTimedStates (p.patch.clockMs);
    EXPECT_EQ (p.facts().flashedParameter, -1);
    const auto after = p.patch.paintDisplay (p.id);
    // Compares only the readout's rectangle, as the turned attack may change the rest of the
    // display. ASSERT stops at the first differing pixel instead of reporting each one.
    for (int y = readout.getY(); y < readout.getBottom(); ++y)
        for (int x = readout.getX(); x < readout.getRight(); ++x)
            ASSERT_EQ (after.getPixelAt (x, y).getARGB(), before.getPixelAt (x, y).getARGB()) << "gone after 1.2 s";
}

TEST (LiveDisplayGestures, ThePressedScaleKeyIsTheOneTheKeyboardShades)
{
    GesturePatch p (kinds::quantizer);
    constexpr int key = 4;
    const auto centre = scaleKeyBounds (key).getCentre();
    // The pointer hovers first, so that the picture to compare with already has any hover shading
    // and the difference can come only from the press.
    p.patch.canvas->mouseMove (mouseEventAt (*p.patch.canvas, p.screenOf (centre)));
    const auto hovered = p.patch.paintDisplay (p.id, centre);
    p.press (centre);
    // pressedControl is a control index, which has to be translated into a key of the scale before
    // it can be compared.
    EXPECT_EQ (scaleKeyOfControl (p.module(), p.facts().pressedControl), key);
    const auto pressed = p.patch.paintDisplay (p.id, centre);
    EXPECT_NE (pressed.getPixelAt ((int)centre.x, (int)centre.y), hovered.getPixelAt ((int)centre.x, (int)centre.y))
        << "the key darkens under the press";
    p.release();
    EXPECT_EQ (p.facts().pressedControl, -1);
}

TEST (LiveDisplayGestures, TheGraphicEqHighlightsTheBandItsDragHolds)
{
    GesturePatch p (kinds::tenBandEq);
    constexpr int band = 3;
    p.press (controlBounds (p.module(), band).getCentre());
    p.dragBy ({0.0f, -10.0f});
    EXPECT_EQ (p.facts().heldControl, band);
    // The pointer is passed as (-1, -1), outside the display, so the highlight can come only from
    // the held control.
    EXPECT_EQ (p.patch.shown (p.id,
                              [] (const DisplayPaint& paint) {
                                  return graphicEqHighlight (paint.module, paint.canvas.heldControl, {-1.0f, -1.0f});
                              }),
               band)
        << "the band stays lit while the pointer leaves it";
    p.release ({0.0f, -10.0f});
    EXPECT_EQ (p.facts().heldControl, -1);
}

TEST (LiveDisplayGestures, AFilterDrawsItsKnobsWhileTheUserEditsThemAndTheEngineOtherwise)
{
    GesturePatch p (kinds::quadPeakFilter, {},
                    [] (LivePatch& patch, std::int32_t id)
                    {
                        feedTone (patch, id, "L");
                        // Moves the engine's response away from the knobs; if the two were equal,
                        // the checks below could not tell which one is drawn.
                        feed (patch, id, "FREQ", 0.3f);
                    });
    const auto shown = [&p] { return p.patch.shown (p.id, responseParameters); };
    EXPECT_EQ (shown(), live::modulatedParameters (p.patch.record (p.id))) << "the engine's response";
    // A press without a drag is enough: holding the control already counts as editing, and the
    // knob values stay put.
    p.press (controlBounds (p.module(), 1).getCentre());
    std::array<float, 6> knobs;
    // Copies the first six parameters into an array of the type the display returns, so the two
    // compare whole.
    std::copy_n (p.module().parameters.begin(), knobs.size(), knobs.begin());
    EXPECT_EQ (shown(), knobs) << "the knobs the user edits";
    p.release();
    // No block has been played since the first check, so the display returns to the same record.
    EXPECT_EQ (shown(), live::modulatedParameters (p.patch.record (p.id)));
}

TEST (LiveDisplayGestures, DrawingOnTheAdvancedLfoShowsTheBareTable)
{
    GesturePatch p (
        kinds::advancedLfo, [] (Module& m) { m.parameters[positions::advanced_lfo::parameter::amount] = 0.5f; },
        [] (LivePatch& patch, std::int32_t id) { feed (patch, id, "OFFSET", 0.5f); });
    // Evaluates the display's levels at each call with the canvas's present drawing state, so the
    // same lambda serves before, during and after the press.
    const auto levels = [&p]
    {
        return p.patch.shown (p.id,
                              [] (const DisplayPaint& paint) {
                                  return advancedLfoShownLevels (paint.module, paint.record, paint.connectedInputs,
                                                                 paint.canvas.drawingWaveform);
                              });
    };
    EXPECT_NEAR (levels().offset, 0.5f, 1.0e-5f);
    p.press (advancedLfoPlotBounds().getCentre());
    EXPECT_TRUE (p.facts().drawingWaveform);
    // The bare table means full amount and no offset. The 0.5 amount from setUp and the 0.5 offset
    // from the cable would both show here if they were still applied.
    EXPECT_EQ (levels().amount, 1.0f);
    EXPECT_EQ (levels().offset, 0.0f);
    p.release();
    EXPECT_FALSE (p.facts().drawingWaveform);
    EXPECT_NEAR (levels().offset, 0.5f, 1.0e-5f);
}

TEST (LiveDisplayGestures, TheGranularMarkerFollowsAPanelDragRatherThanItsCable)
{
    namespace parameter = positions::granular_oscillator::parameter;
    GesturePatch p (
        kinds::granularOscillator, [] (Module& m) { m.parameters[parameter::position] = 0.5f; },
        [] (LivePatch& patch, std::int32_t id)
        {
            feed (patch, id, "GATE", 1.0f);
            // Adds to the knob's 0.5, so the engine plays at 0.8. That keeps the marker visibly
            // apart from the knob until the drag.
            feed (patch, id, "POS", 0.3f);
        });
    const auto marker = [&p]
    {
        return p.patch.shown (p.id,
                              [] (const DisplayPaint& paint)
                              {
                                  return displayedGranularPosition (paint.module, paint.record, paint.fresh,
                                                                    paint.connectedInputs,
                                                                    paint.canvas.granularPanelDrag);
                              });
    };
    EXPECT_NEAR (marker(), 0.8f, 1.0e-4f) << "the position the engine plays";
    // A press on the upper panel away from the marker and the tabs moves the play position.
    const auto& m = p.module();
    // Searches along y = 150 in steps of 4 for the first point that counts as plain panel, given
    // the marker at 0.8. An x of 0 means nothing found yet, which is unambiguous because the
    // search starts at 40.
    juce::Point<float> panel;
    for (float x = 40.0f; x < 440.0f && panel.x == 0.0f; x += 4.0f)
        if (granularPartAt (m.sampleData.get(), {x, 150.0f}, 0.8f, m.parameters[parameter::scatter]) ==
            granular_part::panel)
            panel = {x, 150.0f};
    ASSERT_NE (panel.x, 0.0f);
    p.press (panel);
    p.dragBy ({20.0f, 0.0f});
    EXPECT_TRUE (p.facts().granularPanelDrag);
    // An exact comparison: during the drag the marker must be the knob's own value, without the
    // 0.3 from the cable.
    EXPECT_EQ (marker(), p.module().parameters[parameter::position]) << "the knob the drag moves";
    p.release ({20.0f, 0.0f});
    EXPECT_FALSE (p.facts().granularPanelDrag);
}

TEST (LiveDisplayGestures, APadHeldByThePointerLights)
{
    GesturePatch p (kinds::pads4);
    constexpr int pad = 1;
    const auto centre = padBounds (kinds::pads4, 4, pad).getCentre();
    const auto dark = p.patch.paintDisplay (p.id);
    p.press (centre);
    // One bit per pad: pad 1 alone gives 1 << 1 = 2, so the check also fails if another pad is
    // held.
    EXPECT_EQ (p.facts().heldPads, 1u << pad);
    const auto lit = p.patch.paintDisplay (p.id);
    EXPECT_NE (lit.getPixelAt ((int)centre.x, (int)centre.y), dark.getPixelAt ((int)centre.x, (int)centre.y));
    p.release();
    EXPECT_EQ (p.facts().heldPads, 0u);
}

TEST (LiveDisplayGestures, AParametricEqHandleStaysDarkUnderADraggedCable)
{
    GesturePatch p (kinds::fourBandParametricEq);
    const auto& m = p.module();
    juce::Point<float> handle;
    // Scans the face in steps of 2 for the first point that hits band 0. The break leaves only the
    // row; the outer loop then ends because handle.x is no longer 0.
    for (float y = 60.0f; y < 380.0f && handle.x == 0.0f; y += 2.0f)
        for (float x = 20.0f; x < 1080.0f; x += 2.0f)
            if (parametricEqBandAt (m, {x, y}) == 0)
            {
                handle = {x, y};
                break;
            }
    ASSERT_NE (handle.x, 0.0f);
    // Asks for the highlight as if the pointer lay on the handle, keeping everything else from the
    // real paint. Only the canvas state can then change the answer between the two calls.
    const auto highlight = [&p, handle]
    {
        return p.patch.shown (p.id,
                              [handle] (const DisplayPaint& paint)
                              {
                                  auto hovered = paint;
                                  return parametricEqTargetAt ({hovered.module, hovered.area, handle, hovered.record,
                                                                hovered.state, hovered.fresh, hovered.connectedInputs,
                                                                hovered.canvas});
                              });
    };
    EXPECT_EQ (highlight(), 0) << "a pointer over the handle";

    // A cable taken from the module's output and dragged over the handle.
    const auto& canvas = *p.patch.canvas;
    // The socket's position is in canvas units, so zoom and offset are applied here. `press` takes
    // a point of the face and would transform it again, hence the direct mouse events below.
    const auto socket = socketCanvasPosition (canvas.shownPatch(), {p.id, 0, true}, nullptr) * canvas.view().zoom +
                        canvas.view().offset;
    p.patch.canvas->mouseDown (mouseEventAt (*p.patch.canvas, socket, leftButton));
    p.patch.canvas->mouseDrag (mouseEventAt (*p.patch.canvas, p.screenOf (handle), leftButton, socket));
    // Confirms that the gesture really took up a cable; otherwise the dark handle in the next
    // check would prove nothing about cables.
    EXPECT_TRUE (p.facts().cableDragActive);
    EXPECT_EQ (highlight(), -1);
    p.patch.canvas->mouseUp (mouseEventAt (*p.patch.canvas, p.screenOf (handle), leftButton, socket));
}
} // namespace tessivane::test::live_gesture_displays
