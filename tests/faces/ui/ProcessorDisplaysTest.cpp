// The simple processors' displays: the decimator family, slew and slope pair, VCA, all-pass packets
// and the CV shaper's graph.

#include "DisplayCanvas.h"

#include "ui/faces/effects/EffectDisplays.h"
#include "ui/faces/tone/ToneDisplays.h"

#include <gtest/gtest.h>

#include <set>

namespace tessivane::test::processor_displays
{
namespace
{
// Shared by the tests below. Reduced by 7 and 6 on each side it leaves a content of 474 by 98
// starting at (19, 54), and the probe positions build on that.
const juce::Rectangle<float> strip (12.0f, 48.0f, 488.0f, 110.0f);

TEST (DecimatorPreview, HoldsAndQuantisesLikeTheDecimator)
{
    std::array<float, 96> input;
    // A sine of 64 samples per cycle fills the 96 samples with one and a half cycles, so both
    // signs occur and the first peak falls on sample 16.
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = 0.75f * std::sin (2.0f * juce::MathConstants<float>::pi * (float)i / 64.0f);

    const auto oneBit = decimatedPreview (input, 48000.0f, 1.0f);
    // One bit leaves two levels, -1 and 0. Comparing sets demands that both occur and that nothing
    // else does.
    EXPECT_EQ (std::set<float> (oneBit.begin(), oneBit.end()), (std::set<float>{-1.0f, 0.0f}));

    // The factor is 48000 / rate kept within 1 to 32: 3000 gives 16, 1 would give 48000 and stops
    // at 32, and 96000 would give 0.5 and stops at 1. Zero and negative rates take the longest
    // hold instead of being divided by.
    const struct
    {
        float rate;
        int hold;
    } holds[] = {{0.0f, 32}, {-5.0f, 32}, {1.0f, 32}, {3000.0f, 16}, {48000.0f, 1}, {96000.0f, 1}};
    for (const auto& h : holds)
        EXPECT_EQ (decimatorHoldFactor (h.rate), h.hold) << h.rate;

    const auto held = decimatedPreview (input, 3000.0f, 16.0f);
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ (held[i], held[i - i % 16]) << i;
    // At 16 bits a step over -1 to 1 is about 0.00003, so a newly taken sample lies well within
    // the tolerance.
    EXPECT_NEAR (held[16], input[16], 1.0e-4f);
}

TEST (DecimatorFamily, ShowsLiveTracesOrAPictureOfTheControls)
{
    for (const auto kind : {kinds::decimator, kinds::diffuser, kinds::ringModulator, kinds::envelopeFollower})
    {
        DisplayCanvas canvas (kind);
        canvas.paint (strip);
        // A juce::Image shares its pixels when assigned, so a real copy is needed to keep the idle
        // picture apart from later paints.
        const auto idle = canvas.image.createCopy();
        EXPECT_GT (canvas.count (strip.toNearestInt(), accentOf (kind), 60), 10) << kind;

        canvas.goLive();
        for (int i = 0; i < 48; ++i)
            canvas.record.scopeHistory[1][(size_t)i] = 0.9f * std::sin ((float)i / 5.0f);
        // The live values repeat the module's own parameters, so the picture can't differ merely
        // because the engine reports other settings.
        for (int i = 0; i < 6; ++i)
            canvas.record.liveValues[(size_t)i] = canvas.module.parameters[(size_t)i];
        canvas.connected = 1u << 4; // the ring modulator's carrier
        canvas.record.heldPeaks = {0.5f, 0.5f};
        canvas.paint (strip);
        EXPECT_GT (canvas.differences (idle, strip.toNearestInt()), 50) << kind << " follows the engine";
    }
}

TEST (DiffuserDisplay, FrozenBarsAreAllEqual)
{
    DisplayCanvas canvas (kinds::diffuser);
    canvas.module.parameters[5] = 1.0f;
    canvas.paint (strip);
    const auto content = strip.reduced (7.0f, 6.0f);
    // Scans a bar's centre column downwards for the first pixel that is neither transparent nor
    // background. It returns -1 when there is none, which is why bar 0 is checked to be above 0
    // first: two missing bars would otherwise compare as equal.
    const auto barTop = [&] (int bar)
    {
        const auto x = (int)std::round (content.getX() + ((float)bar + 0.5f) / 32.0f * content.getWidth());
        for (int y = (int)content.getY(); y < (int)content.getBottom(); ++y)
            if (canvas.image.getPixelAt (x, y).getAlpha() > 0 &&
                canvas.image.getPixelAt (x, y) != juce::Colour (0xff141a22))
                return y;
        return -1;
    };
    EXPECT_GT (barTop (0), 0);
    EXPECT_EQ (barTop (0), barTop (31));
}

// A flat history spans nothing, and scaling by that span would divide by zero, so a least range of
// 1 is kept around the value.
TEST (SlewDisplay, AFlatHistoryKeepsARangeOfOne)
{
    DisplayCanvas canvas (kinds::slewGlide);
    canvas.goLive();
    canvas.record.scopeHistory[0].fill (0.2f);
    canvas.record.scopeHistory[1].fill (0.2f);
    canvas.paint (strip);
    const auto content = strip.reduced (7.0f, 6.0f);
    // 0.2 in 0.2 -/+ 0.5 sits halfway up the plot.
    const auto plotHeight = content.getHeight() - 2.0f;
    const auto middle = content.getY() + 1.0f + plotHeight / 2.0f;
    EXPECT_TRUE (
        DisplayCanvas::near (canvas.at (content.getCentreX(), middle - 0.5f), accentOf (kinds::slewGlide), 40));

    // Only the newest point changes, so the middle column still holds 0.2. The range becomes 0.2
    // to 2.2, which moves that value from y = 103 to the bottom of the plot.
    canvas.record.scopeHistory[1][47] = 2.2f; // a real range: the same value now sits at the bottom
    canvas.paint (strip);
    EXPECT_FALSE (
        DisplayCanvas::near (canvas.at (content.getCentreX(), middle - 0.5f), accentOf (kinds::slewGlide), 40));
}

TEST (SlopePairDisplay, DrawsEachHalfsContourInItsColour)
{
    DisplayCanvas canvas (kinds::slopePair);
    canvas.module.parameters[1] = 0.0f;  // rise A 0: starts at the top and falls
    canvas.module.parameters[3] = 1.0f;  // level A
    canvas.module.parameters[7] = -1.0f; // level B below the centre line
    canvas.paint (strip);
    const auto content = strip.reduced (7.0f, 6.0f);
    const auto height = content.getHeight() - 19.0f;
    const auto centre = content.getY() + 15.0f + height / 2.0f;
    const auto left = content.getX();
    // Full level reaches 0.44 of the height of 79 above the centre line at 108.5, so the contour
    // should start near y = 73.7. A small box is searched because the line's edges are soft.
    EXPECT_GT (
        canvas.count (juce::Rectangle<float> (left - 1.0f, centre - 0.44f * height - 2.0f, 4.0f, 4.0f).toNearestInt(),
                      accentOf (kinds::slopePair), 40),
        0)
        << "A starts at 1";
    // Half B starts 4 past the middle of the content. The box begins 2 below the centre line so
    // that the line itself isn't counted.
    const auto halfB = left + content.getWidth() / 2.0f + 4.0f;
    const auto belowB = canvas.count (
        juce::Rectangle<float> (halfB, centre + 2.0f, content.getWidth() / 2.0f - 8.0f, height / 2.0f).toNearestInt(),
        juce::Colour (0xff94cdd8), 40);
    EXPECT_GT (belowB, 20) << "B's negative level draws below the line";
}

TEST (VcaDisplay, MarksStopAtTheGaugeEndsAndTheTrailNeedsSignal)
{
    DisplayCanvas canvas (kinds::vca);
    const auto content = strip.reduced (7.0f, 6.0f);
    const juce::Rectangle<float> plot (content.getX() + 38.0f, content.getY() + 14.0f, content.getWidth() - 38.0f,
                                       content.getHeight() - 14.0f);
    const auto gaugeHeight = plot.getHeight() - 4.0f;
    // The gain is capped before scaling. Full gain lands at 110 - 37 = 73, whereas a gain of 4
    // without the cap would land at -38, outside the strip.
    const auto markY = [&] (float gain)
    { return plot.getCentreY() - (gaugeHeight / 2.0f - 3.0f) * std::min (gain, 1.0f); };
    canvas.goLive();
    // The mark is drawn at 0xcc, or 80 percent, over the background, so the colour to look for is
    // the blend and not the plain accent.
    const auto markColour =
        juce::Colour (0xff141a22).overlaidWith (accentOf (kinds::vca).withAlpha ((juce::uint8)0xcc));
    const auto markAt = [&] (float y) {
        return canvas.count ({(int)content.getX() + 15, (int)y - 1, 8, 2}, markColour, 30);
    };

    canvas.record.liveValues[0] = 4.0f;
    canvas.paint (strip);
    EXPECT_GT (markAt (markY (1.0f)), 0) << "a gain above 1 sits at the end";

    for (int i = 0; i < 48; ++i)
        canvas.record.scopeHistory[1][(size_t)i] = 0.3f * std::sin ((float)i / 4.0f);
    canvas.record.displayPhase = 0.3f; // the head at 0.8
    canvas.paint (strip);
    // Taken after the history and phase are set, so the peaks are the one thing that differs in
    // the next paint.
    const auto silent = canvas.image.createCopy();
    canvas.record.heldPeaks = {0.5f, 0.5f};
    canvas.paint (strip);
    EXPECT_GT (canvas.differences (silent, plot.toNearestInt()), 4) << "the trail shows while signal passes";
    // The head is the phase plus 0.5, so -0.9 gives -0.4. The plot must then match the silent
    // picture exactly, though signal is still present.
    canvas.record.displayPhase = -0.9f; // a negative head: no trail
    canvas.paint (strip);
    EXPECT_EQ (canvas.differences (silent, plot.toNearestInt()), 0);
}

TEST (AllPassDisplay, ThePacketFollowsTheTime)
{
    EXPECT_FLOAT_EQ (allPassPacketCentre (0.0f), 0.23f);
    EXPECT_FLOAT_EQ (allPassPacketCentre (1.0f), 0.80f);

    // The filled middle row bulges where the packet is.
    const auto bulgeColumn = [] (float time)
    {
        DisplayCanvas canvas (kinds::allPassFilter);
        canvas.module.parameters[0] = time;
        canvas.module.parameters[1] = 0.9f;
        canvas.paint (strip);
        // The packet's fill is the accent at about 10 percent over the background. The column with
        // the most pixels of that blend is where the swing is widest, and on a tie the leftmost
        // one is kept.
        const auto fill =
            juce::Colour (0xff141a22).overlaidWith (accentOf (kinds::allPassFilter).withAlpha ((juce::uint8)0x1a));
        int best = 0, column = 0;
        for (int x = (int)strip.getX(); x < (int)strip.getRight(); ++x)
        {
            const auto found = canvas.count ({x, (int)strip.getY(), 1, (int)strip.getHeight()}, fill, 3);
            if (found > best)
                best = found, column = x;
        }
        return ((float)column - strip.getX()) / strip.getWidth();
    };
    // The fade towards both ends pulls the widest swing a little towards the middle.
    const auto& time = findModuleDefinition (kinds::allPassFilter, 0, false).parameters[0];
    // The module stores the time in its own units, so the two extremes come from its definition,
    // while allPassPacketCentre() is called above with 0 and 1.
    const auto early = bulgeColumn (time.minimum), late = bulgeColumn (time.maximum);
    EXPECT_GT (early, 0.2f);
    EXPECT_LT (early, 0.4f);
    EXPECT_GT (late, 0.6f);
    EXPECT_LT (late, 0.8f);
}

TEST (CvShaperDisplay, DrawsTheCurvePointsOnItsGraph)
{
    DisplayCanvas canvas (kinds::cvShaper);
    const auto plot = cvShaperPlotBounds (canvas.module.shaperWidth, canvas.module.shaperHeight);
    EXPECT_EQ (plot, juce::Rectangle<float> (48.0f, 66.0f, canvas.module.shaperWidth - 78.0f,
                                             canvas.module.shaperHeight - 292.0f));
    // A module this small would give a width of 70 - 78 = -8 and a height of 280 - 292 = -12, and
    // both must stop at zero.
    EXPECT_EQ (cvShaperPlotBounds (70.0f, 280.0f).getWidth(), 0.0f);
    EXPECT_EQ (cvShaperPlotBounds (70.0f, 280.0f).getHeight(), 0.0f);

    const juce::Rectangle<float> area (12.0f, 48.0f, canvas.module.shaperWidth - 24.0f,
                                       canvas.module.shaperHeight - 238.0f);
    canvas.paint (area);
    const auto accent = accentOf (kinds::cvShaper);
    // The default curve runs from the bottom-left to the top-right corner of the plot.
    EXPECT_EQ (canvas.at (plot.getX(), plot.getBottom()), accent);
    EXPECT_EQ (canvas.at (plot.getRight() - 1.0f, plot.getY()), accent);
    // At the left edge the curve is at the bottom, so a spot near the top must not show the
    // accent. This rules out a plot that is simply filled or framed in it.
    EXPECT_NE (canvas.at (plot.getX(), plot.getY() + 6.0f), accent);
}
} // namespace
} // namespace tessivane::test::processor_displays
