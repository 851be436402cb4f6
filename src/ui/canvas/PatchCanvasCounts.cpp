/*
 * Builds the menus that change how many inputs or buttons a module has, and carries out the
 * choice. The expansion menu lists the counts a kind offers and, for a sized mixer with extra
 * inputs, a submenu that removes one given input. The actions run later than the menus are built,
 * so they reach the canvas through a bound guard and do nothing when it returns null.
 */
#include "ui/canvas/ModuleActionGuard.h"
#include "ui/canvas/PatchCanvas.h"

#include "canvasgeometry/Expansion.h"
#include "model/MixerShapes.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

namespace tessivane
{
namespace
{
// The name of removable input `k` in the "Remove Specific Input" list: a letter, or a number on a kind
// whose inputs are numbered.
juce::String removableInputName (const Module& module, int k)
{
    // k counts from zero: 2 gives "Input 3" or "Input C".
    if (definitionOf (module).menu.numberedInputs)
        return "Input " + juce::String (k + 1);
    return "Input " + juce::String::charToString ((juce::juce_wchar) ('A' + k));
}
} // namespace

juce::PopupMenu PatchCanvas::expansionMenu (const Module& module)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());
    const auto bound = bindModuleAction ({module.id}, state.patch);
    const int current = expansionCount (module);
    const int id = module.id;
    for (const int count : expansionSteps (module.kind))
    {
        juce::PopupMenu::Item item (expansionCountText (module.kind, count));
        item.setTicked (count == current);
        item.setAction (
            [bound, id, count]
            {
                if (auto* canvas = bound())
                    canvas->setModuleExpansionCount (id, count);
            });
        menu.addItem (std::move (item));
    }
    if (isSizedMixerKind (module.kind) && module.extraInputs > 0)
    {
        menu.addSeparator();
        menu.addSubMenu ("Remove Specific Input", mixerRemoveMenu (module), true);
    }
    return menu;
}

juce::PopupMenu PatchCanvas::mixerRemoveMenu (const Module& module)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());
    menu.addSectionHeader ("Remove input");
    const auto bound = bindModuleAction ({module.id}, state.patch);
    const int first = channelLimits (module.kind).minimum;
    const int id = module.id;
    const auto token = module.instanceToken;
    for (int k = first; k < channelCount (module); ++k)
    {
        // Covers channel k alone; cables to any socket of that channel are counted.
        const auto sockets = inputsOfChannels (module.kind, {k, k + 1});
        const auto cables = std::count_if (state.patch.cables.begin(), state.patch.cables.end(),
                                           [id, sockets] (const Cable& cable)
                                           { return cable.to.module == id && sockets.contains (cable.to.port); });
        auto text = removableInputName (module, k);
        if (cables > 0)
            text << " (" << (int)cables << (cables == 1 ? " cable)" : " cables)");
        juce::PopupMenu::Item item (text);
        // While cables are locked, an input that has cables cannot be chosen for removal.
        item.setEnabled (!cablesLocked() || cables == 0);
        item.setAction (
            [bound, id, token, k]
            {
                auto* canvas = bound();
                if (canvas == nullptr)
                    return;
                auto& document = canvas->document;
                // The patch may have changed since the menu was built, so the checks run on a
                // fresh copy. The lock is held through the removal, so no edit made under it can
                // slip in between check and change.
                const juce::ScopedLock lock (document.getLock());
                const auto live = document.currentState();
                const auto* target = findModule (live.patch, id);
                if (target == nullptr || target->instanceToken != token || !isSizedMixerKind (target->kind))
                    return;
                const int removable = channelLimits (target->kind).minimum;
                // With a minimum of 4 and 2 extra inputs, k may be 4 or 5; 3 and 6 are refused.
                if (k < removable || k >= removable + target->extraInputs)
                    return;
                document.removeMixerInputs (*target, {k, k + 1}, !canvas->cablesLocked());
            });
        menu.addItem (std::move (item));
    }
    return menu;
}

void PatchCanvas::setModuleExpansionCount (int moduleId, int count)
{
    const auto* module = findModule (state.patch, moduleId);
    if (module == nullptr)
        return;
    // With cables locked the document is told not to disconnect any, and a refusal shows up as a
    // status message.
    const bool disconnect = !cablesLocked();
    if (isSizedMixerKind (module->kind))
    {
        if (!document.setMixerInputCount (moduleId, count, disconnect))
            showStatus ("Unlock cables to remove connected inputs.");
    }
    else if (!document.setControllerButtonCount (moduleId, count, disconnect))
        showStatus ("Unlock cables to remove connected outputs.");
    // Passing null rather than the document gets past the early return for an unchanged document
    // mark, so the canvas is refreshed even after a refusal.
    changeListenerCallback (nullptr);
}
} // namespace tessivane
