/*
 * Turns presses on sequencer steps and gates into parameter changes in the host's document. A
 * pattern step starts a gesture that may write at the press and then writes as the pointer moves,
 * while a gate flips at once and needs no gesture. While drawing, the gesture carries the held
 * control, its level and the last pointer height from one move to the next, so each move continues
 * where the one before ended. A press outside a function's control range is answered as not taken.
 */
#include "ui/faces/sequencing/SequencerFacePresses.h"

#include "canvasgeometry/ControlText.h"
#include "model/Module.h"
#include "model/PatchDocument.h"
#include "model/SocketLookup.h"
#include "ui/faces/ControlFaceGesture.h"

namespace tessivane
{
namespace
{
constexpr int firstStep = 7, steps = 16;
constexpr float patternLeft = 20.0f, patternSpan = 552.0f, patternBottom = 296.0f, patternHeight = 175.0f;
constexpr float fineFactor = 0.1f;
constexpr int firstGate = 34, lastGate = 70;

float stepLevelAt (float y) noexcept
{
    // Face height 296 gives 0, 208.5 gives 0.5 and 121 gives 1; anything beyond is held at the
    // nearer end.
    return juce::jlimit (0.0f, 1.0f, (patternBottom - y) / patternHeight);
}

// The value box under step `step`'s bar, where the step's value is typed.
juce::Rectangle<float> stepValueBox (int step) noexcept
{
    // The pitch of 34.5 is patternSpan / 16, so the boxes line up with the columns dragLive works
    // out; each leaves a 3 px gap.
    return {20.0f + 34.5f * (float)step, 300.0f, 31.5f, 18.0f};
}

// A press on a step sets it where it lands (with Shift it keeps its value); a drag draws across the
// steps from the pressed one, or finely up and down with Shift. A drag from a step's value box turns the
// step as a dial.
class PatternStepGesture final : public ControlFaceGesture
{
public:
    explicit PatternStepGesture (const FacePress& press)
        : ControlFaceGesture (press, press.control)
        , pressPosition (press.pointer.position)
    {
        const auto& parameter = definitionOf (press.module).parameters[(std::size_t)control];
        // Taking the current value first is what lets a Shift press leave the step unchanged and
        // still have a level to adjust from.
        proportion = parameter.toNormalisedValue (press.module.parameters[(std::size_t)control]);
        if (!press.pointer.shift)
        {
            proportion = stepLevelAt (press.local.y);
            host.document().setParameter (moduleId, control, parameter.toPlainValue (proportion));
        }
        host.showStatus ("Drag across steps to draw CV. Shift-drag for fine adjustment, or click a value to type it.");
    }

private:
    void dragLive (const Module& module, const FacePointer& pointer) override
    {
        const auto parameter = parameterDefinitionFor (module, control, host.sampleRate());
        const auto step = control - firstStep;
        const auto local = host.facePoint (module, pointer.position);
        // The press position decides, not the pointer's, so a dial drag stays one after leaving
        // the box. This branch leaves `proportion` alone because the drag amount is measured from
        // the press each time and would otherwise add up.
        if (stepValueBox (step).contains (host.facePoint (module, pressPosition)))
        {
            set (parameter.proportionToValue (juce::jlimit (
                0.0f, 1.0f, proportion + dialDragAmount (pressPosition, pointer.position, pointer.shift))));
            return;
        }
        const auto x = std::min ((local.x - patternLeft) / patternSpan, 1.0f);
        // At x = 100 this is 80 / 552 * 16 = 2.3, so step 2. The right edge gives 16, which the
        // limit brings back to 15.
        const auto next = juce::jlimit (0, steps - 1, (int)(std::max (x, 0.0f) * (float)steps));
        // With Shift only the movement since the last move counts, at a tenth: 35 px up at zoom 1
        // adds 0.02.
        const auto level =
            pointer.shift
                ? juce::jlimit (0.0f, 1.0f,
                                proportion + (lastY - pointer.position.y) / (host.zoom() * patternHeight) * fineFactor)
                : stepLevelAt (local.y);
        host.document().setPatternStepRange (moduleId, module.instanceToken, step, parameter.toPlainValue (proportion),
                                             next, parameter.toPlainValue (level));
        // These change only after the write, which needs the old step and level as the start of
        // its range.
        proportion = level;
        lastY = pointer.position.y;
        hold (next + firstStep);
    }

    juce::Point<float> pressPosition; // component pixels
};
} // namespace

FacePressResult pressPatternStep (const FacePress& press)
{
    if (press.control < firstStep || press.control >= firstStep + steps || press.onReadout)
        return FacePressResult::notTaken();
    return FacePressResult::start (std::make_unique<PatternStepGesture> (press));
}

FacePressResult pressStepGate (const FacePress& press)
{
    const auto control = press.control;
    // Both ends belong to the range, unlike the step range above, whose end is excluded.
    if (control < firstGate || control > lastGate)
        return FacePressResult::notTaken();
    // Exactly 0.5 counts as off, so it turns on; the result is always a clean 0 or 1.
    press.host.document().setParameter (press.module.id, control,
                                        press.module.parameters[(std::size_t)control] <= 0.5f ? 1.0f : 0.0f);
    return FacePressResult::click();
}
} // namespace tessivane
