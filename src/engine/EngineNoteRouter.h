#pragma once

#include "engine/NoteRouter.h"

#include <cstdint>

namespace tessivane
{
class GraphEngine;

// The engine's side of the note stream: the held-note table, the 16 voices and the focus voice.
// Audio thread only.
class EngineNoteRouter final : public NoteRouter
{
public:
    explicit EngineNoteRouter (GraphEngine& owner) noexcept
        : engine (owner)
    {
    }

    bool noteOn (int channel, int note, float velocity, const NoteExpression& expression) noexcept override;
    void routeNote (NoteEventKind kind, const MpeNote& note) noexcept override;
    void publishNotes() noexcept override;
    bool isNoteInUse (std::uint64_t identity) const noexcept override;
    void forwardChannelMessage (const std::uint8_t* message) noexcept override;
    void clearNoteCollectors() noexcept override;

    // After the voice count changed: the newest held notes take the new voices, oldest first.
    void reseatVoices() noexcept;

private:
    // Calls `use (collector, hold)` for the collector of every playing Arpeggiator.
    template <typename Use>
    void forEachCollector (Use&& use) noexcept;

    struct Choice
    {
        const HeldNote* key = nullptr;
        std::int32_t channel = 1;
        std::int32_t note = 60;
    };

    bool isPlayable (int channel, int note) const noexcept;
    // Whether the kind's row says it follows the played notes of its channel (the MIDI In, MPE Controls).
    bool isFollowerKind (std::int32_t kind) const noexcept;
    Choice choose (int priority, int channelSetting) const noexcept;
    float pitchBendOf (int channel, const NoteExpression& expression) const noexcept;
    void followSummary (NoteFollower& follower, int priority, int channelSetting) const noexcept;
    void followVoice (NoteFollower& follower, int voiceIndex, int channelSetting) const noexcept;
    void assignVoice (int channel, int note, std::uint64_t serial, const NoteExpression& expression) noexcept;

    GraphEngine& engine;
    std::uint64_t serialCounter = 0; // never decreases, so a serial names one note for good
};
} // namespace tessivane
