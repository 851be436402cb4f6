// Taking the note frequencies of an external tuning master once per block.

#include "engine/ExternalTuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessivane::test::external_tuning
{
namespace
{
// A master that tunes every note a quarter tone up on channel k + 1 (k quarter tones for channel
// index k), leaves out one note and can answer nonsense for another.
struct FakeMaster
{
    bool connected = true;
    int filtered = 61;
    int broken = -1;
    double brokenValue = std::numeric_limits<double>::quiet_NaN();
    mutable int allChannelQueries = 0;

    bool hasMaster() const { return connected; }
    bool shouldFilterNote (int note, int) const { return note == filtered; }
    double noteFrequency (int note, int channel) const
    {
        if (channel == -1)
            ++allChannelQueries;
        if (note == broken)
            return brokenValue;
        const int quarterTones = channel < 0 ? 1 : channel + 1;
        return ExternalTuning::equalTempered (note) * std::exp2 (quarterTones / 24.0);
    }
};

TEST (ExternalTuning, PerChannelFrequenciesWithTheirOffsetsAndLeftOutNotes)
{
    ExternalTuning tuning;
    FakeMaster master;
    EXPECT_TRUE (refreshExternalTuning (tuning, master, true, false));
    EXPECT_TRUE (tuning.active);
    EXPECT_NEAR (tuning.frequency (1, 69), 440.0 * std::exp2 (1 / 24.0), 1e-9);
    EXPECT_NEAR (tuning.offsets[2][60], 1.5f, 1e-5f);
    EXPECT_EQ (tuning.frequency (5, 61), 0.0);
    EXPECT_EQ (tuning.offsets[4][61], 0.0f);
    EXPECT_EQ (master.allChannelQueries, 0);
}

TEST (ExternalTuning, MpeAsksOnceForAllChannels)
{
    ExternalTuning tuning;
    FakeMaster master;
    refreshExternalTuning (tuning, master, true, true);
    EXPECT_EQ (master.allChannelQueries, 127); // every note but the one left out
    for (const int channel : {1, 9, 16})
        EXPECT_NEAR (tuning.offsets[(size_t)channel - 1][40], 0.5f, 1e-5f);
}

TEST (ExternalTuning, NonsenseFromTheMasterLeavesTheNoteOut)
{
    for (const double value :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -3.0, 0.0, 1e-7, 2e9})
    {
        ExternalTuning tuning;
        FakeMaster master;
        master.broken = 70;
        master.brokenValue = value;
        refreshExternalTuning (tuning, master, true, false);
        EXPECT_EQ (tuning.frequency (1, 70), 0.0) << value;
        EXPECT_GT (tuning.frequency (1, 71), 0.0);
    }
}

TEST (ExternalTuning, WithoutAMasterOrWithoutTuningInThePatchItIsOff)
{
    ExternalTuning tuning;
    FakeMaster master;
    refreshExternalTuning (tuning, master, true, false);

    EXPECT_TRUE (refreshExternalTuning (tuning, master, false, false)); // was active: publish once more
    EXPECT_FALSE (tuning.active);
    EXPECT_FALSE (refreshExternalTuning (tuning, master, false, false));

    master.connected = false;
    EXPECT_FALSE (refreshExternalTuning (tuning, master, true, false));
    EXPECT_FALSE (tuning.active);
}
} // namespace
} // namespace tessivane::test::external_tuning
