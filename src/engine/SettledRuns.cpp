#include "engine/SettledRuns.h"

#include <algorithm>

namespace tessivane
{
bool restSettledNode (BlockContext& context, ModuleNode& node, int count) noexcept
{
    if (!node.settledRun (context, node, count))
        return false;
    // The lanes past what the run before left silent (all of them after a rendered run).
    const int from = node.silentRun ? std::min (node.silentTo, count) : 0;
    for (int port = 0; port < node.outputCount; ++port)
    {
        std::fill (node.output (port) + from, node.output (port) + count, 0.0f);
        std::fill (node.companion (port) + from, node.companion (port) + count, 0.0f);
    }
    node.silentTo = node.silentRun ? std::max (node.silentTo, count) : count;
    node.silentRun = true;
    return true;
}
} // namespace tessivane
