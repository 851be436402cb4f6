#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/ModuleNode.h"

// A node whose kind answers that its run would hold one value in each output with its state left as it
// is (see KindProcessor::SettledRun) is not rendered: its lanes get the values (silence unless the kind
// names them), written only where they do not hold them already from the run before.
namespace tessivane
{
// Out of line: taken only by nodes whose kind can settle.
bool restSettledNode (BlockContext& context, ModuleNode& node, int count) noexcept;

// Whether the node's run at `start`, `count` was settled (its lanes now hold its values); false, with
// the node marked as rendered, when the node must render the run itself. A whole run of a one-voice node
// only: runs inside a feedback loop and voices render as they are.
[[gnu::always_inline]] inline bool restsSettled (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    if (node.settledRun == nullptr)
        return false;
    if (start == 0 && count == context.runLength && node.voices == 1 && restSettledNode (context, node, count))
        return true;
    node.restedRun = node.silentRun = false;
    ++node.movedRuns;
    return false;
}
} // namespace tessivane
