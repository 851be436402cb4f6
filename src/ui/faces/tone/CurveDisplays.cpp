// Two static curve pictures: the all-pass filter's wave packets smeared in phase through its stages,
// and the CV shaper's transfer curve on its square-ruled graph.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/facekit/CurveHelpers.h"
#include "ui/faces/tone/ToneDisplays.h"

#include "base/CompactNumber.h"
#include "catalogue/CvShaperCurve.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
namespace all_pass
{
// Heights inside the picture are worked out on a scale of 145 units and then stretched to the real
// area, so the rows keep their proportions at any size.
constexpr int rows = 9, middleRow = 4, segments = 48;
constexpr float units = 145.0f;
// The stroked rows' alphas, from the outermost to the one beside the middle.
constexpr int rowAlphas[] = {0x73, 0x95, 0xb2, 0xc5};
} // namespace all_pass

// Both the frame and gridPlotArea take this one style, which keeps the packets inside the plot
// that the frame draws.
constexpr FrameStyle allPassFrame{false, true, FrameGrid::standard};

void paintAllPassContent (const FramedDisplay& d)
{
    const auto shown = allPassShownValues (d.paint);
    paintAllPassPackets (d.g(), d.accent, gridPlotArea (d.paint.area, allPassFrame), shown.timeNorm, shown.coefficient);
}

const juce::Colour cvShaperInk{0xffa2aab3};
constexpr float plotLeft = 48.0f, plotTop = 66.0f;

// Text stays on one line and may be squeezed to three quarters of its width before it is
// shortened. The box is grown to whole pixels because drawFittedText takes integers.
void drawCvShaperText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box,
                       juce::Justification justification)
{
    g.drawFittedText (text, box.getSmallestIntegerContainer(), justification, 1, 0.75f);
}
} // namespace

// Keeps the packet off both edges: a normalised time of 0 centres it at 0.23 of the width, and 1
// at 0.80.
float allPassPacketCentre (float timeNorm) noexcept
{
    return 0.23f + 0.57f * timeNorm;
}

// Builds one path per row across the width, then strokes the outer rows and fills the middle one.
// Time moves the packet sideways; the coefficient sets its height and shifts its phase.
void paintAllPassPackets (juce::Graphics& g, juce::Colour colour, juce::Rectangle<float> area, float timeNorm,
                          float coefficient)
{
    namespace a = all_pass;
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const auto centre = allPassPacketCentre (timeNorm);
    // The packet never goes flat: a coefficient of 0 still gives 10.15 units, and 1 or -1 gives
    // 29. The sign is dropped here and shows only in the phase below.
    const auto height = (0.35f + 0.65f * std::abs (coefficient)) * 29.0f;
    const auto globalPhase = 1.9f * coefficient;
    const auto rest = [] (int row) { return 33.0f + 9.75f * (float)row; };

    std::array<juce::Path, a::rows> paths;
    for (int row = 0; row < a::rows; ++row)
        paths[(size_t)row].startNewSubPath (x, y + rest (row) * h / a::units);
    // Starts at 1 because point 0 was already laid on the rest line, where the envelope is zero.
    for (int i = 1; i <= a::segments; ++i)
    {
        const auto v = (float)i / (float)a::segments;
        // The envelope's max with zero matters at the last point: the sine of a float pi can come
        // out just below zero, and a negative base with the power 1.4 would give NaN and spoil the
        // path.
        const auto offset = v - centre;
        // Every row fades to its rest line at both ends, wherever the packet is.
        const auto envelope = -std::pow (std::max (std::sin (juce::MathConstants<float>::pi * v), 0.0f), 1.4f) *
                              height * std::exp (-offset * offset / 0.055f);
        for (int row = 0; row < a::rows; ++row)
        {
            // Each row lags its neighbour by 0.3625 radians, which fans the rows out. The envelope
            // is negative, so a positive sine raises the line on screen.
            const auto swing = envelope * std::sin (9.0f * offset + 0.3625f * (float)row + globalPhase);
            paths[(size_t)row].lineTo (x + v * w, y + (rest (row) + swing) * h / a::units);
        }
    }

    const juce::PathStrokeType stroke (1.25f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    for (int row = 0; row < a::rows; ++row)
    {
        if (row == a::middleRow)
        {
            // Rows are painted from top to bottom, so the rows below the middle are stroked over
            // this fill.
            fillAreaUnderCurve (g, paths[(size_t)row], colour, area, y + h / 2.0f, 1.8f);
            continue;
        }
        // Distance 4 picks entry 0, the faintest, and distance 1 picks entry 3. The middle row
        // would index past the end, which the continue above prevents.
        const auto distance = std::abs (row - a::middleRow);
        g.setColour (withAlphaByte (colour, a::rowAlphas[a::middleRow - distance]));
        g.strokePath (paths[(size_t)row], stroke);
    }
}

// Time is normalised through the parameter's own definition, as allPassPacketCentre expects; the
// coefficient stays plain because its sign is needed.
AllPassShownValues allPassShownValues (const DisplayPaint& paint) noexcept
{
    const auto& p = paint.module.parameters;
    namespace in_effect = live_values::in_effect;
    const auto& time =
        findModuleDefinition (kinds::allPassFilter, 0, false).parameters[positions::all_pass::parameter::time];
    return {time.toNormalisedValue (
                inputDrivenValue (paint, in_effect::allPassTime, p[positions::all_pass::parameter::time])),
            inputDrivenValue (paint, in_effect::allPassCoefficient, p[positions::all_pass::parameter::coefficient])};
}

void paintAllPassDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, allPassFrame, &paintAllPassContent);
}

// A 300 by 400 panel gives a plot 222 wide and 108 high. Widths under 78 or heights under 292 give
// zero, never a negative size.
juce::Rectangle<float> cvShaperPlotBounds (float panelWidth, float panelHeight) noexcept
{
    return {plotLeft, plotTop, std::max (std::max (panelWidth - 60.0f, 0.0f) - 18.0f, 0.0f),
            std::max (std::max (panelHeight - 256.0f, 0.0f) - 36.0f, 0.0f)};
}

namespace
{
void paintCvShaperGraph (const FramedDisplay& d)
{
    auto& g = d.g();
    const auto& module = d.module();
    const auto plot = cvShaperPlotBounds (module.shaperWidth, module.shaperHeight);
    const auto right = plot.getRight(), bottom = plot.getBottom();
    const bool bipolar = module.parameters[cvShaper::rangeParameter] >= 0.5f;

    for (int i = 0; i <= 4; ++i)
    {
        const auto f = (float)i / 4.0f;
        // The edges are always strong; the centre lines are strong only in the bipolar range,
        // where they mark zero.
        const bool strong = i == 0 || i == 4 || (bipolar && i == 2);
        g.setColour (withAlphaByte (cvShaperInk, strong ? 0x73 : 0x30));
        if (plot.getHeight() > 0.0f)
            g.drawVerticalLine ((int)(plotLeft + f * plot.getWidth()), plotTop, bottom);
        if (plot.getWidth() > 0.0f)
            g.drawHorizontalLine ((int)(bottom - f * plot.getHeight()), plotLeft, right);
    }

    g.setColour (cvShaperInk);
    g.setFont (juce::Font (14.0f));
    // Every second grid line is labelled, with the same text on both axes: -1, 0 and 1 when
    // bipolar, otherwise 0, 0.5 and 1.
    for (int i = 0; i <= 4; i += 2)
    {
        const auto f = (float)i / 4.0f;
        const auto label = formatCompactNumber (bipolar ? 2.0 * f - 1.0 : (double)f);
        drawCvShaperText (g, label, {20.0f, bottom - f * plot.getHeight() - 7.0f, 22.0f, 14.0f},
                          juce::Justification::centredRight);
        drawCvShaperText (g, label, {plotLeft + f * plot.getWidth() - 15.0f, bottom + 4.0f, 30.0f, 14.0f},
                          juce::Justification::centred);
    }
    drawCvShaperText (g, "Output", {52.0f, 50.0f, 48.0f, 14.0f}, juce::Justification::centredLeft);
    drawCvShaperText (g, "Input", {right - 30.0f, bottom + 18.0f, 30.0f, 14.0f}, juce::Justification::centredRight);

    const auto curve = cvShaper::curveFromParameters (module.parameters);
    // The count is limited before it is used as an index. Zero leaves an empty path and no
    // handles.
    const auto count = juce::jlimit (0, cvShaper::maxPoints, curve.count);
    // Curve points run from 0 to 1 with y upwards, so y is taken from the bottom. In a 222 by 108
    // plot, (0.5, 0.25) lands at (159, 147).
    const auto place = [&] (juce::Point<float> point)
    { return juce::Point<float> (plotLeft + point.x * plot.getWidth(), bottom - point.y * plot.getHeight()); };
    juce::Path line;
    for (int i = 0; i < count; ++i)
    {
        const auto at = place (curve.points[(size_t)i]);
        if (i == 0)
            line.startNewSubPath (at);
        else
            line.lineTo (at);
    }
    g.setColour (d.accent);
    g.strokePath (line, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    // A second pass, so that the handles lie on top of the whole line.
    for (int i = 0; i < count; ++i)
        g.fillEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre (place (curve.points[(size_t)i])));
}
} // namespace

void paintCvShaperDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintCvShaperGraph);
}
// Either input moving repaints the whole picture, since both values reshape every row.
void allPassLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    namespace input = positions::all_pass::input;
    if (change.inputMoved (input::time) || change.inputMoved (input::coefficient))
        areas.add (change.area);
}

void cvShaperLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    using namespace live_areas;
    if (replaced (change) || phaseMoved (change) ||
        differs (change.current.kindValues[0], change.previous.kindValues[0]) ||
        change.inputMoved (positions::cv_shaper::input::in))
        areas.add (change.area);
}
} // namespace tessivane
