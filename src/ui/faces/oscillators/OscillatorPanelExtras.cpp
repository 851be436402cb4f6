// The oscillators' own panel elements around their controls.

#include "ui/displays/FaceExtras.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/velmor/Palette.h"

namespace tessivane
{
namespace
{
// The Complex Oscillator's face is divided into its four columns.
void paintComplexOscillatorColumns (const FaceExtrasPaint& paint)
{
    paint.g.setColour (ui::colours::text.withAlpha ((juce::uint8)56));
    for (const auto x : {158.5f, 311.5f, 464.5f})
        paint.g.fillRect (x, 170.0f, 1.0f, 684.0f - 170.0f);
}
} // namespace

void addOscillatorPanelExtras (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::complexOscillator].extras = &paintComplexOscillatorColumns;
}
} // namespace tessivane
