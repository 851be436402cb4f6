/*
 * Turns each block's results into the display data the editor reads, under the counter protocol
 * declared in the header. The publish method opens the preview's counter, smooths the meters of
 * each module into its record, empties the slots left over, and closes the counter. The meter
 * levels live in the records themselves, so one block's levels are the next block's starting
 * point, provided the slot still holds the same module and the previous block was published too.
 * Another function here is the reader's copy loop.
 */
#include "engine/PreviewState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessivane
{
namespace
{
// The editor's copy races with the audio thread's writes by design: the sequence counter tells the
// reader afterwards whether the copy may be used. The copy is word by word through volatile reads so
// the compiler cannot fold it into something that assumes the bytes hold still, and the race checker
// is told that this one reader is intended.
#if defined(__clang__) || defined(__GNUC__)
#define TESSIVANE_SEQUENCE_READER __attribute__ ((no_sanitize ("thread"))) __attribute__ ((noinline))
#else
#define TESSIVANE_SEQUENCE_READER
#endif

// Detaches a stream from its module. It uses the stream's own counter, so a reader caught halfway
// discards its copy; the owner, positions and counts go back to zero together.
void resetStream (DisplayStream& stream) noexcept
{
    beginSequenceWrite (stream.sequence);
    stream.ownerId = 0;
    stream.ownerToken = 0;
    stream.writerIdentity = 0;
    stream.historyWriterIdentity = 0;
    stream.writePosition = stream.count = 0;
    stream.publishedWrite = stream.publishedCount = 0;
    endSequenceWrite (stream.sequence);
}

// Needs a positive `length`, which divides the square sums, and at least one entry in
// `voiceMeters`, since the first voice's output list serves for every voice.
void meterOutputs (ModulePreviewRecord& record, const PublishedModule& module, bool continued, int length,
                   const MeterCoefficients& coefficients) noexcept
{
    std::uint64_t metered = 0;
    const auto& first = module.voiceMeters[0];
    for (int slot = 0; slot < first.count; ++slot)
    {
        const auto output = (size_t)first.outputs[(size_t)slot];
        // A polyphonic module meters its loudest voice.
        float peak = 0.0f;
        double meanSquare = 0.0;
        for (int voice = 0; voice < module.voiceCount; ++voice)
        {
            const auto& meters = module.voiceMeters[voice];
            peak = std::max (peak, meters.blockPeak[(size_t)slot]);
            meanSquare = std::max (meanSquare, meters.sumSquares[(size_t)slot] / (double)length);
        }
        record.rmsLevel[output] = nextRmsLevel (continued ? record.rmsLevel[output] : 0.0f, meanSquare, coefficients);
        record.peakLevel[output] = nextPeakHold (continued ? record.peakLevel[output] : 0.0f, peak, coefficients);
        metered |= std::uint64_t{1} << output;
    }

    // Outputs metered before but not now fall to zero: an old mask of 0111 and a new one of 0101
    // drop output 1. When the slot is not continued, every unmetered output is cleared, because
    // its levels may belong to another module.
    const auto dropped = (continued ? record.meteredMask : ~std::uint64_t{0}) & ~metered;
    for (int output = 0; output < previewOutputs; ++output)
        if ((dropped >> output) & 1u)
            record.rmsLevel[(size_t)output] = record.peakLevel[(size_t)output] = 0.0f;
    record.meteredMask = metered;
}
} // namespace

TESSIVANE_SEQUENCE_READER void copyWhileWritten (void* destination, const void* source, std::size_t bytes) noexcept
{
    auto* to = static_cast<unsigned char*> (destination);
    const auto* from = static_cast<const volatile unsigned char*> (source);
    const std::size_t words = bytes / sizeof (std::uint64_t);
    const auto* fromWords = reinterpret_cast<const volatile std::uint64_t*> (from);
    for (std::size_t i = 0; i < words; ++i)
    {
        const std::uint64_t word = fromWords[i];
        std::copy_n (reinterpret_cast<const unsigned char*> (&word), sizeof word, to + i * sizeof word);
    }
    // The bytes after the last full word: for 20 bytes, two words and then four single bytes.
    for (std::size_t i = words * sizeof (std::uint64_t); i < bytes; ++i)
        to[i] = from[i];
}

// Smoothing factors depend on block duration, so meters fall at the same speed for any block size.
// 480 samples at 48000 Hz last 0.01 s, and a time constant of 0.1 s then gives exp(-0.1), about
// 0.905. A zero duration gives factors of 1, which keep the old level.
MeterCoefficients MeterCoefficients::forBlock (int length, double sampleRate) noexcept
{
    const double seconds = sampleRate > 0.0 ? (double)std::max (length, 0) / sampleRate : 0.0;
    return {(float)std::exp (-seconds / 0.18), (float)std::exp (-seconds / 0.018), (float)std::exp (-seconds / 0.1),
            (float)std::exp (-seconds / 0.15)};
}

// Smooths power, not level: from 0.5 into silence with a factor of 0.9, 0.25 becomes 0.225, a
// level of about 0.474.
float nextRmsLevel (float previousLevel, double meanSquare, const MeterCoefficients& coefficients) noexcept
{
    const double previous = (double)previousLevel * previousLevel;
    // A NaN let through here would stay in the level for good, as each result feeds the next
    // block.
    meanSquare = std::min (std::isfinite (meanSquare) ? meanSquare : 0.0, (double)std::numeric_limits<float>::max());
    const double c = meanSquare > previous ? coefficients.rmsAttack : coefficients.rmsRelease;
    return (float)std::sqrt (std::max (0.0, meanSquare + (previous - meanSquare) * c));
}

float nextPeakHold (float previousHold, float peak, const MeterCoefficients& coefficients) noexcept
{
    return std::max (previousHold * coefficients.peakDecay, std::isfinite (peak) ? peak : 0.0f);
}

void PreviewPublisher::publish (PreviewState& preview, const PublishedBlock& block, const PublishedModule* modules,
                                int moduleCount) noexcept
{
    preview.morphProgress.exchange (block.morphProgress);
    preview.changed.store (1);
    if (preview.displayWanted.load() == 0)
    {
        publishedLastBlock = false;
        return;
    }

    beginSequenceWrite (preview.sequence);
    preview.sampleRate.exchange (block.sampleRate);
    preview.positionValid.exchange (block.positionValid ? 1 : 0);
    preview.playing.exchange (block.playing ? 1 : 0);
    preview.tempo.exchange (block.positionValid ? (float)block.tempo : 0.0f);

    const auto coefficients = MeterCoefficients::forBlock (block.length, block.sampleRate);
    const int count = std::clamp (moduleCount, 0, previewModuleSlots);
    for (int i = 0; i < count; ++i)
    {
        const auto& module = modules[i];
        auto& record = preview.records[(size_t)i];
        // Compared before the identity fields are overwritten below; afterwards the test would
        // always succeed.
        const bool holds = record.moduleId == module.moduleId && record.instanceToken == module.instanceToken &&
                           record.kind == module.kind;
        if (!holds)
            std::atomic_ref<std::uint64_t> (record.outputRequestMask).store (0);
        const bool continued = holds && publishedLastBlock;

        if (module.voiceMeters != nullptr && block.length > 0)
            meterOutputs (record, module, continued, block.length, coefficients);

        record.moduleId = module.moduleId;
        record.instanceToken = module.instanceToken;
        record.kind = module.kind;
        record.hasDisplay = module.hasDisplay ? 1 : 0;
        if (module.hasDisplay && module.outputValues != nullptr)
            std::copy_n (module.outputValues, previewOutputs, record.outputValues.begin());
    }

    // Slots past the last module hold nothing, and their streams no owner.
    for (int i = count; i < previewModuleSlots; ++i)
    {
        auto& record = preview.records[(size_t)i];
        if (record.moduleId != 0)
        {
            record.moduleId = 0;
            record.grains.ownerId = 0;
            record.grains.countdown = 0;
        }
        if (preview.streams[(size_t)i].ownerId != 0)
            resetStream (preview.streams[(size_t)i]);
        for (auto& stream : preview.groupStreams[(size_t)i])
            if (stream.ownerId != 0)
                resetStream (stream);
    }

    endSequenceWrite (preview.sequence);
    publishedLastBlock = true;
}
} // namespace tessivane
