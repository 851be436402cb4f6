/*
 * Builds the help content for a module kind: a heading, a one-paragraph summary, and a list of
 * example patches with the cable each one needs. The content lives in constant tables that are
 * scanned from the front on each call, so nothing is cached and there is no order of calls to
 * keep. suggestions() gathers the rows for a kind, swaps some of them in the effect edition, sorts
 * them and may add a whole-voice entry. A title is both the text shown and the key that finds its
 * explanation, so the tables and the literals in the functions have to agree byte for byte.
 */
#include "browser/library/ModuleHelp.h"

#include "browser/library/ModuleBrowserCatalogue.h"
#include "catalogue/DefinitionLookup.h"
#include "faces/HelpSuggestions.h"
#include "model/VoicePlan.h"

#include <algorithm>
#include <cstring>

namespace tessivane::ui
{
namespace
{
// Pairs a kind with summary text that takes precedence over the description in the module's
// definition. A kind without such a pair is normal and falls through to that description in
// summary().
struct KindSummary
{
    // The search key. summary() stops at the first row whose kind is equal, so a second row for
    // the same kind would never be reached.
    Kind kind;
    // UTF-8 text that is decoded when summary() returns it. It points at a string literal, which
    // lasts for the whole run, so the row owns nothing and needs no clean-up.
    const char* text;
};

// A suggestion as the help lists it for `kind`.
using StoredSuggestion = HelpSuggestionRow;

// The explanation of a title; `kind` -1 holds for every kind, else only for that one.
struct TitledExplanation
{
    // Matched by content through sameText(), never by address, against the title that
    // makeSuggestion() was given. This copy is a key and isn't displayed itself, so a difference
    // in case, spacing or apostrophe leaves the suggestion visible but without its explanation.
    const char* title;
    // The lookup tests for any value below zero, not for -1 alone, when it looks for a general
    // row. An exact match on the kind beats a general row wherever the two stand in the table.
    Kind kind;
    // UTF-8 as well: some rows spell a typographic apostrophe as the three escaped bytes e2 80 99.
    // A hex escape in C++ takes in every hex digit that follows it, so the letter after those
    // bytes matters. The "s" used here ends the escape, while a letter from a to f or a digit
    // would be swallowed and would need the literal to be split.
    const char* text;
};

// Kinds whose help summary differs from the description in their definition. kinds::noise has no
// row, for example, so its help shows the definition's text. The order of the rows has no effect
// while each kind appears once. summary() isn't told the edition, so a text here reads the same in
// all of them and has to make sense in each.
const KindSummary ownSummaries[] = {
    {kinds::midiIn, "Turn notes from your keyboard or DAW into signals that other modules can use."},
    {kinds::oscillator, "Generate a steady tone. Change Wave to hear a different timbre."},
    {kinds::multimodeFilter, "Shape a sound by turning down parts of its frequency range."},
    {kinds::vca, "Shape volume with a control signal. Gain runs from silence to 200%, with unity at the centre. Use % or dB to choose how gain is shown."},
    {kinds::lfo, "Make a repeating control signal. Rate sets the speed and Amount sets how far it moves the destination."},
    {kinds::audioOutput, "Send audio from the rack to your DAW or audio device. The meters show the level leaving the rack."},
    {kinds::dahdEnvelope, "Shape a burst of sound. A short trigger starts a complete Delay, Attack, Hold and Decay cycle."},
    {kinds::simpleOscillator, "Generate four wave shapes at once. Each shape has its own socket."},
    {kinds::quantizer, "Snap incoming notes or control voltages to a scale. Root sets its starting note."},
    {kinds::sequentialSwitch, "Switch between signals. Drag the orange corner to expand from four inputs to sixteen. Advance with a clock or choose an input directly with Select."},
    {kinds::midiRange, "Split your keyboard by pitch or velocity. Filter rejects notes outside the range and Limit moves them to its edges."},
    {kinds::randomNotes, "Generate a new note on each clock tick. Set the pitch range, choose allowed keys and use Silence to add rests."},
    {kinds::audioInput, "Bring stereo audio from the main track into a Tessivane FX rack."},
    {kinds::snapshotSwitch, "Save variations in the Snapshots sidebar. Click a snapshot button, send a rising gate to its numbered TRIG input, or use 0 to 1 CV at SELECT to scan the saved snapshots. Set Morph Time to glide between the saved parameter values."},
};

// Columns run: the kind whose help shows the row, the title, the source kind with its one or two
// sockets, then the destination kind with its one or two sockets. nullptr in a second socket means
// a single cable. Sockets pair up by position, so "OUT", "OUT" to "L", "R" feeds one mono output
// to both channels. A patch that belongs in the help of both its ends needs two rows: "Send the
// tone to the amplifier" stands under the oscillator and under the VCA. Rows of one kind appear in
// table order, apart from the later sort that moves stereo pairs back.
const StoredSuggestion storedSuggestions[] = {
    {kinds::midiIn, "Play the oscillator from your keyboard", kinds::midiIn, "NOTE", nullptr, kinds::oscillator, "PITCH", nullptr},
    {kinds::midiIn, "Start the envelope with a key", kinds::midiIn, "GATE", nullptr, kinds::adsrEnvelope, "GATE", nullptr},
    {kinds::midiIn, "Use the mod wheel for brightness", kinds::midiIn, "MOD", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::oscillator, "Play the oscillator from your keyboard", kinds::midiIn, "NOTE", nullptr, kinds::oscillator, "PITCH", nullptr},
    {kinds::oscillator, "Send the tone to the amplifier", kinds::oscillator, "OUT", nullptr, kinds::vca, "L", nullptr},
    {kinds::oscillator, "Animate pulse width", kinds::lfo, "MIX", nullptr, kinds::oscillator, "PWM", nullptr},
    {kinds::oscillator, "Add harmonics with phase modulation", kinds::simpleOscillator, "SIN", nullptr, kinds::oscillator, "PM", nullptr},
    {kinds::multimodeFilter, "Filter an oscillator", kinds::oscillator, "OUT", nullptr, kinds::multimodeFilter, "L", nullptr},
    {kinds::multimodeFilter, "Sweep the filter", kinds::lfo, "MIX", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::multimodeFilter, "Shape the filtered tone\xe2\x80\x99s volume", kinds::multimodeFilter, "L", nullptr, kinds::vca, "L", nullptr},
    {kinds::multimodeFilter, "Brighten each note", kinds::adsrEnvelope, "ENV", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::multimodeFilter, "Pulse the resonance", kinds::lfo, "MIX", nullptr, kinds::multimodeFilter, "RES", nullptr},
    {kinds::multimodeFilter, "Listen through both speakers", kinds::multimodeFilter, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::vca, "Send the tone to the amplifier", kinds::oscillator, "OUT", nullptr, kinds::vca, "L", nullptr},
    {kinds::vca, "Shape the volume of each note", kinds::adsrEnvelope, "ENV", nullptr, kinds::vca, "CV", nullptr},
    {kinds::vca, "Listen to the amplified voice", kinds::vca, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::adsrEnvelope, "Start the envelope with a key", kinds::midiIn, "GATE", nullptr, kinds::adsrEnvelope, "GATE", nullptr},
    {kinds::adsrEnvelope, "Shape the volume of each note", kinds::adsrEnvelope, "ENV", nullptr, kinds::vca, "CV", nullptr},
    {kinds::adsrEnvelope, "Brighten each note", kinds::adsrEnvelope, "ENV", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::lfo, "Sweep the filter", kinds::lfo, "MIX", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::lfo, "Restart the wave on a note", kinds::midiIn, "TRIG", nullptr, kinds::lfo, "RESET", nullptr},
    {kinds::lfo, "See the modulation wave", kinds::lfo, "MIX", nullptr, kinds::visualizer, "A", nullptr},
    {kinds::noise, "Carve a band out of noise", kinds::noise, "OUT", nullptr, kinds::multimodeFilter, "L", nullptr},
    {kinds::noise, "Listen through both speakers", kinds::noise, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::mixer, "Mix an oscillator", kinds::oscillator, "OUT", nullptr, kinds::mixer, "A", nullptr},
    {kinds::mixer, "Shape strip A with an envelope", kinds::adsrEnvelope, "ENV", nullptr, kinds::mixer, "CV A", nullptr},
    {kinds::mixer, "Listen through both speakers", kinds::mixer, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::tapeEcho, "Echo a clap", kinds::clapper, "OUT", nullptr, kinds::tapeEcho, "L", nullptr},
    {kinds::tapeEcho, "Wobble the tape speed", kinds::lfo, "MIX", nullptr, kinds::tapeEcho, "TIME", nullptr},
    {kinds::tapeEcho, "Listen through both speakers", kinds::tapeEcho, "L", "L", kinds::audioOutput, "L", "R"},
    {kinds::audioOutput, "Pan the output", kinds::lfo, "MIX", nullptr, kinds::audioOutput, "PAN", nullptr},
    {kinds::audioOutput, "Listen to the amplified voice", kinds::vca, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::stepSequencer, "Play the pattern on an oscillator", kinds::stepSequencer, "NOTE", nullptr, kinds::oscillator, "PITCH", nullptr},
    {kinds::stepSequencer, "Shape each step with an envelope", kinds::stepSequencer, "GATE", nullptr, kinds::adsrEnvelope, "GATE", nullptr},
    {kinds::stepSequencer, "Set the pace with an external clock", kinds::clockUtilities, "OUT", nullptr, kinds::stepSequencer, "CLOCK", nullptr},
    {kinds::stepSequencer, "Transpose the pattern from a keyboard", kinds::midiIn, "NOTE", nullptr, kinds::stepSequencer, "PITCH", nullptr},
    {kinds::stepSequencer, "Send notes and gates as MIDI", kinds::stepSequencer, "NOTE", "GATE", kinds::midiOut, "PITCH", "GATE"},
    {kinds::euclideanSequencer, "Play the pattern on an oscillator", kinds::euclideanSequencer, "NOTE", nullptr, kinds::oscillator, "PITCH", nullptr},
    {kinds::euclideanSequencer, "Shape each step with an envelope", kinds::euclideanSequencer, "GATE", nullptr, kinds::adsrEnvelope, "GATE", nullptr},
    {kinds::euclideanSequencer, "Set the pace with an external clock", kinds::clockUtilities, "OUT", nullptr, kinds::euclideanSequencer, "CLOCK", nullptr},
    {kinds::euclideanSequencer, "Transpose the pattern from a keyboard", kinds::midiIn, "NOTE", nullptr, kinds::euclideanSequencer, "PITCH", nullptr},
    {kinds::euclideanSequencer, "Send notes and gates as MIDI", kinds::euclideanSequencer, "NOTE", "GATE", kinds::midiOut, "PITCH", "GATE"},
    {kinds::samplePlayer, "Vary the sample start", kinds::random, "STEP", nullptr, kinds::samplePlayer, "POS", nullptr},
    {kinds::samplePlayer, "Play a sample from the keyboard", kinds::midiIn, "NOTE", "TRIG", kinds::samplePlayer, "PITCH", "TRIG"},
    {kinds::samplePlayer, "Listen through both speakers", kinds::samplePlayer, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::quadPeakFilter, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::quadPeakFilter, "L", nullptr},
    {kinds::quadPeakFilter, "Sweep the four peaks", kinds::lfo, "MIX", nullptr, kinds::quadPeakFilter, "FREQ", nullptr},
    {kinds::quadPeakFilter, "Listen through both speakers", kinds::quadPeakFilter, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::combResonator, "Play a plucked comb from MIDI", kinds::midiIn, "NOTE", "TRIG", kinds::combResonator, "PITCH", "PING"},
    {kinds::combResonator, "Listen through both speakers", kinds::combResonator, "WET L", "WET R", kinds::audioOutput, "L", "R"},
    {kinds::tapEcho, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::tapEcho, "L", nullptr},
    {kinds::tapEcho, "Move the echo taps", kinds::lfo, "MIX", nullptr, kinds::tapEcho, "TIME", nullptr},
    {kinds::tapEcho, "Listen through both speakers", kinds::tapEcho, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::waveshaper, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::waveshaper, "L", nullptr},
    {kinds::waveshaper, "Animate the folds", kinds::lfo, "MIX", nullptr, kinds::waveshaper, "FOLD", nullptr},
    {kinds::waveshaper, "Listen through both speakers", kinds::waveshaper, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::phaser, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::phaser, "L", nullptr},
    {kinds::phaser, "Vary the phase sweep", kinds::lfo, "MIX", nullptr, kinds::phaser, "DEPTH", nullptr},
    {kinds::phaser, "Listen through both speakers", kinds::phaser, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::random, "Clock the random steps", kinds::clockUtilities, "OUT", nullptr, kinds::random, "CLK", nullptr},
    {kinds::random, "Glide the filter at random", kinds::random, "FLOW", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::advancedLfo, "Draw a filter sweep", kinds::advancedLfo, "MIX", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::advancedLfo, "Restart the drawing on a note", kinds::midiIn, "TRIG", nullptr, kinds::advancedLfo, "RESET", nullptr},
    {kinds::decimator, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::decimator, "L", nullptr},
    {kinds::decimator, "Step between bit depths", kinds::random, "STEP", nullptr, kinds::decimator, "BITS", nullptr},
    {kinds::decimator, "Listen through both speakers", kinds::decimator, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::diffuser, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::diffuser, "L", nullptr},
    {kinds::diffuser, "Hold a reverb tail", kinds::gateButtons, "G1", nullptr, kinds::diffuser, "FREEZE", nullptr},
    {kinds::diffuser, "Listen through both speakers", kinds::diffuser, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::ringModulator, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::ringModulator, "L", nullptr},
    {kinds::ringModulator, "Use a sine carrier", kinds::simpleOscillator, "SIN", nullptr, kinds::ringModulator, "CARRIER", nullptr},
    {kinds::ringModulator, "Listen through both speakers", kinds::ringModulator, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::envelopeFollower, "Open a filter with loudness", kinds::envelopeFollower, "ENV", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::envelopeFollower, "Follow the sidechain level", kinds::sidechainInput, "L", "R", kinds::envelopeFollower, "L", "R"},
    {kinds::slopePair, "Trigger contour A", kinds::midiIn, "TRIG", nullptr, kinds::slopePair, "TRIG A", nullptr},
    {kinds::slopePair, "Sweep with both contours", kinds::slopePair, "COMB", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::ironVcf, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::ironVcf, "L", nullptr},
    {kinds::ironVcf, "Ping the filter", kinds::euclideanSequencer, "GATE", nullptr, kinds::ironVcf, "PING", nullptr},
    {kinds::ironVcf, "Listen through both speakers", kinds::ironVcf, "LP L", "LP R", kinds::audioOutput, "L", "R"},
    {kinds::advancedMixer, "Mix an oscillator", kinds::oscillator, "OUT", nullptr, kinds::advancedMixer, "A", nullptr},
    {kinds::advancedMixer, "Pan strip A", kinds::lfo, "MIX", nullptr, kinds::advancedMixer, "PAN A", nullptr},
    {kinds::advancedMixer, "Listen through both speakers", kinds::advancedMixer, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::cvMixer, "Set the LFO depth on A", kinds::lfo, "MIX", nullptr, kinds::cvMixer, "A", nullptr},
    {kinds::cvMixer, "Add the envelope to B", kinds::adsrEnvelope, "ENV", nullptr, kinds::cvMixer, "B", nullptr},
    {kinds::cvMixer, "Sweep with the combined signal", kinds::cvMixer, "SUM", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::xyMixer, "Move across the pad", kinds::lfo, "MIX", nullptr, kinds::xyMixer, "CV X", nullptr},
    {kinds::xyMixer, "Crossfade two wave shapes", kinds::simpleOscillator, "SIN", "SAW", kinds::xyMixer, "A", "B"},
    {kinds::xyMixer, "Listen through both speakers", kinds::xyMixer, "MIX", "MIX", kinds::audioOutput, "L", "R"},
    {kinds::trioGenerator203, "Inspect the generator waveform", kinds::trioGenerator203, "OUT", nullptr, kinds::scope2, "Y", nullptr},
    {kinds::analyzer2107, "Analyze broadband noise", kinds::noiseGenerator1405, "OUT", nullptr, kinds::analyzer2107, "IN", nullptr},
    {kinds::analyzer2107, "Listen through both speakers", kinds::analyzer2107, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::filter3550, "Band-limit noise", kinds::noise, "OUT", nullptr, kinds::filter3550, "L", nullptr},
    {kinds::filter3550, "Listen through both speakers", kinds::filter3550, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::scope2, "Trace an oscillator", kinds::oscillator, "OUT", nullptr, kinds::scope2, "Y", nullptr},
    {kinds::scope2, "Draw an X-Y figure", kinds::simpleOscillator, "SIN", nullptr, kinds::scope2, "X", nullptr},
    {kinds::dahdEnvelope, "Trigger a burst with a key", kinds::midiIn, "TRIG", nullptr, kinds::dahdEnvelope, "TRIG", nullptr},
    {kinds::dahdEnvelope, "Give a tone a plucked shape", kinds::dahdEnvelope, "ENV", nullptr, kinds::vca, "CV", nullptr},
    {kinds::dahdEnvelope, "Drive the clipper with a burst", kinds::dahdEnvelope, "ENV", nullptr, kinds::diode, "DRIVE", nullptr},
    {kinds::simpleOscillator, "Play the oscillator from your keyboard", kinds::midiIn, "NOTE", nullptr, kinds::simpleOscillator, "PITCH", nullptr},
    {kinds::simpleOscillator, "Listen to the sine wave", kinds::simpleOscillator, "SIN", nullptr, kinds::vca, "L", nullptr},
    {kinds::simpleOscillator, "Hard-sync two oscillators", kinds::oscillator, "OUT", nullptr, kinds::simpleOscillator, "SYNC", nullptr},
    {kinds::simpleOscillator, "Add harmonics with phase modulation", kinds::oscillator, "OUT", nullptr, kinds::simpleOscillator, "PM", nullptr},
    {kinds::noiseGenerator1405, "Find a band in noise", kinds::noiseGenerator1405, "OUT", nullptr, kinds::analyzer2107, "IN", nullptr},
    {kinds::noiseGenerator1405, "Listen through both speakers", kinds::noiseGenerator1405, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::sineRandom1024, "Inspect the generator waveform", kinds::sineRandom1024, "OUT", nullptr, kinds::scope2, "Y", nullptr},
    {kinds::waveAnalyzer3581a, "Scan the harmonics of a saw", kinds::simpleOscillator, "SAW", nullptr, kinds::waveAnalyzer3581a, "IN", nullptr},
    {kinds::waveAnalyzer3581a, "Trace the detected level", kinds::waveAnalyzer3581a, "ENV", nullptr, kinds::visualizer, "A", nullptr},
    {kinds::slewGlide, "Add glide to keyboard pitch", kinds::midiIn, "NOTE", nullptr, kinds::slewGlide, "IN", nullptr},
    {kinds::slewGlide, "Play the sliding pitch", kinds::slewGlide, "OUT", nullptr, kinds::oscillator, "PITCH", nullptr},
    {kinds::lockIn124a, "Watch the detector settle", kinds::lockIn124a, "DC", nullptr, kinds::visualizer, "A", nullptr},
    {kinds::lockIn124a, "Measure a sine against itself", kinds::simpleOscillator, "SIN", "SIN", kinds::lockIn124a, "IN", "REF"},
    {kinds::visualizer, "See an envelope", kinds::adsrEnvelope, "ENV", nullptr, kinds::visualizer, "A", nullptr},
    {kinds::visualizer, "Compare two wave shapes", kinds::simpleOscillator, "SIN", "SAW", kinds::visualizer, "A", "B"},
    {kinds::resonator, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::resonator, "L", nullptr},
    {kinds::resonator, "Change material brightness on each hit", kinds::snare, "ENV", nullptr, kinds::resonator, "BRIGHT", nullptr},
    {kinds::resonator, "Listen through both speakers", kinds::resonator, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::flanger, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::flanger, "L", nullptr},
    {kinds::flanger, "Vary the flange depth", kinds::lfo, "MIX", nullptr, kinds::flanger, "DEPTH", nullptr},
    {kinds::flanger, "Listen through both speakers", kinds::flanger, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::springReverb, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::springReverb, "L", nullptr},
    {kinds::springReverb, "Vary the spring damping", kinds::lfo, "MIX", nullptr, kinds::springReverb, "DAMP", nullptr},
    {kinds::springReverb, "Listen through both speakers", kinds::springReverb, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::arpeggiator, "Play the pattern on an oscillator", kinds::arpeggiator, "NOTE", nullptr, kinds::oscillator, "PITCH", nullptr},
    {kinds::arpeggiator, "Shape each step with an envelope", kinds::arpeggiator, "GATE", nullptr, kinds::adsrEnvelope, "GATE", nullptr},
    {kinds::arpeggiator, "Set the pace with an external clock", kinds::clockUtilities, "OUT", nullptr, kinds::arpeggiator, "CLOCK", nullptr},
    {kinds::arpeggiator, "Send notes and gates as MIDI", kinds::arpeggiator, "NOTE", "GATE", kinds::midiOut, "PITCH", "GATE"},
    {kinds::kick, "Play a Euclidean rhythm", kinds::euclideanSequencer, "GATE", nullptr, kinds::kick, "TRIG", nullptr},
    {kinds::kick, "Play hits with keyboard velocity", kinds::midiIn, "TRIG", "VEL", kinds::kick, "TRIG", "ACC"},
    {kinds::kick, "Listen through both speakers", kinds::kick, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::snare, "Play a Euclidean rhythm", kinds::euclideanSequencer, "GATE", nullptr, kinds::snare, "TRIG", nullptr},
    {kinds::snare, "Play hits with keyboard velocity", kinds::midiIn, "TRIG", "VEL", kinds::snare, "TRIG", "ACC"},
    {kinds::snare, "Listen through both speakers", kinds::snare, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::glintra, "Play a Euclidean rhythm", kinds::euclideanSequencer, "GATE", nullptr, kinds::glintra, "OPEN", nullptr},
    {kinds::glintra, "Play hits with keyboard velocity", kinds::midiIn, "TRIG", "VEL", kinds::glintra, "CLOSED", "ACC"},
    {kinds::glintra, "Listen through both speakers", kinds::glintra, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::quantizer, "Fit a sequence to a scale", kinds::stepSequencer, "NOTE", nullptr, kinds::quantizer, "IN", nullptr},
    {kinds::quantizer, "Play the quantized notes", kinds::quantizer, "NOTE", nullptr, kinds::oscillator, "PITCH", nullptr},
    {kinds::clockUtilities, "Run a step sequencer", kinds::clockUtilities, "OUT", nullptr, kinds::stepSequencer, "CLOCK", nullptr},
    {kinds::clockUtilities, "Play a slower kick", kinds::clockUtilities, "/4", nullptr, kinds::kick, "TRIG", nullptr},
    {kinds::logicComparator, "Gate an envelope when A exceeds B", kinds::logicComparator, "COMP", nullptr, kinds::adsrEnvelope, "GATE", nullptr},
    {kinds::logicComparator, "Compare two modulation signals", kinds::lfo, "POS", "NEG", kinds::logicComparator, "A", "B"},
    {kinds::sampleHold, "Sample noise", kinds::noise, "OUT", nullptr, kinds::sampleHold, "IN", nullptr},
    {kinds::sampleHold, "Clock the sampler", kinds::clockUtilities, "OUT", nullptr, kinds::sampleHold, "CLOCK", nullptr},
    {kinds::sampleHold, "Step the cutoff", kinds::sampleHold, "HOLD", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::sequentialSwitch, "Set the pace with an external clock", kinds::clockUtilities, "OUT", nullptr, kinds::sequentialSwitch, "CLOCK", nullptr},
    {kinds::sequentialSwitch, "Switch between sine and saw", kinds::simpleOscillator, "SIN", "SAW", kinds::sequentialSwitch, "A", "B"},
    {kinds::sequentialSwitch, "Listen through both speakers", kinds::sequentialSwitch, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::midiRange, "Filter a keyboard range", kinds::midiIn, "NOTE", "GATE", kinds::midiRange, "NOTE", "GATE"},
    {kinds::midiRange, "Send notes and gates as MIDI", kinds::midiRange, "NOTE", "GATE", kinds::midiOut, "PITCH", "GATE"},
    {kinds::randomNotes, "Play the pattern on an oscillator", kinds::randomNotes, "NOTE", nullptr, kinds::oscillator, "PITCH", nullptr},
    {kinds::randomNotes, "Shape each step with an envelope", kinds::randomNotes, "GATE", nullptr, kinds::adsrEnvelope, "GATE", nullptr},
    {kinds::randomNotes, "Set the pace with an external clock", kinds::clockUtilities, "OUT", nullptr, kinds::randomNotes, "CLOCK", nullptr},
    {kinds::randomNotes, "Send notes and gates as MIDI", kinds::randomNotes, "NOTE", "GATE", kinds::midiOut, "PITCH", "GATE"},
    {kinds::midiTranspose, "Transpose your keyboard", kinds::midiIn, "NOTE", nullptr, kinds::midiTranspose, "NOTE", nullptr},
    {kinds::midiTranspose, "Play the transposed pitch", kinds::midiTranspose, "NOTE", nullptr, kinds::oscillator, "PITCH", nullptr},
    {kinds::vuraradiz, "Play the pin rhythm through a spring", kinds::vuraradiz, "A", nullptr, kinds::springReverb, "L", nullptr},
    {kinds::vuraradiz, "Listen through both speakers", kinds::vuraradiz, "MIX", "MIX", kinds::audioOutput, "L", "R"},
    {kinds::geigerCounter, "Scatter closed hi-hats", kinds::geigerCounter, "TRIG", nullptr, kinds::glintra, "CLOSED", nullptr},
    {kinds::geigerCounter, "Listen through both speakers", kinds::geigerCounter, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::stereoMixer, "Shape strip A with an envelope", kinds::adsrEnvelope, "ENV", nullptr, kinds::stereoMixer, "CV A", nullptr},
    {kinds::stereoMixer, "Mix a stereo source", kinds::granularOscillator, "L", "R", kinds::stereoMixer, "A L", "A R"},
    {kinds::stereoMixer, "Listen through both speakers", kinds::stereoMixer, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::stereoAdvancedMixer, "Pan strip A", kinds::lfo, "MIX", nullptr, kinds::stereoAdvancedMixer, "PAN A", nullptr},
    {kinds::stereoAdvancedMixer, "Mix a stereo source", kinds::granularOscillator, "L", "R", kinds::stereoAdvancedMixer, "A L", "A R"},
    {kinds::stereoAdvancedMixer, "Listen through both speakers", kinds::stereoAdvancedMixer, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::audioInput, "Pass the track through in stereo", kinds::audioInput, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::audioInput, "Add room ambience to the track", kinds::audioInput, "L", "R", kinds::roomReverb, "L", "R"},
    {kinds::sidechainInput, "Follow the sidechain level", kinds::sidechainInput, "L", "R", kinds::envelopeFollower, "L", "R"},
    {kinds::clapper, "Play a Euclidean rhythm", kinds::euclideanSequencer, "GATE", nullptr, kinds::clapper, "TRIG", nullptr},
    {kinds::clapper, "Play hits with keyboard velocity", kinds::midiIn, "TRIG", "VEL", kinds::clapper, "TRIG", "ACC"},
    {kinds::clapper, "Listen through both speakers", kinds::clapper, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::host, "Sequence a hosted instrument", kinds::stepSequencer, "NOTE", "GATE", kinds::host, "PITCH", "GATE"},
    {kinds::host, "Listen through both speakers", kinds::host, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::diode, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::diode, "L", nullptr},
    {kinds::diode, "Drive the clipper with an envelope", kinds::adsrEnvelope, "ENV", nullptr, kinds::diode, "DRIVE", nullptr},
    {kinds::diode, "Listen through both speakers", kinds::diode, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::bbdEcho, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::bbdEcho, "L", nullptr},
    {kinds::bbdEcho, "Bend the repeats", kinds::lfo, "MIX", nullptr, kinds::bbdEcho, "TIME", nullptr},
    {kinds::bbdEcho, "Listen through both speakers", kinds::bbdEcho, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::chorus, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::chorus, "L", nullptr},
    {kinds::chorus, "Bring the chorus in and out", kinds::lfo, "MIX", nullptr, kinds::chorus, "MIX", nullptr},
    {kinds::chorus, "Listen through both speakers", kinds::chorus, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::roomReverb, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::roomReverb, "L", nullptr},
    {kinds::roomReverb, "Move a sound into the room", kinds::lfo, "MIX", nullptr, kinds::roomReverb, "MIX", nullptr},
    {kinds::roomReverb, "Listen through both speakers", kinds::roomReverb, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::granularOscillator, "Wander through a sample", kinds::random, "FLOW", nullptr, kinds::granularOscillator, "POS", nullptr},
    {kinds::wavetableOscillator, "Scan the wavetable", kinds::lfo, "MIX", nullptr, kinds::wavetableOscillator, "POS", nullptr},
    {kinds::wavetableOscillator, "Modulate the wavetable oscillator\xe2\x80\x99s phase", kinds::simpleOscillator, "SIN", nullptr, kinds::wavetableOscillator, "PM", nullptr},
    {kinds::audioMultiOut, "Send a kick to a separate DAW channel", kinds::kick, "OUT", nullptr, kinds::audioMultiOut, "2 L", nullptr},
    {kinds::audioMultiOut, "Send a stereo mix to Main", kinds::stereoMixer, "L", "R", kinds::audioMultiOut, "Main L", "Main R"},
    {kinds::feedbackDelay, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::feedbackDelay, "L", nullptr},
    {kinds::feedbackDelay, "Control the return level", kinds::adsrEnvelope, "ENV", nullptr, kinds::feedbackDelay, "LEVEL", nullptr},
    {kinds::feedbackDelay, "Listen through both speakers", kinds::feedbackDelay, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::signalMath, "Scale an LFO", kinds::lfo, "MIX", nullptr, kinds::signalMath, "A", nullptr},
    {kinds::signalMath, "Use the scaled modulation", kinds::signalMath, "OUT", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::rectifier, "Fold a modulation wave upward", kinds::lfo, "MIX", nullptr, kinds::rectifier, "IN", nullptr},
    {kinds::rectifier, "See the rectified wave", kinds::rectifier, "OUT", nullptr, kinds::visualizer, "A", nullptr},
    {kinds::midiOut, "Send a step sequence as MIDI", kinds::stepSequencer, "NOTE", "GATE", kinds::midiOut, "PITCH", "GATE"},
    {kinds::frequencyShifter, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::frequencyShifter, "L", nullptr},
    {kinds::frequencyShifter, "Sweep the frequency shift", kinds::lfo, "MIX", nullptr, kinds::frequencyShifter, "SHIFT", nullptr},
    {kinds::frequencyShifter, "Listen through both speakers", kinds::frequencyShifter, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::pitchShifter, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::pitchShifter, "L", nullptr},
    {kinds::pitchShifter, "Bend the pitch", kinds::lfo, "MIX", nullptr, kinds::pitchShifter, "TRANSPOSE", nullptr},
    {kinds::pitchShifter, "Listen through both speakers", kinds::pitchShifter, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::ladderFilter, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::ladderFilter, "L", nullptr},
    {kinds::ladderFilter, "Open the ladder with an envelope", kinds::adsrEnvelope, "ENV", nullptr, kinds::ladderFilter, "FREQ", nullptr},
    {kinds::ladderFilter, "Listen through both speakers", kinds::ladderFilter, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::pitchRelay, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::pitchRelay, "L", nullptr},
    {kinds::pitchRelay, "Vary the interval between repeats", kinds::lfo, "MIX", nullptr, kinds::pitchRelay, "SHIFT", nullptr},
    {kinds::pitchRelay, "Listen through both speakers", kinds::pitchRelay, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::complexOscillator, "Sweep the wavefolder", kinds::lfo, "MIX", nullptr, kinds::complexOscillator, "FOLD", nullptr},
    {kinds::complexOscillator, "Modulate the principal oscillator\xe2\x80\x99s phase", kinds::simpleOscillator, "SIN", nullptr, kinds::complexOscillator, "PM", nullptr},
    {kinds::dropsVcf, "Drive the filter with a saw", kinds::simpleOscillator, "SAW", nullptr, kinds::dropsVcf, "L", nullptr},
    {kinds::dropsVcf, "Shape the low-pass level", kinds::adsrEnvelope, "ENV", nullptr, kinds::dropsVcf, "LEVEL", nullptr},
    {kinds::dropsVcf, "Listen through both speakers", kinds::dropsVcf, "LP L", "LP R", kinds::audioOutput, "L", "R"},
    {kinds::wavetableFilter, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::wavetableFilter, "L", nullptr},
    {kinds::wavetableFilter, "Scan the filter spectrum", kinds::lfo, "MIX", nullptr, kinds::wavetableFilter, "POS", nullptr},
    {kinds::wavetableFilter, "Listen through both speakers", kinds::wavetableFilter, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::passiveMixer, "Sum two wave shapes", kinds::simpleOscillator, "SIN", "SAW", kinds::passiveMixer, "IN 1", "IN 2"},
    {kinds::passiveMixer, "Listen through both speakers", kinds::passiveMixer, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::mpeControls, "Open the filter with pressure", kinds::mpeControls, "PRESS", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::mpeControls, "Shape volume with strike", kinds::mpeControls, "STRIKE", nullptr, kinds::vca, "CV", nullptr},
    {kinds::digitalDelay, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::digitalDelay, "L", nullptr},
    {kinds::digitalDelay, "Sweep the echoes from left to right", kinds::lfo, "MIX", nullptr, kinds::digitalDelay, "PAN", nullptr},
    {kinds::digitalDelay, "Listen through both speakers", kinds::digitalDelay, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::allPassFilter, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::allPassFilter, "L", nullptr},
    {kinds::allPassFilter, "Vary the diffusion", kinds::lfo, "MIX", nullptr, kinds::allPassFilter, "COEFF", nullptr},
    {kinds::allPassFilter, "Listen through both speakers", kinds::allPassFilter, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::tenBandEq, "See what each band changes", kinds::noise, "OUT", nullptr, kinds::tenBandEq, "L", nullptr},
    {kinds::tenBandEq, "Listen through both speakers", kinds::tenBandEq, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::tilt, "Tilt to sweep the filter", kinds::tilt, "X", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::motion, "Turn the device to pan", kinds::motion, "GYRO Z", nullptr, kinds::audioOutput, "PAN", nullptr},
    {kinds::limiter, "Limit the final mix", kinds::stereoMixer, "L", "R", kinds::limiter, "L", "R"},
    {kinds::limiter, "Feed Audio Output", kinds::limiter, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::granularFx, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::granularFx, "L", nullptr},
    {kinds::granularFx, "Hold the captured audio", kinds::gateButtons, "G1", nullptr, kinds::granularFx, "FREEZE", nullptr},
    {kinds::granularFx, "Listen through both speakers", kinds::granularFx, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::bassMono, "Centre the bass in the final mix", kinds::stereoMixer, "L", "R", kinds::bassMono, "L", "R"},
    {kinds::bassMono, "Feed the Limiter", kinds::bassMono, "L", "R", kinds::limiter, "L", "R"},
    {kinds::fourBandParametricEq, "Shape the spectrum", kinds::noise, "OUT", nullptr, kinds::fourBandParametricEq, "L", nullptr},
    {kinds::fourBandParametricEq, "Sweep a band", kinds::lfo, "MIX", nullptr, kinds::fourBandParametricEq, "1 FREQ", nullptr},
    {kinds::fourBandParametricEq, "Listen through both speakers", kinds::fourBandParametricEq, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::tiltwerk, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::tiltwerk, "L", nullptr},
    {kinds::tiltwerk, "Sweep from dark to bright", kinds::lfo, "MIX", nullptr, kinds::tiltwerk, "TILT", nullptr},
    {kinds::tiltwerk, "Listen through both speakers", kinds::tiltwerk, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::pattern, "Animate a filter cutoff", kinds::pattern, "CV", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::pattern, "Set the pace with an external clock", kinds::clockUtilities, "OUT", nullptr, kinds::pattern, "CLOCK", nullptr},
    {kinds::cvShaper, "Reshape an LFO", kinds::lfo, "MIX", nullptr, kinds::cvShaper, "IN", nullptr},
    {kinds::cvShaper, "Use the reshaped modulation", kinds::cvShaper, "OUT", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::hallReverb, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::hallReverb, "L", nullptr},
    {kinds::hallReverb, "Play reverse swells with a gate", kinds::gateButtons, "G1", nullptr, kinds::hallReverb, "REV", nullptr},
    {kinds::hallReverb, "Listen through both speakers", kinds::hallReverb, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::cassette, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::cassette, "L", nullptr},
    {kinds::cassette, "Push the cassette transport", kinds::lfo, "MIX", nullptr, kinds::cassette, "WOBBLE", nullptr},
    {kinds::cassette, "Listen through both speakers", kinds::cassette, "L", "R", kinds::audioOutput, "L", "R"},
};

// Explanations are kept apart from the patches so that one text can serve many rows: "Listen
// through both speakers" is written once and used by dozens of modules. The titles here also cover
// the two voices that suggestions() adds itself and rows from performanceHelpSuggestions(), since
// all of them go through makeSuggestion(). Where the advice depends on the module, the title
// repeats with one row per kind, as "Build a sequenced voice" does. Such a title has no general
// row, so a further kind that uses it needs a row of its own. Renaming a title means changing it
// here and wherever it is used.
const TitledExplanation explanations[] = {
    {"Add glide to keyboard pitch", -1, "Set Up and Down to choose how quickly rising and falling notes slide."},
    {"Add harmonics with phase modulation", kinds::oscillator, "Set the carrier to Sine and tune the modulator. Use a CV Mixer to set depth."},
    {"Add harmonics with phase modulation", kinds::simpleOscillator, "Select Sine on the modulator and tune it. Use a CV Mixer to set depth."},
    {"Add room ambience to the track", -1, "Feed both channels to Room Reverb and patch its stereo output to the rack output."},
    {"Add the envelope to B", -1, "Turn B below zero to subtract the envelope."},
    {"Analyze broadband noise", -1, "Sweep Frequency Tuning and vary Selectivity to hear the measurement band narrow."},
    {"Animate a filter cutoff", -1, "Draw or type a value for each step. Positive values raise the cutoff and negative values lower it."},
    {"Animate pulse width", -1, "Select Square and raise PWM to hear the pulse change shape."},
    {"Animate the folds", -1, "A slow wave changes the folding amount and the harmonics it adds."},
    {"Band-limit noise", -1, "Feed noise through the high-pass and low-pass sections, then bring their cutoffs closer."},
    {"Bend the pitch", -1, "A small modulation amount gives a gentle bend. Increase it for a wider interval."},
    {"Bend the repeats", -1, "A slow, shallow time sweep gives the repeats a pitch wobble."},
    {"Brighten each note", -1, "Lower the filter cutoff to hear the envelope open it with each attack."},
    {"Bring the chorus in and out", -1, "Keep the LFO slow to blend the modulated sound with the dry tone."},
    {"Build a playable voice", -1, "MIDI notes set pitch and gate the ADSR. The envelope shapes the oscillator through a VCA connected to both output channels."},
    {"Build a sequenced voice", kinds::stepSequencer, "Run the pattern to play the oscillator. Its gates trigger an ADSR that shapes each step through a VCA to stereo out."},
    {"Build a sequenced voice", kinds::euclideanSequencer, "Run the pattern to play the oscillator. Its gates trigger an ADSR that shapes each step through a VCA to stereo out."},
    {"Build a sequenced voice", kinds::randomNotes, "Run the pattern to play the oscillator. Its gates trigger an ADSR that shapes each step through a VCA to stereo out."},
    {"Build a sequenced voice", kinds::arpeggiator, "Hold a chord as the arpeggiator runs. Its notes play the oscillator and its gates shape each note through an ADSR and VCA to stereo out."},
    {"Carve a band out of noise", -1, "Select Band Pass on the filter and sweep Cutoff to move the band."},
    {"Centre the bass in the final mix", -1, "Connect both mixer outputs and set Mono Below to the frequency where the stereo image should begin to narrow."},
    {"Change material brightness on each hit", -1, "The drum envelope sweeps brightness as the strike decays."},
    {"Clock the random steps", -1, "Each incoming clock picks the next value."},
    {"Clock the sampler", -1, "The value stays fixed between clock edges in Sample mode."},
    {"Compare two modulation signals", -1, "Feed the positive and negative halves of an LFO to A and B."},
    {"Compare two wave shapes", -1, "View sine and saw from the same oscillator on the first two traces."},
    {"Control the return level", -1, "Patch an envelope here to shape how much delayed signal returns."},
    {"Crossfade two wave shapes", -1, "Patch sine and saw to the first two corners, then drag the pad between them."},
    {"Draw a filter sweep", -1, "Draw a contour and listen to it move the cutoff on each cycle."},
    {"Draw an X-Y figure", -1, "Switch to X-Y and vary the tuning of a second oscillator to change the figure."},
    {"Drive the clipper with a burst", -1, "Use the contour to vary the drive as each triggered burst decays."},
    {"Drive the clipper with an envelope", -1, "Trigger the ADSR to vary the amount of clipping across a note."},
    {"Drive the filter with a saw", -1, "Use the driven input and sweep the cutoff to hear the harmonics fall away."},
    {"Echo a clap", -1, "Tap the clap pad and set Feedback to choose how long the repeats last."},
    {"Feed Audio Output", -1, "Set Audio Output to unity gain to preserve the ceiling. In Tessivane FX, set its Mix to 100%."},
    {"Feed the Limiter", -1, "Connect both Bass Mono outputs so the limiter can catch peaks after the stereo processing."},
    {"Filter a keyboard range", -1, "Patch pitch and gate together. Choose Filter and set the range of keys that should pass."},
    {"Filter an oscillator", -1, "Choose Low Pass and lower Cutoff to darken the tone."},
    {"Find a band in noise", -1, "Sweep the analyzer tuning to pick out a narrow frequency band."},
    {"Fit a sequence to a scale", -1, "Choose Note input, then set Root and Scale."},
    {"Fold a modulation wave upward", -1, "Choose Full Wave to turn both halves of a bipolar LFO positive."},
    {"Follow the sidechain level", -1, "Route audio to the host sidechain. Attack and Release set how quickly the follower responds."},
    {"Gate an envelope when A exceeds B", -1, "The comparator holds the gate high while A is above B."},
    {"Give a tone a plucked shape", -1, "Use a short attack and raise Decay for a longer tail."},
    {"Glide the filter at random", -1, "Flow smooths the transitions between random values."},
    {"Hard-sync two oscillators", -1, "Change this oscillator\xe2\x80\x99s tuning while the incoming waveform resets its phase."},
    {"Hold a reverb tail", -1, "Hold the first gate button while a tail is sounding to freeze it."},
    {"Hold an envelope open", -1, "Set button one to Momentary. Hold it for sustain and release it for the tail."},
    {"Hold the captured audio", -1, "Let audio play through the module, then hold the gate button to freeze the buffer. Move Lookback and Tune to reshape the grains."},
    {"Inspect the generator waveform", -1, "Adjust the scope\xe2\x80\x99s sweep to see a few cycles of the signal."},
    {"Limit the final mix", -1, "Connect both mixer outputs. Raise Input until the gain-reduction trace responds to the loudest hits."},
    {"Listen through both speakers", -1, "Connect the signal to both channels of Audio Output."},
    {"Listen to the amplified voice", -1, "Send both sides of the VCA to the rack output."},
    {"Listen to the sine wave", -1, "Move the cable from SIN to SAW to hear the extra harmonics."},
    {"Measure a sine against itself", -1, "Feed the same sine to the signal and reference inputs for a steady phase relationship."},
    {"Mix a stereo source", -1, "Bring both outputs of the granular oscillator into strip A."},
    {"Mix an oscillator", -1, "Set the level of strip A to balance it against the other sources."},
    {"Modulate the principal oscillator\xe2\x80\x99s phase", -1, "Listen to SIN, then try OUT to hear the result through the wavefolder."},
    {"Modulate the wavetable oscillator\xe2\x80\x99s phase", -1, "Change the modulator\xe2\x80\x99s tuning to hear different sidebands as you scan Position."},
    {"Move a sound into the room", -1, "Use a slow, shallow wave to vary the reverb mix."},
    {"Move across the pad", -1, "Modulate X while setting Y by hand."},
    {"Move the echo taps", -1, "Turn sync off and lower LFO Amount for a gentle change in tap spacing."},
    {"Open a filter with loudness", -1, "Louder input opens the cutoff. Release sets how slowly it closes."},
    {"Open the filter with pressure", -1, "Lower the filter cutoff, then press harder on a held note to brighten it."},
    {"Open the ladder with an envelope", -1, "Lower Cutoff and trigger the ADSR to hear the attack brighten the sound."},
    {"Pan strip A", -1, "A slow wave moves the channel across the stereo image."},
    {"Pan the output", -1, "Lower LFO Amount for a gentle movement between speakers."},
    {"Pass the track through in stereo", -1, "Patch both incoming channels to the rack output."},
    {"Ping the filter", -1, "Raise resonance and send sequencer gates to excite the filter."},
    {"Play a Euclidean rhythm", -1, "Start the sequencer and vary Hits and Offset to change the rhythm."},
    {"Play a drum at each impact", -1, "Flick the puck and listen for a kick when it hits a wall."},
    {"Play a kick from pad one", -1, "The first pad triggers the kick independently of the other pads."},
    {"Play a plucked comb from MIDI", -1, "Each key sets the comb pitch and sends a short excitation pulse."},
    {"Play a sample from the keyboard", -1, "Load a sample. Each note starts playback at its own pitch."},
    {"Play a slower kick", -1, "Use the quarter-rate division to trigger a kick every fourth pulse."},
    {"Play hits with keyboard velocity", -1, "Each note triggers a hit. Play harder to accent it."},
    {"Play reverse swells with a gate", -1, "Keep Direction on Forward and hold the gate to reverse the wet tail. Increase Reverse Time for longer swells. Use 100% Mix on a send."},
    {"Play the oscillator from your keyboard", kinds::midiIn, "Each note sets the oscillator\xe2\x80\x99s pitch."},
    {"Play the oscillator from your keyboard", kinds::oscillator, "Each note sets the oscillator\xe2\x80\x99s pitch."},
    {"Play the oscillator from your keyboard", kinds::simpleOscillator, "Each note sets the pitch of all four waves."},
    {"Play the pattern on an oscillator", -1, "Each note sets the pitch. Use the gate to articulate individual steps."},
    {"Play the pin rhythm through a spring", -1, "Enable pins on lane A and listen to the spring ring after each pulse."},
    {"Play the quantized notes", -1, "The oscillator follows the selected scale."},
    {"Play the sliding pitch", -1, "Send the smoothed notes to the oscillator."},
    {"Play the transposed pitch", -1, "Send the shifted notes to the oscillator."},
    {"Pulse the resonance", -1, "Set Resonance near the middle and adjust the LFO Amount to hear the emphasis rise and fall."},
    {"Push the cassette transport", -1, "Use Worn and raise Wobble for deep pitch drift and dropouts. A slow LFO varies how hard the transport wobbles."},
    {"Recall a snapshot from a gate button", -1, "Save a snapshot in slot 1. Press the first Gate Button to recall it."},
    {"Reshape an LFO", -1, "Choose Bipolar for a signal that swings above and below zero. Try S-Curve and watch the live dot."},
    {"Restart the drawing on a note", -1, "Each keyboard trigger restarts the waveform after its Delay."},
    {"Restart the wave on a note", -1, "Each keyboard trigger returns the wave to its starting point."},
    {"Run a step sequencer", -1, "Each output pulse advances one step. Adjust Rate or enable sync."},
    {"Sample noise", -1, "Capture a new noise value at each rising clock edge."},
    {"Scale an LFO", -1, "Select Multiply and adjust Constant B to set the modulation depth."},
    {"Scan the filter spectrum", -1, "Sweep Position to move between the harmonic shapes of the table."},
    {"Scan the harmonics of a saw", -1, "Run a sweep and watch the analyzer respond as its band crosses each harmonic."},
    {"Scan the wavetable", -1, "A slow LFO moves through the frames of the selected table."},
    {"Scatter closed hi-hats", -1, "Activity changes the density of the ticks that trigger the hats."},
    {"See an envelope", -1, "Trigger the ADSR to trace the attack, decay, sustain and release."},
    {"See the modulation wave", -1, "Set the visualizer to Scope and adjust Rate and Amount."},
    {"See the rectified wave", -1, "Compare the output trace with the original modulation."},
    {"See what each band changes", -1, "Feed in noise and drag a band handle to compare the input and output spectra. Use Q to adjust how wide the band is, or switch to Sliders to hide the graph."},
    {"Send a kick to a separate DAW channel", -1, "Enable output 2 in the host. Its left input feeds both sides for a mono source."},
    {"Send a step sequence as MIDI", -1, "Pitch chooses the note and gate sets its duration. Select the receiving MIDI port or track."},
    {"Send a stereo mix to Main", -1, "Keep the mixer\xe2\x80\x99s left and right channels on the main bus."},
    {"Send notes and gates as MIDI", -1, "Send pitch and gate together. Select a MIDI destination to hear the notes."},
    {"Send the tone to the amplifier", -1, "A mono tone on the left input feeds both sides of the amplifier."},
    {"Sequence a hosted instrument", -1, "Load an instrument. The sequencer supplies its note pitch and gate."},
    {"Sequence your snapshots", -1, "Patch POS to SELECT. Set Steps to the number of saved snapshots and clock the Sequential Switch."},
    {"Set the LFO depth on A", -1, "Use A to scale the wave or turn it below zero to invert it."},
    {"Set the pace with an external clock", -1, "Each pulse from Clock Utilities advances one step."},
    {"Shape each step with an envelope", -1, "Feed the pattern\xe2\x80\x99s gates to the ADSR. Connect the envelope to a VCA for rests and releases."},
    {"Shape strip A with an envelope", -1, "Trigger the ADSR to move the channel level."},
    {"Shape the filtered tone\xe2\x80\x99s volume", -1, "Use the amplifier\xe2\x80\x99s Gain to set the level after filtering."},
    {"Shape the low-pass level", -1, "Trigger the ADSR to articulate the low-pass output with the filter\xe2\x80\x99s own VCA."},
    {"Shape the spectrum", -1, "Drag a numbered handle sideways for frequency and up or down for gain. Use the Q knob to set the band's width."},
    {"Shape the volume of each note", -1, "Raise Attack for a gradual fade-in or Release for a longer tail."},
    {"Shape volume with strike", -1, "Play harder for a louder attack. The Strike knob sets the maximum level."},
    {"Start the envelope with a key", -1, "Hold a key to sustain the envelope. Release it to start the fade."},
    {"Steer the puck by tilting your device", -1, "Set Tilt to Device and tip your iPhone or iPad to push the puck."},
    {"Step between bit depths", -1, "Clock the Random module for rhythmic changes in quantization."},
    {"Step the cutoff", -1, "Send the held values to a filter for a stepped sweep."},
    {"Sum two wave shapes", -1, "Combine sine and saw from the same oscillator at unity gain."},
    {"Sweep a band", -1, "Raise Band 1 Gain to hear the sweep. Each band has its own Frequency, Gain and Q inputs."},
    {"Sweep a filter as the puck moves", -1, "The puck\xe2\x80\x99s horizontal position moves the cutoff."},
    {"Sweep from dark to bright", -1, "Patch a slow bipolar LFO to TILT. Move Cutoff to choose where the lows and highs trade places."},
    {"Sweep the echoes from left to right", -1, "Center Pan and send a slow bipolar LFO to PAN. Lower the LFO Amount for a narrower sweep."},
    {"Sweep the filter", -1, "Turn Rate down for a slower sweep. Amount sets how far the cutoff moves."},
    {"Sweep the four peaks", -1, "Modulate the filter frequency while keeping the peak spacing fixed."},
    {"Sweep the frequency shift", -1, "Start with low LFO Amount for a narrow sweep in hertz."},
    {"Sweep the wavefolder", -1, "Reduce the LFO amount for a subtle change in harmonics."},
    {"Sweep with both contours", -1, "Change the combination of A and B to reshape the filter movement."},
    {"Sweep with the combined signal", -1, "Use Master to set the overall movement of the cutoff."},
    {"Switch between sine and saw", -1, "Set Steps to two and patch a clock to alternate wave shapes."},
    {"Tap a snare hit", -1, "Set button one to Trigger and tap it to play the snare."},
    {"Tilt to sweep the filter", -1, "Choose Device on iPhone or iPad and tilt the screen. In Manual, turn X or map it with MIDI Learn."},
    {"Trace an oscillator", -1, "Set Time / Div to show several cycles of the waveform."},
    {"Trace the detected level", -1, "View the envelope as the analysis band moves."},
    {"Transpose the pattern from a keyboard", -1, "Play C4 for the original pitch or G4 to shift up seven semitones. CV also works, with +1 raising the pattern an octave."},
    {"Transpose your keyboard", -1, "Set the shift in semitones to move incoming notes up or down."},
    {"Trigger a burst with a key", -1, "Raise Delay to hear the envelope start after the key press."},
    {"Trigger contour A", -1, "Select Trigger for Mode A and play the keyboard."},
    {"Try it on a snare hit", -1, "Tap the snare pad to hear how the processor responds to a short hit."},
    {"Try it on an oscillator", -1, "Feed in a steady tone so changes to the sound are easy to hear."},
    {"Turn the device to pan", -1, "Choose Device on iPhone or iPad and rotate it around its Z axis. In Manual, turn Gyro Z or assign it to a macro."},
    {"Use a sine carrier", -1, "Tune the Simple Oscillator to hear the sum and difference tones move."},
    {"Use the mod wheel for brightness", -1, "Move the mod wheel while a tone is patched through the filter."},
    {"Use the reshaped modulation", -1, "Draw a flat section to hold modulation steady over part of the input range."},
    {"Use the scaled modulation", -1, "Patch the result to cutoff to hear the effect of the multiplier."},
    {"Vary the diffusion", -1, "Patch a slow LFO to COEFF. Try two All-Pass Filters in series with different Time settings to build up the reflections."},
    {"Vary the flange depth", -1, "Use a slow wave to move between shallow and deep comb sweeps."},
    {"Vary the interval between repeats", -1, "Modulate Shift to change the pitch interval on each trip through the delay."},
    {"Vary the phase sweep", -1, "Modulate Depth to change how far the notches travel."},
    {"Vary the sample start", -1, "Use stepped random values to pick different starting points inside the sample region."},
    {"Vary the spring damping", -1, "Sweep Damping slowly to change the brightness of the tail."},
    {"Wander through a sample", -1, "Load a sample and use a gliding random signal to move the grain position."},
    {"Watch the detector settle", -1, "Increase Time Constant to smooth the detector trace."},
    {"Wobble the tape speed", -1, "Turn sync off and use a slow, shallow wave to move delay time."},
    {"Process the track in stereo", -1, "Bring both channels of the host track into the processor."},
};

// Shared by the processors whose test-tone or drum-hit row is replaced in the effect edition. Its
// wording has to stay equal to the last row of the explanations, which is where makeSuggestion()
// finds the text that goes with it.
const char* const trackInStereoTitle = "Process the track in stereo";

// Compares two C strings by content and also accepts null, which the socket names need because an
// unused second socket is nullptr. Content matters because equal literals may sit at different
// addresses, above all when they come from different source files, so comparing the pointers could
// report a difference where there is none.
bool sameText (const char* a, const char* b) noexcept
{
    // std::strcmp has undefined behaviour on a null pointer, so null is settled first. When at
    // least one side is null, the pointer comparison is true just when both are: nullptr with
    // nullptr gives true, nullptr with "R" gives false. An empty string is not null, so the two
    // count as different.
    if (a == nullptr || b == nullptr)
        return a == b;
    // Exact and case-sensitive: "Gate" and "GATE" differ. For UTF-8 text this compares the bytes,
    // so a straight apostrophe and a typographic one don't match either.
    return std::strcmp (a, b) == 0;
}

// Finds the text for a title as seen from one kind. A row for exactly that kind wins, then the
// first general row, then an empty string. For "Add harmonics with phase modulation",
// kinds::oscillator takes the first of the two rows, while kinds::simpleOscillator passes over
// that one and takes the second; the two texts give different tuning advice. A kind with neither
// row would get an empty string, because that title has no general text.
juce::String explanationFor (const char* title, Kind kind)
{
    // Remembers a general row while the search goes on. Returning it at once would make the result
    // depend on table order, as a row for the exact kind could still follow.
    const TitledExplanation* general = nullptr;
    // A plain linear scan, run once for each suggestion that is built. The titles stand in nearly
    // alphabetical order for the reader's benefit, but the search doesn't rely on it, which is why
    // the last row can stand out of sequence.
    for (const auto& entry : explanations)
    {
        // The title is checked before the kind because the kind alone says nothing: -1 occurs in
        // most rows, and a kind such as kinds::oscillator can have several rows under different
        // titles.
        if (!sameText (entry.title, title))
            continue;
        // Nothing further down can be a better match, so the search ends here even if a general
        // row was already remembered. If two rows had the same title and the same kind, the first
        // would win.
        if (entry.kind == kind)
            return juce::String::fromUTF8 (entry.text);
        // The null test keeps the first general row, so a later duplicate has no effect. A row for
        // some other specific kind fails both tests and is passed over: its advice must not appear
        // under a module it wasn't written for.
        if (entry.kind < 0 && general == nullptr)
            general = &entry;
    }
    // An empty string is the sole sign that no explanation was found; nothing is logged or
    // asserted. After adding or renaming a title, look at the suggestion in the help to see that
    // its text still appears.
    return general != nullptr ? juce::String::fromUTF8 (general->text) : juce::String();
}

// The one place where a Suggestion is put together, so stored rows, track replacements and voices
// all get their explanation by the same rule. The kind passed in is the one whose help is being
// built, not an end of the cable. For "Play the oscillator from your keyboard" that decides the
// text: the same title reads differently under kinds::simpleOscillator than under kinds::midiIn.
moduleHelp::Suggestion makeSuggestion (const char* title, Kind kind, HelpConnection connection)
{
    // fromUTF8 is needed because a juce::String built straight from a const char* expects plain
    // ASCII, and some titles hold a typographic apostrophe. The lookup is given the raw title,
    // before decoding, so that it compares the same bytes as the table.
    return {juce::String::fromUTF8 (title), explanationFor (title, kind), connection};
}

// In the effect edition the processors try the host track rather than a test tone or a drum hit,
// and the Audio Output passes the track through rather than a voice.
bool replacedByTrack (const StoredSuggestion& stored, Edition edition) noexcept
{
    // Any edition other than the effect keeps its rows unchanged, so the title comparisons below
    // matter for the effect alone.
    if (edition != Edition::effect)
        return false;
    // This branch returns for kinds::audioOutput whatever the title is, so the test below never
    // applies to it. The row "Pan the output" gives false and stays. The VCA has a row with the
    // same title, "Listen to the amplified voice", but its kind is different, so it stays as well.
    if (stored.kind == kinds::audioOutput)
        return sameText (stored.title, "Listen to the amplified voice");
    // The two titles work as markers: a processor opts in to the replacement by using one of them.
    // Rewording either in the table without changing it here would leave the test tone or drum hit
    // in the effect edition. Rows with other wording are untouched, such as "Drive the filter with
    // a saw" under kinds::dropsVcf.
    return sameText (stored.title, "Try it on an oscillator") || sameText (stored.title, "Try it on a snare hit");
}
} // namespace

// Two connections are equal when they describe the same cables in the same direction. Titles
// aren't part of it, so differently worded suggestions can be equal: "Send a step sequence as
// MIDI" under kinds::midiOut and "Send notes and gates as MIDI" under kinds::stepSequencer both
// link NOTE and GATE to PITCH and GATE.
bool HelpConnection::operator== (const HelpConnection& other) const noexcept
{
    // Sockets go through sameText() because the second one may be null and because the names can
    // come from literals in different files. completeVoice has to take part: under
    // kinds::stepSequencer, "Play the pattern on an oscillator" and "Build a sequenced voice" both
    // run from NOTE to the oscillator's PITCH, and the flag is all that tells them apart. Sockets
    // compare by position, so "L", "R" and "R", "L" are different. A new field that changes what
    // gets patched belongs in this comparison too.
    return fromKind == other.fromKind && sameText (fromSocket, other.fromSocket) &&
           sameText (fromSocket2, other.fromSocket2) && toKind == other.toKind && sameText (toSocket, other.toSocket) &&
           sameText (toSocket2, other.toSocket2) && completeVoice == other.completeVoice;
}

namespace moduleHelp
{
// The heading has no table of its own here. It comes from the module's definition, in the label
// style the caller asks for, so a renamed module needs no change in this code.
juce::String title (Kind kind, PatchLabelStyle style)
{
    // Uses the same lookup, with the same arguments, as the fallback in summary(), so the heading
    // and a description taken from the definition belong to the same entry.
    return moduleTileTitle (findModuleDefinition (kind, 0, false), style);
}

// Prefers the text written for the help and falls back to the module's own description. A new
// module therefore has a summary as soon as its definition has a description; a row in
// ownSummaries is needed just where the help should say something else.
juce::String summary (Kind kind)
{
    // The first row for the kind ends the function, so a matching row hides the definition's
    // description completely; the two are never joined.
    for (const auto& entry : ownSummaries)
        if (entry.kind == kind)
            return juce::String::fromUTF8 (entry.text);
    // Reached when no row matched, as for kinds::adsrEnvelope. Changing the definition's
    // description changes the help of such a kind, but has no effect here on a kind listed in
    // ownSummaries.
    return findModuleDefinition (kind, 0, false).description;
}

// Builds the list afresh on each call, in four steps: collect the rows of the kind from both
// tables, replace those that suit the host track better, move stereo pairs behind the rest, then
// append a voice where the kind allows one. The order of the steps matters, because the
// replacement can turn a single cable into a stereo pair that the sort has to see, and the voice
// must come after the sort to stay last. A kind with no rows and no voice gets an empty list, so
// callers have to cope with that.
std::vector<Suggestion> suggestions (Kind kind, Edition edition)
{
    // The kinds' rows kept here, then those their families keep.
    const std::span<const StoredSuggestion> tables[] = {storedSuggestions, performanceHelpSuggestions()};
    // Filled in table order, with this file's rows ahead of those from
    // performanceHelpSuggestions(). The stable sort below keeps that order within its two groups,
    // so the position of a row in its table decides where the user sees it.
    std::vector<Suggestion> list;
    // Both tables pass through the same body, so the replacement for the effect edition covers
    // rows from performanceHelpSuggestions() too, provided they use one of the marker titles.
    for (const auto& table : tables)
        for (const auto& stored : table)
        {
            // Rows are chosen by the kind they are listed under, not by the ends of their cable.
            // The row that links the LFO to the filter's FREQ appears for the filter because it is
            // listed there, and for the LFO because of a second row. Adding a patch under one kind
            // doesn't show it under the other.
            if (stored.kind != kind)
                continue;
            // Tested for each row, so the replacement takes the place of the row it stands for and
            // the others keep their positions. A kind listed with both marker titles would get the
            // same track suggestion twice, so give a processor just one of them.
            if (replacedByTrack (stored, edition))
            {
                // The kind alone is enough to choose the new title. For the Audio Output,
                // replacedByTrack() is true for a single title, and for every other kind it is
                // true just for the two "Try it" titles.
                const bool output = kind == kinds::audioOutput;
                // The stored sockets are dropped and a stereo link from the track input is written
                // instead. Under kinds::waveshaper, the oscillator's OUT to L becomes the Audio
                // Input's L and R to the waveshaper's L and R. This takes for granted that the
                // module has inputs named "L" and "R", so a marker title should be given just to a
                // kind that has both. For the Audio Output the result equals the connection stored
                // under kinds::audioInput with the same title.
                list.push_back (makeSuggestion (output ? "Pass the track through in stereo" : trackInStereoTitle, kind,
                                                {kinds::audioInput, "L", "R", kind, "L", "R", false}));
                // Without this the stored row would be added as well, and the effect's help would
                // offer the test tone beside the track.
                continue;
            }
            // Takes the row's cables as they are, including a null second socket. The final false
            // marks a plain patch, not a whole voice; code that compares connections relies on it.
            // The socket names in this file's table are string literals, so pointers to them stay
            // valid however long the caller keeps the list.
            list.push_back (makeSuggestion (stored.title, kind,
                                            {stored.fromKind, stored.fromSocket, stored.fromSocket2, stored.toKind,
                                             stored.toSocket, stored.toSocket2, false}));
        }
    // Entries whose connection reports isStereoPair() go behind the others. The comparison is true
    // just when a is not a pair and b is, so two entries of the same group count as equal, which a
    // valid ordering requires. The sort has to be stable: std::sort could shuffle such equals and
    // lose the table order. In the effect edition, if L and R to L and R counts as a pair, the
    // waveshaper's track suggestion moves from first place to behind "Animate the folds", yet
    // stays ahead of "Listen through both speakers".
    std::stable_sort (list.begin(), list.end(), [] (const Suggestion& a, const Suggestion& b)
                      { return !a.connection.isStereoPair() && b.connection.isStereoPair(); });

    // Added after the sort so that the voice ends the list; added before it, a voice that isn't a
    // stereo pair would land ahead of the stereo rows. The connection names just the cable from
    // NOTE to PITCH, and the final true is what sets it apart from an ordinary patch over the same
    // sockets. The kind therefore needs an input called "PITCH" in the first case and an output
    // called "NOTE" in the second. A kind that passed both tests would get just the playable
    // voice. In the second case the source always drives kinds::oscillator.
    if (isVoiceOscillatorKind (kind))
        list.push_back (makeSuggestion ("Build a playable voice", kind,
                                        {kinds::midiIn, "NOTE", nullptr, kind, "PITCH", nullptr, true}));
    else if (isVoiceNoteSourceKind (kind))
        list.push_back (makeSuggestion ("Build a sequenced voice", kind,
                                        {kind, "NOTE", nullptr, kinds::oscillator, "PITCH", nullptr, true}));
    // The finished order is single patches, stereo pairs, then at most one voice. For
    // kinds::oscillator, this file's rows begin with "Play the oscillator from your keyboard", and
    // if isVoiceOscillatorKind() accepts the kind, the last entry is "Build a playable voice".
    // Both use the same cable and differ in completeVoice.
    return list;
}
} // namespace moduleHelp
} // namespace tessivane::ui
