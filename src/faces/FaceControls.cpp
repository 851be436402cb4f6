// The one table of control faces: each family fills its own kinds' records.

#include "faces/FaceControls.h"

#include "faces/FaceGrid.h"
#include "faces/WidgetShapes.h"
#include "faces/drums/DrumControls.h"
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
#include "model/ModuleGeometry.h"

#include <array>

namespace tessivane
{
namespace
{
// Answers where a module kind's controls and labels sit, from a table of per-kind records that is
// filled on first use. A record's own rule wins, and general grid or label geometry covers the
// rest. Label rectangles are derived from the control's cell, so a change to the cell reaches its
// label too.
ControlFaceTable makeControlFaces() noexcept
{
    ControlFaceTable faces{};
    addDrumControls (faces);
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
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid. The add functions must not call controlFaceOf: re-entering a static's initialisation
    // is undefined.
    static const ControlFaceTable faces = makeControlFaces();
    static const ControlFace none;
    // A kind of -1 or kinds::count gets the default record, so callers need no range check.
    return kind >= 0 && kind < kinds::count ? faces[(std::size_t)kind] : none;
}

HandPlacedControls handPlacedControlsOf (Kind kind) noexcept
{
    return controlFaceOf (kind).place;
}

juce::Rectangle<float> controlBoundsForKind (Kind kind, int control, int parameter1Rounded, int buttons,
                                             int inputCount) noexcept
{
    // Placers reached from here never see a negative control; too high a control is passed on
    // unchecked.
    if (control < 0)
        return {};
    if (const auto placer = handPlacedControlsOf (kind))
        return placer ({kind, control, parameter1Rounded, buttons, inputCount});
    return controlGridCellOnPanel (kind, control);
}

juce::Rectangle<float> faceLayoutCell (Kind kind, int control) noexcept
{
    // Fixed arguments keep this cell independent of any instance's parameter, buttons or inputs.
    return controlBoundsForKind (kind, control, 32, 4, 0);
}

juce::Rectangle<float> faceLabelOfWidth (juce::Rectangle<float> cell, float width) noexcept
{
    // Centred on the cell: x 10, width 100 and a label width of 76 give 60 - 38 = 22 as the left
    // edge.
    return {cell.getCentreX() - width / 2.0f, cell.getY() + valueLineOffset (cell.getHeight()), width, 20.0f};
}

// A kind's label rule may decline by returning nothing, and the general width then applies. For
// test equipment, a cell 100 wide gives 92, and one 130 wide stops at 112.
juce::Rectangle<float> faceLabelBounds (Kind kind, int control) noexcept
{
    const auto cell = faceLayoutCell (kind, control);
    if (const auto rule = controlFaceOf (kind).label)
        if (const auto own = rule ({.kind = kind, .control = control, .cell = cell}))
            return *own;
    // The instruments' labels are as wide as their cells allow.
    return faceLabelOfWidth (cell, isTestEquipmentKind (kind) ? std::min (cell.getWidth() - 8.0f, 112.0f) : 76.0f);
}

juce::Rectangle<float> engravedLabelRule (const WidgetSlot& slot) noexcept
{
    // Only the label's width is used; the position comes from the slot's own cell.
    const auto label = faceLabelBounds (slot.kind, slot.control);
    return {slot.cell.getCentreX() - label.getWidth() / 2.0f, slot.cell.getY() + 36.0f, label.getWidth(), 24.0f};
}

std::optional<juce::Rectangle<float>> stackedOptionButton (const WidgetSlot& slot) noexcept
{
    if (slot.isSegmented() || slot.isOption())
        return std::nullopt;
    return optionRow (slot.widget (4, 0), slot.choice, 28.0f, 28.0f);
}

juce::Rectangle<float> knobRowCell (Kind kind) noexcept
{
    return controlBoundsForKind (kind, 0, 32, 4, 0);
}
} // namespace tessivane
