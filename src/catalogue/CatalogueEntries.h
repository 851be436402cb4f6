#pragma once

#include "catalogue/ModuleDefinition.h"

#include <array>
#include <optional>

namespace tessivane::catalogue_entries
{
// The complete records of the catalogue, indexed by kind. Each group adds the records of
// its kinds, whether written from constants or made by a definition builder.
using EntryTable = std::array<std::optional<ModuleDefinition>, (size_t) kinds::count>;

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

// Stores a record in its kind's slot.
inline void put (EntryTable& table, ModuleDefinition definition)
{
    const auto kind = definition.kind;
    jassert (kind >= 0 && kind < (Kind) table.size() && ! table[(size_t) kind].has_value());
    table[(size_t) kind] = std::move (definition);
}
} // namespace tessivane::catalogue_entries
