#pragma once

#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where the handles and segments of the envelope displays lie (ADSR and DAHD), and the mixers' mode
// buttons: the painters draw there and press, drag, double click and wheel all hit there. Module
// coordinates, before the face scale.
namespace tessivane
{
// The plot of an envelope display (ADSR or DAHD), where its curve and handles lie: the kind's display
// area inset 8 on the left and top, 16 narrower and 16 lower (never below 0).
juce::Rectangle<float> envelopePlotArea (Kind kind) noexcept;

// How the ADSR curve shares its plot's width. The attack and the release each take `stage` of it less
// the gap at their end of the plot; the decay starts `decayLead` after the attack peak and takes up to
// `decayShare` more; the sustain plateau keeps at least `minimumPlateau`; the release handle stays
// `rightInset` units in from the right edge. Each time lies on its stage by its knee (see below).
struct AdsrStageShares
{
    float stage, decayLead, decayShare, minimumPlateau, rightInset;
    float attackKnee, decayKnee, releaseKnee;
};
inline constexpr AdsrStageShares adsrStageShares{0.3f, 0.08f, 0.24f, 0.08f, 2.0f, 0.08f, 0.15f, 0.25f};

// The ADSR curve starts this far in from the plot's left edge and its release ends as far from the
// right edge.
inline float adsrCurveGap (float plotWidth) noexcept
{
    return std::min (0.012f * plotWidth, 4.0f);
}

// Where a time lies on an envelope display's logarithmic time axis, 0..1: log1p ((t - min) / knee) /
// log1p ((max - min) / knee), the time first limited to the range.
float envelopeTimeFraction (float time, float minimum, float maximum, float knee) noexcept;

// The DAHD stages across its plot, in order delay, attack, hold, decay: each starts a fixed lead after
// the previous corner (the attack and decay slopes) and then takes its share of the width by its time.
struct AhdStageShares
{
    std::array<float, 4> lead, span;
};
inline constexpr AhdStageShares ahdStageShares{{0.0f, 0.08f, 0.0f, 0.17f}, {0.17f, 0.15f, 0.24f, 0.16f}};

// The corners of the DAHD curve in the rectangle (x, y, w, h), from its delay, attack, hold and decay.
struct AhdEnvelopeLayout
{
    juce::Point<float> startPoint, delayEnd, attackPeak, holdEnd, decayEnd;
};
AhdEnvelopeLayout ahdEnvelopeLayout (float delay, float attack, float hold, float decay,
                                     juce::Rectangle<float> area) noexcept;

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
