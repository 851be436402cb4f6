/*
 * Fills the table rows of the measuring and test kinds with function pointers, so that the engine
 * can reach each kind without naming it. A row is first assigned whole, from the kind's process
 * function, its state maker and, for two kinds, a prepare function. Optional hooks for display,
 * notes, bypass and runtime reuse are then set on the finished row. Everything is constexpr, so
 * the rows can be built at compile time.
 */
#pragma once

#include "modules/BypassRouting.h"
#include "modules/NotePassing.h"
#include "modules/ProcessorRows.h"
#include "modules/instruments/Analyzer2107.h"
#include "modules/instruments/GeigerCounter.h"
#include "modules/instruments/Generator203.h"
#include "modules/instruments/LockIn124A.h"
#include "modules/instruments/NoiseGenerator1405.h"
#include "modules/instruments/Scope2.h"
#include "modules/instruments/SineRandom1024.h"
#include "modules/instruments/Visualizer.h"
#include "modules/instruments/WaveAnalyzer3581A.h"

// The test equipment kinds' processor rows: each kind's processor, its state and what the engine asks of it,
// gathered by the processor table (modules/ProcessorTable.cpp).
namespace tessivane
{
// Each assignment replaces the whole row, so a hook or display flag set before its kind's
// assignment would be lost. Keep the rows first and the single fields after them.
constexpr void addInstrumentProcessors (ProcessorTable::Rows& rows) noexcept
{
    rows[kinds::geigerCounter] =
        processorRow (&processGeigerCounter, &makeGeigerCounterState, &prepareGeigerCounterNode);
    rows[kinds::trioGenerator203] = processorRow (&processGenerator203, &makeGenerator203State);
    rows[kinds::analyzer2107] = processorRow (&processAnalyzer2107, &makeAnalyzer2107State);
    rows[kinds::scope2] = pairOutputRow (&processScope2, &makeScope2State, 0b1);
    rows[kinds::scope2].publishDisplay = &publishScope2Display;
    rows[kinds::sineRandom1024] = processorRow (&processSineRandom1024, &makeSineRandom1024State);
    rows[kinds::lockIn124a] = processorRow (&processLockIn124A, &makeLockIn124AState);
    rows[kinds::noiseGenerator1405] = processorRow (&processNoiseGenerator1405, &makeNoiseGenerator1405State);
    rows[kinds::waveAnalyzer3581a] = processorRow (&processWaveAnalyzer3581A, &makeWaveAnalyzer3581AState);
    rows[kinds::visualizer] = parameterPreparedRow (&processVisualizer, &makeVisualizerState, &prepareVisualizerNode);
    rows[kinds::visualizer].publishDisplay = &publishVisualizerDisplay;

    rows[kinds::visualizer].display.waveform = true;

    // The kinds whose own display hook fills the record's LFO table or waveform.
    for (const Kind kind : {kinds::visualizer, kinds::scope2})
        rows[(size_t)kind].display.ownTables = true;

    // Scope 2's output is a copy of an input, so notes can travel on through it.
    rows[kinds::scope2].passNotes = &note_passing::firstInput;
    for (const Kind kind : {kinds::analyzer2107, kinds::scope2, kinds::waveAnalyzer3581a, kinds::lockIn124a})
        rows[(size_t)kind].bypassPasses = &bypass_routing::firstInput;
    // The route depends on the mode here: the two external modes pass their input in bypass and
    // the noise modes are silent, so a fixed first-input route would not fit.
    rows[kinds::noiseGenerator1405].bypassPasses = &noiseGenerator1405BypassPasses;

    rows[kinds::visualizer].keepsRuntime = &visualizerKeepsRuntime;
}
} // namespace tessivane
