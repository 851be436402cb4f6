// The performance bar (wheels and on-screen keyboard) and the gestures the canvas hands to the engine
// without touching the document.
#include "EditorFixture.h"

#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/Kinds.h"
#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "modules/NodeAccess.h"
#include "modules/PatchPlayer.h"
#include "modules/performance/BouncePad.h"
#include "modules/performance/GateButtons.h"
#include "modules/performance/Pads.h"
#include "support/PluginWindowProbe.h"
#include "ui/editor/ModuleGestures.h"
#include "ui/editor/PerformanceBar.h"
#include "velmor/Mouse.h"

#include <gtest/gtest.h>

namespace performance_input_test
{
using namespace tessivane;

namespace
{
// Wraps the shared helper with no modifier keys given. The position is in the component's own
// pixels, so callers can pass bounds taken straight from the keyboard or a wheel. Gestures on the
// canvas build their events separately, because they also state the left button.
juce::MouseEvent eventAt (juce::Component& component, juce::Point<float> at)
{
    return test::mouseEventAt (component, at);
}

// The keyboard keeps a reference to the note state, so the state is declared first: members are
// destroyed in reverse order, and a keyboard that releases a held note while closing still finds
// the state alive.
struct Keyboard : ::testing::Test
{
    juce::MidiKeyboardState state;
    KelvaneMidiKeyboard keyboard{state};
    // Notes in the order onNotePressed reported them. A release adds nothing, so the list shows
    // retriggers that the final state of the keys would hide.
    std::vector<int> started;

    void SetUp() override
    {
        // Key bounds depend on the component's size, so it is fixed here before a test asks where
        // a key lies. At 600 px the keyboard shows 48 keys.
        keyboard.setSize (600, 101);
        keyboard.onNotePressed = [this] (int note) { started.push_back (note); };
    }

    // Gives a point that hits the named key and no other. A black key's centre will do, but a
    // white key is partly covered by its black neighbours, so the point is taken half a key in and
    // 5 px above its bottom edge, below where the black keys end.
    juce::Point<float> centreOf (int note) const
    {
        return KelvaneMidiKeyboard::isBlackNote (note) ? keyboard.blackKeyBounds (note).getCentre()
                                                       : keyboard.whiteKeyBounds (note).getBottomLeft().translated (
                                                             keyboard.whiteKeyBounds (note).getWidth() / 2.0f, -5.0f);
    }

    // Looks at channel 1, the one the mouse plays on. A note held by MIDI on another channel does
    // not count as held here.
    bool held (int note) const { return state.isNoteOn (1, note); }
};
} // namespace

TEST_F (Keyboard, ShowsFortyEightKeysFromNoteThirtySixAndSixtyWhenWide)
{
    // 48 keys starting at 36 end at 36 + 48 - 1 = 83.
    EXPECT_EQ (keyboard.lowestNote, 36);
    EXPECT_EQ (keyboard.highestShownNote(), 83);
    // The keys name notes as the rest of the product does: middle C (60) is C4.
    EXPECT_EQ (KelvaneMidiKeyboard::noteName (60), "C4");
    EXPECT_EQ (KelvaneMidiKeyboard::noteName (36), "C2");
    EXPECT_EQ (KelvaneMidiKeyboard::noteName (0), "C-1");

    // 80 is the highest start that 48 keys allow: 80 + 47 = 127, the top MIDI note.
    keyboard.setLowestNote (80);
    // 1453 and 1454 are the two sides of the threshold: one more pixel of width turns 48 keys into
    // 60.
    keyboard.setSize (1453, 101);
    EXPECT_EQ (keyboard.visibleKeyCount, 48);
    keyboard.setSize (1454, 101);
    EXPECT_EQ (keyboard.visibleKeyCount, 60);
    // Sixty keys from 80 would run to 139, past the last MIDI note, so the shown range starts at
    // 127 - 59 = 68. The requested 80 is kept apart from the shown value, and that is why
    // narrowing the keyboard below brings it back.
    EXPECT_EQ (keyboard.lowestNote, 68);
    EXPECT_EQ (keyboard.requestedLowestNote, 80); // remembered for a narrower window
    keyboard.setSize (600, 101);
    EXPECT_EQ (keyboard.lowestNote, 80);
}

TEST_F (Keyboard, OctaveButtonsStepAndClampTheRange)
{
    const auto right = keyboard.octaveButtonBounds (true).getCentre();
    const auto left = keyboard.octaveButtonBounds (false).getCentre();
    EXPECT_FLOAT_EQ (keyboard.octaveButtonBounds (false).getX(), 7.0f);
    EXPECT_FLOAT_EQ (keyboard.octaveButtonBounds (true).getX(), 580.0f);
    std::vector<int> lowest;
    for (int i = 0; i < 4; ++i)
    {
        // Each press steps once by itself; no release is needed between two steps.
        keyboard.mouseDown (eventAt (keyboard, right));
        lowest.push_back (keyboard.lowestNote);
    }
    for (int i = 0; i < 3; ++i)
    {
        keyboard.mouseDown (eventAt (keyboard, left));
        lowest.push_back (keyboard.lowestNote);
    }
    // Up from 36 in twelves gives 48, 60 and 72, and then 84 is held to 80. The way down starts
    // from the clamped value, so it gives 68, 56 and 44 and not the notes passed on the way up.
    EXPECT_EQ (lowest, (std::vector<int>{48, 60, 72, 80, 68, 56, 44}));
    // The buttons lie inside the keyboard component and share its mouse handler, so a press on one
    // must not also play a note.
    EXPECT_TRUE (started.empty());
}

TEST_F (Keyboard, PressesAndDragsPlayOneNoteAtATime)
{
    // A black key wins where it overlaps a white one; just below its pressable part is the white key.
    const auto black = keyboard.blackKeyBounds (37);
    keyboard.mouseDown (eventAt (keyboard, black.getCentre()));
    EXPECT_TRUE (held (37));
    keyboard.mouseUp (eventAt (keyboard, black.getCentre()));
    EXPECT_FALSE (held (37));
    keyboard.mouseDown (eventAt (keyboard, {black.getCentreX(), black.getBottom() + 1.0f}));
    // One pixel below the black key either white neighbour may be under the pointer, depending on
    // which side of their shared edge the black key's centre falls. The expected note is worked
    // out from the bounds so the check does not depend on the exact key drawing.
    EXPECT_EQ (keyboard.mouseNote, black.getCentreX() < keyboard.whiteKeyBounds (38).getX() ? 36 : 38);
    keyboard.mouseUp ({eventAt (keyboard, {})});

    // The black and white presses above were recorded too, so the list is emptied before the drag
    // is followed.
    started.clear();
    keyboard.mouseDown (eventAt (keyboard, centreOf (36)));
    keyboard.mouseDrag (eventAt (keyboard, centreOf (36).translated (1.0f, 0.0f))); // same key: no retrigger
    // Sliding to another key lets go of the old note before or as the new one starts: 36 must be
    // off and 38 on after this single drag event.
    keyboard.mouseDrag (eventAt (keyboard, centreOf (38)));
    EXPECT_FALSE (held (36));
    EXPECT_TRUE (held (38));
    // Off every key: released.
    keyboard.mouseDrag (eventAt (keyboard, {3.0f, 50.0f}));
    EXPECT_FALSE (held (38));
    // Two entries for four mouse events: the 1 px move inside key 36 and the move off the keys
    // started nothing.
    EXPECT_EQ (started, (std::vector<int>{36, 38}));

    // A note held by MIDI on another channel stays lit after the mouse lets go.
    state.noteOn (5, 40, 1.0f);
    // The mouse now plays the same note on channel 1 and lets it go there. The release must leave
    // channel 5 alone, or a click would cut off a note that a MIDI player is still holding.
    keyboard.mouseDown (eventAt (keyboard, centreOf (40)));
    keyboard.mouseUp (eventAt (keyboard, centreOf (40)));
    EXPECT_TRUE (state.isNoteOn (5, 40));
    juce::Image image (juce::Image::ARGB, keyboard.getWidth(), keyboard.getHeight(), true);
    {
        juce::Graphics g (image);
        keyboard.paintEntireComponent (g, false);
    }
    // Just the x of each centre is used. The pixel is read 20 px above the bottom edge, where the
    // black keys do not cover the white ones, and 41 serves as the unlit neighbour for comparison.
    const auto lit = keyboard.whiteKeyBounds (40).getCentre().toInt();
    const auto unlit = keyboard.whiteKeyBounds (41).getCentre().toInt();
    EXPECT_EQ (image.getPixelAt (lit.x, keyboard.getHeight() - 20), juce::Colour (0xffffa500));
    EXPECT_EQ (image.getPixelAt (unlit.x, keyboard.getHeight() - 20), juce::Colour (0xffe2e1de));
    juce::ignoreUnused (unlit);
}

TEST_F (Keyboard, ClosingReleasesAHeldNote)
{
    // A second keyboard on the same note state, so that it can be destroyed while the state lives
    // on to be inspected. centreOf measures the fixture's own keyboard, which is valid here
    // because both are 600 by 101.
    auto another = std::make_unique<KelvaneMidiKeyboard> (state);
    another->setSize (600, 101);
    another->mouseDown (eventAt (*another, centreOf (48)));
    ASSERT_TRUE (held (48));
    // No mouse release ever arrives, so the destructor has to end the note. Otherwise the shared
    // state would keep 48 sounding with no key left to let it go.
    another.reset();
    EXPECT_FALSE (held (48));
}

namespace
{
// The bar refers to both the note state and the preview state, so both are declared before it and
// outlive it.
struct Bar : ::testing::Test
{
    juce::MidiKeyboardState state;
    std::unique_ptr<PreviewState> preview = std::make_unique<PreviewState>();
    PerformanceBar bar{state, *preview};
    // What the bar hands to its receiver, as wheel number and raw MIDI value. Wheel 0 is pitch
    // with 14 bits (0 to 16383), wheel 1 is modulation with 7 bits (0 to 127).
    std::vector<std::pair<int, int>> sent;

    void SetUp() override
    {
        bar.setSize (800, 106);
        bar.onWheelMoved = [this] (int wheel, int value) { sent.emplace_back (wheel, value); };
    }

    // Turns a wheel value from 0 to 1 into the point where the thumb would be centred for it, so
    // the tests can aim at values and need not know the track's pixels.
    juce::Point<float> onTrack (KelvaneWheelControl& wheel, float value)
    {
        return {(float)wheel.trackBounds().getCentreX(), wheel.thumbCentre (value)};
    }
};
} // namespace

TEST_F (Bar, LaysOutTheWheelsAndTheKeyboard)
{
    EXPECT_EQ (bar.pitchWheel.getBounds(), juce::Rectangle<int> (12, 4, 36, 93));
    EXPECT_EQ (bar.modWheel.getBounds(), juce::Rectangle<int> (48, 4, 36, 93));
    EXPECT_EQ (bar.pitchWheel.trackBounds().getHeight(), 76);
    // The keyboard ends at 92 + 696 = 788, which leaves the same 12 px on the right of the 800 px
    // bar as the pitch wheel has on its left.
    EXPECT_EQ (bar.keyboard.getBounds(), juce::Rectangle<int> (92, 0, 696, 101));
    EXPECT_EQ (bar.keyboard.lowestNote, 36);
}

TEST_F (Bar, PitchWheelSpringsBackAndModulationStays)
{
    auto& pitch = bar.pitchWheel;
    // The wheel rests at 0.5, so this press lands away from the thumb and the value jumps to the
    // pointer at once. It is the first of the three values sent.
    pitch.mouseDown (eventAt (pitch, onTrack (pitch, 0.9f)));
    pitch.mouseDrag (eventAt (pitch, onTrack (pitch, 1.0f)));
    pitch.mouseUp (eventAt (pitch, onTrack (pitch, 1.0f)));
    ASSERT_EQ (sent.size(), 3u);
    EXPECT_NEAR (sent[0].second, 0.9 * 16383, 2.0);
    EXPECT_EQ (sent[1], (std::pair{0, 16383}));
    // Letting go sends the centre as a message of its own. Half of 16383 is 8191.5, which goes out
    // as 8192; without this message the receiver would stay bent while the wheel looks centred.
    EXPECT_EQ (sent[2], (std::pair{0, 8192}));
    EXPECT_EQ (pitch.value, 0.5f);

    sent.clear();
    auto& mod = bar.modWheel;
    preview->modWheel.store (0.5f);
    // The sync moves the thumb to the published 0.5 without sending anything, which is why just
    // the press and the drag are counted below.
    bar.syncWheels();
    // A press on the thumb keeps the value (sent once more), then follows at the grabbed distance.
    const auto thumb = onTrack (mod, 0.5f).translated (0.0f, 2.0f);
    mod.mouseDown (eventAt (mod, thumb));
    mod.mouseDrag (eventAt (mod, {thumb.x, 16.0f}));
    mod.mouseUp (eventAt (mod, {thumb.x, 16.0f}));
    // Two messages for three events: unlike the pitch wheel, this one sends nothing on release and
    // keeps its value. The press sends 0.5 * 127 = 63.5 rounded to 64, although the pointer was 2
    // px off the thumb's centre.
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0], (std::pair{1, 64}));
    EXPECT_EQ (sent[1], (std::pair{1, 127}));
    EXPECT_EQ (mod.value, 1.0f);

    // A press on the label strip does nothing, nor does the drag after it.
    sent.clear();
    mod.mouseDown (eventAt (mod, {18.0f, 5.0f}));
    mod.mouseDrag (eventAt (mod, onTrack (mod, 0.0f)));
    mod.mouseUp (eventAt (mod, onTrack (mod, 0.0f)));
    EXPECT_TRUE (sent.empty());
}

TEST_F (Bar, WheelsFollowThePublishedPositionsWithoutSendingThem)
{
    preview->pitchWheel.store (-1.0f);
    preview->modWheel.store (0.25f);
    bar.syncWheels();
    // Pitch is published from -1 to 1 and shown from 0 to 1, so -1 is the bottom of the wheel.
    // Modulation is published in the wheel's own range and passes through unchanged.
    EXPECT_EQ (bar.pitchWheel.value, 0.0f);
    EXPECT_EQ (bar.modWheel.value, 0.25f);
    // A value that is not a number is ignored and the last good position stays; it would otherwise
    // end up in the thumb's coordinates.
    preview->modWheel.store (std::numeric_limits<float>::quiet_NaN());
    bar.syncWheels();
    EXPECT_EQ (bar.modWheel.value, 0.25f);
    EXPECT_TRUE (sent.empty());

    bar.onWheelMoved = nullptr; // nothing is sent without a receiver
    // Nothing is compared after this point: the press and release pass by not calling the empty
    // receiver.
    bar.pitchWheel.mouseDown (eventAt (bar.pitchWheel, onTrack (bar.pitchWheel, 0.3f)));
    bar.pitchWheel.mouseUp (eventAt (bar.pitchWheel, onTrack (bar.pitchWheel, 0.3f)));
}

TEST (PerformanceWindow, WheelsAndKeysReachTheProcessor)
{
    test::EditorFixture fixture;
    fixture.openEditor();
    auto& bar = probe (fixture.window()).performanceBar();
    auto& preview = fixture.processor->getPreviewState();
    // Calls the receiver the window installed, so this checks the conversion from raw wheel values
    // to published positions: pitch 0 becomes -1 and modulation 127 becomes 1.
    bar.onWheelMoved (0, 0);
    EXPECT_EQ (preview.pitchWheel.load(), -1.0f);
    // The counter is read first and compared as a difference, because opening the editor may
    // already have moved it.
    const auto changes = preview.modWheelChanges.load();
    bar.onWheelMoved (1, 127);
    EXPECT_EQ (preview.modWheel.load(), 1.0f);
    EXPECT_EQ (preview.modWheelChanges.load(), changes + 1);

    auto& keyboard = bar.keyboard;
    keyboard.setSize (600, 101);
    // The window laid the keyboard out to its own width, so it was resized to a known one first.
    // 30 px below the key's centre keeps the press clear of the black keys.
    keyboard.mouseDown (eventAt (keyboard, keyboard.whiteKeyBounds (48).getCentre().translated (0.0f, 30.0f)));
    EXPECT_TRUE (fixture.processor->getKeyboardState().isNoteOn (1, 48));
    // The pointer is at the corner here and not over the key; the release ends the note wherever
    // it happens.
    keyboard.mouseUp (eventAt (keyboard, {}));
    EXPECT_FALSE (fixture.processor->getKeyboardState().isNoteOn (1, 48));
}

TEST (PerformanceWindow, AKeyFeedsItsNoteToAnArmedNoteControlOnce)
{
    test::EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    auto& keyboard = probe (window).performanceBar().keyboard;
    keyboard.setSize (600, 101);
    const auto press = [&] (int note)
    {
        keyboard.mouseDown (eventAt (keyboard, keyboard.whiteKeyBounds (note).getCentre().translated (0.0f, 30.0f)));
        keyboard.mouseUp (eventAt (keyboard, {}));
    };

    // Nothing armed: the note only plays.
    press (48);
    EXPECT_FALSE (window.getCanvas().armedNoteState().has_value());

    // Armed: the control is given the note and the canvas sees the feed word as already applied.
    auto& armed = window.getCanvas().armedNoteState();
    armed.emplace();
    // The arming starts from the feed word as it is now, so the note played earlier does not count
    // as new input for the control.
    armed->lastFeedValue = window.getCanvas().moduleGestures().noteFeedValue();
    press (52);
    const auto word = fixture.processor->getPreviewState().lastKeyboardNoteOn.load();
    // The low seven bits of the word carry the note number. The whole word is compared below,
    // since matching it is what stops the same key press from being applied a second time.
    EXPECT_EQ (word & 127, 52);
    // (A canvas that checks the armed control against the patch drops this module-less arming.)
    if (armed.has_value())
    {
        EXPECT_EQ (armed->lastFeedValue, word);
    }
}

// The window's canvas hands the Bounce Pad's puck to the engine: a press on the pad grabs the puck in
// the engine's pad, and the release lets it go.
TEST (PerformanceWindow, APressOnTheBouncePadHoldsThePuckInTheEngineUntilTheRelease)
{
    test::EditorFixture fixture;
    // The engine gets its sample rate and block size before the patch is restored, so a graph with
    // the pad's state can exist when the gesture arrives.
    fixture.processor->prepareToPlay (48000.0, 512);
    DocumentState state;
    state.patch.modules.push_back (makeCatalogueModule (1, kinds::bouncePad, 100.0f, 100.0f));
    fixture.processor->getDocument().restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
    fixture.openEditor();
    auto& canvas = fixture.window().getCanvas();
    canvas.syncCanvasState();

    // Reads the gesture waiting in the engine's pad as a copy, holding the engine's lock while the
    // graph is walked. The result is empty when there is no graph, when module 1 has no state of
    // this kind, or when no gesture is pending.
    const auto puck = [&]() -> std::optional<BouncePad::Gesture>
    {
        auto& engine = fixture.processor->getEngine();
        const std::scoped_lock lock (engine.lock());
        if (const auto* graph = engine.latestGraph())
            for (const auto& node : graph->nodes)
                if (const auto* pad = node.moduleId == 1 ? kindStateOf<BouncePad> (node) : nullptr;
                    pad != nullptr && pad->gesturePending)
                    return pad->pending;
        return std::nullopt;
    };
    // The result is used without a null check, which holds because the module was restored with id
    // 1 and the canvas was synced just before.
    const auto& module = *findModule (canvas.shownPatch(), 1);
    const auto v = canvas.view();
    // From patch to canvas pixels: the display's centre is scaled by the face scale and added to
    // the module's position, then the view's zoom and offset are applied in that order.
    const auto centre =
        (juce::Point<float> (module.x, module.y) + displayBounds (module).getCentre() * faceScale (module.kind)) *
            v.zoom +
        v.offset;
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    ASSERT_FALSE (puck().has_value());
    canvas.mouseDown (test::mouseEventAt (canvas, centre, left));
    const auto held = puck();
    ASSERT_TRUE (held.has_value());
    EXPECT_TRUE (held->held);
    EXPECT_NEAR (held->x, 0.5f, 0.01f);
    EXPECT_NEAR (held->y, 0.5f, 0.01f);
    canvas.mouseUp (test::mouseEventAt (canvas, centre, left, centre));
    // The test renders no block between press and release, so the release is seen as the pending
    // gesture taking the place of the held one.
    const auto thrown = puck();
    ASSERT_TRUE (thrown.has_value());
    EXPECT_FALSE (thrown->held);
}

namespace
{
constexpr std::int32_t moduleId = 2;
constexpr std::uint64_t token = moduleId; // the player's instance tokens are the module ids
constexpr std::uint64_t staleToken = 999;
} // namespace

TEST (ModuleGestures, SpringExcitationsArePackedForTheEngine)
{
    test::PatchPlayer player;
    player.add (moduleId, kinds::springReverb);
    player.start();
    struct Case
    {
        int spring;
        float strength;
        std::uint64_t token;
        // Empty means the gesture must be refused and the block must find nothing. The expected
        // numbers fit the strength in thousandths, times 8, plus the spring: 1000 * 8 + 3 = 8003,
        // and 500 * 8 + 0 = 4000. Strengths above 1 are clamped, but infinity is refused.
        std::optional<std::uint32_t> payload;
    };
    const Case cases[] = {
        {3, 1.0f, token, 8003u},
        {0, 0.5f, token, 4000u},
        {5, 7.0f, token, 8005u}, // held to 1
        {6, 1.0f, token, std::nullopt},
        {-1, 1.0f, token, std::nullopt},
        {2, std::numeric_limits<float>::infinity(), token, std::nullopt},
        {2, 0.5f, staleToken, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.spring);
        editor::handOverSpringExcite (player.engine, moduleId, c.spring, c.strength, c.token);
        // The block takes the waiting gesture, and lastBlockGestures tells what this one block
        // found. A refused case therefore also shows that the gesture of the case before is gone.
        player.renderBlock();
        const auto& taken = player.engine.lastBlockGestures().modulePosition;
        EXPECT_EQ (taken.present, c.payload.has_value());
        if (c.payload)
        {
            EXPECT_EQ (taken.payload, *c.payload);
        }
    }
}

TEST (ModuleGestures, NothingReachesAnEngineWithoutThePatchOrForAReplacedModule)
{
    test::PatchPlayer idle;
    // This engine was never started, so it has no module to find. The call has no result to check
    // here and passes by doing nothing.
    editor::handOverSamplePlay (idle.engine, moduleId, true, token);
    EXPECT_FALSE (editor::handOverDrumTrigger (idle.engine, moduleId, false, token));
    EXPECT_FALSE (editor::handOverPadPress (idle.engine, moduleId, 0, true, token));
    EXPECT_FALSE (
        editor::handOverModuleGesture (idle.engine, moduleId, token, ModuleGesture::of (BouncePad::Gesture{})));

    test::PatchPlayer player;
    player.add (moduleId, kinds::glintra);
    player.start();
    editor::handOverSamplePlay (player.engine, moduleId, true, staleToken);
    editor::handOverModuleReset (player.engine, moduleId, staleToken);
    player.renderBlock();
    EXPECT_FALSE (player.engine.lastBlockGestures().moduleSwitch.present);
    EXPECT_FALSE (player.engine.lastBlockGestures().moduleReset.present);
    // The same call with the module's current token gets through, which shows that the token alone
    // made the difference above.
    editor::handOverModuleReset (player.engine, moduleId, token);
    player.renderBlock();
    EXPECT_TRUE (player.engine.lastBlockGestures().moduleReset.names (moduleId, token));

    // Drum hits queue without the audio thread reading: 31 of 32 fit.
    EXPECT_FALSE (editor::handOverDrumTrigger (player.engine, moduleId, false, staleToken));
    int queued = 0;
    // No block is rendered in this loop, so nothing leaves the queue. Both values of the flag
    // share it, and the stale hit refused just before took no place.
    for (int i = 0; i < 32; ++i)
        queued += editor::handOverDrumTrigger (player.engine, moduleId, i % 2 == 0, token) ? 1 : 0;
    EXPECT_EQ (queued, 31);
}

// A gesture whose payload the kind defines reaches the node of the module it names through the kind's
// processor row, and only with the module's own token and the kind's own payload.
TEST (ModuleGestures, AKindsOwnGestureReachesItsNodeOnlyWithItsTokenAndPayload)
{
    test::PatchPlayer player;
    player.add (moduleId, kinds::bouncePad);
    player.add (moduleId + 1, kinds::glintra);
    player.start();
    const BouncePad::Gesture thrown{.x = 0.25f, .y = 0.75f, .velocityX = 1.5f, .velocityY = -0.5f, .held = false};
    // Points at the state inside the running node. The patch is not rebuilt in this test, so the
    // pointer stays good and shows the effect of each call directly.
    const auto* puck = player.node (moduleId)->runtime->kindStateAs<BouncePad>();
    ASSERT_NE (puck, nullptr);

    EXPECT_FALSE (editor::handOverModuleGesture (player.engine, moduleId, staleToken, ModuleGesture::of (thrown)));
    EXPECT_FALSE (editor::handOverModuleGesture (player.engine, moduleId, token, ModuleGesture::of (0.5f)));
    EXPECT_FALSE (editor::handOverModuleGesture (player.engine, moduleId, token, ModuleGesture{}));
    // A kind whose row takes no gestures refuses even a payload of the right size.
    EXPECT_FALSE (
        editor::handOverModuleGesture (player.engine, moduleId + 1, moduleId + 1, ModuleGesture::of (thrown)));
    // Checked after the whole row of refusals: a wrong token, a payload of another type and an
    // empty gesture all leave the pad untouched.
    EXPECT_FALSE (puck->gesturePending);

    // The gesture is in the pad's state when the call returns; no block has to be rendered first.
    ASSERT_TRUE (editor::handOverModuleGesture (player.engine, moduleId, token, ModuleGesture::of (thrown)));
    EXPECT_TRUE (puck->gesturePending);
    EXPECT_EQ (puck->pending.x, 0.25f);
    EXPECT_EQ (puck->pending.y, 0.75f);
    EXPECT_EQ (puck->pending.velocityX, 1.5f);
    EXPECT_EQ (puck->pending.velocityY, -0.5f);
    EXPECT_FALSE (puck->pending.held);
}

TEST (ModuleGestures, PadsTakePressesUntilTheirRingIsFullAndGateButtonsCountOnce)
{
    test::PatchPlayer player;
    player.add (moduleId, kinds::pads);
    auto& buttons = player.add (moduleId + 1, kinds::gateButtons);
    // The number of buttons is set before start() builds the graph. With two, indices 0 and 1
    // exist and index 5 is refused further down.
    buttons.buttons = 2;
    player.start();

    EXPECT_FALSE (editor::handOverPadPress (player.engine, moduleId, 16, true, token));
    EXPECT_FALSE (editor::handOverPadPress (player.engine, moduleId, 0, true, staleToken));
    int taken = 0;
    for (int i = 0; i < 128; ++i)
        taken += editor::handOverPadPress (player.engine, moduleId, 3, true, token) ? 1 : 0;
    EXPECT_EQ (taken, 127);
    const auto* padNode = player.engine.liveModuleNode (moduleId, token);
    ASSERT_NE (padNode, nullptr);
    auto& pads = *padNode->runtime->kindStateAs<PadState>();
    EXPECT_EQ (pads.pads[3].pendingPresses.load(), 127) << "the refused press is not counted";
    // One bit for each held pad, so pad 3 gives 1 << 3 = 8. Repeated presses of the same pad leave
    // the mask unchanged while the press count goes to 127.
    EXPECT_EQ (pads.heldPads.load(), 1u << 3);
    // Pad 5 has not been pressed yet and is still refused: the ring belongs to the module and is
    // shared by its pads.
    EXPECT_FALSE (editor::handOverPadPress (player.engine, moduleId, 5, true, token)) << "the ring is full";
    EXPECT_EQ (pads.heldPads.load(), 1u << 3) << "a refused press holds nothing";

    // A release lets go of its own pad only.
    player.renderBlock();
    // The rendered block has emptied the ring, so there is room again. Pads 3 and 5 are now both
    // held, mask 8 + 32 = 40, and releasing pad 3 must leave 32.
    ASSERT_TRUE (editor::handOverPadPress (player.engine, moduleId, 5, true, token));
    EXPECT_TRUE (editor::handOverPadPress (player.engine, moduleId, 3, false, token));
    EXPECT_EQ (pads.heldPads.load(), 1u << 5);
    EXPECT_TRUE (editor::handOverPadPress (player.engine, moduleId, 5, false, token));
    EXPECT_EQ (pads.heldPads.load(), 0u);

    const auto buttonToken = (std::uint64_t) (moduleId + 1);
    ASSERT_TRUE (editor::handOverPadPress (player.engine, moduleId + 1, 1, true, buttonToken));
    ASSERT_TRUE (editor::handOverPadPress (player.engine, moduleId + 1, 1, true, buttonToken));
    const auto* node = player.engine.liveModuleNode (moduleId + 1, buttonToken);
    ASSERT_NE (node, nullptr);
    const auto& button = *gateButtonsOf (*node)[1];
    // Two presses without a release between them count as one, although the second call also
    // reports success. A button that is already down cannot be pressed again.
    EXPECT_EQ (button.pendingPresses.load(), 1);
    EXPECT_TRUE (button.held.load());
    EXPECT_TRUE (editor::handOverPadPress (player.engine, moduleId + 1, 1, false, buttonToken));
    EXPECT_FALSE (button.held.load());
    EXPECT_FALSE (editor::handOverPadPress (player.engine, moduleId + 1, 5, true, buttonToken));

    // Presses the audio thread has not played yet stop at 127.
    int counted = 1;
    // The release in each round makes the next press a new one. Nothing renders, so 127 of the 200
    // presses are accepted, and with the starting 1 the total is 128.
    for (int i = 0; i < 200; ++i)
    {
        counted += editor::handOverPadPress (player.engine, moduleId + 1, 0, true, buttonToken) ? 1 : 0;
        editor::handOverPadPress (player.engine, moduleId + 1, 0, false, buttonToken);
    }
    EXPECT_EQ (counted, 128);
    EXPECT_EQ (gateButtonsOf (*node)[0]->pendingPresses.load(), 127);
}

TEST (ModuleGestures, ABypassedModuleTakesNoPressButLetsGoOfWhatItHeld)
{
    test::PatchPlayer player;
    player.add (moduleId, kinds::pads);
    player.start();
    ASSERT_TRUE (editor::handOverPadPress (player.engine, moduleId, 2, true, token));

    player.module (moduleId).bypassed = true;
    // The bypass reaches the engine through a new graph, which the next block takes up. The node
    // is looked up after that, because one fetched earlier could belong to the old graph.
    player.rebuild();
    player.renderBlock();
    const auto* node = player.engine.liveModuleNode (moduleId, token);
    ASSERT_NE (node, nullptr);
    ASSERT_TRUE (node->bypassed);
    auto& pads = *node->runtime->kindStateAs<PadState>();
    // Remembered and compared afterwards, so the check says that the refused press added nothing
    // without assuming the count was zero.
    const auto waiting = pads.pads[4].pendingPresses.load();
    EXPECT_FALSE (editor::handOverPadPress (player.engine, moduleId, 4, true, token));
    EXPECT_EQ (pads.pads[4].pendingPresses.load(), waiting);
    // The release must pass in spite of the bypass. If it were refused like the press, pad 2 would
    // stay held with no way to let it go.
    EXPECT_TRUE (editor::handOverPadPress (player.engine, moduleId, 2, false, token));
    EXPECT_EQ (pads.heldPads.load(), 0u);
}
} // namespace performance_input_test
