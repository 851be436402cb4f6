#include "model/SuggestedWiring.h"

#include "model/PatchValidation.h"
#include "model/WiringAnalysis.h"

namespace tessivane
{
juce::Result prepareSuggestedWiring (const Patch& live, const std::vector<Cable>& cables, Patch& prepared)
{
    // A fresh analysis catches every change the document version does not: moved, added, removed or
    // bypassed modules and changed cables.
    if (cables.empty() || analyseWiring (live) != cables)
        return juce::Result::fail (wiringChangedMessage);

    prepared = live;
    prepared.cables.insert (prepared.cables.end(), cables.begin(), cables.end());

    bool needsDelay = false;
    if (const auto message = validatePatch (prepared, needsDelay); message.isNotEmpty())
        return juce::Result::fail (message);
    return juce::Result::ok();
}

void takeStarterPatch (DocumentState& state, Patch starter, View view)
{
    state.patch.modules = std::move (starter.modules);
    state.patch.cables = std::move (starter.cables);
    state.panX = view.x;
    state.panY = view.y;
    state.zoom = view.zoom;
}
} // namespace tessivane
