// The canvas reaches a kind's display only through its row: the painter draws into the display area,
// the hit test answers for the kind, and each module keeps its own display state.

#include "ui/displays/DisplayPainters.h"

#include "engine/interface/ModulePreviewRecord.h"
#include "model/Module.h"
#include "ui/faces/FaceRows.h"

#include <gtest/gtest.h>

namespace tessivane::test::display_painter_table
{
namespace
{
// Counting paints makes a state recognisable: a kept state carries its count on, and a new one
// starts at 0.
struct CountingState : DisplayState
{
    int paints = 0;
};

// A display that fills its area with the level its record shows and counts its paints.
void paintLevel (const DisplayPaint& paint)
{
    // An output value of 1, as the fixture sets it, gives pure white, which the probes look for.
    paint.g.setColour (juce::Colour::greyLevel (paint.record.outputValue));
    paint.g.fillRect (paint.area);
    if (auto* state = paint.stateAs<CountingState>())
        ++state->paints;
}

// The left half of the area is part 0, the right half part 1.
int halfAt (const DisplayHit& hit)
{
    if (!hit.area.contains (hit.point))
        return -1;
    // For an area from x 10 to 50 the centre is 30, so 15 gives part 0 and 45 gives part 1. A
    // point exactly on the centre belongs to part 1.
    return hit.point.x < hit.area.getCentreX() ? 0 : 1;
}

std::unique_ptr<DisplayState> makeCountingState()
{
    return std::make_unique<CountingState>();
}

DisplayPainterTable tableWithLevelDisplay()
{
    // The braces leave all rows empty, and just the VCA's is then filled with a painter, a hit
    // test and a state maker. The tests rely on the LFO's row staying empty.
    DisplayPainterTable::Rows rows{};
    rows[(std::size_t)kinds::vca] = {&paintLevel, &halfAt, &makeCountingState};
    return DisplayPainterTable (rows);
}

struct DisplayPainterTableTest : ::testing::Test
{
    DisplayPainterTableTest()
    {
        module.id = 7;
        module.kind = kinds::vca;
        record.outputValue = 1.0f;
    }

    // Each call draws on a new transparent image but uses the fixture's one set of states, so
    // paint counts add up from call to call. The state is looked up before painting starts, and so
    // exists even when nothing is drawn.
    juce::Colour paintAndProbe (juce::Rectangle<float> area, juce::Point<int> probe)
    {
        juce::Image image (juce::Image::ARGB, 100, 60, true);
        juce::Graphics g (image);
        paintModuleDisplay (
            table, {g, module, area, {-1.0f, -1.0f}, record, true, 0, 48000.0, states.stateFor (table, module)});
        return image.getPixelAt (probe.x, probe.y);
    }

    DisplayPainterTable table = tableWithLevelDisplay();
    DisplayStates states;
    Module module;
    ModulePreviewRecord record;
};

TEST_F (DisplayPainterTableTest, PaintsThroughTheKindsRowIntoTheArea)
{
    const juce::Rectangle<float> area (10.0f, 10.0f, 40.0f, 20.0f);
    EXPECT_EQ (paintAndProbe (area, {30, 20}), juce::Colours::white);
    EXPECT_EQ (paintAndProbe (area, {70, 20}).getAlpha(), 0) << "outside the area";

    module.kind = kinds::lfo; // no row
    EXPECT_EQ (paintAndProbe (area, {30, 20}).getAlpha(), 0);
    // This is one past the last kind, so the table must check the number before it reads a row.
    module.kind = kinds::count; // no such kind
    EXPECT_EQ (paintAndProbe (area, {30, 20}).getAlpha(), 0);
}

TEST_F (DisplayPainterTableTest, AnEmptyAreaDrawsNothing)
{
    EXPECT_EQ (paintAndProbe ({10.0f, 10.0f, 0.0f, 20.0f}, {10, 20}).getAlpha(), 0);
    // A blank pixel alone would not settle it, since filling an empty rectangle leaves no mark
    // either. The count of 0 shows that the painter was not called.
    auto* state = dynamic_cast<CountingState*> (states.stateFor (table, module));
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->paints, 0);
}

TEST_F (DisplayPainterTableTest, EachModuleKeepsItsOwnStateUntilForgotten)
{
    paintAndProbe ({0.0f, 0.0f, 10.0f, 10.0f}, {1, 1});
    paintAndProbe ({0.0f, 0.0f, 10.0f, 10.0f}, {1, 1});
    auto* first = dynamic_cast<CountingState*> (states.stateFor (table, module));
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->paints, 2);

    Module other = module;
    other.id = 8;
    EXPECT_NE (states.stateFor (table, other), first);

    // From here on the old pointer is no longer used. The new state is told by its count of 0 and
    // not by its address, because a new object may be given the address of a freed one.
    states.forget (module.id);
    auto* fresh = dynamic_cast<CountingState*> (states.stateFor (table, module));
    ASSERT_NE (fresh, nullptr);
    EXPECT_EQ (fresh->paints, 0);

    // The id is still 7 and a counting state was just made for it, yet the answer must follow the
    // module's present kind.
    module.kind = kinds::lfo; // a kind whose display keeps nothing
    EXPECT_EQ (states.stateFor (table, module), nullptr);
}

TEST_F (DisplayPainterTableTest, HitTestsAnswerInTheKindsOwnNumbering)
{
    const juce::Rectangle<float> area (10.0f, 10.0f, 40.0f, 20.0f);
    const auto at = [&] (float x, float y) { return displayTargetAt (table, {module, area, {x, y}, record, nullptr}); };
    EXPECT_EQ (at (15.0f, 15.0f), 0);
    EXPECT_EQ (at (45.0f, 15.0f), 1);
    EXPECT_EQ (at (60.0f, 15.0f), -1);
    module.kind = kinds::lfo;
    EXPECT_EQ (at (15.0f, 15.0f), -1);
}

// One module goes through all the kinds under the same id, so the state lookup keeps meeting an id
// last used by another kind. The parameters are not set to the kind's defaults, the record is not
// live and the sample rate is 0; each painter must get through that in a 20 x 20 area.
TEST (DisplayPainters, TheProgramsTableAnswersForEveryKind)
{
    Module module;
    ModulePreviewRecord record;
    juce::Image image (juce::Image::ARGB, 20, 20, true);
    juce::Graphics g (image);
    DisplayStates states;
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        module.kind = kind;
        auto* state = states.stateFor (displayPainters(), module);
        const juce::Rectangle<float> area (0.0f, 0.0f, 20.0f, 20.0f);
        paintModuleDisplay (displayPainters(), {g, module, area, {-1.0f, -1.0f}, record, false, 0, 0.0, state});
        EXPECT_EQ (displayTargetAt (displayPainters(), {module, area, {-1.0f, -1.0f}, record, state}), -1)
            << "the pointer (-1, -1) hits nothing";
    }
}
} // namespace
} // namespace tessivane::test::display_painter_table
