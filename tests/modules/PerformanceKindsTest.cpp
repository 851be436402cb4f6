// Sequential Switch, Gate Buttons, Pads, Snapshot Switch and Bounce Pad in the engine: clocked steps,
// the editor's presses and throws, and snapshot recall requests.

#include "PatchPlayer.h"

#include "modules/performance/BouncePad.h"
#include "modules/performance/GateButtons.h"
#include "modules/performance/Pads.h"
#include "modules/performance/SnapshotSwitch.h"
#include "modules/routing/SequentialSwitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tessivane::test::performance_kinds
{
namespace
{
// Renders small patches in a PatchPlayer and compares the resulting samples, or the filed recall
// requests, with exact expected values. Clocks and triggers come from the host input as one-sample
// pulses, so the index of a pulse is also where its effect is looked for. Editor actions go round
// the audio path: liveNode finds the running node, and its shared state is changed between two
// record calls. Patches are built and watched before start; record then advances the player and
// returns one port, and heard reads another watched port over the same stretch. The tuning and
// filing tests call their functions directly, with no player.
constexpr std::int32_t sourceId = 1;
constexpr std::int32_t moduleId = 2;
constexpr double rate = 48000.0;

// Host input with a one-sample pulse at each of `at` (left side), silence elsewhere.
std::vector<float> pulsesAt (int length, std::initializer_list<int> at)
{
    std::vector<float> signal ((size_t)length, 0.0f);
    // Each index has to lie in 0 .. length - 1, as operator[] doesn't check it. A repeated index
    // still leaves one pulse of 1.
    for (const int i : at)
        signal[(size_t)i] = 1.0f;
    return signal;
}

// The first clock lands on the starting step instead of leaving it: forwards begins at 0,
// backwards at 1, the last of the three inputs.
TEST (SequentialSwitch, DirectionsStepThroughTheActiveInputs)
{
    struct Case
    {
        // 0 wraps forwards, 1 wraps backwards, and 2 goes there and back without repeating the end
        // steps, as the position lists show.
        float direction;
        std::vector<float> positions; // POS after each clock (step / 2 with three inputs)
    };
    for (const auto& c :
         {Case{2.0f, {0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f}}, Case{0.0f, {0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f}},
          Case{1.0f, {1.0f, 0.5f, 0.0f, 1.0f, 0.5f, 0.0f}}})
    {
        SCOPED_TRACE (c.direction);
        // A new player for each direction, so no step position carries over from the case before.
        PatchPlayer player (rate);
        player.add (sourceId, kinds::audioInput);
        player.add (moduleId, kinds::sequentialSwitch);
        player.connect (sourceId, 0, moduleId, 4); // CLOCK
        // With three steps POS can be 0, 0.5 or 1, which floats hold exactly, so the lists can be
        // compared with ==.
        player.set (moduleId, "steps", 3.0f);
        player.set (moduleId, "direction", c.direction);
        player.watch (moduleId, 1);
        player.start();
        player.hostLeft = pulsesAt (700, {0, 100, 200, 300, 400, 500});
        const auto pos = player.record (moduleId, 1, 700);
        std::vector<float> seen;
        // Reads midway between clocks, at 50, 150 .. 550, well clear of the samples where POS
        // changes.
        for (int clock = 0; clock < 6; ++clock)
            seen.push_back (pos[(size_t)clock * 100 + 50]);
        EXPECT_EQ (seen, c.positions);
    }
}

TEST (SequentialSwitch, OutputCarriesTheSelectedInputAndTriggersOnAChange)
{
    PatchPlayer player (rate);
    player.add (sourceId, kinds::audioInput);
    player.add (moduleId, kinds::sequentialSwitch);
    player.connect (sourceId, 1, moduleId, 4); // CLOCK from the right
    // Input A has no cable and reads 0, so a level of 0.25 at the output can only come from B.
    player.connect (sourceId, 0, moduleId, 1); // B from the left
    player.watch (moduleId, 0);
    player.watch (moduleId, 2);
    player.start();
    player.hostLeft.assign (400, 0.25f);
    player.hostRight = pulsesAt (400, {10, 200});
    const auto out = player.record (moduleId, 0, 400);
    const auto trig = player.heard (moduleId, 2, 0);
    EXPECT_EQ (out[100], 0.0f);  // the first clock starts at A
    EXPECT_EQ (out[300], 0.25f); // the second moves to B
    // The trigger rises on the very sample of the second clock. One millisecond (48 samples) later
    // it is low again.
    EXPECT_EQ (trig[200], 1.0f);
    EXPECT_EQ (trig[200 + 48], 0.0f);
}

// A node's shared objects, reached the way the editor reaches them: by module id and instance token.
const ModuleNode& liveNode (PatchPlayer& player, std::int32_t id)
{
    const auto* node = player.engine.liveModuleNode (id, (std::uint64_t)id);
    EXPECT_NE (node, nullptr);
    // The id alone isn't enough to reach a node: the same id with token 999 must give null.
    // PatchPlayer's nodes carry their module id as the token, hence the cast above.
    EXPECT_EQ (player.engine.liveModuleNode (id, 999u), nullptr);
    return *node;
}

TEST (GateButtons, PressesFromTheEditorOpenTheirGatesAtTheBlocksFirstSample)
{
    PatchPlayer player (rate);
    auto& buttons = player.add (moduleId, kinds::gateButtons);
    buttons.buttons = 3;
    player.set (moduleId, "mode1", 0.0f); // momentary
    player.set (moduleId, "mode2", 1.0f); // toggle
    player.set (moduleId, "mode3", 2.0f); // trigger
    player.watch (moduleId, 0);
    player.watch (moduleId, 1);
    player.watch (moduleId, 2);
    player.start();
    // Renders a first stretch, so the clicks below fall between two blocks of a running graph.
    player.record (moduleId, 0, 64);

    const auto& gates = gateButtonsOf (liveNode (player, moduleId));
    ASSERT_EQ (gates.size(), 3u);
    for (auto& button : gates)
    {
        // No block runs between the two clicks, so both must be kept until the next one. A press
        // that only set a flag would lose the second click, and the counts below would be halved.
        pressGateButton (*button); // two quick clicks before the block
        pressGateButton (*button);
    }
    const auto momentary = player.record (moduleId, 0, 600);
    const auto toggle = player.heard (moduleId, 1, 0);
    const auto trigger = player.heard (moduleId, 2, 0);
    // Two clicks: two samples of 1; the toggle flips twice; two 5 ms pulses split by one sample.
    EXPECT_EQ (std::vector<float> (momentary.begin(), momentary.begin() + 3), (std::vector<float>{1, 1, 0}));
    // The first flip opens the gate at sample 0 and the second closes it at sample 1.
    EXPECT_EQ (std::vector<float> (toggle.begin(), toggle.begin() + 3), (std::vector<float>{1, 0, 0}));
    // 5 ms at 48 kHz are 240 samples: the first pulse fills 0 .. 239, sample 240 is the gap that
    // makes the second a new edge, and the second pulse fills 241 .. 480. Counting from 241 to the
    // end also rules out a third.
    EXPECT_EQ (std::count (trigger.begin(), trigger.begin() + 240, 1.0f), 240);
    EXPECT_EQ (trigger[240], 0.0f);
    EXPECT_EQ (std::count (trigger.begin() + 241, trigger.end(), 1.0f), 240);
    EXPECT_EQ (trigger[481], 0.0f);

    // A hold lasts until it is taken back with false, unlike a click, which opens the momentary
    // gate for one sample. The release shows at the first sample of the next record.
    holdGateButton (*gates[0], true);
    const auto held = player.record (moduleId, 0, 64);
    EXPECT_EQ (std::count (held.begin(), held.end(), 1.0f), 64);
    holdGateButton (*gates[0], false);
    EXPECT_EQ (player.record (moduleId, 0, 64)[0], 0.0f);
}

TEST (Pads, APressSendsTheSharedNoteGateAndTriggerAndThePadsOwn)
{
    PatchPlayer player (rate);
    player.add (moduleId, kinds::pads4);
    player.set (moduleId, "note2", 50.0f);
    // Port 0 is the shared note; ports 4 and 8 are the own note and trigger of the second pad.
    constexpr int gate = 1, trigger = 2, secondNote = 4, secondTrigger = 8;
    for (const int port : {0, gate, trigger, secondNote, secondTrigger})
        player.watch (moduleId, port);
    player.start();
    player.record (moduleId, 0, 64);

    auto* pads = liveNode (player, moduleId).runtime->kindStateAs<PadState>();
    ASSERT_NE (pads, nullptr);
    // Pads count from 0 here but from 1 in the parameter names, so index 1 goes with note2. The
    // note is passed in with the press.
    ASSERT_TRUE (pressPad (*pads, 1, 50.0f, 0.8f));
    auto note = player.record (moduleId, 0, 480);
    const auto gateHeard = player.heard (moduleId, gate, 0);
    const auto triggerHeard = player.heard (moduleId, trigger, 0);
    const auto padNote = player.heard (moduleId, secondNote, 0);
    const auto padTrigger = player.heard (moduleId, secondTrigger, 0);
    EXPECT_EQ (note[0], 50.0f);
    EXPECT_EQ (padNote[0], 50.0f);
    EXPECT_EQ (std::count (triggerHeard.begin(), triggerHeard.end(), 1.0f), 240); // 5 ms from sample 0
    EXPECT_EQ (triggerHeard[0], 1.0f);
    EXPECT_EQ (std::count (padTrigger.begin(), padTrigger.end(), 1.0f), 240);
    // The pad is still down, so the gate covers all 480 samples while both triggers end after 240.
    EXPECT_EQ (std::count (gateHeard.begin(), gateHeard.end(), 1.0f), 480); // held
    releasePad (*pads, 1);
    player.record (moduleId, 0, 32);
    // heard covers only the latest record, so front is the first sample after the release.
    EXPECT_EQ (player.heard (moduleId, gate, 0).front(), 0.0f);
}

// The pads tune their notes by the graph's table, or while an external master tunes each channel, by
// the channel plain notes come from (the first channel when notes come from any).
TEST (Pads, NotesFollowTheTuningOfThePadsChannel)
{
    std::array<float, 128> graphOffsets{};
    // An offset is added to the note number: 60 + 0.25 gives 60.25. Notes 61 and 62 have offset 0
    // in all the tables, so they come back unchanged whether they are mapped or not.
    graphOffsets[60] = 0.25f;
    std::array<double, 128> graphFrequencies{};
    // A frequency of 0 marks a note as left out. The others get 440 so that they count as mapped.
    graphFrequencies.fill (440.0);
    graphFrequencies[61] = 0.0; // left out by the graph's tuning
    std::array<std::array<float, 128>, 16> masterOffsets{};
    masterOffsets[0][60] = -0.5f;
    // The rows count from 0 and the channel keys from 1, so key 3 reads row 2: 60 + 0.75 = 60.75.
    // Key -1, for any channel, falls back to row 0: 60 - 0.5 = 59.5.
    masterOffsets[2][60] = 0.75f;
    std::array<std::array<double, 128>, 16> masterFrequencies{};
    for (auto& channel : masterFrequencies)
        channel.fill (440.0);
    // Only row 2 leaves out note 62, so key 3 finds it unmapped while key 1 still finds it mapped.
    masterFrequencies[2][62] = 0.0; // left out on channel 3 only

    struct Case
    {
        const char* name;
        bool master;
        std::int32_t channelKey;
        float note, expected;
        bool mapped;
    };
    const Case cases[] = {
        {"the graph's tuning", false, 3, 60.0f, 60.25f, true},
        {"the graph leaves a note out", false, 3, 61.0f, 61.0f, false},
        {"the master on the input channel", true, 3, 60.0f, 60.75f, true},
        {"the master on channel 1 for any channel", true, -1, 60.0f, 59.5f, true},
        {"left out on the pads' channel", true, 3, 62.0f, 62.0f, false},
        {"mapped on another channel", true, 1, 62.0f, 62.0f, true},
    };
    for (const auto& c : cases)
    {
        NoteInputs notes;
        notes.channelKey = c.channelKey;
        notes.tuningOffsets = &graphOffsets;
        notes.noteFrequencies = &graphFrequencies;
        // The graph's tables stay set in the master cases too, which shows that the master wins:
        // key 3 gives 60.75 and not the graph's 60.25.
        if (c.master)
        {
            notes.channelTuningOffsets = &masterOffsets;
            notes.channelNoteFrequencies = &masterFrequencies;
        }
        EXPECT_EQ (tunedPadNote (notes, c.note), c.expected) << c.name;
        EXPECT_EQ (padNoteMapped (notes, c.note), c.mapped) << c.name;
    }
}

TEST (SnapshotSwitch, RequestsFollowTheFilingRules)
{
    struct Filing
    {
        std::int32_t slot, sample;
        SnapshotRequestKind kind;
    };
    struct Case
    {
        const char* name;
        std::vector<Filing> filings;
        // The slot that has to stand once all the filings have been made in order.
        std::int32_t slot;
    };
    // A later sample beats an earlier one in whichever order they are filed. Within one sample a
    // trigger beats a select, and between two triggers the lower slot wins, so 7 then 3 at sample
    // 5 leaves 3.
    const std::vector<Case> cases{
        {"lowest slot of one sample", {{7, 5, triggerRequest}, {3, 5, triggerRequest}}, 3},
        {"latest sample", {{3, 10, triggerRequest}, {7, 20, triggerRequest}}, 7},
        {"trigger beats select", {{2, 5, selectRequest}, {7, 5, triggerRequest}, {1, 5, selectRequest}}, 7},
        {"empty slot ignored", {{9, 30, triggerRequest}, {7, 20, triggerRequest}}, 7},
        {"earlier sample dropped", {{7, 20, triggerRequest}, {3, 10, triggerRequest}}, 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SnapshotRecallExchange exchange;
        exchange.active = true;
        // One bit for each slot that holds a snapshot. Slot 9 has none, so its request at sample
        // 30 is ignored although it is the latest, and slot 7 at sample 20 stands.
        exchange.usedSlotMask = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 7);
        for (const auto& filing : c.filings)
            fileSnapshotRequest (exchange, filing.slot, filing.sample, filing.kind, 5, 55u);
        EXPECT_EQ (exchange.slot, c.slot);
        EXPECT_EQ (exchange.moduleId, 5);
    }
    SnapshotRecallExchange inactive;
    // All slots count as used here, so the refusal can only come from the exchange being inactive.
    // A slot of -1 means that nothing was requested.
    inactive.usedSlotMask = ~0ull;
    fileSnapshotRequest (inactive, 3, 0, triggerRequest, 5, 55u);
    EXPECT_EQ (inactive.slot, -1);
}

// A player whose Snapshot Switch hears the host's left side on the triggers of `slots`, with the
// exchange as the processor fills it before a block.
PatchPlayer& snapshotSwitchOn (PatchPlayer& player, std::initializer_list<int> slots, std::uint64_t used)
{
    player.add (sourceId, kinds::audioInput);
    player.add (moduleId, kinds::snapshotSwitch);
    // Port 4 is the select input and sits between the triggers, so slots from 4 up are one port
    // further on: slot 3 uses port 3 and slot 7 uses port 8.
    for (const int slot : slots)
        player.connect (sourceId, 0, moduleId, slot < 4 ? slot : slot + 1);
    player.start();
    player.recall.active = true;
    player.recall.usedSlotMask = used;
    return player;
}

// Takes back a request but keeps active and usedSlotMask. Without it, a block that files nothing
// would still show the slot of an earlier block.
void clearRequest (SnapshotRecallExchange& recall)
{
    recall.sampleIndex = recall.slot = -1;
    recall.moduleId = 0;
    recall.instanceToken = 0;
    recall.requestKind = 0;
}

TEST (SnapshotSwitch, TriggersForSlotsSevenAndThreeInOneSampleRecallThree)
{
    PatchPlayer player (rate, 32);
    snapshotSwitchOn (player, {7, 3}, (1u << 3) | (1u << 7));
    // With blocks of 32, sample 40 falls in the second block at index 40 - 32 = 8. The request has
    // to carry this index within the block, not the position in the whole signal.
    player.hostLeft = pulsesAt (64, {40});
    player.record (moduleId, 0, 32);
    EXPECT_EQ (player.recall.slot, -1); // nothing yet
    // Each record reads hostLeft from its beginning, so the part already played has to be removed.
    player.hostLeft.erase (player.hostLeft.begin(), player.hostLeft.begin() + 32);
    player.record (moduleId, 0, 32);
    EXPECT_EQ (player.recall.slot, 3);
    EXPECT_EQ (player.recall.sampleIndex, 8);
    EXPECT_EQ (player.recall.requestKind, triggerRequest);
    EXPECT_EQ (player.recall.moduleId, moduleId);
    EXPECT_EQ (player.recall.instanceToken, (std::uint64_t)moduleId);
}

TEST (SnapshotSwitch, AnInputHighFromTheStartFiresOnlyAfterGoingLow)
{
    PatchPlayer player (rate, 32);
    snapshotSwitchOn (player, {2}, 1u << 2);
    // High from the very first sample, the input shows no rise, so nothing may be requested.
    player.hostLeft.assign (32, 1.0f);
    player.record (moduleId, 0, 32);
    EXPECT_EQ (player.recall.slot, -1);
    // Samples 0 .. 4 are low and re-arm the trigger, so the pulse at sample 5 counts as a rise.
    player.hostLeft = pulsesAt (32, {5});
    player.record (moduleId, 0, 32);
    EXPECT_EQ (player.recall.slot, 2);
    EXPECT_EQ (player.recall.sampleIndex, 5);
}

TEST (SnapshotSwitch, SelectScansTheUsedSlotsInOrderWithoutWobble)
{
    PatchPlayer player (rate, 32);
    player.add (sourceId, kinds::audioInput);
    player.add (moduleId, kinds::snapshotSwitch);
    player.connect (sourceId, 0, moduleId, 4);
    player.start();
    player.recall.active = true;
    player.recall.usedSlotMask = (1u << 2) | (1u << 9) | (1u << 30);

    // A slow rise from 0 to 1 with a wobble of 0.02 around each half-way point, a block at a time.
    std::vector<std::int32_t> recalled;
    for (int block = 0; block <= 100; ++block)
    {
        const float level = (float)block / 100.0f;
        player.hostLeft.assign (32, level);
        // Even samples lie 0.02 above the level and odd ones on it, so near a switching point the
        // input crosses back and forth within one block. Without hysteresis a slot would turn up
        // more than once in the list. The clamp keeps the top at 1.
        for (size_t i = 0; i < 32; i += 2)
            player.hostLeft[i] = std::clamp (level + 0.02f, 0.0f, 1.0f);
        // Needed before each block, or the last slot would be pushed again in every block that
        // follows.
        clearRequest (player.recall);
        player.record (moduleId, 0, 32);
        if (player.recall.slot >= 0)
            recalled.push_back (player.recall.slot);
    }
    EXPECT_EQ (recalled, (std::vector<std::int32_t>{2, 9, 30}));
}

TEST (BouncePad, FrictionSlowsAThrownPuckAndItComesToRest)
{
    PatchPlayer player (rate, 64);
    player.add (moduleId, kinds::bouncePad);
    player.set (moduleId, "friction", 0.2f);
    player.watch (moduleId, 0);
    player.start();
    player.record (moduleId, 0, 64);

    auto* puck = liveNode (player, moduleId).runtime->kindStateAs<BouncePad>();
    ASSERT_NE (puck, nullptr);
    // Throws the puck from x = 0.2 at 0.5 units per second along x.
    ASSERT_TRUE (postBouncePadGesture (*puck, {0.2f, 0.5f, 0.5f, 0.0f, false}));
    // Long enough to come to rest: at friction 0.2 the speed decays by 7 x 0.2 = 1.4 per second,
    // so it falls from 0.5 to 0.005 in ln (100) / 1.4, about 3.3 s.
    const auto x = player.record (moduleId, 0, (int)(4 * rate));
    // The first sample has already moved: the speed is damped for one sample, then added to the
    // position.
    EXPECT_EQ (x[0], (float)(0.2 + 0.5 * std::exp (-7.0 * 0.2 / rate) / rate));
    // The speed after one second, from the distance covered per sample.
    const double speed = ((double)x[(size_t)rate + 1000] - (double)x[(size_t)rate - 1000]) * rate / 2000.0;
    EXPECT_NEAR (speed, 0.5 * std::exp (-1.4), 1e-3);
    // Below 0.005 units per second the puck stops where it is.
    const auto rest = player.record (moduleId, 0, 64);
    EXPECT_EQ (rest.front(), rest.back());
    // Without the stop the puck would drift towards 0.2 + 0.5 / 1.4, about 0.557, so it has to
    // rest short of that.
    EXPECT_LT (rest.back(), 0.2 + 0.5 / 1.4);
}

// The pulse lasts 5 ms, an exact half sample rounding to even (220 samples at 44.1 kHz).
TEST (BouncePad, WithoutBounceThePuckStopsAtTheFirstWallWithAPulse)
{
    for (const auto& [sampleRate, pulse] : {std::pair{48000.0, 240L}, std::pair{44100.0, 220L}})
    {
        SCOPED_TRACE (sampleRate);
        PatchPlayer player (sampleRate, 64);
        player.add (moduleId, kinds::bouncePad);
        player.set (moduleId, "friction", 0.0f);
        player.set (moduleId, "bounce", 0.0f);
        player.watch (moduleId, 0);
        player.watch (moduleId, 2);
        player.start();
        player.record (moduleId, 0, 64);
        auto* puck = liveNode (player, moduleId).runtime->kindStateAs<BouncePad>();
        // At 2 units per second without friction, the 0.1 to the wall takes 50 ms: 2,400 samples
        // at 48 kHz, 2,205 at 44.1 kHz. The 9,600 recorded leave ample room for the pulse.
        ASSERT_TRUE (postBouncePadGesture (*puck, {0.9f, 0.5f, 2.0f, 0.0f, false}));
        const auto x = player.record (moduleId, 0, 9600);
        const auto bounce = player.heard (moduleId, 2, 0);
        EXPECT_EQ (x.back(), 1.0f);
        // An exact count also shows that the puck doesn't trigger again while it stays at the
        // wall.
        EXPECT_EQ (std::count (bounce.begin(), bounce.end(), 1.0f), pulse); // one 5 ms pulse
    }
}
} // namespace
} // namespace tessivane::test::performance_kinds
