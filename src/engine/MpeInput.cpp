/*
 * Turns MIDI messages on MPE zone channels into note events for the router. Each message first
 * gets the chance to change the zone layout, then updates the channel's record and the notes it
 * reaches. Notes live in records by channel and key; an ended note that the router still reports
 * in use moves to the released list, so that expression keeps reaching it. Stored notes hold
 * unscaled expression, and route applies the sensitivities to a copy. handleMpeMessage publishes
 * once at its end, after all the events of the message.
 */
#include "engine/MidiInput.h"

#include <algorithm>

namespace tessivane
{
namespace
{
constexpr int noteOff = 0x80;
constexpr int noteOn = 0x90;
constexpr int polyPressure = 0xa0;
constexpr int controlChange = 0xb0;
constexpr int channelPressure = 0xd0;
constexpr int pitchBend = 0xe0;
constexpr float silencedReleaseVelocity = 64.0f / 127.0f;

// A percentage of 100 leaves a value exactly as it was, unclamped.
float scaled (float value, int percent, float low, float high) noexcept
{
    // At 50 percent 0.8 becomes 0.4; at 200 percent it would be 1.6 and stops at a high of 1.
    return percent == 100 ? value : std::clamp (value * (float)percent / 100.0f, low, high);
}

// The two halves around the centre each reach their end exactly.
float bipolarFrom14Bit (int value) noexcept
{
    // There are 8192 steps below the centre but 8191 above it, hence two divisors: 0 gives -1,
    // 8192 gives 0 and 16383 gives 1.
    return value <= 8191 ? (float)value * (1.0f / 8192.0f) - 1.0f : (float)(value - 8192) / 8191.0f;
}

// A 7-bit value widened so that 64 is the centre and 127 the top.
int widen7Bit (int value) noexcept
{
    // Multiplying before dividing keeps the top exact: 127 gives 63 * 8191 / 63 + 8192 = 16383,
    // while dividing first would lose a step to rounding.
    return value <= 64 ? value * 128 : (value - 64) * 8191 / 63 + 8192;
}
} // namespace

// Zone 0 and channel 0 each match everything. The zone compared is the one stored in the note, not
// the one the layout now gives its channel. A note that endNote moves during the first loop is
// visited again as its released copy, so visitors that end notes must test sounding.
template <typename Visit>
void MidiInput::forEachZoneNote (int zone, int channel, Visit&& visit) noexcept
{
    const auto matches = [zone, channel] (const MpeNote& note)
    { return (zone == 0 || note.expression.zone == zone) && (channel == 0 || note.channel == channel); };

    for (auto& perChannel : records)
        for (auto& note : perChannel)
            if (note.sounding && matches (note))
                visit (note);
    for (int i = 0; i < releasedCount; ++i)
        if (released[(size_t)i].expression.identity != 0 && matches (released[(size_t)i]))
            visit (released[(size_t)i]);
}

// Routing each note again is enough, because the stored expression is unscaled. Strike and lift
// are applied when a velocity is stored, so a new value there affects later note-ons and releases
// only.
void MidiInput::applySensitivities (const MpeSensitivities& next) noexcept
{
    if (next == sensitivities)
        return;
    sensitivities = next;
    for (const int zone : {1, 16})
        forEachZoneNote (zone, 0, [this] (MpeNote& note) { route (NoteEventKind::change, note); });
    router.publishNotes();
}

void MidiInput::handleMpeMessage (const std::uint8_t* data, int channel) noexcept
{
    // route sets this flag, so a message that routes nothing publishes nothing.
    routedSinceMessage = false;
    const int type = data[0] & 0xf0;
    if (type == controlChange)
    {
        // A configuration message may create the zone the channel belongs to, so it comes first.
        std::array<int, 16> zonesBefore{};
        // handleZoneController overwrites the layout, so the old zones must be noted before it
        // runs.
        for (int c = 1; c <= 16; ++c)
            zonesBefore[(size_t)c - 1] = layout.zoneOf (c);

        const auto change = handleZoneController (data[1], data[2], channel);
        if (change == ZoneLayoutChange::bendRange)
            refreshPitches (layout.zoneOf (channel));
        else if (change == ZoneLayoutChange::zones)
        {
            // Notes on channels that changed zone go first. Those that remain still need a new
            // pitch, since a configuration message also sets the zone's bend ranges back to 48 and
            // 2.
            endNotesOfChangedChannels (zonesBefore);
            refreshPitches (layout.zoneOf (channel));
        }
        else if (const int zone = layout.zoneOf (channel); zone != 0)
            handleMpeController (channel, zone, data[1], data[2]);
    }
    else if (const int zone = layout.zoneOf (channel); zone != 0)
    {
        const auto c = (size_t)channel - 1;
        switch (type)
        {
            case noteOn:
                // A note-on with velocity 0 is a note-off. It carries no release velocity of its
                // own, so 64/127 stands in.
                if (data[2] > 0)
                    mpeNoteOn (channel, zone, data[1], data[2]);
                else
                    mpeNoteOff (channel, data[1], silencedReleaseVelocity);
                break;
            case noteOff:
                mpeNoteOff (channel, data[1], (float)data[2] / 127.0f);
                break;
            case polyPressure:
            {
                const float own = (float)data[2] / 127.0f;
                const float managerPressure = manager (zone).pressure;
                forEachZoneNote (zone, channel,
                                 [&] (MpeNote& note)
                                 {
                                     // Released copies have their key up and another address than
                                     // the record, so they are skipped. A note held by a pedal is
                                     // still the record itself and keeps following its key
                                     // pressure.
                                     if (note.note != data[1] || (!note.keyDown && &note != &records[c][data[1]]))
                                         return;
                                     note.ownPressure = own;
                                     note.expression.pressure = std::min (1.0f, managerPressure + own);
                                     route (NoteEventKind::change, note);
                                 });
                break;
            }
            case channelPressure:
                updateController (channel, zone, true, (float)data[1] / 127.0f);
                break;
            case pitchBend:
                // The low seven bits come first: bytes 0 and 64 make 8192, the centre.
                bendChannel (channel, zone, bipolarFrom14Bit (data[1] | (data[2] << 7)));
                break;
            default:
                break;
        }
    }

    if (routedSinceMessage)
        router.publishNotes();
}

void MidiInput::handleMpeController (int channel, int zone, int controller, int value) noexcept
{
    auto& record = channels[(size_t)channel - 1];
    const float unit = (float)value / 127.0f;
    // A value on the manager channel is copied to every channel of the zone, and a later one on a
    // member channel replaces it there. Notes read it from their own channel at note-on or
    // note-off.
    const auto storeVelocityController = [&] (float MpeChannel::*member)
    {
        record.*member = unit;
        if (isManager (channel, zone))
            for (int c = 1; c <= 16; ++c)
                if (layout.zoneOf (c) == zone)
                    channels[(size_t)c - 1].*member = unit;
    };
    // These tests stand outside the switch, so a controller assigned to strike or lift keeps its
    // usual effect as well. An assignment of -1 matches no controller.
    if (controller == sensitivities.strikeController)
        storeVelocityController (&MpeChannel::strike);
    if (controller == sensitivities.liftController)
        storeVelocityController (&MpeChannel::lift);

    switch (controller)
    {
        case 1:
            if (isManager (channel, zone))
                setModulation (zone, unit);
            break;
        case 64:
        case 66:
            if (isManager (channel, zone))
            {
                bool& pedal = controller == 64 ? record.sustain : record.sostenuto;
                const bool down = value >= 64;
                // Only a real change of the pedal counts. Otherwise a repeated sostenuto-down
                // message would also latch keys pressed after the pedal went down.
                if (pedal != down)
                {
                    pedal = down;
                    // Going down latches just the notes whose keys are held at that moment; going
                    // up clears every latch, and applyPedals then ends the notes nothing else
                    // holds.
                    if (controller == 66)
                        forEachZoneNote (zone, 0,
                                         [down] (MpeNote& note) { note.sostenutoLatched = down && note.keyDown; });
                    applyPedals (zone);
                }
            }
            break;
        // The fine part is only stored. It takes effect with the next coarse value on 70 or 74, so
        // it has to arrive first, and it stays in use for later coarse values.
        case 102:
            record.pressureFine = value;
            break;
        case 106:
            record.timbreFine = value;
            break;
        case 70:
        case 74:
        {
            const bool isPressure = controller == 70;
            const int fine = isPressure ? record.pressureFine : record.timbreFine;
            // With a fine part, coarse 100 and fine 50 make 12850. Without one (-1) the coarse
            // value is widened, so that 64 still lands on the centre and 127 on the top.
            const int full = fine != -1 ? value * 128 + fine : widen7Bit (value);
            updateController (channel, zone, isPressure, isPressure ? (float)full / 16383.0f : bipolarFrom14Bit (full));
            break;
        }
        case 120:
        case 123:
            soundOff (channel, zone, controller == 120);
            break;
        case 121:
            resetControllersOf (channel, zone);
            break;
        default:
            break;
    }
}

// Changes the layout only when a controller completes a registered parameter: number 0 sets a bend
// range, number 6 configures a zone. The detector collects the parts of a parameter over several
// calls, so it needs to see the controllers in order.
ZoneLayoutChange followZoneController (MpeZoneState& layout, juce::MidiRPNDetector& parameterNumbers, int channel,
                                       int controller, int value) noexcept
{
    juce::MidiRPNMessage message{};
    if (!parameterNumbers.parseControllerMessage (channel, controller, value, message) || message.isNRPN)
        return ZoneLayoutChange::none;
    // A 14-bit value counts by its upper seven bits: 6144 is read as 48, and the lower bits are
    // dropped.
    const int received = message.is14BitValue ? message.value >> 7 : message.value;
    const int zone = layout.zoneOf (channel);

    if (message.parameterNumber == 0 && zone != 0)
    {
        // A zone's number is also its manager's channel, so this comparison tells the manager's
        // range from the one its member channels share.
        int& range = channel == zone ? (zone == 16 ? layout.upperManagerBend : layout.lowerManagerBend)
                                     : (zone == 16 ? layout.upperNoteBend : layout.lowerNoteBend);
        const int next = std::clamp (received, 0, 96);
        if (next == range)
            return ZoneLayoutChange::none;
        range = next;
        return ZoneLayoutChange::bendRange;
    }

    // Zones are configured on channels 1 and 16 alone. A member count above 15 is ignored, not
    // clamped.
    if (message.parameterNumber != 6 || (channel != 1 && channel != 16) || received > 15)
        return ZoneLayoutChange::none;

    // The change is built in a copy, so that an identical configuration can be recognised below
    // and leaves sounding notes alone.
    auto next = layout;
    const bool lower = channel == 1;
    (lower ? next.lowerMembers : next.upperMembers) = received;
    (lower ? next.lowerNoteBend : next.upperNoteBend) = 48;
    (lower ? next.lowerManagerBend : next.upperManagerBend) = 2;
    if (received > 0)
    {
        int& other = lower ? next.upperMembers : next.lowerMembers;
        // The newest zone wins the channels: 10 members leave the other zone at most 4, and 14 or
        // 15 leave it none. Switching a zone off with 0 does not touch the other one.
        other = std::min (other, std::max (14 - received, 0));
    }
    if (next.lowerMembers == layout.lowerMembers && next.upperMembers == layout.upperMembers &&
        next.lowerNoteBend == layout.lowerNoteBend && next.lowerManagerBend == layout.lowerManagerBend &&
        next.upperNoteBend == layout.upperNoteBend && next.upperManagerBend == layout.upperManagerBend)
        return ZoneLayoutChange::none;
    layout = next;
    return ZoneLayoutChange::zones;
}

ZoneLayoutChange MidiInput::handleZoneController (int controller, int value, int channel) noexcept
{
    const auto before = layout;
    const auto change = followZoneController (layout, parameterNumbers, channel, controller, value);
    // The channel that sent the configuration and those that changed zone start from a fresh
    // record. Members that stay in their zone keep their bend, pressure and timbre.
    if (change == ZoneLayoutChange::zones)
        for (int c = 1; c <= 16; ++c)
            if (c == channel || before.zoneOf (c) != layout.zoneOf (c))
                channels[(size_t)c - 1] = MpeChannel{};
    return change;
}

// Starts a note from the state its channel already has, so bend, pressure and timbre sent before
// the note-on shape it from the first event.
void MidiInput::mpeNoteOn (int channel, int zone, int noteNumber, int velocity) noexcept
{
    auto& note = records[(size_t)channel - 1][(size_t)noteNumber];
    if (note.sounding)
    {
        // The old note of this key ends for good; no voice keeps its tail.
        if (note.keyDown)
        {
            note.keyDown = false;
            route (NoteEventKind::keyRelease, note);
        }
        // The note is ended here without endNote, so it does not join the released list and gets
        // no further expression.
        note.sounding = false;
        route (NoteEventKind::end, note);
    }

    const auto& source = channels[(size_t)channel - 1];
    const auto& zoneManager = manager (zone);
    note = MpeNote{};
    note.channel = channel;
    note.note = noteNumber;
    // A negative stored strike means that no controller value applies, and the note-on velocity is
    // used.
    const bool struck = sensitivities.strikeController >= 0 && source.strike >= 0.0f;
    note.velocity = scaled (struck ? source.strike : (float)velocity / 127.0f, sensitivities.strike, 0.0f, 1.0f);
    auto& expression = note.expression;
    // A fresh number for each note lets the router tell it from an earlier note on the same key.
    expression.identity = ++identityCounter;
    expression.zone = zone;
    // On the manager channel the own values stay as reset; copying them would count the manager's
    // bend, pressure and timbre twice.
    if (!isManager (channel, zone))
    {
        note.ownBend = source.bend;
        note.ownPressure = source.pressure;
        note.ownTimbre = source.timbre;
    }
    expression.pressure = std::min (1.0f, zoneManager.pressure + note.ownPressure);
    expression.timbre = std::clamp (zoneManager.timbre + note.ownTimbre, -1.0f, 1.0f);
    expression.modulation = zoneManager.modulation;
    expression.noteBend = note.ownBend;
    note.keyDown = true;
    note.sounding = true;
    // The pitch depends on the zone and note bend set above, and must be ready before the start
    // event copies the note.
    recomputePitch (note);
    route (NoteEventKind::start, note);
}

void MidiInput::mpeNoteOff (int channel, int noteNumber, float velocity) noexcept
{
    auto& note = records[(size_t)channel - 1][(size_t)noteNumber];
    // A repeated note-off, or one for a key that is not held, ends here and sends no second
    // release.
    if (!note.keyDown)
        return;
    note.keyDown = false;
    const auto& source = channels[(size_t)channel - 1];
    const bool lifted = sensitivities.liftController >= 0 && source.lift >= 0.0f;
    note.expression.releaseVelocity = liftScaled (lifted ? source.lift : velocity);
    // The change event comes first, so the release velocity is routed ahead of the key release.
    route (NoteEventKind::change, note);
    route (NoteEventKind::keyRelease, note);
    // While a pedal holds the note it goes on sounding with its key up, until applyPedals or a
    // reset ends it.
    if (mayEnd (note))
        endNote (note);
}

void MidiInput::updateController (int channel, int zone, bool isPressure, float value) noexcept
{
    auto& record = channels[(size_t)channel - 1];
    (isPressure ? record.pressure : record.timbre) = value;
    const bool fromManager = isManager (channel, zone);
    const auto& zoneManager = manager (zone);
    // The manager reaches all notes of the zone, a member only those of its channel. Manager and
    // own pressure add up: 0.7 and 0.5 stop at 1.
    forEachZoneNote (zone, fromManager ? 0 : channel,
                     [&] (MpeNote& note)
                     {
                         if (!fromManager)
                             (isPressure ? note.ownPressure : note.ownTimbre) = value;
                         if (isPressure)
                             note.expression.pressure = std::min (1.0f, zoneManager.pressure + note.ownPressure);
                         else
                             note.expression.timbre = std::clamp (zoneManager.timbre + note.ownTimbre, -1.0f, 1.0f);
                         route (NoteEventKind::change, note);
                     });
}

void MidiInput::bendChannel (int channel, int zone, float bend) noexcept
{
    // The bend is stored before the notes are visited, because recomputePitch reads the manager's
    // bend from this record.
    channels[(size_t)channel - 1].bend = bend;
    const bool fromManager = isManager (channel, zone);
    forEachZoneNote (zone, fromManager ? 0 : channel,
                     [&] (MpeNote& note)
                     {
                         if (!fromManager)
                             note.ownBend = note.expression.noteBend = bend;
                         recomputePitch (note);
                         route (NoteEventKind::change, note);
                     });
}

void MidiInput::setModulation (int zone, float value) noexcept
{
    manager (zone).modulation = value;
    forEachZoneNote (zone, 0,
                     [&] (MpeNote& note)
                     {
                         note.expression.modulation = value;
                         route (NoteEventKind::change, note);
                     });
}

// A reset on the manager channel clears the whole zone, one on a member only that channel. Notes
// then fall back to what the manager's record holds.
void MidiInput::resetControllersOf (int channel, int zone) noexcept
{
    const bool fromManager = isManager (channel, zone);
    for (int c = 1; c <= 16; ++c)
        if (c == channel || (fromManager && layout.zoneOf (c) == zone))
            channels[(size_t)c - 1] = MpeChannel{};

    const auto& zoneManager = manager (zone);
    const float managerPitch = zoneManager.bend * (float)layout.managerBendRange (zone);
    forEachZoneNote (zone, fromManager ? 0 : channel,
                     [&] (MpeNote& note)
                     {
                         note.ownBend = note.ownPressure = note.ownTimbre = 0.0f;
                         auto& expression = note.expression;
                         expression.noteBend = 0.0f;
                         expression.pressure = std::min (1.0f, zoneManager.pressure);
                         expression.timbre = std::clamp (zoneManager.timbre, -1.0f, 1.0f);
                         expression.pitch = managerPitch;
                         expression.modulation = zoneManager.modulation;
                         if (fromManager)
                             note.sostenutoLatched = false;
                         route (NoteEventKind::change, note);
                     });
    // Ending is a second walk, after every note has had its reset values. The manager's record has
    // lost its sustain by now, so notes held just by a pedal end here.
    forEachZoneNote (zone, fromManager ? 0 : channel,
                     [this] (MpeNote& note)
                     {
                         if (note.sounding && mayEnd (note))
                             endNote (note);
                     });
}

void MidiInput::applyPedals (int zone) noexcept
{
    forEachZoneNote (zone, 0,
                     [this] (MpeNote& note)
                     {
                         if (note.sounding && mayEnd (note))
                             endNote (note);
                     });
}

// With kill, notes stop whatever the pedals say and the channel records are cleared. Without it
// the keys are merely released, and notes held by a pedal sound on.
void MidiInput::soundOff (int channel, int zone, bool kill) noexcept
{
    const bool fromManager = isManager (channel, zone);
    const int only = fromManager ? 0 : channel;
    forEachZoneNote (zone, only, [this] (MpeNote& note) { releaseKeyForSilence (note); });
    if (!kill)
    {
        applyPedals (zone);
        return;
    }
    forEachZoneNote (zone, only, [this] (MpeNote& note) { killNote (note); });
    for (int c = 1; c <= 16; ++c)
        if (c == channel || (fromManager && layout.zoneOf (c) == zone))
            channels[(size_t)c - 1] = MpeChannel{};
}

void MidiInput::endNotesOfChangedChannels (const std::array<int, 16>& zonesBefore) noexcept
{
    for (int c = 1; c <= 16; ++c)
    {
        if (zonesBefore[(size_t)c - 1] == layout.zoneOf (c))
            continue;
        // Zone 0 is passed because these notes still carry the zone they started in, which the new
        // layout may no longer give their channel.
        forEachZoneNote (0, c,
                         [this] (MpeNote& note)
                         {
                             releaseKeyForSilence (note);
                             killNote (note);
                         });
    }
}

void MidiInput::refreshPitches (int zone) noexcept
{
    // forEachZoneNote would take zone 0 as every zone.
    if (zone == 0)
        return;
    forEachZoneNote (zone, 0,
                     [this] (MpeNote& note)
                     {
                         recomputePitch (note);
                         route (NoteEventKind::change, note);
                     });
}

void MidiInput::recomputePitch (MpeNote& note) const noexcept
{
    const int zone = note.expression.zone;
    const auto& zoneManager = channels[zone == 16 ? 15 : 0];
    // Both bends add up in semitones: a note bend of 0.5 over 48 and a manager bend of -1 over 2
    // give 24 - 2 = 22.
    note.expression.pitch = note.expression.noteBend * (float)layout.noteBendRange (zone) +
                            zoneManager.bend * (float)layout.managerBendRange (zone);
}

void MidiInput::route (NoteEventKind kind, const MpeNote& note) noexcept
{
    // The scaling works on a copy. Written back to the note, it would be applied again with each
    // event.
    auto event = note;
    auto& expression = event.expression;
    expression.pressure = scaled (expression.pressure, sensitivities.press, 0.0f, 1.0f);
    expression.timbre = scaled (expression.timbre, sensitivities.slide, -1.0f, 1.0f);
    const float bend = scaled (expression.noteBend, sensitivities.glide, -1.0f, 1.0f);
    // Only the note's share of the pitch is corrected, not the manager's. At 50 percent glide a
    // note bend of 0.5 becomes 0.25, which takes 12 semitones off a range of 48.
    expression.pitch += (bend - expression.noteBend) * (float)layout.noteBendRange (expression.zone);
    expression.noteBend = bend;
    routedSinceMessage = true;
    router.routeNote (kind, event);
}

void MidiInput::endNote (MpeNote& note) noexcept
{
    note.sounding = false;
    route (NoteEventKind::end, note);
    if (!router.isNoteInUse (note.expression.identity))
        return;

    // A full list is first compacted, dropping killed entries and notes the router no longer uses.
    // If that frees no place the note is not kept, and later expression does not reach it.
    if (releasedCount == releasedCapacity)
    {
        int kept = 0;
        for (int i = 0; i < releasedCount; ++i)
        {
            const auto& entry = released[(size_t)i];
            if (entry.expression.identity != 0 && router.isNoteInUse (entry.expression.identity))
                released[(size_t)kept++] = entry;
        }
        releasedCount = kept;
    }
    if (releasedCount < releasedCapacity)
        released[(size_t)releasedCount++] = note;
}

void MidiInput::releaseKeyForSilence (MpeNote& note) noexcept
{
    if (!note.keyDown)
        return;
    note.keyDown = false;
    note.expression.releaseVelocity = liftScaled (silencedReleaseVelocity);
    route (NoteEventKind::change, note);
    route (NoteEventKind::keyRelease, note);
}

// Works on records and on released entries alike; a cleared released entry keeps its place until
// endNote compacts the list.
void MidiInput::killNote (MpeNote& note) noexcept
{
    note.sounding = false;
    note.sostenutoLatched = false;
    route (NoteEventKind::kill, note);
    note = MpeNote{};
}

// Three things can hold a note: its key, its own sostenuto latch and the sustain pedal of its
// zone's manager.
bool MidiInput::mayEnd (const MpeNote& note) const noexcept
{
    const auto& zoneManager = channels[note.expression.zone == 16 ? 15 : 0];
    return !note.keyDown && !note.sostenutoLatched && !zoneManager.sustain;
}

float MidiInput::liftScaled (float velocity) const noexcept
{
    return scaled (velocity, sensitivities.lift, 0.0f, 1.0f);
}
} // namespace tessivane
