// The browser's painting: the dimmed backdrop and panel, the list rows with their thumbnails, the
// bank rows with their counts, and the preview card.

#include "ui/wavetables/WavetableBrowser.h"

#include "base/CompactNumber.h"
#include "ui/wavetables/WavetableBrowserLook.h"
#include "ui/wavetables/WavetableBrowserParts.h"
#include "wavetables/library/WavetableThumbnails.h"

#include <algorithm>

namespace tessivane::ui
{
namespace colours = wavetableBrowserColours;

namespace
{
const juce::Colour panelFill{0xff1b2028};

// A rectangle moved by half a pixel and made one smaller, so a 1-pixel outline lands on whole pixels.
juce::Rectangle<float> outlineRect (juce::Rectangle<int> box)
{
    return {(float)box.getX() + 0.5f, (float)box.getY() + 0.5f, (float)std::max (0, box.getWidth() - 1),
            (float)std::max (0, box.getHeight() - 1)};
}

juce::Rectangle<int> shrunk (juce::Rectangle<int> box, int by)
{
    // The origin moves inward even when the size runs out: a box 10 wide shrunk by 9 starts 9
    // further right with width 0.
    return {box.getX() + by, box.getY() + by, std::max (0, box.getWidth() - 2 * by),
            std::max (0, box.getHeight() - 2 * by)};
}
} // namespace

// Paints from back to front: backdrop, shadow, panel, header, list wells, preview card and footer.
// Later steps cover earlier ones, so their order matters. The controls and list rows are child
// components and appear on top of all this.
void WavetableBrowser::paint (juce::Graphics& g)
{
    const auto clip = g.getClipBounds();
    // A repaint confined to the preview, as when only the curve moves, redraws just the card. The
    // backdrop, panel and texts lie outside the clip and would be wasted work.
    if (!layout.preview.isEmpty() && layout.preview.contains (clip))
    {
        paintPreviewCard (g);
        return;
    }

    const auto accent = wavetableBrowserAccent();
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8)0xb8));

    juce::Path panel;
    panel.addRoundedRectangle (layout.panel.toFloat(), 12.0f);
    // The blurred shadow is costly, so it is drawn only when the repainted area reaches beyond the
    // panel's rectangle.
    if (!layout.panel.contains (clip))
        juce::DropShadow (juce::Colour (0x99000000), 21, {0, 8}).drawForPath (g, panel);
    g.setColour (panelFill);
    g.fillPath (panel);
    g.setColour (colours::outline.brighter (0.18f));
    g.strokePath (panel, juce::PathStrokeType (1.0f));

    const auto& title = layout.title;
    // The badge is placed from the title: 37 wide and starting 48 to its left, it leaves a gap of
    // 11. The 24-pixel glyph is centred in it, with 6.5 at each side and 5 above and below.
    const juce::Rectangle<int> badge (title.getX() - 48, title.getY() + (title.getHeight() - 34) / 2, 37, 34);
    g.setColour (accent.withAlpha ((juce::uint8)0x1f));
    g.fillRoundedRectangle (badge.toFloat(), 7.0f);
    drawWavetableGlyph (g, accent, {(float)badge.getX() + 6.5f, (float)badge.getY() + 5.0f, 24.0f, 24.0f});

    g.setColour (colours::text);
    g.setFont (wavetableBrowserFont (true, 24.0f));
    g.drawText ("Wavetable Browser", title, juce::Justification::centredLeft, true);

    g.setColour (colours::secondaryText);
    g.setFont (wavetableBrowserFont (true, 12.0f));
    g.drawText ("BANKS", layout.banksHeader, juce::Justification::centredLeft, true);
    g.drawText ("WAVETABLES", layout.wavetablesHeader, juce::Justification::centredLeft, true);

    for (const auto& well : {layout.banksPanel, layout.wavetablesPanel})
    {
        g.setColour (colours::fieldBackground);
        g.fillRoundedRectangle (well.toFloat(), 8.0f);
        g.setColour (colours::outline.withAlpha ((juce::uint8)0xcc));
        g.drawRoundedRectangle (outlineRect (well), 8.0f, 1.0f);
    }

    if (visibleItems.empty())
        paintEmptyListHint (g);

    paintPreviewCard (g);

    const auto& footer = layout.footer;
    g.setColour (colours::outline);
    g.fillRect (footer.getX(), footer.getY(), footer.getWidth(), 1);

    g.setColour (colours::secondaryText);
    g.setFont (wavetableBrowserFont (false, 13.0f));
    // When the mode box starts above the caption's bottom edge, the two share a row and the
    // caption is pushed right, towards the box. Otherwise the caption has its own row above the
    // box and aligns left.
    const auto captionBeside = importModeBox.getY() < layout.importModeLabel.getBottom();
    g.drawText ("WAV import", layout.importModeLabel,
                captionBeside ? juce::Justification::centredRight : juce::Justification::centredLeft, true);
    if (statusMessage.isNotEmpty())
        g.drawFittedText (statusMessage, layout.status, juce::Justification::centredLeft, 1, 0.85f);
}

// Tells an empty bank from a search without hits. The advice to import appears only for the
// imported bank and those after it, and only with no search text, because otherwise tables may
// exist that the filter hides.
void WavetableBrowser::paintEmptyListHint (juce::Graphics& g)
{
    const auto inner = shrunk (layout.wavetablesPanel, 9);
    g.setColour (colours::secondaryText);
    g.setFont (wavetableBrowserFont (false, 13.0f));
    if (library.selectedBank >= WavetableLibrary::importedBank && searchField->isEmpty())
    {
        // Two lines are centred as a block: with an inner height of 100 each is 18 high and the
        // first starts 32 down. At a height of 20 they shrink to 10 each and start at the top.
        const auto lineHeight = std::min (inner.getHeight() / 2, 18);
        const auto top = inner.getY() + (inner.getHeight() - 2 * lineHeight) / 2;
        g.drawText ("No wavetables in this bank.", inner.getX(), top, inner.getWidth(), lineHeight,
                    juce::Justification::centred, true);
        g.drawText ("Use Import WAV / WT to add one.", inner.getX(), top + lineHeight, inner.getWidth(), lineHeight,
                    juce::Justification::centred, true);
    }
    else
    {
        g.drawFittedText ("No matching wavetables", inner, juce::Justification::centred, 3);
    }
}

// Serves both the full paint and the preview-only repaint. The card's fill comes first because it
// wipes the previous curve; the outline and position row are left out when the clip lies inside
// the preview.
void WavetableBrowser::paintPreviewCard (juce::Graphics& g)
{
    const auto accent = wavetableBrowserAccent();
    const auto& card = layout.previewCard;
    g.setGradientFill (juce::ColourGradient (colours::buttonFace.interpolatedWith (accent, 0.035f),
                                             card.toFloat().getTopLeft(), colours::fieldBackground,
                                             card.toFloat().getBottomRight(), false));
    g.fillRoundedRectangle (card.toFloat(), 8.0f);
    if (g.getClipBounds().intersects (card) && !layout.preview.contains (g.getClipBounds()))
    {
        g.setColour (colours::outline.brighter (0.13f));
        g.drawRoundedRectangle (outlineRect (card), 8.0f, 1.0f);
    }

    // Without a table the card stays blank, with no position row either.
    const auto& table = library.currentTable;
    if (table == nullptr)
        return;
    // The live position, while shown, moves the curve only; the percentage below still comes from
    // the slider.
    const auto position = livePositionShown ? livePosition : (float)positionSlider.getValue();
    drawWavetablePreview (previewCache, g, table, accent, layout.preview.toFloat(), position);
    if (layout.preview.contains (g.getClipBounds()))
        return;

    const auto& row = layout.positionRow;
    g.setFont (wavetableBrowserFont (true, 14.0f));
    g.setColour (colours::secondaryText);
    g.drawText ("Position", row.getX(), row.getY(), 60, row.getHeight(), juce::Justification::centredLeft, true);
    g.setColour (accent);
    // The slider runs in fractions, so 0.5 is shown as 50%.
    g.drawText (formatCompactNumber (positionSlider.getValue() * 100.0) + "%", row.getRight() - 59, row.getY(), 59,
                row.getHeight(), juce::Justification::centredRight, true);
}

// The wavetable list.

int WavetableBrowser::getNumRows()
{
    return (int)visibleItems.size();
}

juce::String WavetableBrowser::getNameForRow (int row)
{
    return juce::isPositiveAndBelow (row, (int)visibleItems.size()) ? library.itemName (visibleItems[(size_t)row])
                                                                    : juce::String();
}

juce::MouseCursor WavetableBrowser::getMouseCursorForRow (int)
{
    return juce::MouseCursor::PointingHandCursor;
}

// Item numbers below wavetableBankCount are factory tables, others are looked up as library files,
// and an item with no entry gets the embedded table's thumbnail. It returns a reference, so a
// library thumbnail is usable only while its entry exists.
const WavetableThumbnail& WavetableBrowser::thumbnailOf (int item)
{
    if (juce::isPositiveAndBelow (item, wavetableBankCount))
        return factoryWavetableThumbnail (item);
    if (auto* entry = library.entryOf (item))
    {
        // Files are read when their row is first painted, so a large bank costs nothing until it
        // is scrolled into view. The flag is set whatever the load returned, so a file without a
        // usable thumbnail is not read again at every paint.
        if (!entry->thumbnailLoaded)
        {
            entry->thumbnail = loadLibraryThumbnail (entry->file);
            entry->thumbnailLoaded = true;
        }
        return entry->thumbnail;
    }
    return library.embeddedThumbnail;
}

void WavetableBrowser::paintThumbnail (juce::Graphics& g, int item, int height, bool selected)
{
    const auto accent = wavetableBrowserAccent();
    const auto shape = thumbnailShape (thumbnailOf (item), height);
    g.setColour (accent.withAlpha ((juce::uint8)thumbnailCentreLineAlpha (selected)));
    // The centre line goes down first so the cycle is stroked over it.
    g.drawLine (ThumbnailShape::left, shape.centreY, ThumbnailShape::right, shape.centreY, 1.0f);

    juce::Path cycle;
    cycle.startNewSubPath (shape.x[0], shape.y[0]);
    for (size_t n = 1; n < shape.x.size(); ++n)
        cycle.lineTo (shape.x[n], shape.y[n]);
    g.setColour (accent.withAlpha ((juce::uint8)thumbnailStrokeAlpha (selected)));
    g.strokePath (cycle, juce::PathStrokeType (1.25f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}

void WavetableBrowser::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // A list box may ask for rows past the end to fill its empty space, and those have no item to
    // look up.
    if (!juce::isPositiveAndBelow (row, (int)visibleItems.size()))
        return;
    const auto item = visibleItems[(size_t)row];
    const auto accent = wavetableBrowserAccent();

    // Two pixels are left free above and below, so neighbouring rows are 4 apart: a row 30 high
    // has a face from 2 to 28.
    const juce::Rectangle<float> face (1.0f, 2.0f, (float)std::max (0, width - 2), (float)std::max (0, height - 4));
    if (selected)
    {
        g.setColour (colours::buttonFace.interpolatedWith (accent, 0.16f));
        g.fillRoundedRectangle (face, 5.0f);
        g.setColour (accent.withAlpha ((juce::uint8)0xa1));
        g.drawRoundedRectangle ({1.5f, 2.5f, (float)std::max (0, width - 3), (float)std::max (0, height - 5)}, 5.0f,
                                1.0f);
    }
    else if (row % 2 == 0)
    {
        g.setColour (colours::buttonFace.withAlpha ((juce::uint8)0x82));
        g.fillRoundedRectangle (face, 5.0f);
    }

    // Text keeps 10 pixels clear at both sides. With a thumbnail it starts at 68 instead: a row
    // 300 wide gives it 222 pixels, ending at 290.
    auto textX = 10, textWidth = std::max (0, width - 20);
    if (width >= thumbnailMinimumRowWidth)
    {
        paintThumbnail (g, item, height, selected);
        textX = 68;
        textWidth = width - 78;
    }

    g.setFont (wavetableBrowserFont (selected, 16.0f));
    g.setColour (selected ? accent.interpolatedWith (colours::text, 0.45f) : colours::text);
    g.drawFittedText (getNameForRow (row), textX, 2, textWidth, std::max (0, height - 4),
                      juce::Justification::centredLeft, 1, 0.8f);
}

// The bank list's rows: name and, when there is room, the number of tables.

void WavetableBrowser::BankModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    const auto& library = browser.library;
    if (!juce::isPositiveAndBelow (row, library.bankNames.size()))
        return;
    const auto accent = wavetableBrowserAccent();
    const auto w = width - 2;
    const auto h = std::max (height - 4, 0);
    if (selected)
    {
        g.setColour (colours::buttonFace.interpolatedWith (accent, 0.2f));
        g.fillRoundedRectangle (1.0f, 2.0f, (float)std::max (w, 0), (float)h, 5.0f);
    }

    // The floor of 16 keeps the name's width from going negative in a very narrow list.
    const auto right = std::max (w, 16);
    auto nameWidth = right - 16;
    // The count needs a row at least 90 wide. At width 100, right is 98: the count takes 67 to 91
    // and the name 9 to 64, which leaves 3 pixels between them.
    if (w >= 88)
    {
        g.setColour (colours::secondaryText);
        g.setFont (wavetableBrowserFont (false, 11.0f));
        g.drawText (juce::String (library.shownBankCount (row)), right - 31, 2, 24, h,
                    juce::Justification::centredRight, true);
        nameWidth = right - 43;
    }
    g.setFont (wavetableBrowserFont (selected, 14.0f));
    g.setColour (selected ? accent.interpolatedWith (colours::text, 0.4f) : colours::text);
    g.drawFittedText (library.bankNames[row], 9, 2, nameWidth, h, juce::Justification::centredLeft, 1, 0.75f);
}
} // namespace tessivane::ui
