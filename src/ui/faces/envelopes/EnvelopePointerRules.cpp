// Where the envelopes' faces depart from the ordinary panel for the pointer: their plots answer presses
// on the whole display.

#include "model/KindRoles.h"
#include "ui/faces/FaceElementAreas.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
std::optional<juce::Rectangle<float>> envelopePlotElementAt (const FaceElementAsk& ask)
{
    return faceAreas::displayAreaElement (ask, FacePass::face);
}
} // namespace

void addEnvelopePointerRules (FaceRowTable::Rows& rows) noexcept
{
    for (Kind kind = 0; kind < kinds::count; ++kind)
        if (isEnvelopeKind (kind))
            rows[(std::size_t)kind].pointer.elementAt = &envelopePlotElementAt;
}
} // namespace tessivane
