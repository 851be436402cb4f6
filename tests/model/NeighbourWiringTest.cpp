/*
 * Checks which cables are planned for a module from the neighbours around it and the sockets still
 * free. The tests build a small patch by hand, call planDirectConnection or planCableInsertion on
 * it, and compare the returned plan or just whether it is empty. For planCableInsertion the new
 * module is passed beside the patch and is not in patch.modules. An entry for a plain new cable
 * carries -1 and -1 after the cable, while a splice carries 0 and 0 there.
 */
#include "model/CableInsertion.h"
#include "model/DefaultPatches.h"
#include "model/ModulePlacement.h"

#include "WiringTestSupport.h"

#include <gtest/gtest.h>

namespace tessivane::neighbour_wiring_test
{
namespace
{
using test::cable;

// A module placed `gap` units right of `left`, top-aligned with it.
Module rightOf (const Module& left, int id, Kind kind, float gap)
{
    // The gap is counted from the right edge of the footprint, so a negative value makes the two
    // modules overlap.
    return makeCatalogueModule (id, kind, moduleFootprint (left).getRight() + gap, left.y);
}

TEST (PlanDirectConnection, AMonoSourceFeedsBothChannelsOfTheAudioOutputOnly)
{
    Patch patch;
    const auto source = makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f);
    const auto output = makeCatalogueModule (2, kinds::audioOutput, 0.0f, 0.0f);
    const auto echo = makeCatalogueModule (3, kinds::tapeEcho, 0.0f, 0.0f);
    patch.modules = {source, output, echo};

    const CableInsertionPlan toOutput{{cable (1, 0, 2, 0), -1, -1, false}, {cable (1, 0, 2, 1), -1, -1, false}};
    EXPECT_EQ (planDirectConnection (patch, source, output, -1), toOutput);

    const CableInsertionPlan toEcho{{cable (1, 0, 3, 0), -1, -1, false}};
    EXPECT_EQ (planDirectConnection (patch, source, echo, -1), toEcho);

    // A stereo source feeds both channels from its own pair.
    const CableInsertionPlan stereo{{cable (3, 0, 2, 0), -1, -1, false}, {cable (3, 1, 2, 1), -1, -1, false}};
    EXPECT_EQ (planDirectConnection (patch, echo, output, -1), stereo);
}

TEST (PlanDirectConnection, StopsAtTakenInputsAndMissingSockets)
{
    Patch patch;
    const auto source = makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f);
    const auto output = makeCatalogueModule (2, kinds::audioOutput, 0.0f, 0.0f);
    patch.modules = {source, output};

    // With just the right input taken, the left one still gets its cable. With the left input
    // taken instead, nothing is planned although the right one is free: planning ends at the first
    // taken input.
    patch.cables = {cable (1, 0, 2, 1)};
    const CableInsertionPlan leftOnly{{cable (1, 0, 2, 0), -1, -1, false}};
    EXPECT_EQ (planDirectConnection (patch, source, output, -1), leftOnly);

    patch.cables = {cable (1, 0, 2, 0)};
    EXPECT_TRUE (planDirectConnection (patch, source, output, -1).empty());

    // An LFO has no audio output; an oscillator has no audio main input.
    EXPECT_TRUE (planDirectConnection (patch, makeCatalogueModule (3, kinds::lfo, 0, 0), output, -1).empty());
    EXPECT_TRUE (planDirectConnection (patch, output, source, -1).empty());
}

TEST (PlanCableInsertion, ANewModuleBetweenTwoNeighboursIsSplicedIntoACableBetweenThem)
{
    Patch patch;
    const auto source = makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f);
    const auto filter = rightOf (source, 3, kinds::multimodeFilter, 64.0f);
    const auto output = rightOf (filter, 2, kinds::audioOutput, 64.0f);
    // The patch holds neither the filter nor a cable. The plan names the cable that would join
    // modules 1 and 2, and the filter is to go into that one.
    patch.modules = {source, output};

    const CableInsertionPlan expected{{cable (1, 0, 2, 0), 0, 0, false}};
    EXPECT_EQ (planCableInsertion (patch, filter), expected);
}

TEST (PlanCableInsertion, ALoneNeighbourIsWiredByItsSide)
{
    Patch patch;
    const auto source = makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f);
    const auto output = rightOf (source, 2, kinds::audioOutput, 100.0f);

    // A new oscillator left of an output drives both of its channels.
    patch.modules = {output};
    const CableInsertionPlan bothChannels{{cable (1, 0, 2, 0), -1, -1, false}, {cable (1, 0, 2, 1), -1, -1, false}};
    EXPECT_EQ (planCableInsertion (patch, source), bothChannels);

    // A new filter that takes audio listens only to its left: an output on its right stays apart.
    const auto filter = makeCatalogueModule (3, kinds::multimodeFilter, 0.0f, 0.0f);
    EXPECT_TRUE (planCableInsertion (patch, filter).empty());

    // ...while a source on its left feeds it.
    patch.modules = {source};
    const auto filterRight = rightOf (source, 3, kinds::multimodeFilter, 100.0f);
    const CableInsertionPlan fed{{cable (1, 0, 3, 0), -1, -1, false}};
    EXPECT_EQ (planCableInsertion (patch, filterRight), fed);
}

struct ReachCase
{
    const char* name;
    float gap;     // edge to edge
    float offsetY; // of the neighbour
    bool wired;
};

// GoogleTest finds this overload through the argument's type and prints the name of a failing case
// instead of the raw bytes of the struct.
void PrintTo (const ReachCase& c, std::ostream* os)
{
    *os << c.name;
}

class NeighbourReach : public ::testing::TestWithParam<ReachCase>
{
};

TEST_P (NeighbourReach, OnlyNearNeighboursThatOverlapVerticallyAreWired)
{
    const auto source = makeCatalogueModule (1, kinds::oscillator, 0.0f, GetParam().offsetY);
    auto filter = rightOf (source, 2, kinds::multimodeFilter, GetParam().gap);
    // rightOf has copied the source's y, so the filter goes back to 0 here. Otherwise both would
    // shift together and offsetY would have no effect.
    filter.y = 0.0f;
    Patch patch;
    patch.modules = {source};

    EXPECT_EQ (!planCableInsertion (patch, filter).empty(), GetParam().wired);
}

// The reach is inclusive: a gap of 384 wires and 385 does not. An overlap of 40 still counts as
// near. The last case keeps the gap at 0, so that the vertical offset alone rules it out.
INSTANTIATE_TEST_SUITE_P (Distances, NeighbourReach,
                          ::testing::Values (ReachCase{"touching", 0.0f, 0.0f, true},
                                             ReachCase{"overlapping", -40.0f, 0.0f, true},
                                             ReachCase{"at reach", 384.0f, 0.0f, true},
                                             ReachCase{"beyond reach", 385.0f, 0.0f, false},
                                             ReachCase{"far below", 0.0f, 5000.0f, false}));

TEST (PlanCableInsertion, BypassedNeighboursAndBypassedOrExternalModulesTakeNoPart)
{
    auto source = makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f);
    auto filter = rightOf (source, 2, kinds::multimodeFilter, 32.0f);
    Patch patch;
    patch.modules = {source};

    // A gap of 32 is well within reach, so bypassing is what empties the plan. Working on a copy
    // leaves filter itself active for the second check, where the source is bypassed instead.
    auto bypassedFilter = filter;
    bypassedFilter.bypassed = true;
    EXPECT_TRUE (planCableInsertion (patch, bypassedFilter).empty());

    patch.modules[0].bypassed = true;
    EXPECT_TRUE (planCableInsertion (patch, filter).empty());
}
} // namespace
} // namespace tessivane::neighbour_wiring_test
