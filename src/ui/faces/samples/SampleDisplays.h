#pragma once

#include "ui/displays/DisplayPainters.h"
#include "ui/displays/LiveModuleData.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

// The displays of the sample-based kinds: the Sample Player's waveform and trim, the Granular
// Oscillator's sample, scatter window and grain cloud, the Granular FX's capture buffer and grain lenses,
// with the geometry the canvas's pointer handling shares.
namespace tessivane
{
struct SampleData;

// The name a sample reference shows: the file name of a path or of a "sample-library:" reference,
// without the 32-digit content hash and dash that library names may begin with.
juce::String sampleDisplayName (const juce::String& reference);

// The sample's 192-bin peak overview as 1 px bars about the area's middle, each at least 1 high.
void paintSampleOverview (juce::Graphics& g, const SampleData& sample, juce::Rectangle<float> area,
                          juce::Colour colour);

// A trim or scatter tab, 12 x 14 with its letter, rounded on its right corners (a start tab) or its left
// ones (an end tab); nothing where the clip misses it.
void paintSampleTab (juce::Graphics& g, juce::Rectangle<float> tab, juce::Colour fill, bool roundRight,
                     const juce::String& letter);

// ---- Sample Player (SamplePlayerDisplay.cpp) ------------------------------------------------------------

// The waveform area of the sample player's face.
juce::Rectangle<float> samplePlayerWaveArea() noexcept;
// The start and end tabs for the trim (Start, End 0..1), in panel coordinates.
juce::Rectangle<float> samplePlayerStartTab (float start) noexcept;
juce::Rectangle<float> samplePlayerEndTab (float start, float end) noexcept;
// "1 s selected / 2.5 s  /  STEREO"
juce::String samplePlayerReadout (const SampleData& sample, float start, float end);

void paintSamplePlayerDisplay (juce::Graphics& g, const Module& module, const LiveModuleData& live,
                               juce::Point<float> pointer);
void paintSamplePlayerKindDisplay (const DisplayPaint& paint);

// ---- Granular Oscillator and Granular FX (GranularDisplays.cpp) -----------------------------------------

// The parts of the granular oscillator's face a press can start on.
namespace granular_part
{
inline constexpr int none = 0;
inline constexpr int panel = 1;        // the play position
inline constexpr int scatterStart = 2; // the "S" tab
inline constexpr int scatterEnd = 3;   // the "E" tab
inline constexpr int spread = 4;       // the strip left of the stereo field
} // namespace granular_part

// The part under a point for a position and scatter; only whether `sample` is null matters (without a
// sample the scatter window wraps around).
int granularPartAt (const SampleData* sample, juce::Point<float> point, float position, float scatter) noexcept;

// The position the face shows: the Position parameter while the user drags it, else what the POS input
// carried while live values count and it has a cable, else the parameter.
float displayedGranularPosition (const Module& module, const LiveModuleData& live, bool fresh,
                                 std::uint64_t connectedInputs, bool panelDragActive) noexcept;

// The part under a point of a module's face: none on another kind, a minimised, bypassed or
// sample-missing module, and while a cable is dragged.
int granularPositionAt (const Module& module, juce::Point<float> point, float displayedPosition,
                        const DisplayCanvasFacts& canvas) noexcept;

// The start and end tabs of the scatter window (12 x 14), as painted and hit.
struct ScatterTabs
{
    juce::Rectangle<float> start;
    juce::Rectangle<float> end;
};
ScatterTabs granularScatterTabs (bool wraps, float position, float scatter) noexcept;

// What the granular oscillator's face keeps between paints: its static layer (title, grid, waveform,
// labels) as an image at one pixel scale for one sample, and the readout text.
struct GranularDisplayState final : DisplayState
{
    juce::Image background;
    const SampleData* cachedSample = nullptr;
    std::weak_ptr<SampleData> cachedSampleRef;
    juce::String cachedReference;
    juce::String activeText;
    float cachedScale = 0.0f;
    int cachedActiveCount = -1;
    bool hadSample = false;
    int rebuilds = 0; // how often the static layer was drawn (the tests watch the cache)
};

void paintGranularOscillatorDisplay (GranularDisplayState& state, juce::Graphics& g, const Module& module,
                                     const LiveModuleData& live, bool liveDataFresh, int hoverPart, int renderQuality,
                                     float position, juce::Point<float> pointer);
void paintGranularOscillatorKindDisplay (const DisplayPaint& paint);
int granularTargetAt (const DisplayHit& hit);
std::unique_ptr<DisplayState> makeGranularDisplayState();

// `grains`: the module's grain display while live values count, else null (the face then shows the
// buffer view its parameters set).
void paintGranularFxDisplay (juce::Graphics& g, const Module& module, const GrainDisplayArea* grains,
                             juce::Rectangle<float> bounds);
// The buffer view in ms for the parameters alone: 250, 500, 1000 or 2000.
float granularFxViewFor (const Module& module) noexcept;
void paintGranularFxKindDisplay (const DisplayPaint& paint);

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void granularOscillatorLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void granularFxLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void samplePlayerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane
