#include "modules/oscillators/SawLanes.h"

// The vectors of four doubles never cross a call (memcpy moves them), so no call passes one across a
// boundary whose convention the clones would read differently (clang refuses such a call outright).
#pragma GCC diagnostic ignored "-Wpsabi"

#include "base/FiniteValues.h"
#include "dsp/OscillatorWave.h"
#include "dsp/SideBySide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace tessivane
{
namespace
{
using Doubles = double __attribute__ ((vector_size (32)));
using Floats = float __attribute__ ((vector_size (16)));
constexpr int w = sawLanes;
constexpr float sourcePeak = 0.4f;
static_assert (sideBySideWidth == w);

// The samples from `phase` on (at most `limit`) that are plain steps of the saw: no step correction,
// no wrap of the phase or of the display's phase (the free run's stretch).
int plainSteps (double phase, double displayPhase, double increment, double displayIncrement, int limit) noexcept
{
    const auto quiet = quietStretch (sawWave, phase, std::abs (increment), 0.5f);
    return std::min (stepsBelow (quiet.end, phase, increment, limit),
                     stepsBelow (1.0, displayPhase, displayIncrement, limit));
}

struct Phases
{
    alignas (32) double phase[w], display[w], increment[w], displayIncrement[w];
};

} // namespace

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void renderSawLanes (const SawLaneRun* runs, int size, int count) noexcept
{
    size = std::clamp (size, 0, w);
    if (size == 0 || count <= 0)
        return;
    Phases p{};
    std::array<int, w> plain{};
    for (int v = 0; v < w; ++v)
    {
        if (v >= size)
        {
            plain[(size_t)v] = count; // an unused lane stands still
            continue;
        }
        const auto& state = *runs[v].state;
        p.phase[v] = state.phase;
        p.display[v] = state.displayPhase;
        p.increment[v] = state.pitch.increment;
        p.displayIncrement[v] = state.pitch.displayIncrement;
        plain[(size_t)v] = plainSteps (p.phase[v], p.display[v], p.increment[v], p.displayIncrement[v], count);
    }
    alignas (32) float values[maxRunLength * w];
    Doubles increment0, increment1;
    std::memcpy (&increment0, p.increment, sizeof (Doubles));
    std::memcpy (&increment1, p.increment + 4, sizeof (Doubles));
    Doubles displayIncrement0, displayIncrement1;
    std::memcpy (&displayIncrement0, p.displayIncrement, sizeof (Doubles));
    std::memcpy (&displayIncrement1, p.displayIncrement + 4, sizeof (Doubles));
    Doubles phase0, phase1;
    std::memcpy (&phase0, p.phase, sizeof (Doubles));
    std::memcpy (&phase1, p.phase + 4, sizeof (Doubles));
    Doubles display0, display1;
    std::memcpy (&display0, p.display, sizeof (Doubles));
    std::memcpy (&display1, p.display + 4, sizeof (Doubles));
    // One sample of every lane as a plain step.
    const auto step = [&] (int i)
    {
        // The saw of each phase, as the free run's plain step takes it.
        const Floats low = sourcePeak * __builtin_convertvector(2.0 * phase0 - 1.0, Floats);
        const Floats high = sourcePeak * __builtin_convertvector(2.0 * phase1 - 1.0, Floats);
        std::memcpy (values + i * w, &low, sizeof (low));
        std::memcpy (values + i * w + 4, &high, sizeof (high));
        phase0 += increment0;
        phase1 += increment1;
        display0 += displayIncrement0;
        display1 += displayIncrement1;
    };
    for (int i = 0; i < count; ++i)
    {
        // Every lane's plain steps up to the next sample where one of them is not plain.
        const int steps = std::min (count - i, *std::min_element (plain.begin(), plain.end()));
        for (const int end = i + steps; i < end; ++i)
            step (i);
        if (i == count)
            break;
        // This sample: a plain step in every lane, then the lanes that have no plain step left take the
        // corrected sample of the phase they had and wrap the sums (a plain step's phase + increment),
        // and work out the plain steps that follow.
        std::memcpy (p.phase, &phase0, sizeof (Doubles));
        std::memcpy (p.phase + 4, &phase1, sizeof (Doubles));
        step (i);
        Phases next;
        std::memcpy (next.phase, &phase0, sizeof (Doubles));
        std::memcpy (next.phase + 4, &phase1, sizeof (Doubles));
        std::memcpy (next.display, &display0, sizeof (Doubles));
        std::memcpy (next.display + 4, &display1, sizeof (Doubles));
        for (int v = 0; v < w; ++v)
        {
            auto& left = plain[(size_t)(v)];
            left -= steps;
            if (left > 0)
            {
                --left;
                continue;
            }
            values[i * w + v] =
                finiteOrZero (sourcePeak * oscillatorWaveSample (sawWave, p.phase[v], std::abs (p.increment[v]), 0.5f));
            next.phase[v] = wrapPhase (next.phase[v]);
            next.display[v] = wrapPhase (next.display[v]);
            left = plainSteps (next.phase[v], next.display[v], p.increment[v], p.displayIncrement[v], count - i - 1);
        }
        std::memcpy (&phase0, next.phase, sizeof (Doubles));
        std::memcpy (&phase1, next.phase + 4, sizeof (Doubles));
        std::memcpy (&display0, next.display, sizeof (Doubles));
        std::memcpy (&display1, next.display + 4, sizeof (Doubles));
    }
    std::memcpy (p.phase, &phase0, sizeof (Doubles));
    std::memcpy (p.phase + 4, &phase1, sizeof (Doubles));
    std::memcpy (p.display, &display0, sizeof (Doubles));
    std::memcpy (p.display + 4, &display1, sizeof (Doubles));
    std::array<float*, w> outs{}, companions{};
    for (int v = 0; v < size; ++v)
    {
        runs[v].state->phase = p.phase[v];
        runs[v].state->displayPhase = p.display[v];
        outs[(size_t)v] = runs[v].out;
        companions[(size_t)v] = runs[v].companion;
    }
    takeEightApart (values, outs.data(), count);
    takeEightApart (values, companions.data(), count);
}
} // namespace tessivane
