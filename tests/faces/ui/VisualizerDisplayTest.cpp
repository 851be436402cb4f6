// The Visualizer's display: the frame and its rebuild rules, the curve modes' point rules, the
// particles, the dot-matrix spectrum, and where the picture is drawn (panel, reduced-resolution frame,
// shared scratch image).

#include "DisplayCanvas.h"
#include "support/TextProbe.h"

#include "ui/displays/DisplayCaches.h"
#include "ui/faces/instruments/VisualizerDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessivane::test::visualizer_display
{
namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;
using namespace visualizer;

// Leaves a margin inside the 660 by 420 image, as the right edge is 628 and the bottom 380. Paint
// that strays outside the bounds can therefore be seen.
const Rect area{12.0f, 48.0f, 616.0f, 332.0f};

// Holds all that one painted Visualizer needs. It is a plain struct and not a gtest fixture, so a
// test can keep several side by side and compare their pictures.
struct Visualizer
{
    Visualizer()
    {
        module.id = 3;
        module.kind = kinds::visualizer;
        module.instanceToken = 5;
        // Starts from the definition's defaults, so a test states only the parameters it is about.
        const auto& definition = findModuleDefinition (kinds::visualizer, 0, false);
        for (size_t i = 0; i < definition.parameters.size(); ++i)
            module.parameters[i] = definition.parameters[i].defaultValue;
        record = emptyLiveModuleData();
    }

    // Stamps the record with the module's id and instance token, so both name the same instance,
    // and marks it fresh. The waveform is left alone, so the order of goLive and sine does not
    // matter.
    void goLive()
    {
        record.moduleId = module.id;
        record.instanceToken = (std::int64_t)module.instanceToken;
        fresh = true;
    }

    // The inputs share one flat array with `points` samples each, so input 1 begins at index
    // `points`. Whole cycles end one step before they would repeat.
    void sine (int input, float amplitude, float cycles = 2.0f)
    {
        for (int p = 0; p < points; ++p)
            record.waveform[(size_t)(input * points + p)] =
                amplitude * std::sin (juce::MathConstants<float>::twoPi * cycles * (float)p / (float)points);
    }

    void paint (Rect bounds = area, PatchLabelStyle style = PatchLabelStyle::hardware, bool reduced = false)
    {
        // Clears the picture but not `state`. Differences between two paints thus come from the
        // second paint itself, while caches and history carry over as they do on screen.
        image.clear (image.getBounds());
        juce::Graphics g (image);
        paintVisualizer (g, module, record, fresh, mask, state, &analysis, bounds, reduced, style);
    }

    Module module;
    LiveModuleData record;
    bool fresh = false;
    std::uint32_t mask = 0;
    VisualizerDisplayState state;
    VisualizerView analysis;
    juce::Image image{juce::Image::ARGB, 660, 420, true};
};

// ---- Frame -----------------------------------------------------------------------------------------------

TEST (VisualizerFrame, WithoutInputsItAsksForASignalInTheLabelStylesWords)
{
    const struct
    {
        PatchLabelStyle style;
        const char* text;
    } cases[] = {{PatchLabelStyle::descriptive, "Patch a signal into inputs A-F"},
                 {PatchLabelStyle::hardware, "Patch audio or CV into inputs A-F"},
                 {PatchLabelStyle::notChosen, "Patch audio or CV into inputs A-F"}};
    // A new Visualizer for each style; its mask is 0, so no input counts as patched.
    for (const auto& c : cases)
    {
        Visualizer v;
        v.paint (area, c.style);
        // The inset is the same on each side, so the centre stays at 320, 214 and the message box
        // spans x 170 to 470.
        const auto centre =
            Rect (area.getX() + 10.0f, area.getY() + 10.0f, area.getWidth() - 20.0f, area.getHeight() - 20.0f)
                .getCentre();
        EXPECT_TRUE (drawsText (v.image, c.text, juce::Colour (0xffa2aab3), juce::Justification::centred, false, 15.4f,
                                {centre.x - 150.0f, centre.y - 10.0f, 300.0f, 20.0f}))
            << c.text;
    }
}

TEST (VisualizerFrame, TheBorderIsDrawnInEveryModeButSpectrum)
{
    for (int mode = 0; mode <= 9; ++mode)
    {
        Visualizer v;
        v.module.parameters[1] = (float)mode;
        v.paint();
        // Read in the middle of the top edge. The wide tolerance allows for a line blended with
        // what lies under it, and comparing two booleans checks both that the border is there and
        // that spectrum lacks it.
        const auto border = v.image.getPixelAt ((int)area.getCentreX(), (int)area.getY());
        EXPECT_EQ (DisplayCanvas::near (border, juce::Colour (0xff344858), 40), mode != spectrum) << mode;
    }
}

TEST (VisualizerFrame, APaletteChangeRepaintsWithoutARebuildAndInfinityDrawsAsZero)
{
    Visualizer v;
    v.goLive();
    v.mask = 0b1;
    v.sine (0, 0.8f);
    v.paint();
    // The rebuild counter and the picture are taken together: the counter must stand still while
    // the picture changes, which shows that colours are applied to the cached shapes.
    const auto rebuilds = v.state.rebuilds;
    const auto before = v.image.createCopy();
    v.module.parameters[5] = 2.0f; // Ember
    v.paint();
    EXPECT_EQ (v.state.rebuilds, rebuilds);
    int changed = 0;
    for (int y = 60; y < 360; y += 2)
        for (int x = 20; x < 620; x += 2)
            changed += v.image.getPixelAt (x, y) != before.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (changed, 50);

    Visualizer silent, broken;
    for (auto* w : {&silent, &broken})
    {
        w->goLive();
        w->mask = 0b10;
    }
    // Input 1's samples follow the `points` samples of input 0, so these are its samples 17 and
    // 18, matching the mask of 0b10.
    broken.record.waveform[(size_t)(points + 17)] = std::numeric_limits<float>::infinity();
    broken.record.waveform[(size_t)(points + 18)] = std::numeric_limits<float>::quiet_NaN();
    silent.paint();
    broken.paint();
    // Bad samples are replaced before they are stored, so neither the cached samples nor later
    // geometry can carry a NaN on. The whole picture must then equal that of silence.
    EXPECT_EQ (broken.state.lastSamples[1][17], 0.0f);
    EXPECT_EQ (broken.state.lastSamples[1][18], 0.0f);
    int differing = 0;
    for (int y = 0; y < 420; y += 2)
        for (int x = 0; x < 660; x += 2)
            differing += silent.image.getPixelAt (x, y) != broken.image.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);
}

TEST (VisualizerFrame, HoldKeepsTheLastLivePictureAndAMaskChangeEmptiesTheHistory)
{
    Visualizer v;
    // Terrain is used because it draws past frames, so the history has to fill.
    v.module.parameters[1] = (float)terrain;
    v.goLive();
    v.mask = 0b1;
    v.sine (0, 0.5f);
    v.paint();
    EXPECT_EQ (v.state.historyCount, 0); // a new mask starts the history with the next frame
    // Each new frame gets a different waveform. The first paint only registers the mask, and the
    // next two add one entry each.
    v.sine (0, 0.9f, 3.0f);
    v.paint();
    v.sine (0, 0.3f, 4.0f);
    v.paint();
    EXPECT_EQ (v.state.historyCount, 2);

    // A copy, not a reference, since the held paint could otherwise change both sides of the
    // comparison.
    const auto held = v.state.lastSamples;
    v.module.parameters[7] = 1.0f; // Hold
    // Hold has to win over the loss of live data; without it a stopped engine would not keep the
    // picture.
    v.fresh = false;               // the engine stopped
    v.paint();
    EXPECT_EQ (v.state.lastSamples, held);
    EXPECT_EQ (v.state.historyCount, 2);

    v.module.parameters[7] = 0.0f;
    v.fresh = true;
    v.mask = 0b11;
    v.paint();
    // The old entries belong to another set of inputs. Either 0 or 1 is accepted, so the test does
    // not fix whether the first frame with the new mask is already stored.
    EXPECT_LE (v.state.historyCount, 1);
}

// ---- Curve modes ------------------------------------------------------------------------------------------

TEST (VisualizerCurves, LayerCountsFollowTheModeAndThePlotWidth)
{
    // Aurora's rows fit one layer per full 90 pixels of width: 359 gives 3, 450 gives 5 and 540
    // gives 6. Flower at 1000 stops at its detail of 6. Kaleidoscope ignores that rule and takes 7
    // from a detail of 7.4. Terrain has 12 at a width of just 10, and scope keeps a single layer
    // whatever the detail.
    const struct
    {
        int mode;
        float width, detail;
        bool reduced;
        int layers;
    } cases[] = {{aurora, 359.0f, 6.0f, false, 3},       {aurora, 450.0f, 6.0f, false, 5},
                 {aurora, 540.0f, 6.0f, false, 6},       {flower, 1000.0f, 6.0f, false, 6},
                 {flower, 540.0f, 6.0f, true, 3},        {kaleidoscope, 500.0f, 7.4f, false, 7},
                 {kaleidoscope, 500.0f, 1.0f, false, 1}, {terrain, 10.0f, 6.0f, false, 12},
                 {tunnel, 10.0f, 6.0f, true, 3},         {scope, 600.0f, 12.0f, false, 1}};
    for (const auto& c : cases)
        EXPECT_EQ (layerCount (c.mode, c.width, c.detail, c.reduced), c.layers) << c.mode << " " << c.width;
}

TEST (VisualizerCurves, OrbitScalesEachInputsFigureAndASilentTunnelStandsStill)
{
    VisualizerDisplayState state;
    std::array<float, points> x{}, y{};
    x.fill (0.5f);
    y.fill (0.5f);
    const Rect plot{0.0f, 0.0f, 400.0f, 300.0f};
    // The orbit is sized by the shorter side of the plot, here 0.48 * 300 = 144.
    const auto radius = 0.48f * 300.0f;
    for (int k = 0; k < 3; ++k)
    {
        // The fields are set by position, so a change in their order in CurveInput silently shifts
        // these values. Here k is the input's place among the 3 patched ones.
        const CurveInput in{x, &y, state, nullptr, 0, k, 3, 1.0f, 0.0f, 0.0f, 6.0f, 0.65f, 0.0, 0, true, plot};
        const auto point = curvePoint (orbit, in, 10, 0, 1);
        // Later inputs draw larger figures so that they do not cover each other: the factors are
        // 0.7, 0.825 and 0.95. For k = 1 the point lies 0.5 * 144 * 0.825 = 59.4 right of the
        // centre.
        EXPECT_NEAR ((point.x - plot.getCentreX()) / (0.5f * radius), 0.7f + 0.125f * (float)k, 1.0e-4f) << k;
    }

    std::array<float, points> silence{};
    // Two different times must give the same rings, so without a signal the clock alone does not
    // move the tunnel.
    for (const double time : {0.0, 3.7})
        for (int layer = 0; layer < 12; ++layer)
        {
            const CurveInput in{silence, nullptr, state, nullptr, 0,    0, 1,    1.0f,
                                0.0f,    0.0f,    6.0f,  0.65f,   time, 0, true, plot};
            const auto point = curvePoint (tunnel, in, 40, layer, 12);
            // Each axis is divided by its own half size, so an ellipse fitted to the plot becomes
            // a circle. Layer 0 is then the centre, and layer 6 of 12 has radius 0.5.
            const auto dx = (point.x - plot.getCentreX()) / (0.48f * plot.getWidth());
            const auto dy = (point.y - plot.getCentreY()) / (0.48f * plot.getHeight());
            EXPECT_NEAR (std::hypot (dx, dy), (float)layer / 12.0f, 1.0e-4f) << layer;
        }
}

TEST (VisualizerCurves, ScopeLanesSpectrumFloorAndKaleidoscopeWedges)
{
    VisualizerDisplayState state;
    std::array<float, points> values{};
    const Rect plot{10.0f, 20.0f, 300.0f, 200.0f};
    CurveInput in{values, nullptr, state, nullptr, 1, 1, 2, 1.0f, 0.0f, 0.0f, 6.0f, 0.65f, 0.0, 0, true, plot};
    // Two inputs share the height, and position 1 has the lower lane. With silent samples the
    // curve lies on the lane's middle: 20 + 1.5 * 200 / 2 = 170.
    EXPECT_FLOAT_EQ (curvePoint (scope, in, 0, 0, 1).y, plot.getY() + 1.5f * plot.getHeight() / 2.0f);

    // A stopped engine draws the spectrum along the bottom of the plot.
    std::array<float, points> bands{};
    bands.fill (1.0f);
    // The input keeps a pointer, so `bands` has to outlive the calls below.
    in.bands = &bands;
    // Full bands with a stopped engine must still give the floor at y 220; the same bands reach
    // the top at y 20 once live is set.
    in.live = false;
    EXPECT_FLOAT_EQ (curvePoint (spectrum, in, 64, 0, 1).y, plot.getBottom());
    in.live = true;
    EXPECT_FLOAT_EQ (curvePoint (spectrum, in, 64, 0, 1).y, plot.getY());

    // One wedge spans the whole circle: its first and last points meet.
    in.count = 1;
    in.position = 0;
    const auto first = curvePoint (kaleidoscope, in, 0, 0, 1), last = curvePoint (kaleidoscope, in, 127, 0, 1);
    EXPECT_NEAR (first.x, last.x, 1.0e-3f);
    EXPECT_NEAR (first.y, last.y, 1.0e-3f);
}

// ---- Particles ----------------------------------------------------------------------------------------------

TEST (VisualizerParticles, CountsSizesAndADeterministicLayout)
{
    // The counts fit 32 + 10 * detail, so 1 gives 42 and 12 gives 152. Reduced drawing caps the
    // number at 56, which leaves the 42 untouched.
    EXPECT_EQ (particleCount (1.0f, false), 42);
    EXPECT_EQ (particleCount (12.0f, false), 152);
    EXPECT_EQ (particleCount (12.0f, true), 56);
    EXPECT_EQ (particleCount (1.0f, true), 42);

    std::array<float, points> values{};
    const ParticleInput in{values, 2, 1.0f, 0.0f, 0.0f, 0.0f, 6.0f, 0.65f, 1.5, {0.0f, 0.0f, 400.0f, 300.0f}, false};
    // Two separate states, so equal results can come only from the input and its fixed time, not
    // from a cache.
    VisualizerDisplayState first, second;
    buildParticles (first, in);
    buildParticles (second, in);
    const auto n = first.particleCounts[2];
    // 32 + 10 * 6 = 92. The assertion stops the test here because the loop reads that many
    // entries.
    ASSERT_EQ (n, 92);
    int enlarged = 0;
    for (int j = 0; j < n; ++j)
    {
        const auto& r = first.particles[2][(size_t)j];
        const auto& s = second.particles[2][(size_t)j];
        EXPECT_EQ (r.x, s.x);
        EXPECT_EQ (r.y, s.y);
        EXPECT_EQ (r.size, s.size);
        // Depths must not fall along the list, so drawing in list order puts the deeper values,
        // which are also the larger particles, on top.
        if (j > 0)
        {
            EXPECT_GE (r.depth, first.particles[2][(size_t)(j - 1)].depth);
        }
        // Takes off the size that follows from depth: 1.9 * depth cubed plus 0.45. What is left
        // must be 0 for an ordinary particle or 0.65 for an enlarged one.
        const auto extra = r.size - (1.9f * r.depth * r.depth * r.depth + 0.45f);
        EXPECT_TRUE (std::abs (extra) < 1.0e-4f || std::abs (extra - 0.65f) < 1.0e-4f) << extra;
        enlarged += std::abs (extra - 0.65f) < 1.0e-4f ? 1 : 0;
    }
    // One in 23 is enlarged, and the next would be 92, just past the end. They are counted and not
    // looked up by index, because the list is ordered by depth.
    EXPECT_EQ (enlarged, 4); // particles 0, 23, 46 and 69
    // The extremes of the 32-bit range are included, as a scaling error would show there first.
    // Exactly 1 is allowed.
    for (const std::uint32_t x : {0u, 1u, 0xffffffffu, 0x12345678u})
    {
        const auto u = particleHash (x);
        EXPECT_GE (u, 0.0f);
        EXPECT_LE (u, 1.0f);
    }
}

TEST (VisualizerParticles, TheCloudIsDrawnAndFrozenWithTheClock)
{
    Visualizer v;
    v.module.parameters[1] = (float)particles;
    v.goLive();
    v.mask = 0b1;
    // Motion is driven by this phase. As it stays at 2, the second paint must neither rebuild nor
    // move a pixel.
    v.analysis.motionPhase = 2.0;
    v.paint();
    const auto once = v.image.createCopy();
    const auto rebuilds = v.state.rebuilds;
    v.paint();
    EXPECT_EQ (v.state.rebuilds, rebuilds);
    int lit = 0, differing = 0;
    for (int y = 60; y < 370; y += 2)
        for (int x = 20; x < 620; x += 2)
        {
            lit += v.image.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
            differing += v.image.getPixelAt (x, y) != once.getPixelAt (x, y) ? 1 : 0;
        }
    // Without this the comparison below would also pass on two empty pictures.
    EXPECT_GT (lit, 10);
    EXPECT_EQ (differing, 0);
}

// ---- Dot matrix ----------------------------------------------------------------------------------------------

struct DotMatrix : Visualizer
{
    DotMatrix()
    {
        module.parameters[1] = (float)spectrum;
        module.parameters[8] = 1.0f;
        module.parameters[6] = 0.0f; // no glow: the dots alone
    }
    // Columns count from 0 between margins of 16 pixels. The pitch is 584 / 37, about 15.8, so
    // column 0 is centred near x 35.9.
    float columnX (int c) const { return area.getX() + 16.0f + ((float)c + 0.5f) * (area.getWidth() - 32.0f) / 37.0f; }
    // Rows count from 1 at the bottom, like a bar's height. With the standard bounds the grid is
    // 294 high and the pitch 14, so row 1 is at y 345 and row 21 at y 65.
    float rowY (int r) const
    {
        const auto h = area.getHeight() - 38.0f;
        return area.getY() + 10.0f + h - ((float)r - 0.5f) * h / 21.0f;
    }
    juce::Colour dot (int c, int r) const
    {
        return image.getPixelAt ((int)std::floor (columnX (c)), (int)std::floor (rowY (r)));
    }
};

TEST (VisualizerDotMatrix, AStoppedEngineShowsAllSevenHundredSeventySevenDotsUnlit)
{
    DotMatrix v;
    v.mask = 0b1; // patched, but nothing runs
    // Full levels are supplied on purpose: they must be ignored as long as the data is not live.
    v.analysis.analysers[0].levels.fill (1.0f);
    v.paint();
    int unlit = 0;
    for (int c = 0; c < 37; ++c)
        for (int r = 1; r <= 21; ++r)
            unlit += DisplayCanvas::near (v.dot (c, r), juce::Colour (0xff46413a), 4) ? 1 : 0;
    // 37 columns of 21 dots make 777. A dot that is missing, misplaced or lit lowers the count.
    EXPECT_EQ (unlit, 777);

    v.mask = 0; // nothing patched: the message over the middle of the bounds
    v.paint (area, PatchLabelStyle::descriptive);
    const auto c = area.getCentre();
    EXPECT_TRUE (drawsText (v.image, "Patch a signal into inputs A-F", juce::Colour (0xffa2aab3),
                            juce::Justification::centred, false, 15.4f, {c.x - 150.0f, c.y - 10.0f, 300.0f, 20.0f}));
}

TEST (VisualizerDotMatrix, AFullScaleSineLightsItsWholeColumn)
{
    // Full level fills the 21 rows and -84 dB is the floor. A factor of 0 must also give an empty
    // bar, although its logarithm has no finite value.
    EXPECT_EQ (dotMatrixBarHeight (1.0f, 1.0f), 21);
    EXPECT_EQ (dotMatrixBarHeight (std::pow (10.0f, -84.0f / 20.0f), 1.0f), 0);
    EXPECT_EQ (dotMatrixBarHeight (1.0f, 0.0f), 0);

    DotMatrix v;
    v.goLive();
    v.mask = 0b1;
    const int column = 10; // bands 34, 35, 36
    // Only one of the column's three bands is loud, and it must light the full height by itself;
    // an average over the three would come out lower.
    v.analysis.analysers[0].levels[35] = 1.0f;
    v.paint();
    int lit = 0;
    for (int r = 1; r <= 21; ++r)
        lit += DisplayCanvas::near (v.dot (column, r), juce::Colour (0xff46413a), 4) ? 0 : 1;
    EXPECT_EQ (lit, 21);
    // The neighbouring column stays unlit down to its first row, so the band does not spill over.
    EXPECT_TRUE (DisplayCanvas::near (v.dot (column + 1, 1), juce::Colour (0xff46413a), 4));
    // The top dot is the input's colour tinted towards the peak colour.
    EXPECT_TRUE (DisplayCanvas::near (v.dot (column, 21),
                                      inputColour (0, 0).interpolatedWith (juce::Colour (0xffffe2ce), 0.28f), 6));

    // The levels are still 1, so the dots can go dark only through the lost freshness.
    v.fresh = false; // the engine stopped: nothing is lit
    v.paint();
    EXPECT_TRUE (DisplayCanvas::near (v.dot (column, 1), juce::Colour (0xff46413a), 4));
}

TEST (VisualizerDotMatrix, TheDecadeLabelsSitAtTheirFrequencies)
{
    DotMatrix v;
    v.paint();
    const auto gx = area.getX() + 16.0f, w = area.getWidth() - 32.0f;
    const auto bottom = area.getY() + 10.0f + area.getHeight() - 38.0f;
    // The places are one third apart, as three decades share the axis. On a grid 584 wide starting
    // at x 28, the first is centred near x 164.
    for (const auto f : {0.23299001f, 0.56632334f, 0.8996567f})
    {
        // The bright pixels of the label, under the grid, centred on the decade's place on the axis.
        const auto centre = gx + w * f;
        // Finds the label's middle as the mean x of its bright pixels, so the test does not depend
        // on the exact glyph shapes. The search starts 4 pixels below the grid, away from the
        // dots.
        double sum = 0.0;
        int count = 0;
        for (int y = (int)bottom + 4; y < (int)bottom + 22; ++y)
            for (int x = (int)centre - 30; x < (int)centre + 30; ++x)
                if (v.image.getPixelAt (x, y).getBrightness() > 0.6f)
                {
                    // Half a pixel is added because a pixel's index names its left edge.
                    sum += x + 0.5;
                    ++count;
                }
        // Proves that a label was found, and keeps the division below from dividing by zero.
        ASSERT_GT (count, 5) << f;
        EXPECT_NEAR (sum / count, centre, 3.0) << f;
    }
}

TEST (VisualizerDotMatrix, NarrowBoundsDrawNothingButTheMessage)
{
    DotMatrix v;
    v.goLive();
    v.mask = 0b1;
    // A width of 32 is used up by the two margins of 16, leaving no room for columns. An input is
    // patched, so no message is due and the cleared image must stay fully transparent.
    v.paint ({12.0f, 48.0f, 32.0f, 200.0f});
    int drawn = 0;
    for (int y = 0; y < 420; ++y)
        for (int x = 0; x < 660; ++x)
            drawn += v.image.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
    EXPECT_EQ (drawn, 0);
}

// ---- Where the picture is drawn --------------------------------------------------------------------------------

struct Frame : Visualizer
{
    void paintAt (float scale, juce::Image* scratch = nullptr)
    {
        juce::Graphics g (image);
        // The area is passed unscaled, so the painter learns the zoom only from the graphics
        // context.
        g.addTransform (juce::AffineTransform::scale (scale));
        paintVisualizerDisplay (g, module, record, fresh, mask, state, &analysis, area, scratch,
                                PatchLabelStyle::hardware);
    }
};

TEST (VisualizerFrameCache, TerrainAtHalfZoomDrawsIntoAFrameThatAHeldPictureReuses)
{
    Frame v;
    v.module.parameters[1] = (float)terrain;
    v.paintAt (0.5f); // nothing connected: drawn directly
    EXPECT_FALSE (v.state.frameImage.isValid());

    v.goLive();
    v.mask = 0b1;
    v.sine (0, 0.5f);
    v.paintAt (0.5f);
    ASSERT_TRUE (v.state.frameImage.isValid());
    // The frame has one extra pixel on each side and is rounded outwards to whole pixels: ceil
    // (629 * 0.5) - floor (11 * 0.5) = 315 - 5 = 310.
    EXPECT_EQ (v.state.frameImage.getWidth(),
               (int)std::ceil ((area.getRight() + 1.0f) * 0.5f) - (int)std::floor ((area.getX() - 1.0f) * 0.5f));

    v.module.parameters[7] = 1.0f; // Hold: one more render for the changed key, then reuse
    v.paintAt (0.5f);
    // Read after the first held paint, because switching Hold on changes the key and costs one
    // render of its own.
    const auto renders = v.state.frameRenders;
    v.paintAt (0.5f);
    EXPECT_EQ (v.state.frameRenders, renders);
    // Terrain does not show the spectrum style, so a change to it must not throw the frame away. A
    // parameter that does alter the picture has to be part of the key, as Glow is.
    v.module.parameters[8] = 1.0f; // the spectrum style is no key
    v.paintAt (0.5f);
    EXPECT_EQ (v.state.frameRenders, renders);
    v.module.parameters[6] = 0.3f; // Glow is
    v.paintAt (0.5f);
    EXPECT_EQ (v.state.frameRenders, renders + 1);

    // Just over one half is enough to leave the frame path, and the frame's memory must be
    // released, not kept for a later return.
    v.paintAt (0.51f); // zoomed past half: drawn directly, the frame freed
    EXPECT_FALSE (v.state.frameImage.isValid());
}

TEST (VisualizerFrameCache, VisualizersTakeTurnsOnTheSharedScratchImage)
{
    juce::Image scratch;
    Frame first, second, alone;
    // `alone` gets the same waveform as `second` below but its own scratch image, which gives the
    // picture expected without sharing.
    for (auto* v : {&first, &second, &alone})
    {
        v->module.parameters[1] = (float)aurora;
        v->goLive();
        v->mask = 0b1;
    }
    // Drawn first and much louder, so remains of it in the scratch image would show up under the
    // quieter second picture.
    first.sine (0, 0.9f);
    second.sine (0, 0.2f, 5.0f);
    alone.sine (0, 0.2f, 5.0f);
    first.paintAt (2.0f, &scratch);
    ASSERT_TRUE (scratch.isValid());
    // Only the address is kept, to be compared later; it is not read through once the BitmapData
    // is gone.
    const auto* pixels = juce::Image::BitmapData (scratch, juce::Image::BitmapData::readOnly).data;
    second.paintAt (2.0f, &scratch);
    EXPECT_EQ (juce::Image::BitmapData (scratch, juce::Image::BitmapData::readOnly).data,
               pixels); // reused, not reallocated

    juce::Image own;
    alone.paintAt (2.0f, &own);
    int differing = 0;
    for (int y = 0; y < scratch.getHeight(); y += 2)
        for (int x = 0; x < scratch.getWidth(); x += 2)
            differing += scratch.getPixelAt (x, y) != own.getPixelAt (x, y) ? 1 : 0;
    // The scratch images are compared and not the targets: at scale 2 the area reaches x 1256, far
    // beyond the 660 pixel image.
    EXPECT_EQ (differing, 0);
}
} // namespace

// The scale texts around the spectrum and the spectrogram never touch one another (the lowest
// frequency used to sit over the "-84" at the plot's foot).
TEST (VisualizerLabels, TheScaleTextsOfEachPlotStayApart)
{
    const juce::Font font (11.2f);
    for (const auto mode : {spectrum, spectrogram})
    {
        SCOPED_TRACE (mode);
        const auto labels = visualizerFrameLabels (mode, area);
        // An assertion, because with too few labels the pair check below would pass without
        // testing much.
        ASSERT_EQ (labels.size(), mode == spectrum ? 8u : 4u);
        std::vector<Rect> inked;
        for (const auto& label : labels)
        {
            // Lays the text out in one line, squeezed to no less than 0.75 of its width. The label
            // boxes themselves may overlap; what counts is where the glyphs end up.
            juce::GlyphArrangement glyphs;
            glyphs.addFittedText (font, label.text, label.box.getX(), label.box.getY(), label.box.getWidth(),
                                  label.box.getHeight(), label.justification, 1, 0.75f);
            // A count of -1 takes in the glyphs up to the end of the arrangement.
            inked.push_back (glyphs.getBoundingBox (0, -1, true));
        }
        // Starting j after i checks each pair once and no label against itself: 28 pairs for the
        // spectrum's 8 labels, 6 for the spectrogram's 4.
        for (size_t i = 0; i < inked.size(); ++i)
            for (size_t j = i + 1; j < inked.size(); ++j)
                EXPECT_FALSE (inked[i].intersects (inked[j])) << labels[i].text << " / " << labels[j].text;
    }
}
} // namespace tessivane::test::visualizer_display
