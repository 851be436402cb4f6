/*
 * Starts a level drag for controls 8 to 23 and declines presses on others. The press writes the
 * level under the pointer to the document at once. Each later move works out a new level from the
 * bar's current bounds and passes its plain value to set, while proportion and lastY carry the
 * state from one move to the next.
 */
#include "ui/faces/effects/TapLevelGesture.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlText.h"
#include "model/Module.h"
#include "model/PatchDocument.h"
#include "ui/faces/ControlFaceGesture.h"

namespace tessivane
{
namespace
{
constexpr int firstLevel = 8, lastLevel = 23;
constexpr float fineFactor = 0.1f;

float levelAt (const juce::Rectangle<float>& bar, float y) noexcept
{
    return (bar.getBottom() - y) / bar.getHeight();
}

class TapLevelGesture final : public ControlFaceGesture
{
public:
    explicit TapLevelGesture (const FacePress& press)
        : ControlFaceGesture (press, press.control)
    {
        proportion = juce::jlimit (0.0f, 1.0f, levelAt (controlBounds (press.module, control), press.local.y));
        host.document().setParameter (moduleId, control, proportion);
    }

private:
    void dragLive (const Module& module, const FacePointer& pointer) override
    {
        const auto bar = controlBounds (module, control);
        // Shift adds a tenth of the movement since lastY: 20 up on a bar 100 high at zoom 1 adds
        // 0.02.
        const auto level = pointer.shift
                               ? proportion + (lastY - pointer.position.y) / host.zoom() / bar.getHeight() * fineFactor
                               : levelAt (bar, host.facePoint (module, pointer.position).y);
        proportion = juce::jlimit (0.0f, 1.0f, level);
        // Kept on plain moves too, so pressing Shift in mid-drag goes on from the current level
        // without a jump.
        lastY = pointer.position.y;
        set (parameterDefinitionFor (module, control, host.sampleRate()).toPlainValue (proportion));
    }
};
} // namespace

FacePressResult pressTapLevel (const FacePress& press)
{
    if (press.control < firstLevel || press.control > lastLevel)
        return FacePressResult::notTaken();
    return FacePressResult::start (std::make_unique<TapLevelGesture> (press));
}
} // namespace tessivane
