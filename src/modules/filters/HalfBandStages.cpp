/*
 * Designs half-band filters as two chains of all-pass sections and uses them to double or halve a
 * sample rate. designHalfBandSet interleaves the coefficients of both chains in one set, and
 * allPassChain walks every second one, so the chains share a HalfBandState without touching each
 * other's entries. Each stream and direction needs its own state, carried from one block to the
 * next.
 */
#include "modules/filters/HalfBandStages.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
// One chain of all-pass sections (every second coefficient from `first`): y = a x + z, z <- x - a y.
float allPassChain (const HalfBandCoefficientSet& set, HalfBandState& state, int first, float x) noexcept
{
    for (int n = first; n < set.count(); n += 2)
    {
        const float a = set.values[(size_t)n];
        const float y = a * x + state.z[(size_t)n];
        state.z[(size_t)n] = x - a * y;
        x = y;
    }
    return x;
}

// Tiny states become 0, so a silent input leaves no denormals behind.
void flush (HalfBandState& state) noexcept
{
    for (auto& z : state.z)
        if (std::abs (z) <= 1.0e-8f)
            z = 0.0f;
    if (std::abs (state.delayed) <= 1.0e-8f)
        state.delayed = 0.0f;
}
} // namespace

HalfBandCoefficientSet designHalfBandSet (float transitionWidth, float attenuationDecibels)
{
    // JUCE expects the stop-band level as a negative number of decibels, so an attenuation of 90
    // is passed as -90.
    const auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (
        transitionWidth, -attenuationDecibels);
    HalfBandCoefficientSet set;
    int count = 0;
    // Design order: the direct path's sections at even indexes, the delayed path's (after its pure
    // delay, section 0) at odd ones.
    for (int i = 0; count < 7; ++i)
    {
        // With three direct sections and a delay plus two delayed ones, the order becomes direct,
        // delayed, direct, delayed, direct: five coefficients, the direct ones at 0, 2 and 4.
        const bool direct = i < structure.directPath.size();
        const bool delayed = i + 1 < structure.delayedPath.size();
        if (!direct && !delayed)
            break;
        if (direct && count < 7)
            set.values[(size_t)count++] = structure.directPath.getObjectPointer (i)->coefficients[0];
        if (delayed && count < 7)
            set.values[(size_t)count++] = structure.delayedPath.getObjectPointer (i + 1)->coefficients[0];
    }
    // The last of the eight slots holds the number of coefficients, which is why the loop stops at
    // seven.
    set.values[7] = (float)count;
    return set;
}

const HalfBandCoefficientSets& sharedHalfBandCoefficientSets()
{
    // Built on the first call and shared from then on. That call does all the design work, so it
    // is best made before audio processing starts.
    static const HalfBandCoefficientSets sets = []
    {
        constexpr std::array<std::pair<float, float>, halfBandSetCount> designs{{{0.05f, 90.0f},
                                                                                 {0.1f, 80.0f},
                                                                                 {0.1f, 70.0f},
                                                                                 {0.1f, 60.0f},
                                                                                 {0.06f, 75.0f},
                                                                                 {0.12f, 65.0f},
                                                                                 {0.12f, 55.0f},
                                                                                 {0.12f, 45.0f}}};
        HalfBandCoefficientSets made;
        for (size_t i = 0; i < designs.size(); ++i)
            made[i] = designHalfBandSet (designs[i].first, designs[i].second);
        return made;
    }();
    return sets;
}

void upsample2x (const HalfBandCoefficientSet& set, HalfBandState& state, const float* input, float* output,
                 int count) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        // Both chains take the same input sample, and their results become two neighbouring
        // outputs. The input is read again after the first write, so the buffers must not overlap;
        // the output needs room for 2 * count samples.
        output[2 * i] = allPassChain (set, state, 0, input[i]);
        output[2 * i + 1] = allPassChain (set, state, 1, input[i]);
    }
    flush (state);
}

void downsample2x (const HalfBandCoefficientSet& set, HalfBandState& state, const float* input, float* output,
                   int count) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        // The even sample's result is averaged with the odd sample's from the pair before. That
        // held value is the delayed path's pure delay, which the design step leaves out of the
        // set, and it keeps the two paths in step across blocks.
        const float direct = allPassChain (set, state, 0, input[2 * i]);
        output[i] = 0.5f * (direct + state.delayed);
        state.delayed = allPassChain (set, state, 1, input[2 * i + 1]);
    }
    // Flushing once per block is enough to stop decaying states and costs less than a test on each
    // sample.
    flush (state);
}
} // namespace tessivane
