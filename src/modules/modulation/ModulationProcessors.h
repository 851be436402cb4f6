#pragma once

#include "catalogue/KindPositions.h"
#include "modules/BypassRouting.h"
#include "modules/NotePassing.h"
#include "modules/ProcessorRows.h"
#include "modules/modulation/AdvancedLfo.h"
#include "modules/modulation/DrawnWaveformSettings.h"
#include "modules/modulation/Lfo.h"
#include "modules/modulation/RandomSource.h"
#include "modules/modulation/SampleHold.h"
#include "modules/modulation/SlopePair.h"

// The modulation kinds' processor rows: each kind's processor, its state and what the engine asks of it,
// gathered by the processor table (modules/ProcessorTable.cpp).
namespace tessivane
{
constexpr void addModulationProcessors (ProcessorTable::Rows& rows) noexcept
{
    using namespace positions;
    constexpr auto bit = [] (int input) { return std::uint64_t{1} << input; };

    rows[kinds::advancedLfo].configure = &configureDrawnWaveform;

    // Modulation and performance.
    rows[kinds::lfo] = processorRow (&processLfo, &makeLfoState);
    rows[kinds::lfo].publishDisplay = &publishLfoDisplay;
    rows[kinds::advancedLfo].process = &processAdvancedLfo;
    rows[kinds::advancedLfo].makeState = &makeAdvancedLfoState;
    rows[kinds::advancedLfo].publishDisplay = &publishAdvancedLfoDisplay;
    rows[kinds::random] = processorRow (&processRandom, &makeRandomState);
    rows[kinds::random].publishDisplay = &publishRandomDisplay;
    rows[kinds::sampleHold] = pairOutputRow (&processSampleHold, &makeSampleHoldState, 0b1);
    rows[kinds::slopePair] = pairOutputRow (&processSlopePair, &makeSlopePairState, 0b111);

    // Activity lights: four decaying values, six for the springs; the mixers light channels or inputs.
    {
        rows[kinds::sampleHold].display.activity = DisplayTraits::Activity::firstValues;
        rows[kinds::sampleHold].display.activityValues = 4;
    }

    for (const Kind kind : {kinds::random, kinds::slopePair})
        rows[(size_t)kind].display.scopeHistory = true;
    rows[kinds::lfo].display.secondPhase = true;
    rows[kinds::lfo].display.voiceSecondPhase = true;

    // The kinds whose own display hook fills the record's LFO table or waveform.
    rows[kinds::advancedLfo].display.ownTables = true;

    rows[kinds::slopePair].passNotes = &note_passing::slopePair;
    rows[kinds::sampleHold].passNotes = &note_passing::sampleHold;
    rows[kinds::sampleHold].bypassPasses = &bypass_routing::firstInput;
    rows[kinds::sampleHold].followedInputs = bit (sample_hold::input::in);

    rows[kinds::lfo].watchesOutputsInUse = true;
    rows[kinds::lfo].lfoWaveOutput = lfo::output::mix;
    rows[kinds::advancedLfo].lfoWaveOutput = lfo::output::mix;
}
} // namespace tessivane
