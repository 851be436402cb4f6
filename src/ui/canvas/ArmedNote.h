#pragma once

// A sequencer's note control armed so that the next played note sets it: a plain press on the control
// arms it, a tap keeps it armed for the next note, and another press, Escape or a change of the patch
// disarms it (PatchCanvasDragFaces.cpp feeds it).

#include <cstdint>

namespace tessivane
{
struct ArmedNote
{
    int moduleId = 0;
    int control = -1;
    std::uint64_t token = 0;    // the module instance armed
    std::uint64_t revision = 0; // the document revision the press began at
    int lastFeedValue = 0;      // the played-note word already taken
    bool keepArmed = true;
    bool fed = false; // a note set the control while it was held
};
} // namespace tessivane
