/*
 * Shows a menu as rows and turns clicks and keys into calls on the owner's functions. rebuild
 * fetches a fresh menu, follows pagePath down to the current page, replaces the rows and has
 * resized place them. An activated row goes through activateAsync to runActivation, which opens a
 * sub-page or runs the item. Activation, going back and dismissal are posted to the message loop,
 * because each can destroy the button whose callback is still running. pagePath and scrollStack
 * change together, with one entry for each page entered.
 */
#include "ui/velmor/SettingsSidePanel.h"

#include "ui/velmor/Palette.h"

#include <cmath>

namespace velmor
{
namespace colours = sidePanelColours;

namespace
{
// The text of the first ticked item of a menu's top level.
juce::String firstTickedText (const juce::PopupMenu& menu)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().isTicked)
            return it.getItem().text;
    return {};
}

void strokeMark (juce::Graphics& g, std::initializer_list<juce::Point<float>> points, juce::Colour colour)
{
    juce::Path mark;
    bool first = true;
    for (const auto p : points)
    {
        if (first)
            mark.startNewSubPath (p);
        else
            mark.lineTo (p);
        first = false;
    }
    g.setColour (colour);
    g.strokePath (mark, juce::PathStrokeType (1.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void fillHighlight (juce::Graphics& g, const juce::Path& card, bool down)
{
    g.setColour (colours::highlight.withMultipliedAlpha (down ? 1.0f : 0.65f));
    g.fillPath (card);
}
} // namespace

//==============================================================================
void SettingsSidePanel::PanelButton::mouseDown (const juce::MouseEvent& e)
{
    // The mark is cleared on whichever panel button has the focus as well as on this one; the cast
    // gives null when the focus is elsewhere.
    if (auto* focused = dynamic_cast<PanelButton*> (juce::Component::getCurrentlyFocusedComponent()))
    {
        focused->keyboardFocusVisible = false;
        focused->repaint();
    }
    keyboardFocusVisible = false;
    draggedSinceMouseDown = false;
    juce::Button::mouseDown (e);
    repaint();
}

void SettingsSidePanel::PanelButton::mouseDrag (const juce::MouseEvent& e)
{
    draggedSinceMouseDown = draggedSinceMouseDown || e.mouseWasDraggedSinceMouseDown();
    juce::Button::mouseDrag (e);
    repaint();
}

void SettingsSidePanel::PanelButton::mouseUp (const juce::MouseEvent& e)
{
    // A finger that scrolled the list must not activate the row it started on.
    if (e.source.isTouch() && (draggedSinceMouseDown || e.mouseWasDraggedSinceMouseDown()))
    {
        // The base mouseUp, which would send the click, is skipped, so the pressed look has to be
        // reset here.
        setState (juce::Button::buttonNormal);
        return;
    }
    juce::Button::mouseUp (e);
}

bool SettingsSidePanel::PanelButton::keyPressed (const juce::KeyPress& key)
{
    // A key press brings the mark back. Keys not handled here are reported as unused, so they
    // travel up to SettingsSidePanel::keyPressed, which moves the focus, goes back or dismisses.
    keyboardFocusVisible = true;
    if (key.getKeyCode() == juce::KeyPress::returnKey && isEnabled())
    {
        triggerClick();
        return true;
    }
    repaint();
    return false;
}

void SettingsSidePanel::PanelButton::focusGained (FocusChangeType cause)
{
    // Other causes leave the flag alone, so code that sets it just before grabKeyboardFocus keeps
    // its choice.
    if (cause == focusChangedByTabKey)
        keyboardFocusVisible = true;
    juce::Button::focusGained (cause);
    repaint();
}

//==============================================================================
SettingsSidePanel::HeaderButton::HeaderButton (const juce::String& name, bool backArrow)
    : PanelButton (name)
    , showsBackArrow (backArrow)
{
    setTitle (name);
}

void SettingsSidePanel::HeaderButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    if (showsBackArrow)
    {
        juce::Path card;
        card.addRoundedRectangle (0.0f, 0.0f, w, h, 10.0f);
        g.setColour (colours::rowFill);
        g.fillPath (card);
        if (highlighted || down)
            fillHighlight (g, card, down);
        juce::Path arrow;
        arrow.startNewSubPath (18.0f, 10.0f);
        arrow.lineTo (12.0f, 16.0f);
        arrow.lineTo (18.0f, 22.0f);
        arrow.applyTransform (juce::AffineTransform::translation (w / 2.0f - 16.0f, h / 2.0f - 16.0f));
        g.setColour (showsFocusMark() ? colours::accent : down ? colours::text : colours::textSecondary);
        g.strokePath (arrow, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        return;
    }

    // A 22 px square inside a centred 24 px box. The integer division keeps it on whole pixels: a
    // 32 px button gives (32 - 24) / 2 + 1 = 5, so the square spans 5 to 27.
    const juce::Rectangle<float> square ((float)((getWidth() - 24) / 2 + 1), (float)((getHeight() - 24) / 2 + 1), 22.0f,
                                         22.0f);
    if (highlighted || down || showsFocusMark())
    {
        g.setColour (colours::highlight.withAlpha ((juce::uint8) (down ? 0xf2 : 0xbf)));
        g.fillRoundedRectangle (square, 5.0f);
    }
    juce::Path cross;
    cross.addLineSegment ({square.getX() + 5, square.getY() + 5, square.getX() + 17, square.getY() + 17}, 1.6f);
    cross.addLineSegment ({square.getX() + 17, square.getY() + 5, square.getX() + 5, square.getY() + 17}, 1.6f);
    g.setColour (down ? colours::text : colours::textSecondary);
    g.fillPath (cross);
}

//==============================================================================
void SettingsSidePanel::Row::focusGained (FocusChangeType cause)
{
    PanelButton::focusGained (cause);
    if (onFocus)
        onFocus();
}

juce::Font SettingsSidePanel::Row::nameFont() const
{
    return juce::Font (getHeight() < 38 ? 14.0f : 15.0f);
}

juce::Font SettingsSidePanel::Row::subtitleFont()
{
    return juce::Font (13.0f);
}

SettingsSidePanel::Row::TextLayout SettingsSidePanel::Row::textLayout() const
{
    TextLayout layout;
    // 26 is a 13 px margin on each side. The switch takes 58 more and the arrow or tick 24, kept
    // free even when neither is drawn.
    int budget = juce::jmax (0, juce::jmax (0, getWidth() - 26) - (behaviour == keepOpenSwitch ? 58 : 24));
    if (subtitle.isNotEmpty())
    {
        // The value gets the room it needs as long as the name keeps its own; only a row too narrow for
        // both falls back to a third of the row (at most 70 px) for the value.
        const auto wanted = (int)std::ceil (subtitleFont().getStringWidthFloat (subtitle));
        const auto nameNeeds = (int)std::ceil (nameFont().getStringWidthFloat (getName())) + 6;
        const auto fallback = juce::jmin (budget / 3, 70);
        // In a 301 px row without a switch the budget is 251 and the fallback 70. A value needing
        // 120 beside a name needing 106 gets min (120, 145) = 120, starts at 131 + 13 = 144 and
        // leaves 125 for the name after the 6 px gap. A value needing less than the fallback still
        // gets the fallback.
        layout.subtitleWidth = juce::jmax (fallback, juce::jmin (wanted, budget - nameNeeds));
        budget -= layout.subtitleWidth;
        layout.subtitleX = budget + 13;
        budget -= juce::jmin (budget, 6);
    }
    layout.nameWidth = budget;
    return layout;
}

void SettingsSidePanel::Row::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    // Only the outer ends of a group are moved in by half a pixel. Where two rows meet, each one's
    // outline is half clipped by its bounds, and the two halves make one 1 px divider.
    const float top = firstInGroup ? 0.5f : 0.0f;
    const float cardHeight = juce::jmax (0.0f, h - (firstInGroup ? 0.5f : 0.0f) - (lastInGroup ? 0.5f : 0.0f));
    juce::Path card;
    card.addRoundedRectangle (0.5f, top, juce::jmax (0.0f, w - 1.0f), cardHeight, 10.0f, 10.0f, firstInGroup,
                              firstInGroup, lastInGroup, lastInGroup);
    g.setColour (colours::rowFill);
    g.fillPath (card);
    if (highlighted || down || showsFocusMark())
        fillHighlight (g, card, down);
    g.setColour (colours::outline);
    g.strokePath (card, juce::PathStrokeType (1.0f));

    const float fade = isEnabled() ? 1.0f : 0.4f;
    const int width = getWidth(), height = getHeight();
    const auto layout = textLayout();
    if (subtitle.isNotEmpty())
    {
        g.setFont (subtitleFont());
        g.setColour (colours::textSecondary.withMultipliedAlpha (fade));
        g.drawText (subtitle, layout.subtitleX, 0, layout.subtitleWidth, height, juce::Justification::centredRight,
                    true);
    }
    g.setFont (nameFont());
    g.setColour (colours::text.withMultipliedAlpha (fade));
    g.drawText (getName(), 13, 0, layout.nameWidth, height, juce::Justification::centredLeft, true);

    if (behaviour == keepOpenSwitch)
    {
        const juce::Rectangle<float> track (w - 61.0f, h / 2.0f - 11.0f, 46.0f, 22.0f);
        g.setColour (colours::switchTrack (ticked).withMultipliedAlpha (fade));
        g.fillRoundedRectangle (track, 11.0f);
        g.setColour (colours::switchThumb.withMultipliedAlpha (fade));
        // The 27 px thumb keeps 2 px from either end of the 46 px track: 2 when off, 46 - 27 - 2 =
        // 17 when on.
        g.fillRoundedRectangle (track.getX() + (ticked ? 17.0f : 2.0f), track.getY() + 2.0f, 27.0f, 18.0f, 9.0f);
    }
    else if (hasSubMenu)
        strokeMark (g, {{w - 25.0f, h / 2.0f - 4.0f}, {w - 21.0f, h / 2.0f}, {w - 25.0f, h / 2.0f + 4.0f}},
                    colours::textSecondary.withMultipliedAlpha (fade));
    else if (ticked)
        strokeMark (g, {{w - 28.0f, h / 2.0f}, {w - 24.0f, h / 2.0f + 4.0f}, {w - 17.0f, h / 2.0f - 5.0f}},
                    colours::accent.withMultipliedAlpha (fade));
}

//==============================================================================
SettingsSidePanel::SettingsSidePanel (MenuProvider provider, BehaviourFor behaviour, std::function<void (int)> onResult,
                                      std::function<void()> dismiss)
    : menuProvider (std::move (provider))
    , behaviourFor (std::move (behaviour))
    , onItemResult (std::move (onResult))
    , onDismiss (std::move (dismiss))
{
    // onItemResult may be empty, as runActivation tests it; these three are called untested, the
    // menu provider already by the rebuild below.
    jassert (menuProvider && behaviourFor && onDismiss);
    setName ("settingsSidePanel");
    setComponentID ("settingsSidePanel");
    setTitle ("Settings");
    setWantsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    setAlwaysOnTop (true);

    addAndMakeVisible (viewport);
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, false, false, false);
    // Lets a finger drag the list, which is why PanelButton drops the click of a dragged touch.
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::nonHover);
    viewport.setScrollBarThickness (5);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, colours::textSecondary);

    addAndMakeVisible (closeButton);
    addAndMakeVisible (backButton);
    closeButton.onClick = [this] { dismissAsync(); };
    backButton.onClick = [this] { goBackAsync(); };
    rebuild ({});
}

SettingsSidePanel::~SettingsSidePanel()
{
    if (watchedParent != nullptr)
        watchedParent->removeComponentListener (this);
    while (!rows.empty())
        rows.pop_back();
    viewport.setViewedComponent (nullptr, false);
}

void SettingsSidePanel::attachTo (juce::Component& parent)
{
    if (watchedParent != nullptr)
        watchedParent->removeComponentListener (this);
    watchedParent = &parent;
    parent.addAndMakeVisible (this);
    parent.addComponentListener (this);
    fitToParent();
}

void SettingsSidePanel::fitToParent()
{
    if (watchedParent == nullptr)
        return;
    setBounds (watchedParent->getLocalBounds());
    // setBounds calls resized only when the size changes; this call lays out the panel in the
    // other case too.
    resized();
    toFront (false);
}

void SettingsSidePanel::componentMovedOrResized (juce::Component&, bool, bool)
{
    fitToParent();
}

void SettingsSidePanel::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    watchedParent = nullptr;
}

juce::String SettingsSidePanel::getPageTitle() const
{
    return pagePath.isEmpty() ? juce::String ("Settings") : pagePath[pagePath.size() - 1];
}

juce::String SettingsSidePanel::focusedRowName() const
{
    for (const auto& row : rows)
        if (row->hasKeyboardFocus (true))
            return row->getName();
    return {};
}

void SettingsSidePanel::rebuild (const juce::String& focusRowName)
{
    // Follow the page path into a fresh menu; a title that no longer names a sub-menu sends the
    // panel back to the root page.
    auto root = menuProvider();
    // page points into the tree that root owns, so root has to live until the rows are built.
    const juce::PopupMenu* page = &root;
    for (const auto& title : pagePath)
    {
        const juce::PopupMenu* next = nullptr;
        for (juce::PopupMenu::MenuItemIterator it (*page); it.next();)
            if (it.getItem().text == title && it.getItem().subMenu != nullptr)
            {
                next = it.getItem().subMenu.get();
                break;
            }
        if (next == nullptr)
        {
            // Both lists are emptied together to stay in step. Assigning root destroys the menus
            // page pointed into, so page is set again, and the loop must end because the list it
            // walks is now empty.
            pagePath.clear();
            scrollStack.clear();
            root = menuProvider();
            page = &root;
            break;
        }
        page = next;
    }

    // Must be read before the old rows are destroyed; it lets the focus mark carry over to the new
    // row.
    bool focusMarkShown = false;
    for (const auto& row : rows)
        focusMarkShown = focusMarkShown || (row->hasKeyboardFocus (false) && row->keyboardFocusVisible);

    while (!rows.empty())
        rows.pop_back();
    contentHeight = 0;

    std::vector<const juce::PopupMenu::Item*> items;
    for (juce::PopupMenu::MenuItemIterator it (*page); it.next();)
        items.push_back (&it.getItem());

    bool groupStarts = true;
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto& item = *items[i];
        if (item.isSeparator)
        {
            // For A, separator, B, C: A is first and last in its group, B first, C last. Only B
            // has a gap above, and the height is 3 * 38 + 8 = 122. Repeated separators still give
            // one gap, and those at either end none.
            groupStarts = true;
            continue;
        }
        auto row = std::make_unique<Row> (item.text);
        row->setTitle (item.text);
        row->behaviour = behaviourFor (pagePath, item);
        row->firstInGroup = groupStarts;
        row->lastInGroup = i + 1 == items.size() || items[i + 1]->isSeparator;
        row->hasSubMenu = item.subMenu != nullptr;
        row->ticked = item.isTicked;
        // Disabled rows are left out of focusOrder, so the arrow keys skip them and section
        // headers.
        row->setEnabled (item.isEnabled && !item.isSectionHeader);
        if (row->behaviour == keepOpenSwitch || row->behaviour == keepOpenToggle)
        {
            row->setToggleable (true);
            // The toggle state mirrors the menu's tick; a click shows its effect when the rebuild
            // after it reads the menu again.
            row->setToggleState (item.isTicked, juce::dontSendNotification);
        }
        if (row->hasSubMenu)
        {
            row->subtitle = item.shortcutKeyDescription.isNotEmpty() ? item.shortcutKeyDescription
                                                                     : firstTickedText (*item.subMenu);
            row->setDescription (row->subtitle);
        }
        row->gapAbove = groupStarts && !rows.empty() ? groupGap : 0;
        contentHeight += row->gapAbove + rowHeight;
        groupStarts = false;

        auto* raw = row.get();
        // The item is copied because the menu it belongs to is gone once this call returns, before
        // a click can come.
        row->onClick = [this, copy = item, b = row->behaviour]() mutable { activateAsync (copy, b); };
        // raw stays valid: the row owns this function, so the two die together.
        row->onFocus = [this, raw] { scrollIntoView (*raw); };
        content.addAndMakeVisible (*row);
        rows.push_back (std::move (row));
    }

    backButton.setVisible (!pagePath.isEmpty());
    resized();

    if (isShowing() && focusRowName.isNotEmpty())
        for (const auto& row : rows)
            if (row->getName() == focusRowName)
            {
                // With duplicate names the first enabled or disabled row of that name is taken.
                // Gaining the focus also runs onFocus, which may scroll, so runActivation and
                // goBackAsync set the scroll position after rebuild.
                focusWithMark (*row, focusMarkShown);
                break;
            }
}

void SettingsSidePanel::resized()
{
    contentHeight = 0;
    for (const auto& row : rows)
    {
        if (row->gapAbove != 0)
            row->gapAbove = groupGap;
        contentHeight += row->gapAbove + rowHeight;
    }

    const int availableWidth = juce::jmax (0, getWidth() - 20), availableHeight = juce::jmax (0, getHeight() - 20);
    // The panel hugs the right edge with a 10 px margin: at a width of 800 the body is 325 wide
    // and starts at 780 - 325 + 10 = 465, ending at 790.
    const int bodyWidth = juce::jmin (availableWidth, 325);
    // The three insets lie above the header, below it and below the list. Five rows in one group
    // need 190 + 32 + 36 = 258; if that fits, the viewport gets 258 - 24 - 12 - 32 = 190, exactly
    // the content, so no scroll bar appears.
    panelBounds = {availableWidth - bodyWidth + 10, 10, bodyWidth,
                   juce::jmin (contentHeight + headerSize + 3 * inset, availableHeight)};
    closeButton.setBounds (panelBounds.getRight() - 46, 22, 32, 32);
    backButton.setBounds (panelBounds.getX() + 14, panelBounds.getY() + inset, 32, 32);
    viewport.setBounds (panelBounds.getX() + inset, panelBounds.getY() + 2 * inset + headerSize,
                        juce::jmax (0, bodyWidth - 2 * inset),
                        juce::jmax (0, juce::jmax (0, panelBounds.getHeight() - 2 * inset) - inset - headerSize));

    const bool needsScrollBar = contentHeight > viewport.getHeight();
    viewport.setScrollBarsShown (needsScrollBar, false, false, false);
    content.setSize (juce::jmax (0, viewport.getWidth() - (needsScrollBar ? 8 : 0)), contentHeight);
    if (!needsScrollBar)
        setViewY (0);

    int y = 0;
    for (const auto& row : rows)
    {
        y += row->gapAbove;
        row->setBounds (0, y, content.getWidth(), rowHeight);
        y += rowHeight;
    }
    repaint();
}

void SettingsSidePanel::paint (juce::Graphics& g)
{
    g.fillAll (colours::scrim);
    juce::Path body;
    body.addRoundedRectangle (panelBounds.toFloat(), 16.0f);
    juce::DropShadow (juce::Colour (0x59000000), 18, {-3, 3}).drawForPath (g, body);
    g.setColour (colours::background);
    g.fillPath (body);
    // Moved by half a pixel and shrunk by one, so the 1 px line covers the body's outer pixels exactly.
    const auto area = panelBounds.toFloat();
    g.setColour (colours::outline);
    g.drawRoundedRectangle ({area.getX() + 0.5f, area.getY() + 0.5f, juce::jmax (0.0f, area.getWidth() - 1.0f),
                             juce::jmax (0.0f, area.getHeight() - 1.0f)},
                            16.0f, 1.0f);

    int x = panelBounds.getX() + 18, width = juce::jmax (0, panelBounds.getWidth() - 36);
    // 32 + 2 * 12 = 56 px from the panel's top, which centres the title on the header buttons:
    // both centres lie 28 px down.
    const int height = juce::jlimit (0, headerSize + 2 * inset, panelBounds.getHeight());
    if (!pagePath.isEmpty())
    {
        const int shift = juce::jmin (width, headerSize + 6);
        x += shift;
        width -= shift;
    }
    // Room for the close button: in a 325 px panel the title has 289 - 34 = 255 px, or 217 on a
    // sub-page.
    width -= juce::jmin (width, headerSize + 2);
    g.setColour (colours::title);
    g.setFont (juce::Font (17.0f, juce::Font::bold));
    g.drawFittedText (getPageTitle(), x, panelBounds.getY(), width, height, juce::Justification::centredLeft, 1);
}

void SettingsSidePanel::mouseDown (const juce::MouseEvent& e)
{
    // Rows and buttons take their own presses, so this sees the scrim and the bare parts of the
    // panel; only the scrim dismisses.
    if (!panelBounds.contains (e.getPosition()))
        dismissAsync();
}

std::vector<SettingsSidePanel::PanelButton*> SettingsSidePanel::focusOrder()
{
    std::vector<PanelButton*> order;
    if (backButton.isVisible())
        order.push_back (&backButton);
    // Present on every page, so the list is never empty and keyPressed can divide by its size.
    order.push_back (&closeButton);
    for (const auto& row : rows)
        if (row->isEnabled())
            order.push_back (row.get());
    return order;
}

void SettingsSidePanel::focusWithMark (PanelButton& button, bool markVisible)
{
    button.keyboardFocusVisible = markVisible || button.keyboardFocusVisible;
    button.grabKeyboardFocus();
    button.repaint();
}

bool SettingsSidePanel::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::tabKey || code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        const auto order = focusOrder();
        const int n = (int)order.size();
        int i = -1;
        for (int k = 0; k < n; ++k)
            if (order[(size_t)k]->hasKeyboardFocus (true))
                i = k;
        const bool backwards = code == juce::KeyPress::upKey || mods.isShiftDown();
        // Wraps at both ends. With four buttons, forward from 3 gives 0 and backward from 0 gives
        // 3. With no focus i is -1 and forward gives 0; jmax makes backward give 3 instead of 2.
        const int target = backwards ? (juce::jmax (i, 0) + n - 1) % n : (i + 1) % n;
        auto& button = *order[(size_t)target];
        button.keyboardFocusVisible = true;
        button.grabKeyboardFocus();
        button.repaint();
        return true;
    }
    const bool plain = !(mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown());
    if (code == juce::KeyPress::escapeKey && plain)
    {
        dismissAsync();
        return true;
    }
    if (code == juce::KeyPress::leftKey && plain && !pagePath.isEmpty())
    {
        goBackAsync();
        return true;
    }
    return false;
}

void SettingsSidePanel::scrollIntoView (const Row& row)
{
    // Row and view area share content's coordinates. The list moves only as far as needed: with 0
    // to 190 in view, a row ending at 228 scrolls to 38.
    const auto view = viewport.getViewArea();
    if (row.getY() < view.getY())
        setViewY (row.getY());
    else if (row.getBottom() > view.getBottom())
        setViewY (row.getBottom() - view.getHeight());
}

void SettingsSidePanel::activateAsync (juce::PopupMenu::Item item, Behaviour behaviour)
{
    // Until the posted call has run, further activations are dropped.
    if (activationPending || !item.isEnabled)
        return;
    activationPending = true;
    auto shared = std::make_shared<juce::PopupMenu::Item> (std::move (item));
    juce::MessageManager::callAsync (
        [safe = juce::Component::SafePointer<SettingsSidePanel> (this), shared, behaviour]
        {
            if (safe == nullptr)
                return;
            // Cleared first, because runActivation may delete the panel.
            safe->activationPending = false;
            safe->runActivation (*shared, behaviour);
        });
}

void SettingsSidePanel::runActivation (const juce::PopupMenu::Item& item, Behaviour behaviour)
{
    // An item with a sub-menu opens it whatever its behaviour; its action and ID are not used.
    if (item.subMenu != nullptr)
    {
        scrollStack.push_back (viewY());
        pagePath.add (item.text);
        rebuild ({});
        setViewY (0);
        if (isShowing())
            backButton.grabKeyboardFocus();
        return;
    }

    // The owner usually destroys the panel on dismissal: everything the item needs is copied first.
    const juce::Component::SafePointer<SettingsSidePanel> safe (this);
    const auto result = onItemResult;
    if (behaviour == closePanel)
    {
        // A copy, since the member it comes from may be destroyed during the call.
        const auto dismiss = onDismiss;
        dismiss();
    }
    // An item's own action goes before its ID, and the ID 0 means that there is nothing to report.
    if (item.action)
        item.action();
    else if (item.itemID != 0 && result)
        result (item.itemID);

    if (behaviour != closePanel && safe != nullptr)
    {
        // Rebuilding and focusing the row may move the list, so the position is put back
        // afterwards.
        const int y = viewY();
        rebuild (item.text);
        setViewY (y);
    }
}

void SettingsSidePanel::goBackAsync()
{
    juce::MessageManager::callAsync (
        [safe = juce::Component::SafePointer<SettingsSidePanel> (this)]
        {
            // Tested when the call runs, not when it is posted: two quick presses on a first-level
            // page leave the second with an empty path.
            if (safe == nullptr || safe->pagePath.isEmpty())
                return;
            const auto title = safe->pagePath[safe->pagePath.size() - 1];
            safe->pagePath.remove (safe->pagePath.size() - 1);
            int y = 0;
            if (!safe->scrollStack.empty())
            {
                y = safe->scrollStack.back();
                safe->scrollStack.pop_back();
            }
            // The row that led to the page gets the focus; the scroll position comes last because
            // focusing may scroll.
            safe->rebuild (title);
            safe->setViewY (y);
        });
}

void SettingsSidePanel::dismissAsync()
{
    juce::MessageManager::callAsync (
        [safe = juce::Component::SafePointer<SettingsSidePanel> (this)]
        {
            if (safe != nullptr)
            {
                const auto dismiss = safe->onDismiss;
                dismiss();
            }
        });
}
} // namespace velmor
