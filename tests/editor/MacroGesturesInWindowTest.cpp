// The macro and snapshot panels of the real window reach the processor: a knob turn is the host's
// parameter gesture and the engine's sound, MIDI learn maps the controller that the audio block hears,
// a snapshot row recalls through the processor, and a recall's morph shows the engine's progress
// on the panel's rows.
#include "EditorFixture.h"

#include "catalogue/KindPositions.h"
#include "model/ModuleLookup.h"
#include "support/PluginWindowProbe.h"
#include "velmor/Mouse.h"

#include <gtest/gtest.h>

#include <cmath>

#include <functional>

namespace macro_gestures_in_window_test
{
using namespace tessivane;

namespace
{
// Counts the host gestures of one parameter.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    explicit GestureCounter (juce::AudioProcessorParameter& p)
        : parameter (p)
    {
        parameter.addListener (this);
    }
    ~GestureCounter() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }

    juce::AudioProcessorParameter& parameter;
    int begins = 0, ends = 0;
};

struct MacroGesturesInWindow : ::testing::Test
{
    static constexpr int blockSize = 256;

    MacroGesturesInWindow()
    {
        fixture.processor->setUiFlag (TessivaneAudioProcessor::UiFlag::sidePanelShown, true);
        fixture.openEditor();
        window().setSize (1320, 800);
    }
    ~MacroGesturesInWindow() override { processor().releaseResources(); }

    TessivaneAudioProcessor& processor() { return *fixture.processor; }
    TessivanePluginWindow& window() { return fixture.window(); }
    PatchDocument& document() { return processor().getDocument(); }
    Patch patch() { return document().currentState().patch; }
    MacroControl& row (int slot) { return *probe (window()).macroPanel().rows[(size_t)slot]; }

    static MacroTarget target (int module, int parameter)
    {
        MacroTarget t;
        t.module = module;
        t.parameter = parameter;
        return t;
    }

    // A VCA spliced into the effect's Audio Input -> Audio Output cable.
    int spliceVca()
    {
        const auto cables = document().currentState().patch.cables;
        EXPECT_FALSE (cables.empty());
        return cables.empty() ? 0 : document().add (kinds::vca, {300, 300}, cables.front(), false, 0, false);
    }

    // Macro `slot` on the gain of a spliced VCA.
    int spliceVcaUnderMacro (int slot, float value)
    {
        const int vca = spliceVca();
        Macro macro;
        macro.targets = {target (vca, 0)};
        macro.value = value;
        EXPECT_TRUE (document().setMacroMapping (slot, macro));
        probe (window()).macroPanel().rebuild();
        return vca;
    }

    // One block of a constant 0.5 in, with `midi`; the last sample out.
    float playBlock (juce::MidiBuffer midi = {})
    {
        juce::AudioBuffer<float> buffer (
            juce::jmax (processor().getTotalNumInputChannels(), processor().getTotalNumOutputChannels()), blockSize);
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.5f, blockSize);
        processor().processBlock (buffer, midi);
        return buffer.getSample (0, blockSize - 1);
    }

    // Turns the message loop until `done` holds, at most five seconds (the learn's flush runs on a timer).
    static bool pumpUntil (const std::function<bool()>& done)
    {
        for (int waited = 0; !done(); waited += 20)
        {
            if (waited >= 5000)
                return false;
            test::pumpMessages (20);
        }
        return true;
    }

    // A drag of macro `slot`'s knob in the window from its resting point to height `y`.
    void dragKnob (int slot, float y)
    {
        auto& knob = row (slot).knob;
        const juce::Point<float> start (28, 40);
        knob.mouseDown (test::mouseEventAt (knob, start));
        knob.mouseDrag (test::mouseEventAt (knob, {28, y}, {}, start));
        knob.mouseUp (test::mouseEventAt (knob, {28, y}, {}, start));
    }

    test::EditorFixture fixture;
};

// The item `text` of macro `slot`'s "MIDI Learn" submenu, as the knob's right-click menu offers it.
std::function<void()> learnMenuItem (MacroControl& row, const juce::String& text)
{
    juce::PopupMenu menu;
    row.addMidiLearnMenu (menu);
    for (juce::PopupMenu::MenuItemIterator top (menu); top.next();)
        if (top.getItem().text == "MIDI Learn" && top.getItem().subMenu != nullptr)
            for (juce::PopupMenu::MenuItemIterator items (*top.getItem().subMenu); items.next();)
                if (items.getItem().text == text)
                    return items.getItem().action;
    return {};
}

TEST_F (MacroGesturesInWindow, AKnobDragIsOneHostGestureAndTheHostHearsTheValue)
{
    spliceVcaUnderMacro (0, 0.0f);
    GestureCounter host (processor().getMacroParameter (0));
    const auto undo = document().undoDepth();
    auto& knob = row (0).knob;
    const juce::Point<float> start (28, 40);
    knob.mouseDown (test::mouseEventAt (knob, start));
    for (float y : {36.0f, 30.0f, 20.0f, 10.0f})
    {
        knob.mouseDrag (test::mouseEventAt (knob, {28, y}, {}, start));
        test::pumpMessages(); // the change messages rebuild the panel between moves
    }
    knob.mouseUp (test::mouseEventAt (knob, {28, 10}, {}, start));

    EXPECT_GT (patch().macros[0].value, 0.1f);
    EXPECT_EQ (document().undoDepth(), undo + 1);
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    EXPECT_FLOAT_EQ (processor().getMacroParameter (0).getValue(), patch().macros[0].value);
    test::pumpMessages();
    EXPECT_FLOAT_EQ ((float)row (0).knob.getValue(), patch().macros[0].value);
}

// With the side panel closed the macro panel follows none of a host's automation; opened again, it
// shows the value the host left.
TEST_F (MacroGesturesInWindow, AClosedMacroPanelShowsTheHostsLastValueOnceOpened)
{
    spliceVcaUnderMacro (0, 0.2f);
    test::pumpMessages();
    ASSERT_TRUE (probe (window()).macroPanel().isVisible());
    probe (window()).macroPanelToggleButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return !probe (window()).macroPanel().isVisible(); }))
        << "the side panel did not close";

    auto& parameter = processor().getMacroParameter (0);
    for (const float value : {0.35f, 0.5f, 0.7f})
    {
        parameter.setValueNotifyingHost (value);
        ASSERT_TRUE (pumpUntil ([this, value] { return std::abs (patch().macros[0].value - value) < 1.0e-4f; }))
            << "the host's value did not reach the patch";
    }

    probe (window()).macroPanelToggleButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return probe (window()).macroPanel().isVisible(); }))
        << "the side panel did not open";
    EXPECT_NEAR ((float)row (0).knob.getValue(), 0.7f, 1.0e-4f);
}

TEST_F (MacroGesturesInWindow, TheEngineFollowsADragWithinOneBlock)
{
    // Audio Input -> VCA -> Audio Output, the macro on the VCA's gain (0 to 200 %).
    spliceVcaUnderMacro (0, 0.25f);
    processor().prepareToPlay (48000.0, blockSize);
    for (int i = 0; i < 8; ++i)
        playBlock();
    const float before = playBlock();

    dragKnob (0, -200.0f);
    ASSERT_FLOAT_EQ (patch().macros[0].value, 1.0f);
    const float after = playBlock();
    EXPECT_GT (after, before * 1.5f) << before << " -> " << after;
}

TEST_F (MacroGesturesInWindow, LearnMapsTheControllerTheAudioBlockHearsAndItTurnsTheMacro)
{
    spliceVcaUnderMacro (0, 0.0f);
    processor().prepareToPlay (48000.0, blockSize);
    const auto learn = learnMenuItem (row (0), "Learn...");
    ASSERT_NE (learn, nullptr);
    learn();
    EXPECT_TRUE (processor().getMidiControl().isLearning (0, 0));
    test::pumpMessages();
    EXPECT_TRUE (row (0).knob.midiLearnActive) << "the knob's badge shows the learn";

    juce::MidiBuffer moved;
    moved.addEvent (juce::MidiMessage::controllerEvent (1, 21, 64), 0);
    playBlock (moved);
    ASSERT_TRUE (pumpUntil ([this] { return patch().macroMidiCC[0] == 21; }));
    EXPECT_FALSE (processor().getMidiControl().isLearning (0, 0));
    test::pumpMessages();
    EXPECT_EQ (row (0).knob.midiController, 21);
    EXPECT_FALSE (row (0).knob.midiLearnActive);

    // The learned controller turns the macro all the way up; the knob follows.
    juce::MidiBuffer full;
    full.addEvent (juce::MidiMessage::controllerEvent (1, 21, 127), 0);
    playBlock (full);
    ASSERT_TRUE (pumpUntil ([this] { return patch().macros[0].value == 1.0f; }));
    test::pumpMessages();
    EXPECT_FLOAT_EQ ((float)row (0).knob.getValue(), 1.0f);
}

TEST_F (MacroGesturesInWindow, ASnapshotRowRecallsThroughTheProcessor)
{
    const int vca = spliceVcaUnderMacro (0, 0.1f);
    document().captureSnapshot (0, "Low");
    document().setParameter (vca, 1, 0.9f);
    document().setMacro (0, 0.6f);
    document().captureSnapshot (1, "High");
    const auto high = findModule (patch(), vca)->parameters[1];
    document().setParameter (vca, 1, 0.2f);
    document().setMacro (0, 0.3f);
    probe (window()).snapshotsTab().onClick();
    auto& panel = probe (window()).snapshotPanel();
    test::pumpMessages();
    ASSERT_TRUE (panel.isVisible());

    panel.rows[1].triggerClick();
    test::pumpMessages();
    EXPECT_EQ (document().currentState().selectedSnapshot, 1);
    EXPECT_FLOAT_EQ (findModule (patch(), vca)->parameters[1], high);
    // The host hears the recalled macro value.
    EXPECT_FLOAT_EQ (patch().macros[0].value, 0.6f);
    EXPECT_FLOAT_EQ (processor().getMacroParameter (0).getValue(), 0.6f);
    EXPECT_TRUE (panel.rows[1].getToggleState());
    EXPECT_FALSE (panel.rows[0].getToggleState());
}

TEST_F (MacroGesturesInWindow, ARecallFromThePanelMorphsAndItsRowsShowTheEnginesProgress)
{
    const int vca = spliceVca();
    const int snapshotSwitch = document().add (kinds::snapshotSwitch, {600, 300}, std::nullopt, false, 0, false);
    document().setParameter (vca, 0, 0.2f);
    document().captureSnapshot (0, "Low");
    document().setParameter (vca, 0, 0.9f);
    document().captureSnapshot (1, "High");
    document().recallSnapshot (0, std::nullopt, std::nullopt); // no morph time yet: at once
    // A minute's morph: the panel's own clock barely moves while the test runs; the engine's moves by
    // the audio it plays.
    document().setParameter (snapshotSwitch, positions::snapshot_switch::parameter::morphTime, 60000.0f);
    probe (window()).snapshotsTab().onClick();
    auto& panel = probe (window()).snapshotPanel();
    test::pumpMessages();
    ASSERT_TRUE (panel.isVisible());
    processor().prepareToPlay (48000.0, blockSize);
    playBlock();

    panel.rows[1].triggerClick();
    test::pumpMessages();
    ASSERT_EQ (document().currentState().selectedSnapshot, 1);
    EXPECT_LT (panel.rows[1].morphLevel, 0.5f) << "the morph has only begun";

    // Half the morph time of audio: the engine reports half the way, and the rows show it.
    const int halfway = (int)std::lround (30.0 * 48000.0 / blockSize);
    for (int i = 0; i < halfway; ++i)
        playBlock();
    panel.timerCallback();
    EXPECT_NEAR (panel.rows[1].morphLevel, std::sqrt (0.5f), 0.03f);
    EXPECT_NEAR (panel.rows[0].morphLevel, std::sqrt (0.5f), 0.03f);
}
} // namespace
} // namespace macro_gestures_in_window_test
