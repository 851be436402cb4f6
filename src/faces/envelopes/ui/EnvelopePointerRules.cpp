// Where the envelopes' faces depart from the ordinary panel for the pointer: their plots answer presses
// on the whole display.

#include "faces/FaceGrid.h"
#include "faces/ui/FamilyFaceRows.h"
#include "model/KindRoles.h"
#include "model/Module.h"

namespace tessivane
{
namespace
{
std::optional<juce::Rectangle<float>> envelopePlotElementAt (const FaceElementAsk& ask)
{
    if (ask.pass == FacePass::face)
        if (const auto area = displayBoundsForKind (ask.module.kind, 2, 4); area.contains (ask.local))
            return area;
    return std::nullopt;
}
} // namespace

void addEnvelopePointerRules (FaceRowTable::Rows& rows) noexcept
{
    for (Kind kind = 0; kind < kinds::count; ++kind)
        if (isEnvelopeKind (kind))
            rows[(std::size_t)kind].pointer.elementAt = &envelopePlotElementAt;
}
} // namespace tessivane
