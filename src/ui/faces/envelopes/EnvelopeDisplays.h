#pragma once

#include "ui/displays/DisplayPainters.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// The envelopes' displays: the ADSR and DAHD curves and the readout of a changed stage.
namespace tessivane
{
// ---- Envelopes (EnvelopeDisplays.cpp) ---------------------------------------------------------------------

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

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void adsrLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane
