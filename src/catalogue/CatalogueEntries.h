#pragma once

#include "catalogue/KindTraits.h"
#include "catalogue/ModuleDefinition.h"

#include <array>
#include <optional>

namespace tessivane::catalogue_entries
{
// The complete records of the catalogue, indexed by kind, with the traits each entry states. Each group
// adds the records of its kinds, whether written from constants or made by a definition builder.
struct EntryTable : std::array<std::optional<ModuleDefinition>, (size_t)kinds::count>
{
    std::array<KindTraits, (size_t)kinds::count> traits{};
};

void addInputOutputEntries (EntryTable&);
void addSourceEntries (EntryTable&);
void addModulationEntries (EntryTable&);
void addSequencingEntries (EntryTable&);
void addSignalToolEntries (EntryTable&);
void addPercussionEntries (EntryTable&);
void addToneEntries (EntryTable&);
void addDelayEntries (EntryTable&);
void addReverbEntries (EntryTable&);
void addEffectEntries (EntryTable&);
void addMixerEntries (EntryTable&);
void addTestEquipmentEntries (EntryTable&);
void addUtilityEntries (EntryTable&);
// The records made by the definition builders (sized kinds at their default size among them).
void addBuiltEntries (EntryTable&);

// Stores a record and the kind's traits in its kind's slot.
inline void put (EntryTable& table, ModuleDefinition definition, KindTraits traits = {})
{
    const auto kind = definition.kind;
    jassert (kind >= 0 && kind < (Kind)table.size() && !table[(size_t)kind].has_value());
    table[(size_t)kind] = std::move (definition);
    table.traits[(size_t)kind] = traits;
}
} // namespace tessivane::catalogue_entries
