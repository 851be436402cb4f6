#include "RenderFixture.h"

#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/Kinds.h"
#include "engine/interface/ModulePreviewRecord.h"
#include "ui/canvasrender/OpaqueInterior.h"
#include "ui/displays/DisplayPainters.h"
#include "ui/faces/FaceRows.h"

#include <string>
#include <vector>

namespace tessivane::opaque_interior_test
{
namespace
{
using test::RenderFixture;

// Live facts and whole records by module id, as the canvas's live data hands them to displays.
struct RecordingLive final : LiveModuleSource
{
    LiveModuleFacts facts (const Module& module) const override
    {
        LiveModuleFacts facts;
        facts.filled = records.count (module.id) != 0;
        return facts;
    }
    const ModulePreviewRecord* record (const Module& module) const override
    {
        const auto found = records.find (module.id);
        return found != records.end() ? &found->second : nullptr;
    }
    std::map<std::int32_t, ModulePreviewRecord> records;
};

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return differing;
}

struct OpaqueInteriorFixture : RenderFixture
{
    OpaqueInteriorFixture()
    {
        state.width = 500;
        state.height = 420;
        state.displays = &displayPainters();
        state.displayStates = &displayStates;
        state.live = &recording;
    }

    // Paints the canvas into an image of the format a window's peer paints into, under a clip in canvas
    // units; the pixels outside the clip keep their colour.
    juce::Image paintInto (juce::Image::PixelFormat format, float density, juce::Rectangle<int> clip)
    {
        juce::Image image (format, juce::roundToInt ((float)state.width * density),
                           juce::roundToInt ((float)state.height * density), true);
        image.clear (image.getBounds(), untouched);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (density));
        g.reduceClipRegion (clip);
        renderer.paint (g, state, layers);
        return image;
    }

    juce::Image paintWhole (juce::Image::PixelFormat format, float density)
    {
        return paintInto (format, density, {0, 0, state.width, state.height});
    }

    // The same paint with the panel's image blended whole, its opaque inside not copied.
    juce::Image paintBlended (juce::Image::PixelFormat format, float density)
    {
        renderer.moduleImages().dropOpaqueInterior (1);
        return paintWhole (format, density);
    }

    const juce::Colour untouched{0xff406080};
    DisplayStates displayStates;
    RecordingLive recording;
};

// A cached panel's opaque inside is copied from an RGB copy of it and the rest blended from its image:
// under clips inside the panel and across the inside's edges, the window shows exactly the pixels that
// blending the whole image gives, into either format a window paints into, at densities and positions
// off the device pixels, and nothing outside the clip.
TEST_F (OpaqueInteriorFixture, ThePanelShowsThePixelsOfItsWholeImageBlended)
{
    const juce::Rectangle<int> clips[] = {{60, 80, 50, 40}, {18, 18, 30, 200}, {100, 150, 400, 270}, {21, 21, 2, 3}};
    for (const auto kind : {kinds::oscillator, kinds::scope2, kinds::multimodeFilter})
        for (const float density : {0.49f, 1.0f, 1.5f, 2.0f})
            for (const auto format : {juce::Image::RGB, juce::Image::ARGB})
            {
                patch.modules.clear();
                renderer.moduleImages().clear();
                state.view.offset = {0.37f, -0.61f};
                add (1, kind, 20.25f, 20.5f);
                std::vector<juce::Image> copied{paintWhole (format, density)};
                const auto& entry = renderer.moduleImages().entries().at (1);
                ASSERT_TRUE (entry.interior.pixels.isValid()) << kind;
                // The inside is most of the panel.
                EXPECT_GT (entry.interior.area.getWidth() * entry.interior.area.getHeight(),
                           entry.image.getWidth() * entry.image.getHeight() / 2)
                    << kind;
                for (const auto& clip : clips)
                    copied.push_back (paintInto (format, density, clip));
                const auto blended = paintBlended (format, density);
                for (size_t index = 0; index < copied.size(); ++index)
                {
                    const auto inside = index == 0
                                            ? blended.getBounds()
                                            : (clips[index - 1].toFloat() * density).getSmallestIntegerContainer();
                    int differing = 0, outsideTouched = 0;
                    for (int y = 0; y < blended.getHeight(); ++y)
                        for (int x = 0; x < blended.getWidth(); ++x)
                        {
                            const auto pixel = copied[index].getPixelAt (x, y);
                            if (inside.contains (x, y))
                                differing += pixel != blended.getPixelAt (x, y) ? 1 : 0;
                            else
                                outsideTouched += pixel != untouched ? 1 : 0;
                        }
                    const auto where = std::to_string (kind) + " at " + juce::String (density).toStdString() +
                                       (format == juce::Image::RGB ? " RGB " : " ARGB ") +
                                       inside.toString().toStdString();
                    EXPECT_EQ (differing, 0) << where;
                    EXPECT_EQ (outsideTouched, 0) << where;
                }
            }
}

// Below density 1 a moving display is refreshed inside the panel's image: a refresh of the inside
// paints into the RGB image alone, from the body's inside, and shows exactly what a refresh painted into
// the panel image shows, for a refresh of the display and for one reaching past the panel's edges.
TEST_F (OpaqueInteriorFixture, ARefreshOfTheInsideShowsWhatARefreshOfThePanelImageShows)
{
    state.liveTick = true;
    for (const auto kind : {kinds::oscillator, kinds::lfo})
        for (const bool wholePanel : {false, true})
        {
            const auto refreshed = [&] (bool intoInside)
            {
                patch.modules.clear();
                renderer.moduleImages().clear();
                const auto& module = add (1, kind, 21, 17);
                recording.records[1].displayPhase = 0.0f;
                const auto first = paintWhole (juce::Image::RGB, 0.5f);
                const auto& entry = renderer.moduleImages().entries().at (1);
                EXPECT_TRUE (entry.lowScaleFace && entry.interior.refreshesInside()) << kind;
                if (!intoInside)
                    renderer.moduleImages().dropOpaqueInterior (1);
                recording.records[1].displayPhase = 0.3f;
                renderer.moduleImages().invalidateArea (
                    1, wholePanel ? juce::Rectangle<float> (-20.0f, -20.0f, 800.0f, 800.0f) : displayBounds (module));
                const auto after = paintWhole (juce::Image::RGB, 0.5f);
                EXPECT_EQ (entry.interior.imageBehind, intoInside) << kind;
                EXPECT_GT (differingPixels (first, after), 0) << kind; // the wave moved
                return after;
            };
            const auto inside = refreshed (true);
            EXPECT_EQ (differingPixels (inside, refreshed (false)), 0)
                << kind << (wholePanel ? " whole panel" : " display");
        }
}

// The inside is the opaque run through the image's centre, widened by the rows that are opaque all
// along it; an image whose centre shows through has none, and a refresh that leaves a pixel of the
// inside translucent drops the copy.
TEST (OpaqueInterior, IsTheOpaqueRectangleThroughTheCentreAndGoesWhenItShowsThrough)
{
    juce::Image image (juce::Image::ARGB, 40, 30, true);
    image.clear ({4, 3, 30, 24}, juce::Colours::darkgrey);
    image.setPixelAt (4, 3, juce::Colours::transparentBlack); // a rounded corner
    EXPECT_EQ (findOpaqueArea (image), juce::Rectangle<int> (4, 4, 30, 23));

    OpaqueInterior interior;
    interior.area = findOpaqueArea (image);
    interior.pixels = copyOpaqueArea (image, interior.area);
    ASSERT_TRUE (interior.pixels.isValid());
    EXPECT_EQ (interior.pixels.getFormat(), juce::Image::RGB);
    EXPECT_EQ (interior.pixels.getPixelAt (4, 4), juce::Colours::darkgrey);
    EXPECT_FALSE (copyOpaqueArea (image, {3, 3, 4, 4}).isValid()); // reaches past the opaque pixels

    image.clear ({10, 10, 2, 2}, juce::Colours::orange);
    refreshOpaqueInterior (interior, image, {10, 10, 2, 2});
    EXPECT_EQ (interior.pixels.getPixelAt (10, 10), juce::Colours::orange);
    image.setPixelAt (12, 12, juce::Colours::white.withAlpha (0.5f));
    refreshOpaqueInterior (interior, image, {12, 12, 1, 1});
    EXPECT_FALSE (interior.pixels.isValid());
    EXPECT_TRUE (interior.area.isEmpty());

    image.setPixelAt (20, 15, juce::Colours::transparentBlack);
    EXPECT_TRUE (findOpaqueArea (image).isEmpty());
}
} // namespace
} // namespace tessivane::opaque_interior_test
