/*
 * Follows left clicks in the editor and focus changes across the desktop to keep the keyboard with
 * the component clicked. A click finds its taker, gives it the keyboard if it lacks it, and
 * records it with the time. A focus change soon afterwards uses that record up to hand the
 * keyboard back once.
 */
#include "ui/editor/EmbeddedKeyboardFocus.h"

#include "ui/hosting/NativeWindowX11.h"

EmbeddedKeyboardFocus::EmbeddedKeyboardFocus (juce::Component& editorToWatch)
    : editor (editorToWatch)
{
    // True also delivers the clicks of nested child components, which is where most takers sit.
    editor.addMouseListener (this, true);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

EmbeddedKeyboardFocus::~EmbeddedKeyboardFocus()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    editor.removeMouseListener (this);
}

juce::Component* EmbeddedKeyboardFocus::keyboardTakerFor (juce::Component& clicked, juce::Component& editor)
{
    for (auto* component = &clicked; component != nullptr; component = component->getParentComponent())
    {
        // The first component that wants the keyboard settles the search: if it is disabled or
        // refuses focus on clicks, the result is null and its parents are not tried.
        if (component->getWantsKeyboardFocus())
            return component->getMouseClickGrabsKeyboardFocus() && component->isEnabled() ? component : nullptr;
        // Tested after the editor itself has had its turn, so the editor can be the taker.
        if (component == &editor)
            break;
    }
    return nullptr;
}

void EmbeddedKeyboardFocus::mouseDown (const juce::MouseEvent& event)
{
    // The framework has already tried to give the clicked component the keyboard (before its mouseDown,
    // and this listener hears the click after it).
    clicked = nullptr;
    if (event.originalComponent == nullptr || !event.mods.isLeftButtonDown())
        return;
    auto* taker = keyboardTakerFor (*event.originalComponent, editor);
    if (taker == nullptr)
        return;
    // True counts focus held by a child of the taker as its own.
    if (!taker->hasKeyboardFocus (true))
        takeKeyboard (*taker);
    clicked = taker;
    clickedAt = juce::Time::getMillisecondCounter();
}

void EmbeddedKeyboardFocus::globalFocusChanged (juce::Component* focused)
{
    // The unsigned difference stays right when the millisecond counter wraps. A null focus counts
    // as a loss, while focus that went outside the editor is left there.
    if (clicked == nullptr || focused == clicked.getComponent() ||
        juce::Time::getMillisecondCounter() - clickedAt > takenBackWithin ||
        (focused != nullptr && !editor.isParentOf (focused)))
        return;
    // Given back once: the component the user clicked takes the keyboard again after this change.
    juce::Component::SafePointer<juce::Component> taker (clicked);
    // Cleared before the retry, so a further loss is not answered and two components cannot keep
    // pulling the keyboard back and forth.
    clicked = nullptr;
    juce::MessageManager::callAsync (
        [this, taker, watched = juce::Component::SafePointer<juce::Component> (&editor)]
        {
            if (watched != nullptr && taker != nullptr && !taker->hasKeyboardFocus (true))
                takeKeyboard (*taker);
        });
}

void EmbeddedKeyboardFocus::takeKeyboard (juce::Component& taker)
{
    auto* peer = editor.getPeer();
    if (peer == nullptr || !taker.isShowing())
        return;
    if (!peer->isFocused())
        tessivane::hostNative::x11::focusWindow ((unsigned long)(juce::pointer_sized_uint)peer->getNativeHandle());
    // Asked again because the request may not have succeeded; without the input focus the taker is
    // left as it is.
    if (peer->isFocused())
        taker.grabKeyboardFocus();
}
