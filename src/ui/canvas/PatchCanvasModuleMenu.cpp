/*
 * Builds the context menu of a module from what its catalogue definition offers and from its
 * present state. Each action is bound to the modules it was built for, through bindModuleAction
 * and whileBound, and receives the canvas as an argument when it runs. Some entries act on the
 * clicked module; others, such as Duplicate, Remove and Group, act on the whole selection when the
 * clicked module belongs to it. Texts and ticks show the state at the time the menu was built.
 */
#include "ui/canvas/ModuleActionGuard.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/Expansion.h"
#include "catalogue/KindTraits.h"
#include "catalogue/Kinds.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/canvas/IconMenuItem.h"
#include "ui/velmor/MenuDrawable.h"

namespace tessivane
{
namespace
{
// Channels leaves the switch and shares the title below it, which also covers a value the switch
// does not name.
juce::String countMenuTitle (CountUnit unit)
{
    switch (unit)
    {
        case CountUnit::pads:
            return "Pad Grid";
        case CountUnit::buttons:
            return "Button Count";
        case CountUnit::inputs:
            return "Input Count";
        case CountUnit::channels:
            break;
    }
    return "Channel Count";
}

// The kinds that exist once per patch play one voice whatever the setting, as do those whose entry says so.
bool hasVoiceChoice (const ModuleDefinition& definition) noexcept
{
    return !kindTraits (definition.kind).oncePerPatch && definition.menu.voiceChoice;
}
} // namespace

juce::PopupMenu PatchCanvas::moduleContextMenu (int moduleId)
{
    juce::PopupMenu menu;
    // An unknown id gives an empty menu, which showMenuAtPointer does not open.
    const auto* found = findModule (state.patch, moduleId);
    if (found == nullptr)
        return menu;
    // A copy, so all entries are built from one state of the module and do not depend on the
    // pointer into state.patch.
    const Module module = *found;
    const auto& definition = definitionOf (module);
    const auto& offers = definition.menu;
    menu.setLookAndFeel (&getLookAndFeel());

    const auto clicked = bindModuleAction ({moduleId}, state.patch);
    // A click inside the selection addresses all of it, a click outside only the module hit: with
    // 2, 5 and 7 selected, clicking 5 targets all three and clicking 9 targets 9 alone. The list
    // therefore has at least one entry.
    const auto targets = selection().count (moduleId) != 0 ? std::vector<int> (selection().begin(), selection().end())
                                                           : std::vector<int>{moduleId};
    const auto onTargets = bindModuleAction (targets, state.patch);

    addIconMenuItem (menu, module.customLabel.isEmpty() ? "Add Label..." : "Edit Label...", 17,
                     clicked.whileBound ([moduleId] (PatchCanvas& canvas) { canvas.editModuleLabel (moduleId); }));
    if (offers.help)
    {
        addIconMenuItem (menu, "Patch Help", 0,
                         clicked.whileBound ([moduleId] (PatchCanvas& canvas) { canvas.showModuleHelp (moduleId); }));
        menu.addSeparator();
    }

    if (expansionCount (module) != 0)
        menu.addSubMenu (countMenuTitle (offers.countUnit), expansionMenu (module));
    if (kindTraits (module.kind).wavetable)
        menu.addItem ("Browse Wavetables...", onTargets.whileBound ([moduleId] (PatchCanvas& canvas)
                                                                    { canvas.showWavetableBrowser (moduleId); }));
    if (offers.filteredDownsampling)
    {
        // The wanted value is fixed when the menu is built, so choosing the entry sets the
        // opposite of the tick shown even if the setting changed while the menu was open. Bypass
        // and the view entry below work the same way.
        const auto filtered = module.filteredPlayback;
        addIconMenuItem (menu, "Filtered Downsampling", 7,
                         onTargets.whileBound ([moduleId, filtered] (PatchCanvas& canvas)
                                               { canvas.document.setSampleFiltered (moduleId, !filtered); }),
                         {.ticked = filtered});
    }
    // The path alone is enough to offer this, so a module whose sample file is missing can be
    // returned to the sine too.
    if (offers.builtInSine && (module.samplePath.isNotEmpty() || module.sampleData != nullptr))
        addIconMenuItem (
            menu, "Use Built-in Sine", 2,
            onTargets.whileBound ([moduleId] (PatchCanvas& canvas) { canvas.document.clearSample (moduleId); }));

    // The view item: a graph-only view stands in for minimising.
    const auto expand = module.minimized || (offers.graphOnly && module.visualizerGraphOnly);
    // One flag decides the text, the icon and the value set. A module that offers the graph-only
    // view and is in it has expand true, so the entry reads "Expand" and calls setMinimized with
    // false; out of it, the entry reads "Graph Only" and passes true.
    const auto viewText = expand ? "Expand" : (offers.graphOnly ? "Graph Only" : "Minimize");
    addIconMenuItem (menu, viewText, expand ? 2 : 1,
                     onTargets.whileBound ([moduleId, expand] (PatchCanvas& canvas)
                                           { canvas.document.setMinimized (moduleId, !expand); }));
    if (offers.makesSound)
    {
        const auto bypassed = module.bypassed;
        addIconMenuItem (menu, bypassed ? "Enable" : "Bypass", 3,
                         onTargets.whileBound ([moduleId, bypassed] (PatchCanvas& canvas)
                                               { canvas.document.setBypassed (moduleId, !bypassed); }));
    }
    // This setting belongs to the patch, not to the module. Unlike the entries above, it is read
    // again from the live document on the click and then inverted, so the tick may be older than
    // the value toggled.
    if (offers.latencyCompensation)
        menu.addItem ("Latency Compensation", true, state.patch.hostLatencyCompensation,
                      onTargets.whileBound (
                          [] (PatchCanvas& canvas)
                          {
                              const auto now = canvas.document.currentState().patch.hostLatencyCompensation;
                              canvas.document.setHostLatencyCompensation (!now);
                          }));
    if (offers.bufferSize)
    {
        juce::PopupMenu sizes;
        // The sizes behave as a radio group: the one equal to the module's setting is ticked, and
        // none is if the setting is another number.
        for (const int size : {16, 32, 64})
            sizes.addItem (juce::String (size) + " samples", true, module.hostBufferSize == size,
                           clicked.whileBound ([moduleId, size] (PatchCanvas& canvas)
                                               { canvas.document.setHostBufferSize (moduleId, size); }));
        menu.addSubMenu ("Buffer Size", sizes);
    }
    menu.addSeparator();

    addClipboardMenuItems (menu);
    menu.addSeparator();

    // The ids of the new modules go straight into the selection call, so the copies and not the
    // originals are what the user handles next.
    addIconMenuItem (
        menu, "Duplicate", 10,
        onTargets.whileBound ([targets] (PatchCanvas& canvas)
                              { canvas.selectInsertedModules (canvas.document.duplicateModules (targets)); }));
    addIconMenuItem (menu, "Remove", 11,
                     onTargets.whileBound ([targets] (PatchCanvas& canvas) { canvas.removeModules (targets, false); }));
    menu.addSeparator();

    addArrangeMenuItem (menu, targets);
    addIconMenuItem (
        menu, "To Front", 12,
        onTargets.whileBound ([targets] (PatchCanvas& canvas) { canvas.document.reorderModules (targets, true); }));
    addIconMenuItem (
        menu, "To Back", 13,
        onTargets.whileBound ([targets] (PatchCanvas& canvas) { canvas.document.reorderModules (targets, false); }));

    if (offers.makesSound)
    {
        menu.addSeparator();
        juce::PopupMenu voices;
        const std::pair<const char*, VoiceMode> modes[] = {
            {"Auto", VoiceMode::automatic}, {"Mono", VoiceMode::mono}, {"Poly", VoiceMode::polyphonic}};
        // Advances only for the entries other than Poly: Auto takes 8, Mono takes 9, and Poly uses
        // 14, the same icon as the submenu itself.
        int icon = 8;
        for (const auto& [name, mode] : modes)
        {
            addIconMenuItem (voices, name, mode == VoiceMode::polyphonic ? 14 : icon++,
                             onTargets.whileBound ([moduleId, mode = mode] (PatchCanvas& canvas)
                                                   { canvas.document.setVoiceMode (moduleId, mode); }),
                             {.ticked = module.voiceMode == mode});
        }
        juce::PopupMenu::Item voice ("Voice");
        voice.subMenu = std::make_unique<juce::PopupMenu> (voices);
        voice.setImage (ui::createMenuDrawable (14u));
        // Where the voice mode cannot be chosen, the entry stays visible but disabled, so the menu
        // keeps its layout for every module that makes sound.
        voice.setEnabled (hasVoiceChoice (definition));
        menu.addItem (std::move (voice));
    }
    menu.addSeparator();

    addSaveGroupMenuItem (menu, targets, false);
    // "Group" unless every target already shares one group; "Ungroup" when any target is grouped.
    bool shareOneGroup = true;
    bool anyGrouped = false;
    std::optional<int> lastGroup;
    // Each target is matched with the first group listing it. Two targets in group 1 offer only
    // "Ungroup"; one in group 1 and one loose offer both entries; two loose ones offer only
    // "Group".
    for (const int id : targets)
    {
        const ModuleGroup* group = nullptr;
        for (const auto& candidate : state.patch.groups)
            if (std::find (candidate.members.begin(), candidate.members.end(), id) != candidate.members.end())
            {
                group = &candidate;
                break;
            }
        if (group == nullptr)
        {
            shareOneGroup = false;
            continue;
        }
        // Comparing neighbours is enough, since targets from different groups must differ from
        // their predecessor at least once.
        if (lastGroup.has_value() && *lastGroup != group->id)
            shareOneGroup = false;
        lastGroup = group->id;
        anyGrouped = true;
    }
    const auto grouping = bindModuleAction (targets, state.patch);
    if (!(shareOneGroup && anyGrouped))
        addIconMenuItem (menu, "Group", 15,
                         grouping.whileBound (
                             [targets] (PatchCanvas& canvas)
                             {
                                 const auto groupId = canvas.document.groupModules (targets);
                                 // The canvas's copy must take in the new group before it is
                                 // searched below; without this step the id would not be found
                                 // there and the selection would stay as it was.
                                 canvas.syncCanvasState();
                                 // An id of 0 stands for no group made, and selection and focus
                                 // are then left alone. Otherwise the members become the selection
                                 // and the first of them gets the focus, which is why an empty
                                 // group is skipped.
                                 for (const auto& group : canvas.shownPatch().groups)
                                     if (groupId != 0 && group.id == groupId && !group.members.empty())
                                     {
                                         canvas.parts->model.setSelection (
                                             std::set<int> (group.members.begin(), group.members.end()));
                                         canvas.parts->model.setFocusedModule (group.members.front());
                                     }
                                 canvas.repaint();
                             }));
    if (anyGrouped)
        addIconMenuItem (
            menu, "Ungroup", 16,
            grouping.whileBound ([targets] (PatchCanvas& canvas) { canvas.document.ungroupModules (targets); }));
    return menu;
}
} // namespace tessivane
