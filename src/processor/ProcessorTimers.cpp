// The processor's own timers: the standalone tempo's save, and the housekeeping tick's own timer (the
// fallback while no editor's display refresh runs it), which tells the editor's listening parts.

#include "processor/TessivaneAudioProcessor.h"

void TessivaneAudioProcessor::timerCallback (int timerId)
{
    if (timerId == tempoSaveTimer)
    {
        stopTimer (tempoSaveTimer);
        saveStandaloneTempo();
        return;
    }
    if (timerId == housekeepingTimer)
    {
        runHousekeeping();
        housekeepingListeners.call ([] (auto& listener) { listener.housekeepingTicked(); });
    }
}
