/*
 * Fills the table rows of five sound sources in two passes: first each row is built from its
 * functions, then optional callbacks and flags are set on it. The order matters, because assigning
 * a row replaces all of it and would wipe fields set earlier.
 */
#pragma once

#include "catalogue/KindPositions.h"
#include "modules/ProcessorRows.h"
#include "modules/WavetableSettings.h"
#include "modules/oscillators/Noise.h"
#include "modules/oscillators/Oscillators.h"
#include "modules/oscillators/WavetableOscillator.h"

// The oscillator kinds' processor rows: each kind's processor, its state and what the engine asks of it,
// gathered by the processor table (modules/ProcessorTable.cpp).
namespace tessivane
{
constexpr void addOscillatorProcessors (ProcessorTable::Rows& rows) noexcept
{
    using namespace positions;
    // Built on a 64-bit one, so input numbers up to 63 fit in the mask.
    constexpr auto bit = [] (int input) { return std::uint64_t{1} << input; };

    rows[kinds::oscillator] = processorRow (&processOscillator, &makeOscillatorState, &prepareOscillatorNode);
    rows[kinds::simpleOscillator] =
        processorRow (&processSimpleOscillator, &makeOscillatorState, &prepareOscillatorNode);
    // Shares the plain oscillator's block preparation although it makes its own state, so that
    // state has to remain usable as an OscillatorState.
    rows[kinds::complexOscillator] =
        processorRow (&processComplexOscillator, &makeComplexOscillatorState, &prepareOscillatorNode);
    rows[kinds::noise] = processorRow (&processNoise, &makeNoiseState, &prepareNoiseNode);
    rows[kinds::oscillator].publishDisplay = &publishOscillatorDisplay;
    // The one row here with a function for several voices; the others leave that field as
    // processorRow set it.
    rows[kinds::oscillator].processVoices = &processOscillatorVoices;
    rows[kinds::simpleOscillator].publishDisplay = &publishOscillatorDisplay;
    rows[kinds::complexOscillator].publishDisplay = &publishComplexOscillatorDisplay;
    rows[kinds::noise].publishDisplay = &publishNoiseDisplay;

    // Names no preparation function, unlike the rows above.
    rows[kinds::wavetableOscillator] = processorRow (&processWavetableOscillator, &makeWavetableOscillatorState);
    rows[kinds::wavetableOscillator].publishDisplay = &publishWavetableOscillatorDisplay;
    rows[kinds::wavetableOscillator].configure = &configureWavetable;

    for (const Kind kind : {kinds::oscillator, kinds::noise, kinds::simpleOscillator})
        rows[(size_t)kind].display.secondPhase = true;

    // The followed inputs are a bit mask while the watched input is a plain number: an input
    // numbered 3 would be 8 in the first and 3 in the second.
    rows[kinds::oscillator].followedInputs = bit (oscillator::input::sync);
    rows[kinds::oscillator].watchedInput = oscillator::input::pm;
    rows[kinds::wavetableOscillator].followedInputs = bit (wavetable_oscillator::input::sync);
    rows[kinds::wavetableOscillator].watchedInput = wavetable_oscillator::input::pm;
    rows[kinds::simpleOscillator].followedInputs = bit (simple_oscillator::input::sync);
    rows[kinds::simpleOscillator].watchedInput = simple_oscillator::input::pm;
    rows[kinds::complexOscillator].followedInputs = bit (complex_oscillator::input::sync);
    rows[kinds::complexOscillator].watchedInput = complex_oscillator::input::pm;

    for (const Kind kind : {kinds::oscillator, kinds::simpleOscillator, kinds::complexOscillator})
        rows[(size_t)kind].watchesConnectedInputs = true;
    rows[kinds::simpleOscillator].watchesOutputsInUse = true;
    // processComplexOscillator reads which outputs are in use and skips the work for OUT and
    // SQUARE without a cable, so its result depends on that set.
    rows[kinds::complexOscillator].watchesOutputsInUse = true;
}
} // namespace tessivane
