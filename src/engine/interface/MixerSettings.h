#pragma once

#include "catalogue/Kinds.h"
#include "engine/interface/KindSettings.h"

#include <cstdint>
#include <vector>

// The configuration of the mixing kinds, made by their rows' `configure` for every graph. The engine
// reads it as well: which outputs pass notes on, and how many channel lights a mixer's panel has.
namespace tessivane
{
// Where one channel of a channel mixer finds its sockets and the parameters its control inputs drive
// (-1: none).
struct MixerChannel
{
    std::int32_t audioInput = -1;
    std::int32_t secondAudioInput = -1;
    std::int32_t controlInput = -1;
    std::int32_t secondControlInput = -1;
    std::int32_t parameter = -1;
    std::int32_t secondParameter = -1;
};

struct MixerSettings : KindSettings
{
    std::vector<MixerChannel> channels; // the channel mixers, one entry per channel
    std::int32_t inputCount = 0;        // the CV Mixer's inputs
    bool submixes = false;              // the CV Mixer writes A+B and C+D as well
};

// Where each of `channels` channels of a mixer of `kind` finds its inputs and parameters.
std::vector<MixerChannel> mixerChannelMap (Kind kind, int channels);
} // namespace tessivane
