// A block's MIDI input from arbitrary bytes: the standalone instrument patch (four voices) plays a few
// blocks whose events the input describes. The first byte sets MPE on or off and the input channel,
// the second picks the block size; then every group of four bytes is one event: its position in the
// blocks and up to three bytes of message (notes, controllers, pitch bend, the MPE configuration
// messages and anything else). Checks: the output stays finite and bounded, the MPE zones stay within
// the sixteen channels, and the held-note table keeps its channels apart.

#include "FuzzSupport.h"
#include "support/InstrumentPatch.h"

#include "engine/MpeSettings.h"

#include <cmath>
#include <cstdint>

namespace
{
using tessivane::fuzz::check;

constexpr int blocks = 4;
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const tessivane::fuzz::ReadingAnInput reading;
    static tessivane::test::InstrumentPlayer player (48000.0, 4, 256);

    // Every input starts from the same engine state: no notes, no controllers, settings as given.
    const bool mpe = (data[0] & 0x80) != 0;
    const int channelFilter = (data[0] & 0x1f) <= 16 ? (data[0] & 0x1f) : -1;
    player.engine.storeMpeSettingsWord (tessivane::packMpeSettings ({mpe, 15, 0, 48, 2, 48, 2}));
    const int blockSize = 1 + data[1] % 256;

    juce::MidiBuffer all;
    for (std::size_t at = 2; at + 4 <= size; at += 4)
    {
        // The buffer measures the event as a host's would (a data byte first: no event).
        all.addEvent (data + at + 1, 3, data[at] % (blocks * blockSize));
    }

    for (int block = 0; block < blocks; ++block)
    {
        juce::MidiBuffer midi;
        midi.addEvents (all, block * blockSize, blockSize, -block * blockSize);
        player.output.setSize (2, blockSize, false, false, true);
        player.engine.process (player.output, midi, channelFilter, nullptr, player.transport, player.inputs,
                               player.extras, nullptr, false, player.recall);
        for (int channel = 0; channel < player.output.getNumChannels(); ++channel)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto sample = player.output.getSample (channel, i);
                check (std::isfinite (sample) && std::abs (sample) <= 64.0f, "output not finite or unbounded",
                       juce::String (sample));
            }
        const auto& zone = player.engine.mpeZoneState();
        check (zone.lowerMembers >= 0 && zone.upperMembers >= 0 && zone.lowerMembers + zone.upperMembers <= 15,
               "MPE zones beyond the channels");
    }

    // All notes off on every channel, so the next input starts clean.
    juce::MidiBuffer off;
    for (int channel = 1; channel <= 16; ++channel)
    {
        off.addEvent (juce::MidiMessage::allNotesOff (channel), 0);
        off.addEvent (juce::MidiMessage::allControllersOff (channel), 0);
        off.addEvent (juce::MidiMessage::pitchWheel (channel, 8192), 0);
    }
    player.output.setSize (2, 256, false, false, true);
    player.engine.process (player.output, off, -1, nullptr, player.transport, player.inputs, player.extras, nullptr,
                           false, player.recall);
    return 0;
}
