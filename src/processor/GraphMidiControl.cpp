/*
 * Takes controllers from the audio thread into the patch document. controllerReceived touches
 * nothing but atomics: it may claim an armed learn, fills the controller's slot and raises a flag.
 * flush, run by the timer or by a caller, settles the learn first, then empties the slots and
 * writes the values to the parameters and macros mapped to them. The learn state goes from idle to
 * armed to a controller number and back to idle. When little happens the timer stops, and
 * wakeOnArrival or a new learn starts it again.
 */
#include "processor/GraphMidiControl.h"

#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"

#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

namespace tessivane
{
namespace
{
constexpr int pitchShifterModeParameter = positions::pitch_shifter::parameter::mode;

// The low 7 bits hold the value and the bits from 8 up hold 31 bits of the generation. Generation
// 3 and value 100 give 768 + 100 = 868. The mask keeps the word from going negative, which leaves
// -1 free to mean an empty slot.
std::int64_t slotWord (std::uint64_t generation, int value) noexcept
{
    return (std::int64_t) ((generation & 0x7fffffffu) << 8) | (value & 127);
}
} // namespace

GraphMidiControl::GraphMidiControl (PatchDocument& documentToControl)
    : document (documentToControl)
{
    // The slots have to be marked empty before the timer starts, as flush takes any word of 0 or
    // more for a value.
    for (auto& slot : slots)
        slot.store (-1);
    startTimer (busyIntervalMs);
}

GraphMidiControl::~GraphMidiControl()
{
    stopTimer();
}

void GraphMidiControl::stop()
{
    // With this cleared, neither wakeOnArrival nor beginLearn starts the timer again.
    resting = false;
    stopTimer();
}

std::uint64_t GraphMidiControl::documentGeneration() const noexcept
{
    return document.changeCount.load();
}

void GraphMidiControl::controllerReceived (int controller, int value) noexcept
{
    if (controller < 0 || controller > 127)
        return;
    // Succeeds only while a learn is armed, so the first controller wins and later ones leave it
    // in place until flush has applied it.
    auto expected = armed;
    learnState.compare_exchange_strong (expected, controller);
    slots[(size_t)controller].store (slotWord (documentGeneration(), value));
    // Stored after the slot and with release order, so a thread that sees the flag with acquire
    // order also sees the value.
    arrived.store (true, std::memory_order_release);
}

void GraphMidiControl::beginLearn (int moduleId, int index)
{
    const juce::ScopedLock sl (lock);
    std::uint64_t token = 0;
    if (moduleId != 0)
    {
        // An unknown module returns before anything is written, so a learn already under way goes
        // on. Module 0 stands for a macro and keeps token 0.
        const auto found = document.moduleInstanceToken (moduleId);
        if (!found)
            return;
        token = *found;
    }
    learnModule = moduleId;
    learnIndex = index;
    learnGeneration = documentGeneration();
    learnToken = token;
    learnState.store (armed);
    if (resting)
    {
        resting = false;
        startTimer (busyIntervalMs);
    }
    document.sendChangeMessage();
}

bool GraphMidiControl::isLearning (int moduleId, int index) const
{
    const juce::ScopedLock sl (lock);
    return moduleId == learnModule && index == learnIndex && hasPendingLearn();
}

bool GraphMidiControl::hasPendingLearn() const
{
    const juce::ScopedLock sl (lock);
    if (learnState.load() == idle || documentGeneration() != learnGeneration)
        return false;
    return learnModule == 0 || document.moduleInstanceToken (learnModule) == learnToken;
}

void GraphMidiControl::cancelLearn()
{
    const juce::ScopedLock sl (lock);
    // The exchange tells whether a learn was really ended, so the document is notified only then.
    if (learnState.exchange (idle) != idle)
        document.sendChangeMessage();
}

void GraphMidiControl::reset()
{
    const juce::ScopedLock sl (lock);
    // Takes the lock a second time, which works because juce::CriticalSection is re-entrant.
    cancelLearn();
    for (auto& slot : slots)
        slot.store (-1);
}

// Called by flush with the lock held. The learn is checked against the document before the armed
// test, so one that still waits for a controller is also dropped once the document has changed.
void GraphMidiControl::applyLearn()
{
    const auto state = learnState.load();
    if (state == idle)
        return;
    if (documentGeneration() != learnGeneration ||
        (learnModule != 0 && document.moduleInstanceToken (learnModule) != learnToken))
    {
        cancelLearn();
        return;
    }
    if (state == armed)
        return;
    if (learnModule != 0)
        document.setMidiCC (learnModule, learnIndex, state, learnToken);
    else
        document.setMacroMidiCC (learnIndex, state);
    cancelLearn();
}

void GraphMidiControl::timerCallback()
{
    // Cleared before the slots are emptied: a controller that arrives during the flush leaves the
    // flag set, whereas clearing it afterwards would wipe that arrival.
    arrived.store (false, std::memory_order_relaxed);
    const bool applied = flush();
    // A learn that is still armed counts as activity, even though flush has no values to apply.
    const int interval = cadence.next (applied || learnState.load() != idle, true);
    resting = interval > busyIntervalMs;
    if (resting)
        stopTimer();
    else if (interval != getTimerInterval())
        startTimer (interval);
}

bool GraphMidiControl::wakeOnArrival()
{
    if (!isResting() || !arrived.load (std::memory_order_acquire))
        return false;
    timerCallback();
    return true;
}

bool GraphMidiControl::flush()
{
    // This lock is taken before the document's. Code that needs both must keep the order, or two
    // threads could wait for each other.
    const juce::ScopedLock sl (lock);
    const juce::ScopedLock documentLock (document.getLock());
    const ScopedUpdateBatch batch (document);

    // Noted before applyLearn, which may return the state to idle; the result still has to report
    // that there was a learn.
    const bool learning = learnState.load() != idle;
    applyLearn();

    std::array<int, 128> values;
    values.fill (-1);
    bool any = false;
    const auto generation = documentGeneration() & 0x7fffffffu;
    for (size_t controller = 0; controller < slots.size(); ++controller)
    {
        // The exchange empties the slot as it reads it, so a value is applied at most once and one
        // with another generation is discarded. The document's count is cut to the same 31 bits
        // for the comparison.
        const auto word = slots[controller].exchange (-1);
        if (word >= 0 && (std::uint64_t) (word >> 8) == generation)
        {
            values[controller] = (int)(word & 127);
            any = true;
        }
    }
    if (!any)
        return learning;

    const auto state = document.currentState();
    for (const auto& module : state.patch.modules)
    {
        const auto& definition = definitionOf (module);
        for (size_t i = 0; i < definition.parameters.size() && i < module.cc.size(); ++i)
        {
            const int controller = module.cc[i];
            if (controller < 0 || controller > 127 || values[(size_t)controller] < 0)
                continue;
            const int value = values[(size_t)controller];
            float plain = definition.parameters[i].toPlainValue ((float)value / 127.0f);
            if (module.kind == kinds::pitchShifter && (int)i == pitchShifterModeParameter)
            {
                const int mode = (int)plain;
                // In binary mode, 64 and above give 1 and lower values 0. Otherwise the plain
                // value is cut to a whole mode and modes 1 and 2 change places: 1.7 becomes mode 1
                // and is set as 2, mode 2 is set as 1, and 0 stays 0.
                plain = module.binaryModeCC ? (value >= 64 ? 1.0f : 0.0f) : (mode == 0 ? 0.0f : (float)(3 - mode));
            }
            document.setParameter (module.id, (int)i, plain);
        }
    }
    // One controller may drive several parameters and macros, as its value stays in the array for
    // all of them. Macros take the plain 0 to 1 position: 127 gives 1.0.
    for (int slot = 0; slot < macroSlotCount; ++slot)
    {
        const int controller = state.patch.macroMidiCC[(size_t)slot];
        if (controller >= 0 && controller <= 127 && values[(size_t)controller] >= 0)
            document.setMacro (slot, (float)values[(size_t)controller] / 127.0f);
    }
    return true;
}
} // namespace tessivane
