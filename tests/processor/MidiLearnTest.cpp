// MIDI learn as the audio block feeds it: which controller messages count, and how values reach the
// document only against the version of the patch they were read with.

#include "ProcessorTestSupport.h"

#include "engine/MpeResponseWord.h"
#include "engine/MpeSettings.h"

#include <gtest/gtest.h>

namespace tessivane::midi_learn_test
{
namespace
{
// The process-wide MPE response for the life of a test.
struct ScopedMpeResponse
{
    explicit ScopedMpeResponse (const MpeSensitivities& response) { storeMpeResponse (response); }
    ~ScopedMpeResponse() { mpeResponseWord.store (saved); }
    const std::uint64_t saved = mpeResponseWord.load();
};

void sendController (TessivaneAudioProcessor& processor, int channel, int controller, int value)
{
    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 64);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (channel, controller, value), 0);
    processor.processBlock (buffer, midi);
}

TEST (MidiLearnTest, OnlyTheManagerChannelOrTheInputChannelLearns)
{
    MpeSensitivities response;
    response.strikeController = 21;
    response.liftController = 22;

    struct Case
    {
        bool mpe;
        int midiChannel; // the "MIDIchannel" setting
        int channel, controller;
        bool learns;
    };
    const Case cases[] = {
        {true, -1, 1, 20, true},  {true, -1, 2, 20, false}, // a 15-member lower zone: channel 1 manages it
        {true, -1, 1, 21, false}, {true, -1, 1, 22, false}, // strike and lift never learn
        {true, -1, 1, 64, false},                           // nor an unassignable controller
        {false, 5, 5, 20, true},  {false, 5, 4, 20, false}, {false, -1, 9, 20, true},
    };
    for (const auto& c : cases)
    {
        test::ProcessorFixture fixture;
        fixture.writeSettings ("MIDIchannel=\"" + juce::String (c.midiChannel) + "\"");
        auto& processor = fixture.make();
        const ScopedMpeResponse scoped (response); // after the first processor of the process read it
        processor.getEngine().storeMpeSettingsWord (packMpeSettings ({c.mpe, 15, 0, 48, 2, 48, 2}));
        processor.prepareToPlay (48000.0, 64);
        auto& control = processor.getMidiControl();
        control.beginLearn (0, 5);
        sendController (processor, c.channel, c.controller, 90);
        const auto expected = c.learns ? c.controller : GraphMidiControl::armed;
        EXPECT_EQ (control.learnStateValue(), expected)
            << "mpe " << c.mpe << ", channel " << c.channel << ", controller " << c.controller;
    }
}

// A configuration message early in a block changes which channel manages a zone for the controller
// messages after it in the same block, as the engine will play them.
TEST (MidiLearnTest, AConfigurationMessageMovesTheManagerChannelForTheRestOfTheBlock)
{
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    processor.getEngine().storeMpeSettingsWord (packMpeSettings ({true, 15, 0, 48, 2, 48, 2}));
    processor.prepareToPlay (48000.0, 64);
    auto& control = processor.getMidiControl();
    control.beginLearn (0, 5);

    // The upper zone takes 15 members on channel 16; the lower zone, which held every channel, is gone.
    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 64);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (16, 101, 0), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (16, 100, 6), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (16, 6, 15), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (16, 20, 90), 1);
    processor.processBlock (buffer, midi);
    EXPECT_EQ (control.learnStateValue(), 20) << "channel 16 manages the upper zone from the message on";
}

// The standalone's instrument patch (macro 0 has a target), playing at 48 kHz.
struct MidiLearnOnInstrument : ::testing::Test
{
    test::ProcessorFixture fixture{Edition::standalone};
    TessivaneAudioProcessor& processor = fixture.make();
    PatchDocument& document = processor.getDocument();
    GraphMidiControl& control = processor.getMidiControl();

    void SetUp() override { processor.prepareToPlay (48000.0, 64); }

    // Learns controller 20 for macro 0 as a controller message completes the learn.
    void learnMacroZero()
    {
        control.beginLearn (0, 0);
        sendController (processor, 1, 20, 127);
        control.flush();
    }
};

TEST_F (MidiLearnOnInstrument, AFinishedLearnMapsTheMacroAndValuesOfAnOlderPatchAreDropped)
{
    learnMacroZero();
    EXPECT_EQ (document.currentState().patch.macroMidiCC[0], 20);
    EXPECT_EQ (control.learnStateValue(), GraphMidiControl::idle);

    // A value read against the patch before an edit is not applied to the patch after it.
    const float before = document.currentState().patch.macros[0].value;
    sendController (processor, 1, 20, 0);
    document.setVoices (3);
    control.flush();
    EXPECT_EQ (document.currentState().patch.macros[0].value, before);

    sendController (processor, 1, 20, 0);
    control.flush();
    EXPECT_EQ (document.currentState().patch.macros[0].value, 0.0f);
}

// Without controllers the intake rests, with no timer of its own; the processor's housekeeping tick applies
// the first controller that comes in at once and brings the intake's fast flush back.
TEST_F (MidiLearnOnInstrument, ARestingIntakeIsWokenByTheHousekeepingTickAtTheFirstController)
{
    learnMacroZero();
    ASSERT_EQ (document.currentState().patch.macroMidiCC[0], 20);
    EXPECT_FALSE (control.isResting());

    juce::MessageManager::getInstance()->runDispatchLoopUntil (1400); // over a second without controllers
    ASSERT_TRUE (control.isResting());
    EXPECT_FALSE (control.hasOwnTick()); // the housekeeping tick wakes it
    auto& housekeeping = static_cast<juce::MultiTimer&> (processor);
    housekeeping.timerCallback (TessivaneAudioProcessor::housekeepingTimer);
    EXPECT_TRUE (control.isResting()); // nothing came in: the tick leaves the intake resting

    sendController (processor, 1, 20, 0);
    housekeeping.timerCallback (TessivaneAudioProcessor::housekeepingTimer);
    EXPECT_EQ (document.currentState().patch.macros[0].value, 0.0f);
    EXPECT_FALSE (control.isResting());
    EXPECT_TRUE (control.hasOwnTick());
}

// A learn armed while the intake rests brings its flush back, which finishes the learn.
TEST_F (MidiLearnOnInstrument, ALearnArmedWhileTheIntakeRestsWakesIt)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1400);
    ASSERT_TRUE (control.isResting());
    control.beginLearn (0, 0);
    EXPECT_TRUE (control.hasOwnTick());
    sendController (processor, 1, 21, 127);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    EXPECT_EQ (document.currentState().patch.macroMidiCC[0], 21);
}
} // namespace
} // namespace tessivane::midi_learn_test
