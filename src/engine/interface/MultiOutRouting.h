#pragma once

#include "engine/interface/ModuleNode.h"

namespace tessivane
{
// Whether an Audio Multi Out sends to output bus `bus`: the bus's left or right input has a cable.
inline bool multiOutRoutesTo (const ModuleNode& node, int bus) noexcept
{
    const auto left = (std::int64_t)bus * 2;
    return left + 1 < node.inputCount && (!node.input (left).sources.empty() || !node.input (left + 1).sources.empty());
}
} // namespace tessivane
