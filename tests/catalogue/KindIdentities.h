#pragma once

#include "catalogue/Kinds.h"

#include <iterator>

// What every built-in kind is known by, written down apart from the catalogue so that a change to an
// entry's id (which patch files and saved groups store), name or browser category fails a test.
namespace tessivane::test
{
struct KindIdentity
{
    Kind kind;
    const char* id;
    const char* name;
    const char* category;
};

// Kind 89 (the external module) has empty texts.
inline constexpr KindIdentity identities[] = {
    {0, "midi", "MIDI In", "Input"},
    {1, "oscillator", "Oscillator", "Source"},
    {2, "filter", "Multimode Filter", "Tone"},
    {3, "vca", "VCA", "Signal Tools"},
    {4, "adsr", "ADSR Envelope", "Modulation"},
    {5, "lfo", "LFO", "Modulation"},
    {6, "noise", "Noise", "Source"},
    {7, "mixer", "Mixer", "Mixers"},
    {8, "echo", "Tape Echo", "Effects"},
    {9, "output", "Audio Output", "Output"},
    {10, "step-sequencer", "Step Sequencer", "Sequencing"},
    {11, "euclidean", "Euclidean Sequencer", "Sequencing"},
    {12, "sample-player", "Sample Player", "Source"},
    {13, "quad-peak-filter", "Quad Peak Filter", "Tone"},
    {14, "comb-resonator", "Comb Resonator", "Tone"},
    {15, "tap-echo", "Tap Echo", "Effects"},
    {16, "waveshaper", "Waveshaper", "Effects"},
    {17, "phaser", "Phaser", "Effects"},
    {18, "random", "Random", "Modulation"},
    {19, "advanced-lfo", "Advanced LFO", "Modulation"},
    {20, "decimator", "Decimator", "Effects"},
    {21, "diffuser", "Diffuser", "Effects"},
    {22, "ring-modulator", "Ring Modulator", "Effects"},
    {23, "envelope-follower", "Envelope Follower", "Modulation"},
    {24, "slope-pair", "Slope Pair", "Modulation"},
    {25, "iron-filter", "Iron VCF", "Tone"},
    {26, "quad-mixer", "Advanced Mixer", "Mixers"},
    {27, "cv-mixer", "CV Mixer", "Mixers"},
    {28, "xy-mixer", "XY Mixer", "Mixers"},
    {29, "trio-ag-203", "Trio Generator 203", "Test Equipment"},
    {30, "bk-2107", "Analyzer 2107", "Test Equipment"},
    {31, "krohn-hite-3550", "Filter 3550", "Test Equipment"},
    {32, "vintage-scope", "Scope 2", "Test Equipment"},
    {33, "ahd", "DAHD Envelope", "Modulation"},
    {34, "simple-oscillator", "Simple Oscillator", "Source"},
    {35, "bk-1405", "Noise Generator 1405", "Test Equipment"},
    {36, "bk-1024", "Sine-Random 1024", "Test Equipment"},
    {37, "hp-3581a", "Wave Analyzer 3581A", "Test Equipment"},
    {38, "slew", "Slew / Glide", "Modulation"},
    {39, "par-124a", "Lock-In 124A", "Test Equipment"},
    {40, "visualizer", "Visualizer", "Utilities"},
    {41, "resonator", "Resonator", "Effects"},
    {42, "flanger", "Flanger", "Effects"},
    {43, "spring-reverb", "Spring Reverb", "Effects"},
    {44, "arpeggiator", "Arpeggiator", "Sequencing"},
    {45, "kick", "Kick", "Percussion"},
    {46, "snare", "Snare", "Percussion"},
    {47, "glintra", "Glintra", "Percussion"},
    {48, "quantizer", "Quantizer", "Signal Tools"},
    {49, "clock-utility", "Clock Utilities", "Signal Tools"},
    {50, "logic-comparator", "Logic / Comparator", "Signal Tools"},
    {51, "sample-hold", "Sample & Hold", "Signal Tools"},
    {52, "sequential-switch", "Sequential Switch", "Signal Tools"},
    {53, "midi-range", "MIDI Range", "Signal Tools"},
    {54, "random-notes", "Random Notes", "Sequencing"},
    {55, "midi-transpose", "MIDI Transpose", "Signal Tools"},
    {56, "pin-sequencer-4030", "VURARADIZ", "Test Equipment"},
    {57, "geiger-counter", "Geiger Counter", "Test Equipment"},
    {58, "pads", "Pads", "Controllers"},
    {59, "stereo-mixer", "Mixer", "Mixers"},
    {60, "stereo-quad-mixer", "Advanced Mixer", "Mixers"},
    {61, "audioInput", "Audio Input", "Input"},
    {62, "sidechainInput", "Sidechain Input", "Input"},
    {63, "clapper", "Clapper", "Percussion"},
    {64, "host", "Host", "Utilities"},
    {65, "diode", "Diode", "Effects"},
    {66, "bbd-echo", "BBD Echo", "Effects"},
    {67, "chorus", "Chorus", "Effects"},
    {68, "pads-4", "Pads", "Controllers"},
    {69, "pads-8", "Pads", "Controllers"},
    {70, "room-reverb", "Room Reverb", "Effects"},
    {71, "gate-buttons", "Gate Buttons", "Controllers"},
    {72, "granular-oscillator", "Granular Oscillator", "Source"},
    {73, "wavetable-oscillator", "Wavetable Oscillator", "Source"},
    {74, "text", "Text", "Utilities"},
    {75, "multi-out", "Audio Multi Out", "Output"},
    {76, "feedback-delay", "Feedback Delay", "Effects"},
    {77, "signal-math", "Signal Math", "Signal Tools"},
    {78, "rectifier", "Rectifier", "Signal Tools"},
    {79, "midi-out", "MIDI Out", "Utilities"},
    {80, "frequency-shifter", "Frequency Shifter", "Effects"},
    {81, "pitch-shifter", "Pitch Shifter", "Effects"},
    {82, "ladder-filter", "Ladder Filter", "Tone"},
    {83, "pitch-relay", "Pitch Relay", "Effects"},
    {84, "complex-oscillator", "Complex Oscillator", "Source"},
    {85, "wake-filter", "Drops VCF", "Tone"},
    {86, "wavetable-filter", "Wavetable Filter", "Tone"},
    {87, "passive-mixer", "Passive Mixer", "Mixers"},
    {88, "mpe-controls", "MPE Controls", "Controllers"},
    {89, "", "", ""},
    {90, "digital-delay", "Digital Delay", "Effects"},
    {91, "all-pass-filter", "All-Pass Filter", "Tone"},
    {92, "graphic-eq", "10-Band EQ", "Tone"},
    {93, "tilt", "Tilt", "Controllers"},
    {94, "motion", "Motion", "Controllers"},
    {95, "bounce-pad", "Bounce Pad", "Controllers"},
    {96, "limiter", "Limiter", "Effects"},
    {97, "granular-fx", "Granular FX", "Effects"},
    {98, "imager", "Bass Mono", "Effects"},
    {99, "parametric-eq", "4-Band Parametric EQ", "Tone"},
    {100, "tiltwerk", "Tiltwerk", "Tone"},
    {101, "pattern-builder", "Pattern", "Sequencing"},
    {102, "snapshot-switch", "Snapshot Switch", "Controllers"},
    {103, "cv-shaper", "CV Shaper", "Modulation"},
    {104, "hall-reverb", "Hall Reverb", "Effects"},
    {105, "cassette", "Cassette", "Effects"},
};

// Kinds 0..105; other numbers (a kind added without a row here among them) give kind 55's identity.
inline const KindIdentity& kindIdentity (Kind kind)
{
    if (kind < 0 || kind >= (Kind)std::size (identities))
        return identities[(size_t)kinds::midiTranspose];
    return identities[(size_t)kind];
}
} // namespace tessivane::test
