#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <utility>

// What every response graph sits on: the response grid, the live spectrum and the equalisers' and
// shifters' spectrum traces, plot clip and legend, shared by the families' frequency-domain faces.
namespace tessivane
{
// ---- Response grid and live spectrum (ResponseGrid.cpp) ---------------------------------------------

inline constexpr int spectrumBandCount = 128;

// A module's live output spectrum as the canvas keeps it (128 log-spaced bands from 20 Hz to 20 kHz),
// with the paths the overlay keeps between paints. The canvas fills `levels`, `sampleRate` and
// `hasData`; the overlay alone touches the rest.
struct SpectrumTrace
{
    std::array<float, spectrumBandCount> levels{}; // linear band magnitudes
    double sampleRate = 0.0;
    bool hasData = false;

    juce::Path linePath, fillPath, strokePath;
    std::array<float, 4> cachedBounds{};
    std::array<float, spectrumBandCount> cachedLevels{};
    double cachedSampleRate = 0.0;
    float cachedScale = 0.0f;
    bool cacheValid = false;
    int rebuilds = 0; // how often the paths were rebuilt (for the tests of the cache)
};

// The centre of spectrum band i: 20 x 1000^(i / 127) Hz.
float spectrumBandCentre (int band) noexcept;

// The backdrop of a response graph: vertical lines on a log axis from 20 Hz to fMax (fading towards
// top and bottom, weaker where they crowd), horizontal lines every 12 dB between minDb and maxDb.
void paintResponseGrid (juce::Graphics& g, juce::Rectangle<float> bounds, float fMax, float minDb, float maxDb);

// The live spectrum as a softly filled area with an outline, 0 dB at the top and -84 dB at the bottom;
// nothing while the trace has no data.
void paintSpectrumOverlay (SpectrumTrace& spectrum, juce::Graphics& g, juce::Rectangle<float> bounds);

// ---- Equaliser and shifter plots (EqualiserPlots.cpp) -------------------------------------------------

// The paths one pair of analysers draws as a trace. The canvas sets `dirty` when either analyser of the
// pair received new data; the trace clears it when it rebuilds.
struct SpectrumTraceCache
{
    juce::Path tracePath, fillPath, strokePath;
    std::array<float, 4> cachedBounds{};
    float strokeScale = 0.0f;
    bool dirty = true;
    int rebuilds = 0; // how often the paths were rebuilt (for the tests of the cache)
};

// A module's four analysers, the left and right input (row 0) and output (row 1), as the canvas keeps
// them for the equalisers and shifters, with one trace per row.
struct QuadSpectrum
{
    std::array<SpectrumTrace, 4> analysers;
    std::array<SpectrumTraceCache, 2> traces;

    bool hasData() const noexcept;
};

// The louder channel of a row, band by band, as a line from 0 dB at the top to -84 dB at the bottom of
// the plot: stroked (1.7 wide for the output row, 1.0 for the input row, whose colour is taken at 0.7
// of its alpha) over an optional gradient fill. Nothing when neither analyser of the row has data.
void paintSpectrumTrace (QuadSpectrum& spectrum, juce::Graphics& g, int row, juce::Colour colour,
                         juce::Rectangle<float> plot, float fillOpacity);
// The fill's top and bottom colours of a trace with a fill opacity, and the stroke colour of a row.
std::pair<juce::Colour, juce::Colour> spectrumTraceFill (juce::Colour colour, float fillOpacity) noexcept;
juce::Colour spectrumTraceStroke (juce::Colour colour, int row) noexcept;

// The rounded rectangle (corner 6) a plot's drawing is clipped to, and the one kept for a plot
// (message thread only).
void makeRoundedPlotClip (juce::Path& path, juce::Rectangle<float> plot);
const juce::Path& roundedPlotClip (juce::Rectangle<float> plot);

// The header row of the equaliser faces: "dB" left of the plot, "dBFS" right of it, and the Input,
// Output and EQ response legend ending at the plot's right edge.
void paintResponseLegend (juce::Graphics& g, juce::Colour curveColour, juce::Colour textColour,
                          juce::Rectangle<float> panel, juce::Rectangle<float> plot);
// The legend's three entries (18 high, from the panel's top + 5): the strip's rightmost 198 px at most,
// the later entries shrinking first.
std::array<juce::Rectangle<float>, 3> responseLegendEntries (juce::Rectangle<float> panel,
                                                             juce::Rectangle<float> plot) noexcept;

// ---- Shared by the response displays -----------------------------------------------------------------

// The rate the response maths use: 44100 for a rate of 0 or not finite (an engine not yet running).
double responseSampleRate (double sampleRate) noexcept;
} // namespace tessivane
