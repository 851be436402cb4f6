/*
 * Checks the functions that build module definitions, by comparing what they make with tables of
 * literal values. A map from record id to builder feeds a cache, and the parameterised tests take
 * their record from that cache to check its shape, its parameters by index and its sockets by
 * port. Loops then check the generated patterns, such as default taps, pins and melodies, that
 * would take too many rows. Other tests call the shared makers and the list builders directly. The
 * last test compares the built records with the catalogue's own copies, which ties the tables
 * above to what the catalogue serves.
 */
#include "catalogue/DefinitionBuilders.h"
#include "CatalogueTestSupport.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace tessivane::definition_builders_test
{
namespace
{
using namespace test;

using Builder = std::function<void (ModuleDefinition&)>;

// Starts from a default-constructed definition, so a field that the builder leaves alone shows its
// default in the checks.
ModuleDefinition build (const Builder& builder)
{
    ModuleDefinition definition;
    builder (definition);
    return definition;
}

// The whole-record builders by the id of the record each makes.
const std::map<std::string, Builder>& builders()
{
    // The pads and motion builders take more arguments than the shared signature allows, so
    // lambdas fix the kind, and for pads the id, of each variant.
    static const std::map<std::string, Builder> all{
        {"midi-range", buildMidiRangeDefinition},
        {"random-notes", buildRandomNotesDefinition},
        {"quantizer", buildQuantizerDefinition},
        {"tap-echo", buildTapEchoDefinition},
        {"pads-4", [] (ModuleDefinition& d) { buildPadsDefinition (d, 68, "pads-4"); }},
        {"pads-8", [] (ModuleDefinition& d) { buildPadsDefinition (d, 69, "pads-8"); }},
        {"pads", [] (ModuleDefinition& d) { buildPadsDefinition (d, 58, "pads"); }},
        {"pin-sequencer-4030", buildPinSequencerDefinition},
        {"step-sequencer", buildStepSequencerDefinition},
        {"pattern-builder", buildPatternBuilderDefinition},
        {"euclidean", buildEuclideanDefinition},
        {"tilt", [] (ModuleDefinition& d) { buildMotionDefinition (d, kinds::tilt); }},
        {"motion", [] (ModuleDefinition& d) { buildMotionDefinition (d, kinds::motion); }},
        {"cv-shaper", buildCvShaperDefinition},
    };
    return all;
}

// Builds a record on first request and hands out the same one afterwards. References stay valid
// while later records are added, because std::map does not move its elements. An id without a
// builder throws std::out_of_range from at(), which fails the test that asked. The cache has no
// lock, so call this from the test thread only.
const ModuleDefinition& built (const std::string& id)
{
    static std::map<std::string, ModuleDefinition> cache;
    auto found = cache.find (id);
    if (found == cache.end())
        found = cache.emplace (id, build (builders().at (id))).first;
    return found->second;
}

// ---- Shared makers ------------------------------------------------------------------------------

TEST (DivisionParameter, HoldsTheTwentyOneDivisionsLongestFirst)
{
    // The default is an index into the menu, not a length: 14 selects "1/16".
    const auto division = makeSyncDivisionParameter (14, "Rate");
    EXPECT_EQ (division.id, "division");
    EXPECT_EQ (division.name, "Rate");
    EXPECT_TRUE (division.unit.isEmpty());
    EXPECT_EQ (division.defaultValue, 14.0f);
    EXPECT_EQ (division.minimum, 0.0f);
    EXPECT_EQ (division.maximum, 20.0f);
    EXPECT_FALSE (division.logarithmic);
    EXPECT_FALSE (division.integer);
    ASSERT_EQ (division.choices.size(), 21);
    EXPECT_EQ (division.choices[0], "8/1");
    EXPECT_EQ (division.choices[14], "1/16");
    EXPECT_EQ (division.choices[20], "1/64");
    EXPECT_EQ (division.choices, noteDivisionTexts());

    // Lengths are counted in quarter notes, so "8/1" is 32 and "1/4", at index 8, is 1. A triplet
    // is two thirds of its plain length: "1/8T" is 0.5 * 2/3 = 1/3. Strictly falling values prove
    // that dotted and triplet lengths are sorted in among the plain ones, with no two equal.
    const auto& beats = noteDivisionBeats();
    for (size_t i = 1; i < beats.size(); ++i)
        EXPECT_LT (beats[i], beats[i - 1]) << division.choices[(int)i];
    EXPECT_EQ (beats[0], 32.0);
    EXPECT_EQ (beats[8], 1.0);
    EXPECT_EQ (beats[13], 1.0 / 3.0);
    EXPECT_EQ (beats[19], 1.0 / 12.0);
    EXPECT_EQ (beats[20], 0.0625);

    // A null name is accepted and gives an empty name.
    EXPECT_TRUE (makeSyncDivisionParameter (3, nullptr).name.isEmpty());
}

TEST (SyncModeParameter, DefaultFollowsTheFlag)
{
    for (bool sync : {false, true})
    {
        // Only the default follows the flag; the id, name and choices must be the same for both
        // values.
        const auto mode = makeSyncModeParameter (sync);
        EXPECT_EQ (mode.id, "sync");
        EXPECT_EQ (mode.name, "Sync");
        EXPECT_EQ (mode.choices, juce::StringArray ({"Free", "Sync"}));
        EXPECT_EQ (mode.defaultValue, sync ? 1.0f : 0.0f);
        EXPECT_EQ (mode.maximum, 1.0f);
    }
}

TEST (SmallMakers, OffsetAndHostCvNames)
{
    // The whole parameter is compared at once, so a change to any compared field shows up here.
    // The range is stored as -1 to 1 although the unit is a percentage.
    EXPECT_EQ (makeOffsetParameter(), (Parameter{"offset", "Offset", "%", -1.0f, 1.0f, 0.0f, false, {}, false}));
    // The argument counts from zero and the label from one.
    EXPECT_EQ (makeCvInputName (0), "CV 1");
    EXPECT_EQ (makeCvInputName (7), "CV 8");
}

TEST (DefinitionCopy, IsIndependentOfItsSource)
{
    const auto& source = built ("tap-echo");
    // Plain auto drops the reference and makes a real copy. With auto& the edits below would not
    // compile, since the cached record is const and shared with the other tests.
    auto copy = source;
    EXPECT_EQ (copy, source);
    copy.parameters[0].defaultValue = 1.0f;
    copy.outputs.front().name = "X";
    // These are the values the record was built with, so a copy that shared its lists with the
    // source would fail here.
    EXPECT_FLOAT_EQ (source.parameters[0].defaultValue, 0.375f);
    EXPECT_EQ (source.outputs.front().name, "L");
}

// ---- Whole records: identity and shape ----------------------------------------------------------

class BuiltRecordShape : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P (BuiltRecordShape, HasItsIdentityAndListLengths)
{
    const auto& c = GetParam();
    const auto& definition = built (c.record);
    // expectShape does not look at the id, so it is checked separately.
    EXPECT_EQ (definition.id, c.record);
    expectShape (definition, c);
}

// The lengths follow from the layouts. Pads have three common outputs, then a note and a trigger
// for each pad: 3 + 2 * 4 = 11, 3 + 2 * 8 = 19 and 3 + 2 * 16 = 35. The pin sequencer has 6
// leading parameters, 4 * 16 pins and four groups of 4 lane settings, 86 in all. The name function
// replaces the dashes in ids, which GoogleTest does not allow in test names.
INSTANTIATE_TEST_SUITE_P (Builders, BuiltRecordShape,
                          ::testing::Values (ShapeCase{"midi-range", 53, "RANGE", 0xFFE3C7A5, 3, 3, 19},
                                             ShapeCase{"random-notes", 54, "RND", 0xFFE3C7A5, 2, 4, 27},
                                             ShapeCase{"quantizer", 48, "QNT", 0xFFD8C18C, 1, 2, 18},
                                             ShapeCase{"tap-echo", 15, "TAPS", 0xFFD8B578, 4, 2, 42},
                                             ShapeCase{"pads-4", 68, "PADS", 0xFFE3B4C9, 0, 11, 4},
                                             ShapeCase{"pads-8", 69, "PADS", 0xFFE3B4C9, 0, 19, 8},
                                             ShapeCase{"pads", 58, "PADS", 0xFFE3B4C9, 0, 35, 16},
                                             ShapeCase{"pin-sequencer-4030", 56, "4030", 0xFFCDC5AE, 1, 5, 86},
                                             ShapeCase{"step-sequencer", 10, "SEQ", 0xFFE5BD80, 4, 3, 72},
                                             ShapeCase{"pattern-builder", 101, "CV SEQ", 0xFFDFAC85, 3, 2, 25},
                                             ShapeCase{"euclidean", 11, "EUC", 0xFF8DD5BD, 6, 4, 41},
                                             ShapeCase{"tilt", 93, "TILT", 0xFFB8CBB6, 0, 3, 6},
                                             ShapeCase{"motion", 94, "MOTION", 0xFFB8CBB6, 0, 6, 9},
                                             ShapeCase{"cv-shaper", 103, "CV SHAPE", 0xFFB6A8E8, 1, 1, 21}),
                          [] (const auto& info) { return testNameOf (info.param.record); });

// ---- Parameters that documents, snapshots and processors address by index -----------------------

class BuiltParameter : public ::testing::TestWithParam<ParameterCase>
{
};

// Inserting or moving a parameter in a builder shifts each one after it, and the rows past that
// point fail. New parameters therefore belong at the end of a record's list.
TEST_P (BuiltParameter, SitsAtItsIndexWithItsRangeAndDefault)
{
    expectParameter (built (GetParam().record), GetParam());
}

// The longer menus, named so that each row keeps to one line.
const juce::StringArray scaleNames{"Chromatic", "Major",      "Minor",      "Dorian", "Mixolydian",
                                   "Lydian",    "Major Pent", "Minor Pent", "Custom"};
// Seven names make a range of 0 to 6, because a choice parameter stores the position in its menu.
const juce::StringArray pulseShapes{"Gate",      "Trigger",    "Ratchet 2",  "Ratchet 4",
                                    "Sine Ping", "Metal Tick", "Noise Click"};
// The order matters, since the stored preset number is the position here: 0 is Linear, 4 is Invert
// and 5 is Custom.
const juce::StringArray curvePresets{"Linear", "Ease In", "Ease Out", "S-Curve", "Invert", "Custom"};

// The rows pick the first and last members of repeated groups and the places where a layout
// breaks. In the step sequencer, notes 1 to 8 sit at 5 to 12, but notes 9 to 32 continue at 23 to
// 46, after the first gates, the sync mode and the division. Gates 9 to 32 follow at 47 to 70 and
// the host switch comes last at 71. A division's default is again a menu index, so 9 on the tap
// echo is "1/8D".
INSTANTIATE_TEST_SUITE_P (
    Builders, BuiltParameter,
    ::testing::Values (
        ParameterCase{"midi-range", 0, "noteMin", "Note Min", "note", 0, 127, 0, false, true},
        ParameterCase{"midi-range", 6, "key0", "C", "", 0, 1, 1, false, false, {"Off", "On"}},
        ParameterCase{"midi-range", 17, "key11", "B", "", 0, 1, 1, false, false, {"Off", "On"}},
        ParameterCase{"midi-range", 18, "selection", "Selected Notes", "", 0, 1, 0, false, false, {"Keep", "Reject"}},
        ParameterCase{"random-notes", 0, "rate", "Rate", "Hz", 0.02f, 40, 4, true, false},
        ParameterCase{"random-notes", 1, "noteMin", "Note Min", "note", 0, 127, 48, false, true},
        ParameterCase{"random-notes", 2, "noteMax", "Note Max", "note", 0, 127, 84, false, true},
        ParameterCase{"random-notes", 3, "transpose", "Transpose", "st", -48, 48, 0, false, true},
        ParameterCase{"random-notes", 4, "velocityMin", "Velocity Min", "", 1, 127, 64, false, true},
        ParameterCase{"random-notes", 5, "velocityMax", "Velocity Max", "", 1, 127, 112, false, true},
        ParameterCase{"random-notes", 8, "key1", "C#", "", 0, 1, 1, false, false, {"Off", "On"}},
        ParameterCase{"random-notes", 20, "width", "Gate Length", "%", 0.05f, 0.95f, 0.5f, false, false},
        ParameterCase{"random-notes", 22, "seed", "Seed", "", 1, 999, 1, false, true},
        ParameterCase{"random-notes", 23, "sync", "Sync", "", 0, 1, 1, false, false, {"Free", "Sync"}},
        ParameterCase{"random-notes", 24, "division", "Rate", "", 0, 20, 11, false, false, noteDivisionTexts()},
        ParameterCase{"random-notes", 25, "host", "Clock", "", 0, 1, 1, false, false, {"Free", "Host"}},
        ParameterCase{"random-notes", 26, "silence", "Silence", "%", 0, 1, 0, false, false},
        ParameterCase{"quantizer", 0, "root", "Root", "", 0, 11, 0, false, false, pitchClassNames()},
        ParameterCase{"quantizer", 1, "scale", "Scale", "", 0, 8, 1, false, false, scaleNames},
        ParameterCase{"quantizer", 5, "span", "Span", "st", 1, 96, 24, false, true},
        ParameterCase{"quantizer", 6, "note0", "C", "", 0, 1, 1, false, false, {"Off", "On"}},
        ParameterCase{"quantizer", 17, "note11", "B", "", 0, 1, 1, false, false, {"Off", "On"}},
        ParameterCase{"tap-echo", 0, "time", "Time", "s", 0.02f, 4, 0.375f, true, false},
        ParameterCase{"tap-echo", 4, "length", "Taps", "", 1, 16, 16, false, true},
        ParameterCase{"tap-echo", 7, "level", "Level", "dB", -24, 6, -3, false, false},
        ParameterCase{"tap-echo", 8, "tap1", "Tap 1", "%", 0, 1, 0.8f, false, false},
        ParameterCase{"tap-echo", 16, "tap9", "Tap 9", "%", 0, 1, 0.6f, false, false},
        ParameterCase{"tap-echo", 17, "tap10", "Tap 10", "%", 0, 1, 0, false, false},
        ParameterCase{"tap-echo", 24, "sync", "Sync", "", 0, 1, 0, false, false, {"Free", "Sync"}},
        ParameterCase{"tap-echo", 25, "division", "Time", "", 0, 20, 9, false, false, noteDivisionTexts()},
        ParameterCase{"tap-echo", 41, "panFlip16", "Tap 16 Pan Flip", "", 0, 1, 0, false, false, {"Normal", "Flip"}},
        ParameterCase{"pads-4", 3, "note4", "Pad 4", "note", 0, 127, 39, false, true},
        ParameterCase{"pads", 15, "note16", "Pad 16", "note", 0, 127, 51, false, true},
        ParameterCase{"step-sequencer", 1, "length", "Length", "", 1, 32, 16, false, true},
        ParameterCase{"step-sequencer", 5, "note1", "Step 1", "note", 24, 96, 60, false, true},
        ParameterCase{"step-sequencer", 12, "note8", "Step 8", "note", 24, 96, 62, false, true},
        ParameterCase{"step-sequencer", 13, "gate1", "Gate 1", "", 0, 1, 1, false, false, {"Rest", "On"}},
        ParameterCase{"step-sequencer", 21, "sync", "Sync", "", 0, 1, 1, false, false, {"Free", "Sync"}},
        ParameterCase{"step-sequencer", 22, "division", "Rate", "", 0, 20, 14, false, false, noteDivisionTexts()},
        ParameterCase{"step-sequencer", 23, "note9", "Step 9", "note", 24, 96, 60, false, true},
        ParameterCase{"step-sequencer", 24, "note10", "Step 10", "note", 24, 96, 62, false, true},
        ParameterCase{"step-sequencer", 46, "note32", "Step 32", "note", 24, 96, 62, false, true},
        ParameterCase{"step-sequencer", 70, "gate32", "Gate 32", "", 0, 1, 1, false, false, {"Rest", "On"}},
        ParameterCase{"step-sequencer", 71, "host", "Host", "", 0, 1, 1, false, false, {"Free", "Host"}},
        ParameterCase{"pin-sequencer-4030", 0, "timeA", "Time A", "ms", 10, 10000, 125, true, true},
        ParameterCase{"pin-sequencer-4030", 3, "timeD", "Time D", "ms", 10, 10000, 500, true, true},
        ParameterCase{"pin-sequencer-4030", 5, "width", "Decay", "%", 0.1f, 0.9f, 0.5f, false, false},
        ParameterCase{"pin-sequencer-4030", 6, "pinA1", "Pin A1", "", 0, 1, 1, false, false, {"Out", "In"}},
        ParameterCase{"pin-sequencer-4030", 69, "pinD16", "Pin D16", "", 0, 1, 0, false, false, {"Out", "In"}},
        ParameterCase{"pin-sequencer-4030", 70, "pulseA", "Pulse A", "", 0, 6, 0, false, false, pulseShapes},
        ParameterCase{"pin-sequencer-4030", 74, "syncA", "Sync A", "", 0, 1, 0, false, false, {"Free", "Sync"}},
        ParameterCase{"pin-sequencer-4030", 78, "divisionA", "Division A", "", 0, 20, 14, false, false,
                      noteDivisionTexts()},
        ParameterCase{"pin-sequencer-4030", 81, "divisionD", "Division D", "", 0, 20, 5, false, false,
                      noteDivisionTexts()},
        ParameterCase{"pin-sequencer-4030", 85, "levelD", "Level D", "%", 0, 1, 1, false, false},
        ParameterCase{"pattern-builder", 1, "length", "Steps", "", 1, 16, 16, false, true},
        ParameterCase{"pattern-builder", 4, "sync", "Sync", "", 0, 1, 0, false, false, {"Free", "Sync"}},
        ParameterCase{"pattern-builder", 5, "division", "Rate", "", 0, 20, 14, false, false, noteDivisionTexts()},
        ParameterCase{"pattern-builder", 6, "host", "Host", "", 0, 1, 0, false, false, {"Free", "Host"}},
        ParameterCase{"pattern-builder", 7, "step1", "Step 1", "", -1, 1, 0, false, false},
        ParameterCase{"pattern-builder", 22, "step16", "Step 16", "", -1, 1, 0, false, false},
        ParameterCase{"pattern-builder", 23, "glide", "Glide", "s", 0, 1, 0, true, false},
        ParameterCase{"pattern-builder", 24, "offset", "Offset", "%", -1, 1, 0, false, false},
        ParameterCase{"euclidean", 2, "hits", "Hits", "", 0, 32, 5, false, true},
        ParameterCase{"euclidean", 3, "rotate", "Offset", "", 0, 31, 0, false, true},
        ParameterCase{"euclidean", 6, "sync", "Sync", "", 0, 1, 1, false, false, {"Free", "Sync"}},
        ParameterCase{"euclidean", 8, "note1", "Step 1", "note", 24, 96, 60, false, true},
        ParameterCase{"euclidean", 12, "note5", "Step 5", "note", 24, 96, 69, false, true},
        ParameterCase{"euclidean", 39, "note32", "Step 32", "note", 24, 96, 62, false, true},
        ParameterCase{"euclidean", 40, "host", "Host", "", 0, 1, 1, false, false, {"Free", "Host"}},
        ParameterCase{"tilt", 0, "source", "Source", "", 0, 1, 1, false, false, {"Device", "Manual"}},
        ParameterCase{"tilt", 2, "smoothing", "Smooth", "ms", 0, 500, 30, false, false},
        ParameterCase{"tilt", 3, "x", "X", "%", -1, 1, 0, false, false},
        ParameterCase{"tilt", 5, "z", "Z", "%", -1, 1, 0, false, false},
        ParameterCase{"motion", 1, "depth", "Depth", "%", 0, 4, 1, false, false},
        ParameterCase{"motion", 5, "accelZ", "Accel Z", "%", -1, 1, 0, false, false},
        ParameterCase{"motion", 6, "gyroX", "Gyro X", "%", -1, 1, 0, false, false},
        ParameterCase{"cv-shaper", 0, "range", "Range", "", 0, 1, 1, false, false, {"Unipolar", "Bipolar"}},
        ParameterCase{"cv-shaper", 1, "preset", "Preset", "", 0, 5, 0, false, false, curvePresets},
        ParameterCase{"cv-shaper", 2, "pointCount", "Point Count", "", 2, 9, 2, false, true},
        ParameterCase{"cv-shaper", 3, "pointX1", "Point 1 Input", "", 0, 1, 0, false, false},
        ParameterCase{"cv-shaper", 5, "pointX2", "Point 2 Input", "", 0, 1, 1, false, false},
        ParameterCase{"cv-shaper", 6, "pointY2", "Point 2 Output", "", 0, 1, 1, false, false},
        ParameterCase{"cv-shaper", 20, "pointY9", "Point 9 Output", "", 0, 1, 0, false, false}));

// ---- Sockets ------------------------------------------------------------------------------------

class BuiltSocket : public ::testing::TestWithParam<SocketCase>
{
};

// The port is the socket's place in its own list, so input 0 and output 0 of one record are
// different sockets.
TEST_P (BuiltSocket, SitsAtItsPort)
{
    expectSocket (built (GetParam().record), GetParam());
}

// Short names that keep the socket rows to one line; the equaliser, snapshot and multi-output
// tests below use them too.
constexpr auto audio = SignalType::audio;
constexpr auto control = SignalType::control;
constexpr auto event = SignalType::event;

// The number after the signal type is the parameter the socket drives, or -1 for none. HITS drives
// parameter 2 of the euclidean record, "hits", and OFFSET drives 3, whose id is "rotate". On the
// pads the note outputs begin at port 3 and the triggers follow them, so N16 is 3 + 15 = 18 and T1
// is 3 + 16 = 19. With four pads T4 is 3 + 4 + 3 = 10.
INSTANTIATE_TEST_SUITE_P (Builders, BuiltSocket,
                          ::testing::Values (SocketCase{"midi-range", false, 0, "NOTE", control, -1, false},
                                             SocketCase{"midi-range", true, 0, "NOTE", control, -1, true},
                                             SocketCase{"random-notes", false, 1, "RESET", event, -1, false},
                                             SocketCase{"random-notes", true, 0, "NOTE", control, -1, true},
                                             SocketCase{"random-notes", true, 3, "CLOCK", event, -1, false},
                                             SocketCase{"quantizer", true, 0, "NOTE", control, -1, true},
                                             SocketCase{"quantizer", true, 1, "TRIG", event, -1, false},
                                             SocketCase{"tap-echo", false, 1, "R", audio, -1, false},
                                             SocketCase{"tap-echo", false, 2, "TIME", control, 0, false},
                                             SocketCase{"tap-echo", false, 3, "TAIL", control, 1, false},
                                             SocketCase{"pads", true, 0, "NOTE", control, -1, true},
                                             SocketCase{"pads", true, 2, "TRIG", event, -1, false},
                                             SocketCase{"pads", true, 18, "N16", control, -1, true},
                                             SocketCase{"pads", true, 19, "T1", event, -1, false},
                                             SocketCase{"pads-4", true, 6, "N4", control, -1, true},
                                             SocketCase{"pads-4", true, 10, "T4", event, -1, false},
                                             SocketCase{"step-sequencer", false, 3, "PITCH", control, -1, false},
                                             SocketCase{"step-sequencer", true, 0, "NOTE", control, -1, true},
                                             SocketCase{"pin-sequencer-4030", true, 4, "MIX", audio, -1, false},
                                             SocketCase{"euclidean", false, 3, "HITS", control, 2, false},
                                             SocketCase{"euclidean", false, 4, "OFFSET", control, 3, false},
                                             SocketCase{"euclidean", false, 5, "PITCH", control, -1, false},
                                             SocketCase{"euclidean", true, 3, "NOTE", control, -1, true},
                                             SocketCase{"pattern-builder", true, 0, "CV", control, -1, false},
                                             SocketCase{"motion", true, 3, "GYRO X", control, -1, false},
                                             SocketCase{"tilt", true, 2, "Z", control, -1, false},
                                             SocketCase{"cv-shaper", false, 0, "IN", control, -1, false}));

// ---- Generated patterns -------------------------------------------------------------------------

TEST (TapEcho, OnlyTapsOneFourSevenNineAndThirteenSoundByDefault)
{
    // Tap numbers start at one and their levels at index 8, so tap n is at 7 + n: tap 1 at 8 and
    // tap 16 at 23.
    const auto& parameters = built ("tap-echo").parameters;
    std::vector<int> sounding;
    for (int tap = 1; tap <= 16; ++tap)
        if (parameters[(size_t)(7 + tap)].defaultValue > 0.0f)
            sounding.push_back (tap);
    // Comparing the whole list catches a tap that sounds when it should not, as well as one that
    // is missing.
    EXPECT_EQ (sounding, (std::vector<int>{1, 4, 7, 9, 13}));
}

TEST (PinSequencer, PinPatternPerLane)
{
    const auto& parameters = built ("pin-sequencer-4030").parameters;
    // One list for each lane, A to D, with steps counted from one. The first three lanes are
    // regular; the fourth is not, so no simple rule can stand in for its list.
    const std::vector<std::vector<int>> expectedStepsIn{
        {1, 5, 9, 13}, {3, 7, 11, 15}, {1, 3, 5, 7, 9, 11, 13, 15}, {1, 8, 11}};
    for (int lane = 0; lane < 4; ++lane)
    {
        std::vector<int> stepsIn;
        // Pins begin at index 6 and run lane by lane, 16 to a lane. Step 16 of the last lane is 6
        // + 16 * 3 + 16 - 1 = 69, the place of pinD16 in the table above.
        for (int step = 1; step <= 16; ++step)
            if (parameters[(size_t)(6 + 16 * lane + step - 1)].defaultValue == 1.0f)
                stepsIn.push_back (step);
        EXPECT_EQ (stepsIn, expectedStepsIn[(size_t)lane]) << "lane " << lane;
    }
}

TEST (StepSequencer, NoteDefaultsRepeatTheEightNoteFigure)
{
    // Eight notes repeated four times fill the 32 steps, so step 9 starts again at 60 and step 32
    // ends on 62.
    constexpr int melody[]{60, 62, 64, 67, 69, 67, 64, 62};
    const auto& step = built ("step-sequencer").parameters;
    const auto& euclidean = built ("euclidean").parameters;
    for (int k = 0; k < 32; ++k)
    {
        // The step sequencer keeps its notes in two runs: k = 7 is at 12, while k = 8 jumps to 23.
        // The id check below proves that the formula lands on a note and not on a gate. The
        // euclidean record keeps all 32 in one run from index 8.
        const auto stepIndex = (size_t)(k < 8 ? k + 5 : k + 15);
        EXPECT_EQ (step[stepIndex].id, "note" + juce::String (k + 1));
        EXPECT_EQ (step[stepIndex].defaultValue, (float)melody[k % 8]) << k;
        EXPECT_EQ (euclidean[(size_t)k + 8].defaultValue, (float)melody[k % 8]) << k;
    }
}

TEST (StepFactories, AppendOneParameterEach)
{
    ModuleDefinition definition;
    // The step argument counts from zero, so 9 makes "note10". Its default is the figure's entry 9
    // % 8 = 1, which is 62.
    makeStepNoteParameter (definition, 9);
    makeStepGateParameter (definition, 0);
    ASSERT_EQ (definition.parameters.size(), 2u);
    EXPECT_EQ (definition.parameters[0].id, "note10");
    EXPECT_EQ (definition.parameters[0].name, "Step 10");
    EXPECT_EQ (definition.parameters[0].defaultValue, 62.0f);
    EXPECT_EQ (definition.parameters[1].id, "gate1");
    EXPECT_EQ (definition.parameters[1].name, "Gate 1");
    EXPECT_EQ (definition.parameters[1].choices, juce::StringArray ({"Rest", "On"}));
    EXPECT_EQ (definition.parameters[1].defaultValue, 1.0f);
}

TEST (RandomNotes, KeepsMidiRangeListsAndColourAndShiftsParametersByOne)
{
    const auto& range = built ("midi-range");
    const auto& random = built ("random-notes");
    EXPECT_EQ (random.colour, range.colour);
    EXPECT_EQ (random.category, "Sequencing");
    // The random-notes record puts its rate first and then repeats the range parameters in order,
    // so "key0" moves from index 6 to 7. Only ids are compared, because a default may differ:
    // noteMin is 0 in one record and 48 in the other.
    for (size_t i = 0; i < range.parameters.size(); ++i)
        EXPECT_EQ (random.parameters[i + 1].id, range.parameters[i].id);
    // The outputs are not shifted. The extra CLOCK output comes after the three shared ones, so
    // those keep their ports.
    for (size_t i = 0; i < range.outputs.size(); ++i)
        EXPECT_EQ (random.outputs[i], range.outputs[i]);
}

TEST (Pads, ShareEverythingButKindIdAndPadLists)
{
    const auto& four = built ("pads-4");
    // The four-pad record is the smallest, so its parameter list must be a prefix of the larger
    // ones. Pad 4, for example, has the same note, 39, in all three sizes.
    for (auto* other : {"pads-8", "pads"})
    {
        const auto& pads = built (other);
        EXPECT_EQ (pads.name, four.name);
        EXPECT_EQ (pads.category, four.category);
        EXPECT_EQ (pads.description, four.description);
        EXPECT_EQ (pads.colour, four.colour);
        for (size_t i = 0; i < four.parameters.size(); ++i)
            EXPECT_EQ (pads.parameters[i], four.parameters[i]);
    }
}

// ---- Lists for records the catalogue writes itself ----------------------------------------------

TEST (GraphicEq, BandsAreLabelledByCentreWithGainThenQ)
{
    // This builder fills a bare parameter list and not a whole definition, so it has no entry in
    // the builder map.
    std::vector<Parameter> parameters;
    buildGraphicEqParameters (parameters);
    ASSERT_EQ (parameters.size(), 20u);
    const char* labels[]{"31.5 Hz", "63 Hz", "125 Hz", "250 Hz", "500 Hz",
                         "1 kHz",   "2 kHz", "4 kHz",  "8 kHz",  "16 kHz"};
    // All ten gains come first and the ten Q values after them, so band n, counted from zero, has
    // its gain at n and its Q at n + 10. The ids count from one: index 15 is "q6".
    for (int band = 0; band < 10; ++band)
    {
        const auto& gain = parameters[(size_t)band];
        const auto& q = parameters[(size_t)band + 10];
        EXPECT_EQ (gain.id, "gain" + juce::String (band + 1));
        EXPECT_EQ (gain.name, labels[band]);
        EXPECT_EQ (gain.unit, "dB");
        EXPECT_EQ (gain.minimum, -24.0f);
        EXPECT_EQ (gain.maximum, 24.0f);
        EXPECT_FALSE (gain.logarithmic);
        EXPECT_EQ (q.id, "q" + juce::String (band + 1));
        EXPECT_EQ (q.name, juce::String (labels[band]) + " Q");
        EXPECT_TRUE (q.unit.isEmpty());
        EXPECT_EQ (q.minimum, 0.25f);
        EXPECT_EQ (q.maximum, 12.0f);
        // The square root is taken in double and then rounded to float. The comparison is exact,
        // so the builder's default has to come out as the same float.
        EXPECT_EQ (q.defaultValue, (float)std::sqrt (2.0));
        EXPECT_TRUE (q.logarithmic);
    }
}

TEST (ParametricEq, InputsDriveTheirBandsParameters)
{
    // The two lists are built apart but depend on each other, because an input stores the index of
    // the parameter it drives. Reordering either list alone breaks the link that this test
    // follows.
    std::vector<SocketDefinition> inputs;
    std::vector<Parameter> parameters;
    buildParametricEqInputs (inputs);
    buildParametricEqParameters (parameters);
    // Two audio inputs and three controls for each of four bands make 14. Three values and a
    // bypass for each band make 16 parameters.
    ASSERT_EQ (inputs.size(), 14u);
    ASSERT_EQ (parameters.size(), 16u);
    EXPECT_EQ (inputs[0], (SocketDefinition{"L", audio, -1, false, {}}));
    EXPECT_EQ (inputs[1], (SocketDefinition{"R", audio, -1, false, {}}));
    EXPECT_EQ (inputs[9].name, "3 GAIN");
    EXPECT_EQ (parameters[(size_t)inputs[9].parameterIndex].id, "gain3");
    const char* roles[]{"FREQ", "GAIN", "Q"};
    const char* ids[]{"frequency", "gain", "q"};
    for (int band = 1; band <= 4; ++band)
        for (int role = 0; role < 3; ++role)
        {
            // Controls start after the audio pair and go in threes. Band 3 GAIN is 2 + 3 * 2 + 1 =
            // 9, the input looked at by hand above.
            const auto& input = inputs[(size_t)(2 + 3 * (band - 1) + role)];
            EXPECT_EQ (input.name, juce::String (band) + " " + roles[role]);
            EXPECT_EQ (input.type, control);
            // An index of -1 would become a huge number in the cast below, so the test stops
            // before using it.
            ASSERT_GE (input.parameterIndex, 0);
            EXPECT_EQ (parameters[(size_t)input.parameterIndex].id, ids[role] + juce::String (band));
        }
    constexpr float frequencies[]{120.0f, 500.0f, 2200.0f, 10000.0f};
    for (int band = 0; band < 4; ++band)
    {
        // Each band's frequency, gain and Q stand together, so band 3 begins at index 6.
        const auto& frequency = parameters[(size_t)(3 * band)];
        EXPECT_EQ (frequency.name, "Band " + juce::String (band + 1) + " Frequency");
        EXPECT_EQ (frequency.defaultValue, frequencies[band]);
        EXPECT_TRUE (frequency.logarithmic);
        EXPECT_EQ (frequency.minimum, 20.0f);
        EXPECT_EQ (frequency.maximum, 20000.0f);
        const auto& q = parameters[(size_t)(3 * band + 2)];
        EXPECT_EQ (q.minimum, 0.1f);
        EXPECT_EQ (q.maximum, 10.0f);
        EXPECT_EQ (q.defaultValue, 1.0f);
        // The bypass switches are not stored with their bands but follow all twelve values, at 12
        // to 15.
        const auto& bypass = parameters[(size_t)(12 + band)];
        EXPECT_EQ (bypass.id, "bypass" + juce::String (band + 1));
        EXPECT_EQ (bypass.name, "Band " + juce::String (band + 1) + " Bypass");
        EXPECT_EQ (bypass.defaultValue, 0.0f);
        EXPECT_EQ (bypass.choices, juce::StringArray ({"Active", "Bypassed"}));
    }
    EXPECT_EQ (parameters[11].id, "q4");
    EXPECT_EQ (parameters[11].name, "Band 4 Q");
}

TEST (SnapshotSwitchInputs, SelectSitsBetweenTheFourthAndFifthTrigger)
{
    const auto inputs = buildSnapshotSwitchInputs();
    // Sixty-four triggers and one SELECT.
    ASSERT_EQ (inputs.size(), 65u);
    // SELECT interrupts the numbering. Up to TRIG 4 a trigger's port is its number less one; from
    // TRIG 5 on the port equals the number, so TRIG 64 is at port 64.
    EXPECT_EQ (inputs[4], (SocketDefinition{"SELECT", control, -1, false, {}}));
    EXPECT_EQ (inputs[0].name, "TRIG 1");
    EXPECT_EQ (inputs[3].name, "TRIG 4");
    EXPECT_EQ (inputs[5].name, "TRIG 5");
    EXPECT_EQ (inputs[64].name, "TRIG 64");
    // Port 4 is left out because SELECT is a control signal, compared whole above.
    for (size_t port = 0; port < inputs.size(); ++port)
        if (port != 4)
        {
            EXPECT_EQ (inputs[port].type, event) << port;
            EXPECT_EQ (inputs[port].parameterIndex, -1) << port;
        }
}

TEST (MultiOutInputs, PairsThenLevelAndPan)
{
    const auto inputs = buildMultiOutInputs();
    // Nine stereo pairs take ports 0 to 17, and the two controls follow.
    ASSERT_EQ (inputs.size(), 20u);
    EXPECT_EQ (inputs[0].name, "Main L");
    EXPECT_EQ (inputs[1].name, "Main R");
    // The first pair is called Main and the second starts at 2, so pair n has its left side at 2 *
    // (n - 1) and its right side one above: "9 R" is at 17.
    EXPECT_EQ (inputs[2].name, "2 L");
    EXPECT_EQ (inputs[17].name, "9 R");
    for (size_t port = 0; port < 18; ++port)
    {
        EXPECT_EQ (inputs[port].type, audio) << port;
        EXPECT_EQ (inputs[port].parameterIndex, -1) << port;
    }
    // LEVEL and PAN drive parameters 0 and 1, unlike the audio ports, which drive none.
    EXPECT_EQ (inputs[18], (SocketDefinition{"LEVEL", control, 0, false, {}}));
    EXPECT_EQ (inputs[19], (SocketDefinition{"PAN", control, 1, false, {}}));
}

// ---- The catalogue's copies ---------------------------------------------------------------------

TEST (BuiltEntries, CatalogueHoldsWhatTheBuildersMake)
{
    // The kinds are written as numbers, so renumbering a kind fails here even if the builder and
    // the catalogue change together.
    const std::map<Kind, std::string> madeBy{
        {53, "midi-range"},     {54, "random-notes"},     {48, "quantizer"}, {15, "tap-echo"},
        {68, "pads-4"},         {69, "pads-8"},           {58, "pads"},      {56, "pin-sequencer-4030"},
        {10, "step-sequencer"}, {101, "pattern-builder"}, {11, "euclidean"}, {93, "tilt"},
        {94, "motion"},         {103, "cv-shaper"}};
    // Searches by kind and gives null when there is no match. findModuleDefinition would not do
    // here, because it answers an unknown kind with the first record and would hide a missing
    // entry.
    const auto catalogueRecord = [] (Kind kind) -> const ModuleDefinition*
    {
        // The loop variable must be a reference, because the pointer returned has to point into
        // the catalogue and not at a copy that ends with the loop.
        for (auto& definition : moduleCatalogue())
            if (definition.kind == kind)
                return &definition;
        return nullptr;
    };
    for (auto& [kind, builder] : madeBy)
    {
        const auto* record = catalogueRecord (kind);
        // Stop on a missing record before the next line dereferences it.
        ASSERT_NE (record, nullptr) << kind;
        // Whole definitions are compared, so fields that the tables above leave out, such as the
        // category, must agree as well.
        EXPECT_EQ (*record, built (builder)) << builder;
    }

    // The sized kinds are held at their smallest size.
    EXPECT_EQ (*catalogueRecord (kinds::sequentialSwitch), sequentialSwitchDefinitions().front());
    // Gate buttons are held with four buttons, from a builder that accepts one to eight.
    EXPECT_EQ (*catalogueRecord (kinds::gateButtons), gateButtonsDefinition (4));
    EXPECT_EQ (*catalogueRecord (kinds::passiveMixer), passiveMixerDefinitions().front());
    EXPECT_EQ (*catalogueRecord (kinds::cvMixer), cvMixerDefinition (2, false));
    // These four mixer kinds are held as the third entry of their list of definitions, not the
    // first, so adding an entry at the front of that list would change which one the catalogue
    // must hold.
    for (Kind mixer : {7, 26, 59, 60})
        EXPECT_EQ (*catalogueRecord (mixer), mixerDefinitions (mixer)[2]) << mixer;
}
} // namespace
} // namespace tessivane::definition_builders_test
