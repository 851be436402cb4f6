#pragma once

#include "facekit/CurveHelpers.h"
#include "displays/DisplayPainters.h"
#include "displays/LiveModuleData.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// The painters of the module displays that the painter table's rows name, by family (one source file
// each), with the geometry the canvas's pointer handling and the tests share.
namespace tessivane
{
// ---- Meters and output displays (MeterDisplays.cpp) ------------------------------------------------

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

// ---- Pads and gate buttons (PadDisplays.cpp) --------------------------------------------------------

// Pad `index` of a pad kind with `count` pads (16 and 8 in four columns, 4 in two), in panel
// coordinates.
juce::Rectangle<float> padBounds (Kind kind, int count, int index) noexcept;
// Button `index` of a Gate Buttons module with `count` buttons, in panel coordinates.
juce::Rectangle<float> gateButtonBounds (int count, int index) noexcept;
// The pad or button under the point (left and top edges inclusive, right and bottom exclusive), -1 for
// none.
int padAt (Kind kind, int count, juce::Point<float> point) noexcept;
int gateButtonAt (int count, juce::Point<float> point) noexcept;

template <int count>
void paintPadsDisplay (const DisplayPaint& paint);
template <int count>
int padTargetAt (const DisplayHit& hit);
void paintGateButtonsDisplay (const DisplayPaint& paint);
int gateButtonTargetAt (const DisplayHit& hit);

// ---- Note inputs (NoteInputDisplays.cpp) ------------------------------------------------------------

// The "Enable MPE" button of an MPE Controls module while MPE is off, in panel coordinates, and
// whether a point is on it (right and bottom edges excluded).
juce::Rectangle<float> enableMpeButtonBounds() noexcept;
bool isOnEnableMpeButton (juce::Point<float> point) noexcept;

// MIDI In's status line: the gated voices of several ("2/4 VOICES"), else "NOTE ON" or "WAITING".
juce::String midiInStatusText (const LiveModuleData& record, bool fresh);

void paintMidiInDisplay (const DisplayPaint& paint);
void paintArpeggiatorDisplay (const DisplayPaint& paint);
void paintMpeControlsDisplay (const DisplayPaint& paint);

// ---- Oscillators and noise (OscillatorDisplays.cpp) -------------------------------------------------

// What the wave displays draw: the Oscillator's pulse width (the one in effect whenever live values
// count), the LFO's amount and offset (those in effect while their inputs have cables), the Complex
// Oscillator's shape (the one in effect whenever live values count).
float oscillatorShownPulseWidth (const DisplayPaint& paint) noexcept;
struct LfoShownLevels
{
    float amount = 0.0f, offset = 0.0f;
};
LfoShownLevels lfoShownLevels (const DisplayPaint& paint) noexcept;
ComplexShapeParameters complexOscillatorShownShape (const DisplayPaint& paint) noexcept;

void paintOscillatorDisplay (const DisplayPaint& paint);
void paintLfoDisplay (const DisplayPaint& paint);
void paintSimpleOscillatorDisplay (const DisplayPaint& paint);
void paintComplexOscillatorDisplay (const DisplayPaint& paint);
void paintNoiseDisplay (const DisplayPaint& paint);
std::unique_ptr<DisplayState> makeComplexOscillatorDisplayState();

// The simple oscillator's four rows and the noise display, from plain values.
void paintSimpleOscillatorWaves (juce::Graphics& g, juce::Colour colour, juce::Rectangle<float> area, float phase);
void paintNoiseWave (juce::Graphics& g, int colourIndex, juce::Rectangle<float> area, float amplitude, float phase);

// ---- Envelopes (EnvelopeDisplays.cpp) ---------------------------------------------------------------

// The DAHD display's fixed rectangle in panel coordinates. Its corners, and the time axis both
// envelopes share, are the canvas geometry's (`ahdEnvelopeLayout`, `envelopeTimeFraction`), where the
// handles are dragged.
juce::Rectangle<float> ahdDisplayBounds() noexcept;

// The ADSR display: times {attack, decay, sustain level, release}, curves {attack, decay, release};
// `marker` 0..1 places the running dot (0.25 the attack peak, 0.5 the sustain), negative: none.
void paintAdsrEnvelope (juce::Graphics& g, const std::array<float, 4>& times, juce::Colour colour,
                        const std::array<float, 3>& curves, juce::Rectangle<float> area, float strokeWidth,
                        float handleDiameter, float marker);
// The DAHD display: times {delay, attack, hold, decay}; the dot runs through `stage` (1 attack, 2 hold,
// 3 decay, 4 delay) at `phase`.
void paintAhdEnvelope (juce::Graphics& g, const std::array<float, 4>& times, juce::Colour colour, int stage,
                       juce::Rectangle<float> area, float phase, float attackCurve, float decayCurve);

// The box of the readout that names the parameter a gesture changed lately: the top-right corner of
// the display area with a margin of 6, at most 160 x 18.
juce::Rectangle<float> envelopeReadoutBounds (juce::Rectangle<float> area) noexcept;
// Its text: the parameter's name and its value without unit ("Attack 0.02").
juce::String envelopeReadoutText (const Module& module, int parameter);

void paintAdsrDisplay (const DisplayPaint& paint);
void paintAhdDisplay (const DisplayPaint& paint);

// ---- Signal processors (VcaDisplay.cpp, ContourDisplays.cpp, DecimatorFamilyDisplay.cpp) ------------

// The decimator, diffuser, ring modulator and envelope follower share one plot.

void paintVcaDisplay (const DisplayPaint& paint);
void paintSlewDisplay (const DisplayPaint& paint);
void paintSlopePairDisplay (const DisplayPaint& paint);
void paintDecimatorDisplay (const DisplayPaint& paint);
void paintDiffuserDisplay (const DisplayPaint& paint);
void paintRingModulatorDisplay (const DisplayPaint& paint);
void paintEnvelopeFollowerDisplay (const DisplayPaint& paint);

// The decimator's synthesised output for 96 input samples: held `hold` samples, quantised to 2^(bits-1)
// levels per polarity.
std::array<float, 96> decimatedPreview (const std::array<float, 96>& input, float rate, float bits) noexcept;
// How many samples the decimator preview holds each value at a "rate" in Hz (1..32).
int decimatorHoldFactor (float rate) noexcept;

// ---- Curves (CurveDisplays.cpp) ---------------------------------------------------------------------

// Wave packets through a chain of all-pass stages: nine rows, the middle one filled.
void paintAllPassPackets (juce::Graphics& g, juce::Colour colour, juce::Rectangle<float> area, float timeNorm,
                          float coefficient);
// Where the packet's centre sits, as a share of the width, for a normalised time.
float allPassPacketCentre (float timeNorm) noexcept;

// What the all-pass display draws: the delay (normalised on the Time knob's scale) and the
// coefficient, each the one in effect while its input has a cable.
struct AllPassShownValues
{
    float timeNorm = 0.0f, coefficient = 0.0f;
};
AllPassShownValues allPassShownValues (const DisplayPaint& paint) noexcept;
void paintAllPassDisplay (const DisplayPaint& paint);
void paintCvShaperDisplay (const DisplayPaint& paint);
// The CV shaper's plot rectangle in panel coordinates for its panel size.
juce::Rectangle<float> cvShaperPlotBounds (float panelWidth, float panelHeight) noexcept;

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void oscillatorLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void complexOscillatorLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void phaseLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void vcaLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void adsrLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void allPassLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void cvShaperLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void outputMeterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void inputMeterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void mpeControlsLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane
