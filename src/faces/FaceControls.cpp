// The one table of control faces: each family fills its own kinds' records.

#include "faces/FaceControls.h"

#include "faces/FaceGrid.h"
#include "faces/effects/EffectControls.h"
#include "faces/envelopes/EnvelopeControls.h"
#include "faces/filters/FilterControls.h"
#include "faces/instruments/InstrumentControls.h"
#include "faces/midi/MidiControls.h"
#include "faces/modulation/ModulationControls.h"
#include "faces/oscillators/OscillatorControls.h"
#include "faces/performance/PerformanceControls.h"
#include "faces/reverbs/ReverbControls.h"
#include "faces/routing/RoutingControls.h"
#include "faces/samples/SampleControls.h"
#include "faces/sequencing/SequencingControls.h"
#include "faces/tone/ToneControls.h"
#include "faces/utility/UtilityControls.h"

#include <array>

namespace tessivane
{
namespace
{
ControlFaceTable makeControlFaces() noexcept
{
    ControlFaceTable faces{};
    addEffectControls (faces);
    addEnvelopeControls (faces);
    addFilterControls (faces);
    addInstrumentControls (faces);
    addMidiControls (faces);
    addModulationControls (faces);
    addOscillatorControls (faces);
    addPerformanceControls (faces);
    addReverbControls (faces);
    addRoutingControls (faces);
    addSampleControls (faces);
    addSequencingControls (faces);
    addToneControls (faces);
    addUtilityControls (faces);
    return faces;
}
} // namespace

const ControlFace& controlFaceOf (Kind kind) noexcept
{
    static const ControlFaceTable faces = makeControlFaces();
    static const ControlFace none;
    return kind >= 0 && kind < kinds::count ? faces[(std::size_t)kind] : none;
}

HandPlacedControls handPlacedControlsOf (Kind kind) noexcept
{
    return controlFaceOf (kind).place;
}

juce::Rectangle<float> controlBoundsForKind (Kind kind, int control, int parameter1Rounded, int buttons,
                                             int inputCount) noexcept
{
    if (control < 0)
        return {};
    if (const auto placer = handPlacedControlsOf (kind))
        return placer ({kind, control, parameter1Rounded, buttons, inputCount});
    return controlGridCellOnPanel (kind, control);
}

juce::Rectangle<float> knobRowCell (Kind kind) noexcept
{
    return controlBoundsForKind (kind, 0, 32, 4, 0);
}
} // namespace tessivane
