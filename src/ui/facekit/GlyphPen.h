#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <functional>

// Drawing in a glyph's 36-unit box: the state is saved and moved to the box's origin for the pen's life,
// so every coordinate is in box units. Colours are the glyph colour with an alpha byte, or any ARGB.
namespace tessivane::glyphs
{
class GlyphPen
{
public:
    GlyphPen (juce::Graphics& graphics, juce::uint32 argb, juce::Point<float> origin)
        : g (graphics)
        , saved (graphics)
        , colour (argb)
    {
        g.addTransform (juce::AffineTransform::translation (origin));
    }

    juce::Colour c() const { return juce::Colour (colour); }
    juce::Colour a (int alpha) const { return juce::Colour (colour).withAlpha ((juce::uint8)alpha); }

    static juce::Path svg (const char* text) { return juce::Drawable::parseSVGPath (text); }

    void rect (float x, float y, float w, float h, juce::Colour fill)
    {
        g.setColour (fill);
        g.fillRect (juce::Rectangle<float> (x, y, w, h));
    }
    void rrect (float x, float y, float w, float h, float r, juce::Colour fill)
    {
        g.setColour (fill);
        g.fillRoundedRectangle (x, y, w, h, r);
    }
    void rrectOutline (float x, float y, float w, float h, float r, float width, juce::Colour line)
    {
        g.setColour (line);
        g.drawRoundedRectangle (x, y, w, h, r, width);
    }
    void ring (float x, float y, float w, float h, float width, juce::Colour line)
    {
        g.setColour (line);
        g.drawEllipse (x, y, w, h, width);
    }
    void dot (float diameter, float cx, float cy, juce::Colour fill)
    {
        g.setColour (fill);
        g.fillEllipse (cx - diameter / 2.0f, cy - diameter / 2.0f, diameter, diameter);
    }
    void line (float x1, float y1, float x2, float y2, float width, juce::Colour stroke)
    {
        g.setColour (stroke);
        g.drawLine (x1, y1, x2, y2, width);
    }
    void stroke (const juce::Path& path, float width, juce::Colour stroke)
    {
        g.setColour (stroke);
        g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    void stroke (const char* path, float width, juce::Colour colourToUse) { stroke (svg (path), width, colourToUse); }
    void fill (const juce::Path& path, juce::Colour fillColour)
    {
        g.setColour (fillColour);
        g.fillPath (path);
    }
    void fill (const char* path, juce::Colour fillColour) { fill (svg (path), fillColour); }

    // The curve closed down to the baseline and filled faintly, then the curve itself.
    void areaUnder (const juce::Path& curve, float baseline, float width)
    {
        const auto bounds = curve.getBounds();
        juce::Path area (curve);
        area.lineTo (bounds.getRight(), baseline);
        area.lineTo (bounds.getX(), baseline);
        area.closeSubPath();
        fill (area, a (0x1a));
        stroke (curve, width, c());
    }

    // A polyline through n + 1 points of a function of t = i / n.
    static juce::Path polyline (int n, const std::function<juce::Point<float> (float)>& point)
    {
        juce::Path path;
        for (int i = 0; i <= n; ++i)
        {
            const auto p = point ((float)i / (float)n);
            if (i == 0)
                path.startNewSubPath (p);
            else
                path.lineTo (p);
        }
        return path;
    }

    // One sine period across [x, x + w] about `centre` with peak `amplitude` (rising first).
    static juce::Path sine (float x, float w, float centre, float amplitude, float cycles = 1.0f, float phase = 0.0f)
    {
        return polyline (128,
                         [=] (float t)
                         {
                             return juce::Point<float> (
                                 x + w * t, centre - amplitude * std::sin (juce::MathConstants<float>::twoPi *
                                                                           (cycles * t + phase)));
                         });
    }

    // The glyph of a kind without one of its own: a rounded square with a dot in its middle.
    void fallback()
    {
        rrectOutline (8, 8, 20, 20, 3, 1.5f, c());
        dot (5, 18, 18, c());
    }

    juce::Graphics& g;

private:
    juce::Graphics::ScopedSaveState saved;
    juce::uint32 colour;
};
} // namespace tessivane::glyphs
