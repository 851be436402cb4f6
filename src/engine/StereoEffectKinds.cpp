/*
 * Tells whether a kind is in a fixed list of stereo effects.
 */
#include "engine/StereoEffectKinds.h"

#include <algorithm>
#include <array>

namespace tessivane
{
bool isStereoEffectKind (Kind kind) noexcept
{
    // The binary search needs this list in ascending order.
    static constexpr std::array<Kind, 23> stereoEffects{15, 16, 17, 41, 42, 43, 65, 66, 67,  70,  80, 81,
                                                        83, 90, 91, 92, 96, 97, 98, 99, 100, 104, 105};
    return std::binary_search (stereoEffects.begin(), stereoEffects.end(), kind);
}
} // namespace tessivane
