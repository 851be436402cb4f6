// The routing kinds' own panel elements around their controls: the mixers' mode pair, the sequential
// switch's hint and the hosted plug-in's buttons.

#include "canvasgeometry/ControlText.h"
#include "canvasgeometry/EnvelopeHandles.h"
#include "canvasgeometry/PanelGeometry.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "ui/displays/FaceExtras.h"
#include "ui/faces/FaceExtrasDrawing.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/velmor/Palette.h"

namespace tessivane
{
namespace
{
// Drawn where the press finds them: right-aligned to the output row.
void paintMixerModes (const FaceExtrasPaint& paint)
{
    if (const auto mono = mixerModeButtonBounds (paint.module, false); !mono.isEmpty())
        paintModePair (paint, "Mono", "Stereo", mono.getTopLeft(), isStereoMixerKind (paint.module.kind));
}

// What the switch's patched inputs do, beside its steps.
void paintSequentialSwitchHint (const FaceExtrasPaint& paint)
{
    const auto& module = paint.module;
    if (module.bypassed)
        return;
    const auto steps = juce::jlimit (0, 12, moduleInputCount (module));
    const juce::Rectangle<float> box{24.0f * (float)steps + 160.0f, 244.0f, 312.0f, 16.0f};
    if (!paint.kit.needsPainting (box))
        return;
    const auto text = sequentialSwitchHint (module, paint.connectedInputs, (int)paint.labelStyle);
    if (text.isNotEmpty())
        drawExtrasText (paint.g, text, ui::colours::accent, box, 14.0f, false);
}

// "Plugins...", "Parameters" and "Unload", each enabled while it can act.
void paintHostButtons (const FaceExtrasPaint& paint)
{
    const auto& module = paint.module;
    const auto* plugins = paint.plugins;
    const auto loaded = plugins != nullptr && plugins->instanceLoaded (module);
    const bool enabled[] = {!module.bypassed, loaded, module.hostedPlugin != nullptr};
    const char* const labels[] = {"Plugins...", "Parameters", "Unload"};
    for (int b = 0; b < 3; ++b)
    {
        const auto r = hostButtonBounds (module, b, plugins);
        const auto hovered = enabled[b] && !module.bypassed && r.contains (paint.pointer);
        paint.kit.panelButton (
            labels[b], r,
            {.horizontal = true, .roundStart = b == 0, .roundEnd = b == 2, .hovered = hovered, .enabled = enabled[b]});
    }
}
} // namespace

void addRoutingPanelExtras (FaceRowTable::Rows& rows) noexcept
{
    for (const auto kind : {kinds::mixer, kinds::advancedMixer, kinds::stereoMixer, kinds::stereoAdvancedMixer})
        rows[(std::size_t)kind].extras = &paintMixerModes;
    rows[kinds::sequentialSwitch].extras = &paintSequentialSwitchHint;
    rows[kinds::host].extras = &paintHostButtons;
}
} // namespace tessivane
