#include "CanvasFixture.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "model/ModuleGeometry.h"
#include "support/PatchCanvasProbe.h"

// The canvas paints the panels' controls through its control painter and tells it what MIDI learn
// is waiting for.
namespace tessivane::canvas_controls_test
{
namespace
{
using test::CanvasTest;

TEST_F (CanvasTest, PanelsShowControllerAndLearningBadges)
{
    auto oscillator = test::moduleAt (1, kinds::oscillator, 100.0f, 100.0f);
    oscillator.cc[1] = 7;
    install (test::patchOf ({oscillator}));
    const auto face = controlFaceBounds (kinds::oscillator, 1, juce::roundToInt (oscillator.parameters[1]),
                                         oscillator.buttons, moduleInputCount (oscillator))
                          .withBottom (controlLabelBounds (kinds::oscillator, 1).getY())
                          .translated (100.0f, 100.0f);
    const auto badgeProbe = [] (juce::Rectangle<float> f)
    { return juce::Point<int> ((int)(f.getCentreX() - 22.0f), (int)(f.getBottom() - 5.0f)); };

    auto probe = badgeProbe (face);
    auto image = paintCanvas();
    EXPECT_LT (image.getPixelAt (probe.x, probe.y).getBrightness(), 0.1f); // the badge's black

    // Control 2 waits for a controller: its face gets the blue outline (and the badge) too.
    const auto learningFace = controlFaceBounds (kinds::oscillator, 2, juce::roundToInt (oscillator.parameters[1]),
                                                 oscillator.buttons, moduleInputCount (oscillator))
                                  .translated (100.0f, 100.0f);
    const juce::Point<int> outline ((int)std::floor (learningFace.getX() - 1.0f), (int)learningFace.getCentreY());
    // The outline's blue over the panel (the 1.5 wide stroke covers most of the pixel).
    const auto isCornflower = [] (juce::Colour c) { return c.getBlue() > 0xa0 && c.getBlue() > c.getRed() + 0x50; };
    EXPECT_FALSE (isCornflower (paintCanvas().getPixelAt (outline.x, outline.y)));
    struct : test::NullEditorCommands
    {
        bool isMidiLearnTarget (int module, int parameter) override { return module == 1 && parameter == 2; }
    } learning;
    test::PatchCanvasProbe (*canvas).setHosts (test::canvasHosts ({.commands = &learning}));
    EXPECT_TRUE (isCornflower (paintCanvas().getPixelAt (outline.x, outline.y)));
}
} // namespace
} // namespace tessivane::canvas_controls_test
