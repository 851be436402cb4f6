/*
 * Gives a node its wavetable settings, with an imported table taking precedence over the built-in
 * choice.
 */
#include "modules/WavetableSettings.h"

#include "wavetables/FactoryWavetables.h"

namespace tessivane
{
void configureWavetable (ModuleNode& node, const SettingsContext& context)
{
    const auto& module = context.module;
    auto settings = std::make_shared<WavetableSettings>();
    settings->table = module.importedWavetable != nullptr ? module.importedWavetable
                                                          : factoryWavetable ((int)module.builtInWavetable);
    // Assigned last, so the node never holds settings whose table is not yet chosen.
    node.settings = std::move (settings);
}
} // namespace tessivane
