#include "ui/canvas/PatchCanvas.h"

#include "canvasgeometry/DisplayAreas.h"

namespace tessivane
{

void PatchCanvas::layoutCables (bool force)
{
    const auto& patch = state.patch;
    if (!cableLayerState.layoutDue (model.generation(), patch.modules.size(), patch.cables.size(), force))
        return;
    const auto pass = cableLayerState.layout().choosePass (state.patch, force, &pluginFacts);
    if (pass == CableLayoutPass::none)
        return;

    if (pass == CableLayoutPass::structural)
    {
        // A Visualizer whose inputs were re-routed starts its display afresh.
        std::vector<int> rerouted;
        for (const auto& [moduleId, view] : live.visualizers())
            if (cableLayerState.layout().inputsChanged (moduleId, state.patch))
                rerouted.push_back (moduleId);
        for (const auto moduleId : rerouted)
        {
            renderer.moduleImages().erase (moduleId);
            live.forgetVisualizer (moduleId);
        }
    }

    CablePathOptions options;
    options.slack = userSettings.cableStyle.slack;
    options.plugins = &pluginFacts;
    cableLayerState.layout().run (pass, state.patch, options);

    cableLayerState.dropPictures();
    renderer.clearOverEditorFlags();
}

bool PatchCanvas::isModuleAreaVisible (const Module& module, juce::Point<float> topLeft, juce::Point<float> size) const
{
    return moduleAreaVisibility (module, topLeft, size, view(), {(float)getWidth(), (float)getHeight()},
                                 cableLayerState.layout())
        .visible;
}
} // namespace tessivane
