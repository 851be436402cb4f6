/*
 * Shows notices as rows in a scrolling panel laid over a dimmed background. showNews takes the
 * notices from the feed and hands them to showItems, which rebuilds the list, picks the panel's
 * size from the row count, lays everything out and fades the window in. The layout hangs from
 * anchor, so that must be set before the items are shown. Rows handle their own clicks, while a
 * click that reaches the window itself fades it out.
 */
#include "ui/velmor/NotificationWindow.h"

#include "ui/velmor/VelmorBubble.h"

namespace velmor
{
namespace
{
const juce::Colour ink{0xff202020};

bool isLink (const juce::String& link)
{
    // "#" stands for no link, as in the placeholder row of showItems; such a row ignores clicks
    // and keeps the normal cursor.
    return link.isNotEmpty() && !link.equalsIgnoreCase ("#");
}

// The icons' artwork, drawn in black in their view boxes (black is replaced by the row's ink).
juce::Path downloadIcon()
{
    juce::Path p; // an arrow into a tray, 512 x 512
    p.addRectangle (224.0f, 32.0f, 64.0f, 224.0f);
    p.addTriangle (128.0f, 240.0f, 384.0f, 240.0f, 256.0f, 368.0f);
    p.addRoundedRectangle (32.0f, 320.0f, 448.0f, 160.0f, 32.0f);
    // Even-odd filling applies to the whole path and flips wherever shapes overlap. The inner
    // rectangle thus hollows the tray to a rim 32 units thick, and the arrow's tip cuts a notch in
    // the rim between y 320 and 352.
    p.setUsingNonZeroWinding (false);
    p.addRoundedRectangle (64.0f, 352.0f, 384.0f, 96.0f, 16.0f);
    return p;
}

juce::Path faceIcon()
{
    juce::Path p; // a round face without a mouth, 496 x 512
    p.addEllipse (0.0f, 8.0f, 496.0f, 496.0f);
    // The second ellipse leaves a ring 40 units thick; the eyes lie within both ellipses, a third
    // layer, and so are filled again.
    p.setUsingNonZeroWinding (false);
    p.addEllipse (40.0f, 48.0f, 416.0f, 416.0f);
    p.addEllipse (136.0f, 176.0f, 64.0f, 64.0f);
    p.addEllipse (296.0f, 176.0f, 64.0f, 64.0f);
    return p;
}

juce::Path newspaperIcon()
{
    juce::Path p; // a folded newspaper, 576 x 512
    p.addRoundedRectangle (64.0f, 32.0f, 512.0f, 448.0f, 32.0f);
    p.addRoundedRectangle (0.0f, 96.0f, 96.0f, 384.0f, 32.0f);
    // The strip from x 64 to 96, where the two sheets overlap, drops out as a gap; the rectangles
    // below become holes.
    p.setUsingNonZeroWinding (false);
    p.addRectangle (160.0f, 96.0f, 160.0f, 128.0f);
    p.addRectangle (368.0f, 96.0f, 144.0f, 32.0f);
    p.addRectangle (368.0f, 192.0f, 144.0f, 32.0f);
    p.addRectangle (160.0f, 288.0f, 352.0f, 32.0f);
    p.addRectangle (160.0f, 384.0f, 352.0f, 32.0f);
    return p;
}
} // namespace

//==============================================================================
bool NotificationList::NotificationEntry::hasLink() const
{
    return isLink (link);
}

void NotificationList::NotificationEntry::mouseEnter (const juce::MouseEvent&)
{
    isHovered = true;
    repaint();
}

void NotificationList::NotificationEntry::mouseExit (const juce::MouseEvent&)
{
    isHovered = false;
    repaint();
}

void NotificationList::NotificationEntry::mouseDown (const juce::MouseEvent&)
{
    if (hasLink() && openLink)
        openLink (link);
}

void NotificationList::NotificationEntry::paint (juce::Graphics& g)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    if (isHovered)
    {
        g.setColour (
            findColour (juce::PopupMenu::highlightedBackgroundColourId).brighter (0.08f).withAlpha ((juce::uint8)0xf2));
        g.fillRoundedRectangle (0.0f, 0.0f, w, juce::jmax (0.0f, h - 6.0f), 9.0f);
    }
    content.draw (g, {26.0f, 4.0f, juce::jmax (0.0f, w - 30.0f), juce::jmax (0.0f, h - 6.0f)});
    if (!isLast)
    {
        g.setColour (ink);
        g.drawLine (0.0f, h - 3.0f, w, h - 3.0f);
    }
}

//==============================================================================
std::unique_ptr<juce::Drawable> NotificationList::makeIcon (const juce::String& id)
{
    auto drawable = std::make_unique<juce::DrawablePath>();
    if (id.containsIgnoreCase (NewsFeed::downloadIconMarker))
        drawable->setPath (downloadIcon());
    else if (id.containsIgnoreCase (NewsFeed::noNewsIconMarker))
        drawable->setPath (faceIcon());
    else
        drawable->setPath (newspaperIcon());
    // Must be plain black, the colour addNotification looks for when it swaps in the ink.
    drawable->setFill (juce::Colours::black);
    return drawable;
}

void NotificationList::addNotification (const juce::String& title, const juce::String& text, const juce::String& link,
                                        const juce::String& id)
{
    auto* entry = entries.add (new NotificationEntry());
    const int n = entries.size();
    addAndMakeVisible (entry);
    // n already counts the new row, so the first sits at y 0 and the second at 64. The width may
    // still change in resized.
    entry->setBounds (0, (n - 1) * rowHeight, getWidth(), rowHeight);

    entry->content.setJustification (juce::Justification::left);
    entry->content.setWordWrap (juce::AttributedString::byWord);
    entry->content.setLineSpacing (0.0f);
    entry->content.append (title + "\n", juce::Font (14.0f, juce::Font::bold), ink);
    entry->content.append (text + "\n", juce::Font (14.0f), ink);

    entry->link = link;
    entry->setMouseCursor (entry->hasLink() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);

    entry->icon = makeIcon (id);
    entry->addAndMakeVisible (*entry->icon);
    entry->icon->setTransformToFit ({5.0f, 5.0f, 15.0f, 15.0f}, juce::RectanglePlacement::centred);
    entry->icon->replaceColour (juce::Colours::black, ink);

    entry->repaint();
    setSize (getWidth(), n * rowHeight);
    // A new row starts as the last one, so its predecessor gives up the flag and gains its
    // separator line.
    if (n > 1)
        entries[n - 2]->isLast = false;
}

void NotificationList::clear()
{
    // The array owns the rows, and a deleted component leaves its parent by itself.
    entries.clear();
    setSize (getWidth(), 0);
}

//==============================================================================
NotificationWindow::NotificationWindow()
{
    setAlwaysOnTop (true);
    addAndMakeVisible (viewport);
    // false keeps ownership here: the list is a member, and the viewport must not delete it.
    viewport.setViewedComponent (&list, false);
    viewport.setScrollBarsShown (false, false);
    viewport.setScrollBarThickness (12);
}

void NotificationWindow::showItems (const juce::Array<NotificationItem>& items)
{
    list.clear();
    for (const auto& item : items)
        list.addNotification (item.title, item.text, item.link, item.id);
    if (items.isEmpty())
        list.addNotification ("No News Today", "Please, check back later to get news and updates.", "#", "nonews");

    // The placeholder counts too, so n is at least 1. One row gives a height of 66, two or more
    // give 130, and from three on the list scrolls. Without a scroll bar the panel is drawn 10
    // narrower.
    const int n = list.entries.size();
    panelWidthAdjust = n < 3 ? -10 : 0;
    panelHeight = n < 2 ? 66 : 130;
    viewport.setScrollBarsShown (n > 2, false);
    // Called directly because the panel's size and rows can change while the window's own bounds,
    // which would trigger it, stay the same.
    resized();
    repaint();

    fadeComponentIn (animator, *this, 35);
    clickCount = 0;
    clicksToClose = 1;
}

void NotificationWindow::showNews (NewsFeed& notifications)
{
    showItems (notifications.takeNotices());
}

void NotificationWindow::resized()
{
    // The anchor gives the panel's right edge before any narrowing: an anchor of (500, 40) puts
    // the panel at (200, 64).
    panelX = anchor.x - panelWidth;
    panelY = anchor.y + 24;
    viewport.setBounds (panelX + 4, panelY + 4, panelWidth - 6, panelHeight - 8);
    // The viewport keeps the list's position (its scroll offset); only the size is the window's.
    list.setSize (panelWidth - 18, list.entries.size() * NotificationList::rowHeight);
    for (auto* entry : list.entries)
        entry->setSize (list.getWidth(), NotificationList::rowHeight);
}

juce::Rectangle<float> NotificationWindow::getPanelRectangle() const noexcept
{
    // The half-pixel offset lets the outline, 1 px wide, cover whole pixels.
    return {(float)panelX + 0.5f, (float)panelY + 0.5f, (float)(panelWidth + panelWidthAdjust - 1),
            (float)(panelHeight - 1)};
}

void NotificationWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x73000000));
    const auto panel = getPanelRectangle();
    g.setColour (juce::Colour (0xf2d2d2d2));
    g.fillRoundedRectangle (panel, 9.0f);
    g.setColour (juce::Colour (0x73969696));
    g.drawRoundedRectangle (panel, 9.0f, 1.0f);
}

void NotificationWindow::mouseDown (const juce::MouseEvent&)
{
    // With clicksToClose at 1 the first click gives 1 < 1, which is false, and closes; at 2 it
    // would only be counted. A window already transparent starts no further fade.
    if (++clickCount < clicksToClose || getAlpha() <= 0.0f)
        return;
    fadeComponentOut (animator, *this, 35);
}
} // namespace velmor
