// The sample kinds' face rows: the sample player's waveform and the granular oscillator's grains, each
// with the presses of its face.

#include "faces/samples/ui/SampleDisplays.h"
#include "faces/samples/ui/SampleFaceGestures.h"
#include "faces/ui/FamilyFaceRows.h"

namespace tessivane
{
void addSampleFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::samplePlayer] = {
        .paint = &paintSamplePlayerKindDisplay, .liveAreas = &samplePlayerLiveAreas, .press = &pressSamplePlayerFace};
    rows[kinds::granularOscillator] = {.paint = &paintGranularOscillatorKindDisplay,
                                       .hitTest = &granularTargetAt,
                                       .makeState = &makeGranularDisplayState,
                                       .liveAreas = &granularOscillatorLiveAreas,
                                       .press = &pressGranularFace};
}
} // namespace tessivane
