/*
 * Turns vertical pointer movement into changes of one of the first ten parameters. A press on any
 * other control, or on a switch, is not taken. The gesture keeps a proportion from 0 to 1, seeded
 * from the module's value; each drag step shifts and clamps it, then sets the matching plain
 * value.
 */
#include "ui/faces/tone/GraphicEqSliderGesture.h"

#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/ControlText.h"
#include "model/Module.h"
#include "model/SocketLookup.h"
#include "ui/faces/ControlFaceGesture.h"

namespace tessivane
{
namespace
{
constexpr int bands = 10;
constexpr float fineFactor = 0.1f;

class GraphicEqSliderGesture final : public ControlFaceGesture
{
public:
    explicit GraphicEqSliderGesture (const FacePress& press)
        : ControlFaceGesture (press, press.control)
    {
        proportion = definitionOf (press.module)
                         .parameters[(std::size_t)control]
                         .valueToProportion (press.module.parameters[(std::size_t)control]);
    }

private:
    void dragLive (const Module& module, const FacePointer& pointer) override
    {
        const auto travel = module.eqSliders ? 245.0f : 265.0f;
        // At zoom 1 in the Sliders view, 24.5 upwards adds 0.1, or 0.01 with Shift. Steps are
        // relative, so changing Shift mid-drag causes no jump.
        const auto d = (lastY - pointer.position.y) / (travel * host.zoom()) * (pointer.shift ? fineFactor : 1.0f);
        lastY = pointer.position.y;
        proportion = juce::jlimit (0.0f, 1.0f, proportion + d);
        set (parameterDefinitionFor (module, control, host.sampleRate()).toPlainValue (proportion));
    }
};
} // namespace

FacePressResult pressGraphicEqSlider (const FacePress& press)
{
    const auto control = press.control;
    if (control < 0 || control >= bands || isSwitchControl (press.module.kind, control))
        return FacePressResult::notTaken();
    return FacePressResult::start (std::make_unique<GraphicEqSliderGesture> (press));
}
} // namespace tessivane
