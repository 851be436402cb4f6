#pragma once

#include "catalogue/ModuleDefinition.h"

namespace tessivane::filekinds
{
// Kinds whose stored form differs from the common MODULE element.
inline constexpr Kind midiIn = 0;
inline constexpr Kind multimodeFilter = 2;
inline constexpr Kind audioOutput = 9;
inline constexpr Kind mixer = 7;
inline constexpr Kind euclidean = 11;
inline constexpr Kind samplePlayer = 12;
inline constexpr Kind advancedLfo = 19;
inline constexpr Kind quadMixer = 26;
inline constexpr Kind cvMixer = 27;
inline constexpr Kind trioGenerator = 29;
inline constexpr Kind visualizer = 40;
inline constexpr Kind sequentialSwitch = 52;
inline constexpr Kind pinSequencer = 56;
inline constexpr Kind geigerCounter = 57;
inline constexpr Kind pads = 58;
inline constexpr Kind stereoMixer = 59;
inline constexpr Kind stereoQuadMixer = 60;
inline constexpr Kind host = 64;
inline constexpr Kind chorus = 67;
inline constexpr Kind pads4 = 68;
inline constexpr Kind pads8 = 69;
inline constexpr Kind gateButtons = 71;
inline constexpr Kind text = 74;
inline constexpr Kind audioMultiOut = 75;
inline constexpr Kind pitchShifter = 81;
inline constexpr Kind wakeFilter = 85;
inline constexpr Kind passiveMixer = 87;
inline constexpr Kind graphicEq = 92;
inline constexpr Kind tilt = 93;
inline constexpr Kind bouncePad = 95;
inline constexpr Kind parametricEq = 99;
inline constexpr Kind snapshotSwitch = 102;
inline constexpr Kind cvShaper = 103;

// Kinds that carry samples or wavetables, or that earlier versions stored in another form.
inline constexpr Kind amplifier = 3;
inline constexpr Kind stepSequencer = 10;
inline constexpr Kind analyzer2107 = 30;
inline constexpr Kind granularOscillator = 72;
inline constexpr Kind wavetableOscillator = 73;
inline constexpr Kind frequencyShifter = 80;
inline constexpr Kind wavetableFilter = 86;
inline constexpr Kind tiltwerk = 100;

// Kinds whose macro targets earlier versions stored in another form.
inline constexpr Kind lfo = 5;
inline constexpr Kind tapeEcho = 8;
inline constexpr Kind tapEcho = 15;
inline constexpr Kind bbdEcho = 66;

inline bool isPadsKind (Kind kind) noexcept
{
    return kind == pads || kind == pads4 || kind == pads8;
}

// The kinds whose input count selects their definition, with the counts the file allows.
struct InputCountRange
{
    int minimum = 0;
    int maximum = 0;
    int whenAbsent = 0; // the count of a file written before counts were stored
};

// Null for kinds without a stored input count.
const InputCountRange* inputCountRange (Kind kind) noexcept;
} // namespace tessivane::filekinds
