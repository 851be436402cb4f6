#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <vector>

namespace tessivane
{
// What a Host module lends its plug-in around each block: the play head the plug-in asks for the
// transport, and the block buffers the module fills. Made by the runtime build on the message thread;
// afterwards only the audio thread touches it.
class HostedPluginAudio final : public juce::AudioPlayHead
{
public:
    // `blockSize` is the Host module's processing block size in samples.
    explicit HostedPluginAudio (int blockSize);

    juce::Optional<PositionInfo> getPosition() const override { return position; }

    // Audio thread, at the start of every plug-in block. `host` is the position the host gave for its
    // block (null when it gave none), `sampleInBlock` where in that block the plug-in block starts.
    void refresh (const PositionInfo* host, int sampleInBlock, double sampleRate, double patchTempo) noexcept;

    // Audio thread, after a plug-in block: a playing transport moves on by the samples processed.
    void advance (int samples) noexcept;

    std::int64_t sampleCounter() const noexcept { return counter; }

    static constexpr int midiBufferBytes = 65536;

    juce::AudioBuffer<float> blockBuffer{4, 64}; // L, R and the two sidechain channels
    std::vector<std::uint8_t> midiInBytes;
    std::vector<std::uint8_t> midiOutBytes;
    int blockSize = 64;
    int requestedBlockSize = 64;
    bool firstBlock = true;
    bool blockPending = false;
    int blockFill = -1; // samples gathered into the current block; -1 before the first

private:
    static PositionInfo defaultPosition();

    PositionInfo position = defaultPosition();
    std::int64_t counter = 0;
};
} // namespace tessivane
