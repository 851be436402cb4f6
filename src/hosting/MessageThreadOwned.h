#pragma once

#include <juce_events/juce_events.h>

#include <memory>

namespace tessivane
{
// Owns a new object through a shared pointer whose last owner may be any thread, while the object
// itself is deleted on the message thread: a release elsewhere posts the deletion there. Without a
// message manager, on the message thread, or when the post is refused, it is deleted at once.
template <typename T>
std::shared_ptr<T> messageThreadOwned (T* object)
{
    return std::shared_ptr<T> (object, [] (T* owned) {
        auto* messages = juce::MessageManager::getInstanceWithoutCreating();
        if (messages != nullptr && !messages->isThisTheMessageThread() &&
            juce::MessageManager::callAsync ([owned] { delete owned; }))
            return;
        delete owned;
    });
}
} // namespace tessivane
