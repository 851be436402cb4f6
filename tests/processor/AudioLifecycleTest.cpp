/*
 * Checks how the plug-in processor goes through prepare, processing, reset and release, and which
 * bus layouts it accepts. Each test builds its own processor through a fixture, drives it with
 * direct host-style calls and reads the result back from the engine, the reported latency or the
 * preview state shared with the editor. Housekeeping ticks are called by hand, so no test waits
 * for a timer. The latency tests depend on call order: a processed block, then a tick that reports
 * a changed latency, makes the next release and prepare keep the engine running; without that
 * block, release does its full work.
 */
#include "ProcessorTestSupport.h"

#include "catalogue/Kinds.h"
#include "engine/CompiledGraph.h"
#include "support/FakePluginHandle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::audio_lifecycle_test
{
namespace
{
using Layout = juce::AudioProcessor::BusesLayout;

// Returns the layout by value, so a test can edit its copy without touching the processor's buses.
Layout layoutOf (const juce::AudioProcessor& processor)
{
    return processor.getBusesLayout();
}

TEST (AudioLifecycleTest, PrepareWithoutARateOrBlockSizeUsesTheDefaults)
{
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    processor.prepareToPlay (0.0, 0);
    // A rate of 0 and a block size of 0 stand for "not given" and are replaced, by 44100 Hz and
    // 256 samples, before the engine is prepared.
    EXPECT_DOUBLE_EQ (processor.getCurrentSampleRate(), 44100.0);
    EXPECT_EQ (processor.getCurrentBlockSize(), 256);
    // The bypass ramp lasts 20 ms, so its length follows the rate: 44100 * 0.02 = 882 samples
    // here, and 48000 * 0.02 = 960 after the second prepare.
    EXPECT_EQ (processor.getBypassRampLength(), 882);
    EXPECT_TRUE (processor.getEngine().isPrepared());

    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.getBypassRampLength(), 960);
    EXPECT_DOUBLE_EQ (processor.getEngine().sampleRate(), 48000.0);
    EXPECT_DOUBLE_EQ (processor.getPreviewState().sampleRate.load(), 48000.0);
}

TEST (AudioLifecycleTest, LayoutsOutsideTheRulesAreRefused)
{
    test::ProcessorFixture effect (Edition::effect);
    auto& fx = effect.make();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto mono = juce::AudioChannelSet::mono();

    // The processor's own layout is the accepted baseline. Each variant below starts from a fresh
    // copy and changes one bus or the bus count, so a refusal can be traced to that single change.
    auto layout = layoutOf (fx);
    EXPECT_TRUE (fx.checkBusesLayoutSupported (layout));

    // The baseline has nine output buses, so dropping one gives eight and adding one gives ten.
    // The count must match exactly, even though single buses may be switched off.
    auto eight = layout;
    eight.outputBuses.removeLast();
    EXPECT_FALSE (fx.checkBusesLayoutSupported (eight));
    auto ten = layout;
    ten.outputBuses.add (stereo);
    EXPECT_FALSE (fx.checkBusesLayoutSupported (ten));
    auto extraInput = layout;
    extraInput.inputBuses.add (stereo);
    EXPECT_FALSE (fx.checkBusesLayoutSupported (extraInput));

    auto surround = layout;
    surround.outputBuses.getReference (0) = juce::AudioChannelSet::create5point1();
    EXPECT_FALSE (fx.checkBusesLayoutSupported (surround));
    auto threeChannelSecond = layout;
    threeChannelSecond.outputBuses.getReference (1) = juce::AudioChannelSet::discreteChannels (3);
    EXPECT_FALSE (fx.checkBusesLayoutSupported (threeChannelSecond));
    auto secondOn = layout;
    secondOn.outputBuses.getReference (1) = stereo;
    EXPECT_TRUE (fx.checkBusesLayoutSupported (secondOn));

    // The main pair is not symmetric: stereo into mono is refused because the output may not be
    // narrower than the input, while mono into stereo is accepted.
    auto stereoInMonoOut = layout;
    stereoInMonoOut.outputBuses.getReference (0) = mono;
    EXPECT_FALSE (fx.checkBusesLayoutSupported (stereoInMonoOut));
    auto monoInStereoOut = layout;
    monoInStereoOut.inputBuses.getReference (0) = mono;
    EXPECT_TRUE (fx.checkBusesLayoutSupported (monoInStereoOut));
    // Input bus 1 is the sidechain. Its width is checked separately from the main input, and three
    // channels are too many.
    auto threeChannelSidechain = layout;
    threeChannelSidechain.inputBuses.getReference (1) = juce::AudioChannelSet::discreteChannels (3);
    EXPECT_FALSE (fx.checkBusesLayoutSupported (threeChannelSidechain));

    test::ProcessorFixture standalone (Edition::standalone);
    auto& app = standalone.make();
    auto appLayout = layoutOf (app);
    appLayout.inputBuses.getReference (0) = stereo;
    EXPECT_TRUE (app.checkBusesLayoutSupported (appLayout));
    // Four channels are refused on an input that was accepted as stereo just before, so only the
    // width decides here.
    appLayout.inputBuses.getReference (0) = juce::AudioChannelSet::quadraphonic();
    EXPECT_FALSE (app.checkBusesLayoutSupported (appLayout));
}

// What the effect's LV2 and VST3 formats offer: the main output only, main buses in stereo.
TEST (AudioLifecycleTest, ThePluginFormatsOfferTheMainOutputAndStereoMainBuses)
{
    test::ProcessorFixture effect (Edition::effect);
    auto& fx = effect.make ({}, TessivaneAudioProcessor::BusSet::pluginFormats);
    // These counts are asserted rather than expected, since the bus pointer on the next line is
    // used without a null check.
    ASSERT_EQ (fx.getBusCount (false), 1);
    EXPECT_EQ (fx.getBus (false, 0)->getName(), "Output");
    ASSERT_EQ (fx.getBusCount (true), 2);
    EXPECT_TRUE (fx.enableAllBuses());
    // With everything enabled, a stereo main input and a stereo sidechain give 2 + 2 = 4 input
    // channels, against the two of the single output.
    EXPECT_EQ (fx.getTotalNumInputChannels(), 4);
    EXPECT_EQ (fx.getTotalNumOutputChannels(), 2);

    const auto stereo = juce::AudioChannelSet::stereo();
    const auto mono = juce::AudioChannelSet::mono();
    const auto off = juce::AudioChannelSet::disabled();
    struct Case
    {
        juce::AudioChannelSet input, sidechain, output;
        bool supported;
    };
    // The sidechain may be stereo, mono or off, but both main buses must be stereo. Mono into
    // stereo, which the effect's default bus set accepts, is therefore refused here.
    for (const auto& test :
         {Case{stereo, stereo, stereo, true}, Case{stereo, off, stereo, true}, Case{stereo, mono, stereo, true},
          Case{mono, off, mono, false}, Case{mono, off, stereo, false}, Case{stereo, off, mono, false}})
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = {test.input, test.sidechain};
        layout.outputBuses = {test.output};
        // On failure the message prints the channel counts of the case; a disabled bus prints as
        // 0.
        EXPECT_EQ (fx.checkBusesLayoutSupported (layout), test.supported)
            << test.input.size() << " " << test.sidechain.size() << " " << test.output.size();
    }
    auto nine = layoutOf (fx);
    // Starts from the one existing output and adds buses 2 to 9, giving the nine outputs that the
    // default bus set requires and this one refuses.
    for (int bus = 2; bus <= 9; ++bus)
        nine.outputBuses.add (stereo);
    EXPECT_FALSE (fx.checkBusesLayoutSupported (nine));
}

TEST (AudioLifecycleTest, EnablingAnOutputBusReachesTheEngine)
{
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    // The mask holds one bit per output bus, with the main output in bit 0. All nine enabled give
    // 0x1ff, the nine lowest bits. No prepare is called, so enabling buses must reach the engine
    // by itself.
    EXPECT_EQ (processor.getEngine().outputBusMaskValue(), 1);
    ASSERT_TRUE (processor.enableAllBuses());
    EXPECT_EQ (processor.getEngine().outputBusMaskValue(), 0x1ff);
}

// The effect's default patch passes its input: a sine into "Input" comes out of "Output".
TEST (AudioLifecycleTest, TheDefaultEffectPatchPassesASine)
{
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    processor.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 512);
    juce::MidiBuffer midi;
    double inputEnergy = 0.0;
    double outputEnergy = 0.0;
    for (int block = 0; block < 20; ++block)
    {
        buffer.clear();
        for (int i = 0; i < 512; ++i)
        {
            // The phase runs on from the absolute sample index, block * 512 + i, so the sine has
            // no jump at block borders that would add energy of its own.
            const float sample =
                0.5f * (float)std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * (block * 512 + i) / 48000.0);
            buffer.setSample (0, i, sample);
            buffer.setSample (1, i, sample);
            // Only the last ten blocks are measured, which leaves 10 * 512 = 5120 samples, about
            // 107 ms, for start-up to settle. The input energy has to be summed here, because
            // processBlock overwrites the same buffer.
            if (block >= 10)
                inputEnergy += (double)sample * sample;
        }
        processor.processBlock (buffer, midi);
        if (block >= 10)
            for (int i = 0; i < 512; ++i)
                outputEnergy += (double)buffer.getSample (0, i) * buffer.getSample (0, i);
    }
    // Comparing energies instead of samples makes the check insensitive to a small delay. A 5 %
    // tolerance in energy is about 2.5 % in amplitude.
    EXPECT_NEAR (outputEnergy / inputEnergy, 1.0, 0.05);
}

TEST (AudioLifecycleTest, ReleaseAndResetKeepTheInstanceUsable)
{
    test::ProcessorFixture fixture (Edition::standalone);
    auto& processor = fixture.make();
    processor.prepareToPlay (44100.0, 128);
    processor.getBypassParameter().setValue (1.0f);
    // Reset makes the ramp jump to its target instead of gliding: with bypass on it rests at 0
    // with no steps left, although no block has been processed.
    processor.reset();
    EXPECT_EQ (processor.getBypassRamp().value(), 0.0f);
    EXPECT_EQ (processor.getBypassRamp().steps, 0);
    processor.releaseResources();
    EXPECT_TRUE (processor.getEngine().isReleased());
    processor.prepareToPlay (44100.0, 128);
    EXPECT_FALSE (processor.getEngine().isReleased());
}

// The host hears the patch's latency at prepare; a change while audio runs is reported by the
// housekeeping timer, and the host's release and prepare that follow keep the running graph.
TEST (AudioLifecycleTest, LatencyIsReportedAndAChangeWhileRunningKeepsTheGraph)
{
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    auto& document = processor.getDocument();
    const auto& engine = processor.getEngine();
    // Taken as a copy, since adding a module on this cable changes the patch it came from.
    const auto cable = document.currentState().patch.cables.front();
    const int limiter = document.add (kinds::limiter, {200.0f, 0.0f}, cable, false, 0, false);
    ASSERT_NE (limiter, 0);

    processor.prepareToPlay (48000.0, 512);
    const auto latency = engine.latestGraph()->latencyReport.latency;
    EXPECT_GT (latency, 0) << "a lookahead limiter delays the patch";
    EXPECT_EQ (processor.getLatencySamples(), latency);
    {
        auto& preview = processor.getPreviewState();
        // The latency report is shared with the editor and is read under this lock; the inner
        // scope releases it before audio is processed.
        const std::lock_guard lock (preview.previewLock);
        EXPECT_EQ (preview.latencyReport.latency, latency);
    }

    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 512);
    juce::MidiBuffer midi;
    buffer.clear();
    // One processed block is what marks audio as running. Without it, the release further down
    // would really release the engine.
    processor.processBlock (buffer, midi);

    // Bypassing the limiter takes its lookahead out of the patch, so the reported latency falls to
    // 0, but the host hears of it only at the tick.
    document.setBypassed (limiter, true);
    auto& housekeeping = static_cast<juce::MultiTimer&> (processor);
    housekeeping.timerCallback (TessivaneAudioProcessor::housekeepingTimer);
    EXPECT_EQ (processor.getLatencySamples(), 0);

    // The host's answer to the change: release (ignored) and prepare at the same rate (quick).
    const auto* running = engine.latestGraph();
    // Bound by reference to the live atomic, so the later loads see its current state and not a
    // snapshot.
    const auto& audioRunning = processor.getPreviewState().audioRunning;
    processor.releaseResources();
    EXPECT_FALSE (engine.isReleased());
    processor.prepareToPlay (48000.0, 512);
    // The same address means that prepare kept the graph that was running after the tick and built
    // no new one.
    EXPECT_EQ (engine.latestGraph(), running);
    EXPECT_TRUE (audioRunning.load()) << "the quick prepare keeps the running state";
    EXPECT_EQ (processor.getLatencySamples(), 0);

    // Any later prepare starts over.
    processor.prepareToPlay (48000.0, 512);
    // The quick path is used up by one prepare. This one has the same rate and block size, yet it
    // clears the running state.
    EXPECT_FALSE (audioRunning.load());
}

// The effect's patch with a Host module on its cable, playing a fake plug-in, prepared at 48 kHz.
struct HostedLatencyFixture
{
    HostedLatencyFixture()
    {
        auto& document = processor.getDocument();
        const auto cable = document.currentState().patch.cables.front();
        const int host = document.add (kinds::host, {200.0f, 0.0f}, cable, false, 0, false);
        // ASSERT_NE cannot be used in a constructor, because it returns from the function, so a
        // failed add is recorded and the set-up goes on.
        EXPECT_NE (host, 0);
        document.setHostedPlugin (host, plugin, std::nullopt);
        processor.prepareToPlay (48000.0, 512);
    }

    test::ProcessorFixture fixture;
    // Members are initialised in declaration order, so the fixture has to stay above the processor
    // it makes, and both exist before the constructor body runs.
    TessivaneAudioProcessor& processor = fixture.make();
    // Ownership is shared with the test, which changes the reported latency through this pointer
    // after the document has received the plug-in.
    std::shared_ptr<test::FakePluginHandle> plugin = std::make_shared<test::FakePluginHandle>();
};

// A hosted plug-in that starts to report latency while it plays: the next housekeeping tick builds the
// patch again with the compensation and tells the host.
TEST (AudioLifecycleTest, AHostedPluginsNewLatencyReachesTheHostAtTheNextTick)
{
    HostedLatencyFixture hosted;
    auto& processor = hosted.processor;
    auto& plugin = hosted.plugin;
    const auto& engine = processor.getEngine();
    EXPECT_EQ (processor.getLatencySamples(), 64); // the Host's block

    plugin->latency = 256;
    auto& housekeeping = static_cast<juce::MultiTimer&> (processor);
    housekeeping.timerCallback (TessivaneAudioProcessor::housekeepingTimer);
    // The Host's own block of 64 samples is added to the plug-in's latency: 64 + 256 = 320.
    EXPECT_EQ (engine.latestGraph()->latencyReport.latency, 320);
    EXPECT_EQ (processor.getLatencySamples(), 320);
    const auto* rebuilt = engine.latestGraph();
    housekeeping.timerCallback (TessivaneAudioProcessor::housekeepingTimer); // nothing changed since
    // A tick rebuilds only when a latency has changed; an unchanged address shows that the second
    // one left the graph alone.
    EXPECT_EQ (engine.latestGraph(), rebuilt);
    EXPECT_EQ (processor.getLatencySamples(), 320);
}

// The host answers a latency change with release and prepare; a plug-in that changed its latency again
// in between is compensated by that prepare, and the editor sees the whole latency report.
TEST (AudioLifecycleTest, TheQuickPrepareCompensatesWhatChangedSinceTheTickAndPublishesTheWholeReport)
{
    HostedLatencyFixture hosted;
    auto& processor = hosted.processor;
    auto& plugin = hosted.plugin;
    auto& document = processor.getDocument();
    const auto& engine = processor.getEngine();
    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 512);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    plugin->latency = 256;
    auto& housekeeping = static_cast<juce::MultiTimer&> (processor);
    housekeeping.timerCallback (TessivaneAudioProcessor::housekeepingTimer);
    EXPECT_EQ (processor.getLatencySamples(), 320);

    // No tick follows this change, so only the prepare below can pick it up: 64 + 512 = 576.
    plugin->latency = 512;
    processor.releaseResources();
    processor.prepareToPlay (48000.0, 512);
    EXPECT_TRUE (processor.getPreviewState().audioRunning.load()) << "the quick path keeps the running state";
    EXPECT_EQ (engine.latestGraph()->latencyReport.latency, 576);
    EXPECT_EQ (processor.getLatencySamples(), 576);

    // The report reaches the editor whole: here compensation is off, which the status says.
    document.setHostLatencyCompensation (false);
    processor.prepareToPlay (44100.0, 512);
    const auto& report = engine.latestGraph()->latencyReport;
    EXPECT_EQ (report.status, LatencyReport::off);
    auto& preview = processor.getPreviewState();
    // Held to the end of the test, so the three comparisons read one and the same report.
    const std::lock_guard lock (preview.previewLock);
    EXPECT_EQ (preview.latencyReport.status, report.status);
    EXPECT_EQ (preview.latencyReport.latency, report.latency);
    EXPECT_EQ (preview.latencyReport.moduleIds, report.moduleIds);
}

// Without audio running, a latency change is only reported: release and prepare do their full work.
TEST (AudioLifecycleTest, ALatencyChangeBeforeAnyBlockIsOnlyReported)
{
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    auto& document = processor.getDocument();
    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.getLatencySamples(), 0);

    const auto cable = document.currentState().patch.cables.front();
    ASSERT_NE (document.add (kinds::limiter, {200.0f, 0.0f}, cable, false, 0, false), 0);
    // The tick reports the limiter's latency although no block was processed, but it does not open
    // the quick path, so the release that follows takes full effect.
    static_cast<juce::MultiTimer&> (processor).timerCallback (TessivaneAudioProcessor::housekeepingTimer);
    EXPECT_GT (processor.getLatencySamples(), 0);
    processor.releaseResources();
    EXPECT_TRUE (processor.getEngine().isReleased());
}

// The on-screen keyboard's notes are taken on the instance's MIDI channel only, each held key counted
// once, and every accepted note-on advances the counter beside the note number.
TEST (AudioLifecycleTest, OnScreenKeyboardNotesFollowTheMidiChannel)
{
    test::ProcessorFixture fixture (Edition::standalone);
    // The settings are written before the processor is made, so that it starts out on channel 3.
    fixture.writeSettings ("MIDIchannel=\"3\"");
    auto& processor = fixture.make();
    auto& keyboard = processor.getKeyboardState();
    const auto& preview = processor.getPreviewState();
    // One atomic packs both values: the note number in the low 7 bits and the count of note-ons
    // above them. Two note-ons of key 64 give 2 * 128 + 64 = 320, and 320 >> 7 is 2.
    const auto noteOns = [&preview] { return (std::uint32_t)preview.lastKeyboardNoteOn.load() >> 7; };

    keyboard.noteOn (5, 64, 0.8f);
    EXPECT_EQ (preview.keyboardHeldCount.load(), 0) << "another channel changes nothing";
    EXPECT_EQ (noteOns(), 0u);

    keyboard.noteOn (3, 64, 0.8f);
    // Repeating a held key leaves the held count at 1 but still counts as a note-on and replaces
    // the velocity, 0.8 by 0.5.
    keyboard.noteOn (3, 64, 0.5f);
    EXPECT_EQ (preview.keyboardHeldCount.load(), 1) << "the same key twice is held once";
    EXPECT_EQ (noteOns(), 2u);
    EXPECT_EQ (preview.lastKeyboardNoteOn.load() & 127, 64);
    EXPECT_EQ (preview.lastKeyboardNote.load(), 64);
    EXPECT_FLOAT_EQ (preview.lastKeyboardVelocity.load(), 0.5f);

    keyboard.noteOff (3, 65, 0.0f);
    EXPECT_EQ (preview.keyboardHeldCount.load(), 1) << "releasing a key that is not held changes nothing";
    keyboard.noteOff (3, 64, 0.0f);
    EXPECT_EQ (preview.keyboardHeldCount.load(), 0);
}
} // namespace
} // namespace tessivane::audio_lifecycle_test
