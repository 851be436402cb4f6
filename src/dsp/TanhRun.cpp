#include "dsp/TanhRun.h"

#include "dsp/FastMaths.h"

// The eight-lane instance of the lanes' tanh is inlined here alone (to the end of this file), so no
// call passes a wide vector across a boundary whose convention the clones would read differently.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "dsp/FloatLanes.h"

#include <cstring>

namespace tessivane
{
namespace
{
#if defined(__clang__)
// clang refuses any call that passes an eight-float vector in code built without AVX, inlined or not,
// so its default clone could not be built: with clang, four lanes at a time and no clones.
using WideFloats = FloatLanes;
using WideInts = IntLanes;
#else
using WideFloats = float __attribute__ ((vector_size (32)));
using WideInts = std::int32_t __attribute__ ((vector_size (32)));
#endif
constexpr int wideLanes = (int)(sizeof (WideFloats) / sizeof (float));
} // namespace

// Neither clone may contract a multiply and an add into one rounding (AVX2 alone brings no fused
// multiply-add), so both give the scalar results.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__ ((target_clones ("avx2", "default")))
#endif
void fastTanhRun (const float* in, float* out, int count) noexcept
{
    int k = 0;
    for (; k + wideLanes <= count; k += wideLanes)
    {
        WideFloats x;
        std::memcpy (&x, in + k, sizeof (x));
        x = fastTanhOfLanes<WideFloats, WideInts> (x);
        std::memcpy (out + k, &x, sizeof (x));
    }
    for (; k < count; ++k)
        out[k] = fastTanh (in[k]);
}
} // namespace tessivane
