// The one place that names the kinds whose faces keep live regions of their own; the regions sit in
// their families' folders.

#include "faces/ui/FaceLiveRegions.h"

#include "faces/effects/ui/EffectLiveRegions.h"
#include "faces/filters/ui/FilterLiveRegions.h"
#include "faces/instruments/ui/InstrumentLiveRegions.h"
#include "faces/oscillators/ui/OscillatorLiveRegions.h"
#include "faces/samples/ui/SampleLiveRegions.h"
#include "faces/sequencing/ui/SequencingLiveRegions.h"

#include <array>

namespace tessivane
{
namespace
{
using Table = std::array<FaceLiveRegions, (std::size_t)kinds::count>;

Table makeTable() noexcept
{
    Table table{};
    const auto set = [&table] (Kind kind, FaceLiveRegions::Add add, bool displayInParts)
    { table[(std::size_t)kind] = {add, displayInParts}; };

    set (kinds::tapeEcho, &tapeEchoLiveRegions, true);
    set (kinds::pitchShifter, &pitchShifterLiveRegions, false);
    set (kinds::cassette, &cassetteLiveRegions, true);

    set (kinds::stepSequencer, &stepSequencerLiveRegions, false);
    set (kinds::euclideanSequencer, &euclideanLiveRegions, false);
    set (kinds::vuraradiz, &pinSequencerLiveRegions, true);

    set (kinds::samplePlayer, &samplePlayerLiveRegions, false);

    set (kinds::trioGenerator203, &firstControlLiveRegions, true);
    set (kinds::sineRandom1024, &firstControlLiveRegions, false);
    set (kinds::lockIn124a, &firstControlLiveRegions, false);
    set (kinds::analyzer2107, &analyzer2107LiveRegions, false);
    set (kinds::waveAnalyzer3581a, &waveAnalyzerLiveRegions, false);

    set (kinds::filter3550, &filter3550LiveRegions, true);
    set (kinds::wavetableFilter, &wavetableFilterLiveRegions, true);

    set (kinds::wavetableOscillator, &wavetableOscillatorLiveRegions, true);
    return table;
}
} // namespace

FaceLiveRegions faceLiveRegionsOf (Kind kind) noexcept
{
    static const Table table = makeTable();
    return kind >= 0 && kind < kinds::count ? table[(std::size_t)kind] : FaceLiveRegions{};
}
} // namespace tessivane
