#pragma once

#include "model/Patch.h"

#include <vector>

namespace tessivane
{
// The cables that would complete a patch: the missing halves of stereo connections, an audio chain
// from sources through processors to the outputs, note, gate, clock and envelope links, and a feed
// for an unpatched Visualizer. Only new cables come back, output to input, none closing a loop or
// landing on a fed input, at most as many as keep the patch within its cable limit.
//
// The same patch always gives the same cables in the same order: the document applies a suggestion
// only when a fresh analysis of the live patch matches what the user was shown.
std::vector<Cable> analyseWiring (const Patch& patch);
} // namespace tessivane
