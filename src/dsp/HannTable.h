#pragma once

#include "dsp/SineTable.h"

namespace tessivane
{
// One Hann window over 2048 steps plus the closing entry (both ends 0), read with linear interpolation
// like the sine table: entry k is 0.5 - 0.5 cos(2 pi k / 2048).
using HannTable = SineTable;

// The process-wide table, built on first use (thread-safe) and never freed.
const HannTable& sharedHannTable() noexcept;
} // namespace tessivane
