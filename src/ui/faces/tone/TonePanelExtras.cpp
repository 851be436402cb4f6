// The tone kinds' own panel elements around their controls.

#include "canvasgeometry/ControlFaceGeometry.h"
#include "faces/FaceControls.h"
#include "model/Module.h"
#include "ui/displays/FaceExtras.h"
#include "ui/facekit/ControlWidgets.h"
#include "ui/faces/FaceExtrasDrawing.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/velmor/Palette.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// The parametric equaliser's band captions, each in its band's colour over the band's three knobs.
void paintEqBandCaptions (const FaceExtrasPaint& paint)
{
    const auto kind = paint.module.kind;
    for (int band = 0; band < 4; ++band)
    {
        const auto area = controlBoundsForKind (kind, 3 * band, 32, 4, 0)
                              .getUnion (controlBoundsForKind (kind, 3 * band + 2, 32, 4, 0));
        // The band's on/off switch sits in the middle of the caption row: the caption ends just left of
        // it, so neither covers the other.
        const auto toggle = controlDialGeometry (kind, 12 + band, 32, 4);
        const juce::Rectangle<float> box{area.getX(), area.getY() - 25.0f,
                                         std::max (toggle.getX() - 6.0f - area.getX(), 0.0f), 18.0f};
        if (!paint.kit.needsPainting (box))
            continue;
        drawExtrasText (paint.g, "Band " + juce::String (band + 1),
                        paint.module.bypassed ? ui::colours::textSecondary : eqBandColour (band), box, 18.2f, true,
                        juce::Justification::centredRight);
    }
}
} // namespace

void addTonePanelExtras (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::fourBandParametricEq].extras = &paintEqBandCaptions;
}
} // namespace tessivane
