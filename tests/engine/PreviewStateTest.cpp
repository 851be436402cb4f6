/*
 * Checks the memory layout of ModulePreviewRecord and DisplayStream, and one value of the meters'
 * decay. The first test collects field offsets in the expected order and compares neighbours, so
 * the list itself is the specification of the layout. The second computes the coefficients for a
 * single block size and sample rate and compares one of them with a fixed number. The tests share
 * no state and need no engine.
 */
#include "engine/PreviewState.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace tessivane::preview_state_test
{
namespace
{
TEST (PreviewRecordLayout, FieldsFollowTheirPublishedOrder)
{
    // The list is kept by hand: a field added to the record has its place checked only once it
    // stands here, between the same neighbours as in the struct.
    const std::vector<std::size_t> order{offsetof (ModulePreviewRecord, moduleId),
                                         offsetof (ModulePreviewRecord, status),
                                         offsetof (ModulePreviewRecord, note),
                                         offsetof (ModulePreviewRecord, instanceToken),
                                         offsetof (ModulePreviewRecord, kind),
                                         offsetof (ModulePreviewRecord, hasDisplay),
                                         offsetof (ModulePreviewRecord, randomIntegers),
                                         offsetof (ModulePreviewRecord, lfoTable),
                                         offsetof (ModulePreviewRecord, lfoDisplayValue),
                                         offsetof (ModulePreviewRecord, waveformReady),
                                         offsetof (ModulePreviewRecord, waveform),
                                         offsetof (ModulePreviewRecord, voiceCount),
                                         offsetof (ModulePreviewRecord, voiceOutput),
                                         offsetof (ModulePreviewRecord, voicePhase),
                                         offsetof (ModulePreviewRecord, voiceLfoValue),
                                         offsetof (ModulePreviewRecord, voiceNote),
                                         offsetof (ModulePreviewRecord, voiceState),
                                         offsetof (ModulePreviewRecord, randomValues),
                                         offsetof (ModulePreviewRecord, outputValues),
                                         offsetof (ModulePreviewRecord, outputRequestMask),
                                         offsetof (ModulePreviewRecord, meteredMask),
                                         offsetof (ModulePreviewRecord, rmsLevel),
                                         offsetof (ModulePreviewRecord, peakLevel),
                                         offsetof (ModulePreviewRecord, kindValues),
                                         offsetof (ModulePreviewRecord, cvMixerFlaggedMask),
                                         offsetof (ModulePreviewRecord, liveValues),
                                         offsetof (ModulePreviewRecord, inputValues),
                                         offsetof (ModulePreviewRecord, activity),
                                         offsetof (ModulePreviewRecord, displayPhase),
                                         offsetof (ModulePreviewRecord, displayRms),
                                         offsetof (ModulePreviewRecord, scopeHistory),
                                         offsetof (ModulePreviewRecord, busMeters),
                                         offsetof (ModulePreviewRecord, hasBusMeters),
                                         offsetof (ModulePreviewRecord, busChannelPeaks),
                                         offsetof (ModulePreviewRecord, busChannelRms),
                                         offsetof (ModulePreviewRecord, grains)};
    // Starts at 1 because it looks back one entry: i = 2 compares status with note. The comparison
    // is strict, so two fields at the same offset fail as well, and the printed i is the later
    // field of the pair.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT (order[i - 1], order[i]) << i;
    // A member such as a std::string or std::vector would break this, and with it the right to
    // copy a record as plain bytes.
    EXPECT_TRUE (std::is_trivially_copyable_v<ModulePreviewRecord>);
    EXPECT_EQ (offsetof (DisplayStream, ring), 0u); // the ring comes before its header
}

TEST (MeterCoefficients, PeakHoldFallsByAbout0_9425Per512SamplesAt48kHz)
{
    // 512 samples at 48000 Hz last about 10.67 ms. A factor of 0.9425 is a fall of about 0.5 dB,
    // and ten such blocks leave 0.9425^10, about 0.55 of the peak. The tolerance accepts 0.9424 to
    // 0.9426.
    EXPECT_NEAR (MeterCoefficients::forBlock (512, 48000.0).peakDecay, 0.9425, 1e-4);
}

} // namespace
} // namespace tessivane::preview_state_test
