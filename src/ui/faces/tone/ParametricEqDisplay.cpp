// The 4-Band Parametric EQ's face: four bell bands as one response curve over the live input and output
// spectra, a coloured fill per band under it, and four numbered handles. The panel, grid and labels are
// an image at device resolution.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/displays/LiveModuleData.h"
#include "ui/faces/tone/ToneDisplays.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "faces/tone/ToneFaceAreas.h"
#include "model/Module.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
constexpr int bandCount = positions::parametric_eq::bands;
constexpr double pi = juce::MathConstants<double>::pi;
const juce::Rectangle<float> panel (16.0f, 53.0f, 1072.0f, 331.0f);
const auto plot = parametricEqPlot();
const juce::Colour panelColour{0xff101820}, gridColour{0xff343f4b}, textColour{0xffa2aab3};
constexpr std::array<std::uint32_t, bandCount> bandColours{0xff90d1bd, 0xffb0bde7, 0xffe6bd91, 0xffdc9cb8};

// Three decades fill 996 units: 20 Hz lands on 54 and 20 kHz on 1050. The frequency must be above
// zero.
float xOf (float frequency) noexcept
{
    return 54.0f + 996.0f * std::log10 (frequency / 20.0f) / 3.0f;
}

// 0 dB lies on 226; +24 dB lands on 92 and -24 dB on 360.
float yOf (float gain) noexcept
{
    return 226.0f - gain * 268.0f / 48.0f;
}

juce::Colour curveColour()
{
    return juce::Colour (findModuleDefinition (kinds::fourBandParametricEq, 0, false).colour);
}

// Draws what doesn't depend on the band values or the spectra, so it is needed again only when the
// scale changes. Anything that varies between paints must stay out of it.
void renderBackground (ParametricEqDisplayState& state, float scale)
{
    // Rounded up so a fractional scale still holds the last row and column: at 1.5 the image is
    // 1608 by 497 pixels.
    state.backgroundImage =
        juce::Image (juce::Image::ARGB, (int)std::ceil (1072.0f * scale), (int)std::ceil (331.0f * scale), true);
    juce::Graphics g (state.backgroundImage);
    // Moves the panel's corner to the image's origin before scaling, so the drawing below can use
    // face units.
    g.addTransform (juce::AffineTransform::translation (-panel.getX(), -panel.getY()).scaled (scale));
    g.setColour (panelColour);
    g.fillRoundedRectangle (panel, 7.0f);
    g.setColour (gridColour);
    g.drawRoundedRectangle (16.5f, 53.5f, 1071.0f, 330.0f, 7.0f, 1.0f);
    paintResponseLegend (g, curveColour(), textColour, panel, plot);

    for (const auto f : {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000})
    {
        const auto x = xOf ((float)f);
        // 20 Hz and 20 kHz fall on the plot's frame, which is drawn with each paint, so they get a
        // label but no line. The +24 and -24 dB levels below are treated the same way.
        if (f >= 21 && f <= 19999)
        {
            g.setColour (withAlphaByte (gridColour, 0x8c));
            g.drawLine (x, 92.0f, x, 360.0f, 1.0f);
        }
        const auto label = f < 1000 ? juce::String (f) : juce::String (f / 1000) + "k";
        drawDisplayText (g, label, textColour, juce::Justification::centred, false, 10.0f,
                         {x - 18.0f, 364.0f, 36.0f, 16.0f});
    }
    const struct
    {
        const char* text;
        float labelTop;
        float lineY;
        int lineAlpha; // 0: no line
    } levels[] = {{"-24", 352.0f, 0.0f, 0},
                  {"-12", 285.0f, 293.0f, 0x8c},
                  {"0", 218.0f, 226.0f, 0xff},
                  {"+12", 151.0f, 159.0f, 0x8c},
                  {"+24", 84.0f, 0.0f, 0}};
    for (const auto& level : levels)
    {
        if (level.lineAlpha != 0)
        {
            g.setColour (withAlphaByte (gridColour, level.lineAlpha));
            g.drawLine (54.0f, level.lineY, 1050.0f, level.lineY, 1.0f);
        }
        drawDisplayText (g, level.text, textColour, juce::Justification::centredRight, false, 10.0f,
                         {20.0f, level.labelTop, 24.0f, 16.0f});
    }
}

bool bandBypassed (const Module& module, int band) noexcept
{
    return module.parameters[(size_t)(positions::parametric_eq::firstBypass + band)] >= 0.5f;
}

// Leaves the path empty for a band at 0 dB, which the painter reads as nothing to fill. The
// state's tangent table must already match the rate.
void traceBandFill (const ParametricEqDisplayState& state, juce::Path& path, const std::array<float, 12>& values,
                    int band, double rate)
{
    path.clear();
    if (values[(size_t)(3 * band + 1)] == 0.0f)
        return;
    // Each band has three values: frequency, gain and Q. The others stay at zero gain here, so the
    // trace skips them and gives this band's own bell.
    std::array<float, 12> alone{};
    for (int v = 0; v < 3; ++v)
        alone[(size_t)(3 * band + v)] = values[(size_t)(3 * band + v)];
    ParametricEqResponse response;
    response.prepare (alone, rate);
    traceParametricEqResponse (state, path, response, plot);
    // Closes the shape along the 0 dB line, so a boost is filled below its curve and a cut above
    // it.
    path.lineTo (1050.0f, 226.0f);
    path.lineTo (54.0f, 226.0f);
    path.closeSubPath();
}
} // namespace

// Works out per band what the trace needs at every point, so the trace itself uses only
// multiplication and division for each bell.
void ParametricEqResponse::prepare (const std::array<float, 12>& values, double rate) noexcept
{
    sampleRate = rate;
    // Stays short of half the sample rate, where the tangent below grows without limit. At 48000
    // Hz the top is 20000 Hz, at 32000 Hz it is 15200.
    const auto top = (double)std::min ((float)(0.475 * rate), 20000.0f);
    // Keeps the clamp's lower bound from passing its upper one when a very low rate brings the top
    // under 20 Hz.
    const auto bottom = std::min (top, 20.0);
    for (size_t b = 0; b < bands.size(); ++b)
    {
        auto& band = bands[b];
        band.frequency = (float)std::clamp ((double)values[3 * b], bottom, top);
        band.gain = values[3 * b + 1];
        // The lower limit also keeps the division below away from zero, which the unused bands in
        // traceBandFill rely on, as their Q is 0.
        band.q = std::clamp (values[3 * b + 2], 0.1f, 10.0f);
        band.k = band.frequency != 0.0f ? std::tan (pi * band.frequency / rate) : 0.0;
        band.a = band.gain != 0.0f ? std::pow (10.0, band.gain / 40.0) : 1.0;
        band.h = 1.0 / (band.q * band.a);
        // Zero when the gain is 0 dB, which the trace uses as its sign to skip the band.
        band.d = (band.a * band.a - 1.0) * band.h;
    }
}

// Turns a prepared response into a line across the area, one point per entry of the tangent table.
// The table and the response must be made for the same rate, or the bells would stand at the wrong
// frequencies.
void traceParametricEqResponse (const ParametricEqDisplayState& state, juce::Path& path,
                                const ParametricEqResponse& response, juce::Rectangle<float> area)
{
    path.clear();
    path.preallocateSpace (3 * 360 + 3);
    for (size_t j = 0; j < state.tanTable.size(); ++j)
    {
        const auto t = state.tanTable[j];
        double level = 0.0;
        // A zero entry marks a frequency at or above half the sample rate, where the curve is
        // drawn at 0 dB.
        if (t != 0.0)
        {
            const auto m = -t * t;
            double power = 1.0;
            for (const auto& band : response.bands)
            {
                if (band.d == 0.0)
                    continue;
                const auto real = band.k * band.k + m;
                const auto boosted = t * band.k * band.h * band.a * band.a, plain = t * band.k * band.h;
                // At the band's centre t equals k and the real part vanishes, leaving the fourth
                // power of a. For +6 dB, a is about 1.4125 and the power about 3.98, which is 6
                // dB. Multiplying the bands' powers adds their decibels.
                power *= (real * real + boosted * boosted) / (real * real + plain * plain);
            }
            // A power that is zero or not a number never reaches the logarithm, and the floor
            // keeps the coordinate finite.
            level = power > 0.0 ? std::max (-200.0, 20.0 * std::log10 (std::sqrt (power))) : -200.0;
        }
        const juce::Point<float> point (area.getX() + area.getWidth() * (float)j / 359.0f,
                                        area.getY() + area.getHeight() / 2.0f -
                                            (float)level * area.getHeight() / 48.0f);
        if (j == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
}

// The nearest handle within 14 units wins, or -1 if there is none; a distance of exactly 14 is too
// far.
int parametricEqBandAt (const Module& module, juce::Point<float> point)
{
    int best = -1;
    auto nearest = 14.0f;
    // Runs backwards with a strict comparison, so of handles at equal distance the highest band
    // wins, the one painted on top.
    for (int b = bandCount - 1; b >= 0; --b)
    {
        const auto distance = std::hypot (point.x - xOf (module.parameters[(size_t)(3 * b)]),
                                          point.y - yOf (module.parameters[(size_t)(3 * b + 1)]));
        if (distance < nearest)
        {
            nearest = distance;
            best = b;
        }
    }
    return best;
}

// The values the curve shows: the module's own when it is bypassed, otherwise with any patched
// inputs applied.
std::array<float, 12> parametricEqBandValues (const DisplayPaint& paint)
{
    const auto& module = paint.module;
    std::array<float, 12> values;
    for (size_t n = 0; n < values.size(); ++n)
        values[n] = module.bypassed ? module.parameters[n]
                                    : inputDrivenValue (paint, live_values::in_effect::parametricEqBandValue ((int)n),
                                                        module.parameters[n]);
    // Comes after the inputs are applied, so a patched gain can't bring a bypassed band back into
    // the curve.
    for (int b = 0; b < bandCount; ++b)
        if (bandBypassed (module, b))
            values[(size_t)(3 * b + 1)] = 0.0f;
    return values;
}

// Refreshes the caches in order of dependence: background by scale, tangent table by rate, curve
// and fills by values, stroke by curve and scale. Only then does it draw the live parts over the
// image.
void paintParametricEqDisplay (ParametricEqDisplayState& state, juce::Graphics& g, const Module& module,
                               const std::array<float, 12>& values, int highlight, QuadSpectrum* spectrum,
                               double sampleRate)
{
    // Bounds the image's size, at most 4288 by 1324 pixels, and keeps the scale above zero for the
    // division below.
    const auto scale = std::clamp (physicalPixelScale (g), 0.25f, 4.0f);
    if (state.imageScale != scale)
    {
        state.imageScale = scale;
        renderBackground (state, scale);
    }
    if (state.backgroundImage.isValid() && !g.isClipEmpty())
    {
        g.setOpacity (1.0f);
        g.drawImageTransformed (state.backgroundImage,
                                juce::AffineTransform::scale (1.0f / scale).translated (panel.getX(), panel.getY()));
    }

    const auto rate = sampleRate > 0.0 ? sampleRate : 48000.0;
    const bool newRate = state.cachedSampleRate != rate;
    if (newRate)
    {
        state.cachedSampleRate = rate;
        for (size_t j = 0; j < state.tanTable.size(); ++j)
        {
            // 360 frequencies evenly spaced on the log scale from 20 Hz to 20 kHz. At 32000 Hz the
            // entries from 16000 Hz upwards are 0, which the trace takes as flat.
            const auto f = 20.0 * std::pow (1000.0, (double)j / 359.0);
            state.tanTable[j] = f > 0.0 && f < rate / 2.0 ? std::tan (pi * f / rate) : 0.0;
        }
    }
    // Has to follow the table's update, because both traces read it.
    if (newRate || values != state.cachedBandValues)
    {
        ParametricEqResponse response;
        response.prepare (values, rate);
        traceParametricEqResponse (state, state.responsePath, response, plot);
        for (int b = 0; b < bandCount; ++b)
        {
            const auto first = state.cachedBandValues.begin() + 3 * b;
            // Only a band whose three values changed gets a new fill, so dragging one handle
            // leaves the other three alone. A new rate moves every bell.
            if (newRate || !std::equal (first, first + 3, values.begin() + 3 * b))
                traceBandFill (state, state.bandFillPaths[(size_t)b], values, b, rate);
        }
        // Stored after the loop, which still compares against the old values.
        state.cachedBandValues = values;
        // Forces the stroke below to be made again from the new curve, whatever the scale.
        state.strokeScale = 0.0f;
        ++state.rebuilds;
    }
    if (state.strokeScale != scale)
    {
        state.strokePath.clear();
        juce::PathStrokeType (1.75f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createStrokedPath (state.strokePath, state.responsePath, {}, scale);
        state.strokeScale = scale;
    }

    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (roundedPlotClip (plot));
        // A bypassed module keeps its curve, in grey, but shows no spectra and no band fills.
        if (module.bypassed)
        {
            g.setColour (withAlphaByte (textColour, 0x73));
            g.fillPath (state.strokePath);
        }
        else
        {
            if (spectrum != nullptr)
            {
                paintSpectrumTrace (*spectrum, g, 1, juce::Colour (0xdb6ea9fa), plot, 0.4f);
                paintSpectrumTrace (*spectrum, g, 0, juce::Colour (0xbfa3aec1), plot, 0.0f);
            }
            for (int b = 0; b < bandCount; ++b)
                if (!state.bandFillPaths[(size_t)b].isEmpty())
                {
                    g.setColour (withAlphaByte (juce::Colour (bandColours[(size_t)b]), 0x33));
                    g.fillPath (state.bandFillPaths[(size_t)b]);
                }
            g.setColour (curveColour());
            g.fillPath (state.strokePath);
        }
    }
    g.setColour (withAlphaByte (gridColour, 0x8c));
    g.drawRoundedRectangle (54.5f, 92.5f, 995.0f, 267.0f, 5.5f, 1.0f);

    // Drawn after the plot's clip has ended, so a handle on the edge stays whole. The positions
    // come from the same parameters parametricEqBandAt measures against, so the pointer finds a
    // handle where it is seen.
    for (int b = 0; b < bandCount; ++b)
    {
        const juce::Rectangle<float> handle (xOf (module.parameters[(size_t)(3 * b)]) - 8.0f,
                                             yOf (module.parameters[(size_t)(3 * b + 1)]) - 8.0f, 16.0f, 16.0f);
        g.setColour (module.bypassed || bandBypassed (module, b) ? textColour : juce::Colour (bandColours[(size_t)b]));
        g.fillEllipse (handle);
        drawDisplayText (g, juce::String (b + 1), colours::darkText, juce::Justification::centred, true, 10.0f, handle);
        if (b == highlight)
        {
            g.setColour (colours::light);
            g.drawEllipse (handle.expanded (2.0f), 1.25f);
        }
    }
}

void paintParametricEqModuleDisplay (const DisplayPaint& paint)
{
    auto* state = paint.stateAs<ParametricEqDisplayState>();
    // Used when there is no kept state; it starts empty, so the background and curves are then
    // made afresh for this paint.
    ParametricEqDisplayState scratch;
    // The dragged handle; else the one under the pointer, but none on a bypassed module or while a cable
    // is being dragged over it.
    const auto highlight = paint.canvas.draggedHandle >= 0 ? paint.canvas.draggedHandle
                           : paint.module.bypassed || paint.canvas.cableDragActive
                               ? -1
                               : parametricEqBandAt (paint.module, paint.pointer);
    paintParametricEqDisplay (state != nullptr ? *state : scratch, paint.g, paint.module,
                              parametricEqBandValues (paint), highlight, paint.canvas.spectra, paint.sampleRate);
}

// Finds no band on a bypassed module or during a cable drag, matching the highlight, so a handle
// that doesn't light up is not a target either.
int parametricEqTargetAt (const DisplayHit& hit)
{
    return hit.module.bypassed || hit.canvas.cableDragActive ? -1 : parametricEqBandAt (hit.module, hit.point);
}

std::unique_ptr<DisplayState> makeParametricEqDisplayState()
{
    return std::make_unique<ParametricEqDisplayState>();
}
void parametricEqLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // A patched band input (each band's frequency, gain and Q after the stereo pair) moves the bands'
    // curves and handles.
    namespace eq = positions::parametric_eq;
    constexpr int firstBandInput = positions::stereo_pair::input::count;
    bool moved = change.sampleRateChanged;
    // Stops at the first input that moved, and is skipped when the sample rate changed, since one
    // reason is enough to redraw the panel. The panel takes in the plot, so the spectrum is asked
    // about only if nothing moved.
    for (int q = firstBandInput; q < firstBandInput + eq::bands * eq::band::count && !moved; ++q)
        moved = change.inputMoved (q);
    if (moved)
        areas.add (panel);
    else if (change.spectrumChanged)
        areas.add (plot.withSize (plot.getWidth() + 2.0f, plot.getHeight() + 2.0f));
}
} // namespace tessivane
