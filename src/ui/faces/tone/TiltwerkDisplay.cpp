// The Tiltwerk's face: a log-frequency grid with its labels (an image at device resolution), the
// incoming spectrum, a marker at the cutoff and the response of the two shelves, designed by the same
// routine as the sound so the picture and the sound agree.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/displays/LiveModuleData.h"
#include "ui/faces/tone/ToneDisplays.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "dsp/TiltShelves.h"
#include "faces/tone/ToneFaceAreas.h"
#include "model/Module.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
namespace input = positions::tiltwerk::input;
namespace parameter = positions::tiltwerk::parameter;
constexpr double pi = juce::MathConstants<double>::pi;
const juce::Rectangle<float> panel (12.0f, 48.0f, 360.0f, 110.0f);
const auto plot = tiltwerkPlot();
// The y of 0 dB. The curve gives 48 dB a height of 80 units, so +24 dB lands at 56 and -24 dB at
// 136.
constexpr float zeroY = 96.0f;

// Bounds the background image to 1440 x 440 pixels at scale 4, and keeps the scale above 0, since
// painting divides by it.
float heldScale (juce::Graphics& g) noexcept
{
    return std::clamp (physicalPixelScale (g), 0.25f, 4.0f);
}

void renderBackground (TiltwerkDisplayState& state, float scale, double topFrequency)
{
    state.backgroundImage =
        juce::Image (juce::Image::ARGB, (int)std::ceil (360.0f * scale), (int)std::ceil (110.0f * scale), true);
    juce::Graphics g (state.backgroundImage);
    // Drawing below stays in panel coordinates: the panel's corner moves to the origin first, then
    // everything is scaled. At scale 2, (12, 48) goes to (0, 0) and (372, 158) to (720, 220).
    g.addTransform (juce::AffineTransform::translation (-panel.getX(), -panel.getY()).scaled (scale));
    g.setColour (colours::filterBackground);
    g.fillRoundedRectangle (panel, 4.0f);
    // With a top of 20 Hz or less the logarithmic span would be zero or negative, so the panel
    // stays blank.
    if (!(topFrequency > 20.0))
        return;
    paintResponseGrid (g, plot, (float)topFrequency, -24.0f, 24.0f);
    const auto span = std::log (topFrequency / 20.0);
    const std::pair<const char*, double> labels[] = {
        {"20 Hz", 20.0}, {"100 Hz", 100.0}, {"1 kHz", 1000.0}, {"10 kHz", 10000.0}};
    for (const auto& [text, f] : labels)
    {
        // At a rate of 16000 the top is 8000 Hz, so the 10 kHz label is left out.
        if (!(f < topFrequency))
            continue;
        // The centre stops at 336 so that the 48-wide text box ends at 360, the grid's right edge.
        // With a top of 11025 Hz, 10 kHz would fall near 355 and is pulled back.
        const auto x = std::min (24.0f + 336.0f * (float)(std::log (f / 20.0) / span), 336.0f);
        drawDisplayText (g, text, colours::secondary, juce::Justification::centred, false, 9.0f,
                         {x < 48.0f ? 24.0f : x - 24.0f, 139.0f, 48.0f, 14.0f});
    }
}

// The power gain of a second-order shelf: low-frequency gain A^2 (low shelf) or high-frequency gain A^2
// (high shelf) at corner g, at the prewarped frequency t.
double shelfPower (const TiltShelf& shelf, bool high, double t) noexcept
{
    const auto a2 = shelf.shelfMix + 1.0;
    if (shelf.shelfMix == 0.0)
        return 1.0;
    // With a2 = 4 the low shelf gives a power of 16 at t = 0, 8.5 at t = g, and approaches 1 far
    // above the corner. The high shelf mirrors this.
    const auto g2 = shelf.g * shelf.g, t2 = t * t;
    const auto denominator = (g2 - t2) * (g2 - t2) + 2.0 * t2 * g2;
    const auto numerator = high ? (g2 - a2 * t2) * (g2 - a2 * t2) + 2.0 * a2 * t2 * g2
                                : (a2 * g2 - t2) * (a2 * g2 - t2) + 2.0 * a2 * t2 * g2;
    return numerator / denominator;
}

// Designs both shelves and traces their joint response as 121 points, spaced evenly in log
// frequency. The caller compares the cached values before calling; only the tangent table is
// checked here.
void rebuildCurve (TiltwerkDisplayState& state, double rate, double topFrequency, float cutoff, float tilt, int type)
{
    // The table depends on the rate and the top frequency alone, so moving the cutoff or the tilt
    // reuses it.
    if (state.tanRate != rate || state.tanTop != topFrequency)
    {
        for (size_t i = 0; i < state.tanTable.size(); ++i)
        {
            // With a top of 20 kHz, entry 60 is 20 x sqrt (1000), about 632 Hz, drawn at x = 192.
            const auto f = 20.0 * std::pow (topFrequency / 20.0, (double)i / 120.0);
            // The limit stops rounding in pow from carrying the angle past pi / 2, where the
            // tangent changes sign.
            state.tanTable[i] = std::tan (pi * std::min (f, rate / 2.0) / rate);
        }
        state.tanRate = rate;
        state.tanTop = topFrequency;
    }
    state.cachedSampleRate = rate;
    state.cachedCutoff = cutoff;
    state.cachedTilt = tilt;
    state.cachedType = type;
    // The held scale is at least 0.25, so 0 matches none and the next stroke check rebuilds the
    // outline from the new curve.
    state.strokeScale = 0.0f;
    state.responsePath.clear();

    const auto [low, high] = tiltShelfGains (tilt, type == 2 ? 0.0 : 1.0, type == 1 ? 0.0 : 1.0);
    // The corner also stays below half the rate: at 16000 a cutoff of 10000 is designed at 7600.
    const auto fc = std::min ((double)(float)(0.475 * rate), (double)std::clamp (cutoff, 50.0f, 10000.0f));
    TiltShelfPair shelves;
    processTiltwerk (shelves, rate, fc, low, high);
    for (size_t i = 0; i < state.tanTable.size(); ++i)
    {
        const auto t = state.tanTable[i];
        // The shelves act in series, so their power gains multiply. A product of 16 is about 12
        // dB, which lies 20 units above the zero line.
        const auto level = 10.0 * std::log10 (shelfPower (shelves.low, false, t) * shelfPower (shelves.high, true, t));
        const juce::Point<float> point (24.0f + 336.0f * (float)i / 120.0f, zeroY - (float)level * 80.0f / 48.0f);
        if (i == 0)
            state.responsePath.startNewSubPath (point);
        else
            state.responsePath.lineTo (point);
    }
}
} // namespace

void paintTiltwerkDisplay (TiltwerkDisplayState& state, juce::Graphics& g, int type, bool bypassed,
                           QuadSpectrum* spectrum, float cutoff, float tilt, double sampleRate)
{
    const auto scale = heldScale (g);
    const auto rate = sampleRate > 0.0 ? sampleRate : 48000.0;
    const auto topFrequency = std::min (rate / 2.0, 20000.0);
    const auto accent =
        bypassed ? colours::dim : juce::Colour (findModuleDefinition (kinds::tiltwerk, 0, false).colour);

    // The accent colour is not part of the image, so switching bypass does not redraw it.
    if (state.imageScale != scale || state.topFrequency != topFrequency)
    {
        state.imageScale = scale;
        state.topFrequency = topFrequency;
        renderBackground (state, scale, topFrequency);
    }
    if (state.backgroundImage.isValid() && !g.isClipEmpty())
    {
        // JUCE draws images with the context's current opacity, so it is set to full first.
        g.setOpacity (1.0f);
        g.drawImageTransformed (state.backgroundImage,
                                juce::AffineTransform::scale (1.0f / scale).translated (panel.getX(), panel.getY()));
    }
    g.setColour (withAlphaByte (accent, 0x47));
    g.drawRoundedRectangle (panel, 4.0f, 1.0f);
    if (!(topFrequency > 20.0))
        return;
    const auto span = std::log (topFrequency / 20.0);
    const auto flatLine = [&]
    {
        g.setColour (accent);
        g.drawLine (24.0f, zeroY, 360.0f, zeroY, 1.7f);
    };
    // Bypass leaves before the spectrum and the marker, so only the grid, the frame and the flat
    // line show.
    if (bypassed)
        return flatLine();

    if (spectrum != nullptr && spectrum->hasData())
    {
        // The clip to the plot must end with this block, or it would also cut the marker and the
        // curve.
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (plot.toNearestInt());
        // The width that 20 Hz to 20 kHz takes on this grid. It is 336 at a top of 20 kHz and
        // about 363 at 12 kHz, where the clip cuts off the excess.
        const auto traceWidth = std::max (0.0f, 336.0f * (float)(std::log (1000.0) / span));
        paintSpectrumTrace (*spectrum, g, 0, juce::Colour (0xffa3aec1), plot.withWidth (traceWidth), 0.25f);
    }

    // At a rate of 48000, a cutoff of 1 kHz sits at about x = 214. Below 20 Hz the logarithm would
    // be negative, so the marker stays on the left edge.
    const auto markerX =
        cutoff < 20.0f
            ? 24.0f
            : 24.0f +
                  336.0f * (float)(std::log (std::min ((double)cutoff, std::max (0.475 * rate, 20.0)) / 20.0) / span);
    g.setColour (withAlphaByte (accent, 0x52));
    g.drawLine (markerX, plot.getY(), markerX, plot.getBottom(), 1.0f);

    // Unlike bypass, a tilt of 0 keeps the spectrum and the marker, and the cached curve stays
    // untouched.
    if (tilt == 0.0f)
        return flatLine();
    // The top frequency follows from the rate, so it needs no comparison of its own.
    if (state.cachedSampleRate != rate || state.cachedCutoff != cutoff || state.cachedTilt != tilt ||
        state.cachedType != type)
        rebuildCurve (state, rate, topFrequency, cutoff, tilt, type);
    // The outline is cached apart from the curve: a new pixel scale strokes the same path again
    // without designing the shelves.
    if (state.strokeScale != scale)
    {
        state.strokePath.clear();
        juce::PathStrokeType (1.7f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createStrokedPath (state.strokePath, state.responsePath, {}, scale);
        state.strokeScale = scale;
    }
    g.setColour (accent);
    g.fillPath (state.strokePath);
}

TiltwerkShownValues tiltwerkShownValues (const DisplayPaint& paint) noexcept
{
    const auto& module = paint.module;
    // A bypassed module shows its knob values, whatever its cables carry.
    const auto driven = [&] (int socket, float value)
    { return module.bypassed ? value : inputDrivenValue (paint, socket, value); };
    namespace in_effect = live_values::in_effect;
    return {driven (in_effect::tiltwerkTilt, module.parameters[parameter::tilt]),
            driven (in_effect::tiltwerkCutoff, module.parameters[parameter::pivot])};
}

namespace
{
void paintTiltwerkModule (const DisplayPaint& paint)
{
    const auto& module = paint.module;
    // Without a kept state the scratch one starts empty, so image and curve are built anew for
    // this paint.
    auto* state = paint.stateAs<TiltwerkDisplayState>();
    TiltwerkDisplayState scratch;
    const auto shown = tiltwerkShownValues (paint);
    // The spectrum is passed on only while the left or right input has a cable.
    const bool audioIn = (paint.connectedInputs & ((1u << input::left) | (1u << input::right))) != 0;
    paintTiltwerkDisplay (state != nullptr ? *state : scratch, paint.g,
                          juce::roundToInt (module.parameters[parameter::shelfType]), module.bypassed,
                          audioIn ? paint.canvas.spectra : nullptr, shown.cutoff, shown.tilt, paint.sampleRate);
}
} // namespace

void paintTiltwerkModuleDisplay (const DisplayPaint& paint)
{
    // The outline is centred on the panel's edge and reaches half a unit outside it, hence the
    // margin.
    if (!paint.g.clipRegionIntersects (panel.expanded (1.0f).getSmallestIntegerContainer()))
        return;
    paintTiltwerkModule (paint);
}

std::unique_ptr<DisplayState> makeTiltwerkDisplayState()
{
    return std::make_unique<TiltwerkDisplayState>();
}
void tiltwerkLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    namespace input = positions::tiltwerk::input;
    // These changes can move the labels, the marker or the curve, so the whole panel is repainted;
    // new spectrum data stays within the plot.
    if (change.sampleRateChanged || change.inputMoved (input::tilt) || change.inputMoved (input::cutoff))
        areas.add (panel);
    else if (change.spectrumChanged)
        areas.add (plot.expanded (1.0f));
}
} // namespace tessivane
