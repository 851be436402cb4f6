// Where the sample faces depart from the ordinary panel for the pointer: the Granular Oscillator's two
// displays, the Sample Player's waveform (trim handles included) and Play button, and the file areas of
// both (which a control drawn over them wins against). A double click on the Sample Player's waveform
// plays the whole sample again.

#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/samples/SampleDisplays.h"

namespace tessivane
{
namespace
{
using Element = std::optional<juce::Rectangle<float>>;
namespace player = positions::sample_player::parameter;

bool hasSampleLoaded (const Module& module) noexcept
{
    return module.sampleData != nullptr;
}

Element fileAreaAt (const FaceElementAsk& ask)
{
    if (const auto area = sampleFileAreaAt (ask.module, ask.local); !area.isEmpty())
        return area;
    return std::nullopt;
}

Element granularElementAt (const FaceElementAsk& ask)
{
    const auto& module = ask.module;
    if (ask.pass == FacePass::afterControls)
        return fileAreaAt (ask);
    // A sample named but not found shows its missing-file area instead of the displays.
    if (ask.pass == FacePass::face && !(module.samplePath.isNotEmpty() && !hasSampleLoaded (module)))
        if (const auto area = sampleDisplayRectAt (ask.local); !area.isEmpty())
            return area;
    return std::nullopt;
}

Element samplePlayerElementAt (const FaceElementAsk& ask)
{
    const auto& module = ask.module;
    if (ask.pass == FacePass::afterControls)
    {
        if (const auto area = fileAreaAt (ask))
            return area;
        if (const auto button = samplePlayButtonBounds(); button.contains (ask.local))
            return button;
        return std::nullopt;
    }
    if (ask.pass != FacePass::face || !hasSampleLoaded (module))
        return std::nullopt;
    const auto waveform = samplePlayerWaveArea();
    if (waveform.contains (ask.local) ||
        trimHandleAt (ask.local, module.parameters[player::start], module.parameters[player::end]) != -1)
        return waveform;
    return std::nullopt;
}

FaceDoubleClick samplePlayerDoubleClick (const FaceElementAsk& ask)
{
    const auto& module = ask.module;
    if (!samplePlayerWaveArea().contains (ask.local))
        return {};
    if (module.bypassed || !hasSampleLoaded (module))
        return {.facePart = true};
    return {.facePart = true, .resets = 2, .values = {{{player::start, 0.0f}, {player::end, 1.0f}}}};
}
} // namespace

void addSamplePointerRules (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::granularOscillator].pointer.elementAt = &granularElementAt;
    auto& player = rows[kinds::samplePlayer].pointer;
    player.elementAt = &samplePlayerElementAt;
    player.doubleClick = &samplePlayerDoubleClick;
}
} // namespace tessivane
