// Failures caught on the audio thread and in the host's calls: noted where they happen, logged by the
// message thread (the housekeeping tick, or the call that caught them).

#include "processor/TessivaneAudioProcessor.h"

void TessivaneAudioProcessor::noteCaughtFailure (const char* where) noexcept
{
    caughtFailure.store (where);
    caughtFailureCount.fetch_add (1);
}

void TessivaneAudioProcessor::logCaughtFailures()
{
    const auto count = caughtFailureCount.exchange (0);
    const char* where = caughtFailure.exchange (nullptr);
    if (count == 0 || where == nullptr)
        return;
    juce::Logger::writeToLog ("Tessivane caught a failure while " + juce::String (where) +
                              (count > 1 ? " (" + juce::String (count) + " failures since the last report)" : "") +
                              "; the instance kept its state.");
}
