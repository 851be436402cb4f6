#include "engine/EngineNoteRouter.h"

#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"

#include <algorithm>

namespace tessivane
{
bool EngineNoteRouter::noteOn (int channel, int note, float velocity, const NoteExpression& expression) noexcept
{
    const auto* graph = engine.current;
    if (graph == nullptr)
        return false;
    const auto c = (size_t)std::clamp (channel, 1, 16) - 1;
    const auto n = (size_t)std::clamp (note, 0, 127);
    // A note without a playable frequency (a tuning that leaves it out) never starts.
    if (!(graph->noteFrequencies[n] > 0.0))
        return false;

    const auto serial = ++serialCounter;
    auto& key = engine.notes.keys[c][n];
    key.velocity = velocity;
    key.serial = serial;
    key.held = true;
    key.expression = expression;
    engine.notes.held[c].set (n);

    if (graph->voices != 1)
        assignVoice ((int)c + 1, (int)n, serial, expression);
    return true;
}

void EngineNoteRouter::assignVoice (int channel, int note, std::uint64_t serial, const NoteExpression& expression) noexcept
{
    const int count = std::clamp (engine.current->voices, 1, 16);
    auto& voices = engine.voices;

    int chosen = -1;
    for (int i = 0; i < count && chosen < 0; ++i)
        if (voices[(size_t)i].active && voices[(size_t)i].channel == channel && voices[(size_t)i].note == note)
            chosen = i;
    if (chosen < 0)
    {
        // A free voice beats a playing one; among equals the older note wins, then the lower index.
        chosen = 0;
        for (int i = 1; i < count; ++i)
        {
            const auto& candidate = voices[(size_t)i];
            const auto& best = voices[(size_t)chosen];
            if (candidate.active != best.active ? !candidate.active : candidate.serial < best.serial)
                chosen = i;
        }
    }

    auto& voice = voices[(size_t)chosen];
    voice.note = note;
    voice.channel = channel;
    voice.serial = serial;
    voice.active = true;
    voice.expression = expression;
    voice.released = false;
}

void EngineNoteRouter::routeNote (NoteEventKind kind, const MpeNote& note) noexcept
{
    if (kind == NoteEventKind::start)
    {
        noteOn (note.channel, note.note, note.velocity, note.expression);
        return;
    }

    const auto identity = note.expression.identity;
    const auto c = (size_t)std::clamp (note.channel, 1, 16) - 1;
    const auto n = (size_t)std::clamp (note.note, 0, 127);
    auto& key = engine.notes.keys[c][n];
    if (identity != 0 && key.expression.identity == identity)
    {
        key.expression = note.expression;
        key.velocity = note.velocity;
        if (kind == NoteEventKind::keyRelease)
            key.held = false;
        if (kind == NoteEventKind::end || kind == NoteEventKind::kill)
            engine.notes.held[c].reset (n);
    }

    // Voices follow the note by identity, whatever channel it moved to.
    for (auto& voice : engine.voices)
        if (identity != 0 && voice.expression.identity == identity)
        {
            voice.expression = note.expression;
            if (kind == NoteEventKind::kill)
                voice.released = true;
        }
}

void EngineNoteRouter::publishNotes() noexcept
{
    const auto& notes = engine.notes;
    for (auto& voice : engine.voices)
    {
        const auto c = (size_t)std::clamp (voice.channel, 1, 16) - 1;
        const auto n = (size_t)std::clamp (voice.note, 0, 127);
        voice.active = voice.serial != 0 && voice.serial == notes.keys[c][n].serial && notes.held[c].test (n);
    }

    if (engine.current == nullptr)
        return;
    // The newest active voice, else the newest voice.
    size_t focus = 0;
    for (size_t i = 1; i < engine.voices.size(); ++i)
    {
        const auto& candidate = engine.voices[focus];
        const auto& later = engine.voices[i];
        const bool newer = later.serial > candidate.serial;
        if (candidate.active ? (later.active && newer) : (later.active || newer))
            focus = i;
    }
    engine.block.focusVoice = (std::int32_t)focus;
}

bool EngineNoteRouter::isNoteInUse (std::uint64_t identity) const noexcept
{
    return identity != 0 && std::any_of (engine.voices.begin(), engine.voices.end(), [identity] (const VoiceRecord& voice)
                                         { return !voice.released && voice.expression.identity == identity; });
}
} // namespace tessivane
