// Where the MIDI faces depart from the ordinary panel for the pointer: the MPE Controls' enable button,
// offered while MPE is off.

#include "faces/ui/FaceElementAreas.h"
#include "faces/ui/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
std::optional<juce::Rectangle<float>> mpeControlsElementAt (const FaceElementAsk& ask)
{
    if (ask.pass == FacePass::header && !ask.mpeEnabled)
        if (const auto enable = faceAreas::enableMpeButton(); enable.contains (ask.local))
            return enable;
    return std::nullopt;
}
} // namespace

void addMidiPointerRules (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::mpeControls].pointer.elementAt = &mpeControlsElementAt;
}
} // namespace tessivane
