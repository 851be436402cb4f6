// The sample kinds' face rows: the sample player's waveform and the granular oscillator's grains, each
// with the presses of its face.

#include "canvas/geometry/LiveModuleFacts.h"
#include "displays/ControlLook.h"
#include "displays/FaceStreams.h"
#include "displays/LiveModuleData.h"
#include "faces/samples/ui/SampleDisplays.h"
#include "faces/samples/ui/SampleFaceGestures.h"
#include "faces/ui/FamilyFaceRows.h"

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
} // namespace

void addSampleFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::samplePlayer] = {.paint = &paintSamplePlayerKindDisplay,
                                 .liveAreas = &samplePlayerLiveAreas,
                                 .press = &pressSamplePlayerFace,
                                 .live = {.addFacts = &samplePlayerLiveFacts}};
    rows[kinds::granularOscillator] = {.paint = &paintGranularOscillatorKindDisplay,
                                       .hitTest = &granularTargetAt,
                                       .makeState = &makeGranularDisplayState,
                                       .liveAreas = &granularOscillatorLiveAreas,
                                       .press = &pressGranularFace};
    rows[kinds::samplePlayer].controlLook = &samplePlayerControlLook;
    rows[kinds::granularOscillator].streams = &granularOscillatorStreams;
}
} // namespace tessivane
