#include "ui/velmor/MenuDrawable.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

namespace tessivane::test::menu_drawable
{
namespace
{
// The icon drawn four times its design size in the given colour.
juce::Image drawIcon (unsigned id, juce::Colour colour)
{
    const auto icon = ui::createMenuDrawable (id);
    return paintImage (64, 64,
                       [&] (juce::Graphics& g)
                       {
                           g.setColour (colour);
                           icon->draw (g, 1.0f, juce::AffineTransform::scale (4.0f));
                       });
}

TEST (MenuDrawable, CopyAndDuplicateShareOneDrawing)
{
    EXPECT_TRUE (sameImages (drawIcon (5, juce::Colours::white), drawIcon (10, juce::Colours::white)));
    EXPECT_FALSE (sameImages (drawIcon (12, juce::Colours::white), drawIcon (13, juce::Colours::white)));
}

TEST (MenuDrawable, DrawsInTheCallersColourNeverItsOwnFill)
{
    // Icon 1 is a window outline: its left edge runs along x 4 (design x 1), its inside stays empty.
    const auto red = drawIcon (1, juce::Colours::red);
    const auto blue = drawIcon (1, juce::Colours::blue);
    EXPECT_EQ (red.getPixelAt (3, 32), juce::Colours::red);
    EXPECT_EQ (blue.getPixelAt (3, 32), juce::Colours::blue);
    EXPECT_EQ (red.getPixelAt (32, 24).getAlpha(), 0);
}

TEST (MenuDrawable, StrokesAreRoundEnded)
{
    // Icon 30 is one line from (3, 8) to (13, 8); a round cap reaches 0.7 past each end.
    const auto image = drawIcon (30, juce::Colours::white);
    EXPECT_GT (image.getPixelAt (10, 32).getAlpha(), 0x60); // x 10..11 lies within 12 - 2.8
    EXPECT_EQ (image.getPixelAt (8, 32).getAlpha(), 0);
}

TEST (MenuDrawable, CopiesDrawTheSame)
{
    const auto icon = ui::createMenuDrawable (17);
    const auto copy = icon->createCopy();
    ASSERT_NE (dynamic_cast<ui::MenuDrawable*> (copy.get()), nullptr);
    const auto paintWith = [] (const juce::Drawable& d)
    {
        return paintImage (32, 32,
                           [&] (juce::Graphics& g)
                           {
                               g.setColour (juce::Colours::white);
                               d.draw (g, 1.0f, juce::AffineTransform::scale (2.0f));
                           });
    };
    EXPECT_TRUE (sameImages (paintWith (*icon), paintWith (*copy)));
}

TEST (MenuDrawable, EveryListedIconDrawsSomethingAndOthersNothing)
{
    for (unsigned id = 0; id <= 45; ++id)
    {
        const bool listed = id <= 21 || (id >= 28 && id <= 42);
        EXPECT_EQ (ui::createMenuDrawable (id)->getStrokeOutline().isEmpty(), !listed) << id;
    }
}
} // namespace
} // namespace tessivane::test::menu_drawable
