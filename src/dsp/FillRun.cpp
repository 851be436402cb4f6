/*
 * Fills a float buffer with one value through unaligned eight-float stores.
 */
#include "dsp/FillRun.h"

#include <cstring>

namespace tessivane
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void fillRun (float* out, int count, float value) noexcept
{
    using Lanes = float __attribute__ ((vector_size (32)));
    const Lanes lanes{value, value, value, value, value, value, value, value};
    // Below eight, the final store would begin before `out`; a count of zero or less writes
    // nothing.
    if (count < 8)
    {
        for (int i = 0; i < count; ++i)
            out[i] = value;
        return;
    }
    // For count 20 this fills 0 to 15, and the final store 12 to 19.
    for (int i = 0; i + 8 <= count; i += 8)
        std::memcpy (out + i, &lanes, sizeof (lanes));
    // The last eight, overlapping what is written already.
    std::memcpy (out + count - 8, &lanes, sizeof (lanes));
}
} // namespace tessivane
