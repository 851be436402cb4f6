// The one table of the faces' own live regions: each family sets its own kinds'.

#include "faces/ui/FaceLiveRegions.h"

#include "faces/effects/ui/EffectLiveRegions.h"
#include "faces/filters/ui/FilterLiveRegions.h"
#include "faces/instruments/ui/InstrumentLiveRegions.h"
#include "faces/oscillators/ui/OscillatorLiveRegions.h"
#include "faces/reverbs/ui/ReverbLiveRegions.h"
#include "faces/samples/ui/SampleLiveRegions.h"
#include "faces/sequencing/ui/SequencingLiveRegions.h"
#include "faces/tone/ui/ToneLiveRegions.h"
#include "faces/utility/ui/UtilityLiveRegions.h"

#include <array>

namespace tessivane
{
namespace
{
FaceLiveRegionsTable makeTable() noexcept
{
    // The braces give every entry its member defaults, so a kind that no family sets still has a
    // valid entry with a null `add`.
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
    // Built on the first call and only read afterwards; C++ makes this initialisation happen once
    // even when threads race to it.
    static const FaceLiveRegionsTable table = makeTable();
    // The range is tested before the cast, because a negative kind would become a huge index.
    return kind >= 0 && kind < kinds::count ? table[(std::size_t)kind] : FaceLiveRegions{};
}
} // namespace tessivane
