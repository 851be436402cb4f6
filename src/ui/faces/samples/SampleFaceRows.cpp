// The sample kinds' face rows: the sample player's waveform and the granular oscillator's grains, each
// with the presses of its face.

#include "canvasgeometry/LiveModuleFacts.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/KindPositions.h"
#include "ui/displays/ControlLook.h"
#include "ui/displays/FaceStreams.h"
#include "ui/displays/LiveModuleData.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/samples/SampleDisplays.h"
#include "ui/faces/samples/SampleFaceGestures.h"

namespace tessivane
{
namespace
{
// The sample player's loop modes are pictures.
ControlLook samplePlayerControlLook (int control)
{
    return control == 2 ? ControlLook{.options = ControlLook::Options::loopModes} : ControlLook{};
}

// The grain cloud over the sample, while it is in view.
std::int32_t granularOscillatorStreams (const FaceStreamAsk& ask)
{
    return faceStreams::panel | (ask.view.visible ({14.0f, 54.0f, 452.0f, 276.0f}) ? faceStreams::grains : 0);
}

// The sample player's controls show whether it plays.
void samplePlayerLiveFacts (const Module&, const ModulePreviewRecord& record, LiveModuleFacts& facts)
{
    facts.playing = live::stage (record) == 1;
}

// The sample's waveform and its trim handles are dragged sideways once a sample is loaded.
FaceHover samplePlayerHover (const FaceHoverAsk& ask)
{
    const auto& module = ask.module;
    namespace parameter = positions::sample_player::parameter;
    if (module.bypassed || ask.cableDragActive || module.sampleData == nullptr)
        return FaceHover::none;
    return samplePlayerWaveArea().contains (ask.local) || trimHandleAt (ask.local, module.parameters[parameter::start],
                                                                        module.parameters[parameter::end]) != -1
               ? FaceHover::horizontal
               : FaceHover::none;
}

// The play position is dragged sideways, the pan spread up and down.
FaceHover granularHover (const FaceHoverAsk& ask)
{
    DisplayCanvasFacts facts;
    facts.cableDragActive = ask.cableDragActive;
    const auto& module = ask.module;
    const auto target = granularPositionAt (
        module, ask.local, module.parameters[positions::granular_oscillator::parameter::position], facts);
    if (target == granular_part::spread)
        return FaceHover::vertical;
    return target != granular_part::none ? FaceHover::horizontal : FaceHover::none;
}
} // namespace

void addSampleFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::samplePlayer] = {.paint = &paintSamplePlayerKindDisplay,
                                 .liveAreas = &samplePlayerLiveAreas,
                                 .press = &pressSamplePlayerFace,
                                 .live = {.addFacts = &samplePlayerLiveFacts},
                                 .hover = &samplePlayerHover};
    rows[kinds::granularOscillator] = {.paint = &paintGranularOscillatorKindDisplay,
                                       .hitTest = &granularTargetAt,
                                       .makeState = &makeGranularDisplayState,
                                       .liveAreas = &granularOscillatorLiveAreas,
                                       .press = &pressGranularFace,
                                       .hover = &granularHover};
    rows[kinds::samplePlayer].controlLook = &samplePlayerControlLook;
    rows[kinds::granularOscillator].streams = &granularOscillatorStreams;
}
} // namespace tessivane
