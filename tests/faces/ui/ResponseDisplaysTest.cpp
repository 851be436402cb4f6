// The frequency-response displays: the grid and live spectrum behind them, the Multimode and Iron
// filters' curve and handles, the Quad Peak, Comb and Ladder curves and the Wake filter's outputs.

#include "DisplayCanvas.h"

#include "ui/faces/FaceRows.h"
#include "ui/faces/ResponseDisplays.h"

#include "canvasgeometry/ControlLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace tessivane::test::response_displays
{
namespace
{
// The image starts fully transparent, so in the checks below a non-zero alpha can come only from a
// line the grid painter drew.
juce::Image paintedGrid (int width, int height, float fMax, float minDb, float maxDb)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    paintResponseGrid (g, {0.0f, 0.0f, (float)width, (float)height}, fMax, minDb, maxDb);
    return image;
}

// Point `index` of a path of straight lines.
juce::Point<float> pointOf (const juce::Path& path, int index)
{
    // The iterator stands before the first element until next() is called, so reaching point
    // `index` takes index + 1 steps. x1 and y1 are the end point for starts and straight lines;
    // for a curve they would be a control point, hence the restriction to lines.
    juce::Path::Iterator it (path);
    for (int j = 0; j <= index; ++j)
        it.next();
    return {it.x1, it.y1};
}

int alphaAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getAlpha();
}

// Rows of a column that carry a horizontal line: a column no vertical line crosses.
std::set<int> horizontalLineRows (const juce::Image& image)
{
    // The column is picked by probing row 1, so a level line must not fall on that row; the
    // uppermost ones used here lie at 12 and 24. If vertical lines covered all columns, the reads
    // would go past the image, return transparent and give an empty set.
    int column = 0;
    while (column < image.getWidth() && alphaAt (image, column, 1) != 0)
        ++column;
    std::set<int> rows;
    for (int y = 0; y < image.getHeight(); ++y)
        if (alphaAt (image, column, y) != 0)
            rows.insert (y);
    return rows;
}

TEST (ResponseGrid, LevelLinesEveryTwelveDecibelsInsideTheRange)
{
    const struct
    {
        float minDb, maxDb;
        int height;
        // All three cases work out at 2 pixels per dB. For -24 to 24 over 96 pixels, 12 dB lies at
        // (24 - 12) x 96 / 48 = 24, 0 dB at 48 and -12 dB at 72. The multiples on the range's own
        // ends, rows 0 and 96, are not expected.
        std::set<int> rows; // (maxDb - v) x height / range for v = the multiples of 12 inside
    } cases[] = {{-24.0f, 24.0f, 96, {24, 48, 72}},
                 {-36.0f, 30.0f, 132, {12, 36, 60, 84, 108}},
                 {-48.0f, 6.0f, 108, {12, 36, 60, 84}}};
    for (const auto& c : cases)
        EXPECT_EQ (horizontalLineRows (paintedGrid (400, c.height, 20000.0f, c.minDb, c.maxDb)), c.rows) << c.minDb;
}

TEST (ResponseGrid, FrequencyLinesStartAt30HertzAndFadeWhereTheyCrowd)
{
    const auto wide = paintedGrid (400, 96, 20000.0f, -24.0f, 24.0f);
    const auto row = 40; // between the level lines, inside the full-strength middle of the fade
    int first = 0;
    while (alphaAt (wide, first, row) == 0)
        ++first;
    // The axis is logarithmic from 20 Hz to 20 kHz, a ratio of 1000. 30 Hz is 1.5 times the left
    // edge, which gives 400 x 0.0587 = 23.5 and rounds to column 23. A line drawn at 20 Hz itself
    // would be found first and fail this.
    EXPECT_EQ (first, juce::roundToInt (400.0f * std::log (1.5f) / std::log (1000.0f)));

    // 60 wide: the line at 30 Hz (n = 3) is half as strong as a roomy one, 90 Hz (n = 9) at the floor.
    const auto narrow = paintedGrid (60, 96, 20000.0f, -24.0f, 24.0f);
    // On 60 pixels, 30 Hz rounds to column 4 and 90 Hz to column 13. Full strength is an alpha of
    // 0.085, about 21.7 of 255, so the crowded lines should read about 10.8 (a half) and 5.4 (a
    // quarter).
    const auto columnOf = [] (float f) { return juce::roundToInt (60.0f * std::log (f / 20.0f) / std::log (1000.0f)); };
    EXPECT_NEAR (alphaAt (narrow, columnOf (30.0f), row), 0.0425 * 255.0, 1.5);
    EXPECT_NEAR (alphaAt (narrow, columnOf (90.0f), row), 0.02125 * 255.0, 1.5);
    // The same 90 Hz line on the wide grid, at column 87, has room around it and keeps its full
    // strength. This shows that spacing, not frequency, weakens it in the narrow one.
    EXPECT_NEAR (alphaAt (wide, juce::roundToInt (400.0f * std::log (4.5f) / std::log (1000.0f)), row), 0.085 * 255.0,
                 1.5);
    // The lines fade towards the top and the bottom.
    EXPECT_NEAR (alphaAt (wide, first, 0), 0.45 * 0.085 * 255.0, 2.0);
}

TEST (ResponseGrid, DrawsNothingForAnEmptyRangeAndKeepsTheClip)
{
    // The first two cases have a top frequency at or below the 20 Hz left edge, where the
    // logarithm of the ratio is zero or negative. The third has a level range of zero height. None
    // of them gives a usable scale to divide by.
    for (const auto& [fMax, minDb, maxDb, width] :
         {std::tuple{20.0f, -24.0f, 24.0f, 100}, std::tuple{10.0f, -24.0f, 24.0f, 100},
          std::tuple{20000.0f, 6.0f, 6.0f, 100}})
    {
        juce::Image image (juce::Image::ARGB, width, 60, true);
        juce::Graphics g (image);
        paintResponseGrid (g, {0.0f, 0.0f, (float)width, 60.0f}, fMax, minDb, maxDb);
        // The painter has to hand the graphics context back with the clip it was given, also when
        // it leaves early; otherwise whatever is drawn next would be cut off.
        EXPECT_EQ (g.getClipBounds(), image.getBounds());
        // ASSERT ends the test at the first stray pixel, where EXPECT could report up to 6000 of
        // them per case.
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < 60; ++y)
                ASSERT_EQ (alphaAt (image, x, y), 0) << fMax;
    }
}

TEST (SpectrumOverlay, PlotsBandsFromTheFloorToTheTopAndStopsAtNyquist)
{
    SpectrumTrace spectrum;
    // The size gives round numbers: bands lie 2 pixels apart, so band 20 is at x = 40, and the 84
    // pixels of height span 84 dB, one pixel per dB.
    const juce::Rectangle<float> bounds (0.0f, 0.0f, 254.0f, 84.0f);
    juce::Image image (juce::Image::ARGB, 260, 90, true);
    {
        juce::Graphics g (image);
        paintSpectrumOverlay (spectrum, g, bounds);
    }
    EXPECT_EQ (spectrum.rebuilds, 0) << "a trace without data draws nothing";

    spectrum.hasData = true;
    spectrum.sampleRate = 32000.0;
    spectrum.levels.fill (0.0f);
    // A level of 2 is about +6 dB and would lie above the bounds, so it has to be held to y = 0.
    // The fill's upper bound below depends on this band alone.
    spectrum.levels[10] = 2.0f;   // above 0 dB: the top edge
    spectrum.levels[20] = 0.001f; // -60 dB: 24 / 84 of the height above the bottom
    juce::Graphics g (image);
    paintSpectrumOverlay (spectrum, g, bounds);
    // The repeated paint has identical data, size and rate, so it must reuse the stored paths. The
    // rebuild counter is what tells the two cases apart, since the pixels would not.
    paintSpectrumOverlay (spectrum, g, bounds);
    EXPECT_EQ (spectrum.rebuilds, 1) << "an unchanged spectrum keeps its paths";

    const auto area = spectrum.fillPath.getBounds();
    EXPECT_NEAR (area.getY(), 0.0f, 0.01f);
    EXPECT_NEAR (area.getBottom(), 84.0f, 0.01f);
    int lastBand = 0;
    // Nyquist is 16 kHz at this sample rate. The loop finds the last band whose centre lies below
    // it, and the trace must end exactly there instead of running on to the right edge.
    while (lastBand + 1 < spectrumBandCount && spectrumBandCentre (lastBand + 1) < 16000.0f)
        ++lastBand;
    EXPECT_NEAR (spectrum.linePath.getBounds().getRight(), (float)lastBand * 2.0f, 0.01f);
    // -60 dB is 24 dB above the floor at -84 dB, so y = 84 - 24 = 60. Both coordinates are whole
    // numbers, which allows the exact comparison.
    EXPECT_EQ (pointOf (spectrum.linePath, 20), juce::Point<float> (40.0f, 60.0f));
    EXPECT_EQ (pointOf (spectrum.linePath, 0).y, 84.0f) << "a level of 0 lies on the floor";
    // x = 20 belongs to band 10, whose trace reaches the top edge, so a pixel 4 above the floor
    // lies well inside the fill.
    EXPECT_GT (image.getPixelAt (20, 80).getAlpha(), 0) << "the fill under the trace";

    // A single level changes while the rate, the bounds and hasData stay the same. A cache check
    // that looked at those alone would go on showing the old trace.
    spectrum.levels[30] = 0.5f;
    paintSpectrumOverlay (spectrum, g, bounds);
    EXPECT_EQ (spectrum.rebuilds, 2);
}

// ---- Multimode and Iron filter ----------------------------------------------------------------------

const juce::Rectangle<float> graph (0.0f, 0.0f, 300.0f, 96.0f);

// Turns a curve point's y back into decibels. The graph runs from -24 dB at the bottom to 24 dB at
// the top, or to 10 dB for mode codes from 8 up. y = 48 of 96 therefore reads 24 - 0.5 x 48 = 0 dB
// in the first scale and 10 - 0.5 x 34 = -7 dB in the second. Levels outside the scale read as its
// edge, because the points are held to the graph.
float levelAt (const FilterDisplayModel& model, double rate, float f)
{
    const auto top = model.modeCode >= 8 ? 10.0f : 24.0f;
    return top - filterResponsePoint (model, graph, rate, f).y / graph.getHeight() * (top + 24.0f);
}

TEST (FilterResponse, ModelsTheModesOverTheGraph)
{
    FilterDisplayModel lowPass;
    lowPass.cutoff = 1000.0f;
    EXPECT_NEAR (levelAt (lowPass, 44100.0, 50.0f), 0.0f, 0.1f);
    // At its cutoff the default low-pass passes half the power, which is 10 x log10 (0.5) = -3.01
    // dB.
    EXPECT_NEAR (levelAt (lowPass, 44100.0, 1000.0f), -3.01f, 0.05f);
    // A sample rate of zero or NaN must not reach the response formula. Both are expected to give
    // the very point that 44100 gives.
    EXPECT_EQ (filterResponsePoint (lowPass, graph, 0.0, 3000.0f),
               filterResponsePoint (lowPass, graph, 44100.0, 3000.0f));
    EXPECT_EQ (filterResponsePoint (lowPass, graph, std::nan (""), 3000.0f),
               filterResponsePoint (lowPass, graph, 44100.0, 3000.0f));

    // At 32 kHz everything from Nyquist up is fixed: the bottom for low-pass and band-pass, 0 dB for
    // high-pass and notch.
    const struct
    {
        float mode;
        float level;
    } nyquist[] = {{0.0f, -24.0f}, {1.0f, -24.0f}, {2.0f, 0.0f}, {5.0f, -24.0f}, {6.0f, 0.0f}, {7.0f, 0.0f}};
    for (const auto& n : nyquist)
    {
        FilterDisplayModel model;
        model.modeCode = filterModeCode (n.mode);
        model.cutoff = 2000.0f;
        // The three frequencies are Nyquist itself, one just above it and the right end of the
        // axis. The response has no meaning there, so the value has to be constant instead of
        // mirrored or NaN.
        for (const auto f : {16000.0f, 17500.0f, 20000.0f})
            EXPECT_NEAR (levelAt (model, 32000.0, f), n.level, 1.0e-3f) << n.mode << " at " << f;
    }

    // The choice is cut down to a whole number, not rounded: 9.6 gives 9, the last mode, and not
    // 10. Negative values and NaN fall back to the first mode.
    EXPECT_EQ (filterModeCode (9.6f), 9);
    EXPECT_EQ (filterModeCode (-3.0f), filterModeCode (0.0f));
    EXPECT_EQ (filterModeCode (std::nanf ("")), filterModeCode (0.0f));
    // The 4-pole property is read from the lowest bit of the code, so the test masks that bit
    // instead of comparing the whole code.
    EXPECT_NE (filterModeCode (3.0f) & 1, 0) << "choice 3 is a 4-pole low-pass";

    FilterDisplayModel highPass24;
    highPass24.modeCode = filterModeCode (4.0f);
    highPass24.cutoff = 1000.0f;
    // 250 Hz is two octaves below the cutoff, where a 4-pole high-pass is about 48 dB down. The
    // graph ends at -24 dB, so the floor is what gets read.
    EXPECT_NEAR (levelAt (highPass24, 44100.0, 250.0f), -24.0f, 1.0f) << "24 dB per octave, floored";
    EXPECT_GT (levelAt (highPass24, 44100.0, 8000.0f), -0.5f);
}

TEST (FilterResponse, FormantBanksPeakAtSixDecibelsWhereTheirPeaksMeet)
{
    FilterDisplayModel formant;
    formant.modeCode = filterModeCode (8.0f);
    formant.cutoff = 20000.0f;
    // The first three frequencies belong to mode 8 and the last three to mode 9. With all three
    // peaks of mode 8 on 1000 Hz the response there is a gain of 2, which is 6.02 dB and fits
    // under the formant scale's 10 dB top.
    formant.formants = {1000.0f, 1000.0f, 1000.0f, 500.0f, 2000.0f, 6000.0f};
    EXPECT_NEAR (levelAt (formant, 44100.0, 1000.0f), 6.02f, 0.02f);
    EXPECT_LT (levelAt (formant, 44100.0, 4000.0f), 0.0f);
    // 10 Hz is below the axis, which starts at 20 Hz, so the point is held to the left edge
    // instead of getting a negative x.
    EXPECT_EQ (filterResponsePoint (formant, graph, 44100.0, 10.0f).x, 0.0f);

    formant.modeCode = filterModeCode (9.0f);
    const auto handles = filterHandlePositions (formant, graph, 44100.0);
    // Changing the mode alone must switch the handles to the second bank, at 500, 2000 and 6000
    // Hz. They are compared with the curve's own points, so handles and curve cannot drift apart.
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ (handles[k], filterResponsePoint (formant, graph, 44100.0, formant.formants[3 + k])) << k;

    // 0 Hz and Nyquist are the ends of the usable band. The function has to return exactly 0 for
    // both, with no division by zero or NaN leaking into a path.
    EXPECT_EQ (formantResponse (8, 44100.0, 0.0f, 800.0f, 3000.0f, 10000.0f, 0.5f), 0.0f);
    EXPECT_EQ (formantResponse (8, 44100.0, 22050.0f, 800.0f, 3000.0f, 10000.0f, 0.5f), 0.0f);

    // The pointer takes the nearest handle closer than 9, the first of equally near ones.
    const std::array<juce::Point<float>, 3> spots{juce::Point<float> (10.0f, 10.0f), {20.0f, 10.0f}, {15.0f, 30.0f}};
    // (15, 10) is 5 away from both of the first two spots, so the lower index wins. (15, 39) is
    // exactly 9 below the third spot and therefore misses, since the distance has to be less than
    // 9.
    EXPECT_EQ (filterHandleAt (spots, {15.0f, 10.0f}), 0);
    EXPECT_EQ (filterHandleAt (spots, {19.0f, 12.0f}), 1);
    EXPECT_EQ (filterHandleAt (spots, {15.0f, 39.0f}), -1);
    EXPECT_EQ (filterHandleAt (spots, {-1.0f, -1.0f}), -1);
}

TEST (FilterResponse, CurveHasAPointPerPixelAndTwoSegmentsWhenNarrow)
{
    FilterDisplayModel model;
    for (const auto& [width, segments] : {std::pair{300.0f, 300}, std::pair{2.0f, 2}, std::pair{0.4f, 2}})
    {
        // A new cache for each width makes sure the points counted belong to this width and not to
        // a stored path.
        FilterCurveCache cache;
        juce::Image image (juce::Image::ARGB, 320, 100, true);
        juce::Graphics g (image);
        paintFilterCurve (g, model, false, cache, graph.withWidth (width), 44100.0);
        int points = 0;
        for (juce::Path::Iterator it (cache.curvePath); it.next();)
            ++points;
        // A path of n segments has n + 1 points: 301 for 300 pixels. At a width of 0.4 the pixel
        // count would leave no curve at all, so the minimum of two segments applies and three
        // points are expected.
        EXPECT_EQ (points, segments + 1) << width;
    }
}

// A curve cache strokes only what its role draws; one that served the other role for the same curve
// and scale still draws its own role's strokes, as a fresh cache does.
TEST (FilterResponse, ACacheUsedForTheOtherRoleDrawsAsAFreshOne)
{
    FilterDisplayModel model;
    model.cutoff = 900.0f;
    model.resonance = 0.6f;
    const auto painted = [&model] (FilterCurveCache& cache, bool ghost)
    {
        juce::Image image (juce::Image::ARGB, 320, 100, true);
        juce::Graphics g (image);
        paintFilterCurve (g, model, ghost, cache, graph, 44100.0);
        return image;
    };
    for (const bool ghost : {true, false})
    {
        // The fresh cache shows what the role should look like. The reused one is first painted in
        // the opposite role with the same model, graph and scale, so a cache that compared just
        // those would wrongly find its strokes up to date.
        FilterCurveCache fresh, reused;
        const auto expected = painted (fresh, ghost);
        painted (reused, !ghost);
        const auto shown = painted (reused, ghost);
        int differing = 0, drawn = 0;
        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
            {
                differing += expected.getPixelAt (x, y) != shown.getPixelAt (x, y) ? 1 : 0;
                drawn += expected.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
            }
        // Two blank images would also have no differing pixels. Requiring more ink than one pixel
        // per column of the 300-wide graph rules that out.
        EXPECT_GT (drawn, 300) << ghost;
        EXPECT_EQ (differing, 0) << ghost;
    }
}

// A canvas set to 500 Hz, resonance 0.3 and mode 0. The filter tests choose their live values
// against these numbers, so changing them here moves the thresholds those cases probe.
struct FilterCanvas : DisplayCanvas
{
    explicit FilterCanvas (Kind kind = kinds::multimodeFilter)
        : DisplayCanvas (kind)
    {
        module.parameters[0] = 500.0f;
        module.parameters[1] = 0.3f;
        module.parameters[2] = 0.0f;
    }

    juce::Rectangle<float> graph() const { return filterGraphIn (area); }
    const FilterDisplayState& state()
    {
        // The cast is valid only for kinds whose painter keeps a FilterDisplayState. The state is
        // looked up by module, so this is the same object that the last paint wrote to.
        return *static_cast<FilterDisplayState*> (states.stateFor (displayPainters(), module));
    }

    const juce::Rectangle<float> area{12.0f, 48.0f, 300.0f, 130.0f};
};

TEST (FilterDisplay, GhostShowsOnlyWhileModulationMovesTheResponse)
{
    // The cutoff has to move by more than roughly half a hertz: 500.4 counts as unmoved, 500.6 as
    // moved. A live cutoff of 0 counts as no value, so the last case shows no ghost although its
    // resonance is patched and far from 0.3.
    const struct
    {
        float liveCutoff, liveResonance;
        bool patchedResonance;
        bool ghost;
    } cases[] = {{500.4f, 0.3f, false, false},
                 {500.6f, 0.3f, false, true},
                 {500.0f, 0.31f, true, true},
                 {500.0f, 0.31f, false, false}, // the resonance moves only through RES
                 {0.0f, 0.9f, true, false}};
    for (const auto& c : cases)
    {
        // Each case gets its own canvas, so a ghost cache filled by an earlier case cannot make a
        // later one pass.
        FilterCanvas canvas;
        canvas.goLive();
        canvas.record.liveValues[0] = c.liveCutoff;
        canvas.record.liveValues[1] = c.liveResonance;
        // `connected` holds one bit per input, and bit 2 is the RES input.
        canvas.connected = c.patchedResonance ? 1u << 2 : 0u;
        canvas.paint (canvas.area);
        EXPECT_EQ (canvas.state().ghostCurve.cacheValid, c.ghost) << c.liveCutoff << " " << c.liveResonance;
        EXPECT_TRUE (canvas.state().mainCurve.cacheValid);
    }

    // The Iron filter shows the resonance the engine ran with, patched or not.
    FilterCanvas iron (kinds::ironVcf);
    // No input is marked as connected here, yet 0.8 against the set 0.3 must bring up the ghost.
    // The same values on the Multimode filter would not.
    iron.goLive();
    iron.record.liveValues[0] = 500.0f;
    iron.record.liveValues[1] = 0.8f;
    iron.paint (iron.area);
    EXPECT_TRUE (iron.state().ghostCurve.cacheValid);
}

TEST (FilterDisplay, HandleFollowsTheLiveCutoffUnlessTheUserHoldsTheFilter)
{
    // A point just below the handle's centre: inside its fill, below the curve's glow.
    const auto handleFill = juce::Colour (0xff72d2f0);
    // Works out where the handle would be if the filter stood at the given cutoff, by putting that
    // cutoff into the painter's own model, and reads the pixel 3 below it. The caller can thus ask
    // about the live and the set position in the same image.
    const auto onHandle = [] (FilterCanvas& canvas, float cutoff)
    {
        auto model = multimodeFilterModel (canvas.module);
        model.cutoff = cutoff;
        const auto centre = filterResponsePoint (model, canvas.graph(), canvas.sampleRate, cutoff);
        return canvas.at (centre.x, centre.y + 3.0f);
    };

    const struct
    {
        int heldControl;
        bool graphDragged;
        bool followsLive;
    } cases[] = {{-1, false, true}, {0, false, false}, {1, false, false}, {2, false, true}, {-1, true, false}};
    for (const auto& c : cases)
    {
        FilterCanvas canvas;
        canvas.goLive();
        canvas.record.liveValues[0] = 4000.0f;
        canvas.canvas.heldControl = c.heldControl;
        canvas.canvas.graphDragged = c.graphDragged;
        canvas.paint (canvas.area);
        const auto shown = c.followsLive ? 4000.0f : 500.0f, other = c.followsLive ? 500.0f : 4000.0f;
        EXPECT_TRUE (DisplayCanvas::near (onHandle (canvas, shown), handleFill, 20)) << c.heldControl;
        // The tolerance is wider than in the positive check. A wider tolerance matches more
        // colours, so demanding no match with 40 is the stricter test for an empty spot.
        EXPECT_FALSE (DisplayCanvas::near (onHandle (canvas, other), handleFill, 40)) << c.heldControl;
        EXPECT_EQ (canvas.state().ghostCurve.cacheValid, c.followsLive);
    }

    FilterCanvas stale;
    stale.goLive();
    // The record still holds 4000 Hz but is marked as out of date, so the handle must go back to
    // the set 500 Hz.
    stale.fresh = false;
    stale.record.liveValues[0] = 4000.0f;
    stale.paint (stale.area);
    EXPECT_TRUE (DisplayCanvas::near (onHandle (stale, 500.0f), handleFill, 20));
}

TEST (FilterDisplay, FormantModesShowThreeHandlesAndBypassShowsNoCurve)
{
    FilterCanvas canvas;
    canvas.module.parameters[2] = 9.0f;
    canvas.module.parameters[0] = 20000.0f;
    // Mode 9 reads the second row of the module's formants, so row 1 is the one to fill. The three
    // frequencies lie far enough apart for the handles not to cover each other.
    canvas.module.formants[1] = {400.0f, 2500.0f, 9000.0f};
    canvas.paint (canvas.area);
    const juce::Colour fills[] = {juce::Colour (0xff72d2f0), juce::Colour (0xffd4bd57), juce::Colour (0xffd77caa)};
    const auto handles =
        filterHandlePositions (multimodeFilterModel (canvas.module), canvas.graph(), canvas.sampleRate);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_TRUE (DisplayCanvas::near (canvas.at (handles[k].x, handles[k].y + 3.0f), fills[k], 20)) << k;

    canvas.module.bypassed = true;
    canvas.paint (canvas.area);
    // Blue is the colour of the first handle, so no match anywhere in the graph means that it is
    // gone. The pixel check after it confirms that the plain panel is still painted.
    EXPECT_EQ (canvas.count (canvas.graph().toNearestInt(), juce::Colour (0xff72d2f0), 40), 0);
    EXPECT_TRUE (DisplayCanvas::near (canvas.at (canvas.area.getX() + 30.0f, canvas.area.getY() + 10.0f),
                                      juce::Colour (0xff181a1f), 2));
}

TEST (FilterDisplay, GraphBoundsLeaveRoomForTheLabelsOnTheResponseKinds)
{
    const auto area = displayBoundsForKind (kinds::multimodeFilter, 2, 4);
    const auto bounds = filterGraphBounds (kinds::multimodeFilter);
    EXPECT_EQ (bounds.getX(), area.getX() + 7.0f);
    // The bottom loses 6 of padding and a 14-high row for the frequency labels. With another 6 at
    // the top, the height shrinks by 26 in total, which the second kind is checked against.
    EXPECT_EQ (bounds.getBottom(), area.getBottom() - 6.0f - 14.0f);
    EXPECT_EQ (filterGraphBounds (kinds::dropsVcf).getHeight(),
               displayBoundsForKind (kinds::dropsVcf, 2, 4).getHeight() - 26.0f);
}

// ---- Quad peak, comb and ladder ---------------------------------------------------------------------

TEST (QuadCombLadder, TopOfTheGraphAndItsLabelFollowTheRate)
{
    const struct
    {
        double rate;
        const char* label;
    } cases[] = {{44100.0, "20 kHz"}, {48000.0, "20 kHz"}, {32000.0, "15.68 kHz"}, {22050.0, "10.8045 kHz"}};
    // The graph ends at 0.49 of the sample rate but at 20 kHz at most: 0.49 x 32000 = 15680, while
    // 0.49 x 44100 = 21609 is held to 20000. The label drops trailing zeros yet keeps all the
    // digits of 10.8045.
    for (const auto& c : cases)
        EXPECT_EQ (topFrequencyLabel (quadCombLadderTopFrequency (c.rate)), juce::String (c.label)) << c.rate;
    // The feedback follows 5.5 times the cube of the knob, held to 3.95. Half way gives 5.5 x
    // 0.125 = 0.6875, while the full 5.5 at the end of the travel is cut.
    EXPECT_DOUBLE_EQ (ladderDisplayFeedback (1.0f), 3.95);
    EXPECT_DOUBLE_EQ (ladderDisplayFeedback (0.5f), 5.5 * 0.125);
}

TEST (QuadCombLadder, QuadPeaksMatchTheirSidesAndRespondAtTheirFrequencies)
{
    const std::array<float, 6> even{1000.0f, 0.7f, 0.5f, 0.5f, 1.0f, 0.0f};
    const auto setup = quadPeakSetup (even, 44100.0);
    // With these settings both sides get the same pair of peaks, so their complex responses must
    // agree in phase as well as in size. Comparing the magnitude of the difference covers both.
    for (const auto f : {100.0, 1000.0, 5000.0})
        EXPECT_NEAR (std::abs (quadPeakPairResponse (setup, 0, f) - quadPeakPairResponse (setup, 1, f)), 0.0, 1.0e-12);
    // A band-pass peak reaches unity at its own frequency (plus its partner's tail).
    EXPECT_GT (std::abs (quadPeakPairResponse (setup, 0, setup.frequencies[0])), 0.5);

    const std::array<float, 6> low{20.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f};
    // 20 Hz is the centre; the other settings move the first peak below 10 Hz, where the limit
    // takes hold.
    EXPECT_EQ (quadPeakSetup (low, 44100.0).frequencies[0], 10.0) << "a peak below 10 Hz is evaluated at 10 Hz";
}

struct ResponseCanvas : DisplayCanvas
{
    using DisplayCanvas::DisplayCanvas;
    QuadCombLadderDisplayState& state()
    {
        return *static_cast<QuadCombLadderDisplayState*> (states.stateFor (displayPainters(), module));
    }
    const juce::Rectangle<float> area{12.0f, 48.0f, 320.0f, 140.0f};
};

TEST (QuadCombLadder, EvaluatesOnlyWhenAnInputChanges)
{
    for (const auto kind : {kinds::quadPeakFilter, kinds::combResonator, kinds::ladderFilter})
    {
        ResponseCanvas canvas (kind);
        canvas.paint (canvas.area);
        canvas.paint (canvas.area);
        EXPECT_EQ (canvas.state().evaluations, 1) << kind;
        // Copying a juce::Image shares its pixels instead of duplicating them. The copy is kept
        // for the width of the first rendering, which the doubled one is measured against.
        const auto image = canvas.state().curveImage;

        // A new pixel scale re-strokes and re-renders the image, without evaluating again.
        juce::Image doubled (juce::Image::ARGB, 1280, 1120, true);
        {
            juce::Graphics g (doubled);
            g.addTransform (juce::AffineTransform::scale (2.0f));
            auto* state = canvas.states.stateFor (displayPainters(), canvas.module);
            // The painter is called directly so that the state of the earlier paints meets a
            // context scaled by 2. A new state would start its evaluation count afresh and prove
            // nothing.
            paintModuleDisplay (displayPainters(), {g, canvas.module, canvas.area, canvas.pointer, canvas.record, false,
                                                    0, canvas.sampleRate, state, canvas.canvas});
        }
        EXPECT_EQ (canvas.state().evaluations, 1) << kind;
        EXPECT_EQ (canvas.state().curveImage.getWidth(), 2 * image.getWidth()) << kind;

        canvas.module.parameters[1] += 0.1f;
        canvas.paint (canvas.area);
        canvas.paint (canvas.area.translated (4.0f, 0.0f));
        // The changed parameter costs the second evaluation and the shifted area the third, so the
        // position of the display is an input as well, not just its size.
        EXPECT_EQ (canvas.state().evaluations, 3) << kind;
    }
}

TEST (QuadCombLadder, ModulatedValuesShowUnlessTheUserHoldsAControl)
{
    ResponseCanvas canvas (kinds::ladderFilter);
    canvas.goLive();
    canvas.record.kindValues = {5000.0f, 0.9f, 0.2f, 0.0f, 0.0f, 0.0f};
    canvas.paint (canvas.area);
    EXPECT_EQ (canvas.state().cachedParameters[0], 5000.0f);

    // Holding any one control drops the live values as a whole: control 2 is held, and parameter 0
    // goes back to the set value too.
    canvas.canvas.heldControl = 2;
    canvas.paint (canvas.area);
    EXPECT_EQ (canvas.state().cachedParameters[0], canvas.module.parameters[0]);

    canvas.canvas.heldControl = -1;
    canvas.record.kindValues[0] = 0.0f; // not published
    canvas.paint (canvas.area);
    EXPECT_EQ (canvas.state().cachedParameters[0], canvas.module.parameters[0]);
}

TEST (QuadCombLadder, CurvesSitOnTheGraphAndTheQuadPeakMarksItsPeaks)
{
    ResponseCanvas canvas (kinds::quadPeakFilter);
    canvas.sampleRate = 32000.0;
    canvas.paint (canvas.area);
    // The area less 7 at the sides and 6 above and below is 306 x 128; the label row takes 14 more
    // and leaves a graph 114 high.
    const auto content = juce::Rectangle<float> (canvas.area.getX() + 7.0f, canvas.area.getY() + 6.0f, 306.0f, 128.0f);
    const auto graphArea = content.withTrimmedBottom (14.0f);
    for (const auto& path : canvas.state().curvePaths)
    {
        const auto b = path.getBounds();
        // Even at 32 kHz the curves must reach the right edge, because this graph's axis ends at
        // the top frequency of the rate, here 15.68 kHz. Levels beyond the scale have to stay on
        // the edges, not leave the graph.
        EXPECT_NEAR (b.getX(), graphArea.getX(), 0.01f);
        EXPECT_NEAR (b.getRight(), graphArea.getRight(), 0.01f);
        EXPECT_GE (b.getY(), graphArea.getY() - 0.01f);
        EXPECT_LE (b.getBottom(), graphArea.getBottom() + 0.01f);
    }

    const std::array<float, 6> p{canvas.module.parameters[0], canvas.module.parameters[1], canvas.module.parameters[2],
                                 canvas.module.parameters[3], canvas.module.parameters[4], canvas.module.parameters[5]};
    const auto setup = quadPeakSetup (p, 32000.0);
    const auto fMax = quadCombLadderTopFrequency (32000.0);
    // The same logarithmic axis as the painter's, from 20 Hz to fMax. Index 3 is the upper peak of
    // the right side.
    const auto x = graphArea.getX() +
                   graphArea.getWidth() * (float)(std::log (setup.frequencies[3] / 20.0) / std::log (fMax / 20.0));
    int orange = 0;
    // The dot's height depends on the curve, so the whole column is searched. Three matching
    // pixels are asked for, so a single blended one cannot pass for a dot.
    for (int y = (int)graphArea.getY(); y < (int)graphArea.getBottom(); ++y)
        orange += DisplayCanvas::near (canvas.at (x, (float)y), juce::Colour (0xfff0b588), 24) ? 1 : 0;
    EXPECT_GE (orange, 3) << "the right side's upper peak carries a dot";
    EXPECT_GT (canvas.count (
                   juce::Rectangle<float> (graphArea.getRight() - 38.0f, graphArea.getY(), 38.0f, 14.0f).toNearestInt(),
                   juce::Colour (0xff87ddd7), 40),
               0)
        << "the L of the legend";
}

TEST (QuadCombLadder, CombPolarityShiftsTheTeethByHalfASpacing)
{
    ResponseCanvas canvas (kinds::combResonator);
    canvas.module.parameters[0] = 500.0f;
    canvas.module.parameters[1] = 0.9f;
    canvas.module.parameters[4] = 1.0f;
    // Paints with the given polarity and returns the height of the first curve at a multiple of
    // 500 Hz. Path points and `frequencies` share their index, so the nearest frequency also finds
    // the point.
    const auto yAt = [&] (float polarity, float fraction)
    {
        canvas.module.parameters[3] = polarity;
        canvas.paint (canvas.area);
        // The curve point nearest the x of 500 Hz x fraction.
        const auto& s = canvas.state();
        size_t best = 0;
        for (size_t j = 0; j < s.frequencies.size(); ++j)
            if (std::abs (s.frequencies[j] - 500.0 * fraction) < std::abs (s.frequencies[best] - 500.0 * fraction))
                best = j;
        return pointOf (s.curvePaths[0], (int)best).y;
    };
    // y grows downwards, so the smaller value is the louder one. At 1000 Hz, twice the spacing,
    // positive feedback wins; at 1250 Hz, half way to the next multiple, negative feedback does.
    EXPECT_LT (yAt (0.0f, 2.0f), yAt (1.0f, 2.0f)) << "positive feedback peaks at the spacing's multiples";
    EXPECT_LT (yAt (1.0f, 2.5f), yAt (0.0f, 2.5f)) << "negative feedback peaks half way between";
}

// ---- Wake filter ---------------------------------------------------------------------------------------

TEST (WakeFilter, ThreeOutputsOnTheGraphUpToNyquist)
{
    const juce::Rectangle<float> area (10.0f, 10.0f, 320.0f, 114.0f);
    const auto paintAt = [&] (WakeFilterDisplayState& state, const std::array<float, 6>& p, double rate)
    {
        juce::Image image (juce::Image::ARGB, 340, 140, true);
        juce::Graphics g (image);
        paintWakeFilterResponse (state, g, p, nullptr, area, rate);
        return image;
    };
    WakeFilterDisplayState full;
    paintAt (full, {1000.0f, 0.5f, 0.0f, 0.0f, 1.0f, 0.0f}, 44100.0);
    EXPECT_NEAR (full.lowPassPath.getBounds().getRight(), 330.0f, 0.01f);

    WakeFilterDisplayState slow;
    paintAt (slow, {1000.0f, 0.5f, 0.0f, 0.0f, 1.0f, 0.0f}, 32000.0);
    // This axis runs to 20 kHz at any rate and the curve stops short. 16 kHz lies at 10 + 320 x ln
    // (800) / ln (1000) = 319.7, about 10 before the right edge at 330, which is between the two
    // bounds.
    EXPECT_LT (slow.highPassPath.getBounds().getRight(), 330.0f - 8.0f);
    EXPECT_GT (slow.highPassPath.getBounds().getRight(), 330.0f - 20.0f);

    WakeFilterDisplayState silent;
    const auto image = paintAt (silent, {1500.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 44100.0);
    EXPECT_NEAR (silent.lowPassPath.getBounds().getY(), 110.0f, 0.01f) << "LP level 0 lies on the bottom edge";
    EXPECT_NEAR (silent.highPassPath.getBounds().getBottom(), 110.0f, 0.01f);
    // Resonance 0: unit gain in the pass bands, 0 dB at 36 / 60 of the graph from the bottom.
    EXPECT_NEAR (silent.highPassPath.getBounds().getY(), 110.0f - 100.0f * 36.0f / 60.0f, 0.5f);

    // The cutoff marker, away from the grid's lines.
    const auto markerX = juce::roundToInt (10.0f + 320.0f * std::log (1500.0f / 20.0f) / std::log (1000.0f));
    // 1500 Hz falls on x = 210. Row 40 is above the 0 dB height of 50, which the unresonant curves
    // do not exceed, so the marker's colour is not mixed with theirs.
    EXPECT_TRUE (DisplayCanvas::near (image.getPixelAt (markerX, 40), juce::Colour (0x5283cfc8), 8));
}

TEST (WakeFilter, SlopeBlendsTheTwoAndFourPoleOutputs)
{
    // 74 high: a graph of 60, one unit a dB. Point 213 lies at about 1986 Hz, an octave above the cutoff.
    const juce::Rectangle<float> area (0.0f, 0.0f, 320.0f, 74.0f);
    juce::Image image (juce::Image::ARGB, 330, 80, true);
    juce::Graphics g (image);
    const auto levelsAt = [&] (float slope)
    {
        // Each call starts from a new state, so no path from another slope can be reused. A y of
        // 24 converts to 60 - 24 - 36 = 0 dB and a y of 60 to the floor at -36 dB.
        WakeFilterDisplayState state;
        paintWakeFilterResponse (state, g, {1000.0f, 0.0f, 0.0f, 0.0f, 1.0f, slope}, nullptr, area, 48000.0);
        return std::pair{60.0f - pointOf (state.lowPassPath, 213).y - 36.0f,
                         60.0f - pointOf (state.bandPassPath, 213).y - 36.0f};
    };
    const auto twoPole = levelsAt (0.0f), fourPole = levelsAt (1.0f), between = levelsAt (0.5f);
    // One stage at 1986 / 1000 of its cutoff loses 10 x log10 (1 + 1.986²) = 6.9 dB. Two stages
    // make about 13.9 and four about 27.8, both above the floor at -36 dB.
    EXPECT_NEAR (twoPole.first, -13.9f, 0.5f);  // two one-pole stages an octave up
    EXPECT_NEAR (fourPole.first, -27.9f, 0.5f); // four
    EXPECT_LT (between.first, twoPole.first);
    EXPECT_GT (between.first, fourPole.first);
    EXPECT_NE (twoPole.second, fourPole.second);
}
} // namespace
} // namespace tessivane::test::response_displays
