// Where the reverbs' faces depart from the ordinary panel for the pointer: the Spring Reverb's noise
// envelope switch, which answers on its own small square and explains itself.

#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
constexpr int noiseEnvelope = 6;

int springControlAt (const Module&, juce::Point<float> local)
{
    return local.x >= 231.99998f && local.x < 247.99998f && local.y >= 386.0f && local.y < 402.0f ? noiseEnvelope : -1;
}

const char* springSwitchHint (int control)
{
    return control == noiseEnvelope
               ? "Noise envelope: follows passing audio and the reverb tail. Off allows continuous noise."
               : nullptr;
}
} // namespace

void addReverbPointerRules (FaceRowTable::Rows& rows) noexcept
{
    auto& spring = rows[kinds::springReverb].pointer;
    spring.controlAt = &springControlAt;
    spring.switchHint = &springSwitchHint;
}
} // namespace tessivane
