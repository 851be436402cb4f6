#include "model/CableInsertion.h"
#include "model/ModulePlacement.h"
#include "model/SocketLookup.h"
#include "model/SocketMatching.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessivane
{
namespace
{
// How far apart, edge to edge, two modules may stand and still count as neighbours.
constexpr float neighbourReach = 384.0f;

// Where a module stands for the neighbour search.
struct Placement
{
    const Module* module = nullptr;
    juce::Rectangle<float> box;

    juce::Point<float> centre() const { return box.getCentre(); }
};

// The inputs a cable between two neighbours may end at.
bool isNeighbourInput (const Module& module, const SocketDefinition& input)
{
    if (input.parameterIndex >= 0)
        return false;
    // Every input of the Passive Mixer is a channel a neighbour may feed.
    return module.kind == kinds::passiveMixer ||
           nameIsOneOf (input.name, {"IN", "L", "A", "IN A", "Y", "CLOCK", "CLK"});
}

bool takesAudio (const Module& module)
{
    const auto& inputs = definitionOf (module).inputs;
    return std::any_of (inputs.begin(), inputs.end(),
                        [&module] (const SocketDefinition& input)
                        { return input.type == SignalType::audio && isMainInput (module.kind, input); });
}

// Splices the new module into a cable proposed between a left and a right neighbour; the pair whose
// centres lie nearest to the module's wins.
CableInsertionPlan planBetweenNeighbours (const Patch& patch, const Placement& inserted,
                                          const std::vector<Placement>& others)
{
    const auto centre = inserted.centre();
    const auto verticallyNear = [&inserted, centre] (const Placement& other)
    { return std::abs (other.centre().y - centre.y) <= (other.box.getHeight() + inserted.box.getHeight()) / 2.0f; };

    std::vector<std::pair<const Placement*, float>> lefts, rights;
    for (const auto& other : others)
    {
        // An external module is never wired to a neighbour.
        if (other.module->kind == kinds::external || !verticallyNear (other))
            continue;
        const auto distance = other.centre().getDistanceSquaredFrom (centre);
        if (other.centre().x < centre.x && inserted.box.getX() - other.box.getRight() <= neighbourReach)
            lefts.emplace_back (&other, distance);
        else if (other.centre().x > centre.x && other.box.getX() - inserted.box.getRight() <= neighbourReach)
            rights.emplace_back (&other, distance);
    }

    CableInsertionPlan best;
    auto bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& [left, leftDistance] : lefts)
    {
        for (const auto& [right, rightDistance] : rights)
        {
            if (!(leftDistance + rightDistance < bestDistance))
                continue;

            const auto& outputs = definitionOf (*left->module).outputs;
            const auto& inputs = definitionOf (*right->module).inputs;
            bool found = false;
            for (int output = 0; output < (int)outputs.size() && !found; ++output)
            {
                for (int input = 0; input < (int)inputs.size() && !found; ++input)
                {
                    if (!isNeighbourInput (*right->module, inputs[(size_t)input]))
                        continue;

                    const Cable proposed{{left->module->id, output, true}, {right->module->id, input, false}};
                    auto plan = matchInsertionSockets (patch, *inserted.module, proposed, false);
                    if (!plan.empty())
                    {
                        best = std::move (plan);
                        bestDistance = leftDistance + rightDistance;
                        found = true;
                    }
                }
            }
        }
    }
    return best;
}

// Connects the new module to its nearest neighbour: a left neighbour feeds it, it feeds a right one.
// A module that takes audio only listens to the left.
CableInsertionPlan planBesideNeighbour (const Patch& patch, const Placement& inserted,
                                        const std::vector<Placement>& others)
{
    const auto centre = inserted.centre();
    const bool audioOnly = takesAudio (*inserted.module);

    CableInsertionPlan best;
    auto bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& other : others)
    {
        const auto otherCentre = other.centre();
        if (std::abs (otherCentre.y - centre.y) > std::max (other.box.getHeight(), inserted.box.getHeight()) / 2.0f)
            continue;

        const bool onLeft = otherCentre.x < centre.x;
        const bool onRight = otherCentre.x > centre.x;
        if (audioOnly && !onLeft)
            continue;
        if (onLeft ? inserted.box.getX() - other.box.getRight() > neighbourReach
                   : !onRight || other.box.getX() - inserted.box.getRight() > neighbourReach)
            continue;

        const auto distance = otherCentre.getDistanceSquaredFrom (centre);
        if (!(distance < bestDistance))
            continue;

        auto plan = onLeft ? planDirectConnection (patch, *other.module, *inserted.module, -1)
                           : planDirectConnection (patch, *inserted.module, *other.module, -1);
        if (!plan.empty() && planKeepsPatchValid (patch, *inserted.module, plan))
        {
            best = std::move (plan);
            bestDistance = distance;
        }
    }
    return best;
}
} // namespace

CableInsertionPlan planDirectConnection (const Patch& patch, const Module& source, const Module& destination,
                                         int inputIndex)
{
    const auto output = mainOutputIndex (source.kind);
    const auto input = inputIndex >= 0 ? inputIndex : mainInputIndex (destination.kind);
    if (output < 0 || input < 0 || hasCableAt (patch, {destination.id, input, false}))
        return {};

    CableInsertionPlan plan{{{{source.id, output, true}, {destination.id, input, false}}, -1, -1, false}};

    const auto inputPartner = stereoPartnerSocket (definitionOf (destination).inputs, input);
    const auto outputPartner = stereoPartnerSocket (definitionOf (source).outputs, output);
    if (inputPartner < 0 || hasCableAt (patch, {destination.id, inputPartner, false}))
        return plan;

    if (outputPartner >= 0)
        plan.push_back ({{{source.id, outputPartner, true}, {destination.id, inputPartner, false}}, -1, -1, false});
    else if (destination.kind == kinds::audioOutput)
        // A mono source drives both channels of the output.
        plan.push_back ({{{source.id, output, true}, {destination.id, inputPartner, false}}, -1, -1, false});
    return plan;
}

CableInsertionPlan planCableInsertion (const Patch& patch, const Module& module)
{
    // No cable is ever proposed into an external module or a bypassed one.
    if (module.kind == kinds::external || module.bypassed)
        return {};

    const Placement inserted{&module, moduleFootprint (module)};
    std::vector<Placement> others;
    for (const auto& other : patch.modules)
        if (other.id != module.id && !other.bypassed)
            others.push_back ({&other, moduleFootprint (other)});

    auto plan = planBetweenNeighbours (patch, inserted, others);
    if (plan.empty())
        plan = planBesideNeighbour (patch, inserted, others);
    return plan;
}
} // namespace tessivane
