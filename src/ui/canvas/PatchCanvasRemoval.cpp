#include "ui/canvas/ModuleActionGuard.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "model/ModuleLookup.h"
#include "model/RemovalBridges.h"

namespace tessivane
{
namespace
{
// What a removal hands on to the moment it happens, which may come after a question.
struct PendingRemoval
{
    ModuleActionGuard bound;
    std::vector<int> moduleIds;
    bool wholeRackCut = false;

    // Removes the modules when nothing changed under them since the call; a whole-rack cut copies
    // first, now that the user confirmed it.
    void finish (bool bridge) const
    {
        auto* canvas = bound();
        if (canvas == nullptr)
            return;
        if (wholeRackCut && !canvas->copyModulesToClipboard (moduleIds))
            return;
        canvas->patchDocument().removeModules (moduleIds, bridge);
        canvas->clearSelection();
        canvas->endRubberBand();
        canvas->changeListenerCallback (nullptr);
    }
};

bool listsEveryModule (const std::vector<int>& moduleIds, const Patch& patch)
{
    if (moduleIds.size() < 2 || moduleIds.size() != patch.modules.size())
        return false;
    return std::all_of (moduleIds.begin(), moduleIds.end(),
                        [&patch] (int id) { return findModule (patch, id) != nullptr; });
}
} // namespace

void PatchCanvas::removeModules (std::vector<int> moduleIds, bool cut)
{
    if (parts->removeAllConfirmation != nullptr)
        return;
    const auto live = document.currentState();
    const bool everyModule = listsEveryModule (moduleIds, live.patch);
    bool bridgeable = false;
    if (moduleIds.size() == 1)
    {
        const juce::ScopedLock lock (document.getLock());
        bridgeable = !bridgeCablesForRemoval (live.patch, moduleIds.front()).empty();
    }

    PendingRemoval pending{bindModuleAction (moduleIds, live.patch), std::move (moduleIds), cut && everyModule};
    if (cut && !everyModule && !copyModulesToClipboard (pending.moduleIds))
        return;

    if (everyModule)
    {
        parts->removeAllConfirmation = std::make_unique<juce::AlertWindow> (
            cut ? "Cut All Modules?" : "Remove All Modules?",
            "This will empty the rack. You can restore the patch with Tessivane's Undo.",
            juce::MessageBoxIconType::WarningIcon, this);
        parts->removeAllConfirmation->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
        parts->removeAllConfirmation->addButton (cut ? "Cut All" : "Remove All", 1);
        juce::Component::SafePointer<PatchCanvas> canvas (this);
        juce::Component::SafePointer<juce::AlertWindow> alert (parts->removeAllConfirmation.get());
        parts->removeAllConfirmation->enterModalState (isShowing(),
                                                       juce::ModalCallbackFunction::create (
                                                           [canvas, alert, pending] (int result)
                                                           {
                                                               auto* owner = canvas.getComponent();
                                                               if (owner == nullptr || alert.getComponent() == nullptr)
                                                                   return;
                                                               owner->parts->removeAllConfirmation.reset();
                                                               if (result == 1)
                                                                   pending.finish (false);
                                                               if (auto* still = canvas.getComponent();
                                                                   still != nullptr && still->isShowing())
                                                                   still->grabKeyboardFocus();
                                                           }),
                                                       false);
        return;
    }
    if (bridgeable)
    {
        // The question takes the screen: a finger still down must not go on driving the canvas.
        if (parts->pressedFromTouch)
            dismissTransientOverlays();
        if (questions().onAskAutoPatchOnRemove ([pending] (bool bridge) { pending.finish (bridge); }))
            return;
    }
    pending.finish (false);
}
} // namespace tessivane
