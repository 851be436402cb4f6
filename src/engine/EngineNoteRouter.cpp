/*
 * Carries notes from the MIDI input to what plays them: the table of keys, the polyphonic voices,
 * the note followers in the runtimes and the arpeggiators' collectors. routeNote enters each event
 * in the keys and voices as it arrives; publishNotes then derives from them which voices are
 * active, which has the focus and what each follower shows. A serial that grows with each accepted
 * note-on decides which note is newer. The identity in a note's expression ties later events to
 * the same note, even after it changes channel.
 */
#include "engine/EngineNoteRouter.h"

#include "catalogue/KindPositions.h"
#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"
#include "engine/interface/ArpNoteCollector.h"
#include "engine/interface/Runtime.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
bool EngineNoteRouter::isFollowerKind (std::int32_t kind) const noexcept
{
    return engine.processors()[kind].followsChannelNotes;
}

// Returns false with keys and voices untouched when there is no graph or the note is not playable;
// routeNote then keeps the note from the arpeggiators too.
bool EngineNoteRouter::noteOn (int channel, int note, float velocity, const NoteExpression& expression) noexcept
{
    const auto* graph = engine.current;
    if (graph == nullptr)
        return false;
    const auto c = (size_t)std::clamp (channel, 1, 16) - 1;
    const auto n = (size_t)std::clamp (note, 0, 127);
    // A note without a playable frequency (a tuning that leaves it out) never starts.
    if (!isPlayable ((int)c + 1, (int)n))
        return false;

    const auto serial = ++serialCounter;
    // A key struck again simply takes the newer serial. A voice still carrying the old one no
    // longer matches, and publishNotes makes it inactive.
    auto& key = engine.notes.keys[c][n];
    key.velocity = velocity;
    key.serial = serial;
    key.held = true;
    key.expression = expression;
    engine.notes.held[c].set (n);

    // With a single patch voice none is assigned: single-voice followers choose straight from the
    // key table.
    if (graph->voices != 1)
        assignVoice ((int)c + 1, (int)n, serial, expression);
    return true;
}

void EngineNoteRouter::assignVoice (int channel, int note, std::uint64_t serial,
                                    const NoteExpression& expression) noexcept
{
    const int count = std::clamp (engine.current->voices, 1, 16);
    auto& voices = engine.voices;

    int chosen = -1;
    // A repeated note takes back the voice it is already sounding on, so one key does not occupy
    // two.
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
            // Voices given as (active, serial) (yes, 5), (no, 9), (no, 7): index 1 beats 0 because
            // it is free, then 2 beats 1 because it is older. When all are active, the oldest is
            // taken over.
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

// Calls `use` with the collector and its hold switch for each arpeggiator that can take notes.
// Only voice 0 of a module is visited, so a polyphonic arpeggiator gets each note once; bypassed
// nodes are passed over.
template <typename Use>
void EngineNoteRouter::forEachCollector (Use&& use) noexcept
{
    if (engine.current == nullptr)
        return;
    for (const auto index : engine.current->arpeggiatorNodes)
    {
        auto& node = engine.current->nodes[(size_t)index];
        auto* notes = node.runtime != nullptr ? node.runtime->noteCollector() : nullptr;
        if (node.voiceIndex != 0 || node.bypassed || notes == nullptr)
            continue;
        // The block-rate preparation keeps the collector's channel filter and hold switch.
        auto& collector = *notes;
        use (collector, collector.hold);
    }
}

// Three bytes are read whatever the message, so a shorter one has to be padded by the caller.
void EngineNoteRouter::forwardChannelMessage (const std::uint8_t* message) noexcept
{
    forEachCollector ([message] (ArpNoteCollector& collector, bool hold)
                      { collector.handleMessage (message[0], message[1], message[2], hold); });
}

void EngineNoteRouter::clearNoteCollectors() noexcept
{
    forEachCollector ([] (ArpNoteCollector& collector, bool) { collector.clear(); });
}

// A start goes through noteOn and then to the arpeggiators. The other kinds work by identity on
// the key, the voices and the runtimes, in that order; an end is first passed to the arpeggiators.
void EngineNoteRouter::routeNote (NoteEventKind kind, const MpeNote& note) noexcept
{
    if (kind == NoteEventKind::start)
    {
        if (noteOn (note.channel, note.note, note.velocity, note.expression))
            forEachCollector (
                [&note] (ArpNoteCollector& collector, bool)
                {
                    if (collector.accepts (note.channel))
                        collector.addNote (note.channel, note.note, note.velocity);
                });
        return;
    }
    if (kind == NoteEventKind::end)
        forEachCollector (
            [&note] (ArpNoteCollector& collector, bool hold)
            {
                // The end is passed on as a note-off: 0x80 plus the channel counted from 0, so
                // channel 3 gives 0x82.
                const auto status = (std::uint8_t) (0x80 | ((note.channel - 1) & 15));
                collector.handleMessage (status, (std::uint8_t)std::clamp (note.note, 0, 127), 0, hold);
            });

    const auto identity = note.expression.identity;
    const auto c = (size_t)std::clamp (note.channel, 1, 16) - 1;
    const auto n = (size_t)std::clamp (note.note, 0, 127);
    auto& key = engine.notes.keys[c][n];
    // The key may have been struck again by a newer note; comparing identities keeps a late event
    // of the older note from closing it.
    if (identity != 0 && key.expression.identity == identity)
    {
        key.expression = note.expression;
        key.velocity = note.velocity;
        // Releasing the key does not silence the note: its bit in `notes.held` stays set until the
        // end or a kill, and until then voices and followers treat it as sounding.
        if (kind == NoteEventKind::keyRelease)
            key.held = false;
        if (kind == NoteEventKind::end || kind == NoteEventKind::kill)
            engine.notes.held[c].reset (n);
    }

    if (identity == 0)
        return;
    // Voices follow the note by identity, whatever channel it moved to.
    std::uint32_t killedVoices = 0;
    for (size_t i = 0; i < engine.voices.size(); ++i)
        if (auto& voice = engine.voices[i]; voice.expression.identity == identity)
        {
            voice.expression = note.expression;
            if (kind == NoteEventKind::kill)
            {
                // The mark makes isNoteInUse ignore this voice at once; assignVoice clears it for
                // the next note. The bit lets the loop over the nodes below find the voice's
                // nodes: voice 3 sets 8.
                voice.released = true;
                killedVoices |= 1u << i;
            }
        }

    if (engine.current == nullptr)
        return;
    for (auto& node : engine.current->nodes)
    {
        if (node.runtime == nullptr)
            continue;
        auto& runtime = *node.runtime;
        auto& follower = runtime.noteFollower;
        const bool shows = isFollowerKind (node.kind) && follower.expression.identity == identity;
        if (kind != NoteEventKind::kill)
        {
            if (shows)
            {
                // Expression reaches the follower here without waiting for publishNotes, which
                // alone decides whether the gate closes.
                follower.expression = note.expression;
                follower.pitchBend = note.expression.pitch;
            }
            continue;
        }
        // A polyphonic node goes idle when the voice of its index was killed, whatever its kind; a
        // single-voice node only when it follows the killed note.
        const bool voiceKilled = node.voices > 1 && ((killedVoices >> std::clamp (node.voiceIndex, 0, 15)) & 1u) != 0;
        if (voiceKilled || (shows && node.voices == 1))
            runtime.returnKindStateToIdle();
        if (shows)
            follower = NoteFollower{};
    }
}

// An active external tuning decides alone; otherwise the graph's own table does. A frequency of 0
// marks a note the tuning leaves out, and with neither source nothing is playable.
bool EngineNoteRouter::isPlayable (int channel, int note) const noexcept
{
    if (engine.externalTuning.active)
        return engine.externalTuning.frequency (channel, note) > 0.0;
    return engine.current != nullptr && engine.current->noteFrequencies[(size_t)std::clamp (note, 0, 127)] > 0.0;
}

// Picks the held key a single-voice follower plays; its `key` is null when there is none. Priority
// 1 takes the lowest note, 2 the highest, anything else the latest. With 55 (serial 7), 64 (serial
// 8) and 60 (serial 9) held, that gives 55, 64 and 60.
EngineNoteRouter::Choice EngineNoteRouter::choose (int priority, int channelSetting) const noexcept
{
    const auto& notes = engine.notes;
    // MPE spreads notes over channels, so the engine's single-channel filter applies only without
    // it. The module's own setting applies either way, and a channel must pass both.
    const bool plainFilter = !engine.mpeZone.enabled && engine.storedChannelKey > 0;
    Choice best;
    for (int c = 1; c <= 16; ++c)
    {
        if ((channelSetting != 0 && c != channelSetting) || (plainFilter && c != engine.storedChannelKey))
            continue;
        const auto& set = notes.held[(size_t)c - 1];
        if (set.none())
            continue;
        for (int n = 0; n < 128; ++n)
        {
            // Playability is asked again because the tuning may have changed since the note
            // started.
            if (!set.test ((size_t)n) || !isPlayable (c, n))
                continue;
            const auto& key = notes.keys[(size_t)c - 1][(size_t)n];
            const bool newer = best.key == nullptr || key.serial > best.key->serial;
            const bool better = best.key == nullptr || (priority == 1   ? n < best.note || (n == best.note && newer)
                                                        : priority == 2 ? n > best.note || (n == best.note && newer)
                                                                        : newer);
            if (better)
                best = {&key, c, n};
        }
    }
    return best;
}

// Under MPE the bend belongs to the note; otherwise the whole channel shares one, doubled here, so
// 0.5 becomes 1.
float EngineNoteRouter::pitchBendOf (int channel, const NoteExpression& expression) const noexcept
{
    if (engine.mpeZone.enabled)
        return expression.pitch;
    return 2.0f * engine.midiInput.channelControllers().bend[(size_t)std::clamp (channel, 1, 16) - 1];
}

void EngineNoteRouter::followSummary (NoteFollower& follower, int priority, int channelSetting) const noexcept
{
    const auto choice = choose (priority, channelSetting);
    follower.gate = choice.key != nullptr;
    if (choice.key == nullptr)
        return; // the last note stays, for the release
    follower.velocity = choice.key->velocity;
    follower.serial = choice.key->serial;
    follower.channel = choice.channel;
    follower.note = choice.note;
    follower.expression = choice.key->expression;
    follower.pitchBend = pitchBendOf (choice.channel, choice.key->expression);
}

void EngineNoteRouter::followVoice (NoteFollower& follower, int voiceIndex, int channelSetting) const noexcept
{
    const auto& voice = engine.voices[(size_t)std::clamp (voiceIndex, 0, 15)];
    const bool plainFilter = !engine.mpeZone.enabled && engine.storedChannelKey > 0;
    // The module's own channel goes first, then the engine's filter; 0 accepts any channel.
    const int wanted = channelSetting != 0 ? channelSetting : plainFilter ? engine.storedChannelKey : 0;
    follower.channel = voice.channel;
    follower.serial = voice.serial;
    if (wanted != 0 && voice.channel != wanted)
    {
        // Note, velocity, expression and bend keep their last values while the gate is closed.
        follower.gate = false;
        return;
    }
    follower.gate = voice.active && isPlayable (voice.channel, voice.note);
    follower.note = voice.note;
    follower.velocity =
        engine.notes.keys[(size_t)std::clamp (voice.channel, 1, 16) - 1][(size_t)std::clamp (voice.note, 0, 127)]
            .velocity;
    follower.expression = voice.expression;
    follower.pitchBend = pitchBendOf (voice.channel, voice.expression);
}

// Gives the notes already held a voice in the current graph; a graph with one voice needs none.
void EngineNoteRouter::reseatVoices() noexcept
{
    const auto* graph = engine.current;
    if (graph == nullptr || graph->voices <= 1)
        return;
    const int count = std::clamp (graph->voices, 1, 16);

    // The newest `count` sounding notes, newest first.
    std::array<Choice, 16> newest{};
    int found = 0;
    for (int c = 1; c <= 16; ++c)
        for (int n = 0; n < 128; ++n)
        {
            if (!engine.notes.held[(size_t)c - 1].test ((size_t)n))
                continue;
            const Choice entry{&engine.notes.keys[(size_t)c - 1][(size_t)n], c, n};
            // Inserts into a list kept newest first, `at` starting one past the last entry when it
            // is full. With count 2, serials 9 and 5 and a new 7: 5 falls out, 9 stays and 7 takes
            // the second place.
            int at = found < count ? found++ : count;
            for (; at > 0 && newest[(size_t)at - 1].key->serial < entry.key->serial; --at)
                if (at < count)
                    newest[(size_t)at] = newest[(size_t)at - 1];
            if (at < count)
                newest[(size_t)at] = entry;
        }
    // Seated from oldest to newest with their own serials, since publishNotes counts a voice as
    // active only if its serial equals its key's.
    for (int i = found - 1; i >= 0; --i)
    {
        const auto& entry = newest[(size_t)i];
        assignVoice (entry.channel, entry.note, entry.key->serial, entry.key->expression);
    }
}

void EngineNoteRouter::publishNotes() noexcept
{
    const auto& notes = engine.notes;
    // The voices come first because the focus and followVoice below both read `active`.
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
        // Voices (no, 9), (yes, 4), (yes, 6): 1 replaces 0 because it is active, then 2 replaces 1
        // because it is newer. With none active the newest wins, so the focus stays on the last
        // note played.
        if (candidate.active ? (later.active && newer) : (later.active || newer))
            focus = i;
    }
    engine.block.focusVoice = (std::int32_t)focus;

    for (auto& node : engine.current->nodes)
    {
        if (!isFollowerKind (node.kind) || node.runtime == nullptr)
            continue;
        auto& follower = node.runtime->noteFollower;
        const bool wasOpen = follower.gate;
        // A polyphonic node follows the voice of its own index; a single-voice node chooses among
        // the held keys, with midiMaskIndex as the priority.
        if (node.voices > 1)
            followVoice (follower, node.voiceIndex, node.midiChannel);
        else
            followSummary (follower, node.midiMaskIndex, node.midiChannel);
        // Raised when the gate opens and never lowered here, so a start survives further calls
        // before it is read. A new note under an open gate does not raise it.
        follower.noteStarted = follower.noteStarted || (!wasOpen && follower.gate);
    }
}

// A voice keeps its note's identity after the key goes up, so the note counts as in use until the
// voice is killed or reassigned. Polyphonic followers need no look of their own, as the voices
// stand for them.
bool EngineNoteRouter::isNoteInUse (std::uint64_t identity) const noexcept
{
    if (identity == 0)
        return false;
    for (const auto& voice : engine.voices)
        if (!voice.released && voice.expression.identity == identity)
            return true;
    if (engine.current != nullptr)
        for (const auto& node : engine.current->nodes)
            if (isFollowerKind (node.kind) && node.voices == 1 && node.runtime != nullptr &&
                node.runtime->noteFollower.expression.identity == identity)
                return true;
    return false;
}
} // namespace tessivane
