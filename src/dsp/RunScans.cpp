#include "dsp/RunScans.h"

// The lanes are eight-float vectors inside each function only, so no call passes one.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "dsp/FloatLanes.h"

#include <cstdint>
#include <cstring>

namespace tessivane
{
namespace
{
using EightFloats = float __attribute__ ((vector_size (32)));
using EightMasks = std::int32_t __attribute__ ((vector_size (32)));
constexpr int width = 8;

// (The vectors live in templates only: clang refuses a call that passes an eight-float vector from a
// plain function built without AVX, inlined or not.)
template <typename Lanes>
[[gnu::always_inline]] inline Lanes lanesAt (const float* values) noexcept
{
    return loadLanes<Lanes> (values);
}

template <typename Bits>
[[gnu::always_inline]] inline bool noneSet (Bits mask) noexcept
{
    std::uint64_t words[sizeof (Bits) / sizeof (std::uint64_t)];
    std::memcpy (words, &mask, sizeof (words));
    std::uint64_t any = 0;
    for (const auto word : words)
        any |= word;
    return any == 0;
}

template <typename Lanes, typename Mask>
[[gnu::always_inline]] inline bool equalInLanes (const float* values, int count, float value) noexcept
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
    Mask differ = ~(lanesAt<Lanes> (values + count - width) == wanted);
    for (int i = 0; i + width <= count; i += width)
        differ |= ~(lanesAt<Lanes> (values + i) == wanted);
    return noneSet (differ);
}

template <typename Lanes, typename Mask>
[[gnu::always_inline]] inline bool oneSideInLanes (const float* values, int count, float threshold, bool above) noexcept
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
    Mask differ = (lanesAt<Lanes> (values + count - width) > level) ^ wanted;
    for (int i = 0; i + width <= count; i += width)
        differ |= (lanesAt<Lanes> (values + i) > level) ^ wanted;
    return noneSet (differ);
}
} // namespace

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
bool allEqualTo (const float* values, int count, float value) noexcept
{
    return equalInLanes<EightFloats, EightMasks> (values, count, value);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
bool allOnOneSide (const float* values, int count, float threshold, bool above) noexcept
{
    return oneSideInLanes<EightFloats, EightMasks> (values, count, threshold, above);
}
} // namespace tessivane
