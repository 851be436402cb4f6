/*
 * Computes where a panel's buttons, displays and trim handles lie, in module coordinates, and
 * tests points against those same rectangles. What a kind offers comes from the flags and hooks of
 * its panel face. A button the kind lacks yields an empty rectangle, which contains no point, so
 * the hit tests built on it simply miss. Parts placed from the right edge use either the catalogue
 * width, which depends on the kind alone, or the display size, which can follow a Host's plug-in
 * editor.
 */
#include "canvasgeometry/PanelGeometry.h"

#include "base/Rounding.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/DisplayAreas.h"
#include "catalogue/KindTraits.h"
#include "catalogue/ModuleSize.h"
#include "faces/FaceControls.h"
#include "model/SampleData.h"
#include "model/SampleModules.h"

#include <bit>
#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
Rect headerButton (float x) noexcept
{
    return {x, headerButtonTop, headerButtonWidth, headerButtonHeight};
}

const PanelFace& panelFaceOf (Kind kind) noexcept
{
    return controlFaceOf (kind).panel;
}

// The text size buttons keep their place relative to the panel's right edge.
float textSizeButtonsRight (const Module& module)
{
    // A module at its catalogue width gives 330, and one stored 100 wider gives 430, so the
    // buttons move with the edge.
    return moduleBoxSize (module).width - catalogueWidth (module.kind) + 330.0f;
}

constexpr float snapshotRowTop = 51.0f;
constexpr float snapshotRowHeight = 34.0f;
constexpr float snapshotRowLeft = 16.0f;
constexpr float snapshotRowWidth = 284.0f;

// The sample areas (module coordinates): the two lanes of the sample display.
const Rect granularUpperDisplay = initSampleDisplayRects()[2];
const Rect granularLowerDisplay = initSampleDisplayRects()[5];

// The trim flags of the sample display: 12 x 14 flags on a 396-unit strip starting at x = 26.
constexpr float trimLeft = 26.0f;
// A trim position from 0 to 1 maps to 26 + 396 x position, so 0.5 lies at x = 224.
constexpr float trimSpan = 396.0f;
constexpr float trimFlagWidth = 12.0f;
constexpr float trimFlagHeight = 14.0f;
constexpr float trimTop = 85.0f;
// A lowered flag ends exactly at the bottom of the trim area: 181 + 14 = 195.
constexpr float trimLowerFlagTop = 181.0f;
constexpr float trimBottom = 195.0f;
} // namespace

float catalogueWidth (Kind kind) noexcept
{
    return (float)moduleSize (kind).first;
}

Rect helpButtonBounds (const Module& module, const HostPluginFacts* plugins)
{
    const auto kind = module.kind;
    // A kind without a help page has no help button.
    if (panelFaceOf (kind).noHelpButton)
        return {};

    // Left of the rightmost-but-one header button, 2 apart.
    auto neighbour = padNoteButtonBoundsForKind (kind);
    if (neighbour.isEmpty() && !module.minimized)
        neighbour = randomiseButtonBounds (kind);
    // Reached when the kind has neither button, and also on a minimised panel, where the dice is
    // passed over.
    if (neighbour.isEmpty())
        neighbour = headerButton (moduleDisplaySize (module, plugins).width - 80.0f);
    return neighbour.translated (-(neighbour.getWidth() + 2.0f), 0.0f);
}

Rect textSizeButtonBounds (const Module& module, bool increase)
{
    if (!panelFaceOf (module.kind).textSizeButtons || module.minimized)
        return {};
    return headerButton (textSizeButtonsRight (module) - (increase ? 26.0f : 52.0f));
}

int textSizeButtonAt (const Module& module, juce::Point<float> local)
{
    // The result is a signed step, not a button index: -2 for the left button, 2 for the right and
    // 0 for neither.
    if (textSizeButtonBounds (module, false).contains (local))
        return -2;
    if (textSizeButtonBounds (module, true).contains (local))
        return 2;
    return 0;
}

juce::Point<float> viewToggleButtonPosition (const Module& module, const HostPluginFacts* plugins)
{
    // With 54 the toggle takes the place of the bypass button; with 80 it sits one button pitch of
    // 26 to its left.
    const auto offset = panelFaceOf (module.kind).viewToggleAtBypass ? 54.0f : 80.0f;
    return {moduleDisplaySize (module, plugins).width - offset, headerButtonTop};
}

juce::Point<float> bypassButtonPosition (const Module& module, const HostPluginFacts* plugins)
{
    return {moduleDisplaySize (module, plugins).width - 54.0f, headerButtonTop};
}

Rect padNoteButtonBoundsForKind (Kind kind) noexcept
{
    return kindTraits (kind).pads ? headerButton (catalogueWidth (kind) - 120.0f) : Rect();
}

std::optional<Rect> helpButtonHit (const Module& module, juce::Point<float> local, const HostPluginFacts* plugins)
{
    // The band test comes first, so most points on the panel are refused before the button chain
    // is worked out.
    if (!(local.y >= 0.0f && local.y < headerBandHeight))
        return std::nullopt;
    const auto button = helpButtonBounds (module, plugins);
    if (!button.contains (local))
        return std::nullopt;
    return button;
}

Rect randomiseButtonBounds (Kind kind) noexcept
{
    if (!panelFaceOf (kind).headerDice)
        return {};
    return headerButton (catalogueWidth (kind) - 80.0f - 26.0f);
}

Rect sequencerRandomiseButtonBounds (Kind kind) noexcept
{
    if (!panelFaceOf (kind).transportRandomise)
        return {};
    return {catalogueWidth (kind) - 84.0f - 12.0f, 46.0f, 84.0f, 40.0f};
}

std::optional<juce::Point<float>> transportStripOrigin (Kind kind) noexcept
{
    if (const auto origin = panelFaceOf (kind).transportOrigin)
        return origin (catalogueWidth (kind));
    return std::nullopt;
}

Rect resetButtonBounds (Kind kind) noexcept
{
    const auto base = transportStripOrigin (kind);
    if (!base)
        return {};
    // Leaves room for an 84-wide control at the strip's origin and a gap of 8, so an origin at x =
    // 16 puts this button at 108.
    return {base->x + 84.0f + 8.0f, base->y, 44.0f, 40.0f};
}

Rect snapshotsButtonBounds() noexcept
{
    return {72.0f, 53.0f, 172.0f, 30.0f};
}

bool snapshotsButtonHit (const Module& module, juce::Point<float> local) noexcept
{
    // The button lies within the first snapshot row, so it must answer only while the module has
    // no snapshot slots.
    if (!panelFaceOf (module.kind).snapshotsButton || module.minimized || module.bypassed ||
        module.snapshotSlotCount != 0)
        return false;
    return snapshotsButtonBounds().contains (local);
}

Rect snapshotRowBounds (int row) noexcept
{
    return {snapshotRowLeft, snapshotRowTop + snapshotRowHeight * (float)row, snapshotRowWidth, snapshotRowHeight};
}

std::optional<std::pair<int, Rect>> snapshotRowAt (std::uint64_t usedSlots, int count,
                                                   juce::Point<float> local) noexcept
{
    // Points above the list must be refused before the division: y = 50 would give -1 / 34, which
    // the cast cuts to row 0.
    if (count <= 0 || local.x < snapshotRowLeft || local.y < snapshotRowTop ||
        local.x >= snapshotRowLeft + snapshotRowWidth)
        return std::nullopt;
    const auto end = snapshotRowTop + snapshotRowHeight * (float)std::max (count, 1);
    if (local.y >= end)
        return std::nullopt;

    // Rows are 34 high from y = 51, so y = 120 gives 69 / 34 and lands in row 2.
    const auto row = (int)((local.y - snapshotRowTop) / snapshotRowHeight);
    // There may be fewer used slots than rows. Without this test the mask could run empty below
    // and yield slot 64.
    if (row >= std::popcount (usedSlots))
        return std::nullopt;
    // Rows list the used slots in ascending order. With slots 1, 2 and 4 in use (binary 10110),
    // row 1 drops slot 1 and then finds slot 2 as the lowest bit left.
    auto remaining = usedSlots;
    for (int skipped = 0; skipped < row; ++skipped)
        remaining &= remaining - 1; // drop the lowest set slot
    const auto slot = std::countr_zero (remaining);
    return std::pair{slot, snapshotRowBounds (row)};
}

Rect moduleContentBounds (const Module& module, const HostPluginFacts* plugins)
{
    const auto size = moduleDisplaySize (module, plugins);
    // The 63 is the top of 43 plus a margin of 20 below. On a panel 50 high the top moves up to 30
    // and the height stops at 0.
    return {12.0f, std::min (size.height - 20.0f, 43.0f), std::max (0.0f, size.width - 24.0f),
            std::max (0.0f, size.height - 63.0f)};
}

Rect displayBounds (const Module& module) noexcept
{
    // A kind that sizes its display from its own stored size places it itself.
    if (const auto own = panelFaceOf (module.kind).display)
        return own (module);
    return displayBoundsForKind (module.kind, moduleInputCount (module), module.buttons);
}

juce::Point<float> parametricEqHandlePosition (const Module& module, int band) noexcept
{
    // Each band owns three parameters in a row, frequency first and gain second, so band 2 starts
    // at index 6. A band outside 0 to 3 is clamped to the nearest one.
    const auto index = (size_t)juce::jlimit (0, 3, band) * 3;
    // A frequency that is not a positive number sits at the low edge rather than off the face.
    const auto frequency = module.parameters[index];
    const auto hertz = std::isfinite (frequency) && frequency > 0.0f ? (double)frequency : 20.0;
    const auto gain = std::isfinite (module.parameters[index + 1]) ? module.parameters[index + 1] : 0.0f;
    // Three decades from 20 Hz to 20 kHz span 996 units: 200 Hz is a third of the way and gives
    // 332 + 54 = 386. Frequencies beyond that range are not clamped.
    const auto x = (float)(std::log10 (hertz / 20.0) / 3.0) * 996.0f + 54.0f;
    // Gain 0 lies at y = 226 and positive gain moves up: 12 gives 226 - 67 = 159.
    const auto y = gain * -268.0f / 48.0f + 226.0f;
    // The result lies 8 left of and 8 above the plotted point.
    return {x - 8.0f, y - 8.0f};
}

Rect hostButtonBounds (const Module& module, int button, const HostPluginFacts* plugins)
{
    const auto size = moduleDisplaySize (module, plugins);
    // Three equal buttons fill the width between margins of 16. A panel 704 wide gives 224 each,
    // starting at 16, 240 and 464.
    const auto width = (size.width - 32.0f) / 3.0f;
    return {16.0f + (float)button * width, size.height - 134.0f, width, 24.0f};
}

int hostButtonAt (const Module& module, juce::Point<float> local, const HostPluginFacts* plugins)
{
    for (int button = 0; button < 3; ++button)
        if (hostButtonBounds (module, button, plugins).contains (local))
            return button;
    return -1;
}

std::pair<Rect, Rect> sampleDisplayRects() noexcept
{
    return {granularUpperDisplay, granularLowerDisplay};
}

Rect sampleDisplayRectAt (juce::Point<float> local) noexcept
{
    if (granularUpperDisplay.contains (local))
        return granularUpperDisplay;
    if (granularLowerDisplay.contains (local))
        return granularLowerDisplay;
    return {};
}

Rect drumButtonBounds (Kind kind, int button) noexcept
{
    const auto display = displayBoundsForKind (kind, 2, 4);
    const auto width = std::min (display.getWidth(), 104.0f);
    // The column hugs the display's right edge and is at most 104 wide. Without a hook, every
    // button index gets the whole column.
    const Rect column{display.getRight() - width, display.getY(), width, display.getHeight()};
    if (const auto own = panelFaceOf (kind).drumButton)
        return own (column, button);
    return column;
}

// Returns 3 for the start handle, 4 for the end handle and -1 for none. Flags are tested before
// the lines, and the start flag before the end flag, so the order of the tests decides who wins an
// overlap.
int trimHandleAt (juce::Point<float> local, float start, float end) noexcept
{
    // An end before the start is drawn at the start, and found there.
    end = std::max (end, start);
    const auto s = (float)roundHalfEven ((double)(start * trimSpan + trimLeft));
    const auto e = (float)roundHalfEven ((double)(end * trimSpan + trimLeft));
    const auto maxFlag = trimLeft + trimSpan - trimFlagWidth;

    // The start flag extends right from its line and the end flag left from its own; both are held
    // inside the strip, so a start at 1 has its flag at 410, not 422.
    const auto startFlag = s < trimLeft ? trimLeft : std::min (maxFlag, s);
    if (local.x >= startFlag && local.x < startFlag + trimFlagWidth && local.y >= trimTop &&
        local.y < trimTop + trimFlagHeight)
        return 3;

    // The end flag drops below the start flag when the two would collide.
    const auto endFlag = juce::jlimit (trimLeft, maxFlag, e - trimFlagWidth);
    // Closer than two flag widths, the flags could overlap. Start 0.5 and end 0.53 round to 224
    // and 236, only 12 apart, so the end flag drops to y = 181.
    const auto endTop = std::abs (e - s) < 24.0f ? trimLowerFlagTop : trimTop;
    if (local.x >= endFlag && local.x < endFlag + trimFlagWidth && local.y >= endTop &&
        local.y < endTop + trimFlagHeight)
        return 4;

    if (!(local.y >= trimTop && local.y < trimBottom))
        return -1;
    const auto inStartLine = local.x >= s - 6.0f && local.x < s + 6.0f;
    const auto inEndLine = local.x >= e - 6.0f && local.x < e + 6.0f;
    // Where both grab zones cover the point, the height decides, so each handle stays reachable
    // even when the lines coincide. The split at 140 is halfway between 85 and 195.
    if (inStartLine && inEndLine)
        return local.y < 140.0f ? 3 : 4;
    if (inStartLine)
        return 3;
    if (inEndLine)
        return 4;
    return -1;
}

Rect sampleFileAreaAt (const Module& module, juce::Point<float> local) noexcept
{
    const auto kind = module.kind;
    if (!kindTraits (kind).sampleFile || module.bypassed || module.minimized)
        return {};

    const auto& face = panelFaceOf (kind);
    const auto loaded = module.sampleData != nullptr;
    const auto hasPath = module.samplePath.isNotEmpty();
    // Tested before the larger areas, so the button keeps its own rectangle wherever they overlap.
    if (face.loadButtonBeforeFile || loaded || hasPath)
    {
        const auto display = displayBoundsForKind (kind, 2, 4);
        const auto available = std::max (display.getWidth() - 16.0f, 0.0f);
        const auto width = std::min (available, 94.0f);
        // Right-aligned with a margin of 8: a display 200 wide leaves 184, and the 94-wide button
        // runs from 98 to 192 within it.
        const Rect loadButton{display.getX() + 8.0f + available - width, display.getY() + 6.0f, width, 27.0f};
        if (loadButton.contains (local))
            return loadButton;
    }
    // With neither data nor a path the drop zone settles the answer, hit or miss.
    if (face.emptyDropZone && !loaded && !hasPath)
        return face.emptyDropZone->contains (local) ? *face.emptyDropZone : Rect();
    // A path without data still offers an area to click; a kind that names none uses the upper
    // sample lane.
    if (!loaded && hasPath)
    {
        const auto missing = face.missingFileArea.value_or (granularUpperDisplay);
        if (missing.contains (local))
            return missing;
    }
    return {};
}

Rect patternStepColumn (int step) noexcept
{
    // Columns are 31.5 wide at a pitch of 34.5, which leaves gaps of 3; step 4 starts at 158. The
    // step is not range checked.
    const auto left = 20.0f + 34.5f * (float)step;
    return {left, 121.0f, 31.5f, 175.0f};
}
} // namespace tessivane
