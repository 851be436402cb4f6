/*
 * Brings the cable paths up to date with the patch and answers whether part of a module is in
 * view, both from one shared layout. layoutCables() leaves early when no pass is due, so other
 * code can call it before reading that layout.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/DisplayAreas.h"

namespace tessivane
{

void PatchCanvas::layoutCables (bool force)
{
    const auto& patch = state.patch;
    if (!parts->cableLayerState.layoutDue (parts->model.generation(), patch.modules.size(), patch.cables.size(), force))
        return;
    const auto pass = parts->cableLayerState.layout().choosePass (state.patch, force, &parts->pluginFacts);
    if (pass == CableLayoutPass::none)
        return;

    if (pass == CableLayoutPass::structural)
    {
        // A Visualizer whose inputs were re-routed starts its display afresh.
        std::vector<int> rerouted;
        for (const auto& [moduleId, view] : parts->live.visualizers())
            if (parts->cableLayerState.layout().inputsChanged (moduleId, state.patch))
                rerouted.push_back (moduleId);
        // The ids were gathered first, so forgetVisualizer() is called only after the walk over
        // the live visualizers has ended.
        for (const auto moduleId : rerouted)
        {
            parts->renderer.moduleImages().erase (moduleId);
            parts->live.forgetVisualizer (moduleId);
        }
    }

    CablePathOptions options;
    options.slack = parts->userSettings.cableStyle.slack;
    options.plugins = &parts->pluginFacts;
    parts->cableLayerState.layout().run (pass, state.patch, options);

    // Reached only after a pass has run, so pictures of the old paths are not kept beside the new
    // ones.
    parts->cableLayerState.dropPictures();
    parts->renderer.clearOverEditorFlags();
}

bool PatchCanvas::isModuleAreaVisible (const Module& module, juce::Point<float> topLeft, juce::Point<float> size) const
{
    return moduleAreaVisibility (module, topLeft, size, view(), {(float)getWidth(), (float)getHeight()},
                                 parts->cableLayerState.layout())
        .visible;
}
} // namespace tessivane
