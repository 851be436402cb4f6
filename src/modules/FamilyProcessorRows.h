/*
 * Gathers one row-adding function per module family into a compile-time array of a single pointer
 * type, so the whole processor table can be filled by looping over it with one Rows object.
 */
#pragma once

#include "modules/drums/DrumProcessors.h"
#include "modules/effects/EffectProcessors.h"
#include "modules/envelopes/EnvelopeProcessors.h"
#include "modules/filters/FilterProcessors.h"
#include "modules/instruments/InstrumentProcessors.h"
#include "modules/midi/MidiProcessors.h"
#include "modules/modulation/ModulationProcessors.h"
#include "modules/oscillators/OscillatorProcessors.h"
#include "modules/performance/PerformanceProcessors.h"
#include "modules/reverbs/ReverbProcessors.h"
#include "modules/routing/RoutingProcessors.h"
#include "modules/samples/SampleProcessors.h"
#include "modules/sequencing/SequencingProcessors.h"
#include "modules/tone/ToneProcessors.h"
#include "modules/utility/UtilityProcessors.h"

#include <array>

// Every family's processor rows (modules/<family>/<Family>Processors.h), which the processor table
// gathers; a new family adds its line here.
namespace tessivane
{
using AddFamilyProcessors = void (*) (ProcessorTable::Rows& rows) noexcept;

// The size is written out, so a new family needs its include, its entry and a higher count: a
// sixteenth entry with 15 left in place does not compile, while 16 with no new entry compiles and
// leaves a null pointer last.
inline constexpr std::array<AddFamilyProcessors, 15> familyProcessorRows{
    &addDrumProcessors,        &addEffectProcessors, &addEnvelopeProcessors,   &addFilterProcessors,
    &addInstrumentProcessors,  &addMidiProcessors,   &addModulationProcessors, &addOscillatorProcessors,
    &addPerformanceProcessors, &addReverbProcessors, &addRoutingProcessors,    &addSampleProcessors,
    &addSequencingProcessors,  &addToneProcessors,   &addUtilityProcessors};
} // namespace tessivane
