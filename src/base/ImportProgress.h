#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

// How far an import on a worker thread has come, shared between its job and the window that shows it
// and may cancel it. The job counts what it has done; the window's status line follows through the
// message thread at most ten times a second, so a fast import does not flood the message queue.
namespace tessivane
{
struct ImportProgress
{
    std::atomic<int> done{0}, total{0};
    std::atomic<bool> cancelled{false};
    std::atomic<juce::uint32> lastShown{0};
};

// What the job calls with its counts (items done, items in all): records them, calls `show` on the
// message thread when the status line is due, and answers whether the job should go on (false once
// the import was cancelled).
using ImportReporter = std::function<bool (int done, int total)>;
ImportReporter makeImportReporter (std::shared_ptr<ImportProgress> progress, std::function<void()> show);

// "Importing <what>: N of M files".
juce::String describeImportProgress (const juce::String& what, const ImportProgress& progress);
} // namespace tessivane
