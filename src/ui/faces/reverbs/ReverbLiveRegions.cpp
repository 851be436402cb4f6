#include "ui/faces/reverbs/ReverbLiveRegions.h"

#include "canvasgeometry/LiveModuleFacts.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
namespace
{
bool carriesCable (std::uint32_t connectedInputs, int input) noexcept
{
    return ((connectedInputs >> input) & 1u) != 0;
}

// The Hall Reverb's face moves while a cable brings its mix in.
bool hallReverbAnimated (const Module&, std::uint32_t connectedInputs, const LiveModuleFacts& live)
{
    return live.filled && carriesCable (connectedInputs, positions::hall_reverb::input::mix);
}

// The Spring Reverb's springs move while cables drive their dispersion or damping, or while one rings.
bool springReverbAnimated (const Module& module, std::uint32_t connectedInputs, const LiveModuleFacts& live)
{
    namespace input = positions::spring_reverb::input;
    if (carriesCable (connectedInputs, input::dispersion) || carriesCable (connectedInputs, input::damping))
        return true;
    if (!live.filled)
        return false;
    const auto springs = module.parameters[positions::spring_reverb::parameter::springs];
    const auto voices = std::isfinite (springs) ? juce::jlimit (1, 6, juce::roundToInt (springs)) : 1;
    for (int voice = 0; voice < voices; ++voice)
        if (live.voiceLevels[(size_t)voice] != 0.0f)
            return true;
    return false;
}

// An open, enabled Hall Reverb shows whether it is frozen.
bool hallReverbFrozen (const Module& module, std::uint32_t connectedInputs, const LiveModuleFacts& live)
{
    return module.parameters[positions::hall_reverb::parameter::direction] > 0.5f ||
           (live.filled && live.hold > 0.5f && carriesCable (connectedInputs, positions::hall_reverb::input::reverse));
}
} // namespace

void addReverbLiveRegions (FaceLiveRegionsTable& table) noexcept
{
    // The Hall Reverb adds no live regions for its modulated controls.
    table[kinds::hallReverb].modulatedControls = false;
    table[kinds::hallReverb].animated = &hallReverbAnimated;
    table[kinds::hallReverb].frozen = &hallReverbFrozen;
    table[kinds::springReverb].animated = &springReverbAnimated;
}
} // namespace tessivane
