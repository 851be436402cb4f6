// The one table of hand-placed controls: each family sets its own kinds' placers.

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
HandPlacedTable makePlacers() noexcept
{
    HandPlacedTable placers{};
    addEffectControls (placers);
    addEnvelopeControls (placers);
    addFilterControls (placers);
    addInstrumentControls (placers);
    addMidiControls (placers);
    addModulationControls (placers);
    addOscillatorControls (placers);
    addPerformanceControls (placers);
    addReverbControls (placers);
    addRoutingControls (placers);
    addSampleControls (placers);
    addSequencingControls (placers);
    addToneControls (placers);
    addUtilityControls (placers);
    return placers;
}
} // namespace

HandPlacedControls handPlacedControlsOf (Kind kind) noexcept
{
    static const HandPlacedTable placers = makePlacers();
    return kind >= 0 && kind < kinds::count ? placers[(std::size_t)kind] : nullptr;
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
