// The Cassette: a 20 ms tape ring read 10 ms late, an exactly dry mix at 0, and tape types that glide
// into one another.

#include "modules/effects/Cassette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tessivane::cassette_test
{
namespace
{
constexpr double rate = 48000.0;

TEST (Cassette, TwentyMillisecondRingPlayedTenMillisecondsLate)
{
    CassetteState state (rate, 5, 0);
    EXPECT_EQ (state.ring.size(), 962u);

    // Chrome without wobble or hiss: the input, saturated and filtered, 10 ms later; nothing stale before.
    CassetteSettings controls;
    controls.tape = 0.0f;
    controls.wobble = 0.0f;
    controls.noise = 0.0f;
    std::vector<float> out;
    for (int i = 0; i < 2000; ++i)
        out.push_back (state.process (controls, i < 100 ? 0.5f : 0.0f, 0.0f).first);
    size_t first = 0;
    while (first < out.size() && out[first] == 0.0f)
        ++first;
    EXPECT_EQ (first, 480u);
    EXPECT_GT (*std::max_element (out.begin(), out.end()), 0.2f);
}

TEST (Cassette, MixZeroPassesTheInputExactly)
{
    CassetteState state (rate, 5, 0);
    CassetteSettings controls;
    controls.mix = 0.0f;
    controls.tape = 2.0f;
    controls.wobble = 1.0f;
    controls.noise = 1.0f;
    for (int i = 0; i < 5000; ++i)
    {
        const float x = (float)std::sin (0.03 * i);
        const auto [left, right] = state.process (controls, x, -0.25f * x);
        ASSERT_EQ (left, x) << i;
        ASSERT_EQ (right, -0.25f * x) << i;
    }
}

TEST (Cassette, ChangingTheTapeGlidesThroughTheTypeBetween)
{
    CassetteState state (rate, 5, 0);
    CassetteSettings controls;
    controls.tape = 0.0f;
    state.process (controls, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ (state.row.crosstalk, 0.025f); // "Chrome"
    controls.tape = 2.0f;
    for (int i = 0; i < 600; ++i) // half of the 25 ms glide
        state.process (controls, 0.0f, 0.0f);
    EXPECT_NEAR (state.row.crosstalk, 0.085f, 1e-4f); // "Ferric"
    EXPECT_NEAR (state.row.hiss, 0.024f, 1e-4f);
    for (int i = 0; i < 600; ++i)
        state.process (controls, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ (state.row.crosstalk, 0.24f); // "Worn"
    EXPECT_FLOAT_EQ (state.row.dropoutDepth, 0.91f);
}
} // namespace
} // namespace tessivane::cassette_test
