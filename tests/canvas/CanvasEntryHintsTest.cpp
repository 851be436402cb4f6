/*
 * Checks three things that the canvas lays over its modules: the field for typing a parameter
 * value, the hint texts with their box, and the radar map. A typical test installs a patch, acts
 * through canvas calls or made-up key and mouse events, and reads the result from the live
 * document, the canvas or painted pixels. Changes made straight to the document reach the canvas
 * copy through explicit changeListenerCallback calls, and time passes by raising clockMs before
 * timerCallback. The typing helpers also pump the message queue, because a key's effect arrives
 * only through it.
 */
#include "CanvasCommandFixture.h"

#include "base/CompactNumber.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlText.h"
#include "canvasgeometry/HitTesting.h"
#include "canvasgeometry/HostPanels.h"
#include "canvasgeometry/PanelGeometry.h"
#include "model/Snapshot.h"
#include "model/SocketLookup.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/CanvasOverlays.h"
#include "ui/canvas/PatchRadar.h"
#include "velmor/Mouse.h"

namespace tessivane::test::canvas_entry_hints
{
namespace
{
juce::KeyPress key (int code)
{
    return juce::KeyPress (code);
}

class ValueEntry : public CanvasCommands
{
protected:
    // Opens the field over a control and commits a typed text with a real key press.
    void type (int moduleId, int control, const juce::String& text, int finishingKey = juce::KeyPress::returnKey)
    {
        // The control and the parameter it edits are passed separately, since they can differ: on
        // a linked slew, control 1 edits parameter 0.
        canvas->openParameterValueEditor (moduleId, control,
                                          PatchCanvas::editedParameter (canvasModule (moduleId), control));
        // If this fails it returns from the helper only; the calling test runs on and its own
        // checks fail as well.
        ASSERT_TRUE (canvas->valueEdit().has_value());
        canvas->valueField().setText (text, true);
        press (finishingKey);
    }

    // A key on the field; the editor answers Return and Escape through its message queue.
    void press (int code)
    {
        canvas->valueField().keyPressed (key (code));
        pumpMessages();
    }
};

TEST_F (ValueEntry, ReturnStoresTheTypedValueAndEscapeOrTheSameTextChangeNothing)
{
    install (patchOf ({moduleAt (1, kinds::vca, 100, 100)}));
    canvas->openParameterValueEditor (1, 0, 0);
    auto& field = canvas->valueField();
    EXPECT_TRUE (field.isVisible());
    // The text shown at opening is remembered. Return compares against it, so leaving the field
    // untouched stores nothing and adds no undo step, even if the shown text is a rounded form of
    // the value.
    EXPECT_EQ (field.getText(), canvas->valueEdit()->openedText);
    EXPECT_EQ (field.getTitle(), "Gain");
    press (juce::KeyPress::returnKey);
    EXPECT_FALSE (canvas->valueEdit().has_value());
    EXPECT_FALSE (field.isVisible());
    const auto depth = document.undoDepth();
    EXPECT_EQ (depth, 0) << "the unchanged text is no edit";

    type (1, 0, "-6 dB");
    // Decibels are turned into a linear gain: 10 to the power of -6/20 is 0.501187.
    EXPECT_NEAR (liveModule (1).parameters[0], 0.501187f, 1e-5f);
    EXPECT_EQ (document.undoDepth(), 1);

    type (1, 0, "150%", juce::KeyPress::escapeKey);
    EXPECT_NEAR (liveModule (1).parameters[0], 0.501187f, 1e-5f);
    // Text that cannot be read as a value leaves the parameter as it was; it is neither taken as 5
    // nor clamped.
    type (1, 0, "5 foo");
    EXPECT_NEAR (liveModule (1).parameters[0], 0.501187f, 1e-5f);
    type (1, 0, "500%");
    EXPECT_FLOAT_EQ (liveModule (1).parameters[0], 2.0f) << "values beyond the range are clamped";
    // Of the typed texts only "-6 dB" and "500%" were stored, so there are two undo steps. The
    // escaped and the unreadable text added none.
    EXPECT_EQ (document.undoDepth(), 2);
}

TEST_F (ValueEntry, CorrectionsOfTheDelayInSamplesAndTheTrioGeneratorsRange)
{
    auto delay = moduleAt (1, kinds::feedbackDelay, 100, 100);
    delay.parameters[3] = 1.0f; // the time shown in samples
    auto trio = moduleAt (2, kinds::trioGenerator203, 700, 100);
    trio.parameters[1] = 2.0f; // octave range 2
    install (patchOf ({delay, trio}));
    // The delay is typed in samples, so its upper limit depends on the sample rate: at 48000 Hz,
    // 200000 is cut to 96000, which is two seconds. The lower limit is one sample, so 0 becomes 1.
    preview->sampleRate.store (48000.0);

    ASSERT_FALSE (
        canvas->parameterValueFieldBounds (PatchCanvasProbe (*canvas).documentCopy(), canvasModule (1), 2).isEmpty());
    type (1, 2, "200000");
    EXPECT_FLOAT_EQ (liveModule (1).parameters[2], 96000.0f);
    type (1, 2, "0");
    EXPECT_FLOAT_EQ (liveModule (1).parameters[2], 1.0f);

    type (2, 0, "440 Hz");
    // The dial shows the frequency after the octave range, and the stored value is the one before
    // it. Range 2 means a factor of 4, so a typed 440 Hz is stored as 110.
    EXPECT_NEAR (liveModule (2).parameters[0], 110.0f, 1e-3f);
    canvas->openParameterValueEditor (2, 0, 0);
    EXPECT_EQ (canvas->valueField().getText(), "440 Hz") << "the field shows the frequency after the range";
    // Passing false closes the field without storing its text, which leaves the parameters
    // untouched for the next step.
    canvas->commitParameterValueEdit (false);

    // A range stored between two steps (from a file) is read as the dial reads it, so the field opens
    // with the frequency the dial shows and a typed frequency goes back through the same factor.
    document.setParameter (2, 1, 2.5f);
    document.setParameter (2, 0, 100.0f);
    canvas->changeListenerCallback (nullptr);
    const auto shown = displayedGeneratorFrequency (canvasModule (2), nullptr, false, 48000.0);
    canvas->openParameterValueEditor (2, 0, 0);
    EXPECT_EQ (canvas->valueField().getText(), formatCompactNumber (shown) + " Hz");
    canvas->commitParameterValueEdit (false);
    // Typing twice the shown frequency must double the stored 100 to 200, whatever factor the
    // range 2.5 gives. This holds only if showing and storing use the same factor.
    type (2, 0, formatCompactNumber (2.0 * shown) + " Hz");
    EXPECT_NEAR (liveModule (2).parameters[0], 200.0f, 1e-3f);

    // Before an audio device runs, the typed delay is held to the maximum its dial's range shows.
    preview->sampleRate.store (0.0);
    type (1, 2, "200000");
    EXPECT_FLOAT_EQ (liveModule (1).parameters[2], parameterDefinitionFor (canvasModule (1), 2, 0.0).maximum);
}

TEST_F (ValueEntry, TheFieldSitsUnderTheKnobAndOnlyWhereAValueCanBeTyped)
{
    auto hidden = moduleAt (2, kinds::lfo, 600, 100);
    hidden.minimized = true;
    auto bypassed = moduleAt (3, kinds::lfo, 100, 500);
    bypassed.bypassed = true;
    install (
        patchOf ({moduleAt (1, kinds::lfo, 100, 100), hidden, bypassed, moduleAt (4, kinds::stepSequencer, 600, 500)}));
    const auto& lfo = canvasModule (1);
    const auto r = controlBounds (lfo, 0);
    const auto field = canvas->parameterValueFieldBounds (PatchCanvasProbe (*canvas).documentCopy(), lfo, 0);
    // A control between 100 and 108 high gets the field 88 below its top; any other height gets it
    // 20 above its bottom. A control 120 high, for instance, has it at 100 below the top.
    const auto y = r.getHeight() >= 100.0f && r.getHeight() <= 108.0f ? r.getY() + 88.0f : r.getBottom() - 20.0f;
    EXPECT_EQ (field, juce::Rectangle<float> (r.getCentreX() - 38.0f, y, 76.0f, 20.0f));

    struct Case
    {
        int module, control;
        const char* why;
    };
    // An empty rectangle means that no field can be opened there. The last case shows that a
    // control index out of range gives the same answer.
    const Case none[] = {
        {1, 2, "a choice"}, {2, 0, "minimised"}, {3, 0, "bypassed"}, {4, 4, "a counter"}, {1, 99, "no such control"}};
    for (const auto& c : none)
        EXPECT_TRUE (canvas
                         ->parameterValueFieldBounds (PatchCanvasProbe (*canvas).documentCopy(),
                                                      canvasModule (c.module), c.control)
                         .isEmpty())
            << c.why;

    // The open field follows the view and closes when its module goes.
    canvas->openParameterValueEditor (1, 0, 0);
    // The text is typed but not committed, so the field is still open with an unfinished edit when
    // the view moves and the module goes.
    canvas->valueField().setText ("3 Hz", false);
    const auto before = canvas->valueField().getBounds();
    document.setViewTransform (false, {50.0f, 20.0f}, 1.0f);
    canvas->changeListenerCallback (nullptr);
    // At a zoom of 1 the field moves by exactly the pan offset, with no rounding.
    EXPECT_EQ (canvas->valueField().getBounds(), before.translated (50, 20));
    document.removeModules ({1}, false);
    canvas->changeListenerCallback (nullptr);
    EXPECT_FALSE (canvas->valueEdit().has_value());
    EXPECT_FALSE (canvas->valueField().isVisible());
}

TEST_F (ValueEntry, ZoomedTheFieldTakesTheNearestPixelsAndCornersAndAFontOfItsScale)
{
    // The fractional offset and zoom are chosen so that rounding to the nearest pixel and rounding
    // outward give different rectangles. The ASSERT below makes sure they do, as the position
    // check would otherwise prove little.
    const juce::Point<float> offset{10.3f, 5.6f};
    install (patchOf ({moduleAt (1, kinds::lfo, 100, 100)}), {offset.x, offset.y, 0.7f});
    canvas->openParameterValueEditor (1, 0, 0);
    ASSERT_TRUE (canvas->valueEdit().has_value());
    const auto& lfo = canvasModule (1);
    const auto field = canvas->parameterValueFieldBounds (PatchCanvasProbe (*canvas).documentCopy(), lfo, 0);
    const auto onScreen = moduleRectToCanvas (lfo.kind, {lfo.x, lfo.y}, field) * 0.7f + offset;
    ASSERT_NE (onScreen.toNearestInt(), onScreen.getSmallestIntegerContainer()) << "a view that tells them apart";
    EXPECT_EQ (canvas->valueField().getBounds(), onScreen.toNearestInt()) << "position and size each rounded";
    // Corners and font follow both the view's zoom and the scale at which the module's face is
    // drawn.
    const auto s = 0.7f * faceScale (kinds::lfo);
    EXPECT_FLOAT_EQ (canvas->valueField().cornerRadius, 4.0f * s);
    // The font is limited by the field: at a height of 20 it is 18 units, just under the cap of
    // 18.2, before scaling.
    EXPECT_NEAR (canvas->valueField().getFont().getHeight(), std::min (field.getHeight() - 2.0f, 18.2f) * s, 1.0e-3f);
}

TEST_F (ValueEntry, ALinkedSlewEditsItsSharedTimeAndUnlinkingVoidsTheEdit)
{
    install (patchOf ({moduleAt (1, kinds::slewGlide, 100, 100)}));
    ASSERT_LT (liveModule (1).parameters[3], 0.5f);
    // While the slew is linked, its second control edits the first one's parameter, so both show
    // the shared time.
    EXPECT_EQ (PatchCanvas::editedParameter (canvasModule (1), 1), 0);
    canvas->openParameterValueEditor (1, 1, 0);
    canvas->valueField().setText ("0.25 s", false);
    document.setParameter (1, 3, 1.0f); // unlinked while typing
    // The commit must check the link again in the document; there is no callback in between to
    // close the field. Once unlinked, control 1 no longer edits parameter 0, so writing 0.25 there
    // would change the wrong time.
    canvas->commitParameterValueEdit (true);
    EXPECT_NE (liveModule (1).parameters[0], 0.25f);
}

//==============================================================================
// Hints

class Hints : public CanvasCommands
{
};

TEST_F (Hints, SocketsDescribeBothLabelStylesTheirKindAndASnapshotSlot)
{
    DocumentState state;
    state.patch = patchOf ({moduleAt (1, kinds::vca, 100, 100), moduleAt (2, kinds::snapshotSwitch, 600, 100)});
    // Slot 3 has a snapshot but no name, so its hint falls back to "Snapshot 4", counted from one.
    // Slot 2 has both and shows "Verse".
    state.snapshots[3] = std::make_shared<SnapshotParameters>();
    state.snapshotNames[2] = "Verse";
    state.snapshots[2] = std::make_shared<SnapshotParameters>();
    state.panX = state.panY = 0.0f;
    state.zoom = 1.0f;
    install (std::move (state));

    const auto input = canvas->describeSocketText ({1, 0, false});
    // The first line is the socket's label and the second its kind; the checks split the text at
    // the line break.
    EXPECT_EQ (input.fromFirstOccurrenceOf ("\n", false, false), "Audio input");
    EXPECT_TRUE (canvas->describeSocketText ({1, 0, true}).endsWith ("\nAudio output"));
    EXPECT_TRUE (canvas->describeSocketText ({1, 1, false}).endsWith ("\nControl input"));
    EXPECT_TRUE (canvas->describeSocketText ({2, 3, false})
                     .upToFirstOccurrenceOf ("\n", false, false)
                     .endsWith (" - Snapshot 4"));
    EXPECT_TRUE (
        canvas->describeSocketText ({2, 2, false}).upToFirstOccurrenceOf ("\n", false, false).endsWith (" - Verse"));
    EXPECT_FALSE (canvas->describeSocketText ({2, 4, false}).contains (" - ")) << "SELECT recalls nothing";
    EXPECT_TRUE (canvas->describeSocketText ({9, 0, false}).isEmpty());
}

TEST_F (Hints, TheHintUnderThePointerNamesItsAreaAndIsQuietWhileOtherToolsWork)
{
    install (patchOf ({moduleAt (1, kinds::vca, 100, 100), moduleAt (2, kinds::mixer, 600, 100),
                       moduleAt (3, kinds::snapshotSwitch, 100, 500)}));
    const auto socket = screenOf ({1, 0, true});
    const auto tip = canvas->tooltipAt (socket.roundToInt());
    EXPECT_EQ (tip, canvas->describeSocketText ({1, 0, true}));
    // The anchor is set by the tooltipAt call above, so it has to be read after it.
    EXPECT_TRUE (PatchCanvasProbe (*canvas).hintAnchor().contains (socket.roundToInt()));
    EXPECT_GE (PatchCanvasProbe (*canvas).hintAnchor().getWidth(), 22);

    const auto& mixer = canvasModule (2);
    const auto handle = resizeHandlePosition (mixer) + juce::Point<float> (10.0f, 10.0f);
    EXPECT_EQ (canvas->tooltipAt (screenOfFace (2, handle).roundToInt()), "Drag to add or remove inputs");

    // These sockets do have a text from describeSocketText; it is only withheld under the pointer.
    EXPECT_TRUE (canvas->tooltipAt (screenOf ({3, 0, false}).roundToInt()).isEmpty()) << "the switch's sockets";
    EXPECT_TRUE (canvas->tooltipAt ({5, 5}).isEmpty());
    canvas->setPointerTool (PatchCanvas::zoomTool);
    EXPECT_TRUE (canvas->tooltipAt (socket.roundToInt()).isEmpty());
}

// A header randomise button says what it randomises; a Visualizer's probes carry no hint.
TEST_F (Hints, TheFacesNameTheirDiceAndKeepTheirProbesQuiet)
{
    // The modules are spread wide, and the zoom of 0.4 brings them onto the canvas: module 2 at x
    // 1400 appears at 560, module 3 at y 1000 at 400.
    install (patchOf ({moduleAt (1, kinds::pattern, 100, 100), moduleAt (2, kinds::tapEcho, 1400, 100),
                       moduleAt (3, kinds::visualizer, 100, 1000)}),
             {0.0f, 0.0f, 0.4f});
    const auto diceHint = [this] (int id)
    {
        const auto dice = randomiseButtonBounds (canvasModule (id).kind);
        return canvas->tooltipAt (screenOfFace (id, dice.getCentre()).roundToInt());
    };
    EXPECT_EQ (diceHint (1), "Randomize active, unlocked CV steps");
    EXPECT_EQ (diceHint (2), "Randomize active, unlocked tap levels");

    // Without an input the empty hint below would prove nothing, so this is checked first.
    ASSERT_FALSE (definitionOf (canvasModule (3)).inputs.empty());
    EXPECT_TRUE (canvas->tooltipAt (screenOf ({3, 0, false}).roundToInt()).isEmpty()) << "a probe";
    EXPECT_FALSE (canvas->describeSocketText ({3, 0, false}).isEmpty()) << "the probe has a text, it is only not shown";
}

TEST_F (Hints, TheBoxSitsAboveItsAnchorOrBelowAtTheTopAndIsDrawnInThePalette)
{
    const juce::Rectangle<int> parent (0, 0, 800, 600);
    const auto twoLines = socketTooltipBounds ("Main\nAudio output", {400, 300, 22, 22}, parent);
    EXPECT_EQ (twoLines.getHeight(), 44);
    // The box ends 7 pixels above the anchor and is centred on it: 400 plus half of 22 is 411.
    EXPECT_EQ (twoLines.getBottom(), 300 - 7);
    EXPECT_EQ (twoLines.getCentreX(), 411);
    const auto oneLine = socketTooltipBounds ("Increase text size", {400, 300, 22, 22}, parent);
    EXPECT_EQ (oneLine.getHeight(), 30);
    const auto atTop = socketTooltipBounds ("Main\nAudio output", {400, 10, 22, 22}, parent);
    // Above the anchor the box would start at 10 - 7 - 44 = -41, outside the parent, so it goes 7
    // pixels below instead, at 39.
    EXPECT_EQ (atTop.getY(), 10 + 22 + 7);
    const auto atRight = socketTooltipBounds ("Main\nAudio output", {790, 300, 22, 22}, parent);
    // The anchor's centre is at 801, so a centred box would stick out; it is pushed left until it
    // touches the parent's edge.
    EXPECT_EQ (atRight.getRight(), 800);

    juce::Image image (juce::Image::ARGB, twoLines.getWidth(), 44, true);
    {
        // The inner scope ends the Graphics object before any pixel is read, so the drawing is
        // complete by then.
        juce::Graphics g (image);
        drawSocketTooltip (g, "Main\nAudio output", image.getWidth(), 44);
    }
    const auto fill = image.getPixelAt (6, 39);
    EXPECT_NEAR (fill.getRed(), 0x1d, 2) << "the fill";
    EXPECT_NEAR (fill.getBlue(), 0x2b, 2);
    EXPECT_EQ (fill.getAlpha(), 0xff);
    const auto outline = image.getPixelAt (image.getWidth() / 2, 2);
    EXPECT_GT (outline.getAlpha(), 0x60);
    EXPECT_NEAR (outline.getRed(), 0x4b, 8) << "the outline";
    EXPECT_EQ (image.getPixelAt (1, 20).getAlpha(), 0) << "outside the box";
}

//==============================================================================
// The radar

class RadarTest : public CanvasCommands
{
protected:
    // The size is fixed because the radar's expected position depends on it: 1000 - 214 = 786. The
    // body then starts 12 pixels further in, at 798.
    RadarTest() { canvas->setSize (1000, 700); }
    PatchRadar& radar() { return PatchCanvasProbe (*canvas).patchRadar(); }
};

TEST_F (RadarTest, SitsInTheTopRightCornerAndShowsOnlyWhileSomethingIsOutOfView)
{
    install (patchOf ({moduleAt (1, kinds::vca, 100, 100)}));
    EXPECT_EQ (radar().getBounds(), juce::Rectangle<int> (786, 0, 214, 164));
    EXPECT_EQ (radar().getBody() + radar().getPosition(), juce::Rectangle<int> (798, 12, 190, 140));
    EXPECT_FALSE (radar().isVisible()) << "everything is in view";

    // The reveal comes from going from off to on, so the radar is switched off first. For 2000 ms
    // it then shows even though everything is in view.
    canvas->setRadarEnabled (false);
    canvas->setRadarEnabled (true);
    EXPECT_EQ (radar().revealUntil(), clockMs + 2000.0);
    EXPECT_TRUE (radar().isVisible()) << "switched on";
    clockMs += 2001.0;
    canvas->timerCallback();
    EXPECT_FALSE (radar().isVisible());

    // The module at x 100 now starts at -50, so part of it lies left of the canvas.
    document.setViewTransform (false, {-150.0f, 0.0f}, 1.0f);
    canvas->changeListenerCallback (nullptr);
    EXPECT_TRUE (radar().isVisible()) << "a module reaches past the left edge";
    canvas->setRadarEnabled (false);
    EXPECT_FALSE (radar().isVisible());
    canvas->setRadarEnabled (true);
    canvas->setSize (60, 700);
    EXPECT_FALSE (radar().isVisible()) << "too narrow";
}

TEST_F (RadarTest, ClicksCentreTheViewAndDragsInsideTheViewRectangleDoNotJump)
{
    install (patchOf ({moduleAt (1, kinds::vca, 0, 0), moduleAt (2, kinds::vca, 3000, 2000)}));
    ASSERT_TRUE (radar().isVisible());
    // Copied before the clicks, so both targets are worked out with one mapping even though the
    // second click moves the view.
    const auto transform = radar().mapTransform();
    const auto shownCentre = juce::Point<float> (500.0f, 350.0f).transformedBy (transform);
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    const auto event = [&] (juce::Point<float> at, bool down)
    {
        // The current and the pressed position are the same, so each pair of events is a click
        // without a drag.
        return juce::MouseEvent (mouse, at, down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(), 1.0f,
                                 0.0f, 0.0f, 0.0f, 0.0f, &radar(), &radar(), juce::Time(), at, juce::Time(), 1, false);
    };
    radar().mouseDown (event (shownCentre, true));
    radar().mouseUp (event (shownCentre, false));
    EXPECT_NEAR (canvas->view().offset.x, 0.0f, 0.5f) << "grabbing the view rectangle moves nothing";
    EXPECT_NEAR (canvas->view().offset.y, 0.0f, 0.5f);

    // A click on the far module centres the view on it.
    const auto farModule = canvasModule (2);
    const auto target = juce::Point<float> (farModule.x + 10.0f, farModule.y + 10.0f).transformedBy (transform);
    radar().mouseDown (event (target, true));
    radar().mouseUp (event (target, false));
    // Undoes the view to find which canvas point lies at the middle of the 1000 by 700 canvas.
    const auto centre = (juce::Point<float> (500.0f, 350.0f) - canvas->view().offset) / canvas->view().zoom;
    // The map squeezes more than 3000 units into at most 190 pixels, over 15 units a pixel, so a
    // click cannot be more exact than this tolerance allows.
    EXPECT_NEAR (centre.x, farModule.x + 10.0f, 20.0f);
    EXPECT_NEAR (centre.y, farModule.y + 10.0f, 20.0f);
    EXPECT_EQ (document.undoDepth(), 0) << "navigation is no edit";
}

TEST_F (RadarTest, PaintsBypassedModulesGreyAndTheSelectionInAmber)
{
    auto bypassed = moduleAt (1, kinds::vca, 400, 300); // clear of the view rectangle's edges
    bypassed.bypassed = true;
    install (patchOf ({bypassed, moduleAt (2, kinds::vca, 3000, 0)}));
    canvas->setSelection ({2});
    juce::Image image (juce::Image::ARGB, radar().getWidth(), radar().getHeight(), true);
    {
        juce::Graphics g (image);
        radar().paint (g);
    }
    const auto transform = radar().mapTransform();
    // A pixel row wholly inside the module's 3-pixel top stripe.
    const auto top = juce::Point<float> (400.0f + moduleDisplaySize (canvasModule (1)).width / 2.0f, 300.0f)
                         .transformedBy (transform);
    const auto grey = image.getPixelAt (juce::roundToInt (top.x), (int)std::floor (top.y) + 1);
    EXPECT_NEAR (grey.getRed(), 0x6e, 20);
    EXPECT_NEAR (grey.getBlue(), 0x84, 20);
    // A point on the left edge of module 2, 60 units below its top corner, so it lies on the side
    // outline and away from the corner.
    const auto edge = juce::Point<float> (3000.0f, 60.0f).transformedBy (transform);
    const auto amber = image.getPixelAt ((int)std::floor (edge.x), (int)edge.y);
    // Red is only required to be well above blue, because a thin scaled outline can mix with what
    // lies beneath it and need not reach its full colour.
    EXPECT_GT (amber.getRed(), amber.getBlue() + 40) << "the selected module's outline";
}
} // namespace
} // namespace tessivane::test::canvas_entry_hints
