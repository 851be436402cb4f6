#pragma once

#include "engine/MpeSettings.h"
#include "engine/NoteRouter.h"
#include "engine/interface/NoteState.h"

#include <array>
#include <cstdint>

#include <juce_audio_basics/juce_audio_basics.h>

namespace tessivane
{
// Controller values of plain (non-MPE) channels. Index 0 of the 17-entry arrays holds the value last
// received on any channel, indexes 1 to 16 the channels'.
struct ChannelControllers
{
    std::array<bool, 16> sustain{};
    std::array<float, 16> bend{}; // -1..1
    std::array<float, 17> modulation{};
    std::array<float, 17> pressure{};
};

// What the MPE input keeps of one channel.
struct MpeChannel
{
    float bend = 0.0f;     // -1..1
    float pressure = 0.0f; // 0..1
    float timbre = 0.0f;   // -1..1
    float modulation = 0.0f;
    float strike = -1.0f; // -1 until the strike controller sends
    float lift = -1.0f;
    std::int32_t pressureFine = -1; // the 7-bit fine parts, -1 until sent
    std::int32_t timbreFine = -1;
    bool sustain = false;
    bool sostenuto = false;
};

enum class ZoneLayoutChange
{
    none = 0,
    zones = 1,
    bendRange = 2
};

// What a controller message on `channel` (1..16) does to the zone layout through the registered
// parameter numbers: the MPE configuration message on a manager channel sets a zone's member count
// (the other zone gives up what it must, both bend ranges of the zone return to 48 and 2), and the
// pitch-bend sensitivity sets a zone's note or manager bend range (0..96). `parameterNumbers` carries
// the parser's state from message to message.
ZoneLayoutChange followZoneController (MpeZoneState& layout, juce::MidiRPNDetector& parameterNumbers, int channel,
                                       int controller, int value) noexcept;

// The block loop's MIDI interpreter: plain channel messages into the held-note table, or MPE zones
// with per-note expression into the note router. Fixed-size state only: safe on the audio thread.
class MidiInput
{
public:
    static constexpr int releasedCapacity = 144;

    MidiInput (NoteTable& noteTable, MpeZoneState& zoneLayout, NoteRouter& noteRouter) noexcept
        : notes (noteTable)
        , layout (zoneLayout)
        , router (noteRouter)
    {
    }

    // One event of the block. `channelKey` is the channel plain notes are taken from (-1 for any);
    // it is ignored while MPE is on.
    void handle (const std::uint8_t* data, int size, int channelKey) noexcept;

    // Clears the MPE channel records, note records and released notes (the layout stays).
    void resetExpression() noexcept;
    // Clears the plain channels' controller values.
    void resetControllers() noexcept { controllers = {}; }

    // New sensitivities: every sounding note is sent again with the new scaling.
    void applySensitivities (const MpeSensitivities& next) noexcept;
    const MpeSensitivities& appliedSensitivities() const noexcept { return sensitivities; }

    // Silences both zones as an All Sound Off on their manager channels would.
    void soundOffZones() noexcept;

    // The performance bar's wheels: pitch 0..16383, modulation 0..127.
    void pitchWheel (int value) noexcept;
    void modulationWheel (int value) noexcept;

    const ChannelControllers& channelControllers() const noexcept { return controllers; }
    const MpeChannel& mpeChannel (int channel) const noexcept { return channels[(size_t)channel - 1]; }
    const MpeNote& mpeNote (int channel, int note) const noexcept { return records[(size_t)channel - 1][(size_t)note]; }
    int releasedNoteCount() const noexcept { return releasedCount; }
    std::uint64_t lastIdentity() const noexcept { return identityCounter; }

    // The parameter-number parser's state between controller messages.
    const juce::MidiRPNDetector& parameterNumberState() const noexcept { return parameterNumbers; }

private:
    // Plain channels (MidiInput.cpp).
    void handleChannelMessage (const std::uint8_t* data, int channel) noexcept;
    void releaseUnheldKeys (int channel) noexcept;

    // MPE zones (MpeInput.cpp).
    void handleMpeMessage (const std::uint8_t* data, int channel) noexcept;
    void handleMpeController (int channel, int zone, int controller, int value) noexcept;
    ZoneLayoutChange handleZoneController (int controller, int value, int channel) noexcept;
    void mpeNoteOn (int channel, int zone, int note, int velocity) noexcept;
    void mpeNoteOff (int channel, int note, float velocity) noexcept;
    void updateController (int channel, int zone, bool isPressure, float value) noexcept;
    void bendChannel (int channel, int zone, float bend) noexcept;
    void setModulation (int zone, float value) noexcept;
    void resetControllersOf (int channel, int zone) noexcept;
    void applyPedals (int zone) noexcept;
    void soundOff (int channel, int zone, bool kill) noexcept;
    void endNotesOfChangedChannels (const std::array<int, 16>& zonesBefore) noexcept;
    void refreshPitches (int zone) noexcept;

    // Note records.
    template <typename Visit>
    void forEachZoneNote (int zone, int channel, Visit&& visit) noexcept;
    void recomputePitch (MpeNote& note) const noexcept;
    void route (NoteEventKind kind, const MpeNote& note) noexcept;
    void endNote (MpeNote& note) noexcept;
    void releaseKeyForSilence (MpeNote& note) noexcept; // as All Sound Off lets a key go
    void killNote (MpeNote& note) noexcept;
    bool mayEnd (const MpeNote& note) const noexcept;
    float liftScaled (float velocity) const noexcept;
    bool isManager (int channel, int zone) const noexcept { return channel == zone; }
    MpeChannel& manager (int zone) noexcept { return channels[zone == 16 ? 15 : 0]; }

    NoteTable& notes;
    MpeZoneState& layout;
    NoteRouter& router;

    ChannelControllers controllers;
    MpeSensitivities sensitivities;
    std::array<MpeChannel, 16> channels{};
    std::array<std::array<MpeNote, 128>, 16> records{};
    std::array<MpeNote, releasedCapacity> released{};
    int releasedCount = 0;
    juce::MidiRPNDetector parameterNumbers;
    std::uint64_t identityCounter = 0;
    bool routedSinceMessage = false;
};
} // namespace tessivane
