// The one place that names the kinds whose controls are placed by hand; their placers sit in their
// families' folders.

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
using Placers = std::array<HandPlacedControls, (std::size_t)kinds::count>;

Placers makePlacers() noexcept
{
    Placers placers{};
    const auto set = [&placers] (Kind kind, HandPlacedControls placer) { placers[(std::size_t)kind] = placer; };

    set (kinds::midiIn, &midiInControls);
    set (kinds::midiRange, &midiRangeControls);

    set (kinds::stepSequencer, &stepSequencerControls);
    set (kinds::euclideanSequencer, &euclideanControls);
    set (kinds::arpeggiator, &arpeggiatorControls);
    set (kinds::randomNotes, &randomNotesControls);
    set (kinds::vuraradiz, &pinSequencerControls);
    set (kinds::pattern, &patternControls);
    set (kinds::clockUtilities, &clockUtilitiesControls);

    set (kinds::tapEcho, &tapEchoControls);
    set (kinds::tapeEcho, &tapeEchoControls);
    set (kinds::cassette, &cassetteControls);
    set (kinds::diode, &diodeControls);
    set (kinds::chorus, &chorusControls);
    set (kinds::waveshaper, &waveshaperControls);
    set (kinds::phaser, &phaserControls);
    set (kinds::decimator, &clockedEffectControls);
    set (kinds::ringModulator, &clockedEffectControls);
    set (kinds::flanger, &flangerControls);
    set (kinds::bbdEcho, &bbdEchoControls);
    set (kinds::feedbackDelay, &feedbackDelayControls);
    set (kinds::pitchShifter, &pitchShifterControls);
    set (kinds::pitchRelay, &pitchRelayControls);
    set (kinds::digitalDelay, &digitalDelayControls);

    set (kinds::slopePair, &slopePairControls);
    set (kinds::lfo, &lfoControls);
    set (kinds::random, &randomControls);
    set (kinds::advancedLfo, &advancedLfoControls);

    set (kinds::quantizer, &quantizerControls);
    set (kinds::vca, &vcaControls);
    set (kinds::slewGlide, &slewGlideControls);
    set (kinds::rectifier, &rectifierControls);
    set (kinds::bassMono, &bassMonoControls);
    set (kinds::cvShaper, &cvShaperControls);
    set (kinds::signalMath, &signalMathControls);

    set (kinds::gateButtons, &gateButtonControls);
    set (kinds::pads4, &padsInTwoColumnsControls);
    set (kinds::pads, &padsInFourColumnsControls);
    set (kinds::pads8, &padsInFourColumnsControls);
    set (kinds::snapshotSwitch, &snapshotSwitchControls);

    set (kinds::mixer, &singleRowMixerControls);
    set (kinds::stereoMixer, &singleRowMixerControls);
    set (kinds::advancedMixer, &twoRowMixerControls);
    set (kinds::stereoAdvancedMixer, &twoRowMixerControls);
    set (kinds::cvMixer, &cvMixerControls);
    set (kinds::sequentialSwitch, &sequentialSwitchControls);
    set (kinds::sidechainInput, &sidechainInputControls);
    set (kinds::audioMultiOut, &audioMultiOutControls);

    set (kinds::tenBandEq, &graphicEqControls);
    set (kinds::fourBandParametricEq, &parametricEqControls);
    set (kinds::tiltwerk, &tiltwerkControls);

    set (kinds::trioGenerator203, &generator203Controls);
    set (kinds::analyzer2107, &analyzer2107Controls);
    set (kinds::scope2, &scope2Controls);
    set (kinds::noiseGenerator1405, &noiseGenerator1405Controls);
    set (kinds::sineRandom1024, &sineRandom1024Controls);
    set (kinds::waveAnalyzer3581a, &waveAnalyzer3581aControls);
    set (kinds::lockIn124a, &lockIn124aControls);
    set (kinds::geigerCounter, &geigerCounterControls);
    set (kinds::visualizer, &visualizerControls);

    set (kinds::filter3550, &filter3550Controls);
    set (kinds::quadPeakFilter, &quadPeakFilterControls);

    set (kinds::oscillator, &oscillatorControls);
    set (kinds::complexOscillator, &complexOscillatorControls);

    set (kinds::adsrEnvelope, &adsrEnvelopeControls);
    set (kinds::dahdEnvelope, &dahdEnvelopeControls);

    set (kinds::samplePlayer, &samplePlayerControls);

    set (kinds::resonator, &resonatorControls);
    set (kinds::springReverb, &springReverbControls);
    return placers;
}
} // namespace

HandPlacedControls handPlacedControlsOf (Kind kind) noexcept
{
    static const Placers placers = makePlacers();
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
