// Where the filters' faces depart from the ordinary panel for the pointer: the response graphs answer
// on their whole display (after the controls drawn over them), the Wavetable Filter has the wavetable face.

#include "model/KindRoles.h"
#include "model/Module.h"
#include "ui/faces/FaceElementAreas.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/oscillators/WavetableFacePress.h"
#include "ui/faces/oscillators/WavetablePointerRules.h"

namespace tessivane
{
namespace
{
std::optional<juce::Rectangle<float>> responseGraphElementAt (const FaceElementAsk& ask)
{
    return faceAreas::displayAreaElement (ask, FacePass::afterControls);
}
} // namespace

void addFilterPointerRules (FaceRowTable::Rows& rows) noexcept
{
    for (Kind kind = 0; kind < kinds::count; ++kind)
        if (isResponseFilterKind (kind))
            rows[(std::size_t)kind].pointer.elementAt = &responseGraphElementAt;
    rows[kinds::wavetableFilter].pointer.elementAt = &wavetableElementAt;
    rows[kinds::wavetableFilter].press = &pressWavetableFace;
}
} // namespace tessivane
