#include "dsp/RunScans.h"

// The lanes are eight-float vectors inside each function only, so no call passes one.
#pragma GCC diagnostic ignored "-Wpsabi"

#include <cstdint>
#include <cstring>

namespace tessivane
{
namespace
{
using Lanes = float __attribute__ ((vector_size (32)));
using Mask = std::int32_t __attribute__ ((vector_size (32)));
constexpr int width = 8;

[[gnu::always_inline]] inline Lanes lanesAt (const float* values) noexcept
{
    Lanes lanes;
    std::memcpy (&lanes, values, sizeof (lanes));
    return lanes;
}

[[gnu::always_inline]] inline bool noneSet (Mask mask) noexcept
{
    std::uint64_t words[width / 2];
    std::memcpy (words, &mask, sizeof (words));
    return (words[0] | words[1] | words[2] | words[3]) == 0;
}
} // namespace

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
bool allEqualTo (const float* values, int count, float value) noexcept
{
    if (count < width)
    {
        bool equal = true;
        for (int i = 0; i < count; ++i)
            equal = equal && values[i] == value;
        return equal;
    }
    // The last eight overlap what is read already, so no value is tested one by one.
    const Lanes wanted = Lanes{} + value;
    Mask differ = ~(lanesAt (values + count - width) == wanted);
    for (int i = 0; i + width <= count; i += width)
        differ |= ~(lanesAt (values + i) == wanted);
    return noneSet (differ);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
bool allOnOneSide (const float* values, int count, float threshold, bool above) noexcept
{
    if (count < width)
    {
        bool same = true;
        for (int i = 0; i < count; ++i)
            same = same && (values[i] > threshold) == above;
        return same;
    }
    const Lanes level = Lanes{} + threshold;
    const Mask wanted = Mask{} + (above ? -1 : 0);
    Mask differ = (lanesAt (values + count - width) > level) ^ wanted;
    for (int i = 0; i + width <= count; i += width)
        differ |= (lanesAt (values + i) > level) ^ wanted;
    return noneSet (differ);
}
} // namespace tessivane
