/*
 * Applies a dragged cable to a patch and prepares the Feedback Delay module and its position for a
 * connection. The functions are independent steps: only checkDraggedConnection changes the patch,
 * while the others return sources, a position or a module for the caller to use.
 */
#include "model/FeedbackConnection.h"

#include "model/CableInsertion.h"
#include "model/DefaultPatches.h"
#include "model/ModulePlacement.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// The width of a Feedback Delay panel, which the module is centred for.
constexpr float feedbackDelayWidth = 320.0f;
constexpr float gapBelow = 16.0f;
} // namespace

// Returns an empty string on success, also when nothing had to change, and otherwise a message
// with the patch left untouched. When a moved cable lands on a connection that another cable
// already makes, the moved one is removed and no duplicate is added.
juce::String checkDraggedConnection (Patch& patch, const Cable& connection, const std::optional<Cable>& movedCable)
{
    const bool alreadyConnected =
        std::any_of (patch.cables.begin(), patch.cables.end(),
                     [&connection] (const Cable& cable) { return hasSameEndpoints (cable, connection); });

    // Dropped where it already is, or where the same connection already exists.
    if (alreadyConnected && (!movedCable.has_value() || hasSameEndpoints (*movedCable, connection)))
        return {};

    if (movedCable.has_value())
    {
        const auto moved = std::find (patch.cables.begin(), patch.cables.end(), *movedCable);
        if (moved == patch.cables.end())
            return "The original connection changed while dragging.";
        patch.cables.erase (moved);
    }

    if (!alreadyConnected)
        patch.cables.push_back (connection);
    return {};
}

std::vector<Endpoint> sourcesConnectedTo (const std::vector<Cable>& cables, const Endpoint& input)
{
    std::vector<Endpoint> sources;
    for (const auto& cable : cables)
        if (cable.to == input)
            sources.push_back (cable.from);
    return sources;
}

juce::Point<float> feedbackDelayPosition (const Patch& patch, const Module& module)
{
    const auto footprint = moduleFootprint (module);
    // Centres the delay under the module: a 416 wide module shifts it right by (416 - 320) / 2 =
    // 48, a narrower one than 320 shifts it left.
    const auto wanted = snapToModuleGrid (juce::Point<float>{
        module.x + (footprint.getWidth() - feedbackDelayWidth) / 2.0f, module.y + footprint.getHeight() + gapBelow});
    // If no free place is found, the wanted position is used even when it is occupied.
    return findFreeModulePosition (patch, kinds::feedbackDelay, wanted).value_or (wanted);
}

Module makeFeedbackDelayModule (std::int32_t id, juce::Point<float> position)
{
    return makeCatalogueModule (id, kinds::feedbackDelay, position.x, position.y);
}
} // namespace tessivane
