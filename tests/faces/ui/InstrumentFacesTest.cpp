// The test-equipment faces: meters, readouts, the scope screen, the lock-in meter, the Geiger dial, the
// shared arc meter and the panels' nameplates.

#include "DisplayCanvas.h"
#include "support/TextProbe.h"
#include "ui/faces/FaceRows.h"

#include "canvasgeometry/ControlLayout.h"
#include "model/ModuleGeometry.h"
#include "ui/faces/instruments/InstrumentFaces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::test::instrument_faces
{
namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;
// Paints instrument faces into off-screen images and samples their pixels, next to direct checks
// of the small functions that turn readings into angles, digits and lamp colours. A painting test
// sets up the module and the live record, paints, then looks at points placed relative to the
// display rectangle or given as panel coordinates. Needles are found by comparing two renders of
// one face with different readings, since a single image cannot tell a needle from the printed
// scale.
constexpr float pi = juce::MathConstants<float>::pi;

Rect displayOf (Kind kind)
{
    return displayBoundsForKind (kind, 2, 4);
}

// A canvas large enough for every instrument panel.
struct Instrument
{
    explicit Instrument (Kind kind)
        : canvas (kind, 820, 780)
    {
    }

    void paint() { canvas.paint (displayOf (canvas.module.kind)); }

    DisplayCanvas canvas;
};

bool nearColour (juce::Colour a, juce::uint32 b, int tolerance = 24)
{
    return DisplayCanvas::near (a, juce::Colour (b), tolerance);
}

// Whether a dark needle passes within a pixel of a point in `image`: some pixel there is clearly darker
// than in `other`, the same face with its needle elsewhere.
bool needleNear (const juce::Image& image, const juce::Image& other, Point point)
{
    // The channel sum runs from 0 to 765 and leaves alpha out, so the threshold of 60 below means
    // about 20 per channel.
    const auto sum = [] (juce::Colour c) { return c.getRed() + c.getGreen() + c.getBlue(); };
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const auto x = (int)point.x + dx, y = (int)point.y + dy;
            // The difference is signed: only a pixel darker in `image` counts. Swapping the two
            // images therefore looks for the other render's needle, which lets one pair of renders
            // prove both positions.
            if (sum (other.getPixelAt (x, y)) - sum (image.getPixelAt (x, y)) > 60)
                return true;
        }
    return false;
}

// Whether small text shows in its box: where the text alone covers a pixel mostly, the image shows
// about its colour (thin letters of small type never cover a pixel whole).
bool showsText (const juce::Image& image, const juce::String& text, juce::Colour colour, bool bold, float height,
                Rect box)
{
    juce::Image reference (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    {
        juce::Graphics g (reference);
        display::drawFaceText (g, text, colour, juce::Justification::centred, bold, height, box);
    }
    int covered = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto r = reference.getPixelAt (x, y);
            if (r.getAlpha() < 180)
                continue;
            ++covered;
            // One well-covered pixel of the wrong colour is enough to return false. Alpha is
            // forced to 255 so that translucency in the image does not enter the comparison.
            if (!DisplayCanvas::near (image.getPixelAt (x, y).withAlpha ((juce::uint8)255), colour, 60))
                return false;
        }
    // Text that never covers a pixel well enough gives no evidence, so it counts as not shown
    // instead of passing with nothing compared.
    return covered > 0;
}

// ---- Analyzer 2107 -------------------------------------------------------------------------------------

TEST (Analyzer2107, TheNeedleRestsAtTheLeftEndAndStandsUpAtMinusTwentyDecibels)
{
    const auto r = displayOf (kinds::analyzer2107);
    // The needle turns about a point 15 units above the display's bottom edge. Angle 0 points
    // straight up and negative angles lean left; the samples lie 50 units out from the pivot.
    const Point pivot{r.getCentreX(), r.getBottom() - 15.0f};
    const auto at = [&pivot] (float angle) { return instrument::alongAngle (pivot, angle, 50.0f); };
    const auto render = [] (bool live, float rms)
    {
        Instrument face (kinds::analyzer2107);
        if (live)
            face.canvas.goLive();
        face.canvas.record.liveValues[1] = rms;
        face.paint();
        return face.canvas.image.createCopy();
    };
    // In decibels, 20 * log10 (rms), 0.1 is -20, the upright position, and 2.0 is about +6, past
    // full scale, so the needle stops at 0.31 pi. The resting render has the same 0.1 but no live
    // data, which shows that the value is ignored then.
    const auto rest = render (false, 0.1f), upright = render (true, 0.1f), pinned = render (true, 2.0f);
    const auto quiet = render (true, 0.001f); // below -40 dBFS: at rest too
    EXPECT_TRUE (needleNear (rest, upright, at (-0.31f * pi)));
    EXPECT_TRUE (needleNear (quiet, upright, at (-0.31f * pi)));
    EXPECT_TRUE (needleNear (upright, rest, at (0.0f)));
    EXPECT_TRUE (needleNear (pinned, rest, at (0.31f * pi)));
    EXPECT_FALSE (needleNear (upright, rest, at (0.15f * pi)));
}

TEST (Analyzer2107, TheOverloadLampLightsOnlyAboveFullScaleWhileLive)
{
    // The peak must exceed 1.0: exactly 1.0 stays dark and 1.01 lights. The two 1.5 cases show
    // that missing live data or bypass keeps the lamp dark even with a peak well above full scale.
    const struct
    {
        float peak;
        bool live, bypassed, lit;
    } cases[] = {
        {1.0f, true, false, false}, {1.01f, true, false, true}, {1.5f, false, false, false}, {1.5f, true, true, false}};
    for (const auto& c : cases)
    {
        Instrument face (kinds::analyzer2107);
        if (c.live)
            face.canvas.goLive();
        face.canvas.module.bypassed = c.bypassed;
        face.canvas.record.heldPeaks[0] = c.peak;
        face.paint();
        EXPECT_EQ (face.canvas.at (37.0f, 175.0f), juce::Colour (c.lit ? 0xfff05a30 : 0xff654b38)) << c.peak;
    }
}

// ---- Noise Generator 1405 and Sine-Random 1024 ----------------------------------------------------------

TEST (NoiseGenerator1405, FortyDecibelsPointUpAndTheScaleEndsHoldTheNeedle)
{
    const auto r = displayOf (kinds::noiseGenerator1405);
    const Point pivot{r.getCentreX(), r.getY() + 91.0f};
    const auto render = [] (float compression)
    {
        Instrument face (kinds::noiseGenerator1405);
        face.canvas.goLive();
        face.canvas.record.liveValues[0] = compression;
        face.paint();
        return face.canvas.image.createCopy();
    };
    // -5 and 200 both lie outside the scale, so these renders also test the clamping: the needle
    // stops at -0.64 and 0.64 radians.
    const auto middle = render (40.0f), low = render (-5.0f), high = render (200.0f);
    const auto at = [&pivot] (float angle) { return instrument::alongAngle (pivot, angle, 68.0f); };
    EXPECT_TRUE (needleNear (middle, low, at (0.0f)));
    EXPECT_TRUE (needleNear (low, middle, at (-0.64f)));
    EXPECT_TRUE (needleNear (high, middle, at (0.64f)));
    EXPECT_FALSE (needleNear (middle, low, at (0.3f)));
}

TEST (SineRandom1024, HalfScaleOutputReadsAtEightyFivePercentOfTheScale)
{
    Instrument face (kinds::sineRandom1024);
    face.canvas.goLive();
    face.canvas.record.liveValues[1] = 0.5f;
    face.paint();
    const auto r = displayOf (kinds::sineRandom1024);
    const Point pivot{r.getCentreX(), r.getBottom() - 13.0f};
    // Half scale is 20 * log10 (0.5) = -6.02 dB, and (-6.02 + 40) / 40 = 0.8495 of the scale. The
    // arc spans 0.68 pi centred on upright, which puts the needle about 0.747 radians to the
    // right.
    const auto angle = (0.8495f * 0.68f - 0.34f) * pi;
    EXPECT_NEAR (arcMeterAngle (20.0f * std::log10 (0.5f), -40.0f, 0.0f), angle, 1.0e-3f);
    // Copies of a juce::Image share their pixels, so a true copy is needed here; otherwise the
    // next paint would change this picture too and the comparison would find no difference.
    const auto half = face.canvas.image.createCopy();
    face.canvas.fresh = false; // at rest: the left end
    face.paint();
    EXPECT_TRUE (needleNear (half, face.canvas.image, instrument::alongAngle (pivot, angle, 50.0f)));
    EXPECT_FALSE (needleNear (half, face.canvas.image, instrument::alongAngle (pivot, angle - 0.2f, 50.0f)));
    EXPECT_TRUE (needleNear (face.canvas.image, half, instrument::alongAngle (pivot, -0.34f * pi, 50.0f)));
}

// ---- Arc meter ------------------------------------------------------------------------------------------

TEST (ArcMeter, NeedleEndsAndFaceCacheRoundRobin)
{
    EXPECT_FLOAT_EQ (arcMeterAngle (-100.0f, -40.0f, 0.0f), -0.34f * pi);
    EXPECT_FLOAT_EQ (arcMeterAngle (10.0f, -40.0f, 0.0f), 0.34f * pi);

    auto& cache = arcMeterFaceCache();
    juce::Image image (juce::Image::ARGB, 300, 200, true);
    juce::Graphics g (image);
    const auto meter = [&] (int n, bool linear = false)
    {
        paintArcMeter (g, "TEST " + juce::String (n), linear, juce::Colours::red, {20.0f, 20.0f, 200.0f, 120.0f}, 0.5f,
                       0.0f, 1.0f);
    };

    // The cache is shared with whatever painted before, so replacements are counted from here
    // rather than from an empty cache.
    const auto start = cache.replaced;
    for (int n = 0; n < 8; ++n)
        meter (n);
    EXPECT_EQ (cache.replaced, start + 8);
    meter (0); // a hit renders nothing
    EXPECT_EQ (cache.replaced, start + 8);
    meter (0, true); // another scale flag is another face: it replaces the oldest slot
    EXPECT_EQ (cache.replaced, start + 9);
    // Slots are replaced in turn, so the ninth replacement lands on (start + 8) % 8, which is
    // start % 8 again. With start = 3 the eight captions go to slots 3 to 7 and 0 to 2, and the
    // linear face then takes slot 3.
    const auto& replaced = cache.slots[start % 8];
    EXPECT_EQ (replaced.caption, "TEST 0");
    EXPECT_TRUE (replaced.linear);
    // The cached face is held at twice the size, with 12 units added to the width: 2 * (200 + 12)
    // = 424 pixels.
    EXPECT_EQ (replaced.face.getWidth(), (int)std::lround (2.0f * (200.0f + 12.0f)));
}

// ---- Wave Analyzer 3581A --------------------------------------------------------------------------------

TEST (WaveAnalyzer3581A, TheReadoutRoundsHalvesToEvenAndPadsToFiveDigits)
{
    // Ties go to the even digit: 1234.5 drops to 1234 while 1235.5 rises to 1236. Both are exact
    // as floats, so they are true ties.
    const struct
    {
        float frequency;
        const char* digits;
    } cases[] = {{440.0f, "00440"}, {1234.5f, "01234"}, {1235.5f, "01236"}, {20000.0f, "20000"}, {0.0f, "00000"}};
    for (const auto& c : cases)
        EXPECT_EQ (waveAnalyzerDigits (c.frequency), c.digits) << c.frequency;
    // The mask has one bit per segment: 127 sets all seven, 64 sets the middle bar alone for the
    // minus sign, and a character without a pattern lights nothing.
    EXPECT_EQ (sevenSegmentMask ('8'), 127);
    EXPECT_EQ (sevenSegmentMask ('-'), 64);
    EXPECT_EQ (sevenSegmentMask ('x'), 0);
}

TEST (WaveAnalyzer3581A, SegmentsLightUnlessBypassedAndTheIdleFaceReadsReadyAndUnlock)
{
    const auto r = displayOf (kinds::waveAnalyzer3581a);
    const Point topSegment{r.getX() + 18.0f + 8.0f, r.getY() + 7.0f};            // segment a of the first digit
    const Point middleSegment{r.getX() + 18.0f + 8.0f, r.getY() + 7.0f + 17.0f}; // segment g

    Instrument face (kinds::waveAnalyzer3581a);
    face.canvas.module.parameters[0] = 440.0f; // the first digit is 0: a lit, g dark
    face.paint();
    EXPECT_EQ (face.canvas.at (topSegment.x, topSegment.y), juce::Colour (0xffef573b));
    EXPECT_EQ (face.canvas.at (middleSegment.x, middleSegment.y), unlitSegment);
    EXPECT_TRUE (
        showsText (face.canvas.image, "READY", instrument::faceText, false, 11.2f, {444.0f, 136.0f, 106.0f, 12.0f}));
    EXPECT_TRUE (showsText (face.canvas.image, "UNLOCK", juce::Colour (0xff655343), false, 11.2f,
                            {r.getRight() - 74.0f, r.getY() + 26.0f, 66.0f, 12.0f}));

    face.canvas.module.bypassed = true;
    face.paint();
    EXPECT_EQ (face.canvas.at (topSegment.x, topSegment.y), unlitSegment);

    face.canvas.module.bypassed = false;
    face.canvas.goLive();
    face.canvas.record.liveValues = {};
    face.canvas.record.liveValues[3] = 1.0f; // sweeping
    face.canvas.record.liveValues[4] = 1.0f; // locked
    face.canvas.record.liveValues[5] = 1.0f; // AFC on
    face.paint();
    EXPECT_TRUE (
        showsText (face.canvas.image, "SWEEP", instrument::faceText, false, 11.2f, {444.0f, 136.0f, 106.0f, 12.0f}));
    EXPECT_TRUE (showsText (face.canvas.image, "LOCK", juce::Colour (0xffa8d0a1), false, 11.2f,
                            {r.getRight() - 74.0f, r.getY() + 26.0f, 66.0f, 12.0f}));
}

TEST (WaveAnalyzer3581A, TheSweepBarShowsTheVernierInManualModeOnlyWithoutLiveData)
{
    for (const auto manual : {true, false})
    {
        Instrument face (kinds::waveAnalyzer3581a);
        face.canvas.module.parameters[7] = manual ? 4.0f : 0.0f;
        // With the vernier at 0.5 the two sample points lie on either side of the bar's end: in
        // manual mode x = 470 is filled and x = 530 is not. In the other mode neither is filled,
        // although the vernier has the same value.
        face.canvas.module.parameters[10] = 0.5f;
        face.paint();
        EXPECT_EQ (face.canvas.at (470.0f, 123.0f), juce::Colour (manual ? 0xffb07644 : 0xff9c9f90)) << manual;
        EXPECT_EQ (face.canvas.at (530.0f, 123.0f), juce::Colour (0xff9c9f90));
    }
}

// ---- Scope 2 ----------------------------------------------------------------------------------------------

TEST (Scope2, TheScreenSitsOnItsCentreAndTheTraceAlphasFollowBrilliance)
{
    Instrument face (kinds::scope2);
    face.paint();
    const Point c{178.0f, 208.0f};
    EXPECT_EQ (displayOf (kinds::scope2).getCentre(), c);
    EXPECT_TRUE (nearColour (face.canvas.at (c.x, c.y - 134.0f), 0xff171e18, 6)); // the bezel's ring
    EXPECT_TRUE (nearColour (face.canvas.at (c.x + 134.0f, c.y), 0xff171e18, 6));
    EXPECT_EQ (face.canvas.at (c.x, c.y - 136.5f).getAlpha(), 0);

    const auto alphas = scopeTraceAlphas (0.15f);
    EXPECT_EQ (alphas[0], 3);
    EXPECT_EQ (alphas[1], 7);
    EXPECT_EQ (alphas[2], 34);
}

TEST (Scope2, AStoredSweepStaysWithoutLiveDataAndBypassAwaitsASweep)
{
    const Point c{178.0f, 208.0f};
    const Rect awaiting{c.x - 110.0f, c.y + 55.0f, 220.0f, 16.0f};
    const Rect hold{c.x - 24.0f, c.y - 124.0f + 25.0f, 48.0f, 14.0f};
    // Without a stored sweep the screen awaits one, and with a sweep it draws the trace. Bypass
    // hides even a stored sweep, brings the awaiting text back and takes the HOLD label away.
    const struct
    {
        bool ready, bypassed, awaits, holds;
    } cases[] = {{false, false, true, true}, {true, false, false, true}, {true, true, true, false}};
    for (const auto& k : cases)
    {
        Instrument face (kinds::scope2);
        face.canvas.module.parameters[6] = 1.0f; // Hold
        face.canvas.module.parameters[2] = 1.0f;
        face.canvas.module.bypassed = k.bypassed;
        face.canvas.record.waveformReady = k.ready ? 1 : 0; // no live data: the last sweep stays
        face.paint();
        // The band is 200 columns by 7 rows around the centre line. A level trace crosses all the
        // columns, so more than 100 bright pixels means a trace even if parts of it are dim. The
        // awaiting text starts 55 units lower and adds nothing to the count.
        int bright = 0; // the trace of the stored sweep (all zeros: the centre line)
        for (int x = (int)c.x - 100; x < (int)c.x + 100; ++x)
            for (int y = (int)c.y - 3; y <= (int)c.y + 3; ++y)
                bright += face.canvas.image.getPixelAt (x, y).getGreen() > 150 ? 1 : 0;
        const auto traced = bright > 100;
        EXPECT_EQ (traced, !k.awaits);
        EXPECT_EQ (showsText (face.canvas.image, "AWAITING SWEEP", juce::Colour (0xff6f986c), false, 11.2f, awaiting),
                   k.awaits);
        EXPECT_EQ (showsText (face.canvas.image, "HOLD", juce::Colour (0xffe1c982), true, 12.6f, hold), k.holds);
    }
}

// ---- Lock-In 124A -----------------------------------------------------------------------------------------

TEST (LockIn124A, TheNeedleTiltsWithTheDetectorAndPinsAtTheEnds)
{
    const Point pivot{642.0f, 253.0f};
    const auto r = displayOf (kinds::lockIn124a);
    EXPECT_EQ (Point (r.getCentreX(), r.getY() + 197.0f), pivot);
    // The needle leans 0.88 radians per unit of level, so 0.25 gives 0.22. Beyond full scale it
    // clamps: -7 gives -0.88, and so does the -3 painted below.
    EXPECT_NEAR (lockInNeedleAngle (0.25f), 0.22f, 1.0e-6f);
    EXPECT_NEAR (lockInNeedleAngle (-7.0f), -0.88f, 1.0e-6f);

    const auto render = [] (bool live, float level)
    {
        Instrument face (kinds::lockIn124a);
        if (live)
            face.canvas.goLive();
        face.canvas.record.liveValues[1] = level;
        face.canvas.record.liveValues[2] = 1.0f; // locked
        face.paint();
        return face.canvas.image.createCopy();
    };
    const auto tilted = render (true, 0.25f), rest = render (false, 0.25f), pinned = render (true, -3.0f);
    const auto at = [&pivot] (float angle) { return instrument::alongAngle (pivot, angle, 125.0f); };
    EXPECT_TRUE (needleNear (tilted, rest, at (0.22f)));
    EXPECT_TRUE (needleNear (rest, tilted, at (0.0f)));
    EXPECT_TRUE (needleNear (pinned, rest, at (-0.88f)));
    EXPECT_FALSE (needleNear (tilted, rest, at (0.5f)));
}

TEST (LockIn124A, TheLampsFollowTheLiveRecord)
{
    const auto litAt = [] (const Instrument& face, Point lamp)
    { return face.canvas.at (lamp.x, lamp.y).getRed() > 0xb0; };
    const Point reference{579.0f, 67.0f}, overload{705.0f, 67.0f};
    // The reference lamp reports a missing lock: while live, 0.0 lights it and 0.5 does not. The
    // overload lamp needs more than 0.5, so 0.5 stays dark and 0.51 lights.
    const struct
    {
        bool live;
        float locked, overloaded;
        bool referenceLit, overloadLit;
    } cases[] = {{false, 0.0f, 1.0f, false, false}, // at rest both are dark
                 {true, 0.0f, 0.0f, true, false},   // an empty record while the engine runs: not locked
                 {true, 0.5f, 0.5f, false, false},
                 {true, 1.0f, 0.51f, false, true}};
    for (const auto& c : cases)
    {
        Instrument face (kinds::lockIn124a);
        if (c.live)
            face.canvas.fresh = true;
        face.canvas.record.liveValues[2] = c.locked;
        face.canvas.record.liveValues[3] = c.overloaded;
        face.paint();
        EXPECT_EQ (litAt (face, reference), c.referenceLit) << c.live << c.locked;
        EXPECT_EQ (litAt (face, overload), c.overloadLit) << c.overloaded;
    }
}

// ---- Geiger Counter ----------------------------------------------------------------------------------------

TEST (GeigerCounter, RestLampRangeMultiplierAndScale)
{
    EXPECT_EQ (geigerLampColour (0.0f).getAlpha(), 31);
    EXPECT_EQ (geigerLampColour (1.0f).getAlpha(), 255);
    // The multiplier shown is a whole number and at least 1, so zero and negative ranges read 1.
    // Ties round to even: 2.5 shows 2 and 3.5 shows 4.
    const struct
    {
        float range;
        int shown;
    } cases[] = {{0.0f, 1}, {1.0f, 1}, {-3.0f, 1}, {2.5f, 2}, {3.5f, 4}, {10.0f, 10}};
    for (const auto& c : cases)
        EXPECT_EQ (geigerMultiplier (c.range), c.shown) << c.range;
    EXPECT_FLOAT_EQ (geigerAngle (0.0f), -0.73f);
    EXPECT_FLOAT_EQ (geigerAngle (1.0f), 0.73f);
}

TEST (GeigerCounter, TheNeedleLayerIsRedrawnOnlyWhenThePositionChanges)
{
    Instrument face (kinds::geigerCounter);
    face.canvas.goLive();
    // The state is fetched before the first paint and held by reference, so the same object must
    // serve the paints below. Casting to a reference throws if the state is of another type, which
    // fails the test at once.
    auto& state =
        dynamic_cast<GeigerDisplayState&> (*face.canvas.states.stateFor (displayPainters(), face.canvas.module));
    const juce::Colour mark (0xff123456);
    // A mark in a corner of the layer that the needle never reaches survives every paint that keeps the layer.
    const auto marked = [&state, mark] { return state.image.getPixelAt (2, 2) == mark; };

    face.paint(); // the first paint always draws
    EXPECT_EQ (state.lastDrawn, 0.0f);
    // The mark can go in only after the first paint, which draws the layer afresh and would erase
    // it.
    state.image.setPixelAt (2, 2, mark);
    face.paint();
    EXPECT_TRUE (marked());
    face.canvas.record.liveValues[2] = 0.5f;
    face.paint();
    EXPECT_FALSE (marked());
    EXPECT_EQ (state.lastDrawn, 0.5f);

    face.canvas.record.liveValues[2] = 3.0f; // pinned at 1, stored clamped
    face.paint();
    EXPECT_EQ (state.lastDrawn, 1.0f);
    state.image.setPixelAt (2, 2, mark);
    // 7 clamps to 1 just as 3 did, so the layer is kept. Comparing the unclamped value instead
    // would redraw at each change beyond the end of the scale.
    face.canvas.record.liveValues[2] = 7.0f;
    face.paint();
    EXPECT_TRUE (marked());

    // The needle's tip on the 5 mark, on the display scaled from 352 units.
    const auto r = displayOf (kinds::geigerCounter);
    const auto s = r.getWidth() / 352.0f;
    // The last paint left the needle at position 1, hence the angle of 0.73 radians. Pivot and
    // length are in the 352-unit space, and s brings the tip to the canvas.
    const auto tip = instrument::alongAngle ({176.0f, 253.0f}, 0.73f, 150.0f);
    EXPECT_TRUE (nearColour (face.canvas.at (r.getX() + s * tip.x, r.getY() + s * tip.y), 0xff35352d, 60));
}

// ---- Title bands ---------------------------------------------------------------------------------------------

TEST (TitleBand, TheGeneratorAndTheFilterShowTheirModelAndFunction)
{
    const struct
    {
        Kind kind;
        const char *model, *function;
    } cases[] = {{kinds::trioGenerator203, "203", "SIGNAL GENERATOR"}, {kinds::filter3550, "3550", "VARIABLE FILTER"}};
    for (const auto& c : cases)
    {
        Instrument face (c.kind);
        face.canvas.goLive();
        face.paint();
        const auto r = displayOf (c.kind);
        // The model sits in the top 20 units of the band, and the function is centred in what
        // remains below 22.
        EXPECT_TRUE (drawsText (face.canvas.image, c.model, instrument::faceText, juce::Justification::centred, true,
                                25.2f, {r.getX(), r.getY(), r.getWidth(), 20.0f}));
        EXPECT_TRUE (drawsText (face.canvas.image, c.function, instrument::faceText, juce::Justification::centred,
                                false, 12.6f, {r.getX(), r.getY() + 22.0f, r.getWidth(), r.getHeight() - 22.0f}));
    }
}

// ---- Nameplates -------------------------------------------------------------------------------------------------

juce::Image nameplateOf (const Module& module)
{
    // The image starts transparent, so a pixel that the nameplate leaves alone reads alpha 0. The
    // bypass test below relies on this for the title bar and for a minimised module.
    juce::Image image (juce::Image::ARGB, 820, 780, true);
    juce::Graphics g (image);
    paintInstrumentNameplate (g, module);
    return image;
}

TEST (Nameplate, BackgroundsAreSharedPerKindAndTheGrainStaysWithinFive)
{
    Module first, second;
    first.kind = second.kind = kinds::analyzer2107;
    first.id = 1;
    second.id = 2;
    // A different id and position must not change the picture, so the plate has to be painted in
    // the module's own coordinates.
    second.x = 300.0f;
    const auto a = nameplateOf (first), b = nameplateOf (second);
    int differing = 0;
    for (int y = 0; y < 650; y += 3)
        for (int x = 0; x < 512; x += 3)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);

    // Grain: the plate against its plain gradient.
    const auto* plate = nameplateBackground (kinds::lockIn124a);
    ASSERT_NE (plate, nullptr);
    const auto* other = nameplateBackground (kinds::analyzer2107);
    juce::Image plain (juce::Image::ARGB, plate->getWidth(), plate->getHeight(), true);
    {
        juce::Graphics g (plain);
        const juce::Colour base (0xffa9b9c3);
        // These give the two ends of the gradient, cut down to whole numbers. For the base's red
        // of 169 the light corner is 255 - 86 / 1.15 = 180 and the dark corner 169 / 1.1 = 153.
        const auto brighter = [] (int c) { return (juce::uint8) (255.0f - (255.0f - (float)c) / 1.15f); };
        const auto darker = [] (int c) { return (juce::uint8) ((float)c / 1.1f); };
        g.setGradientFill (juce::ColourGradient (
            juce::Colour (brighter (base.getRed()), brighter (base.getGreen()), brighter (base.getBlue())), 0.0f, 0.0f,
            juce::Colour (darker (base.getRed()), darker (base.getGreen()), darker (base.getBlue())),
            (float)plain.getWidth(), (float)plain.getHeight(), false));
        g.fillAll();
    }
    int largest = 0, shifted = 0;
    for (int y = 0; y < plate->getHeight(); y += 2)
        for (int x = 0; x < plate->getWidth(); x += 2)
        {
            const auto p = plate->getPixelAt (x, y), q = plain.getPixelAt (x, y);
            ASSERT_EQ (p.getAlpha(), 255);
            largest = std::max ({largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                 std::abs (p.getBlue() - q.getBlue())});
            shifted += p != q ? 1 : 0;
        }
    // The two limits belong together: no sampled channel may stray more than 5 from the gradient,
    // yet over 1000 sampled pixels must differ from it, or a plate without any grain would pass.
    EXPECT_LE (largest, 5);
    EXPECT_GT (shifted, 1000);
    EXPECT_NE (plate, other);
}

TEST (Nameplate, BypassVeilsTheBodyAndAMinimisedModuleGetsNone)
{
    Module module;
    module.kind = kinds::analyzer2107;
    const auto plain = nameplateOf (module);
    module.bypassed = true;
    const auto veiled = nameplateOf (module);
    for (const auto p : {Point{100.0f, 300.0f}, Point{450.0f, 600.0f}, Point{17.0f, 46.0f}})
    {
        // The veil's alpha is 0x6b, 107 of 255 or about 42 percent, so the plate still shows
        // through. The expected colour is blended from the unveiled render, with a tolerance of 2
        // for rounding.
        const auto expected = plain.getPixelAt ((int)p.x, (int)p.y).overlaidWith (juce::Colour (0x6b777b77));
        EXPECT_TRUE (DisplayCanvas::near (veiled.getPixelAt ((int)p.x, (int)p.y), expected, 2)) << p.toString();
    }
    EXPECT_EQ (veiled.getPixelAt (100, 20).getAlpha(), 0); // the title bar is the panel painter's

    // Bypass is still on here, so this also shows that a minimised module gets no veil.
    module.minimized = true;
    const auto none = nameplateOf (module);
    EXPECT_EQ (none.getPixelAt (100, 300).getAlpha(), 0);
}
} // namespace
} // namespace tessivane::test::instrument_faces
