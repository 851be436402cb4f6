#pragma once

#include "engine/interface/ModuleNode.h"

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

// Run positions start .. start + count - 1 of every output lane: zero, mono, no notes.
void silenceLanes (ModuleNode& node, int start, int count) noexcept;

// Run positions start .. start + count - 1 of the masks take what the outputs carry now (the node's
// stereoOutputs and currentNoteOutputs). A processor that changes them at a position changes them
// for the rest of its call as well, and in the node, so that later positions start from the change.
void holdOutputMasks (ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
