// The modules that connect the patch to the host, rendered through the engine: Audio Input and
// Sidechain Input bring the host's inputs in, Audio Output and Audio Multi Out add to the buses.

#include "BlockTestSupport.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "engine/PreviewState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

namespace tessivane::test::audio_ports
{
namespace
{
float decibels (float db)
{
    return std::pow (10.0f, db / 20.0f);
}

// ---- Level ------------------------------------------------------------------------------------

struct LevelCase
{
    const char* name;
    float levelDb;
    float expectedGain;
};

void PrintTo (const LevelCase& c, std::ostream* os)
{
    *os << c.name;
}

class AudioOutputLevel : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P (AudioOutputLevel, ScalesBothChannelsFromTheFirstSample)
{
    auto patch = audioThroughPatch();
    moduleWithId (patch, 2).parameters[0] = GetParam().levelDb;
    BlockHarness host (patch);
    host.setMainInput (0.4f, -0.2f);
    host.render (64);

    for (int i : {0, 63})
    {
        EXPECT_NEAR (host.left (i), 0.4f * GetParam().expectedGain, 1e-6f) << "sample " << i;
        EXPECT_NEAR (host.right (i), -0.2f * GetParam().expectedGain, 1e-6f) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P (Levels, AudioOutputLevel,
                          ::testing::Values (LevelCase{"minus6dB_scalesBy0_501", -6.0f, 0.5011872f},
                                             LevelCase{"zeroDb_unity", 0.0f, 1.0f},
                                             LevelCase{"plus6dB", 6.0f, 1.9952623f},
                                             LevelCase{"minus60dB", -60.0f, 0.001f}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (AudioOutput, MinusHundredDecibelsAndBelowIsExactlySilent)
{
    // Below the knob's range, as a level reached by modulation of the derived value would be.
    for (const float level : {-100.0f, -140.0f})
    {
        BlockHarness host (audioThroughPatch());
        auto* node = host.pendingNode (2);
        ASSERT_NE (node, nullptr);
        node->parameters[0] = level;
        GraphEngine::updateModuleCoefficients (*node);
        host.setMainInput (1.0f, 1.0f);
        host.render (32);
        for (int i = 0; i < 32; ++i)
            ASSERT_EQ (host.left (i), 0.0f) << level << " dB, sample " << i;
    }
}

TEST (AudioOutput, LevelChangeRampsLinearlyOver5Milliseconds)
{
    auto patch = audioThroughPatch();
    BlockHarness host (patch, 44100.0);
    host.setMainInput (0.5f, 0.5f);
    host.render (64);
    ASSERT_FLOAT_EQ (host.left (63), 0.5f);

    moduleWithId (patch, 2).parameters[0] = -6.0f;
    host.rebuild (patch);
    const auto out = host.renderChannel (0, 300, 100);

    const float target = 0.5f * decibels (-6.0f);
    const float step = (target - 0.5f) / 220.0f;
    EXPECT_NEAR (out[0], 0.5f + step, 1e-6f) << "the ramp starts at once, from the old level";
    EXPECT_NEAR (out[109], 0.5f + 110.0f * step, 1e-5f) << "and moves linearly";
    EXPECT_GT (out[218], target);
    EXPECT_FLOAT_EQ (out[219], target) << "220 samples at 44.1 kHz";
    EXPECT_FLOAT_EQ (out[299], target);
}

// A recall of module 2's `parameters` over `timeMs`.
SnapshotMorph outputMorph (float timeMs, std::initializer_list<int> parameters)
{
    SnapshotMorph morph;
    morph.morphTime = timeMs;
    for (const int parameter : parameters)
        morph.morphMasks[2].set ((size_t)parameter);
    return morph;
}

// Level and pan that a snapshot morph moves reach the output at every sample of the glide, with no
// ramp behind them; a morph with no time switches at once.
TEST (AudioOutput, LevelAndPanFollowASnapshotMorphSampleBySample)
{
    constexpr int level = 0, pan = 1;
    for (const auto edition : {Edition::standalone, Edition::effect})
    {
        auto patch = audioThroughPatch();
        moduleWithId (patch, 2).parameters[level] = -6.0f;
        BlockHarness host (patch, 48000.0, edition);
        host.setMainInput (0.5f, 0.5f);
        host.render (64);

        moduleWithId (patch, 2).parameters[level] = 0.0f;
        moduleWithId (patch, 2).parameters[pan] = 0.5f;
        host.rebuild (patch, outputMorph (10.0f, {level, pan})); // 480 samples
        const auto left = host.renderChannel (0, 600, 64);
        for (const int k : {0, 63, 64, 239, 478, 479, 599})
        {
            const float fraction = std::min ((float)(k + 1) / 480.0f, 1.0f);
            const float gain = decibels (-6.0f + 6.0f * fraction);
            EXPECT_NEAR (left[(size_t)k], 0.5f * gain * (1.0f - 0.5f * fraction), 2e-6f) << k;
        }

        moduleWithId (patch, 2).parameters[level] = -12.0f;
        host.rebuild (patch, outputMorph (0.0f, {level}));
        host.render (1);
        EXPECT_FLOAT_EQ (host.left (0), 0.5f * decibels (-12.0f) * 0.5f) << "no time: at once";
    }
}

TEST (AudioOutput, PanFullyRightSilencesLeftAndPanCvIsClamped)
{
    auto patch = audioThroughPatch();
    moduleWithId (patch, 2).parameters[1] = 1.0f;
    BlockHarness host (patch);
    host.setMainInput (0.5f, 0.25f);
    host.render (16);
    EXPECT_EQ (host.left (15), 0.0f);
    EXPECT_FLOAT_EQ (host.right (15), 0.25f);

    // Pan 0 plus a PAN control of +3 holds at +1.
    moduleWithId (patch, 2).parameters[1] = 0.0f;
    addModule (patch, 3, kinds::sidechainInput);
    connect (patch, 3, 1, 2, 3);
    BlockHarness cv (patch);
    cv.setMainInput (0.5f, 0.25f);
    cv.setSidechainInput (0.0f, 3.0f);
    cv.render (16);
    EXPECT_EQ (cv.left (15), 0.0f);
    EXPECT_FLOAT_EQ (cv.right (15), 0.25f);
}

TEST (AudioOutput, LevelInputScalesAndIsHeldToZeroToOne)
{
    auto patch = audioThroughPatch();
    addModule (patch, 3, kinds::sidechainInput);
    connect (patch, 3, 0, 2, 2);
    BlockHarness host (patch);
    host.setMainInput (0.5f, 0.5f);

    for (const auto& [cv, expected] : {std::pair{0.5f, 0.25f}, {2.0f, 0.5f}, {-1.0f, 0.0f}})
    {
        host.setSidechainInput (cv, 0.0f);
        host.render (8);
        EXPECT_FLOAT_EQ (host.left (7), expected) << "LEVEL " << cv;
    }
}

TEST (AudioOutput, OnlyLeftPatchedLeavesRightSilent)
{
    auto patch = audioThroughPatch();
    patch.cables.pop_back();
    BlockHarness host (patch);
    host.setMainInput (0.5f, 0.25f);
    host.render (16);
    EXPECT_FLOAT_EQ (host.left (15), 0.5f);
    EXPECT_EQ (host.right (15), 0.0f);
}

TEST (AudioOutput, BypassedPassesInputsWhateverItsSettings)
{
    auto patch = audioThroughPatch();
    auto& output = moduleWithId (patch, 2);
    output.bypassed = true;
    output.parameters[0] = -60.0f;
    output.parameters[1] = 1.0f;
    output.parameters[2] = 0.0f; // mix: all dry in the effect edition, ignored when bypassed
    BlockHarness host (patch);
    host.setMainInput (0.5f, 0.25f);
    host.render (16);
    EXPECT_FLOAT_EQ (host.left (15), 0.5f);
    EXPECT_FLOAT_EQ (host.right (15), 0.25f);
}

TEST (AudioOutput, TwoOutputsBothAddToTheMainBus)
{
    auto patch = audioThroughPatch();
    addModule (patch, 3, kinds::audioOutput);
    moduleWithId (patch, 3).parameters[0] = 0.0f;
    connect (patch, 1, 0, 3, 0);
    BlockHarness host (patch);
    host.setMainInput (0.25f, 0.125f);
    host.render (16);
    EXPECT_FLOAT_EQ (host.left (15), 0.5f);
    EXPECT_FLOAT_EQ (host.right (15), 0.125f);
}

// One cable into both sides (a mono source) is read once and added to both: what it adds is what two
// cables of the same values add, to the bit, at any level and pan, in whole runs and shorter ones, from
// a plain output and from outputs that may carry pairs (a VCA's). A cable from another output of the
// same source is read as its own.
TEST (AudioOutput, OneCableIntoBothSidesAddsWhatTwoCablesOfItsValuesAdd)
{
    struct Case
    {
        const char* name;
        float levelDb, pan;
        int block;
        bool throughVca;
    };
    for (const auto& c :
         {Case{"whole runs", -6.0f, 0.0f, 64, false}, Case{"short runs", -6.0f, 0.0f, 40, false},
          Case{"unity", 0.0f, 0.0f, 64, false}, Case{"panned", 3.0f, 0.4f, 64, false},
          Case{"pairs, whole runs", -6.0f, 0.0f, 64, true}, Case{"pairs, short runs", 0.0f, 0.0f, 40, true}})
    {
        SCOPED_TRACE (c.name);
        // Both sides from the source's L, or each side from its own output; a host R that equals L, or
        // one that differs.
        const auto play = [&c] (bool oneCable, bool sameSides)
        {
            auto patch = audioThroughPatch();
            if (c.throughVca)
            {
                // Audio Input L and R into the VCA's L and R; the VCA's L and R into the Audio Output.
                addModule (patch, 3, kinds::vca);
                patch.cables.clear();
                connect (patch, 1, 0, 3, 0);
                connect (patch, 1, 1, 3, 2);
                connect (patch, 3, 0, 2, 0);
                connect (patch, 3, 1, 2, 1);
            }
            if (oneCable)
                patch.cables.back().from.port = 0;
            moduleWithId (patch, 2).parameters[0] = c.levelDb;
            moduleWithId (patch, 2).parameters[1] = c.pan;
            BlockHarness host (patch, 48000.0, Edition::standalone);
            for (size_t i = 0; i < host.mainLeft.size(); ++i)
            {
                host.mainLeft[i] = 0.9f * std::sin (0.01f * (float)i);
                host.mainRight[i] = sameSides ? host.mainLeft[i] : -0.5f;
            }
            return std::pair{host.renderChannel (0, 256, c.block), host.renderChannel (1, 256, c.block)};
        };
        const auto [oneLeft, oneRight] = play (true, false);
        const auto [twoLeft, twoRight] = play (false, true);
        EXPECT_EQ (oneLeft, twoLeft);
        EXPECT_EQ (oneRight, twoRight);
        const auto [ownLeft, ownRight] = play (false, false);
        EXPECT_EQ (ownLeft, twoLeft);
        EXPECT_NE (ownRight, twoRight) << "R read its own cable";
    }
}

// ---- The effect edition's mix -------------------------------------------------------------------

// The patch signal comes from the sidechain, so it differs from the main (dry) input.
Patch sidechainToOutputPatch (float mix)
{
    auto patch = audioThroughPatch (kinds::sidechainInput);
    moduleWithId (patch, 2).parameters[2] = mix;
    return patch;
}

TEST (AudioOutputMix, BlendsTheMainInputWithThePatchInTheEffectEdition)
{
    for (const auto& [mix, left, right] : {std::tuple{0.0f, 0.5f, 0.25f}, {1.0f, 0.1f, 0.2f}, {0.5f, 0.3f, 0.225f}})
    {
        BlockHarness host (sidechainToOutputPatch (mix));
        host.setMainInput (0.5f, 0.25f);
        host.setSidechainInput (0.1f, 0.2f);
        host.render (16);
        EXPECT_NEAR (host.left (15), left, 1e-6f) << "mix " << mix;
        EXPECT_NEAR (host.right (15), right, 1e-6f) << "mix " << mix;
    }
}

TEST (AudioOutputMix, IsIgnoredByTheStandaloneEdition)
{
    BlockHarness host (sidechainToOutputPatch (0.0f), 44100.0, Edition::standalone);
    host.setMainInput (0.5f, 0.25f);
    host.setSidechainInput (0.1f, 0.2f);
    host.render (16);
    EXPECT_FLOAT_EQ (host.left (15), 0.1f);
    EXPECT_FLOAT_EQ (host.right (15), 0.2f);
}

TEST (AudioOutputMix, ANewMixOnAKeptRuntimeRampsOver220Samples)
{
    auto patch = sidechainToOutputPatch (1.0f);
    BlockHarness host (patch, 44100.0);
    host.setMainInput (1.0f, 1.0f);
    host.setSidechainInput (0.0f, 0.0f);
    host.render (32);
    ASSERT_EQ (host.left (31), 0.0f);

    moduleWithId (patch, 2).parameters[2] = 0.0f;
    host.rebuild (patch);
    const auto out = host.renderChannel (0, 256, 64);
    EXPECT_NEAR (out[0], 1.0f / 220.0f, 1e-6f);
    EXPECT_NEAR (out[109], 110.0f / 220.0f, 1e-5f);
    EXPECT_FLOAT_EQ (out[219], 1.0f) << "dry only, reached at the 220th sample";
}

// In the effect edition a mix that a snapshot morph moves blends at every sample of the glide.
TEST (AudioOutputMix, FollowsASnapshotMorphSampleBySample)
{
    auto patch = sidechainToOutputPatch (1.0f);
    BlockHarness host (patch, 48000.0);
    host.setMainInput (1.0f, 1.0f);
    host.setSidechainInput (0.0f, 0.0f);
    host.render (64);

    moduleWithId (patch, 2).parameters[2] = 0.0f;
    host.rebuild (patch, outputMorph (10.0f, {2})); // 480 samples
    const auto out = host.renderChannel (0, 1024, 64);
    for (const int k : {0, 63, 64, 239, 300, 478})
        EXPECT_NEAR (out[(size_t)k], (float)(k + 1) / 480.0f, 1e-6f) << k;
    // The glide's last sample leaves the mix where it was; the next block ramps it home in 5 ms.
    EXPECT_FLOAT_EQ (out[1023], 1.0f);
}

// ---- Inputs and Multi Out -------------------------------------------------------------------------

// Audio Input at -6 dB into the output's left side, Sidechain Input's right side into its right side.
Patch inputsIntoTheOutput()
{
    Patch patch;
    addModule (patch, 1, kinds::audioInput);
    moduleWithId (patch, 1).parameters[0] = -6.0f;
    addModule (patch, 2, kinds::sidechainInput);
    moduleWithId (patch, 2).parameters[0] = 0.0f;
    addModule (patch, 3, kinds::audioOutput);
    moduleWithId (patch, 3).parameters[0] = 0.0f;
    connect (patch, 1, 0, 3, 0);
    connect (patch, 2, 1, 3, 1);
    return patch;
}

const ModulePreviewRecord* recordOf (const PreviewState& preview, std::int32_t id)
{
    for (const auto& record : preview.records)
        if (record.moduleId == id)
            return &record;
    return nullptr;
}

TEST (AudioInput, GainScalesTheMainInputAndSidechainInputReadsTheSidechain)
{
    BlockHarness host (inputsIntoTheOutput());
    host.setMainInput (0.8f, 0.0f);
    host.setSidechainInput (0.0f, -0.3f);
    host.render (16);
    EXPECT_NEAR (host.left (15), 0.8f * decibels (-6.0f), 1e-6f);
    EXPECT_FLOAT_EQ (host.right (15), -0.3f);
}

// The meters the engine publishes for the editor: the Audio Output meters what it adds to the main
// bus, the Audio Input and Sidechain Input what they take in.
TEST (AudioPortMeters, EachPortMetersTheSignalItPlaysOrTakesIn)
{
    const auto patch = inputsIntoTheOutput();
    for (const auto edition : {Edition::effect, Edition::standalone})
    {
        SCOPED_TRACE ((int)edition);
        BlockHarness host (patch, 48000.0, edition);
        auto preview = std::make_unique<PreviewState>();
        preview->displayWanted.store (1);
        host.preview = preview.get();
        host.setMainInput (0.8f, 0.0f);
        host.setSidechainInput (0.0f, -0.3f);
        host.render (512);

        const auto* output = recordOf (*preview, 3);
        ASSERT_NE (output, nullptr);
        EXPECT_EQ (output->hasBusMeters, 1);
        // What reaches the bus: its peaks, and its smoothed levels rising towards them.
        EXPECT_NEAR (output->busMeters[0], std::abs (host.left (511)), 1.0e-3f);
        EXPECT_NEAR (output->busMeters[1], std::abs (host.right (511)), 1.0e-3f);
        EXPECT_GT (output->busMeters[0], 0.3f);
        EXPECT_GT (output->busMeters[2], 0.5f * output->busMeters[0]);
        EXPECT_LE (output->busMeters[2], output->busMeters[0] + 1.0e-4f);
        EXPECT_GT (output->busMeters[3], 0.5f * output->busMeters[1]);

        const auto* input = recordOf (*preview, 1);
        ASSERT_NE (input, nullptr);
        EXPECT_NEAR (input->heldPeaks[0], 0.8f * std::pow (10.0f, -6.0f / 20.0f), 1.0e-3f);
        const auto* sidechain = recordOf (*preview, 2);
        ASSERT_NE (sidechain, nullptr);
        EXPECT_NEAR (sidechain->busMeters[1], 0.3f, 1.0e-3f);
    }
}

// A steady output adds and meters its run in whole arrays; a LEVEL cable makes it shape every sample.
// Both must show the editor the same meters, to the bit, whatever the edition and the mix, over a
// signal that starts in exact silence.
TEST (AudioPortMeters, ASteadyOutputMetersAsTheSamplePathDoes)
{
    struct Case
    {
        Edition edition;
        float mix;
    };
    for (const auto& [edition, mix] : {Case{Edition::standalone, 1.0f}, Case{Edition::effect, 1.0f},
                                       Case{Edition::effect, 0.0f}, Case{Edition::effect, 0.4f}})
    {
        SCOPED_TRACE (testing::Message() << "edition " << (int)edition << ", mix " << mix);
        std::array<ModulePreviewRecord, 2> shown;
        std::array<std::vector<float>, 2> played;
        for (const bool levelPatched : {false, true})
        {
            auto patch = audioThroughPatch();
            namespace output = positions::audio_output;
            auto& parameters = moduleWithId (patch, 2).parameters;
            parameters[output::parameter::level] = -3.0f;
            parameters[output::parameter::pan] = 0.3f;
            parameters[output::parameter::mix] = mix;
            addModule (patch, 3, kinds::sidechainInput);
            moduleWithId (patch, 3).parameters[0] = 0.0f;
            if (levelPatched)
                connect (patch, 3, 0, 2, output::input::level); // exactly 1: the same gain, shaped sample by sample
            BlockHarness host (patch, 48000.0, edition);
            auto preview = std::make_unique<PreviewState>();
            preview->displayWanted.store (1);
            host.preview = preview.get();
            host.setSidechainInput (1.0f, 0.0f);
            for (size_t i = 0; i < host.mainLeft.size(); ++i)
            {
                const float wave = i < 100 ? 0.0f : std::sin (0.05f * (float)i); // every block starts silent
                host.mainLeft[i] = 0.7f * wave;
                host.mainRight[i] = -0.4f * wave;
            }
            auto& out = played[levelPatched ? 1 : 0];
            for (int block = 0; block < 6; ++block)
            {
                host.render (256);
                out.insert (out.end(), host.output.getReadPointer (1), host.output.getReadPointer (1) + 256);
            }
            const auto* record = recordOf (*preview, 2);
            ASSERT_NE (record, nullptr);
            shown[levelPatched ? 1 : 0] = *record;
        }
        EXPECT_EQ (played[0], played[1]);
        EXPECT_GT (shown[0].busMeters[0], 0.1f);
        for (size_t meter = 0; meter < shown[0].busMeters.size(); ++meter)
            EXPECT_EQ (shown[0].busMeters[meter], shown[1].busMeters[meter]) << "meter " << meter;
    }
}

TEST (AudioMultiOut, LoneLeftInputFeedsBothSidesOfItsBus)
{
    Patch patch;
    addModule (patch, 1, kinds::audioInput);
    addModule (patch, 2, kinds::audioMultiOut);
    moduleWithId (patch, 2).parameters[0] = 0.0f;
    connect (patch, 1, 0, 2, 0); // pair "Main", left only
    connect (patch, 1, 1, 2, 2); // pair 2, left only: bus 1
    BlockHarness host (patch);
    std::vector<float> extraLeft (4096, 9.0f);
    std::vector<float> extraRight (4096, 9.0f);
    host.extraOutputs[0] = extraLeft.data();
    host.extraOutputs[1] = extraRight.data();
    host.setMainInput (0.5f, 0.25f);
    host.render (16);

    EXPECT_FLOAT_EQ (host.left (15), 0.5f);
    EXPECT_FLOAT_EQ (host.right (15), 0.5f);
    EXPECT_FLOAT_EQ (extraLeft[15], 0.25f);
    EXPECT_FLOAT_EQ (extraRight[15], 0.25f);
    EXPECT_EQ (extraLeft[16], 9.0f) << "nothing past the block";
}

TEST (AudioMultiOut, PairsOfBusesTheHostLacksWriteNothing)
{
    Patch patch;
    addModule (patch, 1, kinds::audioInput);
    addModule (patch, 2, kinds::audioMultiOut);
    moduleWithId (patch, 2).parameters[0] = 0.0f;
    connect (patch, 1, 0, 2, 4); // pair 3: bus 2, not provided
    BlockHarness host (patch);
    host.setMainInput (0.5f, 0.25f);
    host.render (16);
    EXPECT_EQ (host.left (15), 0.0f);
    EXPECT_EQ (host.right (15), 0.0f);
}
// The Multi Out's bus-channel meters measure what each pair adds to its bus times the host's output
// gain (its output-gain ramp, the wet ramp and the gain factor); the left meter of a bus with one
// channel takes the average of the two sides, and a channel the host lacks reads 0.
struct BusMeterCase
{
    const char* name;
    bool stereoBus;
    float leftPeak;
    float rightPeak;
};

void PrintTo (const BusMeterCase& c, std::ostream* os)
{
    *os << c.name;
}

class AudioMultiOutMeters : public ::testing::TestWithParam<BusMeterCase>
{
};

TEST_P (AudioMultiOutMeters, MeasureThePairTimesTheHostsOutputGain)
{
    const auto& c = GetParam();
    Patch patch;
    addModule (patch, 1, kinds::audioInput);
    moduleWithId (patch, 1).parameters[0] = 0.0f;
    addModule (patch, 2, kinds::audioMultiOut);
    moduleWithId (patch, 2).parameters[0] = 0.0f;
    connect (patch, 1, 0, 2, 2); // pair 2: bus 1
    connect (patch, 1, 1, 2, 3);
    BlockHarness host (patch, 48000.0, Edition::standalone);
    std::vector<float> extraLeft (4096, 0.0f), extraRight (4096, 0.0f);
    host.extraOutputs[0] = extraLeft.data();
    host.extraOutputs[1] = c.stereoBus ? extraRight.data() : nullptr;
    auto preview = std::make_unique<PreviewState>();
    preview->displayWanted.store (1);
    host.preview = preview.get();
    LinearRamp outputGain;
    outputGain.jumpTo (0.5f);
    host.inputs.outputGainRamp = &outputGain;
    host.inputs.gainFactor = 0.5f;
    host.setMainInput (0.8f, 0.4f);
    host.render (64);

    const auto& record = preview->records[1];
    ASSERT_EQ (record.moduleId, 2);
    EXPECT_EQ (record.hasBusMeters, 1);
    EXPECT_FLOAT_EQ (record.busChannelPeaks[2], c.leftPeak);
    EXPECT_FLOAT_EQ (record.busChannelPeaks[3], c.rightPeak);
    EXPECT_EQ (record.busChannelPeaks[0], 0.0f) << "the main pair is not patched";
    EXPECT_FLOAT_EQ (extraLeft[63], c.stereoBus ? 0.8f : 0.6f) << "the bus itself is not scaled";
    EXPECT_EQ (outputGain.value(), 0.5f) << "the processor's ramp is only read";
}

INSTANTIATE_TEST_SUITE_P (Buses, AudioMultiOutMeters,
                          ::testing::Values (BusMeterCase{"stereo", true, 0.8f * 0.25f, 0.4f * 0.25f},
                                             BusMeterCase{"mono", false, 0.6f * 0.25f, 0.0f}));
} // namespace
} // namespace tessivane::test::audio_ports
