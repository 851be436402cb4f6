#include "catalogue/DefinitionLookup.h"

#include "catalogue/DefinitionBuilders.h"
#include "catalogue/ModuleCatalogue.h"

namespace tessivane
{
namespace
{
// Stands for an external module whose own definition is not at hand.
ModuleDefinition makeExternalModuleDefinition()
{
    ModuleDefinition definition;
    definition.kind = kinds::external;
    definition.name = "External Module";
    definition.colour = 0xFF8C9AA6;
    definition.panel = {272, 166, 26};
    definition.menu.help = false; // nothing to explain of a kind this program does not know
    return definition;
}

const ModuleDefinition& externalModuleDefinition()
{
    static const auto definition = makeExternalModuleDefinition();
    return definition;
}

const std::vector<const ModuleDefinition*>& definitionIndex()
{
    static const auto index = buildDefinitionIndex();
    return index;
}
} // namespace

std::vector<const ModuleDefinition*> buildDefinitionIndex()
{
    std::vector<const ModuleDefinition*> index;
    for (auto& definition : moduleCatalogue())
    {
        if (definition.kind < 0)
            continue;
        const auto slot = (size_t)definition.kind;
        if (slot >= index.size())
            index.resize (slot + 1, nullptr);
        index[slot] = &definition;
    }
    return index;
}

const ModuleDefinition& findModuleDefinition (Kind kind, int size, bool submixes)
{
    // The sized kinds answer the record of their size, the external module its stand-in.
    switch (kind)
    {
        case kinds::cvMixer:
            return cvMixerDefinition (size, submixes);
        case kinds::sequentialSwitch:
            return sequentialSwitchDefinitions()[(size_t)(juce::jlimit (4, 16, size) - 4)];
        case kinds::external:
            return externalModuleDefinition();
        case kinds::mixer:
        case kinds::advancedMixer:
        case kinds::stereoMixer:
        case kinds::stereoAdvancedMixer:
            return mixerDefinitions (kind)[(size_t)juce::jlimit (2, 8, size)];
        case kinds::passiveMixer:
            return passiveMixerDefinitions()[(size_t)(juce::jlimit (2, 16, size) - 2)];
        default:
            break;
    }

    if (const auto* record = findKindRecord (kind))
        return *record;
    return moduleCatalogue().front();
}

const ModuleDefinition* findKindRecord (Kind kind)
{
    if (kind == kinds::external)
        return &externalModuleDefinition();
    const auto& index = definitionIndex();
    // A negative kind turns into a huge unsigned index and fails the bound test.
    if (const auto slot = (size_t)(std::uint32_t)kind; slot < index.size())
        return index[slot];
    return nullptr;
}
} // namespace tessivane
