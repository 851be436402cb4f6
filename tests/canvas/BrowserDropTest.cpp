// What the canvas keeps of a module kind or a saved group dragged in from the browser: a new kind
// asks for its picture once, a new group drops the preview read for the last one, Escape puts the
// wiring plan aside (and the badge with it) until the drag comes in again, and the end of a drag
// forgets what it showed.
#include "ui/canvas/BrowserDrop.h"

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"

#include <gtest/gtest.h>

namespace tessivane::test::browser_drop
{
namespace
{
using Point = juce::Point<float>;

DropPreview planFor (Kind kind, bool wired)
{
    DropPreview preview;
    preview.module = makeCatalogueModule (9, kind, 32.0f, 48.0f);
    if (wired)
        preview.insertions.push_back ({Cable{{1, 0, true}, {2, 0, false}}, 0, 0, true});
    return preview;
}

TEST (BrowserDrop, AKindAsksForItsPictureOnceAndTheEndOfItsDragForgetsPictureAndPlan)
{
    BrowserDrop drop;
    EXPECT_FALSE (drop.active());

    struct Move
    {
        Kind kind;
        Point at;
        bool newKind;
    };
    const std::vector<Move> moves{{kinds::vca, {10.0f, 20.0f}, true},
                                  {kinds::vca, {30.0f, 40.0f}, false},
                                  {kinds::oscillator, {50.0f, 60.0f}, true}};
    for (const auto& move : moves)
    {
        EXPECT_EQ (drop.moveKind (move.kind, move.at), move.newKind) << move.at.toString();
        EXPECT_EQ (drop.draggedKind(), move.kind);
        EXPECT_EQ (drop.point(), move.at);
        EXPECT_TRUE (drop.active());
    }

    drop.showModuleImage (juce::ScaledImage (juce::Image (juce::Image::ARGB, 4, 4, true)));
    drop.showPreview (planFor (kinds::oscillator, true));
    ASSERT_TRUE (drop.hasPlan());
    drop.endKind();
    EXPECT_FALSE (drop.draggedKind().has_value());
    EXPECT_FALSE (drop.moduleImage().getImage().isValid());
    EXPECT_FALSE (drop.preview().has_value());
    EXPECT_FALSE (drop.active());
    EXPECT_TRUE (drop.moveKind (kinds::oscillator, {})) << "the same kind dragged in again asks for its picture";
}

TEST (BrowserDrop, TheBadgeShowsOnlyForAPlanWithCablesThatEscapeDidNotPutAside)
{
    struct Case
    {
        const char* name;
        bool preview, wired, suppressed, badge;
    };
    const std::vector<Case> cases{{"no preview", false, false, false, false},
                                  {"a module without cables to wire", true, false, false, false},
                                  {"a plan", true, true, false, true},
                                  {"a plan after Escape", true, true, true, false}};
    for (const auto& c : cases)
    {
        BrowserDrop drop;
        if (c.preview)
            drop.showPreview (planFor (kinds::vca, c.wired));
        if (c.suppressed)
            drop.suppressPlan();
        EXPECT_EQ (drop.hasPlan(), c.wired) << c.name;
        EXPECT_EQ (drop.badgeShown(), c.badge) << c.name;
        drop.allowPlan();
        EXPECT_EQ (drop.badgeShown(), c.wired) << c.name << ": allowed again";
    }

    // Clearing the plan keeps the module previewed and says whether there was wiring to forget.
    BrowserDrop drop;
    drop.showPreview (planFor (kinds::vca, true));
    EXPECT_TRUE (drop.clearPlan());
    ASSERT_TRUE (drop.preview().has_value());
    EXPECT_EQ (drop.preview()->module.kind, kinds::vca);
    EXPECT_FALSE (drop.hasPlan());
    EXPECT_FALSE (drop.clearPlan());
}

TEST (BrowserDrop, AnotherSavedGroupDropsThePreviewReadForTheLastOne)
{
    BrowserDrop drop;
    EXPECT_TRUE (drop.moveSavedGroup ("/groups/a.tvgroup", {1.0f, 2.0f}));
    EXPECT_TRUE (drop.active());
    drop.showSavedGroup (SavedGroupPreview{Patch{}, {}, {0.0f, 0.0f, 10.0f, 10.0f}});

    EXPECT_FALSE (drop.moveSavedGroup ("/groups/a.tvgroup", {3.0f, 4.0f}));
    EXPECT_EQ (drop.point(), Point (3.0f, 4.0f));
    EXPECT_TRUE (drop.savedGroup().has_value()) << "the same group keeps its preview";
    EXPECT_NE (drop.savedGroupToLayOut(), nullptr);

    EXPECT_TRUE (drop.moveSavedGroup ("/groups/b.tvgroup", {5.0f, 6.0f}));
    EXPECT_EQ (drop.savedGroupPath(), "/groups/b.tvgroup");
    EXPECT_FALSE (drop.savedGroup().has_value());
    EXPECT_EQ (drop.savedGroupToLayOut(), nullptr);

    drop.showSavedGroup (SavedGroupPreview{});
    drop.endSavedGroup();
    EXPECT_TRUE (drop.savedGroupPath().isEmpty());
    EXPECT_FALSE (drop.savedGroup().has_value());
    EXPECT_FALSE (drop.active());
}
} // namespace
} // namespace tessivane::test::browser_drop
