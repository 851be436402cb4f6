// The Pattern Builder's sixteen step columns: a number, a bipolar bar around the zero line and a value
// box each. Steps beyond the step count are dimmed; the column and value box under the pointer light
// up, so the user sees where a drag or click lands.

#include "canvasgeometry/PanelGeometry.h"
#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/displays/FaceText.h"
#include "ui/faces/sequencing/SequencingDisplays.h"

#include "base/CompactNumber.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
constexpr int stepCount = 16;
constexpr float zeroY = 208.5f;
constexpr float valueScale = 86.5f;
constexpr float valueBoxTop = 300.0f;
constexpr float valueBoxHeight = 18.0f;
const juce::Colour valueBoxFill{0xd1111216};

// The first column whose area holds the point (left and top edges in, right and bottom edges out).
template <typename Area>
int columnAt (juce::Point<float> point, const Area& area) noexcept
{
    for (int step = 0; step < stepCount; ++step)
        if (area (step).contains (point))
            return step;
    return -1;
}

juce::Rectangle<float> valueBox (int step) noexcept
{
    const auto column = patternStepColumn (step);
    return {column.getX(), valueBoxTop, column.getWidth(), valueBoxHeight};
}

void paintPatternContent (const FramedDisplay& d)
{
    paintPatternBuilderDisplay (d.g(), d.module(), d.paint.pointer);
}
} // namespace

int patternStepBarAt (juce::Point<float> point) noexcept
{
    return columnAt (point, patternStepColumn);
}

int patternValueBoxAt (juce::Point<float> point) noexcept
{
    return columnAt (point, valueBox);
}

void paintPatternBuilderDisplay (juce::Graphics& g, const Module& module, juce::Point<float> pointer)
{
    const auto colour = accentOf (kinds::pattern);
    const int steps = roundHalfEven (module.parameters[positions::pattern::parameter::length]);
    const int hoveredBar = patternStepBarAt (pointer);
    const int hoveredBox = patternValueBoxAt (pointer);
    for (int i = 0; i < stepCount; ++i)
    {
        const auto column = patternStepColumn (i);
        const auto cx = column.getX(), width = column.getWidth();
        if (!g.clipRegionIntersects (juce::Rectangle<float> (std::floor (cx - 1.0f), 105.0f, width + 2.0f, 214.0f)
                                         .getSmallestIntegerContainer()))
            continue;
        const bool active = i < steps;
        const bool hovered = hoveredBar == i;
        const auto value = module.parameters[(size_t)(positions::pattern::parameter::step1 + i)];
        const auto valueY = zeroY - valueScale * value;

        g.setColour (withAlphaByte (colour, hovered ? 0x29 : active ? 0x17 : 0x08));
        g.fillRoundedRectangle (column, 3.0f);
        g.setColour (withAlphaByte (colour, active ? 0x3b : 0x1a));
        g.fillRect (cx, 208.0f, width, 1.0f);
        g.setColour (withAlphaByte (colour, active ? 0x61 : 0x24));
        g.fillRect (cx + 2.0f, std::min (zeroY, valueY), 27.5f, std::abs (valueY - zeroY));
        g.setColour (withAlphaByte (colour, hovered ? 0xff : active ? 0xd9 : 0x52));
        g.fillRect (cx + 2.0f, valueY - 1.0f, 27.5f, 2.0f);
        drawFaceText (g, juce::String (i + 1), active ? colours::secondary : colours::dim, juce::Justification::centred,
                      false, 12.6f, {cx, 106.0f, width, 13.0f});

        const auto box = valueBox (i);
        g.setColour (valueBoxFill);
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (withAlphaByte (juce::Colours::white, hoveredBox == i ? 0x94 : 0x3d));
        g.drawRoundedRectangle (cx + 0.5f, valueBoxTop + 0.5f, width - 1.0f, valueBoxHeight - 1.0f, 4.0f, 1.0f);
        drawFaceText (g, formatCompactNumber ((double)value), active ? colours::light : colours::secondary,
                      juce::Justification::centred, false, 11.9f, {cx + 1.5f, valueBoxTop, 28.5f, valueBoxHeight});
    }
}

void paintPatternBuilderKindDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintPatternContent);
}
void patternLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The columns of the step that stopped and of the step that lit.
    const auto steps = live_areas::litSteps (change);
    if (steps.before != steps.now)
        for (const int step : {steps.before, steps.now})
            if (step >= 0)
                areas.add (patternStepColumn (step));
}
} // namespace tessivane
