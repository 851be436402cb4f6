#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Reading a built popup menu item by item, as a user would see it.
namespace tessivane::test
{
inline std::vector<const juce::PopupMenu::Item*> menuItems (const juce::PopupMenu& menu)
{
    std::vector<const juce::PopupMenu::Item*> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.push_back (&it.getItem());
    return items;
}

// The menu's rows: item texts, "|" for a separator and "#" before a section header.
inline juce::StringArray menuTexts (const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    for (const auto* item : menuItems (menu))
        texts.add (item->isSeparator ? juce::String ("|") : (item->isSectionHeader ? "#" : "") + item->text);
    return texts;
}

// The first item with this text, null when there is none.
inline const juce::PopupMenu::Item* menuItem (const juce::PopupMenu& menu, const juce::String& text)
{
    for (const auto* item : menuItems (menu))
        if (!item->isSeparator && item->text == text)
            return item;
    return nullptr;
}

// Chooses an item as the menu would: runs its action.
inline bool chooseMenuItem (const juce::PopupMenu& menu, const juce::String& text)
{
    const auto* item = menuItem (menu, text);
    if (item == nullptr || item->action == nullptr)
        return false;
    item->action();
    return true;
}
} // namespace tessivane::test
