/*
 * Works out what a parameter edit stores, whether it counts as a change and which linked values
 * move with it. A request is first fitted to the parameter's limits and the module's current
 * values, and can then be compared with the stored value and written. The functions keep no state
 * of their own; writeParameterValue alone changes the module, and it neither clamps nor rounds, so
 * it needs a value already fitted.
 */
#include "model/ParameterEditRules.h"

#include "catalogue/KindPositions.h"
#include "catalogue/ParameterNumbers.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace sample
{
constexpr Kind kind = kinds::samplePlayer;
constexpr int start = 3;
constexpr int end = 4;
} // namespace sample

namespace slew
{
constexpr Kind kind = kinds::slewGlide;
constexpr int time = 0;
constexpr int up = 1;
constexpr int down = 2;
constexpr int timing = 3;
} // namespace slew

namespace quantizer
{
constexpr Kind kind = kinds::quantizer;
constexpr int scale = 1;
constexpr int firstNote = 6;
constexpr int noteCount = 12;
constexpr float customScale = 8.0f;

bool showsPresetScale (const Module& module) noexcept
{
    // Presets are 0 to 7 and custom is 8, so the test splits halfway between 7 and 8.
    return module.parameters[(size_t)scale] < 7.5f;
}
} // namespace quantizer

bool clampsOnly (Kind kind, int index) noexcept
{
    // Stored freely, only clamped: every Snapshot Switch value, the trio generator's dial and the LFO's depth.
    return kind == kinds::snapshotSwitch ||
           (kind == kinds::trioGenerator203 && index == positions::generator_203::parameter::dial) ||
           (kind == kinds::lfo && index == positions::lfo::parameter::depth);
}
} // namespace

int quantizerScaleMask (int scale) noexcept
{
    static constexpr int masks[] = {4095, 2741, 1453, 1709, 1717, 2773, 661, 1193};
    return masks[std::clamp (scale, 0, 7)];
}

float parameterValueToStore (const Module& module, const Parameter& parameter, int index, float value)
{
    const auto kind = module.kind;
    auto result = value;

    if (kind == kinds::feedbackDelay && index == 2) // Feedback Delay time in whole samples
        result = parameter_numbers::roundHalfAwayFromZero (std::clamp (value, parameter.minimum, parameter.maximum));
    else if (clampsOnly (kind, index))
        result = std::clamp (value, parameter.minimum, parameter.maximum);
    else
        result = parameter.toPlainValue (parameter.toNormalisedValue (value));

    if (kind == sample::kind && index == sample::end)
    {
        // With start at 0.4, an end asked for at 0.2 is stored as 0.400001. The cap at 1 wins over
        // the gap.
        const auto lowest = std::min (module.parameters[sample::start] + parameterChangeThreshold, 1.0f);
        result = std::min (std::max (result, lowest), 1.0f);
    }
    else if (kind == sample::kind && index == sample::start)
    {
        result = std::min (result, std::max (module.parameters[sample::end] - parameterChangeThreshold, 0.0f));
    }

    return result;
}

bool changesParameter (const Module& module, int index, float value) noexcept
{
    if (module.kind == quantizer::kind && index >= quantizer::firstNote && quantizer::showsPresetScale (module))
        return true;
    return std::abs (module.parameters[(size_t)index] - value) >= parameterChangeThreshold;
}

void writeParameterValue (Module& module, int index, float value)
{
    auto& values = module.parameters;

    // Must run before the switch itself is stored, as it compares with the old value. Above 0.5,
    // up and down both take time's value; otherwise time takes up's value and down is left alone.
    if (module.kind == slew::kind && index == slew::timing && values[slew::timing] != value)
    {
        if (value > 0.5f)
            values[slew::up] = values[slew::down] = values[slew::time];
        else
            values[slew::time] = values[slew::up];
    }

    if (module.kind == quantizer::kind && index >= quantizer::firstNote && quantizer::showsPresetScale (module))
    {
        const auto scale = (int)std::nearbyint (std::clamp (values[quantizer::scale], 0.0f, 7.0f));
        const auto mask = quantizerScaleMask (scale);
        // With mask 2741, bit 1 is clear, so index 7 gets 0, and bit 2 is set, so index 8 gets 1.
        for (int note = 0; note < quantizer::noteCount; ++note)
            values[(size_t)(quantizer::firstNote + note)] = (mask & (1 << note)) != 0 ? 1.0f : 0.0f;
        // Without this the next note edit would expand the preset again and overwrite the
        // switches.
        values[quantizer::scale] = quantizer::customScale;
    }

    // Comes last so the requested note replaces the switch just filled from the mask.
    values[(size_t)index] = value;
}
} // namespace tessivane
