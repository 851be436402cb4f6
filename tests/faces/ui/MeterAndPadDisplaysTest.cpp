// Level meters and output displays; the pads' and gate buttons' playing surfaces.

#include "DisplayCanvas.h"

#include "model/ModuleGeometry.h"
#include "ui/faces/performance/PerformanceDisplays.h"
#include "ui/faces/routing/RoutingDisplays.h"

#include <gtest/gtest.h>

namespace tessivane::test::meter_and_pad_displays
{
namespace
{
TEST (MeterSegments, LightBySixtyDecibelsAcrossTwentyTwoSegments)
{
    const struct
    {
        float level;
        int segments;
    } cases[] = {{0.0f, 0}, {-1.0f, 0}, {0.001f, 0}, {0.0011f, 1}, {0.5f, 20}, {1.0f, 22}, {4.0f, 22}};
    for (const auto& c : cases)
        EXPECT_EQ (meterSegments (c.level), c.segments) << c.level;
}

TEST (SegmentMeter, LightsItsSegmentsFromTheLeftPeak)
{
    DisplayCanvas canvas (kinds::audioInput);
    const juce::Rectangle<float> area (12.0f, 48.0f, 248.0f, 55.0f);
    canvas.goLive();
    // The right peak stays at zero, so a meter fed from the wrong side would light nothing.
    canvas.record.heldPeaks = {0.5f, 0.0f}; // 20 of 22 segments
    canvas.paint (area);
    const auto accent = accentOf (kinds::audioInput);
    const auto content = area.reduced (7.0f, 6.0f);
    const auto step = content.getWidth() / 22.0f;
    // The probe sits 0.3 of a step into a segment, left of its middle. The content is 234 wide, so
    // a step is 10.64 and segments 19 and 20 are probed at x = 224.3 and 234.9, either side of
    // where the lit run must end.
    const auto segmentCentre = [&] (int i) { return content.getX() + ((float)i + 0.3f) * step; };
    EXPECT_EQ (canvas.at (segmentCentre (0), content.getCentreY()), accent);
    EXPECT_EQ (canvas.at (segmentCentre (19), content.getCentreY()), accent);
    EXPECT_NE (canvas.at (segmentCentre (20), content.getCentreY()), accent);
}

// Each test gets a newly built fixture, so peaks and meters set in one test don't carry over to
// the next. The two helpers rebuild the display's layout by hand and must change with it.
struct OutputDisplay : ::testing::Test
{
    OutputDisplay() { canvas.goLive(); }

    DisplayCanvas canvas{kinds::audioOutput};
    const juce::Rectangle<float> area{12.0f, 48.0f, 248.0f, 55.0f};
    // The left row's peak marker column, for a peak at full scale.
    float fullScaleMarkerX() const { return area.getX() + 7.0f + 14.0f + (area.getWidth() - 14.0f - 68.0f - 2.0f); }
    // With this area the sum is 48 + 6 + 21.5 - 18.5 + 7 = 64, and fullScaleMarkerX() gives 12 + 7
    // + 14 + 164 = 197. Both tests probe this same row.
    float leftRowY() const { return area.getY() + 6.0f + (area.getHeight() - 12.0f) / 2.0f - 18.5f + 7.0f; }
};

TEST_F (OutputDisplay, APeakAtFullScaleDrawsTheClipMarkerAndReadsZero)
{
    canvas.record.heldPeaks = {1.0f, 0.5f};
    canvas.paint (area);
    EXPECT_EQ (canvas.at (fullScaleMarkerX() + 0.5f, leftRowY()), juce::Colour (0xffed9b88));
    EXPECT_EQ (outputPeakReadout (1.0f), "0");

    // Just under full scale the same pixel must lose the clip colour, which pins the threshold at
    // 1.0 and not at some rounded reading near 0 dB.
    canvas.record.heldPeaks = {0.999f, 0.5f};
    canvas.paint (area);
    EXPECT_NE (canvas.at (fullScaleMarkerX() + 0.5f, leftRowY()), juce::Colour (0xffed9b88));
}

TEST_F (OutputDisplay, SilenceShowsEmptyBarsAndNoReading)
{
    canvas.paint (area);
    const auto barStart = area.getX() + 7.0f + 14.0f;
    EXPECT_EQ (canvas.at (barStart + 3.0f, leftRowY()), juce::Colour (0xff141a22));
    // A level of 0.001 is exactly -60 dB and already reads as silence, matching the floor of the
    // segment meter.
    for (const auto silent : {0.0f, 0.001f, -1.0f})
        EXPECT_EQ (outputPeakReadout (silent), "--");
    EXPECT_EQ (outputPeakReadout (0.5f), "-6.02");

    // Nothing but the bus meters changes between the two paints, so this shows that the bar
    // follows them and not the held peaks, which drive the marker in the test above.
    canvas.record.busMeters = {0.5f, 0.5f, 0.5f, 0.5f};
    canvas.paint (area);
    EXPECT_NE (canvas.at (barStart + 3.0f, leftRowY()), juce::Colour (0xff141a22)) << "a level draws its bar";
}

// One channel at full level is enough to catch a shifted index: its own column must light while
// its neighbour's stays dark.
TEST (MultiOutDisplay, EachMeterStandsUnderItsSocket)
{
    DisplayCanvas canvas (kinds::audioMultiOut, 800, 200);
    canvas.goLive();
    canvas.record.busChannelRms[5] = 1.0f;
    const juce::Rectangle<float> area (48.8f, 48.0f, 670.4f, 78.0f);
    canvas.paint (area);
    const auto accent = accentOf (kinds::audioMultiOut);
    const auto x = multiOutMeterAnchor (kinds::audioMultiOut, 5).x;
    EXPECT_EQ (canvas.at (x, area.getCentreY()), accent) << "a full meter under output 5";
    EXPECT_NE (canvas.at (multiOutMeterAnchor (kinds::audioMultiOut, 4).x, area.getCentreY()), accent);
    // A meter 14 wide reaches 7 to each side of its anchor, so 10 to the right is already clear of
    // it.
    EXPECT_NE (canvas.at (x + 10.0f, area.getCentreY()), accent) << "14 wide about the socket";
    // The meter's anchor and the socket's position come from two separate functions. Comparing all
    // 18 channels keeps the meters lined up if either layout changes.
    for (int channel = 0; channel < 18; ++channel)
        EXPECT_FLOAT_EQ (multiOutMeterAnchor (kinds::audioMultiOut, channel).x,
                         socketPosition (canvas.module, channel, false).x)
            << "under the socket the panel draws for channel " << channel;
}

// Drawing and hit testing have to agree, so the points tested are taken from the same bounds that
// place the buttons and pads.
TEST (PadGeometry, ButtonsAndPadsSitWhereTheCanvasHitsThem)
{
    EXPECT_EQ (gateButtonBounds (1, 0).getX(), 44.0f);
    // Both the two-button and the eight-button rows fit x = 22 + 100 * index, as in 22 + 7 * 100 =
    // 722, while a single button starts further in, at 44.
    EXPECT_EQ (gateButtonBounds (2, 0).getX(), 22.0f);
    EXPECT_EQ (gateButtonBounds (2, 1).getX(), 122.0f);
    EXPECT_EQ (gateButtonBounds (8, 7).getX(), 722.0f);

    // Left and top edges belong to a pad, right and bottom edges do not.
    const auto first = gateButtonBounds (2, 0);
    EXPECT_EQ (gateButtonAt (2, first.getTopLeft()), 0);
    EXPECT_EQ (gateButtonAt (2, {first.getRight(), first.getY()}), -1);
    EXPECT_EQ (gateButtonAt (2, {first.getRight() - 0.01f, first.getBottom() - 0.01f}), 0);
    EXPECT_EQ (gateButtonAt (2, {first.getX(), first.getBottom()}), -1);
    EXPECT_EQ (gateButtonAt (2, {-1.0f, -1.0f}), -1);

    // Sixteen pads stand four to a row, so pad 5 is in the second row, one pitch of 118 below the
    // first at 56.
    const auto pad5 = padBounds (kinds::pads, 16, 5);
    EXPECT_EQ (pad5.getY(), 56.0f + 118.0f);
    EXPECT_EQ (padAt (kinds::pads, 16, pad5.getTopLeft()), 5);
    EXPECT_EQ (padAt (kinds::pads, 16, {pad5.getRight(), pad5.getY()}), -1) << "the gap to pad 6";
    // The gap is 8 wide and its far edge is the left edge of pad 6, which belongs to that pad.
    EXPECT_EQ (padAt (kinds::pads, 16, {pad5.getRight() + 8.0f, pad5.getY()}), 6);
    EXPECT_EQ (padBounds (kinds::pads4, 4, 2).getY(), 56.0f + 118.0f) << "four pads in two columns";
}

// Starts with two buttons and live data. A test that needs the stopped state clears the fresh flag
// itself.
struct GateButtons : ::testing::Test
{
    GateButtons()
    {
        canvas.module.buttons = 2;
        canvas.goLive();
    }

    // Repaints on every call, so a change to the record, the module or the pointer shows in the
    // next reading. The paint area covers both buttons, and the probe sits 12 in from the corner
    // of the one asked for.
    juce::Colour body (int button)
    {
        canvas.paint (gateButtonBounds (2, 0).getUnion (gateButtonBounds (2, 1)));
        const auto r = gateButtonBounds (2, button);
        return canvas.at (r.getX() + 12.0f, r.getY() + 12.0f);
    }

    // The expected colour is a blend from the dark body to the accent. The tests use three
    // strengths: 0.09 at rest, 0.2 under the pointer and 0.56 when lit.
    juce::Colour bodyAt (float level) const { return juce::Colour (0xff1d232b).interpolatedWith (accent, level); }

    DisplayCanvas canvas{kinds::gateButtons};
    const juce::Colour accent = accentOf (kinds::gateButtons);
};

TEST_F (GateButtons, APulseLightsAButtonUnlessItFollowsItsOutput)
{
    EXPECT_EQ (body (0), bodyAt (0.09f));
    canvas.record.activity[0] = 1.0f;
    canvas.module.parameters[0] = 0.0f;
    EXPECT_EQ (body (0), bodyAt (0.56f));
    // The pulse is still at 1.0 here, so falling back to the resting colour can come from nothing
    // but the mode.
    canvas.module.parameters[0] = 1.0f;
    EXPECT_EQ (body (0), bodyAt (0.09f)) << "mode 1 ignores pulses";
    canvas.record.outputValues[0] = 1.0f;
    EXPECT_EQ (body (0), bodyAt (0.56f)) << "and lights from its output";
    // Button 1 has had no pulse or output of its own, so it must stay at rest while button 0
    // lights.
    EXPECT_EQ (body (1), bodyAt (0.09f));
}

TEST_F (GateButtons, HeldAndHoveredButtonsLightButABypassedModuleShowsNothingLit)
{
    canvas.fresh = false;
    // The held pads are a bit mask with one bit per button, so 0b10 holds button 1 and leaves
    // button 0 free for the hover check.
    canvas.canvas.heldPads = 0b10;
    EXPECT_EQ (body (1), bodyAt (0.56f)) << "held while the engine is stopped";
    canvas.pointer = gateButtonBounds (2, 0).getCentre();
    EXPECT_EQ (body (0), bodyAt (0.2f));
    // The hold on button 1 and the pointer over button 0 are both still in place, so this shows
    // that bypass overrides them.
    canvas.module.bypassed = true;
    EXPECT_EQ (body (0), bodyAt (0.09f));
    EXPECT_EQ (body (1), bodyAt (0.09f));
}

TEST (GateButtonsWithoutButtons, ShowTheFrameAndTheGeneralMeter)
{
    DisplayCanvas canvas (kinds::gateButtons);
    canvas.module.buttons = 0;
    canvas.goLive();
    canvas.record.heldPeaks = {1.0f, 1.0f};
    const juce::Rectangle<float> area (12.0f, 48.0f, 200.0f, 60.0f);
    canvas.paint (area);
    // The first probe lies in the border outside the meter's 7 by 6 inset and sees the frame's
    // fill. The second, 9 in, is just past the inset, where a full meter has its first segment.
    EXPECT_EQ (canvas.at (area.getX() + 4.0f, area.getY() + 4.0f), juce::Colour (0xff141a22));
    EXPECT_EQ (canvas.at (area.getX() + 9.0f, area.getCentreY()), accentOf (kinds::gateButtons));
}

struct Pads : ::testing::Test
{
    juce::Colour padFill (int pad)
    {
        // The square holds the whole grid: four pads of 110 and three gaps of 8 make 464 each way.
        canvas.paint ({24.0f, 56.0f, 464.0f, 464.0f});
        const auto r = padBounds (kinds::pads, 16, pad);
        return canvas.at (r.getX() + 8.0f, r.getY() + 60.0f);
    }

    juce::Colour base (int pad) const
    {
        // The hue moves by 0.043 per pad from 0.04, which gives 0.169 for pad 3 and 0.685 for pad
        // 15, so no two of the sixteen pads share a hue. The colour is opaque, as a lit pad is.
        return juce::Colour::fromHSV (0.043f * (float)pad + 0.04f, 0.45f, 0.88f, 1.0f);
    }

    DisplayCanvas canvas{kinds::pads};
};

// Opacity is read back from the image's alpha: 0.6 * 255 = 153, 0.8 * 255 = 204 and 0.12 * 255 =
// 30.6, which rounds to 31.
TEST_F (Pads, LightWhenHeldOrPulsedAndDimWhenBypassed)
{
    const auto idle = padFill (3);
    EXPECT_EQ (idle.getAlpha(), 153) << "0.6 opacity at rest";
    canvas.canvas.heldPads = 1u << 3;
    EXPECT_EQ (padFill (3), base (3)) << "a held pad lights even while the engine is stopped";

    // The hold is released first, so that the pulse alone can light the pad.
    canvas.canvas.heldPads = 0;
    canvas.goLive();
    canvas.record.activity[3] = 0.31f;
    EXPECT_EQ (padFill (3), base (3));
    // A pulse must exceed 0.3 to light the pad; exactly 0.3 leaves it at rest.
    canvas.record.activity[3] = 0.3f;
    EXPECT_EQ (padFill (3), idle);

    canvas.pointer = padBounds (kinds::pads, 16, 3).getCentre();
    EXPECT_EQ (padFill (3).getAlpha(), 204) << "0.8 opacity under the pointer";

    // Pulse, hold and pointer all apply at once here, and bypass must still win over the three
    // together.
    canvas.record.activity[3] = 1.0f;
    canvas.canvas.heldPads = 1u << 3;
    canvas.module.bypassed = true;
    EXPECT_EQ (padFill (3).getAlpha(), 31) << "0.12 opacity, never lit";
}

TEST_F (Pads, LockedNotesHideOnlyTheBadge)
{
    const auto badgeCorner = [this]
    {
        canvas.paint ({24.0f, 56.0f, 464.0f, 464.0f});
        const auto r = padBounds (kinds::pads, 16, 0);
        return canvas.at (r.getX() + 24.0f, r.getY() + 79.0f);
    };
    const auto withBadge = badgeCorner();
    canvas.module.padNotesLocked = true;
    const auto locked = badgeCorner();
    EXPECT_NE (withBadge, locked);
    // The resting pad is translucent, so its alpha is raised to full before it is compared with
    // the opaque base colour, with a small tolerance for rounding.
    EXPECT_TRUE (DisplayCanvas::near (locked.withAlpha (1.0f), base (0), 3)) << "the pad shows through";
}
} // namespace
} // namespace tessivane::test::meter_and_pad_displays
