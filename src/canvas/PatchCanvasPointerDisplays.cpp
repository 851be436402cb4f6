#include "canvas/PatchCanvas.h"

#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/EnvelopeHandles.h"
#include "canvas/geometry/PanelGeometry.h"
#include "catalogue/KindPositions.h"
#include "displays/LiveModuleData.h"
#include "displays/UtilityDisplays.h"
#include "displays/SampleDisplays.h"
#include "catalogue/Kinds.h"
#include "model/DrawnCurves.h"
#include "model/KindRoles.h"
#include "model/DrawnCurves.h"
#include "model/SocketLookup.h"

// Presses on module displays that grab something: the Advanced LFO's waveform, the Spring Reverb's
// tank, the Sample Player's playhead and preview button, the Bounce Pad's puck, envelope points,
// filter responses, and the level and step bars of the Tap Echo and the Pattern Builder.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;

constexpr float lfoLeft = 22.0f, lfoSpan = 516.0f, lfoLastPoint = 127.0f;
constexpr float puckInset = 15.0f;
constexpr float envelopeHoldReach = 14.0f; // a touch this near an envelope point moves the point

// The spring under a point of the Spring Reverb's tank, -1 for none.
int springAt (float springCount, float length, juce::Point<float> p, float& left, float& width) noexcept
{
    width = ((length - 8.0f) * 0.5f * 0.03125f + 0.42f) * 368.0f;
    left = (368.0f - width) / 2.0f + 24.0f;
    if (!Rect{left, 58.0f, width, 156.0f}.contains (p))
        return -1;
    const auto n = juce::jlimit (1, 6, juce::roundToInt (springCount));
    const auto row = 156.0f / (float)n;
    const auto m = (int)std::floor ((p.y - 58.0f) / row);
    const auto reach = std::max (std::min (9.36f, 0.35f * row) + 3.0f, 7.0f);
    return std::abs (p.y - (((float)m + 0.5f) * row + 58.0f)) <= reach ? m : -1;
}
} // namespace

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

bool PatchCanvas::pressModuleDisplay (const juce::MouseEvent& event, const Module& module)
{
    auto& g = gesture;
    const auto kind = module.kind;
    const auto local = facePoint (module, event.position);
    const auto id = module.id;
    const auto token = module.instanceToken;
    const auto mods = PressModifiers::of (event);
    const bool plain = effectivePointerTool() == handTool && mods.plainButton() && !cableDragSource.has_value();

    if (kind == kinds::advancedLfo && Rect{12.0f, 48.0f, 536.0f, 156.0f}.contains (local))
    {
        for (int preset = 0; preset < 7; ++preset)
            if (advancedLfoPresetBounds (preset).contains (local))
            {
                document.setLfoPreset (id, preset);
                showStatus ("Advanced LFO: " + lfoPresetName (preset));
                return true;
            }
        const auto handle = lfoLoopHandleAt (module.lfoStart, module.lfoEnd, local);
        if (handle == 0 && !advancedLfoPlotBounds().contains (local))
            return true;
        document.beginGesture();
        g.lfoDrawMode = handle == 0 ? 1 : handle + 1;
        if (handle != 0)
            showStatus ("Drag the loop boundary; it stays at least one point from the other boundary.");
        else
        {
            // A random wave is drawn over what it shows now, not over its stored points.
            if (module.lfoPreset == lfoRandomPreset)
                if (const auto& record = liveRecordOf (module); live::isModules (record))
                    document.setLfoPoints (id, live::lfoTable (record));
            g.lfoLastIndex = juce::jlimit (0, 127, juce::roundToInt ((local.x - lfoLeft) / lfoSpan * lfoLastPoint));
            g.lfoLastValue = juce::jlimit (-1.0f, 1.0f, (111.0f - local.y) / 49.5f);
            document.setLfoPointRange (id, g.lfoLastIndex, g.lfoLastIndex, g.lfoLastValue, g.lfoLastValue);
            showStatus ("Draw a waveform. One stroke is one undo. Drag the top handles to set its loop.");
        }
        syncCanvasState();
        repaint();
        return true;
    }

    if (kind == kinds::springReverb && Rect{12.0f, 48.0f, 392.0f, 176.0f}.contains (local))
    {
        float left = 0.0f, width = 0.0f;
        const auto spring =
            springAt (module.parameters[positions::spring_reverb::parameter::springs],
                      module.parameters[positions::spring_reverb::parameter::length], local, left, width);
        if (spring >= 0 && onModuleExcite)
            onModuleExcite (id, spring, juce::jlimit (0.0f, 1.0f, (local.x - left) / width), token);
        pressedControl = -1;
        showStatus ("Click a spring to excite the tank. Length sets its decay. You can modulate dispersion and damping.");
        return true;
    }

    if (pressDisplayHandle (event, module))
        return true;

    if (kind == kinds::samplePlayer && module.sampleData != nullptr)
    {
        if (plain && samplePlayerWaveArea().contains (local))
        {
            pressedControl = -1;
            g.samplePlayheadLast.reset();
            stepSamplePlayhead (module, event.position);
            setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
            showStatus ("Click or drag the waveform to move the playhead within the trimmed region.");
            return true;
        }
        if (samplePlayButtonBounds().contains (local))
        {
            if (onModulePlay)
                onModulePlay (id, !isSamplePlayerPlaying (preview, id, token, false), token);
            return true;
        }
    }

    if (kind == kinds::bouncePad && plain)
        if (const auto pad = displayBounds (module); pad.contains (local))
        {
            pressedControl = -1;
            const auto innerWidth = std::max (pad.getWidth() - 2.0f * puckInset, 0.0f);
            const auto innerHeight = std::max (pad.getHeight() - 2.0f * puckInset, 0.0f);
            BouncePad::Gesture puck;
            puck.x = juce::jlimit (0.0f, 1.0f, (local.x - (pad.getX() + puckInset)) / innerWidth);
            puck.y = juce::jlimit (0.0f, 1.0f, (pad.getY() + puckInset + innerHeight - local.y) / innerHeight);
            puck.held = true;
            if (onBouncePadGesture && onBouncePadGesture (id, token, puck))
            {
                bouncePadGesture = BouncePadHold{id, token, {puck.x, puck.y}, {}, (double)event.eventTime.toMilliseconds()};
                if (pressedFromTouch)
                    g.pointerOwner = event.source.getIndex();
                setMouseCursor (juce::MouseCursor::CrosshairCursor);
                showStatus ("Drag the puck and release to make it bounce.");
            }
            return true;
        }

    if (isEnvelopeKind (kind) && displayBoundsForKind (kind, 2, 4).contains (local))
    {
        pressedControl = -1;
        g.envelopeKind = kind;
        g.envelopePoint = envelopePointAt (module, local, std::numeric_limits<float>::max()).handle;
        if (g.envelopePoint >= 0)
            g.envelopePointPosition = envelopePoints (module)[(size_t)g.envelopePoint];
        g.envelopeLastPointer = g.envelopePointerPosition = event.position;
        g.envelopeStage = envelopeStageAt (module, local);
        g.envelopeHoldArmed = g.envelopeCurvatureDrag = false;
        if (pressedFromTouch)
        {
            g.envelopePointer = event.source.getIndex();
            // A finger has no wheel: held still on a stage, away from its points, it bends the stage.
            if (g.envelopeStage >= 0 && envelopePointAt (module, local, envelopeHoldReach).handle < 0)
            {
                g.envelopeHoldPosition = event.position;
                g.envelopeHoldStart = now();
                g.envelopeHoldArmed = true;
            }
        }
        document.beginGesture();
        setMouseCursor (juce::MouseCursor::CrosshairCursor);
        showStatus ("Drag envelope points to set times and levels. Shift adjusts finely. Wheel over a stage to bend "
                    "it; on touch, hold then drag vertically.");
        return true;
    }

    if (isResponseFilterKind (kind) && displayBoundsForKind (kind, 2, 4).contains (local))
    {
        using namespace positions::filter_response;
        const auto& parameters = definitionOf (module).parameters;
        g.filterDragActive = true;
        g.filterPressPosition = event.position;
        g.filterStartCutoff = parameters[cutoff].toNormalisedValue (module.parameters[cutoff]);
        g.filterStartResonance = parameters[resonance].toNormalisedValue (module.parameters[resonance]);
        g.filterHandle = -1;
        g.filterHandleIsFormant = false;
        // The formant banks show a handle on each of their three peaks.
        if (kind == kinds::multimodeFilter)
            if (const auto model = multimodeFilterModel (module); model.modeCode == 8 || model.modeCode == 9)
            {
                const auto handles =
                    filterHandlePositions (model, filterGraphBounds (kind), preview.sampleRate.load());
                if (const auto handle = filterHandleAt (handles, local); handle >= 0)
                {
                    const auto row = model.modeCode == 9 ? 1 : 0;
                    g.filterHandle = handle;
                    g.filterHandleIsFormant = row == 1;
                    g.filterStartCutoff =
                        parameters[cutoff].toNormalisedValue (module.formants[(size_t)row][(size_t)handle]);
                }
            }
        document.beginGesture();
        setMouseCursor (juce::MouseCursor::CrosshairCursor);
        showStatus (g.filterHandle >= 0
                        ? "Formant: left/right moves this peak, up/down adjusts resonance. Shift for fine adjustment."
                        : "Filter: left/right adjusts cutoff, up/down adjusts resonance. Shift for fine adjustment.");
        return true;
    }
    return false;
}

bool PatchCanvas::pressLevelBars (const juce::MouseEvent& event, const Module& module)
{
    auto& g = gesture;
    const auto kind = module.kind;
    const auto control = pressedControl;
    const auto local = facePoint (module, event.position);
    if (kind == kinds::tapEcho && control >= 8 && control <= 23)
    {
        const auto bar = controlBounds (module, control);
        document.beginGesture();
        g.dragValue = juce::jlimit (0.0f, 1.0f, (bar.getBottom() - local.y) / bar.getHeight());
        document.setParameter (module.id, control, g.dragValue);
        g.dragLastY = event.position.y;
        return true;
    }
    if (kind == kinds::pattern && control >= 7 && control <= 22 && g.pendingReadoutControl < 0)
    {
        const auto& parameter = definitionOf (module).parameters[(size_t)control];
        document.beginGesture();
        g.dragValue = parameter.toNormalisedValue (module.parameters[(size_t)control]);
        if (!event.mods.isShiftDown())
        {
            g.dragValue = juce::jlimit (0.0f, 1.0f, (296.0f - local.y) / 175.0f);
            document.setParameter (module.id, control, parameter.toPlainValue (g.dragValue));
        }
        g.dragLastY = event.position.y;
        showStatus ("Drag across steps to draw CV. Shift-drag for fine adjustment, or click a value to type it.");
        return true;
    }
    return false;
}
} // namespace tessivane
