#include "dsp/FillRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tessivane::fill_run_test
{
namespace
{
// Every length a run can have: each value written, nothing before or after it touched.
TEST (FillRun, WritesEveryValueOfTheRunAndNothingAroundIt)
{
    for (int count = 0; count <= 64; ++count)
    {
        SCOPED_TRACE (count);
        std::vector<float> values ((size_t)count + 2, 7.0f);
        fillRun (values.data() + 1, count, -0.0f);
        EXPECT_EQ (values.front(), 7.0f);
        EXPECT_EQ (values.back(), 7.0f);
        for (int i = 1; i <= count; ++i)
            ASSERT_TRUE (values[(size_t)i] == 0.0f && std::signbit (values[(size_t)i])) << i;
    }
}
} // namespace
} // namespace tessivane::fill_run_test
