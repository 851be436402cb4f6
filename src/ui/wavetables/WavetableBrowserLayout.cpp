/*
 * Turns the browser's width and height into the rectangles of its parts, without touching any
 * component. It works from the outside in: the centred panel, the header from the top, the footer
 * from the bottom, then the lists and preview in what remains. A running `cursor` carries the next
 * free y downwards, and sizes are cut to the space left, so a small window shrinks parts instead
 * of giving them negative sizes. Later steps read rectangles set earlier, so their order matters.
 * The traced numbers below use a 1000 x 600 browser unless they say otherwise.
 */
#include "ui/wavetables/WavetableBrowserLayout.h"

#include <algorithm>

namespace tessivane::ui
{
namespace
{
using Box = juce::Rectangle<int>;

// Takes widths from the right end of a row, each limited to what is left.
struct RowFromRight
{
    int left;
    int available;

    // Returns the x of the piece taken. With left 52 and 896 available, take (132) returns 816 and
    // leaves 764. Gaps are taken the same way with the result ignored; an exhausted row returns
    // its left edge.
    int take (int width)
    {
        width = std::min (width, available);
        available -= width;
        return left + available;
    }
};

// A 23-pixel square button at the right end of a header slot, narrowed with the slot.
Box headerButton (int slotRight, int room, int y)
{
    // Only the position depends on the room; the size stays 23. With 11 pixels of room the button
    // starts 17 left of the slot's end, centred on those 11.
    const auto b = std::min (room, 23);
    return {slotRight - b - (23 - b) / 2, y, 23, 23};
}
} // namespace

WavetableBrowserLayout layoutWavetableBrowser (int width, int height)
{
    WavetableBrowserLayout layout;
    const auto m = (width < 680 || height < 480) ? 12 : 24;
    layout.margin = m;
    const auto aw = std::max (0, width - 2 * m);
    const auto ah = std::max (0, height - 2 * m);

    // The panel stops growing at 936 x 490 and is centred in the area inside the margins: here
    // {32, 55, 936, 490}.
    const auto pw = std::min (aw, 936);
    const auto ph = std::min (ah, 490);
    layout.panel = {m + (aw - pw) / 2, m + (ah - ph) / 2, pw, ph};

    // The inset counts both sides together, so 40 leaves 20 pixels at each edge.
    const auto inset = (width - 2 * m < 650) ? 28 : 40;
    const auto ix = layout.panel.getX() + inset / 2;
    const auto iy = layout.panel.getY() + inset / 2;
    const auto iw = std::max (0, pw - inset);
    const auto ih = std::max (0, ph - inset);
    const auto bottom = iy + ih;
    // The margin drops to 12 below a width of 680, so this holds for browsers narrower than 644.
    layout.compact = pw < 620;

    // Header: badge slot, title, search field, close button.
    const auto hh = std::min (ih, 38);
    const auto badge = std::min (iw, 40);
    const auto closeSlot = std::min (iw - badge, 31);
    layout.closeButton = {ix + iw - closeSlot + (closeSlot - 28) / 2, iy + (hh - 28) / 2, 28, 28};
    auto rest = iw - badge - closeSlot;
    rest -= std::min (rest, 10);

    auto cursor = iy + hh;
    // A compact panel at least 480 high gives the search field its own row below the title. A
    // shorter one keeps it in the header, saving 38 pixels of height for the content.
    if (!layout.compact || ph < 480)
    {
        const auto sw = std::min (rest, 130);
        layout.searchField = {ix + badge + rest - sw, iy + (hh - 32) / 2, sw, 32};
        layout.title = {ix + badge + 8, iy, std::max (0, rest - sw - 20), hh};
    }
    else
    {
        layout.title = {ix + badge + 8, iy, std::max (0, rest - 8), hh};
        cursor += std::min (bottom - cursor, 6);
        const auto sh = std::min (bottom - cursor, 32);
        const auto sw = std::min (iw, 130);
        layout.searchField = {ix + iw - sw, cursor, sw, sh};
        cursor += sh;
    }

    // Footer at the bottom, content between.
    cursor += std::min (bottom - cursor, 12);
    // The compact 76 pixels are 9 above the row, 30 of status, a gap of 7 and 30 of buttons.
    const auto fh = std::min (bottom - cursor, layout.compact ? 76 : 43);
    layout.footer = {ix, bottom - fh, iw, fh};
    const auto cy = cursor;
    auto ch = bottom - fh - cy;
    ch -= std::min (ch, 10);

    const auto rowY = layout.footer.getY() + 9;
    const auto t = fh < 10 ? 0 : fh - 9;
    if (!layout.compact)
    {
        // The controls are placed from the right and the status gets the rest: export at 816,
        // import at 676, mode box at 556, label at 475, then 411 pixels of status from 52.
        RowFromRight row{ix, iw};
        layout.exportButton = {row.take (std::min (iw, 132)), rowY, std::min (iw, 132), t};
        row.take (8);
        const auto importWidth = std::min (row.available, 132);
        layout.importButton = {row.take (importWidth), rowY, importWidth, t};
        row.take (8);
        const auto modeWidth = std::min (row.available, 112);
        layout.importModeBox = {row.take (modeWidth), rowY, modeWidth, t};
        row.take (5);
        const auto labelWidth = std::min (row.available, 76);
        layout.importModeLabel = {row.take (labelWidth), rowY, labelWidth, t};
        row.take (12);
        layout.status = {ix, rowY, row.available, t};
    }
    else
    {
        // The mode box gets up to a third of the row, and the two buttons share the rest after two
        // gaps of 8. For a 300-pixel row that is 100, 92 and 92.
        const auto v = std::min (iw / 3, 112);
        const auto w = std::max (0, (iw - v - 16) / 2);
        const auto statusHeight = std::min (t, 30);
        const auto gap = std::min (t - statusHeight, 7);
        const auto buttonsY = rowY + statusHeight + gap;
        const auto buttonsHeight = t - statusHeight - gap;
        RowFromRight row{ix, iw};
        const auto exportWidth = std::min (row.available, w);
        layout.exportButton = {row.take (exportWidth), buttonsY, exportWidth, buttonsHeight};
        row.take (8);
        const auto importWidth = std::min (row.available, w);
        layout.importButton = {row.take (importWidth), buttonsY, importWidth, buttonsHeight};
        row.take (8);
        const auto modeWidth = std::min (row.available, v);
        layout.importModeBox = {row.take (modeWidth), buttonsY, modeWidth, buttonsHeight};
        // `g` is the mode box's offset from the row's start, so the label lines up above the box
        // and the status begins 8 pixels after the label.
        const auto g = std::min (iw, layout.importModeBox.getX() - ix);
        const auto i = std::min (iw - g, v);
        layout.importModeLabel = {ix + g, layout.importModeBox.getY() - 21, i, 18};
        layout.status = {ix + g + i + 8, rowY, std::max (0, iw - g - i - 8), statusHeight};
    }

    // Content: lists beside the preview card, or above it in a tall compact panel.
    layout.stacked = layout.compact && ch > 247;
    int listsWidth = 0, listsHeight = 0, bankWidth = 0;
    if (!layout.stacked)
    {
        // The card takes 48 percent of the width, or 44 when compact. Of 896 pixels it gets 430;
        // after a gap of 10 the lists keep 456, of which the banks get 152.
        const auto j = std::min (iw, (layout.compact ? 44 : 48) * iw / 100);
        layout.previewCard = {ix + iw - j, cy, j, ch};
        listsWidth = iw - j;
        listsWidth -= std::min (iw - j, 10);
        listsHeight = ch;
        bankWidth = layout.compact ? std::min (listsWidth, std::min (2 * listsWidth / 5, 116))
                                   : std::min (listsWidth, std::min (listsWidth / 3, 166));
    }
    else
    {
        // The 37 pixels are the 27-pixel list header and the gap of 10, so the list bodies and the
        // card come out equally high. With `ch` at 337, `j` is 150, the lists take 177 and the
        // card 150.
        const auto j = (ch - 37) / 2;
        listsHeight = std::min (ch, j + 27);
        const auto gap = std::min (ch - listsHeight, 10);
        layout.previewCard = {ix, cy + listsHeight + gap, iw, std::min (ch - listsHeight - gap, j)};
        listsWidth = iw;
        bankWidth = std::min (iw, std::min (2 * iw / 5, 116));
    }
    const auto listsGap = std::min (listsWidth - bankWidth, 10);
    layout.banksPanel = {ix, cy, bankWidth, listsHeight};
    layout.wavetablesPanel = {ix + bankWidth + listsGap, cy, listsWidth - bankWidth - listsGap, listsHeight};

    // Section headers take the top of each panel.
    const auto hdr = std::min (listsHeight, 27);
    const auto buttonY = cy + (hdr - 23) / 2;
    const Box bankSlot{layout.banksPanel.getX() + 8, cy, std::max (0, bankWidth - 16), hdr};
    const auto addRoom = std::min (bankSlot.getWidth(), 23);
    layout.addBankButton = headerButton (bankSlot.getRight(), bankSlot.getWidth(), buttonY);
    layout.banksHeader = bankSlot.withTrimmedRight (addRoom);
    // The name field lies over the bank header's text and stops 4 pixels short of the add button's
    // room.
    layout.bankNameField = {bankSlot.getX(), cy + 1, std::max (0, bankSlot.getWidth() - addRoom - 4),
                            std::max (0, hdr - 2)};

    const Box listSlot{layout.wavetablesPanel.getX() + 8, cy, std::max (0, layout.wavetablesPanel.getWidth() - 16),
                       hdr};
    const auto deleteRoom = std::min (listSlot.getWidth(), 23);
    layout.deleteButton = headerButton (listSlot.getRight(), listSlot.getWidth(), buttonY);
    // The delete button is served first; the reveal button gets only the width it leaves.
    const auto revealRoom = std::min (listSlot.getWidth() - deleteRoom, 23);
    layout.revealButton = headerButton (listSlot.getRight() - deleteRoom, listSlot.getWidth() - deleteRoom, buttonY);
    layout.wavetablesHeader = listSlot.withTrimmedRight (deleteRoom + revealRoom);

    layout.banksPanel = layout.banksPanel.withTrimmedTop (hdr);
    layout.wavetablesPanel = layout.wavetablesPanel.withTrimmedTop (hdr);
    // Side by side, the card starts level with the list bodies, below the headers. A stacked card
    // already lies under the lists and keeps its full height.
    if (!layout.stacked)
        layout.previewCard = layout.previewCard.withTrimmedTop (std::min (layout.previewCard.getHeight(), 27));

    // The card: the position row at the bottom, the preview above it.
    const auto q = layout.compact ? 24 : 36;
    const auto& card = layout.previewCard;
    // `q` is the padding of both sides together. A card 320 high leaves 284 inside, with the
    // position row in the lowest 28.
    const auto p = std::max (0, card.getHeight() - q);
    const auto r = std::min (p, 28);
    layout.positionRow = {card.getX() + q / 2, card.getY() + q / 2 + p - r, std::max (0, card.getWidth() - q), r};
    const auto& row = layout.positionRow;
    // Keeps 69 pixels free left of the slider and 60 right of it. A row narrower than 130 gives it
    // no width.
    layout.positionSlider = {row.getX() + 69, row.getY(), row.getWidth() >= 130 ? row.getWidth() - 129 : 0, r};
    const auto s = p - r < 11 ? 0 : p - r - 10;
    // The preview is at most two thirds as high as it is wide, and is centred in the spare height.
    // In a row 200 wide with 246 pixels free it is 133 high and moves down by 56.
    const auto u = std::min (2 * row.getWidth() / 3, s);
    layout.preview = {row.getX(), card.getY() + q / 2 + 5 + (s - u) / 2, row.getWidth(), u};

    const auto shrunk = [] (const Box& box, int by)
    {
        return Box{box.getX() + by, box.getY() + by, std::max (0, box.getWidth() - 2 * by),
                   std::max (0, box.getHeight() - 2 * by)};
    };
    // Runs after the headers were trimmed off, so the lists start below them.
    layout.bankList = shrunk (layout.banksPanel, 4);
    layout.wavetableList = shrunk (layout.wavetablesPanel, 5);
    return layout;
}
} // namespace tessivane::ui
