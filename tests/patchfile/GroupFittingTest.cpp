/*
 * Checks that a saved group grows when the panel of a member has become larger since, and stays as
 * it is when the earlier panel would not have fitted either. slewInGroup builds a group whose
 * inner area is too low by a chosen amount. fitGroupToGrownMembers changes the group in place, so
 * the tests keep a copy and compare. One test goes through the reader to show that it applies the
 * fitting itself.
 */
#include "PatchXmlTestSupport.h"

#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "patchfile/GroupFitting.h"

#include <gtest/gtest.h>

namespace tessivane::group_fitting_test
{
namespace
{
// Height of the Slew panel before it grew; a group must have had room for it to be enlarged.
constexpr float earlierHeight = 330.0f;
// Space between the frame of a group and its inner area, on each side.
constexpr float margin = 24.0f;

// The group stands beside the patch and is not in patch.groups; the patch supplies the modules
// that its member ids refer to.
struct GrownMember
{
    Patch patch;
    ModuleGroup group;
};

// A Slew whose current panel sticks out of its group's inner area by `overhang` at the bottom.
GrownMember slewInGroup (float overhang)
{
    GrownMember fixture;
    fixture.patch.modules.push_back (makeCatalogueModule (1, kinds::slewGlide, 200.0f, 100.0f));
    const auto box = moduleBox (fixture.patch.modules[0]);
    fixture.group.id = 1;
    fixture.group.members = {1};
    fixture.group.x = box.getX() - margin;
    fixture.group.y = box.getY() - margin;
    fixture.group.width = box.getWidth() + 2.0f * margin;
    // With an overhang of 30 the group is 18 higher than the panel, 48 of margins less 30, and its
    // frame ends 6 above the panel's lower edge.
    fixture.group.height = box.getHeight() - overhang + 2.0f * margin;
    return fixture;
}

TEST (GroupFitting, GrowsAGroupByExactlyTheOverhang)
{
    auto fixture = slewInGroup (30.0f);
    // Guards the fixture: if the inner area were lower than 330, the group would rightly stay
    // unchanged and the test would fail for another reason.
    ASSERT_GE (moduleBox (fixture.patch.modules[0]).getHeight() - 30.0f, earlierHeight)
        << "the earlier panel must fit the group";
    const auto before = fixture.group;

    fitGroupToGrownMembers (fixture.group, fixture.patch, {}, Edition::effect);
    EXPECT_EQ (fixture.group.height, before.height + 30.0f);
    EXPECT_EQ (fixture.group.width, before.width);
    EXPECT_EQ (fixture.group.x, before.x);
    EXPECT_EQ (fixture.group.y, before.y);
}

TEST (GroupFitting, GrowsGroupsThatAreRead)
{
    const auto fixture = slewInGroup (30.0f);
    const auto& group = fixture.group;
    DocumentState state;
    const auto text = test::documentWithGraph (
        "<MODULE id=\"1\" type=\"slew\" x=\"200\" y=\"100\"/><GROUP id=\"1\" x=\"" + juce::String (group.x) +
        "\" y=\"" + juce::String (group.y) + "\" width=\"" + juce::String (group.width) + "\" height=\"" +
        juce::String (group.height) + "\"><MEMBER module=\"1\"/></GROUP>");
    ASSERT_EQ (test::readDocumentText (text, state), juce::String());
    EXPECT_EQ (state.patch.groups[0].height, group.height + 30.0f);
    EXPECT_EQ (state.patch.groups[0].width, group.width);
}

TEST (GroupFitting, LeavesGroupsAloneWhenTheEarlierPanelDidNotFitEither)
{
    // This overhang leaves an inner height of 320 whatever the current panel measures, 10 less
    // than the earlier panel needed.
    auto tooSmall = slewInGroup (moduleBox (makeCatalogueModule (1, kinds::slewGlide, 0.0f, 0.0f)).getHeight() -
                                 earlierHeight + 10.0f);
    const auto before = tooSmall.group;
    fitGroupToGrownMembers (tooSmall.group, tooSmall.patch, {}, Edition::effect);
    EXPECT_EQ (tooSmall.group.height, before.height);

    // Without an overhang there is nothing to grow.
    auto fits = slewInGroup (0.0f);
    fitGroupToGrownMembers (fits.group, fits.patch, {}, Edition::effect);
    EXPECT_EQ (fits.group.height, slewInGroup (0.0f).group.height);

    auto outside = slewInGroup (30.0f);
    // The 30 missing at the bottom would alone make the group grow, so the unchanged height shows
    // that the left edge counts too.
    outside.patch.modules[0].x -= 50.0f; // starts left of the inner area
    const auto outsideBefore = outside.group;
    fitGroupToGrownMembers (outside.group, outside.patch, {}, Edition::effect);
    EXPECT_EQ (outside.group.height, outsideBefore.height);
    EXPECT_EQ (outside.group.width, outsideBefore.width);
}

TEST (GroupFitting, MarksOfOlderFormsGiveTheirEarlierSizes)
{
    // A mixer stored without its input count was 272 x 330: its current panel grew both ways.
    GrownMember fixture;
    fixture.patch.modules.push_back (makeCatalogueModule (4, kinds::mixer, 100.0f, 100.0f));
    const auto box = moduleBox (fixture.patch.modules[0]);
    ASSERT_GT (box.getWidth(), 272.0f);
    ASSERT_GT (box.getHeight(), 330.0f);
    // The inner area is exactly 272 x 330, the size of the older form.
    fixture.group = {1, {4}, 100.0f - margin, 100.0f - margin, 272.0f + 2 * margin, 330.0f + 2 * margin, {}, 0};

    // Without a mark nothing says that this mixer was ever smaller, so its group is left alone.
    auto unmarked = fixture.group;
    fitGroupToGrownMembers (unmarked, fixture.patch, {}, Edition::effect);
    EXPECT_EQ (unmarked.width, fixture.group.width);

    LegacyMarks marks;
    // Marks refer to modules by id, here the mixer 4.
    marks.mixersWithoutInputs.insert (4);
    fitGroupToGrownMembers (fixture.group, fixture.patch, marks, Edition::effect);
    EXPECT_EQ (fixture.group.width, box.getWidth() + 2 * margin);
    EXPECT_EQ (fixture.group.height, box.getHeight() + 2 * margin);
}
} // namespace
} // namespace tessivane::group_fitting_test
