// The table of every kind's face row, filled by the families (faces/<family>/ui/<Family>FaceRows.cpp).
// A kind whose display is not drawn yet shows the general level meter in its display area; an
// instrument never does, its screen is its own.

#include "faces/FaceControls.h"
#include "ui/faces/FaceRows.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/routing/RoutingDisplays.h"

#include "model/ModuleGeometry.h"

namespace tessivane
{
namespace
{
FaceRowTable::Rows makeRows() noexcept
{
    FaceRowTable::Rows rows{};
    for (Kind kind = 0; kind < kinds::count; ++kind)
        if (!isTestEquipmentKind (kind))
            rows[(size_t)kind] = {&paintSegmentMeterDisplay};

    addRoutingFaceRows (rows);
    addPerformanceFaceRows (rows);
    addOscillatorFaceRows (rows);
    addModulationFaceRows (rows);
    addEnvelopeFaceRows (rows);
    addUtilityFaceRows (rows);
    addMidiFaceRows (rows);
    addSequencingFaceRows (rows);
    addSampleFaceRows (rows);
    addFilterFaceRows (rows);
    addToneFaceRows (rows);
    addEffectFaceRows (rows);
    addReverbFaceRows (rows);
    addDrumFaceRows (rows);
    addInstrumentFaceRows (rows);
    addEffectPanelExtras (rows);
    addModulationPanelExtras (rows);
    addOscillatorPanelExtras (rows);
    addRoutingPanelExtras (rows);
    addSamplePanelExtras (rows);
    addSequencingPanelExtras (rows);
    addTonePanelExtras (rows);
    for (const auto addGlyphs :
         {&addDrumGlyphs, &addEffectGlyphs, &addEnvelopeGlyphs, &addFilterGlyphs, &addInstrumentGlyphs, &addMidiGlyphs,
          &addModulationGlyphs, &addOscillatorGlyphs, &addPerformanceGlyphs, &addReverbGlyphs, &addRoutingGlyphs,
          &addSampleGlyphs, &addSequencingGlyphs, &addToneGlyphs, &addUtilityGlyphs})
        addGlyphs (rows);
    // The pointer rules go over the rows, which the families set whole.
    for (const auto addPointerRules :
         {&addEffectPointerRules, &addEnvelopePointerRules, &addFilterPointerRules, &addInstrumentPointerRules,
          &addMidiPointerRules, &addModulationPointerRules, &addOscillatorPointerRules, &addPerformancePointerRules,
          &addReverbPointerRules, &addRoutingPointerRules, &addSamplePointerRules, &addSequencingPointerRules,
          &addTonePointerRules, &addUtilityPointerRules})
        addPointerRules (rows);
    // The hand-placed controls are the families' placers, which the canvas's headless geometry reads too.
    for (std::size_t kind = 0; kind < rows.size(); ++kind)
        rows[kind].controls = handPlacedControlsOf ((Kind)kind);
    return rows;
}
} // namespace

const FaceRowTable& faceRows() noexcept
{
    // A kind outside the catalogue shows the frame and the general meter, as a kind without a display
    // of its own does.
    static const FaceRowTable table{makeRows(), {&paintSegmentMeterDisplay}};
    return table;
}
} // namespace tessivane
