// The add-module picker of the real editor window: a double click on the empty canvas opens the module
// browser's call-out, and the kind typed and confirmed there is added where the click was.

#include "JourneyFixture.h"

#include "catalogue/Kinds.h"
#include "support/PluginWindowProbe.h"

#include <gtest/gtest.h>

namespace tessivane::test::editor_picker_journey
{
namespace
{
// A point of the canvas (its own coordinates) with nothing on it, away from the edges.
std::optional<juce::Point<float>> emptyCanvasPoint (PatchCanvas& canvas)
{
    const auto bounds = canvas.getLocalBounds().reduced (120).toFloat();
    for (float y = bounds.getY(); y < bounds.getBottom(); y += 40.0f)
        for (float x = bounds.getX(); x < bounds.getRight(); x += 40.0f)
            if (canvas.isEmptyBackgroundAt ({x, y}))
                return juce::Point<float> (x, y);
    return std::nullopt;
}

// The standalone's window, where a double click on an empty place opens the picker.
class EditorJourneyPicker : public EditorJourney
{
protected:
    // Double-clicks an empty place of the canvas, types the kind's name into the picker and confirms
    // it; the place clicked.
    juce::Point<float> addThroughPicker (const juce::String& typed)
    {
        auto& canvas = window().getCanvas();
        const auto at = emptyCanvasPoint (canvas);
        EXPECT_TRUE (at.has_value()) << "the canvas has no empty place";
        doubleClick (canvas, at.value_or (canvas.getLocalBounds().getCentre().toFloat()));
        auto* peer = fixture->editor->getPeer();
        for (auto character : typed)
            peer->handleKeyPress (juce::KeyPress (character, {}, character));
        pumpJourneyMessages (30);
        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        pumpJourneyMessages();
        return at.value_or (juce::Point<float>());
    }
};
} // namespace

TEST_F (EditorJourneyPicker, ADoubleClickOnTheEmptyCanvasAddsTheKindTypedIntoThePicker)
{
    makeProcessor (Edition::standalone);
    showEditor();
    auto& canvas = window().getCanvas();
    const auto before = canvas.shownPatch().modules.size();
    const auto at = addThroughPicker ("Noise");

    const auto& modules = fixture->processor->getDocument().currentState().patch.modules;
    ASSERT_EQ (modules.size(), before + 1) << "the picker added nothing";
    const auto& added = modules.back();
    EXPECT_EQ (added.kind, kinds::noise);
    const auto view = canvas.view();
    const auto patchPoint = (at - view.offset) / view.zoom;
    EXPECT_NEAR (added.x, patchPoint.x, 200.0f);
    EXPECT_NEAR (added.y, patchPoint.y, 200.0f);
    EXPECT_EQ (canvas.selection(), std::set<int> ({added.id}));
}

// Once the picker has added its kind and closed, a shortcut reaches the canvas: F fits the view, and
// the standalone's tempo field keeps its text.
TEST_F (EditorJourneyPicker, AfterThePickerClosesTheKeysReachTheCanvas)
{
    makeProcessor (Edition::standalone);
    showEditor();
    auto& canvas = window().getCanvas();
    const auto before = canvas.shownPatch().modules.size();
    addThroughPicker ("Noise");
    ASSERT_EQ (canvas.shownPatch().modules.size(), before + 1) << "the picker added nothing";
    auto* peer = fixture->editor->getPeer();

    click (probe (window()).zoomInButton());
    click (probe (window()).zoomInButton());
    const auto tempoText = probe (window()).tempoControl()->field.getText();
    peer->handleKeyPress (juce::KeyPress ('f', {}, 'f'));
    pumpJourneyMessages (400);
    EXPECT_EQ (probe (window()).tempoControl()->field.getText(), tempoText);
    EXPECT_TRUE (canvas.hasKeyboardFocus (true));
    const auto afterKey = canvas.view();
    canvas.zoomToFitPatch (false);
    EXPECT_FLOAT_EQ (afterKey.zoom, canvas.view().zoom) << "F did not fit the view";
}
} // namespace tessivane::test::editor_picker_journey
