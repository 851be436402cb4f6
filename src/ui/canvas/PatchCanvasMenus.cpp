/*
 * Builds icon menu items and puts the canvas's context menus on screen. The show methods for
 * modules, controls, groups and expansions obtain a menu and hand it to showMenuAtPointer, which
 * passes it on to presentCanvasMenu and so to the dialogs object. Items carry their own actions,
 * so these menus are presented with no result callback.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "model/ModuleLookup.h"
#include "ui/canvas/IconMenuItem.h"
#include "ui/velmor/MenuDrawable.h"

namespace tessivane
{
void addIconMenuItem (juce::PopupMenu& menu, juce::String text, int iconId, std::function<void()> action,
                      IconMenuItemState state)
{
    juce::PopupMenu::Item item (std::move (text));
    item.setImage (ui::createMenuDrawable ((unsigned)iconId));
    item.setEnabled (state.enabled);
    item.setTicked (state.ticked);
    item.setAction (std::move (action));
    menu.addItem (std::move (item));
}

void PatchCanvas::showCanvasPopupMenu (juce::PopupMenu menu, juce::Point<float> position)
{
    // The target area is a point of zero size, so the menu opens at the pointer and not beside the
    // whole canvas. It must be set after withTargetComponent, which sets the area to the
    // component's bounds.
    const auto point =
        localPointToGlobal (juce::Point<int> (juce::roundToInt (position.x), juce::roundToInt (position.y)));
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withParentComponent (getTopLevelComponent())
                             .withTargetScreenArea ({point.x, point.y, 0, 0})
                             .withStandardItemHeight (28);
    presentCanvasMenu (std::move (menu), options, {});
}

void PatchCanvas::presentCanvasMenu (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                                     std::function<void (int)> onResult)
{
    dialogs().presentMenu (menu, options, std::move (onResult));
}

std::optional<PatchCanvas::TouchHoldMenu> PatchCanvas::makeTouchHoldMenu (juce::Point<float> point,
                                                                          juce::PopupMenu menu)
{
    // The held touch ends here whether or not a menu follows: it must not go on as a drag.
    dismissTransientOverlays();
    // Separators do not count, so a menu made of nothing else yields no value, and the caller has
    // nothing to open.
    int items = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (!it.getItem().isSeparator)
            ++items;
    if (items == 0)
        return std::nullopt;
    return TouchHoldMenu{point, std::move (menu)};
}

// An empty menu is ignored here, which lets the builders return one for a module that no longer
// exists.
void PatchCanvas::showMenuAtPointer (const juce::PopupMenu& menu, juce::Point<float> position)
{
    if (menu.getNumItems() == 0)
        return;
    const auto point = localPointToGlobal (position.roundToInt());
    presentCanvasMenu (menu,
                       juce::PopupMenu::Options()
                           .withTargetComponent (this)
                           .withTargetScreenArea ({point.x, point.y, 0, 0})
                           .withStandardItemHeight (24),
                       {});
}

void PatchCanvas::showModuleMenu (int moduleId, juce::Point<float> position)
{
    showMenuAtPointer (moduleContextMenu (moduleId), position);
}

// A context click still holds the control it landed on; a press on a many-way switch has let go of it.
void PatchCanvas::showControlMenu (int moduleId, int control, juce::Point<float> position)
{
    // While the control is held, the menu is found from the pointer position; after release it has
    // to be named by module and control.
    if (parts->pressedControl == control)
        showMenuAtPointer (parameterContextMenuAt (position), position);
    else
        showParameterMenu (moduleId, control);
}

void PatchCanvas::showGroupMenu (int groupId, juce::Point<float> position)
{
    showMenuAtPointer (groupContextMenu (groupId), position);
}

void PatchCanvas::showExpansionMenu (int moduleId, juce::Point<float> position)
{
    // The builder needs the module itself, so a missing id has to be caught before the call.
    if (const auto* module = findModule (state.patch, moduleId))
        showMenuAtPointer (expansionMenu (*module), position);
}
} // namespace tessivane
