#include "ui/faces/tone/ToneLiveRegions.h"

#include "catalogue/KindPositions.h"

namespace tessivane
{
void addToneLiveRegions (FaceLiveRegionsTable& table) noexcept
{
    // The Parametric EQ and the Tiltwerk move only while something comes in.
    table[kinds::fourBandParametricEq].stillWithoutInputs = true;
    table[kinds::tiltwerk].stillWithoutInputs = true;
    // The all-pass packets draw no live arcs while cables modulate their time or coefficient.
    namespace allPass = positions::all_pass::input;
    table[kinds::allPassFilter].inputsEndingArcs = (1u << allPass::time) | (1u << allPass::coefficient);
}
} // namespace tessivane
