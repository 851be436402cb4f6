// Every kind with a processor, alone in a patch, fed silence, noise, a sine and
// hostile values, with random parameters, at three sample rates and with one
// and sixteen voices, and with every parameter at its minimum and at its
// maximum: its outputs stay finite and within the kind's bound, the rendering
// thread allocates nothing, and silence in gives silence out where the kind
// promises it. Kinds without a processor yet are listed as skipped, by name.
//
// The everyday grid plays every signal at each rate and each voice count once
// (44.1 kHz with one voice, 48 kHz with sixteen, 96 kHz with one) and the
// extremes; the whole grid (TESSIVANE_FULL_GRID=1: scripts/test --full,
// scripts/sanitize) plays every pair. The random values of a pair are the same
// in both grids.

#include "support/ModuleSweep.h"
#include "support/AllocationCounter.h"

#include "catalogue/ModuleCatalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>

namespace tessivane::sweep
{
namespace
{
// What a kind promises for ordinary input (silence, noise, a sine within
// -1..1): a bound on every output lane and the outputs that stay silent while
// the input is. Kinds not listed promise only finite outputs.
struct Promise
{
    float bound = std::numeric_limits<float>::max();
    std::uint64_t silentOutputs = 0;
};

Promise promiseOf (Kind kind)
{
    switch (kind)
    {
        case kinds::audioInput:
        case kinds::sidechainInput:
            return {16.0f, 0b11}; // the host's inputs are silent here; the gain reaches +24 dB
        case kinds::mixer:
        case kinds::passiveMixer:
            return {16.0f, 0b1};
        case kinds::stereoMixer:
        case kinds::advancedMixer:
        case kinds::stereoAdvancedMixer:
            return {8.0f, 0b11};
        case kinds::cvMixer:
            return {128.0f, 0}; // the offset comes through silence
        case kinds::xyMixer:
            return {4.0f, 0b1}; // X and Y show the position
        case kinds::oscillator:
        case kinds::simpleOscillator:
            return {0.4f + 1e-6f, 0}; // sources peak at 0.4, whatever comes in
        case kinds::noise:
        case kinds::adsrEnvelope:
        case kinds::dahdEnvelope:
            return {1.0f, 0};
        case kinds::vca:
            return {2.0f, 0b11}; // up to 200 % of the input
        case kinds::bassMono:
            return {4.0f, 0b11};
        case kinds::allPassFilter:
            return {8.0f, 0b11}; // the lattice's echoes add up to at most 1 / (1 - |c|) of the input
        case kinds::tenBandEq:
        case kinds::fourBandParametricEq:
            return {64.0f, 0b11}; // bands boost by up to 24 dB each
        case kinds::tiltwerk:
            return {32.0f, 0b11}; // a shelf of up to 24 dB
        case kinds::limiter:
            return {1.0f, 0b11}; // never above the ceiling
        case kinds::geigerCounter:
            return {1.0f, 0}; // ticks from its own clock; OUT passes tanh
        case kinds::trioGenerator203:
            return {1.2f, 0}; // a band-limited square rings a little above its amplitude
        case kinds::analyzer2107:
            return {512.0f, 0b1}; // up to 42 dB of gain through the selective stages
        case kinds::lockIn124a:
            return {64.0f, 0}; // saturated paths times an output level of +6 dB; REF runs from silence
        case kinds::noiseGenerator1405:
            return {64.0f, 0}; // noise peaks, and EXT through the pink filter
        case kinds::sineRandom1024:
            return {4.0f, 0}; // random bands and wide noise have peaks of a few times their level
        case kinds::waveAnalyzer3581a:
            return {1024.0f, 0b101}; // an input range of -36 dB and a band level of +18 dB: about 54 dB of gain
        case kinds::visualizer:
            return {0.0f, 0}; // no outputs
        case kinds::lfo:
        case kinds::advancedLfo:
        case kinds::random:
        case kinds::bouncePad:
        case kinds::gateButtons:
            return {1.0f, 0}; // unit controls, gates and positions
        case kinds::snapshotSwitch:
            return {0.0f, 0}; // no outputs
        case kinds::pads:
        case kinds::pads4:
        case kinds::pads8:
            return {127.0f, 0}; // notes of 12-TET and triggers
        case kinds::slopePair:
            return {2.0f, 0}; // two contours within -1..1 summed at most
        case kinds::kick:
        case kinds::snare:
        case kinds::glintra:
        case kinds::clapper:
            return {8.0f, 0b11}; // silent until struck
        case kinds::samplePlayer:
            return {1.0f, 0b11}; // a sample within -0.5..0.5, silent until triggered
        case kinds::granularOscillator:
            return {1.0f + 1e-5f, 0}; // grains of the sample normalised by their windows
        case kinds::wavetableOscillator:
            return {0.6f, 0}; // 0.4 times the table, with the cubic read's overshoot
        case kinds::combResonator:
            return {2.0f, 0b1111}; // the loop passes tanh: within 1, plus the dry share
        case kinds::diffuser:
            return {32.0f, 0b11}; // loop lines are held to -8..8
        case kinds::roomReverb:
        case kinds::hallReverb:
            return {16.0f, 0b11};
        case kinds::resonator:
            return {4.0f, 0b11}; // the wet pair passes tanh; the level reaches +6 dB
        case kinds::springReverb:
            return {16.0f, 0}; // hiss may sound from silence
        case kinds::decimator:
        case kinds::ringModulator:
            return {2.01f, 0b11}; // the level reaches +6 dB
        case kinds::frequencyShifter:
            return {16.0f, 0b11}; // the feedback is held below 4
        case kinds::granularFx:
            return {2.0f, 0b11}; // grains are normalised by their summed windows
        case kinds::pitchShifter:
            return {8.0f, 0b11}; // the formant bands may lift a band several times over
        case kinds::tapeEcho:
            return {3.0f, 0}; // the record head saturates; hiss may sound from silence
        case kinds::digitalDelay:
            return {128.0f, 0b11}; // feedback below 0.99 at most
        case kinds::euclideanSequencer:
        case kinds::stepSequencer:
        case kinds::arpeggiator:
        case kinds::randomNotes:
            return {140.0f, 0}; // notes up to 127, a PITCH transpose of an octave
        case kinds::quantizer:
            return {200.0f, 0}; // C4 plus a span of 96 and a transpose of 24
        case kinds::clockUtilities:
        case kinds::logicComparator:
        case kinds::pattern:
            return {1.0f, 0};
        case kinds::vuraradiz:
            return {1.25f, 0}; // a percussive onset with its click at full level
        case kinds::bbdEcho:
            return {2.0f, 0b11}; // the chip saturates at 1
        case kinds::chorus:
            return {3.0f, 0}; // the chip saturates at 1, +3 dB wet; hiss may sound from silence
        case kinds::cassette:
            return {4.0f, 0}; // hiss may sound from silence
        case kinds::phaser:
            return {16.0f, 0b11};
        case kinds::flanger:
            return {32.0f, 0b11}; // tone may lift the wet path by 20 dB, the level by 6 dB
        case kinds::feedbackDelay:
            return {1.0f, 0b11}; // what it stores is held to full scale
        case kinds::pitchRelay:
            return {17.0f, 0b11}; // what it stores is held to +-16
        case kinds::host:
            return {1.0f, 0b11}; // the fake plug-in passes its input on, one block later
        case kinds::tapEcho:
            return {512.0f, 0b11}; // sixteen taps of a history held to +-32, normalised, +6 dB at most
        default:
            return {};
    }
}

std::string testName (const ::testing::TestParamInfo<Kind>& info)
{
    juce::String id = "kind" + juce::String (info.param);
    for (const auto& definition : moduleCatalogue())
        if (definition.kind == info.param)
            id = definition.id;
    return id.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").toStdString();
}

std::vector<Kind> catalogueKinds()
{
    std::vector<Kind> kindsInCatalogue;
    for (const auto& definition : moduleCatalogue())
        kindsInCatalogue.push_back (definition.kind);
    std::sort (kindsInCatalogue.begin(), kindsInCatalogue.end());
    kindsInCatalogue.erase (std::unique (kindsInCatalogue.begin(), kindsInCatalogue.end()), kindsInCatalogue.end());
    return kindsInCatalogue;
}

class ModuleSweep : public ::testing::TestWithParam<Kind>
{
};

// The first output sample that breaks a promise, described.
std::string checkBlock (const std::vector<const ModuleNode*>& nodes, Signal signal, const Promise& promise)
{
    for (const auto* node : nodes)
        for (int port = 0; port < node->outputCount; ++port)
            for (int position = 0; position < blockLength; ++position)
                for (const float value : {node->output (port)[position], node->companion (port)[position]})
                {
                    const bool silentPromised =
                        signal == Signal::silence && ((promise.silentOutputs >> port) & 1u) != 0;
                    if (!std::isfinite (value) || (signal != Signal::hostile && std::abs (value) > promise.bound) ||
                        (silentPromised && value != 0.0f))
                    {
                        std::ostringstream text;
                        text << "voice " << node->voiceIndex << ", output " << port << ": " << value;
                        return text.str();
                    }
                }
    return {};
}

// Whether the everyday grid plays a pair of rate and voice count.
bool inEverydayGrid (double rate, int voices)
{
    return (rate == 44100.0 && voices == 1) || (rate == 48000.0 && voices == 16) || (rate == 96000.0 && voices == 1);
}

// Half a second of the signal through the host's module: every output block
// keeps the promise, and the rendering allocates nothing.
void playAndCheck (SweepHost& host, Signal signal, double rate, std::uint32_t seed, const Promise& promise)
{
    ASSERT_TRUE (host.accepted());
    FeederSignal::current().fill (signal, rate, seed);
    const auto nodes = host.moduleNodes();
    ASSERT_FALSE (nodes.empty());

    const int blocks = (int)std::ceil (0.5 * rate / blockLength);
    std::string broken;
    const auto allocations = test::allocationsDuring (
        [&]
        {
            for (int block = 0; block < blocks && broken.empty(); ++block)
            {
                host.renderBlock();
                broken = checkBlock (nodes, signal, promise);
            }
        });
    EXPECT_TRUE (broken.empty()) << broken;
    EXPECT_EQ (allocations, 0u);
}

constexpr std::array<Signal, 4> everySignal{Signal::silence, Signal::noise, Signal::sine, Signal::hostile};

TEST_P (ModuleSweep, OutputsStayFiniteBoundedAndAllocationFree)
{
    const Kind kind = GetParam();
    if (!hasProcessor (kind))
        GTEST_SKIP() << testName ({kind, 0}) << ": no processor yet";

    const auto promise = promiseOf (kind);
    const bool full = fullGrid();
    juce::Random random ((juce::int64)kind * 7919 + 1);
    for (const double rate : {44100.0, 48000.0, 96000.0})
        for (const int voices : {1, 16})
            for (const auto signal : everySignal)
            {
                if (!full && !inEverydayGrid (rate, voices))
                {
                    // The draws this case would make, so the next one plays the values it plays in the whole grid.
                    singleModulePatch (kind, voices, random);
                    random.nextInt();
                    continue;
                }
                SCOPED_TRACE (::testing::Message() << rate << " Hz, " << voices << " voices, " << signalName (signal));
                SweepHost host (kind, voices, rate, random);
                playAndCheck (host, signal, rate, (std::uint32_t)random.nextInt(), promise);
            }

    constexpr double extremesRate = 48000.0;
    for (const float extreme : {0.0f, 1.0f})
        for (const auto signal : everySignal)
        {
            SCOPED_TRACE (::testing::Message() << "every parameter at its " << (extreme == 0.0f ? "minimum" : "maximum")
                                               << ", " << signalName (signal));
            SweepHost host (kind, singleModulePatchAtExtreme (kind, 1, extreme), extremesRate);
            playAndCheck (host, signal, extremesRate, (std::uint32_t)kind * 31u + 7u, promise);
        }
}

INSTANTIATE_TEST_SUITE_P (EveryKind, ModuleSweep, ::testing::ValuesIn (catalogueKinds()), testName);
} // namespace
} // namespace tessivane::sweep
