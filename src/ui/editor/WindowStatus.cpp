/*
 * Turns document values into the short texts of the bars and checks a loaded patch for two
 * problems worth a warning. The functions keep no state and only read what they are given;
 * presetLoadWarnings joins the results of the two private checks below.
 */
#include "ui/editor/WindowStatus.h"

#include "catalogue/Kinds.h"
#include "model/ModuleGeometry.h"
#include "model/SampleModules.h"

#include <algorithm>
#include <cmath>

namespace tessivane::editor
{
juce::String voicesText (int voices)
{
    return voices == 1 ? juce::String ("Voices: Mono") : "Voices: Poly " + juce::String (voices);
}

juce::String zoomText (float zoom)
{
    // Rounds rather than truncates: 0.667 gives 66.7 and shows as "67%".
    return juce::String ((int)std::lround (zoom * 100.0f)) + "%";
}

namespace
{
constexpr float groupPadding = 24.0f;
constexpr float groupTitleHeight = 24.0f;
constexpr float containmentTolerance = 0.01f;

// Stops at the first module that sticks out, since the warning does not say which one. Empty
// groups and member ids without a module in the patch are skipped.
bool hasModuleOutsideItsGroup (const Patch& patch)
{
    for (const auto& group : patch.groups)
    {
        if (group.members.empty())
            continue;
        const float title = group.title.isNotEmpty() ? groupTitleHeight : 0.0f;
        const float left = group.x + groupPadding;
        const float top = group.y + groupPadding + title;
        // A group at x 100 and 300 wide has its inner area from 124 to 376. With a title and a
        // height of 200, the inner height is 200 - 48 - 24 = 128. Sizes below the padding clamp to
        // 0 instead of turning negative.
        const float width = std::max (group.width - 2 * groupPadding, 0.0f);
        const float height = std::max (std::max (group.height - 2 * groupPadding, 0.0f) - title, 0.0f);
        for (const auto memberId : group.members)
        {
            const auto module = std::find_if (patch.modules.begin(), patch.modules.end(),
                                              [memberId] (const Module& m) { return m.id == memberId; });
            if (module == patch.modules.end())
                continue;
            const auto size = moduleBoxSize (*module);
            const float scale = faceScale (module->kind);
            // The box size is multiplied by the kind's face scale before comparing; the tolerance
            // keeps float rounding at an edge from counting as outside.
            if (module->x < left - containmentTolerance || module->y < top - containmentTolerance ||
                module->x + size.width * scale > left + width + containmentTolerance ||
                module->y + size.height * scale > top + height + containmentTolerance)
                return true;
        }
    }
    return false;
}

int unavailableSamples (const Patch& patch)
{
    return (int)std::count_if (patch.modules.begin(), patch.modules.end(),
                               [] (const Module& module) {
                                   return isSampleModuleKind (module.kind) && module.samplePath.isNotEmpty() &&
                                          module.sampleData == nullptr;
                               });
}
} // namespace

juce::String presetLoadWarnings (const DocumentState& state)
{
    juce::StringArray lines;
    if (hasModuleOutsideItsGroup (state.patch))
        lines.add ("A module is outside its group panel.");
    const int missing = unavailableSamples (state.patch);
    if (missing == 1)
        lines.add ("A sample is unavailable. Use Load in the affected module to find it.");
    else if (missing > 1)
        lines.add ("Some samples are unavailable. Use Load in the affected modules to find them.");
    return lines.joinIntoString ("\n");
}
} // namespace tessivane::editor
