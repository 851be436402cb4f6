/*
 * Keeps the value list of one macro target in the single member list: half-open ranges of whole
 * numbers for a discrete parameter, or individually ticked numbers for a continuous one, plus the
 * mode that switches the list on or off. A control's callback edits list first, refreshControls
 * then makes the controls follow it, and onChange finally receives the whole list. The list box
 * asks the picker for its rows and reuses their components, so row callbacks hold the value they
 * stand for and not a row index. While the mode is anything but switchedOn, a cover in front of
 * the controls catches clicks and shows a timed hint.
 */
#include "ui/macros/MacroValueListPicker.h"

#include "model/PatchValidation.h"
#include "ui/velmor/MakeFont.h"
#include "ui/velmor/MenuDrawable.h"
#include "ui/velmor/Palette.h"

#include <cmath>

namespace tessivane
{
namespace
{
// The list box, the preferred height and the scrolling arithmetic all use this height, so they
// have to change together.
constexpr int rowHeight = 26;

// Decides which half of the list is in use: selectedRanges when true, numbers when false.
bool isDiscreteParameter (const Parameter& p)
{
    return p.integer || !p.choices.isEmpty();
}

// The plain value of a range end: exact at the ends, the catalogue's conversion between them.
float plainAt (const Parameter& p, float x)
{
    if (x == 0.0f)
        return p.minimum;
    if (x == 1.0f)
        return p.maximum;
    return p.toPlainValue (x);
}
} // namespace

// Static because the constructor needs it for the base class, before parameter and valueEnd exist.
// It therefore repeats the count from the constructor, and the two must stay in step.
int MacroValueListPicker::preferredHeight (const Parameter& p)
{
    if (!isDiscreteParameter (p))
        return 282;
    const int first = (int)p.minimum;
    // The jmax keeps the count at zero or more when the maximum lies below the minimum.
    const int n = juce::jmax ((int)p.maximum + 1, first) - first;
    // At most ten rows are shown without scrolling. Values 0 to 3 give 92 + 4 * 26 = 196, and 0 to
    // 127 give 92 + 260 = 352. From 1000 values on, 34 more pixels hold the search field (28) and
    // the gap under it (6) from layoutContent.
    return 92 + rowHeight * juce::jmin (n, 10) + (n >= 1000 ? 34 : 0);
}

MacroValueListPicker::MacroValueListPicker (const Parameter& parameterToEdit, const MacroTarget& target,
                                            juce::LookAndFeel& lookAndFeel,
                                            std::function<void (const MacroValueList&)> onListChange)
    : ui::DraggableDialog ("macroValueListPicker", "Edit " + parameterToEdit.name + " Values", 286,
                           preferredHeight (parameterToEdit), {.dark = true})
    , parameter (parameterToEdit)
    , discrete (isDiscreteParameter (parameterToEdit))
    , onChange (std::move (onListChange))
    , rowFont (ui::makeFont (lookAndFeel, juce::Font::plain, 14.0f))
{
    setLookAndFeel (&lookAndFeel);
    // The values form the half-open span from valueFirst to valueEnd, so 0 to 127 is stored as 0
    // and 128. A continuous parameter leaves both at 0, which makes discreteCount() zero.
    if (discrete)
    {
        valueFirst = (int)parameter.minimum;
        valueEnd = juce::jmax ((int)parameter.maximum + 1, valueFirst);
    }
    enableCloseButton ("Close");
    closeButton.setComponentID ("closeMacroValues");
    closeButton.setName ("Close");
    closeButton.setTitle ("Close");
    setWantsKeyboardFocus (true);

    listModeButton.setComponentID ("macroValueListMode");
    listModeButton.setButtonText ("Off");
    listModeButton.setClickingTogglesState (true);
    // The click toggles the button by itself, but list.mode is what counts: refreshControls sets
    // the toggle state again from it. A target that had no list yet (noList) goes to switchedOn
    // with the first click.
    listModeButton.onClick = [this]
    {
        list.mode = list.mode == MacroValueList::switchedOn ? MacroValueList::switchedOff : MacroValueList::switchedOn;
        changed();
    };
    addAndMakeVisible (listModeButton);

    emptyLabel.setText ("No values selected. Using range.", juce::dontSendNotification);
    emptyLabel.setFont (juce::Font (12.0f));
    emptyLabel.setColour (juce::Label::textColourId, ui::colours::textSecondary);
    emptyLabel.setJustificationType (juce::Justification::centredLeft);
    emptyLabel.setInterceptsMouseClicks (false, false);
    addChildComponent (emptyLabel);

    listBox.setComponentID ("macroValueList");
    listBox.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    listBox.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, ui::colours::textMuted);
    if (auto* viewport = listBox.getViewport())
        viewport->setScrollBarThickness (6);
    listBox.setRowHeight (rowHeight);
    listBox.setModel (this);
    addAndMakeVisible (listBox);

    selectAllButton.setComponentID ("selectAllMacroValues");
    selectNoneButton.setComponentID ("selectNoMacroValues");
    selectAllButton.onClick = [this]
    {
        if (list.mode != MacroValueList::switchedOn)
            return;
        // Adding the whole span merges with ranges that are already selected, so nothing has to be
        // cleared first.
        if (discrete)
            list.selectedRanges.addRange ({valueFirst, valueEnd});
        else
            for (auto& entry : list.numbers)
                entry.selected = true;
        // The rows read their tick from list only in refreshComponentForRow, so the list box must
        // refresh them after a change made outside a row.
        listBox.updateContent();
        changed();
    };
    selectNoneButton.onClick = [this]
    {
        if (list.mode != MacroValueList::switchedOn)
            return;
        if (discrete)
            list.selectedRanges.clear();
        else
            for (auto& entry : list.numbers)
                entry.selected = false;
        listBox.updateContent();
        changed();
    };
    addAndMakeVisible (selectAllButton);
    addAndMakeVisible (selectNoneButton);
    if (!discrete)
    {
        addButton.setComponentID ("addMacroValue");
        addButton.setTitle ("Add value");
        addButton.setTooltip ("Add value");
        addButton.onClick = [this] { addCustomValue(); };
        addAndMakeVisible (addButton);
    }

    // Short discrete lists need no field. There valueField is never made visible, and
    // layoutContent relies on that to leave it out.
    if (!discrete || discreteCount() >= 1000)
    {
        valueField.setComponentID ("macroValueEntry");
        valueField.setFont (rowFont);
        valueField.setIndents (8, 5);
        valueField.backgroundColour = ui::colours::surface;
        valueField.outlineColour = ui::colours::outline;
        valueField.focusedOutlineColour = ui::colours::accent.withAlpha ((juce::uint8)0xb2);
        valueField.setColour (juce::TextEditor::textColourId, ui::colours::text);
        valueField.setColour (juce::TextEditor::highlightColourId, ui::colours::accent.withAlpha ((juce::uint8)0x40));
        valueField.setColour (juce::TextEditor::highlightedTextColourId, ui::colours::text);
        valueField.setColour (juce::CaretComponent::caretColourId, ui::colours::text);
        for (auto id : {juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                        juce::TextEditor::focusedOutlineColourId})
            valueField.setColour (id, juce::Colours::transparentBlack);
        valueField.setTitle (discrete ? "Go to value" : "Add a value");
        valueField.placeholderColour = ui::colours::textSecondary;
        valueField.hidePlaceholderWhenFocused = !discrete;
        if (discrete)
            valueField.placeholderText = "Go to value";
        valueField.onEscapeKey = [this] { close(); };
        // The add button is enabled only while the typed text would be accepted, so this is
        // checked again at each text change.
        valueField.onTextChange = [this] { refreshControls(); };
        valueField.onReturnKey = [this]
        {
            if (discrete)
                goToTypedValue();
            else
                addCustomValue();
        };
        addAndMakeVisible (valueField);
    }
    // Later children lie in front, so the cover is added after the controls it blocks and the hint
    // after the cover. The mode button sits in the title bar outside the cover and can still be
    // clicked.
    addChildComponent (disabledControls);
    addChildComponent (enableHint);

    // The list must be filled before the row count and the control states are taken from it.
    // Values preselected here don't reach onChange until the user makes a first change.
    loadTarget (target);
    listBox.updateContent();
    refreshControls();
}

MacroValueListPicker::~MacroValueListPicker()
{
    stopTimer();
    // The list box outlives this destructor's body, so it is detached from its model here and
    // can't call back into a picker that is being destroyed.
    listBox.setModel (nullptr);
    // The look and feel belongs to the caller, and JUCE expects components to let go of it before
    // it is deleted.
    setLookAndFeel (nullptr);
}

// Replaces the list with the target's own, or preselects values from the target's range when it
// has never had one. It only fills list; as in the constructor, updateContent and refreshControls
// have to follow for the change to show.
void MacroValueListPicker::loadTarget (const MacroTarget& target)
{
    list = target.values;
    // A list that has been switched on or off stays as it is even when empty, so a deliberate
    // Select None isn't filled again from the range.
    if (!list.isEmpty() || list.mode != MacroValueList::noList)
        return;
    // The range may run downwards, so its ends are put in order before the conversion.
    const float lower = plainAt (parameter, std::min (target.range.first, target.range.second));
    const float upper = plainAt (parameter, std::max (target.range.first, target.range.second));
    if (discrete)
    {
        // Rounded ends are limited to the existing values. Plain ends of 2.4 and 5.6 give 2 and 6,
        // stored as {2, 7}. When the parameter has no values, to ends up below from and nothing is
        // added.
        const int from = juce::jmax (valueFirst, (int)std::round (lower));
        const int to = juce::jmin (valueEnd - 1, (int)std::round (upper));
        if (from <= to)
            list.selectedRanges.addRange ({from, to + 1});
        return;
    }
    // The lower end goes first because addCustomValue expects ascending numbers. A range without
    // width gives one entry, since rows are found by their number and duplicates would be edited
    // together.
    list.numbers.push_back ({lower, true});
    if (upper != lower)
        list.numbers.push_back ({upper, true});
}

// Gives the typed value if it may join the list, and nothing when the list is full, the text can't
// be parsed, the value is outside the parameter's limits or it is already listed. The add button
// and addCustomValue both ask here, so they accept the same input.
std::optional<float> MacroValueListPicker::parseNewValue() const
{
    if ((int)list.numbers.size() >= maximumValues)
        return std::nullopt;
    const auto value = parameter.parseValue (valueField.getText());
    if (!value || *value < parameter.minimum || *value > parameter.maximum)
        return std::nullopt;
    for (const auto& entry : list.numbers)
        if (entry.number == *value)
            return std::nullopt;
    return value;
}

// Brings the controls in line with list without calling onChange, which makes it usable for
// loading and typing as well as for edits. It doesn't refresh the rows; callers that add, remove
// or tick entries in bulk call listBox.updateContent() themselves.
void MacroValueListPicker::refreshControls()
{
    const bool on = list.mode == MacroValueList::switchedOn;
    listModeButton.setToggleState (on, juce::dontSendNotification);
    listModeButton.setButtonText (on ? "On" : "Off");
    const juce::String modeTip = on ? "Bypass value list" : "Enable value list";
    listModeButton.setTitle (modeTip);
    listModeButton.setTooltip (modeTip);
    disabledControls.setVisible (!on);
    // Switching the list on makes the hint pointless, so it ends at once and doesn't wait for the
    // timer.
    if (on && isTimerRunning())
    {
        stopTimer();
        enableHint.setVisible (false);
        listModeButton.hintHighlight = false;
        listModeButton.repaint();
    }
    listBox.setEnabled (on);
    listBox.setAlpha (on ? 1.0f : 0.45f);
    selectAllButton.setEnabled (on);
    selectNoneButton.setEnabled (on);
    // At 128 numbers the field is disabled and its placeholder gives the reason. Removing a number
    // enables it again through the same check.
    const bool full = (int)list.numbers.size() >= maximumValues;
    valueField.setEnabled (on && !full);
    valueField.setAlpha (on ? 1.0f : 0.45f);
    if (!discrete)
    {
        valueField.placeholderText = full ? "128 values maximum" : "Add a value";
        addButton.setEnabled (on && parseNewValue().has_value());
    }
    // Listed numbers that are all unticked count as nothing selected, just like an empty list.
    const bool nothingSelected =
        list.selectedRanges.isEmpty() &&
        std::none_of (list.numbers.begin(), list.numbers.end(), [] (const auto& e) { return e.selected; });
    const bool showEmpty = on && nothingSelected;
    // The label takes its height from the list box, so the layout has to run again, but only when
    // the label appears or disappears.
    if (emptyLabel.isVisible() != showEmpty)
    {
        emptyLabel.setVisible (showEmpty);
        resized();
    }
    repaint();
}

// The last step of an edit: the controls already match the list when onChange is called.
void MacroValueListPicker::changed()
{
    refreshControls();
    if (onChange)
        onChange (list);
}

void MacroValueListPicker::addCustomValue()
{
    if (list.mode != MacroValueList::switchedOn)
        return;
    const auto value = parseNewValue();
    if (!value)
        return;
    // Finds the first entry that isn't smaller, which keeps the numbers ascending: adding 4 to 1,
    // 3, 5 inserts before the 5, as row 2. An equal entry can't turn up because parseNewValue has
    // refused it.
    const auto position =
        std::find_if (list.numbers.begin(), list.numbers.end(), [&] (const auto& e) { return !(e.number < *value); });
    // Taken before the insertion, which invalidates the iterator.
    const int row = (int)std::distance (list.numbers.begin(), position);
    list.numbers.insert (position, {*value, true});
    valueField.clear();
    // The order matters: the list box must know the new row before it can scroll to it, and
    // refreshControls may hide the empty label and so change the list's height. That is why
    // changed() isn't used here.
    listBox.updateContent();
    refreshControls();
    scrollRowOnScreen (row);
    if (onChange)
        onChange (list);
}

// Scrolls to the typed value without selecting it. With a first value of -64, typing 0 leads to
// row 64; text that can't be parsed or a value outside the list does nothing.
void MacroValueListPicker::goToTypedValue()
{
    const auto value = parameter.parseValue (valueField.getText());
    if (!value || *value < (float)valueFirst || *value > (float)(valueEnd - 1))
        return;
    scrollRowOnScreen ((int)std::round (*value) - valueFirst);
}

// Scrolls only when the row isn't already well inside the view. A row above the view is left to
// the list box, while one at or below the last full row is placed at the bottom by a computed
// position.
void MacroValueListPicker::scrollRowOnScreen (int row)
{
    const int top = listBox.getRowContainingPosition (0, 0);
    const int visibleRows = juce::jmax (1, listBox.getHeight() / rowHeight);
    const auto* viewport = listBox.getViewport();
    // Rounds up so that a row cut off at the top doesn't count as visible: a view position of 30
    // gives (30 + 25) / 26 = 2, as row 1 starts at 26.
    const int firstFull = viewport != nullptr ? (viewport->getViewPositionY() + rowHeight - 1) / rowHeight : top;
    const int lastFull = firstFull + visibleRows - 1;
    if (row < firstFull)
        listBox.scrollToEnsureRowIsOnscreen (row);
    else if (row >= lastFull)
        listBox.setVerticalPosition (juce::jlimit (
            0.0, 1.0, (double)(row - visibleRows + 1) / juce::jmax (1.0, (double)(getNumRows() - visibleRows))));
}

void MacroValueListPicker::showHint()
{
    if (list.mode == MacroValueList::switchedOn)
        return;
    if (!enableHint.isVisible())
    {
        enableHint.setVisible (true);
        listModeButton.hintHighlight = true;
        listModeButton.repaint();
        if (auto* handler = enableHint.getAccessibilityHandler())
            handler->postAnnouncement (enableHint.getText(), juce::AccessibilityHandler::AnnouncementPriority::medium);
    }
    // Restarts the time on each further click, so the hint stays until hintMs after the last one.
    startTimer (hintMs);
}

void MacroValueListPicker::timerCallback()
{
    // JUCE timers repeat until stopped, and the hint needs just one call.
    stopTimer();
    enableHint.setVisible (false);
    listModeButton.hintHighlight = false;
    listModeButton.repaint();
}

int MacroValueListPicker::getNumRows()
{
    return discrete ? discreteCount() : (int)list.numbers.size();
}

// The list box owns the returned component and hands it back as existing, perhaps for another row.
// A component of the right type is reused with its text, tick and callbacks all set anew; one of
// another type is deleted here before it is replaced.
juce::Component* MacroValueListPicker::refreshComponentForRow (int row, bool, juce::Component* existing)
{
    if (row < 0 || row >= getNumRows())
        return existing;
    if (discrete)
    {
        auto* button = dynamic_cast<ChoiceButton*> (existing);
        if (button == nullptr)
        {
            delete existing;
            button = new ChoiceButton (rowFont);
        }
        const int value = valueFirst + row;
        const auto text = parameter.formatValue ((float)value);
        if (button->getButtonText() != text)
        {
            button->setButtonText (text);
            button->repaint();
        }
        button->setToggleState (list.selectedRanges.contains (value), juce::dontSendNotification);
        // The callback is replaced at each refresh because a reused button may now stand for
        // another value. The value is captured by copy, so it doesn't depend on the scroll
        // position.
        button->onClick = [this, button, value]
        {
            if (list.mode != MacroValueList::switchedOn)
                return;
            // The button has already toggled when onClick runs, so its state is the wanted
            // selection. A single value v is the range {v, v + 1}.
            if (button->getToggleState())
                list.selectedRanges.addRange ({value, value + 1});
            else
                list.selectedRanges.removeRange ({value, value + 1});
            changed();
        };
        return button;
    }
    auto* valueRow = dynamic_cast<CustomValueRow*> (existing);
    if (valueRow == nullptr)
    {
        delete existing;
        valueRow = new CustomValueRow (rowFont);
    }
    // The callbacks below look their entry up by number, because insertions and removals shift the
    // row indices.
    const auto entry = list.numbers[(size_t)row];
    const auto text = parameter.formatValue (entry.number);
    valueRow->showValue (
        text, entry.selected,
        [this, number = entry.number] (bool selected)
        {
            if (list.mode != MacroValueList::switchedOn)
                return;
            for (auto& e : list.numbers)
                if (e.number == number)
                    e.selected = selected;
            changed();
        },
        [this, number = entry.number]
        {
            if (list.mode != MacroValueList::switchedOn)
                return;
            list.numbers.erase (std::remove_if (list.numbers.begin(), list.numbers.end(),
                                                [number] (const auto& e) { return e.number == number; }),
                                list.numbers.end());
            listBox.updateContent();
            changed();
        });
    valueRow->removeButton.setTitle ("Remove " + text);
    valueRow->removeButton.setTooltip ("Remove " + text);
    return valueRow;
}

// Takes the mode button's place from the right end of title and leaves the rest to the caller
// through the reference. A width of 200 gives the button 56, and after the 4 pixel gap 140 remain.
void MacroValueListPicker::layoutTitleBar (juce::Rectangle<int>& title)
{
    const int w = juce::jmin (title.getWidth() / 2, 56);
    listModeButton.setBounds (title.getRight() - w, title.getY() + (title.getHeight() - 24) / 2, w, 24);
    title.setWidth (title.getWidth() - w);
    title.setWidth (title.getWidth() - juce::jmin (title.getWidth(), 4));
}

// Hands out the height piece by piece: the field from the bottom or below the buttons, the empty
// label from the bottom and the rest to the list. Each piece is limited to what is left, so a very
// small dialog gives empty bounds and not negative heights.
void MacroValueListPicker::layoutContent (juce::Rectangle<int> content)
{
    const int x = content.getX(), w = content.getWidth();
    int h = juce::jmax (content.getHeight() - 20, 0);
    const int top = content.getY() + 10;
    disabledControls.setBounds (x, top, w, h);

    // A continuous parameter has its entry row at the bottom. The search field of a long discrete
    // list normally sits between the buttons and the list, and moves to the bottom only when less
    // than 78 pixels are available.
    const bool fieldAtBottom = valueField.isVisible() && (!discrete || h < 78);
    if (fieldAtBottom)
    {
        const int r = juce::jmin (h, 28);
        const int y = top + h - r;
        if (!discrete)
        {
            const int plus = juce::jmin (w, 34);
            addButton.setBounds (x + w - plus, y, plus, r);
            const int rest = w - plus;
            valueField.setBounds (x, y, rest - juce::jmin (rest, 6), r);
        }
        else
            valueField.setBounds (x, y, w, r);
        h -= r;
        h -= juce::jmin (h, 8);
    }
    const int buttonHeight = juce::jmin (h, 26);
    // Both buttons share the width with a 6 pixel gap, up to 98 each: a width of 150 gives 72 and
    // 72.
    const int c = w < 5 ? 0 : juce::jmin ((w - 6) / 2, 98);
    const int a = juce::jmin (w, c);
    const int g = juce::jmin (w - a, 6);
    selectAllButton.setBounds (x, top, a, buttonHeight);
    selectNoneButton.setBounds (x + a + g, top, juce::jmin (w - a - g, c), buttonHeight);
    int listTop = top + buttonHeight;
    int remaining = h - buttonHeight;
    const int gap = juce::jmin (remaining, 8);
    listTop += gap;
    remaining -= gap;
    if (discrete && valueField.isVisible() && !fieldAtBottom)
    {
        const int f = juce::jmin (remaining, 28);
        valueField.setBounds (x, listTop, w, f);
        listTop += f;
        remaining -= f;
        const int g2 = juce::jmin (remaining, 6);
        listTop += g2;
        remaining -= g2;
    }
    if (emptyLabel.isVisible())
    {
        const int e = juce::jmin (remaining, 20);
        emptyLabel.setBounds (x, listTop + remaining - e + 2, w, juce::jmax (0, e - 2));
        remaining -= e;
    }
    // The inset of 2 on each side leaves room for the frame that paint draws around the list.
    listBox.setBounds (x + 2, listTop + 2, w < 5 ? 0 : w - 4, remaining <= 4 ? 0 : remaining - 4);

    // The hint is centred over the list, or over the whole covered area when the list has no room.
    const auto around =
        listBox.getBounds().isEmpty() ? disabledControls.getBounds() : listBox.getBounds().reduced (6, 1);
    enableHint.setBounds (
        juce::Rectangle<int> (juce::jmin (listBox.getWidth() - 12, 246), juce::jmin (listBox.getHeight() - 2, 42))
            .withCentre (around.getCentre()));
}

void MacroValueListPicker::paint (juce::Graphics& g)
{
    ui::DraggableDialog::paint (g);
    // The list box has a transparent background, so its surface and outline are drawn here behind
    // it, extending into the inset left by layoutContent.
    const auto r = listBox.getBounds().toFloat();
    if (r.isEmpty())
        return;
    g.setColour (ui::colours::surface);
    g.fillRoundedRectangle (r.expanded (2.0f), 5.0f);
    g.setColour (ui::colours::outline);
    g.drawRoundedRectangle (r.expanded (1.5f), 5.0f, 1.0f);
}

//==============================================================================
MacroValueListPicker::ListModeButton::ListModeButton()
    : icon (ui::createMenuDrawable (3))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void MacroValueListPicker::ListModeButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    const bool on = getToggleState();
    g.setColour (on ? ui::colours::surface.interpolatedWith (ui::colours::accent, 0.09f)
                    : ui::colours::surface.brighter (highlighted || down ? 0.14f : 0.065f));
    g.fillRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, 4.0f);
    g.setColour (hintHighlight || showsKeyboardHighlight() ? ui::colours::accent : ui::colours::outline);
    g.drawRoundedRectangle (1.5f, 1.5f, w - 3.0f, h - 3.0f, 4.0f, 1.0f);
    const juce::Rectangle<float> area (4.0f, 4.0f, w - 8.0f, h - 8.0f);
    if (area.isEmpty())
        return;
    const auto font = ui::makeFont (getLookAndFeel(), juce::Font::plain, 12.0f);
    const auto iconBounds = icon != nullptr ? icon->getDrawableBounds() : juce::Rectangle<float>();
    // Scales the icon to a height of 13 and keeps its proportions; a missing or empty icon takes
    // no width.
    const float iconWidth = iconBounds.isEmpty() ? 0.0f : 13.0f * iconBounds.getWidth() / iconBounds.getHeight();
    const float textWidth = font.getStringWidthFloat (getButtonText());
    const float groupWidth = iconWidth + 5.0f + textWidth;
    // Icon, gap and text shrink together when they don't fit, but never grow: a group 60 wide in
    // an area of 48 gets 0.8, and its text a height of 9.6.
    const float scale = juce::jmin (1.0f, area.getWidth() / groupWidth, area.getHeight() / 13.0f);
    const auto group = juce::Rectangle<float> (groupWidth * scale, 13.0f * scale).withCentre (area.getCentre());
    if (icon != nullptr && !iconBounds.isEmpty())
    {
        g.setColour (on ? ui::colours::valueListActive : ui::colours::textSecondary);
        icon->drawWithin (g, group.withWidth (iconWidth * scale), juce::RectanglePlacement::centred, 1.0f);
    }
    g.setColour (on ? ui::colours::text : ui::colours::textSecondary);
    g.setFont (font.withHeight (12.0f * scale));
    g.drawText (getButtonText(), group.withTrimmedLeft ((iconWidth + 5.0f) * scale), juce::Justification::centred,
                false);
}

MacroValueListPicker::ChoiceButton::ChoiceButton (const juce::Font& rowFont)
    : font (rowFont)
{
    setComponentID ("selectMacroValue");
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void MacroValueListPicker::ChoiceButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    const juce::Rectangle<float> r (2.0f, 1.0f, w - 4.0f, h - 2.0f);
    const bool on = getToggleState();
    const bool keyboard = showsKeyboardHighlight();
    if (highlighted || down || on || keyboard)
    {
        g.setColour (on ? ui::colours::surface.interpolatedWith (ui::colours::accent, 0.09f)
                        : ui::colours::surface.brighter (0.14f));
        g.fillRoundedRectangle (r, 4.0f);
    }
    if (keyboard)
    {
        g.setColour (ui::colours::textSecondary);
        g.drawRoundedRectangle (2.5f, 1.5f, w - 5.0f, h - 3.0f, 4.0f, 1.0f);
    }
    const float bx = 10.0f, by = r.getCentreY() - 6.5f;
    if (on)
    {
        g.setColour (ui::colours::accent);
        g.fillRoundedRectangle (bx, by, 13.0f, 13.0f, 3.0f);
        // The x positions 15.3 and 20 are absolute and fit a box that starts at bx = 10, so moving
        // the box means moving them too.
        juce::Path tick;
        tick.startNewSubPath (bx + 3.0f, by + 6.5f);
        tick.lineTo (15.3f, by + 8.8f);
        tick.lineTo (20.0f, by + 4.1f);
        g.setColour (ui::colours::surface);
        g.strokePath (tick, juce::PathStrokeType (1.45f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    else
    {
        g.setColour (ui::colours::textSecondary);
        g.drawRoundedRectangle (bx + 0.5f, by + 0.5f, 12.0f, 12.0f, 3.0f, 1.0f);
    }
    g.setColour (ui::colours::text);
    g.setFont (font);
    // The text starts 10 pixels after the box, which ends at 23, and keeps 8 pixels free on the
    // right.
    g.drawText (getButtonText(), juce::Rectangle<float> (33.0f, 1.0f, w - 41.0f, h - 2.0f),
                juce::Justification::centredLeft, true);
}

MacroValueListPicker::CustomValueRow::CustomValueRow (const juce::Font& font)
    : choice (font)
{
    removeButton.setComponentID ("removeMacroValue");
    removeButton.crossHalfSize = 3.0f;
    removeButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (choice);
    addAndMakeVisible (removeButton);
}

void MacroValueListPicker::CustomValueRow::resized()
{
    // Reserves up to 26 pixels on the right for the remove button. In a row 240 wide the button is
    // centred at 227 and the check box gets 214.
    const int k = juce::jmin (getWidth(), 26);
    removeButton.setBounds (juce::Rectangle<int> (16, 16).withCentre ({getWidth() - k + k / 2, getHeight() / 2}));
    choice.setBounds (0, 0, getWidth() - k, getHeight());
}

// Sets up a new or reused row completely. Setting the tick sends no notification, so showing a
// value never counts as an edit.
void MacroValueListPicker::CustomValueRow::showValue (const juce::String& text, bool selected,
                                                      std::function<void (bool)> onToggle,
                                                      std::function<void()> onRemove)
{
    if (choice.getButtonText() != text)
        choice.setButtonText (text);
    choice.setToggleState (selected, juce::dontSendNotification);
    choice.onClick = [this, onToggle = std::move (onToggle)] { onToggle (choice.getToggleState()); };
    removeButton.onClick = std::move (onRemove);
}

// Lies over the controls while the list is off, since disabled controls couldn't explain why they
// don't react. It takes no keyboard focus and stays out of the accessibility tree.
MacroValueListPicker::DisabledControls::DisabledControls (MacroValueListPicker& owner)
    : picker (owner)
{
    setMouseClickGrabsKeyboardFocus (false);
    setAccessible (false);
}

void MacroValueListPicker::DisabledControls::mouseDown (const juce::MouseEvent& e)
{
    // Only a touch or a plain left click asks for the hint; right clicks and Ctrl clicks, which
    // stand for a context menu on macOS, are ignored.
    if (e.source.isTouch() || (e.mods.isLeftButtonDown() && !e.mods.isRightButtonDown() && !e.mods.isCtrlDown()))
        picker.showHint();
}

MacroValueListPicker::EnableHint::EnableHint()
{
    setText ("Turn on the value list to edit it.", juce::dontSendNotification);
    setFont (juce::Font (16.0f));
    // Clicks pass through the hint to the cover behind it, so clicking on the hint also prolongs
    // it.
    setInterceptsMouseClicks (false, false);
    setAccessible (false);
}

void MacroValueListPicker::EnableHint::paint (juce::Graphics& g)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    g.setColour (ui::colours::surface.brighter (0.065f));
    g.fillRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 6.0f);
    g.setColour (ui::colours::outline);
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 6.0f, 1.0f);
    g.setColour (ui::colours::text);
    g.setFont (getFont());
    // The text may wrap to two lines, and the scale of 1 keeps it from being squeezed
    // horizontally.
    g.drawFittedText (getText(), juce::Rectangle<int> (8, 2, getWidth() - 16, getHeight() - 4),
                      juce::Justification::centred, 2, 1.0f);
}
} // namespace tessivane
