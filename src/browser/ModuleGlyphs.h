#pragma once

#include "catalogue/Kinds.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The small vector icons of the module tiles: one per kind, drawn in a 36-unit box at one unit per
// pixel, in the kind's catalogue colour.
namespace tessivane::glyphs
{
// The glyphs of the effects; false, drawing nothing, for a kind without one.
bool drawEffectGlyph (juce::Graphics&, Kind kind, juce::uint32 colour, juce::Point<float> origin);
// The glyphs of the other modules, and the fallback square for kinds without one of their own.
void drawModuleGlyph (juce::Graphics&, Kind kind, juce::uint32 colour, juce::Point<float> origin);
// The glyphs the tile draws itself (waves, envelopes, spools, sequencers, cassette).
bool drawTileGlyph (juce::Graphics&, Kind kind, juce::uint32 colour, juce::Point<float> origin);

// Sets the colour to `colour` with its alpha replaced by round(opacity x 255) and strokes the path with
// curved joints and rounded ends.
void strokeGlyphPath (juce::Graphics&, juce::uint32 colour, const juce::Path& path, float opacity, float width);

// One period of the complex oscillator's wave across x 4..32 about y 18, scaled to its largest swing.
void makeComplexOscillatorGlyphPath (juce::Path& path, float timbre, float symmetry, float order);
} // namespace tessivane::glyphs
