// The Wavetable Oscillator's and Wavetable Filter's faces: a selector strip naming the table and its
// frame count, then the oscillator's stacked frames or the filter's kernel response over the live
// spectrum. The filter's grid and labels are images shared by every Wavetable Filter display.

#include "ui/faces/oscillators/WavetableDisplays.h"
#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/faces/FaceElementAreas.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "ui/facekit/WavetablePreview.h"
#include "wavetables/FactoryWavetables.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
namespace oscillator = positions::wavetable_oscillator;
namespace filter = positions::wavetable_filter;
constexpr double pi = juce::MathConstants<double>::pi;
const auto displayArea = faceAreas::wavetableDisplay();
const auto graphArea = faceAreas::wavetableGraph();
// The y of the response curve's floor, -48 dB, and the top of the label strip. The curve's ceiling
// is 171 units higher, at y = 91.
constexpr float graphBottom = 262.0f;

juce::Colour kindColour (Kind kind)
{
    return juce::Colour (findModuleDefinition (kind, 0, false).colour);
}

// The process's one set of background images, while any Wavetable Filter display holds it.
struct SharedBackground
{
    // Held while current is read and, if need be, replaced, so two displays made at once can't
    // each create a set.
    juce::SpinLock lock;
    // Weak, so the images are freed with the last display that holds them; the next display then
    // starts a new set.
    std::weak_ptr<WavetableFilterBackground> current;
};

SharedBackground& sharedBackground()
{
    static SharedBackground shared;
    return shared;
}
} // namespace

// An imported table takes precedence over the built-in one. The result can be null, so test it
// before use, and copy the pointer if the table must outlive the module.
const WavetablePtr& moduleWavetable (const Module& module)
{
    return module.importedWavetable != nullptr ? module.importedWavetable : factoryWavetable (module.builtInWavetable);
}

juce::String wavetableFrameCountText (const Wavetable& table)
{
    const auto frames = table.frameCount();
    // The singular depends on the sample count, not on the number printed: 2048 to 4095 samples
    // read "frame", fewer or more read "frames".
    return juce::String (frames) + (table.samples.size() >= 2048 && table.samples.size() < 4096 ? " frame" : " frames");
}

// The bounds are those of the strip that paintWavetableSelector draws, with the right and bottom
// edges left out: x = 20 is on it, x = 428 is not. Move both together.
bool isOnWavetableSelector (juce::Point<float> point) noexcept
{
    return point.x >= 20.0f && point.x < 428.0f && point.y >= 54.0f && point.y < 83.0f;
}

void paintWavetableSelector (juce::Graphics& g, const Module& module, bool hovered)
{
    // One unit larger than the strip on each side, because the outline is centred on the strip's
    // edge and reaches half a unit past it.
    if (!g.clipRegionIntersects ({19, 53, 410, 31}))
        return;
    const auto colour = kindColour (module.kind);
    const juce::Rectangle<float> strip (20.0f, 54.0f, 408.0f, 29.0f);
    g.setColour (withAlphaByte (colour, hovered ? 0x26 : 0x12));
    g.fillRoundedRectangle (strip, 4.0f);
    g.setColour (withAlphaByte (colour, hovered ? 0xa6 : 0x3d));
    g.drawRoundedRectangle (strip, 4.0f, 1.0f);
    ui::drawWavetableGlyph (g, colour, {401.0f, 59.5f, 18.0f, 18.0f});
    const auto& table = moduleWavetable (module);
    // Without a table the strip and its glyph still show, only the texts are left out.
    if (table == nullptr)
        return;
    // The count ends at x = 395, short of the glyph at 401, and the name's box ends at 315, short
    // of the count's at 321, so a long name can't run into either.
    drawDisplayText (g, wavetableFrameCountText (*table), colours::secondary, juce::Justification::centredRight, false,
                     10.0f, {321.0f, 54.0f, 74.0f, 29.0f});
    drawDisplayText (g, table->name, colour, juce::Justification::centredLeft, false, 13.0f,
                     {29.0f, 54.0f, 286.0f, 29.0f});
}

// Slots 0, 1 and 2 hold the background at 1, 2 and 4 times face size, so slot 1 is 800 by 378
// pixels. Call it through imageFor(), which keeps a finished image from being rendered again while
// another display reads it.
void WavetableFilterBackground::renderImage (int slot)
{
    const auto scale = (float)(1 << slot);
    auto& image = images[(size_t)slot];
    image = juce::Image (juce::Image::ARGB, juce::roundToInt (400.0f * scale), juce::roundToInt (189.0f * scale), true);
    juce::Graphics g (image);
    // Moves the display's corner to the origin first and scales second, so the drawing below can
    // use face coordinates; in the other order the offset would not be scaled.
    g.addTransform (juce::AffineTransform::translation (-displayArea.getX(), -displayArea.getY()).scaled (scale));
    // The limits -48 and 6 span the 54 dB by which rebuild() scales the curve, so a change to one
    // needs the other.
    paintResponseGrid (g, graphArea, 20000.0f, -48.0f, 6.0f);
    const juce::Rectangle<float> labels (24.0f, graphBottom, 400.0f, 18.0f);
    drawDisplayText (g, "20 Hz", colours::secondary, juce::Justification::centredLeft, false, 10.0f, labels);
    drawDisplayText (g, "20 kHz", colours::secondary, juce::Justification::centredRight, false, 10.0f, labels);
    ++renders;
}

// The first caller for a slot renders it and any concurrent caller waits. The image isn't redrawn
// afterwards, so the reference holds as long as the background does.
const juce::Image& WavetableFilterBackground::imageFor (int slot)
{
    std::call_once (once[(size_t)slot], [this, slot] { renderImage (slot); });
    return images[(size_t)slot];
}

// Joins the set another display already holds, or creates and publishes one. The strong pointer
// kept here is what keeps the images alive.
WavetableFilterDisplayState::WavetableFilterDisplayState()
{
    auto& shared = sharedBackground();
    const juce::SpinLock::ScopedLockType locked (shared.lock);
    background = shared.current.lock();
    if (background == nullptr)
    {
        background = std::make_shared<WavetableFilterBackground>();
        shared.current = background;
    }
}

// Blends the table's formant frames into one kernel and plots its magnitude at up to 257
// log-spaced frequencies, on an axis warped so that the kernel follows the frequency setting. The
// warp tables are redone only when the rate or the frequency changes; the kernel and the curve are
// redone on each call.
void WavetableFilterDisplayState::rebuild (const WavetablePtr& table, float position, float frequency, float mix,
                                           double sampleRate)
{
    if (sampleRate != cachedSampleRate)
    {
        pointCount = 0;
        for (int i = 0; i <= 256; ++i)
        {
            // Runs from 20 Hz to 20 kHz in equal ratios; the middle point, i = 128, is about 632
            // Hz.
            const auto f = 20.0 * std::pow (1000.0, (double)i / 256.0);
            // The tangent runs to infinity at half the sample rate and turns negative beyond it.
            // At 32 kHz the loop ends after 248 points, and the curve stops short of the right
            // edge.
            if (!(f < sampleRate / 2.0))
                break;
            warpTangents[(size_t)pointCount++] = std::tan (pi * f / sampleRate);
        }
    }
    // Also needed when only the rate changes, since the tangents were then replaced. Both tests
    // must come before the cached values are overwritten below.
    if (sampleRate != cachedSampleRate || frequency != cachedFrequency)
    {
        // The cap at 0.45 of the sample rate keeps the tangent finite and positive for high
        // frequency settings.
        const auto h = std::tan (pi * std::min (0.45, (double)frequency / sampleRate));
        const auto a = (double)(float)((h - 0.41421356237309503) / (h + 0.41421356237309503));
        for (int i = 0; i < pointCount; ++i)
        {
            // The factor reduces to 0.4142 / h, so at the set frequency (below the cap) warp is
            // 0.4142, the tangent of pi / 8, and the kernel is read at an eighth of the sample
            // rate. The next two lines turn this half-angle tangent into cosine and negated sine;
            // here the cosine is 0.7071.
            const auto warp = (1.0 - a) / (1.0 + a) * warpTangents[(size_t)i];
            warpCosines[(size_t)i] = (1.0 - warp * warp) / (1.0 + warp * warp);
            warpNegSines[(size_t)i] = -2.0 * warp / (1.0 + warp * warp);
        }
    }
    cachedTable = table;
    cachedPosition = position;
    cachedFrequency = frequency;
    cachedMix = mix;
    cachedSampleRate = sampleRate;
    ++evaluations;

    // Stays all zero for a missing table or one without formants, so only the dry share, 1 - mix,
    // is plotted.
    std::array<float, Wavetable::formantTapCount> kernel{};
    if (table != nullptr && !table->formants.empty())
    {
        const auto frames = (int)table->formants.size();
        // With 5 frames and position 0.6, place is 2.4: frame 2 blended 0.4 of the way to frame 3.
        // At position 1 the blend is 0 and no frame past the last is read.
        const auto place = (float)(frames - 1) * std::clamp (position, 0.0f, 1.0f);
        const auto frame = std::min ((int)place, frames - 1);
        const auto blend = place - (float)frame;
        const auto& from = table->formants[(size_t)frame];
        kernel = from;
        if (blend != 0.0f && frame + 1 < frames)
            for (size_t n = 0; n < kernel.size(); ++n)
                kernel[n] = from[n] + (table->formants[(size_t)frame + 1][n] - from[n]) * blend;
    }

    curvePath.clear();
    for (int i = 0; i < pointCount; ++i)
    {
        const auto cosine = warpCosines[(size_t)i];
        double next = 0.0, afterNext = 0.0;
        // Clenshaw's recurrence sums the taps' cosine and sine series from the last tap down, with
        // no trigonometric call per tap. It stops at tap 1 because tap 0 enters only the real
        // part, after the loop.
        for (int n = Wavetable::formantTapCount - 1; n >= 1; --n)
        {
            const auto current = 2.0 * cosine * next - afterNext + (double)kernel[(size_t)n];
            afterNext = next;
            next = current;
        }
        const auto real = cosine * next + (double)kernel[0] - afterNext;
        const auto imaginary = warpNegSines[(size_t)i] * next;
        // The dry signal counts as a constant 1, so it is added to the real part alone before the
        // magnitude is taken.
        const auto magnitude = std::hypot (real * mix + 1.0 - mix, imaginary * mix);
        // Maps -48 dB to 0 and +6 dB to 1; unity gain gives 48 / 54, about 0.89, or y = 110. Zero
        // magnitude is caught first because it has no finite logarithm.
        const auto level = magnitude > 0.0
                               ? std::clamp ((std::max (20.0 * std::log10 (magnitude), -48.0) + 48.0) / 54.0, 0.0, 1.0)
                               : 0.0;
        // x is divided by 256, not by pointCount, so a low sample rate shortens the curve instead
        // of stretching it off the frequency labels.
        const juce::Point<float> point (24.0f + 400.0f * (float)i / 256.0f, graphBottom - 171.0f * (float)level);
        if (i == 0)
            curvePath.startNewSubPath (point);
        else
            curvePath.lineTo (point);
    }
}

void WavetableFilterDisplayState::paint (juce::Graphics& g, const WavetablePtr& table, SpectrumTrace* spectrum,
                                         float position, float frequency, float mix, double sampleRate)
{
    if (!g.clipRegionIntersects (displayArea.toNearestInt()))
        return;
    const auto scale = physicalPixelScale (g);
    // Takes the smallest image at least as fine as the screen: a scale of 1.5 uses slot 1, drawn
    // at half size. Above 4 the largest image is enlarged.
    const auto slot = scale <= 1.0f ? 0 : scale <= 2.0f ? 1 : 2;
    const auto& image = background->imageFor (slot);
    g.setOpacity (1.0f);
    if (image.isValid() && !g.isClipEmpty())
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / (float)(1 << slot))
                                           .translated (displayArea.getX(), displayArea.getY()));
    // The curve's box, x 24 to 424 and y 91 to 262, with one unit around it. A refresh of the
    // labels alone ends here, before any rebuild or stroking.
    if (!g.clipRegionIntersects ({23, 90, 402, 173}))
        return;

    const auto rate = responseSampleRate (sampleRate);
    // The table is compared by identity through a weak pointer, so the cache doesn't keep a
    // discarded table alive.
    if (cachedTable.lock() != table || position != cachedPosition || frequency != cachedFrequency || mix != cachedMix ||
        rate != cachedSampleRate)
    {
        rebuild (table, position, frequency, mix, rate);
        // No real scale is 0, so this forces the outline below to be made again from the new
        // curve.
        cachedScale = 0.0f;
    }
    // The outline is flattened to suit the pixel scale, so a zoom needs a new stroke but no new
    // evaluation of the curve.
    if (cachedScale != scale)
    {
        strokePath.clear();
        juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::butt)
            .createStrokedPath (strokePath, curvePath, {}, scale);
        cachedScale = scale;
    }
    // Painted before the curve, which must stay visible on top of it.
    if (spectrum != nullptr)
        paintSpectrumOverlay (*spectrum, g, graphArea);
    g.setColour (kindColour (kinds::wavetableFilter));
    g.fillPath (strokePath);
}

namespace
{
void paintOscillatorFace (const FramedDisplay& d)
{
    const auto& paint = d.paint;
    const auto& module = paint.module;
    // Drawn before the checks below, so the selector appears even when there is no table to
    // preview.
    paintWavetableSelector (paint.g, module, isOnWavetableSelector (paint.pointer));
    const auto& table = moduleWavetable (module);
    auto* state = paint.stateAs<WavetableOscillatorDisplayState>();
    if (table == nullptr || state == nullptr || !paint.g.clipRegionIntersects (displayArea.toNearestInt()))
        return;
    ui::drawWavetablePreview (state->previewCache, paint.g, table, kindColour (module.kind), displayArea,
                              wavetableOscillatorShownPosition (paint));
}

void paintFilterFace (const FramedDisplay& d)
{
    const auto& paint = d.paint;
    const auto& module = paint.module;
    paintWavetableSelector (paint.g, module, isOnWavetableSelector (paint.pointer));
    if (auto* state = paint.stateAs<WavetableFilterDisplayState>())
    {
        const auto shown = wavetableFilterShownValues (paint);
        // A null table is passed on as it is; rebuild() plots it as an all-zero kernel.
        state->paint (paint.g, moduleWavetable (module), paint.canvas.spectrum, shown.position, shown.frequency,
                      shown.mix, paint.sampleRate);
    }
}
} // namespace

float wavetableOscillatorShownPosition (const DisplayPaint& paint) noexcept
{
    return inputDrivenValue (paint, live_values::in_effect::wavetablePosition,
                             paint.module.parameters[oscillator::parameter::position]);
}

WavetableFilterShownValues wavetableFilterShownValues (const DisplayPaint& paint) noexcept
{
    const auto& p = paint.module.parameters;
    namespace in_effect = live_values::in_effect;
    return {inputDrivenValue (paint, in_effect::wavetableFilterPosition, p[filter::parameter::position]),
            inputDrivenValue (paint, in_effect::wavetableFilterFrequency, p[filter::parameter::frequency]),
            inputDrivenValue (paint, in_effect::wavetableFilterMix, p[filter::parameter::mix])};
}

void paintWavetableOscillatorDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintOscillatorFace);
}

void paintWavetableFilterDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintFilterFace);
}

std::unique_ptr<DisplayState> makeWavetableOscillatorDisplayState()
{
    return std::make_unique<WavetableOscillatorDisplayState>();
}

std::unique_ptr<DisplayState> makeWavetableFilterDisplayState()
{
    return std::make_unique<WavetableFilterDisplayState>();
}
void wavetableOscillatorLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The position input scans the table (and turns the position dial); the pitch and FM inputs move
    // the tune dial's readout.
    using namespace positions::wavetable_oscillator;
    areas.controlInputs = false;
    if (change.inputMoved (input::position))
    {
        areas.add (displayArea);
        areas.add (live_areas::controlOf (change.module, parameter::position));
    }
    // With no cable at pitch or FM the tune dial isn't added. With one, it is repainted when the
    // record was replaced or the live value at the pitch input differs.
    if ((change.patched (input::pitch) || change.patched (input::fm)) &&
        (live_areas::replaced (change) ||
         (change.live && live_areas::differs (live::inputValue (change.current, input::pitch),
                                              live::inputValue (change.previous, input::pitch)))))
        areas.add (live_areas::controlOf (change.module, parameter::tune));
}

void wavetableFilterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // A patched input moves the response (and, through the canvas, the dial it drives).
    namespace input = positions::wavetable_filter::input;
    bool moved = false;
    // Relies on the filter's inputs from position to mix having consecutive indices, and stops at
    // the first that moved.
    for (int q = input::position; q <= input::mix && !moved; ++q)
        moved = change.inputMoved (q);
    // The extra unit covers the 1.6-wide stroke, which reaches 0.8 beyond the curve at the graph's
    // edge.
    if (change.sampleRateChanged || change.spectrumChanged || moved)
        areas.add (graphArea.expanded (1.0f));
}
} // namespace tessivane
