// The sound sources' waves: two cycles of the oscillator's and the LFO's shape, the simple
// oscillator's four outputs, one cycle of the complex oscillator's folded wave and the scrolling noise
// trace. Everything but the complex oscillator scrolls with the phase the engine publishes.

#include "ui/faces/oscillators/OscillatorDisplays.h"
#include "ui/displays/DisplayFrame.h"
#include "ui/displays/DisplayLayers.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/facekit/CurveHelpers.h"

#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
namespace noise
{
const juce::Colour colours[] = {juce::Colour (0xffece8df), juce::Colour (0xffe0a5bf), juce::Colour (0xffbb8e68)};
} // namespace noise

namespace complex_oscillator
{
constexpr int samples = 160;
} // namespace complex_oscillator

constexpr FrameStyle oscillatorFrame{false, false, FrameGrid::standard};
constexpr FrameStyle lfoFrame{false, false, FrameGrid::lfo};

WaveShape waveShapeOf (float value) noexcept
{
    return (WaveShape)juce::jlimit (0, 3, (int)std::lround (value));
}

// The oscillator's and the LFO's wave, kept from frame to frame: it scrolls with the phase and keeps its
// shape while the wave's settings stay, so one strip a cycle longer than the plot, drawn once at the
// display's pixel scale, is placed at the phase's offset each frame instead of the wave being filled and
// stroked again.

// What the strip is drawn for.
struct WaveKey
{
    WaveShape shape = WaveShape::sine;
    float pulseWidth = 0.0f, amplitude = 0.0f, offset = 0.0f, verticalScale = 0.0f, pixelScale = 0.0f;
    juce::Rectangle<float> plot;
    juce::uint32 colour = 0;

    bool operator== (const WaveKey&) const = default;
};

struct WaveDisplayState : DisplayState
{
    WaveKey drawn, lastAsked;
    juce::Image strip;
};

constexpr float waveCycles = 2.0f;
constexpr float stripMargin = 2.0f;              // the stroke's reach beyond the plot
constexpr float mostStripPixels = 512.0f * 1024; // 2 MB: a larger wave (a panel zoomed far in) is drawn afresh

juce::Rectangle<float> stripArea (const WaveKey& key) noexcept
{
    return {0.0f, 0.0f, key.plot.getWidth() * (waveCycles + 1.0f) / waveCycles + 2.0f * stripMargin,
            key.plot.getHeight() + 2.0f * stripMargin};
}

// The strip's wave from phase 0 over one cycle more than the plot shows, its top left corner at the plot's
// top left corner less the margin.
juce::Image renderWaveStrip (const WaveKey& key)
{
    const auto s = key.pixelScale;
    const auto area = stripArea (key);
    juce::Image strip (juce::Image::ARGB, std::max (1, (int)std::ceil (area.getWidth() * s)),
                       std::max (1, (int)std::ceil (area.getHeight() * s)), true);
    juce::Graphics g (strip);
    g.addTransform (juce::AffineTransform::scale (s));
    const auto wide = area.reduced (stripMargin);
    juce::Path path;
    makeWaveShapePath (path, key.shape, waveCycles + 1.0f, wide, key.pulseWidth, 0.0f, key.amplitude, key.verticalScale,
                       key.offset, s);
    fillAreaUnderCurve (g, path, juce::Colour (key.colour), wide, wide.getCentreY(), 1.8f);
    return strip;
}

// Whether the display's strip shows the wave asked for, drawn again if it must and may be: settings
// that move from paint to paint (a modulated pulse width or amount) are drawn afresh, as is a wave too
// large to keep or at a pixel scale an image cannot be copied at.
bool stripReady (WaveDisplayState& state, const WaveKey& asked)
{
    const auto settled = asked == state.lastAsked;
    state.lastAsked = asked;
    const auto area = stripArea (asked) * asked.pixelScale;
    if (!(asked.pixelScale >= 0.125f && asked.pixelScale <= 4.0f) ||
        area.getWidth() * area.getHeight() > mostStripPixels)
        return false;
    if (state.strip.isValid() && state.drawn == asked)
        return true;
    if (state.strip.isValid() && !settled)
        return false;
    state.drawn = asked;
    state.strip = renderWaveStrip (asked);
    return true;
}

// The oscillator's and the LFO's moving layer; their fixed layer is the frame and its grid.
void paintWave (const FramedDisplay& d, juce::Rectangle<float> plot, float wave, float pulseWidth, float amplitude,
                float offset, float verticalScale)
{
    if (!drawsMovingLayer (paintedDisplayLayer()))
        return;
    // A refresh can meet the display where the wave does not reach (its frame, a strip at its edge).
    auto& g = d.g();
    if (!g.clipRegionIntersects (plot.expanded (2.0f).getSmallestIntegerContainer()))
        return;
    const auto phase = live::phase (d.record());
    auto* state = d.paint.stateAs<WaveDisplayState>();
    const WaveKey asked{waveShapeOf (wave),     pulseWidth, amplitude,         offset, verticalScale,
                        physicalPixelScale (g), plot,       d.accent.getARGB()};
    if (state == nullptr || !(plot.getWidth() > 0.0f && plot.getHeight() > 0.0f) || !std::isfinite (phase) ||
        !stripReady (*state, asked))
    {
        juce::Path path;
        makeWaveShapePath (path, asked.shape, waveCycles, plot, pulseWidth, phase, amplitude, verticalScale, offset,
                           asked.pixelScale);
        fillAreaUnderCurve (g, path, d.accent, plot, plot.getCentreY(), 1.8f);
        return;
    }
    const auto shift = (phase - std::floor (phase)) * plot.getWidth() / waveCycles;
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (plot.expanded (0.0f, stripMargin).getSmallestIntegerContainer());
    g.setOpacity (1.0f); // an image is drawn at the opacity of the colour set last
    // At the strip's own scale the image is copied to the nearest whole pixel, not resampled.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (state->strip,
                            juce::AffineTransform::scale (1.0f / asked.pixelScale)
                                .translated (plot.getX() - stripMargin - shift, plot.getY() - stripMargin));
}

void paintOscillatorWave (const FramedDisplay& d)
{
    const auto& p = d.module().parameters;
    paintWave (d, gridPlotArea (d.paint.area, oscillatorFrame), p[positions::oscillator::parameter::wave],
               oscillatorShownPulseWidth (d.paint), 1.0f, 0.0f, 0.5f);
}

void paintLfoWave (const FramedDisplay& d)
{
    const auto levels = lfoShownLevels (d.paint);
    paintWave (d, gridPlotArea (d.paint.area, lfoFrame), d.module().parameters[positions::lfo::parameter::wave], 0.5f,
               levels.amount, levels.offset, 0.42f);
}

void paintSimpleOscillatorRows (const FramedDisplay& d)
{
    paintSimpleOscillatorWaves (d.g(), d.accent, d.content, live::phase (d.record()));
}

struct ComplexOscillatorDisplayState : DisplayState
{
    ComplexShapeParameters shape;
    juce::Rectangle<float> bounds;
    juce::Path curve, fillArea, outline;
    float outlineScale = 0.0f;
};

void rebuildComplexCurve (ComplexOscillatorDisplayState& state)
{
    const auto r = state.bounds;
    std::array<float, complex_oscillator::samples + 1> values;
    float peak = 0.0f;
    for (size_t i = 0; i < values.size(); ++i)
    {
        values[i] = complexOscillatorShape (state.shape, (double)i / complex_oscillator::samples);
        peak = std::max (peak, std::abs (values[i]));
    }
    // Scaled to reach the top or the bottom whatever the fold's own peak.
    const auto scale = -0.5f * r.getHeight() / std::max (peak, 1.0e-6f);
    const auto centre = r.getY() + r.getHeight() / 2.0f;
    state.curve.clear();
    state.curve.startNewSubPath (r.getX(), centre + values[0] * scale);
    for (size_t i = 1; i < values.size(); ++i)
        state.curve.lineTo (r.getX() + (float)i / complex_oscillator::samples * r.getWidth(),
                            centre + values[i] * scale);
    state.fillArea = state.curve;
    state.fillArea.lineTo (r.getRight(), centre);
    state.fillArea.lineTo (r.getX(), centre);
    state.fillArea.closeSubPath();
    state.outlineScale = 0.0f;
}

void paintComplexWave (const FramedDisplay& d)
{
    auto* state = d.paint.stateAs<ComplexOscillatorDisplayState>();
    if (state == nullptr)
        return;
    const auto area = d.paint.area;
    const juce::Rectangle<float> bounds (area.getX() + 4.0f, area.getY() + 4.0f,
                                         std::max (0.0f, area.getWidth() - 8.0f),
                                         std::max (0.0f, area.getHeight() - 8.0f));
    const auto shape = complexOscillatorShownShape (d.paint);
    if (state->bounds != bounds || state->shape != shape)
    {
        state->bounds = bounds;
        state->shape = shape;
        rebuildComplexCurve (*state);
    }
    auto& g = d.g();
    const auto scale = physicalPixelScale (g);
    if (state->outlineScale != scale)
    {
        juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createStrokedPath (state->outline, state->curve, {}, scale);
        state->outlineScale = scale;
    }
    g.setColour (withAlphaByte (d.accent, 0x1a));
    g.fillPath (state->fillArea);
    g.setColour (d.accent);
    g.fillPath (state->outline);
}

void paintNoiseContent (const FramedDisplay& d)
{
    const auto& p = d.module().parameters;
    const auto colourIndex = (int)std::nearbyint (p[positions::noise::parameter::colour]);
    paintNoiseWave (d.g(), colourIndex, d.content, p[positions::noise::parameter::level], live::phase (d.record()));
}
} // namespace

float oscillatorShownPulseWidth (const DisplayPaint& paint) noexcept
{
    // The pulse width in effect whenever the engine publishes: PWM needs no cable for it.
    return showsLiveValues (paint) ? live::inputValue (paint.record, live_values::in_effect::oscillatorPulseWidth)
                                   : paint.module.parameters[positions::oscillator::parameter::width];
}

LfoShownLevels lfoShownLevels (const DisplayPaint& paint) noexcept
{
    const auto& p = paint.module.parameters;
    namespace in_effect = live_values::in_effect;
    return {inputDrivenValue (paint, in_effect::lfoAmount, p[positions::lfo::parameter::depth]),
            inputDrivenValue (paint, in_effect::lfoOffset, p[positions::lfo::parameter::offset])};
}

ComplexShapeParameters complexOscillatorShownShape (const DisplayPaint& paint) noexcept
{
    // The shape in effect whenever the engine publishes, whether the shape inputs have cables or not.
    namespace in_effect = live_values::in_effect;
    namespace parameter = positions::complex_oscillator::parameter;
    const auto& p = paint.module.parameters;
    if (!showsLiveValues (paint))
        return {p[parameter::timbre], p[parameter::symmetry], p[parameter::order]};
    return {live::inputValue (paint.record, in_effect::complexFold),
            live::inputValue (paint.record, in_effect::complexSymmetry),
            live::inputValue (paint.record, in_effect::complexOrder)};
}

void paintSimpleOscillatorWaves (juce::Graphics& g, juce::Colour colour, juce::Rectangle<float> area, float phase)
{
    static const char* const labels[] = {"SIN", "TRI", "SAW", "SQR"};
    const auto rowHeight = std::max (area.getHeight() / 4.0f, 0.0f);
    const auto waveWidth = std::max (area.getWidth() - 38.0f, 0.0f);
    const auto scale = physicalPixelScale (g);
    for (int row = 0; row < 4; ++row)
    {
        const auto rowTop = area.getY() + (float)row * rowHeight;
        const auto labelHeight = std::max (12.6f, rowHeight);
        g.setColour (withAlphaByte (colour, 0xcc));
        g.setFont (juce::Font (12.6f, juce::Font::bold));
        g.drawFittedText (
            labels[row],
            juce::Rectangle<float> (area.getX(), rowTop + (rowHeight - labelHeight) / 2.0f, 30.0f, labelHeight)
                .getSmallestIntegerContainer(),
            juce::Justification::centredLeft, 1, 0.75f);

        const juce::Rectangle<float> box (area.getX() + 38.0f, rowTop + 5.0f, waveWidth,
                                          std::max (rowHeight - 10.0f, 0.0f));
        if (area.getWidth() > 38.0f)
        {
            g.setColour (withAlphaByte (colours::track, 0xa6));
            g.fillRect (box.getX(), std::round (box.getCentreY()), box.getWidth(), 1.0f);
        }
        juce::Path wave;
        makeWaveShapePath (wave, (WaveShape)row, 2.0f, box, 0.5f, phase, 1.0f, 0.42f, 0.0f, scale);
        fillAreaUnderCurve (g, wave, colour, box, box.getCentreY(), 1.5f);
    }
}

void paintNoiseWave (juce::Graphics& g, int colourIndex, juce::Rectangle<float> area, float amplitude, float phase)
{
    const auto colour = noise::colours[juce::jlimit (0, 2, colourIndex)];
    juce::Path trace;
    paintNoiseTrace (trace, colourIndex, area, amplitude, phase, physicalPixelScale (g));

    juce::Path fill (trace);
    fill.lineTo (area.getRight(), area.getBottom());
    fill.lineTo (area.getX(), area.getBottom());
    fill.closeSubPath();
    g.setGradientFill (juce::ColourGradient (withAlphaByte (colour, 0x2e), area.getCentreX(), area.getY(),
                                             withAlphaByte (colour, 0x03), area.getCentreX(), area.getBottom(), false));
    g.fillPath (fill);

    const juce::PathStrokeType::JointStyle joints = juce::PathStrokeType::curved;
    g.setColour (withAlphaByte (colour, 0x1a));
    g.strokePath (trace, juce::PathStrokeType (4.5f, joints, juce::PathStrokeType::rounded));
    g.setColour (colour.interpolatedWith (juce::Colours::white, 0.15f));
    g.strokePath (trace, juce::PathStrokeType (1.5f, joints, juce::PathStrokeType::rounded));
}

std::unique_ptr<DisplayState> makeWaveDisplayState()
{
    return std::make_unique<WaveDisplayState>();
}

std::unique_ptr<DisplayState> makeComplexOscillatorDisplayState()
{
    return std::make_unique<ComplexOscillatorDisplayState>();
}

void paintOscillatorDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, oscillatorFrame, &paintOscillatorWave);
}

void paintLfoDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, lfoFrame, &paintLfoWave);
}

void paintSimpleOscillatorDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintSimpleOscillatorRows);
}

void paintComplexOscillatorDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, oscillatorFrame, &paintComplexWave);
}

void paintNoiseDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, oscillatorFrame, &paintNoiseContent);
}
void oscillatorLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    using namespace live_areas;
    // The wave scrolls by its plot's width (about the display's) over the cycles it shows.
    if (replaced (change) || phaseMovedBy (change, change.area.getWidth() / waveCycles) ||
        (change.live && change.inputMoved (positions::oscillator::input::pwm)))
        areas.add (change.area);
}

void complexOscillatorLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The waves follow the fold, symmetry and order inputs while live, else their parameters.
    namespace complex = positions::complex_oscillator;
    struct Morph
    {
        int input, parameter;
    };
    static constexpr Morph morphs[] = {{complex::input::fold, complex::parameter::timbre},
                                       {complex::input::symmetry, complex::parameter::symmetry},
                                       {complex::input::order, complex::parameter::order}};
    const auto& m = change.module;
    const auto shown = [&m] (const LiveModuleData& r, bool side, Morph morph)
    { return side && r.moduleId != 0 ? live::inputValue (r, morph.input) : m.parameters[(size_t)morph.parameter]; };
    for (const auto morph : morphs)
        if (live_areas::differs (shown (change.current, change.live, morph),
                                 shown (change.previous, change.wasLive, morph)))
            return areas.add (change.area);
}

void phaseLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    if (live_areas::phaseMoved (change))
        areas.add (change.area);
}
} // namespace tessivane
