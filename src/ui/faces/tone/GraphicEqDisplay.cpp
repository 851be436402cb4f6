// The 10-Band EQ's face: in the Graph view a log-frequency plot with the live input and output spectra,
// the combined response of the ten bands and a handle per band; in the Sliders view a gain slider per
// band. Below either, each band's name with its gain and Q boxes, and the view switch above.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/faces/tone/ToneDisplays.h"

#include "canvasgeometry/ControlLayout.h"
#include "catalogue/DefinitionLookup.h"
#include "faces/tone/ToneFaceAreas.h"
#include "model/Module.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
constexpr int bandCount = 10;
constexpr double pi = juce::MathConstants<double>::pi;
// Ascending order matters: rebuildCurve stops at the first band at or above half the sample rate.
// Neighbours stand an octave apart, about 66 units in the plot, so their handles, sliders and
// boxes never overlap.
constexpr std::array<float, bandCount> bandFrequencies{31.5f,   63.0f,   125.0f,  250.0f,  500.0f,
                                                       1000.0f, 2000.0f, 4000.0f, 8000.0f, 16000.0f};
const juce::Colour panelColour{0xff101820}, ink{0xffa8b4c3}, bright{0xffece8df}, grey{0xffa2aab3};
const juce::Rectangle<float> panel (16.0f, 53.0f, 736.0f, 391.0f);
const auto plot = graphicEqPlot();
// The height of 0 dB in both views, which lets graphY and sliderY share it and differ only in
// travel.
constexpr float zeroY = 224.5f;

// Three decades from 20 Hz to 20 kHz fill 660 units: 20 Hz lands on 54, 200 Hz on 274 and 20 kHz
// on 714. The frequency must be above zero for the logarithm.
float xOf (double frequency) noexcept
{
    return 54.0f + 660.0f * (float)std::log10 (frequency / 20.0) / 3.0f;
}

// 48 dB span 265 units, so +24 dB lands on 92 and -24 dB on 357, the plot's top and bottom.
float graphY (float gain) noexcept
{
    return zeroY - gain * 265.0f / 48.0f;
}

// A shorter travel than the graph's, which leaves room for the slider's knob: +24 dB lands on 102
// and -24 dB on 347.
float sliderY (float gain) noexcept
{
    return zeroY - gain * 245.0f / 48.0f;
}

// Rounds the area outwards to whole units, so a partly covered edge still counts and a partial
// repaint never leaves out something it touches.
bool inClip (juce::Graphics& g, juce::Rectangle<float> area)
{
    return g.clipRegionIntersects (area.getSmallestIntegerContainer());
}

// A band counts only while its centre lies strictly below half the sample rate. At 32000 Hz the
// limit is 16000 Hz, so the last band is inactive.
bool bandActive (const Module& module, int band, double sampleRate) noexcept
{
    return sampleRate / 2.0 > (double)bandFrequencies[(size_t)band] && !module.bypassed;
}

// An inactive band is dimmed to 102 of 255 rather than hidden.
int bandAlpha (const Module& module, int band, double sampleRate) noexcept
{
    return bandActive (module, band, sampleRate) ? 255 : juce::roundToInt (255.0f * 0.4f);
}

// Recomputes the response and its fill from the first parameters, ten gains followed by ten Qs.
// The copied parameters and rate are the key paintGraphView compares before calling again, so any
// new input to the curve has to join that comparison.
void rebuildCurve (GraphicEqDisplayState& state, const Module& module, double rate)
{
    std::copy_n (module.parameters.begin(), state.cachedParameters.size(), state.cachedParameters.begin());
    state.cachedSampleRate = rate;
    // No real scale is zero, so this makes paintGraphView stroke the new curve even when the
    // display's scale is unchanged.
    state.strokeScale = 0.0f;

    struct Section
    {
        double c, a, b;
    };
    std::array<Section, bandCount> sections{};
    int used = 0;
    for (int k = 0; k < bandCount && (double)bandFrequencies[(size_t)k] < rate / 2.0; ++k)
    {
        const auto gain = (double)module.parameters[(size_t)k];
        // A flat band would multiply the power by exactly 1, so leaving it out changes nothing and
        // saves its work at all 480 points.
        if (gain == 0.0)
            continue;
        const auto w0 = 2.0 * pi * (double)bandFrequencies[(size_t)k] / rate;
        // Dividing by 40 gives the square root of the linear gain. The section applies its square
        // to the amplitude, which is the full gain.
        const auto amplitude = std::pow (10.0, gain / 40.0);
        const auto q = (double)module.parameters[(size_t)(bandCount + k)];
        const auto a = (std::sin (w0) / 2.0) / (q * amplitude + std::sin (w0) / 2.0);
        // The boosted coefficient is the plain one times the linear gain. At the band's own centre
        // only these two terms remain, so +12 dB gives a power ratio of about 15.85, which is 12
        // dB again.
        sections[(size_t)used++] = {std::cos (w0), a, amplitude * amplitude * a};
    }

    // The ratio of the last plotted frequency to 20 Hz: 1000 at 48000 Hz, 800 at 32000 Hz. When
    // half the rate is below 20 Hz it is 1, which puts every point at the left edge and keeps the
    // logarithms valid.
    const auto span = rate / 2.0 >= 20.0 ? std::min (20000.0, rate / 2.0) / 20.0 : 1.0;
    state.responsePath.clear();
    // A line takes three values in the path, a marker and two coordinates, so this holds all 480
    // points with a little to spare.
    state.responsePath.preallocateSpace (3 * 480 + 3);
    for (int i = 0; i < 480; ++i)
    {
        const auto f = 20.0 * std::pow (span, (double)i / 479.0);
        double level = 0.0;
        // With no band in use, or exactly at half the sample rate, the level stays at 0 dB.
        if (used > 0 && f != rate / 2.0)
        {
            const auto w = 2.0 * pi * f / rate;
            double power = 1.0;
            for (int s = 0; s < used; ++s)
            {
                const auto& section = sections[(size_t)s];
                const auto d = std::pow ((1.0 - section.a) * (std::cos (w) - section.c), 2.0);
                // Squared magnitude of one bell. Multiplying the powers adds the bands' decibels,
                // so the curve is their combined response and needs no complex arithmetic.
                power *=
                    (d + std::pow (section.b * std::sin (w), 2.0)) / (d + std::pow (section.a * std::sin (w), 2.0));
            }
            // The test keeps zero and not-a-number out of the logarithm, and the floor keeps the
            // point's coordinate finite.
            level = power > 0.0 ? std::max (-200.0, 20.0 * std::log10 (std::sqrt (power))) : -200.0;
        }
        const juce::Point<float> point (xOf (f), graphY ((float)level));
        if (i == 0)
            state.responsePath.startNewSubPath (point);
        else
            state.responsePath.lineTo (point);
    }
    state.fillPath = state.responsePath;
    // Drops from the curve's last point to the 0 dB line and runs back to the left edge, so the
    // fill lies between the curve and 0 dB. The x uses the same span, so it also fits a curve that
    // ends early at a low rate.
    state.fillPath.lineTo (54.0f + 660.0f * (float)std::log10 (span) / 3.0f, zeroY);
    state.fillPath.lineTo (54.0f, zeroY);
    state.fillPath.closeSubPath();
}

// Takes the tops from the caller because the two views space their levels differently. Each label
// is tested by its whole row across the panel, not by its own box.
void paintLevelLabels (juce::Graphics& g, const std::array<float, 5>& tops)
{
    const char* texts[] = {"+24", "+12", "0", "-12", "-24"};
    const float heights[] = {14.0f, 15.0f, 15.0f, 15.0f, 14.0f};
    for (size_t i = 0; i < tops.size(); ++i)
        if (const juce::Rectangle<float> box (16.0f, tops[i], 38.0f, heights[i]);
            inClip (g, {16.0f, tops[i], 736.0f, heights[i]}))
            drawDisplayText (g, texts[i], ink, juce::Justification::centred, false, 9.0f, box);
}

// Draws from back to front: grid, spectra, shading, fill and curve inside the rounded plot, then
// the frame and handles outside that clip. The cached paths are brought up to date only when the
// plot is in the clip and the module is not bypassed.
void paintGraphView (GraphicEqDisplayState& state, juce::Graphics& g, const Module& module, int highlightedBand,
                     QuadSpectrum* spectrum, double rate, juce::Colour accent)
{
    if (inClip (g, {53.0f, 91.0f, 662.0f, 267.0f}))
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (roundedPlotClip (plot));
        g.setColour (withAlphaByte (ink, 0x1a));
        for (const auto f : bandFrequencies)
            g.drawLine (xOf (f), 92.0f, xOf (f), 357.0f, 1.0f);
        for (const auto& [y, alpha] : {std::pair{158.25f, 0x24}, std::pair{zeroY, 0x47}, std::pair{290.75f, 0x24}})
        {
            g.setColour (withAlphaByte (ink, alpha));
            g.drawLine (54.0f, y, 714.0f, y, 1.0f);
        }
        if (spectrum != nullptr && !module.bypassed)
        {
            // Trace 1 goes first so that trace 0 lies over it.
            paintSpectrumTrace (*spectrum, g, 1, juce::Colour (0xdb6ea9fa), plot, 0.4f);
            paintSpectrumTrace (*spectrum, g, 0, juce::Colour (0xbfa3aec1), plot, 0.0f);
        }
        if (rate / 2.0 < 20000.0)
        {
            // Darkens the part of the plot above half the sample rate. At 32000 Hz it starts at
            // about x 693 and runs to 714. The lower bound of 20 Hz keeps xOf valid for a zero
            // rate, when the whole plot is darkened.
            const auto nyquistX = xOf (std::max (rate / 2.0, 20.0));
            g.setColour (withAlphaByte (panelColour, 0x94));
            g.fillRect (nyquistX, 92.0f, std::max (0.0f, 714.0f - nyquistX), 265.0f);
        }
        if (!module.bypassed)
        {
            // This has to come before the stroke check below, because a rebuild resets strokeScale
            // and the outline is made from the new path.
            if (state.cachedSampleRate != rate ||
                !std::equal (state.cachedParameters.begin(), state.cachedParameters.end(), module.parameters.begin()))
                rebuildCurve (state, module, rate);
            const auto scale = physicalPixelScale (g);
            if (state.strokeScale != scale)
            {
                state.strokePath.clear();
                // The outline is kept as a filled path, so repaints for the spectrum alone don't
                // stroke it again. Its accuracy depends on the scale, hence the check above.
                juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt)
                    .createStrokedPath (state.strokePath, state.responsePath, {}, scale);
                state.strokeScale = scale;
            }
            g.setColour (withAlphaByte (accent, 0x1c));
            g.fillPath (state.fillPath);
            g.setColour (accent);
            g.fillPath (state.strokePath);
        }
    }
    g.setColour (withAlphaByte (ink, 0x24));
    g.drawRoundedRectangle (54.5f, 92.5f, 659.0f, 264.0f, 5.5f, 1.0f);

    // The plot grown by 11 units on each side, enough for the halo's radius of 10.5. The plot's
    // clip has ended by now, so a handle at +24 or -24 dB is drawn whole.
    if (inClip (g, {43.0f, 81.0f, 682.0f, 287.0f}))
        for (int k = 0; k < bandCount; ++k)
        {
            const juce::Point<float> centre (xOf (bandFrequencies[(size_t)k]), graphY (module.parameters[(size_t)k]));
            const auto alpha = bandAlpha (module, k, rate);
            const auto handle = withAlphaByte (accent, alpha);
            const auto circle = [&] (float diameter)
            { return juce::Rectangle<float> (diameter, diameter).withCentre (centre); };
            if (k == highlightedBand)
            {
                g.setColour (withAlphaByte (accent, std::min (255, juce::roundToInt ((float)alpha * 0.22f))));
                g.fillEllipse (circle (21.0f));
            }
            // A disc in the panel's colour hides the curve and grid behind the handle, which
            // matters most for a dimmed, translucent ring.
            g.setColour (panelColour);
            g.fillEllipse (circle (13.0f));
            g.setColour (handle);
            if (k == highlightedBand)
                g.fillEllipse (circle (7.0f));
            g.drawEllipse (circle (11.0f), 1.5f);
        }

    if (inClip (g, {16.0f, 53.0f, 736.0f, 39.0f}))
        paintResponseLegend (g, accent, ink, panel, plot);
    paintLevelLabels (g, {85.0f, 151.0f, 217.0f, 283.0f, 350.0f});
}

void paintSlidersView (juce::Graphics& g, const Module& module, int highlightedBand, double rate, juce::Colour accent)
{
    // Stands above the slider area, so it is drawn before the early return that tests that area.
    drawDisplayText (g, "dB", ink, juce::Justification::centred, false, 9.0f, {16.0f, 58.0f, 38.0f, 21.0f});
    if (!inClip (g, {16.0f, 92.0f, 736.0f, 265.0f}))
        return;
    paintLevelLabels (g, {95.0f, 156.0f, 217.0f, 278.0f, 340.0f});
    g.setColour (withAlphaByte (ink, 0x26));
    g.drawLine (54.0f, zeroY, 714.0f, zeroY, 1.0f);
    for (int k = 0; k < bandCount; ++k)
    {
        const auto x = xOf (bandFrequencies[(size_t)k]);
        const auto y = sliderY (module.parameters[(size_t)k]);
        const auto alpha = bandAlpha (module, k, rate);
        g.setColour (withAlphaByte (juce::Colours::black, 0x8c));
        // The slot runs from 99 to 350, three units beyond the knob's centre at either end of its
        // travel.
        g.fillRoundedRectangle (x - 2.0f, 99.0f, 4.0f, 251.0f, 2.0f);
        g.setColour (withAlphaByte (accent, std::min (255, juce::roundToInt ((float)alpha * 0.55f))));
        // A bar from 0 dB to the knob shows the gain's sign and size; at 0 dB it has no length.
        g.drawLine (x, zeroY, x, y, 2.0f);
        g.setColour (withAlphaByte (k == highlightedBand ? accent.brighter (0.22f) : accent, alpha));
        g.fillRoundedRectangle (x - 13.0f, y - 5.0f, 26.0f, 10.0f, 2.0f);
        g.setColour (withAlphaByte (juce::Colours::black, 0x7a));
        g.drawLine (x - 7.0f, y, x + 7.0f, y, 1.0f);
    }
}

void paintViewSwitch (juce::Graphics& g, bool sliders, juce::Point<float> hover, juce::Colour accent)
{
    if (!inClip (g, {54.0f, 58.0f, 128.0f, 21.0f}))
        return;
    g.setColour (withAlphaByte (accent, 0x38));
    g.drawRoundedRectangle (54.5f, 58.5f, 127.0f, 20.0f, 5.0f, 1.0f);
    const auto segment = [&] (const char* text, float left, bool shown)
    {
        // The right and bottom edges are left out, so x 118 belongs to Sliders alone and the two
        // halves never light together.
        const bool hovered = hover.x >= left && hover.x < left + 64.0f && hover.y >= 58.0f && hover.y < 79.0f;
        g.setColour (withAlphaByte (accent, shown ? 0x3b : hovered ? 0x21 : 0x0a));
        g.fillRoundedRectangle (left + 2.0f, 60.0f, 60.0f, 17.0f, 4.0f);
        drawDisplayText (g, text, shown ? accent : bright, juce::Justification::centred, shown, 9.5f,
                         {left, 58.0f, 64.0f, 21.0f});
    };
    segment ("Graph", 54.0f, !sliders);
    segment ("Sliders", 118.0f, sliders);
}

// The highlight is a control number: 0 to 9 for the gains, 10 to 19 for the Qs, -1 for none.
// Control 13 lights the name of band 3 and its Q box, but not its gain box.
void paintBandRows (juce::Graphics& g, const Module& module, int highlight, double rate, juce::Colour accent)
{
    if (!inClip (g, {16.0f, 362.0f, 736.0f, 82.0f}))
        return;
    drawDisplayText (g, "Q", ink, juce::Justification::centred, false, 9.0f, {16.0f, 414.0f, 38.0f, 20.0f});
    const auto& parameters = findModuleDefinition (kinds::tenBandEq, 0, false).parameters;
    const auto band = highlight >= bandCount ? highlight - bandCount : highlight;
    for (int k = 0; k < bandCount; ++k)
    {
        const auto x = xOf (bandFrequencies[(size_t)k]);
        const auto valueColour = bandActive (module, k, rate) ? bright : grey;
        if ((size_t)k < parameters.size())
            drawDisplayText (g, parameters[(size_t)k].name, k == band ? accent : ink, juce::Justification::centred,
                             true, 10.5f, {x - 30.0f, 366.0f, 60.0f, 18.0f});
        for (const auto& [control, top] : {std::pair{k, 388.0f}, std::pair{bandCount + k, 414.0f}})
        {
            const bool lit = highlight == control;
            g.setColour (withAlphaByte (accent, lit ? 0x30 : 0x0e));
            g.fillRoundedRectangle (x - 28.0f, top, 56.0f, 20.0f, 4.0f);
            g.setColour (withAlphaByte (accent, lit ? 0x99 : 0x30));
            g.drawRoundedRectangle (x - 27.5f, top + 0.5f, 55.0f, 19.0f, 4.0f, 1.0f);
            if ((size_t)control < parameters.size())
                drawDisplayText (g, parameters[(size_t)control].formatValue (module.parameters[(size_t)control]),
                                 valueColour, juce::Justification::centred, false, 10.5f,
                                 {x - 26.0f, top, 52.0f, 20.0f});
        }
    }
}
} // namespace

// The area that takes a press on a band. In the Sliders view it is the whole column, whatever the
// gain, and covers the knob at both ends of its travel; in the Graph view it is a square of 26
// units that follows the handle. A band outside 0 to 9 is clamped to the nearest.
juce::Rectangle<float> graphicEqBandPosition (const Module& module, int band)
{
    const auto x = xOf (bandFrequencies[(size_t)std::clamp (band, 0, bandCount - 1)]);
    if (module.eqSliders)
        return {x - 17.0f, 96.0f, 34.0f, 257.0f};
    return {x - 13.0f, graphY (module.parameters[(size_t)std::clamp (band, 0, bandCount - 1)]) - 13.0f, 26.0f, 26.0f};
}

int graphicEqBandAt (const Module& module, juce::Point<float> point)
{
    for (int k = 0; k < bandCount; ++k)
        if (graphicEqBandPosition (module, k).contains (point))
            return k;
    return -1;
}

float graphicEqBandX (int band) noexcept
{
    return xOf (bandFrequencies[(size_t)std::clamp (band, 0, bandCount - 1)]);
}

// Returns a control number, with the order deciding: a bypassed module lights nothing, a held
// control stays lit wherever the pointer goes, then come handles or sliders, then the value boxes.
// A band's index can be returned as it is because the gains are the first ten controls.
int graphicEqHighlight (const Module& module, int heldControl, juce::Point<float> pointer)
{
    if (module.bypassed)
        return -1;
    if (heldControl >= 0)
        return heldControl;
    if (const auto band = graphicEqBandAt (module, pointer); band >= 0)
        return band;
    for (int control = 0; control < 2 * bandCount; ++control)
        if (controlBounds (module, control).contains (pointer))
            return control;
    return -1;
}

// Fills the panel first, since everything else is drawn on top of it. A bypassed module swaps the
// accent for grey here, which the helpers then use throughout.
void paintGraphicEqDisplay (GraphicEqDisplayState& state, juce::Graphics& g, const Module& module, int highlight,
                            QuadSpectrum* spectrum, double sampleRate, juce::Point<float> hover)
{
    const auto accent =
        module.bypassed ? grey : juce::Colour (findModuleDefinition (kinds::tenBandEq, 0, false).colour);
    g.setColour (panelColour);
    g.fillRoundedRectangle (panel, 7.0f);
    g.setColour (withAlphaByte (ink, 0x40));
    g.drawRoundedRectangle (16.5f, 53.5f, 735.0f, 390.0f, 7.0f, 1.0f);

    // A highlighted Q lights its band's handle or slider too, while paintBandRows gets the
    // unreduced number to tell the two boxes apart.
    const auto band = highlight >= bandCount ? highlight - bandCount : highlight;
    if (module.eqSliders)
        paintSlidersView (g, module, band, sampleRate, accent);
    else
        paintGraphView (state, g, module, band, spectrum, sampleRate, accent);
    paintViewSwitch (g, module.eqSliders, hover, accent);
    paintBandRows (g, module, highlight, sampleRate, accent);
}

void paintGraphicEqModuleDisplay (const DisplayPaint& paint)
{
    auto* state = paint.stateAs<GraphicEqDisplayState>();
    // Stands in when there is no kept state. It lasts for one paint, so the curve is then rebuilt
    // each time instead of reused.
    GraphicEqDisplayState scratch;
    paintGraphicEqDisplay (state != nullptr ? *state : scratch, paint.g, paint.module,
                           graphicEqHighlight (paint.module, paint.canvas.heldControl, paint.pointer),
                           paint.canvas.spectra, paint.sampleRate, paint.pointer);
}

int graphicEqTargetAt (const DisplayHit& hit)
{
    return graphicEqBandAt (hit.module, hit.point);
}

std::unique_ptr<DisplayState> makeGraphicEqDisplayState()
{
    return std::make_unique<GraphicEqDisplayState>();
}
// A new sample rate can change which bands are active, and with them the handles, values and
// curve, so the whole panel is redrawn. That already includes the plot, so a spectrum change
// matters only otherwise.
void graphicEqLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    if (change.sampleRateChanged)
        areas.add (panel);
    else if (change.spectrumChanged)
        areas.add (plot.expanded (1.0f));
}
} // namespace tessivane
