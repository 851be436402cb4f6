#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Asynchronous message and question boxes shown for a component of the editor. The continuation is
// tied to that owner through a weak reference: a box answered after its owner was deleted runs
// nothing.
namespace velmor::Dialogs
{
// A warning box with one "OK" button; the callback (may be empty) runs once the box is dismissed.
void message (juce::Component& owner, const juce::String& title, const juce::String& message,
              std::function<void()> callback);

// An OK/Cancel question; the callback runs only when the answer is OK.
void confirm (juce::Component& owner, const juce::String& title, const juce::String& message,
              std::function<void()> callback);

// The question asked before a load replaces a modified patch: "Save", "Don't Save" and "Cancel". The
// answer gets 1 for Save, 2 for Don't Save and 0 for Cancel (or Escape); nothing runs once the owner
// is gone.
void askToSaveChanges (juce::Component& owner, const juce::String& question, std::function<void (int)> answer);

// The modal callbacks the two boxes hand to the framework, which owns and deletes them.
juce::ModalComponentManager::Callback* makeMessageCallback (juce::Component& owner, std::function<void()> callback);
juce::ModalComponentManager::Callback* makeConfirmCallback (juce::Component& owner, std::function<void()> callback);
} // namespace velmor::Dialogs
