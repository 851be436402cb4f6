/*
 * Turns the engine's copied records into the table the painters read, and decides whether the
 * canvas timer has to keep going. takeLiveData fills the intake, the spectrum passes set their
 * activity flag, and mergeRecords then works on the back table against the front one before
 * exchanging them. Painters read the front table or the record a display was last painted from.
 * The per-module maps are keyed by module id and pruned by keepOnly after a patch change.
 */
#include "ui/canvas/LiveDisplays.h"

#include "canvasgeometry/CableLayout.h"
#include "ui/faces/FaceRows.h"

#include <algorithm>

// The live-data copy's pass: the intake step, the record merge with its ballistics and the ADSR's
// marker, and the exchange of the two tables; and the per-module states the displays keep.
namespace tessivane
{
namespace
{
// At the lowest render quality the pass runs at most this often (every second tick).
constexpr double slowAnimationPassMs = 62.66666666666667;
// Peaks at or below this count as fallen, so a decay that only approaches zero still comes to an
// end.
constexpr float decayedLevel = 0.0001f;

template <typename Map, typename Keep>
void eraseUnless (Map& map, const Keep& keep)
{
    std::erase_if (map, [&keep] (const auto& entry) { return !keep (entry.first); });
}

// The pointer goes into the map and stays good until that entry is erased; null when the module
// has none.
template <typename Map>
const typename Map::mapped_type* findIn (const Map& map, int moduleId)
{
    const auto found = map.find (moduleId);
    return found != map.end() ? &found->second : nullptr;
}
} // namespace

LiveDisplays::LiveDisplays() = default;

// The table that is not in front. It holds the pass before only between passes, because the next
// merge reworks the back table.
const LiveModuleTable& LiveDisplays::previousTable() const noexcept
{
    return liveData->liveTables[(size_t)(1 - liveData->frontLiveTable)];
}

const LiveModuleData& LiveDisplays::recordOf (const Module& module) const
{
    // A kept record wins over a newer one in the front table, so what is read agrees with what is
    // on screen.
    if (const auto* painted = paintedRecords.recordOf (module))
        return *painted;
    return findLiveModuleData (frontTable(), module);
}

bool LiveDisplays::passDue (double time, bool lowestQuality) noexcept
{
    // After a pass at 1000 ms, one at 1031 is refused and one at 1063 is due. A last time of 0
    // lifts the limit, which is what resetPassPace uses.
    if (lowestQuality && lastPassMs > 0.0 && time - lastPassMs < slowAnimationPassMs)
        return false;
    // Refused calls do not move the mark; otherwise frequent asking could put a pass off for ever.
    lastPassMs = time;
    return true;
}

void LiveDisplays::takeLiveData (const LiveDisplayCanvas& canvas, double now)
{
    const auto& modules = canvas.shownModules();
    const auto& layout = canvas.cableLayout();
    // The intake gets each id's position and instance token from this lookup. The layout's index
    // is checked against the shown modules before use, and an id that fails counts as unknown.
    liveData->copyStep (canvas.preview(), now,
                        [&layout, &modules] (std::int32_t id) -> std::optional<std::pair<size_t, std::uint64_t>>
                        {
                            const auto index = layout.indexOf (id);
                            if (!index.has_value() || *index >= modules.size())
                                return std::nullopt;
                            return std::pair{*index, modules[*index].instanceToken};
                        });
    if (!liveData->liveDataCurrent)
        envelopeMarkers.clear();
}

// Expects takeLiveData and advanceSpectra to have run in this pass, as it reads the tick and
// anySpectrumActive.
bool LiveDisplays::mergeRecords (const LiveDisplayCanvas& canvas)
{
    auto& live = *liveData;
    const auto& tick = live.tick;
    const auto& modules = canvas.shownModules();
    const auto& layout = canvas.cableLayout();
    auto& back = live.backTable();
    const auto& front = live.frontTable();
    const auto& rows = faceRows();
    markerChanged.fill (0);

    // The record merge: records of modules that are gone are dropped, the rest take the ballistics.
    for (size_t slot = 0; slot < back.records.size(); ++slot)
    {
        // Cleared first and entered again below for survivors, so free and dropped slots both end
        // at 0.
        back.moduleIds[slot] = 0;
        auto& record = back.records[slot];
        if (record.moduleId == 0)
            continue;
        // A matching id is not enough: a record whose token differs comes from an earlier instance
        // and is dropped.
        const auto index = layout.indexOf (record.moduleId);
        if (!index.has_value() || *index >= modules.size() ||
            modules[*index].instanceToken != (std::uint64_t)record.instanceToken)
        {
            record.moduleId = 0;
            continue;
        }
        back.moduleIds[slot] = record.moduleId;
        const auto& module = modules[*index];
        const auto& rules = rows[module.kind].live;

        // A closed or bypassed face keeps its marker where it was, and no repaint is flagged for
        // it.
        if (rules.markerRelease != nullptr && !module.bypassed && !module.minimized && live.liveDataCurrent)
        {
            auto& marker = envelopeMarkers[module.id];
            const auto old = marker.shown;
            advanceEnvelopeMarker (marker, record, tick.freshCopy, rules.markerRelease (module), tick.now);
            // Flagged by position in the module vector, not by record slot, as markerChangedAt is
            // asked by position.
            if (marker.shown != old && *index < markerChanged.size())
                markerChanged[*index] = 1;
        }

        // The ballistics continue from what was shown last. Usually the module sits in the same
        // slot of the front table; if its slot changed, it is searched for, so its peaks do not
        // restart.
        const auto& previous =
            front.moduleIds[slot] == record.moduleId && front.records[slot].instanceToken == record.instanceToken
                ? front.records[slot]
                : findLiveModuleData (front, module);
        mergeLiveRecord (record, previous, rules.meters,
                         {tick, live.liveDataCurrent, canvas.preview().bypassLevel.load (std::memory_order_relaxed)});
    }

    stillDecaying = false;
    // The exchange comes later, so `front` is still the table of the pass before. A peak of 0.0002
    // there keeps this true even if the merge has just taken it to 0.00005, which gives one more
    // pass to settle. The loop stops at the first such peak.
    for (size_t slot = 0; slot < front.records.size() && !stillDecaying; ++slot)
    {
        const auto& record = front.records[slot];
        stillDecaying = record.moduleId != 0 && (record.heldPeaks[0] > decayedLevel ||
                                                 record.heldPeaks[1] > decayedLevel || record.thirdPeak > decayedLevel);
    }
    displaysAnimating = live.liveDataCurrent || stillDecaying || anySpectrumActive;
    // Has to follow the merge and the scan: both hold references to the tables by their roles
    // before the exchange.
    live.exchangeTables();

    // Both the old and the new currency have to be false, so the pass in which live data stops
    // still reports movement and the displays can show it.
    const bool nothingMoves = !tick.wasLiveDataCurrent && !live.liveDataCurrent && !stillDecaying &&
                              !anySpectrumActive && live.sampleRate == tick.previousSampleRate &&
                              live.transportRunning == tick.wasTransportRunning;
    return !nothingMoves;
}

bool LiveDisplays::spectrumChangedAt (size_t position) const noexcept
{
    return position < spectrumChanged.size() && spectrumChanged[position] != 0;
}

bool LiveDisplays::markerChangedAt (size_t position) const noexcept
{
    return position < markerChanged.size() && markerChanged[position] != 0;
}

void LiveDisplays::keepAnimationsWhere (const std::function<bool (int moduleId)>& keep)
{
    eraseUnless (displayAnimations, keep);
}

const SpectrumDisplay* LiveDisplays::spectrumOf (int moduleId) const
{
    return findIn (spectrumDisplays, moduleId);
}

const QuadSpectrumDisplay* LiveDisplays::quadSpectrumOf (int moduleId) const
{
    return findIn (quadSpectrumDisplays, moduleId);
}

const SpectrumTrace* LiveDisplays::spectrumTraceOf (int moduleId) const
{
    return findIn (spectrumTraces, moduleId);
}

const QuadSpectrum* LiveDisplays::quadTraceOf (int moduleId) const
{
    return findIn (quadSpectrumTraces, moduleId);
}

const VisualizerView* LiveDisplays::visualizerOf (int moduleId) const
{
    return findIn (visualizerStates, moduleId);
}

float LiveDisplays::envelopeMarkerOf (int moduleId) const
{
    const auto* marker = findIn (envelopeMarkers, moduleId);
    return marker != nullptr ? marker->shown : -1.0f;
}

bool LiveDisplays::changeStatusText (int moduleId, const juce::String& text)
{
    // A module seen for the first time starts from an empty text, so an empty status reports no
    // change.
    auto& shown = hostStatusTexts[moduleId];
    if (text == shown)
        return false;
    shown = text;
    return true;
}

const juce::String* LiveDisplays::statusTextOf (int moduleId) const
{
    return findIn (hostStatusTexts, moduleId);
}

void LiveDisplays::keepOnly (const Survivors& survivors, const std::vector<int>& goneModules)
{
    const auto stillThere = [&survivors] (int id) { return survivors.stillThere (id); };
    // The analysers are pruned before their traces, because the traces are kept by whether their
    // analyser is still in its map.
    eraseUnless (envelopeMarkers,
                 [&survivors] (int id) { return survivors.stillThere (id) && survivors.keepsMarker (id); });
    eraseUnless (spectrumDisplays,
                 [&survivors] (int id) { return survivors.stillThere (id) && survivors.keepsSpectrum (id); });
    eraseUnless (quadSpectrumDisplays,
                 [&survivors] (int id) { return survivors.stillThere (id) && survivors.keepsQuadSpectrum (id); });
    // The displays' copies live as long as their analysers.
    eraseUnless (spectrumTraces, [this] (int id) { return spectrumDisplays.count (id) != 0; });
    eraseUnless (quadSpectrumTraces, [this] (int id) { return quadSpectrumDisplays.count (id) != 0; });
    eraseUnless (displayAnimations, stillThere);
    eraseUnless (hostStatusTexts, stillThere);
    eraseUnless (visualizerStates, stillThere);
    eraseUnless (drumWaveformCaches, stillThere);
    paintedRecords.keepWhere (stillThere);
    // The painters' states are dropped by the list of gone ids, so a module missing from that list
    // keeps its state whatever `survivors` says.
    for (const auto id : goneModules)
        painterStates.forget (id);
}

bool LiveDisplays::isPublishedTableZero() const noexcept
{
    // An entry counts as empty when its id and both masks are 0.
    return std::all_of (published.begin(), published.end(),
                        [] (const PreviewDirectoryEntry& entry)
                        { return entry.moduleId == 0 && entry.streamMask == 0 && entry.outputMask == 0; });
}
} // namespace tessivane
