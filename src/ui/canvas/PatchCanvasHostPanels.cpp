#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/Kinds.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "patchfile/HostedPluginFactory.h"
#include "ui/hosting/HostParameters.h"

namespace tessivane
{
namespace
{
// The component id by which a shown chooser is recognised when its button is pressed again.
const juce::String chooserId = "hostPluginBrowser";
} // namespace

bool PatchCanvas::pressHostButtons (const juce::MouseEvent& event, const Module& module)
{
    // The plug-in buttons belong to an open, enabled panel that hosts a plug-in.
    if (definitionOf (module).panelEditor != PanelEditor::hostedPlugin || module.minimized || module.bypassed)
        return false;
    const auto button = hostButtonAt (module, facePoint (module, event.position), &parts->pluginFacts);
    if (button < 0)
        return false;
    parts->modulePress.module = 0;
    parts->pressedControl = -1;
    const auto id = module.id;
    const auto token = module.instanceToken;

    if (button == 0)
    {
        if (parts->hostPanels.serves (id, token, chooserId))
        {
            showHostPanel (parts->hostPanels.take(), id, token);
            return true;
        }
        // The pick goes to the module the chooser was opened for, while it is still that module.
        juce::Component::SafePointer<PatchCanvas> self (this);
        auto chooser = hostedViews().createPluginChooser (
            [self, id, token] (const juce::PluginDescription& description)
            {
                if (auto* canvas = self.getComponent())
                    canvas->loadChosenPlugin (id, token, description);
            });
        if (chooser != nullptr)
        {
            chooser->setComponentID (chooserId);
            showHostPanel (std::move (chooser), id, token);
        }
    }
    else if (button == 1)
    {
        if (module.hostedPlugin != nullptr && parts->pluginFacts.instanceLoaded (module))
            showHostPanel (
                createHostParameters (document, id, module.hostedPlugin,
                                      (PatchLabelStyle)juce::jlimit (0, 2, parts->userSettings.patchLabelStyle)),
                id, token);
    }
    else if (module.hostedPlugin != nullptr)
        document.setHostedPlugin (id, nullptr, std::nullopt);
    return true;
}

void PatchCanvas::loadChosenPlugin (int moduleId, std::uint64_t token, const juce::PluginDescription& description)
{
    const auto current = document.currentState();
    const auto* module = findModule (current.patch, moduleId);
    if (module == nullptr || module->instanceToken != token)
        return;
    document.setHostedPlugin (moduleId, makeHostedPlugin (description, {}, {}), token);
    changeListenerCallback (nullptr);
    updateHostEditors();
}

void PatchCanvas::showHostPanel (std::unique_ptr<juce::Component> panel, int moduleId, std::uint64_t token)
{
    // Over the whole editor, or over the canvas where no processor editor holds it.
    juce::Component* parent = findParentComponentOfClass<juce::AudioProcessorEditor>();
    if (parent == nullptr)
        parent = this;
    parts->hostPanels.show (std::move (panel), moduleId, token, *parent);
    updateHostEditors();
}
} // namespace tessivane
