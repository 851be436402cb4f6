/*
 * Builds and runs the rows that edit one macro's targets: a knob for the live parameter value, two
 * endpoint sliders drawn as handles on the knob's ring, and buttons to reverse, restrict or remove
 * the target. syncTargetRows matches rows to the document's targets, reusing a row through
 * update() or replacing it. User edits go the other way, through valueChanged and the button
 * handlers, which look the target up again in the current document state before writing. Rows
 * remember the document version they were built against and ignore edits once it differs. Drags
 * are bracketed by openGesture and closeGesture.
 */
#include "ui/macros/MacroTargetRow.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"
#include "model/MacroTargetRules.h"
#include "model/ModuleLookup.h"
#include "model/PatchDocument.h"
#include "model/PatchValidation.h"
#include "model/SocketLookup.h"
#include "ui/facekit/MacroKnob.h"
#include "ui/macros/MacroValueListPicker.h"
#include "ui/velmor/MakeFont.h"
#include "ui/velmor/Palette.h"

namespace tessivane
{
namespace
{
// Colour of the range arc and handles while the knob is enabled; a disabled knob uses the muted
// text colour instead.
const juce::Colour ringColour{0xff71cfc8};

// The id keeps modules of the same kind apart: name "VCA", label "Lead" and id 7 give "VCA - Lead
// #7". Without a label it is "VCA #7".
juce::String moduleText (const Module& module)
{
    auto text = definitionOf (module).name;
    if (module.customLabel.isNotEmpty())
        text << " - " << module.customLabel;
    return text + " #" + juce::String (module.id);
}

// Step size on the slider's 0 to 1 scale, where 0.0 means continuous. An integer parameter from 0
// to 4 has five values and gets 1/4 = 0.25.
double sliderInterval (const Parameter& p)
{
    // Equal steps in value are not equal steps in proportion on a logarithmic scale, so no single
    // interval would fit.
    if (p.logarithmic)
        return 0.0;
    // Needs at least two values. With minimum equal to maximum the count is 1, and the division
    // below would be by zero.
    if ((p.integer || !p.choices.isEmpty()) && (int)p.maximum + 1 - (int)p.minimum >= 2)
        return 1.0 / (double)(p.maximum - p.minimum);
    return 0.0;
}

// Whether the list selects values (it is on and something is selected).
bool isActive (const MacroValueList& list)
{
    return list.selectsValues();
}

// Angles run clockwise from twelve o'clock. Screen y grows downwards, hence the minus: angle 0
// lands directly above the centre.
juce::Point<float> onRing (juce::Point<float> centre, float radius, float proportion)
{
    const auto a = macroKnobAngle (proportion);
    return {centre.x + radius * std::sin (a), centre.y - radius * std::cos (a)};
}
} // namespace

// Two parameter indices are kept. parameterIndex identifies the target as stored in the macro and
// is used for every lookup; shownParameterIndex is the one displayed, which can be its paired
// parameter. When they differ, the row works from a retargeted copy of the target. The definitions
// and the document version are captured once, so a change in any of them calls for a new row,
// which syncTargetRows checks.
MacroPanel::TargetControl::TargetControl (MacroPanel& owner, int macro, const MacroTarget& target, int shown,
                                          const Module& module)
    : panel (owner)
    , macroIndex (macro)
    , moduleId (module.id)
    , parameterIndex (target.parameter)
    , shownParameterIndex (shown)
    , moduleKind (module.kind)
    , documentGeneration (owner.host.document().version.load())
    , shownParameter (targetParameterDefinition (MacroTarget{module.id, shown}, module))
    , targetParameter (
          targetParameterDefinition (target.parameter == shown ? target : retargetedCopy (target, shown), module))
{
    const auto p = shownParameter.name;
    // Built from the stored parameter, not the shown one, with the macro counted from 1:
    // macroIndex 0, module 5, parameter 3 gives "macroTarget1-5-3".
    setComponentID ("macroTarget" + juce::String (macroIndex + 1) + "-" + juce::String (moduleId) + "-" +
                    juce::String (parameterIndex));
    for (auto* label : {&nameLabel, &moduleLabel, &valueLabel, &countLabel})
    {
        label->setBorderSize ({});
        // Lets clicks on the text fall through to the row, whose mouseDoubleClick accepts only
        // events that began on itself.
        label->setInterceptsMouseClicks (false, false);
        label->setFont (juce::Font (12.0f));
        label->setColour (juce::Label::textColourId, ui::colours::textSecondary);
        addAndMakeVisible (label);
    }
    nameLabel.setFont (juce::Font (13.0f, juce::Font::bold));
    nameLabel.setColour (juce::Label::textColourId, ui::colours::text);
    nameLabel.setText (p, juce::dontSendNotification);
    valueLabel.setFont (ui::makeFont (getLookAndFeel(), juce::Font::plain, 12.0f));
    valueLabel.setJustificationType (juce::Justification::centred);
    countLabel.setFont (ui::makeFont (getLookAndFeel(), juce::Font::bold, 11.5f));
    countLabel.setJustificationType (juce::Justification::centred);
    countLabel.setColour (juce::Label::textColourId, ui::colours::accent.interpolatedWith (ui::colours::text, 0.35f));
    countLabel.setComponentID ("macroTargetSelectedCount");
    moduleLabel.setJustificationType (juce::Justification::centredLeft);

    knob.colour = juce::Colour (findModuleDefinition (moduleKind, 0, false).colour);
    // Bipolar when the range crosses zero. The first parameter of a VCA is drawn that way whatever
    // its range.
    knob.bipolar = (shownParameter.minimum < 0.0f && shownParameter.maximum > 0.0f) ||
                   (moduleKind == kinds::vca && shownParameterIndex == 0);
    // The knob edits the shown parameter's value, while the two endpoint sliders use the target's
    // own definition. The two scales can differ, so the last argument picks the matching
    // conversion.
    initialiseSlider (knob, shownParameter, "macroTargetValue", p, true);
    initialiseSlider (startSlider, targetParameter, "macroTargetStart", p + " left endpoint", false);
    initialiseSlider (endSlider, targetParameter, "macroTargetEnd", p + " right endpoint", false);
    knob.setDoubleClickReturnValue (true, shownParameter.valueToProportion (shownParameter.defaultValue),
                                    juce::ModifierKeys::altModifier);

    directionButton.setComponentID ("macroTargetInvert");
    directionButton.setTitle ("Invert macro range");
    directionButton.onClick = [this] { toggleDirection(); };
    editValuesButton.setComponentID ("macroTargetEditValues");
    editValuesButton.setTitle ("Edit values for " + p);
    editValuesButton.onClick = [this] { showValuePicker(); };
    removeButton.setComponentID ("macroTargetRemove");
    removeButton.setTitle ("Remove " + p + " from macro");
    removeButton.setTooltip ("Remove " + p + " from macro");
    removeButton.onClick = [this] { removeTarget(); };
    // The three buttons have different classes, so the list names their common base explicitly.
    for (auto* button : std::initializer_list<juce::Component*>{&directionButton, &editValuesButton, &removeButton})
        addAndMakeVisible (button);
    // Fills in the values last, once the sliders have their ranges and text functions. update()
    // sends no notifications, so building a row writes nothing to the document.
    update (target.parameter == shown ? target : retargetedCopy (target, shown), module);
}

// Ends a gesture that is still open, so that deleting the row in mid-drag does not leave the
// document waiting for its end.
MacroPanel::TargetControl::~TargetControl()
{
    closeGesture();
    picker.reset();
}

// Guard for user edits. Once the document version moves on, the ids held here may refer to
// something else, so the row stays inert until syncTargetRows replaces it.
bool MacroPanel::TargetControl::isCurrent() const
{
    return isEnabled() && isVisible() && panel.host.document().version.load() == documentGeneration;
}

// Sets up a slider that runs from 0 to 1 whatever the parameter's range. For the knob that number
// is a proportion of the shown parameter; for an endpoint it is the target's normalised value.
// Text conversion must use the matching pair of functions in both directions.
void MacroPanel::TargetControl::initialiseSlider (juce::Slider& slider, const Parameter& parameter,
                                                  const juce::String& id, const juce::String& name, bool isValueKnob)
{
    addAndMakeVisible (slider);
    slider.setScrollWheelEnabled (false);
    // Stops a surrounding viewport from taking the drag as a scroll.
    slider.setViewportIgnoreDragFlag (true);
    slider.setComponentID (id);
    slider.setTitle (name);
    slider.setTooltip (isValueKnob ? name : name + " (drag or click to enter a value)");
    slider.setRange (0.0, 1.0, sliderInterval (parameter));
    slider.setMouseDragSensitivity (180);
    slider.setWantsKeyboardFocus (true);
    // The definition is captured by value, so the function does not depend on the caller's
    // reference staying valid.
    slider.textFromValueFunction = [parameter, isValueKnob] (double v)
    {
        return parameter.formatValue (isValueKnob ? parameter.proportionToValue ((float)v)
                                                  : parameter.toPlainValue ((float)v));
    };
    slider.valueFromTextFunction = [parameter, isValueKnob, &slider] (const juce::String& text)
    {
        // Text left as it was returns the exact current value. Parsing it again would round the
        // value to the digits displayed.
        if (text == slider.getTextFromValue (slider.getValue()))
            return slider.getValue();
        // Text that cannot be parsed falls through and leaves the value alone.
        if (const auto plain = parameter.parseValue (text))
            return (double)(isValueKnob ? parameter.valueToProportion (*plain) : parameter.toNormalisedValue (*plain));
        return slider.getValue();
    };
    // The text was first made before the functions above were installed, so it has to be produced
    // again.
    slider.updateText();
    slider.onDragStart = [this] { openGesture(); };
    slider.onDragEnd = [this] { closeGesture(); };
    slider.onValueChange = [this, &slider] { valueChanged (slider); };
}

// Does nothing if a gesture is already open, so a row holds at most one and begin and end calls
// stay paired even when the knob and the slider callbacks both ask.
void MacroPanel::TargetControl::openGesture()
{
    if (!isCurrent() || gestureOpen)
        return;
    panel.host.document().beginGesture();
    gestureOpen = true;
}

// Tests the version rather than isCurrent(), because it also runs just after the row was hidden or
// disabled, when isCurrent() is already false. If the version has changed, the gesture belonged to
// the earlier document state and only the flag is cleared.
void MacroPanel::TargetControl::closeGesture()
{
    if (gestureOpen && panel.host.document().version.load() == documentGeneration)
        panel.host.document().endGesture();
    gestureOpen = false;
}

// Looks up this row's target and succeeds only if everything the row was built from still matches:
// shown parameter, module kind, parameter definition and document version. The outputs may have
// been written even when it returns false, so callers use them only on success. The module is
// looked up in the given state, which callers keep while they read it.
bool MacroPanel::TargetControl::findCurrentTarget (const DocumentState& state, MacroTarget& shownTarget,
                                                   const Module*& module) const
{
    // Also catches a negative index, which becomes a huge number when cast to size_t.
    if (state.patch.macros.size() <= (size_t)macroIndex)
        return false;
    const auto& targets = state.patch.macros[(size_t)macroIndex].targets;
    const auto found =
        std::find_if (targets.begin(), targets.end(),
                      [this] (const MacroTarget& t) { return t.module == moduleId && t.parameter == parameterIndex; });
    module = found != targets.end() ? findModule (state.patch, moduleId) : nullptr;
    if (module == nullptr)
        return false;
    // Which of two paired parameters is in use can depend on the module's current parameter
    // values, so it is worked out afresh here.
    const int shown = MacroTarget::pairedParameterIndex (targets, *found, module->kind, module->parameters);
    shownTarget = shown == found->parameter ? *found : retargetedCopy (*found, shown);
    return shown == shownParameterIndex && module->kind == moduleKind &&
           targetParameterDefinition (shownTarget, *module) == targetParameter &&
           panel.host.document().version.load() == documentGeneration;
}

// Receives changes from the knob and both endpoint sliders. The knob sets the module's parameter
// directly; an endpoint changes only the macro's range.
void MacroPanel::TargetControl::valueChanged (juce::Slider& slider)
{
    if (!isCurrent())
        return;
    auto& document = panel.host.document();
    const auto state = document.currentState();
    MacroTarget target;
    const Module* module = nullptr;
    // Success also proves that the target exists in this same state, which is why the search below
    // is dereferenced without an end check.
    if (!findCurrentTarget (state, target, module))
        return;
    if (&slider == &knob)
    {
        document.setParameter (moduleId, shownParameterIndex,
                               shownParameter.proportionToValue ((float)knob.getValue()));
        return;
    }
    // The stored target's ends, from the document, with the moved one replaced.
    const auto& stored = *std::find_if (
        state.patch.macros[(size_t)macroIndex].targets.begin(), state.patch.macros[(size_t)macroIndex].targets.end(),
        [this] (const MacroTarget& t) { return t.module == moduleId && t.parameter == parameterIndex; });
    // Taking the other end from the document keeps its exact stored value. With 0.2 to 0.8 stored,
    // moving the end to 0.6 writes 0.2 and 0.6. Start may exceed end, which makes a reversed
    // range.
    auto start = stored.range.first, end = stored.range.second;
    (&slider == &startSlider ? start : end) = (float)slider.getValue();
    document.setMacroTargetRange (macroIndex, moduleId, parameterIndex, start, end);
    // The handles are painted by the knob from the endpoint sliders' values, so it must be redrawn
    // when either of them moves.
    knob.repaint();
}

// Refreshes the row from the document. The setters use dontSendNotification, otherwise showing a
// value would come back through valueChanged as an edit. The target passed in must already be the
// retargeted copy if the shown parameter differs from the stored one.
void MacroPanel::TargetControl::update (const MacroTarget& target, const Module& module)
{
    const auto text = moduleText (module);
    if (moduleLabel.getText() != text)
    {
        moduleLabel.setText (text, juce::dontSendNotification);
        const auto title = text + " / " + shownParameter.name;
        setTitle (title);
        setTooltip (title + "\nClick to highlight this parameter. Double-click to show it in the rack.");
    }
    // The index is clamped to the parameter array, so an out-of-range one reads the nearest entry.
    const auto value = module.parameters[(size_t)juce::jlimit (0, maxParametersPerModule - 1, shownParameterIndex)];
    knob.setValue (shownParameter.valueToProportion (value), juce::dontSendNotification);
    valueLabel.setText (shownParameter.formatValue (value), juce::dontSendNotification);

    // Reloads an open picker when the document's list differs from the one it shows, for instance
    // after an undo. If neither side has a list, other differences do not matter and the picker is
    // left alone.
    if (picker != nullptr && !(picker->list == target.values) &&
        (picker->list.mode != MacroValueList::noList || target.values.mode != MacroValueList::noList))
    {
        picker->loadTarget (target);
        picker->listBox.updateContent();
        picker->refreshControls();
    }

    const bool active = isActive (target.values);
    // With a value list, the button shows the net direction: an inverted target whose range also
    // runs backwards, say 1 to 0, is reversed twice and so shows as not reversed. Without a list
    // the handles already show the range's direction, so only the flag counts.
    directionButton.setToggleState (active ? target.inverted != (target.range.first > target.range.second)
                                           : target.inverted,
                                    juce::dontSendNotification);
    const auto countText = active ? juce::String (target.values.selectedCount()) + " selected" : juce::String();
    // Compared before valueListActive is overwritten. resized(), the knob's painting and its hit
    // test all read that member, so it must be updated before the layout below.
    const bool stateChanged = active != valueListActive;
    if (stateChanged)
    {
        valueListActive = active;
        const juce::String title = active ? "Reverse value order" : "Invert macro range";
        directionButton.setTitle (title);
        directionButton.setTooltip (title);
        knob.repaint();
    }
    startSlider.setVisible (!active);
    endSlider.setVisible (!active);
    countLabel.setVisible (active);
    // The pill's width follows its text, so a change from "9 selected" to "10 selected" needs a
    // new layout too.
    if (stateChanged || countLabel.getText() != countText)
    {
        countLabel.setText (countText, juce::dontSendNotification);
        resized();
        repaint();
    }
    // Follows the list's mode alone, so the button stays lit when the list is on but nothing is
    // selected.
    editValuesButton.setToggleState (target.values.mode == MacroValueList::switchedOn, juce::dontSendNotification);
    knob.setTooltip (active ? shownParameter.name : shownParameter.name + ". Drag the ring handles to set the range.");
    if (startSlider.getValue() != target.range.first || endSlider.getValue() != target.range.second)
    {
        startSlider.setValue (target.range.first, juce::dontSendNotification);
        endSlider.setValue (target.range.second, juce::dontSendNotification);
        knob.repaint();
    }
}

// Flips the inverted flag on a copy of the macro and writes it back. The lock is held from reading
// to writing, so the target's index cannot shift in between.
void MacroPanel::TargetControl::toggleDirection()
{
    if (!isCurrent() || macroIndex < 0 || macroIndex >= slotCount)
        return;
    auto& document = panel.host.document();
    const juce::ScopedLock sl (document.getLock());
    const auto state = document.currentState();
    auto macro = state.patch.macros[(size_t)macroIndex];
    const auto found =
        std::find_if (macro.targets.begin(), macro.targets.end(),
                      [this] (const MacroTarget& t) { return t.module == moduleId && t.parameter == parameterIndex; });
    const auto* module = findModule (state.patch, moduleId);
    if (found == macro.targets.end() || module == nullptr)
        return;
    const int shown = MacroTarget::pairedParameterIndex (macro.targets, *found, module->kind, module->parameters);
    found->inverted = !found->inverted;
    // An active value list goes through the selection update for this one target; otherwise the
    // whole macro mapping is replaced.
    if (isActive (activeValueList (*found, shown)))
        document.updateMacroTargetSelection (macroIndex, (int)std::distance (macro.targets.begin(), found), *found);
    else
        document.setMacroMapping (macroIndex, macro);
}

// Erases the target from a copy of the macro and stores the result. Only the version and slot are
// checked here, not whether the row is visible or enabled. A target that has already gone is
// ignored.
void MacroPanel::TargetControl::removeTarget()
{
    if (panel.host.document().version.load() != documentGeneration || macroIndex < 0 || macroIndex >= slotCount)
        return;
    auto& document = panel.host.document();
    const juce::ScopedLock sl (document.getLock());
    auto macro = document.currentState().patch.macros[(size_t)macroIndex];
    const auto found =
        std::find_if (macro.targets.begin(), macro.targets.end(),
                      [this] (const MacroTarget& t) { return t.module == moduleId && t.parameter == parameterIndex; });
    if (found == macro.targets.end())
        return;
    macro.targets.erase (found);
    document.setMacroMapping (macroIndex, macro);
}

// Passes on only the module and parameter that identify the target; the other fields of the
// MacroTarget keep their defaults.
void MacroPanel::TargetControl::activate (bool showInRack)
{
    if (panel.host.document().version.load() != documentGeneration || !panel.onTargetActivated)
        return;
    MacroTarget target;
    target.module = moduleId;
    target.parameter = parameterIndex;
    panel.onTargetActivated ({target}, showInRack);
}

// Opens the rack view only for a plain left double click on the row itself, without a drag and
// released inside its bounds.
void MacroPanel::TargetControl::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.eventComponent != this || !e.mods.isLeftButtonDown() || e.mods.isRightButtonDown() || e.mods.isCtrlDown() ||
        e.mouseWasDraggedSinceMouseDown() || !getLocalBounds().contains (e.getPosition()))
        return;
    activate (true);
}

// A hidden row gets no mouse-up to finish a drag, so the gesture is ended here and the picker is
// closed with it.
void MacroPanel::TargetControl::visibilityChanged()
{
    if (isVisible())
        return;
    closeGesture();
    if (picker != nullptr)
        picker->close();
}

void MacroPanel::TargetControl::enablementChanged()
{
    if (!isEnabled())
        closeGesture();
}

// Lays out the row from the right edge inwards. At width 200, a is 138 and b, the space right of
// the knob, is 134. Remove takes x 172 to 196, edit 148 to 172, and the name 62 to 144.
void MacroPanel::TargetControl::resized()
{
    const int w = getWidth();
    knob.setBounds (4, 2, 52, 52);
    valueLabel.setBounds (3, 48, 54, 15);
    // The floor of 4 keeps b from going negative, so on a very narrow row the widths shrink to
    // zero instead.
    const int a = juce::jmax (w - 62, 4);
    const int b = a - 4;
    const int m = juce::jmin (b, 24);
    removeButton.setBounds (a + 58 - m, 4, m, 24);
    int c = b - m;
    const int n = juce::jmin (c, 24);
    c -= n;
    editValuesButton.setBounds (62 + c, 4, n, 24);
    nameLabel.setBounds (62, 4, juce::jmax (c - 4, 0), 24);
    moduleLabel.setBounds (62, 27, b, 14);
    const int d = juce::jmin (b, 20);
    if (!valueListActive)
    {
        // The two endpoints share what the direction button leaves. For b = 134 and d = 20 that is
        // 57 each, with the button at x 119 to 139.
        const int e = (b - d) / 2;
        startSlider.setBounds (62, 47, e, 15);
        const int dw = juce::jmin (d, b - e);
        directionButton.setBounds (62 + e, 47, dw, 15);
        endSlider.setBounds (62 + e + dw, 47, juce::jmax (0, b - e - dw), 15);
        return;
    }
    const int textWidth = (int)std::ceil (countLabel.getFont().getStringWidthFloat (countLabel.getText()));
    // Text plus 16 pixels of padding, capped so that the direction button and a 3 pixel gap still
    // fit. With b = 134 and text 60 wide the pill is 76, under the cap of 111.
    const int k = juce::jmin (b, juce::jmin (juce::jmax (b - d - 3, 0), textWidth + 16));
    countLabel.setBounds (62, 43, k, 17);
    const int rest = b - k;
    const int g = juce::jmin (rest, 3);
    directionButton.setBounds (62 + k + g, 43, juce::jmin (rest - g, d), 17);
}

// Also draws the pill behind the count label. A parent paints before its children, so the text
// ends up on top.
void MacroPanel::TargetControl::paint (juce::Graphics& g)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    g.setColour (ui::colours::surface.interpolatedWith (ui::colours::outline, 0.25f).withAlpha ((juce::uint8)0xbf));
    g.fillRoundedRectangle (0.0f, 2.0f, w, juce::jmax (h - 4.0f, 0.0f), 4.0f);
    if (countLabel.isVisible() && countLabel.getWidth() > 0 && countLabel.getHeight() > 0)
    {
        const auto r = countLabel.getBounds().toFloat();
        const juce::Rectangle<float> pill (r.getX() + 0.5f, r.getY() + 0.5f, r.getWidth() - 1.0f, r.getHeight() - 1.0f);
        g.setColour (ui::colours::accent.withAlpha ((juce::uint8)0x1a));
        g.fillRoundedRectangle (pill, (r.getHeight() - 1.0f) / 2.0f);
        g.setColour (ui::colours::accent.withAlpha ((juce::uint8)0x52));
        g.drawRoundedRectangle (pill, (r.getHeight() - 1.0f) / 2.0f, 1.0f);
    }
}

//==============================================================================
MacroPanel::TargetControl::TargetKnob::TargetKnob (TargetControl& owner)
    : row (owner)
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
}

// Converts an endpoint from the target's normalised scale to the shown parameter's proportion, so
// the handles line up with the knob's own value. mouseDrag applies the reverse.
float MacroPanel::TargetControl::TargetKnob::handleProportion (int handle) const
{
    const auto& slider = handle == 0 ? row.startSlider : row.endSlider;
    return row.shownParameter.valueToProportion (row.targetParameter.toPlainValue ((float)slider.getValue()));
}

juce::Point<float> MacroPanel::TargetControl::TargetKnob::handleCentre (int handle) const
{
    // 22.5 for a 52 pixel wide knob. paint() works out the same radius, and the two must change
    // together or the handles would be grabbed away from where they are drawn.
    const float r = (float)getWidth() / 2.0f - 3.5f;
    return onRing (getLocalBounds().toFloat().getCentre(), r, handleProportion (handle));
}

// Returns 0 for the start handle, 1 for the end and -1 for neither. The nearer one wins and a tie
// goes to the start, so when both ends coincide the start is picked up.
int MacroPanel::TargetControl::TargetKnob::handleAt (juce::Point<float> position, float tolerance) const
{
    // The handles are not drawn while a value list is active, so they must not catch clicks
    // either.
    if (row.valueListActive)
        return -1;
    const float toStart = position.getDistanceFrom (handleCentre (0));
    const float toEnd = position.getDistanceFrom (handleCentre (1));
    if (toStart > tolerance && toEnd > tolerance)
        return -1;
    return toEnd < toStart ? 1 : 0;
}

void MacroPanel::TargetControl::TargetKnob::updateHover (juce::Point<float> position)
{
    hoveredHandle = isEnabled() ? handleAt (position, 5.0f) : -1;
    setMouseCursor (hoveredHandle >= 0 ? juce::MouseCursor::CrosshairCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void MacroPanel::TargetControl::TargetKnob::mouseMove (const juce::MouseEvent& e)
{
    juce::Slider::mouseMove (e);
    updateHover (e.position);
}

void MacroPanel::TargetControl::TargetKnob::mouseEnter (const juce::MouseEvent& e)
{
    juce::Slider::mouseEnter (e);
    updateHover (e.position);
}

void MacroPanel::TargetControl::TargetKnob::mouseExit (const juce::MouseEvent& e)
{
    juce::Slider::mouseExit (e);
    hoveredHandle = -1;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

// A press on a handle starts a range drag and is kept from juce::Slider, which would otherwise
// turn the knob as well. Other presses go to the slider.
void MacroPanel::TargetControl::TargetKnob::mouseDown (const juce::MouseEvent& e)
{
    draggedHandle = -1;
    if (e.mods.isLeftButtonDown() && !e.mods.isRightButtonDown() && !e.mods.isCtrlDown())
    {
        // Touch gets a wider reach, 7 pixels instead of 5.
        const int handle = handleAt (e.position, e.source.isTouch() ? 7.0f : 5.0f);
        if (handle >= 0)
        {
            draggedHandle = hoveredHandle = handle;
            row.openGesture();
            setMouseCursor (juce::MouseCursor::CrosshairCursor);
            repaint();
            return;
        }
    }
    juce::Slider::mouseDown (e);
}

void MacroPanel::TargetControl::TargetKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (draggedHandle < 0)
    {
        if (isEnabled())
            juce::Slider::mouseDrag (e);
        return;
    }
    // The gesture may have been refused at mouse-down, or closed since because the row was hidden
    // or disabled. The rest of the drag is then ignored.
    if (!isEnabled() || !row.gestureOpen || !row.isCurrent())
        return;
    const auto c = getLocalBounds().toFloat().getCentre();
    // Near the centre a tiny movement swings the angle wildly, so the last value is kept.
    if (e.position.getDistanceFrom (c) <= 2.0f)
        return;
    // Passing x first and negated y second gives an angle clockwise from the top, matching onRing.
    const float angle = std::atan2 (e.position.x - c.x, -(e.position.y - c.y));
    // The sweep is 1.5 pi, or 270 degrees, centred on the top. Straight up gives 0.5 and due
    // right, pi/2, gives 0.833. Angles in the gap at the bottom clamp to the nearer end. This must
    // stay the inverse of macroKnobAngle.
    const float p = juce::jlimit (0.0f, 1.0f, angle / 4.712389f + 0.5f);
    auto& slider = draggedHandle == 0 ? row.startSlider : row.endSlider;
    // The synchronous notification runs valueChanged before this returns, so the document follows
    // the drag while the gesture is open.
    slider.setValue (row.targetParameter.toNormalisedValue (row.shownParameter.proportionToValue (p)),
                     juce::sendNotificationSync);
}

void MacroPanel::TargetControl::TargetKnob::mouseUp (const juce::MouseEvent& e)
{
    // juce::Slider gets the release only if it also got the press.
    if (draggedHandle < 0)
    {
        juce::Slider::mouseUp (e);
        return;
    }
    draggedHandle = -1;
    row.closeGesture();
    updateHover (e.position);
}

// On a handle this resets that end of the range, start to 0 and end to 1. Elsewhere it restores
// the parameter's default value, set up in the row's constructor.
void MacroPanel::TargetControl::TargetKnob::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (!isEnabled() || !row.isCurrent() || !e.mods.isLeftButtonDown() || e.mods.isRightButtonDown() ||
        e.mods.isCtrlDown())
        return;
    const int handle = handleAt (e.position, e.source.isTouch() ? 7.0f : 5.0f);
    if (handle == 0)
        row.startSlider.setValue (0.0, juce::sendNotificationSync);
    else if (handle == 1)
        row.endSlider.setValue (1.0, juce::sendNotificationSync);
    else
    {
        row.openGesture();
        juce::Slider::mouseDoubleClick (e);
        row.closeGesture();
    }
}

void MacroPanel::TargetControl::TargetKnob::paint (juce::Graphics& g)
{
    if (getWidth() == 0)
        return;
    const bool enabled = isEnabled();
    const bool hot = isMouseOverOrDragging() || draggedHandle >= 0;
    const auto centre = getLocalBounds().toFloat().getCentre();
    {
        const juce::Graphics::ScopedSaveState saved (g);
        // The knob is drawn in a 72 by 72 space. Moving its middle to the origin, scaling by 7/12
        // and moving to the centre gives a 42 pixel knob, which leaves room for the ring around
        // it.
        g.addTransform (
            juce::AffineTransform::translation (-36.0f, -36.0f).scaled (7.0f / 12.0f).translated (centre.x, centre.y));
        drawMacroKnob (g, enabled ? colour : ui::colours::textMuted, hot, bipolar, false, {0.0f, 0.0f, 72.0f, 72.0f},
                       (float)getValue(), 0.0f);
    }
    if (row.valueListActive)
        return;
    const auto ring = enabled ? ringColour : ui::colours::textMuted;
    const float r = (float)getWidth() / 2.0f - 3.5f;
    const float s = handleProportion (0), e = handleProportion (1);
    const auto stroke = [&] (float from, float to, float width, juce::Colour colour)
    {
        juce::Path arc;
        arc.addCentredArc (centre.x, centre.y, r, r, 0.0f, macroKnobAngle (from), macroKnobAngle (to), true);
        g.setColour (colour);
        g.strokePath (arc, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };
    stroke (0.0f, 1.0f, 1.2f, ring.withAlpha ((juce::uint8)0x3d));
    // The arc looks the same in both directions; the hollow start and solid end handles show which
    // way the range runs. Equal ends have no arc.
    if (s != e)
        stroke (std::min (s, e), std::max (s, e), hot ? 2.1f : 1.7f, hot ? ring : ring.withAlpha ((juce::uint8)0xd4));

    const bool startLarge = hoveredHandle == 0 || draggedHandle == 0;
    const float startSize = startLarge ? 7.2f : 6.0f;
    const auto startCentre = onRing (centre, r, s);
    auto startBox = juce::Rectangle<float> (6.0f, 6.0f).withCentre (startCentre);
    // Grows from 6 to 7.2 pixels, so moving the corner by 0.6 keeps the centre in place.
    if (startLarge)
        startBox = juce::Rectangle<float> (startBox.getX() - 0.6f, startBox.getY() - 0.6f, startSize, startSize);
    // Filling with the background colour hides the arc beneath, so the start reads as a hollow
    // circle.
    g.setColour (ui::colours::surface);
    g.fillEllipse (startBox);
    g.setColour (ring);
    g.drawEllipse (startBox.reduced (0.55f), 1.1f);

    const bool endLarge = hoveredHandle == 1 || draggedHandle == 1;
    auto endBox = juce::Rectangle<float> (5.0f, 5.0f).withCentre (onRing (centre, r, e));
    if (endLarge)
        endBox = juce::Rectangle<float> (endBox.getX() - 0.6f, endBox.getY() - 0.6f, 6.2f, 6.2f);
    // When both ends coincide, the end dot shrinks from 5 to 2.6 pixels so that the start circle
    // stays visible around it.
    if (s == e)
        endBox = endBox.reduced (1.2f);
    g.fillEllipse (endBox);
}

//==============================================================================
MacroPanel::TargetControl::RangeSlider::RangeSlider()
{
    setSliderStyle (juce::Slider::LinearBar);
    setTextBoxStyle (juce::Slider::TextBoxLeft, false, 0, 0);
    // Pressing the bar does not make the value jump to the mouse; dragging moves it from where it
    // was.
    setSliderSnapsToMousePosition (false);
    setTextBoxIsEditable (true);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    lookAndFeelChanged();
}

void MacroPanel::TargetControl::RangeSlider::lookAndFeelChanged()
{
    // The base class rebuilds its text box here, so the label must be styled after this call or
    // the styling would be lost.
    juce::Slider::lookAndFeelChanged();
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            styleMacroValueLabel (*label);
            label->setFont (ui::makeFont (getLookAndFeel(), juce::Font::plain, 12.0f));
        }
}

// Replaces the slider's own painting, so no value bar appears. The number comes from the child
// label.
void MacroPanel::TargetControl::RangeSlider::paint (juce::Graphics& g)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    g.setColour (juce::Colour (0xd1111216));
    g.fillRoundedRectangle (0.0f, 0.0f, w - 1.0f, h - 1.0f, 4.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (isMouseOverOrDragging() ? 0x94 : 0x3d)));
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 4.0f, 1.0f);
}

//==============================================================================
MacroPanel::TargetControl::RangeDirectionButton::RangeDirectionButton()
    : MacroPanelButton<juce::Button> ("Invert macro range")
{
    setTooltip ("Invert macro range");
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void MacroPanel::TargetControl::RangeDirectionButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    const bool lit = highlighted || down || showsKeyboardHighlight();
    if (isEnabled() && lit)
    {
        g.setColour (ui::colours::text.withAlpha ((juce::uint8) (down ? 0x29 : 0x17)));
        g.fillRoundedRectangle (1.0f, 0.0f, w - 2.0f, h, 4.0f);
    }
    auto colour = getToggleState() ? ui::colours::accent : (lit ? ui::colours::text : ui::colours::textSecondary);
    if (!isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);
    const float cx = w / 2.0f, cy = h / 2.0f;
    // The arrow points left while toggled on. update() decides what that means for a range or a
    // value list.
    const bool left = getToggleState();
    juce::Path arrow;
    arrow.addArrow ({left ? cx + 4.5f : cx - 4.5f, cy, left ? cx - 4.5f : cx + 4.5f, cy}, 1.25f, 5.0f, 4.5f);
    g.setColour (colour);
    g.fillPath (arrow);
}

MacroPanel::TargetControl::EditValuesButton::EditValuesButton()
    : MacroPanelButton<juce::Button> ("Edit Values")
{
    setTooltip ("Edit Values");
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void MacroPanel::TargetControl::EditValuesButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    const bool lit = highlighted || down || showsKeyboardHighlight();
    if (isEnabled() && lit)
    {
        g.setColour (ui::colours::text.withAlpha ((juce::uint8) (down ? 0x29 : 0x17)));
        g.fillRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, 4.0f);
    }
    juce::Colour colour = ui::colours::textSecondary;
    // The toggled colour takes priority over the hover colour, so a list that is on stays
    // recognisable under the mouse.
    if (getToggleState())
        colour = ui::colours::valueListActive.withMultipliedAlpha (isEnabled() ? 1.0f : 0.5f);
    else if (!isEnabled())
        colour = ui::colours::textMuted;
    else if (lit)
        colour = ui::colours::text;
    g.setColour (colour);
    const float cx = w / 2.0f, cy = h / 2.0f;
    // Draws three bullets with lines, 4 pixels apart around the middle, as a small list icon.
    for (const float y : {cy - 4.0f, cy, cy + 4.0f})
    {
        g.fillEllipse (cx - 6.25f, y - 0.92f, 1.84f, 1.84f);
        g.drawLine (cx - 2.15f, y, cx + 6.05f, y, 1.25f);
    }
}

MacroPanel::TargetControl::RemoveTargetButton::RemoveTargetButton()
{
    setName ("Remove parameter");
    setButtonText ("Remove parameter");
    crossHalfSize = 3.0f;
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void MacroPanel::TargetControl::RemoveTargetButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    paintRemoveButton (g, *this, highlighted, down, showsKeyboardHighlight(), crossHalfSize);
}
} // namespace tessivane

namespace tessivane
{
// Brings one slot's rows into step with its targets, matched by position. Returns true only if a
// row was created, not when rows were just dropped. The slot must be a valid index, as it is not
// checked here.
bool MacroPanel::syncTargetRows (int slot, const DocumentState& state)
{
    const auto& targets = state.patch.macros[(size_t)slot].targets;
    auto& list = targetRows[(size_t)slot];
    // Shrinking destroys surplus rows at the end. If A is removed from A, B, C, the third row
    // goes, and the first two no longer match B and C, so they are rebuilt below.
    list.resize (targets.size());
    const auto generation = host.document().version.load();
    bool created = false;
    for (size_t k = 0; k < targets.size(); ++k)
    {
        const auto& target = targets[k];
        const auto* module = findModule (state.patch, target.module);
        // The entry stays in the list as null so that later rows keep the same index as their
        // targets.
        if (module == nullptr)
        {
            list[k].reset();
            continue;
        }
        const int shown = MacroTarget::pairedParameterIndex (targets, target, module->kind, module->parameters);
        const auto copy = shown == target.parameter ? target : retargetedCopy (target, shown);
        auto& row = list[k];
        // Everything captured when the row was built must still match, because its sliders' text
        // functions hold copies of the definitions.
        if (row != nullptr && row->moduleId == module->id && row->parameterIndex == target.parameter &&
            row->shownParameterIndex == shown && row->moduleKind == module->kind &&
            row->targetParameter == targetParameterDefinition (copy, *module) && row->documentGeneration == generation)
        {
            row->update (copy, *module);
            continue;
        }
        // Gets the stored target rather than the copy; the constructor needs its original
        // parameter index and does the retargeting itself.
        row = std::make_unique<TargetControl> (*this, slot, target, shown, *module);
        rows[(size_t)slot]->addAndMakeVisible (*row);
        created = true;
    }
    return created;
}

// Opens the value list picker for this row, which owns it; the panel keeps only a plain pointer so
// that one picker is open at a time. Both callbacks hold a weak reference, since the row may be
// gone when they run.
void MacroPanel::TargetControl::showValuePicker()
{
    if (picker != nullptr || !isShowing() || !isCurrent())
        return;
    const auto state = panel.host.document().currentState();
    MacroTarget target;
    const Module* module = nullptr;
    if (!findCurrentTarget (state, target, module))
        return;
    juce::WeakReference<TargetControl> weak (this);
    // Lets the callback notice that the module was replaced by another with the same id.
    const auto token = module->instanceToken;
    picker = std::make_unique<MacroValueListPicker> (
        targetParameter, target, getLookAndFeel(),
        [weak, token] (const MacroValueList& newList)
        {
            auto* row = weak.get();
            if (row == nullptr || !row->isCurrent() || !row->isShowing())
                return;
            auto& document = row->panel.host.document();
            // Held until the update is done, so that the index computed from the targets still
            // points to the same one.
            const juce::ScopedLock sl (document.getLock());
            const auto live = document.currentState();
            if (row->macroIndex < 0 || row->macroIndex >= slotCount)
                return;
            const auto& targets = live.patch.macros[(size_t)row->macroIndex].targets;
            const auto found = std::find_if (targets.begin(), targets.end(),
                                             [row] (const MacroTarget& t) {
                                                 return t.module == row->moduleId && t.parameter == row->parameterIndex;
                                             });
            const auto* liveModule = findModule (live.patch, row->moduleId);
            if (found == targets.end() || liveModule == nullptr || liveModule->instanceToken != token)
                return;
            const int shown =
                MacroTarget::pairedParameterIndex (targets, *found, liveModule->kind, liveModule->parameters);
            auto edited = *found;
            // Choose the list that belongs to the parameter on display: the target's own values,
            // or the alternate ones when its paired parameter is shown.
            auto& picked = shown == found->parameter ? edited.values : edited.alternateRateValues;
            // Drops an unchanged list, which would be an empty edit, and one that is not valid for
            // this parameter.
            if (picked == newList || !isValidMacroValueList (newList, row->targetParameter))
                return;
            picked = newList;
            document.updateMacroTargetSelection (row->macroIndex, (int)std::distance (targets.begin(), found), edited);
        });
    // Closes another row's picker before the pointer to it is overwritten.
    if (panel.openPicker != nullptr)
        panel.openPicker->close();
    panel.openPicker = picker.get();
    // Without a dialog host, the picker opens over the window that contains this row.
    juce::Component* host = panel.dialogHost.getComponent();
    if (host == nullptr)
        host = getTopLevelComponent();
    picker->showAsPanel (*host, panel.rows[(size_t)macroIndex]->knob,
                         [weak]
                         {
                             if (auto* row = weak.get())
                                 row->picker.reset();
                         });
}
} // namespace tessivane
