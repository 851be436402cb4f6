#pragma once

#include "model/Patch.h"

namespace tessivane
{
// True when the two would sound the same: layout, labels, controller numbers and document
// bookkeeping are ignored. A NaN parameter never matches, so such a module always rebuilds.
bool isAudioEquivalent (const Module& a, const Module& b);

// True when a graph built from `b` would play like one built from `a`: tuning, tempo, voices,
// latency compensation, equivalent modules (matched by id) and identical cables. Groups, macros,
// snapshots and the performance view do not take part.
bool isAudioEquivalent (const Patch& a, const Patch& b);

// The patch-wide part of that: tuning, tempo, voices, latency compensation, the number of modules and
// identical cables; the modules themselves are not compared.
bool isAudioEquivalentAroundModules (const Patch& a, const Patch& b);
} // namespace tessivane
