/*
 * Runs one row of the macro list: knob, value text, editable name and remove button for one slot.
 * refresh copies the slot's resolved targets and the document's version into the row and updates
 * the controls. User edits go the other way, through setValueFromUser to the host, and only while
 * targetsMatchDocument finds that copy still current. A value edit lies inside a gesture opened on
 * both document and host. When version or targets change, refresh ends the interaction in
 * progress, which also retires menus built earlier.
 */
#include "ui/macros/MacroControl.h"

#include "base/CompactNumber.h"
#include "catalogue/Kinds.h"
#include "model/MacroTargetRules.h"
#include "model/ModuleLookup.h"
#include "model/PatchDocument.h"
#include "ui/facekit/MacroKnob.h"
#include "ui/velmor/MakeFont.h"
#include "ui/velmor/MenuDrawable.h"
#include "ui/velmor/Palette.h"

#include <tuple>

namespace tessivane
{
namespace
{
// The fixed percentage parameter typed values are read with.
const Parameter& percentParameter()
{
    static const Parameter parameter = []
    {
        Parameter p;
        p.id = "macro";
        p.name = "Macro";
        p.unit = "%";
        return p;
    }();
    return parameter;
}

// The comparison is exact on purpose of the meaning: only with the whole range does the macro's 0
// to 1 equal the parameter's own normalised range, so that refresh can use the parameter's default
// and decibel scale for the knob.
bool isFullRange (const MacroTarget& target)
{
    return !target.values.selectsValues() && target.startProportion() == 0.0f && target.endProportion() == 1.0f;
}

// The range must cross zero: -60 to 12 dB qualifies, -60 to 0 does not.
bool isDecibelScale (const Parameter& p)
{
    return p.unit == "dB" && p.minimum < 0.0f && p.maximum > 0.0f && !p.integer && p.choices.isEmpty();
}
} // namespace

// Works on a copy, so the patch is not changed. The slot is used as an index unchecked and must be
// valid.
Macro resolveMacroTargets (const Patch& patch, int slot)
{
    auto macro = patch.macros[(size_t)slot];
    // Pairing is judged against the targets as stored. Without this second copy, a target already
    // changed in the loop would influence those after it.
    const auto original = macro.targets;
    // A target whose module is no longer in the patch stays in the list as it is.
    for (auto& target : macro.targets)
        if (const auto* module = findModule (patch, target.module))
        {
            const auto shown = MacroTarget::pairedParameterIndex (original, target, module->kind, module->parameters);
            if (shown != target.parameter)
                target = retargetedCopy (target, shown);
        }
    return macro;
}

// Slots count from 0 but names from 1, so slot 0 without a name is shown as "Macro 1".
juce::String macroDisplayName (const Macro& macro, int slot)
{
    return macro.name.isNotEmpty() ? macro.name : "Macro " + juce::String (slot + 1);
}

//==============================================================================
MacroControl::MacroControl (MacroPanelHost& owner, int slotIndex, juce::Component& panelComponent)
    : host (owner)
    , slot (slotIndex)
    , panel (panelComponent)
{
    knob.onDragStart = [this] { beginValueGesture(); };
    knob.onValueChange = [this]
    {
        auto x = (float)knob.getValue();
        // With a decibel scale the knob's position is a proportion of that scale, so it is turned
        // into the plain value and then into the normalised one the macro stores. toKnob in
        // refresh does the reverse, and the two must be changed together.
        if (knob.scaleParameter)
            x = knob.scaleParameter->toNormalisedValue (knob.scaleParameter->proportionToValue (x));
        setValueFromUser (x);
    };
    knob.onDragEnd = [this] { endValueGesture(); };
    knob.textFromValueFunction = [this] (double v) { return valueText ((float)v); };

    // The row hears its own events and, through these registrations, those of its children.
    for (auto* child : std::initializer_list<juce::Component*>{&knob, &removeButton, &nameLabel, &valueLabel})
    {
        addAndMakeVisible (child);
        child->addMouseListener (this, true);
    }
    initialiseRow();
    const auto n = juce::String (slot + 1);
    nameLabel.setComponentID ("macroName" + n);
    removeButton.setComponentID ("removeMacro" + n);
    knob.setComponentID ("macroValue" + n);
}

MacroControl::~MacroControl()
{
    // Cleared first, so that closing the name editor does not post a refresh for a row that is
    // being destroyed.
    nameLabel.onEditorHide = nullptr;
    nameLabel.hideEditor (true);
    // Closes a gesture still open, so that the document and host are not left inside one when the
    // row goes in the middle of a drag.
    endInteraction();
    for (auto* child : std::initializer_list<juce::Component*>{&knob, &removeButton, &nameLabel, &valueLabel})
        child->removeMouseListener (this);
}

void MacroControl::initialiseRow()
{
    nameLabel.setFont (juce::Font (12.0f));
    nameLabel.setBorderSize ({});
    // At a minimum scale of 1 a long name is shortened and not squeezed.
    nameLabel.setMinimumHorizontalScale (1.0f);
    nameLabel.setTooltip ("Double-click to rename");
    nameLabel.setColour (juce::Label::textColourId, ui::colours::accent);
    nameLabel.setColour (juce::Label::textWhenEditingColourId, ui::colours::accent);
    nameLabel.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
    nameLabel.setColour (juce::Label::outlineWhenEditingColourId, juce::Colours::transparentBlack);
    nameLabel.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    nameLabel.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    nameLabel.setColour (juce::TextEditor::highlightColourId, ui::colours::accent.withAlpha ((juce::uint8)0x40));
    nameLabel.setColour (juce::TextEditor::highlightedTextColourId, ui::colours::accent);
    nameLabel.setColour (juce::CaretComponent::caretColourId, ui::colours::accent);
    nameLabel.onEditorShow = [this]
    {
        // The version at the moment the editor opens is kept and sent with the new name, so that
        // the receiver can tell which state of the document the name was typed for.
        nameEditGeneration = generation;
        if (auto* editor = nameLabel.getCurrentTextEditor())
        {
            editor->setJustification (nameLabel.getJustificationType());
            editor->setBorder ({});
            editor->setIndents (nameLabel.getBorderSize().getLeft(), 0);
            editor->setInputRestrictions (128);
            editor->selectAll();
        }
    };
    nameLabel.onTextChange = [this]
    {
        // A hidden or disabled row sends no rename, even if its label reports a change.
        if (isVisible() && nameLabel.isEditableOnDoubleClick() && onRename)
            onRename (nameLabel.getText(), nameEditGeneration);
    };
    nameLabel.onEditorHide = [this] { postRefresh(); };

    valueLabel.setFont (ui::makeFont (getLookAndFeel(), juce::Font::plain, 14.0f));
    styleMacroValueLabel (valueLabel);
    valueLabel.setKeyboardType (juce::TextInputTarget::decimalKeyboard);
    valueLabel.onTextChange = [this] { valueTyped(); };
    // When typing ends, a refresh puts the document's value back in the label, which also replaces
    // text that could not be used.
    valueLabel.onEditorHide = [this] { postRefresh(); };
}

bool MacroControl::learnBadgeShown() const
{
    return !targets.empty() && host.isLearningMacro (slot);
}

// Tells whether the row may still write to its slot. Besides the version, the targets are resolved
// again and compared, so an assignment changed under the same version also stops an edit.
bool MacroControl::targetsMatchDocument() const
{
    auto& document = host.document();
    if (!isEnabled() || targets.empty() || document.version.load() != generation)
        return false;
    return resolveMacroTargets (document.currentState().patch, slot).targets == targets;
}

void MacroControl::refresh (const DocumentState& state)
{
    const auto macro = resolveMacroTargets (state.patch, slot);
    const auto name = macroDisplayName (macro, slot);
    const auto currentGeneration = host.document().version.load();

    // These pointers lead into the local macro and the state passed in, so they hold only during
    // this call. What later callbacks need is copied into the members below.
    const MacroTarget* single = macro.targets.size() == 1 ? &macro.targets.front() : nullptr;
    const Module* singleModule = single != nullptr ? findModule (state.patch, single->module) : nullptr;
    const Parameter* fullRangeParameter = nullptr;
    if (single != nullptr && singleModule != nullptr && isFullRange (*single))
        fullRangeParameter = &targetParameterDefinition (*single, *singleModule);

    // A name being typed for an earlier version is discarded, not committed.
    if (currentGeneration != generation)
        nameLabel.hideEditor (true);
    // A drag or typed value begun on the old targets is ended before the new ones are taken over,
    // so it cannot carry on into them.
    if (currentGeneration != generation || macro.targets != targets)
        endInteraction();
    generation = currentGeneration;
    targets = macro.targets;

    valueListParameter.reset();
    valueListTarget.reset();
    if (single != nullptr && single->values.selectsValues())
    {
        // Set even if the module is missing, while the parameter is not. Code that formats or
        // parses list values therefore tests both.
        valueListTarget = *single;
        if (singleModule != nullptr)
            valueListParameter = targetParameterDefinition (*single, *singleModule);
    }
    valueLabel.setKeyboardType (valueListParameter ? juce::TextInputTarget::textKeyboard
                                                   : juce::TextInputTarget::decimalKeyboard);

    if (nameLabel.isBeingEdited())
    {
        // setText closes an open editor, so during typing it is called only if the document's name
        // really differs. getText gives the label's last committed text here, not what is in the
        // editor.
        if (nameLabel.getText() != name)
            nameLabel.setText (name, juce::dontSendNotification);
    }
    else
        nameLabel.setText (name, juce::dontSendNotification);
    nameLabel.setColour (juce::Label::textColourId, ui::colours::accent);
    nameLabel.setVisible (true);
    updateNameEditability();
    removeButton.setVisible (true);

    // A value being typed is left alone, as refreshes also arrive from host automation.
    if (!valueLabel.isBeingEdited())
    {
        juce::String text = juce::String::fromUTF8 ("\xe2\x80\x94");
        if (!macro.targets.empty())
            text = valueText (macro.value);
        valueLabel.setText (text, juce::dontSendNotification);
        valueLabel.setFont (ui::makeFont (getLookAndFeel(), juce::Font::plain, 14.0f));
        valueLabel.setColour (juce::Label::textColourId, macro.targets.empty()
                                                             ? ui::colours::textMuted
                                                             : juce::Colours::white.withAlpha ((juce::uint8)0xe0));
    }

    // The row repaints only what looks different: its labels and its knob's value repaint themselves
    // when they change, and the knob's marks here (a refresh comes with every change of the document,
    // host automation included).
    const auto knobMarks = std::tuple (knob.midiController, knob.midiLearnActive, knob.bipolar);
    // Decided anew on each refresh and before toKnob is used below, which converts positions by
    // this scale.
    knob.scaleParameter.reset();
    if (fullRangeParameter != nullptr && isDecibelScale (*fullRangeParameter))
        knob.scaleParameter = *fullRangeParameter;

    knob.midiController = state.patch.macroMidiCC[(size_t)slot];
    knob.midiLearnActive = learnBadgeShown();
    knob.bipolar = false;
    if (single != nullptr && singleModule != nullptr)
    {
        const auto& p = targetParameterDefinition (*single, *singleModule);
        // A single target is enough here, whether or not it uses the full range. A range of -24 to
        // 24 makes the knob bipolar, and parameter 0 of a VCA does so whatever its range.
        knob.bipolar =
            (singleModule->kind == kinds::vca && single->parameter == 0) || (p.minimum < 0.0f && p.maximum > 0.0f);
    }

    knob.setVisible (true);
    valueLabel.setVisible (true);
    if (knobMarks != std::tuple (knob.midiController, knob.midiLearnActive, knob.bipolar))
        knob.repaint();
    knob.setEnabled (!macro.targets.empty());
    updateInteractivity();

    // The reset position is the parameter's default: for a value list its place among the selected
    // values, for a full range its normalised value. It stays 0 if the default is not selected,
    // the range is partial or there are several targets.
    float doubleClickPosition = 0.0f;
    if (valueListParameter && valueListTarget)
        doubleClickPosition = valueListTarget->valueIndexOf (valueListParameter->defaultValue).value_or (0.0f);
    else if (fullRangeParameter != nullptr)
        doubleClickPosition = fullRangeParameter->toNormalisedValue (fullRangeParameter->defaultValue);
    const auto toKnob = [this] (float position)
    {
        const auto& p = knob.scaleParameter;
        return p ? p->valueToProportion (p->toPlainValue (position)) : position;
    };
    // The last argument lets a single click with Alt held reset the knob as well.
    knob.setDoubleClickReturnValue (!macro.targets.empty(), toKnob (doubleClickPosition),
                                    juce::ModifierKeys::altModifier);
    // Set without notification, because otherwise the refresh would pass for a user's edit and be
    // written back to the document.
    knob.setValue (toKnob (macro.value), juce::dontSendNotification);

    knob.setTitle (name);
    knob.setTooltip (macro.targets.empty() ? juce::String ("Assign a parameter first") : name + " master control");
    removeButton.setTitle ("Remove " + name);
    removeButton.setTooltip ("Remove " + name);
    valueLabel.setTitle (name + " value");
}

// A value list shows the value chosen at this position. Everything else shows a percentage, so
// 0.25 appears as 25%.
juce::String MacroControl::valueText (float position) const
{
    if (valueListParameter && valueListTarget)
        return valueListParameter->formatValue (valueListTarget->valueAtPosition (position));
    return formatCompactNumber (position * 100.0) + "%";
}

void MacroControl::updateNameEditability()
{
    const bool editable = isEnabled();
    // A double-click opens the name, a single click does not. The last false keeps the typed text
    // when the focus is lost.
    nameLabel.setEditable (false, editable, false);
    nameLabel.setInterceptsMouseClicks (editable, editable);
    if (!editable)
        nameLabel.hideEditor (true);
}

// A label that cannot be typed in also lets the mouse through, so clicks on it reach the row. It
// depends on targets, so refresh calls it after taking them over.
void MacroControl::updateInteractivity()
{
    const bool typeable = isEnabled() && valueLabel.isVisible() && !targets.empty();
    valueLabel.setEditable (typeable, false, false);
    valueLabel.setInterceptsMouseClicks (typeable, typeable);
    valueLabel.setWantsKeyboardFocus (typeable);
    valueLabel.setViewportIgnoreDragFlag (typeable);
    valueLabel.setMouseCursor (typeable ? juce::MouseCursor::IBeamCursor : juce::MouseCursor::ParentCursor);
    if (!typeable)
        valueLabel.hideEditor (true);
}

// Does nothing if a gesture is open, so the document sees one begin for one end. A row that is out
// of date opens none, and setValueFromUser then sets nothing.
void MacroControl::beginValueGesture()
{
    if (gestureOpen || !targetsMatchDocument())
        return;
    gestureGeneration = generation;
    gestureOpen = true;
    host.document().beginGesture();
    host.beginMacroGesture (slot);
}

void MacroControl::endValueGesture()
{
    if (!gestureOpen)
        return;
    // Cleared before the calls below, so a second call arriving during them, or from
    // endInteraction after the knob's own drag end, returns at once.
    gestureOpen = false;
    host.endMacroGesture (slot);
    // The host is told in any case, but the document only if its version is still the one in which
    // the gesture began.
    if (host.document().version.load() == gestureGeneration)
        host.document().endGesture();
}

void MacroControl::setValueFromUser (float x)
{
    if (!targetsMatchDocument())
        return;
    // During a drag the value joins the gesture already open. A typed or stepped value finds none
    // and gets one of its own, closed again below.
    const bool openedHere = !gestureOpen;
    if (openedHere)
        beginValueGesture();
    // Tested again because opening the gesture runs document and host code, which may have changed
    // the document or refreshed this row.
    if (gestureOpen && gestureGeneration == generation && targetsMatchDocument())
        host.setMacroValue (slot, x);
    if (openedHere)
        endValueGesture();
}

void MacroControl::endInteraction()
{
    // A menu built before this point holds the old number, and its items then do nothing.
    ++interactionSerial;
    // The typed text is discarded, so it does not come back through valueTyped.
    valueLabel.hideEditor (true);
    knob.endDrag();
    endValueGesture();
}

void MacroControl::valueTyped()
{
    const auto text = valueLabel.getText();
    if (valueListParameter && valueListTarget)
    {
        // The text must name a value that is also among the selected ones. Otherwise nothing is
        // set, and the refresh posted when the editor closes restores the shown value.
        if (const auto value = valueListParameter->parseValue (text))
            if (const auto position = valueListTarget->valueIndexOf (*value))
                setValueFromUser (*position);
        return;
    }
    if (const auto value = percentParameter().parseValue (text))
        setValueFromUser (percentParameter().toNormalisedValue (*value));
}

// The refresh waits in the message queue because the labels ask for it while they are still
// closing their editors. It reads the state when it runs, not when it was posted, and does nothing
// if the row is gone by then.
void MacroControl::postRefresh()
{
    juce::WeakReference<MacroControl> weak (this);
    juce::MessageManager::callAsync (
        [weak]
        {
            if (auto* row = weak.get())
                row->refresh (row->host.document().currentState());
        });
}

// Moves the knob to the neighbouring value of a list. False means there is no list to step through
// or the row is out of date; true means the step was dealt with, even if an end of the list kept
// the knob in place.
bool MacroControl::stepValueList (int direction)
{
    if (!targetsMatchDocument() || !valueListTarget)
        return false;
    const int n = valueListTarget->values.selectedCount();
    if (n <= 0)
        return true;
    // Each of the n values owns an equal part of the knob's travel. With 4 values, 0.5 gives index
    // 2; at 1.0 the product is 4, which the limit brings back to 3.
    const int i = juce::jmin (n - 1, (int)std::floor ((float)n * juce::jlimit (0.0f, 1.0f, (float)knob.getValue())));
    // The notification runs onValueChange, so a step reaches the document by the same path as a
    // drag, with a gesture of its own.
    if (i + direction >= 0 && i + direction < n)
        knob.setValue (MacroTarget::positionOfValueIndex (i + direction, n), juce::sendNotificationSync);
    return true;
}

void MacroControl::addMidiLearnMenu (juce::PopupMenu& menu)
{
    const bool learning = host.isLearningMacro (slot);
    const int controller = host.document().currentState().patch.macroMidiCC[(size_t)slot];
    juce::WeakReference<MacroControl> weak (this);
    const auto builtGeneration = generation;
    const auto builtSerial = interactionSerial;
    // Every menu action asks this first. It gives the row only if it still exists and neither
    // version, interaction nor targets have changed since the menu was built.
    const auto current = [weak, builtGeneration, builtSerial]() -> MacroControl*
    {
        auto* row = weak.get();
        if (row == nullptr || row->generation != builtGeneration || row->interactionSerial != builtSerial ||
            !row->targetsMatchDocument())
            return nullptr;
        return row;
    };
    const auto learn = [current, learning]
    {
        auto* row = current();
        if (row == nullptr)
            return;
        // The choice follows what the menu showed when it was built. If learning was on then, it
        // is cancelled only if the host is still learning this slot, so learning for another macro
        // goes on.
        if (!learning)
            row->host.beginMacroLearn (row->slot);
        else if (row->host.isLearningMacro (row->slot))
            row->host.cancelLearn();
        // Whether a slot is learning is known to the host, not stored in the patch, so the
        // document is made to announce a change for the badge to be updated.
        row->host.document().sendChangeMessage();
    };
    const auto assign = [current] (int cc)
    {
        auto* row = current();
        if (row == nullptr)
            return;
        // Learning ends before the controller is stored, so that a learn still running cannot
        // replace the one just picked.
        row->host.cancelLearn();
        row->host.document().setMacroMidiCC (row->slot, cc);
    };
    juce::PopupMenu learnMenu;
    addMidiLearnItems (learnMenu, learning, controller, learn, assign);
    menu.addSubMenu ("MIDI Learn", learnMenu, true, ui::createMenuDrawable (20));
}

//==============================================================================
void MacroControl::mouseEnter (const juce::MouseEvent&)
{
    // paint depends on hover and on held buttons, so the row repaints on enter, exit, press and
    // release, including those of its children.
    repaint();
}
void MacroControl::mouseExit (const juce::MouseEvent&)
{
    repaint();
}
void MacroControl::mouseDown (const juce::MouseEvent&)
{
    repaint();
}
void MacroControl::mouseUp (const juce::MouseEvent&)
{
    repaint();
}

void MacroControl::mouseDoubleClick (const juce::MouseEvent& e)
{
    // Events of the children arrive here too, since the row listens to them. Without the first
    // test, a double-click to rename would also count as one on the row.
    if (e.eventComponent != this || !e.mods.isLeftButtonDown() || e.mods.isRightButtonDown() ||
        e.mouseWasDraggedSinceMouseDown())
        return;
    const auto p = e.getPosition();
    // Only the strip down to headHeight counts, so double-clicks on the row below it are ignored.
    if (p.x >= 0 && p.x < getWidth() && p.y >= 0 && p.y < headHeight && onDoubleClick)
        onDoubleClick();
}

void MacroControl::visibilityChanged()
{
    if (!isVisible())
        nameLabel.hideEditor (true);
}

void MacroControl::enablementChanged()
{
    // Ended first, so a row disabled in the middle of a drag closes its gesture before its labels
    // are locked.
    if (!isEnabled())
        endInteraction();
    updateInteractivity();
    updateNameEditability();
}

void MacroControl::resized()
{
    const int w = getWidth();
    knob.setBounds (12, 7, 56, 56);
    // The label begins at 58 while the knob ends at 63, so the two overlap by 5 pixels on purpose
    // of the layout numbers here; moving one means checking the other.
    valueLabel.setBounds (12, 58, 56, 18);
    removeButton.setBounds (w - 32, 12, 22, 22);
    // In a row 300 wide the name gets 143 pixels, from 73 to 216, and the remove button starts at
    // 268. Rows narrower than 157 leave the name no width.
    nameLabel.setBounds (73, 12, juce::jmax (0, w - 157), 22);
    nameLabel.setJustificationType (juce::Justification::centredLeft);
    nameLabel.setFont (ui::makeFont (getLookAndFeel(), juce::Font::bold, 14.0f));
}

void MacroControl::paint (juce::Graphics& g)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    const bool buttonHeld = juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
    // A held button switches the row's highlight off, unless a child has the keyboard focus.
    const bool hovered = isMouseOverOrDragging (true) && !buttonHeld;
    const bool focused = hasKeyboardFocus (true);
    const float fillAmount = hovered || focused ? 0.4f : 0.15f;
    const float outlineAmount = hovered || focused ? 0.26f : 0.1f;
    g.setColour (ui::colours::background.interpolatedWith (ui::colours::surface, fillAmount));
    g.fillRoundedRectangle ({5.0f, 2.0f, juce::jmax (0.0f, w - 10.0f), juce::jmax (0.0f, h - 4.0f)}, 7.0f);
    g.setColour (ui::colours::outline.interpolatedWith (ui::colours::text, outlineAmount));
    g.drawRoundedRectangle ({5.5f, 2.5f, juce::jmax (0.0f, w - 11.0f), juce::jmax (0.0f, h - 5.0f)}, 7.0f, 1.0f);

    if (valueLabel.isVisible())
    {
        const auto box = valueLabel.getBounds().toFloat();
        g.setColour (juce::Colour (0xd1111216));
        g.fillRoundedRectangle (box, 4.0f);
        const bool pointerInLabel = hovered && valueLabel.isMouseOver (true);
        // The value box stays lit while the knob is dragged, although hovered is false then. Over
        // the label itself it is lit only with no button held.
        const bool lit = knob.isMouseOverOrDragging() || pointerInLabel;
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (lit ? 0x94 : 0x3d)));
        g.drawRoundedRectangle (box.getX() + 0.5f, box.getY() + 0.5f, juce::jmax (0.0f, box.getWidth() - 1.0f),
                                juce::jmax (0.0f, box.getHeight() - 1.0f), 4.0f, 1.0f);
    }
}
} // namespace tessivane
