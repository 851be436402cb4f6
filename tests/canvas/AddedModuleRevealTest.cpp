// A module added by a double-click on the background keeps the place the double-click gave it, and the
// view follows where its panel would lie partly under the toolbox band or beyond the canvas's edge
// (behind the keyboard below it or the side column beside it).
#include "CanvasFixture.h"
#include "model/ModuleGeometry.h"
#include "ui/canvas/CanvasAddPicker.h"

#include <gtest/gtest.h>

namespace tessivane::test::added_module_reveal
{
namespace
{
constexpr int bandHeight = 96, bandWidth = 420;

// The add-module picker as the user answers it: the kind is chosen at once.
struct ChoosingPicker final : CanvasAddPicker
{
    explicit ChoosingPicker (Kind chosen)
        : kind (chosen)
    {
    }
    void show (juce::Component&, juce::Point<int>, std::function<void (Kind)> choose, PatchLabelStyle) override
    {
        choose (kind);
    }
    Kind kind;
};

class AddedModuleReveal : public CanvasTest
{
protected:
    AddedModuleReveal() { canvas->setToolboxBand (bandHeight, bandWidth); }

    void doubleClick (juce::Point<float> at)
    {
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), at,
                                      juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f,
                                      0.0f, 0.0f, canvas.get(), canvas.get(), now, at, now, 2, false);
        canvas->mouseDoubleClick (event);
    }

    juce::Rectangle<float> panelOnScreen (const Module& module) const
    {
        const auto box = moduleBoxSize (module);
        const auto scale = faceScale (module.kind);
        const auto v = canvas->view();
        return juce::Rectangle<float> (module.x, module.y, box.width * scale, box.height * scale) * v.zoom + v.offset;
    }
};

TEST_F (AddedModuleReveal, AModuleAddedWhereItWouldHideIsBroughtIntoSightWhole)
{
    struct Case
    {
        const char* name;
        Kind kind;
        juce::Point<float> at;
        bool moves;
    };
    const Case cases[] = {
        {"low in the view, over the keyboard's edge", kinds::hallReverb, {600.0f, 760.0f}, true},
        {"at the right edge, by the side column", kinds::chorus, {1180.0f, 400.0f}, true},
        {"under the toolbox", kinds::noise, {200.0f, 40.0f}, true},
        {"in the middle, already in sight", kinds::noise, {600.0f, 250.0f}, false},
    };
    const juce::Rectangle<float> room (0.0f, (float)bandHeight, 1200.0f, 800.0f - (float)bandHeight);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        install (patchOf ({}), View{0.0f, 0.0f, 1.0f});
        canvas->setAddPicker (std::make_unique<ChoosingPicker> (c.kind));
        doubleClick (c.at);
        const auto& modules = canvas->shownPatch().modules;
        ASSERT_EQ (modules.size(), 1u);
        const auto& added = modules.front();
        EXPECT_EQ (added.kind, c.kind);
        const auto v = canvas->view();
        EXPECT_EQ (v.zoom, 1.0f);
        EXPECT_EQ (v.offset != juce::Point<float>(), c.moves) << v.offset.toString();
        // The placement is the double-click's (on the grid), in the view it was made in.
        EXPECT_LE (juce::Point<float> (added.x, added.y).getDistanceFrom (c.at), 24.0f) << added.x << ", " << added.y;
        EXPECT_TRUE (room.contains (panelOnScreen (added))) << panelOnScreen (added).toString();
    }
}
} // namespace
} // namespace tessivane::test::added_module_reveal
