// Eight runs laid side by side for lanes and taken apart again.

#include "dsp/SideBySide.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tessivane::side_by_side_test
{
namespace
{
// Sample i of run v lands at [i * 8 + v] (a missing run as silence) and comes back to where it was; a
// run not wanted back is left alone. Lengths of whole eights, of tails and of both.
TEST (SideBySide, EachSampleLandsInItsLaneAndComesBack)
{
    constexpr int w = sideBySideWidth;
    for (const int count : {0, 3, 8, 13, 64})
    {
        std::array<std::vector<float>, w> runs;
        std::array<const float*, w> from{};
        for (int v = 0; v < w; ++v)
        {
            runs[(size_t)v].resize ((size_t)count);
            for (int i = 0; i < count; ++i)
                runs[(size_t)v][(size_t)i] = (float)(100 * v + i);
            from[(size_t)v] = v == 5 ? nullptr : runs[(size_t)v].data();
        }
        std::vector<float> sideBySide ((size_t)(count * w), -1.0f);
        layEightSideBySide (sideBySide.data(), from.data(), count);
        for (int i = 0; i < count; ++i)
            for (int v = 0; v < w; ++v)
                ASSERT_EQ (sideBySide[(size_t)(i * w + v)], v == 5 ? 0.0f : runs[(size_t)v][(size_t)i])
                    << count << ", sample " << i << ", lane " << v;

        std::array<std::vector<float>, w> back;
        std::array<float*, w> to{};
        for (int v = 0; v < w; ++v)
        {
            back[(size_t)v].assign ((size_t)count, -1.0f);
            to[(size_t)v] = v == 2 ? nullptr : back[(size_t)v].data();
        }
        takeEightApart (sideBySide.data(), to.data(), count);
        for (int v = 0; v < w; ++v)
            for (int i = 0; i < count; ++i)
                ASSERT_EQ (back[(size_t)v][(size_t)i], v == 2   ? -1.0f
                                                       : v == 5 ? 0.0f
                                                                : runs[(size_t)v][(size_t)i])
                    << count << ", sample " << i << ", lane " << v;
    }
}
} // namespace
} // namespace tessivane::side_by_side_test
