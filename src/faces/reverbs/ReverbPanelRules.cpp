// The reverbs' panels and value texts: the Spring Reverb's tank is chosen on its face, never typed, and
// the Comb Resonator's output labels are narrower than their cells.

#include "faces/ControlValues.h"
#include "faces/reverbs/ReverbControls.h"

namespace tessivane
{
void addReverbPanelRules (ControlFaceTable& table) noexcept
{
    table[kinds::springReverb].text.untyped = &controlIs<6>;
    table[kinds::combResonator].panel.outputLabelInset = 8.0f;
}
} // namespace tessivane
