#include "model/PatchDocument.h"

#include "catalogue/KindPositions.h"
#include "model/KindRoles.h"
#include "model/MacroTargetRules.h"
#include "model/SampleRegion.h"
#include "model/SocketLookup.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// Random draws land in the middle 80 % of every normalised range.
constexpr float lowestProportion = 0.1f;
constexpr float proportionSpan = 0.8f;
// The framework's float draw can round up to 1; a draw stays below it.
constexpr float highestDraw = 0.99999988f;

bool keepsItsValues (Kind kind) noexcept
{
    // The MIDI input and the audio outputs carry no sound of their own worth randomising, and a random
    // output level could be painfully loud.
    return kind == kinds::midiIn || isAudioOutputKind (kind);
}

bool isSkippedParameter (Kind kind, int index) noexcept
{
    using namespace positions::cv_mixer;
    // The CV Mixer's offset and master would push every mixed control signal off its range.
    return kind == kinds::cvMixer && (index == parameter::offset || index == parameter::master);
}

void randomiseModule (Module& module, juce::Random& random)
{
    const auto& parameters = definitionOf (module).parameters;
    const auto count = std::min ((int)parameters.size(), maxParametersPerModule);

    for (int i = 0; i < count; ++i)
    {
        if (module.locks[(size_t)i] || isSkippedParameter (module.kind, i))
            continue;

        const auto draw = std::min (random.nextFloat(), highestDraw);
        module.parameters[(size_t)i] = parameters[(size_t)i].toPlainValue (lowestProportion + proportionSpan * draw);
    }
}

// Puts a randomised Sample Player's region back in order, moving only what is not locked.
void orderSampleRegion (Module& module)
{
    using namespace sample_region;
    auto& values = module.parameters;
    const auto s = values[start];
    const auto e = values[end];

    if (s <= e)
        values[end] = std::max (s + gap, e);
    else if (module.locks[start])
        values[end] = lowestEnd (s);
    else if (module.locks[end])
    {
        values[start] = highestStart (e);
        values[end] = std::max (values[start] + gap, e);
    }
    else
    {
        // Both were drawn: swapping them keeps both draws.
        values[start] = e;
        values[end] = std::max (e + gap, s);
    }
}
} // namespace

void PatchDocument::randomise()
{
    const juce::ScopedLock sl (lock);
    applyEdit (
        [this] (DocumentState& state)
        {
            auto& patch = state.patch;
            for (auto& module : patch.modules)
                if (!keepsItsValues (module.kind))
                    randomiseModule (module, random);

            for (auto& module : patch.modules)
                if (module.kind == sample_region::kind)
                    orderSampleRegion (module);

            // Single-target macros show where their parameters landed; others keep their positions.
            for (auto& macro : patch.macros)
                refreshSingleTargetMacroInPatch (macro, patch);
        },
        true, 0);
}
} // namespace tessivane
