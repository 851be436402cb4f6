#include "model/ValidationSteps.h"

#include <algorithm>

namespace tessivane::validation
{
namespace
{
using ModuleSet = std::bitset<maxModulesPerPatch>;

// The module graph that the cables form, in fixed space. Edges keep cable order within each source
// module, which fixes the order of the loop search and so which cables close loops.
struct ModuleGraph
{
    struct Edge
    {
        int cable = 0;
        int from = 0;
        int to = 0;
        bool audio = false;
        int next = -1; // the source module's next edge, in cable order
    };

    std::array<Edge, maxCablesPerPatch> edges{};
    int edgeCount = 0;
    std::array<int, maxModulesPerPatch> firstEdge{};
    std::array<int, maxModulesPerPatch> lastEdge{};

    ModuleGraph()
    {
        firstEdge.fill (-1);
        lastEdge.fill (-1);
    }

    void add (int cable, int from, int to, bool audio)
    {
        const int e = edgeCount++;
        edges[(size_t)e] = {cable, from, to, audio, -1};
        if (lastEdge[(size_t)from] < 0)
            firstEdge[(size_t)from] = e;
        else
            edges[(size_t)lastEdge[(size_t)from]].next = e;
        lastEdge[(size_t)from] = e;
    }
};

// Cables already seen, by their two sockets, in an open-addressed table that never allocates.
class SocketPairSet
{
public:
    // True when the pair was already there.
    bool insert (std::uint64_t key) noexcept
    {
        auto slot = (size_t)((key * 0x9E3779B97F4A7C15ull) >> 55); // top 9 bits: 512 slots
        while (used[slot])
        {
            if (keys[slot] == key)
                return true;
            slot = (slot + 1) % capacity;
        }
        used.set (slot);
        keys[slot] = key;
        return false;
    }

private:
    static constexpr size_t capacity = 2 * maxCablesPerPatch;
    std::array<std::uint64_t, capacity> keys;
    std::bitset<capacity> used;
};

std::uint64_t socketPairKey (int fromModule, int fromPort, int toModule, int toPort)
{
    // Module positions are below 128 and ports are valid socket indices, so 16 bits each suffice.
    return ((std::uint64_t) (std::uint16_t)fromModule << 48) | ((std::uint64_t) (std::uint16_t)fromPort << 32) |
           ((std::uint64_t) (std::uint16_t)toModule << 16) | (std::uint64_t) (std::uint16_t)toPort;
}

bool isValidSignalType (SignalType type)
{
    const auto value = (int)type;
    return value >= 0 && value <= 2;
}

// Depth-first search from every module with outgoing edges, in the order modules first appear as a
// cable's source; an edge back onto the current path closes a loop.
CableSet findBackEdges (const ModuleGraph& graph)
{
    CableSet backEdges;
    ModuleSet onPath;
    ModuleSet finished;
    // The path as (module, next edge to follow); a path never repeats a module.
    std::array<std::pair<int, int>, maxModulesPerPatch> path{};

    for (int root = 0; root < graph.edgeCount; ++root)
    {
        const int start = graph.edges[(size_t)root].from;
        if (finished[(size_t)start] || onPath[(size_t)start])
            continue;

        int depth = 0;
        path[0] = {start, graph.firstEdge[(size_t)start]};
        onPath.set ((size_t)start);

        while (depth >= 0)
        {
            auto& [module, edgeIndex] = path[(size_t)depth];
            if (edgeIndex < 0)
            {
                onPath.reset ((size_t)module);
                finished.set ((size_t)module);
                --depth;
                continue;
            }

            const auto& edge = graph.edges[(size_t)edgeIndex];
            edgeIndex = edge.next;

            if (onPath[(size_t)edge.to])
                backEdges.set ((size_t)edge.cable);
            else if (!finished[(size_t)edge.to])
            {
                path[(size_t)++depth] = {edge.to, graph.firstEdge[(size_t)edge.to]};
                onPath.set ((size_t)edge.to);
            }
        }
    }
    return backEdges;
}

// True when some audio edge lies on a loop: its destination reaches its source again.
bool hasAudioLoop (const ModuleGraph& graph, int moduleCount)
{
    std::array<ModuleSet, maxModulesPerPatch> reaches{};
    for (int e = 0; e < graph.edgeCount; ++e)
        reaches[(size_t)graph.edges[(size_t)e].from].set ((size_t)graph.edges[(size_t)e].to);

    for (int k = 0; k < moduleCount; ++k)
        for (int row = 0; row < moduleCount; ++row)
            if (reaches[(size_t)row][(size_t)k])
                reaches[(size_t)row] |= reaches[(size_t)k];

    for (int e = 0; e < graph.edgeCount; ++e)
    {
        const auto& edge = graph.edges[(size_t)e];
        if (edge.audio && reaches[(size_t)edge.to][(size_t)edge.from])
            return true;
    }
    return false;
}
} // namespace

juce::String validateCables (const Patch& patch, const ModuleIndex& index, bool& needsDelay, CableSet& loopCables)
{
    ModuleGraph graph;
    SocketPairSet connected;
    CableSet feedback;

    for (size_t c = 0; c < patch.cables.size(); ++c)
    {
        const auto& cable = patch.cables[c];
        const int fromPosition = index.positionOf (cable.from.module);
        const int toPosition = index.positionOf (cable.to.module);

        const SocketDefinition* source = nullptr;
        const SocketDefinition* destination = nullptr;
        if (cable.from.output && !cable.to.output && fromPosition >= 0 && toPosition >= 0)
        {
            source = socketDefinition (patch.modules[(size_t)fromPosition], cable.from);
            destination = socketDefinition (patch.modules[(size_t)toPosition], cable.to);
        }
        if (source == nullptr || destination == nullptr)
            return "Connect an output to an input.";

        if (!isValidSignalType (source->type))
            return "Invalid signal or input port.";

        // The feedback flag does not make a second cable between the same sockets distinct.
        if (connected.insert (socketPairKey (fromPosition, cable.from.port, toPosition, cable.to.port)))
            return "Duplicate cable between the same sockets.";

        // A Feedback Delay's signal inputs, and flagged cables, already carry the one-sample delay
        // that breaks a loop.
        const auto& target = patch.modules[(size_t)toPosition];
        if (cable.feedback)
            feedback.set (c);
        else if (!(target.kind == kinds::feedbackDelay && cable.to.port <= 1))
            graph.add ((int)c, fromPosition, toPosition,
                       source->type == SignalType::audio || destination->type == SignalType::audio);
    }

    const auto backEdges = findBackEdges (graph);
    if (backEdges.any() && hasAudioLoop (graph, (int)patch.modules.size()))
    {
        needsDelay = true;
        return "This feedback loop needs a sample delay.";
    }

    loopCables = feedback | backEdges;
    return {};
}
} // namespace tessivane::validation
