/*
 * Answers how many cells a module has, which counts its kind allows and how large it would become,
 * drawing on two sources: sized mixer kinds are read from their input count and channel limits,
 * and other kinds from the optional hooks of their expansion face. A hook left null falls through
 * to a default. Nothing is stored here, and the cell hit test walks the same rectangles that
 * expansionCellBounds hands out.
 */
#include "canvasgeometry/Expansion.h"

#include "catalogue/KindTraits.h"
#include "catalogue/ModuleSize.h"
#include "faces/FaceControls.h"
#include "model/KindRoles.h"
#include "model/MixerShapes.h"
#include "model/ModuleGeometry.h"

#include <array>

namespace tessivane
{
namespace
{
// The spans handed to callers point into this table, so it must outlive them all.
constexpr std::array<int, 16> runOfCounts{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// The run of counts from `first` to `last` inside the table of 1 to 16.
std::span<const int> countsFrom (int first, int last) noexcept
{
    // A count sits at its index plus 1: 3 to 8 starts at index 2 and takes 6 entries. Needs 1 <=
    // first <= last <= 16, as subspan does not check its range.
    return std::span<const int> (runOfCounts).subspan ((size_t)(first - 1), (size_t)(last - first + 1));
}

const ExpansionFace& expansionFaceOf (Kind kind) noexcept
{
    return controlFaceOf (kind).expansion;
}
} // namespace

int expansionCount (const Module& module) noexcept
{
    const auto kind = module.kind;
    if (isSizedMixerKind (kind))
        return moduleInputCount (module);
    if (const auto own = expansionFaceOf (kind).count)
        return own (module);
    return 0;
}

std::span<const int> expansionSteps (Kind kind) noexcept
{
    if (isSizedMixerKind (kind))
    {
        const auto limits = channelLimits (kind);
        return countsFrom (limits.minimum, limits.maximum);
    }
    return expansionFaceOf (kind).steps;
}

int expansionDefaultCount (Kind kind) noexcept
{
    if (const auto own = expansionFaceOf (kind).defaultCount; own > 0)
        return own;
    return channelLimits (kind).minimum;
}

juce::String expansionCountText (Kind kind, int count)
{
    const auto number = juce::String (count);
    if (kindTraits (kind).channelMixer)
        return number + " channels";
    if (isSizedMixerKind (kind))
        return number + " inputs";
    if (const auto own = expansionFaceOf (kind).countText)
        return own (count);

    // Four cells read 2 × 2; other counts use four columns, so 8 gives 4 × 2 and 16 gives 4 × 4.
    const auto columns = count == 4 ? 2 : 4;
    const auto rows = count == 4 ? count / 2 : count / 4;
    return juce::String (columns) + juce::String (juce::CharPointer_UTF8 (" \xc3\x97 ")) + juce::String (rows);
}

juce::Point<float> expansionPreviewSize (Kind kind, int count) noexcept
{
    if (const auto own = expansionFaceOf (kind).previewSize)
        return own (kind, count);
    // Outside the channel mixers a strip is 96 wide beside 156 of fixed width, so 5 inputs give
    // 636.
    const auto height = (float)moduleSize (kind).second;
    const auto strip = kindTraits (kind).channelMixer ? mixerChannelWidth (kind) : 96.0f;
    return {strip * (float)count + 156.0f, height};
}

juce::Rectangle<float> expansionCellBounds (Kind kind, int cell, int count) noexcept
{
    const auto own = expansionFaceOf (kind).cell;
    if (cell < 0 || own == nullptr)
        return {};
    return own (kind, cell, count);
}

int expansionCellAt (Kind kind, int count, juce::Point<float> local) noexcept
{
    const auto own = expansionFaceOf (kind).cellCount;
    const auto cells = own != nullptr ? own (count) : 0;
    for (int cell = 0; cell < cells; ++cell)
        if (expansionCellBounds (kind, cell, count).contains (local))
            return cell;
    return -1;
}
} // namespace tessivane
