/*
 * Gives each module kind a fixed integer and a name that works in constant expressions, so it can
 * serve as a case label or an array size. The numbers run from 0 without gaps or repeats up to one
 * below `count`, which lets a plain array indexed by kind hold one entry for each. `kindTraits`
 * relies on this: it checks a number against 0 and `count`, then uses it directly as an index.
 * Kind is only an alias of a 32-bit integer, so the compiler accepts any integer in its place and
 * does not notice two names given the same number.
 */
#pragma once

#include <cstdint>

namespace tessivane
{
// A module kind, 0 to 105. It is not the catalogue position: the catalogue keeps an order of its own.
using Kind = std::int32_t;

// Every kind by name: code names kinds through this list, never by number. A name is the kind's display
// name in lower camel case; where display names are shared or start with a digit, the comment says which.
namespace kinds
{
// Zero is a real kind, so a zero-initialised Kind means this one and not "no kind". A value meant
// to name no kind has to lie outside the range, such as -1, for which `kindTraits` returns the
// empty traits.
inline constexpr Kind midiIn = 0;
inline constexpr Kind oscillator = 1;
inline constexpr Kind multimodeFilter = 2;
inline constexpr Kind vca = 3;
inline constexpr Kind adsrEnvelope = 4;
inline constexpr Kind lfo = 5;
inline constexpr Kind noise = 6;
// Shares its display name with `stereoMixer` (59), so the display name alone cannot tell the two
// apart; the number can.
inline constexpr Kind mixer = 7;
inline constexpr Kind tapeEcho = 8;
inline constexpr Kind audioOutput = 9;
inline constexpr Kind stepSequencer = 10;
inline constexpr Kind euclideanSequencer = 11;
inline constexpr Kind samplePlayer = 12;
inline constexpr Kind quadPeakFilter = 13;
inline constexpr Kind combResonator = 14;
inline constexpr Kind tapEcho = 15;
inline constexpr Kind waveshaper = 16;
inline constexpr Kind phaser = 17;
inline constexpr Kind random = 18;
inline constexpr Kind advancedLfo = 19;
inline constexpr Kind decimator = 20;
inline constexpr Kind diffuser = 21;
inline constexpr Kind ringModulator = 22;
inline constexpr Kind envelopeFollower = 23;
inline constexpr Kind slopePair = 24;
inline constexpr Kind ironVcf = 25;
inline constexpr Kind advancedMixer = 26;
inline constexpr Kind cvMixer = 27;
inline constexpr Kind xyMixer = 28;
// The digits at the end belong to the name and have nothing to do with the kind's number, which is
// 29.
inline constexpr Kind trioGenerator203 = 29;
inline constexpr Kind analyzer2107 = 30;
inline constexpr Kind filter3550 = 31;
inline constexpr Kind scope2 = 32;
inline constexpr Kind dahdEnvelope = 33;
inline constexpr Kind simpleOscillator = 34;
inline constexpr Kind noiseGenerator1405 = 35;
inline constexpr Kind sineRandom1024 = 36;
inline constexpr Kind waveAnalyzer3581a = 37;
inline constexpr Kind slewGlide = 38;
inline constexpr Kind lockIn124a = 39;
inline constexpr Kind visualizer = 40;
inline constexpr Kind resonator = 41;
inline constexpr Kind flanger = 42;
inline constexpr Kind springReverb = 43;
inline constexpr Kind arpeggiator = 44;
inline constexpr Kind kick = 45;
inline constexpr Kind snare = 46;
inline constexpr Kind glintra = 47;
inline constexpr Kind quantizer = 48;
inline constexpr Kind clockUtilities = 49;
inline constexpr Kind logicComparator = 50;
inline constexpr Kind sampleHold = 51;
inline constexpr Kind sequentialSwitch = 52;
inline constexpr Kind midiRange = 53;
inline constexpr Kind randomNotes = 54;
inline constexpr Kind midiTranspose = 55;
inline constexpr Kind vuraradiz = 56;
inline constexpr Kind geigerCounter = 57;
// The three pad kinds are 58, 68 and 69, not one run, so a range test from `pads` to `pads8` would
// also take in unrelated kinds such as `stereoMixer`.
inline constexpr Kind pads = 58;                // "Pads", 16 pads
inline constexpr Kind stereoMixer = 59;         // "Mixer", stereo
inline constexpr Kind stereoAdvancedMixer = 60; // "Advanced Mixer", stereo
inline constexpr Kind audioInput = 61;
inline constexpr Kind sidechainInput = 62;
inline constexpr Kind clapper = 63;
inline constexpr Kind host = 64;
inline constexpr Kind diode = 65;
inline constexpr Kind bbdEcho = 66;
inline constexpr Kind chorus = 67;
inline constexpr Kind pads4 = 68; // "Pads", 4 pads
inline constexpr Kind pads8 = 69; // "Pads", 8 pads
inline constexpr Kind roomReverb = 70;
inline constexpr Kind gateButtons = 71;
inline constexpr Kind granularOscillator = 72;
inline constexpr Kind wavetableOscillator = 73;
inline constexpr Kind text = 74;
inline constexpr Kind audioMultiOut = 75;
inline constexpr Kind feedbackDelay = 76;
inline constexpr Kind signalMath = 77;
inline constexpr Kind rectifier = 78;
inline constexpr Kind midiOut = 79;
inline constexpr Kind frequencyShifter = 80;
inline constexpr Kind pitchShifter = 81;
inline constexpr Kind ladderFilter = 82;
inline constexpr Kind pitchRelay = 83;
inline constexpr Kind complexOscillator = 84;
inline constexpr Kind dropsVcf = 85;
inline constexpr Kind wavetableFilter = 86;
inline constexpr Kind passiveMixer = 87;
inline constexpr Kind mpeControls = 88;
inline constexpr Kind external = 89; // a hosted plug-in
inline constexpr Kind digitalDelay = 90;
inline constexpr Kind allPassFilter = 91;
// Spelled out because a C++ identifier cannot begin with a digit.
inline constexpr Kind tenBandEq = 92; // "10-Band EQ"
inline constexpr Kind tilt = 93;
inline constexpr Kind motion = 94;
inline constexpr Kind bouncePad = 95;
inline constexpr Kind limiter = 96;
inline constexpr Kind granularFx = 97;
inline constexpr Kind bassMono = 98;
inline constexpr Kind fourBandParametricEq = 99; // "4-Band Parametric EQ"
inline constexpr Kind tiltwerk = 100;
inline constexpr Kind pattern = 101;
inline constexpr Kind snapshotSwitch = 102;
inline constexpr Kind cvShaper = 103;
inline constexpr Kind hallReverb = 104;
inline constexpr Kind cassette = 105;

// One past the highest kind.
inline constexpr Kind count = 106;
} // namespace kinds
} // namespace tessivane
