#pragma once

#include <juce_graphics/juce_graphics.h>

// The browser icons that kinds of different families share, in the face row's glyph form
// (ui/facekit/GlyphPen.h's 36-unit box at `origin`, in the kind's colour).
namespace tessivane::glyphs
{
void drawSineGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin);
void drawGrainsGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin);
void drawWavetableTileGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin);
} // namespace tessivane::glyphs
