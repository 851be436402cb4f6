/*
 * Checks the geometry of modules: the box each kind gets, where its sockets sit, and how a host
 * panel adapts to a plugin editor. Two table suites build a module from a kind, let the case's
 * shape function change its state, and compare the measured box or socket centre with literal
 * numbers. A third table asks for sockets that do not exist. Plain tests cover what depends on the
 * catalogue or must hold across a range of kinds, and they tie the tables together, since a
 * missing socket's x of 0 is what the sweep over all ports would trip on.
 */
#include "model/ModuleGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleSize.h"
#include "model/ExternalModuleState.h"
#include "model/SocketLookup.h"

#include <gtest/gtest.h>

namespace tessivane::module_geometry_test
{
namespace
{
// Sets only the id and the kind, so everything else keeps the defaults of Module. Cases that pass
// an empty shape therefore pin those defaults too: a mixer with no extra inputs must come out with
// two channels.
Module moduleOfKind (Kind kind)
{
    Module module;
    module.id = 1;
    module.kind = kind;
    return module;
}

// Builds a mask with the lowest count bits set, for example 8 gives 256 - 1 = 255. Counts of 64
// and up take their own branch because shifting a 64-bit value by its full width is undefined; a
// negative count would be undefined as well, so callers pass zero or more.
std::uint64_t usedSlots (int count)
{
    return count >= 64 ? ~0ull : (1ull << count) - 1;
}

// A box case: a module shaped by `shape`, and the box it must get.
struct BoxCase
{
    const char* name;
    Kind kind;
    // Runs after the id and kind are set and before anything is measured, so it may change any
    // other state of the module.
    std::function<void (Module&)> shape;
    BoxSize expected; // a negative height stands for the kind's catalogue height
};

// GoogleTest finds this overload through the namespace of BoxCase, so the two must stay together.
// The suite is instantiated without a name generator, which leaves only an index in the test name;
// this text is what tells a reader which case failed.
void PrintTo (const BoxCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModuleBoxes : public ::testing::TestWithParam<BoxCase>
{
};

TEST_P (ModuleBoxes, FollowKindAndInstanceState)
{
    auto module = moduleOfKind (GetParam().kind);
    GetParam().shape (module);
    // A copy, because GetParam() returns a const reference and the height may be filled in below.
    auto expected = GetParam().expected;
    if (expected.height < 0.0f)
        expected.height = (float)moduleSize (module.kind).second;
    EXPECT_EQ (moduleBoxSize (module), expected);
}

// Only the number of sockets is set. The entries themselves are default-constructed, so external
// cases can depend on counts but not on socket names or types. The counts must not be negative,
// because the cast would turn them into huge sizes.
ExternalModuleState externalWith (int inputs, int outputs)
{
    ExternalModuleState state;
    state.definition.kind = kinds::external;
    state.definition.inputs.resize ((size_t)inputs);
    state.definition.outputs.resize ((size_t)outputs);
    return state;
}

// Several rows pin a limit. Forty extra inputs widen the sequential switch by only 12 steps of 48,
// to 1088, and a snapshot count of -5 gives the same box as no used slots. An external module
// takes 64 + 48 per socket but at least 272: three sockets would need 208 and get 272, six need
// 352 and get it. One more mixer channel adds 444 - 348 = 96.
INSTANTIATE_TEST_SUITE_P (
    Kinds, ModuleBoxes,
    ::testing::Values (
        BoxCase{"MixerTwoInputs", kinds::mixer, [] (Module&) {}, {348, 332}},
        BoxCase{"MixerThreeInputs", kinds::mixer, [] (Module& m) { m.extraInputs = 1; }, {444, 332}},
        BoxCase{"StereoQuadMixerFourInputs",
                kinds::stereoAdvancedMixer,
                [] (Module& m) { m.extraInputs = 2; },
                {156 + 184 * 4, 458}},
        BoxCase{"MinimisedOscillator", kinds::oscillator, [] (Module& m) { m.minimized = true; }, {304, 122}},
        BoxCase{"MinimisedMidiIn", kinds::midiIn, [] (Module& m) { m.minimized = true; }, {272, 194}},
        BoxCase{"SnapshotSwitchUnused", kinds::snapshotSwitch, [] (Module&) {}, {432, 268}},
        BoxCase{
            "SnapshotSwitchUnusedMinimised", kinds::snapshotSwitch, [] (Module& m) { m.minimized = true; }, {432, 122}},
        BoxCase{"SnapshotSwitchEightUsed",
                kinds::snapshotSwitch,
                [] (Module& m)
                {
                    // The mask says which slots are used and the count says how many, in separate
                    // fields, so both are set to agree: eight bits and 8.
                    m.snapshotSlotMask = usedSlots (8);
                    m.snapshotSlotCount = 8;
                },
                {432, 465}},
        BoxCase{"SnapshotSwitchHostileCount",
                kinds::snapshotSwitch,
                [] (Module& m) { m.snapshotSlotCount = -5; },
                {432, 268}},
        BoxCase{"GateButtonsOne", kinds::gateButtons, [] (Module& m) { m.buttons = 1; }, {176, -1}},
        BoxCase{"GateButtonsThree", kinds::gateButtons, [] (Module& m) { m.buttons = 3; }, {332, -1}},
        BoxCase{"SequentialSwitchClampsItsGrowth",
                kinds::sequentialSwitch,
                [] (Module& m) { m.extraInputs = 40; },
                {512 + 48 * 12, -1}},
        BoxCase{"PassiveMixerClampsItsGrowth", kinds::passiveMixer, [] (Module& m) { m.extraInputs = -3; }, {272, -1}},
        BoxCase{"VisualizerGraphOnly", kinds::visualizer, [] (Module& m) { m.visualizerGraphOnly = true; }, {640, 480}},
        BoxCase{"HostKeepsItsStoredBox", kinds::host, [] (Module&) {}, {832, 680}},
        BoxCase{"HostMinimised", kinds::host, [] (Module& m) { m.minimized = true; }, {832, 150}},
        BoxCase{"TextMinimised", kinds::text, [] (Module& m) { m.minimized = true; }, {384, 31}},
        BoxCase{"CvShaper", kinds::cvShaper, [] (Module&) {}, {400, 522}},
        BoxCase{"ExternalTwoInOneOut",
                kinds::external,
                [] (Module& m) { m.externalState = std::make_shared<ExternalModuleState> (externalWith (2, 1)); },
                {272, 192}},
        BoxCase{"ExternalManySockets",
                kinds::external,
                [] (Module& m) { m.externalState = std::make_shared<ExternalModuleState> (externalWith (4, 2)); },
                {64 + 48 * 6, 192}}));

// Cases whose expected box depends on the catalogue size are checked against it here.
TEST (ModuleBoxesFromCatalogue, HeightsAndGrowthFollowThePanelSize)
{
    // The expected height is looked up by number here, not through the module's own kind as in the
    // table, so it does not depend on the module being measured.
    auto gate = moduleOfKind (kinds::gateButtons);
    gate.buttons = 3;
    EXPECT_EQ (moduleBoxSize (gate).height, (float)moduleSize (71).second);

    auto pad = moduleOfKind (kinds::bouncePad);
    pad.padSize = 300;
    const auto [width, height] = moduleSize (95);
    // A pad size of 300 must add the same 56 to both sides of the catalogue panel. Adding a float
    // literal makes both sums float, which the braces need to avoid a narrowing error.
    EXPECT_EQ (moduleBoxSize (pad), (BoxSize{width + 56.0f, height + 56.0f}));
}

TEST (ModuleBoxesFromCatalogue, FaceScaleEnlargesTheCanvasBox)
{
    auto analyzer = moduleOfKind (kinds::analyzer2107);
    // A position away from the origin, with one negative coordinate, shows that the scale enlarges
    // the box from its top left corner and leaves the position itself alone.
    analyzer.x = 100.0f;
    analyzer.y = -50.0f;
    // The size from moduleBoxSize is unscaled; moduleBox is the one that multiplies by the face
    // scale. Code that needs the area covered on the canvas has to use the latter.
    const auto size = moduleBoxSize (analyzer);
    const auto box = moduleBox (analyzer);
    EXPECT_EQ (box.getPosition(), (juce::Point<float>{100.0f, -50.0f}));
    EXPECT_FLOAT_EQ (box.getWidth(), size.width * 1.08f);
    EXPECT_FLOAT_EQ (box.getHeight(), size.height * 1.08f);
}

TEST (ModuleGeometryTables, FaceScaleAndMinimisedHeight)
{
    // Runs from one below the first kind to one past the last, so numbers outside the catalogue
    // are covered too and must get the neutral scale of 1.
    for (Kind kind = -1; kind <= kinds::count; ++kind)
    {
        const bool testEquipment = kind == kinds::trioGenerator203 || kind == kinds::analyzer2107 ||
                                   kind == kinds::filter3550 || kind == kinds::scope2 ||
                                   kind == kinds::noiseGenerator1405 || kind == kinds::sineRandom1024 ||
                                   kind == kinds::waveAnalyzer3581a || kind == kinds::lockIn124a ||
                                   kind == kinds::vuraradiz || kind == kinds::geigerCounter;
        EXPECT_FLOAT_EQ (faceScale (kind), testEquipment                       ? 1.08f
                                           : kind == kinds::euclideanSequencer ? 0.92f
                                                                               : 1.0f)
            << kind;
    }
    // The values 150, 31, 194 and 122 below also turn up as heights in the minimised box cases, so
    // a change to this table has to be carried over to those rows. A negative kind gets 122
    // instead of failing.
    EXPECT_EQ (minimizedHeight (58), 254);
    EXPECT_EQ (minimizedHeight (68), 254);
    EXPECT_EQ (minimizedHeight (69), 254);
    EXPECT_EQ (minimizedHeight (64), 150);
    EXPECT_EQ (minimizedHeight (74), 31);
    EXPECT_EQ (minimizedHeight (0), 194);
    EXPECT_EQ (minimizedHeight (1), 122);
    EXPECT_EQ (minimizedHeight (-7), 122);
}

struct SocketCase
{
    const char* name;
    Kind kind;
    std::function<void (Module&)> shape;
    // Counts from zero in the definition's list of inputs or of outputs. The two lists are
    // numbered separately, so port 0 means a different socket depending on the output flag.
    int port;
    bool output;
    juce::Point<float> centre; // a negative y counts up from the bottom of the catalogue panel
};

void PrintTo (const SocketCase& c, std::ostream* os)
{
    *os << c.name;
}

class SocketCentres : public ::testing::TestWithParam<SocketCase>
{
};

TEST_P (SocketCentres, SitWhereCablesMeetThem)
{
    auto module = moduleOfKind (GetParam().kind);
    GetParam().shape (module);
    const auto centre = socketPosition (module, GetParam().port, GetParam().output);
    auto expected = GetParam().centre;
    // The offset is added to the full catalogue height, not to the height of the module's current
    // box, so a minimised case has to give its y as a positive number.
    if (expected.y < 0.0f)
        expected.y += (float)moduleSize (module.kind).second;
    // A tolerance is used because some centres hold thirds, such as 83 / 3, that a float cannot
    // store exactly.
    EXPECT_NEAR (centre.x, expected.x, 0.001f);
    EXPECT_NEAR (centre.y, expected.y, 0.001f);
}

// Neither lambda captures anything, so the cases can share them: each case stores its own copy and
// nothing carries over from one to the next.
const auto unchanged = [] (Module&) {};
const auto minimised = [] (Module& m) { m.minimized = true; };

// Most x values are a row start plus whole cells plus half a cell. The host's two outputs end 16
// before the right edge: 832 - 16 - 2 * 48 = 720, so their centres are 744 and 792. The external
// output works the same way with one cell: 272 - 16 - 48 + 24 = 232. A single gate button centres
// its socket in the 176 wide box, at 88.
INSTANTIATE_TEST_SUITE_P (
    Kinds, SocketCentres,
    ::testing::Values (
        // Mixer, three channels: channel 2 starts at 20 + 2 * (44 * 2 + 8) = 212.
        SocketCase{
            "MixerThirdChannelAudio", kinds::mixer, [] (Module& m) { m.extraInputs = 1; }, 4, false, {234, 332 - 43}},
        SocketCase{"MixerSecondChannelLevel",
                   kinds::mixer,
                   [] (Module& m) { m.extraInputs = 1; },
                   3,
                   false,
                   {20 + 96 + 44 + 22, 332 - 43}},
        SocketCase{"MixerOutputFillsItsRow", kinds::mixer, unchanged, 0, true, {16 + 192 + 28 + 48, 332 - 43}},
        SocketCase{
            "StereoMixerRightOfChannelB", kinds::stereoMixer, unchanged, 3, false, {20 + 140 + 44 + 22, 332 - 43}},
        // Oscillator: five inputs spaced min(48, (304 - 32 - 28 - 80) / 5) = 32.8 apart, one 80 wide output.
        SocketCase{"MinimisedOscillatorInput", kinds::oscillator, minimised, 0, false, {16 + 16.4f, 79}},
        SocketCase{"MinimisedOscillatorOutput", kinds::oscillator, minimised, 0, true, {304 - 16 - 40, 79}},
        SocketCase{"GateButtonsOneButton", kinds::gateButtons, [] (Module& m) { m.buttons = 1; }, 0, true, {88, -43}},
        SocketCase{
            "GateButtonsThreeButtons", kinds::gateButtons, [] (Module& m) { m.buttons = 3; }, 2, true, {16 + 250, -43}},
        SocketCase{"HostFirstOutput", kinds::host, unchanged, 0, true, {744, 637}},
        SocketCase{"HostSecondOutput", kinds::host, unchanged, 1, true, {792, 637}},
        SocketCase{"HostFirstInput", kinds::host, unchanged, 0, false, {40, 637}},
        SocketCase{"HostFirstControlInput", kinds::host, unchanged, 6, false, {296, 637}},
        SocketCase{"MidiInNote", kinds::midiIn, unchanged, 0, true, {46, 312 + 31}},
        SocketCase{"MidiInTrigInFourthCell", kinds::midiIn, unchanged, 8, true, {16 + 180 + 30, 312 + 31}},
        SocketCase{"MidiInSecondLine", kinds::midiIn, unchanged, 4, true, {16 + 48 + 24, 384 + 31}},
        SocketCase{"MidiInMinimised", kinds::midiIn, minimised, 3, true, {40, 120 + 31}},
        SocketCase{"SnapshotSelect", kinds::snapshotSwitch, unchanged, 4, false, {385, 194 + 31}},
        SocketCase{"SnapshotFirstTrigger", kinds::snapshotSwitch, unchanged, 0, false, {16 + 83.0f / 3, 194 + 31}},
        SocketCase{"SnapshotTriggerAfterUsedSlots",
                   kinds::snapshotSwitch,
                   [] (Module& m)
                   {
                       // With eight slots used, trigger 7 is back at the x of the first cell but
                       // lower down: y is 422 against 225 when no slot is used. That difference of
                       // 197 equals the growth of the box from 268 to 465.
                       m.snapshotSlotMask = usedSlots (8);
                       m.snapshotSlotCount = 8;
                   },
                   7,
                   false,
                   {16 + 83.0f / 3, 272 + 67 + 52 + 31}},
        SocketCase{"SnapshotTriggerCountsOnlyUsedSlotsBelow",
                   kinds::snapshotSwitch,
                   [] (Module& m)
                   {
                       // Bits 1 and 3 are set, so one used slot lies below slot 3 and its trigger
                       // takes the second cell, not the fourth: 16 + 166 / 3 + 83 / 3 = 99.
                       // Counting slot 2 as well would move it one cell too far right.
                       m.snapshotSlotMask = 0b1010;
                       m.snapshotSlotCount = 2;
                   },
                   3,
                   false,
                   {16 + 166.0f / 3 + 83.0f / 3, 127 + 67 + 31}},
        SocketCase{"ExternalOutput",
                   kinds::external,
                   [] (Module& m) { m.externalState = std::make_shared<ExternalModuleState> (externalWith (2, 1)); },
                   0,
                   true,
                   {272 - 16 - 48 + 24, 192 - 43}},
        SocketCase{"ExternalSecondInput",
                   kinds::external,
                   [] (Module& m) { m.externalState = std::make_shared<ExternalModuleState> (externalWith (2, 1)); },
                   1,
                   false,
                   {16 + 48 + 24, 192 - 43}}));

// The x of the two oscillator rows comes from the generic spacing rule; y is the case above.
TEST (SocketCentresGeneric, OscillatorRowsShareTheStrip)
{
    // Oscillator: 5 inputs, 1 output, 304 wide: spacing min(48, (304 - 32 - 28 - 80) / 5) = 32.8.
    auto module = moduleOfKind (kinds::oscillator);
    const auto rows = socketRowAreas (1, false, 2, false, 4, {});
    EXPECT_FLOAT_EQ (rows.inputs.getX(), 16.0f);
    // Five cells of 32.8 make 164. The output row is placed from the right edge instead, 304 - 16
    // - 80 = 208, so its single socket is centred at 248.
    EXPECT_FLOAT_EQ (rows.inputs.getWidth(), 164.0f);
    EXPECT_FLOAT_EQ (rows.outputs.getWidth(), 80.0f);
    EXPECT_FLOAT_EQ (rows.outputs.getX(), 304.0f - 16.0f - 80.0f);
    EXPECT_FLOAT_EQ (rows.inputs.getY(), 520.0f - 74.0f);
    EXPECT_FLOAT_EQ (socketPosition (module, 2, false).x, 16.0f + 2.5f * 32.8f);
    EXPECT_FLOAT_EQ (socketPosition (module, 0, true).x, 248.0f);
}

TEST (SocketCentresGeneric, PanelOrderDiffersFromDefinitionOrder)
{
    // The filter's panel shows L, R, FREQ, RES although the definition lists L, FREQ, RES, R.
    const auto cellOf = [] (int port) { return socketPositionForKind (2, port, false, {.buttons = 4}); };
    // The width of the first cell serves as the step to the others, so the checks also require
    // these cells to be equally wide and to touch.
    const auto width = cellOf (0).getWidth();
    EXPECT_FLOAT_EQ (cellOf (3).getX(), cellOf (0).getX() + width);
    EXPECT_FLOAT_EQ (cellOf (1).getX(), cellOf (0).getX() + 2.0f * width);
    EXPECT_FLOAT_EQ (cellOf (2).getX(), cellOf (0).getX() + 3.0f * width);
}

TEST (SocketCentresGeneric, ControlOutputsComeBeforeAudioOnes)
{
    // The complex oscillator's control output is listed last but sits first, in its own 56 wide cell.
    const auto first = socketPositionForKind (84, 4, true, {.buttons = 4});
    const auto audio = socketPositionForKind (84, 0, true, {.buttons = 4});
    // The expected cells are built from the row's own corner. The test thus pins order and cell
    // size, and stays valid if the whole row moves on the panel.
    const auto row = socketRowAreas (84, false, 2, false, 4, {}).outputs;
    EXPECT_EQ (first, (juce::Rectangle<float>{row.getX(), row.getY(), 56.0f, 56.0f}));
    EXPECT_FLOAT_EQ (audio.getX(), row.getX() + 56.0f);
}

struct MissingCase
{
    const char* name;
    Kind kind;
    // Matters for kinds whose socket count follows their state, such as the mixer; the
    // oscillator's five inputs do not depend on it.
    int inputCount;
    int port;
    bool output;
};

void PrintTo (const MissingCase& c, std::ostream* os)
{
    *os << c.name;
}

class MissingSockets : public ::testing::TestWithParam<MissingCase>
{
};

// A missing socket is reported as a rectangle of all zeros, not as an error, so callers have to
// recognise it themselves.
TEST_P (MissingSockets, GiveTheEmptyCellAtTheOrigin)
{
    const auto& c = GetParam();
    EXPECT_EQ (socketPositionForKind (c.kind, c.port, c.output, {.inputCount = c.inputCount, .buttons = 4}),
               juce::Rectangle<float>());
}

// Upper limits are tested with the first port that does not exist. Two mixer channels have an
// audio and a level input each, ports 0 to 3, so 4 is missing; the oscillator has inputs 0 to 4,
// so 5 is.
INSTANTIATE_TEST_SUITE_P (Ports, MissingSockets,
                          ::testing::Values (MissingCase{"MixerPastLastChannel", kinds::mixer, 2, 4, false},
                                             MissingCase{"MixerSecondOutput", kinds::mixer, 2, 1, true},
                                             MissingCase{"NegativeInput", kinds::multimodeFilter, 2, -1, false},
                                             MissingCase{"NegativeOutput", kinds::oscillator, 2, -1, true},
                                             MissingCase{"PastLastInput", kinds::oscillator, 2, 5, false},
                                             MissingCase{"CvMixerPastLastInput", kinds::cvMixer, 2, 2, false},
                                             MissingCase{"MidiInPastLastOutput", kinds::midiIn, 2, 9, true},
                                             MissingCase{"KindWithoutInputs", kinds::audioInput, 2, 0, false}));

TEST (MissingSocketsCentre, SitsAtXZero)
{
    auto mixer = moduleOfKind (kinds::mixer);
    // Port 4 is a real socket once the mixer has a third channel, as in the first socket case.
    // Only x is compared, so callers can rely on x being 0 but on nothing about y.
    EXPECT_EQ (socketPosition (mixer, 4, false).x, 0.0f);
    EXPECT_EQ (socketPosition (mixer, -1, false).x, 0.0f);
}

TEST (SocketRows, SingleSocketRowIsEightyWideAndKindsWithoutInputsHaveNone)
{
    // Audio Input: no inputs, two outputs; Audio Output: four inputs, no outputs.
    const auto input = socketRowAreas (61, false, 2, false, 4, {});
    // JUCE calls a rectangle empty when its width or height is not positive, so this does not
    // require the row to lie at the origin.
    EXPECT_TRUE (input.inputs.isEmpty());
    EXPECT_FALSE (input.outputs.isEmpty());

    // The ADSR has two inputs and one output: its output row is the 80 wide single row.
    const auto envelope = socketRowAreas (4, false, 2, false, 4, {});
    EXPECT_FLOAT_EQ (envelope.outputs.getWidth(), 80.0f);
}

TEST (SocketRows, EveryCatalogueSocketHasACellInsideItsPanel)
{
    // Kinds and port counts come from the catalogue, so a newly added kind is checked without
    // editing this test. Modules have their default state here; grown or minimised ones are
    // covered by the tables.
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        if (kind == kinds::host || kind == kinds::external || kind == kinds::snapshotSwitch)
            continue; // placed by their own rules
        auto module = moduleOfKind (kind);
        const auto& definition = definitionOf (module);
        const auto box = moduleBoxSize (module);
        for (bool output : {false, true})
        {
            const auto count = (int)(output ? definition.outputs.size() : definition.inputs.size());
            for (int port = 0; port < count; ++port)
            {
                const auto centre = socketPosition (module, port, output);
                // The strict comparison also catches sockets the layout does not know, because
                // those are reported at x = 0.
                EXPECT_GT (centre.x, 0.0f) << kind << (output ? " out " : " in ") << port;
                EXPECT_LT (centre.x, box.width) << kind << (output ? " out " : " in ") << port;
                EXPECT_GT (centre.y, 0.0f) << kind << (output ? " out " : " in ") << port;
                EXPECT_LT (centre.y, box.height) << kind << (output ? " out " : " in ") << port;
            }
        }
    }
}

TEST (HostDisplay, FitsThePluginEditorWithinTheStoredBox)
{
    auto host = moduleOfKind (kinds::host);
    // An editor size of zero leaves the stored box as it is, which also avoids dividing by zero in
    // the scale below.
    EXPECT_EQ (fitHostDisplaySize (host, 0, 0), (BoxSize{832, 680}));

    // k = min(800 / 2000, 483 / 100) = 0.4: the width fills the box, the height keeps the 250 minimum.
    EXPECT_EQ (fitHostDisplaySize (host, 2000, 100), (BoxSize{832, 250}));

    // k = min(800 / 400, 483 / 300) = 1.61: 644 + 32 = 676 grows to 704; 483 + 197 = 680.
    const auto fitted = fitHostDisplaySize (host, 400, 300);
    // The 800 and 483 in the sums are the stored 832 x 680 less 32 for the sides and 197 for the
    // rest of the panel. The same two amounts are added back after scaling; in the case above, 100
    // * 0.4 + 197 = 237 is raised to 250.
    EXPECT_FLOAT_EQ (fitted.width, 704.0f);
    EXPECT_FLOAT_EQ (fitted.height, 680.0f);

    // The sidechain inputs push the control inputs one socket further right.
    const HostPanelFacts withSidechain{{832, 680}, true};
    // The base of 296 is the position the HostFirstControlInput case expects without a sidechain.
    EXPECT_FLOAT_EQ (socketPosition (host, 6, false, withSidechain).x, 296.0f + 48.0f);
}
} // namespace
} // namespace tessivane::module_geometry_test
