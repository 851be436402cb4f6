#pragma once

#include "ui/wavetables/WavetableBrowser.h"

#include <utility>

namespace tessivane::test
{
// The one way tests reach the wavetable browser's own steps and state: the listed rows, the chosen
// bank, the layout, a drag of the position, a rescan, a delete. The browser keeps them to itself; its
// owner reaches it only through its public surface.
class WavetableBrowserProbe
{
public:
    explicit WavetableBrowserProbe (ui::WavetableBrowser& reached) noexcept
        : target (reached)
    {
    }

    // Its own steps, called as the browser calls them.
    template <typename... Args>
    decltype (auto) deleteSelectedWavetable (Args&&... args) const
    {
        return target.deleteSelectedWavetable (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) findLibraryItem (Args&&... args) const
    {
        return target.findLibraryItem (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) isDraggingPosition (Args&&... args) const
    {
        return target.isDraggingPosition (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) layoutBounds (Args&&... args) const
    {
        return target.layoutBounds (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) listedItems (Args&&... args) const
    {
        return target.listedItems (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) rebuildWavetableList (Args&&... args) const
    {
        return target.rebuildWavetableList (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) refreshLibrary (Args&&... args) const
    {
        return target.refreshLibrary (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) selectedBankIndex (Args&&... args) const
    {
        return target.selectedBankIndex (std::forward<Args> (args)...);
    }

private:
    ui::WavetableBrowser& target;
};

} // namespace tessivane::test

namespace tessivane::ui
{
// Beside the browser, so that a test in any namespace finds it by the argument.
inline test::WavetableBrowserProbe probe (WavetableBrowser& reached) noexcept
{
    return test::WavetableBrowserProbe{reached};
}
} // namespace tessivane::ui
