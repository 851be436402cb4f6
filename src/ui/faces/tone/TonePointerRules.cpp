// Where the equalisers' faces depart from the ordinary panel for the pointer: the 10-Band EQ's view
// buttons (knobs or sliders, over its socket rows) and band sliders (which its readouts leave to the
// face), the parametric's band handles.

#include "canvasgeometry/PanelGeometry.h"
#include "model/Module.h"
#include "model/PatchDocument.h"
#include "ui/displays/FaceGesture.h"
#include "ui/faces/FaceElementAreas.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/ResponseDisplays.h"
#include "ui/faces/tone/GraphicEqSliderGesture.h"

namespace tessivane
{
namespace
{
using Element = std::optional<juce::Rectangle<float>>;

// The header pass offers the two view buttons, the face pass the grab area of the band under the
// pointer. Other passes find nothing.
Element graphicEqElementAt (const FaceElementAsk& ask)
{
    if (ask.pass == FacePass::header)
    {
        if (!ask.module.minimized)
            for (const bool sliders : {false, true})
                if (const auto button = faceAreas::equaliserViewButton (sliders); button.contains (ask.local))
                    return button;
        return std::nullopt;
    }
    if (ask.pass == FacePass::face)
        if (const auto band = graphicEqBandAt (ask.module, ask.local); band >= 0)
            return graphicEqBandPosition (ask.module, band);
    return std::nullopt;
}

FacePressResult pressGraphicEqView (const FacePress& press)
{
    const auto& module = press.module;
    if (module.minimized)
        return FacePressResult::notTaken();
    // The loop value is both the button tested and the view stored: false for the first button,
    // true for the sliders. Pressing the button of the current view still counts as a click.
    for (const bool sliders : {false, true})
        if (faceAreas::equaliserViewButton (sliders).contains (press.local))
        {
            press.host.selectModule (module.id);
            press.host.document().setEqualizerSliders (module.id, sliders);
            press.host.followDocument();
            return FacePressResult::click();
        }
    return FacePressResult::notTaken();
}

Element parametricEqElementAt (const FaceElementAsk& ask)
{
    if (ask.pass != FacePass::face)
        return std::nullopt;
    const auto band = parametricEqBandAt (ask.module, ask.local);
    if (band < 0)
        return std::nullopt;
    const auto handle = parametricEqHandlePosition (ask.module, band);
    // A position of (100, 60) gives a box from 94 to 122 across and 54 to 82 down, centred 8 units
    // right of and below it.
    return juce::Rectangle<float>{handle.x - 6.0f, handle.y - 6.0f, 28.0f, 28.0f};
}

// Accepts any control index, so the readout rule below holds for the whole 10-Band EQ.
bool everyControl (int) noexcept
{
    return true;
}
} // namespace

// Must run after addToneFaceRows, which assigns these rows whole: run later, that would clear the
// pointer rules and the slider press set here. The parametric's press is already set there, so
// only its element lookup is added.
void addTonePointerRules (FaceRowTable::Rows& rows) noexcept
{
    auto& graphic = rows[kinds::tenBandEq].pointer;
    graphic.elementAt = &graphicEqElementAt;
    graphic.readoutOnlyInField = &everyControl;
    graphic.pressOverSockets = &pressGraphicEqView;
    graphic.readout = &graphicEqReadout;
    rows[kinds::tenBandEq].press = &pressGraphicEqSlider;
    rows[kinds::fourBandParametricEq].pointer.elementAt = &parametricEqElementAt;
}
} // namespace tessivane
