// The mixing kinds inside the engine: each test plays one mixer fed by two
// stand-in sources whose values (and stereo images) the test chooses, and
// measures the mixer's outputs.

#include "catalogue/DefinitionBuilders.h"
#include "catalogue/Kinds.h"
#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"
#include "engine/PreviewState.h"
#include "engine/interface/MixerSettings.h"
#include "engine/interface/OutputLanes.h"
#include "model/DefaultPatches.h"
#include "model/SocketLookup.h"
#include "modules/ProcessorTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tessivane::mixers_test
{
namespace
{
// Runs one mixer in a real GraphEngine whose two input modules are replaced by functions that
// write constant values. SetUp puts both sources into the patch; a test then calls addMixer, sets
// parameters and cables, fills standInA and standInB, and calls play, which prepares the engine
// and renders. Results are read from the last sample of the mixer's node or, after showPanel, from
// its preview record. The mixer has to be the last module in the patch, because mixer() and
// setParameter find it there.
constexpr std::int32_t sourceA = 1; // Audio Input, standing in for any source
constexpr std::int32_t sourceB = 2; // Sidechain Input likewise
constexpr std::int32_t mixerId = 3;
constexpr int block = 32;

// What each stand-in source writes: a value and, when stereo, a right side.
struct StandIn
{
    // The right value counts only when stereo is true; otherwise the left one is written to both
    // sides.
    float left = 0.0f;
    float right = 0.0f;
    bool stereo = false;
};
// Globals, because the processor table takes plain functions that cannot reach the fixture. SetUp
// resets them, so no test inherits values from the one before.
StandIn standInA, standInB;

void writeStandIn (const StandIn& source, ModuleNode& node, int start, int count) noexcept
{
    for (int position = start; position < start + count; ++position)
    {
        node.output (0)[position] = source.left;
        // The companion is filled for a mono source too, so it never keeps samples from an earlier
        // stereo setting.
        node.companion (0)[position] = source.stereo ? source.right : source.left;
    }
    setOutputPair (node, 0, start, source.stereo);
}

void playA (BlockContext&, ModuleNode& node, int start, int count) noexcept
{
    writeStandIn (standInA, node, start, count);
}
void playB (BlockContext&, ModuleNode& node, int start, int count) noexcept
{
    writeStandIn (standInB, node, start, count);
}

// Copies the real processors for all kinds and replaces just the two input rows, so the mixer
// under test runs its own code.
const ProcessorTable& standInTable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the engine of each test.
    static const auto table = []
    {
        ProcessorTable::Rows rows{};
        for (Kind kind = 0; kind < kinds::count; ++kind)
            rows[(std::size_t)kind] = moduleProcessors()[kind];
        // Clearing the row first removes everything else the real input module had registered.
        rows[kinds::audioInput] = {};
        rows[kinds::audioInput].process = &playA;
        rows[kinds::audioInput].stereoCapableOutputs = 1;
        rows[kinds::sidechainInput] = {};
        rows[kinds::sidechainInput].process = &playB;
        rows[kinds::sidechainInput].stereoCapableOutputs = 1;
        return std::make_unique<ProcessorTable> (rows);
    }();
    return *table;
}

class MixerHarness : public ::testing::Test
{
protected:
    Patch patch;
    GraphEngine engine{standInTable(), Edition::effect};
    GraphEngine::ReleasedRuntimes released;
    juce::AudioBuffer<float> output{2, block};
    // The host inputs point into this buffer, so it must keep its size while the engine runs.
    std::vector<float> silence = std::vector<float> ((size_t)block, 0.0f);
    HostTransport transport;
    BlockInputs inputs;
    ExtraOutputChannels extraOutputs{};
    juce::MidiBuffer midi;
    SnapshotRecallExchange recall;
    std::unique_ptr<PreviewState> preview; // the editor's record, when a test shows the mixer's panel

    void SetUp() override
    {
        standInA = {};
        standInB = {};
        inputs.mainLeft = inputs.mainRight = inputs.sidechainLeft = inputs.sidechainRight = silence.data();
        for (const auto& [id, kind] :
             {std::pair{sourceA, kinds::audioInput}, std::pair{sourceB, kinds::sidechainInput}})
        {
            auto module = makeCatalogueModule (id, kind, 0.0f, 0.0f);
            module.instanceToken = (std::uint64_t)id;
            patch.modules.push_back (module);
        }
    }

    // The returned reference points into patch.modules and may dangle once another module is
    // added.
    Module& addMixer (Kind kind)
    {
        auto module = makeCatalogueModule (mixerId, kind, 200.0f, 0.0f);
        module.instanceToken = mixerId;
        patch.modules.push_back (module);
        return patch.modules.back();
    }

    // Valid only after addMixer; before that the last module is the sidechain source.
    Module& mixer() { return patch.modules.back(); }

    // Looks the id up in the definition and uses its position for the module's own values, which
    // share that order. An unknown id fails the test but does not stop it.
    void setParameter (const juce::String& id, float value)
    {
        const auto& parameters = definitionOf (mixer()).parameters;
        for (size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].id == id)
            {
                mixer().parameters[i] = value;
                return;
            }
        ADD_FAILURE() << "no parameter " << id;
    }

    void connect (std::int32_t source, int input)
    {
        patch.cables.push_back ({{source, 0, true}, {mixerId, input, false}, false});
    }

    // Renders `blocks` blocks; the mixer's node afterwards.
    const ModuleNode& play (int blocks = 1)
    {
        engine.prepare (released, patch, true, 48000.0);
        return playMore (blocks);
    }

    // Renders `blocks` more blocks of the same graph; the mixer's node afterwards.
    const ModuleNode& playMore (int blocks = 1)
    {
        for (int i = 0; i < blocks; ++i)
            engine.process (output, midi, -1, preview.get(), transport, inputs, extraOutputs, nullptr, false, recall);
        // The node is found by module id, so nothing depends on the order of nodes in the graph.
        for (const auto& node : engine.latestGraph()->nodes)
            if (node.moduleId == mixerId)
                return node;
        throw std::logic_error ("no mixer node");
    }

    // Reads the last sample of the most recent block; value is the left side, second the right,
    // and flag says whether the pair is stereo.
    static CableSample at (const ModuleNode& node, int port) { return nodeOutputSample (node, port, block - 1); }

    // The editor shows the mixer's panel: every display of every module.
    void showPanel()
    {
        // Call this before play: without it process gets a null preview and mixerRecord has
        // nothing to read.
        preview = std::make_unique<PreviewState>();
        preview->displayWanted.store (1);
    }

    const ModulePreviewRecord& mixerRecord() const
    {
        for (const auto& record : preview->records)
            if (record.moduleId == mixerId)
                return record;
        throw std::logic_error ("no record of the mixer");
    }
};

TEST_F (MixerHarness, AStereoCableIntoAMonoMixerKeepsItsImage)
{
    addMixer (kinds::mixer);
    setParameter ("a", 1.0f);
    connect (sourceA, mixerChannelInputs (kinds::mixer, 0).audio);
    // The sides differ, so a mixer that folded them together would show a value other than 0.2 and
    // 0.6.
    standInA = {0.2f, 0.6f, true};
    const auto out = at (play(), 0);
    EXPECT_TRUE (out.flag);
    EXPECT_FLOAT_EQ (out.value, 0.2f);
    EXPECT_FLOAT_EQ (out.second, 0.6f);
}

TEST_F (MixerHarness, EqualPowerCentreGivesEachSide0_7071)
{
    addMixer (kinds::advancedMixer);
    setParameter ("a", 1.0f);
    setParameter ("panA", 0.0f);
    setParameter ("master", 1.0f);
    connect (sourceA, mixerChannelInputs (kinds::advancedMixer, 0).audio);
    standInA = {1.0f, 1.0f, false};
    const auto& node = play();
    // At the centre each side gets the cosine of 45 degrees, 0.7071, whose squares add up to 1; a
    // linear pan would give 0.5.
    EXPECT_NEAR (at (node, 0).value, 0.70710678f, 1e-4);
    EXPECT_NEAR (at (node, 1).value, 0.70710678f, 1e-4);
}

TEST_F (MixerHarness, BalanceLeftTurnsTheRightSideDown)
{
    addMixer (kinds::stereoAdvancedMixer);
    setParameter ("levelA", 1.0f);
    setParameter ("balanceA", -0.5f);
    setParameter ("master", 1.0f);
    const auto ports = mixerChannelInputs (kinds::stereoAdvancedMixer, 0);
    connect (sourceA, ports.audio);
    // The right side comes in on its own socket from the second source, as two mono cables instead
    // of one stereo cable.
    connect (sourceB, ports.right);
    standInA = {1.0f, 1.0f, false};
    standInB = {1.0f, 1.0f, false};
    const auto& node = play();
    // Balance only turns the far side down: at -0.5 the left stays at 1 and the right becomes 1 -
    // 0.5 = 0.5.
    EXPECT_FLOAT_EQ (at (node, 0).value, 1.0f);
    EXPECT_FLOAT_EQ (at (node, 1).value, 0.5f);
}

struct CvCase
{
    float cv;
    float expected;
};

class MixerLevelCv : public MixerHarness, public ::testing::WithParamInterface<CvCase>
{
};

TEST_P (MixerLevelCv, ScalesTheChannelWithinZeroToOne)
{
    addMixer (kinds::mixer);
    setParameter ("a", 1.0f);
    const auto ports = mixerChannelInputs (kinds::mixer, 0);
    connect (sourceA, ports.audio);
    connect (sourceB, ports.levelCv);
    standInA = {0.5f, 0.5f, false};
    standInB = {GetParam().cv, GetParam().cv, false};
    EXPECT_FLOAT_EQ (at (play(), 0).value, GetParam().expected);
}

// The signal is 0.5 and the control value is limited to 0 to 1 before it multiplies: 2 acts as 1
// and gives 0.5, -1 acts as 0, and 0.5 gives 0.25.
INSTANTIATE_TEST_SUITE_P (Values, MixerLevelCv,
                          ::testing::Values (CvCase{2.0f, 0.5f}, CvCase{-1.0f, 0.0f}, CvCase{0.5f, 0.25f}));

TEST_F (MixerHarness, MasterAtZeroSilencesAndMakesMono)
{
    addMixer (kinds::stereoAdvancedMixer);
    setParameter ("levelA", 1.0f);
    setParameter ("master", 0.0f);
    connect (sourceA, mixerChannelInputs (kinds::stereoAdvancedMixer, 0).audio);
    standInA = {0.3f, 0.7f, true};
    const auto& node = play();
    for (const int port : {0, 1})
    {
        EXPECT_EQ (at (node, port).value, 0.0f);
        // The source is stereo, yet a silent output must be marked mono.
        EXPECT_FALSE (at (node, port).flag);
    }
}

TEST_F (MixerHarness, ALevelStepReaches63PercentAfter5Ms)
{
    addMixer (kinds::mixer);
    setParameter ("a", 0.0f);
    connect (sourceA, mixerChannelInputs (kinds::mixer, 0).audio);
    standInA = {1.0f, 1.0f, false};
    // Renders once with the level at 0, so the smoothing has a settled start to move away from.
    play();
    // An edit that keeps the runtime: the smoothed level moves from 0 toward 1.
    setParameter ("a", 1.0f);
    // Uses build and not play, because play would prepare the engine anew.
    engine.build (released, patch, false, std::nullopt);
    const ModuleNode* node = nullptr;
    for (int i = 0; i < 8; ++i) // 256 samples: the 240th (5 ms at 48 kHz) lies in the last block
        engine.process (output, midi, -1, nullptr, transport, inputs, extraOutputs, nullptr, false, recall);
    for (const auto& candidate : engine.latestGraph()->nodes)
        if (candidate.moduleId == mixerId)
            node = &candidate;
    ASSERT_NE (node, nullptr);
    // The node holds only its latest block. Seven blocks cover samples 0 to 223, so sample 239 is
    // at index 15 of the eighth. One time constant after the step the level is 1 - 1/e, about
    // 0.632.
    const float after5Ms = node->output (0)[239 - 7 * block];
    EXPECT_NEAR (after5Ms, 1.0 - std::exp (-1.0), 0.01);
}

TEST_F (MixerHarness, PassiveMixerSumsAtUnity)
{
    addMixer (kinds::passiveMixer);
    connect (sourceA, 0);
    connect (sourceB, 1);
    standInA = {0.25f, 0.25f, false};
    standInB = {0.5f, 0.5f, false};
    // A plain sum, 0.25 + 0.5, not divided by the number of inputs.
    EXPECT_FLOAT_EQ (at (play(), 0).value, 0.75f);
}

TEST_F (MixerHarness, CvMixerSumsAndInverts)
{
    addMixer (kinds::cvMixer);
    setParameter ("a", 1.0f);
    setParameter ("b", 1.0f);
    setParameter ("master", 1.0f);
    connect (sourceA, 0);
    standInA = {200.0f, 200.0f, false};
    const auto& node = play();
    // The sum of 200 is limited to 128, and the second output is its negative. Channel b is turned
    // up but has no cable, so it adds nothing.
    EXPECT_FLOAT_EQ (at (node, 0).value, 128.0f);
    EXPECT_FLOAT_EQ (at (node, 1).value, -128.0f);
}

TEST_F (MixerHarness, XyMixerCentreShareDependsOnItsLaw)
{
    for (const auto& [law, share] : {std::pair{0.0f, 0.25f}, std::pair{1.0f, 0.5f}})
    {
        // SetUp runs once for both laws, so the mixer and cable of the first round are removed
        // here and only the two sources stay.
        patch.modules.resize (2);
        patch.cables.clear();
        addMixer (kinds::xyMixer);
        setParameter ("mixX", 0.5f);
        setParameter ("mixY", 0.5f);
        setParameter ("level", 1.0f);
        setParameter ("law", law);
        connect (sourceA, 0);
        standInA = {1.0f, 1.0f, false};
        const auto& node = play();
        // In the middle each axis passes 0.5 under law 0 and the root of 0.5 under law 1; two axes
        // multiply to 0.25 and 0.5. Output 1 is 0.5 under both.
        EXPECT_NEAR (at (node, 0).value, share, 1e-5) << law;
        EXPECT_FLOAT_EQ (at (node, 1).value, 0.5f);
    }
}
// The panel's lights: per channel a left and a right activity value, the loudest contribution of the
// block, held with the peak decay; channels that do not exist stay dark.
TEST_F (MixerHarness, ChannelActivityShowsEachSidesContributionAndFalls)
{
    addMixer (kinds::mixer);
    setParameter ("a", 1.0f);
    setParameter ("b", 0.5f);
    connect (sourceA, mixerChannelInputs (kinds::mixer, 0).audio);
    connect (sourceB, mixerChannelInputs (kinds::mixer, 1).audio);
    standInA = {0.5f, 0.5f, false};
    standInB = {-0.5f, -0.5f, false};
    showPanel();
    const auto& node = play();
    const auto& record = mixerRecord();
    // Two entries per channel, left then right. Channel A gives 0.5 x 1; channel B gives 0.5 x 0.5
    // = 0.25, positive because activity ignores the sign.
    const std::array<float, 4> lit{0.5f, 0.5f, 0.25f, 0.25f};
    for (size_t i = 0; i < lit.size(); ++i)
        EXPECT_FLOAT_EQ (record.activity[i], lit[i]) << i;
    for (size_t i = lit.size(); i < record.activity.size(); ++i)
        EXPECT_EQ (record.activity[i], 0.0f) << i;
    // The signs count in the mix itself: 0.5 - 0.25 = 0.25.
    EXPECT_FLOAT_EQ (record.heldPeaks[0], 0.25f); // the mixed output
    // Channel B's effective level, for the panel's knob.
    EXPECT_FLOAT_EQ (node.runtime->liveValues[(size_t)node.settingsAs<MixerSettings>()->channels[1].parameter], 0.5f);

    // Goes on with playMore, since the held values must fall from the earlier block. The record
    // reference stays good because the preview is not replaced.
    standInA = standInB = {};
    playMore();
    // One block of 32 samples against a time constant of 0.18 s, 8640 samples, leaves a factor of
    // about 0.9963, so 0.5 falls to about 0.498.
    const float decay = (float)std::exp (-(double)block / (48000.0 * 0.18));
    EXPECT_NEAR (record.activity[0], 0.5f * decay, 1e-6);
    EXPECT_NEAR (record.activity[2], 0.25f * decay, 1e-6);
}

TEST_F (MixerHarness, PassiveMixerLightsEachPatchedInput)
{
    addMixer (kinds::passiveMixer);
    connect (sourceA, 0);
    connect (sourceB, 1);
    standInA = {0.25f, 0.25f, false};
    standInB = {0.2f, 0.6f, true}; // a stereo cable shows its right side
    showPanel();
    play();
    const auto& record = mixerRecord();
    EXPECT_FLOAT_EQ (record.activity[0], 0.25f);
    // One value per input here, not a left and right pair: the louder side of 0.2 and 0.6 wins.
    EXPECT_FLOAT_EQ (record.activity[1], 0.6f);
    EXPECT_EQ (record.activity[2], 0.0f); // the two-input mixer has no third socket
}

TEST_F (MixerHarness, CvMixerShowsItsProductsAndFlaggedInputs)
{
    addMixer (kinds::cvMixer);
    setParameter ("a", 0.5f);
    setParameter ("b", -1.0f);
    setParameter ("master", 1.0f);
    connect (sourceA, 0);
    connect (sourceB, 1);
    standInA = {0.4f, 0.4f, false};
    standInB = {0.2f, 0.6f, true};
    showPanel();
    play();
    const auto& record = mixerRecord();
    // Each value is input times level with its sign: 0.4 x 0.5 = 0.2 and 0.2 x -1 = -0.2. The
    // stereo input counts with its left value, not with 0.6.
    EXPECT_FLOAT_EQ (record.liveValues[0], 0.2f);
    EXPECT_FLOAT_EQ (record.liveValues[1], -0.2f);
    // Bit 1 stands for input 1, whose cable is stereo; bit 0 stays clear because input 0 is mono.
    EXPECT_EQ (record.cvMixerFlaggedMask, 0b10);
}
} // namespace
} // namespace tessivane::mixers_test
