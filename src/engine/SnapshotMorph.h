#pragma once

#include "catalogue/ModuleDefinition.h"
#include "engine/interface/MorphedParameters.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

// A snapshot recall with a morph time glides the recalled parameters from the values they had in the
// previous graph to the snapshot's over that time. The build marks which parameters may glide (never
// locked, choice or whole-number parameters) and gives the graph the morph's identity and time; the
// block loop times the glide here and moves the values sample by sample.
namespace tessivane
{
// Moves every listed parameter of `current` to `start + fraction x (target - start)`, exactly onto the
// target when the fraction is 1.
void interpolateMorphedParameters (const MorphedParameters& morph, float* current, double fraction) noexcept;

// Hands a gliding parameter set from a node of the previous graph to its partner in the new one.
// `continuing`: the same morph goes on (only parameters still heading for the same target carry on);
// otherwise a new morph starts from the old node's values. True when the new node received anything.
bool carryMorphedParameters (const MorphedParameters& oldMorph, const float* oldCurrent, MorphedParameters& newMorph,
                             float* newCurrent, bool continuing) noexcept;

// The engine's clock of the running morph: how far it has come and when derived values are due.
class SnapshotMorphClock
{
public:
    // What a graph hand-over must do with the new graph's nodes.
    enum class HandOver
    {
        nothing,         // no morph to set up
        keepRunning,     // the same morph continues with its timing unchanged: carry continuing
        carryNew,        // a new morph: carry from the old graph's values
        carryContinuing, // the same morph re-timed: carry continuing
        instant          // no time to glide: every marked parameter is at its target
    };

    // Sets up the timing for a newly taken graph. `hasCurrentGraph`: a graph was playing before it;
    // `currentTimeMs` is that graph's morph time.
    HandOver beginHandOver (bool hasCurrentGraph, std::int64_t identity, float newTimeMs, float currentTimeMs,
                            double sampleRate) noexcept;

    // A carry that found nothing to move ends the morph.
    void cancel() noexcept { remaining = 0; }
    // Preparation forgets everything.
    void reset() noexcept { *this = {}; }

    struct Step
    {
        bool coefficientsDue = false; // derived values must follow the new parameter values
        double fraction = 1.0;        // 1 when no morph runs
    };

    // Advances one sample (before the module pass).
    Step nextSample() noexcept;

    bool isRunning() const noexcept { return remaining > 0; }
    std::int64_t totalSamples() const noexcept { return total; }
    std::int64_t remainingSamples() const noexcept { return remaining; }
    double startFraction() const noexcept { return startAt; }
    // The progress of the running morph, 0 to 1.
    double progress() const noexcept;

    // Derived values are recomputed on the first, every 32nd and the last sample of a morph.
    static constexpr std::int64_t coefficientInterval = 32;
    static constexpr float longestMorphMs = 60000.0f;

private:
    bool knowsIdentity = false;
    std::int64_t lastIdentity = 0;
    double startAt = 0.0;
    std::int64_t total = 0;
    std::int64_t remaining = 0;
};

// Pairs the gliding nodes of a new graph with the nodes of the graph before (each list: node indices
// sorted by module id, a module's voices in order) by module id, kind, instance token and voice, and
// carries the gliding parameters over. `Node` has moduleId, kind, instanceToken, voiceIndex, `parameters` (current
// values) and `morph` (MorphedParameters). `touched` is called with every new node that received something. True when
// any node did.
template <typename Node, typename Touched>
bool carryMorphOver (std::vector<Node>& oldNodes, const std::vector<std::int64_t>& oldList, std::vector<Node>& newNodes,
                     const std::vector<std::int64_t>& newList, bool continuing, Touched&& touched) noexcept
{
    bool any = false;
    size_t oldAt = 0;
    for (const auto newIndex : newList)
    {
        auto& node = newNodes[(size_t)newIndex];
        while (oldAt < oldList.size() && oldNodes[(size_t)oldList[oldAt]].moduleId < node.moduleId)
            ++oldAt;
        for (size_t scan = oldAt; scan < oldList.size(); ++scan)
        {
            const auto& old = oldNodes[(size_t)oldList[scan]];
            if (old.moduleId != node.moduleId)
                break;
            if (old.kind != node.kind || old.instanceToken != node.instanceToken || old.voiceIndex != node.voiceIndex)
                continue;
            const auto* oldMorph = old.morph.get();
            if (carryMorphedParameters (oldMorph != nullptr ? *oldMorph : noMorphedParameters, old.parameters.data(),
                                        *node.morph.get(), node.parameters.data(), continuing))
            {
                any = true;
                touched (node);
            }
            break;
        }
    }
    return any;
}
} // namespace tessivane
