// The effects' face rows: distortion, modulation and delay plots, the shifters' spectra, the tape faces
// and the effect half of the grains.

#include "faces/ui/EffectDisplays.h"
#include "faces/ui/FamilyFaceRows.h"
#include "faces/ui/ModuleDisplays.h"
#include "faces/ui/ResponseDisplays.h"
#include "faces/samples/ui/SampleDisplays.h"

namespace tessivane
{
void addEffectFaceRows (FaceRowTable::Rows& rows) noexcept
{
    // The decimator's plot and its neighbours.
    rows[kinds::decimator] = {&paintDecimatorDisplay};
    rows[kinds::ringModulator] = {&paintRingModulatorDisplay};
    rows[kinds::envelopeFollower] = {&paintEnvelopeFollowerDisplay};

    // Distortion, modulation and delay.
    rows[kinds::tapEcho] = {&paintTapEchoDisplay};
    rows[kinds::waveshaper] = {&paintWaveshaperDisplay, nullptr, &makeWaveshaperDisplayState};
    rows[kinds::phaser] = {&paintPhaserDisplay};
    rows[kinds::flanger] = {&paintFlangerDisplay};
    rows[kinds::diode] = {.paint = &paintDiodeDisplay, .liveAreas = &diodeLiveAreas};
    rows[kinds::bbdEcho] = {&paintBbdEchoDisplay};
    rows[kinds::chorus] = {&paintChorusDisplay};
    rows[kinds::feedbackDelay] = {.paint = &paintFeedbackDelayDisplay, .liveAreas = &feedbackDelayLiveAreas};
    rows[kinds::digitalDelay] = {.paint = &paintDigitalDelayDisplay, .liveAreas = &digitalDelayLiveAreas};
    rows[kinds::limiter] = {.paint = &paintLimiterKindDisplay, .liveAreas = &limiterLiveAreas};
    rows[kinds::pitchRelay] = {.paint = &paintPitchRelayKindDisplay, .liveAreas = &pitchRelayLiveAreas};

    // The shifters' input and output spectra.
    rows[kinds::frequencyShifter] = {.paint = &paintFrequencyShifterDisplay, .liveAreas = &shifterLiveAreas};
    rows[kinds::pitchShifter] = {.paint = &paintPitchShifterDisplay, .liveAreas = &pitchShifterLiveAreas};

    // The tape faces: the echo's reels follow the phase of its wow.
    rows[kinds::tapeEcho] = {.paint = &paintTapeEchoDisplay,
                             .makeState = &makeEchoDisplayState,
                             .liveAreas = &phaseLiveAreas,
                             .drawsInLayers = true};
    rows[kinds::cassette] = {.paint = &paintCassetteKindDisplay,
                             .makeState = &makeCassetteDisplayState,
                             .liveAreas = &cassetteLiveAreas};

    rows[kinds::granularFx] = {.paint = &paintGranularFxKindDisplay, .liveAreas = &granularFxLiveAreas};
}
} // namespace tessivane
