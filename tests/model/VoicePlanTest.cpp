/*
 * Pins how a voice is planned around one anchor module: which oscillator, note source, envelope,
 * VCA and output belong together, and which cables would join them. A test places modules at
 * chosen positions, sometimes already cabled, and compares the plan by module id, with 0 for an
 * empty role. Cables the patch already has count for more than distance, free modules must lie
 * within a limit, and equal candidates fall to the lower id. The distance measure has its own
 * cases at the start.
 */
#include "WiringTestSupport.h"

#include "model/DefaultPatches.h"
#include "model/ModuleLookup.h"
#include "model/ModulePlacement.h"
#include "model/VoicePlan.h"

#include <gtest/gtest.h>

namespace tessivane
{
// GoogleTest finds PrintTo by argument-dependent lookup, so this overload stands in tessivane
// beside the plan type and not in the test namespaces below. It makes a failed comparison readable
// role by role.
inline void PrintTo (const VoiceWiringPlan& plan, std::ostream* os)
{
    *os << "{osc " << plan.oscillator << ", notes " << plan.noteSource << ", env " << plan.envelope << ", vca "
        << plan.vca << ", out " << plan.output << ", ports " << plan.notePort << "/" << plan.gatePort
        << (plan.stereo ? ", stereo" : "") << "}";
}

namespace test
{
namespace
{
// MIDI In NOTE and GATE; the Arpeggiator's are the same ports.
constexpr int notePort = 0;
constexpr int gatePort = 1;

VoiceWiringPlan planFor (const Patch& patch, int anchor)
{
    // The anchor has to be the id of a module in the patch, because the lookup result is
    // dereferenced directly.
    return suggestNoteGateConnection (patch, *findModule (patch, anchor));
}

//==============================================================================
struct GapCase
{
    // Also becomes the last part of the test's name, so it must be unique and free of spaces.
    const char* name;
    juce::Point<float> secondPosition; // of a VCA (272 x 394) beside a VCA at the origin
    // The squared gap, in line with moduleGapSquared, so no square root is involved.
    float expected;
};

void PrintTo (const GapCase& gapCase, std::ostream* os)
{
    *os << gapCase.name;
}

class ModuleGap : public ::testing::TestWithParam<GapCase>
{
};

TEST_P (ModuleGap, MeasuresBetweenFootprints)
{
    const auto a = makeCatalogueModule (1, kinds::vca, 0, 0);
    const auto b = makeCatalogueModule (2, kinds::vca, GetParam().secondPosition.x, GetParam().secondPosition.y);

    // Both orders are checked because the gap must not depend on which module comes first.
    EXPECT_FLOAT_EQ (moduleGapSquared (a, b), GetParam().expected);
    EXPECT_FLOAT_EQ (moduleGapSquared (b, a), GetParam().expected);
}

// Only the empty space between the panels counts. Beside: 300 - 272 leaves 28 across, and the
// heights overlap, so y adds nothing. Below: 404 - 394 leaves 10 down. Diagonal: the second panel
// ends at -282 + 272 = -10 and -397 + 394 = -3, so the result is 100 + 9 = 109.
INSTANTIATE_TEST_SUITE_P (Cases, ModuleGap,
                          ::testing::Values (GapCase{"Overlapping", {100, 100}, 0.0f},
                                             GapCase{"Touching", {272, 0}, 0.0f},
                                             GapCase{"Beside", {300, 50}, 28.0f * 28.0f},
                                             GapCase{"Below", {-20, 404}, 10.0f * 10.0f},
                                             GapCase{"Diagonal", {-282, -397}, 10.0f * 10.0f + 3.0f * 3.0f}),
                          [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
TEST (VoicePlan, LoneOscillatorLeavesEveryOtherRoleEmpty)
{
    const auto patch = patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0)});

    // The ids stand in the order oscillator, note source, envelope, VCA, output. The ports are
    // filled in even though no note source was found.
    EXPECT_EQ (planFor (patch, 1), (VoiceWiringPlan{1, 0, 0, 0, 0, notePort, gatePort, false}));
}

TEST (VoicePlan, NearbyModulesFillTheRoles)
{
    const auto patch =
        patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::midiIn, -288, 0),
                  makeCatalogueModule (3, kinds::adsrEnvelope, 0, 540), makeCatalogueModule (4, kinds::vca, 320, 0),
                  makeCatalogueModule (5, kinds::audioOutput, 608, 0)});

    const auto plan = planFor (patch, 1);

    EXPECT_EQ (plan, (VoiceWiringPlan{1, 2, 3, 4, 5, notePort, gatePort, false}));
    // The cables come in a fixed order: note, gate, oscillator into VCA, envelope into CV, then
    // the left and right sides into the output.
    EXPECT_EQ (suggestedWiringCables (plan),
               (std::vector<Cable>{cable (2, notePort, 1, 0), cable (2, gatePort, 3, 0), cable (1, 0, 4, 0),
                                   cable (3, 0, 4, 1), cable (4, 0, 5, 0), cable (4, 1, 5, 1)}));
}

TEST (VoicePlan, GranularOscillatorMakesTheVoiceStereo)
{
    const auto patch = patchOf ({makeCatalogueModule (1, kinds::granularOscillator, 0, 0)});

    const auto plan = planFor (patch, 1);

    EXPECT_TRUE (plan.stereo);
    const auto cables = suggestedWiringCables (plan);
    // Six cables as in a mono voice, plus one for the oscillator's right output. Empty roles do
    // not shorten the list; their cables carry module id 0.
    ASSERT_EQ (cables.size(), 7u);
    // The right output 1 goes to input 2 of the VCA, which is 0 here because the patch has none.
    EXPECT_EQ (cables.back(), cable (1, 1, 0, 2));
}

TEST (VoicePlan, NoteSourceUsesTheOscillatorItAlreadyPlays)
{
    // A free oscillator right beside the arpeggiator, and one far away that its NOTE output feeds.
    const auto patch =
        patchOf ({makeCatalogueModule (1, kinds::arpeggiator, 0, 0), makeCatalogueModule (2, kinds::oscillator, 528, 0),
                  makeCatalogueModule (3, kinds::oscillator, 4000, 0)},
                 {cable (1, notePort, 3, 0)});

    // The anchor is the note source this time, so the plan has to find the oscillator from it.
    const auto plan = planFor (patch, 1);

    EXPECT_EQ (plan.noteSource, 1);
    EXPECT_EQ (plan.oscillator, 3);
}

TEST (VoicePlan, DistantFreeModulesAreLeftOut)
{
    // The VCA's panel starts 513 units right of the oscillator's.
    const auto patch =
        patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::vca, 304 + 513, 0)});
    // The oscillator's panel is 304 wide, so the gap is 513, one unit past the limit.
    EXPECT_EQ (planFor (patch, 1).vca, 0);

    const auto atTheLimit =
        patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::vca, 304 + 512, 0)});
    // A gap of exactly 512 still counts as near.
    EXPECT_EQ (planFor (atTheLimit, 1).vca, 2);
}

TEST (VoicePlan, OscillatorWithoutNoteSourceNearbyTakesTheMidiInPorts)
{
    const auto patch =
        patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::midiIn, -4000, 0)});

    const auto plan = planFor (patch, 1);

    // The MIDI In is about 4000 units away and is left out, yet the plan keeps usable port numbers
    // for a note source that is still to come.
    EXPECT_EQ (plan.noteSource, 0);
    EXPECT_EQ (plan.notePort, notePort);
    EXPECT_EQ (plan.gatePort, gatePort);
}

// A VCA beside the oscillator whose CV input is already fed: by an LFO, or by an envelope gated from
// the MIDI In or from elsewhere.
struct VcaCvCase
{
    // Used for the test's name as well as for failure messages.
    const char* name;
    // The kind of module 4, whose output 0 already feeds the VCA's CV input.
    Kind cvSource;
    // Empty means no gate cable; 2 is the MIDI In beside the oscillator, 5 the arpeggiator.
    std::optional<int> envelopeGateFrom; // module id feeding the envelope's gate
    // Either 3, the VCA in the patch, or 0 when it must be passed over.
    int expectedVca;
};

void PrintTo (const VcaCvCase& cvCase, std::ostream* os)
{
    *os << cvCase.name;
}

class VoicePlanVcaCv : public ::testing::TestWithParam<VcaCvCase>
{
};

TEST_P (VoicePlanVcaCv, TakesOnlyAVcaDrivenByTheVoiceEnvelope)
{
    auto patch =
        patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::midiIn, -288, 0),
                  makeCatalogueModule (3, kinds::vca, 320, 0), makeCatalogueModule (4, GetParam().cvSource, 0, 600),
                  makeCatalogueModule (5, kinds::arpeggiator, -600, 600)},
                 {cable (4, 0, 3, 1)});
    if (GetParam().envelopeGateFrom.has_value())
        patch.cables.push_back (cable (*GetParam().envelopeGateFrom, gatePort, 4, 0));

    EXPECT_EQ (planFor (patch, 1).vca, GetParam().expectedVca);
}

// An envelope without a gate can still join this voice, and one gated by the MIDI In already
// belongs to it. An LFO on the CV input, or an envelope gated by the arpeggiator, means the VCA is
// in use for something else, so the role stays empty.
INSTANTIATE_TEST_SUITE_P (Cases, VoicePlanVcaCv,
                          ::testing::Values (VcaCvCase{"Lfo", kinds::lfo, std::nullopt, 0},
                                             VcaCvCase{"UngatedEnvelope", kinds::adsrEnvelope, std::nullopt, 3},
                                             VcaCvCase{"EnvelopeGatedByTheNoteSource", kinds::adsrEnvelope, 2, 3},
                                             VcaCvCase{"EnvelopeGatedElsewhere", kinds::adsrEnvelope, 5, 0}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (VoicePlan, EnvelopeAlreadyDrivingTheVcaWinsHoweverFar)
{
    const auto patch =
        patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::vca, 320, 0),
                  makeCatalogueModule (3, kinds::adsrEnvelope, 0, 540),
                  makeCatalogueModule (4, kinds::adsrEnvelope, 9000, 9000)},
                 {cable (1, 0, 2, 0), cable (4, 0, 2, 1)});

    // Module 3 is a free envelope close by, and module 4 lies far beyond the 512 limit. The cable
    // into the VCA's CV input overrides both facts.
    EXPECT_EQ (planFor (patch, 1).envelope, 4);
}

TEST (VoicePlan, OutputMustAlreadyListenToTheVca)
{
    // The output beside the oscillator hears another module; the far one hears the chosen VCA.
    const auto patch =
        patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::vca, 320, 0),
                  makeCatalogueModule (3, kinds::audioOutput, 608, 0), makeCatalogueModule (4, kinds::vca, 0, 600),
                  makeCatalogueModule (5, kinds::audioOutput, 7000, 0)},
                 {cable (1, 0, 2, 0), cable (4, 0, 3, 0), cable (2, 0, 5, 0), cable (2, 1, 5, 1)});

    const auto plan = planFor (patch, 1);

    // The oscillator already feeds VCA 2, and the output is then judged by what that VCA feeds.
    EXPECT_EQ (plan.vca, 2);
    EXPECT_EQ (plan.output, 5);
}

TEST (VoicePlan, EqualCandidatesGoToTheLowerId)
{
    // Two VCAs mirrored about the oscillator: same gap, same centre distance.
    const auto patch =
        patchOf ({makeCatalogueModule (1, kinds::vca, -304, 0), makeCatalogueModule (2, kinds::oscillator, 0, 0),
                  makeCatalogueModule (3, kinds::vca, 336, 0)});
    // The gaps are 0 - (-304 + 272) = 32 and 336 - 304 = 32. The centres lie at -168 and 472, each
    // 320 from the oscillator's centre at 152, so nothing but the id can decide.
    EXPECT_EQ (planFor (patch, 2).vca, 1);

    auto swapped = patch;
    // Renaming the left VCA from 1 to 4 leaves the geometry and the patch order alone, so a
    // changed winner shows that the id breaks the tie.
    swapped.modules[0].id = 4;
    EXPECT_EQ (planFor (swapped, 2).vca, 3);
}

TEST (VoicePlan, BypassedModulesAreNeverChosen)
{
    auto patch =
        patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::vca, 320, 0)});
    // The gap is 320 - 304 = 16, well within reach, so the bypass is the one reason to leave the
    // VCA out.
    patch.modules[1].bypassed = true;

    EXPECT_EQ (planFor (patch, 1).vca, 0);
}
} // namespace
} // namespace test
} // namespace tessivane
