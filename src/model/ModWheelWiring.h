#pragma once

namespace tessivane
{
struct Patch;

// How the patch takes the mod wheel in: the wheel reaches a patch through its MIDI In module, whose MOD
// output a cable must carry on for the wheel to change anything.
struct ModWheelWiring
{
    bool source = false;  // the patch has a MIDI In
    bool patched = false; // a cable leaves a MIDI In's MOD output
};

ModWheelWiring modWheelWiring (const Patch& patch);
} // namespace tessivane
