/*
 * Checks how a hosted plug-in's editor is opened, placed and refused, using fake plug-ins instead
 * of real ones. Each test loads a fake through the fixture, which may give it an editor factory,
 * and then opens the editor component on it. The component reports size changes of the plug-in's
 * editor through a callback, which the fixture counts. Resizing the component itself must only
 * change where the editor is shown, so the tests compare that count with the size the plug-in
 * reports.
 */
#include "ui/hosting/HostedPluginEditor.h"
#include "../../velmor/Mouse.h"
#include "../HostedPluginTestSupport.h"

#include <gtest/gtest.h>

namespace tessivane::test::hosted_plugin_editor
{
namespace
{
// A plug-in's own editor of a fixed size, painted red.
struct OwnEditor : juce::AudioProcessorEditor
{
    explicit OwnEditor (juce::AudioProcessor& processor)
        : juce::AudioProcessorEditor (processor)
    {
        setSize (400, 200);
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::red); }
};

class HostedPluginEditorTest : public ::testing::Test
{
protected:
    FakeHosting hosting;
    int resizes = 0;

    std::shared_ptr<LoadableHostedPlugin>
    load (std::function<juce::AudioProcessorEditor*(juce::AudioProcessor&)> editor)
    {
        FakePlugin fake;
        fake.editor = std::move (editor);
        hosting.add ("editor.vst3", fake);
        return hosting.load ("editor.vst3");
    }

    // Null when no editor opens. The callback writes to the fixture, so the returned editor must
    // not outlive the test; as a local of the test body it doesn't.
    std::unique_ptr<HostedPluginEditor> open (LoadableHostedPlugin& plugin)
    {
        return createEditorComponent (plugin, [this] { ++resizes; });
    }
};

TEST_F (HostedPluginEditorTest, TheGenericEditorIsLetterboxedAndCentred)
{
    // An empty function gives the fake no editor of its own, so the generic one opens, without a
    // surface.
    auto plugin = load ({});
    auto editor = open (*plugin);
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getSurface(), nullptr);
    const auto own = plugin->editorSize();
    EXPECT_GT (own.x, 0);
    EXPECT_EQ (resizes, 1);

    struct Case
    {
        int width, height;
    };
    for (const auto c : {Case{900, 300}, Case{300, 900}, Case{own.x * 2, own.y * 2}})
    {
        editor->setSize (c.width, c.height);
        // Where the editor shows, in the editor component.
        const auto placed = editor->getHolder().getLocalBounds().toFloat().transformedBy (
            juce::AffineTransform::translation (editor->getHolder().getPosition().toFloat())
                .followedBy (editor->getHolder().getTransform()));
        // Equal gaps on both sides mean centred; the pixel of tolerance allows for rounding.
        EXPECT_NEAR (placed.getX(), (float)c.width - placed.getRight(), 1.0f) << c.width;
        EXPECT_NEAR (placed.getY(), (float)c.height - placed.getBottom(), 1.0f) << c.width;
        // At least one side must fill the component. With the ratio check below, that rules out an
        // editor that is stretched or smaller than it could be.
        EXPECT_TRUE (std::abs (placed.getWidth() - (float)c.width) < 1.0f ||
                     std::abs (placed.getHeight() - (float)c.height) < 1.0f);
        EXPECT_NEAR (placed.getWidth() / placed.getHeight(), (float)own.x / (float)own.y, 0.01f);
    }
    EXPECT_EQ (resizes, 1); // the plug-in's editor kept its size
}

TEST_F (HostedPluginEditorTest, APluginsOwnEditorOpensOnceThroughASurface)
{
    auto plugin = load ([] (juce::AudioProcessor& p) { return new OwnEditor (p); });
    auto editor = open (*plugin);
    ASSERT_NE (editor, nullptr);
    ASSERT_NE (editor->getSurface(), nullptr);
    EXPECT_EQ (plugin->editorSize(), juce::Point<int> (400, 200));
    EXPECT_EQ (open (*plugin), nullptr); // its editor is open already

    // The surface takes the letterboxed place; the editor keeps its own size inside.
    editor->setSize (800, 200);
    // The scale is the smaller of 800/400 and 200/200, so 1, which leaves 400 of the width, split
    // into 200 on each side.
    EXPECT_EQ (editor->getSurface()->getBounds(), juce::Rectangle<int> (200, 0, 400, 200));
    editor->getPluginEditor().setSize (300, 300);
    EXPECT_EQ (plugin->editorSize(), juce::Point<int> (300, 300));
    // One report from opening and one from the change to 300 x 300; the refused second opening and
    // the wider component add none.
    EXPECT_EQ (resizes, 2);
    // Now 200/300 is the smaller scale: the square shows as 200 x 200, with (800 - 200) / 2 = 300
    // to its left.
    EXPECT_EQ (editor->getSurface()->getBounds(), juce::Rectangle<int> (300, 0, 200, 200));

    editor.reset();
    EXPECT_NE (open (*plugin), nullptr); // closed, so it opens again
}

TEST_F (HostedPluginEditorTest, AnEditorThatFailsLeavesAStatus)
{
    // The exception must end inside the opening call, which returns null and leaves the message in
    // the plug-in's status.
    auto plugin = load ([] (juce::AudioProcessor&) -> juce::AudioProcessorEditor* { throw std::runtime_error ("no"); });
    EXPECT_EQ (open (*plugin), nullptr);
    EXPECT_EQ (plugin->statusText(), "The plugin editor could not be opened.");

    // Nothing runs yet: no editor, and no status of its own.
    auto idle = hosting.make ("editor.vst3");
    EXPECT_EQ (open (*idle), nullptr);
    EXPECT_NE (idle->statusText(), "The plugin editor could not be opened.");
}

} // namespace
} // namespace tessivane::test::hosted_plugin_editor
