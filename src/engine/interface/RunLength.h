#pragma once

namespace tessivane
{
// The longest run of samples the pass renders in one call of a processor.
inline constexpr int maxRunLength = 64;
} // namespace tessivane
