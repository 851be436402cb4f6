// A frame of a playing patch repaints a few areas apart (displays, socket lights): the canvas draws
// them one by one, and what it draws there is what a paint of the whole canvas shows.
#include "PlayingCanvas.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/RepaintGroups.h"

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

// The canvas of the playing instrument patch after a paint and one more tick (the LFO moves the
// filter's cutoff, the oscillator and the tape reels run): the tick's areas are asked for.
void playOneTick (PlayingCanvas& playing)
{
    auto& canvas = playing.canvas;
    playing.showDisplays();
    playing.play (30, {});
    {
        juce::Image earlier (juce::Image::ARGB, canvas.getWidth(), canvas.getHeight(), true);
        juce::Graphics g (earlier);
        canvas.paint (g); // a paint takes the areas asked for since the last one
    }
    playing.play (3, {});
}

struct FramePictures
{
    juce::Image whole; // a paint of everything
    juce::Image frame; // that picture with `areas` cleared and painted again as the window paints a frame
};

// Paints the whole canvas, then only `areas` over that picture, where they were cleared to a colour
// that shows whether they were drawn.
void paintAreasOverWhole (PatchCanvas& canvas, const juce::RectangleList<int>& areas, FramePictures& pictures)
{
    pictures.whole = juce::Image (juce::Image::ARGB, canvas.getWidth(), canvas.getHeight(), true);
    const auto apartBefore = PatchCanvasProbe (canvas).areasPaintedApart();
    {
        juce::Graphics g (pictures.whole);
        canvas.paint (g);
    }
    EXPECT_EQ (PatchCanvasProbe (canvas).areasPaintedApart(), apartBefore); // a paint of everything is one pass

    pictures.frame = pictures.whole.createCopy();
    for (const auto& area : areas)
        pictures.frame.clear (area, juce::Colours::magenta);
    for (const auto& area : areas)
        canvas.repaint (area);
    ASSERT_EQ (PatchCanvasProbe (canvas).requestedRepaintAreas().getNumRectangles(), areas.getNumRectangles());
    ASSERT_EQ (PatchCanvasProbe (canvas).requestedRepaintAreas().getBounds(), areas.getBounds());
    {
        juce::Graphics g (pictures.frame);
        g.reduceClipRegion (areas);
        canvas.paint (g);
    }
}
} // namespace

TEST (CanvasFramePaint, AFramesSeparateAreasShowWhatTheWholeCanvasShowsThere)
{
    PlayingCanvas playing ("frame-paint");
    auto& canvas = playing.canvas;
    playOneTick (playing);
    const auto areas = PatchCanvasProbe (canvas).requestedRepaintAreas();
    ASSERT_GT (areas.getNumRectangles(), 1);

    FramePictures pictures;
    ASSERT_NO_FATAL_FAILURE (paintAreasOverWhole (canvas, areas, pictures));
    const auto& whole = pictures.whole;
    auto& frame = pictures.frame;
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

// A frame of many areas apart (a large patch's displays and socket lights) is drawn in a few passes of
// neighbouring areas, and what it draws there is what a paint of the whole canvas shows.
// Past the areas that are grouped the frame is one pass over the whole region, where each panel's image
// is drawn over the part of the region on the panel: the same pixels again.
TEST (CanvasFramePaint, AFrameOfManyAreasIsDrawnInAFewPassesThatShowTheWholeCanvas)
{
    struct Case
    {
        int columns, rows;
        bool grouped;
    };
    for (const auto& c : {Case{8, 5, true}, Case{12, 6, false}})
    {
        PlayingCanvas playing ("frame-groups");
        auto& canvas = playing.canvas;
        playOneTick (playing);
        // The tick's own areas and a scatter of small ones across the canvas, over panels and cables.
        auto areas = PatchCanvasProbe (canvas).requestedRepaintAreas();
        for (int row = 0; row < c.rows; ++row)
            for (int column = 0; column < c.columns; ++column)
                areas.add ({90 + column * (1520 / c.columns), 60 + row * (940 / c.rows), 14, 9});
        ASSERT_GT (areas.getNumRectangles(), c.grouped ? 16 : mostGroupedAreas);

        const auto apartBefore = PatchCanvasProbe (canvas).areasPaintedApart();
        FramePictures pictures;
        ASSERT_NO_FATAL_FAILURE (paintAreasOverWhole (canvas, areas, pictures));
        const auto& [whole, frame] = pictures;
        const auto passes = PatchCanvasProbe (canvas).areasPaintedApart() - apartBefore;
        if (c.grouped)
        {
            EXPECT_GT (passes, 1);
            EXPECT_LE (passes, 16);
        }
        else
            EXPECT_EQ (passes, 0);
        for (const auto& area : areas)
            EXPECT_EQ (differingPixels (frame, whole, area), 0) << area.toString();
    }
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
