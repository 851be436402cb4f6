// Every kind has its face row, and the areas a row's live areas repaint lie on the kind's own panel:
// played through the real engine, every kind's face is compared between the records it published.

#include "ui/faces/FaceRows.h"
#include "support/LivePatch.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/faces/CanvasDrawnFaces.h"

#include <gtest/gtest.h>

namespace tessivane::test::face_rows
{
namespace
{
using Rect = juce::Rectangle<float>;

// Receives what a face asks to have repainted and keeps it for the checks. Requests to follow
// grains carry no area, so they are only counted.
struct RecordedAreas final : FaceLiveAreas
{
    std::vector<Rect> areas;
    int grainFollows = 0;
    void add (Rect area) override { areas.push_back (area); }
    void followGrains (bool) override { ++grainFollows; }
};

// Leaves out numbers without a kind record, which the loops over all kinds can meet, and the host
// and external kinds.
bool isShownKind (Kind kind)
{
    return findKindRecord (kind) != nullptr && kind != kinds::host && kind != kinds::external;
}

// Every shown kind beside the sources that feed each of its inputs a moving signal.
struct EveryFace
{
    EveryFace()
    {
        // These ids are collected before the two sources are added, so the extra oscillator and
        // LFO below feed the faces without being checked as faces themselves.
        for (Kind kind = 0; kind < kinds::count; ++kind)
            if (isShownKind (kind))
                faces.push_back (live.add (kind));
        const auto lfo = live.add (kinds::lfo);
        const auto tone = live.add (kinds::oscillator);
        for (const auto id : faces)
        {
            const auto& inputs = definitionOf (live.module (id)).inputs;
            // Even inputs get the LFO and odd ones the oscillator: input 0 the LFO, input 1 the
            // oscillator, input 2 the LFO again. Inputs from number 20 on stay without a cable.
            for (int q = 0; q < (int)inputs.size() && q < 20; ++q)
                live.cable (q % 2 == 0 ? lfo : tone, 0, id, q);
        }
    }

    LivePatch live;
    std::vector<std::int32_t> faces;
};
} // namespace

TEST (FaceRows, EveryKindWithADisplayAreaHasItsPainter)
{
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        // Kind numbers may have gaps, and a module can be built only for a number that has a
        // record.
        if (findKindRecord (kind) == nullptr)
            continue;
        const auto module = makeCatalogueModule (1, kind, 0.0f, 0.0f);
        if (!displayBounds (module).isEmpty())
        {
            // The row is looked up by the kind's number, so the table's order has to match the
            // numbering. As an expectation it lets one run name every kind that lacks a painter.
            EXPECT_NE (faceRows()[kind].paint, nullptr) << definitionOf (module).name;
        }
    }
}

TEST (FaceRows, WhatALiveChangeRepaintsLiesOnTheKindsPanel)
{
    EveryFace every;
    auto& live = every.live;
    live.play (45);
    // Holds copies of the records, so the second stretch of playing cannot change what the first
    // one left.
    std::map<std::int32_t, ModulePreviewRecord> first;
    for (const auto id : every.faces)
        first[id] = live.record (id);
    live.play (9);

    // Compared at the end with three quarters of the faces in whole numbers: with 40 faces the
    // limit is 30, so at least 31 have to repaint something.
    int kindsRepainting = 0;
    for (const auto id : every.faces)
    {
        const auto& module = live.module (id);
        const auto box = moduleBoxSize (module);
        // The panel starts at 0, 0 because the areas are given in the module's own coordinates,
        // not by its place in the patch.
        const Rect panel{0.0f, 0.0f, box.width, box.height};
        const auto second = live.record (id);
        const auto& none = emptyLiveModuleData();
        const auto mask = (std::uint32_t)live.connectedInputs (id);
        RecordedAreas recorded;
        // One transition to compare. The pointers refer to the empty record, the stored first
        // record or the local second one, all of which outlive the loop.
        struct Step
        {
            const ModulePreviewRecord* before;
            const ModulePreviewRecord* after;
            bool wasLive, isLive;
        };
        // The engine starting, running on, and stopping, with the rate and the analyses changing too.
        for (const auto& step : {Step{&none, &first[id], false, true}, Step{&first[id], &second, true, true},
                                 Step{&second, &none, true, false}})
            for (const bool everythingMoved : {false, true})
            {
                // The fields are filled by position: the newer record comes before the older one,
                // and isLive before wasLive, the reverse of the order in Step. Three transitions,
                // each with everythingMoved off and on, make six changes per face, all gathered in
                // the same recorder.
                const FaceLiveChange change{module,
                                            displayBounds (module),
                                            *step.after,
                                            *step.before,
                                            step.isLive,
                                            step.wasLive,
                                            mask,
                                            everythingMoved,
                                            everythingMoved,
                                            everythingMoved,
                                            true,
                                            false,
                                            live.clockMs,
                                            false,
                                            everythingMoved,
                                            live.clockMs};
                liveAreasOf (faceRows(), change, recorded);
            }
        // Half a unit of slack allows for rounding and line edges: on a panel 100 wide, an area
        // may reach from -0.5 to 100.5.
        for (const auto& area : recorded.areas)
            EXPECT_TRUE (panel.expanded (0.5f).contains (area))
                << definitionOf (module).name << ": " << area.toString() << " off the panel " << panel.toString();
        // A face counts once however many areas it reported, and following grains is enough even
        // without an area.
        kindsRepainting += recorded.areas.empty() && recorded.grainFollows == 0 ? 0 : 1;
    }
    // Nearly every face shows something that moves while the engine plays it.
    EXPECT_GT (kindsRepainting, (int)every.faces.size() * 3 / 4);
}

// Within a step only the Euclidean ring's playhead turns: a change of its phase repaints the area its
// line from the centre and the disc at its end sweep; a new step repaints the whole ring.
TEST (FaceRows, TheEuclideanRingRepaintsWhatItsPlayheadSweeps)
{
    LivePatch live;
    const auto id = live.add (kinds::euclideanSequencer);
    live.play (3);
    const auto ring = euclideanRingArea();
    int turns = 0, steps = 0;
    // Ends as soon as four turns within a step and two step changes have been seen. The limit of
    // 300 passes keeps a playhead that stands still from looping for ever.
    for (int pass = 0; pass < 300 && (turns < 4 || steps < 2); ++pass)
    {
        // A copy, so the values from before the next stretch of playing are still there to compare
        // with.
        const LiveModuleData before = live.record (id);
        live.play (3);
        const auto& after = live.record (id);
        const auto& module = live.module (id);
        // Live on both sides, with the same clock value in both places, so the two records carry
        // the difference between before and after.
        const FaceLiveChange change{module,
                                    displayBounds (module),
                                    after,
                                    before,
                                    true,
                                    true,
                                    (std::uint32_t)live.connectedInputs (id),
                                    false,
                                    false,
                                    false,
                                    true,
                                    true,
                                    live.clockMs,
                                    false,
                                    false,
                                    live.clockMs};
        RecordedAreas recorded;
        liveAreasOf (faceRows(), change, recorded);
        const auto lit = live_areas::litSteps (change);
        // A negative number means that no step is lit, so there is no playhead to check and the
        // pass counts as neither a turn nor a step.
        if (lit.now < 0)
            continue;
        // Checked before the phase, since a new step asks for the whole ring whatever the phase
        // did. A change from no lit step to a lit one counts here too.
        if (lit.before != lit.now)
        {
            ++steps;
            ASSERT_EQ (recorded.areas.size(), 1u);
            EXPECT_EQ (recorded.areas[0], ring);
            continue;
        }
        // With the same step and an unmoved phase there is no sweep to measure, so the pass is
        // left out of the count.
        if (!live_areas::phaseMoved (change))
            continue;
        ++turns;
        ASSERT_EQ (recorded.areas.size(), 1u);
        const auto area = recorded.areas[0];
        EXPECT_TRUE (ring.contains (area)) << area.toString();
        // Shows that the repaint is really partial: for a ring area of 100 by 100, the swept
        // rectangle has to stay below 2500 square units.
        EXPECT_LT (area.getWidth() * area.getHeight(), 0.25f * ring.getWidth() * ring.getHeight()) << area.toString();
        EXPECT_TRUE (area.contains (euclideanRingCentre));
        // Both phases matter: the old disc has to be wiped and the new one drawn, so one area must
        // cover the two.
        for (const auto phase : {live::phase (before), live::phase (after)})
        {
            // A 20 by 20 box around the playhead's end, cut to the ring because the repainted area
            // itself may not reach beyond it.
            const auto disc = juce::Rectangle<float> (20.0f, 20.0f)
                                  .withCentre (euclideanPlayheadEnd (module, lit.now, phase))
                                  .getIntersection (ring);
            EXPECT_TRUE (area.contains (disc)) << area.toString() << " " << disc.toString();
        }
    }
    // The loop can also end at its pass limit, so these counts prove that both kinds of change
    // were really checked.
    EXPECT_GE (turns, 4);
    EXPECT_GE (steps, 2);
}
} // namespace tessivane::test::face_rows
