// The routing kinds' face rows: the audio ports' meters, the mixers (the XY Mixer's pad dragged on its
// face), the sequential switch and the External module the canvas draws itself.

#include "ui/displays/ControlLook.h"
#include "ui/displays/FaceStreams.h"
#include "ui/faces/CanvasDrawnFaces.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/midi/MidiDisplays.h"
#include "ui/faces/routing/RoutingDisplays.h"
#include "ui/faces/routing/XyPadGesture.h"

namespace tessivane
{
namespace
{
// The sequential switch's direction is an icon switch.
ControlLook sequentialSwitchControlLook (int control)
{
    return control == 1 ? ControlLook{.options = ControlLook::Options::icons} : ControlLook{};
}

// An External module shows no live display.
std::int32_t noStreams (const FaceStreamAsk&)
{
    return 0;
}
// The descriptive labels call the CV Mixer what it mixes.
const char* controlMixerTitle (const Module&, PatchLabelStyle style)
{
    return style == PatchLabelStyle::descriptive ? "Control Mixer" : nullptr;
}
} // namespace

void addRoutingFaceRows (FaceRowTable::Rows& rows) noexcept
{
    // The output kinds and the sidechain input show the bus meters the engine reports for them; the
    // Audio Output's follow the processor's bypass level, and the Multi Out's channels are held too.
    rows[kinds::audioOutput] = {.paint = &paintOutputMeterDisplay,
                                .liveAreas = &outputMeterLiveAreas,
                                .live = {.meters = FaceLiveRules::Meters::gatedBus}};
    rows[kinds::sidechainInput] = {.paint = &paintOutputMeterDisplay,
                                   .liveAreas = &outputMeterLiveAreas,
                                   .live = {.meters = FaceLiveRules::Meters::bus}};
    rows[kinds::audioInput].liveAreas = &inputMeterLiveAreas;
    rows[kinds::audioMultiOut] = {.paint = &paintMultiOutDisplay,
                                  .live = {.meters = FaceLiveRules::Meters::busChannels}};
    setFaceRows (
        rows, {kinds::mixer, kinds::advancedMixer, kinds::stereoMixer, kinds::stereoAdvancedMixer, kinds::passiveMixer},
        {.paint = &paintMixerKindDisplay, .liveAreas = &mixerLiveAreas});
    rows[kinds::cvMixer] = {.paint = &paintControlMixerDisplay, .liveAreas = &controlMixerLiveAreas};
    rows[kinds::xyMixer] = {
        .paint = &paintControlMixerDisplay, .liveAreas = &controlMixerLiveAreas, .press = &pressXyPad};
    rows[kinds::sequentialSwitch] = {&paintNoteLogicKindDisplay};
    rows[kinds::external].liveAreas = &externalLiveAreas;
    rows[kinds::external].live.snapshots = FaceLiveRules::Snapshots::values;
    rows[kinds::sequentialSwitch].controlLook = &sequentialSwitchControlLook;
    rows[kinds::external].streams = &noStreams;
    // A hosted plug-in's panel shows its well and status, an External module's its status: both change
    // with state the panel image cannot see.
    rows[kinds::host].panel = {.form = FacePanel::Form::hostedPlugin, .paintedDirectly = true};
    rows[kinds::external].panel = {.form = FacePanel::Form::external, .paintedDirectly = true};
    rows[kinds::cvMixer].panel.title = &controlMixerTitle;
}
} // namespace tessivane
