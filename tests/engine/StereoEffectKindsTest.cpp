/*
 * Checks the stereo effect test against a hand-written set, from below zero to past the highest
 * entry, so extra and missing kinds both fail.
 */
#include "engine/StereoEffectKinds.h"

#include <gtest/gtest.h>

#include <set>

namespace tessivane
{
namespace
{
TEST (StereoEffectKinds, ExactlyTheListedKinds)
{
    const std::set<Kind> stereo{15, 16, 17, 41, 42, 43, 65, 66, 67,  70,  80, 81,
                                83, 90, 91, 92, 96, 97, 98, 99, 100, 104, 105};
    for (Kind kind = -2; kind <= 110; ++kind)
        EXPECT_EQ (isStereoEffectKind (kind), stereo.count (kind) == 1) << kind;
}
} // namespace
} // namespace tessivane
