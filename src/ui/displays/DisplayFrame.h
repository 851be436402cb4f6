#pragma once

#include "ui/displays/DisplayPainters.h"
#include "ui/displays/LiveModuleData.h"

#include <juce_graphics/juce_graphics.h>

// The frame every general module display shares: the dark rounded background, the border in the
// kind's colour, the bypassed look ("BYPASSED" between two lines instead of the content), the dotted
// grid of the wave displays and the clip inside the border. A kind's row paints through
// `paintFramedDisplay` with the frame style of its kind and the painter of its content.
namespace tessivane::display
{
// The shared palette (ARGB).
namespace colours
{
inline const juce::Colour background{0xff141a22};
inline const juce::Colour filterBackground{0xff181a1f};
inline const juce::Colour grid{0xff2c3745};
inline const juce::Colour darkText{0xff15191f};
inline const juce::Colour unlit{0xff1d232b};
inline const juce::Colour track{0xff343f4b};
inline const juce::Colour light{0xffece8df};
inline const juce::Colour secondary{0xffa2aab3};
inline const juce::Colour dim{0xff6e7884};
inline const juce::Colour clip{0xffed9b88};
} // namespace colours

// A colour with its alpha byte replaced (RGB kept).
inline juce::Colour withAlphaByte (juce::Colour colour, int alpha) noexcept
{
    return colour.withAlpha ((juce::uint8)juce::jlimit (0, 255, alpha));
}

// The accent of a kind's display: its catalogue colour (the iron and ladder filters take the
// multimode filter's).
juce::Colour accentOf (Kind kind);

// The background grid of the wave displays.
enum class FrameGrid
{
    none,
    standard, // the plot inset by 4 on every side (0.5 left and right on a thin frame)
    lfo       // the plot inset by 6 at top and bottom
};

struct FrameStyle
{
    bool filter = false; // the filters' lighter background
    bool thin = false;   // a hairline inset: the content reaches to half a unit from the border
    FrameGrid grid = FrameGrid::none;
    bool fullBleed = false; // clipped like a thin frame, for a picture that fills the whole display
    Kind accentKind = -1;   // whose colour the frame and its content take; -1: the module's own
};

// What the painter of a framed display draws from.
struct FramedDisplay
{
    const DisplayPaint& paint;
    juce::Colour accent;
    juce::Rectangle<float> content; // the area inside the frame's padding

    juce::Graphics& g() const noexcept { return paint.g; }
    const Module& module() const noexcept { return paint.module; }
    const LiveModuleData& record() const noexcept { return paint.record; }
};

using FramedPainter = void (*) (const FramedDisplay&);

// Draws the frame into `paint.area` and, unless the module is bypassed, the content with `painter`
// inside the frame's clip. Nothing when the area lies outside the clip or is empty.
void paintFramedDisplay (const DisplayPaint& paint, const FrameStyle& style, FramedPainter painter);

// The plot area of a wave display: the area inset as the frame's grid is.
juce::Rectangle<float> gridPlotArea (juce::Rectangle<float> area, const FrameStyle& style) noexcept;

// Live values count: the record is the module's and the engine publishes.
inline bool showsLiveValues (const DisplayPaint& paint) noexcept
{
    return paint.fresh && live::isModules (paint.record);
}

// A value a modulation input can drive: what input `input` carried while live values count and the
// input has a cable, else the module's parameter value.
float inputDrivenValue (const DisplayPaint& paint, int input, float parameterValue) noexcept;

// A linear amplitude on the meters' -60..0 dB scale, 0..1 (0 for nothing at all).
float levelFraction (float amplitude) noexcept;

// The physical pixel scale of the context, counted up to 1 where a display samples a curve.
float physicalPixelScale (juce::Graphics& g) noexcept;

// One line of text: `height` is drawTextInBox's size (the font is 1.4 times it).
void drawDisplayText (juce::Graphics& g, const juce::String& text, juce::Colour colour,
                      juce::Justification justification, bool bold, float height, juce::Rectangle<float> box);
} // namespace tessivane::display
