// The sample kinds' own panel elements around their controls.

#include "canvasgeometry/PanelGeometry.h"
#include "model/Module.h"
#include "model/SocketLookup.h"
#include "ui/displays/FaceExtras.h"
#include "ui/facekit/ControlWidgets.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
// The Sample Player's sample button and its play button, lit while the sample plays.
void paintSamplePlayerButtons (const FaceExtrasPaint& paint)
{
    const auto& module = paint.module;
    paintSampleButton (paint.g, module, paint.pointer);
    const auto enabled = !module.bypassed && module.sampleData != nullptr;
    paintPlayButton (paint.g, juce::Colour (definitionOf (module).colour), enabled,
                     paint.live.filled && paint.live.playing, samplePlayButtonBounds(), paint.pointer);
}
} // namespace

void addSamplePanelExtras (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::samplePlayer].extras = &paintSamplePlayerButtons;
}
} // namespace tessivane
