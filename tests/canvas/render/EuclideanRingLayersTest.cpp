// The Euclidean Sequencer's ring inside its panel's image keeps its plate, dots, tags and notes as two
// layers on the image's pixels and draws only the playhead and the playing step over and between them:
// the panel then shows what a direct paint of the whole panel shows, after the first render and after
// refreshes of parts of the ring as the playhead turns and the steps light.
#include "RenderFixture.h"

#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "ui/canvasrender/PanelControls.h"
#include "ui/displays/DisplayPainters.h"
#include "ui/faces/CanvasDrawnFaces.h"
#include "ui/faces/FaceRows.h"
#include "ui/faces/sequencing/EuclideanRing.h"

#include <cstdlib>

namespace tessivane::test::euclidean_ring_layers_test
{
namespace
{
using Rect = juce::Rectangle<float>;

// How two pictures of one size differ: the most a colour channel differs and where, and the pixels
// off by more than 2 and by more than 8 levels in a channel. A shape's anti-aliased edge drawn into a
// layer and then over the panel rounds a little differently from one drawn onto the panel (and a dot's
// edge differs by up to 16 levels in one pixel between the panel's image and a direct paint already);
// a layer off the panel's pixel grid by a fraction of a pixel would move every edge of the ring.
struct ChannelGap
{
    int levels = 0;
    juce::Point<int> at;
    int over2 = 0, over8 = 0;

    bool sameToTheEye() const noexcept { return over8 <= 4 && over2 <= 40; }
};

ChannelGap largestChannelGap (const juce::Image& a, const juce::Image& b)
{
    ChannelGap gap;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const auto levels =
                std::max ({std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                           std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha())});
            gap.over2 += levels > 2 ? 1 : 0;
            gap.over8 += levels > 8 ? 1 : 0;
            if (levels > gap.levels)
                gap = {levels, {x, y}, gap.over2, gap.over8};
        }
    return gap;
}

std::ostream& operator<< (std::ostream& out, const ChannelGap& gap)
{
    return out << "at most " << gap.levels << " levels, at " << gap.at.toString() << "; " << gap.over2
               << " pixels off by more than 2, " << gap.over8 << " by more than 8";
}

struct RingCanvas : RenderFixture
{
    RingCanvas()
    {
        state.displays = &displayPainters();
        state.displayStates = &displayStates;
        state.hooks = &controls;
        state.liveTick = true;
        state.liveDataCurrent = true;
        state.width = 720;
        state.height = 560;
    }

    // The panel from its image and painted directly as a whole, at density 0.5.
    ChannelGap gapToDirectPaint()
    {
        state.armedGestureModule = 0;
        const auto cached = paintCanvas (0.5f);
        state.armedGestureModule = 1;
        const auto direct = paintCanvas (0.5f);
        state.armedGestureModule = 0;
        return largestChannelGap (cached, direct);
    }

    DisplayStates displayStates;
    PanelControlPainter controls;
};
} // namespace

TEST_F (RingCanvas, TheRingDrawnFromItsLayersShowsWhatTheWholePanelShows)
{
    struct Case
    {
        int steps, hits;
    };
    for (const auto& c : {Case{16, 5}, Case{7, 3}, Case{32, 11}})
    {
        SCOPED_TRACE (::testing::Message() << c.steps << " steps, " << c.hits << " hits");
        patch.modules.clear();
        renderer.moduleImages().clear();
        displayStates.clear();
        auto& module = add (1, kinds::euclideanSequencer, 13, 9);
        module.parameters[positions::euclidean::parameter::length] = (float)c.steps;
        module.parameters[positions::euclidean::parameter::hits] = (float)c.hits;
        module.parameters[positions::euclidean::parameter::run] = 1.0f;
        auto& live = this->live.records[1];
        live.filled = true;
        live.running = true;
        live.step = 2;
        live.stepOffset = 0.3f;
        const auto sweptArea = [&live] (const Module& ring, int step, float offset)
        {
            // Where the playhead was and is, with the disc at its end.
            const auto centre = euclideanRingCentre;
            const auto before = euclideanPlayheadEnd (ring, live.step, live.stepOffset);
            const auto now = euclideanPlayheadEnd (ring, step, offset);
            return Rect (centre, before).getUnion (Rect (centre, now)).expanded (12.0f);
        };

        const auto first = gapToDirectPaint();
        EXPECT_TRUE (first.sameToTheEye()) << "first render: " << first;
        // The playhead turns within its step (a part of the ring, across its circles, is refreshed),
        // then the next step lights (the whole ring).
        for (const auto& [step, offset, whole] : {std::tuple{2, 0.55f, false}, std::tuple{2, 0.8f, false},
                                                  std::tuple{3, 0.1f, true}, std::tuple{3, 0.45f, false}})
        {
            const auto area = whole ? euclideanRingArea() : sweptArea (module, step, offset);
            live.step = step;
            live.stepOffset = offset;
            renderer.moduleImages().invalidateArea (1, area);
            const auto gap = gapToDirectPaint();
            EXPECT_TRUE (gap.sameToTheEye()) << "step " << step << " at " << offset << ": " << gap;
        }
        EXPECT_TRUE (keepsRingLayers (displayStates.stateFor (displayPainters(), module)));
    }
}

// Where the ring cannot keep layers (the panel drawn straight onto the canvas at density 1, or more
// steps than fit apart) it paints itself directly, and keeps none.
TEST_F (RingCanvas, OutsideAPanelImageOrWithOverlappingStepsTheRingPaintsDirectly)
{
    auto& module = add (1, kinds::euclideanSequencer, 13, 9);
    module.parameters[positions::euclidean::parameter::run] = 1.0f;
    live.records[1] = {.filled = true, .running = true, .step = 1};
    paintCanvas (1.0f);
    paintCanvas (1.0f);
    EXPECT_FALSE (keepsRingLayers (displayStates.stateFor (displayPainters(), module)));

    module.parameters[positions::euclidean::parameter::length] = 48.0f;
    for (int refresh = 0; refresh < 3; ++refresh)
    {
        renderer.moduleImages().invalidateArea (1, euclideanRingArea());
        const auto gap = gapToDirectPaint();
        EXPECT_TRUE (gap.sameToTheEye()) << gap;
    }
    EXPECT_FALSE (keepsRingLayers (displayStates.stateFor (displayPainters(), module)));
}
} // namespace tessivane::test::euclidean_ring_layers_test
