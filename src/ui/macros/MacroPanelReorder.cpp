/*
 * Turns a press on a row's grip into a reorder that runs waiting, armed, dragging, with its state
 * in the panel's single drag record. The grip's mouse handlers start and feed the drag, while the
 * panel's one timer times the long press and then ticks for scrolling and for giving up. During a
 * drag the rows only slide on screen; the document changes once, on release, through moveMacro
 * followed by a rebuild. Every way out goes through cancelReorder, which puts the rows back first.
 * The arrow keys make the same edit without a drag.
 */
#include "ui/macros/MacroPanel.h"

#include "model/PatchDocument.h"
#include "ui/velmor/Palette.h"

// Reordering the macros: the grip of each row, the drag the panel keeps, and the arrow keys.
namespace tessivane
{
namespace
{
constexpr int longPressMs = 350;
constexpr int dragTimerMs = 16;
// In pixels from the press point; smaller movements count as holding still.
constexpr int dragThreshold = 6;
constexpr int animationMs = 140;
} // namespace

MacroPanel::ReorderGrip::ReorderGrip (MacroPanel& owner, int slotIndex)
    : panel (owner)
    , slot (slotIndex)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    setWantsKeyboardFocus (true);
    setComponentID ("macroReorder" + juce::String (slot + 1));
    setTooltip ("Drag to reorder. On a touch screen, hold briefly before dragging.");
}

void MacroPanel::ReorderGrip::mouseDown (const juce::MouseEvent& e)
{
    // A second pointer cannot take over a row that is already floating. In the waiting or armed
    // state a new press simply replaces the old one, which cancelReorder clears first.
    auto& drag = panel.drag;
    if (!panel.isEnabled() || e.mods.isRightButtonDown() || e.mods.isCtrlDown() ||
        (drag.active && drag.state == 2 && drag.pointer != e.source.getIndex()))
        return;
    panel.cancelReorder();
    auto& row = *panel.rows[(size_t)slot];
    // How far below the row's top the pointer took hold, so the floating row stays under it. The
    // pointer positions are kept in viewport coordinates instead, so that scrolling the content
    // does not change them.
    drag.grabOffset = e.getEventRelativeTo (&row).getPosition().y;
    drag.start = drag.last = e.getEventRelativeTo (&panel.viewport).getPosition();
    drag.slot = slot;
    drag.pointer = e.source.getIndex();
    drag.savedTops.fill (0);
    drag.target = {};
    drag.active = true;
    // Touch has to wait because the same movement may be meant to scroll the list; a mouse is
    // armed at once.
    if (e.source.isTouch())
    {
        drag.state = 0;
        panel.startTimer (longPressMs);
    }
    else
        panel.armReorder();
}

// Reached directly from a mouse press or from the timer after a long press. The ignore flag keeps
// the viewport from scrolling with this pointer, and the grip's paint also reads it as its pressed
// look. Starting the timer again replaces the long press delay with the drag tick.
void MacroPanel::armReorder()
{
    drag.state = 1;
    grips[(size_t)drag.slot]->setViewportIgnoreDragFlag (true);
    startTimer (dragTimerMs);
    repaint (viewport.getBounds());
}

void MacroPanel::ReorderGrip::mouseDrag (const juce::MouseEvent& e)
{
    auto& drag = panel.drag;
    if (!drag.active || e.source.getIndex() != drag.pointer)
        return;
    const auto position = e.getEventRelativeTo (&panel.viewport).getPosition();
    if (drag.state != 2)
    {
        if (position.getDistanceFrom (drag.start) < dragThreshold)
            return;
        // A finger that moves before the long press has passed is scrolling, so the reorder gives
        // way.
        if (drag.state == 0)
        {
            panel.cancelReorder();
            return;
        }
        drag.state = 2;
        // The tops are recorded before any row slides. Drop targets and slide distances are
        // measured from them, never from the animated positions, and cancelReorder restores them.
        for (int s = 0; s < slotCount; ++s)
            drag.savedTops[(size_t)s] = panel.rows[(size_t)s]->getY();
        auto& row = *panel.rows[(size_t)drag.slot];
        // Made transparent rather than invisible, because the drop and slide steps skip rows that
        // are not visible. paintOverChildren draws the moving copy.
        row.setAlpha (0.0f);
        row.setInterceptsMouseClicks (false, false);
    }
    drag.last = position;
    panel.updateDropTarget();
    panel.repaint (panel.viewport.getBounds());
}

void MacroPanel::ReorderGrip::mouseUp (const juce::MouseEvent& e)
{
    auto& drag = panel.drag;
    if (!drag.active || e.source.getIndex() != drag.pointer)
        return;
    if (drag.state != 2)
    {
        panel.cancelReorder();
        return;
    }
    // Worked out again at the release point, so letting go outside the viewport gives no valid
    // target and the order stays as it was.
    const auto target = panel.dropTargetAt (e.getEventRelativeTo (&panel.viewport).getPosition());
    const int dragged = drag.slot;
    // Ends the drag before the edit, so the rebuild does not meet a floating row or a running
    // animation.
    panel.cancelReorder();
    if (target.valid && panel.isEnabled() &&
        panel.host.document().moveMacro (dragged, target.slot, target.after, panel.lastGeneration))
        panel.rebuild();
}

bool MacroPanel::ReorderGrip::keyPressed (const juce::KeyPress& key)
{
    if (panel.drag.active)
    {
        // During a drag only Escape is taken; the arrow keys must not change the order under a
        // floating row.
        if (key.getKeyCode() != juce::KeyPress::escapeKey)
            return false;
        panel.cancelReorder();
        return true;
    }
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;
    if (key.getKeyCode() == juce::KeyPress::upKey)
        return panel.moveWithKeys (slot, -1);
    if (key.getKeyCode() == juce::KeyPress::downKey)
        return panel.moveWithKeys (slot, 1);
    return false;
}

bool MacroPanel::moveWithKeys (int slot, int direction)
{
    const auto position =
        (int)std::distance (displayOrder.begin(), std::find (displayOrder.begin(), displayOrder.end(), slot));
    int neighbour = -1;
    // Hidden slots keep their place in the order, so they are stepped over: with 3, 7, 5 and slot
    // 7 hidden, moving 5 up lands it before 3.
    for (int p = position + direction; p >= 0 && p < slotCount && neighbour < 0; p += direction)
        if (rows[(size_t)displayOrder[(size_t)p]]->isVisible())
            neighbour = displayOrder[(size_t)p];
    if (neighbour >= 0 && isEnabled() && host.document().moveMacro (slot, neighbour, direction > 0, lastGeneration))
    {
        rebuild();
        auto& grip = *grips[(size_t)slot];
        scrollToShow (rowsContainer.getLocalArea (&grip, grip.getLocalBounds()));
    }
    // Taken even when nothing moved, as at either end of the list, so the key does not travel on
    // to a parent component.
    return true;
}

void MacroPanel::ReorderGrip::focusGained (FocusChangeType cause)
{
    // Tab shows the ring and a click hides it; focus given by code leaves it as it was.
    if (cause != focusChangedDirectly)
        focusRing = cause == focusChangedByTabKey;
    repaint();
}

void MacroPanel::ReorderGrip::focusLost (FocusChangeType)
{
    focusRing = false;
    repaint();
}

void MacroPanel::ReorderGrip::paint (juce::Graphics& g)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    const float cx = w / 2.0f + 6.0f, cy = h / 2.0f;
    const bool dragging = getViewportIgnoreDragFlag();
    const bool hovered = isMouseOver();
    if (dragging || hovered || focusRing)
    {
        g.setColour (ui::colours::text.withAlpha ((juce::uint8) (dragging || focusRing ? 0x1f : 0x12)));
        g.fillRoundedRectangle (cx - 12.0f, cy - (h - 2.0f) / 2.0f, 24.0f, h - 2.0f, 5.0f);
    }
    g.setColour (focusRing || dragging ? ui::colours::accent
                                       : (hovered ? ui::colours::text : ui::colours::textSecondary));
    for (const float x : {cx - 2.5f, cx + 2.5f})
        for (const float y : {cy - 5.0f, cy, cy + 5.0f})
            g.fillEllipse (x - 1.25f, y - 1.25f, 2.5f, 2.5f);
}

//==============================================================================
int MacroPanel::dragRowTop (int slot) const
{
    return drag.savedTops[(size_t)slot];
}

juce::Rectangle<int> MacroPanel::floatingRowBounds() const
{
    const auto& row = *rows[(size_t)drag.slot];
    // Pointer to content coordinates: a pointer at 200 in a view scrolled by 50, holding the row
    // 20 below its top, gives 230. A row that started at the very top may rise at most 18 above
    // the content.
    int top = drag.last.y + viewport.getViewPositionY() - drag.grabOffset;
    if (dragRowTop (drag.slot) == 0)
        top = juce::jmax (top, -18);
    return {row.getX(), top, row.getWidth(), row.getHeight()};
}

// The position only decides whether the pointer is inside the viewport; the geometry comes from
// drag.last. Rows above are tested with the dragged row's top edge and rows below with its bottom
// edge, both limited to the visible part. Among rows above the first match in display order wins,
// among rows below the last.
MacroPanel::DropTarget MacroPanel::dropTargetAt (juce::Point<int> position) const
{
    if (!viewport.getLocalBounds().contains (position) || drag.slot < 0)
        return {};
    const auto& dragged = *rows[(size_t)drag.slot];
    const int top = drag.last.y + viewport.getViewPositionY() - drag.grabOffset;
    const int t = dragRowTop (drag.slot) == 0 ? juce::jmax (top, -18) : top;
    const int viewY = viewport.getViewPositionY();
    const int tClamped = juce::jmax (t, viewY);
    const int bottom = juce::jmin (t + dragged.getHeight(), viewY + viewport.getViewHeight());
    // The current target shifts the thresholds by 8 pixels, so a row does not flicker at the
    // boundary. With the dragged row at 91 and a row of height 87 at 0, the target is taken below
    // 44 and given up only from 52.
    const int ref = drag.target.valid ? dragRowTop (drag.target.slot) : dragRowTop (drag.slot);
    const int draggedTop = dragRowTop (drag.slot);
    DropTarget result;
    for (const int slot : displayOrder)
    {
        if (slot == drag.slot || !rows[(size_t)slot]->isVisible())
            continue;
        const int m = dragRowTop (slot);
        const int h = rows[(size_t)slot]->getHeight();
        const int half = juce::jmin (h, rowHeight) / 2;
        if (m < draggedTop)
        {
            if (tClamped < m + h - half + (m >= ref ? 8 : 0))
                return {slot, false, true};
        }
        else if (bottom > m + half - 8 + (m > ref ? 8 : 0))
            result = {slot, true, true};
    }
    return result;
}

void MacroPanel::updateDropTarget()
{
    const auto target = dropTargetAt (drag.last);
    // An invalid target is not skipped: the rows then have to slide back to their saved tops.
    if (target.valid && target == drag.target)
        return;
    drag.target = target;
    const int draggedTop = dragRowTop (drag.slot);
    const int draggedHeight = rows[(size_t)drag.slot]->getHeight();
    int destination = draggedTop;
    if (target.valid)
    {
        const int targetTop = dragRowTop (target.slot);
        // With tops 0, 91 and 182 and heights 87, 87 and 153, dropping the first row after the
        // last gives 182 + 153 - 87 = 248. The other two move up by 91 to 0 and 91, which leaves
        // the usual gap of 4.
        destination = target.after ? targetTop + rows[(size_t)target.slot]->getHeight() - draggedHeight : targetTop;
    }
    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto& row = *rows[(size_t)slot];
        if (!row.isVisible())
            continue;
        int top = dragRowTop (slot);
        if (slot == drag.slot)
            top = destination;
        else if (target.valid)
        {
            const int targetTop = dragRowTop (target.slot);
            const int low = juce::jmin (draggedTop, targetTop), high = juce::jmax (draggedTop, targetTop);
            if (top >= low && top <= high)
                top += (target.after ? -1 : 1) * (draggedHeight + rowGap);
        }
        const auto bounds = row.getBounds().withY (top);
        // Compared with where the row is already heading, so a repeated call does not restart its
        // animation.
        if (bounds != animator.getComponentDestination (&row))
            animator.animateComponent (&row, bounds, row.getAlpha(), animationMs, false, 1.0, 1.0);
    }
}

void MacroPanel::cancelReorder()
{
    if (!drag.active)
        return;
    if (drag.state == 2)
    {
        // Stopped without jumping to their ends; an animation left running would move the rows
        // away from the tops restored next.
        animator.cancelAllAnimations (false);
        for (int slot = 0; slot < slotCount; ++slot)
            if (rows[(size_t)slot]->isVisible())
                rows[(size_t)slot]->setTopLeftPosition (rows[(size_t)slot]->getX(), dragRowTop (slot));
        auto& row = *rows[(size_t)drag.slot];
        row.setAlpha (1.0f);
        row.setInterceptsMouseClicks (true, true);
    }
    if (drag.slot >= 0)
        grips[(size_t)drag.slot]->setViewportIgnoreDragFlag (false);
    drag.active = false;
    drag.state = 0;
    stopTimer();
    repaint (viewport.getBounds());
}

void MacroPanel::timerCallback()
{
    if (!drag.active)
    {
        stopTimer();
        return;
    }
    const auto source = juce::Desktop::getInstance().getMouseSource (drag.pointer);
    // Also ends a drag whose release never reached the grip, and one whose document has moved past
    // the generation the panel was built from, since its rows may no longer match.
    if (!isShowing() || !isEnabled() || source == nullptr || !source->isDragging() ||
        viewport.isCurrentlyScrollingOnDrag() || host.document().version.load() != lastGeneration)
    {
        cancelReorder();
        return;
    }
    if (drag.state == 0)
    {
        armReorder();
        return;
    }
    if (drag.state != 2)
        return;
    const bool animating = animator.isAnimating();
    if (viewport.getLocalBounds().contains (drag.last))
    {
        // Scrolls when the pointer is within 26 pixels of an edge, even if it is held still. The
        // target must follow, because the floating row's content position includes the scroll
        // offset.
        const bool scrolled = viewport.autoScroll (drag.last.x, drag.last.y, 26, 10);
        updateDropTarget();
        if (scrolled || animating)
            repaint (viewport.getBounds());
    }
    else
    {
        updateDropTarget();
        if (animating)
            repaint (viewport.getBounds());
    }
}

void MacroPanel::paintOverChildren (juce::Graphics& g)
{
    if (!drag.active || drag.state == 0)
        return;
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (viewport.getBounds());
    const auto toPanel = [this] (juce::Rectangle<int> content)
    {
        // Content top 182 in a viewport at y 34 scrolled by 100 is drawn at 116.
        return content.translated (viewport.getX() - viewport.getViewPositionX(),
                                   viewport.getY() - viewport.getViewPositionY());
    };
    auto& row = *rows[(size_t)drag.slot];
    if (drag.state == 1)
    {
        const auto r = toPanel (row.getBounds()).toFloat();
        g.setColour (ui::colours::accent.withAlpha ((juce::uint8)0xa6));
        g.drawRoundedRectangle (r.getX() + 5.75f, r.getY() + 2.75f, juce::jmax (0.0f, r.getWidth() - 11.5f),
                                juce::jmax (0.0f, r.getHeight() - 5.5f), 7.0f, 1.5f);
        return;
    }
    const auto floating = toPanel (floatingRowBounds());
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x38));
    g.fillRoundedRectangle ((float)floating.getX() + 4.0f, (float)floating.getY() + 4.0f,
                            (float)juce::jmax (0, floating.getWidth() - 8),
                            (float)juce::jmax (0, floating.getHeight() - 2), 7.0f);
    g.reduceClipRegion (floating);
    g.setOrigin (floating.getPosition());
    row.paintEntireComponent (g, true); // its own opacity is 0 while it floats
}
} // namespace tessivane
