// The modulation kinds' own panel elements around their controls.

#include "model/Module.h"
#include "ui/displays/FaceExtras.h"
#include "ui/facekit/MacroDrawing.h"
#include "ui/faces/FaceElementAreas.h"
#include "ui/faces/FaceExtrasDrawing.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/velmor/Palette.h"

namespace tessivane
{
namespace
{
// The Advanced LFO's voicing: one LFO for all voices or one per voice.
void paintLfoVoicing (const FaceExtrasPaint& paint)
{
    if (!paint.kit.needsPainting ({432.0f, 284.0f, 120.0f, 58.0f}))
        return;
    drawTextInBox (paint.g, "Voicing", ui::colours::text.withAlpha ((juce::uint8)217), juce::Justification::centred,
                   juce::Font::bold, {436.0f, 287.0f, 112.0f, 20.0f}, 13.0f);
    paintModePair (paint, "Mono", "Poly", faceAreas::lfoVoiceButtons().getTopLeft(),
                   paint.module.voiceMode == VoiceMode::polyphonic);
}
} // namespace

void addModulationPanelExtras (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::advancedLfo].extras = &paintLfoVoicing;
}
} // namespace tessivane
