#include "engine/GraphEngine.h"
#include "engine/interface/Runtime.h"

#include <juce_events/juce_events.h>

namespace tessivane
{
void releaseRuntimes (GraphEngine::ReleasedRuntimes&& runtimes)
{
    if (runtimes.empty())
        return;

    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || messageManager->isThisTheMessageThread())
    {
        runtimes.clear();
        return;
    }

    // A render thread or a host reset let go of them: the message thread destroys them later. The
    // queued call is their only owner, so if it cannot be queued (the message loop is gone) they go
    // here, the only place left.
    auto holder = std::make_shared<GraphEngine::ReleasedRuntimes> (std::move (runtimes));
    juce::MessageManager::callAsync ([holder = std::move (holder)] { holder->clear(); });
}
} // namespace tessivane
