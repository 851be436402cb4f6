/*
 * Converts between eight separate runs and one interleaved buffer. Both directions work on 8 x 8
 * blocks through the same transpose, which is its own inverse, and finish the samples left over
 * with a scalar loop. The interleaved buffer must hold count * 8 floats.
 */
#include "dsp/SideBySide.h"

// The transpose takes eight-float vectors by reference and is inlined, so no call passes one across a
// boundary whose convention the clones would read differently (clang refuses such a call outright).
#pragma GCC diagnostic ignored "-Wpsabi"

#include <cstring>

namespace tessivane
{
namespace
{
using Lanes = float __attribute__ ((vector_size (32)));
constexpr int w = sideBySideWidth;
static_assert (sizeof (Lanes) == w * sizeof (float));

// An 8 x 8 block turned so that its rows become its columns: pairs of rows interleaved, then pairs of
// pairs, then the 128-bit halves exchanged.
[[gnu::always_inline]] inline void transpose (Lanes (&rows)[w]) noexcept
{
    // For example, t[0] starts with element 0 of rows 0 and 1, u[0] with element 0 of rows 0 to 3,
    // and the last step joins that to the same half of u[4], which covers rows 4 to 7.
    Lanes t[w], u[w];
    for (int p = 0; p < 4; ++p)
    {
        t[2 * p] = __builtin_shufflevector (rows[2 * p], rows[2 * p + 1], 0, 8, 1, 9, 4, 12, 5, 13);
        t[2 * p + 1] = __builtin_shufflevector (rows[2 * p], rows[2 * p + 1], 2, 10, 3, 11, 6, 14, 7, 15);
    }
    for (int a = 0; a < w; a += 4)
    {
        u[a] = __builtin_shufflevector (t[a], t[a + 2], 0, 1, 8, 9, 4, 5, 12, 13);
        u[a + 1] = __builtin_shufflevector (t[a], t[a + 2], 2, 3, 10, 11, 6, 7, 14, 15);
        u[a + 2] = __builtin_shufflevector (t[a + 1], t[a + 3], 0, 1, 8, 9, 4, 5, 12, 13);
        u[a + 3] = __builtin_shufflevector (t[a + 1], t[a + 3], 2, 3, 10, 11, 6, 7, 14, 15);
    }
    // Here u[j] holds columns j and j + 4 of the upper four rows in its two halves, and u[j + 4]
    // those of the lower four.
    for (int j = 0; j < 4; ++j)
    {
        rows[j] = __builtin_shufflevector (u[j], u[j + 4], 0, 1, 2, 3, 8, 9, 10, 11);
        rows[j + 4] = __builtin_shufflevector (u[j], u[j + 4], 4, 5, 6, 7, 12, 13, 14, 15);
    }
}
} // namespace

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void layEightSideBySide (float* sideBySide, const float* const* runs, int count) noexcept
{
    // The part that fills whole blocks: a count of 19 gives 16, leaving samples 16 to 18 to the
    // loop at the end.
    const int whole = count / w * w;
    for (int i = 0; i < whole; i += w)
    {
        Lanes rows[w];
        for (int v = 0; v < w; ++v)
        {
            // Starts at zero so that a null run is laid down as silence.
            Lanes row{};
            if (runs[v] != nullptr)
                std::memcpy (&row, runs[v] + i, sizeof (row));
            rows[v] = row;
        }
        transpose (rows);
        for (int j = 0; j < w; ++j)
        {
            const Lanes row = rows[j];
            // After the transpose, row j holds sample i + j of all eight channels. Copying with
            // memcpy lets the buffers have any float alignment.
            std::memcpy (sideBySide + (i + j) * w, &row, sizeof (row));
        }
    }
    for (int v = 0; v < w; ++v)
        for (int i = whole; i < count; ++i)
            sideBySide[i * w + v] = runs[v] != nullptr ? runs[v][i] : 0.0f;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void takeEightApart (const float* sideBySide, float* const* runs, int count) noexcept
{
    const int whole = count / w * w;
    for (int i = 0; i < whole; i += w)
    {
        Lanes rows[w];
        for (int j = 0; j < w; ++j)
        {
            Lanes row;
            std::memcpy (&row, sideBySide + (i + j) * w, sizeof (row));
            rows[j] = row;
        }
        transpose (rows);
        // Unwanted channels still take part in the transpose, since it needs all eight rows, but
        // are not stored.
        for (int v = 0; v < w; ++v)
            if (runs[v] != nullptr)
            {
                const Lanes row = rows[v];
                std::memcpy (runs[v] + i, &row, sizeof (row));
            }
    }
    for (int v = 0; v < w; ++v)
        if (runs[v] != nullptr)
            for (int i = whole; i < count; ++i)
                runs[v][i] = sideBySide[i * w + v];
}
} // namespace tessivane
