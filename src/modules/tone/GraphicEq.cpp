/*
 * Runs a stereo signal through up to ten peaking filters in series. refreshGraphicEq hands the
 * parameters to setTargets, which computes the targets and the span of bands that matter; process
 * then walks that span for each sample while the ramps glide. Until the first refresh the signal
 * passes through unchanged.
 */
#include "modules/tone/GraphicEq.h"

#include "base/FiniteValues.h"
#include "catalogue/DefinitionBuilders.h"
#include "modules/ModuleNodeIo.h"
#include "modules/tone/BandStates.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
// y is a band-pass of x that reaches x itself at the centre frequency, so the gain there is 1 +
// gamma. At +6 dB, gamma is about 0.995 and the centre comes out about 1.995 times as large.
double GraphicEqBand::process (std::array<double, 2>& state, double x) const noexcept
{
    const double b = beta.current;
    const double y = b * x + state[0];
    state[0] = state[1] - (1.0 - b) * c * y;
    state[1] = -b * x - (1.0 - 2.0 * b) * y;
    return x + gamma.current * y;
}

GraphicEqState::GraphicEqState (double sampleRate) noexcept
{
    for (size_t band = 0; band < bands.size(); ++band)
    {
        const double centre = graphicEqBandCentres[band];
        // The centres ascend, so the first one at or above half the sample rate ends the loop. At
        // 22050 Hz the limit is 11025 Hz and the 16 kHz band is left out, giving 9 bands.
        if (!(centre < sampleRate / 2.0))
            break;
        const double w = 2.0 * std::numbers::pi * centre / sampleRate;
        bands[band].c = -2.0 * std::cos (w);
        bands[band].s = 0.5 * std::sin (w);
        bands[band].beta.setLength (0.02, sampleRate);
        bands[band].gamma.setLength (0.02, sampleRate);
        bandCount = (std::int32_t)band + 1;
    }
}

void GraphicEqState::setTargets (const float* gains, const float* qs) noexcept
{
    // This start leaves an empty span if no band qualifies below.
    first = bandCount;
    end = 0;
    for (std::int32_t index = 0; index < bandCount; ++index)
    {
        auto& band = bands[(size_t)index];
        const float gain = std::clamp (finiteOrZero (gains[index]), -24.0f, 24.0f);
        const float q = std::clamp (finiteOr (qs[index], 1.4142135f), 0.25f, 12.0f);
        // Unchanged bands skip the power function and keep their ramps as they are.
        if (!initialised || gain != band.lastGain || q != band.lastQ)
        {
            band.lastGain = gain;
            band.lastQ = q;
            // Dividing by 40 gives the square root of the linear gain. A gain of 0 dB gives a = 1
            // and gamma exactly 0, which is how a flat band is recognised.
            const double a = std::pow (10.0, gain / 40.0);
            const double beta = band.s / (q * a + band.s);
            const double gamma = a * a - 1.0;
            if (!initialised)
            {
                band.beta.jumpTo (beta);
                band.gamma.jumpTo (gamma);
            }
            else
            {
                band.beta.retarget (beta);
                band.gamma.retarget (gamma);
            }
        }
        // A band fading to flat stays in the span until its ramp ends. With bands 2 and 5 raised
        // the span is 2 to 6, and the flat bands between are skipped in process.
        if (band.gamma.target != 0.0 || band.gamma.running())
        {
            first = std::min (first, index);
            end = index + 1;
        }
    }
    initialised = true;
}

std::array<double, 2> GraphicEqState::process (std::array<double, 2> x) noexcept
{
    for (std::int32_t index = first; index < end; ++index)
    {
        auto& band = bands[(size_t)index];
        const bool wasRunning = band.gamma.running();
        // Advanced before the test, so the sample on which a fade ends already takes the flat
        // path.
        band.gamma.advance();
        if (!band.gamma.running() && band.gamma.current == 0.0)
        {
            if (wasRunning)
            {
                // The band has faded out: it starts from silence when it is raised again.
                band.beta.jumpTo (band.beta.target);
                // Without this, old filter memory would sound when the band is raised again.
                band.states = {};
            }
            continue;
        }
        band.beta.advance();
        for (size_t channel = 0; channel < 2; ++channel)
            x[channel] = band.process (band.states[channel], x[channel]);
    }
    return finiteOrCleared (bands, x);
}

void GraphicEqState::reset() noexcept
{
    // Only the filter memory is cleared; targets, ramps and the span remain in force.
    clearBandStates (bands);
}

void makeGraphicEqState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (!context.module.bypassed)
        runtime.makeKindState<GraphicEqState> (context.sampleRate);
}

void refreshGraphicEq (const BlockPreparation&, ModuleNode& node) noexcept
{
    // The node's parameters hold the ten gains first, then the ten Qs in the same band order.
    if (auto* state = kindStateOf<GraphicEqState> (node))
        state->setTargets (node.parameters.data(), node.parameters.data() + 10);
}

void processGraphicEq (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    processStereoSamples<GraphicEqState, showsStreams> (
        context, node, start, count, 0, 1,
        [] (GraphicEqState& state, CablePosition, float l, float r)
        {
            if (!state.initialised)
                return std::pair{l, r};
            const auto y = state.process ({(double)l, (double)r});
            // Checked again after narrowing, because a finite double can exceed the range of a
            // float.
            return std::pair{finiteOrZero ((float)y[0]), finiteOrZero ((float)y[1])};
        });
}
} // namespace tessivane
