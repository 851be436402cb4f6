#pragma once

#include "ui/presets/PresetBrowser.h"

#include <utility>

namespace tessivane::test
{
// The one way tests reach the preset browser's parts: the buttons, fields and lists they click and
// read, the queued steps, the panel's place and the rows' sizes. The browser keeps them to itself; the
// editor window reaches it only through its public surface.
class PresetBrowserProbe
{
public:
    explicit PresetBrowserProbe (velmor::PresetBrowser& reached) noexcept
        : target (reached)
    {
    }

    static constexpr float headerTitleSquash = velmor::PresetBrowser::headerTitleSquash;

    // Column widths as a drag of the header's handles could leave them, without the drags.
    void setColumnWidths (const velmor::presetColumns::Widths& widths) const noexcept { target.columnWidths = widths; }

    // Parts, as the browser holds them.
    auto& assignCategoryButton() const noexcept { return target.assignCategoryButton; }
    auto& bankList() const noexcept { return target.bankList; }
    auto& bankPhotoButton() const noexcept { return target.bankPhotoButton; }
    auto& closeButton() const noexcept { return target.closeButton; }
    auto& deletePresetButton() const noexcept { return target.deletePresetButton; }
    auto& firstMoveItemId() const noexcept { return target.firstMoveItemId; }
    auto& folderNameField() const noexcept { return target.folderNameField; }
    auto& importButton() const noexcept { return target.importButton; }
    auto& minimumColumnWidths() const noexcept { return target.minimumColumnWidths; }
    auto& moveTargets() const noexcept { return target.moveTargets; }
    auto& newNameField() const noexcept { return target.newNameField; }
    auto& panelBounds() const noexcept { return target.panelBounds; }
    auto& pendingSteps() const noexcept { return target.pendingSteps; }
    auto& presetFieldEditor() const noexcept { return target.presetFieldEditor; }
    auto& presetList() const noexcept { return target.presetList; }
    auto& previewSize() const noexcept { return target.previewSize; }
    auto& statusLabel() const noexcept { return target.statusLabel; }
    auto& stepAcrossCategories() const noexcept { return target.stepAcrossCategories; }
    auto& tagsWidthLimit() const noexcept { return target.tagsWidthLimit; }

private:
    velmor::PresetBrowser& target;
};

} // namespace tessivane::test

namespace velmor
{
// Beside the browser, so that a test in any namespace finds it by the argument.
inline tessivane::test::PresetBrowserProbe probe (PresetBrowser& reached) noexcept
{
    return tessivane::test::PresetBrowserProbe{reached};
}
} // namespace velmor
