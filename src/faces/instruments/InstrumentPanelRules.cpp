// The test instruments' value texts: the controls that show the engine's measurement, and the signal
// generator's dial, which reads its output frequency through its range switch.

#include "catalogue/KindPositions.h"
#include "faces/ControlValues.h"
#include "faces/instruments/InstrumentControls.h"

#include <cmath>

namespace tessivane
{
namespace
{
float generatorMeasuredDial (const Module& module, float measured) noexcept
{
    return measured / generatorRangeFactor (module);
}
} // namespace

float generatorRangeFactor (const Module& module) noexcept
{
    const auto range = module.parameters[positions::generator_203::parameter::range];
    const auto r =
        std::isfinite (range) ? juce::jlimit (0, 3, juce::roundToInt (juce::jlimit (-8.0f, 8.0f, range))) : 0;
    return (float)(1 << r);
}

void addInstrumentPanelRules (ControlFaceTable& table) noexcept
{
    for (const auto kind : {kinds::trioGenerator203, kinds::analyzer2107, kinds::sineRandom1024, kinds::lockIn124a})
        table[kind].text.measuredControls = 1;
    table[kinds::filter3550].text.measuredControls = 2;

    auto& generator = table[kinds::trioGenerator203].text;
    generator.measuredValue = &generatorMeasuredDial;
    generator.showsGeneratorFrequency = &controlIs<positions::generator_203::parameter::dial>;
    // The Visualizer's inputs are its probes: they carry no hint.
    table[kinds::visualizer].panel.socketHints = PanelFace::SocketHints::outputsOnly;
}
} // namespace tessivane
