#pragma once

#include "ui/displays/DisplayPainters.h"
#include "ui/displays/LiveModuleData.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

// The faces of the test-equipment modules: the screens, meters, readouts and dials drawn in their
// display areas, the shared arc meter, and the grained nameplates of their panels. One source file per
// face; the frame (InstrumentFrame.cpp) chooses the face by kind and keeps the rules they share.
namespace tessivane
{
// ---- Where the instruments' values sit in their live records ------------------------------------------

namespace live
{
// Analyzer 2107: the RMS level it measures and the peak of its input, which lights the overload lamp.
inline float analyzerRms (const LiveModuleData& r) noexcept
{
    return value (r, live_values::analyzer_2107::rms);
}
inline float analyzerOverload (const LiveModuleData& r) noexcept
{
    return outputPeak (r, 0);
}
// Noise Generator 1405: the compression in dB.
inline float noiseCompression (const LiveModuleData& r) noexcept
{
    return value (r, live_values::noise_generator_1405::compression);
}
// Sine-Random 1024: its output level.
inline float sineRandomLevel (const LiveModuleData& r) noexcept
{
    return value (r, live_values::sine_random_1024::level);
}

// Wave Analyzer 3581A.
struct WaveAnalyzerReadings
{
    float tunedFrequency = 0.0f, bandLevel = 0.0f, sweepProgress = 0.0f;
    bool sweeping = false, afcLocked = false, afcOn = false;
};
inline WaveAnalyzerReadings waveAnalyzer (const LiveModuleData& r) noexcept
{
    namespace slot = live_values::wave_analyzer_3581a;
    return {value (r, slot::tunedFrequency),  value (r, slot::bandLevel),        value (r, slot::sweepProgress),
            value (r, slot::sweeping) > 0.5f, value (r, slot::afcLocked) > 0.5f, value (r, slot::afcOn) > 0.5f};
}

// Lock-In 124A: the detector output, the reference lock (1 locked) and the overload (1 overloaded).
inline float lockInLevel (const LiveModuleData& r) noexcept
{
    return value (r, live_values::lock_in_124a::level);
}
inline float lockInReferenceLocked (const LiveModuleData& r) noexcept
{
    return value (r, live_values::lock_in_124a::referenceLocked);
}
inline float lockInOverload (const LiveModuleData& r) noexcept
{
    return value (r, live_values::lock_in_124a::overload);
}

// Geiger Counter: the count lamp, the needle position and the range multiplier.
inline float geigerLamp (const LiveModuleData& r) noexcept
{
    return value (r, live_values::geiger_counter::lamp);
}
inline float geigerNeedle (const LiveModuleData& r) noexcept
{
    return value (r, live_values::geiger_counter::needle);
}
inline float geigerRange (const LiveModuleData& r) noexcept
{
    return value (r, live_values::geiger_counter::range);
}

// Scope 2: a stored sweep of 256 points, X then Y.
inline constexpr int scopeSweepPoints = 256;
inline bool scopeSweepReady (const LiveModuleData& r) noexcept
{
    return r.waveformReady != 0;
}
inline float scopeX (const LiveModuleData& r, int i) noexcept
{
    return r.waveform[(size_t)i];
}
inline float scopeY (const LiveModuleData& r, int i) noexcept
{
    return r.waveform[(size_t)(scopeSweepPoints + i)];
}
} // namespace live

// ---- The frame (InstrumentFrame.cpp) -------------------------------------------------------------------

// The Geiger Counter's needle layer: a 480 x 480 image redrawn only when the needle moves.
struct GeigerDisplayState final : DisplayState
{
    juce::Image image{juce::Image::ARGB, 480, 480, true};
    float lastDrawn = -100.0f; // the needle position the layer shows; -100 until first drawn
};
std::unique_ptr<DisplayState> makeGeigerDisplayState();

// The face of a test-equipment kind in its display rectangle. `geiger` is the Geiger Counter's state
// (null for every other kind; a Geiger Counter without one draws through a temporary state).
void paintTestEquipmentDisplay (juce::Graphics& g, const Module& module, const LiveModuleData& record, bool liveFresh,
                                GeigerDisplayState* geiger, juce::Rectangle<float> bounds);
// The painter table's row for the test-equipment kinds.
void paintTestEquipmentRow (const DisplayPaint& paint);

namespace instrument
{
inline const juce::Colour faceText{0xff303632};

// Engine values count only while the engine publishes and the module is not bypassed.
bool liveGateOpen (const Module& module, bool liveFresh) noexcept;
// A point at distance d from a pivot along an angle measured clockwise from straight up.
juce::Point<float> alongAngle (juce::Point<float> pivot, float angle, float distance) noexcept;
// A fitted face label: the box raised to the font height and snapped outward, one line.
void label (juce::Graphics& g, const juce::String& text, juce::Colour colour, float fontHeight,
            juce::Rectangle<float> box, bool bold = false,
            juce::Justification justification = juce::Justification::centred);
void stroke (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, float thickness);
void fillCircle (juce::Graphics& g, juce::Point<float> centre, float diameter);
} // namespace instrument

// ---- The faces (one file each) ------------------------------------------------------------------------

void paintAnalyzer2107Face (juce::Graphics& g, const LiveModuleData& record, bool live, juce::Rectangle<float> r);
void paintNoiseGenerator1405Face (juce::Graphics& g, const LiveModuleData& record, bool live, juce::Rectangle<float> r);
void paintSineRandom1024Face (juce::Graphics& g, const LiveModuleData& record, bool live, juce::Rectangle<float> r);
void paintWaveAnalyzerFace (juce::Graphics& g, const Module& module, const LiveModuleData& record, bool live,
                            juce::Rectangle<float> r);
void paintScopeFace (juce::Graphics& g, const Module& module, const LiveModuleData& record, juce::Rectangle<float> r);
// The alpha bytes of the scope trace's three strokes (wide glow, glow, core) at a brilliance.
std::array<juce::uint8, 3> scopeTraceAlphas (float brilliance);
// The Lock-In 124A's needle angle for a detector level (0.88 rad at full scale either side).
float lockInNeedleAngle (float level) noexcept;
void paintLockInFace (juce::Graphics& g, const LiveModuleData& record, bool live, juce::Rectangle<float> r);
void paintGeigerFace (juce::Graphics& g, const LiveModuleData& record, bool live, GeigerDisplayState& state,
                      juce::Rectangle<float> r);

// ---- Arc meter (ArcMeter.cpp) ---------------------------------------------------------------------------

// The process-wide cache of pre-rendered meter scales: eight slots replaced round robin.
struct ArcMeterFaceCache
{
    struct Slot
    {
        float width = 0.0f, height = 0.0f, minimum = 0.0f, maximum = 0.0f;
        juce::String caption;
        bool linear = false;
        juce::Image face;
    };
    std::array<Slot, 8> slots;
    std::uint32_t replaced = 0; // faces rendered so far; the next one goes to slot replaced % 8
};
ArcMeterFaceCache& arcMeterFaceCache() noexcept;

// A moving-needle meter on a cream scale spanning 0.68 pi; value, minimum and maximum in scale units.
void paintArcMeter (juce::Graphics& g, const juce::String& caption, bool linear, juce::Colour needleColour,
                    juce::Rectangle<float> bounds, float value, float minimum, float maximum);
// The needle's angle for a value (clockwise from straight up).
float arcMeterAngle (float value, float minimum, float maximum) noexcept;

// ---- Seven segments (WaveAnalyserFace.cpp) --------------------------------------------------------------

inline const juce::Colour unlitSegment{0xff462720};
// The segment mask of a character: bit 0 the top segment (a) to bit 6 the middle (g).
int sevenSegmentMask (juce::juce_wchar character) noexcept;
void drawSevenSegmentGlyph (juce::Graphics& g, juce::juce_wchar character, bool lit, juce::Colour colour,
                            juce::Point<float> topLeft, juce::Point<float> size);
// The five digits the 3581A reads for a frequency: rounded (halves to even), padded with zeros.
juce::String waveAnalyzerDigits (float frequency);

// ---- Geiger Counter (GeigerDial.cpp) ----------------------------------------------------------------------

// The dial artwork at three times its 352-unit size, made once per process.
const juce::Image& geigerDialImage();
void strokeGeigerScaleArc (juce::Graphics& g, float radius, float thickness);
void drawGeigerScrew (juce::Graphics& g, juce::Point<float> centre);
// The needle angle of a scale position 0..1, and the multiplier shown for a published range.
float geigerAngle (float position) noexcept;
int geigerMultiplier (float range) noexcept;
// The count lamp's colour at a level 0..1: a faint glow at rest.
juce::Colour geigerLampColour (float level);

// ---- Nameplates (Nameplates.cpp) ----------------------------------------------------------------------------

// The tinted, grained plate of a test-equipment panel below its title bar, with its engraved names,
// frames and corner screws; a veil over it when the module is bypassed. Panel coordinates.
void paintInstrumentNameplate (juce::Graphics& g, const Module& module);
void drawPanelScrew (juce::Graphics& g, Kind kind, int corner, juce::Point<float> centre);
// The kind's grained background (made on first use and kept), null for a kind without a plate.
const juce::Image* nameplateBackground (Kind kind);

// The parts of these faces that a change of the live record repaints (the rows' live areas).
// The Analyzer 2107's overload lamp and the Wave Analyzer 3581A's sweep readout, which follow the
// live record apart from the screens.
inline const juce::Rectangle<float> analyzerOverloadArea{20.0f, 160.0f, 80.0f, 42.0f};
inline const juce::Rectangle<float> waveAnalyzerSweepArea{440.0f, 116.0f, 114.0f, 36.0f};
void instrumentLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void settingsInstrumentLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void scopeLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void analyzerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void waveAnalyzerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane
