/*
 * Answers membership by binary search over the header's sorted kind table.
 */
#include "catalogue/StereoEffectKinds.h"

namespace tessivane
{
bool isStereoEffectKind (Kind kind) noexcept
{
    return std::binary_search (stereoEffectKinds.begin(), stereoEffectKinds.end(), kind);
}
} // namespace tessivane
