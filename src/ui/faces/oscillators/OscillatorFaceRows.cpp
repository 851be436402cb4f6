// The oscillators' face rows: their waves, the noise and the wavetable's frames.

#include "catalogue/KindPositions.h"
#include "ui/displays/ControlLook.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/oscillators/OscillatorDisplays.h"
#include "ui/faces/oscillators/WavetableDisplays.h"
#include "ui/faces/oscillators/WavetablePointerRules.h"

namespace tessivane
{
namespace
{
// The Noise's colour choices wear their colours, text included; the oscillators' wave switches show their
// shapes (the Complex Oscillator's order starts at the saw and ends at the sine).
constexpr std::uint32_t noiseColourOptions[]{0xffece8df, 0xffe0a5bf, 0xffbb8e68};

// Gives control 0 its three swatches; any other control gets a null list, though the text flag is
// set for it too. The look holds a pointer to the constexpr table, so that table must keep static
// lifetime. Its values repeat noise::colours in OscillatorDisplays.cpp, so change both to keep
// buttons and trace alike.
ControlLook noiseControlLook (int control)
{
    return {.optionColours = control == 0 ? noiseColourOptions : nullptr, .optionTextInOptionColour = true};
}

// Rotates the options by one place: 0, 1, 2, 3 become shapes 1, 2, 3, 0.
int complexOscillatorWaveShape (int option)
{
    return option == 3 ? 0 : option + 1;
}

ControlLook oscillatorControlLook (int control)
{
    return control == 0
               ? ControlLook{.options = ControlLook::Options::waveShapes, .waveShapeOf = &waveShapeInOptionOrder}
               : ControlLook{};
}

ControlLook complexOscillatorControlLook (int control)
{
    return control == 5
               ? ControlLook{.options = ControlLook::Options::waveShapes, .waveShapeOf = &complexOscillatorWaveShape}
               : ControlLook{};
}
} // namespace

// Each braced assignment replaces a whole row and resets the members it doesn't name. Functions
// that set single members of these rows, such as addOscillatorGlyphs, must therefore run after
// this one.
void addOscillatorFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::oscillator] = {.paint = &paintOscillatorDisplay,
                               .makeState = &makeWaveDisplayState,
                               .liveAreas = &oscillatorLiveAreas,
                               .drawsInLayers = true};
    rows[kinds::simpleOscillator] = {.paint = &paintSimpleOscillatorDisplay, .liveAreas = &phaseLiveAreas};
    // makeState is required here: paintComplexWave draws nothing without its state, while the
    // oscillator's paintWave falls back to drawing its path afresh.
    rows[kinds::complexOscillator] = {.paint = &paintComplexOscillatorDisplay,
                                      .makeState = &makeComplexOscillatorDisplayState,
                                      .liveAreas = &complexOscillatorLiveAreas};
    rows[kinds::noise] = {.paint = &paintNoiseDisplay, .liveAreas = &phaseLiveAreas};
    rows[kinds::wavetableOscillator] = {
        .paint = &paintWavetableOscillatorDisplay,
        .makeState = &makeWavetableOscillatorDisplayState,
        .liveAreas = &wavetableOscillatorLiveAreas,
        .live = {.wavetablePositionInput = positions::wavetable_oscillator::input::position}};
    // These single-member settings have to follow the whole-row assignments above, which would
    // otherwise clear them.
    rows[kinds::wavetableOscillator].hover = &wavetableHover;
    rows[kinds::noise].controlLook = &noiseControlLook;
    rows[kinds::oscillator].controlLook = &oscillatorControlLook;
    rows[kinds::complexOscillator].controlLook = &complexOscillatorControlLook;
}
} // namespace tessivane
