/*
 * Fills the kernels row by row in double precision and keeps one shared copy, built by the first
 * caller.
 */
#include "dsp/ShifterSincTable.h"

#include <cmath>

namespace tessivane
{
void buildShifterSincTable (ShifterSincTable& table) noexcept
{
    const double pi = 3.14159265358979323846;
    for (int row = 0; row < shifterSincRows; ++row)
    {
        const double cutoff = 0.2 + row * 0.76 / 12.0;
        for (int phase = 0; phase < shifterSincPhases; ++phase)
        {
            std::array<double, shifterSincTaps> taps{};
            double sum = 0.0;
            for (int k = 0; k < shifterSincTaps; ++k)
            {
                // Runs from -16 (tap 0, phase 64) to 16 (tap 31, phase 0), just the window's span.
                // Phase 64 is phase 0 moved one tap later.
                const double a = (k - 15) - phase / 64.0;
                const double window = 0.42 + 0.5 * std::cos (pi * a / 16.0) + 0.08 * std::cos (2.0 * pi * a / 16.0);
                const double sinc = a == 0.0 ? cutoff : std::sin (pi * cutoff * a) / (pi * a);
                taps[(size_t)k] = window * sinc;
                sum += taps[(size_t)k];
            }
            auto& kernel = table[(size_t)row][(size_t)phase];
            for (int k = 0; k < shifterSincTaps; ++k)
                kernel[(size_t)k] = (float)(taps[(size_t)k] / sum);
        }
    }
}

const ShifterSincTable& sharedShifterSincTable() noexcept
{
    // Static storage rather than a returned copy: the table is 104 KiB.
    static ShifterSincTable table{};
    // Initialising this static runs the fill once; a concurrent first caller waits here until the
    // table is complete.
    static const bool built = (buildShifterSincTable (table), true);
    (void)built;
    return table;
}
} // namespace tessivane
