#include "catalogue/NoteCandidateList.h"

#include "catalogue/KindPositions.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr float highestNote = 127.0f;

float noteInRange (float value) noexcept
{
    return std::clamp (value, 0.0f, highestNote);
}
} // namespace

void NoteCandidateList::update (const std::array<float, maxParametersPerModule>& parameters,
                                std::uint32_t pitchClassMask) noexcept
{
    namespace parameter = positions::random_notes::parameter;
    const float newMin = parameters[parameter::noteMin];
    const float newMax = parameters[parameter::noteMax];
    const float newTranspose = parameters[parameter::transpose];
    if (built && newMin == noteMin && newMax == noteMax && newTranspose == transpose && pitchClassMask == mask)
        return;

    noteMin = newMin;
    noteMax = newMax;
    transpose = newTranspose;
    mask = pitchClassMask;
    built = true;
    count = 0;

    // A range that is not a number has no notes; a transpose that is not finite sends every note
    // nowhere. Both are refused before any value becomes an integer.
    if (std::isnan (newMin) || std::isnan (newMax) || !std::isfinite (newTranspose))
        return;

    // The notes to try: the rounded range, whichever way round it was given.
    const auto first = (int)noteInRange (std::round (newMin));
    const auto last = (int)noteInRange (std::round (newMax));
    const auto lo = std::min (first, last);
    const auto hi = std::max (first, last);

    // Where a note lands when it plays: transposed, then held inside the unrounded range.
    const float low = std::min (noteInRange (newMin), noteInRange (newMax));
    const float high = std::max (noteInRange (newMin), noteInRange (newMax));

    for (int note = lo; note <= hi; ++note)
    {
        const auto played = (int)std::round (std::clamp ((float)note + newTranspose, low, high));
        if ((pitchClassMask >> (played % 12)) & 1u)
            notes[(size_t)count++] = (std::uint8_t)note;
    }
}
} // namespace tessivane
