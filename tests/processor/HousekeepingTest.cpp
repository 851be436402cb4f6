// The message-thread housekeeping: what the audio thread leaves behind reaches the document and the
// host from the 33 ms tick, and the standalone's tempo is saved once per burst of changes.

#include "ProcessorTestSupport.h"

#include "engine/CompiledGraph.h"

#include <gtest/gtest.h>

#include <thread>

namespace tessivane
{
namespace
{
void runMessageLoopFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

std::optional<double> savedTempo (const test::ProcessorFixture& fixture)
{
    const auto xml = juce::parseXML (fixture.settingsFile());
    if (xml == nullptr || !xml->hasAttribute ("StandaloneBPM"))
        return std::nullopt;
    return xml->getDoubleAttribute ("StandaloneBPM");
}

TEST (HousekeepingTest, TheAudioThreadPostsNoMessageAndTheTickCarriesHostValuesWithoutUndoEntries)
{
    test::ProcessorFixture fixture (Edition::standalone);
    auto& processor = fixture.make(); // the instrument patch: macro 0 has targets
    processor.prepareToPlay (48000.0, 256);
    runMessageLoopFor (50);
    auto& document = processor.getDocument();
    const int undo = document.undoDepth();

    std::thread audio ([&processor] {
        juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 256);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8)100), 0);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 100), 3);
        processor.processBlock (buffer, midi);
        processor.getMacroParameter (0).setValueNotifyingHost (0.25f); // host automation on its audio thread
    });
    audio.join();
    EXPECT_FALSE (processor.isUpdatePending());

    processor.runHousekeeping();
    EXPECT_TRUE (processor.isUpdatePending());
    runMessageLoopFor (50);
    EXPECT_FLOAT_EQ (document.currentState().patch.macros[0].value, 0.25f);
    EXPECT_EQ (document.undoDepth(), undo);
}

TEST (HousekeepingTest, ThreeTempoChangesWithinHalfASecondAreSavedOnceWithTheLast)
{
    test::ProcessorFixture fixture (Edition::standalone);
    auto& processor = fixture.make();
    processor.setStandaloneTempo (100.0);
    runMessageLoopFor (200);
    processor.setStandaloneTempo (110.0);
    runMessageLoopFor (200);
    processor.setStandaloneTempo (125.0);
    EXPECT_FALSE (savedTempo (fixture)); // each change starts the wait again
    runMessageLoopFor (700);
    EXPECT_EQ (savedTempo (fixture), 125.0);
}

TEST (HousekeepingTest, ATempoChangeStillPendingIsSavedWhenTheProcessorGoes)
{
    test::ProcessorFixture fixture (Edition::standalone);
    fixture.make().setStandaloneTempo (140.0);
    runMessageLoopFor (100);
    fixture.processor.reset();
    EXPECT_EQ (savedTempo (fixture), 140.0);
}

TEST (HousekeepingTest, TheEffectNeverSavesATempo)
{
    test::ProcessorFixture fixture (Edition::effect);
    fixture.make().setStandaloneTempo (140.0);
    fixture.processor.reset();
    EXPECT_FALSE (savedTempo (fixture));
}

TEST (HousekeepingTest, ANewSetOfActiveOutputBusesRebuildsTheGraph)
{
    test::ProcessorFixture fixture (Edition::effect);
    auto& processor = fixture.make();
    processor.prepareToPlay (48000.0, 256);
    auto& engine = processor.getEngine();
    ASSERT_EQ (engine.latestGraph()->outputBusMask, 1);

    auto layout = processor.getBusesLayout();
    layout.outputBuses.getReference (2) = juce::AudioChannelSet::stereo();
    ASSERT_TRUE (processor.setBusesLayout (layout));
    EXPECT_EQ (engine.outputBusMaskValue(), 0b101);
    processor.runHousekeeping();
    EXPECT_EQ (engine.latestGraph()->outputBusMask, 0b101);

    const auto* graph = engine.latestGraph();
    processor.runHousekeeping(); // nothing changed: no new graph
    EXPECT_EQ (engine.latestGraph(), graph);
}
} // namespace
} // namespace tessivane
