/*
 * Pins where controls and their parts are placed, and the rules for which controls are shown,
 * active, lit or marked. The ControlFaces tests ask the geometry functions for rectangles and
 * compare them with fixed coordinates, with other rectangles of the same control, or with limits
 * swept over the kinds. The ControlStates tests build a module, change a field, a parameter or the
 * cables, and ask the same predicate again. Statement order matters there, because a value set
 * early stays in force until a later line resets it. RevealMap supplies the padlock reveal times.
 */
#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"

#include "PlacedModule.h"
#include "catalogue/SyncParameters.h"
#include "model/SocketLookup.h"

#include <gtest/gtest.h>

#include <map>

namespace tessivane::control_faces_test
{
namespace
{
using Rect = juce::Rectangle<float>;
using test::placed;

TEST (ControlFaces, KnobDialSquareDependsOnTheCellHeight)
{
    // At a height of exactly 114 the 64 px dial starts 24 below the cell top; one pixel less or
    // more gives 18. It is centred across the cell: 10 + (120 - 64) / 2 = 38.
    EXPECT_EQ (knobFaceBounds ({10, 100, 120, 114}), (Rect{38, 124, 64, 64}));
    EXPECT_EQ (knobFaceBounds ({10, 100, 120, 113}), (Rect{38, 118, 64, 64}));
    EXPECT_EQ (knobFaceBounds ({10, 100, 120, 115}), (Rect{38, 118, 64, 64}));
    EXPECT_EQ (knobFaceBounds ({10, 100, 120, 90}), (Rect{48, 114, 44, 44}));
    // Tall cells take the larger square that fits the width less 24 and the height less 52.
    EXPECT_EQ (knobFaceBounds ({0, 0, 100, 300}), (Rect{12, 22, 76, 76}));
}

TEST (ControlFaces, GateButtonWidgetsStartFurtherInWithOneButton)
{
    // After the kind come control, button count and input count. A lone button starts at 40, while
    // the larger counts below start at 18.
    EXPECT_EQ (controlDialGeometry (kinds::gateButtons, 0, 1, 2).getX(), 40.0f);
    for (const int buttons : {2, 5, 8})
    {
        EXPECT_EQ (controlDialGeometry (kinds::gateButtons, 0, buttons, 2).getX(), 18.0f);
        // The pitch is 100 px, so the second widget starts at 18 + 100 = 118. At 96 px wide it
        // leaves 4 px of that pitch free.
        EXPECT_EQ (controlDialGeometry (kinds::gateButtons, 1, buttons, 2).getX(), 118.0f);
        EXPECT_EQ (controlDialGeometry (kinds::gateButtons, 1, buttons, 2).getWidth(), 96.0f);
    }
}

TEST (ControlFaces, SequentialSwitchStripHoldsItsInputCount)
{
    const auto x = [] (int inputs) { return controlDialGeometry (kinds::sequentialSwitch, 1, 4, inputs).getX(); };
    // The position uses an input count held between 4 and 16, so 3 is laid out like 4 and 20 like
    // 16. Four inputs give (192 - 112) / 2 + 120 = 160.
    EXPECT_EQ (x (3), x (4));
    EXPECT_EQ (x (20), x (16));
    EXPECT_EQ (x (4), (48.0f * 4.0f - 112.0f) / 2.0f + 120.0f);
}

TEST (ControlFaces, HostSyncSwitchDrawsItsSecondChoiceFirst)
{
    const auto hostSync = sequencerSwitches (kinds::arpeggiator).hostSync;
    ASSERT_TRUE (isSegmentedControl (kinds::arpeggiator, hostSync));
    const auto first = controlOptionBounds (kinds::arpeggiator, hostSync, 0, 0);
    const auto second = controlOptionBounds (kinds::arpeggiator, hostSync, 1, 0);
    // Choice 1 covers x 276 to 328 and choice 0 covers 328 to 380. The option index does not grow
    // with x here, so a position must be matched through controlOptionBounds. Chorus control 1,
    // checked below, keeps the left-to-right order.
    EXPECT_EQ (second, (juce::Rectangle<float>{276, 46, 52, 40}));
    EXPECT_EQ (first, (juce::Rectangle<float>{328, 46, 52, 40}));
    EXPECT_LT (controlOptionBounds (kinds::chorus, 1, 0, 0).getX(),
               controlOptionBounds (kinds::chorus, 1, 1, 0).getX());
}

TEST (ControlFaces, PadlockBadgesNeverExceedTheirSize)
{
    // Every control of every kind: at most 14 px, at most 9 px in cells up to 60 high.
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        const auto module = placed (1, kind, 0, 0);
        const auto controls = (int)definitionOf (module).parameters.size();
        for (int control = 0; control < controls; ++control)
        {
            const auto badge = controlHitBounds (module, control);
            EXPECT_LE (badge.getWidth(), 14.0f) << kind << " " << control;
            EXPECT_EQ (badge.getWidth(), badge.getHeight());
            // The 9 px limit includes cells of exactly 60. tenBandEq and pattern are exempt from
            // it but still bound by the 14 px limit above.
            if (controlBounds (module, control).getHeight() <= 60.0f && kind != kinds::tenBandEq &&
                kind != kinds::pattern)
            {
                EXPECT_LE (badge.getWidth(), 9.0f) << kind << " " << control;
            }
        }
    }
}

TEST (ControlFaces, PadlockSitsBesideTheDialOrBelowASelector)
{
    // A knob (oscillator control 1) in a 114-high cell: a 14 px badge beside its dial.
    const auto oscillator = placed (1, kinds::oscillator, 0, 0);
    ASSERT_FALSE (isSwitchControl (kinds::oscillator, 1));
    const auto cell = controlBounds (oscillator, 1);
    // The badge is measured from the dial, not from the cell. In a 134-wide cell the 64 px dial
    // leaves 35 px on either side, and gap plus badge take 5 + 14 = 19 of them.
    const auto dial = knobFaceBounds (cell);
    const auto badge = controlHitBounds (oscillator, 1);
    EXPECT_EQ (badge.getWidth(), 14.0f);
    EXPECT_EQ (badge.getCentreY(), dial.getCentreY());
    EXPECT_EQ (badge.getX(), dial.getRight() + 5.0f);

    // A switch (its waveform selector) puts it under the widget.
    ASSERT_TRUE (isSwitchControl (kinds::oscillator, 0));
    EXPECT_EQ (controlHitBounds (oscillator, 0).getY(), moduleControlDialGeometry (oscillator, 0).getBottom() + 4.0f);

    const auto noise = placed (1, kinds::noiseGenerator1405, 0, 0);
    // This selector does not count as a switch, yet its badge also goes underneath, with a gap of
    // 2 px instead of 4. The arguments 32, 4 and 0 are the step, button and input counts.
    const auto selector =
        controlDialBounds (kinds::noiseGenerator1405, 0, controlBoundsForKind (kinds::noiseGenerator1405, 0, 32, 4, 0));
    EXPECT_EQ (controlHitBounds (noise, 0).getY(), selector.getBottom() + 2.0f);
}

TEST (ControlFaces, CaptionsAndLabelsFollowTheLayoutCell)
{
    const auto cell = controlBoundsForKind (kinds::oscillator, 0, 32, 4, 0);
    EXPECT_EQ (controlCaptionBounds (kinds::oscillator, 2, 0, 0).getHeight(), 18.0f);
    // A control without a caption yields an empty rectangle, so isEmpty is the way to tell that
    // there is nothing to draw.
    EXPECT_TRUE (controlCaptionBounds (kinds::gateButtons, 0, 0, 0).isEmpty());
    EXPECT_TRUE (
        controlCaptionBounds (kinds::stepSequencer, sequencerSwitches (kinds::stepSequencer).run, 0, 0).isEmpty());
    const auto label = controlLabelBounds (kinds::oscillator, 0);
    EXPECT_EQ (label.getWidth(), 76.0f);
    EXPECT_EQ (label.getCentreX(), cell.getCentreX());
    // Control 22 stands in column 15, counted from 0: 20 + 517.5 = 537.5. A 31.5 px label on a
    // 34.5 px pitch leaves 3 px between neighbours.
    EXPECT_EQ (controlLabelBounds (kinds::pattern, 22), (Rect{20.0f + 34.5f * 15.0f, 300.0f, 31.5f, 18.0f}));
}

// Every option button sits inside its control's widget area, so none is drawn over the caption or the
// control below (the Complex Oscillator's Mod Wave buttons once ran down past its Mod Range caption).
TEST (ControlFaces, OptionButtonsStayInsideTheirWidget)
{
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        if (kind == kinds::external)
            continue;
        const auto& parameters = findModuleDefinition (kind, 0, false).parameters;
        for (int c = 0; c < (int)parameters.size(); ++c)
        {
            if (!isButtonControl (kind, c))
                continue;
            const auto widget = controlDialGeometry (kind, c, 4, 0);
            // The half pixel on each side allows for coordinates that are not whole numbers. A
            // control without choices runs no iteration.
            for (int option = 0; option < parameters[(size_t)c].choices.size(); ++option)
                EXPECT_TRUE (widget.expanded (0.5f).contains (controlOptionBounds (kind, c, option, 0)))
                    << "kind " << (int)kind << " control " << c << " option " << option;
        }
    }
}

TEST (ControlFaces, WavePickersPutTwoChoicesInARow)
{
    for (const auto& [kind, control] :
         {std::pair{kinds::oscillator, 0}, std::pair{kinds::lfo, 2}, std::pair{kinds::complexOscillator, 5}})
    {
        // Choice 2 returns to the left edge of choice 0, one row down. The strict comparisons
        // demand a gap in both directions, so buttons that merely touch would fail.
        const auto first = controlOptionBounds (kind, control, 0, 0);
        const auto second = controlOptionBounds (kind, control, 1, 0);
        const auto third = controlOptionBounds (kind, control, 2, 0);
        EXPECT_EQ (second.getY(), first.getY()) << (int)kind;
        EXPECT_GT (second.getX(), first.getRight()) << (int)kind;
        EXPECT_EQ (third.getX(), first.getX()) << (int)kind;
        EXPECT_GT (third.getY(), first.getBottom()) << (int)kind;
    }
}

TEST (ControlFaces, AnyRectangleIntersectsNeedsAStrictOverlap)
{
    // The list goes in as a pointer with a count, so the count alone decides how many entries are
    // considered. The second entry has zero width and therefore no area to overlap.
    const juce::Rectangle<int> list[] = {{0, 0, 10, 10}, {20, 20, 0, 5}};
    // The spans 0 to 10 and 9 to 14 share one pixel in both directions, which is enough.
    EXPECT_TRUE (anyRectangleIntersects (list, 2, {9, 9, 5, 5}));
    EXPECT_FALSE (anyRectangleIntersects (list, 2, {10, 0, 5, 5}));  // touching edges
    EXPECT_FALSE (anyRectangleIntersects (list, 2, {20, 20, 5, 5})); // the empty entry
    EXPECT_FALSE (anyRectangleIntersects (list, 0, {0, 0, 5, 5}));
    EXPECT_FALSE (anyRectangleIntersects (list, 2, {0, 0, 0, 5}));
}

TEST (ControlStates, SignalMathSwapsItsSecondOperandWithACableIntoInput1)
{
    // The id 7 has to match the target of the cables below. The module's own values stay as they
    // are throughout, so the cable list alone causes the swap.
    auto module = placed (7, kinds::signalMath, 0, 0);
    std::vector<Cable> cables;
    EXPECT_TRUE (isControlShown (cables, module, 1));
    EXPECT_FALSE (isControlShown (cables, module, 2));
    EXPECT_TRUE (isControlShown (cables, module, 0));

    cables.push_back ({{3, 0, true}, {7, 0, false}}); // into input 0: nothing changes
    EXPECT_TRUE (isControlShown (cables, module, 1));
    cables.push_back ({{3, 0, true}, {7, 1, false}});
    EXPECT_FALSE (isControlShown (cables, module, 1));
    EXPECT_TRUE (isControlShown (cables, module, 2));
}

TEST (ControlStates, HiddenAndInactiveControlsFollowTheModulesValues)
{
    const std::vector<Cable> none;
    auto delay = placed (1, kinds::feedbackDelay, 0, 0);
    for (const float sync : {0.0f, 1.0f})
    {
        // Parameter 3 decides between controls 0 and 2. The comparison demands that exactly one of
        // them is shown at either value.
        delay.parameters[3] = sync;
        EXPECT_NE (isControlShown (none, delay, 0), isControlShown (none, delay, 2)) << sync;
    }

    auto visualizer = placed (2, kinds::visualizer, 0, 0);
    visualizer.visualizerGraphOnly = true;
    for (int control = 0; control < 9; ++control)
    {
        EXPECT_FALSE (isControlShown (none, visualizer, control));
        EXPECT_FALSE (isControlActive (visualizer, control, {}));
    }

    auto midi = placed (3, kinds::midiIn, 0, 0);
    ControlActivityFacts polyphonic;
    // The voice count comes in with the facts, while the voice mode belongs to the module.
    // Switching to mono activates control 2 although the facts still report 8 voices.
    polyphonic.voiceCount = 8;
    EXPECT_FALSE (isControlActive (midi, 2, polyphonic));
    midi.voiceMode = VoiceMode::mono;
    EXPECT_TRUE (isControlActive (midi, 2, polyphonic));

    auto reverb = placed (4, kinds::hallReverb, 0, 0);
    ControlActivityFacts live;
    // Default facts carry no current live data, which leaves control 5 inactive. The live fields
    // are then filled together; as a bit pattern, liveFlags 8 is bit 3 alone.
    EXPECT_FALSE (isControlActive (reverb, 5, live));
    live.liveDataCurrent = true;
    live.liveFlags = 8;
    live.liveRecordFilled = true;
    live.liveHold = 1.0f;
    EXPECT_TRUE (isControlActive (reverb, 5, live));
}

TEST (ControlStates, SwitchesOptionsAndButtonsOfSomeKinds)
{
    EXPECT_TRUE (isSwitchControl (kinds::pads, 3));
    EXPECT_FALSE (isSwitchControl (kinds::noiseGenerator1405, 0)); // a selector dial, not a switch
    const auto sync = syncParameterIndex (kinds::lfo);
    // The index is used in arithmetic below, so a negative one ends the test here instead of
    // asking about an unrelated control.
    ASSERT_GE (sync, 0);
    EXPECT_FALSE (isSwitchControl (kinds::lfo, sync + 1)); // the sync division is a dial
    EXPECT_FALSE (isOptionControl (kinds::lfo, sync));
    // Option and button are separate questions: noise control 0 is both, while sample player
    // control 2 is a button but no option.
    EXPECT_TRUE (isOptionControl (kinds::noise, 0));
    EXPECT_TRUE (isButtonControl (kinds::noise, 0));
    EXPECT_TRUE (isButtonControl (kinds::samplePlayer, 2));
    EXPECT_FALSE (isOptionControl (kinds::samplePlayer, 2));
    EXPECT_FALSE (isOptionControl (kinds::quantizer, 6));
}

TEST (ControlStates, LitStepNeedsARunningUnbypassedSequencer)
{
    auto sequencer = placed (1, kinds::stepSequencer, 0, 0);
    const auto [run, hostSync] = sequencerSwitches (kinds::stepSequencer);
    sequencer.parameters[(size_t)run] = 1.0f;
    sequencer.parameters[(size_t)hostSync] = 1.0f;

    // The result is the step to light, or -1 for none. The second argument must be true for any of
    // these calls to light one; the fourth says whether the host transport runs.
    EXPECT_EQ (activeStep (sequencer, true, 5, true, 0), 5);
    EXPECT_EQ (activeStep (sequencer, false, 5, true, 0), -1);
    // A stopped host transport lights nothing on a host-synced sequencer unless the engine follows it.
    EXPECT_EQ (activeStep (sequencer, true, 5, false, 0), -1);
    EXPECT_EQ (activeStep (sequencer, true, 5, false, 1), 5);
    sequencer.parameters[(size_t)hostSync] = 0.0f;
    EXPECT_EQ (activeStep (sequencer, true, 5, false, 0), 5);

    // Bypass and a switched-off run both win over a running host and a following engine. Bypass is
    // cleared before run goes off, so each is seen on its own.
    sequencer.bypassed = true;
    EXPECT_EQ (activeStep (sequencer, true, 5, true, 1), -1);
    sequencer.bypassed = false;
    sequencer.parameters[(size_t)run] = 0.0f;
    EXPECT_EQ (activeStep (sequencer, true, 5, true, 1), -1);
}

TEST (ControlStates, ArmedGestureHoldsOnlyForItsInstanceAndDocumentRevision)
{
    auto euclidean = placed (4, kinds::euclideanSequencer, 0, 0);
    euclidean.instanceToken = 99;
    euclidean.parameters[1] = 16.0f; // steps
    // The fields are the armed flag, module id, instance token, control and document revision.
    // Controls from 8 up are steps, so with 16 steps 8 + 15 is the last valid one and 8 + 16 is
    // refused.
    ArmedValueGesture gesture{true, 4, 99, 8 + 15, 7};
    EXPECT_TRUE (isArmedGestureModule (gesture, &euclidean, 0, 7));
    EXPECT_FALSE (isArmedGestureModule (gesture, &euclidean, 0, 8)); // the document moved on
    EXPECT_FALSE (isArmedGestureModule (gesture, &euclidean, 1, 7)); // badges showing
    EXPECT_FALSE (isArmedGestureModule (gesture, nullptr, 0, 7));
    gesture.control = 8 + 16; // a step past the step count
    EXPECT_FALSE (isArmedGestureModule (gesture, &euclidean, 0, 7));
    gesture.control = 2;
    EXPECT_TRUE (isArmedGestureModule (gesture, &euclidean, 0, 7));
    // The id is still 4 but the token differs, so the id alone does not keep a gesture alive. The
    // token is restored next to leave bypass as the only cause of the last refusal.
    euclidean.instanceToken = 100;
    EXPECT_FALSE (isArmedGestureModule (gesture, &euclidean, 0, 7));
    euclidean.instanceToken = 99;
    euclidean.bypassed = true;
    EXPECT_FALSE (isArmedGestureModule (gesture, &euclidean, 0, 7));
}

struct RevealMap final : PadlockReveals
{
    // A control without an entry gets 0, a time long past on the test's clock of 10000, so it
    // counts as not revealed.
    double revealedUntil (std::int32_t moduleId, int control) const noexcept override
    {
        const auto found = until.find ({moduleId, control});
        return found != until.end() ? found->second : 0.0;
    }
    // Compares only the module id and ignores the time, so an entry that has already run out still
    // counts.
    bool hasAnyReveal (std::int32_t moduleId) const noexcept override
    {
        for (const auto& [key, time] : until)
            if (key.first == moduleId)
                return true;
        return false;
    }
    std::map<std::pair<int, int>, double> until;
};

TEST (ControlStates, PadlockShowsForItsRevealTimeThenOnlyWhenLocked)
{
    const std::vector<Cable> none;
    auto oscillator = placed (3, kinds::oscillator, 0, 0);
    RevealMap reveals;
    // The facts hold the badge view mode, the current time and a pointer to reveals. Entries added
    // to the map later are therefore seen without rebuilding the facts, and the map must outlive
    // them.
    ControlMarkFacts facts{0, 10000.0, &reveals};
    EXPECT_FALSE (isControlMarked (none, oscillator, 0, facts));

    // Unlocked again: the open padlock stays for 3000 ms after the change.
    reveals.until[{3, 0}] = 10000.0 + 3000.0;
    EXPECT_TRUE (isControlMarked (none, oscillator, 0, facts));
    // The end time is exclusive: at exactly 13000 the reveal is over.
    facts.now = 13000.0;
    EXPECT_FALSE (isControlMarked (none, oscillator, 0, facts));

    oscillator.locks[0] = true;
    EXPECT_TRUE (isControlMarked (none, oscillator, 0, facts));
    EXPECT_EQ (padlockBadgeAt (none, oscillator, controlHitBounds (oscillator, 0).getCentre(), facts), 0);
    // Minimizing hides the mark even on a locked control. It is undone below so that the view mode
    // is tried on a module at full size.
    oscillator.minimized = true;
    EXPECT_FALSE (isControlMarked (none, oscillator, 0, facts));
    oscillator.minimized = false;

    // View mode 1 marks control 1 although it is neither locked nor revealed. padlockBadgeAt
    // answers with a control index, or -1 when the point is on no badge.
    facts.badgeViewMode = 1;
    EXPECT_TRUE (isControlMarked (none, oscillator, 1, facts));
    EXPECT_EQ (padlockBadgeAt (none, oscillator, {-50.0f, -50.0f}, facts), -1);
}
} // namespace
} // namespace tessivane::control_faces_test
