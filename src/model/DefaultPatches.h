#pragma once

#include "model/Patch.h"

namespace tessivane
{
// A module as the catalogue makes it: the default module with the given id, kind and position and
// the default parameter values of its kind at the default size.
Module makeCatalogueModule (std::int32_t id, Kind kind, float x, float y);

// The effect's starting point: Audio Input wired straight to Audio Output at 0 dB. Replaces the
// whole patch passed in.
void makeDefaultPatch (Patch& patch);
Patch makeDefaultPatch();

// The standalone instrument's starting point: an eight-module voice (MIDI In, Oscillator, Multimode
// Filter, VCA, LFO, ADSR, Tape Echo, Audio Output) with macros on cutoff, resonance and echo mix.
Patch makeInstrumentPatch();

// What the empty-rack suggestion offers: the default patch when `useDefault` is set, otherwise a
// small mono voice.
Patch makeStarterPatch (bool useDefault);

// The first macro slot that holds nothing at all (no targets, name, controller or performance
// placement), or -1.
std::int32_t firstEmptyMacroSlot (const Patch& patch);
} // namespace tessivane
