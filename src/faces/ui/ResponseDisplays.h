#pragma once

// The frequency-domain displays of every family, for the canvas and the tests that reach several: each
// family's files include only their own (effects' shifters, tone, the wavetables, filters).
#include "faces/effects/ui/ShifterDisplays.h"
#include "faces/filters/ui/FilterDisplays.h"
#include "faces/oscillators/ui/WavetableDisplays.h"
#include "faces/tone/ui/ToneDisplays.h"
