/*
 * Lets tests read and set the live parts of a preset browser and run its steps one at a time.
 * probe() wraps the browser in an object that holds a reference; accessors return the browser's
 * own members, and the other calls go on to its methods. Most of those are templates that forward
 * deduced arguments, while a few spell out their parameters so that tests can pass braced values.
 * Nothing is cached, so a reference taken before a step shows the member as the step left it, as
 * long as the browser lives.
 */
#pragma once

#include "ui/presets/PresetBrowser.h"

#include <utility>

namespace tessivane::test
{
// The one way tests reach the preset browser's parts: the buttons, fields and lists they click and
// read, the queued steps, the panel's place and the rows' sizes, and the browser's steps they run alone
// (a row's click, a rating, an archive's export). The browser keeps them to itself; the editor window
// reaches it only through its public surface.
class PresetBrowserProbe
{
public:
    // Stores the reference without calling into the browser, so it can be made at any point of a
    // test.
    explicit PresetBrowserProbe (velmor::PresetBrowser& reached) noexcept
        : target (reached)
    {
    }

    // Takes its value from the browser's constant at compile time, so a test that works out the
    // title's size follows a change made there instead of repeating the number.
    static constexpr float headerTitleSquash = velmor::PresetBrowser::headerTitleSquash;
    static juce::Font headerTitleFont() { return velmor::PresetBrowser::headerTitleFont(); }

    // Column widths as a drag of the header's handles could leave them, without the drags.
    void setColumnWidths (const velmor::presetColumns::Widths& widths) const noexcept { target.columnWidths = widths; }

    // Parts, as the browser holds them.
    auto& assignCategoryButton() const noexcept { return target.assignCategoryButton; }
    auto& bankList() const noexcept { return target.bankList; }
    auto& bankPhotoButton() const noexcept { return target.bankPhotoButton; }
    auto& closeButton() const noexcept { return target.closeButton; }
    // The same member that setColumnWidths() assigns. Neither way asks for a layout or a repaint,
    // so a test that needs one has to bring it about itself.
    auto& columnWidths() const noexcept { return target.columnWidths; }
    auto& deletePresetButton() const noexcept { return target.deletePresetButton; }
    // auto& takes over the constness of what it binds to, so a constant can be read here but not
    // assigned.
    auto& firstMoveItemId() const noexcept { return target.firstMoveItemId; }
    auto& folderNameField() const noexcept { return target.folderNameField; }
    auto& importButton() const noexcept { return target.importButton; }
    auto& minimumColumnWidths() const noexcept { return target.minimumColumnWidths; }
    auto& moveTargets() const noexcept { return target.moveTargets; }
    auto& newNameField() const noexcept { return target.newNameField; }
    auto& panelBounds() const noexcept { return target.panelBounds; }
    // The live queue, not a snapshot: its contents may differ before and after a step, so a test
    // that compares the two has to copy what it needs first.
    auto& pendingSteps() const noexcept { return target.pendingSteps; }
    auto& presetFieldEditor() const noexcept { return target.presetFieldEditor; }
    auto& presetList() const noexcept { return target.presetList; }
    auto& previewSize() const noexcept { return target.previewSize; }
    auto& statusLabel() const noexcept { return target.statusLabel; }
    // Returns the member and performs no step.
    auto& stepAcrossCategories() const noexcept { return target.stepAcrossCategories; }
    auto& tagsWidthLimit() const noexcept { return target.tagsWidthLimit; }

    // Its own steps, called as the browser calls them (braced arguments need the spelled-out ones).
    bool isDarkMode() const noexcept { return target.isDarkMode(); }
    // Opening and committing the name editor are separate calls, so a test can look at the browser
    // or change the text between this one and commitNameEditor().
    template <typename... Args>
    decltype (auto) beginNameEditor (Args&&... args) const
    {
        return target.beginNameEditor (std::forward<Args> (args)...);
    }
    // A rating can be driven in parts: this call, then setRatingFromPosition(), then
    // endRatingDrag(). The probe neither orders nor completes them, so a test that stops halfway
    // leaves the browser in whatever state the calls so far produced.
    template <typename... Args>
    decltype (auto) beginRatingClick (Args&&... args) const
    {
        return target.beginRatingClick (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) chooseBankArtwork (Args&&... args) const
    {
        return target.chooseBankArtwork (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) choosePresetArchiveToExport (Args&&... args) const
    {
        return target.choosePresetArchiveToExport (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) choosePresetRow (Args&&... args) const
    {
        return target.choosePresetRow (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) commitNameEditor (Args&&... args) const
    {
        return target.commitNameEditor (std::forward<Args> (args)...);
    }
    // Calls the browser's method and not deletePresetButton(), so it shows nothing about how the
    // button is wired.
    template <typename... Args>
    decltype (auto) deleteSelectedPreset (Args&&... args) const
    {
        return target.deleteSelectedPreset (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) endRatingDrag (Args&&... args) const
    {
        return target.endRatingDrag (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) getHeaderBounds (Args&&... args) const
    {
        return target.getHeaderBounds (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) getPendingRatingRow (Args&&... args) const
    {
        return target.getPendingRatingRow (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) headerTitleBounds (Args&&... args) const
    {
        return target.headerTitleBounds (std::forward<Args> (args)...);
    }
    // Works on the arguments given by the test. isImportingPresets() asks the browser afterwards
    // whether an import is still going on.
    template <typename... Args>
    decltype (auto) importPresetArchive (Args&&... args) const
    {
        return target.importPresetArchive (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) isImportingPresets (Args&&... args) const
    {
        return target.isImportingPresets (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) isStoringBankPhoto (Args&&... args) const
    {
        return target.isStoringBankPhoto (std::forward<Args> (args)...);
    }
    // Spelled out because a parameter pack cannot deduce a type from braces: with
    // juce::Rectangle<int> named here, a test can pass {0, 0, 120, 60} as the area.
    void paintPresetPreview (juce::Graphics& g, const juce::File& file, long long modificationTime, long long size,
                             juce::Rectangle<int> area) const
    {
        target.paintPresetPreview (g, file, modificationTime, size, area);
    }
    template <typename... Args>
    decltype (auto) paintPresetRow (Args&&... args) const
    {
        return target.paintPresetRow (std::forward<Args> (args)...);
    }
    // With the types named, presetRowClicked (2, {40, 8}, {}, 1) means row 2, the point x 40 and y
    // 8, no modifier keys and one click. The values go to the browser unchanged; no row number or
    // position is checked here.
    void presetRowClicked (int row, juce::Point<int> position, juce::ModifierKeys mods, int numberOfClicks) const
    {
        target.presetRowClicked (row, position, mods, numberOfClicks);
    }
    // Sends the double click alone. The clicks that come before one in real use are not made up
    // here, so a test that depends on them calls presetRowClicked() first.
    void presetRowDoubleClicked (int row, juce::Point<int> position, juce::ModifierKeys mods) const
    {
        target.presetRowDoubleClicked (row, position, mods);
    }
    template <typename... Args>
    decltype (auto) removeSelectedBank (Args&&... args) const
    {
        return target.removeSelectedBank (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) removeSelectedCategory (Args&&... args) const
    {
        return target.removeSelectedCategory (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) renameFolder (Args&&... args) const
    {
        return target.renameFolder (std::forward<Args> (args)...);
    }
    // Paired with isDarkMode(), which is written out without a pack because it takes no arguments.
    template <typename... Args>
    decltype (auto) setDarkMode (Args&&... args) const
    {
        return target.setDarkMode (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) setRatingFromPosition (Args&&... args) const
    {
        return target.setRatingFromPosition (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) showAssignCategoryMenu (Args&&... args) const
    {
        return target.showAssignCategoryMenu (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) showError (Args&&... args) const
    {
        return target.showError (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) sidebarRowDoubleClicked (Args&&... args) const
    {
        return target.sidebarRowDoubleClicked (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) storeBankArtwork (Args&&... args) const
    {
        return target.storeBankArtwork (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) writePresetArchive (Args&&... args) const
    {
        return target.writePresetArchive (std::forward<Args> (args)...);
    }

private:
    // Not owned. Copies of the probe share this one browser, and their const methods can still
    // change it.
    velmor::PresetBrowser& target;
};

} // namespace tessivane::test

namespace velmor
{
// Beside the browser, so that a test in any namespace finds it by the argument.
inline tessivane::test::PresetBrowserProbe probe (PresetBrowser& reached) noexcept
{
    // The probe class lives in tessivane::test but this function in velmor, because
    // argument-dependent lookup searches the namespace of PresetBrowser, not that of the probe.
    return tessivane::test::PresetBrowserProbe{reached};
}
} // namespace velmor
