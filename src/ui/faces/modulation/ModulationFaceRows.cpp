// The modulation sources' face rows: the LFOs' waves (the Advanced LFO's drawn on its face), the
// random source, the slope pair and the sample and hold.

#include "model/Module.h"
#include "ui/displays/ControlLook.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/midi/MidiDisplays.h"
#include "ui/faces/modulation/DrawnWaveGesture.h"
#include "ui/faces/modulation/ModulationDisplays.h"
#include "ui/faces/oscillators/OscillatorDisplays.h"

namespace tessivane
{
namespace
{
// The LFO's wave switch shows its shapes in option order; the Random's motion is an icon switch.
ControlLook lfoControlLook (int control)
{
    return control == 2
               ? ControlLook{.options = ControlLook::Options::waveShapes, .waveShapeOf = &waveShapeInOptionOrder}
               : ControlLook{};
}

ControlLook randomControlLook (int control)
{
    return control == 4 ? ControlLook{.options = ControlLook::Options::icons} : ControlLook{};
}

// The Advanced LFO's wave is drawn on its display; its loop boundaries are dragged sideways.
FaceHover advancedLfoHover (const FaceHoverAsk& ask)
{
    const auto& module = ask.module;
    if (module.bypassed)
        return FaceHover::none;
    if (ask.display.contains (ask.local))
        return FaceHover::display;
    return lfoLoopHandleAt (module.lfoStart, module.lfoEnd, ask.local) != 0 ? FaceHover::horizontal : FaceHover::none;
}
} // namespace

void addModulationFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::lfo] = {.paint = &paintLfoDisplay, .makeState = &makeWaveDisplayState, .drawsInLayers = true};
    rows[kinds::advancedLfo] = {.paint = &paintAdvancedLfoKindDisplay,
                                .makeState = &makeAdvancedLfoDisplayState,
                                .liveAreas = &advancedLfoLiveAreas,
                                .press = &pressDrawnWave,
                                .hover = &advancedLfoHover};
    rows[kinds::random] = {&paintRandomKindDisplay};
    rows[kinds::slopePair] = {&paintSlopePairDisplay};
    rows[kinds::sampleHold] = {.paint = &paintNoteLogicKindDisplay, .liveAreas = &noteToolLiveAreas};
    rows[kinds::lfo].controlLook = &lfoControlLook;
    rows[kinds::random].controlLook = &randomControlLook;
}
} // namespace tessivane
