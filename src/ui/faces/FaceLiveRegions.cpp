// The one table of the faces' own live regions: each family sets its own kinds'.

#include "ui/faces/FaceLiveRegions.h"

#include "ui/faces/effects/EffectLiveRegions.h"
#include "ui/faces/filters/FilterLiveRegions.h"
#include "ui/faces/instruments/InstrumentLiveRegions.h"
#include "ui/faces/oscillators/OscillatorLiveRegions.h"
#include "ui/faces/reverbs/ReverbLiveRegions.h"
#include "ui/faces/samples/SampleLiveRegions.h"
#include "ui/faces/sequencing/SequencingLiveRegions.h"
#include "ui/faces/tone/ToneLiveRegions.h"
#include "ui/faces/utility/UtilityLiveRegions.h"

#include <array>

namespace tessivane
{
namespace
{
// Value initialisation gives every kind the defaults first, so a kind that no family sets keeps
// them.
FaceLiveRegionsTable makeTable() noexcept
{
    FaceLiveRegionsTable table{};
    addEffectLiveRegions (table);
    addFilterLiveRegions (table);
    addInstrumentLiveRegions (table);
    addOscillatorLiveRegions (table);
    addReverbLiveRegions (table);
    addSampleLiveRegions (table);
    addSequencingLiveRegions (table);
    addToneLiveRegions (table);
    addUtilityLiveRegions (table);
    return table;
}
} // namespace

FaceLiveRegions faceLiveRegionsOf (Kind kind) noexcept
{
    // Built once, on the first call, and only read afterwards.
    static const FaceLiveRegionsTable table = makeTable();
    // The range test comes before the index, so a negative kind or kinds::count yields the
    // defaults instead of reading outside the array. The entry is returned by value, so a caller
    // can't alter the table.
    return kind >= 0 && kind < kinds::count ? table[(std::size_t)kind] : FaceLiveRegions{};
}
} // namespace tessivane
