/*
 * Brings the cable layout up to date with the patch and drops the drawings made from the old one.
 * A cheap check of generation and counts comes first, then the layout itself chooses how thorough
 * a pass it needs, and the caches are emptied only after that pass has run. The visibility test
 * reads the same layout, so layoutCables has to run first if its answer is to fit the current
 * patch.
 */
#include "canvas/PatchCanvas.h"

#include "canvas/geometry/DisplayAreas.h"

namespace tessivane
{

void PatchCanvas::layoutCables (bool force)
{
    const auto& patch = state.patch;
    if (!force && laidOutStateGeneration == model.generation() && laidOutModules == patch.modules.size() &&
        laidOutCables == patch.cables.size())
        return;
    laidOutStateGeneration = model.generation();
    laidOutModules = patch.modules.size();
    laidOutCables = patch.cables.size();
    // The generation and counts are stored before this choice, so a change that needs no pass is
    // not examined again next time.
    const auto pass = cableLayout.choosePass (state.patch, force, &pluginFacts);
    if (pass == CableLayoutPass::none)
        return;

    if (pass == CableLayoutPass::structural)
    {
        // A Visualizer whose inputs were re-routed starts its display afresh.
        for (auto entry = visualizerStates.begin(); entry != visualizerStates.end();)
        {
            if (!cableLayout.inputsChanged (entry->first, state.patch))
            {
                ++entry;
                continue;
            }
            // The module's cached image goes together with its state, and erase returns the next
            // entry, so the loop steps forward itself only for entries it keeps.
            renderer.moduleImages().erase (entry->first);
            entry = visualizerStates.erase (entry);
        }
    }

    CablePathOptions options;
    options.slack = cableStyle.slack;
    options.plugins = &pluginFacts;
    cableLayout.run (pass, state.patch, options);

    cableLayerImage = {};
    renderer.clearOverEditorFlags();
    flowViewKey.reset();
}

bool PatchCanvas::isModuleAreaVisible (const Module& module, juce::Point<float> topLeft, juce::Point<float> size) const
{
    return moduleAreaVisibility (module, topLeft, size, view(), {(float)getWidth(), (float)getHeight()}, cableLayout)
        .visible;
}
} // namespace tessivane
