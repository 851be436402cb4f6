/*
 * Checks which runtimes, the objects that hold a module's state, survive when an edited patch is
 * built again. The tests follow one path: build a patch, note its runtimes by module and voice,
 * edit the patch, rebuild, and compare object identities rather than values. Edits that leave the
 * state valid must hand over the same object, while edits the state depends on must give a new one
 * with a higher serial. Further tests cover the buttons and gate inputs attached to a runtime, and
 * a build that throws halfway.
 */
#include "EngineTestSupport.h"
#include "catalogue/Kinds.h"
#include "model/SampleData.h"
#include "modules/performance/GateButtons.h"

#include <gtest/gtest.h>

namespace tessivane::test::runtime_reuse
{
namespace
{
// MIDI In, arpeggiator in "Chord" order, oscillator, filter, VCA, ADSR, echo and output: a voice
// whose notes come through an arpeggiator, so the arpeggiator runs per voice once the patch is
// polyphonic.
Patch arpeggiatedVoice()
{
    Patch patch;
    // The tests below refer to these modules by literal id, so renumbering one means changing them
    // too. Modules that single tests add take ids from 20 up to stay clear of these.
    addModule (patch, 1, kinds::midiIn);
    addModule (patch, 2, kinds::arpeggiator).parameters[3] = 2.0f; // Chord
    addModule (patch, 3, kinds::oscillator);
    addModule (patch, 4, kinds::multimodeFilter);
    addModule (patch, 5, kinds::vca);
    addModule (patch, 6, kinds::adsrEnvelope);
    addModule (patch, 7, kinds::tapeEcho);
    addModule (patch, 8, kinds::audioOutput);
    connect (patch, 2, 0, 3, 0); // arpeggiator NOTE -> oscillator PITCH
    connect (patch, 2, 1, 6, 0); // GATE -> ADSR
    connect (patch, 3, 0, 4, 0);
    connect (patch, 4, 0, 5, 0);
    // The envelope drives input 1 of the VCA; input 0 carries the filtered signal.
    connect (patch, 6, 0, 5, 1);
    connect (patch, 5, 0, 7, 0);
    connect (patch, 7, 0, 8, 0);
    connect (patch, 7, 1, 8, 1);
    return patch;
}

std::map<std::pair<int, int>, std::shared_ptr<GraphEngine::Runtime>>
runtimesOf (const GraphEngine::CompiledGraph* graph)
{
    // Keyed by module id and voice index: {2, 3} is voice 3 of the arpeggiator. The map shares
    // ownership of the runtimes, so an old one stays alive while it is compared and its address
    // cannot be given to a new one.
    std::map<std::pair<int, int>, std::shared_ptr<GraphEngine::Runtime>> runtimes;
    for (const auto& node : graph->nodes)
        runtimes[{node.moduleId, node.voiceIndex}] = node.runtime;
    return runtimes;
}

// State a kind's set-up would make, standing in for delay lines and filter memories.
struct MarkedState : RuntimeState
{
    explicit MarkedState (int& destroyedToUse)
        : destroyed (destroyedToUse)
    {
    }
    // Counting in the destructor lets a test notice the loss of the state without touching the
    // object.
    ~MarkedState() override { ++destroyed; }
    int& destroyed;
};

TEST (RuntimeReuse, EditingOneParameterKeepsEveryRuntime)
{
    auto patch = arpeggiatedVoice();
    PreparedEngine prepared (patch);
    const auto* before = prepared.engine.takePendingGraph();
    const auto kept = runtimesOf (before);
    int destroyed = 0;
    // The filter's own state when its kind makes one, else a marked stand-in.
    auto& filterRuntime = *before->nodes[3].runtime;
    if (!filterRuntime.hasKindState())
        filterRuntime.makeKindState<MarkedState> (destroyed);
    // Read through the base type, because the state may be the filter's own or the marked one;
    // only its address matters here.
    const auto* filterState = filterRuntime.kindStateAs<RuntimeState>();

    moduleWithId (patch, 4).parameters[0] = 1234.0f;
    const auto* after = prepared.rebuild (patch);

    // Compares keys and pointers together, so a module or voice that appeared or vanished fails as
    // well as a replaced runtime.
    EXPECT_EQ (runtimesOf (after), kept);
    EXPECT_EQ (firstNodeOf (after, 4)->parameters[0], 1234.0f);
    // The taken-over runtime's state is the very object the audio thread was using.
    EXPECT_EQ (firstNodeOf (after, 4)->runtime->kindStateAs<RuntimeState>(), filterState);
    prepared.engine.collectRetired (prepared.released);
    EXPECT_EQ (destroyed, 0);
}

TEST (RuntimeReuse, StateIsMadeOnceAndNeverReplaced)
{
    GraphEngine::Runtime runtime;
    int destroyed = 0;
    auto& first = runtime.makeKindState<MarkedState> (destroyed);
    // A second call throws instead of replacing, so a pointer taken from the first call stays
    // valid, as the next check shows.
    EXPECT_THROW (runtime.makeKindState<MarkedState> (destroyed), std::logic_error);
    EXPECT_EQ (runtime.kindStateAs<MarkedState>(), &first);
    EXPECT_EQ (destroyed, 0); // the refused second object is never even made
}

TEST (RuntimeReuse, FourVoicesGiveNewPolyphonicRuntimesButTheArpeggiatorKeepsVoiceZero)
{
    auto patch = arpeggiatedVoice();
    PreparedEngine prepared (patch);
    const auto before = runtimesOf (prepared.engine.takePendingGraph());

    // The voice count is the only edit, so whatever changes below follows from going from one
    // voice to four.
    patch.voices = 4;
    const auto* after = prepared.rebuild (patch);

    const auto* arpeggiator = firstNodeOf (after, 2);
    ASSERT_NE (arpeggiator, nullptr);
    ASSERT_EQ (arpeggiator->voices, 4);
    // Voice 0 takes over the runtime of the former single voice; voices 1 to 3 had no predecessor
    // and only need to have one.
    EXPECT_EQ (arpeggiator->runtime, before.at ({2, 0}));
    for (int voice = 1; voice < 4; ++voice)
        EXPECT_NE (firstNodeOf (after, 2, voice)->runtime, nullptr);

    // Module 2 is missing on purpose, being the exception checked above. Module 1 counts as
    // polyphonic although no cable is attached to it.
    for (const int polyphonic : {1, 3, 4, 5, 6})
    {
        ASSERT_EQ (firstNodeOf (after, polyphonic)->voices, 4) << polyphonic;
        EXPECT_NE (firstNodeOf (after, polyphonic)->runtime, before.at ({polyphonic, 0})) << polyphonic;
    }
    // Modules that stay monophonic keep theirs.
    for (const int monophonic : {7, 8})
        EXPECT_EQ (firstNodeOf (after, monophonic)->runtime, before.at ({monophonic, 0})) << monophonic;
}

// One edit, and the id of the one module that must get a new runtime because of it.
struct StateChange
{
    const char* name;
    std::function<void (Patch&)> edit;
    int module;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StateChange; without it a failure would print the raw bytes of the struct.
void PrintTo (const StateChange& change, std::ostream* out)
{
    *out << change.name;
}

// The same instance turned into another kind, as replacing a module in place would.
void replaceKind (Module& module, Kind kind)
{
    auto replacement = makeCatalogueModule (module.id, kind, module.x, module.y);
    // Without the old token the module would also count as a new instance, and the "kind" case
    // would no longer test the kind alone.
    replacement.instanceToken = module.instanceToken;
    module = replacement;
}

class FreshRuntime : public testing::TestWithParam<StateChange>
{
};

TEST_P (FreshRuntime, WhenWhatTheStateDependsOnChanges)
{
    auto patch = arpeggiatedVoice();
    addModule (patch, 20, kinds::pitchShifter).parameters[4] = 0.0f; // pitch shifter, "Live"
    addModule (patch, 21, kinds::gateButtons);                       // gate buttons
    // The data is empty but not null. The "another sample" case assigns a second empty object, so
    // the two differ in identity and not in content.
    addModule (patch, 22, kinds::samplePlayer).sampleData = std::make_shared<SampleData>();
    PreparedEngine prepared (patch);
    const auto before = runtimesOf (prepared.engine.takePendingGraph());

    GetParam().edit (patch);
    const auto after = runtimesOf (prepared.rebuild (patch));

    EXPECT_NE (after.at ({GetParam().module, 0}), before.at ({GetParam().module, 0}));
    // The serial shows that the runtime was made later, not merely that it is a different object.
    EXPECT_GT (after.at ({GetParam().module, 0})->serial, before.at ({GetParam().module, 0})->serial);
    // The other modules must keep theirs, including the uncabled ones added above. An edit may not
    // add a module or voice, since before.at would throw for its key.
    for (const auto& [key, runtime] : after)
    {
        if (key.first != GetParam().module)
        {
            EXPECT_EQ (runtime, before.at (key)) << key.first;
        }
    }
}

// The pitch shifter case edits a plain parameter, as the filter test above does, yet expects a new
// runtime: whether a parameter matters to the state depends on the kind.
INSTANTIATE_TEST_SUITE_P (
    Changes, FreshRuntime,
    testing::Values (
        StateChange{"bypass", [] (Patch& p) { moduleWithId (p, 4).bypassed = true; }, 4},
        StateChange{"new instance", [] (Patch& p) { moduleWithId (p, 6).instanceToken = 77; }, 6},
        StateChange{"kind", [] (Patch& p) { replaceKind (moduleWithId (p, 4), kinds::ironVcf); }, 4},
        StateChange{"pitch shifter mode", [] (Patch& p) { moduleWithId (p, 20).parameters[4] = 1.0f; }, 20},
        StateChange{"button count", [] (Patch& p) { moduleWithId (p, 21).buttons = 6; }, 21},
        StateChange{"another sample",
                    [] (Patch& p) { moduleWithId (p, 22).sampleData = std::make_shared<SampleData>(); }, 22},
        StateChange{"sample gone missing",
                    [] (Patch& p)
                    {
                        auto& player = moduleWithId (p, 22);
                        player.sampleData = nullptr;
                        player.samplePath = "gone.wav";
                    },
                    22}));

TEST (RuntimeReuse, GateButtonsKeepTheButtonsWhoseModeStayed)
{
    Patch patch;
    auto& buttons = addModule (patch, 1, kinds::gateButtons);
    buttons.parameters[0] = 0.0f;
    buttons.parameters[1] = 1.0f;
    PreparedEngine prepared (patch);
    // Copied, so the old buttons can still be compared after the rebuild.
    const auto before = gateButtonsOf (prepared.engine.takePendingGraph()->nodes[0]);
    ASSERT_EQ (before.size(), 4u);
    EXPECT_EQ (before[1]->mode, GateButton::toggle);
    EXPECT_EQ (before[0]->triggerLength, 240);

    auto& edited = moduleWithId (patch, 1);
    // A changed count alone gives the module a new runtime, as the "button count" case shows, so
    // buttons 0 and 2 must be carried from the old runtime into the new one. Button 1 goes from
    // mode 1 to mode 2 and is made anew.
    edited.buttons = 6;
    edited.parameters[1] = 2.0f;
    const auto& after = gateButtonsOf (prepared.rebuild (patch)->nodes[0]);
    ASSERT_EQ (after.size(), 6u);
    EXPECT_EQ (after[0], before[0]);
    EXPECT_NE (after[1], before[1]);
    EXPECT_EQ (after[1]->mode, GateButton::trigger);
    EXPECT_EQ (after[2], before[2]);
}

TEST (RuntimeReuse, GateInputsFollowTheirCableWhileTheRuntimeIsKept)
{
    auto patch = arpeggiatedVoice();
    PreparedEngine prepared (patch);
    const auto* before = prepared.engine.takePendingGraph();
    // Input 0 of the envelope is fed by the arpeggiator's gate output; at (0) throws if that cable
    // is gone.
    const auto gate = firstNodeOf (before, 6)->inputs[0].sources.at (0).gateInput;
    ASSERT_NE (gate, nullptr);

    moduleWithId (patch, 3).parameters[1] = 2.0f;
    const auto* after = prepared.rebuild (patch);
    EXPECT_EQ (firstNodeOf (after, 6)->inputs[0].sources.at (0).gateInput, gate);

    // The earlier parameter edit is still in the patch, so bypassing is the only difference from
    // the previous build. It renews the envelope's runtime, and the gate input changes with it.
    moduleWithId (patch, 6).bypassed = true;
    const auto* bypassed = prepared.rebuild (patch);
    EXPECT_NE (firstNodeOf (bypassed, 6)->inputs[0].sources.at (0).gateInput, gate);
}

TEST (RuntimeReuse, FailedBuildLeavesTheEngineAsItWas)
{
    // A plug-in that no shared_ptr owns cannot hand out a reference to itself, so scheduling its
    // load throws.
    FakeHostedPlugin unowned;

    auto patch = arpeggiatedVoice();
    PreparedEngine prepared (patch);
    // Looked at but not taken, so the same graph must still be waiting after the failed build.
    const auto* pending = prepared.engine.pendingGraph();

    auto broken = patch;
    // The aliasing constructor with an empty owner gives a pointer that is not null but owns
    // nothing, so it never deletes the local object.
    addModule (broken, 30, 64).hostedPlugin = std::shared_ptr<HostedPlugin> (std::shared_ptr<HostedPlugin>{}, &unowned);
    EXPECT_THROW (prepared.engine.build (prepared.released, broken, false, std::nullopt), std::bad_weak_ptr);

    EXPECT_EQ (prepared.engine.pendingGraph(), pending);
    EXPECT_EQ (prepared.engine.latestGraph(), pending);
    // Still the eight modules of the first build; a patch stored before the failure would have
    // nine.
    EXPECT_EQ (prepared.engine.storedPatch()->modules.size(), patch.modules.size());
}

TEST (RuntimeReuse, SerialsOnlyGrow)
{
    auto patch = arpeggiatedVoice();
    PreparedEngine prepared (patch);
    std::uint64_t highest = 0;
    for (const auto& node : prepared.engine.takePendingGraph()->nodes)
        highest = std::max (highest, node.runtime->serial);

    addModule (patch, 40, kinds::lfo);
    const auto* after = prepared.rebuild (patch);
    // The new module must lie above the highest serial of the whole first graph, not just differ
    // from it.
    EXPECT_GT (firstNodeOf (after, 40)->runtime->serial, highest);
}
} // namespace
} // namespace tessivane::test::runtime_reuse
