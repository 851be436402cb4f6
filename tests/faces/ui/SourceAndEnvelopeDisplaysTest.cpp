// The sources' wave displays and the envelopes' curves, handles, running dot and value readout.

#include "DisplayCanvas.h"

#include "canvasgeometry/EnvelopeHandles.h"
#include "catalogue/KindPositions.h"
#include "ui/faces/envelopes/EnvelopeDisplays.h"

#include <gtest/gtest.h>

namespace tessivane::test::source_and_envelope_displays
{
namespace
{
const juce::Colour dotCore{0xfffff4df};

// Takes the range from the module catalogue instead of repeating it, so the positions expected
// below follow the catalogue. The index is not checked: the parameter must exist for that kind.
float timeFraction (Kind kind, int parameter, float time, float knee)
{
    const auto& definition = findModuleDefinition (kind, 0, false).parameters[(size_t)parameter];
    return envelopeTimeFraction (time, definition.minimum, definition.maximum, knee);
}

TEST (EnvelopeTimes, GrowNearlyLinearlyBelowTheKneeAndLogarithmicallyAbove)
{
    // Compared exactly: the shortest time must land on the left edge itself, with no rounding left
    // over.
    EXPECT_EQ (envelopeTimeFraction (0.001f, 0.001f, 10.0f, 0.08f), 0.0f);
    EXPECT_FLOAT_EQ (envelopeTimeFraction (10.0f, 0.001f, 10.0f, 0.08f), 1.0f);
    EXPECT_FLOAT_EQ (envelopeTimeFraction (50.0f, 0.001f, 10.0f, 0.08f), 1.0f) << "held to the range";
    // Twice as long below the knee takes nearly twice the width; above it, far less.
    const auto share = [] (float time) { return envelopeTimeFraction (time, 0.001f, 10.0f, 0.08f); };
    // The two times lie 0.020 and 0.010 above the minimum, so a linear scale gives a ratio of 2. A
    // purely logarithmic one would give ln 21 / ln 11, about 1.27, and fail the 1.85 to 2.15
    // window.
    EXPECT_NEAR (share (0.021f) / share (0.011f), 2.0f, 0.15f);
    // A linear scale would give about 2 here, so the limit of 1.3 shows that the scale is
    // compressed far above the knee.
    EXPECT_LT (share (5.0f) / share (2.5f), 1.3f);
}

struct AdsrDisplay : ::testing::Test
{
    AdsrDisplay()
    {
        canvas.module.parameters[2] = 1.0f; // sustain at the top: the decay ends on the top line
        canvas.fresh = true;
    }

    // The envelope's rectangle inside the display, and the decay's end on it.
    juce::Rectangle<float> envelopeArea() const
    {
        return {area.getX() + 8.0f, area.getY() + 8.0f, area.getWidth() - 16.0f, area.getHeight() - 16.0f};
    }

    // Works out the decay's end separately from the painter, so the tests know which pixels to
    // probe. The y is simply the top edge, which holds only while the fixture's sustain stays at
    // 1.
    juce::Point<float> decayEnd() const
    {
        const auto r = envelopeArea();
        const auto& p = canvas.module.parameters;
        // For this area 0.012 * 472 = 5.66, so the cap of 4 applies; the share takes over when the
        // rectangle is narrower than about 333 pixels.
        const auto inset = std::min (0.012f * r.getWidth(), 4.0f);
        // The attack has the first 30% of the width less the inset: with r from x = 20 and 472
        // wide, the peak moves between 24 and 161.6.
        const auto peakX =
            r.getX() + inset + timeFraction (kinds::adsrEnvelope, 0, p[0], 0.08f) * (0.3f * r.getWidth() - inset);
        // The decay takes 8% of the width at its shortest and 32% at its longest, here 37.8 to 151
        // pixels, so D stays clear of the peak even for the shortest decay.
        return {peakX + (0.24f * timeFraction (kinds::adsrEnvelope, 1, p[1], 0.15f) + 0.08f) * r.getWidth(), r.getY()};
    }

    DisplayCanvas canvas{kinds::adsrEnvelope};
    // decayEnd() measures from this rectangle, so a test that probes D has to paint into the same
    // one.
    const juce::Rectangle<float> area{12.0f, 48.0f, 488.0f, 110.0f};
};

TEST_F (AdsrDisplay, TheMarkerPutsTheDotOnTheCurveAndNoMarkerDrawsNone)
{
    EXPECT_EQ (envelopeArea(), juce::Rectangle<float> (20.0f, 56.0f, 472.0f, 94.0f));
    canvas.paint (area);
    // A real copy is needed: juce::Image shares its pixels between handles, so a plain assignment
    // would change along with later drawing into the canvas image.
    const auto idle = canvas.image.createCopy();
    const auto d = decayEnd();
    EXPECT_EQ (canvas.at (d.x, d.y + 2.0f), accentOf (kinds::adsrEnvelope)) << "the handle on D";

    canvas.canvas.envelopeMarker = 0.5f;
    canvas.paint (area);
    // A 6 by 6 box centred on D. The same box moved 40 pixels along the curve must hold none of
    // the dot's colour, so a match comes from the dot and not from the curve or the background.
    const auto aroundD = juce::Rectangle<float> (d.x - 3.0f, d.y - 3.0f, 6.0f, 6.0f).toNearestInt();
    EXPECT_GT (canvas.count (aroundD, dotCore, 60), 0) << "the sustain starts at D";
    EXPECT_EQ (canvas.count (aroundD.translated (40, 0), dotCore, 60), 0);

    // A negative marker means that there is no dot; the picture must return to the idle one pixel
    // for pixel.
    canvas.canvas.envelopeMarker = -1.0f;
    canvas.paint (area);
    EXPECT_EQ (canvas.differences (idle, area.toNearestInt()), 0);

    canvas.canvas.envelopeMarker = 0.5f;
    canvas.fresh = false; // a stale marker is not shown
    canvas.paint (area);
    EXPECT_EQ (canvas.differences (idle, area.toNearestInt()), 0);
}

TEST_F (AdsrDisplay, AChangedParameterShowsItsNameAndValueInTheCorner)
{
    // The text is rounded for reading: 0.001 shows as a bare 0, while 0.02 keeps its two decimals.
    canvas.module.parameters[0] = 0.001f;
    EXPECT_EQ (envelopeReadoutText (canvas.module, 0), "Attack 0");
    canvas.module.parameters[0] = 0.02f;
    EXPECT_EQ (envelopeReadoutText (canvas.module, 0), "Attack 0.02");
    // An index that names no parameter gives an empty text.
    EXPECT_EQ (envelopeReadoutText (canvas.module, 40), "");

    // The box keeps 6 pixels from the top and right edges and is at most 160 by 18. In the first
    // case its right edge is 12 + 488 - 6 = 494, so it starts at 334. In the second it shrinks to
    // 100 - 12 = 88 by 25 - 12 = 13. In the third 10 - 12 would be negative, so the size is held
    // at 0.
    const struct
    {
        juce::Rectangle<float> area, box;
    } boxes[] = {{{12.0f, 48.0f, 488.0f, 110.0f}, {334.0f, 54.0f, 160.0f, 18.0f}},
                 {{0.0f, 0.0f, 100.0f, 25.0f}, {6.0f, 6.0f, 88.0f, 13.0f}},
                 {{0.0f, 0.0f, 10.0f, 10.0f}, {6.0f, 6.0f, 0.0f, 0.0f}}};
    for (const auto& b : boxes)
        EXPECT_EQ (envelopeReadoutBounds (b.area), b.box);

    const auto box = envelopeReadoutBounds (area).toNearestInt();
    const auto accent = accentOf (kinds::adsrEnvelope);
    canvas.module.parameters[2] = 0.0f; // the curve keeps out of the corner
    canvas.paint (area);
    // The count without a readout is the baseline, since the display may already have accent
    // pixels in this corner; the text has to add more than 10 to it.
    const auto quiet = canvas.count (box, accent, 40);
    canvas.canvas.flashedParameter = 0;
    canvas.paint (area);
    EXPECT_GT (canvas.count (box, accent, 40), quiet + 10) << "text in the module colour";
}

TEST (AhdDisplay, FillsItsOwnRectangleAndRunsTheDotThroughTheStage)
{
    std::array<float, 4> longest;
    // Each pair is an argument position of the layout and the catalogue index that fills it. The
    // two orders differ: the first argument comes from parameter 5, the others from 0, 1 and 2.
    for (const auto& [index, parameter] : {std::pair{0, 5}, {1, 0}, {2, 1}, {3, 2}})
        longest[(size_t)index] =
            findModuleDefinition (kinds::dahdEnvelope, 0, false).parameters[(size_t)parameter].maximum;
    const auto layout = ahdEnvelopeLayout (longest[0], longest[1], longest[2], longest[3], ahdDisplayBounds());
    // With the four times at their maximum the curve ends at 97% of the inner width: 20 + 0.97 *
    // 344 = 353.68. It therefore stays inside the rectangle for every setting in range.
    EXPECT_NEAR (layout.decayEnd.x, 20.0f + 0.97f * 344.0f, 1.0e-3f);
    // Four zero times must still give a usable point: the delay ends where it starts, at the
    // bottom left corner.
    EXPECT_EQ (ahdEnvelopeLayout (0.0f, 0.0f, 0.0f, 0.0f, {0.0f, 0.0f, 100.0f, 50.0f}).delayEnd,
               juce::Point<float> (0.0f, 50.0f));

    DisplayCanvas canvas (kinds::dahdEnvelope);
    canvas.goLive();
    const juce::Rectangle<float> area (12.0f, 48.0f, 360.0f, 110.0f);
    // The value stays the same for every stage below, so a changed picture can only come from the
    // stage.
    canvas.record.envelopeValue = 0.5f;
    canvas.paint (area);
    const auto idle = canvas.image.createCopy();
    // Stages 1 to 4 show the dot. Stage 0 and the values on either side of the range, -1 and 5,
    // must leave the idle picture untouched.
    for (const auto& [stage, dot] :
         {std::pair{0, false}, {5, false}, {-1, false}, {1, true}, {2, true}, {3, true}, {4, true}})
    {
        canvas.record.status = stage;
        canvas.paint (area);
        EXPECT_EQ (canvas.differences (idle, area.toNearestInt()) > 0, dot) << "stage " << stage;
    }
    // The status is still 4 from the last round, which did draw the dot, so its absence now is due
    // to the stale data alone.
    canvas.fresh = false;
    canvas.paint (area);
    EXPECT_EQ (canvas.differences (idle, area.toNearestInt()), 0) << "stale data shows no stage";
}

TEST (WaveDisplays, ScrollWithTheLivePhaseAndStandStillWithout)
{
    for (const auto kind : {kinds::oscillator, kinds::lfo, kinds::noise, kinds::simpleOscillator})
    {
        DisplayCanvas canvas (kind);
        const juce::Rectangle<float> area (12.0f, 48.0f, 360.0f, 110.0f);
        canvas.paint (area);
        const auto still = canvas.image.createCopy();
        canvas.paint (area);
        // No pixel may stay fully transparent, so the display paints its whole rectangle; the
        // outer 2 pixels are left out of the check.
        EXPECT_EQ (canvas.count (area.reduced (2.0f).toNearestInt(), juce::Colours::transparentBlack, 0), 0) << kind;
        canvas.record.displayPhase = 0.3f;
        canvas.paint (area);
        int differing = 0;
        // The loops cover the area itself: 48 + 110 = 158 and 12 + 360 = 372.
        for (int y = 48; y < 158; ++y)
            for (int x = 12; x < 372; ++x)
                differing += canvas.image.getPixelAt (x, y) != still.getPixelAt (x, y) ? 1 : 0;
        EXPECT_GT (differing, 100) << "kind " << kind << " follows the phase";
    }
}

TEST (WaveDisplays, TheKeptWaveShowsWhatAWaveDrawnAfreshShows)
{
    // The kept strip is placed at the phase's offset to the nearest pixel: only the wave's own edges (its
    // line and where its fill meets the centre line, a few pixels a column) are off by more than 8.
    for (const auto kind : {kinds::oscillator, kinds::lfo})
        for (const auto scale : {1.0f, 0.49f})
            for (const auto phase : {0.0f, 0.3f, 0.77f})
            {
                // A new canvas for each combination, so no strip or changed setting carries over
                // from the one before.
                DisplayCanvas canvas (kind);
                canvas.record.displayPhase = phase;
                // The fractional origin, together with the scale of 0.49, puts the strip between
                // whole pixels, where its placement has to be rounded.
                const juce::Rectangle<float> area (12.25f, 48.5f, 360.0f, 110.0f);
                // Paints the same module into an empty image of its own. With a state the painter
                // can use the kept strip; with nullptr it has nowhere to keep one and draws the
                // wave directly, which gives the reference.
                const auto paintWith = [&] (DisplayState* state)
                {
                    juce::Image image (juce::Image::ARGB, 640, 560, true);
                    juce::Graphics g (image);
                    g.addTransform (juce::AffineTransform::scale (scale));
                    paintModuleDisplay (displayPainters(),
                                        {g, canvas.module, area, canvas.pointer, canvas.record, canvas.fresh,
                                         canvas.connected, canvas.sampleRate, state, canvas.canvas});
                    return image;
                };
                auto* state = canvas.states.stateFor (displayPainters(), canvas.module);
                ASSERT_NE (state, nullptr) << kind;
                paintWith (state); // the first paint makes the strip
                const auto kept = paintWith (state);
                const auto fresh = paintWith (nullptr);
                int apart = 0;
                for (int y = 0; y < kept.getHeight(); ++y)
                    for (int x = 0; x < kept.getWidth(); ++x)
                        apart += DisplayCanvas::near (kept.getPixelAt (x, y), fresh.getPixelAt (x, y), 8) ? 0 : 1;
                // Allows 7 pixels a column over the scaled width: 2520 at full size, 1234 at 0.49.
                // The whole image is compared, so anything drawn outside the area counts too.
                EXPECT_LT (apart, (int)(7.0f * area.getWidth() * scale))
                    << "kind " << kind << " at " << scale << ", phase " << phase;

                // Settings that moved since the last paint (a modulated amount or pulse width) are drawn
                // afresh, not kept.
                canvas.module.parameters[kind == kinds::oscillator ? positions::oscillator::parameter::width
                                                                   : positions::lfo::parameter::depth] *= 0.5f;
                // The state still holds the strip made with the old setting. The match with the
                // direct drawing has to be exact this time, because a strip placed to the nearest
                // pixel would show differences at the edges.
                const auto moved = paintWith (state);
                const auto movedFresh = paintWith (nullptr);
                int movedApart = 0;
                for (int y = 0; y < moved.getHeight(); ++y)
                    for (int x = 0; x < moved.getWidth(); ++x)
                        movedApart += moved.getPixelAt (x, y) != movedFresh.getPixelAt (x, y) ? 1 : 0;
                EXPECT_EQ (movedApart, 0) << "kind " << kind << " at " << scale << ", phase " << phase;
            }
}

TEST (ComplexOscillatorDisplay, ReachesTheEdgeOfItsRectangleWhateverItsShape)
{
    DisplayCanvas canvas (kinds::complexOscillator);
    const juce::Rectangle<float> area (12.0f, 48.0f, 360.0f, 110.0f);
    const auto accent = accentOf (kinds::complexOscillator);
    for (const auto timbre : {0.0f, 1.0f})
    {
        canvas.module.parameters[1] = timbre;
        canvas.paint (area);
        // The wave reaches the top or the bottom of its rectangle (inset by 4).
        const auto top = canvas.count ({12, 50, 360, 4}, accent, 40);
        // The inset puts the wave's limits at y = 52 and y = 154, so each 4 pixel band straddles
        // one of them. One band with accent pixels is enough, since a shape need not touch both.
        const auto bottom = canvas.count ({12, 152, 360, 4}, accent, 40);
        EXPECT_GT (top + bottom, 0) << timbre;
    }
}

TEST (NoiseDisplay, RoundsItsColourHalfToEven)
{
    const auto lineColourAt = [] (float colour)
    {
        DisplayCanvas canvas (kinds::noise);
        canvas.module.parameters[0] = colour;
        canvas.module.parameters[1] = 0.0f; // a flat line along the middle
        const juce::Rectangle<float> area (12.0f, 48.0f, 360.0f, 110.0f);
        canvas.paint (area);
        return canvas.at (200.0f, area.getCentreY());
    };
    EXPECT_EQ (lineColourAt (1.5f), lineColourAt (2.0f));
    EXPECT_EQ (lineColourAt (0.5f), lineColourAt (0.0f));
    // Makes the equalities above mean something: neighbouring colours do look different at the
    // probed pixel.
    EXPECT_NE (lineColourAt (1.0f), lineColourAt (0.0f));
}
} // namespace
} // namespace tessivane::test::source_and_envelope_displays
