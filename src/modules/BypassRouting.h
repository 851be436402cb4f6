#pragma once

// What a bypassed module hands on (KindProcessor::bypassPasses): the kinds share a few rules.
namespace tessivane
{
struct Module;

namespace bypass_routing
{
// The stereo effects: inputs 0 and 1 (L and R) pass to their outputs.
bool stereoPair (const Module& module, int port);
// Every audio input passes on (filters, mixers, the output modules).
bool audioInputs (const Module& module, int port);
// Input 0 passes (the control and note tools).
bool firstInput (const Module& module, int port);
// Every input passes.
bool everyInput (const Module& module, int port);
} // namespace bypass_routing
} // namespace tessivane
