#include "model/PatchDocument.h"

namespace tessivane
{
void PatchDocument::beginUpdateBatch()
{
    lock.enter();
    if (deferralCount++ == 0)
    {
        batchThread = juce::Thread::getCurrentThreadId();
        if (juce::MessageManager::existsAndIsCurrentThread())
            batchWatchdog.triggerAsyncUpdate();
    }
}

void PatchDocument::endUpdateBatch()
{
    const juce::ScopedLock sl (lock);

    // An end without its begin (or after the watchdog closed the batch) holds no lock of ours.
    if (deferralCount <= 0)
        return;

    if (--deferralCount == 0 && engineUpdatePending)
    {
        engineUpdatePending = false;
        deliverEngineUpdate();
        publishedVersion = version.load();
    }

    lock.exit(); // the one the matching begin took
}

void PatchDocument::closeLeakedBatches()
{
    // A batch opened by another thread is not ours to close; the try-lock also keeps this from
    // waiting on that thread.
    const juce::ScopedTryLock sl (lock);
    if (!sl.isLocked() || batchThread != juce::Thread::getCurrentThreadId())
        return;

    while (deferralCount > 0)
        endUpdateBatch();
}
} // namespace tessivane
