/*
 * Decides what the module browser shows for the current search text and lays it out inside the
 * scrolled content component. One call picks one of three layouts: saved-group rows, a flat grid
 * of search results (which the picker uses even for an empty search), or section headers with
 * their tiles below. A layout first hides what the others may have left visible, then sets bounds
 * from top to bottom and sizes the content to match. The selection and scroll position it works on
 * are shared with the rest of the browser.
 */
#include "browserlibrary/ModuleBrowserCatalogue.h"
#include "browserlibrary/ModuleBrowserLayout.h"
#include "browserlibrary/ModuleSearch.h"
#include "ui/browser/ModuleBrowser.h"

#include <algorithm>

namespace tessivane
{
void ModuleBrowser::applyFilter (bool resetScroll)
{
    const bool picker = presentation == Presentation::picker;
    clearButton.setVisible (searchField.getText().isNotEmpty());
    const auto query = searchField.getText().trim();
    const int usableWidth = viewport.getWidth() - viewport.getScrollBarThickness();
    // Read before the layout resizes the content, because shorter content can move the view;
    // finish puts this position back unless a reset is asked for.
    const auto remembered = viewport.getViewPosition();
    const auto finish = [&]
    {
        viewport.setViewPosition (resetScroll ? juce::Point<int>() : remembered);
        content.repaint();
        repaint();
    };

    if (savedGroupsShown && !picker)
    {
        for (auto& section : sections)
            section->setVisible (false);
        for (auto& tile : tiles)
            tile->setVisible (false);
        visibleTiles.clear();
        const int width = std::max (1, usableWidth);
        const int y = savedGroups.placeRows (query, width);
        anyVisible = y > 0;
        content.setSize (width, y);
        finish();
        return;
    }

    savedGroups.hideRows();
    // Stays at least 1: a viewport without usable width gives 3 - 2 = 1.
    const int width = std::max (usableWidth, 3) - 2;

    if (picker || query.isNotEmpty())
    {
        for (auto& section : sections)
            section->setVisible (false);
        for (auto& tile : tiles)
            tile->setVisible (false);

        std::vector<const ModuleDefinition*> offered;
        for (auto& tile : tiles)
            offered.push_back (&tile->definition);
        visibleTiles.clear();
        // Tiles take the order searchModules returns. Results are matched back to tiles by
        // address, which works because offered points at the very definitions the tiles refer to.
        for (const auto* found : searchModules (query, offered, labelStyle))
            for (auto& tile : tiles)
                if (&tile->definition == found)
                    visibleTiles.push_back (tile.get());

        const int tileHeight = picker ? pickerTileHeight : sidebarTileHeight;
        const int gap = picker ? pickerTileGap : 0;
        columns = picker ? pickerColumns (usableWidth) : 1;
        const int columnWidth = (width - (columns - 1) * gap) / columns;
        const int n = (int)visibleTiles.size();
        for (int i = 0; i < n; ++i)
        {
            auto* tile = visibleTiles[(size_t)i];
            tile->setBounds ((i % columns) * (columnWidth + gap), (i / columns) * (tileHeight + gap), columnWidth,
                             tileHeight);
            tile->setVisible (true);
        }
        anyVisible = n > 0;
        // Rounds up: 5 tiles in 2 columns make 3 rows. The content height below leaves out the gap
        // after the last row.
        const int rowsOfTiles = (n + columns - 1) / columns;
        content.setSize (width, rowsOfTiles * (tileHeight + gap) - (n > 0 ? gap : 0));

        if (picker)
        {
            viewport.setVisible (query.isNotEmpty());
            const bool selectionVisible =
                std::any_of (visibleTiles.begin(), visibleTiles.end(),
                             [this] (const Tile* tile) { return tile->definition.id == selectedModuleId; });
            // A scroll reset selects the first result; otherwise the selection stays for as long
            // as it is among the results. No results clear it.
            if (resetScroll || !selectionVisible)
                selectedModuleId = visibleTiles.empty() ? juce::String() : visibleTiles.front()->definition.id;
            const int height = pickerHeight (query.isNotEmpty(), content.getHeight(), maximumHeight);
            if (height != getHeight())
            {
                // The return below skips finish, so a requested scroll reset has to happen here,
                // before the resize.
                if (resetScroll)
                    viewport.setViewPosition (0, 0);
                setSize (getWidth(), height);
                return; // resized() filters again at the new size
            }
        }
        finish();
        return;
    }

    visibleTiles.clear();
    for (auto& tile : tiles)
        tile->setVisible (false);
    anyVisible = false;
    int y = 0;
    for (auto& section : sections)
    {
        const auto name = section->getButtonText();
        int count = 0;
        for (auto& tile : tiles)
            if (browserCategoryForKind (tile->definition.kind) == name)
                ++count;
        section->moduleCount = count;
        section->setVisible (count > 0);
        if (count == 0)
            continue;
        anyVisible = true;
        section->setBounds (0, y, width, browserSectionHeight);
        y += browserSectionHeight;
        for (auto& tile : tiles)
            if (browserCategoryForKind (tile->definition.kind) == name)
            {
                // A collapsed section keeps its header and its count, but its tiles are hidden and
                // add nothing to y.
                tile->setVisible (section->getToggleState());
                if (section->getToggleState())
                {
                    tile->setBounds (0, y, width, sidebarTileHeight);
                    y += sidebarTileHeight;
                }
            }
    }
    content.setSize (width, y);
    finish();
}
} // namespace tessivane
