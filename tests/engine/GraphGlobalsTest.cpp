/*
 * Compiles small patches and checks the values a graph carries as a whole: tempo, voices, note
 * tables, activity flags, the cables leaving hosted plug-ins and a pending snapshot morph. Each
 * test fills a patch, lets PreparedEngine build it, and reads the graph that takePendingGraph
 * returns. Later edits go through rebuild, which collects retired graphs, builds, and takes the
 * result in one step. Several tests pair a case that must count with a similar one that must not,
 * so that an empty result means something.
 */
#include "EngineTestSupport.h"
#include "catalogue/Kinds.h"
#include "model/ExternalModuleState.h"
#include "modules/WavetableSettings.h"
#include "modules/routing/HostModule.h"
#include "wavetables/Wavetable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::test::graph_globals
{
namespace
{
TEST (GraphGlobals, TempoVoicesAndEqualTemperament)
{
    Patch patch;
    addModule (patch, 1, kinds::oscillator);
    patch.bpm = 97.5f;
    patch.voices = 3;
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();
    // The tempo can be compared exactly because 97.5 has an exact float representation.
    EXPECT_EQ (graph->tempo, 97.5);
    EXPECT_EQ (graph->voices, 3);
    EXPECT_NEAR (graph->noteFrequencies[69], 440.0, 1e-9);
    // Key 60 lies nine semitones below key 69, so it gets 440 * 2^(-9/12), about 261.63 Hz.
    EXPECT_NEAR (graph->noteFrequencies[60], 261.6255653005986, 1e-9);
    EXPECT_EQ (graph->tuningOffsets[60], 0.0f);
    EXPECT_FALSE (graph->mtsEsp);
}

TEST (GraphGlobals, ScalaTuningGivesOffsetsFromEqualTemperament)
{
    Patch patch;
    addModule (patch, 1, kinds::oscillator);
    patch.tuning.enabled = true;
    // In the Scala format the first line is a comment, then come the description, the number of
    // notes and the pitches. One note of 2/1 makes each key an octave above the one before.
    patch.tuning.scl = "! octaves.scl\nEvery key an octave\n1\n2/1\n";
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();
    EXPECT_NEAR (graph->noteFrequencies[69], 440.0, 1e-6);
    EXPECT_EQ (graph->tuningOffsets[69], 0.0f);
    EXPECT_NEAR (graph->noteFrequencies[70], 880.0, 1e-6);
    // Key 70 sounds 12 semitones above key 69, where equal temperament would put it 1 above. The
    // offset is the difference, 12 - 1 = 11 semitones.
    EXPECT_NEAR (graph->tuningOffsets[70], 11.0f, 1e-4f);
}

TEST (GraphGlobals, MtsEspTuningLeavesTheTableEqualTempered)
{
    Patch patch;
    addModule (patch, 1, kinds::oscillator);
    patch.tuning.mtsEsp = true;
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();
    ASSERT_NE (graph, nullptr);
    EXPECT_TRUE (graph->mtsEsp);
    // The patch only sets a flag for MTS-ESP. The table keeps its equal-tempered values, so key 70
    // is one semitone above 440 Hz and its offset is 0.
    EXPECT_NEAR (graph->noteFrequencies[70], 440.0 * std::pow (2.0, 1.0 / 12.0), 1e-9);
    EXPECT_EQ (graph->tuningOffsets[70], 0.0f);
}

TEST (GraphGlobals, FlagsFromActiveModules)
{
    Patch patch;
    addModule (patch, 1, kinds::midiOut);
    addModule (patch, 2, kinds::motion).parameters[0] = 0.0f; // Motion following the device
    // The reference stays valid because no module is added after this one; another push_back could
    // move the whole vector.
    auto& tilt = addModule (patch, 3, kinds::tilt);
    tilt.parameters[0] = 1.0f; // manual
    tilt.parameters[1] = 2.0f;
    tilt.parameters[3] = 0.25f;
    tilt.parameters[4] = -0.75f;
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();
    EXPECT_TRUE (graph->midiOutActive);
    EXPECT_TRUE (graph->deviceMotion);
    EXPECT_TRUE (prepared.engine.usesDeviceMotion());

    // Tilt stays active while the other two are bypassed. Since deviceMotion then turns false, a
    // Tilt set to manual does not ask for the device's motion.
    moduleWithId (patch, 1).bypassed = true;
    moduleWithId (patch, 2).bypassed = true;
    const auto* quiet = prepared.rebuild (patch);
    EXPECT_FALSE (quiet->midiOutActive);
    EXPECT_FALSE (quiet->deviceMotion);
    EXPECT_FALSE (prepared.engine.usesDeviceMotion());
}

TEST (GraphGlobals, HostCvInputsCountOnlyWhenAssignedAndPatched)
{
    Patch patch;
    // All use of this reference comes before the next addModule, which may move the modules in
    // memory.
    auto& host = addModule (patch, 1, kinds::host);
    host.hostedPlugin = FakeHostedPlugin::loaded (0);
    host.hostCvAssignments["cutoff"] = {2, false};
    host.hostCvAssignments["drive"] = {5, true};
    addModule (patch, 2, kinds::lfo);
    // The Host's control inputs start at port 6, so these cables reach control inputs 2 and 3.
    // Input 2 is assigned to cutoff, input 3 is patched but assigned to nothing, and input 5 is
    // assigned to drive but has no cable.
    connect (patch, 2, 0, 1, 6 + 2);
    connect (patch, 2, 1, 1, 6 + 3);
    addModule (patch, 3, kinds::audioOutput);
    connect (patch, 1, 0, 3, 0);
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();
    const auto* node = firstNodeOf (graph, 1);
    // Only the assignment whose input is patched drives its parameter.
    const auto* settings = node->settingsAs<HostSettings>();
    ASSERT_NE (settings, nullptr);
    ASSERT_EQ (settings->modulations.size(), 1u);
    EXPECT_EQ (settings->modulations[0].parameterId, "cutoff");
    EXPECT_EQ (settings->modulations[0].input, 2);
    EXPECT_FALSE (settings->modulations[0].bipolar);
    // Only the cable from the Host to the Audio Output counts here; the two LFO cables run into
    // the Host.
    EXPECT_EQ (graph->hostAudioCables.size(), 1u);
}

// A plug-in module with one audio and one control input, as a patch file describes it.
std::shared_ptr<ExternalModuleState> throughPlugInState()
{
    auto state = std::make_shared<ExternalModuleState>();
    state->provider = "com.test";
    state->typeId = "com.test.through";
    state->version = "1";
    state->definition.kind = kinds::external;
    state->definition.id = state->typeId;
    state->definition.name = "Through";
    // The position in this list is the port number that cables use: 0 for the audio input and 1
    // for the control input.
    state->definition.inputs = {{"In", SignalType::audio, -1, false, "in"},
                                {"Mod", SignalType::control, -1, false, "mod"}};
    state->definition.outputs = {{"Out", SignalType::audio, -1, false, "out"}};
    return state;
}

TEST (GraphGlobals, CablesIntoAnExternalModuleLeaveTheGraphAlone)
{
    Patch patch;
    auto& host = addModule (patch, 1, kinds::host);
    host.hostedPlugin = FakeHostedPlugin::loaded (0);
    addModule (patch, 2, kinds::simpleOscillator);
    addModule (patch, 3, kinds::external).externalState = throughPlugInState();
    connect (patch, 1, 0, 3, 0); // the hosted plug-in's audio
    connect (patch, 2, 0, 3, 1); // an oscillator output that nothing in the graph reads
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();
    ASSERT_NE (graph, nullptr);
    EXPECT_TRUE (graph->hostAudioCables.empty());
    // The cable is still in the patch, but the oscillator's output counts as unused because its
    // only reader is the external module.
    EXPECT_EQ (firstNodeOf (graph, 2)->outputsInUse, 0u);

    // The same cables into an Audio Output count.
    addModule (patch, 4, kinds::audioOutput);
    // The cables to the external module remain in place, so the counts of 1 below come from the
    // Audio Output alone.
    connect (patch, 1, 0, 4, 0);
    connect (patch, 2, 0, 4, 1);
    const auto* rebuilt = prepared.rebuild (patch);
    ASSERT_NE (rebuilt, nullptr);
    EXPECT_EQ (rebuilt->hostAudioCables.size(), 1u);
    EXPECT_EQ (firstNodeOf (rebuilt, 2)->outputsInUse, 1u);
}

TEST (GraphGlobals, AFeedbackCableIntoAnExternalModuleMarksNoFeedbackSource)
{
    Patch patch;
    // With a single voice the VCA could not be a polyphonic feedback source in the first place,
    // and the test would prove nothing.
    patch.voices = 4;
    addModule (patch, 1, kinds::midiIn);
    addModule (patch, 2, kinds::vca);
    addModule (patch, 3, kinds::external).externalState = throughPlugInState();
    connect (patch, 1, 0, 2, 0);
    connect (patch, 3, 0, 2, 1);
    connect (patch, 2, 0, 3, 0, true);
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();
    ASSERT_NE (graph, nullptr);
    // Guards the premise: MIDI In makes the VCA run several voices, so the list below is empty
    // because of where the feedback cable ends.
    ASSERT_GT (firstNodeOf (graph, 2)->voices, 1);
    EXPECT_TRUE (graph->polyphonicFeedbackSources.empty());
}

TEST (GraphGlobals, WavetableOscillatorGetsItsFactoryTable)
{
    Patch patch;
    // The patch names no table, so the one found below is what the build supplies by default.
    addModule (patch, 1, kinds::wavetableOscillator);
    PreparedEngine prepared (patch);
    const auto* node = firstNodeOf (prepared.engine.takePendingGraph(), 1);
    const auto* table = wavetableOf (*node);
    ASSERT_NE (table, nullptr);
    EXPECT_GE (table->frameCount(), 1);
}

TEST (GraphGlobals, DerivedOutputGain)
{
    Patch patch;
    addModule (patch, 1, kinds::audioOutput).parameters[0] = -6.0f;
    PreparedEngine prepared (patch, 48000.0);
    const auto* graph = prepared.engine.takePendingGraph();
    ASSERT_NE (graph, nullptr);
    // The level is in decibels: 10^(-6/20) is about 0.501187.
    EXPECT_NEAR (firstNodeOf (graph, 1)->outputGain, 0.501187f, 1e-6f);

    // Levels below what the knob offers arrive through modulation and snapshots.
    GraphEngine::ModuleNode node;
    node.kind = kinds::audioOutput;
    // This node was not made by a build, so it has to be told which of its parameters is the
    // output level before its gain can be derived.
    node.outputLevelParameter = moduleProcessors()[kinds::audioOutput].outputLevelParameter;
    node.parameters[0] = -100.0f;
    GraphEngine::updateModuleCoefficients (node);
    // At -100 dB the gain is exactly zero, not merely tiny. Just above that the normal formula
    // applies again: -99.9 dB gives 10^(-4.995), about 1.0115e-5.
    EXPECT_EQ (node.outputGain, 0.0f);
    node.parameters[0] = -99.9f;
    GraphEngine::updateModuleCoefficients (node);
    EXPECT_NEAR (node.outputGain, 1.0115e-5f, 1e-8f);
}

// Holds an oscillator with id 1 and a Snapshot Switch with id 2. Instance tokens equal the ids, so
// a morph names the real switch only with token 2.
class SnapshotMorphCarry : public testing::Test
{
protected:
    SnapshotMorphCarry()
    {
        addModule (patch, 1, kinds::oscillator);
        addModule (patch, 2, kinds::snapshotSwitch);
    }

    static SnapshotMorph morphFrom (std::int32_t module, std::uint64_t token)
    {
        SnapshotMorph morph;
        morph.morphTime = 250.0f;
        morph.sourceModule = module;
        morph.sourceToken = token;
        // Lets parameters 1 and 2 of module 1, the oscillator, glide. The switch has no mask and
        // therefore never does.
        morph.morphMasks[1].set (1).set (2);
        morph.version = 12;
        morph.toSlot = 3;
        return morph;
    }

    Patch patch;
};

TEST_F (SnapshotMorphCarry, RequestTravelsWithTheGraphAndStaysUntilTheNextOne)
{
    moduleWithId (patch, 2).parameters[0] = 800.0f;
    PreparedEngine prepared (patch);
    EXPECT_EQ (prepared.engine.morphRequestSerial(), 0u);

    // The token matches, so the time comes from the switch's knob, 800 ms, and the 250 ms in the
    // request is ignored.
    const auto* morphed = prepared.rebuild (patch, morphFrom (2, 2));
    EXPECT_EQ (morphed->morphSerial, 1u);
    EXPECT_EQ (prepared.engine.morphRequestSerial(), 1u);
    EXPECT_EQ (morphed->morphTimeMs, 800.0f); // the switch's own knob
    EXPECT_EQ (morphed->morphVersion, 12u);
    EXPECT_EQ (morphed->morphToSlot, 3);
    EXPECT_TRUE (firstNodeOf (morphed, 1)->morph.mayGlide (1));
    EXPECT_TRUE (firstNodeOf (morphed, 1)->morph.mayGlide (2));
    EXPECT_FALSE (firstNodeOf (morphed, 2)->morph.mayGlide());

    // An edit during the morph keeps it, minus the parameter the edit moved.
    moduleWithId (patch, 1).parameters[2] = 40.0f;
    const auto* edited = prepared.rebuild (patch);
    // A rebuild without a morph makes no new request, so the serial stays at 1 and the graph
    // carries on with the running one.
    EXPECT_EQ (edited->morphSerial, 1u);
    EXPECT_EQ (edited->morphTimeMs, 800.0f);
    EXPECT_TRUE (firstNodeOf (edited, 1)->morph.mayGlide (1));
    // The edit set parameter 2 by hand, so the morph must no longer move it. Parameter 1 was not
    // touched and may still glide.
    EXPECT_FALSE (firstNodeOf (edited, 1)->morph.mayGlide (2));
}

TEST_F (SnapshotMorphCarry, MorphTimeOfAnotherInstanceIsNotTaken)
{
    PreparedEngine prepared (patch);
    // Module 2 exists but its token is 2, not 999, so its knob is not read and the request's own
    // 250 ms stands. The source module is recorded all the same.
    const auto* morphed = prepared.rebuild (patch, morphFrom (2, 999));
    EXPECT_EQ (morphed->morphTimeMs, 250.0f);
    EXPECT_EQ (morphed->morphSourceModule, 2);
}

TEST_F (SnapshotMorphCarry, PrepareLeavesNoMorphPending)
{
    PreparedEngine prepared (patch);
    prepared.rebuild (patch, morphFrom (2, 2));
    prepared.engine.prepare (prepared.released, patch, false, 48000.0);
    // A morph is pending while the two serials differ. The rebuild above made a request, and
    // prepare must leave them equal.
    EXPECT_EQ (prepared.engine.morphTakenSerial(), prepared.engine.morphRequestSerial());
}
} // namespace
} // namespace tessivane::test::graph_globals
