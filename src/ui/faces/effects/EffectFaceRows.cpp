// The effects' face rows: distortion, modulation and delay plots, the shifters' spectra, the tape faces
// and the effect half of the grains.

#include "ui/displays/ControlLook.h"
#include "ui/displays/FaceStreams.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/effects/EffectDisplays.h"
#include "ui/faces/effects/ShifterDisplays.h"
#include "ui/faces/oscillators/OscillatorDisplays.h"
#include "ui/faces/samples/SampleDisplays.h"

namespace tessivane
{
namespace
{
// The Pitch Shifter's shift caption sits on its own cell and its mode reads as the time it costs; the
// Feedback Delay's time range follows the engine's rate; the Cassette's choices wear its tape colours; the
// Ring Modulator's shape and the Envelope Follower's detector are icon switches.
ControlLook pitchShifterControlLook (int control)
{
    if (control == 2)
        return {.caption = "Shift", .captionOnCell = true};
    if (control == 4)
        return {.widget = ControlLook::Widget::processingReadout};
    return {};
}

constexpr std::uint32_t cassetteOptionColours[]{0xff8cc7c6, 0xffe6aa73, 0xffc6bda8};

ControlLook cassetteControlLook (int)
{
    return {.optionColours = cassetteOptionColours};
}

// The Tap Echo's taps show their values in place, not in a touch readout.
ControlLook tapEchoControlLook (int control)
{
    return {.touchReadout = control <= 7};
}

ControlLook ringModulatorControlLook (int control)
{
    return control == 2 ? ControlLook{.options = ControlLook::Options::icons} : ControlLook{};
}

ControlLook envelopeFollowerControlLook (int control)
{
    return control == 5 ? ControlLook{.options = ControlLook::Options::icons} : ControlLook{};
}

// The Tap Echo's tap levels are drawn as bars, not turned: the wheel zooms over them.
ControlTurn tapEchoTurn (int control)
{
    return {.wheelPasses = control >= 8 && control <= 23};
}

// The grain cloud over the buffer, while it is in view.
std::int32_t granularFxStreams (const FaceStreamAsk& ask)
{
    return faceStreams::panel | (ask.view.visible ({12.0f, 48.0f, 488.0f, 148.0f}) ? faceStreams::grains : 0);
}
} // namespace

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
                             .liveAreas = &tapeEchoLiveAreas,
                             .drawsInLayers = true};
    rows[kinds::cassette] = {
        .paint = &paintCassetteKindDisplay, .makeState = &makeCassetteDisplayState, .liveAreas = &cassetteLiveAreas};

    rows[kinds::granularFx] = {
        .paint = &paintGranularFxKindDisplay, .liveAreas = &granularFxLiveAreas, .live = {.grainsFillDisplay = true}};
    rows[kinds::pitchShifter].controlLook = &pitchShifterControlLook;
    rows[kinds::cassette].controlLook = &cassetteControlLook;
    rows[kinds::ringModulator].controlLook = &ringModulatorControlLook;
    rows[kinds::tapEcho].controlLook = &tapEchoControlLook;
    rows[kinds::tapEcho].turn = &tapEchoTurn;
    rows[kinds::envelopeFollower].controlLook = &envelopeFollowerControlLook;
    rows[kinds::granularFx].streams = &granularFxStreams;
    // The tape machines' pictures are costly: drawn only where a paint's dirty area reaches them.
    for (const auto kind : {kinds::cassette, kinds::tapeEcho})
        rows[(std::size_t)kind].panel.displayOnlyWhereDirty = true;
}
} // namespace tessivane
