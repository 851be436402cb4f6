#include "catalogue/CatalogueEntries.h"

namespace tessivane::catalogue_entries
{
void addSignalToolEntries (EntryTable& table)
{
    juce::ignoreUnused (table);
}
} // namespace tessivane::catalogue_entries
