/*
 * Gives tests direct access to a live plug-in list panel. A test passes the panel to probe() and
 * gets back a small object that holds a reference to it. The accessors return references to the
 * panel's own members, and the forwarding templates call the panel's own methods with the
 * arguments they were given. The probe stores no state besides that reference, so whatever a test
 * changes through it changes the panel at once, and the panel must outlive the probe.
 */
#pragma once

#include "ui/hosting/PluginListPanel.h"

#include <utility>

namespace tessivane::test
{
// The one way tests reach the plug-in list panel's parts: the buttons, labels and table they click
// and read, the seams they answer, and the panel's steps they run alone. The panel keeps them private;
// the chooser reaches it only through its public surface.
class PluginListPanelProbe
{
public:
    // Explicit, so a panel never turns into a probe by silent conversion; tests ask for one by
    // name or through probe().
    explicit PluginListPanelProbe (PluginListPanel& reached) noexcept
        : target (reached)
    {
    }

    // Parts and seams, as the panel holds them.
    auto& addFolderButton() const noexcept { return target.addFolderButton; }
    auto& allFormatsButton() const noexcept { return target.allFormatsButton; }
    auto& allTypesButton() const noexcept { return target.allTypesButton; }
    // Returns the member and calls nothing. Because the result is a reference, a test can put its
    // own answer in place here before it runs a step that asks for a folder.
    auto& chooseFolder() const noexcept { return target.chooseFolder; }
    auto& clearListButton() const noexcept { return target.clearListButton; }
    auto& confirm() const noexcept { return target.confirm; }
    auto& countLabel() const noexcept { return target.countLabel; }
    auto& effectsButton() const noexcept { return target.effectsButton; }
    auto& filterPasses() const noexcept { return target.filterPasses; }
    auto& folderList() const noexcept { return target.folderList; }
    auto& foldersHeading() const noexcept { return target.foldersHeading; }
    auto& foldersNote() const noexcept { return target.foldersNote; }
    auto& formatButtons() const noexcept { return target.formatButtons; }
    auto& instrumentsButton() const noexcept { return target.instrumentsButton; }
    auto& loadFileButton() const noexcept { return target.loadFileButton; }
    auto& loadSelectedButton() const noexcept { return target.loadSelectedButton; }
    auto& percentLabel() const noexcept { return target.percentLabel; }
    auto& progressBar() const noexcept { return target.progressBar; }
    auto& removeFolderButton() const noexcept { return target.removeFolderButton; }
    auto& rescanAllButton() const noexcept { return target.rescanAllButton; }
    auto& rescanSelectedButton() const noexcept { return target.rescanSelectedButton; }
    auto& resetFoldersButton() const noexcept { return target.resetFoldersButton; }
    auto& scanNewButton() const noexcept { return target.scanNewButton; }
    auto& searchBox() const noexcept { return target.searchBox; }
    auto& skipCurrentButton() const noexcept { return target.skipCurrentButton; }
    auto& statusLabel() const noexcept { return target.statusLabel; }
    auto& stopButton() const noexcept { return target.stopButton; }
    auto& summaryLabel() const noexcept { return target.summaryLabel; }
    auto& table() const noexcept { return target.table; }
    auto& titleLabel() const noexcept { return target.titleLabel; }

    // Static on both sides, so the text for a number of seconds can be checked without building a
    // panel.
    static juce::String elapsedText (int seconds) { return PluginListPanel::elapsedText (seconds); }

    // Its own steps, called as the panel calls them.
    template <typename... Args>
    decltype (auto) addChosenFolder (Args&&... args) const
    {
        // std::forward keeps lvalues as lvalues and rvalues as rvalues, so a temporary handed to
        // the probe can still be moved from by the panel's method.
        return target.addChosenFolder (std::forward<Args> (args)...);
    }
    // decltype (auto) passes on the exact return type of the panel's method, void and references
    // included. Plain auto would turn a returned reference into a copy, and the test would then
    // look at the copy instead of the panel.
    template <typename... Args>
    decltype (auto) applyFilterAndSort (Args&&... args) const
    {
        return target.applyFilterAndSort (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) applyRowMenuResult (Args&&... args) const
    {
        return target.applyRowMenuResult (std::forward<Args> (args)...);
    }
    // Called without arguments, the pack is empty and the call becomes target.clearList(), so
    // default arguments declared by the panel still apply.
    template <typename... Args>
    decltype (auto) clearList (Args&&... args) const
    {
        return target.clearList (std::forward<Args> (args)...);
    }
    // Calls a method of the panel, unlike formatButtons(), which returns a member.
    template <typename... Args>
    decltype (auto) formatButton (Args&&... args) const
    {
        return target.formatButton (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) loadRow (Args&&... args) const
    {
        return target.loadRow (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) loadSelected (Args&&... args) const
    {
        return target.loadSelected (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) rebuildRows (Args&&... args) const
    {
        return target.rebuildRows (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) rowMenu (Args&&... args) const
    {
        return target.rowMenu (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) skipCurrent (Args&&... args) const
    {
        return target.skipCurrent (std::forward<Args> (args)...);
    }
    // Goes straight to the method and not through rescanSelectedButton(), so the state of that
    // button plays no part in the call.
    template <typename... Args>
    decltype (auto) startSelectedRescan (Args&&... args) const
    {
        return target.startSelectedRescan (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) stopScan (Args&&... args) const
    {
        return target.stopScan (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) visibleRows (Args&&... args) const
    {
        return target.visibleRows (std::forward<Args> (args)...);
    }

private:
    // A const probe still gives access to a non-const panel, because constness does not pass
    // through a reference member. Copies of a probe refer to the same panel, and a probe cannot be
    // reassigned to another one.
    PluginListPanel& target;
};

} // namespace tessivane::test

namespace tessivane
{
// Beside the panel, so that a test in any namespace finds it by the argument.
inline test::PluginListPanelProbe probe (PluginListPanel& reached) noexcept
{
    // Works as a temporary: in probe (panel).table() the probe ends with the statement, but the
    // reference it returned points into the panel and stays valid as long as that member does.
    return test::PluginListPanelProbe{reached};
}
} // namespace tessivane
