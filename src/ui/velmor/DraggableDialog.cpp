/*
 * Places, drags, paints and closes a dialog card inside a component that fills its parent. Both
 * resized and mouseDrag go through layoutCard, which sets the card and title rectangles that
 * painting, hit testing and the title strip then read. Until the user drags the card, resized
 * looks for room beside the anchor; afterwards it keeps the user's centre. The panel flag decides
 * how the dialog closes, which clicks it takes and whether the background is dimmed.
 */
#include "ui/velmor/DraggableDialog.h"

#include "ui/velmor/Palette.h"
#include "ui/velmor/Typefaces.h"

namespace tessivane::ui
{
namespace
{
constexpr int designTitleHeight = 34;
constexpr int anchorGap = 8;
constexpr int minimumRoomAboveOrBelow = 92;
constexpr int closeButtonSize = 22;
} // namespace

DraggableDialog::DraggableDialog (const juce::String& componentID, const juce::String& title, int width, int height,
                                  Style style)
    : designWidth (width)
    , designHeight (height)
    , scalesWithHeight (style.scalesWithHeight)
    , darkStyle (style.dark)
{
    setComponentID (componentID);
    setTitle (title);
    setAlwaysOnTop (true);
    setFocusContainerType (juce::Component::FocusContainerType::focusContainer);
}

// Call this before the dialog is laid out: layoutCard reserves room for the button and gives it
// bounds only if it is visible by then.
void DraggableDialog::enableCloseButton (const juce::String& tooltip)
{
    closeButton.setTooltip (tooltip);
    closeButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    closeButton.onClick = [this] { close(); };
    addAndMakeVisible (closeButton);
}

void DraggableDialog::showAsPanel (juce::Component& parent, juce::Component& anchorComponent,
                                   std::function<void()> onClose)
{
    // The mode and anchor must be set before setBounds, since that call can run resized, which
    // reads the anchor. The dialog is added hidden and shown only once it has been placed.
    panelMode = true;
    anchor = &anchorComponent;
    closeCallback = std::move (onClose);
    parent.addChildComponent (this);
    setBounds (parent.getLocalBounds());
    setVisible (true);
    toFront (false);
}

void DraggableDialog::close()
{
    if (!panelMode)
    {
        exitModalState (0);
        return;
    }
    // Taking the callback out first makes a second close find nothing and return.
    auto callback = std::exchange (closeCallback, nullptr);
    if (!callback)
        return;
    setVisible (false);
    // Posting lets the button click or key press that led here finish before the callback runs,
    // which matters if the callback deletes this dialog.
    juce::MessageManager::callAsync (std::move (callback));
}

// In a scaling dialog the strip shrinks with the card: a design height of 400 shown at 200 gives
// 17 instead of 34. The test for a design height of zero or less also guards the division.
int DraggableDialog::titleHeight (int cardHeight) const noexcept
{
    if (!scalesWithHeight || designHeight <= 0)
        return designTitleHeight;
    return juce::roundToInt ((double)cardHeight / designHeight * designTitleHeight);
}

float DraggableDialog::titleFontHeight() const noexcept
{
    if (!scalesWithHeight || designHeight <= 0)
        return 16.0f;
    return (float)cardBounds.getHeight() / (float)designHeight * 16.0f;
}

// Spans the card's full width, unlike titleBounds, which is inset and leaves out the close button.
// The height is limited to the card, matching the strip height used in layoutCard.
juce::Rectangle<int> DraggableDialog::getTitleStrip() const noexcept
{
    return cardBounds.withHeight (
        juce::jmax (0, juce::jmin (cardBounds.getHeight(), titleHeight (cardBounds.getHeight()))));
}

void DraggableDialog::layoutTitleBar (juce::Rectangle<int>&) {}

void DraggableDialog::layoutCard (juce::Rectangle<int> area, juce::Point<int> centre)
{
    const int cardH = juce::jmin (area.getHeight(), designHeight);
    // The inner jmax keeps the upper limit from falling below the lower one. With an area starting
    // at 12, a card 200 high and a centre at y 50, the wanted top is -50 and becomes 12.
    const int cardY =
        juce::jlimit (area.getY(), area.getY() + juce::jmax (0, area.getHeight() - cardH), centre.y - cardH / 2);
    const int cardW = juce::jmin (area.getWidth(), designWidth);
    const int cardX =
        juce::jlimit (area.getX(), area.getX() + juce::jmax (0, area.getWidth() - cardW), centre.x - cardW / 2);
    cardBounds = {cardX, cardY, cardW, cardH};

    // The side margin is an eighth of the card's width, up to 14, so cards 112 or wider get the
    // full 14.
    const int side = juce::jmin (cardW / 8, 14);
    const int th = juce::jmax (0, juce::jmin (cardH, titleHeight (cardH)));
    titleBounds = {cardX + side, cardY, juce::jmax (0, cardW - 2 * side), th};
    if (closeButton.isVisible())
    {
        // s is the width taken from the title for the button. When less than 22 is left, the shift
        // by half the difference centres the full-size button on that narrower slot.
        const int s = juce::jmin (titleBounds.getWidth(), closeButtonSize);
        titleBounds.setWidth (titleBounds.getWidth() - s);
        closeButton.setBounds (titleBounds.getRight() - ((closeButtonSize - s) >> 1),
                               cardY + (th - closeButtonSize) / 2, closeButtonSize, closeButtonSize);
        titleBounds.setWidth (titleBounds.getWidth() - juce::jmin (titleBounds.getWidth(), 4));
    }
    // The subclass hooks come last, once the card and title rectangles are final. The title hook
    // may change titleBounds, but the content rectangle is computed from the card and does not
    // follow.
    layoutTitleBar (titleBounds);
    layoutContent ({cardX + side, cardY + th, juce::jmax (0, cardW - 2 * side), juce::jmax (0, cardH - th)});
}

juce::Rectangle<int> DraggableDialog::layoutArea() const noexcept
{
    // The margin is 12 on sides of 96 or more and an eighth of the side below that.
    const int mx = juce::jmin (getWidth() / 8, 12), my = juce::jmin (getHeight() / 8, 12);
    return {mx, my, juce::jmax (0, getWidth() - 2 * mx), juce::jmax (0, getHeight() - 2 * my)};
}

void DraggableDialog::repaintCards (juce::Rectangle<int> before)
{
    // Covers the old and new card in one area; the extra pixel takes in the soft edge of the
    // outline.
    repaint (before.getUnion (cardBounds).expanded (1).getIntersection (getLocalBounds()));
}

void DraggableDialog::resized()
{
    const auto area = layoutArea();
    auto place = area;
    if (!movedByUser && anchor != nullptr)
    {
        // The anchor's bounds are relative to its own parent, so they are converted to this
        // component's coordinates before being compared with the area.
        const auto a = getLocalArea (anchor->getParentComponent(), anchor->getBounds());
        const bool overlaps = a.getX() < area.getRight() && area.getWidth() > 0 && a.getY() < area.getBottom() &&
                              area.getX() < a.getRight() && area.getY() < a.getBottom() && area.getHeight() > 0 &&
                              a.getWidth() > 0 && a.getHeight() > 0;
        if (overlaps)
        {
            // Left is tried first, then right, and both need the full design width. With an area
            // starting at 12, an anchor at x 300 and a design width of 260, left is 292, the 280
            // of room is enough, and the card's place starts at 32.
            const int left = juce::jmax (area.getX(), a.getX() - anchorGap);
            const int right = juce::jmin (a.getRight() + anchorGap, area.getRight());
            if (left - area.getX() >= designWidth)
                place = {left - designWidth, area.getY(), designWidth, area.getHeight()};
            else if (area.getRight() - right >= designWidth)
                place = {right, area.getY(), designWidth, area.getHeight()};
            else
            {
                // Neither side fits, so the larger of the spaces below and above is used, below on
                // a tie. If that has less than 92, place stays the whole area and the card may
                // cover its anchor.
                const int belowTop = juce::jmin (a.getBottom() + anchorGap, area.getBottom());
                const int below = juce::jmax (0, area.getBottom() - belowTop);
                const int above = juce::jmax (a.getY() - anchorGap, area.getY()) - area.getY();
                if (below >= above && below >= minimumRoomAboveOrBelow)
                    place = {area.getX(), belowTop, area.getWidth(), below};
                else if (above > below && above >= minimumRoomAboveOrBelow)
                    place = {area.getX(), area.getY(), area.getWidth(), above};
            }
        }
    }
    const auto before = cardBounds;
    // The card is laid out in the place chosen for it, so it shrinks to the room beside its anchor.
    layoutCard (place, movedByUser ? userCentre
                                   : juce::Point<int> (place.getX() + place.getWidth() / 2,
                                                       place.getY() + place.getHeight() / 2));
    repaintCards (before);
}

void DraggableDialog::parentSizeChanged()
{
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());
}

void DraggableDialog::mouseDown (const juce::MouseEvent& e)
{
    // Only one pointer can drag at a time: a second touch is ignored while dragging is set, and
    // the stored source index filters later events.
    if (dragging || !(e.source.isTouch() || e.mods.isLeftButtonDown()) || !getTitleStrip().contains (e.getPosition()))
        return;
    // The offset runs from the pointer to the card's centre. A centre of (250, 180) pressed at
    // (150, 90) gives (100, 90), so dragging to (170, 95) asks for a centre of (270, 185).
    dragOffset = cardBounds.getPosition() + juce::Point<int> (cardBounds.getWidth() / 2, cardBounds.getHeight() / 2) -
                 e.getPosition();
    dragSourceIndex = e.source.getIndex();
    dragging = true;
}

void DraggableDialog::mouseDrag (const juce::MouseEvent& e)
{
    if (!dragging || e.source.getIndex() != dragSourceIndex)
        return;
    const auto before = cardBounds;
    layoutCard (layoutArea(), e.getPosition() + dragOffset);
    repaintCards (before);
    movedByUser = true;
    // Read back from the clamped card, so it is the centre reached, not the one asked for. Halving
    // as layoutCard does keeps an odd-sized card from creeping at the next layout.
    userCentre = {cardBounds.getX() + cardBounds.getWidth() / 2, cardBounds.getY() + cardBounds.getHeight() / 2};
}

void DraggableDialog::mouseUp (const juce::MouseEvent& e)
{
    if (!dragging || e.source.getIndex() != dragSourceIndex)
        return;
    // Applies the release position while dragging is still set; mouseDrag would return early
    // otherwise.
    mouseDrag (e);
    dragging = false;
}

bool DraggableDialog::hitTest (int x, int y)
{
    if (panelMode)
        return cardBounds.contains (x, y);
    return juce::Component::hitTest (x, y);
}

juce::MouseCursor DraggableDialog::getMouseCursor()
{
    if (dragging || getTitleStrip().contains (getMouseXYRelative()))
        return juce::MouseCursor::DraggingHandCursor;
    return juce::MouseCursor::NormalCursor;
}

void DraggableDialog::paint (juce::Graphics& g)
{
    if (!panelMode)
        g.fillAll (juce::Colour (0x47000000));
    if (cardBounds.getWidth() <= 0 || cardBounds.getHeight() <= 0)
        return;

    auto card = cardBounds.toFloat();
    // The dark card is inset by half a pixel so that its one-pixel outline falls on whole pixels.
    if (darkStyle)
        card = {card.getX() + 0.5f, card.getY() + 0.5f, juce::jmax (0.0f, card.getWidth() - 1.0f),
                juce::jmax (0.0f, card.getHeight() - 1.0f)};
    const float corner = darkStyle ? 8.0f : 10.0f;
    g.setColour (darkStyle ? colours::surface : juce::Colour (0xfaf5f5f2));
    g.fillRoundedRectangle (card, corner);
    g.setColour (darkStyle ? colours::frameOutline : juce::Colour (0xffa8aca8));
    g.drawRoundedRectangle (card, corner, 1.0f);
    g.setColour (darkStyle ? colours::outline : juce::Colour (0xffc8ccc8));
    g.fillRect (cardBounds.getX(), cardBounds.getY() + getTitleStrip().getHeight(), cardBounds.getWidth(), 1);

    g.setColour (darkStyle ? colours::text : juce::Colour (0xff4a4a46));
    g.setFont (juce::Font (velmor::boldTypeface()).withHeight (titleFontHeight()));
    g.drawText (getTitle(), titleBounds, juce::Justification::centredLeft, true);
}

bool DraggableDialog::keyPressed (const juce::KeyPress& key)
{
    if (panelMode && key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        close();
        return true;
    }
    // Other keys, and Escape in a modal dialog, are reported as unused so they can be handled
    // elsewhere.
    return false;
}
} // namespace tessivane::ui
