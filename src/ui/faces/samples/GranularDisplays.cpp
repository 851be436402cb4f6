// The granular kinds' faces. The Granular Oscillator shows its sample (or its built-in sine) with the
// play position and the scatter window between the "S" and "E" tabs, and below it the stereo field in
// which every sounding grain glows at its read position and pan; its static layer is kept as an image.
// The Granular FX shows its capture buffer, the slice its grains read and each grain as a lens.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/displays/FaceText.h"
#include "ui/faces/samples/SampleDisplays.h"

#include "canvasgeometry/DisplayAreas.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "model/SampleData.h"
#include "ui/facekit/ControlWidgets.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
// The face's fixed rectangles (panel coordinates).
struct Layout
{
    // The order of these members is a contract: layout() fills them by position from the first
    // eight rectangles of initSampleDisplayRects(), so moving or inserting one here shifts every
    // rectangle after it.
    juce::Rectangle<float> displayArea, titleRow, upperPanel, activeReadout, footerRow, lowerPanel, upperPlot,
        lowerPlot;
};

const Layout& layout() noexcept
{
    // Built on the first call and shared by painting and hit testing from then on, so both work
    // from the same rectangles.
    static const Layout rects = []
    {
        const auto& r = initSampleDisplayRects();
        return Layout{r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]};
    }();
    return rects;
}

namespace grainParameter = positions::granular_oscillator::parameter;
namespace grainInput = positions::granular_oscillator::input;
// granularPartAt repeats these sizes as literals: its 24 x 22 hit box is a tab grown by 6 at the
// sides and 4 above and below, and its centre offset (6, 7) is half a tab. Change them together.
constexpr float tabWidth = 12.0f, tabHeight = 14.0f;
constexpr float grainMargin = 6.0f;
const juce::Colour panelFill{0xff10151c};
const juce::Rectangle<float> readoutBox{272.0f, 54.0f, 78.0f, 27.0f};

enum class SampleState
{
    loaded,
    builtInSine,
    missing
};

SampleState sampleStateOf (const Module& module) noexcept
{
    // A held sample wins whatever the path says. Without one, an empty path means the built-in
    // sine and a non-empty path means a sample that could not be had.
    if (module.sampleData != nullptr)
        return SampleState::loaded;
    return module.samplePath.isEmpty() ? SampleState::builtInSine : SampleState::missing;
}

bool clipMeets (juce::Graphics& g, juce::Rectangle<float> area)
{
    // The area is rounded outwards to whole pixels, so a part that only touches a pixel of the
    // clip still counts as met.
    return g.clipRegionIntersects (area.getSmallestIntegerContainer());
}

float fractionOf (float value) noexcept
{
    // Floor, not truncation, so negative values wrap as well: -0.1 gives 0.9 and 1.25 gives 0.25.
    return value - std::floor (value);
}

// The scatter window's ends as the tabs show them: wrapped round without a sample, then held to 0..1.
std::pair<float, float> tabEnds (bool wraps, float position, float scatter) noexcept
{
    // With wrapping, position 0.1 and scatter 0.4 give -0.1 and 0.3, which become 0.9 and 0.3: the
    // start may lie right of the end. Without wrapping the same values give 0 and 0.3.
    auto lo = position - scatter / 2.0f, hi = position + scatter / 2.0f;
    if (wraps)
    {
        // Exactly 1 is left alone, since its fraction is 0 and the tab would jump from the right
        // edge to the left one.
        if (lo < 0.0f || lo > 1.0f)
            lo = fractionOf (lo);
        if (hi < 0.0f || hi > 1.0f)
            hi = fractionOf (hi);
    }
    return {juce::jlimit (0.0f, 1.0f, lo), juce::jlimit (0.0f, 1.0f, hi)};
}

// Grain colours by pan: warm to the left, cool to the right, each with a lighter core.
struct GrainColours
{
    juce::Colour base, light;
};

// Blended once and then looked up, so painting a grain needs no colour mixing. Entry 0 is pan -1,
// entry 64 the plain accent at the centre, entry 128 pan +1; paintGrains computes its index to
// match.
const std::array<GrainColours, 129>& grainColourTable()
{
    static const auto table = []
    {
        std::array<GrainColours, 129> colours;
        const auto colour = accentOf (kinds::granularOscillator);
        for (int i = 0; i < 129; ++i)
        {
            const auto pan = (float)(i - 64) / 64.0f;
            const auto base = pan < 0.0f ? colour.interpolatedWith (juce::Colour (0xfff7c58e), -pan)
                                         : colour.interpolatedWith (juce::Colour (0xffa6c4fc), pan);
            colours[(size_t)i] = {base, base.brighter (0.2f)};
        }
        return colours;
    }();
    return table;
}

juce::uint8 alphaOf (float value) noexcept
{
    // Held to 0..1 before the cast, because a product above 255 would wrap round in eight bits and
    // turn a bright grain faint.
    return (juce::uint8)juce::roundToInt (juce::jlimit (0.0f, 1.0f, value) * 255.0f);
}

void drawVertical (juce::Graphics& g, float x, float top, float bottom)
{
    // The line call takes a whole-number column, so x is rounded in the units of the current
    // transform: panel units, also while the cached image is drawn at a higher scale.
    g.drawVerticalLine (juce::roundToInt (x), top, bottom);
}

void drawHorizontal (juce::Graphics& g, float y, float left, float right)
{
    g.drawHorizontalLine (juce::roundToInt (y), left, right);
}

// The static layer: title, grid, waveform and labels, drawn in panel coordinates.
void paintStaticLayer (juce::Graphics& g, const Module& module, SampleState state, juce::Colour colour)
{
    const auto& l = layout();
    // The title is drawn in all three states; for a missing sample the message below then replaces
    // grid, waveform and labels.
    drawFaceText (
        g, state == SampleState::builtInSine ? juce::String ("Built-in sine") : sampleDisplayName (module.samplePath),
        colour, juce::Justification::centredLeft, true, 16.8f, l.titleRow);
    if (state == SampleState::missing)
        return drawFaceText (g, "Sample unavailable. Click to locate.", colours::secondary,
                             juce::Justification::centred, false, 15.4f, l.upperPanel);

    g.setColour (withAlphaByte (colours::light, 0x14));
    // Five lines at the quarters of the width, at the same x in both plots, so a grain in the
    // field can be read against the waveform above. The footer's 0%, 50% and 100% belong to the
    // first, middle and last.
    for (int k = 0; k <= 4; ++k)
    {
        const auto x = l.upperPlot.getX() + l.upperPlot.getWidth() * (float)k / 4.0f;
        drawVertical (g, x, l.upperPlot.getY(), l.upperPlot.getBottom());
        drawVertical (g, x, l.lowerPlot.getY(), l.lowerPlot.getBottom());
    }

    const auto& plot = l.upperPlot;
    if (state == SampleState::loaded)
    {
        // The centre line goes first so that the waveform bars lie over it.
        g.setColour (withAlphaByte (colour, 0x26));
        drawHorizontal (g, plot.getCentreY(), plot.getX(), plot.getRight());
        paintSampleOverview (g, *module.sampleData, plot, colour);
    }
    else
    {
        // One cycle in 96 straight segments. Y grows downwards, hence the subtraction: at i = 24
        // the sine is 1 and the point sits 0.34 of the plot height above the centre.
        juce::Path sine;
        for (int i = 0; i <= 96; ++i)
        {
            const juce::Point<float> p (plot.getX() + plot.getWidth() * (float)i / 96.0f,
                                        plot.getCentreY() -
                                            std::sin (juce::MathConstants<float>::twoPi * (float)i / 96.0f) * 0.34f *
                                                plot.getHeight());
            if (i == 0)
                sine.startNewSubPath (p);
            else
                sine.lineTo (p);
        }
        g.setColour (withAlphaByte (colour, 0xb2));
        g.strokePath (sine, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    const auto& field = l.lowerPlot;
    // Left is at the top and right at the bottom, the same axis paintGrains uses for pan: -1 lands
    // on the "L" line, 0 on "C" and +1 on "R". The centre line is the stronger one.
    const std::array<std::pair<float, int>, 3> lines{
        {{field.getY(), 0x1a}, {field.getCentreY(), 0x33}, {field.getBottom(), 0x1a}}};
    const std::array<const char*, 3> labels{"L", "C", "R"};
    for (size_t i = 0; i < lines.size(); ++i)
    {
        g.setColour (withAlphaByte (colours::light, lines[i].second));
        drawHorizontal (g, lines[i].first, field.getX(), field.getRight());
        drawFaceText (g, labels[i], colours::secondary, juce::Justification::centred, false, 12.6f,
                      {l.lowerPanel.getX() + 4.0f, lines[i].first - 7.0f, 18.0f, 14.0f});
    }

    // Takes its height from the footer row but its width from the plot, so the percentages line up
    // with the grid lines.
    const juce::Rectangle<float> footer (plot.getX(), l.footerRow.getY(), plot.getWidth(), l.footerRow.getHeight());
    drawFaceText (g, "0%", colours::secondary, juce::Justification::centredLeft, false, 12.6f, footer);
    drawFaceText (g, "50%", colours::secondary, juce::Justification::centred, false, 12.6f, footer);
    drawFaceText (g, "100%", colours::secondary, juce::Justification::centredRight, false, 12.6f, footer);
}

void updateBackground (GranularDisplayState& state, const Module& module, SampleState sampleState, float scale,
                       juce::Colour colour)
{
    const bool hasSample = module.sampleData != nullptr;
    // An expired reference keeps the image only while the module holds no sample.
    const auto cached = state.cachedSampleRef.lock();
    // Compared through the weak reference, not by address: once the old sample is gone the lock
    // gives null, so a new sample that happens to reuse its address is not mistaken for it.
    const bool sameSample = cached == module.sampleData && (cached != nullptr || !hasSample);
    // The image is reused only if all of these match. The sample state needs no entry of its own,
    // since it follows from the path and from whether a sample is held. Anything further that
    // paintStaticLayer comes to depend on must be stored and compared here too, or the face shows
    // a stale image.
    if (state.background.isValid() && state.cachedScale == scale && state.cachedReference == module.samplePath &&
        state.hadSample == hasSample && sameSample)
        return;

    state.cachedReference = module.samplePath;
    state.hadSample = hasSample;
    state.cachedSample = module.sampleData.get();
    state.cachedSampleRef = module.sampleData;
    state.cachedScale = scale;
    ++state.rebuilds;
    const auto& area = layout().displayArea;
    // Sizes are rounded up so a fractional last pixel is not cut off. The image starts out
    // transparent, which lets the panels and the scatter window painted before it show through.
    state.background = juce::Image (juce::Image::ARGB, (int)std::ceil (area.getWidth() * scale),
                                    (int)std::ceil (area.getHeight() * scale), true);
    juce::Graphics ig (state.background);
    // Moves the display area's corner to the origin first and scales after. At scale 2 a point 10
    // units right of that corner lands on pixel 20; the reverse order would scale the offset
    // wrongly.
    ig.addTransform (juce::AffineTransform::translation (-area.getX(), -area.getY()).scaled (scale));
    paintStaticLayer (ig, module, sampleState, colour);
}

void fillBand (juce::Graphics& g, float from, float to)
{
    const auto& plot = layout().upperPlot;
    // An empty or inverted band draws nothing, so callers can pass clipped ends without checking
    // them first.
    if (to > from)
        g.fillRect (plot.getX() + plot.getWidth() * from, plot.getY(), plot.getWidth() * (to - from), plot.getHeight());
}

void paintScatterWindow (juce::Graphics& g, bool wraps, float position, float scatter, juce::Colour colour)
{
    g.setColour (withAlphaByte (colour, 0x17));
    const auto lo = position - scatter / 2.0f, hi = position + scatter / 2.0f;
    // The part inside the plot. For position 0.1 and scatter 0.4 this is 0 to 0.3, and when the
    // window wraps the cut-off -0.1 to 0 comes back below as 0.9 to 1.
    fillBand (g, std::max (lo, 0.0f), std::min (hi, 1.0f));
    if (!wraps)
        return;
    if (lo < 0.0f)
        fillBand (g, lo + 1.0f, 1.0f);
    // The mirror case: position 0.9 and scatter 0.4 end at 1.1, so 0 to 0.1 is filled at the left
    // edge.
    if (hi > 1.0f)
        fillBand (g, 0.0f, hi - 1.0f);
}

void paintGrains (juce::Graphics& g, const GrainDisplayArea& grains, bool sine, int renderQuality)
{
    const auto& plot = layout().lowerPlot;
    const auto clip = g.getClipBounds().toFloat();
    // Low render quality shows at most 24 grains and, further down, leaves out their halos.
    const auto limit = renderQuality >= 1 ? 64 : 24;
    // Clamped while still 64 bits wide, so a negative or huge entry count cannot turn into a wrong
    // loop bound when narrowed.
    const auto count = (int)std::clamp<std::int64_t> (grains.entryCount, 0, limit);
    const auto& colourTable = grainColourTable();
    const auto xOf = [&plot] (float share) { return plot.getX() + plot.getWidth() * share; };
    for (int i = 0; i < count; ++i)
    {
        const auto& grain = grains.entries[(size_t)i];
        // An entry holds slice start, read position, slice end, pan and level, in that order. For
        // this face the first three are shares of the plot's width; the Granular FX reads the same
        // slots as milliseconds back in time.
        const auto start = grain[0], position = grain[1], end = grain[2], pan = grain[3], level = grain[4];
        // The sine has no slice to show, so its end is replaced by the read position and cannot
        // affect the culling below.
        const auto x0 = xOf (start), x = xOf (position), x2 = sine ? x : xOf (end);
        const auto y = plot.getCentreY() + pan * plot.getHeight() / 2.0f;
        // Written as a negated "inside" test so that a NaN, which fails every comparison, is
        // skipped as well.
        if (!(y >= clip.getY() - grainMargin && y <= clip.getBottom() + grainMargin))
            continue;
        // Tests the slice as well as the dot, so a long slice that crosses the clip is still drawn
        // when its read position lies outside it.
        if (std::max ({x0, x, x2}) < clip.getX() - grainMargin || std::min (x0, x) > clip.getRight() + grainMargin)
            continue;
        // Even a grain at level 0 keeps a fifth of full opacity and a radius of 1.8; level 1 gives
        // full opacity and radius 3.6.
        const auto a = level * 0.8f + 0.2f;
        // Pan 0.5 gives 32 + 64 = 96. The limit keeps a pan beyond -1..1 from indexing outside the
        // table.
        const auto entry = juce::jlimit (0, 128, pan == pan ? juce::roundToInt (pan * 64.0f + 64.0f) : 64);
        const auto& colours = colourTable[(size_t)entry];
        if (!sine)
        {
            // The whole slice is drawn faintly and then the stretch from its start to the read
            // position more strongly on top, so the bar shows how far the grain has got. Widths
            // are held at 0 in case an end lies left of the start.
            g.setColour (colours.base.withAlpha (alphaOf (a * 0.28f)));
            g.fillRect (x0, y - 1.0f, std::max (x2 - x0, 0.0f), 2.0f);
            g.setColour (colours.base.withAlpha (alphaOf (a * 0.68f)));
            g.fillRect (x0, y - 1.0f, std::max (x - x0, 0.0f), 2.0f);
        }
        g.setColour (colours.base.withAlpha (alphaOf (a * 0.36f)));
        g.fillEllipse (x0 - 1.5f, y - 1.5f, 3.0f, 3.0f);
        const auto r = level * 1.8f + 1.8f;
        if (renderQuality >= 1)
        {
            g.setColour (colours.base.withAlpha (alphaOf (a * 0.2f)));
            g.fillEllipse (juce::Rectangle<float> (2.0f * r + 4.0f, 2.0f * r + 4.0f).withCentre ({x, y}));
        }
        g.setColour (colours.light.withAlpha (alphaOf (a)));
        g.fillEllipse (juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre ({x, y}));
    }
}

void paintSpreadStrip (juce::Graphics& g, float spread, bool hovered, juce::Colour colour)
{
    const auto& l = layout();
    // The tested box reaches from 20 to 46, which takes in the line at x = 44 and its end caps
    // from 42 to 46.
    if (!clipMeets (g, {20.0f, l.lowerPanel.getY(), 26.0f, l.lowerPanel.getHeight()}))
        return;
    g.setColour (withAlphaByte (colour, 0x40));
    g.fillRect (44.0f, l.lowerPlot.getY(), 1.0f, l.lowerPlot.getHeight());
    // Spread 1 covers the plot's full height and 0 shrinks to its centre line. A pan of 1 also
    // spans half that height, so the bracket can be compared directly with where the grains
    // appear.
    const auto length = l.lowerPlot.getHeight() * spread;
    const auto top = l.lowerPlot.getCentreY() - length / 2.0f, bottom = top + length;
    g.setColour (colour.withAlpha (hovered ? 1.0f : 0.7f));
    g.drawLine (44.0f, top, 44.0f, bottom, 1.5f);
    g.drawLine (42.0f, top, 46.0f, top, 1.5f);
    g.drawLine (42.0f, bottom, 46.0f, bottom, 1.5f);
}

const GrainDisplayArea* grainsOf (const Module& module, const LiveModuleData& live, bool fresh) noexcept
{
    const auto* grains = live::grains (live);
    // Null unless the live data is fresh, carries grains and belongs to this very module;
    // otherwise one module's grains could show on another's face. Callers take null to mean
    // painting without live grains.
    return fresh && grains != nullptr && live.moduleId == module.id ? grains : nullptr;
}
} // namespace

ScatterTabs granularScatterTabs (bool wraps, float position, float scatter) noexcept
{
    const auto& plot = layout().upperPlot;
    // Both the painter and granularPartAt get their tabs here, so what is drawn and what can be
    // grabbed agree as long as they pass the same position and scatter.
    const auto [lo, hi] = tabEnds (wraps, position, scatter);
    const auto startAnchor = plot.getX() + plot.getWidth() * lo;
    const auto endAnchor = plot.getX() + plot.getWidth() * hi;
    // The furthest right a tab may start and still fit in the plot. The limits below need the plot
    // to be at least one tab wide.
    const auto lastX = plot.getRight() - tabWidth;
    // The start tab extends right from its anchor and the end tab left from its own, so anchors
    // less than two tab widths apart would overlap: at 100 and 115 the tabs cover 100..112 and
    // 103..115. The end tab then moves to the bottom of the plot.
    const auto endY = std::abs (endAnchor - startAnchor) < 24.0f ? plot.getBottom() - tabHeight : plot.getY();
    return {{juce::jlimit (plot.getX(), lastX, startAnchor), plot.getY(), tabWidth, tabHeight},
            {juce::jlimit (plot.getX(), lastX, endAnchor - tabWidth), endY, tabWidth, tabHeight}};
}

int granularPartAt (const SampleData* sample, juce::Point<float> point, float position, float scatter) noexcept
{
    const auto& l = layout();
    if (!l.upperPanel.contains (point))
    {
        if (!l.lowerPanel.contains (point))
            return granular_part::none;
        // The spread strip runs from the panel's left edge to 2 short of the field. Without room
        // there its width becomes 0 and it contains no point, so the press falls to the panel.
        const auto stripX = std::min (l.lowerPlot.getX() - 2.0f, l.lowerPanel.getX());
        const auto stripWidth = std::max (l.lowerPlot.getX() - 2.0f - l.lowerPanel.getX(), 0.0f);
        const juce::Rectangle<float> strip (stripX, l.lowerPanel.getY(), stripWidth, l.lowerPanel.getHeight());
        return strip.contains (point) ? granular_part::spread : granular_part::panel;
    }

    const auto tabs = granularScatterTabs (sample == nullptr, position, scatter);
    // The target is larger than the painted tab to make it easier to grab.
    const auto box = [] (juce::Rectangle<float> tab)
    { return juce::Rectangle<float> (tab.getX() - 6.0f, tab.getY() - 4.0f, 24.0f, 22.0f); };
    const bool onStart = box (tabs.start).contains (point), onEnd = box (tabs.end).contains (point);
    // Tabs side by side have overlapping hit boxes, so the nearer centre wins and a tie goes to
    // the start. With tabs at x = 100 and 112 on one row the centres are 106 and 118: a point at
    // 111 takes the start, one at 113 the end.
    if (onStart && onEnd)
    {
        const auto centre = [] (juce::Rectangle<float> tab)
        { return tab.getPosition() + juce::Point<float> (6.0f, 7.0f); };
        return point.getDistanceFrom (centre (tabs.start)) <= point.getDistanceFrom (centre (tabs.end))
                   ? granular_part::scatterStart
                   : granular_part::scatterEnd;
    }
    return onStart ? granular_part::scatterStart : onEnd ? granular_part::scatterEnd : granular_part::panel;
}

float displayedGranularPosition (const Module& module, const LiveModuleData& live, bool fresh,
                                 std::uint64_t connectedInputs, bool panelDragActive) noexcept
{
    const auto parameter = module.parameters[grainParameter::position];
    // While the user drags, the parameter is shown even with a cable plugged in; otherwise the
    // marker would follow the input instead of the pointer.
    if (panelDragActive)
        return parameter;
    // The record is checked to be of the modules kind before an input value is read from it, and
    // the input's bit must be set among the connected ones.
    if (fresh && live::isModules (live) && ((connectedInputs >> grainInput::position) & 1u) != 0)
        return live::inputValue (live, live_values::in_effect::granularPosition);
    return parameter;
}

int granularPositionAt (const Module& module, juce::Point<float> point, float displayedPosition,
                        const DisplayCanvasFacts& canvas) noexcept
{
    // Only the Granular Oscillator's display has parts to drag.
    if (module.kind != kinds::granularOscillator || module.minimized || module.bypassed ||
        sampleStateOf (module) == SampleState::missing || canvas.cableDragActive)
        return granular_part::none;
    // The position must be the one the face was painted with, from displayedGranularPosition. With
    // a modulated input the bare parameter would put the hit boxes away from the visible tabs.
    return granularPartAt (module.sampleData.get(), point, displayedPosition,
                           module.parameters[grainParameter::scatter]);
}

void paintGranularOscillatorDisplay (GranularDisplayState& state, juce::Graphics& g, const Module& module,
                                     const LiveModuleData& live, bool liveDataFresh, int hoverPart, int renderQuality,
                                     float position, juce::Point<float> pointer)
{
    const auto& l = layout();
    if (!clipMeets (g, l.displayArea))
        return;
    const auto colour = accentOf (kinds::granularOscillator);
    const auto sampleState = sampleStateOf (module);
    const bool sine = sampleState == SampleState::builtInSine;
    const bool missing = sampleState == SampleState::missing;
    const auto scatter = module.parameters[grainParameter::scatter];

    // Limits the cached image's size. Beyond these bounds the image is simply stretched or shrunk
    // when drawn.
    const auto scale = juce::jlimit (0.25f, 4.0f, physicalPixelScale (g));
    // Has to run before the image is drawn below; it returns at once while the cache still fits.
    updateBackground (state, module, sampleState, scale, colour);

    // Painting goes from back to front: panels, scatter window, cached image, marker, grains,
    // tabs. Panels and window must come before the image, whose transparent ground they show
    // through.
    for (const auto& panel : {l.upperPanel, l.lowerPanel})
        if (clipMeets (g, panel))
        {
            g.setColour (panelFill);
            g.fillRoundedRectangle (panel, 5.0f);
            g.setColour (withAlphaByte (colour, 0x24));
            g.drawRoundedRectangle (panel, 5.0f, 1.0f);
        }
    if (!missing && clipMeets (g, l.upperPlot))
        paintScatterWindow (g, sine, position, scatter, colour);

    // Images are drawn with the current opacity, and the last colour set above was nearly
    // transparent; without this reset the static layer would fade with it.
    g.setOpacity (1.0f);
    // Undoes the transform used in updateBackground: scales by 1/scale and moves back to the
    // display area's corner.
    if (!g.isClipEmpty())
        g.drawImageTransformed (state.background, juce::AffineTransform (1.0f / scale, 0.0f, l.displayArea.getX(), 0.0f,
                                                                         1.0f / scale, l.displayArea.getY()));
    // Painted before the return so that a face with a missing sample has its button too.
    paintSampleButton (g, module, pointer);
    if (missing)
        return;

    const auto markerX = l.upperPlot.getX() + l.upperPlot.getWidth() * position;
    g.setColour (withAlphaByte (colour, 0x99));
    if (clipMeets (g, l.upperPlot))
    {
        drawVertical (g, markerX, l.upperPlot.getY(), l.upperPlot.getBottom());
        juce::Path triangle;
        triangle.addTriangle (markerX - 4.0f, l.upperPlot.getY(), markerX + 4.0f, l.upperPlot.getY(), markerX,
                              l.upperPlot.getY() + 5.0f);
        g.fillPath (triangle);
    }
    const auto* grains = grainsOf (module, live, liveDataFresh);
    // Widened by the grain margin, since dots and halos on the outer lines reach past the plot.
    if (clipMeets (g, l.lowerPlot.expanded (grainMargin)))
    {
        g.setColour (withAlphaByte (colour, 0x99));
        drawVertical (g, markerX, l.lowerPlot.getY(), l.lowerPlot.getBottom());
        if (grains != nullptr)
            paintGrains (g, *grains, sine, renderQuality);
    }

    // The same kind, minimised and bypassed tests as in granularPositionAt, so tabs are visible
    // just where they can respond. Keep the two in step.
    if (module.kind == kinds::granularOscillator && !module.minimized && !module.bypassed)
    {
        if (clipMeets (g, l.upperPlot))
        {
            const auto tabs = granularScatterTabs (sine, position, scatter);
            paintSampleTab (g, tabs.start, hoverPart == granular_part::scatterStart ? colour.brighter (0.2f) : colour,
                            true, "S");
            paintSampleTab (g, tabs.end, hoverPart == granular_part::scatterEnd ? colour.brighter (0.2f) : colour,
                            false, "E");
        }
        paintSpreadStrip (g, module.parameters[grainParameter::spread], hoverPart == granular_part::spread, colour);
    }

    // The total from the record, not the number of dots drawn, which the render quality caps at 24
    // or 64.
    const int count = grains != nullptr ? grains->totalGrains : 0;
    // The text is rebuilt only when the count changes. The state starts at -1, so the first paint
    // with a count of 0 also fills it.
    if (count != state.cachedActiveCount)
    {
        state.cachedActiveCount = count;
        state.activeText = juce::String (count) + " active";
    }
    if (clipMeets (g, readoutBox))
        drawFaceText (g, state.activeText, count >= 1 ? colour : colours::secondary, juce::Justification::centredRight,
                      false, 14.0f, readoutBox);
}

namespace
{
void paintGranularContent (const FramedDisplay& d)
{
    const auto& paint = d.paint;
    const auto& module = d.module();
    // Worked out once and handed to both the hover test and the painter, so highlight and tabs use
    // the same position.
    const auto position = displayedGranularPosition (module, d.record(), paint.fresh, paint.connectedInputs,
                                                     paint.canvas.granularPanelDrag);
    // A hovered socket takes precedence: no part of the face lights up beneath it.
    const auto hover = paint.canvas.socketHovered ? granular_part::none
                                                  : granularPositionAt (module, paint.pointer, position, paint.canvas);
    auto* state = paint.stateAs<GranularDisplayState>();
    // Stands in when no state is kept for this face. The picture is the same, but the static layer
    // is drawn anew on every such paint.
    GranularDisplayState scratch;
    paintGranularOscillatorDisplay (state != nullptr ? *state : scratch, d.g(), module, d.record(), paint.fresh, hover,
                                    paint.canvas.renderQuality, position, paint.pointer);
}
} // namespace

void paintGranularOscillatorKindDisplay (const DisplayPaint& paint)
{
    if (!clipMeets (paint.g, paint.area))
        return;
    paintFramedDisplay (paint, {}, &paintGranularContent);
}

int granularTargetAt (const DisplayHit& hit)
{
    const auto position = displayedGranularPosition (hit.module, hit.record, hit.fresh, hit.connectedInputs,
                                                     hit.canvas.granularPanelDrag);
    const auto part = granularPositionAt (hit.module, hit.point, position, hit.canvas);
    // Here "no target" is -1 while granular_part::none is 0, so it is translated; the real parts
    // keep their numbers 1 to 4.
    return part == granular_part::none ? -1 : part;
}

std::unique_ptr<DisplayState> makeGranularDisplayState()
{
    return std::make_unique<GranularDisplayState>();
}

// ---- Granular FX ----------------------------------------------------------------------------------------

namespace
{
const juce::Colour frozenAccent{0xff9ec6ee};
const juce::Colour sliceColour{0xfff0bd83};
namespace fxParameter = positions::granular_fx::parameter;
constexpr int bufferBins = 128;

struct BufferView
{
    // All in milliseconds: how far back the slice's newer end lies, how much buffer it covers, and
    // how much time the plot's full width stands for.
    float lookback, span, view;
    bool frozen;
};

BufferView bufferViewOf (const Module& module, const GrainDisplayArea* grains) noexcept
{
    // Live values win as a set, so slice, scale and frozen flag come from the same record. Without
    // them the view is derived from the parameters.
    if (grains != nullptr)
        return {grains->windowSource[0], grains->windowSource[1], grains->windowMs, grains->frozen != 0};
    const auto& p = module.parameters;
    // Tune counts in semitones, and a grain played faster reads more buffer in the same time: a
    // size of 100 ms at +12 covers 200 ms, at -12 only 50 ms.
    return {p[fxParameter::lookback], p[fxParameter::size] * std::exp2 (p[fxParameter::tune] / 12.0f),
            granularFxViewFor (module), p[fxParameter::freeze] > 0.5f};
}
} // namespace

float granularFxViewFor (const Module& module) noexcept
{
    const auto& p = module.parameters;
    const auto span = p[fxParameter::size] * std::exp2 (p[fxParameter::tune] / 12.0f);
    // The furthest back a grain could need to be shown. Scatter 0.2, lookback 100, size 80 and
    // tune 0 give 50 + 100 + 80 + 80 = 310 ms, so the next step up, 500, is chosen.
    const auto reach = p[fxParameter::scatter] * 250.0f + p[fxParameter::lookback] + span + p[fxParameter::size];
    // The limits are inclusive: exactly 250 stays at 250. Anything above 1000 gets 2000, and times
    // beyond that are held at the plot's left edge when drawn.
    return reach <= 250.0f ? 250.0f : reach <= 500.0f ? 500.0f : reach <= 1000.0f ? 1000.0f : 2000.0f;
}

void paintGranularFxDisplay (juce::Graphics& g, const Module& module, const GrainDisplayArea* grains,
                             juce::Rectangle<float> bounds)
{
    const auto view = bufferViewOf (module, grains);
    const auto accent = view.frozen ? frozenAccent : accentOf (kinds::granularFx);

    const auto hx = bounds.getX() + 12.0f, hy = bounds.getY() + 6.0f;
    const auto hw = std::max (bounds.getWidth() - 24.0f, 0.0f);
    // The height is shared out from the top: title, gap, plots, scale row. Each step is held at 0,
    // so a face that is too small gets empty parts and no negative sizes.
    const auto hh = std::min (std::max (bounds.getHeight() - 12.0f, 0.0f), 19.0f);
    const auto cy = hy + hh / 2.0f;
    const auto rem = std::max (bounds.getHeight() - 12.0f, 0.0f) - hh;
    const auto gap = std::min (rem, 3.0f);
    const auto avail = rem - gap;
    const auto reserve = std::min (avail, 14.0f);
    const auto px = hx + 14.0f, pw = std::max (hx + hw - px, 0.0f), right = px + pw;
    const auto pt = hy + hh + gap;
    const auto laneY = pt + 24.0f;
    const auto bt = pt + 58.0f;
    // What is left for the stereo field. With bounds 150 high: 138 inside the margins, less title
    // 19 and gap 3 leaves 116, less scale row 14, lane 54 and padding 8 leaves 40.
    const auto fh = std::max (std::max (avail - reserve - 54.0f, 0.0f) - 8.0f, 0.0f);
    const auto bb = bt + fh, fm = bt + fh / 2.0f;
    // Time runs right to left: 0 ms is the right edge and the full view the left one. At a view of
    // 500, 125 ms lies a quarter of the width in from the right. A view of 0 or NaN puts
    // everything at the right edge instead of dividing by it.
    const auto timeX = [&] (float ms)
    { return right - pw * juce::jlimit (0.0f, 1.0f, view.view > 0.0f ? ms / view.view : 0.0f); };

    g.setColour (accent);
    if (view.frozen)
    {
        g.fillRect (hx, cy - 3.5f, 2.3f, 7.0f);
        g.fillRect (hx + 4.0f, cy - 3.5f, 2.3f, 7.0f);
    }
    else
        g.fillEllipse (hx, cy - 3.0f, 6.0f, 6.0f);
    const auto title = view.frozen ? "Frozen buffer" : grains != nullptr ? "Live buffer" : "Capture buffer";
    drawFaceText (g, title, accent, juce::Justification::centredLeft, true, 15.4f,
                  {hx + 12.0f, hy, std::max (hw - 12.0f, 0.0f), hh});
    const int active = grains != nullptr ? grains->totalGrains : 0;
    drawFaceText (g, juce::String (active) + (active == 1 ? " grain" : " grains"), colours::secondary,
                  juce::Justification::centredRight, false, 14.0f, {hx, hy, hw, hh});

    g.setColour (withAlphaByte (colours::track, 0xa8));
    for (int k = 0; k <= 8; ++k)
    {
        const auto x = px + pw * (float)k / 8.0f;
        // Even divisions run the full height; odd ones are only short ticks below the field.
        g.drawLine (x, k % 2 == 0 ? pt : bb, x, bb + 3.0f, 0.7f);
    }
    g.drawLine (px, laneY, right, laneY, 0.8f);
    g.drawLine (px, fm, right, fm, 0.8f);

    // The older end, lookback plus span, is further from now and so is the left edge. Lookback 100
    // and span 80 in a view of 500 cover 0.36 to 0.2 of the width, counted from the right.
    const auto sliceLeft = timeX (view.lookback + view.span), sliceRight = timeX (view.lookback);
    g.setColour (withAlphaByte (sliceColour, 0x17));
    g.fillRect (juce::Rectangle<float>::leftTopRightBottom (sliceLeft, pt, sliceRight, bb));

    if (grains != nullptr)
    {
        g.setColour (withAlphaByte (accent, 0xd9));
        for (int i = 0; i < bufferBins; ++i)
        {
            const auto peak = grains->envelope[(size_t)i];
            // Negative and NaN peaks count as silence and peaks above 1 are held at 1. The square
            // root lifts quiet material: a peak of 0.25 gives 0.5, a bar 20 high out of 40.
            const auto m = peak < 0.0f || !(peak == peak) ? 0.0f : std::sqrt (std::min (1.0f, peak));
            if (m <= 0.001f)
                continue;
            const auto height = std::max (40.0f * m, 1.2f);
            g.fillRoundedRectangle (px + (float)i * pw / (float)bufferBins, laneY - height / 2.0f,
                                    0.78f * pw / (float)bufferBins, height, 1.0f);
        }
    }

    g.setColour (withAlphaByte (sliceColour, 0xd9));
    // The bracket sits just under the lane, whose tallest bars end at pt + 44.
    g.drawLine (sliceLeft, pt + 48.0f, sliceRight, pt + 48.0f, 1.2f);
    g.drawLine (sliceLeft, pt + 44.0f, sliceLeft, pt + 49.0f, 1.2f);
    g.drawLine (sliceRight, pt + 44.0f, sliceRight, pt + 49.0f, 1.2f);

    drawFaceText (g, "L", colours::secondary, juce::Justification::centredLeft, false, 12.6f,
                  {hx, bt - 6.3f, 12.0f, 12.6f});
    drawFaceText (g, "R", colours::secondary, juce::Justification::centredLeft, false, 12.6f,
                  {hx, bb - 6.3f, 12.0f, 12.6f});

    if (grains != nullptr)
    {
        // Bounded by the array's own size, so an entry count larger than it cannot read past the
        // end.
        const auto count = (int)std::clamp<std::int64_t> (grains->entryCount, 0, (std::int64_t)grains->entries.size());
        for (int i = 0; i < count; ++i)
        {
            const auto& grain = grains->entries[(size_t)i];
            const auto xs = timeX (grain[0]), xe = timeX (grain[2]);
            // Skips slices without width, such as those held at one edge because they lie wholly
            // outside the view, and also NaN, for which the comparison is false.
            if (!(xs < xe))
                continue;
            const auto pan = grain[3], level = grain[4];
            const auto y = fm + pan * fh / 2.0f;
            const auto w = xe - xs;
            // Four curves from tip to tip: over the top to the right end and back underneath, 5
            // units above and below the pan line at the middle.
            juce::Path lens;
            lens.startNewSubPath (xs, y);
            lens.cubicTo (xs + 0.32f * w, y, xs + 0.36f * w, y - 5.0f, xs + 0.5f * w, y - 5.0f);
            lens.cubicTo (xs + 0.64f * w, y - 5.0f, xs + 0.68f * w, y, xe, y);
            lens.cubicTo (xs + 0.68f * w, y + 5.0f, xs + 0.64f * w, y + 5.0f, xs + 0.5f * w, y + 5.0f);
            lens.cubicTo (xs + 0.36f * w, y + 5.0f, xs + 0.32f * w, y, xs, y);
            lens.closeSubPath();
            // Pan is mapped from -1..1 to 0..1: hard left is the slice colour, hard right the
            // frozen accent, the centre an even mix.
            const auto colour = sliceColour.interpolatedWith (frozenAccent, pan * 0.5f + 0.5f);
            g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, level * 0.15f + 0.13f)));
            g.fillPath (lens);
            g.setColour (withAlphaByte (colour, 0x73));
            g.strokePath (lens,
                          juce::PathStrokeType (0.85f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
            const juce::Point<float> head (timeX (grain[1]), y);
            const auto r = 2.0f * level + 2.0f;
            g.setColour (withAlphaByte (colour, 0x4c));
            g.fillEllipse (juce::Rectangle<float> (2.0f * r + 4.0f, 2.0f * r + 4.0f).withCentre (head));
            g.setColour (colour);
            g.fillEllipse (juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (head));
        }
    }

    const juce::Rectangle<float> scaleRow (px, pt + avail - reserve, pw, reserve);
    // A NaN view shows as 0, and the limit comes before the conversion because a float outside
    // int's range has no defined result. The halved label uses whole numbers: 250 gives 125.
    const auto viewMs = view.view == view.view ? (int)juce::jlimit (0.0f, 1.0e6f, view.view) : 0;
    drawFaceText (g, "-" + juce::String (viewMs) + " ms", colours::secondary, juce::Justification::centredLeft, false,
                  12.6f, scaleRow);
    drawFaceText (g, "-" + juce::String (viewMs / 2) + " ms", colours::secondary, juce::Justification::centred, false,
                  12.6f, scaleRow);
    drawFaceText (g, "0 ms", colours::secondary, juce::Justification::centredRight, false, 12.6f, scaleRow);
}

namespace
{
void paintGranularFxContent (const FramedDisplay& d)
{
    const auto& paint = d.paint;
    // No display state is involved here: the face is drawn in full on each paint, from live grains
    // if grainsOf finds them and from the parameters if not.
    paintGranularFxDisplay (d.g(), d.module(), grainsOf (d.module(), d.record(), paint.fresh), paint.area);
}
} // namespace

void paintGranularFxKindDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintGranularFxContent);
}
void granularOscillatorLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The input's movement matters besides the grains, because the marker, scatter window and tabs
    // follow the position input when it is connected.
    areas.followGrains (change.inputMoved (positions::granular_oscillator::input::position));
}

void granularFxLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    areas.followGrains (change.inputMoved (positions::granular_fx::input::time));
}
} // namespace tessivane
