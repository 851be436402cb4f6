#pragma once

#include "engine/interface/KindSettings.h"
#include "engine/interface/ModuleNode.h"
#include "model/SampleData.h"

#include <memory>

namespace tessivane
{
// The loaded sample of a Sample Player or Granular Oscillator and how it plays.
struct SampleSettings : KindSettings
{
    std::shared_ptr<SampleData> data;
    bool filteredPlayback = true;
    bool missing = false; // a sample is named but not there (for grains: or it holds no audio)

    // The state was made from the sample: another sample, or one that went missing, needs a new runtime.
    bool keepsRuntimeMadeWith (const KindSettings* previous) const noexcept override;
};

void configureSamplePlayer (ModuleNode& node, const SettingsContext& context);
void configureGranularSample (ModuleNode& node, const SettingsContext& context);
} // namespace tessivane
