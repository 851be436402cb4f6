/*
 * Draws the Visualizer in its different modes and decides when its cached geometry and images must
 * be renewed. Control runs from paintVisualizerRow to paintVisualizerDisplay, which picks direct
 * drawing, a kept low-scale image or a scratch image, and then to paintVisualizer, which draws the
 * picture. VisualizerDisplayState carries samples, paths and the values they were built from
 * between frames, so a frame with nothing new only fills existing paths. Those stored values are
 * also read by the image reuse test, so they must keep describing the last build. Separately,
 * visualizerLiveAreas tells whether new live data calls for a repaint.
 */
#include "ui/displays/FaceLiveChanges.h"
#include "ui/faces/instruments/VisualizerDisplay.h"

#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "ui/displays/DisplayCaches.h"
#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceText.h"

#include <cmath>

// The frame of the Visualizer's picture: parameters, the sample block, the rebuild decision,
// background, grid, the per-input pass of the chosen mode, labels, the no-input message and the border.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;
using namespace visualizer;

const juce::Colour labelColour{0xffa2aab3};
constexpr float labelHeight = 11.2f;

// The parameters the display reads.
using namespace positions::visualizer;
constexpr int gainParameter = parameter::gain, modeParameter = parameter::mode, detailParameter = parameter::detail,
              paletteParameter = parameter::palette, glowParameter = parameter::glow, holdParameter = parameter::hold,
              styleParameter = parameter::style;
// Parameters 0 to 7 key the reduced-resolution frame; the spectrum style does not.
constexpr int frameKeyParameters = parameter::style;

// Position and size are rounded separately, so the right edge follows from both: x 10.4 with width
// 20.4 becomes 10 and 20, ending at 30 although the exact edge is 30.8.
Rect rounded (Rect r) noexcept
{
    return {roundedHalfEven (r.getX()), roundedHalfEven (r.getY()), roundedHalfEven (r.getWidth()),
            roundedHalfEven (r.getHeight())};
}

// Takes the opacity as a fraction from 0 to 1. The calls with juce::uint8 elsewhere choose the
// other overload, where 3 means 3 / 255.
juce::Colour withAlpha (juce::Colour c, float opacity)
{
    return c.withAlpha (opacity);
}

// Uses the colour already set on the context. The text stays on one line and may be squeezed to 75
// percent of its width before it is shortened.
void fittedLabel (juce::Graphics& g, const juce::String& text, Rect box, juce::Justification justification,
                  float height)
{
    g.setFont (juce::Font (height));
    g.drawFittedText (text, box.getSmallestIntegerContainer(), justification, 1, 0.75f);
}

// Spectrum and spectrogram give up margins for their axis labels: bounds of 300 by 200 at the
// origin leave a plot at (30, 12) of 252 by 166. The clamps turn bounds smaller than the margins
// into an empty plot instead of a negative size.
Rect plotArea (int mode, Rect b) noexcept
{
    if (mode == spectrum || mode == spectrogram)
        return {b.getX() + 30.0f, b.getY() + 12.0f, std::max (std::max (b.getWidth() - 30.0f, 0.0f) - 18.0f, 0.0f),
                std::max (std::max (b.getHeight() - 12.0f, 0.0f) - 22.0f, 0.0f)};
    return {b.getX() + 10.0f, b.getY() + 10.0f, std::max (b.getWidth() - 20.0f, 0.0f),
            std::max (b.getHeight() - 20.0f, 0.0f)};
}

} // namespace

// Positions derive from the same plotArea that the painter uses, so labels and curves stay
// aligned. Modes other than spectrum and spectrogram get an empty list.
std::vector<VisualizerFrameLabel> visualizerFrameLabels (int mode, Rect b)
{
    const auto plot = plotArea (mode, b);
    std::vector<VisualizerFrameLabel> labels;
    const char* frequencies[] = {"20 Hz", "200", "2k", "20k"};
    if (mode == spectrum)
    {
        const char* levels[] = {"0", "-28", "-56", "-84"};
        for (int j = 0; j < 4; ++j)
        {
            // The lowest frequency starts at the plot's edge, so it stays clear of the "-84" beside the
            // plot's foot.
            const auto x = plot.getX() + (float)j * plot.getWidth() / 3.0f;
            // The four frequencies are a decade apart, so equal thirds of the width form a
            // logarithmic axis. With a plot starting at 30 and 252 wide, "200" belongs at x = 30 +
            // 84 = 114.
            labels.push_back ({frequencies[j],
                               j == 0 ? Rect{x, plot.getBottom() + 3.0f, 36.0f, 12.0f}
                                      : Rect{x - 16.0f, plot.getBottom() + 3.0f, 36.0f, 12.0f},
                               j == 0 ? juce::Justification::centredLeft : juce::Justification::centred});
            labels.push_back ({levels[j],
                               {b.getX() + 2.0f, plot.getY() + (float)j * plot.getHeight() / 3.0f - 5.0f, 26.0f, 12.0f},
                               juce::Justification::centred});
        }
    }
    else if (mode == spectrogram)
        for (int j = 0; j < 4; ++j)
            labels.push_back (
                {frequencies[j],
                 {b.getX() + 1.0f, plot.getBottom() - (float)j * plot.getHeight() / 3.0f - 6.0f, 27.0f, 12.0f},
                 juce::Justification::centredRight});
    return labels;
}

namespace
{
// Only inner lines are drawn, starting at j = 1, and their positions are rounded to whole units.
// The radius matters to the orbit mode alone.
void paintGrid (juce::Graphics& g, int mode, Rect plot, float radius)
{
    if (mode == scope || mode == spectrum || mode == spectrogram)
    {
        g.setColour (juce::Colour (0x99253547));
        if (plot.getHeight() > 0.0f)
            for (int j = 1; j <= 9; ++j)
                g.fillRect (roundedHalfEven (plot.getX() + (float)j * plot.getWidth() / 10.0f), plot.getY(), 1.0f,
                            plot.getHeight());
        // Three bands put the two horizontal lines at thirds of the height, where the
        // spectrogram's "200" and "2k" labels are centred.
        const int n = mode == spectrogram ? 3 : 4;
        if (plot.getWidth() > 0.0f)
            for (int j = 1; j < n; ++j)
                g.fillRect (plot.getX(), roundedHalfEven (plot.getY() + (float)j * plot.getHeight() / (float)n),
                            plot.getWidth(), 1.0f);
    }
    else if (mode == orbit)
    {
        g.setColour (juce::Colour (0xff253547));
        const auto c = plot.getCentre();
        for (const auto r : {radius / 3.0f, 2.0f * radius / 3.0f, radius})
            g.drawEllipse (Rect (2.0f * r, 2.0f * r).withCentre (c), 0.6f);
        if (plot.getWidth() > 0.0f)
            g.fillRect (plot.getX(), roundedHalfEven (c.y), plot.getWidth(), 1.0f);
        if (plot.getHeight() > 0.0f)
            g.fillRect (roundedHalfEven (c.x), plot.getY(), 1.0f, plot.getHeight());
    }
}

// Treats the image as a ring whose leftmost visible column is the given one, and unrolls it in two
// pieces. With 256 columns, column 64 and a plot 200 wide, columns 64 to 255 fill the left 150
// units and columns 0 to 63 the remaining 50.
void paintSpectrogramImage (juce::Graphics& g, const juce::Image& image, int column, Rect plot)
{
    const auto p = rounded (plot);
    const auto width = image.getWidth();
    if (width <= 0)
        return;
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // Images are drawn with the context's current opacity, so the translucent grid colour set
    // earlier would otherwise fade the spectrogram.
    g.setOpacity (1.0f);
    const auto c = juce::jlimit (0, width, column);
    // The seam is rounded once and used by both pieces, the second taking the rest of the width,
    // so they meet without gap or overlap.
    const auto split = roundedHalfEven ((float)(width - c) * p.getWidth() / (float)width);
    const auto drawColumns = [&] (int first, int count, Rect target)
    {
        if (count <= 0 || target.getWidth() <= 0.0f || target.getHeight() <= 0.0f)
            return;
        // The clipped image refers to the same pixels rather than copying them.
        const auto part = image.getClippedImage ({first, 0, count, image.getHeight()});
        g.drawImage (part, target, juce::RectanglePlacement::stretchToFit);
    };
    drawColumns (c, width - c, {p.getX(), p.getY(), split, p.getHeight()});
    if (c > 0)
        drawColumns (0, c, {p.getX() + split, p.getY(), p.getWidth() - split, p.getHeight()});
}

void paintLabels (juce::Graphics& g, int mode, Rect b)
{
    g.setColour (labelColour);
    for (const auto& label : visualizerFrameLabels (mode, b))
        fittedLabel (g, label.text, label.box, label.justification, labelHeight);
}

void paintNoInputMessage (juce::Graphics& g, juce::Point<float> centre, PatchLabelStyle style)
{
    g.setColour (labelColour);
    fittedLabel (g,
                 style == PatchLabelStyle::descriptive ? "Patch a signal into inputs A-F"
                                                       : "Patch audio or CV into inputs A-F",
                 {centre.x - 150.0f, centre.y - 10.0f, 300.0f, 20.0f}, juce::Justification::centred, 15.4f);
}

// Sums in double so that many small squares do not lose precision. The caller passes samples
// already cleared of non-finite values.
float rmsOf (const std::array<float, points>& row) noexcept
{
    double sum = 0.0;
    for (const auto v : row)
        sum += (double)v * (double)v;
    return (float)std::sqrt (sum / (double)points);
}

// The result points into the analysis and is valid only as long as that is; null means no
// analysis.
const std::array<float, points>* bandsOf (const VisualizerView* analysis, int input) noexcept
{
    return analysis != nullptr ? &analysis->analysers[(size_t)input].levels : nullptr;
}

// Both band limits are inclusive. Missing bands give 0, and a NaN level is passed over because
// std::max keeps its first argument when the comparison fails.
float bandPeak (const std::array<float, points>* bands, int first, int last, float gain) noexcept
{
    float peak = 0.0f;
    if (bands != nullptr)
        for (int b = first; b <= last; ++b)
            peak = std::max (peak, gain * (*bands)[(size_t)b]);
    return std::max (peak, 0.0f);
}

// Converts one trace into filled outlines, so that later frames can fill them without stroking
// again. The scale sets how finely curves are flattened, which is why a scale change calls for new
// strokes. The wide and core outlines are kept per input and layer, the spectrum glow once per
// input.
void makeStrokes (VisualizerDisplayState& state, int index, int input, bool wide, bool spectrumGlow, float scale)
{
    const auto& trace = state.traces[(size_t)index];
    const juce::AffineTransform none;
    // Cleared even when no wide stroke is wanted, so an outline from an earlier build cannot
    // linger.
    state.wideStrokes[(size_t)index].clear();
    if (wide)
        juce::PathStrokeType (5.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createStrokedPath (state.wideStrokes[(size_t)index], trace, none, scale);
    if (spectrumGlow)
    {
        state.spectrumGlowStrokes[(size_t)input].clear();
        juce::PathStrokeType (10.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createStrokedPath (state.spectrumGlowStrokes[(size_t)input], trace, none, scale);
    }
    state.coreStrokes[(size_t)index].clear();
    juce::PathStrokeType (1.25f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (state.coreStrokes[(size_t)index], trace, none, scale);
}
} // namespace

namespace visualizer
{
// Turns raw parameters into usable settings. Non-finite values are replaced before rounding, since
// converting NaN to an integer is undefined, and most values are then clamped to their range.
Settings settingsOf (const Module& module) noexcept
{
    const auto& p = module.parameters;
    const auto finite = [] (float v, float fallback) { return std::isfinite (v) ? v : fallback; };
    Settings s;
    s.mode = juce::jlimit (0, 9, (int)roundedHalfEven (finite (p[modeParameter], 0.0f)));
    const auto gainDb = finite (p[gainParameter], 0.0f);
    // Decibels become a linear factor: -20 dB gives 0.1 and 0 dB gives 1. From -100 dB down the
    // gain is exactly zero.
    s.gain = gainDb <= -100.0f ? 0.0f : std::pow (10.0f, gainDb / 20.0f);
    s.detail = juce::jlimit (1.0f, 12.0f, finite (p[detailParameter], 6.0f));
    s.palette = juce::jlimit (0, 3, (int)roundedHalfEven (finite (p[paletteParameter], 0.0f)));
    s.glow = juce::jlimit (0.0f, 1.0f, finite (p[glowParameter], 0.65f));
    // Needs no finite check, because a comparison with NaN is false and leaves hold off.
    s.hold = p[holdParameter] > 0.5f;
    s.dotMatrix = roundedHalfEven (finite (p[styleParameter], 0.0f)) == 1.0f;
    return s;
}

juce::Colour inputColour (int palette, int input)
{
    static constexpr std::array<juce::uint32, inputs> fixed{0xff80e5cf, 0xfff5b57e, 0xffb9a0ff,
                                                            0xffed83b6, 0xffe8dc70, 0xff70b6ff};
    input = juce::jlimit (0, inputs - 1, input);
    if (palette <= 0)
        return juce::Colour (fixed[(size_t)input]);
    const float base = palette == 1 ? 0.48f : palette == 2 ? 0.02f : 0.54f;
    // Inputs are spaced a sixth of the colour circle apart, and the whole part is dropped below:
    // palette 1 with input 4 gives 0.48 + 0.667 = 1.147, so hue 0.147.
    const auto hue = base + (float)input / 6.0f;
    return juce::Colour::fromHSV (hue - std::floor (hue), palette == 3 ? 0.5f : 0.72f, 1.0f, 1.0f);
}
} // namespace visualizer

std::unique_ptr<DisplayState> makeVisualizerDisplayState()
{
    return std::make_unique<VisualizerDisplayState>();
}

// Gathers samples, compares them and the settings with what the state was built from, renews the
// geometry if needed, then draws. Colours are applied while drawing, so a palette change needs no
// rebuild. The state is modified, so each display needs its own for the comparison to mean
// anything.
void paintVisualizer (juce::Graphics& g, const Module& module, const LiveModuleData& record, bool liveFresh,
                      std::uint32_t inputMask, VisualizerDisplayState& state, const VisualizerView* analysis, Rect b,
                      bool reducedDetail, PatchLabelStyle labelStyle)
{
    const juce::Graphics::ScopedSaveState entry (g);
    ++state.frameRenders;
    inputMask &= 0x3fu;
    const auto s = settingsOf (module);
    // Without live data the samples stay zero and the curves are built from silence.
    const bool live = liveFresh && inputMask != 0 && live::isModules (record) && !module.bypassed;
    const double time = analysis != nullptr ? analysis->motionPhase : 0.0;
    const std::int32_t generation = analysis != nullptr ? analysis->analysisTicks : 0;

    if (s.mode != spectrum)
    {
        juce::Path clip;
        clip.addRoundedRectangle (b, 7.0f);
        g.reduceClipRegion (clip);
    }
    // The dot matrix keeps no paths, so it leaves before the rebuild bookkeeping and the stored
    // curves stay as last built.
    if (s.mode == spectrum && s.dotMatrix)
    {
        paintDotMatrix (g, b, s, live ? inputMask : 0u, analysis);
        if (inputMask == 0)
            paintNoInputMessage (g, b.getCentre(), labelStyle);
        return;
    }

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff101c29), b.getX(), b.getY(), juce::Colour (0xff04070e),
                                             b.getRight(), b.getBottom(), false));
    g.fillRect (b);
    const auto plot = plotArea (s.mode, b);
    const auto centre = plot.getCentre();
    const auto radius = 0.48f * std::min (plot.getWidth(), plot.getHeight());

    // A packed list of the connected inputs: mask 0b100101 gives 0, 2, 5 and a count of 3. Below,
    // k is the position in this list and i the input number.
    std::array<int, inputs> patched{};
    int count = 0;
    for (int i = 0; i < inputs; ++i)
        if ((inputMask >> i) & 1u)
            patched[(size_t)count++] = i;
    Block block{};
    if (count > 0 && live)
        for (int k = 0; k < count; ++k)
        {
            const auto i = patched[(size_t)k];
            for (int p = 0; p < points; ++p)
            {
                // Samples lie input after input. Non-finite ones become 0, also because NaN never
                // equals itself and would make the block look changed on every frame.
                const auto v = record.waveform[(size_t)(i * points + p)];
                block[(size_t)i][(size_t)p] = std::isfinite (v) ? v : 0.0f;
            }
        }
    // Hold keeps showing the samples of the last live build, and the block then counts as
    // unchanged. Changing the set of connected inputs ends this, since the old samples belong to
    // other inputs.
    if (s.hold && state.hadLive && state.builtMask == inputMask)
        block = state.lastSamples;
    const bool changed = block != state.lastSamples;

    const std::array<float, 4> bounds{b.getX(), b.getY(), b.getWidth(), b.getHeight()};
    // Everything stored here shapes the geometry. Exact comparison of floats is enough because the
    // stored values are plain copies from an earlier frame.
    bool rebuild = !(bounds == state.builtBounds && s.mode == state.builtMode && s.gain == state.builtGain &&
                     reducedDetail == state.builtReduced && inputMask == state.builtMask && live == state.hadLive &&
                     s.detail == state.builtDetail && s.glow == state.builtGlow && !changed);
    if (!rebuild)
    {
        // Unchanged samples are not sufficient for these modes: some also move with the motion
        // phase, and the two spectral ones follow the analysis count.
        if (s.mode == kaleidoscope || s.mode >= aurora)
            rebuild = time != state.builtTime;
        else if (s.mode == spectrum || s.mode == spectrogram)
            rebuild = generation != state.builtGeneration;
    }
    // The history is a ring: historyIndex is the next slot to write, and the count grows to
    // historyFrames and stays there. Held or repeated blocks are not entered, so hold freezes the
    // history too.
    if (changed && live && !s.hold)
    {
        state.history[(size_t)state.historyIndex] = block;
        state.historyIndex = (state.historyIndex + 1) % historyFrames;
        state.historyCount = std::min (state.historyCount, historyFrames - 1) + 1;
    }
    if (rebuild)
    {
        // Frames recorded with other inputs connected must not be mixed with new ones. The test
        // has to come before builtMask is overwritten below.
        if (state.builtMask != inputMask)
            state.historyCount = 0;
        state.builtBounds = bounds;
        state.builtMode = s.mode;
        state.builtGain = s.gain;
        state.builtDetail = s.detail;
        state.builtGlow = s.glow;
        state.builtTime = time;
        state.builtGeneration = generation;
        state.hadLive = live;
        state.lastSamples = block;
        state.builtMask = inputMask;
        state.builtReduced = reducedDetail;
        // Points are appended to the traces later, so all must start empty, including those of
        // inputs or layers no longer in use.
        for (auto& trace : state.traces)
            trace.clear();
        state.particleCounts.fill (0);
        ++state.rebuilds;
    }

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    {
        const juce::Graphics::ScopedSaveState plotClip (g);
        // Holds curves, fills and glows inside the plot. The inner scope ends before the labels
        // are drawn, since those lie partly outside it.
        g.reduceClipRegion (rounded (plot).toNearestInt());
        paintGrid (g, s.mode, plot, radius);
        if (s.mode == spectrogram && live && analysis != nullptr && analysis->spectrogram.isValid())
            paintSpectrogramImage (g, analysis->spectrogram, analysis->column, plot);

        // Looks for the first rise through zero within the first 32 steps of the first connected
        // input: samples -0.2, -0.1, 0.3 give 2. All scope traces receive this one index, and 0
        // means no crossing was found.
        int trigger = 0;
        if (s.mode == scope && count > 0)
        {
            const auto& v = block[(size_t)patched[0]];
            const auto sv = [&] (int i) { return juce::jlimit (-1.2f, 1.2f, s.gain * v[(size_t)i]); };
            for (int i = 1; i <= 32 && trigger == 0; ++i)
                if (sv (i - 1) <= 0.0f && sv (i) > 0.0f)
                    trigger = i;
        }

        for (int k = 0; k < count; ++k)
        {
            const auto i = patched[(size_t)k];
            const auto colour = inputColour (s.palette, i);
            const auto n = layerCount (s.mode, plot.getWidth(), s.detail, reducedDetail);
            const auto level = juce::jlimit (0.0f, 1.0f, s.gain * rmsOf (block[(size_t)i]));
            const auto* bands = bandsOf (analysis, i);
            float lowLevel = 0.0f, highLevel = 0.0f;
            if (s.mode >= aurora && live)
            {
                // Bass and treble peaks are taken after gain and capped at 1. Other modes, and
                // displays without live data, pass zeros.
                lowLevel = std::min (bandPeak (bands, 0, 44, s.gain), 1.0f);
                highLevel = std::min (bandPeak (bands, 86, 127, s.gain), 1.0f);
            }
            // The spectrogram was already drawn as one image, so it has no curves per input.
            if (s.mode == spectrogram)
                continue;
            if (s.mode == particles)
            {
                const ParticleInput in{block[(size_t)i], i,      s.gain, level, lowLevel,     highLevel,
                                       s.detail,         s.glow, time,   plot,  reducedDetail};
                // Particles are built only on a rebuild, after their counts were zeroed above, but
                // drawn on every frame.
                if (rebuild)
                    buildParticles (state, in);
                drawParticles (g, state, in, colour);
                continue;
            }

            // The second entry is the next connected input, wrapping at the end: with inputs 0, 2
            // and 5, input 5 is paired with 0. A single input is paired with itself.
            const CurveInput in{block[(size_t)i],
                                &block[(size_t)patched[(size_t)((k + 1) % count)]],
                                state,
                                bands,
                                i,
                                k,
                                count,
                                s.gain,
                                level,
                                lowLevel,
                                s.detail,
                                s.glow,
                                time,
                                trigger,
                                live,
                                plot};
            // The settings these two flags depend on are all part of the rebuild test, so the
            // stored strokes match the flags when they are filled.
            const bool spectrumGlow = s.mode == spectrum && live && s.glow > 0.0f;
            const bool wide = spectrumGlow || (s.mode != spectrum && !reducedDetail);
            for (int layer = 0; layer < n; ++layer)
            {
                // Each input owns a fixed run of slots, whatever number of layers is in use. The
                // layer count must not exceed layers, or one input would write into the next one's
                // slots.
                const auto index = i * layers + layer;
                auto& trace = state.traces[(size_t)index];
                if (rebuild)
                {
                    trace.preallocateSpace (512);
                    for (int p = 0; p < points; ++p)
                    {
                        const auto point = curvePoint (s.mode, in, p, layer, n);
                        if (p == 0)
                            trace.startNewSubPath (point);
                        else
                            trace.lineTo (point);
                    }
                }
                // A trace can outlive a change of scale, but its flattened strokes cannot, so they
                // are remade without rebuilding the points.
                if (rebuild || state.builtScale != scale)
                    makeStrokes (state, index, i, wide, spectrumGlow && layer == 0, scale);

                // Later layers fade: with four layers the opacities are 0.77, 0.63, 0.50 and 0.36.
                const auto opacity = n == 1 ? 0.9f : (1.0f - (float)layer / (float)n) * 0.55f + 0.22f;
                if (s.mode == spectrum || s.mode == aurora || s.mode == flower)
                {
                    // Works on a copy because the added corners and closing line belong to the
                    // fill only; the stored trace must remain an open curve. Spectrum and aurora
                    // are closed along the plot's bottom, while flower is closed onto its own
                    // start.
                    auto fill = trace;
                    if (s.mode != flower)
                    {
                        fill.lineTo (plot.getRight(), plot.getBottom());
                        fill.lineTo (plot.getX(), plot.getBottom());
                    }
                    fill.closeSubPath();
                    const auto top = s.mode == spectrum ? 0.24f : level * 0.035f + 0.025f;
                    g.setGradientFill (juce::ColourGradient (withAlpha (colour, top), centre.x, plot.getY(),
                                                             colour.withAlpha ((juce::uint8)3), centre.x,
                                                             plot.getBottom(), false));
                    g.fillPath (fill);
                }
                if (spectrumGlow)
                {
                    const juce::Graphics::ScopedSaveState glowClip (g);
                    // Keeps the glow out of the lowest 5 units of the plot; the scoped state lifts
                    // this clip again before the core line is drawn.
                    g.reduceClipRegion (
                        rounded ({plot.getX(), plot.getY(), plot.getWidth(), std::max (plot.getHeight() - 5.0f, 0.0f)})
                            .toNearestInt());
                    g.setColour (withAlpha (colour, s.glow * 0.09f));
                    g.fillPath (state.spectrumGlowStrokes[(size_t)i]);
                    g.setColour (withAlpha (colour, s.glow * 0.28f));
                    g.fillPath (state.wideStrokes[(size_t)index]);
                }
                else if (s.mode != spectrum && !reducedDetail)
                {
                    // The constant part leaves a faint halo even at zero glow; full glow raises
                    // the opacity to 0.09.
                    g.setColour (withAlpha (colour, s.glow * 0.055f + 0.035f));
                    g.fillPath (state.wideStrokes[(size_t)index]);
                }
                g.setColour (withAlpha (colour, opacity));
                g.fillPath (state.coreStrokes[(size_t)index]);
            }
            if (s.mode == scope && plot.getWidth() > 0.0f)
            {
                g.setColour (colour.withAlpha ((juce::uint8)0x40));
                // Gives each connected input a line in the middle of its own lane: two inputs in a
                // plot 100 high get lines at 25 and 75.
                g.fillRect (plot.getX(),
                            roundedHalfEven (plot.getY() + ((float)k + 0.5f) * plot.getHeight() / (float)count),
                            plot.getWidth(), 1.0f);
            }
        }
    }
    // Stored only after the loop, so that a new scale reaches the strokes of every input and not
    // just the first.
    state.builtScale = scale;

    paintLabels (g, s.mode, b);
    if (count == 0)
        paintNoInputMessage (g, centre, labelStyle);
    if (s.mode != spectrum)
    {
        g.setColour (juce::Colour (0xff344858));
        // The half-unit inset keeps the whole width of the outline inside the bounds, where the
        // rounded clip would otherwise cut it.
        g.drawRoundedRectangle (b.getX() + 0.5f, b.getY() + 0.5f, std::max (b.getWidth() - 1.0f, 0.0f),
                                std::max (b.getHeight() - 1.0f, 0.0f), 7.0f, 1.0f);
    }
}

// Chooses where the picture is rendered. Small-scale terrain and particles go into an image kept
// in the state, later modes above scale 1 may go through the caller's scratch image, and
// everything else is drawn directly.
void paintVisualizerDisplay (juce::Graphics& g, const Module& module, const LiveModuleData& record, bool liveFresh,
                             std::uint32_t connected, VisualizerDisplayState& state, const VisualizerView* analysis,
                             Rect area, juce::Image* scratch, PatchLabelStyle labelStyle)
{
    connected &= 0x3fu;
    const auto s = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto mode = (int)roundedHalfEven (module.parameters[modeParameter]);
    const bool live = liveFresh && live::isModules (record) && !module.bypassed;
    const auto draw = [&] (juce::Graphics& target, bool intoScratch)
    { paintVisualizer (target, module, record, liveFresh, connected, state, analysis, area, intoScratch, labelStyle); };
    const auto composite = [&g] (const juce::Image& image, juce::AffineTransform placement)
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.setOpacity (1.0f);
        if (!g.isClipEmpty())
            g.drawImageTransformed (image, placement);
    };

    if (connected != 0 && scratch == nullptr && s > 0.0f && s <= 0.5f && (mode == terrain || mode == particles))
    {
        const auto grown = Rect (area.getX() - 1.0f, area.getY() - 1.0f, std::max (area.getWidth() + 2.0f, 0.0f),
                                 std::max (area.getHeight() + 2.0f, 0.0f));
        // The image covers whole physical pixels: an area of 200 by 100 at (10, 10) grows to 202
        // by 102 at (9, 9), and at scale 0.5 needs 102 by 52 pixels from (4, 4).
        const auto device = (grown * s).getSmallestIntegerContainer();
        std::array<float, frameKeyParameters> parameters{};
        std::copy_n (module.parameters.begin(), frameKeyParameters, parameters.begin());
        const std::array<float, 4> areaKey{area.getX(), area.getY(), area.getWidth(), area.getHeight()};
        // The image is reused only while hold is on. The mask and live flag are compared with
        // those paintVisualizer last stored, so a change in either forces a new rendering.
        const bool reuse = state.frameImage.isValid() && s == state.frameScale && areaKey == state.frameArea &&
                           parameters == state.frameParameters && connected == state.builtMask &&
                           live == state.hadLive && module.parameters[holdParameter] > 0.5f;
        if (!reuse)
        {
            // An image of the right size is wiped and kept. Wiping is needed because the corners
            // outside the rounded clip are not painted and would show old pixels.
            if (state.frameImage.isValid() && state.frameImage.getWidth() == device.getWidth() &&
                state.frameImage.getHeight() == device.getHeight())
                state.frameImage.clear (state.frameImage.getBounds());
            else
                state.frameImage = juce::Image (juce::Image::ARGB, std::max (device.getWidth(), 1),
                                                std::max (device.getHeight(), 1), true, juce::SoftwareImageType());
            state.frameArea = areaKey;
            state.frameScale = s;
            state.frameParameters = parameters;
            juce::Graphics image (state.frameImage);
            // Maps display coordinates to image pixels, and the placement used for compositing is
            // its inverse. With scale 0.5 and a device corner at 4, x = 10 lands on pixel 1 and
            // returns to 1 / 0.5 + 8 = 10.
            image.addTransform (
                juce::AffineTransform::scale (s).translated ((float)-device.getX(), (float)-device.getY()));
            draw (image, false);
        }
        composite (state.frameImage, juce::AffineTransform::scale (1.0f / s).translated ((float)device.getX() / s,
                                                                                         (float)device.getY() / s));
        return;
    }
    // Leaving the small-scale route drops its image, so returning to it cannot show an outdated
    // picture.
    state.frameImage = {};

    if (scratch != nullptr && connected != 0 && module.parameters[modeParameter] >= (float)aurora && s > 1.0f)
    {
        // This image has one pixel per logical unit, so at scale 2 it holds a quarter of the
        // physical pixels. The target's own transform enlarges it, which is why the placement
        // below is a plain translation.
        const auto logical =
            Rect (area.getX() - 1.0f, area.getY() - 1.0f, area.getWidth() + 2.0f, area.getHeight() + 2.0f)
                .getSmallestIntegerContainer();
        if (scratch->isValid() && scratch->getWidth() == logical.getWidth() &&
            scratch->getHeight() == logical.getHeight())
            scratch->clear (scratch->getBounds());
        else
            *scratch = juce::Image (juce::Image::ARGB, std::max (logical.getWidth(), 1),
                                    std::max (logical.getHeight(), 1), true);
        {
            // The inner scope finishes this context before its image is composited.
            juce::Graphics image (*scratch);
            image.setOrigin (-logical.getPosition());
            draw (image, true);
        }
        composite (*scratch, juce::AffineTransform::translation ((float)logical.getX(), (float)logical.getY()));
        return;
    }
    // Offering a scratch image also selects reduced detail here, even when the image itself is not
    // used.
    draw (g, scratch != nullptr);
}

void paintVisualizerRow (const DisplayPaint& paint)
{
    if (paint.stateAs<VisualizerDisplayState>() == nullptr)
        return;
    // The spectrum fills the whole display; the other modes draw inside the frame's padding.
    const bool fullBleed = visualizer::settingsOf (paint.module).mode == spectrum;
    display::paintFramedDisplay (
        paint, {false, false, display::FrameGrid::none, fullBleed},
        [] (const display::FramedDisplay& d)
        {
            const auto& p = d.paint;
            auto bounds = d.content;
            // The spectrum ignores the padded content box and takes the area less half a unit on
            // each side. The mode is read again because this lambda captures nothing.
            if (visualizer::settingsOf (p.module).mode == spectrum)
                bounds = {p.area.getX() + 0.5f, p.area.getY() + 0.5f, std::max (p.area.getWidth() - 1.0f, 0.0f),
                          std::max (p.area.getHeight() - 1.0f, 0.0f)};
            paintVisualizerDisplay (p.g, p.module, p.record, p.fresh, (std::uint32_t)p.connectedInputs,
                                    *p.stateAs<VisualizerDisplayState>(), p.canvas.visualizer, bounds,
                                    p.canvas.visualizerScratch, p.canvas.labelStyle);
        });
}
// Adds the whole display area at most once per call, or nothing when the picture can stay.
void visualizerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    using namespace live_areas;
    areas.controlInputs = false;
    // A Visualizer that holds, has nothing coming in or is not analysed yet stands still.
    if (change.module.parameters[positions::visualizer::parameter::hold] > 0.5f || change.connectedInputs == 0 ||
        !change.analysed)
        return;
    bool changed = false;
    // A replaced module or a new instance is redrawn even without live data, because the old
    // picture belongs to something else.
    if (replaced (change) || change.current.instanceToken != change.previous.instanceToken)
        changed = true;
    else if (change.live)
    {
        // The scope and the two trace modes follow the waveform, the spectrogram its columns.
        const int mode = (int)std::lround (change.module.parameters[positions::visualizer::parameter::mode]);
        // Comparing the waveforms avoids repaints for repeated data. Modes outside the cases
        // tested here count as changed on every live call, since their picture may depend on more
        // than the waveform.
        if (mode == 0 || mode == 1 || mode == 3)
            changed = change.current.waveformReady != change.previous.waveformReady ||
                      anyDiffers (change.current.waveform, change.previous.waveform);
        else if (mode == 5)
            changed = change.analysisFrameTime == change.now;
        else
            changed = true;
    }
    if (changed)
        areas.add (change.area);
}
} // namespace tessivane
