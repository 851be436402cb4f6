#pragma once

#include "ui/displays/DisplayPainters.h"
#include "ui/displays/LiveModuleData.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// The routing family's displays: the meters, the output displays, the mixers' meters and the control
// mixers.
namespace tessivane
{
// ---- Meters and output displays (MeterDisplays.cpp) -------------------------------------------------------

// Lit segments of the 22-segment meter on the -60..0 dB scale: 0 at or below -60 dB, 22 at full scale.
int meterSegments (float level) noexcept;

// The dB readout of an output display's peak: "--" at or below -60 dB.
juce::String outputPeakReadout (float peak);

// Where the meter of a channel stands: x the centre of the socket that carries it (an output, or an
// input on a kind without outputs such as the Audio Multi Out); y 31 below the socket for the
// note-input and pad kinds, else 43 above the panel's bottom.
juce::Point<float> multiOutMeterAnchor (Kind kind, int output);

// The row of 22 segments of every kind without a display of its own.
void paintSegmentMeterDisplay (const DisplayPaint& paint);

// Audio Output and Sidechain Input: a bar, peak marker and dB readout per side.
void paintOutputMeterDisplay (const DisplayPaint& paint);

// Audio Multi Out: a vertical meter per output under its socket.
void paintMultiOutDisplay (const DisplayPaint& paint);

// ---- Mixers (MixerDisplays.cpp) ---------------------------------------------------------------------------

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

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void outputMeterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void inputMeterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void mixerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void controlMixerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane
