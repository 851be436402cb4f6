// The utilities' panels and value texts: the text module's header, the CV Shaper's display that follows
// its own size, the VCA's gain, the Slew / Glide's linked time and the Quantizer's keys.

#include "catalogue/KindPositions.h"
#include "faces/ControlValues.h"
#include "faces/utility/UtilityControls.h"

namespace tessivane
{
namespace
{
juce::Rectangle<float> cvShaperDisplay (const Module& module) noexcept
{
    return {12.0f, 48.0f, module.shaperWidth - 24.0f, module.shaperHeight - 238.0f};
}

// A linked Slew / Glide types its one time for all three dials.
int slewGlideEditedParameter (const Module& module, int control) noexcept
{
    using namespace positions::slew::parameter;
    return control < timing && faceParameter (module, timing) < 0.5f ? (int)time : control;
}
} // namespace

void addUtilityPanelRules (ControlFaceTable& table) noexcept
{
    // The text module has no help page and sizes its text from the header, where its minimise button
    // takes the bypass button's place.
    auto& text = table[kinds::text].panel;
    text.noHelpButton = true;
    text.textSizeButtons = true;
    text.viewToggleAtBypass = true;

    table[kinds::cvShaper].panel.display = &cvShaperDisplay;
    table[kinds::host].panel.hostsPlugin = true;
    table[kinds::vca].text.gain = &controlIs<0>;
    table[kinds::slewGlide].text.editedParameter = &slewGlideEditedParameter;
    // The Quantizer's keys are drawn and set on its keyboard.
    table[kinds::quantizer].text.drawnElsewhere = &controlsWithin<6, 17>;
    table[kinds::quantizer].text.untyped = &controlsWithin<6, 17>;
}
} // namespace tessivane
