#pragma once

#include "modules/ProcessorRows.h"
#include "modules/tone/AllPassFilter.h"
#include "modules/tone/GraphicEq.h"
#include "modules/tone/ParametricEq.h"
#include "modules/tone/Tiltwerk.h"

// The tone kinds' processor rows: each kind's processor, its state and what the engine asks of it,
// gathered by the processor table (modules/ProcessorTable.cpp).
namespace tessivane
{
constexpr void addToneProcessors (ProcessorTable::Rows& rows) noexcept
{
    rows[kinds::allPassFilter] = processorRow (&processAllPassFilter, &makeAllPassState);
    rows[kinds::allPassFilter].publishDisplay = &publishAllPassDisplay;
    rows[kinds::tenBandEq] = parameterStepRow (&processGraphicEq, &makeGraphicEqState, &refreshGraphicEq);
    rows[kinds::fourBandParametricEq] =
        parameterStepRow (&processParametricEq, &makeParametricEqState, &refreshParametricEq);
    rows[kinds::fourBandParametricEq].configure = &configureParametricEq;
    rows[kinds::fourBandParametricEq].publishDisplay = &publishParametricEqDisplay;
    rows[kinds::tiltwerk] = parameterStepRow (&processTiltwerkNode, &makeTiltwerkState, &refreshTiltwerk);
    rows[kinds::tiltwerk].publishDisplay = &publishTiltwerkDisplay;
}
} // namespace tessivane
