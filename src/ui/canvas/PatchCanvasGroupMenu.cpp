/*
 * Builds the context menu of one module group and the shared entry for arranging several modules.
 * The group is read from the canvas's patch copy once, while the menu is built, and the actions
 * defined here capture ids for use when an entry is chosen. They run through a binding made from
 * those ids, which hands them the canvas. Apart from the title entry, which opens an editor, they
 * change the document and not the patch copy.
 */
#include "ui/canvas/ModuleActionGuard.h"
#include "ui/canvas/PatchCanvas.h"

#include "model/GroupLookup.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/canvas/ColourPalette.h"
#include "ui/canvas/IconMenuItem.h"
#include "ui/velmor/GroupColours.h"

namespace tessivane
{
namespace
{
// The group menu's palette: the shared palette under the name screen readers give the menu's colours.
class GroupColourPalette final : public ui::ColourPalette
{
public:
    GroupColourPalette (const std::vector<std::pair<juce::String, juce::Colour>>& colours, int selectedIndex,
                        std::function<void (int)> onChoose)
        : ui::ColourPalette (colours, selectedIndex, std::move (onChoose))
    {
        setName ("Group colors");
    }
};

// A minimised module, or one showing only its graph.
bool isCompact (const Module& module)
{
    // A graph-only view stands in for minimising.
    return module.minimized || (definitionOf (module).menu.graphOnly && module.visualizerGraphOnly);
}

} // namespace

void PatchCanvas::addArrangeMenuItem (juce::PopupMenu& menu, const std::vector<int>& moduleIds)
{
    if (moduleIds.size() < 2)
        return;
    addIconMenuItem (
        menu, "Rearrange Selection", 41,
        bindModuleAction (moduleIds, state.patch)
            .whileBound ([moduleIds] (PatchCanvas& canvas) { canvas.document.arrangeModules (moduleIds); }));
}

juce::PopupMenu PatchCanvas::groupContextMenu (int groupId)
{
    juce::PopupMenu menu;
    const auto* group = findGroup (state.patch, groupId);
    if (group == nullptr)
        return menu;
    menu.setLookAndFeel (&getLookAndFeel());
    // A copy, because the lambdas below run after the menu is built and must not depend on the
    // group pointer staying valid.
    const auto members = group->members;
    const auto bound = bindModuleAction (members, state.patch);
    // Holds the menu and the binding by reference, so it must not be kept beyond this call.
    const auto item = [&menu, &bound] (const juce::String& text, int icon, std::function<void (PatchCanvas&)> act)
    { addIconMenuItem (menu, text, icon, bound.whileBound (std::move (act))); };

    item (group->title.isNotEmpty() ? "Edit title..." : "Add title...", 17,
          [groupId] (PatchCanvas& canvas) { canvas.openGroupTitleEditor (groupId); });
    addSaveGroupMenuItem (menu, members, true);
    menu.addSeparator();

    menu.addSectionHeader ("Group color");
    // The palette works with positions in groupColours, so a group's stored colour is an index
    // into that table and the table's order matters.
    std::vector<std::pair<juce::String, juce::Colour>> colours;
    for (const auto& entry : groupColours)
        colours.emplace_back (entry.name, entry.colour);
    auto palette = std::make_unique<GroupColourPalette> (colours, group->colour,
                                                         [bound, groupId] (int colour)
                                                         {
                                                             // The binding may yield no canvas, and then the
                                                             // choice is dropped.
                                                             if (auto* canvas = bound())
                                                                 canvas->document.setGroupColour (groupId, colour);
                                                         });
    menu.addCustomItem (100, std::move (palette), nullptr, "Group colors");
    menu.addSeparator();

    item ("Lock All Parameters", 18,
          [groupId] (PatchCanvas& canvas) { canvas.document.setGroupParameterLocks (groupId, true); });
    item ("Unlock All Parameters", 19,
          [groupId] (PatchCanvas& canvas) { canvas.document.setGroupParameterLocks (groupId, false); });
    menu.addSeparator();

    // True only when each member is found and compact; one missing member makes it false. An empty
    // group gives true, since all_of has nothing to reject.
    const bool allCompact = std::all_of (members.begin(), members.end(),
                                         [this] (int id)
                                         {
                                             const auto* module = findModule (state.patch, id);
                                             return module != nullptr && isCompact (*module);
                                         });
    // With three members of which two are compact, allCompact is false, so the entry reads Compact
    // Group with icon 1 and passes true.
    item (allCompact ? "Expand Group" : "Compact Group", allCompact ? 2 : 1,
          [groupId, members, compact = !allCompact] (PatchCanvas& canvas)
          { canvas.document.arrangeGroup (groupId, members, compact); });
    if (members.size() >= 2)
        item ("Rearrange Group", 41,
              [groupId, members] (PatchCanvas& canvas)
              { canvas.document.arrangeGroup (groupId, members, std::nullopt); });

    if (!members.empty() && !selection().empty())
    {
        const auto selectedMembers =
            std::count_if (members.begin(), members.end(), [this] (int id) { return selection().count (id) != 0; });
        // Offered when the selection touches the group but is not exactly the group, which
        // Rearrange Group covers. For members 1, 2, 3 a selection of 1, 2, 3, 4 qualifies because
        // the sizes 3 and 4 differ, while 1, 2, 3 does not. A selection of one member gets here
        // too and is turned away by addArrangeMenuItem.
        if (selectedMembers >= 1 && ((size_t)selectedMembers != members.size() || members.size() != selection().size()))
            addArrangeMenuItem (menu, std::vector<int> (selection().begin(), selection().end()));
    }
    item ("Ungroup", 16, [members] (PatchCanvas& canvas) { canvas.document.ungroupModules (members); });
    return menu;
}
} // namespace tessivane
