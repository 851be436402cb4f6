// The macro and snapshot panels in the window: the removal question and showing a macro's targets on
// the canvas.
#include "EditorFixture.h"

#include "model/ModuleLookup.h"
#include "support/PatchCanvasProbe.h"
#include "support/PluginWindowProbe.h"
#include "ui/editor/MacroPanelWiring.h"

#include <gtest/gtest.h>

namespace macro_panels_in_window_test
{
using namespace tessivane;

namespace
{
// Opens the editor in the constructor, so each test body starts with a live window, canvas and
// document.
struct MacroPanelsInWindow : ::testing::Test
{
    MacroPanelsInWindow() { fixture.openEditor(); }

    PatchDocument& document() { return fixture.processor->getDocument(); }
    PatchCanvas& canvas() { return fixture.window().getCanvas(); }

    int addModule (float x, float y) { return document().add (kinds::vca, {x, y}, std::nullopt, false, 0, false); }

    static MacroTarget target (int module, int parameter)
    {
        MacroTarget t;
        t.module = module;
        t.parameter = parameter;
        return t;
    }

    test::EditorFixture fixture;
};

TEST_F (MacroPanelsInWindow, RemovalQuestionTexts)
{
    EXPECT_EQ (macroRemovalMessage ("Macro 3", 2), "Remove Macro 3 and unassign its 2 assigned parameters?");
    EXPECT_EQ (macroRemovalMessage ("Drive", 1), "Remove Drive and unassign its assigned parameter?");
    EXPECT_EQ (macroRemovalMessage ("Macro 1", 0), "Remove Macro 1 and unassign its 0 assigned parameters?");

    const int vca = addModule (100, 100);
    Macro macro;
    macro.targets = {target (vca, 0), target (vca, 1)};
    // Macros are counted from zero, so index 2 is the one shown as "Macro 3".
    ASSERT_TRUE (document().setMacroMapping (2, macro));
    auto& window = fixture.window();
    juce::StringArray asked;
    std::function<void()> ok;
    // Stands in for the confirmation box: it records the question and keeps the OK action, so the
    // test chooses when to agree.
    probe (window).askToConfirm() =
        [&] (const juce::String& title, const juce::String& text, std::function<void()> onOk)
    {
        asked.add (title + "|" + text);
        ok = std::move (onOk);
    };
    probe (window).macroPanel().rebuild();
    probe (window).macroPanel().rows[2]->removeButton.triggerClick();
    // triggerClick only posts the click, so messages must run before the question can be counted.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    // Must stop the test on failure, because calling ok() while it is still empty would throw.
    ASSERT_EQ (asked.size(), 1);
    EXPECT_EQ (asked[0], "Remove Macro 3|Remove Macro 3 and unassign its 2 assigned parameters?");
    ok();
    EXPECT_TRUE (document().currentState().patch.macros[2].targets.empty());
}

TEST_F (MacroPanelsInWindow, RevealIgnoresMissingModulesAndRecentresWithoutZooming)
{
    auto& c = canvas();
    ASSERT_GT (c.getWidth(), 0);
    const auto viewBefore = c.view();
    // No module has the id 9999, so nothing is shown and the zoom stays put.
    revealMacroTargets (c, {target (9999, 0)}, true);
    EXPECT_TRUE (tessivane::test::PatchCanvasProbe (c).macroTargetsShown().empty());
    EXPECT_EQ (c.view().zoom, viewBefore.zoom);

    const int far = addModule (5000, 4000);
    const auto undo = document().undoDepth();
    // Parameter 999 does not exist on the module, so only the first of the two targets is shown.
    revealMacroTargets (c, {target (far, 0), target (far, 999)}, true);
    ASSERT_EQ (tessivane::test::PatchCanvasProbe (c).macroTargetsShown().size(), 1u);
    EXPECT_EQ (c.view().zoom, viewBefore.zoom);
    const auto* module = findModule (c.shownPatch(), far);
    ASSERT_NE (module, nullptr);
    // Patch to screen is position times zoom plus offset: at zoom 1, a module at x 5000 needs an x
    // offset of at least -5000 to be in view.
    const auto onScreen = juce::Point<float> (module->x, module->y) * c.view().zoom + c.view().offset;
    EXPECT_GE (onScreen.x, 0.0f);
    EXPECT_LT (onScreen.x, (float)c.getWidth());
    // The toolbox band covers the top of the canvas, so the module has to land below it, not
    // merely below zero.
    EXPECT_GE (onScreen.y, (float)c.toolboxBandHeight());
    EXPECT_LE (document().undoDepth(), undo + 1); // restoring and bringing forward: at most one step
}

TEST_F (MacroPanelsInWindow, RevealZoomsOutForFarApartModulesButNotBelowTheLimit)
{
    auto& c = canvas();
    const int a = addModule (0, 0);
    const int b = addModule (6000, 0);
    revealMacroTargets (c, {target (a, 0), target (b, 0)}, true);
    EXPECT_LT (c.view().zoom, 1.0f);
    EXPECT_GT (c.view().zoom, 0.1f);
    const int z = addModule (900000, 0);
    // Even at zoom 0.1 the modules lie 90000 px apart and cannot both fit, so the zoom stops at
    // its limit.
    revealMacroTargets (c, {target (a, 0), target (z, 0)}, true);
    EXPECT_FLOAT_EQ (c.view().zoom, 0.1f);
}
} // namespace
} // namespace macro_panels_in_window_test
