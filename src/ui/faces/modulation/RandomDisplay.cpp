// The Random module's face: the recent STEP and FLOW histories over a centre line, the current values
// as dots at the right edge and as numbers in the footer, and the hold or clock status.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceText.h"
#include "ui/faces/modulation/ModulationDisplays.h"

#include "base/CompactNumber.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
const juce::Colour flowColour{0xff8fddc9};
constexpr int lastSample = live::historyLength - 1;

void paintRandomContent (const FramedDisplay& d)
{
    paintRandomDisplay (d.g(), d.record(), d.content);
}
} // namespace

void paintRandomDisplay (juce::Graphics& g, const LiveModuleData& live, juce::Rectangle<float> area)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    // Header and footer take 19 units each. A height of 138 leaves a plot of 100 with its centre
    // 69 below the top, and a display too low for both gets a plot height of zero.
    const auto plotHeight = std::max (std::max (h - 19.0f, 0.0f) - 19.0f, 0.0f);
    const auto centre = y + 19.0f + plotHeight / 2.0f;
    // Values of 1 and -1 lie 46 percent of the plot height from the centre. Values are neither
    // rescaled nor limited here.
    const auto levelY = [centre, plotHeight] (float v) { return centre - 0.46f * plotHeight * v; };
    const auto sampleX = [x, w] (int k) { return x + w * (float)k / (float)lastSample; };
    const auto colour = accentOf (kinds::random);
    const auto step = live::outputValue (live, 0);
    const auto flow = live::outputValue (live, 1);
    // Decides only about the two dots; the traces and the footer numbers are drawn either way.
    const bool current = live::isModules (live);

    // Hold takes precedence, so a held module with an external clock shows HOLD.
    const auto status = live::randomHoldActive (live)      ? juce::String ("HOLD")
                        : live::randomExternalClock (live) ? juce::String ("EXT CLOCK")
                                                           : juce::String();
    if (status.isNotEmpty())
        drawFaceText (g, status, colours::secondary, juce::Justification::centredRight, false, 12.6f, {x, y, w, 13.0f});

    if (w > 0.0f)
    {
        g.setColour (withAlphaByte (colours::track, 0xb2));
        // Rounded to a whole unit, with halves going to the even one: 52.5 becomes 52 and 53.5
        // becomes 54.
        g.fillRect (x, (float)roundHalfEven (centre), w, 1.0f);
    }

    const juce::PathStrokeType thin (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    const auto& steps = live::randomStepHistory (live);
    juce::Path staircase;
    staircase.startNewSubPath (sampleX (0), levelY (steps[0]));
    for (int k = 1; k <= lastSample; ++k)
    {
        // Goes level at the previous value first and then straight up or down, so each value holds
        // until the next sample. Joining the samples directly would turn the steps into slopes.
        staircase.lineTo (sampleX (k), levelY (steps[(size_t)(k - 1)]));
        staircase.lineTo (sampleX (k), levelY (steps[(size_t)k]));
    }
    g.setColour (withAlphaByte (colour, 0x8c));
    g.strokePath (staircase, thin);
    if (current)
        g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre ({x + w, levelY (step)}));

    // Stroked after the staircase, so the smooth trace stays on top where they cross.
    const auto& flows = live::randomFlowHistory (live);
    juce::Path glide;
    glide.startNewSubPath (sampleX (0), levelY (flows[0]));
    for (int k = 1; k <= lastSample; ++k)
        glide.lineTo (sampleX (k), levelY (flows[(size_t)k]));
    g.setColour (flowColour.withAlpha ((juce::uint8)0xf2));
    g.strokePath (glide, juce::PathStrokeType (1.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    // Centred on the x of the last sample, so half of the dot reaches past the right edge. It
    // shows the current output, not the last history entry.
    if (current)
        g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre ({x + w, levelY (flow)}));

    // Uses 13 of the 19 units kept below the plot, leaving a gap of 6. Both numbers share this
    // box, one from each side, in the colour of their trace.
    const juce::Rectangle<float> footer (x, y + h - 13.0f, w, 13.0f);
    drawFaceText (g, "STEP " + formatCompactNumber ((double)step), colour, juce::Justification::centredLeft, false,
                  12.6f, footer);
    drawFaceText (g, "FLOW " + formatCompactNumber ((double)flow), flowColour, juce::Justification::centredRight, false,
                  12.6f, footer);
}

void paintRandomKindDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintRandomContent);
}
} // namespace tessivane
