/*
 * Answers how many channels, inputs, pads or buttons a module has, which counts its kind can take,
 * how large it would be at a given count and where its cells lie. Sized mixers and gate buttons
 * carry their count in the module, while for pads the count is part of the kind, so changing it
 * means another kind. Cell hit testing goes through the same bounds function that places the
 * cells.
 */
#include "canvas/geometry/Expansion.h"
#include "catalogue/Kinds.h"

#include "catalogue/ModuleSize.h"
#include "model/KindRoles.h"
#include "model/MixerShapes.h"
#include "model/ModuleGeometry.h"

#include <array>

namespace tessivane
{
namespace
{
constexpr std::array<int, 3> padCounts{4, 8, 16};
// The spans handed out by expansionSteps point into these tables, which have static storage and so
// outlive the call.
constexpr std::array<int, 16> runOfCounts{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// The run of counts from `first` to `last` inside the table of 1 to 16.
std::span<const int> countsFrom (int first, int last) noexcept
{
    // Needs 1 <= first <= last <= 16, since subspan does not check its bounds. For 2 to 5 it skips
    // one entry and takes four.
    return std::span<const int> (runOfCounts).subspan ((size_t)(first - 1), (size_t)(last - first + 1));
}

int padCountOf (Kind kind) noexcept
{
    // Anything other than the two smaller pad kinds counts as 16, so callers test isPadKind first.
    return kind == kinds::pads4 ? 4 : kind == kinds::pads8 ? 8 : 16;
}

int padColumnsOf (Kind kind) noexcept
{
    return kind == kinds::pads4 ? 2 : 4;
}

// Pad and gate-button cells are square: 110 pads 118 apart, 88 buttons 100 apart.
constexpr float padSide = 110.0f;
constexpr float padPitch = 118.0f;
constexpr float cellTop = 56.0f;
} // namespace

int expansionCount (const Module& module) noexcept
{
    const auto kind = module.kind;
    if (isSizedMixerKind (kind))
        return moduleInputCount (module);
    if (isPadKind (kind))
        return padCountOf (kind);
    if (kind == kinds::gateButtons)
        return module.buttons;
    return 0;
}

std::span<const int> expansionSteps (Kind kind) noexcept
{
    if (isSizedMixerKind (kind))
    {
        const auto limits = channelLimits (kind);
        return countsFrom (limits.minimum, limits.maximum);
    }
    if (isPadKind (kind))
        return padCounts;
    if (kind == kinds::gateButtons)
        return countsFrom (1, 8);
    return {};
}

int expansionDefaultCount (Kind kind) noexcept
{
    if (isPadKind (kind))
        return padCountOf (kind);
    if (kind == kinds::gateButtons)
        return 4;
    // Every remaining kind ends up here, without a test that it is a sized mixer.
    return channelLimits (kind).minimum;
}

juce::String expansionCountText (Kind kind, int count)
{
    const auto number = juce::String (count);
    // Tested ahead of the sized mixers so that a kind belonging to both groups reads as channels.
    if (isChannelMixerKind (kind))
        return number + " channels";
    if (isSizedMixerKind (kind))
        return number + " inputs";
    if (kind == kinds::gateButtons)
        return number + (count == 1 ? " button" : " buttons");

    // What is left is treated as pads, written columns by rows: 4 gives 2 × 2, 8 gives 4 × 2 and
    // 16 gives 4 × 4. The sign is spelled as UTF-8 bytes, hence the explicit pointer type.
    const auto columns = count == 4 ? 2 : 4;
    const auto rows = count == 4 ? count / 2 : count / 4;
    return juce::String (columns) + juce::String (juce::CharPointer_UTF8 (" \xc3\x97 ")) + juce::String (rows);
}

juce::Point<float> expansionPreviewSize (Kind kind, int count) noexcept
{
    if (isPadKind (kind))
    {
        const auto [width, height] = moduleSize (count == 4 ? kinds::pads4 : count == 8 ? kinds::pads8 : kinds::pads);
        return {(float)width, (float)height};
    }

    const auto height = (float)moduleSize (kind).second;
    if (kind == kinds::sequentialSwitch)
        return {48.0f * (float)juce::jlimit (4, 16, count) + 320.0f, height};
    // A single button would give 132, so it gets the minimum of 176 instead; two buttons give 232.
    if (kind == kinds::gateButtons)
        return {100 * count >= 145 ? 100.0f * (float)count + 32.0f : 176.0f, height};
    if (kind == kinds::passiveMixer)
        return {48.0f * (float)juce::jlimit (2, 16, count) + 176.0f, height};

    const auto strip = isChannelMixerKind (kind) ? mixerChannelWidth (kind) : 96.0f;
    return {strip * (float)count + 156.0f, height};
}

juce::Rectangle<float> expansionCellBounds (Kind kind, int cell, int count) noexcept
{
    if (cell < 0)
        return {};
    if (kind == kinds::gateButtons)
    {
        if (cell >= count)
            return {};
        // Centres the buttons in the width from expansionPreviewSize, and must change with it. One
        // button has a margin of 38 and spans 44 to 132 of 176; two have a margin of 16 and end 22
        // short of 232.
        const auto margin = ((float)std::max (100 * count, 144) - 100.0f * (float)count + 32.0f) / 2.0f;
        return {margin + 100.0f * (float)cell + 6.0f, cellTop, 88.0f, 88.0f};
    }
    if (!isPadKind (kind) || cell >= padCountOf (kind))
        return {};

    const auto columns = padColumnsOf (kind);
    const auto catalogueWidth = (float)moduleSize (kind).first;
    // Centres the grid in the catalogue width. Cells run row by row: cell 5 of the eight pads is
    // column 1, row 1, at left + 118 and y 174.
    const auto left = (catalogueWidth - ((float)(columns - 1) * padPitch + padSide)) / 2.0f;
    return {left + padPitch * (float)(cell % columns), cellTop + padPitch * (float)(cell / columns), padSide, padSide};
}

int expansionCellAt (Kind kind, int count, juce::Point<float> local) noexcept
{
    // For pads the kind decides and the passed count is ignored. A point in the gaps between cells
    // finds nothing.
    const auto cells = kind == kinds::gateButtons ? count : isPadKind (kind) ? padCountOf (kind) : 0;
    for (int cell = 0; cell < cells; ++cell)
        if (expansionCellBounds (kind, cell, count).contains (local))
            return cell;
    return -1;
}
} // namespace tessivane
