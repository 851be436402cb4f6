// The oscillators' face rows: their waves, the noise and the wavetable's frames.

#include "faces/ui/FamilyFaceRows.h"
#include "faces/ui/ModuleDisplays.h"
#include "faces/ui/ResponseDisplays.h"

namespace tessivane
{
void addOscillatorFaceRows (FaceRowTable::Rows& rows) noexcept
{
    // Each assignment replaces the whole row and puts members not named here back to their
    // defaults. The pointer and press rules that addOscillatorPointerRules writes into the
    // wavetable oscillator's row therefore have to be set after this function runs, or they are
    // lost.
    rows[kinds::oscillator] = {.paint = &paintOscillatorDisplay, .liveAreas = &oscillatorLiveAreas, .drawsInLayers = true};
    rows[kinds::simpleOscillator] = {.paint = &paintSimpleOscillatorDisplay, .liveAreas = &phaseLiveAreas};
    // Of these five kinds, only this one and the wavetable oscillator make a display state.
    rows[kinds::complexOscillator] = {.paint = &paintComplexOscillatorDisplay,
                                      .makeState = &makeComplexOscillatorDisplayState,
                                      .liveAreas = &complexOscillatorLiveAreas};
    rows[kinds::noise] = {.paint = &paintNoiseDisplay, .liveAreas = &phaseLiveAreas};
    rows[kinds::wavetableOscillator] = {.paint = &paintWavetableOscillatorDisplay,
                                        .makeState = &makeWavetableOscillatorDisplayState,
                                        .liveAreas = &wavetableOscillatorLiveAreas};
}
} // namespace tessivane
