// The cable layer's own state on its own: when a layout is due, the flow's clock, the halo's end and
// strength, the picker slots with the drawing order they give, and which pictures a layout pass or a
// new socket list takes away.
#include "ui/canvas/CableLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace tessivane::test::cable_layer_part
{
namespace
{
Cable cableOf (std::int32_t from, std::int32_t to)
{
    return {{from, 0, true}, {to, 0, false}, false};
}

TEST (CableLayerPart, ALayoutIsDueForAnotherGenerationOrCountOrWhenForced)
{
    CableLayer layer;
    // The query remembers the generation and both counts it was given, so each line depends on the
    // one before: asking again with the same values gives false unless the last argument forces a
    // layout.
    EXPECT_TRUE (layer.layoutDue (1, 3, 2, false)) << "the first look";
    EXPECT_FALSE (layer.layoutDue (1, 3, 2, false));
    EXPECT_TRUE (layer.layoutDue (1, 3, 2, true));
    EXPECT_TRUE (layer.layoutDue (2, 3, 2, false));
    EXPECT_TRUE (layer.layoutDue (2, 4, 2, false));
    EXPECT_TRUE (layer.layoutDue (2, 4, 1, false));
    EXPECT_FALSE (layer.layoutDue (2, 4, 1, false));
}

TEST (CableLayerPart, TheFlowPhaseFollowsTheClockFromItsStart)
{
    CableLayer layer;
    layer.showFlow (true, 1000.0);
    EXPECT_TRUE (layer.flowShown());
    EXPECT_EQ (layer.flowPhase(), 0.0f);
    // The phase is the elapsed time in periods, wrapped into 0 to 1. Two and a half periods give
    // 0.5, and a clock a quarter period before the start gives 0.75 rather than a negative phase.
    for (const auto& [elapsed, phase] :
         std::vector<std::pair<double, float>>{{CableLayer::flowPeriodMs * 0.25, 0.25f},
                                               {CableLayer::flowPeriodMs * 2.5, 0.5f},
                                               {-CableLayer::flowPeriodMs * 0.25, 0.75f}})
    {
        layer.advanceFlow (1000.0 + elapsed);
        EXPECT_NEAR (layer.flowPhase(), phase, 1.0e-5f) << elapsed;
    }
    // Hiding the flow also resets the phase and takes the given time as the new start.
    layer.showFlow (false, 2000.0);
    EXPECT_FALSE (layer.flowShown());
    EXPECT_EQ (layer.flowPhase(), 0.0f);
    EXPECT_EQ (layer.flowStart(), 2000.0);
}

TEST (CableLayerPart, TheHaloFadesToTheLaterDeadlineAndEndsThere)
{
    CableLayer layer;
    // With no flash set, the strength is 0 and there is nothing to end, even at time 0, which
    // equals the cleared deadlines.
    EXPECT_EQ (layer.flashStrength (0.0, 750.0), 0.0f);
    EXPECT_FALSE (layer.endFlashAt (0.0));

    // The later deadline is set first, so the 1750 expected below shows that the maximum counts,
    // not the last call.
    layer.flashCables (1750.0);
    layer.flashLock (1500.0);
    EXPECT_EQ (layer.flashDeadline(), 1750.0);
    // Strength is the time left divided by the fade length, at most 1. At 1375 that is 375 / 750 =
    // 0.5, and at 900 it would be 850 / 750, hence the limit.
    EXPECT_FLOAT_EQ (layer.flashStrength (1000.0, 750.0), 1.0f);
    EXPECT_FLOAT_EQ (layer.flashStrength (1375.0, 750.0), 0.5f);
    EXPECT_FLOAT_EQ (layer.flashStrength (900.0, 750.0), 1.0f) << "held to 1";
    EXPECT_FALSE (layer.endFlashAt (1749.0));
    // The flash is over at the deadline itself, not just after it, and ending it clears both the
    // cable and the lock deadline to 0.
    EXPECT_TRUE (layer.endFlashAt (1750.0));
    EXPECT_EQ (layer.cableFlashEnd(), 0.0);
    EXPECT_EQ (layer.lockFlashEnd(), 0.0);
}

TEST (CableLayerPart, PickerSlotsGiveEachShownCableItsEntryAndTheDrawingOrderPutsTheTopCableLast)
{
    const std::vector<Cable> cables{cableOf (1, 2), cableOf (2, 3), cableOf (1, 3), cableOf (1, 2)};
    // Entries: cable 2, cable 0 (the first of two equal cables), and the new cable, which has no slot.
    struct Entry
    {
        Cable cable;
    };
    const std::vector<Entry> entries{{cables[2]}, {cables[0]}, {cableOf (9, 9)}};
    CableLayer layer;
    layer.assignPickerSlots (cables, entries);
    // Indexed by cable, with the entry number as value. Cable 3 equals cable 0 but gets -1,
    // because the entry goes to the first match only.
    EXPECT_EQ (std::vector<int> (layer.pickerSlots().begin(), layer.pickerSlots().end()),
               (std::vector<int>{1, -1, 0, -1}));
    // The reverse lookup, from entry to cable. It gives -1 for the new cable's entry and for a
    // negative entry number.
    EXPECT_EQ (layer.pickerCableIndex (0), 2);
    EXPECT_EQ (layer.pickerCableIndex (1), 0);
    EXPECT_EQ (layer.pickerCableIndex (2), -1);
    EXPECT_EQ (layer.pickerCableIndex (-1), -1);

    struct Case
    {
        std::string name;
        int top;
        bool pickerOnly;
        int pickerEntries;
        std::vector<int> order;
    };
    // Entries 0 and 1 stand for cables 2 and 0, and entry 2 has no cable and is skipped, so the
    // picker's order is {2, 0}. Making cable 2 the top moves it to the end, {0, 2}. A top that is
    // not among the drawn cables is ignored rather than added.
    const std::vector<Case> cases{
        {"every cable, none on top", -1, false, 3, {0, 1, 2, 3}},
        {"every cable, one on top", 1, false, 3, {0, 2, 3, 1}},
        {"a top past the cables", 9, false, 3, {0, 1, 2, 3}},
        {"the picker's cables in its order", -1, true, 3, {2, 0}},
        {"the picker's top cable last", 2, true, 3, {0, 2}},
        {"a top the picker does not show", 1, true, 3, {2, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ (layer.drawingOrder ((int)cables.size(), c.top, c.pickerOnly, c.pickerEntries), c.order) << c.name;
}
TEST (CableLayerPart, TheJacksAreMadeAnewForAnotherLayoutOrSocketCountAndALayoutPassDropsTheCablePictures)
{
    CableLayer layer;
    const auto drawJacks = [&layer]
    {
        auto& jacks = layer.jacksForLayout();
        for (auto& jack : jacks)
            jack.jack = juce::Image (juce::Image::ARGB, 2, 2, true);
        return jacks.size();
    };
    // Asking for the jacks renews an outdated list, so a false answer also leaves new, empty
    // pictures behind. They must be drawn again before the next check, or it would fail whatever
    // had changed.
    const auto jacksKept = [&layer]
    {
        const auto& jacks = layer.jacksForLayout();
        // `all_of` is true for an empty range, so the emptiness check keeps a list without jacks
        // from passing as kept.
        return !jacks.empty() && std::all_of (jacks.begin(), jacks.end(),
                                              [] (const SocketJackCache& cache) { return cache.jack.isValid(); });
    };

    layer.layout().connectedSockets.resize (3);
    layer.layout().generation = 1;
    EXPECT_EQ (drawJacks(), 3u);
    EXPECT_TRUE (jacksKept()) << "the same layout keeps its jacks";

    layer.layout().generation = 2;
    EXPECT_FALSE (jacksKept()) << "another layout generation";
    drawJacks();
    layer.layout().connectedSockets.resize (4);
    EXPECT_FALSE (jacksKept()) << "another number of sockets";
    EXPECT_EQ (layer.jacks().size(), 4u);

    layer.image() = juce::Image (juce::Image::ARGB, 2, 2, true);
    layer.flowView() = FlowViewKey{};
    layer.pointAt ({5.0f, 6.0f});
    layer.dropPictures();
    EXPECT_FALSE (layer.image().isValid());
    EXPECT_FALSE (layer.flowView().has_value());
    EXPECT_EQ (layer.pointer().position, juce::Point<float> (5.0f, 6.0f)) << "the pointer is no picture";
}

} // namespace
} // namespace tessivane::test::cable_layer_part
