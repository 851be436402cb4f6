#pragma once

#include "catalogue/Kinds.h"

#include <cstdint>

namespace tessivane
{
// The analysers' history streams a kind's processor publishes in its slot's group of streams (one bit
// per curve), read by the engine that fills them and by the faces that draw the input and output
// spectra over their live history area: the shifters and the equalisers four curves, the Tiltwerk
// two. Zero for every other kind.
constexpr std::uint8_t analyserStreamsOf (Kind kind) noexcept
{
    switch (kind)
    {
        case kinds::frequencyShifter:
        case kinds::pitchShifter:
        case kinds::tenBandEq:
        case kinds::fourBandParametricEq:
            return 0b1111;
        case kinds::tiltwerk:
            return 0b11;
        default:
            return 0;
    }
}
} // namespace tessivane
