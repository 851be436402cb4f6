#include "CatalogueTestSupport.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tessivane::entries_reverb_and_effect_test
{
namespace
{
using namespace test;

// Sockets written compactly: "NAME:a" audio, "NAME:cN" control driving parameter N, "NAME:e" event
// driving none, "NAME:eN" event driving parameter N; separated by spaces, in port order.
juce::String socketSignature (const std::vector<SocketDefinition>& sockets)
{
    juce::StringArray parts;
    for (auto& socket : sockets)
    {
        const char* type = socket.type == SignalType::audio ? "a" : socket.type == SignalType::control ? "c" : "e";
        parts.add (socket.name + ":" + type +
                   (socket.parameterIndex >= 0 ? juce::String (socket.parameterIndex) : juce::String()));
    }
    return parts.joinIntoString (" ");
}

//==============================================================================
struct EffectRecordCase
{
    Kind kind;
    size_t position;
    const char* id;
    const char* name;
    const char* shortLabel;
    std::uint32_t colour;
    const char* inputs;
    size_t parameterCount;
    const char* descriptionEnd;
};

void PrintTo (const EffectRecordCase& c, std::ostream* os)
{
    *os << c.id;
}

class EffectRecord : public ::testing::TestWithParam<EffectRecordCase>
{
};

TEST_P (EffectRecord, HasItsIdentitySocketsAndPlace)
{
    const auto& c = GetParam();
    const auto& record = findModuleDefinition (c.kind, 0, false);
    ASSERT_EQ (record.kind, c.kind);
    EXPECT_EQ (&moduleCatalogue()[c.position], &record);
    EXPECT_EQ (record.id, c.id);
    EXPECT_EQ (record.name, c.name);
    EXPECT_EQ (record.category, "Effects");
    EXPECT_EQ (record.shortLabel, c.shortLabel);
    EXPECT_EQ (record.colour, c.colour);
    EXPECT_EQ (socketSignature (record.inputs), c.inputs);
    EXPECT_EQ (socketSignature (record.outputs), "L:a R:a");
    EXPECT_EQ (record.parameters.size(), c.parameterCount);
    EXPECT_TRUE (record.description.endsWith (c.descriptionEnd)) << record.description;
    for (auto* sockets : {&record.inputs, &record.outputs})
        for (auto& socket : *sockets)
            EXPECT_FALSE (socket.noteSource) << socket.name;
}

INSTANTIATE_TEST_SUITE_P (
    ReverbAndEffect, EffectRecord,
    ::testing::Values (EffectRecordCase{kinds::resonator, 27, "resonator", "Resonator", "RES", 0xFFD4BD80,
                                        "L:a R:a SIZE:c0 DENS:c1 BRIGHT:c2", 8,
                                        "transient excitation and stereo chorus."},
                       EffectRecordCase{kinds::roomReverb, 28, "room-reverb", "Room Reverb", "ROOM", 0xFF8ED6BE,
                                        "L:a R:a MIX:c5", 6, "its dimensions and reflections."},
                       EffectRecordCase{kinds::hallReverb, 29, "hall-reverb", "Hall Reverb", "HALL", 0xFFB4A1F2,
                                        "L:a R:a MIX:c6 REV:e7", 8, "playable reverse swells."},
                       EffectRecordCase{kinds::springReverb, 30, "spring-reverb", "Spring Reverb", "SPRING", 0xFFBCB8B0,
                                        "L:a R:a DISP:c2 DAMP:c3", 7, "length sets the decay."},
                       EffectRecordCase{kinds::bassMono, 36, "imager", "Bass Mono", "BASS MONO", 0xFF8ACBC7, "L:a R:a",
                                        1, "or patch L alone for dual mono."},
                       EffectRecordCase{kinds::diffuser, 74, "diffuser", "Diffuser", "SPACE", 0xFFA6C6DF,
                                        "L:a R:a SIZE:c0 DECAY:c1 FREEZE:e5", 6, "and a patchable freeze."},
                       EffectRecordCase{kinds::waveshaper, 25, "waveshaper", "Waveshaper", "SHAPE", 0xFFEDA889,
                                        "L:a R:a DRIVE:c0 FOLD:c1", 6, "with asymmetric harmonics."},
                       EffectRecordCase{kinds::diode, 26, "diode", "Diode", "DIODE", 0xFFE9AB77, "L:a R:a DRIVE:c0", 3,
                                        "an adjustable RC cutoff."},
                       EffectRecordCase{kinds::flanger, 31, "flanger", "Flanger", "FLANGE", 0xFFDFBE76,
                                        "L:a R:a RATE:c0 DEPTH:c1 REGEN:c2", 11, "bipolar regeneration and tone."},
                       EffectRecordCase{kinds::chorus, 33, "chorus", "Chorus", "CHORUS", 0xFFA8C7E9,
                                        "L:a R:a RATE:c0 MIX:c4", 5, "variable rate and analog noise."},
                       EffectRecordCase{kinds::phaser, 34, "phaser", "Phaser", "PHASE", 0xFF9FB6EB,
                                        "L:a R:a RATE:c0 DEPTH:c1 FB:c2", 8, "soft-saturating bipolar feedback."},
                       EffectRecordCase{kinds::limiter, 35, "limiter", "Limiter", "LIMIT", 0xFFE6B781, "L:a R:a", 3,
                                        "A lone L input feeds both channels."},
                       EffectRecordCase{kinds::decimator, 73, "decimator", "Decimator", "BITS", 0xFFE0BA8F,
                                        "L:a R:a RATE:c0 BITS:c1 JITTER:c2", 8, "From lo-fi grit to synced steps."},
                       EffectRecordCase{kinds::ringModulator, 75, "ring-modulator", "Ring Modulator", "RING",
                                        0xFFD7A0BD, "L:a R:a RATE:c0 BIAS:c1 CARRIER:a", 8,
                                        "or any patched audio source."},
                       EffectRecordCase{kinds::frequencyShifter, 76, "frequency-shifter", "Frequency Shifter", "FREQ",
                                        0xFF83D9D0, "L:a R:a SHIFT:c0 REGEN:c1 MIX:c2", 3,
                                        "A SHIFT input of +1 adds 1 kHz. A lone L input "
                                        "feeds both channels."},
                       EffectRecordCase{kinds::pitchShifter, 77, "pitch-shifter", "Pitch Shifter", "PITCH", 0xFFA9B8F7,
                                        "L:a R:a TRANSPOSE:c0 MIX:c3 SHIFT:c5 FINE:c1", 6,
                                        "A SHIFT input of +1 adds 12 semitones to Formant Shift."},
                       EffectRecordCase{kinds::cassette, 91, "cassette", "Cassette", "TAPE", 0xFFE2AD87,
                                        "L:a R:a WOBBLE:c1 MIX:c4 NOISE:c3 DRIVE:c2 RATE:c5", 6,
                                        "A lone L input feeds both channels."},
                       EffectRecordCase{kinds::granularFx, 100, "granular-fx", "Granular FX", "GRN FX", 0xFFA9D6CA,
                                        "L:a R:a TIME:c0 SIZE:c1 DENS:c2 TUNE:c3 MIX:c8 FREEZE:e", 9,
                                        "Patch L alone to feed both channels."}),
    [] (const auto& info) { return testNameOf (info.param.id); });

//==============================================================================
class EffectParameter : public ::testing::TestWithParam<ParameterCase>
{
};

TEST_P (EffectParameter, MatchesItsRow)
{
    expectParameter (recordWithId (GetParam().record), GetParam());
}

// The longer menus, named so that each row keeps to one line.
const juce::StringArray resonatorMaterials{"Pipes", "Plate",   "Glass",    "Wood",   "Stone",
                                           "Gong",  "Springs", "Membrane", "Ceramic"};

INSTANTIATE_TEST_SUITE_P (
    ReverbAndEffect, EffectParameter,
    ::testing::Values (
        ParameterCase{"resonator", 4, "material", "Material", "", 0, 8, 1, false, false, resonatorMaterials},
        ParameterCase{"room-reverb", 1, "shape", "Shape", "x", 0.65f, 1.65f, 1, false, false, {}},
        ParameterCase{"room-reverb", 3, "decay", "Decay", "s", 0.3f, 2.8f, 0.95f, true, false, {}},
        ParameterCase{"hall-reverb", 4, "preDelay", "Pre-Delay", "ms", 0, 250, 18, false, false, {}},
        ParameterCase{"hall-reverb", 7, "direction", "Direction", "", 0, 1, 0, false, false, {"Forward", "Reverse"}},
        ParameterCase{"spring-reverb", 0, "springs", "Springs", "", 1, 6, 3, false, true, {}},
        ParameterCase{"spring-reverb", 6, "noise-envelope", "Noise Envelope", "", 0, 1, 1, false, false, {"Off", "On"}},
        ParameterCase{"imager", 0, "cutoff", "Mono Below", "Hz", 20, 500, 120, true, false, {}},
        ParameterCase{"diffuser", 5, "freeze", "Freeze", "", 0, 1, 0, false, false, {"Off", "Hold"}},
        ParameterCase{
            "diode", 1, "diodeType", "Diode Type", "", 0, 3, 0, false, false, {"1N4148", "1N4002", "1N34", "BAT54"}},
        ParameterCase{"flanger", 2, "feedback", "Regen", "%", -1, 1, 0.25f, false, false, {}},
        ParameterCase{"flanger", 4, "center", "Centre", "%", 0, 1, 0.5f, false, false, {}},
        ParameterCase{"chorus", 1, "mode", "Mode", "", 0, 2, 0, false, false, {"I", "II", "I+II"}},
        ParameterCase{"phaser", 4, "stages", "Stages", "", 1, 16, 8, false, true, {}},
        ParameterCase{"limiter", 1, "ceiling", "Ceiling", "dB", -24, 0, -1, false, false, {}},
        ParameterCase{"decimator", 0, "rate", "Rate", "Hz", 0.02f, 48000, 8000, true, false, {}},
        ParameterCase{"frequency-shifter", 0, "shift", "Shift", "Hz", -5000, 5000, 50, true, false, {}},
        ParameterCase{"frequency-shifter", 1, "feedback", "Regen", "%", -0.95f, 0.95f, 0, false, false, {}},
        ParameterCase{"pitch-shifter", 0, "transpose", "Transpose", "st", -24, 24, 0, false, true, {}},
        ParameterCase{"pitch-shifter", 4, "mode", "Mode", "", 0, 2, 0, false, false, {"Live", "Quality", "Balanced"}},
        ParameterCase{"cassette", 5, "wobbleRate", "Rate", "x", 0.25f, 4, 1, true, false, {}},
        ParameterCase{"granular-fx", 3, "tune", "Tune", "st", -24, 24, 0, false, false, {}},
        ParameterCase{"granular-fx", 8, "mix", "Mix", "%", 0, 1, 0.5f, false, false, {}}));

//==============================================================================
// The tempo-synced effects keep the Free/Sync switch and its division side by side at fixed
// places: the engine and the macro rate pairs look the switch up by index.
struct SyncPairCase
{
    Kind kind;
    int syncIndex;
    float defaultDivision;
};

void PrintTo (const SyncPairCase& c, std::ostream* os)
{
    *os << "kind" << c.kind;
}

class EffectSyncPair : public ::testing::TestWithParam<SyncPairCase>
{
};

TEST_P (EffectSyncPair, SitsAtTheSwitchIndexWithTheDivisionAfterIt)
{
    const auto& c = GetParam();
    const auto& parameters = findModuleDefinition (c.kind, 0, false).parameters;
    ASSERT_EQ (parameters.size(), (size_t)c.syncIndex + 2) << "the pair closes the list";

    const auto& sync = parameters[(size_t)c.syncIndex];
    EXPECT_EQ (sync.id, "sync");
    EXPECT_EQ (sync.name, "Sync");
    EXPECT_EQ (sync.choices, juce::StringArray ("Free", "Sync"));
    EXPECT_EQ (sync.defaultValue, 0.0f);

    const auto& division = parameters[(size_t)c.syncIndex + 1];
    EXPECT_EQ (division.id, "division");
    EXPECT_EQ (division.name, "Rate");
    EXPECT_EQ (division.unit, "");
    EXPECT_EQ (division.choices, noteDivisionTexts());
    EXPECT_EQ (division.minimum, 0.0f);
    EXPECT_EQ (division.maximum, 20.0f);
    EXPECT_EQ (division.defaultValue, c.defaultDivision);
    EXPECT_FALSE (division.logarithmic);
    EXPECT_FALSE (division.integer);

    // The free-running rate the switch replaces is parameter 0.
    EXPECT_EQ (parameters.front().id, "rate");
}

INSTANTIATE_TEST_SUITE_P (ReverbAndEffect, EffectSyncPair,
                          ::testing::Values (SyncPairCase{kinds::flanger, 9, 3}, SyncPairCase{kinds::phaser, 6, 3},
                                             SyncPairCase{kinds::decimator, 6, 14},
                                             SyncPairCase{kinds::ringModulator, 6, 8}));
} // namespace
} // namespace tessivane::entries_reverb_and_effect_test
