/*
 * Turns a press on either sample face into a click or a gesture that then receives the drags. Each
 * press function tests the parts of its face in a fixed order and the first match wins; a press
 * that matches nothing is handed back as not taken. Gestures look their module up again by id at
 * each step and do nothing if it has gone. Trim and granular drags add pointer movement to a
 * running value and write it to the document, while the playhead gesture sends the host an
 * absolute position and leaves the document alone.
 */
#include "ui/faces/samples/SampleFaceGestures.h"

#include "canvasgeometry/DisplayAreas.h"
#include "canvasgeometry/PanelGeometry.h"
#include "model/PatchDocument.h"
#include "ui/displays/DisplayPainters.h"
#include "ui/faces/samples/SampleDisplays.h"

namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;

constexpr float fineFactor = 0.1f;
// This and waveLeft repeat the width and left edge of waveArea in SamplePlayerDisplay.cpp. If they
// differed from it, markers and playhead would drift away from the pointer.
constexpr float trimSpan = 396.0f; // face units over the whole sample
constexpr float waveLeft = 26.0f;  // where the playhead's span starts
constexpr int trimStart = 3, trimEnd = 4;
constexpr int granularPosition = 0, granularScatter = 4, granularSpread = 6;

// The Granular Oscillator's position plot and, below it, the stereo field with its pan axis.
std::array<Rect, 2> granularPlots() noexcept
{
    const auto& rects = initSampleDisplayRects();
    return {rects[6], rects[7]};
}

// A plain press on a file area opens the chooser; true when it did.
bool pressFileArea (const FacePress& press)
{
    if (!press.plain || press.cableDragActive || sampleFileAreaAt (press.module, press.local).isEmpty())
        return false;
    press.host.chooseSample (press.module.id);
    return true;
}
} // namespace

FacePressResult pressSamplePlayerFace (const FacePress& press)
{
    const auto& module = press.module;
    const bool loaded = module.sampleData != nullptr;
    // Handles are tested first because their tabs lie over the waveform, which would otherwise
    // take the press as a seek. The handle found is itself the index of the parameter to drag.
    if (loaded)
        if (const auto handle = trimHandleAt (press.local, module.parameters[trimStart], module.parameters[trimEnd]);
            handle >= 0)
            return FacePressResult::start (std::make_unique<SampleTrimGesture> (press, handle));
    if (pressFileArea (press))
        return FacePressResult::click();
    if (loaded && press.plain && !press.cableDragActive && samplePlayerWaveArea().contains (press.local))
        return FacePressResult::start (std::make_unique<SamplePlayheadGesture> (press));
    if (loaded && samplePlayButtonBounds().contains (press.local))
    {
        press.host.togglePlay (module.id, module.instanceToken);
        return FacePressResult::click();
    }
    return FacePressResult::notTaken();
}

SampleTrimGesture::SampleTrimGesture (const FacePress& press, int trimParameter)
    : FaceGesture (press.host, press.module)
    , parameter (trimParameter)
    , lastPosition (press.pointer.position)
    , value (press.module.parameters[(size_t)trimParameter])
{
    // Opened once per press and before the first write, so the whole drag shares one step.
    host.openUndoStep();
    host.setCursor (juce::MouseCursor::LeftRightResizeCursor);
    host.showStatus ("Drag Start or End to trim the sample. Shift adjusts finely; double-click the waveform "
                     "resets the range.");
}

void SampleTrimGesture::drag (const FacePointer& pointer)
{
    const auto* module = host.moduleNow (moduleId);
    if (module == nullptr || module->bypassed)
        return;
    const auto fine = pointer.shift ? fineFactor : 1.0f;
    // Pixels become face units through the zoom, then a fraction of the sample: at zoom 2, 79.2
    // pixels are 39.6 units, which adds 0.1, or 0.01 with Shift. The running value is not limited
    // here, so after an overshoot the pointer must travel back before the value is within 0..1
    // again.
    value += (pointer.position.x - lastPosition.x) / host.zoom() / trimSpan * fine;
    lastPosition = pointer.position;
    host.document().setParameter (module->id, parameter, value);
    host.refresh();
}

SamplePlayheadGesture::SamplePlayheadGesture (const FacePress& press)
    : FaceGesture (press.host, press.module)
{
    step (press.pointer.position);
    host.setCursor (juce::MouseCursor::LeftRightResizeCursor);
    host.showStatus ("Click or drag the waveform to move the playhead within the trimmed region.");
}

void SamplePlayheadGesture::step (juce::Point<float> position)
{
    const auto* module = host.moduleNow (moduleId);
    if (module == nullptr)
        return;
    const auto at = juce::jlimit (0.0f, 1.0f, (host.facePoint (*module, position).x - waveLeft) / trimSpan);
    // An empty last differs from every position, so the press itself is sent; a release where the
    // last drag ended sends nothing more. A face x of 224 gives (224 - 26) / 396 = 0.5.
    if (last == at)
        return;
    last = at;
    host.seek (module->id, at, module->instanceToken);
}

//==============================================================================
FacePressResult pressGranularFace (const FacePress& press)
{
    if (pressFileArea (press))
        return FacePressResult::click();
    if (!press.plain)
        return FacePressResult::notTaken();
    const auto& module = press.module;
    DisplayCanvasFacts facts;
    facts.cableDragActive = press.cableDragActive;
    const auto target = granularPositionAt (module, press.local, module.parameters[granularPosition], facts);
    if (target == granular_part::none)
        return FacePressResult::notTaken();
    const auto [plot, axis] = granularPlots();
    const bool fine = press.pointer.shift;
    float start = 0.0f;
    // A press without Shift jumps to the pointer; with Shift it starts from the stored value, so a
    // fine drag begins without a jump. Both plots are measured against the upper one's left edge
    // and width.
    if (target == granular_part::panel)
        start = fine ? module.parameters[granularPosition] : (press.local.x - plot.getX()) / plot.getWidth();
    else if (target == granular_part::scatterStart)
        start = -module.parameters[granularScatter];
    else if (target == granular_part::scatterEnd)
        start = module.parameters[granularScatter];
    else
    {
        const auto offset = juce::jlimit (-1.0f, 1.0f, (press.local.y - axis.getCentreY()) / (axis.getHeight() * 0.5f));
        // The offset is -1 at the top of the axis and 1 at the bottom. Shift keeps the stored
        // amount but takes the pressed side: 0.4 pressed above the centre starts at -0.4.
        start = fine ? std::copysign (module.parameters[granularSpread], offset) : offset;
    }
    return FacePressResult::start (std::make_unique<GranularPlotGesture> (press, target, start));
}

GranularPlotGesture::GranularPlotGesture (const FacePress& press, int pressedTarget, float start)
    : FaceGesture (press.host, press.module)
    , target (pressedTarget)
    , lastPosition (press.local)
    , value (start)
{
    const bool position = target == granular_part::panel;
    const auto parameter = position                          ? granularPosition
                           : target == granular_part::spread ? granularSpread
                                                             : granularScatter;
    host.openUndoStep();
    // Written at the press, so a click that never becomes a drag still moves Position.
    host.document().setParameter (moduleId, parameter,
                                  position ? juce::jlimit (0.0f, 1.0f, start) : juce::jlimit (-1.0f, 1.0f, start));
    host.refresh();
    host.setCursor (target == granular_part::spread ? juce::MouseCursor::UpDownResizeCursor
                                                    : juce::MouseCursor::LeftRightResizeCursor);
    host.showStatus ("Click or drag either plot for Position. Drag S or E on the waveform for Scatter, or the pan "
                     "axis for Spread. Hold Shift for fine adjustment.");
}

void GranularPlotGesture::drag (const FacePointer& pointer)
{
    const auto* module = host.moduleNow (moduleId);
    if (module == nullptr || module->bypassed || module->minimized)
        return;
    const auto local = host.facePoint (*module, pointer.position);
    const auto fine = pointer.shift ? fineFactor : 1.0f;
    const auto [plot, axis] = granularPlots();
    const auto previous = std::exchange (lastPosition, local);
    const auto dx = (local.x - previous.x) / plot.getWidth();
    auto& document = host.document();
    if (target == granular_part::spread)
    {
        // The axis height covers -1..1, hence the doubling: moving down a quarter of it adds 0.5.
        value = juce::jlimit (-1.0f, 1.0f, value + (local.y - previous.y) * 2.0f / axis.getHeight() * fine);
        document.setParameter (module->id, granularSpread, value);
    }
    else if (target == granular_part::panel)
    {
        // Shift first drops any overshoot left by coarse dragging: 1.3 becomes 1, so a small move
        // left shows at once. Without Shift the overshoot is kept, and Position stays in line with
        // the returning pointer.
        if (pointer.shift)
            value = juce::jlimit (0.0f, 1.0f, value) + dx * fineFactor;
        else
            value += dx;
        document.setParameter (module->id, granularPosition, juce::jlimit (0.0f, 1.0f, value));
    }
    else
    {
        // Both marks set one symmetric scatter: dragging either outward widens it.
        value = juce::jlimit (-1.0f, 1.0f, value + dx * 2.0f * fine);
        // S runs on a negative value and E on a positive one, so the sign is dropped: S at -0.4
        // dragged left by 0.1 of the width reaches -0.6 and stores 0.6.
        document.setParameter (module->id, granularScatter, std::min (std::abs (value), 1.0f));
    }
    host.refresh();
}

void GranularPlotGesture::describe (DisplayCanvasFacts& facts) const
{
    facts.granularPanelDrag = target == granular_part::panel;
}
} // namespace tessivane
