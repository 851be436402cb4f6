#pragma once

#include "engine/interface/NoteState.h"

#include <cstdint>

namespace tessivane
{
// Where the MIDI input stage sends the notes it interprets: the engine's held-note table, voices and
// note-following modules. Audio thread only.
class NoteRouter
{
public:
    virtual ~NoteRouter() = default;

    // Starts a plain channel note; false when the note has no playable frequency.
    virtual bool noteOn (int channel, int note, float velocity, const NoteExpression& expression) noexcept = 0;
    // An MPE note event; `note` carries the note's scaled expression.
    virtual void routeNote (NoteEventKind kind, const MpeNote& note) noexcept = 0;
    // Brings voice activity and the modules that follow notes up to date.
    virtual void publishNotes() noexcept = 0;
    // Whether a voice (or a module showing it) still plays the note with this identity.
    virtual bool isNoteInUse (std::uint64_t identity) const noexcept = 0;
    // Every plain channel message, for the arpeggiators' own note collections.
    virtual void forwardChannelMessage (const std::uint8_t* message) noexcept = 0;
    // Empties the arpeggiators' note collections.
    virtual void clearNoteCollectors() noexcept = 0;
};
} // namespace tessivane
