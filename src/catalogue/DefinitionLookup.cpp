#include "catalogue/DefinitionLookup.h"

#include "catalogue/ModuleCatalogue.h"

namespace tessivane
{
std::vector<const ModuleDefinition*> buildDefinitionIndex()
{
    const auto& catalogue = moduleCatalogue();
    Kind largest = 0;
    for (auto& definition : catalogue)
        largest = std::max (largest, definition.kind);
    std::vector<const ModuleDefinition*> index ((size_t) largest + 1, nullptr);
    for (auto& definition : catalogue)
        index[(size_t) definition.kind] = &definition;
    return index;
}

const ModuleDefinition& findModuleDefinition (Kind kind, int size, bool submixes)
{
    juce::ignoreUnused (size, submixes);
    static const auto index = buildDefinitionIndex();
    if (kind >= 0 && kind < (Kind) index.size() && index[(size_t) kind] != nullptr)
        return *index[(size_t) kind];
    return moduleCatalogue().front();
}
} // namespace tessivane
