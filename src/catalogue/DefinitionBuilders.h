#pragma once

#include "catalogue/ModuleDefinition.h"

#include <array>
#include <vector>

namespace tessivane
{
// ---- Shared building blocks -------------------------------------------------------------------

// The 21 note divisions, longest first, and their lengths in quarter-note beats.
inline constexpr int noteDivisionCount = 21;
const juce::StringArray& noteDivisionChoices();
const std::array<double, noteDivisionCount>& noteDivisionBeats();

// "sync": 0 "Free" (own rate) or 1 "Sync" (tempo through the division parameter).
Parameter makeSyncModeParameter (bool defaultSync);
// "division": an index into the note divisions; a null name gives an empty one.
Parameter makeSyncDivisionParameter (int defaultIndex, const char* name);
// "offset" (-1..1, unit "%") of the lfo and the advanced lfo.
Parameter makeOffsetParameter();
// "CV 1" .. "CV 8" for host CV input indices 0..7.
juce::String makeCvInputName (int index);

// ---- Lists for records the catalogue writes itself ----------------------------------------------

// The graphic equaliser's nominal octave-band centres in Hz, lowest first.
inline constexpr std::array<float, 10> graphicEqBandCentres{31.5f,   63.0f,   125.0f,  250.0f,  500.0f,
                                                            1000.0f, 2000.0f, 4000.0f, 8000.0f, 16000.0f};
// graphic-eq (kind 92): "gain1".."gain10" then "q1".."q10". Fills an empty list.
void buildGraphicEqParameters (std::vector<Parameter>& parameters);
// parametric-eq (kind 99): "L", "R", then FREQ, GAIN, Q inputs per band. Fills an empty list.
void buildParametricEqInputs (std::vector<SocketDefinition>& inputs);
// parametric-eq (kind 99): frequency, gain and q per band, then four bypass switches. Fills an empty list.
void buildParametricEqParameters (std::vector<Parameter>& parameters);
// snapshot-switch (kind 102): 65 inputs, "SELECT" at port 4 among "TRIG 1".."TRIG 64".
std::vector<SocketDefinition> buildSnapshotSwitchInputs();
// multi-out (kind 75): 18 audio inputs, then "LEVEL" and "PAN" driving parameters 0 and 1.
std::vector<SocketDefinition> buildMultiOutInputs();

// ---- Whole records (each fills the record it is given) ------------------------------------------

void buildMidiRangeDefinition (ModuleDefinition& definition);
void buildRandomNotesDefinition (ModuleDefinition& definition);
void buildQuantizerDefinition (ModuleDefinition& definition);
void buildTapEchoDefinition (ModuleDefinition& definition);
// Pads kinds 68 (4 pads), 69 (8 pads) and 58 (16 pads).
void buildPadsDefinition (ModuleDefinition& definition, int kind, const char* id);
void buildPinSequencerDefinition (ModuleDefinition& definition);
void buildStepSequencerDefinition (ModuleDefinition& definition);
void buildPatternBuilderDefinition (ModuleDefinition& definition);
void buildEuclideanDefinition (ModuleDefinition& definition);
// Kind 93 gives tilt, any other kind the motion record (stored under that kind).
void buildMotionDefinition (ModuleDefinition& definition, Kind kind);
void buildCvShaperDefinition (ModuleDefinition& definition);

// Per-step parameters of the step sequencer, for 0-based step index k ("note"/"gate" + (k + 1)).
void makeStepNoteParameter (ModuleDefinition& definition, int index);
void makeStepGateParameter (ModuleDefinition& definition, int index);

// ---- Tables of the sized kinds (built once on first use, thread-safe, never changed) ------------

// Mixer family row of kind 7, 59, 26 or 60 (any other kind selects 7), indexed by channel count;
// entries 0 and 1 are empty records.
const std::array<ModuleDefinition, 9>& mixerDefinitions (Kind kind);

// Input ports of one channel of a mixer of kind 7, 59, 26 or 60 (any other kind reads as 7); -1 where
// the kind has no such input (`right` on the mono kinds, `panCv` on the plain ones).
struct MixerChannelInputs
{
    int audio = 0; // the left input of the stereo kinds
    int right = -1;
    int levelCv = 0;
    int panCv = -1;
};
MixerChannelInputs mixerChannelInputs (Kind kind, int channel);
// Inputs per channel of a mixer kind: one or two audio inputs, a level CV and on 26 and 60 a pan CV.
int mixerInputsPerChannel (Kind kind);
// cv-mixer for 2..8 inputs (clamped), with or without the "A+B" and "C+D" outputs.
const ModuleDefinition& cvMixerDefinition (int inputCount, bool submixes);
// sequential-switch for 4..16 inputs: entry n - 4 holds n inputs.
const std::array<ModuleDefinition, 13>& sequentialSwitchDefinitions();
// passive-mixer for 2..16 inputs: entry n - 2 holds n inputs.
const std::array<ModuleDefinition, 15>& passiveMixerDefinitions();
} // namespace tessivane
