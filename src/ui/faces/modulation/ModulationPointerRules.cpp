// Where the modulation faces depart from the ordinary panel for the pointer: the Advanced LFO's drawing
// answers on its whole display, beside its shared and per-voice buttons; both stay live while the module
// is bypassed.

#include "model/Module.h"
#include "ui/faces/FaceElementAreas.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
std::optional<juce::Rectangle<float>> advancedLfoElementAt (const FaceElementAsk& ask)
{
    if (const auto drawing = faceAreas::displayAreaElement (ask, FacePass::face))
        return drawing;
    if (const auto voices = faceAreas::lfoVoiceButtons(); ask.pass == FacePass::face && voices.contains (ask.local))
        return voices;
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
