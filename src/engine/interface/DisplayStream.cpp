#include "engine/interface/DisplayStream.h"

#include "base/FiniteValues.h"

#include <algorithm>

namespace tessivane
{
void pushDisplayValue (DisplayStream& stream, std::int64_t writerIdentity, float value) noexcept
{
    if (stream.historyWriterIdentity != writerIdentity)
    {
        stream.historyWriterIdentity = writerIdentity;
        stream.writePosition = stream.count = 0;
    }
    stream.ring[(size_t)stream.writePosition] = finiteOrZero (value);
    stream.writePosition = (stream.writePosition + 1) % displayStreamLength;
    stream.count = std::min (stream.count + 1, displayStreamLength);
}
} // namespace tessivane
