// Which glyph a kind's tile shows: its family's own, else the first glyph table with a row for it.

#include "browser/ModuleBrowser.h"
#include "browser/ModuleGlyphs.h"
#include "faces/ui/FaceRows.h"

namespace tessivane
{
void ModuleBrowser::drawGlyph (juce::Graphics& g, Kind kind, juce::uint32 colour, juce::Point<float> origin)
{
    // A family that draws its kind's icon itself draws it; otherwise the first of the three glyph tables
    // with a row for the kind; a kind in none of them gets the module glyphs' fallback square.
    if (const auto glyph = faceRows()[kind].glyph)
        return glyph (g, colour, origin);
    if (glyphs::drawTileGlyph (g, kind, colour, origin) || glyphs::drawEffectGlyph (g, kind, colour, origin))
        return;
    glyphs::drawModuleGlyph (g, kind, colour, origin);
}
} // namespace tessivane
