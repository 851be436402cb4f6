// The reverbs' panels and value texts: the Spring Reverb's tank is chosen on its face, never typed, and
// the Comb Resonator's output labels are narrower than their cells.

#include "faces/ControlValues.h"
#include "faces/reverbs/ReverbControls.h"

namespace tessivane
{
namespace
{
// The Spring Reverb's tank menu counts its springs.
std::vector<ValueMenuChoice> springReverbValueMenu (int control, const juce::StringArray&)
{
    std::vector<ValueMenuChoice> choices;
    if (control == 0)
        for (int springs = 1; springs <= 6; ++springs)
            choices.push_back ({springs, juce::String (springs)});
    return choices;
}
} // namespace

void addReverbPanelRules (ControlFaceTable& table) noexcept
{
    table[kinds::springReverb].text.untyped = &controlIs<6>;
    table[kinds::springReverb].text.valueMenu = &springReverbValueMenu;
    table[kinds::combResonator].panel.outputLabelInset = 8.0f;
}
} // namespace tessivane
