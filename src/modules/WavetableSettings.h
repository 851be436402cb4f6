#pragma once

#include "engine/interface/KindSettings.h"
#include "engine/interface/ModuleNode.h"
#include "wavetables/Wavetable.h"

#include <memory>

namespace tessivane
{
// The table a Wavetable Oscillator or Wavetable Filter plays: the imported one, else the chosen
// factory table.
struct WavetableSettings : KindSettings
{
    std::shared_ptr<const Wavetable> table;
};

void configureWavetable (ModuleNode& node, const SettingsContext& context);

// The node's table, or null.
inline const Wavetable* wavetableOf (const ModuleNode& node) noexcept
{
    const auto* settings = node.settingsAs<WavetableSettings>();
    return settings != nullptr ? settings->table.get() : nullptr;
}
} // namespace tessivane
