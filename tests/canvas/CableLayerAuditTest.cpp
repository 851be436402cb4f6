// The cable layer seen on the canvas: flat cable bodies at the lowest render quality, the two rings of a
// drag that would join sockets of different signal types, and the drop preview's dashes, which keep one
// size on screen whatever the zoom.
#include "CanvasFixture.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/CableDrag.h"

namespace tessivane::test::cable_layer_audit
{
namespace
{
const juce::Colour background{0xff15191f};
const juce::Colour lightRing{0xffece8df};

// An oscillator feeding a VCA beside it.
Patch oneStrand()
{
    return patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 500, 0)},
                    {cableBetween (1, 0, 2, 0)});
}

class CableLayerSeen : public CanvasTest
{
protected:
    // Paints `painter` over the background into an image of the canvas's size, in component coordinates
    // or, with `inCanvas`, through the view transform.
    juce::Image paintWith (const std::function<void (juce::Graphics&)>& painter, bool inCanvas)
    {
        canvas->layoutCables (false);
        juce::Image image (juce::Image::ARGB, canvas->getWidth(), canvas->getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (background);
        const auto v = canvas->view();
        if (inCanvas)
            g.addTransform ({v.zoom, 0.0f, v.offset.x, 0.0f, v.zoom, v.offset.y});
        painter (g);
        return image;
    }

    juce::Point<float> centreOf (const Endpoint& socket) const
    {
        return socketCanvasPosition (canvas->shownPatch(), socket, &canvas->plugins());
    }

    juce::Colour pixelAt (const juce::Image& image, juce::Point<float> canvasPoint) const
    {
        const auto v = canvas->view();
        const auto p = canvasPoint * v.zoom + v.offset;
        return image.getPixelAt ((int)std::floor (p.x), (int)std::floor (p.y));
    }
};

// The rows of one image column that differ from the background.
std::pair<int, int> litRows (const juce::Image& image, int x)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        if (image.getPixelAt (x, y) != background)
        {
            first = first < 0 ? y : first;
            last = y;
        }
    return {first, last};
}
} // namespace

TEST_F (CableLayerSeen, AtTheLowestRenderQualityCablesLoseTheirShadowAndKeepTheirTopEdge)
{
    install (oneStrand());
    const auto& path = [this]() -> const juce::Path&
    {
        canvas->layoutCables (false);
        return canvas->cableLayer().layout().cableGeometries.front().path;
    }();
    const auto column = (int)std::floor (path.getPointAlongPath (path.getLength() * 0.5f).x);
    const auto paintAt = [&] (int quality)
    {
        canvas->setRenderQuality (quality);
        return paintWith ([this] (juce::Graphics& g) { canvas->paintCables (g, {}); }, false);
    };
    const auto full = litRows (paintAt (1), column);
    const auto flat = litRows (paintAt (0), column);
    ASSERT_GE (flat.first, 0);
    // The shadow (6 wide, 1.5 lower) reaches about 2 px below the rim (4.8 wide); the highlight lies
    // inside the rim, so the top edge stays where it is.
    EXPECT_NEAR (flat.first, full.first, 1);
    EXPECT_GE (full.second - flat.second, 1);
    EXPECT_LE (full.second - flat.second, 3);
}

TEST_F (CableLayerSeen, ADragJoiningAnAudioOutputToAControlInputRingsTheInputTwice)
{
    install (oneStrand());
    const auto& vca = canvasModule (2);
    int control = -1, audio = -1;
    const auto& inputs = definitionOf (vca).inputs;
    for (std::size_t i = 0; i < inputs.size(); ++i)
    {
        if (control < 0 && inputs[i].type == SignalType::control)
            control = (int)i;
        if (audio < 0 && inputs[i].type == SignalType::audio)
            audio = (int)i;
    }
    ASSERT_GE (control, 0);
    ASSERT_GE (audio, 0);
    canvas->startCableDrag (CableDrag::fromSocket (canvas->cableDragHost(), Endpoint{1, 0, true}));

    // The light outer ring lies on radius 14, one pixel wide, outside the coloured ring on radius 12.5.
    const auto outerRingLight = [this] (const Endpoint& target)
    {
        canvas->cableLayer().hoverSocket (target);
        const auto image = paintWith ([this] (juce::Graphics& g) { canvas->paintSocketHighlights (g); }, false);
        const auto c = centreOf (target);
        float brightest = 0.0f;
        for (const auto& direction : {juce::Point<float> (0.0f, -1.0f), juce::Point<float> (-1.0f, 0.0f)})
            for (float r = 13.6f; r <= 14.4f; r += 0.2f)
            {
                const auto pixel = pixelAt (image, c + direction * r);
                // Light and grey, not the orange of the inner ring.
                if (std::abs ((int)pixel.getRed() - (int)pixel.getBlue()) < 40)
                    brightest = std::max (brightest, pixel.getBrightness());
            }
        return brightest;
    };
    EXPECT_GT (outerRingLight ({2, control, false}), lightRing.getBrightness() * 0.35f);
    EXPECT_LT (outerRingLight ({2, audio, false}), 0.15f) << "matching types get no outer ring";
}

TEST_F (CableLayerSeen, TheDashesOfAReplacedCableKeepTheirScreenLengthAtZoomTwo)
{
    auto patch = oneStrand();
    for (const auto zoom : {1.0f, 2.0f})
    {
        SCOPED_TRACE (zoom);
        install (patch, {0.0f, zoom > 1.0f ? -500.0f : 0.0f, zoom}); // the oscillator's outputs on screen
        canvas->setCableStyle ({1.0f, 1.0f, 0.0f, 1});
        PatchCanvasProbe (*canvas).browserDrop().showPreview (
            DropPreview{{{patch.cables[0], 0, 0, true}}, moduleAt (9, kinds::vca, 0, 300)});
        const auto start = centreOf (patch.cables[0].from);
        const auto end = centreOf (patch.cables[0].to);
        const auto along = [&] (float distance)
        { return start + (end - start) * (distance / end.getDistanceFrom (start)); };
        const auto image = paintWith ([this] (juce::Graphics& g) { canvas->paintDropPreview (g, true); }, true);
        // 6 px dashes and 5 px gaps on screen: in canvas units, dashes [0, 6/z), [11/z, 17/z), ...
        const auto isDash = [&] (float screenDistance)
        { return pixelAt (image, along (screenDistance / zoom)).getBrightness() > 0.35f; };
        const auto isGap = [&] (float screenDistance)
        { return pixelAt (image, along (screenDistance / zoom)) == background; };
        EXPECT_TRUE (isDash (57.5f));
        EXPECT_TRUE (isGap (63.5f));
        EXPECT_TRUE (isDash (68.5f));
        EXPECT_TRUE (isGap (74.5f));
    }
}
} // namespace tessivane::test::cable_layer_audit
