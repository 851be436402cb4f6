/*
 * Filters pointer, wheel and key input so that it changes a macro only while the row's targets
 * still match the document, and draws the knob and the remove button. A stored press marks a
 * running drag: moves and releases without one are dropped, and a drag that goes stale is closed
 * by replaying that press as its release. The knob adds a popup menu and stepping through a value
 * list, and leaves other input to the shared slider rules.
 */
#include "ui/macros/MacroControl.h"

#include "ui/facekit/MacroKnob.h"
#include "ui/velmor/Palette.h"

// The value slider rules, the row's knob with its MIDI-learn menu and badge, the typed value and the
// remove button.
namespace tessivane
{
MacroControl::ValueSlider::ValueSlider (MacroControl& owner)
    : row (owner)
{
}

void MacroControl::ValueSlider::endDrag()
{
    if (!press)
        return;
    const auto started = *press;
    // Cleared before the release runs, so a callback that gets back here finds no press and the
    // release is not sent twice.
    press.reset();
    juce::Slider::mouseUp (started);
}

void MacroControl::ValueSlider::mouseDown (const juce::MouseEvent& e)
{
    // A press that arrives while an earlier drag is still open closes that drag first, which keeps
    // presses and releases paired.
    endDrag();
    if (!row.targetsMatchDocument())
        return;
    press.emplace (e);
    juce::Slider::mouseDown (e);
}

void MacroControl::ValueSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (!press)
        return;
    // A gesture opened at generation 7 stops being current once the row is at generation 8; the
    // next move then ends the drag.
    if (row.gestureOpen && row.gestureGeneration == row.generation && row.targetsMatchDocument())
    {
        // A disabled slider ignores the move but keeps the press, so the real release is still
        // passed on.
        if (isEnabled())
            juce::Slider::mouseDrag (e);
        return;
    }
    endDrag();
}

void MacroControl::ValueSlider::mouseUp (const juce::MouseEvent& e)
{
    if (!press)
        return;
    press.reset();
    juce::Slider::mouseUp (e);
}

void MacroControl::ValueSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (row.targetsMatchDocument() && isEnabled())
        juce::Slider::mouseDoubleClick (e);
}

void MacroControl::ValueSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // With the wheel switched off the event still goes to the base slider, which hands it to the
    // parent so a surrounding viewport can scroll.
    if (isScrollWheelEnabled() && !row.targetsMatchDocument())
        return;
    juce::Slider::mouseWheelMove (e, wheel);
}

bool MacroControl::ValueSlider::keyPressed (const juce::KeyPress& key)
{
    if (!row.targetsMatchDocument())
        return false;
    return juce::Slider::keyPressed (key);
}

//==============================================================================
MacroControl::Knob::Knob (MacroControl& owner)
    : ValueSlider (owner)
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setRange (0.0, 1.0, 0.0);
    // 180 pixels of travel cover the whole range, so a 90 pixel drag moves the value by 0.5.
    setMouseDragSensitivity (180);
    setWantsKeyboardFocus (true);
}

void MacroControl::Knob::mouseDown (const juce::MouseEvent& e)
{
    if (!e.mods.isPopupMenu())
    {
        ValueSlider::mouseDown (e);
        return;
    }
    endDrag();
    if (!row.isShowing())
        return;
    juce::PopupMenu menu;
    menu.setLookAndFeel (&row.getLookAndFeel());
    // When the targets are stale nothing is added, and the empty menu is then not shown.
    if (isVisible() && row.targetsMatchDocument())
        row.addMidiLearnMenu (menu);
    // The screen area must follow the target component, because setting the component also sets
    // the area to its bounds. The empty rectangle opens the menu at the pointer.
    if (menu.containsAnyActiveItems())
        menu.showMenuAsync (juce::PopupMenu::Options()
                                .withTargetComponent (&row.panel)
                                .withTargetScreenArea (juce::Rectangle<int> (e.getScreenX(), e.getScreenY(), 0, 0))
                                .withStandardItemHeight (24)
                                .withMaximumNumColumns (1));
}

void MacroControl::Knob::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu() || !row.targetsMatchDocument())
        return;
    if (isEnabled())
        juce::Slider::mouseDoubleClick (e);
}

void MacroControl::Knob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (!row.valueListTarget)
    {
        ValueSlider::mouseWheelMove (e, wheel);
        return;
    }
    const auto time = e.eventTime.toMilliseconds();
    // Events with the same time stamp count once, and inertial ones are dropped, so one flick does
    // not run on through the list.
    if (time == lastWheelTime || e.mods.isAnyMouseButtonDown() || wheel.isInertial)
        return;
    lastWheelTime = time;
    // The larger axis wins, with horizontal movement negated: deltaX 0.3 and deltaY 0.1 give -0.3,
    // one step down, or one step up if the wheel is reversed.
    float movement = std::abs (wheel.deltaY) < std::abs (wheel.deltaX) ? -wheel.deltaX : wheel.deltaY;
    if (wheel.isReversed)
        movement = -movement;
    if (movement != 0.0f)
        row.stepValueList (movement > 0.0f ? 1 : -1);
}

bool MacroControl::Knob::keyPressed (const juce::KeyPress& key)
{
    if (row.valueListTarget && !key.getModifiers().isAnyModifierKeyDown())
    {
        const auto code = key.getKeyCode();
        int direction = 0;
        if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
            direction = 1;
        else if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
            direction = -1;
        // A stale row returns false here, which leaves the key to the parent instead of the
        // continuous slider.
        if (direction != 0)
            return row.stepValueList (direction);
    }
    return ValueSlider::keyPressed (key);
}

void MacroControl::Knob::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const bool enabled = isEnabled();
    {
        const juce::Graphics::ScopedSaveState saved (g);
        // The knob is drawn in a 72 unit square; at 36 pixels the scale is 0.5. The saved state
        // ends with this block, so the badge below uses plain pixels.
        g.addTransform (juce::AffineTransform::scale ((float)juce::jmin (w, h) / 72.0f));
        drawMacroKnob (g, enabled ? arcColour : ui::colours::textMuted, isMouseOverOrDragging(), bipolar, false,
                       {0.0f, 0.0f, 72.0f, 72.0f}, (float)getValue(), 0.0f);
    }
    if (!isEnabled() || !(midiLearnActive || midiController >= 0))
        return;
    const float bw = (float)juce::jmax (w - 2, 0), bh = (float)juce::jmax (h - 8, 0);
    g.setColour (juce::Colour (0xcc6495ed));
    g.drawRoundedRectangle (1.0f, 1.0f, bw, bh, 3.0f, 1.5f);
    // For a 72 by 80 knob the frame is 70 by 72 and the badge sits at x 12, y 59, its bottom on
    // the frame's bottom edge at 73.
    const juce::Rectangle<float> badge ((bw - 48.0f) / 2.0f + 1.0f, bh - 13.0f, 48.0f, 14.0f);
    g.setColour (juce::Colour (0xcc000000));
    g.fillRoundedRectangle (badge, 3.0f);
    g.setColour (juce::Colour (0xff6495ed));
    g.setFont (juce::Font (12.6f));
    g.drawFittedText (midiLearnActive ? juce::String ("Learning...") : "CC " + juce::String (midiController),
                      badge.getSmallestIntegerContainer(), juce::Justification::centredLeft, 1, 0.75f);
}

//==============================================================================
MacroControl::MasterValueLabel::MasterValueLabel (MacroControl& owner)
    : row (owner)
{
}

void MacroControl::MasterValueLabel::mouseUp (const juce::MouseEvent& e)
{
    // Opens the editor itself: only a plain left click released where it was pressed, while the
    // targets still match the document.
    const bool plainClick = !e.mods.isRightButtonDown() && !e.mods.isCtrlDown() && !e.mouseWasDraggedSinceMouseDown() &&
                            e.mods.isLeftButtonDown() && contains (e.getPosition());
    // JUCE still reports the released button in the modifiers of a mouse-up, which is why the left
    // button can be tested.
    if (plainClick && isEditableOnSingleClick() && isEnabled() && row.targetsMatchDocument())
        showEditor();
}

//==============================================================================
MacroControl::RemoveMacroButton::RemoveMacroButton()
    : MacroPanelButton<juce::Button> ("Remove macro")
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void MacroControl::RemoveMacroButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const juce::Rectangle<float> r (0.5f, 0.5f, juce::jmax (0.0f, getWidth() - 1.0f),
                                    juce::jmax (0.0f, getHeight() - 1.0f));
    const bool ring = showsKeyboardHighlight();
    const bool idle = !highlighted && !down && !ring;
    g.setColour (idle ? ui::colours::surface : ui::colours::outline);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (highlighted || ring ? ui::colours::accent.withAlpha ((juce::uint8)0xb2) : ui::colours::outline);
    g.drawRoundedRectangle (r, 4.0f, 1.0f);
    const bool enabled = isEnabled(); // false too while a parent is disabled
    g.setColour (!idle ? ui::colours::text : (enabled ? ui::colours::textSecondary : ui::colours::textMuted));
    // Adding the half pixel inset back centres the cross: a 22 pixel button has r 21 wide and cx
    // 11.
    const float cx = r.getWidth() / 2.0f + 0.5f, cy = r.getHeight() / 2.0f + 0.5f;
    g.drawLine (cx - 4.0f, cy - 4.0f, cx + 4.0f, cy + 4.0f, 1.2f);
    g.drawLine (cx + 4.0f, cy - 4.0f, cx - 4.0f, cy + 4.0f, 1.2f);
}
} // namespace tessivane
