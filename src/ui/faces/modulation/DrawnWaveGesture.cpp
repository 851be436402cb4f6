/*
 * Turns a press on the drawn wave's face into either an immediate button action or a gesture that
 * follows the pointer. The press is tested against the voice buttons, the presets, the loop
 * handles and the plot in that order, and the last two start a gesture in the matching mode. The
 * gesture opens its undo step on construction, and a drawing stroke then carries its last point
 * and value from one drag to the next. All edits go to the host's document, and the helpers at the
 * top convert face positions to wave points.
 */
#include "ui/faces/modulation/DrawnWaveGesture.h"

#include "model/DrawnCurves.h"
#include "model/Module.h"
#include "model/PatchDocument.h"
#include "ui/displays/DisplayPainters.h"
#include "ui/displays/LiveModuleData.h"
#include "ui/faces/FaceElementAreas.h"
#include "ui/faces/modulation/ModulationDisplays.h"

namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;

// Point 0 lies at x = 22 and point 127 at x = 538. The hit test for the handles uses the same
// numbers in reverse, so the two must change together.
constexpr float lfoLeft = 22.0f, lfoSpan = 516.0f, lfoLastPoint = 127.0f;
const Rect waveformArea{12.0f, 48.0f, 536.0f, 156.0f};

// x = 151 is a quarter of the span, 31.75, and gives point 32. Positions beyond either side are
// held to the end points, so a stroke may leave the plot.
int pointIndexAt (juce::Point<float> local) noexcept
{
    return juce::jlimit (0, 127, juce::roundToInt ((local.x - lfoLeft) / lfoSpan * lfoLastPoint));
}

// y = 111 is zero, 61.5 is 1 and 160.5 is -1; anything further out is held to those limits.
float pointValueAt (juce::Point<float> local) noexcept
{
    return juce::jlimit (-1.0f, 1.0f, (111.0f - local.y) / 49.5f);
}
} // namespace

// Neighbouring points are only about 4 units apart, so both handles can be within the reach of 7
// and the nearer one wins. With the loop at 10 and 11, a press at x = 66 takes the end. An exact
// tie goes to the start.
int lfoLoopHandleAt (int loopStart, int loopEnd, juce::Point<float> p) noexcept
{
    if (!Rect{16.0f, 54.0f, 528.0f, 17.0f}.contains (p))
        return 0;
    const auto at = [] (int index) { return (float)index * lfoSpan / lfoLastPoint + lfoLeft; };
    const auto toStart = std::abs (p.x - at (loopStart)), toEnd = std::abs (p.x - at (loopEnd));
    if (toStart <= 7.0f && toStart <= toEnd)
        return 1;
    return toEnd <= 7.0f ? 2 : 0;
}

FacePressResult pressDrawnWave (const FacePress& press)
{
    const auto& module = press.module;
    // The shared and per-voice buttons stay live while the module is bypassed; the drawing does not.
    if (const auto voices = faceAreas::lfoVoiceButtons(); voices.contains (press.local))
    {
        const bool perVoice = press.local.x >= voices.getCentreX();
        press.host.document().setVoiceMode (module.id, perVoice ? VoiceMode::polyphonic : VoiceMode::mono);
        press.host.showStatus (perVoice ? "Per-voice LFO. Set patch Voices above to enable polyphony; Key Reset "
                                          "restarts each note."
                                        : "Shared LFO: one wave modulates every voice together.");
        return FacePressResult::click();
    }
    if (module.bypassed || !waveformArea.contains (press.local))
        return FacePressResult::notTaken();
    for (int preset = 0; preset < 7; ++preset)
        if (advancedLfoPresetBounds (preset).contains (press.local))
        {
            press.host.document().setLfoPreset (module.id, preset);
            press.host.showStatus ("Advanced LFO: " + lfoPresetName (preset));
            return FacePressResult::click();
        }
    // Asked before the plot, so a handle wins wherever the two overlap. A press that hits neither
    // is still taken as a click and changes nothing.
    const auto handle = lfoLoopHandleAt (module.lfoStart, module.lfoEnd, press.local);
    if (handle == 0 && !advancedLfoPlotBounds().contains (press.local))
        return FacePressResult::click();
    const auto mode = handle == 0   ? DrawnWaveGesture::Mode::drawing
                      : handle == 1 ? DrawnWaveGesture::Mode::loopStart
                                    : DrawnWaveGesture::Mode::loopEnd;
    return FacePressResult::start (std::make_unique<DrawnWaveGesture> (press, mode));
}

DrawnWaveGesture::DrawnWaveGesture (const FacePress& press, Mode pressedMode)
    : FaceGesture (press.host, press.module)
    , mode (pressedMode)
{
    const auto& module = press.module;
    auto& document = host.document();
    // Opened before the first edit, so that the table copied for a random wave, the first point
    // and the later drags undo together; drag opens no step of its own.
    host.openUndoStep();
    if (mode != Mode::drawing)
        host.showStatus ("Drag the loop boundary; it stays at least one point from the other boundary.");
    else
    {
        // A random wave is drawn over what it shows now, not over its stored points.
        if (module.lfoPreset == lfoRandomPreset && live::isModules (press.record))
            document.setLfoPoints (module.id, live::lfoTable (press.record));
        lastPoint = pointIndexAt (press.local);
        lastValue = pointValueAt (press.local);
        // A range from the point to itself, so a press without any movement already draws one
        // point.
        document.setLfoPointRange (module.id, lastPoint, lastPoint, lastValue, lastValue);
        host.showStatus ("Draw a waveform. One stroke is one undo. Drag the top handles to set its loop.");
    }
    host.refresh();
}

void DrawnWaveGesture::drag (const FacePointer& pointer)
{
    // The module is looked up again by id on each move, because it may be gone or of another kind
    // by now; the edit is then skipped.
    if (const auto* module = host.moduleNow (moduleId); module != nullptr && module->kind == kinds::advancedLfo)
    {
        const auto local = host.facePoint (*module, pointer.position);
        const auto index = pointIndexAt (local);
        auto& document = host.document();
        // A dragged loop boundary stops one point short of the other: with the end at 40, a
        // pointer at point 60 sets the start to 39.
        if (mode == Mode::drawing)
        {
            const auto value = pointValueAt (local);
            // Both ends of the move are handed over, so a fast pointer going from point 10 to 14
            // also covers those between. The new index may be the lower one when drawing
            // leftwards.
            document.setLfoPointRange (module->id, lastPoint, index, lastValue, value);
            lastPoint = index;
            lastValue = value;
        }
        else if (mode == Mode::loopStart)
            document.setLfoLoop (module->id, std::min (index, module->lfoEnd - 1), module->lfoEnd);
        else
            document.setLfoLoop (module->id, module->lfoStart, std::max (index, module->lfoStart + 1));
    }
    host.refresh();
}

void DrawnWaveGesture::describe (DisplayCanvasFacts& facts) const
{
    facts.drawingWaveform = mode == Mode::drawing;
}
} // namespace tessivane
