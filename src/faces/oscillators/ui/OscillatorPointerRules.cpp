// Where the oscillators' faces depart from the ordinary panel for the pointer: the wavetable face.

#include "faces/oscillators/ui/WavetableFacePress.h"
#include "faces/oscillators/ui/WavetablePointerRules.h"
#include "faces/ui/FamilyFaceRows.h"

namespace tessivane
{
void addOscillatorPointerRules (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::wavetableOscillator].pointer.elementAt = &wavetableElementAt;
    rows[kinds::wavetableOscillator].press = &pressWavetableFace;
}
} // namespace tessivane
