#pragma once

#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <array>

// The shapes of the envelope displays' curves (ADSR and DAHD): how each shares its plot's width and where
// its times lie on the logarithmic time axis. The painters draw them and the handles sit on them. Module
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

// The range of an envelope's time parameter in its catalogue entry; 0..1 outside its parameters.
struct EnvelopeRange
{
    float minimum = 0.0f, maximum = 1.0f;
};
EnvelopeRange envelopeParameterRange (Kind kind, int parameter);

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

} // namespace tessivane
