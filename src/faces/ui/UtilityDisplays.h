#pragma once

#include "displays/DisplayPainters.h"
#include "displays/LiveModuleData.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <memory>

// The displays of the note and logic utilities, the mixers' meters, the control mixers and the
// modulation sources (Random, Advanced LFO, Pattern Builder), with the geometry the canvas's pointer
// handling and the tests share. One source file per family; the painter table names the painters.
namespace tessivane
{
// ---- Note and logic utilities (NoteLogicDisplays.cpp, RectifierDisplay.cpp) ---------------------------

// The key 0 (C) .. 11 (B) of the one-octave scale keyboard of the Quantizer, MIDI Range and Random
// Notes under a point in panel coordinates, or -1. Black keys win where they overlap white keys; the
// gaps between white keys and everything outside the keys answer -1.
int scaleKeyAt (juce::Point<float> point) noexcept;

// The painted rectangle of a key of the scale keyboard, in panel coordinates.
juce::Rectangle<float> scaleKeyBounds (int key) noexcept;

// The control (parameter) a key of a keyboard kind toggles, and the key a pressed control stands for;
// -1 where the kind has no keyboard or the control is no key.
int scaleKeyControl (const Module& module, int key) noexcept;
int scaleKeyOfControl (const Module& module, int control) noexcept;

// The 12-bit pitch-class set a keyboard kind shows: relative to the root for the Quantizer (bit k: k
// semitones above it), absolute for the MIDI Range and Random Notes.
std::uint32_t scaleKeyMask (const Module& module) noexcept;

// A note's name with sharps and its octave, middle C (60) in octave 4; empty outside 0..127.
juce::String noteNameOf (int note);

// Draws the live face of a note or logic kind into `area` (quantizer, clock utilities, logic
// comparator, sample & hold, sequential switch, MIDI range, random notes, MIDI transpose, signal
// math, rectifier, MIDI out); other kinds draw nothing. `hoveredKey` and `pressedKey` are keys of the
// scale keyboard, -1 for none.
void paintNoteLogicDisplay (juce::Graphics& g, const Module& module, const LiveModuleData& live, bool liveDataFresh,
                            int hoveredKey, int pressedKey, juce::Rectangle<float> area);

// The rectifier's transfer curve over input -1..1, with a dot at the current input when `live` is
// given.
void paintRectifierTransfer (juce::Graphics& g, const Module& module, const LiveModuleData* live,
                             juce::Rectangle<float> area);
// The rectifier's output for an input sample in its mode (the identity while bypassed).
float rectifierOutput (const Module& module, float input) noexcept;

void paintNoteLogicKindDisplay (const DisplayPaint& paint);
void paintRectifierDisplay (const DisplayPaint& paint);
int scaleKeyTargetAt (const DisplayHit& hit);

// ---- Mixers (MixerDisplays.cpp) -----------------------------------------------------------------------

// Lit segments of the mixers' 8-segment meters (6 dB each from -48 dB): 0..8.
int levelMeterSegments (float level) noexcept;

// One 8-segment meter, 38.5 high, at `position` for a linear level.
void paintLevelMeter (juce::Graphics& g, juce::Point<float> position, float width, float level);

// All channel and master meters of a mixer kind, placed on its face.
void paintMixerDisplay (const Module& module, juce::Graphics& g, bool liveDataFresh, const LiveModuleData& live);

// The XY mixer's share of sources A..D at a position (clamped to 0..1) for a law 0 (blend) .. 1 (power).
std::array<float, 4> xyMixerWeights (float x, float y, float law) noexcept;

// The CV mixer's bars and the XY mixer's pad and readouts.
void paintCvMixerDisplay (juce::Graphics& g, const Module& module, const LiveModuleData& live, bool liveDataFresh);

void paintMixerKindDisplay (const DisplayPaint& paint);
void paintControlMixerDisplay (const DisplayPaint& paint);

// ---- Modulation sources (RandomDisplay.cpp, AdvancedLfoDisplay.cpp, PatternBuilderDisplay.cpp) -------

void paintRandomDisplay (juce::Graphics& g, const LiveModuleData& live, juce::Rectangle<float> area);
void paintRandomKindDisplay (const DisplayPaint& paint);

// What the Advanced LFO's display keeps between paints: the curve built for a table, amount and offset
// in a plot, and its stroked outline at one pixel scale.
struct AdvancedLfoDisplayState final : DisplayState
{
    juce::Path curvePath;
    juce::Path fillPath;
    juce::Path strokePath;
    std::array<float, 128> points{};
    juce::Rectangle<float> bounds;
    float strokeScale = 0.0f;
    float amount = 1.0f;
    float offset = 0.0f;
    bool valid = false;
    int rebuilds = 0; // how often the curve was built (the tests watch the cache)
};

// The plot, the y of a value in it (held to the plot) and the x of a point index.
juce::Rectangle<float> advancedLfoPlotBounds() noexcept;
float advancedLfoValueY (float value) noexcept;

// The preset buttons 0..6 under the plot.
juce::Rectangle<float> advancedLfoPresetBounds (int preset) noexcept;

// `connectedInputs`: the module's input mask while live values count, else 0; `drawing`: the user draws
// the waveform, so the raw table shows.
// The amount and offset the Advanced LFO's curve is drawn with: those in effect while AMT and OFFSET
// have cables (`connectedInputs` 0 without live values), the knobs' otherwise, and the bare table while
// the user draws it.
struct AdvancedLfoShownLevels
{
    float amount = 1.0f, offset = 0.0f;
};
AdvancedLfoShownLevels advancedLfoShownLevels (const Module& module, const LiveModuleData& live,
                                               std::uint64_t connectedInputs, bool drawing) noexcept;
void paintAdvancedLfoDisplay (juce::Graphics& g, const Module& module, const LiveModuleData& live,
                              AdvancedLfoDisplayState& state, std::uint64_t connectedInputs, bool drawing);
void paintAdvancedLfoKindDisplay (const DisplayPaint& paint);
std::unique_ptr<DisplayState> makeAdvancedLfoDisplayState();

// The Pattern Builder's step columns: the column and value box under a point (-1 for none).
int patternStepBarAt (juce::Point<float> point) noexcept;
int patternValueBoxAt (juce::Point<float> point) noexcept;
void paintPatternBuilderDisplay (juce::Graphics& g, const Module& module, juce::Point<float> pointer);
void paintPatternBuilderKindDisplay (const DisplayPaint& paint);

// The parts of these faces that a change of the live record repaints (the rows' live areas).
// Where the Random Notes face shows its display: the keyboard and the notes around it.
juce::Rectangle<float> randomNotesDisplayArea() noexcept;
void mixerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void controlMixerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void patternLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void advancedLfoLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void randomNotesLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void noteToolLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane
