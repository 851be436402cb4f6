#pragma once

namespace tessivane
{
// Nearest integer, ties to the even neighbour; NaN gives 0 and values beyond the int range are held
// at its ends, since parameter values may come from files.
int roundHalfEven (double value) noexcept;

// The same for values shown or used as indices, where an infinity means nothing: 0 for any value that
// is not finite.
int roundHalfEvenOrZero (double value) noexcept;
} // namespace tessivane
