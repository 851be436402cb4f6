#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// A scope-like history that a module writes sample by sample into its preview slot. The engine claims
// and publishes it around each block (its counter is odd while the block writes); a kind only appends.
namespace tessivane
{
inline constexpr int displayStreamLength = 2048;
inline constexpr int streamGroupSize = 6;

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
    // How many of the values last appended were appended as silence (+0), at most the ring's length:
    // once the whole ring holds silence, more of it only moves the write position.
    std::int32_t silentValues = 0;
};

// A writer appends one value (a value that is not finite as 0); a writer other than the one the stream
// last saw starts it over.
void pushDisplayValue (DisplayStream& stream, std::int64_t writerIdentity, float value) noexcept;

// pushDisplayValue of `count` values of +0, with the ring written only while it does not hold silence
// throughout already.
void pushDisplaySilence (DisplayStream& stream, std::int64_t writerIdentity, int count) noexcept;
} // namespace tessivane
