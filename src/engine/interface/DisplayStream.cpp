/*
 * Appends values or runs of silence to a stream's ring for one writer at a time. Both pushes first
 * start the history over if the writer has changed, then advance the write position, the count and
 * the run of silence together.
 */
#include "engine/interface/DisplayStream.h"

#include "base/FiniteValues.h"

#include <algorithm>

namespace tessivane
{
namespace
{
void followWriter (DisplayStream& stream, std::int64_t writerIdentity) noexcept
{
    if (stream.historyWriterIdentity != writerIdentity)
    {
        stream.historyWriterIdentity = writerIdentity;
        // The old values stay in the ring; zeroing the silent run makes the next silence write its
        // zeros over them.
        stream.writePosition = stream.count = stream.silentValues = 0;
    }
}
} // namespace

void pushDisplayValue (DisplayStream& stream, std::int64_t writerIdentity, float value) noexcept
{
    followWriter (stream, writerIdentity);
    stream.ring[(size_t)stream.writePosition] = finiteOrZero (value);
    stream.writePosition = (stream.writePosition + 1) % displayStreamLength;
    stream.count = std::min (stream.count + 1, displayStreamLength);
    stream.silentValues = 0;
}

void pushDisplaySilence (DisplayStream& stream, std::int64_t writerIdentity, int count) noexcept
{
    followWriter (stream, writerIdentity);
    if (count <= 0)
        return;
    // A ring of silence throughout stays so, wherever it starts.
    if (stream.silentValues < displayStreamLength)
    {
        int left = std::min (count, displayStreamLength);
        // At most two passes: 100 values from position 2000 fill 48 up to the end, then 52 from
        // position 0.
        for (int position = stream.writePosition; left > 0; position = 0)
        {
            const int chunk = std::min (left, displayStreamLength - position);
            std::fill_n (stream.ring.data() + position, chunk, 0.0f);
            left -= chunk;
        }
    }
    // Added in 64 bits, as a large count could overflow an int.
    stream.writePosition = (int)(((long long)stream.writePosition + count) % displayStreamLength);
    stream.count = (int)std::min<long long> ((long long)stream.count + count, displayStreamLength);
    stream.silentValues = (int)std::min<long long> ((long long)stream.silentValues + count, displayStreamLength);
}
} // namespace tessivane
