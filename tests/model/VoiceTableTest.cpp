/*
 * Exercises the table of voice counts, which is indexed by a module's position in the patch and
 * not by its id. Voices start at seed modules, follow the cables, and stop at kinds or modes that
 * run a single voice. Seeds and stops are tested apart: the seed cases have no cables and read
 * entry 0, while the stop cases wire a MIDI In to the module in question and read entry 1. The
 * rest covers unwired patches, the end of the table and feedback loops.
 */
#include "model/VoiceTable.h"
#include "model/DefaultPatches.h"

#include <gtest/gtest.h>

namespace tessivane::voice_table_test
{
namespace
{
// Leaves the source by its output 0. The flag in an endpoint is true for an output and false for
// an input.
Cable wire (int fromModule, int toModule, int toPort = 0)
{
    return {{fromModule, 0, true}, {toModule, toPort, false}, false};
}

// MIDI In -> Oscillator -> Tape Echo, with four voices.
Patch chain()
{
    Patch patch;
    patch.voices = 4;
    patch.modules = {makeCatalogueModule (1, kinds::midiIn, 0, 0), makeCatalogueModule (2, kinds::oscillator, 0, 0),
                     makeCatalogueModule (3, kinds::tapeEcho, 0, 0)};
    patch.cables = {wire (1, 2), wire (2, 3)};
    return patch;
}

std::vector<int> firstEntries (const Patch& patch, size_t count)
{
    // Kept in a local because both iterators must come from the same table. The count must not
    // exceed the table's size.
    const auto table = computeVoiceTable (patch);
    return {table.begin(), table.begin() + (std::ptrdiff_t)count};
}

TEST (VoiceTable, PolyphonySpreadsFromNoteSourceAndStopsAtEffects)
{
    // The echo is fed by a four-voice oscillator and still gets 1, so the voices are not passed
    // into it.
    EXPECT_EQ (firstEntries (chain(), 3), (std::vector<int>{4, 4, 1}));
}

TEST (VoiceTable, MonoModuleStopsTheSpread)
{
    auto patch = chain();
    patch.modules.push_back (makeCatalogueModule (4, kinds::vca, 0, 0)); // VCA after the oscillator
    patch.cables.push_back (wire (2, 4));
    patch.modules[1].voiceMode = VoiceMode::mono;
    // The mono oscillator drops to 1 itself and hands nothing on, so the VCA behind it stays at 1
    // too, although the MIDI In still has 4.
    EXPECT_EQ (firstEntries (patch, 4), (std::vector<int>{4, 1, 1, 1}));
}

struct SeedCase
{
    const char* name;
    Kind kind;
    VoiceMode mode;
    // Written to parameter 3 whatever the kind. It matters for the arpeggiator cases, where 2
    // selects the chord setting and 1 the upward one.
    float parameter3;
    // Whether the module starts polyphony by itself, with nothing wired to it.
    bool seeds;
};

void PrintTo (const SeedCase& c, std::ostream* os)
{
    *os << c.name;
}

class VoiceSeeds : public ::testing::TestWithParam<SeedCase>
{
};

TEST_P (VoiceSeeds, DecideWhereVoicesStart)
{
    const auto& c = GetParam();
    Patch patch;
    patch.voices = 6;
    auto source = makeCatalogueModule (1, c.kind, 0, 0);
    source.voiceMode = c.mode;
    source.parameters[3] = c.parameter3;
    // A second module keeps the "every module is a seed" shortcut out of the way.
    patch.modules = {source, makeCatalogueModule (2, kinds::noise, 0, 0)};
    // There are no cables, so a 6 can only come from the module being a seed; 1 is what any other
    // module gets.
    EXPECT_EQ (computeVoiceTable (patch)[0], c.seeds ? 6 : 1);
}

// Mono mode overrides kinds that would otherwise seed, polyphonic mode turns an oscillator into a
// seed, and the output and host kinds stay single even when set to polyphonic.
INSTANTIATE_TEST_SUITE_P (
    Kinds, VoiceSeeds,
    ::testing::Values (SeedCase{"MidiInAutomatic", kinds::midiIn, VoiceMode::automatic, 0, true},
                       SeedCase{"MidiInMono", kinds::midiIn, VoiceMode::mono, 0, false},
                       SeedCase{"MpeControls", kinds::mpeControls, VoiceMode::automatic, 0, true},
                       SeedCase{"ArpeggiatorChord", kinds::arpeggiator, VoiceMode::automatic, 2, true},
                       SeedCase{"ArpeggiatorUp", kinds::arpeggiator, VoiceMode::automatic, 1, false},
                       SeedCase{"ArpeggiatorChordMono", kinds::arpeggiator, VoiceMode::mono, 2, false},
                       SeedCase{"OscillatorPolyphonic", kinds::oscillator, VoiceMode::polyphonic, 0, true},
                       SeedCase{"OscillatorAutomatic", kinds::oscillator, VoiceMode::automatic, 0, false},
                       SeedCase{"OutputNeverEvenPolyphonic", kinds::audioOutput, VoiceMode::polyphonic, 0, false},
                       SeedCase{"HostNever", kinds::host, VoiceMode::polyphonic, 0, false}));

struct StopCase
{
    const char* name;
    Kind kind;
    // Decides the outcome for the gate buttons: 4 stops the voices and 0 lets them in. The filter
    // takes voices with the same value 4.
    int buttons;
    bool receives;
};

void PrintTo (const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

class VoiceStops : public ::testing::TestWithParam<StopCase>
{
};

TEST_P (VoiceStops, DecideWhichModulesTakeVoices)
{
    const auto& c = GetParam();
    Patch patch;
    patch.voices = 3;
    // Has id 2 but stands second in the patch, so its result is entry 1 of the table.
    auto target = makeCatalogueModule (2, c.kind, 0, 0);
    target.buttons = c.buttons;
    patch.modules = {makeCatalogueModule (1, kinds::midiIn, 0, 0), target};
    patch.cables = {wire (1, 2)};
    // The MIDI In offers three voices over the one cable, so the entry is 3 if the module takes
    // them and 1 if it stops them.
    EXPECT_EQ (computeVoiceTable (patch)[1], c.receives ? 3 : 1);
}

INSTANTIATE_TEST_SUITE_P (Kinds, VoiceStops,
                          ::testing::Values (StopCase{"Filter", kinds::multimodeFilter, 4, true},
                                             StopCase{"Lfo", kinds::lfo, 4, false},
                                             StopCase{"StereoEffectPhaser", kinds::phaser, 4, false},
                                             StopCase{"StereoEffectCassette", kinds::cassette, 4, false},
                                             StopCase{"StepSequencer", kinds::stepSequencer, 4, false},
                                             StopCase{"GateButtonsWithButtons", kinds::gateButtons, 4, false},
                                             StopCase{"GateButtonsWithout", kinds::gateButtons, 0, true},
                                             StopCase{"Output", kinds::audioOutput, 4, false}));

TEST (VoiceTable, OneVoiceOrNoCablesLeaveEveryModuleSingle)
{
    auto single = chain();
    single.voices = 1;
    EXPECT_EQ (firstEntries (single, 3), (std::vector<int>{1, 1, 1}));

    // The note source keeps its own four voices here, but without cables they go no further.
    auto unwired = chain();
    unwired.cables.clear();
    EXPECT_EQ (firstEntries (unwired, 3), (std::vector<int>{4, 1, 1}));
}

TEST (VoiceTable, ModulesPastTheTableNeverCarryPolyphony)
{
    Patch patch;
    patch.voices = 4;
    // Fills positions 0 to 127, so the two modules added afterwards lie at 128 and 129.
    for (int id = 1; id <= 128; ++id)
        patch.modules.push_back (makeCatalogueModule (id, kinds::noise, 0, 0));
    patch.modules.push_back (makeCatalogueModule (129, kinds::midiIn, 0, 0)); // a note source past position 127
    patch.modules.push_back (makeCatalogueModule (130, kinds::oscillator, 0, 0));
    // Replaces the first noise module, giving the patch a seed inside the table to compare with
    // the one outside.
    patch.modules[0] = makeCatalogueModule (1, kinds::midiIn, 0, 0);
    // The first cable starts past the table, the second ends past it, and the third stays within
    // it.
    patch.cables = {wire (129, 2), wire (1, 130), wire (1, 3)};

    const auto table = computeVoiceTable (patch);
    EXPECT_EQ (table[0], 4);
    EXPECT_EQ (table[1], 1) << "the seed past the table spreads nothing";
    // The same kind of module as entry 1, fed by the same kind of source. It receives 4, so entry
    // 1 stays at 1 because of its source's position and nothing else.
    EXPECT_EQ (table[2], 4);
}

TEST (VoiceTable, LoopsTerminate)
{
    auto patch = chain();
    patch.modules[2] = makeCatalogueModule (3, kinds::multimodeFilter, 0, 0); // a filter, which takes voices
    // Feeds the filter back into the oscillator's input 1, closing the loop 2 to 3 to 2. The
    // spread has to end although the cables lead round to a module that already has its voices.
    patch.cables.push_back (wire (3, 2, 1));
    EXPECT_EQ (firstEntries (patch, 3), (std::vector<int>{4, 4, 4}));
}
} // namespace
} // namespace tessivane::voice_table_test
