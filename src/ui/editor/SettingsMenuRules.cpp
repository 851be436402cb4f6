// The settings menu's rules that need no window (SettingsMenu.h).

#include "ui/editor/SettingsMenu.h"

#include <algorithm>

namespace tessivane::editor
{
bool isCommonBendRange (int semitones) noexcept
{
    // The array is searched from front to back, so its order does not matter and a new value can
    // go anywhere. 7 is found and listed directly; 6, 8 or a negative number is not found and
    // gives false.
    constexpr int common[] = {0, 1, 2, 3, 4, 5, 7, 12, 24, 36, 48, 60, 72, 84, 96};
    return std::find (std::begin (common), std::end (common), semitones) != std::end (common);
}

juce::PopupMenu::Item subMenuWithValue (const juce::String& text, juce::PopupMenu subMenu, const juce::String& value)
{
    juce::PopupMenu::Item item (text);
    // The ID must not be zero, because a popup menu returns zero when nothing was chosen.
    item.itemID = -1;
    item.subMenu = std::make_unique<juce::PopupMenu> (std::move (subMenu));
    // The shortcut slot is reused for the value, since a menu draws that text at the right of the
    // row.
    item.shortcutKeyDescription = value;
    return item;
}

velmor::SettingsSidePanel::Behaviour settingsRowBehaviour (const juce::StringArray& pagePath,
                                                           const juce::PopupMenu::Item& item)
{
    using Panel = velmor::SettingsSidePanel;
    const auto& text = item.text;
    // Row texts are compared exactly, so a row renamed in the menu without a change here falls
    // through to closePanel.
    if (pagePath.isEmpty())
        return text == "Full Screen (F11)" || text == "Wiring Suggestions" ? Panel::keepOpenSwitch : Panel::closePanel;
    if (pagePath.size() == 2 && pagePath[0] == "Cables")
        return Panel::keepOpenToggle;

    // The root page has returned above, so the path has a last title. From here the innermost
    // title decides, at whatever depth the page sits.
    const auto& page = pagePath[pagePath.size() - 1];
    static const juce::StringArray choicePages{"Window Size",          "MIDI Channel",       "Text Size",
                                               "Toolbox Size",         "CPU/GPU Quality",    "Auto-Patch on Remove",
                                               "Feedback Connections", "Patch Labels",       "Member Channels",
                                               "Note Bend Range",      "Manager Bend Range", "Other Bend Ranges"};
    if (page == "MPE" && text == "Enabled")
        return Panel::keepOpenSwitch;
    if (choicePages.contains (page))
        return Panel::keepOpenToggle;
    if (page == "Tuning")
    {
        if (text == "Lock MTS-ESP")
            return Panel::keepOpenSwitch;
        if (text == "12-TET" || text == "Scala" || text == "MTS-ESP" || text.startsWith ("A4 =") ||
            text.startsWith ("C4 ="))
            return Panel::keepOpenToggle;
        // Order matters on this page: named rows are settled first, then an import closes the
        // panel and other rows leave it open.
        return text.startsWith ("Import") ? Panel::closePanel : Panel::keepOpen;
    }
    return Panel::closePanel;
}
} // namespace tessivane::editor
