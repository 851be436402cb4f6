#pragma once

#include "modules/BypassRouting.h"
#include "modules/ProcessorRows.h"
#include "modules/envelopes/EnvelopeCurveSettings.h"
#include "modules/envelopes/Envelopes.h"

// The envelope kinds' processor rows: each kind's processor, its state and what the engine asks of it,
// gathered by the processor table (modules/ProcessorTable.cpp).
namespace tessivane
{
constexpr void addEnvelopeProcessors (ProcessorTable::Rows& rows) noexcept
{
    rows[kinds::adsrEnvelope] = parameterPreparedRow (&processAdsrEnvelope, &makeAdsrState, &prepareAdsrNode);
    rows[kinds::dahdEnvelope] = parameterPreparedRow (&processDahdEnvelope, &makeDahdState, &prepareDahdNode);
    rows[kinds::adsrEnvelope].publishDisplay = &publishAdsrDisplay;
    rows[kinds::dahdEnvelope].publishDisplay = &publishDahdDisplay;

    rows[kinds::adsrEnvelope].settledRun = &adsrSettledRun;

    rows[kinds::adsrEnvelope].configure = &configureEnvelopeCurves;
    rows[kinds::dahdEnvelope].configure = &configureEnvelopeCurves;

    for (const Kind kind : {kinds::adsrEnvelope, kinds::dahdEnvelope})
        rows[(size_t)kind].bypassPasses = &bypass_routing::firstInput;
}
} // namespace tessivane
