// The operations the editor calls on the processor: the settings it keeps for new instances, the MPE
// zones, a macro turned in the editor and the flush before a snapshot is taken.

#include "ProcessorTestSupport.h"

#include "engine/CompiledGraph.h"
#include "engine/MpeResponseWord.h"
#include "engine/MpeSettings.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessivane::operations_test
{
namespace
{
using AutoPatch = TessivaneAudioProcessor::AutoPatchOnRemove;
using Feedback = TessivaneAudioProcessor::FeedbackPatching;

// Work the processor posts to the message thread runs only while this loop dispatches. A test that
// counts such notifications has to call it before it looks at the count.
void runMessageLoopFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Parses the file on disk, so a test sees what was really written and not a value the processor
// holds in memory. The result is null when the file is missing or is not valid XML, which is why
// callers assert on it before reading attributes.
std::unique_ptr<juce::XmlElement> savedSettings (const test::ProcessorFixture& fixture)
{
    return juce::parseXML (fixture.settingsFile());
}

// What the host hears: state notifications and parameter values.
struct HostListener : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        parameterChanges.emplace_back (index, value);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // Both flags must be set for a notification to count. One that reports only a latency or
        // parameter-info change leaves the counter alone.
        if (details.programChanged && details.nonParameterStateChanged)
            ++stateChanges;
    }
    std::vector<std::pair<int, float>> parameterChanges;
    int stateChanges = 0;
};

// The process-wide MPE response for the life of a test.
struct ScopedMpeResponseWord
{
    // The initializer of saved runs before this body, so the old word is captured before the new
    // one replaces it. The destructor then puts it back even when a failed ASSERT leaves the test
    // early.
    explicit ScopedMpeResponseWord (std::uint64_t word) { mpeResponseWord.store (word); }
    ~ScopedMpeResponseWord() { mpeResponseWord.store (saved); }
    const std::uint64_t saved = mpeResponseWord.load();
};

// The fixture starts without a processor. Each test chooses when to call make(), and so whether
// the settings file is written before or after the processor is constructed.
class OperationsTest : public ::testing::Test
{
protected:
    test::ProcessorFixture fixture{Edition::effect};
};

TEST_F (OperationsTest, StoredChoicesReadBackOnlyWhenTheyAreKnown)
{
    struct Case
    {
        const char* attributes;
        AutoPatch autoPatch;
        Feedback feedback;
        PatchLabelStyle labels;
        bool wiring;
    };
    // Numbers outside the known choices fall back to ask: 7 for AutoPatchOnRemove, and 4 for
    // FeedbackConnections, whose highest choice here is 3. Label styles match by exact case, so
    // "Hardware" counts as not chosen while "hardware" is accepted. WiringSuggestions is read as a
    // number: "abc" reads as 0 and turns it off, and 5 turns it on like any other non-zero value.
    const Case cases[] = {
        {"", AutoPatch::ask, Feedback::ask, PatchLabelStyle::notChosen, true},
        {"AutoPatchOnRemove=\"7\" FeedbackConnections=\"3\" PatchLabels=\"Hardware\" WiringSuggestions=\"0\"",
         AutoPatch::ask, Feedback::alwaysConnectWithDelayedCable, PatchLabelStyle::notChosen, false},
        {"AutoPatchOnRemove=\"2\" FeedbackConnections=\"4\" PatchLabels=\"hardware\" WiringSuggestions=\"abc\"",
         AutoPatch::alwaysLeaveDisconnected, Feedback::ask, PatchLabelStyle::hardware, false},
        {"AutoPatchOnRemove=\"1\" FeedbackConnections=\"2\" PatchLabels=\"descriptive\" WiringSuggestions=\"5\"",
         AutoPatch::alwaysReconnect, Feedback::alwaysSkipConnection, PatchLabelStyle::descriptive, true},
    };
    auto& processor = fixture.make();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        // Written by another instance after this one was made: the getters read the file again.
        fixture.writeSettings (c.attributes);
        EXPECT_EQ (processor.getAutoPatchOnRemove(), c.autoPatch);
        EXPECT_EQ (processor.getFeedbackConnections(), c.feedback);
        EXPECT_EQ (processor.getPatchLabelStyle(), c.labels);
        EXPECT_EQ (processor.getWiringSuggestions(), c.wiring);
    }
}

TEST_F (OperationsTest, ChoicesAreWrittenAtOnceBesideWhatOthersWrote)
{
    auto& processor = fixture.make();
    // The file changes after the processor was made, so a setter that wrote back settings
    // remembered from construction would lose this attribute.
    fixture.writeSettings ("MpeEnabledByDefault=\"yes\"");
    EXPECT_TRUE (processor.isMpeEnabledByDefault());

    processor.setAutoPatchOnRemove (AutoPatch::alwaysReconnect);
    processor.setFeedbackConnections (Feedback::alwaysConnectWithDelayedCable);
    // No save call comes between the setters and this read: each setter has to reach the disk by
    // itself. The choices are stored as their numbers, 1 for alwaysReconnect and 3 for
    // alwaysConnectWithDelayedCable.
    const auto saved = savedSettings (fixture);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getIntAttribute ("AutoPatchOnRemove"), 1);
    EXPECT_EQ (saved->getIntAttribute ("FeedbackConnections"), 3);
    EXPECT_EQ (saved->getStringAttribute ("MpeEnabledByDefault"), "yes");
    EXPECT_EQ (processor.getFeedbackConnections(), Feedback::alwaysConnectWithDelayedCable);
}

TEST_F (OperationsTest, ViewSettingsReachTheNextInstance)
{
    auto& processor = fixture.make();
    processor.setMidiChannel (5);
    processor.setMidiChannel (17); // ignored
    // Out-of-range values are treated differently by the two setters. Channel 17 is dropped and 5
    // stays, while text size 7 is brought down to 2, as the saved attribute shows.
    processor.setTextSize (7);
    processor.saveViewSettings();
    EXPECT_EQ (processor.getMidiChannel(), 5);

    const auto saved = savedSettings (fixture);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getIntAttribute ("MIDIchannel"), 5);
    EXPECT_EQ (saved->getIntAttribute ("TextSize"), 2);

    // Constructed directly and not through fixture.make(), which would destroy the first processor
    // and leave the reference above dangling. It shares the fixture's user folders and so reads
    // the file just saved.
    TessivaneAudioProcessor next ({}, Edition::effect);
    EXPECT_EQ (next.getMidiChannel(), 5);
    EXPECT_EQ (next.getTextSize(), 2);
}

TEST (OperationsWindowSize, TheScaleIsClampedAndTheEffectForgetsTheHostWindowSize)
{
    struct Case
    {
        Edition edition;
        double scale;
        double stored;
    };
    // The scale is held between 0.65 and 1.5: 2.0 becomes 1.5, 0.5 becomes 0.65, and 1.25 lies
    // inside and stays as it is.
    const Case cases[] = {{Edition::effect, 2.0, 1.5}, {Edition::effect, 0.5, 0.65}, {Edition::standalone, 1.25, 1.25}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        // A fresh fixture for each case gives it its own edition and settings folder, so the size
        // stored by one case can't show up in the next.
        test::ProcessorFixture fixture (c.edition);
        fixture.writeSettings ("HostedWindowWidth=\"900\" HostedWindowHeight=\"500\"");
        auto& processor = fixture.make();
        processor.saveHostedWindowSize (c.scale);
        EXPECT_DOUBLE_EQ (processor.getWindowSize(), c.stored);

        const auto saved = savedSettings (fixture);
        ASSERT_NE (saved, nullptr);
        EXPECT_DOUBLE_EQ (saved->getDoubleAttribute ("WindowSize"), c.stored);
        const bool effect = c.edition == Edition::effect;
        // getIntAttribute gives 0 for an absent attribute, so the effect's case passes whether the
        // entry is removed or written as zero. The standalone has to keep the 900 by 500 that was
        // in the file.
        EXPECT_EQ (saved->getIntAttribute ("HostedWindowWidth"), effect ? 0 : 900);
        EXPECT_EQ (saved->getIntAttribute ("HostedWindowHeight"), effect ? 0 : 500);
        EXPECT_EQ (processor.getHostedWindowSize(), effect ? std::pair (0, 0) : std::pair (900, 500));
    }
}

TEST_F (OperationsTest, AScaleThatIsNotANumberChangesNothing)
{
    fixture.writeSettings ("HostedWindowWidth=\"900\" HostedWindowHeight=\"500\"");
    auto& processor = fixture.make();
    const auto before = fixture.settingsFile().loadFileAsString();
    processor.saveHostedWindowSize (std::numeric_limits<double>::quiet_NaN());
    // Clamping alone would not be enough here, since infinity would turn into the upper limit of
    // 1.5 and be saved. The call has to leave the whole file as it was, including the window size
    // the effect otherwise clears.
    processor.saveHostedWindowSize (std::numeric_limits<double>::infinity());
    EXPECT_EQ (fixture.settingsFile().loadFileAsString(), before);
    EXPECT_EQ (processor.getHostedWindowSize(), std::pair (900, 500));
    EXPECT_DOUBLE_EQ (processor.getWindowSize(), 1.0);
}

TEST_F (OperationsTest, TheMpeResponseIsWrittenWithinItsRanges)
{
    auto& processor = fixture.make();
    // Byte 0 holds 250 and the strike controller field 74 + 1, which MIDI learn may not take.
    const std::uint64_t word =
        250ull | (120ull << 8) | (100ull << 16) | (0ull << 24) | (200ull << 32) | (75ull << 40) | (21ull << 47);
    // Stored after make(), because constructing a processor loads the response from the settings
    // and would replace this word.
    const ScopedMpeResponseWord scoped (word);
    processor.setMpeSensitivity();

    const auto saved = savedSettings (fixture);
    ASSERT_NE (saved, nullptr);
    // The five sensitivities come from bytes 0 to 4 of the word and are capped at 200. Byte 0 goes
    // from 250 to 200, while the 200 in byte 4 is exactly at the limit and stays.
    const int expected[] = {200, 120, 100, 0, 200};
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ (saved->getIntAttribute ("MpeSensitivity" + juce::String (n)), expected[n]) << n;
    // The controller fields at bits 40 and 47 hold the controller number plus one. The 75 stands
    // for controller 74, which is refused and saved as -1, and the 21 is saved as controller 20.
    EXPECT_EQ (saved->getIntAttribute ("MpeStrikeCC"), -1);
    EXPECT_EQ (saved->getIntAttribute ("MpeLiftCC"), 20);
}

TEST_F (OperationsTest, EveryNewProcessorTakesTheMpeResponseTheSettingsHoldNow)
{
    // Constructing a processor writes the process-wide word, so the guard must exist before the
    // first make() for the earlier value to come back when the test ends.
    const ScopedMpeResponseWord scoped (initialMpeResponseWord);
    fixture.writeSettings ("MpeSensitivity0=\"40\" MpeLiftCC=\"20\"");
    fixture.make();
    EXPECT_EQ (unpackMpeResponse (mpeResponseWord.load()).strike, 40);
    // Another instance saved a new response since: the next processor reads it.
    fixture.writeSettings ("MpeSensitivity0=\"150\" MpeStrikeCC=\"2\"");
    // This replaces the first processor, which is destroyed once the second has been constructed.
    fixture.make();
    const auto response = unpackMpeResponse (mpeResponseWord.load());
    EXPECT_EQ (response.strike, 150);
    EXPECT_EQ (response.strikeController, 2);
    // The second file has no MpeLiftCC. The 20 loaded by the first processor must not survive, so
    // the response is replaced as a whole and not merged into the earlier one.
    EXPECT_EQ (response.liftController, -1);
}

TEST_F (OperationsTest, MpeZonesNeverClaimMoreThanSixteenChannels)
{
    struct Case
    {
        MpeSettings given;
        int lower, upper, noteBend, managerBend;
    };
    // A zone with members also occupies a manager channel, and the lower zone is served first.
    // With 7 and 9 asked for, the lower takes 7 + 1 = 8 channels, and the 8 left hold one manager
    // and 7 members. With 15 below, all 16 are used and the upper zone gets 0. Negative member
    // counts become 0, and bends are held to 0 to 96 semitones, so -1 gives 0 and 120 gives 96.
    const Case cases[] = {
        {{true, 7, 9, 48, 2, 48, 2}, 7, 7, 48, 2},    {{true, 15, 3, 48, 2, 48, 2}, 15, 0, 48, 2},
        {{true, 0, 15, 48, 2, 48, 2}, 0, 15, 48, 2},  {{true, -4, 15, 48, 2, 48, 2}, 0, 15, 48, 2},
        {{true, 5, -2, -1, 120, 48, 2}, 5, 0, 0, 96},
    };
    auto& processor = fixture.make();
    for (const auto& c : cases)
    {
        processor.setMpeSettings (c.given);
        const auto stored = processor.getMpeSettings();
        EXPECT_TRUE (stored.enabled);
        EXPECT_EQ (stored.lowerMembers, c.lower) << c.given.lowerMembers << "/" << c.given.upperMembers;
        EXPECT_EQ (stored.upperMembers, c.upper) << c.given.lowerMembers << "/" << c.given.upperMembers;
        EXPECT_EQ (stored.lowerNoteBend, c.noteBend);
        EXPECT_EQ (stored.lowerManagerBend, c.managerBend);
    }
}

TEST_F (OperationsTest, OnlyAChangeOfTheZonesMakesTheHostSaveAgain)
{
    auto& processor = fixture.make();
    // Delivers whatever construction posted before the listener is attached, so the counts below
    // come from setMpeSettings alone.
    runMessageLoopFor (50);
    HostListener host;
    processor.addListener (&host);

    MpeSettings settings{true, 15, 0, 48, 2, 48, 2};
    processor.setMpeSettings (settings);
    runMessageLoopFor (50);
    // The same zones a second time: the count has to stay at 1 after both calls.
    processor.setMpeSettings (settings);
    runMessageLoopFor (50);
    EXPECT_EQ (host.stateChanges, 1);

    // The upper zone has no members here, yet its bend range is part of the stored settings, so a
    // new value still makes the host save again.
    settings.upperNoteBend = 24;
    processor.setMpeSettings (settings);
    runMessageLoopFor (50);
    EXPECT_EQ (host.stateChanges, 2);
    // Out-of-range values that clamp to what is stored change nothing.
    settings.upperNoteBend = 24;
    settings.lowerNoteBend = 48;
    settings.lowerMembers = 15;
    // The lower zone's 15 members leave no room, so these 4 are clamped to the 0 already stored.
    // The comparison must therefore use the clamped settings; comparing the raw ones would report
    // a change.
    settings.upperMembers = 4;
    processor.setMpeSettings (settings);
    runMessageLoopFor (50);
    EXPECT_EQ (host.stateChanges, 2);
    // The listener is a local object while the processor lives on in the fixture, so it has to be
    // detached before it goes out of scope.
    processor.removeListener (&host);
}

TEST (OperationsMacros, AMacroTurnedInTheEditorReachesTheEngineWithinABlockAndTheHostAsAParameter)
{
    test::ProcessorFixture fixture (Edition::standalone);
    auto& processor = fixture.make(); // the instrument patch: macro 0 moves a filter's cutoff
    processor.prepareToPlay (48000.0, 64);
    runMessageLoopFor (50);
    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 64);
    juce::MidiBuffer midi;
    // A block takes over a graph that is waiting, so running one now means that the pending graph
    // checked further down comes from the macro turn.
    processor.processBlock (buffer, midi);

    auto& document = processor.getDocument();
    const auto target = document.currentState().patch.macros[0].targets.at (0);
    const int undo = document.undoDepth();
    HostListener host;
    processor.addListener (&host);

    // The value is clamped to 1.0 before it goes anywhere: the document, the host notification and
    // the parameter all have to show 1.0 and not 1.5.
    processor.setMacroValue (0, 1.5f);
    EXPECT_FLOAT_EQ (document.currentState().patch.macros[0].value, 1.0f);
    EXPECT_EQ (document.undoDepth(), undo + 1) << "the user's turn can be undone";
    ASSERT_EQ (host.parameterChanges.size(), 1u);
    EXPECT_EQ (host.parameterChanges[0], std::pair (1, 1.0f)); // index 0 is "Bypass"
    EXPECT_FLOAT_EQ (processor.getMacroParameter (0).getValue(), 1.0f);
    // The changed bit marks a host value still waiting to be applied to the document. An editor
    // turn has already reached the document, so leaving the bit set would have it applied again.
    EXPECT_EQ (processor.getMacroParameter (0).valueWord().load() & MacroParameter::changedBit, 0u);

    // The engine holds a graph with the new value, and the next block plays it.
    const auto& stored = processor.getEngine().storedPatch();
    ASSERT_TRUE (stored.has_value());
    const auto module = std::find_if (stored->modules.begin(), stored->modules.end(),
                                      [&] (const Module& m) { return m.id == target.module; });
    ASSERT_NE (module, stored->modules.end());
    const auto& live = document.currentState().patch;
    const auto liveModule = std::find_if (live.modules.begin(), live.modules.end(),
                                          [&] (const Module& m) { return m.id == target.module; });
    // Compares all parameters of the targeted module, so the engine's copy must carry the cutoff
    // moved by the macro and differ from the document nowhere else in that module.
    EXPECT_EQ (module->parameters, liveModule->parameters);
    EXPECT_NE (processor.getEngine().pendingGraph(), nullptr);
    processor.processBlock (buffer, midi);
    EXPECT_EQ (processor.getEngine().pendingGraph(), nullptr);

    // Slots outside the 64 change nothing.
    host.parameterChanges.clear();
    const int depth = document.undoDepth();
    processor.setMacroValue (64, 0.5f);
    processor.setMacroValue (-1, 0.5f);
    EXPECT_TRUE (host.parameterChanges.empty());
    EXPECT_EQ (document.undoDepth(), depth);
    processor.removeListener (&host);
}

TEST (OperationsMacros, AFlushBringsWhatTheHostAndTheAudioThreadLeftIntoTheDocument)
{
    test::ProcessorFixture fixture (Edition::standalone);
    auto& processor = fixture.make(); // the instrument patch: macros 0 and 1 have targets
    processor.prepareToPlay (48000.0, 64);
    auto& document = processor.getDocument();
    auto& control = processor.getMidiControl();

    control.beginLearn (0, 1); // macro 1
    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 64);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, 127), 0);
    processor.processBlock (buffer, midi);            // learned on the audio thread, not applied yet
    processor.getMacroParameter (0).setValue (0.25f); // host automation, not applied yet
    // The audio thread has learned the controller but leaves the document alone. Until the flush,
    // the assignment exists only on the processor's side.
    EXPECT_NE (document.currentState().patch.macroMidiCC[1], 20);

    // The message loop has not run since the block, so this call itself has to bring over both the
    // learned controller and the automated value.
    processor.flushEngineStateToDocument();
    const auto patch = document.currentState().patch;
    EXPECT_EQ (patch.macroMidiCC[1], 20);
    EXPECT_FLOAT_EQ (patch.macros[0].value, 0.25f);
    // Clearing the bit shows that the value was consumed, so a later pass won't apply it a second
    // time.
    EXPECT_EQ (processor.getMacroParameter (0).valueWord().load() & MacroParameter::changedBit, 0u);
}

TEST_F (OperationsTest, ThePresetNameIsExchangedWhole)
{
    auto& processor = fixture.make();
    juce::String name = "A";
    // The argument works both ways: "A" goes in, and the name held until then, "(Init)" for a new
    // processor, comes back in the same string.
    processor.swapCurrentPresetName (name);
    EXPECT_EQ (name, "(Init)");
    EXPECT_EQ (processor.getCurrentPresetName(), "A");
}
} // namespace
} // namespace tessivane::operations_test
