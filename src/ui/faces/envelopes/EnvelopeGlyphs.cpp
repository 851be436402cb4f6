// The envelope kinds' icons on their module browser tiles (ui/facekit/GlyphPen.h's 36-unit box).

#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "ui/facekit/GlyphPen.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/envelopes/EnvelopeDisplays.h"

namespace tessivane
{
namespace
{
using glyphs::GlyphPen;

void drawAdsrEnvelopeGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // The module's own display at the definition's defaults, with the sustain at 0.4.
    namespace adsr = positions::adsr::parameter;
    // Taken from the definition, not from a module, so the icon follows the catalogue's defaults;
    // an index past the list reads as 0.
    const auto& parameters = findModuleDefinition (kinds::adsrEnvelope, 0, false).parameters;
    const auto value = [&parameters] (int i)
    { return (size_t)i < parameters.size() ? parameters[(size_t)i].defaultValue : 0.0f; };
    // The area spans x 5..31 and y 8..28, the same box the DAHD icon fills. The marker of -1
    // leaves out the running dot.
    paintAdsrEnvelope (g, {value (adsr::attack), value (adsr::decay), 0.4f, value (adsr::release)}, pen.c(),
                       {value (adsr::attackCurve), value (adsr::decayCurve), value (adsr::releaseCurve)},
                       {5.0f, 8.0f, 26.0f, 20.0f}, 1.5f, 2.5f, -1.0f);
}

void drawDahdEnvelopeGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // A fixed path, not the real display: of its 26 units of width, the delay takes 16 %, the
    // attack 20 %, the hold 22 %, the decay 36 % and the closing baseline 6 %.
    pen.areaUnder (GlyphPen::svg ("M 5,28 L 9.16,28 L 14.36,8 L 20.08,8 L 29.44,28 L 31,28"), 28.0f, 1.7f);
}
} // namespace

void addEnvelopeGlyphs (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::adsrEnvelope].glyph = &drawAdsrEnvelopeGlyph;
    rows[kinds::dahdEnvelope].glyph = &drawDahdEnvelopeGlyph;
}
} // namespace tessivane
