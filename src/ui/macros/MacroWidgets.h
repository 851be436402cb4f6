#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tessivane
{
// A button of the macro panel that Return clicks and that shows a keyboard highlight only when it
// got the focus from the keyboard (a mouse press clears it). Subclasses draw the highlight like hover
// while the button holds the focus.
template <typename Base>
class MacroPanelButton : public Base
{
public:
    using Base::Base;

    bool keyboardHighlight = false;

    // The highlight counts only while this button holds the keyboard focus.
    bool showsKeyboardHighlight() const { return keyboardHighlight && this->hasKeyboardFocus (false); }

    void mouseDown (const juce::MouseEvent& e) override
    {
        keyboardHighlight = false;
        this->repaint();
        Base::mouseDown (e);
    }

    bool keyPressed (const juce::KeyPress& key) override
    {
        const bool isReturn = key.getKeyCode() == juce::KeyPress::returnKey;
        if (isReturn)
        {
            keyboardHighlight = true;
            this->repaint();
        }
        if (!this->isEnabled())
            return false;
        if (!isReturn)
            return false;
        this->triggerClick();
        return true;
    }

    void focusGained (juce::Component::FocusChangeType cause) override
    {
        if (cause != juce::Component::focusChangedDirectly)
            keyboardHighlight = cause == juce::Component::focusChangedByTabKey;
        Base::focusGained (cause);
        this->repaint();
    }
};

// The look of the macro panel's editable values: centred, white text at alpha 0xe0, no frame, and an
// editor that puts the typed text where the shown text was.
void styleMacroValueLabel (juce::Label& label);

// The items of a MIDI-learn menu: while learning, a disabled "Learning..." and "Stop Learning" (and
// the removal of a current controller); otherwise "Learn..." when no controller is set, or only its
// removal; then "Assign MIDI CC" with the 128 controllers in blocks of 16, the current one ticked.
// `assign` gets a controller number, or -1 to remove.
void addMidiLearnItems (juce::PopupMenu& menu, bool learning, int controller, std::function<void()> learn,
                        const std::function<void (int)>& assign);
} // namespace tessivane
