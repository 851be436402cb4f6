#pragma once

#include "engine/interface/NodeDisplay.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <type_traits>

// The live data the engine publishes for the editor at the end of every block. The editor reads it
// without locks: every part is guarded by a sequence counter that is odd while the audio thread
// writes and even when it is done; a copy counts only when the counter was even and unchanged around
// it. Owned by the processor; large, so it lives on the heap.
namespace tessivane
{
inline constexpr int previewModuleSlots = 128;
inline constexpr int previewOutputs = meteredOutputLimit;
inline constexpr int previewVoices = 16;
inline constexpr int displayStreamLength = 2048;
inline constexpr int streamGroupSize = 6;

// Where a Granular Oscillator or Granular FX shows its grains; refreshed at its own pace.
struct GrainDisplayArea
{
    std::int32_t sequence = 0;
    std::int32_t ownerId = 0;
    std::int32_t totalGrains = 0;
    std::int64_t ownerToken = 0;
    std::int64_t entryCount = 0;
    std::array<std::array<float, 5>, 64> entries{};
    float windowMs = 0.0f;
    std::array<float, 2> windowSource{}; // the lookback and scaled size the window was derived from
    std::uint8_t frozen = 0;
    std::array<float, 128> envelope{};
    std::int32_t envelopeCounter = 0;
    std::int64_t envelopeRuntime = 0;
    std::int64_t envelopeEngine = 0;
    std::int32_t countdown = 0;
};

// What the editor shows of one module.
struct ModulePreviewRecord
{
    std::int32_t moduleId = 0; // 0: the slot holds no module
    std::int32_t status = 0;
    std::int32_t note = 0;
    std::int64_t instanceToken = 0;
    std::int32_t kind = 0;
    std::uint8_t hasDisplay = 0;

    std::array<std::int32_t, 16> randomIntegers{}; // Random

    std::array<float, 128> lfoTable{}; // Advanced LFO
    float lfoDisplayValue = 0.0f;

    std::uint8_t waveformReady = 0;
    std::array<float, 768> waveform{}; // Visualizer rings or Vintage Scope traces

    std::int32_t voiceCount = 0;
    std::array<float, previewVoices> voiceOutput{};
    std::array<float, previewVoices> voicePhase{};
    std::array<float, previewVoices> voiceLfoValue{};
    std::array<std::int32_t, previewVoices> voiceNote{};
    std::array<std::int32_t, previewVoices> voiceState{}; // 0 never started, 1 released, 3 sounding

    std::array<float, 6> randomValues{}; // Random

    std::array<float, previewOutputs> outputValues{};

    std::uint64_t outputRequestMask = 0; // set by the editor: meters it wants besides the directory's
    std::uint64_t meteredMask = 0;

    std::array<float, previewOutputs> rmsLevel{};
    std::array<float, previewOutputs> peakLevel{};

    std::array<float, 6> kindValues{};
    std::int32_t cvMixerFlaggedMask = 0;

    std::array<float, 40> liveValues{};
    std::array<float, 16> activity{};

    float displayPhase = 0.0f;
    float outputValue = 0.0f;
    float envelopeValue = 0.0f;
    std::array<float, 2> heldPeaks{};
    float displayValue = 0.0f;
    float thirdPeak = 0.0f;
    float displayGain = 0.0f;
    std::array<float, 2> displayRms{};

    std::array<std::array<float, 48>, 2> scopeHistory{};

    std::array<float, 4> busMeters{}; // peak left, peak right, RMS left, RMS right
    std::uint8_t hasBusMeters = 0;

    std::array<float, 18> busChannelPeaks{};
    std::array<float, 18> busChannelRms{};

    GrainDisplayArea grains;
};

// A scope-like history a module writes sample by sample; the publication makes it visible.
struct DisplayStream
{
    std::array<float, displayStreamLength> ring{};
    std::atomic<std::int32_t> sequence{0};
    std::int32_t ownerId = 0;
    std::int32_t publishedWrite = 0;
    std::int32_t publishedCount = 0;
    std::int64_t writerIdentity = 0;
    std::int64_t ownerToken = 0;
    std::int64_t historyWriterIdentity = 0; // the one the writer compares
    std::int32_t writePosition = 0;
    std::int32_t count = 0;
};

// The random step values of the sequencer kinds, for the document.
struct RandomValueRecord
{
    std::int32_t moduleId = 0;
    std::uint64_t revision = 0;
    std::uint64_t changeCounter = 0;
    std::array<float, 32> values{};
};

// The editor's wishes for one module: which display streams (ten bits) and which output meters it shows.
struct PreviewDirectoryEntry
{
    std::int32_t moduleId = 0;
    std::int32_t streamMask = 0;
    std::uint64_t outputMask = 0;
};

struct PreviewState
{
    // Set by the editor while it shows module displays; without it the block data is not written.
    std::atomic<std::uint8_t> displayWanted{0};
    // Set by the editor when it names the streams each module should produce (else every stream).
    std::atomic<std::uint8_t> streamSelection{0};
    // Written by the editor under its generation counter (odd while it writes); entries sorted by
    // module id, unused entries (module id 0) first.
    std::atomic<std::int32_t> directoryGeneration{0};
    std::array<PreviewDirectoryEntry, previewModuleSlots> directory{};

    std::atomic<std::int32_t> sequence{0};
    std::atomic<double> sampleRate{0.0};
    std::atomic<std::uint8_t> positionValid{0};
    std::atomic<std::uint8_t> playing{0};
    std::atomic<float> tempo{0.0f};
    std::atomic<std::uint64_t> morphProgress{0};
    std::atomic<std::uint8_t> changed{0};
    std::array<ModulePreviewRecord, previewModuleSlots> records;

    std::atomic<std::int32_t> randomSequence{0};
    std::array<RandomValueRecord, previewModuleSlots> randomValues;

    std::array<DisplayStream, previewModuleSlots> streams;
    std::array<std::array<DisplayStream, streamGroupSize>, previewModuleSlots> groupStreams;

    // What the processor publishes besides the block data; each value on its own, without a counter.
    std::atomic<bool> editorAttached{false};
    std::atomic<bool> audioRunning{false};
    std::atomic<float> bypassLevel{1.0f};
    std::atomic<float> modWheel{0.0f};
    std::atomic<float> pitchWheel{0.0f};
    std::atomic<std::uint32_t> modWheelChanges{0};
    std::atomic<double> hostTempo{0.0};
    std::atomic<bool> outputMeterRequested{false};
    std::atomic<bool> outputMeterActive{false};
    std::array<std::atomic<float>, 2> outputPeak{};
    std::array<std::atomic<float>, 2> outputRms{};
    std::atomic<std::int32_t> keyboardHeldCount{0};
    std::atomic<std::int32_t> lastKeyboardNote{60};
    std::atomic<float> lastKeyboardVelocity{0.0f};
    std::atomic<std::int32_t> lastKeyboardNoteOn{0}; // note in bits 0-6, a count of note-ons above
    // Total latency of the hosted plug-ins in samples, under `previewLock`.
    std::mutex previewLock;
    std::int32_t hostedLatencySamples = 0;

    void switchOutputMeterOff() noexcept
    {
        outputMeterActive.store (false);
        for (size_t channel = 0; channel < 2; ++channel)
        {
            outputPeak[channel].store (0.0f);
            outputRms[channel].store (0.0f);
        }
    }
};

// ---- Sequence counters ------------------------------------------------------------------------------

// Writer side: odd while writing.
inline void beginSequenceWrite (std::atomic<std::int32_t>& counter) noexcept
{
    counter.fetch_add (1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
}

inline void endSequenceWrite (std::atomic<std::int32_t>& counter) noexcept
{
    counter.fetch_add (1, std::memory_order_release);
}

// Reader side: copies `bytes` from `source` while the writer may be changing it. Only a copy whose
// counter was even and unchanged around it may be used (readUnderSequence does that check).
void copyWhileWritten (void* destination, const void* source, std::size_t bytes) noexcept;

// Copies `source` into `destination` under `counter`; false when the copy may be torn (the caller
// keeps its older copy and tries again later). At most `attempts` tries.
template <typename Value>
bool readUnderSequence (const std::atomic<std::int32_t>& counter, const Value& source, Value& destination,
                        int attempts = 4) noexcept
{
    static_assert (std::is_trivially_copyable_v<Value>);
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        const auto before = counter.load (std::memory_order_acquire);
        if ((before & 1) != 0)
            continue;
        copyWhileWritten (&destination, &source, sizeof (Value));
        std::atomic_thread_fence (std::memory_order_acquire);
        if (counter.load (std::memory_order_relaxed) == before)
            return true;
    }
    return false;
}

// ---- Meters -------------------------------------------------------------------------------------------

// How far meters fall and rise in one block of `length` samples.
struct MeterCoefficients
{
    float peakDecay = 1.0f;     // held peaks fall over 0.18 s
    float rmsAttack = 0.0f;     // levels rise over 18 ms
    float rmsRelease = 0.0f;    // and fall over 100 ms
    float activityDecay = 1.0f; // activity lights fade over 0.15 s

    static MeterCoefficients forBlock (int length, double sampleRate) noexcept;
};

// The RMS level after a block whose mean square is `meanSquare`.
float nextRmsLevel (float previousLevel, double meanSquare, const MeterCoefficients& coefficients) noexcept;

// A held peak after a block whose own peak is `peak`.
float nextPeakHold (float previousHold, float peak, const MeterCoefficients& coefficients) noexcept;

// One module as the publication sees it: its identity, its voices' meters and the shown voice's outputs.
struct PublishedModule
{
    std::int32_t moduleId = 0;
    std::int64_t instanceToken = 0;
    std::int32_t kind = 0;
    bool hasDisplay = false;
    const NodeMeters* voiceMeters = nullptr; // one per voice
    std::int32_t voiceCount = 1;
    const float* outputValues = nullptr; // the shown voice's left lanes, previewOutputs of them
};

struct PublishedBlock
{
    int length = 0;
    double sampleRate = 44100.0;
    bool positionValid = false;
    bool playing = false;
    double tempo = 0.0;
    std::uint64_t morphProgress = 0;
};

// Publishes the block data of `moduleCount` modules (record i for module i) into `preview`. The
// morph word is written every block; the rest only while the editor wants display data. Remembers
// whether this block published, so the next one can continue held values.
class PreviewPublisher
{
public:
    void publish (PreviewState& preview, const PublishedBlock& block, const PublishedModule* modules,
                  int moduleCount) noexcept;

private:
    bool publishedLastBlock = false;
};
} // namespace tessivane
