#pragma once

#include "engine/interface/RunLength.h"

#include <array>

namespace tessivane
{
// A pair of signals over one run, by run position: each side is contiguous, so the loops that read or
// write a run of it vectorise.
struct StereoRun
{
    std::array<float, (size_t)maxRunLength> left{};
    std::array<float, (size_t)maxRunLength> right{};
};
} // namespace tessivane
