#include "catalogue/ModuleSize.h"


#include <array>

namespace tessivane
{
namespace
{
// Indexed by kind: width, base height, title allowance. Kind 9 carries its standalone width.
constexpr std::array<ModulePanelDimensions, 106> panelTable{{
    {272, 432, 26},  // 0 "midi"
    {304, 496, 24},  // 1 "oscillator"
    {384, 368, 26},  // 2 "filter"
    {272, 368, 26},  // 3 "vca"
    {512, 368, 26},  // 4 "adsr"
    {416, 368, 26},  // 5 "lfo"
    {272, 368, 26},  // 6 "noise"
    {348, 312, 20},  // 7 "mixer"
    {464, 592, 34},  // 8 "echo"
    {272, 304, 35},  // 9 "output"
    {432, 512, 26},  // 10 "step-sequencer"
    {504, 656, 26},  // 11 "euclidean"
    {448, 416, 38},  // 12 "sample-player"
    {384, 480, 40},  // 13 "quad-peak-filter"
    {384, 480, 40},  // 14 "comb-resonator"
    {512, 512, 34},  // 15 "tap-echo"
    {384, 480, 40},  // 16 "waveshaper"
    {384, 480, 40},  // 17 "phaser"
    {512, 368, 44},  // 18 "random"
    {560, 400, 40},  // 19 "advanced-lfo"
    {384, 480, 40},  // 20 "decimator"
    {384, 480, 40},  // 21 "diffuser"
    {384, 480, 40},  // 22 "ring-modulator"
    {384, 480, 40},  // 23 "envelope-follower"
    {512, 560, 26},  // 24 "slope-pair"
    {384, 480, 40},  // 25 "iron-filter"
    {436, 440, 18},  // 26 "quad-mixer"
    {436, 312, 20},  // 27 "cv-mixer"
    {512, 608, 42},  // 28 "xy-mixer"
    {384, 576, 26},  // 29 "trio-ag-203"
    {512, 624, 26},  // 30 "bk-2107"
    {640, 336, 44},  // 31 "krohn-hite-3550"
    {448, 576, 26},  // 32 "vintage-scope"
    {384, 368, 26},  // 33 "ahd"
    {384, 368, 26},  // 34 "simple-oscillator"
    {576, 336, 26},  // 35 "bk-1405"
    {512, 640, 44},  // 36 "bk-1024"
    {800, 600, 32},  // 37 "hp-3581a"
    {272, 368, 26},  // 38 "slew"
    {800, 528, 30},  // 39 "par-124a"
    {640, 744, -2},  // 40 "visualizer"
    {384, 576, 26},  // 41 "resonator"
    {384, 480, 40},  // 42 "flanger"
    {416, 552, 34},  // 43 "spring-reverb"
    {512, 592, 26},  // 44 "arpeggiator"
    {448, 496, 24},  // 45 "kick"
    {448, 496, 24},  // 46 "snare"
    {448, 496, 24},  // 47 "glintra"
    {512, 560, 28},  // 48 "quantizer"
    {512, 496, 24},  // 49 "clock-utility"
    {384, 368, 26},  // 50 "logic-comparator"
    {384, 368, 26},  // 51 "sample-hold"
    {512, 368, 26},  // 52 "sequential-switch"
    {512, 608, 24},  // 53 "midi-range"
    {512, 736, 22},  // 54 "random-notes"
    {272, 304, 44},  // 55 "midi-transpose"
    {944, 560, 30},  // 56 "pin-sequencer-4030"
    {576, 732, 30},  // 57 "geiger-counter"
    {512, 724, 26},  // 58 "pads"
    {436, 312, 20},  // 59 "stereo-mixer"
    {524, 440, 18},  // 60 "stereo-quad-mixer"
    {272, 304, 35},  // 61 "audioInput"
    {272, 304, 35},  // 62 "sidechainInput"
    {448, 496, 24},  // 63 "clapper"
    {832, 654, 26},  // 64 "host"
    {384, 304, 18},  // 65 "diode"
    {384, 448, 42},  // 66 "bbd-echo"
    {384, 432, 26},  // 67 "chorus"
    {272, 488, 26},  // 68 "pads-4"
    {512, 488, 26},  // 69 "pads-8"
    {440, 584, 34},  // 70 "room-reverb"
    {432, 264, 26},  // 71 "gate-buttons"
    {480, 648, 44},  // 72 "granular-oscillator"
    {448, 480, 44},  // 73 "wavetable-oscillator"
    {384, 198, 26},  // 74 "text"
    {768, 336, 26},  // 75 "multi-out"
    {320, 304, 35},  // 76 "feedback-delay"
    {352, 304, 28},  // 77 "signal-math"
    {272, 288, 26},  // 78 "rectifier"
    {272, 288, 44},  // 79 "midi-out"
    {416, 352, 42},  // 80 "frequency-shifter"
    {592, 352, 42},  // 81 "pitch-shifter"
    {384, 368, 26},  // 82 "ladder-filter"
    {464, 480, 40},  // 83 "pitch-relay"
    {624, 748, 24},  // 84 "complex-oscillator"
    {464, 480, 40},  // 85 "wake-filter"
    {448, 480, 44},  // 86 "wavetable-filter"
    {272, 160, 26},  // 87 "passive-mixer"
    {512, 304, 35},  // 88 "mpe-controls"
    {272, 166, 26},  // 89 external module
    {384, 307, 32},  // 90 "digital-delay"
    {320, 368, 26},  // 91 "all-pass-filter"
    {768, 512, 26},  // 92 "graphic-eq"
    {352, 516, 38},  // 93 "tilt"
    {384, 644, 36},  // 94 "motion"
    {272, 504, 30},  // 95 "bounce-pad"
    {384, 384, 32},  // 96 "limiter"
    {512, 528, 30},  // 97 "granular-fx"
    {272, 256, 16},  // 98 "imager"
    {1104, 600, 32}, // 99 "parametric-eq"
    {384, 384, 10},  // 100 "tiltwerk"
    {592, 536, 26},  // 101 "pattern-builder"
    {432, 242, 26},  // 102 "snapshot-switch"
    {400, 496, 26},  // 103 "cv-shaper"
    {504, 494, 26},  // 104 "hall-reverb"
    {520, 526, 26},  // 105 "cassette"
}};

// The effect edition's Audio Output panel is wider: it carries a dry/wet mix control.
constexpr std::int32_t effectAudioOutputWidth = 384;

constexpr ModulePanelDimensions unknownKindPanel{272, 304, 26};
} // namespace

ModulePanelDimensions modulePanelDimensions (Kind kind, Edition edition)
{
    // Taken as unsigned, negative kinds land above the table as well.
    if (static_cast<std::uint32_t> (kind) >= panelTable.size())
        return unknownKindPanel;

    auto panel = panelTable[static_cast<size_t> (kind)];

    if (kind == kinds::audioOutput && edition == Edition::effect)
        panel.width = effectAudioOutputWidth;

    return panel;
}

std::pair<std::int32_t, std::int32_t> moduleSize (Kind kind, Edition edition)
{
    const auto panel = modulePanelDimensions (kind, edition);
    return {panel.width, panel.height()};
}
} // namespace tessivane
