// The one place that names every kind's face row: its display painter, hit test, state and live areas. A kind whose
// display is not drawn yet shows the general level meter in its display area; a test-equipment kind never does, its
// screen is its own.

#include "displays/CanvasDrawnFaces.h"
#include "displays/DisplayPainters.h"
#include "displays/EffectDisplays.h"
#include "displays/InstrumentFaces.h"
#include "displays/ModuleDisplays.h"
#include "displays/ResponseDisplays.h"
#include "displays/SampleDisplays.h"
#include "displays/UtilityDisplays.h"
#include "displays/VisualizerDisplay.h"

#include "faces/FaceControls.h"
#include "model/ModuleGeometry.h"

namespace tessivane
{
namespace
{
// Which parts of each face a change of its live record repaints; a kind not named here repaints its
// whole display area.
void addLiveAreas (FaceRowTable::Rows& rows) noexcept
{
    // Writes one field of each listed row and leaves the painter, hit test and state maker as they
    // are, so the rows must be filled before this runs. If a kind were listed in two calls, the
    // later one would win.
    const auto set = [&rows] (std::initializer_list<Kind> kinds, FaceRow::LiveAreas liveAreas)
    {
        for (const auto kind : kinds)
            rows[(size_t)kind].liveAreas = liveAreas;
    };
    // Meters, mixers and the note tools.
    set ({kinds::audioOutput, kinds::sidechainInput}, &outputMeterLiveAreas);
    // The audio input has live areas of its own but no painter of its own: makeRows leaves it with
    // the general segment meter.
    set ({kinds::audioInput}, &inputMeterLiveAreas);
    set ({kinds::mixer, kinds::advancedMixer, kinds::stereoMixer, kinds::stereoAdvancedMixer, kinds::passiveMixer},
         &mixerLiveAreas);
    // These two kinds also share one painter in makeRows, so the painter and the live areas can be
    // changed together for both.
    set ({kinds::cvMixer, kinds::xyMixer}, &controlMixerLiveAreas);
    // Two painters meet here: midiIn has its own, the other four use the note logic painter. The
    // remaining kinds of that painter, such as midiRange and clockUtilities, are not listed and
    // repaint their whole display area; randomNotes gets its own function below.
    set ({kinds::midiIn, kinds::quantizer, kinds::logicComparator, kinds::sampleHold, kinds::midiTranspose},
         &noteToolLiveAreas);
    set ({kinds::mpeControls}, &mpeControlsLiveAreas);
    set ({kinds::randomNotes}, &randomNotesLiveAreas);

    // Sources, envelopes and modulation.
    set ({kinds::oscillator}, &oscillatorLiveAreas);
    set ({kinds::complexOscillator}, &complexOscillatorLiveAreas);
    // One function serves three faces with different painters, so a change to it has to suit the
    // noise, the simple oscillator and the tape echo alike.
    set ({kinds::noise, kinds::simpleOscillator, kinds::tapeEcho}, &phaseLiveAreas);
    set ({kinds::wavetableOscillator}, &wavetableOscillatorLiveAreas);
    set ({kinds::adsrEnvelope}, &adsrLiveAreas);
    // The plain lfo kind is not set here, so it repaints its whole display area.
    set ({kinds::advancedLfo}, &advancedLfoLiveAreas);
    set ({kinds::vca}, &vcaLiveAreas);
    set ({kinds::cvShaper}, &cvShaperLiveAreas);
    set ({kinds::allPassFilter}, &allPassLiveAreas);

    // Sequencers and the faces the canvas draws itself.
    set ({kinds::pattern}, &patternLiveAreas);
    // Of the kinds in this group, only pattern and vuraradiz get a painter of their own in
    // makeRows. The others keep the general meter as their table painter, and just their live
    // areas are set.
    set ({kinds::stepSequencer}, &stepSequencerLiveAreas);
    set ({kinds::euclideanSequencer}, &euclideanLiveAreas);
    set ({kinds::vuraradiz}, &pinSequencerLiveAreas);
    set ({kinds::tilt, kinds::motion}, &motionLiveAreas);
    set ({kinds::bouncePad}, &bouncePadLiveAreas);
    set ({kinds::snapshotSwitch}, &snapshotSwitchLiveAreas);
    set ({kinds::external}, &externalLiveAreas);

    // Samples and grains.
    set ({kinds::samplePlayer}, &samplePlayerLiveAreas);
    set ({kinds::granularOscillator}, &granularOscillatorLiveAreas);
    set ({kinds::granularFx}, &granularFxLiveAreas);

    // Frequency responses and equalisers.
    set ({kinds::multimodeFilter}, &multimodeFilterLiveAreas);
    set ({kinds::ironVcf}, &ironFilterLiveAreas);
    // The first three share a state maker in makeRows; dropsVcf has its own painter and state
    // maker and joins them only for the live areas.
    set ({kinds::quadPeakFilter, kinds::combResonator, kinds::ladderFilter, kinds::dropsVcf}, &filterResponseLiveAreas);
    set ({kinds::wavetableFilter}, &wavetableFilterLiveAreas);
    set ({kinds::tenBandEq}, &graphicEqLiveAreas);
    set ({kinds::fourBandParametricEq}, &parametricEqLiveAreas);
    set ({kinds::tiltwerk}, &tiltwerkLiveAreas);
    set ({kinds::frequencyShifter}, &shifterLiveAreas);
    set ({kinds::pitchShifter}, &pitchShifterLiveAreas);

    // Effects, delays, reverbs and drums.
    set ({kinds::cassette}, &cassetteLiveAreas);
    set ({kinds::diode}, &diodeLiveAreas);
    set ({kinds::digitalDelay}, &digitalDelayLiveAreas);
    set ({kinds::feedbackDelay}, &feedbackDelayLiveAreas);
    set ({kinds::pitchRelay}, &pitchRelayLiveAreas);
    set ({kinds::limiter}, &limiterLiveAreas);
    set ({kinds::springReverb}, &springReverbLiveAreas);
    set ({kinds::hallReverb}, &hallReverbLiveAreas);
    set ({kinds::roomReverb}, &roomReverbLiveAreas);
    // The same four drums are listed again in makeRows, where they share painter, hit test and
    // state maker. A new drum has to be added to both lists.
    set ({kinds::kick, kinds::snare, kinds::glintra, kinds::clapper}, &drumLiveAreas);

    // Test equipment: the generator's and the filter's screens show their settings only.
    set ({kinds::trioGenerator203, kinds::filter3550}, &settingsInstrumentLiveAreas);
    set ({kinds::scope2}, &scopeLiveAreas);
    set ({kinds::analyzer2107}, &analyzerLiveAreas);
    set ({kinds::waveAnalyzer3581a}, &waveAnalyzerLiveAreas);
    // In makeRows the test equipment shares a single painter, so the live areas are what tells
    // these instruments apart in the table.
    set ({kinds::noiseGenerator1405, kinds::sineRandom1024, kinds::lockIn124a, kinds::geigerCounter},
         &instrumentLiveAreas);
}

// Fills the table in layers: a general default, then the rows of particular kinds, then the live
// areas and the controls. The order matters, because an assignment such as rows[x] = {...}
// replaces the whole row and resets the fields it does not name.
DisplayPainterTable::Rows makeRows() noexcept
{
    // Value-initialised, so a pointer that is not set later stays null. The lookups read null as
    // "this kind has none".
    DisplayPainterTable::Rows rows{};
    // Test equipment is skipped and its painter stays null until its own rows are set further
    // down. A test-equipment kind forgotten there would draw nothing, since paintModuleDisplay
    // returns on a null painter, instead of showing the meter.
    for (Kind kind = 0; kind < kinds::count; ++kind)
        if (!isTestEquipmentKind (kind))
            rows[(size_t)kind] = {&paintSegmentMeterDisplay};

    // Meters and output displays.
    rows[kinds::audioOutput] = {&paintOutputMeterDisplay};
    rows[kinds::sidechainInput] = {&paintOutputMeterDisplay};
    rows[kinds::audioMultiOut] = {&paintMultiOutDisplay};

    // Playing surfaces.
    rows[kinds::pads] = {&paintPadsDisplay<16>, &padTargetAt<16>};
    // Painter and hit test take the same pad count as template argument. With different counts,
    // the pad found under the pointer could differ from the pad drawn there.
    rows[kinds::pads8] = {&paintPadsDisplay<8>, &padTargetAt<8>};
    rows[kinds::pads4] = {&paintPadsDisplay<4>, &padTargetAt<4>};
    rows[kinds::gateButtons] = {&paintGateButtonsDisplay, &gateButtonTargetAt};

    // Sources and envelopes.
    rows[kinds::oscillator] = {.paint = &paintOscillatorDisplay, .drawsInLayers = true};
    // Naming the fields leaves the hit test and state maker null. The five rows that set
    // drawsInLayers use the same five painters that the drawsInLayers function compares against,
    // so both places must change together.
    rows[kinds::lfo] = {.paint = &paintLfoDisplay, .drawsInLayers = true};
    rows[kinds::simpleOscillator] = {&paintSimpleOscillatorDisplay};
    // Unnamed fields go in the order painter, hit test, state maker; the nullptr holds the place
    // of the hit test so that the maker lands in the third field.
    rows[kinds::complexOscillator] = {&paintComplexOscillatorDisplay, nullptr, &makeComplexOscillatorDisplayState};
    rows[kinds::noise] = {&paintNoiseDisplay};
    rows[kinds::adsrEnvelope] = {&paintAdsrDisplay};
    rows[kinds::dahdEnvelope] = {&paintAhdDisplay};

    // Signal processors.
    rows[kinds::vca] = {&paintVcaDisplay};
    rows[kinds::slewGlide] = {&paintSlewDisplay};
    rows[kinds::slopePair] = {&paintSlopePairDisplay};
    rows[kinds::decimator] = {&paintDecimatorDisplay};
    rows[kinds::diffuser] = {&paintDiffuserDisplay};
    rows[kinds::ringModulator] = {&paintRingModulatorDisplay};
    rows[kinds::envelopeFollower] = {&paintEnvelopeFollowerDisplay};
    rows[kinds::allPassFilter] = {&paintAllPassDisplay};
    rows[kinds::cvShaper] = {&paintCvShaperDisplay};

    // Note inputs.
    rows[kinds::midiIn] = {&paintMidiInDisplay};
    rows[kinds::arpeggiator] = {&paintArpeggiatorDisplay};
    rows[kinds::mpeControls] = {&paintMpeControlsDisplay};

    // Note and logic utilities.
    for (const auto kind : {kinds::quantizer, kinds::midiRange, kinds::randomNotes})
        rows[(size_t)kind] = {&paintNoteLogicKindDisplay, &scaleKeyTargetAt};
    // Same painter as the loop above, but without the scale key hit test, so displayTargetAt
    // returns -1 for these kinds.
    for (const auto kind : {kinds::clockUtilities, kinds::logicComparator, kinds::sampleHold, kinds::sequentialSwitch,
                            kinds::midiTranspose, kinds::signalMath, kinds::midiOut})
        rows[(size_t)kind] = {&paintNoteLogicKindDisplay};
    rows[kinds::rectifier] = {&paintRectifierDisplay};

    // Mixers and control mixers.
    for (const auto kind :
         {kinds::mixer, kinds::advancedMixer, kinds::stereoMixer, kinds::stereoAdvancedMixer, kinds::passiveMixer})
        rows[(size_t)kind] = {&paintMixerKindDisplay};
    rows[kinds::cvMixer] = {&paintControlMixerDisplay};
    rows[kinds::xyMixer] = {&paintControlMixerDisplay};

    // Modulation sources.
    rows[kinds::random] = {&paintRandomKindDisplay};
    rows[kinds::advancedLfo] = {&paintAdvancedLfoKindDisplay, nullptr, &makeAdvancedLfoDisplayState};
    rows[kinds::pattern] = {&paintPatternBuilderKindDisplay};

    // Samples and grains.
    rows[kinds::samplePlayer] = {&paintSamplePlayerKindDisplay};
    // One of the few rows with all three functions: it draws, answers hits and keeps display state
    // between paints.
    rows[kinds::granularOscillator] = {&paintGranularOscillatorKindDisplay, &granularTargetAt,
                                       &makeGranularDisplayState};
    rows[kinds::granularFx] = {&paintGranularFxKindDisplay};

    // Frequency responses.
    rows[kinds::multimodeFilter] = {
        .paint = &paintMultimodeFilterDisplay, .makeState = &makeFilterDisplayState, .drawsInLayers = true};
    rows[kinds::ironVcf] = {
        .paint = &paintIronFilterDisplay, .makeState = &makeFilterDisplayState, .drawsInLayers = true};
    // Three painters share one state maker, yet a module never carries state from one of these
    // kinds to another, because DisplayStates compares the kind and makes a new state when it
    // differs.
    rows[kinds::quadPeakFilter] = {&paintQuadPeakDisplay, nullptr, &makeQuadCombLadderDisplayState};
    rows[kinds::combResonator] = {&paintCombDisplay, nullptr, &makeQuadCombLadderDisplayState};
    rows[kinds::ladderFilter] = {&paintLadderDisplay, nullptr, &makeQuadCombLadderDisplayState};
    rows[kinds::dropsVcf] = {&paintWakeFilterDisplay, nullptr, &makeWakeFilterDisplayState};
    rows[kinds::wavetableOscillator] = {&paintWavetableOscillatorDisplay, nullptr,
                                        &makeWavetableOscillatorDisplayState};
    rows[kinds::wavetableFilter] = {&paintWavetableFilterDisplay, nullptr, &makeWavetableFilterDisplayState};
    rows[kinds::frequencyShifter] = {&paintFrequencyShifterDisplay};
    rows[kinds::pitchShifter] = {&paintPitchShifterDisplay};

    // Equalisers.
    rows[kinds::tenBandEq] = {&paintGraphicEqModuleDisplay, &graphicEqTargetAt, &makeGraphicEqDisplayState};
    rows[kinds::fourBandParametricEq] = {&paintParametricEqModuleDisplay, &parametricEqTargetAt,
                                         &makeParametricEqDisplayState};
    // Unlike the two equalisers above, this one has no hit test, so a hit on its display gives no
    // target.
    rows[kinds::tiltwerk] = {&paintTiltwerkModuleDisplay, nullptr, &makeTiltwerkDisplayState};

    // Effects, delays, reverbs, drums and the tape faces.
    rows[kinds::tapEcho] = {&paintTapEchoDisplay};
    rows[kinds::waveshaper] = {&paintWaveshaperDisplay, nullptr, &makeWaveshaperDisplayState};
    rows[kinds::phaser] = {&paintPhaserDisplay};
    rows[kinds::flanger] = {&paintFlangerDisplay};
    rows[kinds::resonator] = {&paintResonatorDisplay};
    rows[kinds::diode] = {&paintDiodeDisplay};
    rows[kinds::bbdEcho] = {&paintBbdEchoDisplay};
    rows[kinds::chorus] = {&paintChorusDisplay};
    rows[kinds::feedbackDelay] = {&paintFeedbackDelayDisplay};
    rows[kinds::digitalDelay] = {&paintDigitalDelayDisplay};
    // The four drums share all three functions, which therefore have to tell the kinds apart
    // themselves wherever the drums differ.
    for (const auto kind : {kinds::kick, kinds::snare, kinds::glintra, kinds::clapper})
        rows[(size_t)kind] = {&paintDrumKindDisplay, &drumTargetAt, &makeDrumDisplayState};
    rows[kinds::roomReverb] = {&paintRoomReverbKindDisplay};
    rows[kinds::hallReverb] = {&paintHallReverbKindDisplay};
    rows[kinds::springReverb] = {&paintSpringReverbKindDisplay, nullptr, &makeSpringReverbDisplayState};
    rows[kinds::limiter] = {&paintLimiterKindDisplay};
    rows[kinds::pitchRelay] = {&paintPitchRelayKindDisplay};
    rows[kinds::tapeEcho] = {.paint = &paintTapeEchoDisplay, .makeState = &makeEchoDisplayState, .drawsInLayers = true};
    rows[kinds::cassette] = {&paintCassetteKindDisplay, nullptr, &makeCassetteDisplayState};
    rows[kinds::vuraradiz] = {&paintPinSequencerDisplay};
    // Test equipment.
    for (const auto kind :
         {kinds::trioGenerator203, kinds::analyzer2107, kinds::filter3550, kinds::scope2, kinds::noiseGenerator1405,
          kinds::sineRandom1024, kinds::waveAnalyzer3581a, kinds::lockIn124a})
        rows[(size_t)kind] = {&paintTestEquipmentRow};
    // Kept out of the loop above because it needs a state maker besides the shared painter.
    rows[kinds::geigerCounter] = {&paintTestEquipmentRow, nullptr, &makeGeigerDisplayState};
    rows[kinds::visualizer] = {&paintVisualizerRow, nullptr, &makeVisualizerDisplayState};
    // Must come after the last row assignment, which would otherwise reset liveAreas. The same
    // holds for the controls filled in by the loop below.
    addLiveAreas (rows);
    // The hand-placed controls are the families' placers, which the canvas's headless geometry reads too.
    for (std::size_t kind = 0; kind < rows.size(); ++kind)
        rows[kind].controls = handPlacedControlsOf ((Kind)kind);
    return rows;
}
} // namespace

// The table is built on the first call and kept for the rest of the run. Initialisation of a local
// static is thread-safe in C++, and later calls return the same object, so callers may hold the
// reference.
const FaceRowTable& faceRows() noexcept
{
    // A kind outside the catalogue shows the frame and the general meter, as a kind without a display
    // of its own does.
    static const FaceRowTable table{makeRows(), {&paintSegmentMeterDisplay}};
    return table;
}
} // namespace tessivane
