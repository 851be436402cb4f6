#pragma once

#include "modules/ProcessorRows.h"
#include "modules/samples/GranularOscillator.h"
#include "modules/samples/SamplePlayer.h"
#include "modules/samples/SampleSettings.h"

// The sample kinds' processor rows: each kind's processor, its state and what the engine asks of it,
// gathered by the processor table (modules/ProcessorTable.cpp).
namespace tessivane
{
constexpr void addSampleProcessors (ProcessorTable::Rows& rows) noexcept
{
    rows[kinds::samplePlayer] = processorRow (&processSamplePlayer, &makeSamplePlayerState, &prepareSamplePlayerNode);
    rows[kinds::samplePlayer].publishDisplay = &publishSamplePlayerDisplay;
    rows[kinds::samplePlayer].configure = &configureSamplePlayer;
    rows[kinds::granularOscillator] = processorRow (&processGranularOscillator, &makeGranularState);
    rows[kinds::granularOscillator].publishDisplay = &publishGranularDisplay;
    rows[kinds::granularOscillator].prepareBlock = &prepareGranularBlock;
    rows[kinds::granularOscillator].publishGrains = &publishGranularGrains;
    rows[kinds::granularOscillator].configure = &configureGranularSample;

    rows[kinds::samplePlayer].display.status = DisplayTraits::Status::ownHook;
    rows[kinds::granularOscillator].display.status = DisplayTraits::Status::ownHook;
}
} // namespace tessivane
