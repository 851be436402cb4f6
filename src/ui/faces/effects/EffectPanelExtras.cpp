// The effects' own panel elements around their controls.

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "faces/FaceControls.h"
#include "model/Module.h"
#include "ui/displays/FaceExtras.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/velmor/Palette.h"

namespace tessivane
{
namespace
{
// A dash before the caption of control 5, bright while that control acts (the processing mode's
// companion on the tape and shifter faces).
void paintCaptionDash (const FaceExtrasPaint& paint)
{
    const auto& module = paint.module;
    const auto caption = moduleControlCaptionBounds (module, 5);
    if (caption.isEmpty())
        return;
    ControlActivityFacts facts;
    facts.voiceCount = paint.voiceCount;
    facts.liveDataCurrent = paint.liveDataCurrent;
    facts.liveFlags = paint.live.flags;
    facts.liveRecordFilled = paint.live.filled;
    facts.liveHold = paint.live.hold;
    const auto active = isControlActive (module, 5, facts);
    const auto& name = parameterDefinitionForKind (module.kind, 5).name;
    const auto textWidth = juce::Font (18.2f, juce::Font::bold).getStringWidthFloat (name);
    const auto textLeft = caption.getCentreX() - textWidth / 2.0f;
    paint.g.setColour (ui::colours::text.withAlpha ((juce::uint8) (active ? 217 : 102)));
    paint.g.drawLine (textLeft - 14.0f, caption.getCentreY(), textLeft - 4.0f, caption.getCentreY(), 1.2f);
}
} // namespace

void addEffectPanelExtras (FaceRowTable::Rows& rows) noexcept
{
    for (const auto kind : {kinds::cassette, kinds::pitchShifter})
        rows[(std::size_t)kind].extras = &paintCaptionDash;
}
} // namespace tessivane
