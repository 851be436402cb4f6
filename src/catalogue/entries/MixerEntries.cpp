/*
 * Adds the XY mixer's record to the catalogue table in a single put call. The record is pure data:
 * sockets, parameter rows and panel layout, with control inputs tied to parameters by zero-based
 * row position.
 */
#include "catalogue/CatalogueEntries.h"
#include "catalogue/entries/EntryRows.h"

namespace tessivane::catalogue_entries
{
// The other mixers change their channel count, so their records come from the definition builders;
// only the XY mixer has a fixed shape.
void addMixerEntries (EntryTable& table)
{
    using namespace rows;

    // CV X carries 0 and CV Y carries 1, so they reach mixX and mixY only while those stay the
    // first two rows; a row inserted above them would redirect both sockets. New rows belong at
    // the end.
    put (table,
         {.kind = kinds::xyMixer,
          .id = "xy-mixer",
          .name = "XY Mixer",
          .category = "Mixers",
          .description = "Blend four sources with an XY pad. Control the X and Y positions with patch cables "
                         "at up to audio rate. X/Y outputs activate when any input is patched.",
          .shortLabel = "XY",
          .colour = 0xFF8ECAC2,
          .inputs = {audio ("A"), audio ("B"), audio ("C"), audio ("D"), control ("CV X", 0), control ("CV Y", 1)},
          .outputs = {audio ("MIX"), control ("X"), control ("Y")},
          .parameters =
              {
                  linear ("mixX", "X", "%", 0, 1, 0.5f),
                  linear ("mixY", "Y", "%", 0, 1, 0.5f),
                  linear ("level", "Master", "%", 0, 1, 0.75f),
                  choice ("law", "Blend", 0, {"Linear", "Power"}),
                  linear ("a", "Trim A", "%", 0, 1, 1),
                  linear ("b", "Trim B", "%", 0, 1, 1),
                  linear ("c", "Trim C", "%", 0, 1, 1),
                  linear ("d", "Trim D", "%", 0, 1, 1),
              },
          .panel = {512, 608, 42},
          .display = strip (240),
          .controlColumns = 4});
}
} // namespace tessivane::catalogue_entries
