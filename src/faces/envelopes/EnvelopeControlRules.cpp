// The envelopes' control faces: the stage controls the panels show.

#include "faces/ControlValues.h"
#include "faces/envelopes/EnvelopeControls.h"

namespace tessivane
{
namespace
{
bool adsrEnvelopeShown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return c < 4 || c == 7;
}

bool dahdEnvelopeShown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return c < 3 || c == 5;
}
} // namespace

void addEnvelopeControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::adsrEnvelope].shown = &adsrEnvelopeShown;
    table[kinds::dahdEnvelope].shown = &dahdEnvelopeShown;
}
} // namespace tessivane
