#include "catalogue/CatalogueEntries.h"

namespace tessivane::catalogue_entries
{
void addBuiltEntries (EntryTable& table)
{
    juce::ignoreUnused (table);
}
} // namespace tessivane::catalogue_entries
