/*
 * Fills a settled node's output lanes with constant values instead of rendering, and skips samples
 * that already hold them. The node's settledRun callback supplies the values and the mask of
 * written outputs; the rested fields carry what the lanes hold from one run to the next.
 */
#include "engine/SettledRuns.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace tessivane
{
bool restSettledNode (BlockContext& context, ModuleNode& node, int count) noexcept
{
    SettledValues held;
    if (!node.settledRun (context, node, count, held))
        return false;
    const int named = std::clamp ((int)held.outputs, 0, std::min (node.outputCount, SettledValues::most));
    const auto valueOf = [&held, named] (int port) noexcept { return port < named ? held.values[(size_t)port] : 0.0f; };
    // Shifting a 64-bit value by 64 is undefined, so that case takes the full mask; 3 outputs give
    // 0b111.
    const auto everyOutput = node.outputCount >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << node.outputCount) - 1;
    const auto written = held.written & everyOutput;

    // The lanes hold the values already up to restedTo when the run before rested on the same ones.
    bool same = node.restedRun && node.restedOutputs == written;
    bool silent = written == everyOutput;
    for (auto outputs = written; outputs != 0; outputs &= outputs - 1)
    {
        const int port = std::countr_zero (outputs);
        // Comparing bits keeps -0.0 apart from 0.0 and lets an identical NaN count as unchanged.
        const auto bits = std::bit_cast<std::uint32_t> (valueOf (port));
        same = same && std::bit_cast<std::uint32_t> (node.output (port)[0]) == bits;
        silent = silent && bits == 0;
    }
    // With restedTo 64 and count 128, only samples 64 to 127 are filled; changed values refill
    // from 0.
    const int from = same ? std::min ((int)node.restedTo, count) : 0;
    if (from < count)
        for (auto outputs = written; outputs != 0; outputs &= outputs - 1)
        {
            const int port = std::countr_zero (outputs);
            const float value = valueOf (port);
            std::fill (node.output (port) + from, node.output (port) + count, value);
            std::fill (node.companion (port) + from, node.companion (port) + count, value);
        }
    if (!same)
        ++node.movedRuns;
    // A shorter run with the same values leaves the longer filled stretch valid.
    node.restedTo = same ? std::max ((int)node.restedTo, count) : count;
    node.restedOutputs = written;
    node.restedRun = true;
    node.silentRun = silent;
    return true;
}
} // namespace tessivane
