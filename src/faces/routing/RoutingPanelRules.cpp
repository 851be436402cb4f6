// The routing modules' panels: the external module has no help page, the channel mixers' faces are
// laid out and typed for eight channels, and the Sequential Switch and the Passive Mixer widen by their
// own strips per input.

#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleSize.h"
#include "faces/routing/RoutingControls.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"

namespace tessivane
{
namespace
{
template <Kind mixer>
const ModuleDefinition& eightChannelFace() noexcept
{
    return findModuleDefinition (mixer, 8, false);
}

juce::Point<float> sequentialSwitchPanelSize (Kind kind, int count) noexcept
{
    return {48.0f * (float)juce::jlimit (4, 16, count) + 320.0f, (float)moduleSize (kind).second};
}

juce::Point<float> passiveMixerPanelSize (Kind kind, int count) noexcept
{
    return {48.0f * (float)juce::jlimit (2, 16, count) + 176.0f, (float)moduleSize (kind).second};
}

// The external module's inputs run from the left, 48 apart, its outputs end at the right edge.
juce::Rectangle<float> externalLabel (const Module& module, int port, bool output)
{
    constexpr float labelHeight = 14.0f;
    constexpr float labelAboveBottom = 28.0f;
    const auto box = moduleBoxSize (module);
    if (!output)
        return {18.0f + 48.0f * (float)port, box.height - labelAboveBottom, 44.0f, labelHeight};
    auto outputs = (float)definitionOf (module).outputs.size();
    if (outputs <= 0.0f)
        outputs = (float)findModuleDefinition (module.kind, moduleInputCount (module), module.submixes).outputs.size();
    return {box.width - 16.0f - 48.0f * outputs + 48.0f * (float)port + 2.0f, box.height - labelAboveBottom, 44.0f,
            labelHeight};
}
} // namespace

void addRoutingPanelRules (ControlFaceTable& table) noexcept
{
    table[kinds::external].panel.noHelpButton = true;
    table[kinds::external].panel.socketLabel = &externalLabel;
    table[kinds::mixer].panel.modeButtonsOnTopRow = true;
    table[kinds::stereoMixer].panel.modeButtonsOnTopRow = true;
    table[kinds::mixer].text.faceDefinition = &eightChannelFace<kinds::mixer>;
    table[kinds::advancedMixer].text.faceDefinition = &eightChannelFace<kinds::advancedMixer>;
    table[kinds::cvMixer].text.faceDefinition = &eightChannelFace<kinds::cvMixer>;
    table[kinds::stereoMixer].text.faceDefinition = &eightChannelFace<kinds::stereoMixer>;
    table[kinds::stereoAdvancedMixer].text.faceDefinition = &eightChannelFace<kinds::stereoAdvancedMixer>;
    table[kinds::sequentialSwitch].expansion.previewSize = &sequentialSwitchPanelSize;
    table[kinds::passiveMixer].expansion.previewSize = &passiveMixerPanelSize;
}
} // namespace tessivane
