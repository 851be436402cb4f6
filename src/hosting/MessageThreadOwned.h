#pragma once

#include <juce_events/juce_events.h>

#include <memory>

namespace tessivane
{
// Owns a new object through a shared pointer whose last owner may be any thread, while the object
// itself is deleted on the message thread: a release elsewhere posts the deletion there. Without a
// message manager, on the message thread, or when the post is refused, it is deleted at once. A posted
// deletion that never runs (the message loop ends first, as when a host unloads the plug-in) still
// deletes the object, as the message goes.
template <typename T>
std::shared_ptr<T> messageThreadOwned (T* object)
{
    return std::shared_ptr<T> (object,
                               [] (T* owned)
                               {
                                   auto* messages = juce::MessageManager::getInstanceWithoutCreating();
                                   if (messages == nullptr || messages->isThisTheMessageThread())
                                   {
                                       delete owned;
                                       return;
                                   }
                                   auto holder = std::make_shared<std::unique_ptr<T>> (owned);
                                   if (!juce::MessageManager::callAsync ([holder] { holder->reset(); }))
                                       holder->reset();
                               });
}
} // namespace tessivane
