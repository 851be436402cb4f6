// The Lock-In 124A: locking to an external reference, the return to the internal one, and the sign of
// the detector output with the detector phase.

#include "modules/instruments/LockIn124A.h"

#include <gtest/gtest.h>

#include <numbers>

namespace tessivane::test::lock_in124_a
{
namespace
{
constexpr double rate = 48000.0;

struct LockIn
{
    // frequency, gain, q, mode, phase, time, slope, level
    std::array<float, 8> parameters{440.0f, 0.0f, 10.0f, 1.0f, 0.0f, 0.1f, 0.0f, -6.0f};
    LockIn124AState state{rate};

    LockInOutputs step (float input, float reference, bool referencePatched)
    {
        LockInInputs in;
        in.parameters = parameters.data();
        in.input = input;
        in.reference = reference;
        in.referencePatched = referencePatched;
        return state.process (in);
    }
};

TEST (LockIn124A, LocksToAHundredHertzReferenceWithinTwoPeriods)
{
    LockIn lockIn;
    int lockedAt = -1;
    for (int i = 0; i < 4800 && lockedAt < 0; ++i)
    {
        // A square at 100 Hz (480 samples per period), rising at sample 10.
        const float square = (i - 10 + 480) % 480 < 240 ? 1.0f : -1.0f;
        lockIn.step (0.0f, i < 10 ? -1.0f : square, true);
        if (lockIn.state.locked)
            lockedAt = i;
    }
    ASSERT_GE (lockedAt, 0);
    EXPECT_LE (lockedAt, 10 + 2 * 480);
    EXPECT_NEAR (lockIn.state.period, 480.0, 1e-6);

    // The reference runs on at 100 Hz between crossings; without the cable the internal one takes over.
    EXPECT_NEAR (lockIn.state.referenceIncrement, 1.0 / 480.0, 1e-9);
    lockIn.step (0.0f, 0.0f, false);
    EXPECT_TRUE (lockIn.state.locked);
    EXPECT_NEAR (lockIn.state.referenceIncrement, 440.0 / rate, 1e-9);
}

TEST (LockIn124A, ReferencesOutsideTheTuningRangeNeverLock)
{
    for (const int periodSamples : {2, 48000}) // 24 kHz and 1 Hz
    {
        SCOPED_TRACE (periodSamples);
        LockIn lockIn;
        bool locked = false;
        for (int i = 0; i < 3 * 48000; ++i)
        {
            const float square = i % periodSamples < periodSamples / 2 ? 1.0f : -1.0f;
            lockIn.step (0.0f, square, true);
            locked = locked || lockIn.state.locked;
        }
        EXPECT_FALSE (locked);
    }
}

TEST (LockIn124A, DetectorPhaseTurnsTheOutputFromPositiveThroughZeroToNegative)
{
    std::array<float, 3> dc{};
    const std::array<float, 3> phases{0.0f, 90.0f, 180.0f};
    for (size_t index = 0; index < phases.size(); ++index)
    {
        LockIn lockIn;
        lockIn.parameters[3] = 0.0f; // "Flat"
        lockIn.parameters[4] = phases[index];
        for (int i = 0; i < 48000; ++i)
        {
            // In phase with the internal reference (which starts at phase 0 and steps before it is used).
            const float input = 0.1f * (float)std::sin (2.0 * std::numbers::pi * 440.0 * (i + 1) / rate);
            dc[index] = lockIn.step (input, 0.0f, false).dc;
        }
    }
    EXPECT_GT (dc[0], 0.05f);
    EXPECT_LT (std::abs (dc[1]), 0.1f * dc[0]);
    EXPECT_LT (dc[2], -0.05f);
}
} // namespace
} // namespace tessivane::test::lock_in124_a
