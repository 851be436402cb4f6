#pragma once

#include "model/Patch.h"

#include <vector>

namespace tessivane
{
// One entry of a wiring plan: a cable split by an inserted module, or a plain cable to add.
struct CableInsertion
{
    Cable cable;          // the cable being split, or the plain cable
    int inputPort = -1;   // input of the inserted module that takes the cable's source; -1: plain cable
    int outputPort = -1;  // output of the inserted module that feeds the cable's destination
    bool replace = false; // the split cable exists in the patch and is removed

    bool operator== (const CableInsertion&) const = default;
};

using CableInsertionPlan = std::vector<CableInsertion>;

// The same two sockets at both ends; the feedback flag is not compared.
bool hasSameEndpoints (const Cable& a, const Cable& b) noexcept;

// Whether the cable starts at the socket (an output) or ends at it (an input).
bool isCableAt (const Cable& cable, const Endpoint& socket) noexcept;
bool hasCableAt (const Patch& patch, const Endpoint& socket) noexcept;

// A plan that splices `module` into `cable`. With `replaceExisting` the cable is one of the patch's
// and is replaced; without it the cable is only proposed and nothing is removed. Empty when no pair
// of sockets fits or every fitting pair would break the patch rules. The module need not be in the
// patch yet.
CableInsertionPlan matchInsertionSockets (const Patch& patch, const Module& module, const Cable& cable,
                                          bool replaceExisting);

// A plan that wires a newly placed module to its neighbours: between a left and a right neighbour
// when a cable between them fits through it, otherwise to the nearest neighbour that takes it.
CableInsertionPlan planCableInsertion (const Patch& patch, const Module& module);

// The plain cable from the source's main output to the destination's input (`inputIndex`, or its
// main input when -1), with its stereo partner where there is one. Empty when either socket is
// missing or the input is already fed.
CableInsertionPlan planDirectConnection (const Patch& patch, const Module& source, const Module& destination,
                                         int inputIndex);

// Rewrites the patch's cable list by the plan for the inserted module `moduleId`.
void applyCableInsertions (Patch& patch, std::int32_t moduleId, const CableInsertionPlan& plan);

// Whether the patch, with the module added when it is not there yet and the plan applied, keeps the
// patch rules.
bool planKeepsPatchValid (const Patch& patch, const Module& module, const CableInsertionPlan& plan);
} // namespace tessivane
