/*
 * Draws the preset browser's backdrop, panel, column header and list rows. The main paint call
 * covers what lies behind the child lists, while the row painters work in a row's own coordinates,
 * starting at 0. Header and preset rows share columnWidths and previewSize, so an inset changed in
 * one has to change in the other for titles and cells to stay aligned. Later shapes cover earlier
 * ones, which makes the order of the drawing calls part of the result. Bank rows have two looks,
 * chosen by whether the entry has valid artwork.
 */
#include "ui/presets/PresetBrowser.h"
#include "ui/presets/PresetBrowserLists.h"

namespace velmor
{
namespace
{
juce::Font plainFont (float height)
{
    return juce::Font (height);
}

juce::Font rowFont (float height, bool bold)
{
    return juce::Font (height, bold ? juce::Font::bold : juce::Font::plain);
}
} // namespace

void PresetBrowser::paint (juce::Graphics& g)
{
    g.fillAll (palette.backdrop);

    const auto panel = panelBounds.toFloat();
    g.setColour (palette.panelFill);
    g.fillRoundedRectangle (panel, 9.0f);
    g.setColour (palette.panelBorder);
    g.drawRoundedRectangle (panel, 9.0f, 1.0f);

    const int x = panelBounds.getX(), y = panelBounds.getY();
    const int w = panelBounds.getWidth(), h = panelBounds.getHeight();
    g.setColour (palette.divider);
    // The rule is inset by 1 px at both ends so that it does not run over the panel border drawn
    // just before.
    g.drawLine ((float)x + 1.0f, (float)y + 42.0f, (float)(x + w - 1), (float)y + 42.0f);
    const float bottom = (float)(y + h - 14);
    // The vertical dividers take their place from the child lists, so the lists must exist and be
    // laid out before the first paint. Each stands 6 px right of a list and begins 24 px above the
    // next one, level with the strip over it.
    g.drawLine ((float)(bankList->getRight() + 6), (float)(categoryList->getY() - 24),
                (float)(bankList->getRight() + 6), bottom);
    g.drawLine ((float)(categoryList->getRight() + 6), (float)(presetList->getY() - 24),
                (float)(categoryList->getRight() + 6), bottom);

    const auto header = getHeaderBounds();
    const int listX = header.getX();
    g.setColour (palette.headerFill);
    // A negative header width is raised to 0, so a very narrow browser gives an empty strip and
    // not an inverted rectangle.
    g.fillRoundedRectangle ((float)listX, (float)header.getY() + 1.0f, (float)std::max (header.getWidth(), 0), 22.0f,
                            4.0f);

    static const char* const titles[] = {"NAME", "RATING", "TAGS", "AUTHOR"};
    g.setFont (headerTitleFont());
    g.setColour (palette.secondaryText);
    // The titles are indexed by column number, so the array has to keep the column order and hold
    // at least columnCount entries.
    for (int column = 0; column < presetColumns::columnCount; ++column)
        g.drawFittedText (titles[column], headerTitleBounds (column), juce::Justification::centredLeft, 1,
                          headerTitleSquash);

    g.setColour (palette.divider);
    // The left of column + 1 is the right edge of column. The loop stops at tags, so the column
    // after it gets no separator at its outer edge.
    for (int column = presetColumns::name; column <= presetColumns::tags; ++column)
    {
        const float edge = (float)(listX + presetColumns::columnLeft (columnWidths, column + 1));
        g.drawLine (edge, (float)header.getY() + 4.0f, edge, (float)header.getY() + 20.0f);
    }

    // A sort column outside the range means that no title carries a chevron.
    if (getSortColumn() >= 0 && getSortColumn() < presetColumns::columnCount)
    {
        const float cx = (float)(listX + presetColumns::columnLeft (columnWidths, getSortColumn() + 1) - 12);
        const float cy = (float)header.getY() + 12.0f;
        // Since y grows downwards, a positive d puts the ends 2.1 px below the centre and the tip
        // 2.1 px above it: ascending points up, and the negative value flips the shape.
        const float d = isSortAscending() ? 2.1f : -2.1f;
        juce::Path chevron;
        chevron.startNewSubPath (cx - 3.2f, cy + d);
        chevron.lineTo (cx, cy - d);
        chevron.lineTo (cx + 3.2f, cy + d);
        g.setColour (palette.primaryText.withAlpha ((juce::uint8)0xb8));
        g.strokePath (chevron,
                      juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

// Gives the text area of a column title: 6 px free on either side, and in the name column also the
// preview's width plus 6 px. With a name column of 200 px and previews of 24 px, the text starts
// 36 px into the column and is 200 - 30 - 12 = 158 px wide, or 148 px while that column is sorted.
// The widths are held at 0 or above for columns narrower than their insets.
juce::Rectangle<int> PresetBrowser::headerTitleBounds (int column) const
{
    const auto header = getHeaderBounds();
    const int width = columnWidths[(size_t)column];
    int textX = header.getX() + 6 + presetColumns::columnLeft (columnWidths, column);
    int textWidth = std::max (width - 12, 0);
    if (column == presetColumns::name)
    {
        const int previewOffset = previewSize > 0 ? previewSize + 6 : 0;
        textX += previewOffset;
        textWidth = std::max (width - previewOffset - 12, 0);
    }
    // The chevron is drawn 12 px in from the column's right edge, 6.4 px wide: the title ends 2 px
    // before it.
    if (column == getSortColumn())
        textWidth -= std::min (textWidth, 10);
    return {textX, header.getY(), textWidth, 24};
}

// topLeft is the corner of a 12 px box: the centre lies 6 px in and the outer radius is 6. A
// filled star keeps its gold in both themes, while the outline follows the palette.
void PresetBrowser::drawFavouriteStar (juce::Graphics& g, bool filled, juce::Point<float> topLeft) const
{
    juce::Path star;
    star.addStar (topLeft + juce::Point<float> (6.0f, 6.0f), 5, 2.7f, 6.0f);
    if (filled)
    {
        g.setColour (favouriteStarColour);
        g.fillPath (star);
        return;
    }
    g.setColour (palette.secondaryText);
    g.strokePath (star, juce::PathStrokeType (1.3f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

// True while a rename is pending for the row of this name; the row painters then leave the name
// out, so it does not show behind the field. The kind is compared first, because a bank and a
// category may have the same name.
bool PresetBrowser::isFolderNameFieldOver (bool isBank, const juce::String& name) const
{
    if (!folderRenamePending || folderRenameIsBank != isBank)
        return false;
    return (isBank ? folderRenameLocation.bank : folderRenameLocation.category) == name;
}

// The first entry of that name decides; a bank that is not listed counts as having no artwork.
bool PresetBrowser::bankHasArtwork (const juce::String& bank) const
{
    for (const auto& entry : getBankEntries())
        if (entry.name == bank)
            return entry.artwork.isValid();
    return false;
}

void PresetBrowser::paintSidebarRow (juce::Graphics& g, const SidebarEntry& entry, const juce::String& countText,
                                     int width, int height, SidebarRowLook look) const
{
    // The binding goes by the order in which SidebarRowLook declares its members, not by their
    // names, so a reordering there has to be repeated here.
    const auto [selected, showIcon, isBankRow] = look;
    if (selected)
    {
        g.setColour (palette.accent);
        g.fillRoundedRectangle (1.0f, 2.0f, (float)(width - 2), (float)(height - 4), 5.0f);
    }
    int nameX = 9;
    if (showIcon)
    {
        // Centres a 12 px icon in the row: a height of 30 gives 9.
        const float y0 = (float)(height - 12) / 2.0f;
        const auto iconColour = selected ? palette.primaryText : palette.focusedOutline;
        if (entry.name == tessivane::presets::favouritesBank)
            drawFavouriteStar (g, true, {8.0f, y0});
        else
        {
            g.setColour (iconColour);
            // Four 4 px squares with 2 px between them, which leaves 1 px free above and below
            // inside the 12 px icon height.
            for (auto [sx, sy] : {std::pair{9.0f, 1.0f}, {15.0f, 1.0f}, {9.0f, 7.0f}, {15.0f, 7.0f}})
                g.fillRoundedRectangle (sx, y0 + sy, 4.0f, 4.0f, 1.0f);
        }
        nameX = 27;
    }
    // The name stops 35 px before the right edge, which leaves room for the count, and is cut with
    // an ellipsis if longer.
    if (!isFolderNameFieldOver (isBankRow, entry.name))
    {
        g.setColour (palette.primaryText);
        g.setFont (rowFont (13.0f, selected));
        g.drawText (entry.name, nameX, 0, width - nameX - 35, height, juce::Justification::centredLeft, true);
    }
    if (countText.isNotEmpty())
    {
        g.setColour (palette.secondaryText);
        g.setFont (plainFont (11.0f));
        g.drawText (countText, width - 42, 0, 32, height, juce::Justification::centredRight, false);
    }
}

// Paints a bank with artwork as a picture with a count badge, and passes a bank without it to
// paintSidebarRow, where the two built-in banks also get an icon.
void PresetBrowser::paintBankRow (juce::Graphics& g, int row, int width, int height, bool selected) const
{
    const auto& banks = getBankEntries();
    // Checked first because getReference needs an index inside the array.
    if (row < 0 || row >= banks.size())
        return;
    const auto& entry = banks.getReference (row);
    const auto countText = juce::String (entry.presetCount);
    if (!entry.artwork.isValid())
    {
        const bool special =
            entry.name == tessivane::presets::allPresetsBank || entry.name == tessivane::presets::favouritesBank;
        paintSidebarRow (g, entry, countText, width, height,
                         {.selected = selected, .showIcon = special, .isBankRow = true});
        return;
    }

    const juce::Rectangle<float> area (1.0f, 2.0f, (float)(width - 2), (float)(height - 4));
    {
        // The rounded clip must hold for the picture and its shading alone; leaving this block
        // restores the full area for the outline, name and badge.
        juce::Graphics::ScopedSaveState state (g);
        juce::Path clip;
        clip.addRoundedRectangle (area, 5.0f);
        g.reduceClipRegion (clip);
        const auto& image = entry.artwork;
        // The larger ratio makes the picture cover the area, with the excess cut off evenly on
        // both sides. For a row of 200 x 64 the area is 198 x 60, so a 100 x 100 image is scaled
        // by 1.98 to 198 x 198 and placed at x = 1, y = -67.
        const float scale =
            std::max (area.getWidth() / (float)image.getWidth(), area.getHeight() / (float)image.getHeight());
        const float ix = (area.getWidth() - (float)image.getWidth() * scale) / 2.0f + 1.0f;
        const float iy = (area.getHeight() - (float)image.getHeight() * scale) / 2.0f + 2.0f;
        g.drawImageTransformed (image, juce::AffineTransform::scale (scale).translated (ix, iy));
        // The shade deepens towards the bottom, where the white name is drawn, so the name stays
        // readable on a bright picture.
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha ((juce::uint8)0x0d), 8.0f,
                                                           juce::Colours::black.withAlpha ((juce::uint8)0xd9),
                                                           (float)height));
        g.fillRect (area);
    }
    // Half the stroke width (2 px selected, 1 px otherwise), so that the outline stays within the
    // picture's area.
    const float inset = selected ? 1.0f : 0.5f;
    g.setColour (selected ? (darkMode ? juce::Colours::white : palette.primaryText)
                          : juce::Colours::black.withAlpha ((juce::uint8)0x38));
    g.drawRoundedRectangle (1.0f + inset, 2.0f + inset, std::max ((float)width - 2.0f - 2.0f * inset, 0.0f),
                            std::max ((float)height - 4.0f - 2.0f * inset, 0.0f), 5.0f, selected ? 2.0f : 1.0f);
    if (!isFolderNameFieldOver (true, entry.name))
    {
        g.setColour (juce::Colours::white);
        g.setFont (rowFont (13.0f, selected));
        // The name starts at y = 31, below the badge, which ends at 25.
        g.drawText (entry.name, 9, 31, width - 18, height - 30, juce::Justification::centredLeft, true);
    }
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x99));
    g.fillRoundedRectangle ((float)(width - 38), 7.0f, 28.0f, 18.0f, 4.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0xe6));
    g.setFont (plainFont (11.0f));
    g.drawText (countText, width - 38, 7, 28, 18, juce::Justification::centred, false);
}

// Paints one preset across all columns: star, optional preview, name, rating dots, tags and
// author. A row without an item stays blank.
void PresetBrowser::paintPresetRow (juce::Graphics& g, int row, int width, int height, bool selected)
{
    const auto* item = itemForRow (row);
    if (item == nullptr)
        return;
    const juce::Rectangle<float> background (1.0f, 2.0f, (float)(width - 2), (float)(height - 4));
    // Selection takes precedence over the stripe of odd rows; an unselected even row gets no fill
    // and shows what is behind it.
    if (selected || row % 2 == 1)
    {
        g.setColour (selected ? palette.accent : palette.oddRowFill);
        g.fillRoundedRectangle (background, 5.0f);
    }
    drawFavouriteStar (g, item->favourite, {8.0f, (float)((height - 30) / 2 + 8)});

    const int p = previewSize;
    if (p > 0)
    {
        // The clip keeps the preview inside its square and is undone at the end of the block.
        // reduceClipRegion returns false when nothing of the square needs painting, and the
        // preview is then skipped.
        juce::Graphics::ScopedSaveState state (g);
        const juce::Rectangle<int> square (31, (height - p) / 2, p, p);
        if (g.reduceClipRegion (square))
            paintPresetPreview (g, item->file, (long long)item->modificationTime, (long long)item->size, square);
    }

    using namespace presetColumns;
    // The same offset as in headerTitleBounds. With previews of 24 px the square ends at x = 55
    // and the name starts at 36 + 30 = 66.
    const int o = p > 0 ? p + 6 : 0;
    g.setColour (palette.primaryText);
    g.setFont (rowFont (13.0f, selected));
    g.drawText (item->name, 36 + o, 0, std::max (columnWidths[name] - o - 12, 0), height,
                juce::Justification::centredLeft, true);

    const float dotsX = (float)ratingDotsLeft (columnWidths);
    const float dotY = (float)(height / 2) - 2.5f;
    for (int dot = 0; dot < 5; ++dot)
    {
        const juce::Rectangle<float> circle (dotsX + 10.0f * (float)dot, dotY, 5.0f, 5.0f);
        // Dots count from 0, so a rating of 3 fills dots 0, 1 and 2 and outlines the other two.
        if (dot < item->rating)
        {
            g.setColour (palette.primaryText);
            g.fillEllipse (circle);
        }
        else
        {
            g.setColour (palette.secondaryText.withAlpha ((juce::uint8)0x73));
            g.drawEllipse (circle, 1.0f);
        }
    }

    g.setColour (palette.primaryText);
    g.setFont (plainFont (12.0f));
    // The 6 px inset and the width less 12 px match the title bounds, which lines the cells up
    // under their titles.
    const int tagsX = columnLeft (columnWidths, tags) + 6;
    const int authorX = columnLeft (columnWidths, author) + 6;
    g.drawText (item->tags, tagsX, 0, std::max (columnWidths[tags] - 12, 0), height, juce::Justification::centredLeft,
                true);
    g.drawText (item->author, authorX, 0, std::max (columnWidths[author] - 12, 0), height,
                juce::Justification::centredLeft, true);
}
} // namespace velmor
