// The whole editor in a real window with an emptied rack: the canvas offers the starter patch at its
// bottom left, and a screenshot of the window is kept in the build folder. Runs under a virtual display;
// without one it skips.
#include "EditorFixture.h"

#include "support/PatchCanvasProbe.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

namespace tessivane::test::editor_starter_screenshot
{
namespace
{
void pump (int milliseconds = 80)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

struct DisplayFirst
{
    const bool hasDisplay = prepareDisplayForWindows();
};

struct EditorWindowStarter : DisplayFirst, ::testing::Test
{
    void SetUp() override
    {
        if (!hasDisplay)
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
    }

    void TearDown() override
    {
        if (fixture.editor != nullptr)
            fixture.editor->removeFromDesktop();
    }

    EditorFixture fixture{Edition::standalone};
};
} // namespace

TEST_F (EditorWindowStarter, AnEmptiedRackOffersTheStarterPatchInTheWindow)
{
    auto& editor = fixture.openEditor();
    editor.addToDesktop (0);
    editor.setVisible (true);
    pump();

    auto& document = fixture.processor->getDocument();
    std::vector<int> ids;
    for (const auto& module : document.currentState().patch.modules)
        ids.push_back (module.id);
    document.removeModules (ids, false);
    pump();

    auto& canvas = fixture.window().getCanvas();
    ASSERT_TRUE (tessivane::test::PatchCanvasProbe (canvas).guidance().wiringCard().isShowing());
    EXPECT_EQ (tessivane::test::PatchCanvasProbe (canvas).guidance().wiringCard().title, "Starter patch");
    EXPECT_EQ (tessivane::test::PatchCanvasProbe (canvas).guidance().wiringCard().actionButton.getButtonText(),
               "Preview Patch");
    EXPECT_EQ (tessivane::test::PatchCanvasProbe (canvas).guidance().wiringCard().getPosition(),
               juce::Point<int> (14, canvas.getHeight() - 64));

    const auto shot = editor.createComponentSnapshot (editor.getLocalBounds());
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory()
                            .getChildFile ("screenshots");
    folder.createDirectory();
    const auto file = folder.getChildFile ("editor-empty-starter-patch.png");
    file.deleteFile();
    if (juce::FileOutputStream out (file); out.openedOk())
        juce::PNGImageFormat().writeImageToStream (shot, out);

    // The card's body in the window's picture, inside its accent outline.
    const auto card = editor.getLocalArea (&canvas, PatchCanvasProbe (canvas).guidance().wiringCard().getBounds());
    EXPECT_EQ (shot.getPixelAt (card.getX() + 6, card.getCentreY()), juce::Colour (0xff1d232b));
    EXPECT_GT (shot.getPixelAt (card.getCentreX(), card.getY()).getRed(), 0x60);
}
} // namespace tessivane::test::editor_starter_screenshot
