#pragma once

#include "model/PatchDocument.h"
#include "processor/IdleCadence.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace tessivane
{
// Carries MIDI controller values from the audio thread into the document, and MIDI learn. The audio
// thread only stores the latest value of each controller in its slot (tagged with the document's
// change count) and hands a learned controller over by compare-and-swap; every 20 ms, and whenever a
// consistent document is needed, `flush` applies the values to every parameter and macro mapped to
// their controllers and turns a finished learn into a mapping. Values tagged with another change
// count than the document's are dropped: they were read against another version of the patch.
// After a second without controllers or a learn the flush rests at its idle interval; the owner's
// housekeeping tick calls `wakeOnArrival`, which brings the 20 ms flush back the moment a controller
// has come in, so a resting intake costs no wake-ups of its own and answers within one tick.
class GraphMidiControl : private juce::Timer
{
public:
    explicit GraphMidiControl (PatchDocument& documentToControl);
    ~GraphMidiControl() override;

    // Arms a learn for a module parameter (module id, parameter index) or a macro (0, slot).
    void beginLearn (int moduleId, int index);
    bool isLearning (int moduleId, int index) const;
    // A learn is armed or waiting to be applied and still belongs to the live document: the document
    // is the one it was armed on and its module (if any) is still the same instance.
    bool hasPendingLearn() const;
    void cancelLearn();
    // Applies the slots' values and a finished learn; whether there was anything to apply.
    bool flush();
    // Message thread, from a faster tick: a controller that came in while the flush rests is applied
    // now, and the flush ticks at its busy interval again. Whether one was applied.
    bool wakeOnArrival();
    // Resting, the flush has no timer of its own: the owner's housekeeping tick, which comes at least as
    // often as a resting flush would, wakes it (wakeOnArrival), and so does a learn.
    bool isResting() const { return resting; }
    // Whether wakeOnArrival has a controller to wake the resting intake for.
    bool arrivalWaiting() const noexcept { return resting && arrived.load (std::memory_order_acquire); }
    bool hasOwnTick() const { return isTimerRunning(); }
    // Stops the 20 ms flush for good: the owner calls it on the message thread before it goes.
    void stop();
    // Cancels a learn and empties every slot (a whole new state replaced the document).
    void reset();

    // Audio thread: one accepted controller message.
    void controllerReceived (int controller, int value) noexcept;

    static constexpr std::int32_t idle = -1;
    static constexpr std::int32_t armed = -2;
    std::int32_t learnStateValue() const noexcept { return learnState.load(); }
    std::int64_t slotValue (int controller) const noexcept { return slots[(size_t)controller].load(); }

private:
    void timerCallback() override;
    std::uint64_t documentGeneration() const noexcept;
    void applyLearn();

    juce::CriticalSection lock;
    PatchDocument& document;
    std::array<std::atomic<std::int64_t>, 128> slots;
    std::uint64_t learnGeneration = 0;
    std::uint64_t learnToken = 0;
    std::atomic<std::int32_t> learnState{idle};
    std::int32_t learnModule = 0;
    std::int32_t learnIndex = -1;
    static constexpr int busyIntervalMs = 20;
    std::atomic<bool> arrived{false};
    bool resting = false;
    IdleCadence cadence{busyIntervalMs};
};
} // namespace tessivane
