/*
 * Copies a module's drawn points, loop bounds and preset into settings its node holds.
 */
#include "modules/modulation/DrawnWaveformSettings.h"

#include <memory>

namespace tessivane
{
void configureDrawnWaveform (ModuleNode& node, const SettingsContext& context)
{
    const auto& module = context.module;
    // A fresh object each call leaves the values in earlier settings unchanged.
    auto settings = std::make_shared<DrawnWaveformSettings>();
    settings->points = module.lfoPoints;
    settings->loopStart = module.lfoStart;
    settings->loopEnd = module.lfoEnd;
    settings->preset = module.lfoPreset;
    node.settings = std::move (settings);
}
} // namespace tessivane
