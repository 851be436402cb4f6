#pragma once

// The frequency-domain displays of every family, for the canvas and the tests that reach several: each
// family's files include only their own (effects' shifters, tone, the wavetables, filters).
#include "ui/faces/effects/ShifterDisplays.h"
#include "ui/faces/filters/FilterDisplays.h"
#include "ui/faces/oscillators/WavetableDisplays.h"
#include "ui/faces/tone/ToneDisplays.h"
