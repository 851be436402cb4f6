#include "catalogue/ModuleSize.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/entries/AudioOutputEntry.h"

#include <array>

namespace tessivane
{
namespace
{
using EditionPanels = std::array<ModulePanelDimensions, (size_t)kinds::count>;

// The records' panels gathered once per edition, so that the canvas's many size reads are one index.
// Each edition has its own Audio Output record (the effect's carries a dry/wet mix control and is
// wider), while the catalogue holds only the running edition's.
EditionPanels gatherPanels (Edition edition)
{
    EditionPanels panels;
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        const auto* record = findKindRecord (kind);
        panels[(size_t)kind] = record != nullptr ? record->panel : smallestModulePanel;
    }
    panels[(size_t)kinds::audioOutput] = catalogue_entries::audioOutputDefinition (edition).panel;
    return panels;
}

const std::array<EditionPanels, 2>& panelsByEdition()
{
    static const std::array<EditionPanels, 2> panels{gatherPanels (Edition::standalone),
                                                     gatherPanels (Edition::effect)};
    return panels;
}
} // namespace

ModulePanelDimensions modulePanelDimensions (Kind kind, Edition edition)
{
    // Taken as unsigned, negative kinds land past the table as well.
    if (static_cast<std::uint32_t> (kind) >= static_cast<std::uint32_t> (kinds::count))
        return smallestModulePanel;
    return panelsByEdition()[edition == Edition::effect ? 1 : 0][(size_t)kind];
}

std::pair<std::int32_t, std::int32_t> moduleSize (Kind kind, Edition edition)
{
    const auto panel = modulePanelDimensions (kind, edition);
    return {panel.width, panel.height()};
}
} // namespace tessivane
