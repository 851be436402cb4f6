#pragma once

#include "faces/envelopes/EnvelopeCurves.h"
#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where the handles and segments of the envelope displays lie (ADSR and DAHD), and the mixers' mode
// buttons: the painters draw there and press, drag, double click and wheel all hit there. Module
// coordinates, before the face scale.
namespace tessivane
{
// The handles of an envelope module: ADSR attack peak, end of decay and start of release (the fourth
// is the origin); DAHD the end of delay, attack peak, end of hold and end of decay. Other kinds: all
// at the origin.
std::array<juce::Point<float>, 4> envelopePoints (const Module& module) noexcept;

// The nearest handle closer than `maxDistance` and its distance; -1 when none. On a tie the later
// handle wins while it lies left of the point, so handles on one spot part when approached from the
// right.
struct EnvelopeHandleHit
{
    int handle = -1;
    float distance = 0.0f;
};
EnvelopeHandleHit envelopePointAt (const Module& module, juce::Point<float> point, float maxDistance) noexcept;

// The parameter index of the curve that the segment or knob under the point bends, -1 when none.
int envelopeStageAt (const Module& module, juce::Point<float> point) noexcept;

// The left or right mono/stereo button of a mixer; empty for other kinds and minimised mixers.
juce::Rectangle<float> mixerModeButtonBounds (const Module& module, bool right) noexcept;
} // namespace tessivane
