/*
 * Opens message, confirmation and save questions without blocking, and passes the outcome on
 * later. The message and confirm boxes share one callback builder, which differs between them only
 * in whether a result of 0 is dropped. The save question has its own lambda because its caller
 * needs the result number itself.
 */
#include "ui/velmor/Dialogs.h"

namespace velmor::Dialogs
{
namespace
{
// Wraps the callback in a heap object for the modal manager. With onlyWhenAccepted set, a result
// of 0 (Cancel) ends the call before the callback; without it, any result runs the callback.
juce::ModalComponentManager::Callback* makeCallback (juce::Component& owner, std::function<void()> callback,
                                                     bool onlyWhenAccepted)
{
    // The box returns at once and can outlive the owner, so the lambda holds a weak reference; a
    // captured plain reference would dangle.
    juce::WeakReference<juce::Component> ownerReference (&owner);
    return juce::ModalCallbackFunction::create (
        [ownerReference, callback = std::move (callback), onlyWhenAccepted] (int result)
        {
            if (onlyWhenAccepted && result == 0)
                return;
            // The second test matters because calling an empty std::function throws.
            if (ownerReference.get() != nullptr && callback)
                callback();
        });
}
} // namespace

juce::ModalComponentManager::Callback* makeMessageCallback (juce::Component& owner, std::function<void()> callback)
{
    return makeCallback (owner, std::move (callback), false);
}

juce::ModalComponentManager::Callback* makeConfirmCallback (juce::Component& owner, std::function<void()> callback)
{
    return makeCallback (owner, std::move (callback), true);
}

void message (juce::Component& owner, const juce::String& title, const juce::String& text,
              std::function<void()> callback)
{
    juce::NativeMessageBox::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, text, &owner,
                                                 makeMessageCallback (owner, std::move (callback)));
}

void confirm (juce::Component& owner, const juce::String& title, const juce::String& text,
              std::function<void()> callback)
{
    juce::NativeMessageBox::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, title, text, &owner,
                                             makeConfirmCallback (owner, std::move (callback)));
}
void askToSaveChanges (juce::Component& owner, const juce::String& question, std::function<void (int)> answer)
{
    // Taken before the call, so that the lambda carries the weak reference and not the owner
    // reference itself.
    juce::WeakReference<juce::Component> ownerReference (&owner);
    juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                      .withIconType (juce::MessageBoxIconType::QuestionIcon)
                                      .withTitle (question)
                                      .withMessage ("Your changes will be lost if you don't save them.")
                                      .withButton ("Save")
                                      .withButton ("Don't Save")
                                      .withButton ("Cancel")
                                      .withAssociatedComponent (&owner),
                                  [ownerReference, answer = std::move (answer)] (int result)
                                  {
                                      // Unlike in makeCallback, a result of 0 is passed on too, so
                                      // the caller can tell Cancel from the other two answers.
                                      if (ownerReference.get() != nullptr && answer)
                                          answer (result);
                                  });
}
} // namespace velmor::Dialogs
