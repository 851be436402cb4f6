// The utilities' face rows: the VCA, the slew, the CV shaper's curve (its points dragged on the face),
// the rectifier, the note and logic tools, and the motion sources the canvas draws itself.

#include "canvasgeometry/LiveModuleFacts.h"
#include "catalogue/KindPositions.h"
#include "faces/FaceGrid.h"
#include "model/Module.h"
#include "ui/displays/ControlLook.h"
#include "ui/displays/FaceStreams.h"
#include "ui/displays/LiveModuleData.h"
#include "ui/faces/CanvasDrawnFaces.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/midi/MidiDisplays.h"
#include "ui/faces/modulation/ModulationDisplays.h"
#include "ui/faces/tone/ToneDisplays.h"
#include "ui/faces/utility/CurvePointGesture.h"
#include "ui/faces/utility/UtilityDisplays.h"

namespace tessivane
{
namespace
{
// The VCA's gain dial is drawn from its centre; the slew's timing link is a chain.
ControlLook vcaControlLook (int control)
{
    return {.bipolar = control == 0};
}

ControlLook slewControlLook (int control)
{
    return control == 3 ? ControlLook{.selector = ControlLook::Selector::chainIcon} : ControlLook{};
}

// The sensors' displays are live only while their own area is in view.
std::int32_t motionStreams (const FaceStreamAsk& ask)
{
    const auto& module = ask.module;
    return ask.view.visible (displayBoundsForKind (module.kind, module.extraInputs + 2, module.buttons))
               ? faceStreams::panel
               : 0;
}
// The Quantizer's note keys are toggled, not turned: the wheel zooms over them.
ControlTurn quantizerTurn (int control)
{
    return {.wheelPasses = control >= 6 && control <= 17};
}

// The shaper's curve points are dragged on its plot (and a little round it) while its curve is unlocked.
FaceHover cvShaperHover (const FaceHoverAsk& ask)
{
    const auto& module = ask.module;
    return !module.bypassed && !ask.cableDragActive && !module.locks[1] &&
                   cvShaperPlotBounds (module.shaperWidth, module.shaperHeight).expanded (9.0f).contains (ask.local)
               ? FaceHover::display
               : FaceHover::none;
}

// Where the shaper's marker stands: its live input across, what it makes of it up.
void cvShaperLiveFacts (const Module&, const ModulePreviewRecord& record, LiveModuleFacts& facts)
{
    facts.shaperInput = {live::inputValue (record, positions::cv_shaper::input::in), live::outputValue (record, 0)};
}

// The descriptive labels call the VCA an amplifier.
const char* amplifierTitle (const Module&, PatchLabelStyle style)
{
    return style == PatchLabelStyle::descriptive ? "Amplifier" : nullptr;
}
} // namespace

void addUtilityFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::vca] = {.paint = &paintVcaDisplay, .liveAreas = &vcaLiveAreas};
    rows[kinds::slewGlide] = {&paintSlewDisplay};
    rows[kinds::cvShaper] = {.paint = &paintCvShaperDisplay,
                             .liveAreas = &cvShaperLiveAreas,
                             .press = &pressCurvePoint,
                             .live = {.addFacts = &cvShaperLiveFacts}};
    rows[kinds::cvShaper].hover = &cvShaperHover;
    rows[kinds::rectifier] = {&paintRectifierDisplay};
    rows[kinds::quantizer] = {
        .paint = &paintNoteLogicKindDisplay, .hitTest = &scaleKeyTargetAt, .liveAreas = &noteToolLiveAreas};
    rows[kinds::logicComparator] = {.paint = &paintNoteLogicKindDisplay, .liveAreas = &noteToolLiveAreas};
    rows[kinds::signalMath] = {&paintNoteLogicKindDisplay};
    // The Host's panel shows its plug-in's status and the latency readout.
    rows[kinds::host].live.statusLine = true;
    rows[kinds::tilt].liveAreas = &motionLiveAreas;
    rows[kinds::motion].liveAreas = &motionLiveAreas;
    rows[kinds::vca].controlLook = &vcaControlLook;
    rows[kinds::slewGlide].controlLook = &slewControlLook;
    rows[kinds::tilt].streams = &motionStreams;
    rows[kinds::motion].streams = &motionStreams;
    rows[kinds::quantizer].turn = &quantizerTurn;
    // A Text module is a note: its text well, no sockets and no bypass.
    rows[kinds::text].panel.form = FacePanel::Form::notes;
    rows[kinds::vca].panel.title = &amplifierTitle;
}
} // namespace tessivane
