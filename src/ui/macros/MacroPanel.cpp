/*
 * Keeps one row per macro slot in step with the document and lays the visible ones out in the
 * patch's order inside a scrolling container. A document change leads to a rebuild, which
 * refreshes the rows from one state snapshot and runs the layout only if something that affects it
 * changed. User edits go to the document and come back through a later rebuild. A row's visible
 * flag doubles as the record of which slots are taken, and the generation seen by the last rebuild
 * guards removals against a document that has moved on.
 */
#include "ui/macros/MacroPanel.h"

#include "model/PatchDocument.h"
#include "ui/facekit/MacroDrawing.h"
#include "ui/macros/MacroTargetRow.h"
#include "ui/velmor/DraggableDialog.h"
#include "ui/velmor/MakeFont.h"
#include "ui/velmor/Palette.h"

#include <algorithm>
#include <utility>

namespace tessivane
{
namespace
{
// Any one of targets, a name, a MIDI controller or a placement makes a slot count as used.
// Controller 0 is a real assignment; a negative number means none. The macro's value plays no
// part.
bool slotInUse (const Patch& patch, int slot)
{
    const auto& macro = patch.macros[(size_t)slot];
    return !macro.targets.empty() || macro.name.isNotEmpty() || patch.macroMidiCC[(size_t)slot] >= 0 ||
           patch.performancePlacement[(size_t)slot].has_value();
}

// The text names what a click will do, not the present state, and counts from one: slot 0 with its
// list shown reads "Hide parameters for Macro 1".
juce::String parameterListText (int slot, bool shown)
{
    return juce::String (shown ? "Hide" : "Show") + " parameters for Macro " + juce::String (slot + 1);
}
} // namespace

MacroPanel::MacroPanel (MacroPanelHost& owner)
    : host (owner)
{
    setComponentID ("macroPanel");
    setTitle ("Automation macros");

    // The viewport does not own the container, which is a member of the panel; passing true would
    // delete it twice.
    viewport.setViewedComponent (&rowsContainer, false);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (8);
    addAndMakeVisible (viewport);
    // Listening to nested children too is what brings clicks on knobs, labels and rows to mouseUp
    // below.
    rowsContainer.addMouseListener (this, true);

    addButton.setComponentID ("addMacro");
    addButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addButton.onClick = [this] { addMacro(); };
    collapseAllButton.setComponentID ("macroParameterLists");
    collapseAllButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    collapseAllButton.onClick = [this]
    {
        // The toggle state is set by resized and means that all lists are expanded, so a click
        // asks for the opposite.
        const bool expand = !collapseAllButton.getToggleState();
        for (int slot = 0; slot < slotCount; ++slot)
            if (!targetRows[(size_t)slot].empty())
                setParameterListShown (slot, expand);
        resized();
    };
    addChildComponent (collapseAllButton);

    const auto state = host.document().currentState();
    for (int slot = 0; slot < slotCount; ++slot)
    {
        // Slot order is just a starting value; the rebuild at the end of the constructor takes
        // over the patch's order.
        displayOrder[(size_t)slot] = slot;
        auto& row = rows[(size_t)slot];
        row = std::make_unique<MacroControl> (host, slot, *this);
        row->refresh (state);
        // Rows, grips and list buttons are added hidden. The rebuild decides which rows are shown,
        // and the layout does the same for the other two.
        rowsContainer.addChildComponent (*row);

        auto& grip = grips[(size_t)slot];
        grip = std::make_unique<ReorderGrip> (*this, slot);
        row->addChildComponent (*grip);

        auto& listButton = parameterListButtons[(size_t)slot];
        listButton.setComponentID ("macroParameterList" + juce::String (slot + 1));
        listButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        // The button flips its own state before onClick runs, so the handler only has to read the
        // new state and update the texts to it.
        listButton.setClickingTogglesState (true);
        setParameterListShown (slot, true);
        row->addChildComponent (listButton);
        listButton.onClick = [this, slot]
        {
            setParameterListShown (slot, parameterListButtons[(size_t)slot].getToggleState());
            resized();
        };

        row->removeButton.onClick = [this, slot] { requestMacroRemoval (slot); };
        row->onDoubleClick = [this, slot] { activateMacro (slot, true); };
        row->onRename = [this, slot] (const juce::String& text, std::uint64_t generation)
        {
            auto& document = host.document();
            // The document may leave the name as it was, so the names before and after are
            // compared. A real change keeps the row: clearing the name of a macro that has nothing
            // else would otherwise hide it at the next rebuild.
            const auto before = document.currentState().patch.macros[(size_t)slot].name;
            document.setMacroName (slot, text, generation);
            if (document.currentState().patch.macros[(size_t)slot].name != before)
                keepShown[(size_t)slot] = true;
        };
    }
    rowsContainer.addAndMakeVisible (addButton);
    // Registered before the first rebuild, so a change made while that rebuild runs still brings a
    // message.
    host.document().addChangeListener (this);
    rebuild();
}

MacroPanel::~MacroPanel()
{
    // Everything that could call back into the panel is stopped before any row is destroyed.
    stopTimer();
    cancelReorder();
    rowsContainer.removeMouseListener (this);
    host.document().removeChangeListener (this);
    animator.cancelAllAnimations (false);
    // Target rows go before the macro rows they are laid out in.
    for (auto& list : targetRows)
        list.clear();
    for (auto& row : rows)
        row.reset();
}

int MacroPanel::shownRowCount() const
{
    // Counts each row's own visible flag, not whether it is on screen, so the result also holds
    // while the panel is hidden.
    int count = 0;
    for (const auto& row : rows)
        count += row->isVisible() ? 1 : 0;
    return count;
}

void MacroPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // A learn that starts or stops changes no document state, only a knob's badge.
    const auto badgeStale = [this]
    {
        return std::any_of (rows.begin(), rows.end(),
                            [] (const auto& row)
                            { return row->isVisible() && row->knob.midiLearnActive != row->learnBadgeShown(); });
    };
    if (host.document().changeCount.load() == lastChangeCount && !badgeStale())
        return;
    // A panel its window hides (the side panel closed) shows nothing of the change: a host's
    // automation of a macro costs it nothing until it is shown again.
    if (getParentComponent() != nullptr && !isVisible())
    {
        // visibilityChanged picks this flag up and does one rebuild, however many changes came in
        // meanwhile. A panel without a parent does not get here and rebuilds at once.
        rebuildWhenShown = true;
        return;
    }
    rebuild();
}

void MacroPanel::rebuild()
{
    auto& document = host.document();
    // The counter is read before the state. A change that lands in between leaves the stored count
    // behind, which costs one extra rebuild; the other order could miss it.
    lastChangeCount = document.changeCount.load();
    const auto generation = document.version.load();
    // A new generation ends a running reorder and drops the rows that were open without content,
    // since both belong to the earlier one.
    if (generation != lastGeneration)
    {
        cancelReorder();
        keepShown.fill (false);
    }
    lastGeneration = generation;

    const auto state = document.currentState();
    const auto& patch = state.patch;
    bool changed = false;
    for (int slot = 0; slot < slotCount; ++slot)
        if (displayOrder[(size_t)slot] != patch.macroOrder[(size_t)slot])
        {
            displayOrder[(size_t)slot] = patch.macroOrder[(size_t)slot];
            changed = true;
        }

    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto& row = *rows[(size_t)slot];
        bool shown = false;
        if (slotInUse (patch, slot))
        {
            // Once a slot has content the flag is no longer needed. If the content goes later, the
            // row goes too, unless the flag is set again or the patch names this slot as its
            // initial empty macro.
            keepShown[(size_t)slot] = false;
            shown = true;
        }
        else
            shown = keepShown[(size_t)slot] || patch.initialEmptyMacro == slot;
        if (row.isVisible() != shown)
        {
            row.setVisible (shown);
            changed = true;
        }
        // Hidden rows are refreshed as well, so a row that appears later does not start with old
        // content.
        row.refresh (state);
        const auto& macro = patch.macros[(size_t)slot];
        grips[(size_t)slot]->setTitle ("Reorder " + macroDisplayName (macro, slot));
        // Dragging a knob that has targets must turn it and not scroll the list; a knob without
        // targets leaves the drag to the viewport.
        row.knob.setViewportIgnoreDragFlag (!macro.targets.empty());

        auto& list = targetRows[(size_t)slot];
        if (list.size() != macro.targets.size())
        {
            // Growing the list adds null entries, and the layout and click code skip any that are
            // null.
            list.resize (macro.targets.size());
            changed = true;
        }
        // The call stands on the left of || because it has to run for each slot; with the operands
        // swapped, an earlier change would skip it.
        changed = syncTargetRows (slot, state) || changed;
    }

    // The layout ends a reorder, so it runs only for changes that affect it. Otherwise a drag in
    // progress goes on and just has its area repainted.
    if (changed)
        resized();
    else if (drag.active && drag.state == 2)
        repaint (viewport.getBounds());
}

bool MacroPanel::targetRowsShown (int slot) const
{
    return parameterListButtons[(size_t)slot].getToggleState();
}

int MacroPanel::rowHeightFor (int slot) const
{
    int count = 0;
    for (const auto& target : targetRows[(size_t)slot])
        count += target != nullptr ? 1 : 0;
    // Target rows start at 83, so 90 leaves 7 pixels below the last one. Null entries take no
    // space, and a collapsed list falls back to the plain row height.
    if (count > 0 && targetRowsShown (slot))
        return 90 + targetRowHeight * count;
    return rowHeight;
}

void MacroPanel::resized()
{
    // The rows get new bounds below, which a running reorder would work against.
    cancelReorder();
    const int w = getWidth();

    bool anyList = false, allExpanded = true;
    for (int slot = 0; slot < slotCount; ++slot)
        if (std::any_of (targetRows[(size_t)slot].begin(), targetRows[(size_t)slot].end(),
                         [] (const auto& row) { return row != nullptr; }))
        {
            anyList = true;
            allExpanded = allExpanded && targetRowsShown (slot);
        }
    // With no lists at all the loop leaves allExpanded true, so anyList is needed here to make it
    // false.
    allExpanded = anyList && allExpanded;
    if (collapseAllButton.isVisible() != anyList)
    {
        // paint ends the title at this button when it is visible, so the header has to be drawn
        // again.
        collapseAllButton.setVisible (anyList);
        repaint();
    }
    // Sent without notification, as a notified change would run the click handler.
    collapseAllButton.setToggleState (allExpanded, juce::dontSendNotification);
    const juce::String text = allExpanded ? "Collapse all" : "Expand all";
    if (collapseAllButton.getButtonText() != text)
    {
        collapseAllButton.setButtonText (text);
        repaint();
    }
    const auto tip = juce::String (allExpanded ? "Collapse" : "Expand") + " all macro parameter lists";
    collapseAllButton.setTitle (tip);
    collapseAllButton.setTooltip (tip);
    // At a width of 300 the button spans 188 to 284, leaving the 16 pixel margin the title has on
    // the left.
    collapseAllButton.setBounds (w - 112, 8, 96, 22);

    viewport.setBounds (0, viewportTop, w, juce::jmax (0, getHeight() - viewportTop));

    const int shown = shownRowCount();
    const bool addShown = shown < slotCount;
    int contentHeight = 0;
    for (int slot = 0; slot < slotCount; ++slot)
        if (rows[(size_t)slot]->isVisible())
            contentHeight += rowHeightFor (slot) + rowGap;
    // Each visible row has added a gap. The add button fills the space after the last one; without
    // it that gap is taken off. Two collapsed rows and the button need three row heights and two
    // gaps.
    contentHeight += addShown ? rowHeight : -rowGap;
    contentHeight = juce::jmax (0, contentHeight);
    // The bar's width is taken off before the rows are placed, so they do not reach under it.
    // Content height does not depend on width, so one pass is enough.
    const int scrollBar = viewport.getHeight() < contentHeight ? viewport.getScrollBarThickness() : 0;
    const int rowWidth = juce::jmax (0, w - scrollBar);
    rowsContainer.setSize (rowWidth, contentHeight);

    int y = 0;
    for (const int slot : displayOrder)
    {
        auto& row = *rows[(size_t)slot];
        if (!row.isVisible())
            continue;
        const int height = rowHeightFor (slot);
        // Must come before the buttons are placed: the list button and the grip take their
        // positions from the value label and remove button, which the row arranges when it is
        // resized.
        row.setBounds (0, y, rowWidth, height);
        const auto& list = targetRows[(size_t)slot];
        const bool hasTargets = std::any_of (list.begin(), list.end(), [] (const auto& r) { return r != nullptr; });
        auto& listButton = parameterListButtons[(size_t)slot];
        listButton.setVisible (hasTargets);
        listButton.setBounds (rowWidth - 44, row.valueLabel.getBottom() - 22, 32, 22);
        auto& grip = *grips[(size_t)slot];
        grip.setBounds (row.removeButton.getX() - 46, row.removeButton.getY(), 42, row.removeButton.getHeight());
        // A single row has nothing to be reordered with.
        grip.setVisible (shown >= 2 && isEnabled());
        // Counts only the entries that exist, which keeps the rows closed up and in line with
        // rowHeightFor.
        int k = 0;
        for (auto& target : list)
        {
            if (target == nullptr)
                continue;
            target->setBounds (12, 83 + targetRowHeight * k, rowWidth - 24, targetRowHeight);
            target->setVisible (targetRowsShown (slot));
            ++k;
        }
        y += height + rowGap;
    }
    addButton.setVisible (addShown);
    // y is now just past the gap after the last visible row, or 0 if there is none.
    addButton.setBounds (5, y + 2, juce::jmax (0, w - scrollBar - 10), 83);
}

void MacroPanel::paint (juce::Graphics& g)
{
    g.fillAll (ui::colours::surface);
    if (getHeight() > 0)
    {
        g.setColour (ui::colours::outline);
        g.fillRect (0, 0, 1, getHeight());
    }
    // The title stops 8 pixels short of the button: at a width of 300 it ends at 180. Without the
    // button it runs to the right margin.
    const int right = collapseAllButton.isVisible() ? collapseAllButton.getX() - 8 : getWidth() - 16;
    g.setColour (ui::colours::text);
    g.setFont (ui::makeFont (getLookAndFeel(), juce::Font::bold, 15.0f));
    g.drawText ("MACROS", juce::Rectangle<int> (16, 10, juce::jmax (0, right - 16), 19),
                juce::Justification::centredLeft, true);
}

void MacroPanel::RowsContainer::paint (juce::Graphics& g)
{
    // The outline is drawn only in the drag state that rebuild repaints for. A component paints
    // before its children, so it lies behind the rows.
    if (!panel.drag.active || panel.drag.state != 2)
        return;
    const auto r = panel.rows[(size_t)panel.drag.slot]->getBounds().toFloat();
    g.setColour (ui::colours::textSecondary.withAlpha ((juce::uint8)0xa6));
    fillSoftRoundedRectangle (g, juce::PathStrokeType (1.25f), {r.getX() + 5.75f, r.getY() + 2.75f},
                              {juce::jmax (0.0f, r.getWidth() - 11.5f), juce::jmax (0.0f, r.getHeight() - 5.5f)}, 7.0f,
                              5.0f, 4.0f);
}

void MacroPanel::addMacro()
{
    // Brings row visibility up to date first, so a slot the document has just started to use is
    // not taken for a free one.
    rebuild();
    int slot = -1;
    // Takes the lowest hidden slot: with 0, 1 and 3 shown, slot 2. If all are shown, slot stays -1
    // and nothing is added.
    for (int s = 0; s < slotCount && slot < 0; ++s)
        if (!rows[(size_t)s]->isVisible())
            slot = s;
    if (slot < 0)
        return;
    // Read now, because moving the focus to the grip below takes the highlight from the add
    // button.
    const bool fromKeyboard = addButton.showsKeyboardHighlight();
    // Nothing is written to the document; this flag alone shows the empty row until the slot gets
    // content.
    keepShown[(size_t)slot] = true;
    rebuild();
    scrollToShow (rows[(size_t)slot]->getBounds());
    auto& grip = *grips[(size_t)slot];
    // The grip is hidden while there is only one row, and the focus then stays where it was.
    if (grip.isShowing())
    {
        grip.grabKeyboardFocus();
        grip.focusRing = fromKeyboard;
        grip.repaint();
    }
}

void MacroPanel::scrollToShow (juce::Rectangle<int> area)
{
    const int viewY = viewport.getViewPositionY();
    const int height = viewport.getViewHeight();
    // Scrolls no further than needed. With the view at 100 and 200 high, an area from 350 to 400
    // moves it to 200, and one from 40 to 90 moves it to 40. If the area is taller than the view,
    // its top wins.
    viewport.setViewPosition (viewport.getViewPositionX(),
                              juce::jmin (juce::jmax (viewY, area.getBottom() - height), area.getY()));
}

void MacroPanel::requestMacroRemoval (int slot)
{
    auto& row = *rows[(size_t)slot];
    // If the document has moved past the generation last drawn, the clicked row may stand for
    // something else, so the click is dropped.
    if (!row.removeButton.isEnabled() || !row.isVisible() || host.document().version.load() != lastGeneration)
        return;
    const auto targets = host.document().currentState().patch.macros[(size_t)slot].targets;
    // A macro without targets is removed at once; one with targets goes through onRemoveRequested,
    // and without a handler it stays.
    if (targets.empty())
    {
        removeMacroSlot (slot);
        return;
    }
    if (!onRemoveRequested)
        return;
    // The callback may run after the panel is gone or the document has changed. It therefore
    // checks again and does nothing if, say, a target was added in the meantime.
    juce::WeakReference<MacroPanel> weak (this);
    const auto generation = lastGeneration;
    onRemoveRequested (slot, (int)targets.size(),
                       [weak, slot, generation, targets]
                       {
                           auto* panel = weak.get();
                           if (panel == nullptr || !panel->isEnabled() ||
                               panel->host.document().version.load() != generation ||
                               panel->host.document().currentState().patch.macros[(size_t)slot].targets != targets)
                               return;
                           panel->removeMacroSlot (slot);
                       });
}

void MacroPanel::removeMacroSlot (int slot)
{
    auto& row = *rows[(size_t)slot];
    // True discards the typed text, so closing the editor does not rename the macro that is about
    // to go.
    row.nameLabel.hideEditor (true);
    row.endInteraction();
    if (host.isLearningMacro (slot))
    {
        host.cancelLearn();
        // Ending a learn changes no document state, so listeners have to be told here to update
        // their badges.
        host.document().sendChangeMessage();
    }
    keepShown[(size_t)slot] = false;
    auto& document = host.document();
    {
        // Held from the check to the removal, so both see the same patch.
        const juce::ScopedLock sl (document.getLock());
        const auto patch = document.currentState().patch;
        // A row that was only kept open, with default appearance, has nothing to remove, and the
        // document is left untouched.
        if (slot >= 0 && slot < slotCount &&
            (patch.initialEmptyMacro == slot || slotInUse (patch, slot) ||
             !(patch.macroAppearance[(size_t)slot] == PerformanceAppearance{})))
            document.removeMacro (slot);
    }
    // The next macro to use this slot starts with its list expanded.
    setParameterListShown (slot, true);
    rebuild();
}

void MacroPanel::setParameterListShown (int slot, bool shown)
{
    auto& button = parameterListButtons[(size_t)slot];
    // Does not notify and does no layout, so the caller has to follow with resized or a rebuild.
    button.setToggleState (shown, juce::dontSendNotification);
    button.setTitle (parameterListText (slot, shown));
    button.setTooltip (parameterListText (slot, shown));
}

void MacroPanel::activateMacro (int slot, bool strong)
{
    if (!onTargetActivated)
        return;
    // Targets are read from the document at the time of the click, not from the row. A double
    // click on a row passes strong as true, a single click false.
    const auto targets = host.document().currentState().patch.macros[(size_t)slot].targets;
    if (!targets.empty())
        onTargetActivated (targets, strong);
}

void MacroPanel::mouseUp (const juce::MouseEvent& e)
{
    // Only a plain left click without a drag selects anything, so turning a knob does not activate
    // its target.
    if (e.mods.isRightButtonDown() || e.mods.isCtrlDown() || !e.mods.isLeftButtonDown() ||
        e.mouseWasDraggedSinceMouseDown() || !isEnabled())
        return;
    // Events arrive through the container's listener, so the component that was really clicked is
    // looked up. Target rows are tried first because they lie within macro rows.
    auto* origin = e.originalComponent;
    for (auto& list : targetRows)
        for (auto& target : list)
            if (target != nullptr && (origin == target.get() || origin == &target->knob || target->isLabel (origin)))
            {
                if (target->getLocalBounds().contains (e.getEventRelativeTo (target.get()).getPosition()))
                    target->activate (false);
                return;
            }
    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto& row = *rows[(size_t)slot];
        if (origin != &row && !row.isParentOf (origin))
            continue;
        // These controls have actions of their own, and a click on them must not activate the
        // macro as well.
        if (origin == &row.removeButton || origin == &parameterListButtons[(size_t)slot] ||
            origin == grips[(size_t)slot].get() || row.removeButton.isParentOf (origin))
            return;
        // What is left of a target row, such as its other child components, does not count as a
        // click on the macro.
        for (auto& target : targetRows[(size_t)slot])
            if (target != nullptr && (origin == target.get() || target->isParentOf (origin)))
                return;
        const auto p = e.getEventRelativeTo (&row).getPosition();
        // Only the head of the row responds; the space further down belongs to the target list.
        if (row.getLocalBounds().contains (p) && p.y < rowHeight)
            activateMacro (slot, false);
        return;
    }
}

void MacroPanel::visibilityChanged()
{
    if (isVisible())
    {
        // The flag is cleared before the rebuild, and without a pending change showing the panel
        // costs nothing.
        if (std::exchange (rebuildWhenShown, false))
            rebuild();
        return;
    }
    cancelReorder();
    if (openPicker != nullptr)
        openPicker->close();
}

void MacroPanel::enablementChanged()
{
    if (!isEnabled() && openPicker != nullptr)
        openPicker->close();
    // Grip visibility depends on the enabled state and is set in the layout.
    resized();
    repaint();
}

//==============================================================================
MacroPanel::AddMacroButton::AddMacroButton()
    : MacroPanelButton<juce::Button> ("Add macro")
{
}

void MacroPanel::AddMacroButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const juce::Rectangle<float> r (0.75f, 0.75f, juce::jmax (0.0f, getWidth() - 1.5f),
                                    juce::jmax (0.0f, getHeight() - 1.5f));
    const bool enabled = isEnabled();
    const bool active = enabled && (highlighted || down || showsKeyboardHighlight());
    if (active)
    {
        // The fill is about 12 percent opaque while pressed and 6 percent for hover or keyboard
        // highlight.
        g.setColour (ui::colours::accent.withAlpha ((juce::uint8) (down ? 0x1f : 0x0f)));
        g.fillRoundedRectangle (r, 7.0f);
    }
    const auto stroke = active ? ui::colours::accent : ui::colours::textSecondary;
    g.setColour (stroke.withAlpha ((juce::uint8) (enabled ? 0xa6 : 0x4c)));
    fillSoftRoundedRectangle (g, juce::PathStrokeType (1.25f), r.getPosition(), {r.getWidth(), r.getHeight()}, 7.0f,
                              5.0f, 4.0f);
    g.setColour (stroke.withMultipliedAlpha (enabled ? 1.0f : 0.4f));
    // The inset is added back to find the true centre: a width of 100 gives 98.5 / 2 + 0.75 = 50.
    const float cx = r.getWidth() / 2.0f + 0.75f, cy = r.getHeight() / 2.0f + 0.75f;
    g.fillRect (juce::Rectangle<float> (12.0f, 2.0f).withCentre ({cx, cy}));
    g.fillRect (juce::Rectangle<float> (2.0f, 12.0f).withCentre ({cx, cy}));
}

MacroPanel::ParameterListButton::ParameterListButton() = default;

void MacroPanel::ParameterListButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const juce::Rectangle<float> r (1.0f, 1.0f, juce::jmax (0.0f, getWidth() - 2.0f),
                                    juce::jmax (0.0f, getHeight() - 2.0f));
    const bool active = highlighted || down || showsKeyboardHighlight();
    const bool hasText = getButtonText().isNotEmpty();
    const bool enabled = isEnabled();
    // Without a text the idle button is just its chevron; the background appears on hover, press
    // or keyboard highlight.
    if (hasText || active)
    {
        g.setColour (active ? ui::colours::outline
                            : ui::colours::background.interpolatedWith (ui::colours::surface, 0.5f));
        g.fillRoundedRectangle (r, 4.0f);
        if (hasText)
        {
            g.setColour ((showsKeyboardHighlight() ? ui::colours::accent : ui::colours::outline)
                             .withMultipliedAlpha (enabled ? 1.0f : 0.5f));
            g.drawRoundedRectangle (r.reduced (0.5f), 4.0f, 1.0f);
        }
    }
    // Leaves 8 pixels of padding on each side. With a text and a width of 96, m is 78, the chevron
    // is centred at 82 and the text gets 64 pixels from 9 to 73.
    const float m = juce::jmax (0.0f, r.getWidth() - 16.0f);
    const float chevronWidth = juce::jmin (m, 10.0f);
    auto centre = r.getCentre();
    if (hasText)
        centre = {9.0f + m - chevronWidth + chevronWidth / 2.0f, 1.0f + r.getHeight() / 2.0f};
    // y grows downwards, so the negative value puts the tip at the top: the chevron points up when
    // toggled on and down when off.
    const float d = getToggleState() ? -2.5f : 2.5f;
    juce::Path chevron;
    chevron.startNewSubPath (centre.x - 5.0f, centre.y - d);
    chevron.lineTo (centre.x, centre.y + d);
    chevron.lineTo (centre.x + 5.0f, centre.y - d);
    g.setColour ((active ? ui::colours::text : ui::colours::textSecondary).withMultipliedAlpha (enabled ? 1.0f : 0.4f));
    g.strokePath (chevron, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    if (hasText)
    {
        g.setFont (juce::Font (12.0f));
        g.drawText (getButtonText(),
                    juce::Rectangle<float> (9.0f, 1.0f, juce::jmax (0.0f, m - chevronWidth - 4.0f), r.getHeight()),
                    juce::Justification::centredLeft, false);
    }
}
} // namespace tessivane
