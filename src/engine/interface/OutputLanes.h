#pragma once

#include "engine/interface/ModuleNode.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tessivane
{
// The memory behind the output lanes and masks of a set of nodes. Made on the message thread with the
// graph; the audio thread only writes the samples.
class OutputLaneStore
{
public:
    // Gives every node of `nodes` its lanes (its outputCount outputs, at least one) and masks, all
    // zero. The nodes keep pointers into the store: it must outlive them and never be given nodes twice.
    void attach (std::span<ModuleNode> nodes);

private:
    std::vector<std::unique_ptr<OutputMasks[]>> maskBlocks;
    std::vector<std::unique_ptr<float[]>> laneBlocks;
};

// What a node's outputs carry (its shape: the stereo pairs and the notes) is decided for a whole run.
// It stays what the node last set (`stereoOutputs`, `currentNoteOutputs`) from run to run; a node that
// changes it inside a run records from which position on (changeOutputShape), and only then does
// `masks` hold the shape by run position for that run. Readers ask outputShapeAt.

// What the outputs of `node` carry at run position `position` of the run it last rendered (or renders).
inline OutputMasks outputShapeAt (const ModuleNode& node, int position) noexcept
{
    if (node.shapeVaries)
        return node.masks[position];
    return {node.stereoOutputs, node.currentNoteOutputs};
}

// From run position `position` on, the outputs carry `shape`. A change inside the run keeps what the
// positions before it carried in the masks; a call that keeps the shape costs one compare.
inline void changeOutputShape (ModuleNode& node, int position, OutputMasks shape) noexcept
{
    if (shape.stereo == node.stereoOutputs && shape.notes == node.currentNoteOutputs)
        return;
    const OutputMasks before{node.stereoOutputs, node.currentNoteOutputs};
    for (int p = node.shapeFilledTo; p < position; ++p)
        node.masks[p] = before;
    node.shapeFilledTo = std::max (node.shapeFilledTo, position);
    node.shapeVaries = node.shapeVaries || position > 0;
    node.stereoOutputs = shape.stereo;
    node.currentNoteOutputs = shape.notes;
}

// Output `port` carries a stereo pair (or not) from run position `position` on.
inline void setOutputPair (ModuleNode& node, int port, int position, bool pair) noexcept
{
    const auto bit = std::uint64_t{1} << port;
    if (((node.stereoOutputs & bit) != 0) == pair)
        return;
    changeOutputShape (node, position,
                       {pair ? node.stereoOutputs | bit : node.stereoOutputs & ~bit, node.currentNoteOutputs});
}

// The engine's side, around every call of a node's processor: a run starts with the shape the previous
// run left and nothing recorded by position; after a call of a node whose shape varies, the masks hold
// the shape up to the call's end.
inline void beginRunShape (ModuleNode& node) noexcept
{
    node.shapeVaries = false;
    node.shapeFilledTo = 0;
}

inline void completeRunShape (ModuleNode& node, int end) noexcept
{
    if (!node.shapeVaries)
        return; // one shape for the whole run so far: nothing is recorded by position
    const OutputMasks shape{node.stereoOutputs, node.currentNoteOutputs};
    for (int p = node.shapeFilledTo; p < end; ++p)
        node.masks[p] = shape;
    node.shapeFilledTo = end;
}

// Run positions start .. start + count - 1 of every output lane: zero, mono, no notes.
void silenceLanes (ModuleNode& node, int start, int count) noexcept;

// The values of the outputs someone reads (ModuleNode::guardedOutputs), positions start .. start +
// count - 1: any that is not finite becomes 0, in both lanes of an output that may carry a pair. What
// leaves a node is finite from here on, and no reader checks again.
// A whole run, the common case, goes through guardOutputs (WholeRunGuard.h) instead.
void guardOutputLanes (ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
