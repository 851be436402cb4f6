/*
 * Connects each filter kind to its functions by writing pointers and display flags into the
 * processor table's rows. Nothing is processed here: the function is constexpr, fills the rows it
 * is given and leaves other entries as they were.
 */
#pragma once

#include "modules/BypassRouting.h"
#include "modules/ProcessorRows.h"
#include "modules/WavetableSettings.h"
#include "modules/filters/DropsFilter.h"
#include "modules/filters/Filter3550.h"
#include "modules/filters/IronFilter.h"
#include "modules/filters/LadderFilter.h"
#include "modules/filters/MultimodeFilter.h"
#include "modules/filters/MultimodeFilterSettled.h"
#include "modules/filters/QuadPeakFilter.h"
#include "modules/filters/WavetableFilter.h"

// The filter kinds' processor rows: each kind's processor, its state and what the engine asks of it,
// gathered by the processor table (modules/ProcessorTable.cpp).
namespace tessivane
{
// A new filter kind needs its process and makeState entries here, and then a place in the two
// lists at the end where they apply. Nothing ties the lists to the entries above them, so a kind
// left out simply keeps the row's earlier values.
constexpr void addFilterProcessors (ProcessorTable::Rows& rows) noexcept
{
    // Besides the one-node process function, this kind has an entry that handles voices together
    // and one for settled runs, which the other filters here do not set.
    rows[kinds::multimodeFilter].process = &processMultimodeFilterNode;
    rows[kinds::multimodeFilter].processVoices = &processMultimodeFilterVoices;
    rows[kinds::multimodeFilter].makeState = &makeMultimodeFilterState;
    rows[kinds::multimodeFilter].configure = &configureMultimodeFilter;
    rows[kinds::multimodeFilter].settledRun = &multimodeFilterSettledRun;
    rows[kinds::ladderFilter].process = &processLadderFilter;
    rows[kinds::ladderFilter].makeState = &makeLadderState;
    rows[kinds::filter3550].process = &processFilter3550Node;
    rows[kinds::filter3550].makeState = &makeFilter3550State;
    rows[kinds::quadPeakFilter].process = &processQuadPeakFilter;
    rows[kinds::quadPeakFilter].makeState = &makeQuadPeakState;
    rows[kinds::wavetableFilter].process = &processWavetableFilter;
    rows[kinds::wavetableFilter].makeState = &makeWavetableFilterState;
    rows[kinds::wavetableFilter].prepareBlock = &prepareWavetableFilterNode;
    rows[kinds::wavetableFilter].configure = &configureWavetable;
    rows[kinds::ironVcf].process = &processIronFilterNode;
    rows[kinds::ironVcf].makeState = &makeIronFilterState;
    rows[kinds::dropsVcf].process = &processDropsFilterNode;
    rows[kinds::dropsVcf].makeState = &makeDropsFilterState;
    // Four kinds publish values of their own for the display. Multimode, 3550 and Iron set no
    // publisher here.
    rows[kinds::wavetableFilter].publishDisplay = &publishWavetableFilterDisplay;
    rows[kinds::quadPeakFilter].publishDisplay = &publishQuadPeakDisplay;
    rows[kinds::ladderFilter].publishDisplay = &publishLadderDisplay;
    rows[kinds::dropsVcf].publishDisplay = &publishDropsFilterDisplay;

    rows[kinds::ironVcf].display.scopeHistory = true;

    // Filters draw their response in the single stream; the analysers their curves in the group.
    for (const Kind kind : {kinds::multimodeFilter, kinds::quadPeakFilter, kinds::ironVcf, kinds::ladderFilter,
                            kinds::dropsVcf, kinds::wavetableFilter})
        rows[(size_t)kind].display.singleStream = true;

    // Unlike the list above, this one includes filter3550. For the Drops filter the entry goes
    // with makeDropsFilterState, which creates no state for a bypassed module.
    for (const Kind kind : {kinds::multimodeFilter, kinds::quadPeakFilter, kinds::ironVcf, kinds::filter3550,
                            kinds::ladderFilter, kinds::dropsVcf, kinds::wavetableFilter})
        rows[(size_t)kind].bypassPasses = &bypass_routing::audioInputs;
}
} // namespace tessivane
