/*
 * Paints the frame around a module display and hands the space inside it to a painter callback.
 * The display is first tested against the clip; the fixed layer then fills the background and adds
 * border and grid, and last the clip is narrowed and the callback gets the accent and the padded
 * content area. A bypassed module returns before the callback whichever layer is being drawn. The
 * value helpers turn live inputs and amplitudes into numbers a painter can plot.
 */
#include "ui/displays/DisplayFrame.h"
#include "ui/displays/DisplayLayers.h"

#include "catalogue/DefinitionLookup.h"
#include "model/Module.h"
#include "ui/facekit/MacroDrawing.h"

#include <cmath>

namespace tessivane::display
{
juce::Colour accentOf (Kind kind)
{
    return juce::Colour (findModuleDefinition (kind, 0, false).colour);
}

// A 100 x 50 area gives a 92 x 42 plot, or 92 x 38 with the lfo grid; the size stops at zero when
// the insets exceed the area.
juce::Rectangle<float> gridPlotArea (juce::Rectangle<float> area, const FrameStyle& style) noexcept
{
    const auto horizontal = style.thin ? 0.5f : 4.0f;
    const auto vertical = style.grid == FrameGrid::lfo ? 6.0f : 4.0f;
    return {area.getX() + horizontal, area.getY() + vertical, std::max (0.0f, area.getWidth() - 2.0f * horizontal),
            std::max (0.0f, area.getHeight() - 2.0f * vertical)};
}

namespace
{
void paintBypassed (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto x = area.getX(), w = area.getWidth();
    const auto cy = area.getY() + area.getHeight() / 2.0f;
    g.setColour (withAlphaByte (colours::dim, 0x73));
    // At width 200 the lines run from 12 to 65 and from 135 to 188, leaving 70 units for the text.
    g.drawLine (x + 12.0f, cy, x + w / 2.0f - 35.0f, cy, 1.0f);
    g.drawLine (x + w / 2.0f + 35.0f, cy, x + w - 12.0f, cy, 1.0f);
    drawDisplayText (g, "BYPASSED", colours::secondary, juce::Justification::centred, false, 9.0f, area);
}

// Three dotted verticals at the quarters and the centre line of the plot.
void paintGrid (juce::Graphics& g, juce::Rectangle<float> area, const FrameStyle& style)
{
    const auto plot = gridPlotArea (area, style);
    g.setColour (colours::grid);
    for (int k = 1; k <= 3; ++k)
    {
        // Quarters are taken of the whole area, not the inset plot, and rounded so that each
        // 1-unit dot starts on a whole coordinate.
        const auto x = std::round (area.getX() + area.getWidth() * (float)k / 4.0f);
        for (auto y = area.getY() + 7.0f; y < area.getBottom() - 4.0f; y += 8.0f)
            g.fillRect (x, y, 1.0f, 1.0f);
    }
    g.fillRect (plot.getX(), std::trunc (plot.getY() + plot.getHeight() / 2.0f), plot.getWidth(), 1.0f);
}
} // namespace

void paintFramedDisplay (const DisplayPaint& paint, const FrameStyle& style, FramedPainter painter)
{
    auto& g = paint.g;
    const auto area = paint.area;
    // The test is widened by 1 because the border stroke is centred on the edge and reaches half a
    // unit outside the area.
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f ||
        !g.clipRegionIntersects (area.expanded (1.0f).getSmallestIntegerContainer()))
        return;

    const auto accent = accentOf (style.accentKind >= 0 ? style.accentKind : paint.module.kind);
    // The frame belongs to the fixed layer of a display drawn in layers.
    if (drawsFixedLayer (paintedDisplayLayer()))
    {
        g.setColour (style.filter ? colours::filterBackground : colours::background);
        g.fillRoundedRectangle (area, 4.0f);
        g.setColour (withAlphaByte (paint.module.bypassed ? colours::dim : accent, 0x47));
        g.drawRoundedRectangle (area, 4.0f, 1.0f);
        if (paint.module.bypassed)
            return paintBypassed (g, area);

        if (style.grid != FrameGrid::none)
            paintGrid (g, area, style);
    }
    else if (paint.module.bypassed)
        return;

    const juce::Graphics::ScopedSaveState saved (g);
    if (style.thin || style.fullBleed)
    {
        // Radius 3.5 is the border's 4 less the half-unit inset, so the clip's corners stay
        // concentric with the border's.
        juce::Path inside;
        inside.addRoundedRectangle (area.getX() + 0.5f, area.getY() + 0.5f, std::max (0.0f, area.getWidth() - 1.0f),
                                    std::max (0.0f, area.getHeight() - 1.0f), 3.5f);
        g.reduceClipRegion (inside);
    }
    else
        g.reduceClipRegion (area.reduced (2.0f).toNearestInt());
    if (g.isClipEmpty())
        return;

    // Full bleed changes only the clip: its content keeps the 7-unit padding, so a picture that
    // fills the display has to use the paint's area.
    const auto pad = style.thin ? 0.5f : 7.0f;
    const juce::Rectangle<float> content (area.getX() + pad, area.getY() + 6.0f,
                                          std::max (0.0f, area.getWidth() - 2.0f * pad),
                                          std::max (0.0f, area.getHeight() - 12.0f));
    painter ({paint, accent, content});
}

float inputDrivenValue (const DisplayPaint& paint, int input, float parameterValue) noexcept
{
    // The range check comes before the shift, so a negative input, meaning none, never becomes a
    // shift count.
    const bool patched = input >= 0 && input < live::inputValueCount && ((paint.connectedInputs >> input) & 1u) != 0;
    return patched && showsLiveValues (paint) ? live::inputValue (paint.record, input) : parameterValue;
}

float levelFraction (float amplitude) noexcept
{
    // Written as a negated comparison so that NaN gives 0 too, and the logarithm sees only
    // positive values.
    if (!(amplitude > 0.0f))
        return 0.0f;
    // For example, 0.1 is -20 dB and gives 40 / 60, about 0.67; amplitudes above 1 stay at 1.
    const auto decibels = std::max (20.0f * std::log10 (amplitude), -60.0f);
    return juce::jlimit (0.0f, 1.0f, (decibels + 60.0f) / 60.0f);
}

float physicalPixelScale (juce::Graphics& g) noexcept
{
    return g.getInternalContext().getPhysicalPixelScaleFactor();
}

void drawDisplayText (juce::Graphics& g, const juce::String& text, juce::Colour colour,
                      juce::Justification justification, bool bold, float height, juce::Rectangle<float> box)
{
    drawTextInBox (g, text, colour, justification, bold ? juce::Font::bold : juce::Font::plain, box, height);
}
} // namespace tessivane::display
