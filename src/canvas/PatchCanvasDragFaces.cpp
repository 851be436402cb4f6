#include "canvas/PatchCanvas.h"

#include "base/CompactNumber.h"
#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/ControlStates.h"
#include "canvas/geometry/ControlText.h"
#include "canvas/geometry/PanelGeometry.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "faces/ui/FaceRows.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

// Drags that change values: a control's parameter (the general dial law and the controls with laws of
// their own) and a note played into an armed control. The drags on module displays are face gestures
// of their kinds' rows (PatchCanvasFaceGestures.cpp).
namespace tessivane
{
namespace
{
constexpr float dialRange = 220.0f, fineDialRange = 1500.0f;
constexpr float fineFactor = 0.1f;
constexpr double flashedParameterMs = 1200.0;
constexpr float lowestTunedNote = -155.96572797824098f; // the note of 0.001 Hz
constexpr float patternLeft = 20.0f, patternSpan = 552.0f, patternBottom = 296.0f, patternHeight = 175.0f;

float sensitivity (const juce::MouseEvent& event) noexcept
{
    return event.mods.isShiftDown() ? fineFactor : 1.0f;
}

float noteOfFrequency (float frequency) noexcept
{
    return 69.0f + 12.0f * std::log2 (frequency / 440.0f);
}

} // namespace

//==============================================================================
bool PatchCanvas::dragPressedControl (const juce::MouseEvent& event)
{
    if (pressedControl < 0)
        return false;
    if (const auto* module = findModule (state.patch, gesture.pressedModule))
        dragControlValue (event, *module);
    syncCanvasState();
    repaint();
    return true;
}

void PatchCanvas::dragControlValue (const juce::MouseEvent& event, const Module& module)
{
    auto& g = gesture;
    const auto control = pressedControl;
    const auto kind = module.kind;
    ControlActivityFacts activity;
    activity.voiceCount = state.patch.voices;
    if (module.bypassed || !isControlShown (state.patch.cables, module, control) ||
        !isControlActive (module, control, activity))
        return;
    const auto sampleRate = preview.sampleRate.load();
    const auto parameter = parameterDefinitionFor (module, control, sampleRate);
    const auto fine = sensitivity (event);
    const auto zoom = view().zoom;
    const auto local = facePoint (module, event.position);
    const auto set = [&] (float value)
    {
        document.setParameter (module.id, control, value);
        flashParameter (module.id, control);
    };

    if (g.scrubActive)
    {
        const auto dx = event.position.x - g.scrubLastX;
        g.scrubLastX = event.position.x;
        if (!module.minimized)
            set (module.parameters[positions::wavetables::position] + dx / (400.0f * faceScale (kind) * zoom) * fine);
        return;
    }
    if (kind == kinds::tapEcho && control >= 8 && control <= 23)
    {
        const auto bar = controlBounds (module, control);
        const auto proportion = event.mods.isShiftDown() ? g.dragValue + (g.dragLastY - event.position.y) / zoom /
                                                                             bar.getHeight() * fineFactor
                                                         : (bar.getBottom() - local.y) / bar.getHeight();
        g.dragValue = juce::jlimit (0.0f, 1.0f, proportion);
        g.dragLastY = event.position.y;
        set (parameter.toPlainValue (g.dragValue));
        return;
    }
    if (kind == kinds::tenBandEq && control <= 9)
    {
        const auto range = module.eqSliders ? 245.0f : 265.0f;
        const auto d = (g.dragLastY - event.position.y) / (range * zoom) * fine;
        g.dragLastY = event.position.y;
        g.dragValue = juce::jlimit (0.0f, 1.0f, g.dragValue + d);
        set (parameter.toPlainValue (g.dragValue));
        return;
    }
    if (kind == kinds::trioGenerator203 && control == positions::generator_203::parameter::dial)
    {
        using namespace positions::generator_203::parameter;
        const auto multiplier =
            std::pow (2.0f, (float)juce::jlimit (0, 3, juce::roundToInt (module.parameters[range])));
        const bool shift = event.mods.isShiftDown();
        if (shift != g.tuneFine)
            g.tuneNote = noteOfFrequency (std::max (module.parameters[dial] * multiplier, 0.001f));
        g.tuneFine = shift;
        const auto d = event.position - g.tuneLastPosition;
        g.tuneLastPosition = event.position;
        const auto dd = d.x - d.y;
        if (dd == 0.0f)
            return;
        const auto bound = [&] (float frequency)
        { return frequency * multiplier < 0.001f ? lowestTunedNote : noteOfFrequency (frequency * multiplier); };
        const auto low = bound (parameter.minimum), high = bound (parameter.maximum);
        g.tuneNote = juce::jlimit ((double)low, (double)high, g.tuneNote + dd * (shift ? 0.01 : 12.0 / 55.0));
        auto note = (float)g.tuneNote;
        if (!shift && note != low && note != high)
            note = std::round (note);
        set (440.0f * std::pow (2.0f, (note - 69.0f) / 12.0f) / multiplier);
        return;
    }
    if (kind == kinds::pattern && control >= 7 && control <= 22)
    {
        const auto step = control - 7;
        const juce::Rectangle<float> valueBox{20.0f + 34.5f * (float)step, 300.0f, 31.5f, 18.0f};
        if (!valueBox.contains (facePoint (module, g.pressPosition)))
        {
            const auto x = std::min ((local.x - patternLeft) / patternSpan, 1.0f);
            const auto next = juce::jlimit (0, 15, (int)(std::max (x, 0.0f) * 16.0f));
            const auto proportion =
                juce::jlimit (0.0f, 1.0f,
                              event.mods.isShiftDown()
                                  ? g.dragValue + (g.dragLastY - event.position.y) / (zoom * patternHeight) * fineFactor
                                  : (patternBottom - local.y) / patternHeight);
            document.setPatternStepRange (module.id, module.instanceToken, step, parameter.toPlainValue (g.dragValue),
                                          next, parameter.toPlainValue (proportion));
            g.dragValue = proportion;
            g.dragLastY = event.position.y;
            pressedControl = next + 7;
            return;
        }
    }

    // The general law: right and up raise the value, measured from the press.
    const auto& rules = faceRows()[kind].pointer;
    auto d = ((event.position.x - g.pressPosition.x) - (event.position.y - g.pressPosition.y)) /
             (event.mods.isShiftDown() ? fineDialRange : dialRange);
    if (rules.reversedDrag != nullptr && rules.reversedDrag (control))
        d = -d;
    auto value = parameter.proportionToValue (juce::jlimit (0.0f, 1.0f, g.dragValue + d));
    if (rules.valueLimit != nullptr)
        value = rules.valueLimit (control, value, sampleRate);
    set (value);
}

void PatchCanvas::feedArmedNote()
{
    auto& armed = *gesture.armedNote;
    const auto feed = moduleGestures().noteFeedValue();
    if (feed == armed.lastFeedValue)
        return;
    armed.lastFeedValue = feed;
    applyArmedParameterValue (feed & 0x7f);
}

void PatchCanvas::applyArmedParameterValue (int note)
{
    auto& g = gesture;
    if (!g.armedNote.has_value())
        return;
    if (auto* modal = juce::Component::getCurrentlyModalComponent();
        modal != nullptr && !modal->isParentOf (this) && !modal->canModalEventBeSentToComponent (this))
        return;

    const auto stillValid = [this]
    {
        const auto& armed = *gesture.armedNote;
        const auto live = document.currentState();
        const auto* module = findModule (live.patch, armed.moduleId);
        if (module == nullptr || module->instanceToken != armed.token || module->bypassed || module->minimized ||
            document.generation.load() != armed.revision)
            return false;
        const auto stepLive = faceRows()[module->kind].pointer.noteStepLive;
        return stepLive == nullptr || stepLive (*module, armed.control);
    };
    if (!stillValid())
    {
        g.armedNote.reset();
        repaint();
        return;
    }
    const auto* module = findModule (state.patch, g.armedNote->moduleId);
    if (module == nullptr)
        return;
    const auto parameter = parameterDefinitionFor (*module, g.armedNote->control, preview.sampleRate.load());
    if ((float)note < parameter.minimum || (float)note > parameter.maximum)
        return;
    replayDeferredPress();
    if (!g.armedNote.has_value() || !stillValid())
        return;

    const auto armed = *g.armedNote;
    if (armed.keepArmed)
    {
        g.armedNote->fed = true;
        g.dragValue = parameter.valueToProportion ((float)note);
        g.pressPosition = g.lastPointerPosition;
    }
    else
    {
        g.armedNote.reset();
        repaint();
        closeWheelGesture();
    }
    document.setParameter (armed.moduleId, armed.control, (float)note, armed.token);
    changeListenerCallback (nullptr);
}

void PatchCanvas::flashParameter (int moduleId, int parameter)
{
    flashedParameter = {moduleId, parameter, now() + flashedParameterMs};
    repaint();
}

void PatchCanvas::showValueHint (int moduleId, int control)
{
    flashParameter (moduleId, control);
    if (const auto* module = findModule (state.patch, moduleId);
        module != nullptr && control >= 0 && control < (int)module->parameters.size())
    {
        const auto parameter = parameterDefinitionFor (*module, control, preview.sampleRate.load());
        showStatus (parameter.name + ": " + formatCompactNumber (module->parameters[(size_t)control]) +
                    ". Double-click the segment to reset to linear.");
    }
    repaint();
}

} // namespace tessivane
