// The rectifier's face: its mode's transfer curve on a small grid with a dot at the current input
// sample, above the IN and OUT value columns of the note and logic faces.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceText.h"
#include "ui/faces/midi/MidiDisplays.h"
#include "ui/faces/utility/UtilityDisplays.h"

#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
// The enumerators count up from 0 to 5 and are compared directly with the rounded mode parameter,
// so changing their order would give existing settings another curve.
enum Mode
{
    fullWave = 0,
    positiveHalf,
    negativeHalf,
    invert,
    toUnipolar,
    toBipolar
};

// The parameter is stored as a float and rounded here without a range check; a number outside 0 to
// 5 ends up in the default branch of rectifierOutput.
int modeOf (const Module& module) noexcept
{
    return roundHalfEven (module.parameters[positions::rectifier::parameter::mode]);
}

// The curve is straight between the inputs -1, 0 and +1.
std::array<float, 3> transferCorners (const Module& module) noexcept
{
    // Three samples therefore describe the whole curve: full wave gives 1, 0, 1 and toBipolar
    // gives -1, -1, 1. A mode with a bend elsewhere would need more corners.
    return {rectifierOutput (module, -1.0f), rectifierOutput (module, 0.0f), rectifierOutput (module, 1.0f)};
}
} // namespace

float rectifierOutput (const Module& module, float u) noexcept
{
    // Bypass is tested before the mode, so the curve and the dot both fall on the plain diagonal.
    if (module.bypassed)
        return u;
    switch (modeOf (module))
    {
        case positiveHalf:
            return u < 0.0f ? 0.0f : u;
        case negativeHalf:
            return u > 0.0f ? 0.0f : u;
        case invert:
            return -u;
        case toUnipolar:
            // Halves the swing and lifts it: -1 becomes 0, 0 becomes 0.5 and 1 stays 1.
            return u / 2.0f + 0.5f;
        case toBipolar:
            // Negative input is held at -1, and 0 to 1 is stretched over the full range: 0.25
            // gives -0.5.
            return u < 0.0f ? -1.0f : 2.0f * u - 1.0f;
        // Takes fullWave and every value without a case of its own.
        default:
            return std::abs (u);
    }
}

void paintRectifierTransfer (juce::Graphics& g, const Module& module, const LiveModuleData* live,
                             juce::Rectangle<float> area)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const auto left = x + 25.0f, top = y + 6.0f;
    // The margins hold the labels, 25 at the left and 9 at the right, so a width of 200 leaves
    // 166. Each subtraction stops at zero, which keeps a tiny face from getting a negative plot.
    const auto width = std::max (std::max (w - 25.0f, 0.0f) - 9.0f, 0.0f);
    const auto height = std::max (std::max (h - 12.0f, 0.0f) - 12.0f, 0.0f);
    const auto right = left + width, bottom = top + height;
    const auto cx = left + width / 2.0f, cy = top + height / 2.0f;
    const auto colour = accentOf (kinds::rectifier);
    // Maps +1 to the top edge, 0 to cy and -1 to the bottom; with a height of 96, 0.5 lies 24
    // above cy.
    const auto valueY = [cy, height] (float v) { return cy - v * height / 2.0f; };

    g.setColour (withAlphaByte (colours::secondary, 0x29));
    g.drawLine (left, top, left, bottom, 0.75f);
    g.drawLine (left, bottom, right, bottom, 0.75f);
    for (const auto qx : {cx - width / 4.0f, cx + width / 4.0f})
        g.drawLine (qx, top, qx, bottom, 0.75f);
    for (const auto qy : {cy + height / 4.0f, cy - height / 4.0f})
        g.drawLine (left, qy, right, qy, 0.75f);
    g.drawLine (right, top, right, bottom, 0.75f);
    g.drawLine (left, top, right, top, 0.75f);
    g.setColour (withAlphaByte (colours::secondary, 0x7a));
    g.drawLine (cx, top, cx, bottom, 0.75f);
    g.drawLine (left, cy, right, cy, 0.75f);

    const auto corners = transferCorners (module);
    juce::Path curve;
    curve.startNewSubPath (left, valueY (corners[0]));
    curve.lineTo (cx, valueY (corners[1]));
    curve.lineTo (right, valueY (corners[2]));
    // The fill is closed along the zero line on a copy, so that the stroke below follows the curve
    // alone.
    auto areaPath = curve;
    areaPath.lineTo (right, cy);
    areaPath.lineTo (left, cy);
    areaPath.closeSubPath();
    g.setColour (withAlphaByte (colour, 0x1a));
    g.fillPath (areaPath);
    g.setColour (colour);
    g.strokePath (curve, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    if (live != nullptr)
    {
        const auto u = live::value (*live, live_values::note_logic::input);
        // An input beyond the grid gets no dot instead of one pinned to the edge.
        if (std::abs (u) <= 1.0f)
        {
            const juce::Point<float> dot (cx + u * width / 2.0f, valueY (rectifierOutput (module, u)));
            g.setColour (withAlphaByte (colour, 0x33));
            g.fillEllipse (juce::Rectangle<float> (11.0f, 11.0f).withCentre (dot));
            g.setColour (colour.brighter (0.4f));
            g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (dot));
        }
    }

    // Each box is 25 by 12, hence the offsets of 12.5 and 6 that centre a label on its grid line.
    const auto label = [&g] (const char* text, float boxX, float boxY) {
        drawFaceText (g, text, colours::secondary, juce::Justification::centred, false, 11.2f,
                      {boxX, boxY, 25.0f, 12.0f});
    };
    label ("+1", x - 2.5f, top - 6.0f);
    label ("OUT", x - 2.5f, cy - 6.0f);
    label ("-1", x - 2.5f, bottom - 6.0f);
    label ("-1", left - 12.5f, bottom + 3.0f);
    label ("IN", cx - 12.5f, bottom + 3.0f);
    label ("+1", right - 12.5f, bottom + 3.0f);

    if (w > 0.0f)
    {
        g.setColour (colours::track);
        g.fillRect (x, (float)roundHalfEven (y + h), w, 1.0f);
    }
}

namespace
{
void paintRectifierContent (const FramedDisplay& d)
{
    const auto& paint = d.paint;
    const auto c = d.content;
    // The lowest 40 units are kept for the value columns: a gap of 4, then 36 for the text.
    const auto plotHeight = c.getHeight() - 40.0f;
    // Bit 0 stands for the first input; while it is unpatched a null record is passed and the dot
    // is left out.
    const bool inputPatched = (paint.connectedInputs & 1u) != 0;
    paintRectifierTransfer (d.g(), d.module(), showsLiveValues (paint) && inputPatched ? &d.record() : nullptr,
                            c.withHeight (plotHeight));
    const auto gap = std::min (c.getHeight() - plotHeight, 4.0f);
    paintNoteLogicDisplay (d.g(), d.module(), d.record(), paint.fresh, -1, -1,
                           {c.getX(), c.getY() + plotHeight + gap, c.getWidth(), c.getHeight() - plotHeight - gap});
}
} // namespace

void paintRectifierDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintRectifierContent);
}
} // namespace tessivane
