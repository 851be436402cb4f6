#pragma once

#include "modules/ProcessorRows.h"
#include "modules/performance/BouncePad.h"
#include "modules/performance/GateButtons.h"
#include "modules/performance/Pads.h"
#include "modules/performance/SnapshotSwitch.h"

// The performance kinds' processor rows: each kind's processor, its state and what the engine asks of it,
// gathered by the processor table (modules/ProcessorTable.cpp).
namespace tessivane
{
constexpr void addPerformanceProcessors (ProcessorTable::Rows& rows) noexcept
{
    rows[kinds::gateButtons].process = &processGateButtons;
    rows[kinds::gateButtons].configure = &configureGateButtons;
    rows[kinds::pads] = processorRow (&processPads, &makePadState);
    rows[kinds::pads4] = processorRow (&processPads, &makePadState);
    rows[kinds::pads8] = processorRow (&processPads, &makePadState);
    rows[kinds::snapshotSwitch] = processorRow (&processSnapshotSwitch, &makeSnapshotSwitchState);
    rows[kinds::bouncePad] = parameterPreparedRow (&processBouncePad, &makeBouncePadState, &prepareBouncePadNode);
    rows[kinds::bouncePad].refreshParameters = &refreshBouncePadParameters;
    rows[kinds::bouncePad].takeGesture = &takeBouncePadGesture;

    // Pads and gate buttons flash as they are struck: one light for each.
    for (const Kind kind : {kinds::pads, kinds::pads4, kinds::pads8, kinds::gateButtons})
    {
        rows[(size_t)kind].display.activity = DisplayTraits::Activity::firstValues;
        rows[(size_t)kind].display.activityValues = 16;
    }

    rows[kinds::snapshotSwitch].setUpNode = &setUpSnapshotSwitchNode;

    rows[kinds::snapshotSwitch].keepsRuntime = &snapshotSwitchKeepsRuntime;
}
} // namespace tessivane
