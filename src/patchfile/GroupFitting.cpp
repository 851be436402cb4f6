#include "patchfile/GroupFitting.h"

#include "catalogue/Kinds.h"
#include "catalogue/ModuleSize.h"
#include "model/GroupGeometry.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "patchfile/FileKinds.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tessivane
{
namespace
{
using namespace filekinds;
using Box = juce::Rectangle<float>;

constexpr float standardTitleAllowance = 26.0f;
constexpr float tolerance = 0.01f; // as far as a box may reach past the inner area and still count inside

// Panel sizes that earlier versions laid groups out with; an empty side is the same as now.
struct EarlierPanel
{
    Kind kind;
    std::optional<float> width;
    std::optional<float> height;
};

constexpr std::array<EarlierPanel, 10> earlierPanelsByKind{{
    {kinds::midiIn, std::nullopt, 402.0f},
    {8, 272.0f, 506.0f}, // Echo
    {kinds::euclideanSequencer, 397.44f, std::nullopt},
    {37, std::nullopt, 667.44f}, // hp-3581a
    {38, std::nullopt, 330.0f},  // Slew
    {72, std::nullopt, 514.0f},  // Granular Oscillator
    {kinds::pitchShifter, 448.0f, 330.0f},
    {91, std::nullopt, 266.0f},  // All-Pass Filter
    {97, std::nullopt, 394.0f},  // Granular FX
    {101, std::nullopt, 482.0f}, // Pattern Builder
}};

struct DisplaySize
{
    float width = 0.0f;
    float height = 0.0f;
};

// What changed a member's panel since earlier versions wrote the file, in display units. Later rows
// overwrite earlier ones; heights do not apply to minimised members, except for the Visualizer that
// was stored minimised.
DisplaySize earlierDisplaySize (const Module& module, DisplaySize current, const LegacyMarks& marks, Edition edition)
{
    auto size = current;
    const auto set = [&size, &module] (std::optional<float> width, std::optional<float> height)
    {
        if (width.has_value())
            size.width = *width;
        if (height.has_value() && !module.minimized)
            size.height = *height;
    };
    const auto id = module.id;

    if (marks.minimisedVisualizers.count (id) != 0)
        size.height = 122.0f;

    if (module.kind == kinds::fourBandParametricEq)
    {
        if (marks.parametricEqsWithoutFrequency4.count (id) != 0)
            set (752.0f, 442.0f);
        else if (marks.parametricEqsWithoutBypass1.count (id) != 0)
            set (768.0f, 586.0f);
        else
            set (1040.0f, 586.0f);
    }

    if (marks.mixersWithoutInputs.count (id) != 0)
    {
        // Each mixer kind's own panel size in files that stored no input count.
        switch (module.kind)
        {
            case kinds::advancedMixer:
                set (512.0f, 508.0f);
                break;
            case kinds::stereoAdvancedMixer:
                set (640.0f, 508.0f);
                break;
            case kinds::stereoMixer:
                set (384.0f, 330.0f);
                break;
            case kinds::mixer:
                set (272.0f, 330.0f);
                break;
            default:
                break;
        }
    }

    if (module.kind == kinds::cvMixer)
        set (80.0f * (float)module.extraInputs + 352.0f, 330.0f);

    if (const auto host = marks.hostWidths.find (id); host != marks.hostWidths.end() && host->second < 704.0f)
        set (std::max (host->second, 320.0f), std::nullopt);

    for (const auto& panel : earlierPanelsByKind)
        if (panel.kind == module.kind)
            set (panel.width, panel.height);

    if (marks.audioMultiOutDestinations.count (id) != 0)
        set (448.0f, std::nullopt);
    if (edition == Edition::effect && marks.audioOutputsWithoutMix.count (id) != 0)
        set (272.0f, std::nullopt);
    return size;
}

bool hasArea (Box box) noexcept
{
    return box.getWidth() > 0.0f && box.getHeight() > 0.0f;
}

// A panel whose title band grew: the box without the growth that still lies inside makes the group
// hold the whole box.
void includeGrownTitle (const ModuleGroup& group, const Module& module, Box current, Edition edition, Box& needed)
{
    if (module.minimized)
        return;
    const auto dimensions = modulePanelDimensions (module.kind, edition);
    const auto excess = (float)dimensions.height() - ((float)dimensions.baseHeight + standardTitleAllowance);
    if (!(excess > 0.0f))
        return;

    const auto scale = faceScale (module.kind);
    const auto earlier = current.withHeight (std::max (current.getHeight() - excess * scale, 0.0f));
    if (isInsideGroup (group, earlier) && hasArea (current) && hasArea (needed))
        needed = unionOfBoxes (needed, current);
}
} // namespace

void fitGroupToGrownMembers (ModuleGroup& group, const Patch& patch, const LegacyMarks& marks, Edition edition)
{
    const auto inner = groupInnerArea (group);
    const auto tolerant = inner.expanded (tolerance);
    auto needed = inner;

    for (const auto memberId : group.members)
    {
        const auto* module = findModule (patch, memberId);
        if (module == nullptr)
            continue;

        const auto current = moduleBox (*module);
        includeGrownTitle (group, *module, current, edition, needed);

        const auto earlierSize =
            earlierDisplaySize (*module, {current.getWidth(), current.getHeight()}, marks, edition);
        if (earlierSize.width == current.getWidth() && earlierSize.height == current.getHeight())
            continue;

        const auto earlier = current.withSize (earlierSize.width, earlierSize.height);
        const bool startsInside = current.getX() >= tolerant.getX() && current.getY() >= tolerant.getY();
        const bool sticksOut = current.getRight() > tolerant.getRight() || current.getBottom() > tolerant.getBottom();
        if (startsInside && isInsideGroup (group, earlier) && sticksOut && hasArea (current))
            needed = unionOfBoxes (needed, current);
    }

    if (needed.getRight() > inner.getRight())
        group.width += needed.getRight() - inner.getRight();
    if (needed.getBottom() > inner.getBottom())
        group.height += needed.getBottom() - inner.getBottom();
}
} // namespace tessivane
