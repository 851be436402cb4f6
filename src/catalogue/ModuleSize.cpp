#include "catalogue/ModuleSize.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/entries/AudioOutputEntry.h"

#include <array>

namespace tessivane
{
namespace
{
// Each edition has its own Audio Output record (the effect's carries a dry/wet mix control and is
// wider), while the catalogue holds only the running edition's.
const std::array<ModulePanelDimensions, 2>& audioOutputPanels()
{
    static const std::array<ModulePanelDimensions, 2> panels{
        catalogue_entries::audioOutputDefinition (Edition::standalone).panel,
        catalogue_entries::audioOutputDefinition (Edition::effect).panel};
    return panels;
}
} // namespace

ModulePanelDimensions modulePanelDimensions (Kind kind, Edition edition)
{
    if (kind == kinds::audioOutput)
        return audioOutputPanels()[edition == Edition::effect ? 1 : 0];
    const auto* record = findKindRecord (kind);
    return record != nullptr ? record->panel : smallestModulePanel;
}

std::pair<std::int32_t, std::int32_t> moduleSize (Kind kind, Edition edition)
{
    const auto panel = modulePanelDimensions (kind, edition);
    return {panel.width, panel.height()};
}
} // namespace tessivane
