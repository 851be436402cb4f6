// Where the oscillators' faces depart from the ordinary panel for the pointer: the wavetable face.

#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/oscillators/WavetableFacePress.h"
#include "ui/faces/oscillators/WavetablePointerRules.h"

namespace tessivane
{
void addOscillatorPointerRules (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::wavetableOscillator].pointer.elementAt = &wavetableElementAt;
    rows[kinds::wavetableOscillator].press = &pressWavetableFace;
}
} // namespace tessivane
