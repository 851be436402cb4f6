#pragma once

#include "engine/interface/KindSettings.h"
#include "engine/interface/ModuleNode.h"

#include <array>
#include <cstdint>

namespace tessivane
{
// The Advanced LFO's drawn waveform: its points and the loop between them.
struct DrawnWaveformSettings : KindSettings
{
    std::array<float, lfoPointCount> points{};
    std::int32_t loopStart = 0;
    std::int32_t loopEnd = lfoPointCount - 1;
    std::int32_t preset = 0;
};

void configureDrawnWaveform (ModuleNode& node, const SettingsContext& context);
} // namespace tessivane
