#pragma once

#include "catalogue/Edition.h"
#include "engine/interface/KindDisplayParts.h"
#include "engine/interface/NoteState.h"
#include "engine/interface/RuntimeDisplay.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace tessivane
{
class ArpNoteCollector;

// The processing state of one kind (filter banks, delay lines, reverb tanks...). A kind's set-up
// makes it for a new runtime; the audio thread then owns its contents until the runtime is released
// on the message thread.
struct RuntimeState
{
    virtual ~RuntimeState() = default;

    // Gives back memory that the state can make again on its own (delay memory mapped on demand).
    // Called on the message thread while the host is not rendering.
    virtual void releaseMemory() noexcept {}

    // Forgets what the state heard (delay and filter memories, positions, grains, display rings) and
    // keeps what it was set up with: a voice that starts a new note starts from silence. Audio thread.
    virtual void reset() noexcept {}

    // A voice's note was killed: envelopes and gate followers return to idle at once, other state
    // carries on. Audio thread.
    virtual void returnToIdle() noexcept {}

    // The display data a few kinds keep in their state, which the preview publishes: a panel scope's
    // two histories, and a sequencer's random step values. Null for a state without them.
    virtual const ScopeHistory* scopeHistory() const noexcept { return nullptr; }
    virtual const RandomStepValues* randomStepValues() const noexcept { return nullptr; }
    // The notes an arpeggiator collects, which the engine's note router feeds; null for other kinds.
    virtual ArpNoteCollector* noteCollector() noexcept { return nullptr; }
    // Whether the runtime holding this state must be destroyed on the message thread (a hosted
    // plug-in's), so the engine hands it back from every graph it collects.
    virtual bool releasedOnMessageThread() const noexcept { return false; }
};

// The state of a kind whose panel draws a scope from the two histories (see ScopeAverages).
struct ScopeKindState : RuntimeState
{
    ScopeHistory scope;

    const ScopeHistory* scopeHistory() const noexcept final { return &scope; }
};

// The one stereo sample the stereo effect stage hands its effect and takes back, read and written by
// channel (0 left, 1 right) at sample 0, the way a one-sample audio buffer would be. The set-up of a
// stereo stage kind's runtime marks it made; the stage plays silence through a runtime without it.
struct StereoScratch
{
    float getSample (int channel, int) const noexcept { return samples[(size_t)(channel & 1)]; }
    void setSample (int channel, int, float value) noexcept { samples[(size_t)(channel & 1)] = value; }

    std::array<float, 2> samples{};
    bool made = false;
};

// The state of one voice of one module that survives rebuilds: a new graph takes over the previous
// graph's runtime when the module is the same instance and nothing its state depends on changed.
//
// A runtime that is taken over is shared with the graph that the audio thread may be playing, so
// after its set-up nothing but the audio thread writes it. The set-up runs exactly once, on a runtime
// nobody else sees yet; state that must be made again (a new sample rate, a changed structure) comes
// with a new runtime instead.
struct NodeRuntime
{
    // The gate state of one cable into an event input, per voice of its source.
    struct GateInput
    {
        std::array<bool, 16> high{};
    };

    NodeRuntime() = default;

    NodeRuntime (const NodeRuntime&) = delete;
    NodeRuntime& operator= (const NodeRuntime&) = delete;

    // The kind's own state, made once by its set-up. A second call is a fault in the build and throws,
    // so that a runtime shared with the playing graph can never have its state swapped underneath it.
    template <typename State, typename... Arguments>
    State& makeKindState (Arguments&&... arguments)
    {
        static_assert (std::is_base_of_v<RuntimeState, State>);
        if (kindState != nullptr)
            throw std::logic_error ("A runtime's state is made once, with the runtime.");
        auto state = std::make_unique<State> (std::forward<Arguments> (arguments)...);
        auto& made = *state;
        kindState = std::move (state);
        return made;
    }

    // The kind's state as the type its set-up made, or null when it made none.
    template <typename State>
    State* kindStateAs() const noexcept
    {
        jassert (kindState == nullptr || dynamic_cast<State*> (kindState.get()) != nullptr);
        return static_cast<State*> (kindState.get());
    }

    bool hasKindState() const noexcept { return kindState != nullptr; }

    // The kind state's scope histories and random step values, or null (see RuntimeState).
    const ScopeHistory* scopeHistory() const noexcept
    {
        return kindState != nullptr ? kindState->scopeHistory() : nullptr;
    }
    const RandomStepValues* randomStepValues() const noexcept
    {
        return kindState != nullptr ? kindState->randomStepValues() : nullptr;
    }
    ArpNoteCollector* noteCollector() const noexcept
    {
        return kindState != nullptr ? kindState->noteCollector() : nullptr;
    }

    bool releasedOnMessageThread() const noexcept
    {
        return kindState != nullptr && kindState->releasedOnMessageThread();
    }

    void resetKindState() noexcept
    {
        if (kindState != nullptr)
            kindState->reset();
    }

    void returnKindStateToIdle() noexcept
    {
        if (kindState != nullptr)
            kindState->returnToIdle();
    }

    void releaseMemory() noexcept
    {
        if (kindState != nullptr)
            kindState->releaseMemory();
    }

    // The effect stage of the stereo effects: the pair of samples the stage hands its effect and takes
    // back, and the output-level ramp, which takes its first target at once.
    StereoScratch effectScratch;
    juce::LinearSmoothedValue<float> effectSmoother;
    bool effectLevelStarted = false;

    // Values the processors write for the editor and the publication copies into the module's record
    // (each kind numbers its own): live values, and activity lights that the block-rate preparation
    // clears where a kind holds them for one block only.
    std::array<float, 40> liveValues{};
    std::array<float, 16> activity{};
    RuntimeDisplay display;

    double sampleRate = 44100.0;

    std::uint64_t serial = 0;         // identity for display streams: a new runtime has a new serial
    std::uint64_t lastNoteSerial = 0; // the voice's last note the node has followed
    NoteFollower noteFollower;        // MIDI In and MPE Controls

private:
    std::unique_ptr<RuntimeState> kindState;
};
} // namespace tessivane
