// A frame of a playing patch repaints a few areas apart (displays, socket lights): the canvas draws
// them one by one, and what it draws there is what a paint of the whole canvas shows.
#include "PlayingCanvas.h"
#include "support/PatchCanvasProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace tessivane::test::canvas_frame_paint
{
namespace
{
// Pixels of `area` in which the two images differ by more than one step of a channel. The framework's
// gradient fills step their colour from the first pixel of each span, so a span that starts at another
// clip edge can round a channel by one.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    const auto apart = [] (juce::uint8 p, juce::uint8 q) { return std::abs ((int)p - (int)q) > 1; };
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            count += apart (p.getRed(), q.getRed()) || apart (p.getGreen(), q.getGreen()) ||
                             apart (p.getBlue(), q.getBlue()) || apart (p.getAlpha(), q.getAlpha())
                         ? 1
                         : 0;
        }
    return count;
}
} // namespace

TEST (CanvasFramePaint, AFramesSeparateAreasShowWhatTheWholeCanvasShowsThere)
{
    PlayingCanvas playing ("frame-paint");
    auto& canvas = playing.canvas;
    playing.showDisplays();
    playing.play (30, {});
    {
        juce::Image earlier (juce::Image::ARGB, canvas.getWidth(), canvas.getHeight(), true);
        juce::Graphics g (earlier);
        canvas.paint (g); // a paint takes the areas asked for since the last one
    }
    // One tick: the LFO moves the filter's cutoff, the oscillator and the tape reels run.
    playing.play (3, {});
    const auto areas = PatchCanvasProbe (canvas).requestedRepaintAreas();
    ASSERT_GT (areas.getNumRectangles(), 1);

    juce::Image whole (juce::Image::ARGB, canvas.getWidth(), canvas.getHeight(), true);
    {
        juce::Graphics g (whole);
        canvas.paint (g);
    }
    const auto apartBefore = PatchCanvasProbe (canvas).areasPaintedApart();
    EXPECT_EQ (apartBefore, 0); // a paint of everything is one pass

    // The frame as the window paints it: only the areas, over pixels that show whether they were drawn.
    auto frame = whole.createCopy();
    for (const auto& area : areas)
        frame.clear (area, juce::Colours::magenta);
    for (const auto& area : areas)
        canvas.repaint (area);
    ASSERT_EQ (PatchCanvasProbe (canvas).requestedRepaintAreas().getNumRectangles(), areas.getNumRectangles());
    ASSERT_EQ (PatchCanvasProbe (canvas).requestedRepaintAreas().getBounds(), areas.getBounds());
    {
        juce::Graphics g (frame);
        g.reduceClipRegion (areas);
        canvas.paint (g);
    }
    EXPECT_EQ (PatchCanvasProbe (canvas).areasPaintedApart(), areas.getNumRectangles());
    for (const auto& area : areas)
        EXPECT_EQ (differingPixels (frame, whole, area), 0) << area.toString();

    // A paint that reaches outside the areas asked for (another component's repaint) is one pass.
    const auto apartSoFar = PatchCanvasProbe (canvas).areasPaintedApart();
    for (const auto& area : areas)
        canvas.repaint (area);
    {
        juce::Graphics g (frame);
        canvas.paint (g);
    }
    EXPECT_EQ (PatchCanvasProbe (canvas).areasPaintedApart(), apartSoFar);
    EXPECT_EQ (differingPixels (frame, whole, frame.getBounds()), 0);
}

// A paint between two fresh copies of the engine's records (a tick that found no new block, or any
// other repaint) shows the panels from the images the last live frame left: their live data is still
// current, so nothing about them changed.
TEST (CanvasFramePaint, APaintBetweenFreshRecordsKeepsThePanelImages)
{
    PlayingCanvas playing ("frame-images");
    auto& canvas = playing.canvas;
    playing.showDisplays();
    playing.play (30, {});
    juce::Image picture (juce::Image::ARGB, canvas.getWidth(), canvas.getHeight(), true);
    const auto paint = [&]
    {
        juce::Graphics g (picture);
        canvas.paint (g);
    };
    paint();
    std::map<int, const void*> pixels;
    for (const auto& [id, entry] : PatchCanvasProbe (canvas).paintRenderer().moduleImages().entries())
        if (entry.image.isValid())
            pixels[id] = entry.image.getPixelData();
    ASSERT_FALSE (pixels.empty());

    // The tick copies nothing new: the engine played no block since the last one.
    playing.clockMs += 33.0;
    canvas.runAnimationPass();
    ASSERT_FALSE (canvas.liveDisplays().intake().tick.freshCopy);
    ASSERT_TRUE (canvas.liveDisplays().liveDataCurrent());
    canvas.repaint();
    paint();
    for (const auto& [id, entry] : PatchCanvasProbe (canvas).paintRenderer().moduleImages().entries())
    {
        if (const auto before = pixels.find (id); before != pixels.end())
        {
            EXPECT_EQ (entry.image.getPixelData(), before->second) << "module " << id << " was rendered again";
        }
    }
}
} // namespace tessivane::test::canvas_frame_paint
