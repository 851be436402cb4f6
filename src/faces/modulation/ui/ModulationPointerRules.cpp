// Where the modulation faces depart from the ordinary panel for the pointer: the Advanced LFO's drawing
// answers on its whole display, beside its shared and per-voice buttons; both stay live while the module
// is bypassed.

#include "faces/FaceGrid.h"
#include "faces/ui/FaceElementAreas.h"
#include "faces/ui/FamilyFaceRows.h"
#include "model/Module.h"

namespace tessivane
{
namespace
{
std::optional<juce::Rectangle<float>> advancedLfoElementAt (const FaceElementAsk& ask)
{
    if (ask.pass != FacePass::face)
        return std::nullopt;
    for (const auto area : {displayBoundsForKind (ask.module.kind, 2, 4), faceAreas::lfoVoiceButtons()})
        if (area.contains (ask.local))
            return area;
    return std::nullopt;
}
} // namespace

void addModulationPointerRules (FaceRowTable::Rows& rows) noexcept
{
    auto& lfo = rows[kinds::advancedLfo].pointer;
    lfo.elementAt = &advancedLfoElementAt;
    lfo.editableWhileBypassed = true;
}
} // namespace tessivane
