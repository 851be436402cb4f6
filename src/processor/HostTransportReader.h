#pragma once

#include "engine/interface/BlockInputs.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

namespace tessivane
{
// The transport one block hands to the engine, read from the host's play head. Without a position the
// engine sees a playing transport in 4/4 at `ownTempo` (0 in the effect, the standalone's own tempo in
// the standalone). The standalone ignores a host tempo that is not a positive number and keeps its own.
HostTransport readHostTransport (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position, double ownTempo,
                                 bool offline, bool standalone) noexcept;
} // namespace tessivane
