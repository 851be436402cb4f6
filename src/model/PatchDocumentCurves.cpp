/*
 * Edits the drawn and calculated shapes of modules: LFO waveforms and loops, CV shaper curves,
 * filter formants and the unit of a feedback delay. The methods follow one path under the lock:
 * find the live module of the right kind, drop input that cannot be stored, return if nothing
 * would change, and otherwise pass the new values to applyModuleEdit. Refusals are silent, so a
 * caller that needs the outcome has to read the module again.
 */
#include "model/PatchDocument.h"

#include "model/ParameterReplacement.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr float lowestFormant = 20.0f;
constexpr float highestFormant = 20000.0f;

bool isDrawablePoint (float value) noexcept
{
    // Both ends are allowed: -1 and 1 pass, 1.01 and NaN do not. In setLfoPoints a single bad
    // point refuses the whole curve.
    return std::isfinite (value) && value >= -1.0f && value <= 1.0f;
}

bool isLfoPointIndex (int index) noexcept
{
    return index >= 0 && index < lfoPointCount;
}
} // namespace

void PatchDocument::setLfoPoints (int moduleId, const LfoPoints& points)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId, kinds::advancedLfo);
    if (module == nullptr || !std::all_of (points.begin(), points.end(), isDrawablePoint))
        return;

    // Drawing over a preset turns it into a drawn waveform even when no point moved.
    if (points == module->lfoPoints && module->lfoPreset == -1)
        return;

    applyModuleEdit (
        moduleId,
        [points] (Module& target, DocumentState&)
        {
            target.lfoPoints = points;
            target.lfoPreset = -1;
        },
        true, 0);
}

void PatchDocument::setLfoPointRange (int moduleId, int firstIndex, int secondIndex, float firstValue,
                                      float secondValue)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId, kinds::advancedLfo);
    // The two indices may come in either order, but both must be valid before the run is drawn.
    // The values are only required to be finite at this stage.
    if (module == nullptr || !isLfoPointIndex (firstIndex) || !isLfoPointIndex (secondIndex) ||
        !std::isfinite (firstValue) || !std::isfinite (secondValue))
        return;

    // setLfoPoints looks the module up again and applies its own range test to the finished curve,
    // so a result outside -1 to 1 stores nothing. It also marks the waveform as drawn.
    setLfoPoints (moduleId, drawLfoPointRun (module->lfoPoints, firstIndex, firstValue, secondIndex, secondValue));
}

void PatchDocument::setLfoLoop (int moduleId, int start, int end)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId, kinds::advancedLfo);
    if (module == nullptr)
        return;

    const auto loop = limitLfoLoop (start, end);
    // The comparison uses the limited loop, so a request that is cut back to the present loop
    // makes no edit.
    if (loop == LfoLoop{module->lfoStart, module->lfoEnd})
        return;

    applyModuleEdit (
        moduleId,
        [loop] (Module& target, DocumentState&)
        {
            target.lfoStart = loop.start;
            target.lfoEnd = loop.end;
        },
        true, 0);
}

void PatchDocument::setLfoPreset (int moduleId, int preset)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId, kinds::advancedLfo);
    // The patch rules accept only the seven presets (or -1 for drawn), so nothing else is stored.
    if (module == nullptr || preset < 0 || preset >= lfoPresetCount)
        return;

    LfoPoints shape;
    fillLfoPresetPoints (shape, preset);
    // A preset sets the points, the preset number and the default loop together, so all three must
    // match before the call is skipped. Choosing the current preset again after moving only the
    // loop therefore still makes an edit, which puts the loop back.
    if (shape == module->lfoPoints && preset == module->lfoPreset &&
        LfoLoop{module->lfoStart, module->lfoEnd} == LfoLoop{})
        return;

    applyModuleEdit (
        moduleId,
        [shape, preset] (Module& target, DocumentState&)
        {
            target.lfoPoints = shape;
            target.lfoPreset = preset;
            target.lfoStart = LfoLoop{}.start;
            target.lfoEnd = LfoLoop{}.end;
        },
        true, 0);
}

void PatchDocument::setCvShaperCurve (int moduleId, std::uint64_t token, const cvShaper::Curve& curve)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId, kinds::cvShaper);
    // The token ties the curve to one module instance, not just to its id. A bypassed module or a
    // locked preset parameter keeps its present curve.
    if (module == nullptr || module->instanceToken != token || module->bypassed ||
        module->locks[cvShaper::presetParameter] || !cvShaper::isUsableCurve (curve))
        return;

    // The curve is stored as ordinary parameters, so the complete set is built first and compared
    // with the present one.
    const auto values = cvShaper::parametersWithCurve (*module, curve);
    if (values == module->parameters)
        return;

    applyModuleEdit (moduleId, replaceParametersEdit (values), true, 0);
}

void PatchDocument::setFilterFormant (int moduleId, int row, int formant, float frequency)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId, kinds::multimodeFilter);
    // There are two rows of three formants. NaN must be refused before the clamp, because
    // std::clamp would hand it back unchanged.
    if (module == nullptr || row < 0 || row > 1 || formant < 0 || formant > 2 || !std::isfinite (frequency))
        return;

    // A frequency of 5 is stored as 20 and one of 30000 as 20000. Comparing the limited value
    // means that dragging further beyond an end makes no new edits.
    const auto stored = std::clamp (frequency, lowestFormant, highestFormant);
    if (module->formants[(size_t)row][(size_t)formant] == stored)
        return;

    applyModuleEdit (
        moduleId,
        [row, formant, stored] (Module& target, DocumentState&)
        { target.formants[(size_t)row][(size_t)formant] = stored; },
        true, 0);
}

void PatchDocument::setFeedbackDelayUnit (int moduleId, feedbackDelay::Unit unit, double sampleRate,
                                          std::uint64_t token)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId, kinds::feedbackDelay);
    // An enum variable can hold a value outside its named ones, so the unit is checked by name.
    const bool knownUnit = unit == feedbackDelay::Unit::time || unit == feedbackDelay::Unit::samples;
    if (module == nullptr || module->instanceToken != token || !knownUnit || !std::isfinite (sampleRate) ||
        sampleRate <= 0.0 || feedbackDelay::unitOf (*module) == unit)
        return;

    // The conversion is given the sample rate, which is why a zero, negative or infinite rate was
    // turned away above.
    const auto values = feedbackDelay::parametersInUnit (*module, unit, sampleRate);
    applyModuleEdit (moduleId, replaceParametersEdit (values), true, 0);
}
} // namespace tessivane
