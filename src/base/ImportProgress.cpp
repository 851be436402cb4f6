/*
 * Passes an import's counts from its job to the window through shared atomics and brings the
 * cancel flag back as the reporter's answer.
 */
#include "base/ImportProgress.h"

namespace tessivane
{
ImportReporter makeImportReporter (std::shared_ptr<ImportProgress> progress, std::function<void()> show)
{
    return [progress = std::move (progress), show = std::move (show)] (int done, int total)
    {
        progress->done = done;
        progress->total = total;
        const auto now = juce::Time::getMillisecondCounter();
        // Unsigned subtraction stays right when the millisecond counter wraps: from 4294967290 to
        // 100 is 106.
        if (now - progress->lastShown.load() >= 100)
        {
            progress->lastShown = now;
            juce::MessageManager::callAsync (show);
        }
        return !progress->cancelled.load();
    };
}

juce::String describeImportProgress (const juce::String& what, const ImportProgress& progress)
{
    return "Importing " + what + ": " + juce::String (progress.done.load()) + " of " +
           juce::String (progress.total.load()) + " files";
}
} // namespace tessivane
