#include "ui/browser/ModuleBrowser.h"

#include "ui/facekit/GlyphPen.h"
#include "ui/faces/FaceRows.h"

namespace tessivane
{
void ModuleBrowser::drawGlyph (juce::Graphics& g, Kind kind, juce::uint32 colour, juce::Point<float> origin)
{
    // Each family draws its kinds' icons (the face row's glyph); a kind without one gets the fallback
    // square.
    if (const auto glyph = faceRows()[kind].glyph)
        return glyph (g, colour, origin);
    glyphs::GlyphPen pen (g, colour, origin);
    pen.fallback();
}
} // namespace tessivane
