#pragma once

#include "support/PluginWindowProbe.h"
#include "ui/editor/TessivanePluginWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane::test
{
// The item at `path` (sub-menu titles, then the item's text), or null.
inline const juce::PopupMenu::Item* menuItem (const juce::PopupMenu& menu, const juce::StringArray& path)
{
    const juce::PopupMenu* current = &menu;
    for (int level = 0; level < path.size(); ++level)
    {
        const juce::PopupMenu::Item* found = nullptr;
        for (juce::PopupMenu::MenuItemIterator entries (*current); entries.next();)
            if (!entries.getItem().isSeparator && entries.getItem().text == path[level])
            {
                found = &entries.getItem();
                break;
            }
        if (found == nullptr || level == path.size() - 1)
            return found;
        if (found->subMenu == nullptr)
            return nullptr;
        current = found->subMenu.get();
    }
    return nullptr;
}

// The entries of one page: texts, "-" for a separator, "#" before a section header.
inline juce::StringArray menuTexts (const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator entries (menu); entries.next();)
    {
        const auto& item = entries.getItem();
        texts.add (item.isSeparator ? juce::String ("-") : item.isSectionHeader ? "#" + item.text : item.text);
    }
    return texts;
}

// The page at `path` of a freshly built settings menu.
inline const juce::PopupMenu& settingsPage (TessivanePluginWindow& window, const juce::StringArray& path)
{
    probe (window).initialiseMoreMenu();
    if (path.isEmpty())
        return probe (window).moreMenu();
    static const juce::PopupMenu none;
    const auto* item = menuItem (probe (window).moreMenu(), path);
    return item != nullptr && item->subMenu != nullptr ? *item->subMenu : none;
}

// The texts of the ticked entries of a page.
inline juce::StringArray tickedTexts (const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator entries (menu); entries.next();)
        if (entries.getItem().isTicked)
            texts.add (entries.getItem().text);
    return texts;
}

// Builds the settings menu afresh and runs the entry at `path`; false when there is no such entry.
inline bool chooseSetting (TessivanePluginWindow& window, const juce::StringArray& path)
{
    probe (window).initialiseMoreMenu();
    const auto* item = menuItem (probe (window).moreMenu(), path);
    if (item == nullptr || item->action == nullptr)
        return false;
    const auto action = item->action;
    action();
    return true;
}
} // namespace tessivane::test
