// The effect displays: the waveshaper's curve, the phaser's stages, the flanger's sweeps, the tap
// echo's columns and the resonator's materials; the diode, bucket-brigade echo, chorus and delays; the
// limiter's histories and the pitch relay's activity lanes.

#include "DisplayCanvas.h"
#include "support/TextProbe.h"
#include "ui/faces/FaceRows.h"

#include "ui/faces/effects/EffectDisplays.h"

#include <gtest/gtest.h>

namespace tessivane::test::effect_displays
{
namespace
{
// The face area used wherever a test gives no area of its own. It runs from x 12 to 500 and from y
// 48 to 158, and the probe positions derived from it below repeat the displays' own insets, so a
// changed inset in a display has to be followed here.
const juce::Rectangle<float> strip (12.0f, 48.0f, 488.0f, 110.0f);
const juce::Colour background{0xff141a22};

// A pixel is background if nothing was painted on it (alpha 0) or if it lies within 3 of the panel
// colour. Grid lines, labels and dim shapes outside that tolerance count as painted.
bool isBackground (juce::Colour colour)
{
    return colour.getAlpha() == 0 || DisplayCanvas::near (colour, background, 3);
}

// Right and bottom edges are excluded, so an area of 450 by 83 examines exactly 37350 pixels. An
// empty area gives 0.
int paintedPixels (const DisplayCanvas& canvas, juce::Rectangle<int> area)
{
    int found = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            found += isBackground (canvas.image.getPixelAt (x, y)) ? 0 : 1;
    return found;
}

// ---- Waveshaper ---------------------------------------------------------------------------------------

TEST (WaveshaperTransfer, IsTheIdentityWithoutDriveOrFold)
{
    // Both shapes have to return the input itself, end points and zero included; the streamed flag
    // and input name the pair that failed.
    for (const bool asymmetric : {false, true})
        for (const auto x : {-1.0f, -0.6f, -0.1f, 0.0f, 0.25f, 0.8f, 1.0f})
            EXPECT_NEAR (waveshaperTransfer (asymmetric, x, 0.0f, 0.0f), x, 1.0e-6f) << asymmetric << " " << x;
}

TEST (WaveshaperTransfer, AsymmetricDriveLiftsThePositiveSide)
{
    for (const auto x : {0.2f, 0.5f, 0.9f})
    {
        // down is the output for the mirrored input, so -down is its size. An odd curve would give
        // up == -down, and the margin of 0.01 therefore proves a real difference between the two
        // sides.
        const auto up = waveshaperTransfer (true, x, 1.0f, 0.0f), down = waveshaperTransfer (true, -x, 1.0f, 0.0f);
        EXPECT_GT (up, -down + 0.01f) << x;
        // The symmetric curve stays odd.
        EXPECT_NEAR (waveshaperTransfer (false, x, 1.0f, 0.3f), -waveshaperTransfer (false, -x, 1.0f, 0.3f), 1.0e-5f);
    }
    // Drive and fold are held to 0..1.
    EXPECT_EQ (waveshaperTransfer (false, 0.4f, 3.0f, -1.0f), waveshaperTransfer (false, 0.4f, 1.0f, 0.0f));
}

TEST (WaveshaperDisplay, DrawsTheCurveFromCachedOutlinesAndTheLiveInput)
{
    DisplayCanvas canvas (kinds::waveshaper);
    canvas.paint (strip);
    // The display state is looked up by module and cast to the waveshaper's own type; a null
    // result ends the test here because the counter is read through the pointer next. The same
    // pointer is used after later paints, so the state has to outlive them.
    auto* state = dynamic_cast<WaveshaperDisplayState*> (canvas.states.stateFor (displayPainters(), canvas.module));
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->builds, 1);
    canvas.paint (strip);
    EXPECT_EQ (state->builds, 1) << "an unchanged curve is not stroked again";

    // The curve passes the centre of the area (the transfer of 0 is 0).
    const auto content = juce::Rectangle<float> (strip.getX() + 0.5f, strip.getY() + 6.0f, strip.getWidth() - 1.0f,
                                                 strip.getHeight() - 12.0f);
    // With the strip above, content is 487 by 98 at (12.5, 54). That gives a curve height of 78
    // and a zero line at y 54 + 18 + 39 = 111, and an output of 1 lies 0.38 * 78 = 29.64 px above
    // it.
    const auto height = content.getHeight() - 20.0f;
    const auto cy = content.getY() + 18.0f + height / 2.0f;
    // The probe sits 20 px right of the centre, where the input is 20 / 243.5 = 0.082, and its
    // height comes from the same transfer function that the display is expected to plot.
    EXPECT_TRUE (DisplayCanvas::near (
        canvas.at (content.getCentreX() + 20.0f,
                   cy - 0.38f * height *
                            waveshaperTransfer (false, 20.0f / (content.getWidth() / 2.0f), canvas.module.parameters[0],
                                                canvas.module.parameters[1])),
        accentOf (kinds::waveshaper), 40));

    // A changed drive has to invalidate the cached outline, which shows as exactly one more build.
    canvas.module.parameters[0] = 0.9f;
    canvas.paint (strip);
    EXPECT_EQ (state->builds, 2);

    // The live input sample shows as a light dot on the curve.
    const auto dotAt = [&] (float u)
    {
        // Maps an input of -1..1 across the full content width: u = -0.5 lands a quarter of the
        // way in, at x 12.5 + 121.75 = 134.25. The drive is fixed at 0.9, so this holds only after
        // the parameter change above.
        return juce::Point<float> (content.getX() + (u + 1.0f) / 2.0f * content.getWidth(),
                                   cy - 0.38f * height *
                                            waveshaperTransfer (false, u, 0.9f, canvas.module.parameters[1]));
    };
    // The idle display must not show the dot; without this check the one after the live paint
    // could pass on a pixel that was light all along.
    EXPECT_FALSE (DisplayCanvas::near (canvas.at (dotAt (-0.5f).x, dotAt (-0.5f).y), juce::Colour (0xffece8df), 20));
    canvas.goLive();
    canvas.record.liveValues = {};
    // The live values are cleared and then start as copies of the first five parameters, so a
    // curve drawn from either source has the drive and fold that dotAt assumes. Left at zero, they
    // could describe a different curve and the dot would be looked for in the wrong place.
    for (int i = 0; i < 5; ++i)
        canvas.record.liveValues[(size_t)i] = canvas.module.parameters[(size_t)i];
    canvas.record.liveValues[(size_t)live_values::waveshaper::inputLevel.index] = 0.5f;
    canvas.record.liveValues[(size_t)live_values::waveshaper::inputSample.index] = -0.5f;
    canvas.paint (strip);
    EXPECT_TRUE (DisplayCanvas::near (canvas.at (dotAt (-0.5f).x, dotAt (-0.5f).y), juce::Colour (0xffece8df), 20));
}

// ---- Phaser, flanger, tap echo, resonator -----------------------------------------------------------

TEST (PhaserDisplay, StagesSpacingAndLayers)
{
    // Stage values outside the range are held to 1..16, as -4 and 40 show. The expected spacings
    // fit 16 divided by the stage count with a ceiling of 3.2: 8 stages give 2 and 16 give 1,
    // while 3 stages would give 5.33 and get 3.2.
    const struct
    {
        float stages;
        int count;
        float spacing;
    } cases[] = {{0.0f, 1, 3.2f}, {-4.0f, 1, 3.2f},  {3.0f, 3, 3.2f},
                 {8.0f, 8, 2.0f}, {16.0f, 16, 1.0f}, {40.0f, 16, 1.0f}};
    for (const auto& c : cases)
    {
        EXPECT_EQ (phaserStageCount (c.stages), c.count) << c.stages;
        EXPECT_FLOAT_EQ (phaserTraceSpacing (phaserStageCount (c.stages)), c.spacing) << c.stages;
    }

    // With a first argument of 0 the two outer layers fall below an alpha of 0.001 and only the
    // innermost is left.
    const auto still = phaserLayerAlphas (0.0f, 0.5f);
    EXPECT_LT (still[0], 0.001f);
    EXPECT_LT (still[1], 0.001f);
    EXPECT_FLOAT_EQ (still[2], 0.43f);
    // The value -1 has to bring both outer layers back, so their strength may not depend on a
    // positive sign.
    const auto fed = phaserLayerAlphas (-1.0f, 0.0f);
    EXPECT_GE (fed[0], 0.001f);
    EXPECT_GE (fed[1], 0.001f);

    // Feedback widens every trace with its outer layers.
    DisplayCanvas canvas (kinds::phaser);
    canvas.module.parameters[2] = 0.0f;
    canvas.paint (strip);
    // The same area is counted with feedback at 0 and then at 1. The margin of 100 pixels keeps
    // slight changes at the edges of the traces from passing as wider ones.
    const auto inner = paintedPixels (canvas, strip.toNearestInt());
    canvas.module.parameters[2] = 1.0f;
    canvas.paint (strip);
    EXPECT_GT (paintedPixels (canvas, strip.toNearestInt()), inner + 100);
}

TEST (FlangerDisplay, ZeroWidthLaysTheRightSweepOverTheLeft)
{
    DisplayCanvas canvas (kinds::flanger);
    canvas.module.parameters[1] = 1.0f;
    // Paints at a given width and counts the pixels within 8 of the plain accent. None at width 0
    // means that the sweep on top, in another colour, hides the accent one entirely; at width 1
    // the two part and the accent shows again.
    const auto accentPixels = [&] (float width)
    {
        canvas.module.parameters[6] = width;
        canvas.paint (strip);
        return canvas.count (strip.toNearestInt(), accentOf (kinds::flanger), 8);
    };
    EXPECT_EQ (accentPixels (0.0f), 0);
    EXPECT_GT (accentPixels (1.0f), 100);
}

TEST (TapEchoDisplay, ActiveTapsAndPingPongBadges)
{
    DisplayCanvas canvas (kinds::tapEcho, 600, 200);
    const juce::Rectangle<float> area (12.0f, 48.0f, 470.0f, 132.0f);
    // The number's box for a zero-based tap, on columns 29.5 px apart and widened outwards to
    // whole pixels. Tap 0 starts at x 20, so its box runs from floor (19) = 19 to ceil (47.5) =
    // 48, 29 px wide. The text search depends on the box because the label is centred in it.
    const auto number = [] (int tap)
    {
        const auto x = 20.0f + 29.5f * (float)tap;
        const auto left = std::floor (x - 1.0f);
        return juce::Rectangle<float> (left, 160.0f, std::ceil (x + 27.5f) - left, 12.0f);
    };
    canvas.module.parameters[4] = 0.0f; // no taps
    canvas.module.parameters[5] = 0.0f; // stereo
    canvas.paint (area);
    EXPECT_FALSE (drawsText (canvas.image, "1", juce::Colour (0xffa2aab3), juce::Justification::centred, false, 11.2f,
                             number (0)));

    canvas.module.parameters[4] = 4.0f;
    canvas.module.parameters[5] = 1.0f; // ping-pong
    for (int tap = 0; tap < 16; ++tap)
    {
        // All sixteen taps get the same two values although only four are active. A missing number
        // on the fifth column can then come only from the tap count, not from a different setting
        // of that tap.
        canvas.module.parameters[(size_t)(8 + tap)] = 0.8f;
        canvas.module.parameters[(size_t)(26 + tap)] = 0.0f;
    }
    canvas.paint (area);
    EXPECT_TRUE (drawsText (canvas.image, "1", juce::Colour (0xffa2aab3), juce::Justification::centred, false, 11.2f,
                            number (0)));
    // Index 4 is the first column beyond the four active taps, so its \"5\" must not appear in the
    // colour of an active number.
    EXPECT_FALSE (drawsText (canvas.image, "5", juce::Colour (0xffa2aab3), juce::Justification::centred, false, 11.2f,
                             number (4)));
    // Sounding taps alternate sides: the first goes left ("L"), the second right, in their own shades.
    const auto accent = accentOf (kinds::tapEcho);
    // The left shade is the accent with each channel scaled down and cut to a whole number, so a
    // channel of 200 becomes 178. The right one goes the other way, 32 % towards white.
    const auto shade =
        juce::Colour ((juce::uint8) (accent.getRed() * 0.892857f), (juce::uint8) (accent.getGreen() * 0.892857f),
                      (juce::uint8) (accent.getBlue() * 0.892857f));
    // Badges share the 29.5 px column step and are 26.5 px wide, which leaves a gap of 3 px: tap 0
    // covers x 20 to 46.5 and tap 1 starts at 49.5.
    const auto badge = [] (int tap)
    { return juce::Rectangle<float> (20.0f + 29.5f * (float)tap, 141.0f, 26.5f, 16.0f); };
    EXPECT_TRUE (drawsText (canvas.image, "L", shade, juce::Justification::centred, false, 12.6f, badge (0)));
    EXPECT_TRUE (drawsText (canvas.image, "R", accent.interpolatedWith (juce::Colours::white, 0.32f),
                            juce::Justification::centred, false, 12.6f, badge (1)));
}

TEST (ResonatorDisplay, EveryMaterialHasAPictureAndItsName)
{
    // Out-of-range materials take the nearest end of the list, and 5.4 resolves to material 5.
    const struct
    {
        float material;
        const char* name;
    } names[] = {{0.0f, "Pipes"}, {-3.0f, "Pipes"}, {5.4f, "Gong"}, {8.0f, "Ceramic"}, {11.0f, "Ceramic"}};
    for (const auto& n : names)
        EXPECT_EQ (resonatorMaterialName (n.material), n.name) << n.material;

    DisplayCanvas canvas (kinds::resonator);
    const auto content = juce::Rectangle<float> (strip.getX() + 7.0f, strip.getY() + 6.0f, strip.getWidth() - 14.0f,
                                                 strip.getHeight() - 12.0f);
    // The lowest 15 px and 12 px at either side are left out, giving 450 by 83 px at (31, 54).
    // Whatever is drawn in those margins cannot make two pictures count as different.
    const auto drawing = content.withTrimmedBottom (15.0f).reduced (12.0f, 0.0f).toNearestInt();
    std::vector<juce::Image> pictures;
    for (int material = 0; material < 9; ++material)
    {
        canvas.module.parameters[4] = (float)material;
        canvas.paint (strip);
        EXPECT_GT (paintedPixels (canvas, drawing), 200) << material;
        // Each picture is compared with all earlier ones, so every pair of the nine materials is
        // checked once, 36 in all.
        for (const auto& earlier : pictures)
            EXPECT_GT (canvas.differences (earlier, drawing), 100) << material;
        // A juce::Image shares its pixels when it is copied by value. Without createCopy the
        // stored pictures could all refer to the image that the next paint changes.
        pictures.push_back (canvas.image.createCopy());
    }
}

// ---- Diode, bucket-brigade echo, chorus, delays --------------------------------------------------------

struct DiodeGeometry
{
    juce::Rectangle<float> box;
    // The distance from one segment's left edge to the next; a segment is 2 px narrower, and those
    // 2 px are the gap.
    float pitch;
    // Segments start 6 px inside the box. At a pitch of 14.1875 the first centre is at 24 + 6 +
    // 6.09 = 36.09 and the last, index 31, at about 475.9.
    juce::Point<float> segmentCentre (int i) const
    {
        return {box.getX() + 6.0f + (float)i * pitch + (pitch - 2.0f) / 2.0f, box.getCentreY()};
    }
};

DiodeGeometry diodeGeometry()
{
    const juce::Rectangle<float> box (strip.getX() + 12.0f, strip.getY() + 9.0f, strip.getWidth() - 24.0f,
                                      strip.getHeight() - 18.0f);
    // The box is 464 px wide, so the pitch is 454 / 32 = 14.1875. Subtracting 10 makes the margins
    // equal: the last segment ends at 30 + 454 - 2 = 482, 6 px before the box's right edge at 488.
    return {box, (box.getWidth() - 10.0f) / 32.0f};
}

TEST (DiodeDisplay, LightsSegmentsAndReddensAsItClips)
{
    const auto geometry = diodeGeometry();
    const juce::Colour unlit{0xff2c303a};
    // Counts the matching pixels in the six columns x 22 to 27, across the box's left edge at 24
    // and at half its height. The result is a measure of how thick the outline is in the given
    // colour.
    const auto outlineRun = [&] (const DisplayCanvas& canvas, juce::Colour colour)
    {
        int run = 0;
        for (int x = (int)geometry.box.getX() - 2; x < (int)geometry.box.getX() + 4; ++x)
            run += DisplayCanvas::near (canvas.at ((float)x, geometry.box.getCentreY()), colour, 24) ? 1 : 0;
        return run;
    };

    DisplayCanvas canvas (kinds::diode);
    canvas.paint (strip);
    for (int i = 0; i < 32; ++i)
        EXPECT_TRUE (
            DisplayCanvas::near (canvas.at (geometry.segmentCentre (i).x, geometry.segmentCentre (i).y), unlit, 4))
            << i;
    // The idle thickness is taken before going live, as the yardstick for the clipping outline.
    const auto quiet = outlineRun (canvas, juce::Colour (0xff343f4b));

    canvas.goLive();
    canvas.record.displayGain = 0.0f; // clipping fully: drive 1
    canvas.paint (strip);
    for (int i = 0; i < 32; ++i)
        EXPECT_FALSE (
            DisplayCanvas::near (canvas.at (geometry.segmentCentre (i).x, geometry.segmentCentre (i).y), unlit, 8))
            << i;
    // At full drive the outline is 85 % of the way from its resting grey to red. None of the
    // resting colour may remain, and the red run has to be wider than the grey one was.
    const auto hot = juce::Colour (0xff343f4b).interpolatedWith (juce::Colour (0xffff3545), 0.85f);
    EXPECT_EQ (outlineRun (canvas, juce::Colour (0xff343f4b)), 0);
    EXPECT_GT (outlineRun (canvas, hot), quiet);

    // Drive times 32 is rounded with halves going to the even number: 1/64 gives 0.5 and lights
    // none, 3/64 gives 1.5 and lights two. A drive above 1 still lights 32.
    const struct
    {
        float drive;
        int lit;
    } counts[] = {{0.0f, 0}, {0.5f, 16}, {1.0f / 64.0f, 0}, {3.0f / 64.0f, 2}, {1.0f, 32}, {2.0f, 32}};
    for (const auto& c : counts)
        EXPECT_EQ (diodeLitSegments (c.drive), c.lit) << c.drive;
}

TEST (BbdEchoDisplay, RepeatsDecayByTheFeedback)
{
    DisplayCanvas canvas (kinds::bbdEcho);
    const auto x0 = strip.getX() + 0.5f + 10.0f, w = strip.getWidth() - 1.0f - 20.0f;
    const auto h = strip.getHeight() - 12.0f - 8.0f;
    const auto baseline = strip.getY() + 6.0f + 4.0f + h;
    // Samples repeat k just inside its left edge, at half the full height. Repeats are 467 / 8 =
    // 58.375 px apart, so k = 0 is read at x 24 and k = 1 at 82.375. A painted pixel means that
    // the bar reaches at least half height.
    const auto barMiddle = [&] (int k) { return canvas.at (x0 + (float)k * w / 8.0f + 1.5f, baseline - h / 2.0f); };

    canvas.module.parameters[1] = 0.0f;
    canvas.paint (strip);
    // Without feedback only the first repeat stands; with feedback at 1 the eighth must still
    // reach the half-height probe.
    EXPECT_FALSE (isBackground (barMiddle (0)));
    for (int k = 1; k < 8; ++k)
        EXPECT_TRUE (isBackground (barMiddle (k))) << k;

    canvas.module.parameters[1] = 1.0f;
    canvas.paint (strip);
    for (int k = 0; k < 8; ++k)
        EXPECT_FALSE (isBackground (barMiddle (k))) << k;
}

// The share of the columns of an area in which two separate traces cross (the centre line counts as
// background).
float shareOfColumnsWithTwoTraces (const DisplayCanvas& canvas, juce::Rectangle<int> area)
{
    int columns = 0;
    for (int x = area.getX(); x < area.getRight(); ++x)
    {
        // Runs of trace pixels are counted down the column, and a run begins only on entering a
        // trace: background, trace, trace, background, trace makes two. A thick or steep line is
        // still one run, and so are two traces that touch.
        int runs = 0;
        bool inside = false;
        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            const auto colour = canvas.image.getPixelAt (x, y);
            const bool trace = !isBackground (colour) && !DisplayCanvas::near (colour, juce::Colour (0xff343f4b), 3);
            runs += trace && !inside ? 1 : 0;
            inside = trace;
        }
        columns += runs >= 2 ? 1 : 0;
    }
    // The area needs a width above 0, since the count is divided by it.
    return (float)columns / (float)area.getWidth();
}

TEST (ChorusDisplay, TheDoubleModeDrawsOneTrace)
{
    DisplayCanvas canvas (kinds::chorus);
    const auto wave = strip.reduced (8.0f, 9.0f).toNearestInt();
    canvas.module.parameters[1] = 0.0f;
    canvas.paint (strip);
    // The traces overlap where they cross, so even two clearly separate ones do not reach every
    // column; 40 % is enough to tell them from the single trace, which is allowed 5 %.
    EXPECT_GT (shareOfColumnsWithTwoTraces (canvas, wave), 0.4f);
    canvas.module.parameters[1] = 2.0f; // "I+II"
    canvas.paint (strip);
    EXPECT_LT (shareOfColumnsWithTwoTraces (canvas, wave), 0.05f);
}

TEST (DelayDisplays, BarsFollowTheOutputWhileTheLoopReportsIt)
{
    // The feedback delay shows bars only when its loop value is above 0, whereas the digital delay
    // shows them with the same value at 0. Both channels' peaks are full in each case, so the
    // level cannot be what hides a bar.
    const struct
    {
        Kind kind;
        float loop;
        bool bars;
    } cases[] = {
        {kinds::feedbackDelay, 0.0f, false}, {kinds::feedbackDelay, 0.3f, true}, {kinds::digitalDelay, 0.0f, true}};
    for (const auto& c : cases)
    {
        DisplayCanvas canvas (c.kind);
        canvas.goLive();
        canvas.record.heldPeaks = {1.0f, 1.0f};
        canvas.record.liveValues[1] = c.loop;
        canvas.paint (strip);
        const auto content = strip.reduced (7.0f, 6.0f);
        // This is the middle of the left channel's 12 px row, y 95. The probe lies 20 px from the
        // right end, where only a high level can reach.
        const auto y = content.getCentreY() - 14.0f + 6.0f;
        EXPECT_EQ (DisplayCanvas::near (canvas.at (content.getRight() - 20.0f, y), accentOf (c.kind), 8), c.bars)
            << c.kind;
        EXPECT_TRUE (drawsText (canvas.image, "L", juce::Colour (0xffa2aab3), juce::Justification::centredLeft, false,
                                12.6f, {content.getX() + 4.0f, content.getCentreY() - 14.0f, 12.0f, 12.0f}));
    }
}

// ---- Limiter and pitch relay ----------------------------------------------------------------------------

TEST (LimiterDisplay, ScalesAndReadout)
{
    // The three heights fit a 48 dB scale from -36 to +12 dB: -24 gives 60 * 12 / 48 = 15 and 0
    // gives 60 * 36 / 48 = 45. Anything below the scale, such as -60, stays on the bottom.
    EXPECT_FLOAT_EQ (limiterCeilingHeight (-24.0f, 60.0f), 15.0f);
    EXPECT_FLOAT_EQ (limiterCeilingHeight (0.0f, 60.0f), 45.0f);
    EXPECT_FLOAT_EQ (limiterCeilingHeight (-60.0f, 60.0f), 0.0f);

    // The reduction is the share of gain taken away, and the text is -20 log10 (1 - reduction). A
    // share of 1 would be infinite, so it reads 96 dB, as does anything larger; the last case
    // inverts the formula to get 3.2 dB.
    const struct
    {
        float reduction;
        const char* text;
    } readouts[] = {
        {0.0f, "0 dB"}, {1.0f, "96 dB"}, {3.0f, "96 dB"}, {1.0f - std::pow (10.0f, -3.2f / 20.0f), "3.2 dB"}};
    for (const auto& r : readouts)
        EXPECT_EQ (limiterReductionText (r.reduction), r.text) << r.reduction;

    // Input offsets count down from the top, so silence gives the full height and a gain of +12
    // dB, about 3.98, gives 0. Reduction offsets also count from the top but grow with the
    // reduction.
    EXPECT_FLOAT_EQ (limiterInputOffset (0.0f, 60.0f), 60.0f);
    EXPECT_FLOAT_EQ (limiterInputOffset (std::pow (10.0f, 12.0f / 20.0f), 60.0f), 0.0f);
    EXPECT_FLOAT_EQ (limiterReductionOffset (1.0f, 40.0f), 40.0f);
    EXPECT_FLOAT_EQ (limiterReductionOffset (0.0f, 40.0f), 0.0f);
}

TEST (LimiterDisplay, IdleAndLive)
{
    DisplayCanvas canvas (kinds::limiter);
    const juce::Rectangle<float> area (12.0f, 48.0f, 424.0f, 200.0f);
    const auto content = area.reduced (7.0f, 6.0f);
    const juce::Rectangle<float> header2 (content.getX(), content.getY() + 78.0f, content.getWidth(), 22.0f);
    const juce::Rectangle<float> reduction (content.getX(), header2.getBottom(), content.getWidth(),
                                            content.getHeight() - 102.0f);
    const juce::Colour gold{0xffe6b781};
    canvas.module.parameters[1] = -24.0f;
    canvas.paint (area);
    EXPECT_TRUE (drawsText (canvas.image, "0 dB", gold, juce::Justification::centredRight, false, 16.8f, header2));
    // An 8 px square around the right end of the reduction lane's top edge, where the newest
    // report is drawn. Gold may already be there when idle, so that count is kept and the dot has
    // to add to it.
    const auto newest =
        juce::Rectangle<float> (8.0f, 8.0f).withCentre ({reduction.getRight(), reduction.getY()}).toNearestInt();
    const auto idleGold = canvas.count (newest, gold, 10);

    // The ceiling's dashed line sits a quarter of the meter above its bottom.
    const auto lineY = (int)(content.getY() + 18.0f + 60.0f - 15.0f);
    int dashes = 0;
    for (int x = (int)content.getX(); x < (int)content.getRight(); ++x)
        dashes +=
            canvas.image.getPixelAt (x, lineY - 1).getRed() > 60 || canvas.image.getPixelAt (x, lineY).getRed() > 60
                ? 1
                : 0;
    EXPECT_GT (dashes, (int)(content.getWidth() * 0.4f));

    // A reduction just above the threshold marks the newest report with a dot.
    canvas.goLive();
    // Index 47 is the newest entry. The value is kept tiny so that the dot is what adds gold, not
    // a deep trace.
    canvas.record.scopeHistory[1][47] = 0.0011f;
    canvas.paint (area);
    EXPECT_GT (canvas.count (newest, gold, 10), idleGold + 4);

    // For the limiter a gain value of 1 means full reduction, while the diode above reads 0 as
    // full drive: the meaning of this field depends on the kind.
    canvas.record.displayGain = 1.0f;
    canvas.paint (area);
    EXPECT_TRUE (drawsText (canvas.image, "96 dB", gold, juce::Justification::centredRight, false, 16.8f, header2));
}

TEST (PitchRelayDisplay, BarsOnlyForAudibleReports)
{
    DisplayCanvas canvas (kinds::pitchRelay);
    canvas.paint (strip);
    // The copy is the reference for silence; without it the later paints could change the picture
    // being compared.
    const auto idle = canvas.image.createCopy();
    canvas.goLive();
    canvas.paint (strip);
    EXPECT_EQ (canvas.differences (idle, strip.toNearestInt()), 0) << "silence draws no bars";

    const auto inner = juce::Rectangle<float> (strip.getX() + 10.0f, strip.getY() + 6.0f, strip.getWidth() - 20.0f,
                                               strip.getHeight() - 12.0f);
    // The lanes start 32 px into the inner area and hold 48 reports, so a column is 436 / 48 =
    // 9.08 px wide. Report 10 is centred at x 149.4 and report 30 at 331.0.
    const auto column = (inner.getWidth() - 32.0f) / 48.0f;
    const auto barX = [&] (int i) { return inner.getX() + 32.0f + ((float)i + 0.5f) * column; };
    // The centre of the upper of two lanes: 54 + 98 / 4 = 78.5. A full bar reaches 24.5 px up from
    // here, to the top of the inner area.
    const auto mid = inner.getY() + inner.getHeight() / 4.0f;
    // These values lie below the audible limit, exactly on it and at full level. The one on the
    // limit counts as audible.
    canvas.record.scopeHistory[0][10] = 0.00005f;
    canvas.record.scopeHistory[0][20] = 0.0001f;
    canvas.record.scopeHistory[0][30] = 1.0f;
    canvas.paint (strip);
    EXPECT_TRUE (DisplayCanvas::near (canvas.at (barX (10), mid - 3.0f),
                                      idle.getPixelAt ((int)barX (10), (int)(mid - 3.0f)), 2));
    EXPECT_TRUE (DisplayCanvas::near (canvas.at (barX (30), mid - inner.getHeight() / 4.0f + 3.0f),
                                      juce::Colour (0xff91dfcf), 10));
    // A bar this quiet has hardly any height, so it is looked for on the centre line itself; the
    // full bar is probed 3 px below its top end.
    EXPECT_FALSE (DisplayCanvas::near (canvas.at (barX (20), mid), idle.getPixelAt ((int)barX (20), (int)mid), 2));
}
} // namespace
} // namespace tessivane::test::effect_displays
