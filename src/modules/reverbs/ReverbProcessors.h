#pragma once

#include "catalogue/KindPositions.h"
#include "modules/BypassRouting.h"
#include "modules/ProcessorRows.h"
#include "modules/effects/StereoEffectStage.h"
#include "modules/reverbs/CombResonator.h"
#include "modules/reverbs/Diffuser.h"
#include "modules/reverbs/HallReverb.h"
#include "modules/reverbs/Resonator.h"
#include "modules/reverbs/RoomReverb.h"
#include "modules/reverbs/SpringReverb.h"

// The reverb kinds' processor rows: each kind's processor, its state and what the engine asks of it,
// gathered by the processor table (modules/ProcessorTable.cpp).
namespace tessivane
{
constexpr void addReverbProcessors (ProcessorTable::Rows& rows) noexcept
{
    using namespace positions;

    rows[kinds::resonator] = stereoStageRow<&resonatorEffect> (&makeResonatorState);
    rows[kinds::resonator].refreshParameters = &refreshResonator;

    // Reverbs and resonators.
    rows[kinds::combResonator] = processorRow (&processCombResonatorNode, &makeCombResonatorState);
    rows[kinds::combResonator].publishDisplay = &publishCombResonatorDisplay;
    rows[kinds::diffuser] = processorRow (&processDiffuser, &makeDiffuserState);
    rows[kinds::roomReverb] = processorRow (&processRoomReverb, &makeRoomReverbState);
    rows[kinds::roomReverb].refreshParameters = &refreshRoomReverb;
    rows[kinds::hallReverb] = processorRow (&processHallReverb, &makeHallReverbState);
    rows[kinds::hallReverb].refreshParameters = &refreshHallReverb;
    rows[kinds::hallReverb].publishDisplay = &publishHallReverbDisplay;
    rows[kinds::springReverb] = processorRow (&processSpringReverb, &makeSpringReverbState, &prepareSpringReverbBlock);
    rows[kinds::springReverb].refreshParameters = &refreshSpringReverb;

    rows[kinds::resonator].outputLevelParameter = resonator::parameter::level;

    rows[kinds::springReverb].display.activity = DisplayTraits::Activity::firstValues;
    rows[kinds::springReverb].display.activityValues = 6;

    // Filters draw their response in the single stream; the analysers their curves in the group.
    rows[kinds::combResonator].display.singleStream = true;

    rows[kinds::diffuser].bypassPasses = &bypass_routing::stereoPair;
    rows[kinds::combResonator].bypassPasses = &bypass_routing::audioInputs;
}
} // namespace tessivane
