#pragma once

namespace tessivane
{
// The spectral pitch shifter of the Pitch Shifter's "Quality" and "Balanced" modes: a phase-vocoder
// that moves spectral peaks by the transposition ratio.
class QualityPitchShifter
{
public:
    // The constant tables of one mode at one sample rate (QualityPitchShifterSetup.h), shared by every
    // shifter of a compiled graph and carried from graph to graph.
    class Setup;

    // The two spectral modes, as the module's "mode" choice numbers them ("Live" is 0).
    static constexpr int qualityMode = 1;
    static constexpr int balancedMode = 2;
};
} // namespace tessivane
