/*
 * Paints the screen from back to front around the centre of its bounds: discs for the bezel, then,
 * clipped to the round glass, the grid, the trace or a waiting text, and last the sheen and the
 * hold mark. All sizes are fixed, so the bounds only position the picture. The trace is rebuilt
 * from the live record at every paint.
 */
#include "ui/faces/instruments/InstrumentFaces.h"

#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <cmath>

// The Scope 2's round green screen: bezel, graticule, the last stored sweep in three glowing strokes,
// the glass and the words "AWAITING SWEEP" or "HOLD". The trace keeps the last sweep when the engine
// stops, so it does not follow the live gate.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;
namespace parameter = positions::scope_2::parameter;

Rect circle (Point topLeft, float diameter)
{
    return {topLeft.x, topLeft.y, diameter, diameter};
}

// NaN and infinity both become 0, the centre of the screen, and not the limit, so one bad sample
// cannot spoil the whole path.
float clampedFinite (float value, float limit) noexcept
{
    return std::isfinite (value) ? juce::jlimit (-limit, limit, value) : 0.0f;
}
} // namespace

// Ordered from the widest stroke to the narrow core. At a brilliance of 0.5 the core's 0.9 becomes
// 0.45, an alpha of about 115 out of 255.
std::array<juce::uint8, 3> scopeTraceAlphas (float brilliance)
{
    const auto alpha = [brilliance] (float opacity)
    { return juce::Colours::white.withAlpha (opacity * brilliance).getAlpha(); };
    return {alpha (0.07f), alpha (0.18f), alpha (0.9f)};
}

void paintScopeFace (juce::Graphics& g, const Module& module, const LiveModuleData& record, Rect r)
{
    const Point c = r.getCentre();
    const Point s = c - Point (124.0f, 124.0f);
    const auto& p = module.parameters;

    g.setColour (juce::Colour (0xff171e18));
    // The discs stay concentric because moving the corner out by n goes with a diameter 2n larger:
    // 11 out gives 248 + 22 = 270.
    g.fillEllipse (circle (s - Point (11.0f, 11.0f), 270.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb3b6a0), c - Point (120.0f, 120.0f),
                                             juce::Colour (0xff515c4c), c + Point (120.0f, 120.0f), false));
    g.fillEllipse (circle (s - Point (9.0f, 9.0f), 266.0f));
    g.setColour (juce::Colour (0xff374236));
    g.fillEllipse (circle (s - Point (6.0f, 6.0f), 260.0f));
    g.setColour (juce::Colour (0x80a8af97));
    g.drawEllipse (circle (s - Point (6.0f, 6.0f), 260.0f), 0.8f);
    g.setColour (juce::Colour (0xff0a1610));
    g.fillEllipse (circle (s - Point (3.0f, 3.0f), 254.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff173d27), c - Point (30.0f, 30.0f),
                                             juce::Colour (0xff07170e), c + Point (123.0f, 123.0f), true));
    g.fillEllipse (circle (s, 248.0f));

    // Restores the clip when the function returns, so everything from here on, the words included,
    // is cut to the round screen.
    const juce::Graphics::ScopedSaveState saved (g);
    juce::Path screen;
    screen.addEllipse (circle (s + Point (2.0f, 2.0f), 244.0f));
    g.reduceClipRegion (screen);

    g.setColour (juce::Colour (0x4c719574));
    for (int j = 0; j <= 10; ++j)
    {
        g.fillRect (c.x - 110.0f + 22.0f * (float)j, s.y, 1.0f, 248.0f);
        g.fillRect (s.x, c.y - 110.0f + 22.0f * (float)j, 248.0f, 1.0f);
    }
    // Ticks lie 4.4 apart, five to each grid square of 22.
    for (int i = 0; i <= 56; ++i)
    {
        const auto x = c.x + 4.4f * (float)(i - 28);
        instrument::stroke (g, {x, c.y - 2.0f}, {x, c.y + 2.0f}, 0.7f);
    }

    if (!module.bypassed && live::scopeSweepReady (record))
    {
        const auto gain = p[parameter::gain];
        const bool xy = p[parameter::mode] > 0.5f;
        juce::Path trace;
        for (int i = 0; i < live::scopeSweepPoints; ++i)
        {
            // One unit is 88, or four grid squares. In XY mode the gain scales only the vertical
            // axis; otherwise point 255 lands on the right grid edge. The limit of 4 allows 352
            // from the centre, well off the screen, where the clip hides it.
            const auto px = xy ? c.x + 88.0f * clampedFinite (live::scopeX (record, i), 4.0f)
                               : c.x - 110.0f + (float)i * 220.0f / 255.0f;
            const Point point{px, c.y - 88.0f * clampedFinite (gain * live::scopeY (record, i), 4.0f)};
            if (i == 0)
                trace.startNewSubPath (point);
            else
                trace.lineTo (point);
        }
        const auto alphas = scopeTraceAlphas (p[parameter::brilliance]);
        const std::array<float, 3> widths{7.0f, 3.5f, 1.1f};
        // The faint wide strokes go first so that the bright core ends up on top. The colours
        // carry no alpha of their own until withAlpha sets it.
        for (size_t k = 0; k < 3; ++k)
        {
            g.setColour (juce::Colour (k == 2 ? 0xc0ff9eu : 0x62ed74u).withAlpha (alphas[k]));
            g.strokePath (
                trace, juce::PathStrokeType (widths[k], juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
    }
    else
    {
        instrument::label (g, "AWAITING SWEEP", juce::Colour (0xff6f986c), 11.2f,
                           {c.x - 110.0f, c.y + 55.0f, 220.0f, 16.0f});
    }

    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8)0x12), s,
                                             juce::Colours::white.withAlpha ((juce::uint8)0), c, false));
    g.fillEllipse (circle (s, 248.0f));
    // Depends only on bypass and the hold setting, so it can appear together with the waiting
    // text.
    if (!module.bypassed && p[parameter::hold] > 0.5f)
        instrument::label (g, "HOLD", juce::Colour (0xffe1c982), 12.6f, {c.x - 24.0f, s.y + 25.0f, 48.0f, 14.0f}, true);
}
} // namespace tessivane
