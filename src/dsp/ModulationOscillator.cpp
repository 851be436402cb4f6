#include "dsp/ModulationOscillator.h"

#include <algorithm>
#include <numbers>

namespace tessivane
{
void ModulationOscillator::prepare (int channels, double fs)
{
    sampleRate = fs;
    const auto count = (size_t)std::max (channels, 0);
    if (count != smoothedDepths.size())
    {
        smoothedDepths.assign (count, SmoothedValueArray{});
        for (auto& smoothed : smoothedDepths)
        {
            smoothed.reset (1, fs);
            smoothed.current[0] = smoothed.target[0] = initialValue;
            smoothed.countdown[0] = 0;
        }
    }
    phases.resize (count, 0.0);
    phaseIncrement = (double)rate * 2.0 * std::numbers::pi / fs;
}
} // namespace tessivane
