/*
 * Checks how the document makes, dissolves, titles and colours module groups, and which calls must
 * not count as an edit. The tests install a small patch of four modules and two groups, call the
 * document, then read the outcome back through state(). A trace() taken before a call is compared
 * with one taken after it: equal traces mean the call was refused or changed nothing, and a real
 * edit adds one undo step. Groups are looked up inside a state copy, so that copy has to live as
 * long as the pointer into it.
 */
#include "DocumentTestSupport.h"
#include "GroupTestSupport.h"

#include "model/GroupBounds.h"
#include "model/GroupGeometry.h"
#include "model/GroupLookup.h"
#include "model/ModuleGeometry.h"

namespace tessivane::test::patch_document_groups
{
namespace
{
using Rect = juce::Rectangle<float>;

// VCAs 3, 5, 8 and 9 on a row; group 1 holds 9, group 2 holds 5 and 8.
Patch groupedPatch()
{
    Patch patch;
    patch.modules = {makeCatalogueModule (3, kinds::vca, 0, 0), makeCatalogueModule (5, kinds::vca, 400, 0),
                     makeCatalogueModule (8, kinds::vca, 800, 96), makeCatalogueModule (9, kinds::vca, 1200, 0)};
    // Group 2 begins one margin of 24 outside module 5: 400 - 24 = 376 and 0 - 24 = -24. The tests
    // also index this array, so id 1 must stay at groups[0] and id 2 at groups[1].
    patch.groups = {makeGroup (1, {9}, {1176, -24, 300, 500}), makeGroup (2, {5, 8}, {376, -24, 800, 600})};
    return patch;
}

class Groups : public DocumentTest
{
protected:
    Rect box (int id) const { return moduleBox (module (id)); }

    // Returns a pointer into the state passed in, or null when no group has the id.
    const ModuleGroup* group (const DocumentState& current, int id) const { return findGroup (current.patch, id); }
};

TEST_F (Groups, GroupingAMemberPullsInItsWholeGroup)
{
    install (groupedPatch());
    const auto before = trace();

    // Module 5 sits in group 2, so 8 joins the new group although the call does not name it. The
    // merged group takes the next free id instead of reusing 2.
    EXPECT_EQ (document.groupModules ({3, 5}), 3) << "1 and 2 were taken before the call";

    const auto current = state();
    ASSERT_EQ (current.patch.groups.size(), 2u);
    EXPECT_EQ (current.patch.groups[0].id, 1) << "untouched groups keep their place";
    const auto& made = current.patch.groups[1];
    EXPECT_EQ (made.id, 3);
    EXPECT_EQ (made.members, (std::vector<int>{3, 5, 8}));
    EXPECT_EQ (group (current, 2), nullptr) << "the absorbed group is gone";
    // The frame is worked out afresh from the three members, not grown from the frame the absorbed
    // group had.
    EXPECT_EQ (groupBounds (made), box (3).getUnion (box (5)).getUnion (box (8)).expanded (24.0f));
    EXPECT_TRUE (made.title.isEmpty());
    EXPECT_EQ (made.colour, 0);

    const auto after = trace();
    EXPECT_EQ (after.undoDepth, before.undoDepth + 1);
    EXPECT_EQ (after.engineCalls, before.engineCalls + 1) << "grouping reaches the engine";
}

TEST_F (Groups, NothingHappensWhenTheModulesAlreadyMakeUpOneGroupOrNameNothing)
{
    install (groupedPatch());
    const auto before = trace();

    // The answer is the id of the existing group when the members pulled in match it exactly, and
    // 0 when no id names a module.
    EXPECT_EQ (document.groupModules ({8}), 2) << "8 pulls in 5: exactly group 2";
    EXPECT_EQ (document.groupModules ({8, 5}), 2);
    EXPECT_EQ (document.groupModules ({42, 43}), 0);
    EXPECT_EQ (document.groupModules ({}), 0);

    EXPECT_EQ (trace(), before);
}

TEST_F (Groups, ANewGroupFitsItsMembersAtTheirFaceScale)
{
    for (const auto& [kind, scale] :
         {std::pair{kinds::euclideanSequencer, 0.92f}, std::pair{kinds::trioGenerator203, 1.08f}})
    {
        Patch patch;
        patch.modules = {makeCatalogueModule (1, kind, 160, 320)};
        install (patch);

        const auto id = document.groupModules ({1});

        const auto size = moduleBoxSize (module (1));
        const auto current = state(); // the group is read from this copy, which must outlive it
        const auto* made = group (current, id);
        ASSERT_NE (made, nullptr);
        // The face scale changes the size but not the corner: 160 - 24 = 136 and 320 - 24 = 296
        // hold at both scales. The 48 added to width and height is the margin on two sides.
        EXPECT_NEAR (made->x, 136.0f, 1e-3f);
        EXPECT_NEAR (made->y, 296.0f, 1e-3f);
        EXPECT_NEAR (made->width, size.width * scale + 48.0f, 1e-3f) << "kind " << kind;
        EXPECT_NEAR (made->height, size.height * scale + 48.0f, 1e-3f) << "kind " << kind;
    }
}

TEST_F (Groups, UngroupingOneMemberDissolvesTheWholeGroup)
{
    auto patch = groupedPatch();
    patch.groups[1].members = {3, 5, 8};
    install (patch);
    const auto modulesBefore = state().patch.modules;

    document.ungroupModules ({42}); // in no group
    EXPECT_EQ (state().patch.groups.size(), 2u);
    // Zero in absolute terms: installing the patch leaves no undo step behind, and neither does
    // ungrouping an id without a group.
    EXPECT_EQ (trace().undoDepth, 0);

    document.ungroupModules ({5});

    const auto current = state();
    ASSERT_EQ (current.patch.groups.size(), 1u);
    EXPECT_EQ (current.patch.groups[0].id, 1);
    // Compares by index, so the module order has to survive as well as the positions.
    for (size_t i = 0; i < modulesBefore.size(); ++i)
    {
        EXPECT_EQ (current.patch.modules[i].x, modulesBefore[i].x);
        EXPECT_EQ (current.patch.modules[i].y, modulesBefore[i].y);
    }
    EXPECT_EQ (trace().undoDepth, 1);
}

struct TitleCase
{
    const char* name;
    juce::String typed;
    juce::String stored;
};

// GoogleTest finds this by argument lookup and prints the case name in failure messages.
void PrintTo (const TitleCase& c, std::ostream* os)
{
    *os << c.name;
}

class GroupTitles : public DocumentTest, public ::testing::WithParamInterface<TitleCase>
{
};

TEST_P (GroupTitles, AreStoredAsOneTrimmedLine)
{
    install (groupedPatch());
    document.setGroupTitle (2, GetParam().typed);
    EXPECT_EQ (findGroup (state().patch, 2)->title, GetParam().stored);
}

// Each tab or line break character turns into one space, so a carriage return plus line feed
// leaves two. Trimming comes before the cut at 128 characters: 127 x, three spaces and a y make
// 131, and the cut keeps one trailing space that is not trimmed again. The last case counts
// characters, since 128 two-byte ones take 256 bytes. The case names hold spaces, which GoogleTest
// does not accept in generated test names.
INSTANTIATE_TEST_SUITE_P (
    Cases, GroupTitles,
    ::testing::Values (
        TitleCase{"white space", "  Lead\tVoice  ", "Lead Voice"},
        TitleCase{"line breaks", "Bass\r\nLine", "Bass  Line"},
        TitleCase{"long", juce::String::repeatedString ("ab", 100), juce::String::repeatedString ("ab", 64)},
        TitleCase{"long with spaces after the cut", juce::String::repeatedString ("x", 127) + "   y",
                  juce::String::repeatedString ("x", 127) + " "},
        TitleCase{"characters, not bytes", juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 130),
                  juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 128)}));

TEST_F (Groups, AFirstTitleMakesRoomAboveTheMembersAndKeepsTheBottom)
{
    auto patch = groupedPatch();
    patch.groups[1] = makeGroup (2, {5, 8}, {376, -24, 800, 600}); // member 5 sits at y 0
    install (patch);

    document.setGroupTitle (2, "Drums");
    auto titled = *findGroup (state().patch, 2);
    // The top rises from -24 to -48 while the height grows from 600 to 624, so the bottom stays at
    // 576.
    EXPECT_EQ (groupBounds (titled), (Rect{376, -48, 800, 624})) << "48 above the highest member, same bottom";
    EXPECT_GE (groupInnerArea (titled).getY(), 0.0f - 0.001f);

    // The room is made once, on the first title. Later titles, even an empty one, must not move
    // the frame again.
    document.setGroupTitle (2, "Percussion");
    EXPECT_EQ (groupBounds (*findGroup (state().patch, 2)), groupBounds (titled)) << "renaming";
    document.setGroupTitle (2, "");
    EXPECT_EQ (groupBounds (*findGroup (state().patch, 2)), groupBounds (titled)) << "clearing";

    const auto before = trace();
    document.setGroupTitle (2, "  ");
    document.setGroupTitle (7, "No such group");
    EXPECT_EQ (trace(), before) << "an unchanged title and a missing group make no edit";
}

TEST_F (Groups, ColourIsOneOfEightAndOnlyAChangeIsAnEdit)
{
    install (groupedPatch());
    const auto before = trace();

    // Valid colours run from 0 to 7, so 8 and -1 fall just outside on either side. Group 7 does
    // not exist.
    document.setGroupColour (2, 8);
    document.setGroupColour (2, -1);
    document.setGroupColour (2, 0); // already 0
    document.setGroupColour (7, 3);
    EXPECT_EQ (trace(), before);

    document.setGroupColour (2, 7);
    EXPECT_EQ (findGroup (state().patch, 2)->colour, 7);
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 1);
}
} // namespace
} // namespace tessivane::test::patch_document_groups
