#pragma once

#include <array>
#include <bitset>
#include <cstdint>

namespace tessivane
{
// The expression a note carries to the voices and modules that follow it.
struct NoteExpression
{
    std::uint64_t identity = 0; // 0 = no note (plain channel notes have none)
    std::int32_t zone = 1;      // 1 or 16: the manager channel of the note's MPE zone
    float pitch = 0.0f;         // total bend in semitones
    float pressure = 0.0f;      // 0..1
    float timbre = 0.0f;        // -1..1
    float releaseVelocity = 0.0f;
    float modulation = 0.0f; // the zone manager's modulation wheel
    float noteBend = 0.0f;   // the member channel's bend, -1..1

    bool operator== (const NoteExpression&) const = default;
};

// One note as the MPE input follows it; also the event the note router receives.
struct MpeNote
{
    NoteExpression expression;
    std::int32_t channel = 1; // 1..16
    std::int32_t note = 0;    // 0..127
    float velocity = 0.0f;    // 0..1 (strike)
    // The member channel's values taken when the note started; 0 on a manager channel.
    float ownBend = 0.0f;
    float ownPressure = 0.0f;
    float ownTimbre = 0.0f;
    bool keyDown = false;
    bool sounding = false;
    bool sostenutoLatched = false;
};

enum class NoteEventKind
{
    start = 0,
    change = 1,
    keyRelease = 2,
    end = 3,
    kill = 4
};

// One key of one MIDI channel as the block loop last saw it.
struct HeldNote
{
    float velocity = 0.0f;    // 0..1; 0 once released
    std::uint64_t serial = 0; // note serial, 0 = never played
    bool held = false;        // key down
    NoteExpression expression;
};

// Every key of the 16 channels, and per channel the set of sounding keys (a sustained key stays in).
struct NoteTable
{
    std::array<std::array<HeldNote, 128>, 16> keys{};
    std::array<std::bitset<128>, 16> held{};

    void reset() noexcept
    {
        for (auto& channel : keys)
            channel.fill (HeldNote{});
        for (auto& set : held)
            set.reset();
    }
};

// What a MIDI In or MPE Controls voice shows of the note it follows.
struct NoteFollower
{
    bool gate = false;
    bool noteStarted = false; // set when the gate rises, cleared by the module
    float velocity = 0.0f;
    float pitchBend = 0.0f; // semitones
    NoteExpression expression;
    std::uint64_t serial = 0;
    std::int32_t channel = 1;
    std::int32_t note = 60;
};

// One of the 16 voices that polyphonic nodes follow.
struct VoiceRecord
{
    std::int32_t note = 60;
    std::int32_t channel = 1;
    std::uint64_t serial = 0;
    bool active = false;
    NoteExpression expression;
    bool released = false; // the note was killed
};
} // namespace tessivane
