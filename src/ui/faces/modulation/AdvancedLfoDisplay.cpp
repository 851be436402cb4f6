// The Advanced LFO's face: its drawable waveform as the engine plays it (scaled by the amount, shifted
// by the offset, clipped at full scale), the loop window, a dot per sounding voice and the row of seven
// preset buttons. The curve and its stroked outline are kept per module and rebuilt only when the
// table, amount, offset or pixel scale change.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/displays/FaceText.h"
#include "ui/faces/modulation/ModulationDisplays.h"

#include "catalogue/KindPositions.h"
#include "model/DrawnCurves.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
// Spans x 22 to 538 and y 56 to 166. The centre line is y 111, and full scale is 49.5, nine tenths
// of the half height, so a clipped curve stays 5.5 units inside the edge.
const juce::Rectangle<float> plot{22.0f, 56.0f, 516.0f, 110.0f};
constexpr float centreY = 111.0f;
constexpr float fullScale = 49.5f;
namespace input = positions::advanced_lfo::input;
namespace parameter = positions::advanced_lfo::parameter;
constexpr int randomPreset = lfoRandomPreset;
// Seven buttons of 70.29 with gaps of 4 fill the plot's width of 516. The pitch is the width plus
// that gap, so these two values must change together.
constexpr float presetPitch = 74.28571f;
constexpr float presetWidth = 70.28571f;
const juce::Colour plotFill{0xff111318};
const juce::Colour loopShade{0xb8090a0d};

// Divides by 127, not 128, because 128 points have 127 gaps between them: index 0 falls on the
// left edge and index 127 exactly on the right.
float pointX (int index) noexcept
{
    return plot.getX() + plot.getWidth() * (float)index / 127.0f;
}

// The preset icons, built once: the six preset shapes, then the random staircase.
const std::array<juce::Path, lfoPresetCount>& presetIcons()
{
    // A function-local static is built on first use and shared by every module from then on. This
    // works because the icons depend on neither a module nor a colour.
    static const auto icons = []
    {
        std::array<juce::Path, lfoPresetCount> paths;
        for (int i = 0; i < randomPreset; ++i)
        {
            LfoPoints points{};
            fillLfoPresetPoints (points, i);
            for (int j = 0; j < lfoPointCount; ++j)
            {
                // Each icon is stored at its final place on the face, 6 units in from both sides
                // of its button, so painting needs no transform. Moving the buttons means changing
                // these numbers too.
                const juce::Point<float> p (28.0f + presetPitch * (float)i + 58.285713f * (float)j / 127.0f,
                                            185.5f - 5.85f * points[(size_t)j]);
                if (j == 0)
                    paths[(size_t)i].startNewSubPath (p);
                else
                    paths[(size_t)i].lineTo (p);
            }
        }
        auto& stairs = paths[randomPreset];
        // The five step widths end at x 519, which leaves the right end of the button free for the
        // die drawn in paintPresetRow.
        const float left = 474.7143f, stepWidth = 44.285706f / 5.0f;
        stairs.startNewSubPath (left, 190.375f);
        stairs.lineTo (483.57144f, 190.375f);
        // The opening line already lies on the first level, 185.5 + 6.5 * 0.75 = 190.375. The
        // first tread is thus two steps wide, and four levels fill the five widths.
        const std::array<float, 4> levels{-0.75f, 0.4f, -0.15f, 0.85f};
        for (int k = 0; k < 4; ++k)
        {
            stairs.lineTo (left + (float)(k + 1) * stepWidth, 185.5f - 6.5f * levels[(size_t)k]);
            stairs.lineTo (left + (float)(k + 2) * stepWidth, 185.5f - 6.5f * levels[(size_t)k]);
        }
        return paths;
    }();
    return icons;
}

float sign (float value) noexcept
{
    return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f;
}

// The curve through the 128 values o + a * table[j]; where the raw value crosses the level at which
// the offset pushes it past full scale, a point on the limit joins the clipped run exactly.
void buildCurve (AdvancedLfoDisplayState& state, const std::array<float, 128>& table, float amount, float offset)
{
    auto& curve = state.curvePath;
    curve.clear();
    curve.startNewSubPath (pointX (0), advancedLfoValueY (offset + amount * table[0]));
    // The value of amount * table at which adding the offset reaches full scale on the offset's
    // own side. An offset of 0.5 gives 0.5, and one of -0.25 gives -0.75.
    const auto limit = sign (offset) - offset;
    for (int j = 1; j < lfoPointCount; ++j)
    {
        const auto before = amount * table[(size_t)(j - 1)], after = amount * table[(size_t)j];
        // The product is negative only when the two values lie strictly on opposite sides of the
        // limit, so the divisor below cannot be zero. A value exactly on the limit needs no extra
        // point.
        if (offset != 0.0f && (before - limit) * (after - limit) < 0.0f)
        {
            // With a limit of 0.5, going from 0.2 to 0.8 gives t = 0.5, so the added point lies
            // halfway between the two, at full scale. Without it the line would cut the corner
            // where the clipping begins.
            const auto t = (limit - before) / (after - before);
            curve.lineTo (pointX (j - 1) + t * (pointX (j) - pointX (j - 1)), centreY - fullScale * sign (offset));
        }
        curve.lineTo (pointX (j), advancedLfoValueY (offset + after));
    }
    // Copied before the closing lines are added, so the curve itself stays open; otherwise its
    // outline would also run along the centre line.
    state.fillPath = curve;
    state.fillPath.lineTo (plot.getRight(), centreY);
    state.fillPath.lineTo (plot.getX(), centreY);
    state.fillPath.closeSubPath();
    // These copies are what paintPlot compares to decide whether the paths still hold, so each
    // value the curve depends on must be recorded here.
    state.points = table;
    state.bounds = plot;
    state.amount = amount;
    state.offset = offset;
    state.valid = true;
    // Marks the outline as stale. paintPlot compares this with the current pixel scale and strokes
    // the new curve again, even when the scale itself has not changed.
    state.strokeScale = 0.0f;
    ++state.rebuilds;
}

// The value goes through the same amount, offset and clipping as the curve, so the dot follows the
// drawn levels. An alpha of 0.95 gives a halo of 41 and a core of 242 out of 255.
void paintPlayhead (juce::Graphics& g, float phase, float value, float amount, float offset, float alpha)
{
    const juce::Point<float> dot (plot.getX() + plot.getWidth() * phase, advancedLfoValueY (offset + amount * value));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8)std::lround (0.17f * alpha * 255.0f)));
    g.fillEllipse (juce::Rectangle<float> (13.0f, 13.0f).withCentre (dot));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8)std::lround (alpha * 255.0f)));
    g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (dot));
}

void paintPlot (juce::Graphics& g, const Module& module, const LiveModuleData& live, AdvancedLfoDisplayState& state,
                juce::Colour colour, float amount, float offset)
{
    // The clip set on the next line ends with this scope. It cuts off strokes, handles and halos
    // that reach past the plot without limiting the border and buttons painted afterwards.
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (plot.toNearestInt());
    g.setColour (plotFill);
    g.fillRect (plot);
    g.setColour (withAlphaByte (juce::Colours::white, 0x14));
    // Marks the quarters of the width: 516 / 4 = 129, counted from x 22.
    for (const auto x : {151.0f, 280.0f, 409.0f})
        g.fillRect (x, plot.getY(), 1.0f, plot.getHeight());
    g.setColour (withAlphaByte (juce::Colours::white, 0x29));
    g.fillRect (plot.getX(), centreY, plot.getWidth(), 1.0f);

    // Only the random preset takes its table from the live record; the others, and random without
    // live data, draw the points stored in the module.
    const bool liveTable = module.lfoPreset == randomPreset && live::isModules (live);
    const auto& table = liveTable ? live::lfoTable (live) : module.lfoPoints;
    // The table is compared by content, so code that edits the points need not announce it. A
    // changed value of any kind leads to a full rebuild.
    if (!state.valid || state.points != table || state.bounds != plot || state.amount != amount ||
        state.offset != offset)
        buildCurve (state, table, amount, offset);
    const auto scale = physicalPixelScale (g);
    // The outline is flattened for one pixel scale. A zoom therefore redoes only this step and
    // keeps the curve, while a rebuilt curve always arrives here with a scale of 0.
    if (state.strokeScale != scale)
    {
        state.strokePath.clear();
        juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createStrokedPath (state.strokePath, state.curvePath, {}, scale);
        state.strokeScale = scale;
    }
    g.setColour (withAlphaByte (colour, 0x29));
    g.fillPath (state.fillPath);
    g.setColour (colour.brighter (0.18f));
    g.fillPath (state.strokePath);

    // The loop positions are limited to the table's indices before they become coordinates, so the
    // markers stay within the plot.
    const auto start = pointX (juce::jlimit (0, 127, (int)module.lfoStart));
    const auto end = pointX (juce::jlimit (0, 127, (int)module.lfoEnd));
    // Painted after the curve so that the parts outside the loop look dimmed. A loop from 0 to 127
    // gives both shades zero width.
    g.setColour (loopShade);
    g.fillRect (plot.getX(), plot.getY(), std::max (start - plot.getX(), 0.0f), plot.getHeight());
    g.fillRect (end, plot.getY(), std::max (plot.getRight() - end, 0.0f), plot.getHeight());
    g.setColour (withAlphaByte (colour, 0xcc));
    for (const auto boundary : {start, end})
    {
        // The thin line is rounded to a whole coordinate to stay crisp, while the handle above it
        // keeps the exact position. The line starts at y 64, where the handle ends.
        g.fillRect ((float)roundHalfEven (boundary), 64.0f, 1.0f, 102.0f);
        g.fillRoundedRectangle (boundary - 3.5f, 57.0f, 7.0f, 7.0f, 2.0f);
    }

    const int voices = live::voiceCount (live);
    if (!live::isModules (live) || voices <= 0)
        return;
    // A single voice uses the record's own phase and value; the per-voice entries are read only
    // when there are several.
    if (voices == 1)
        return paintPlayhead (g, live::phase (live), live::lfoCurrentValue (live), amount, offset, 0.95f);
    // Limited to previewVoices even if more voices are reported. Entries with no flags set are
    // skipped, and the bit of value 2 selects the brighter dot.
    for (int v = 0; v < std::min (voices, previewVoices); ++v)
        if (const auto flags = live::voiceFlags (live, v); flags != 0)
            paintPlayhead (g, live::voicePhase (live, v), live::voiceValue (live, v), amount, offset,
                           (flags & 2) != 0 ? 0.95f : 0.35f);
}

void paintPresetRow (juce::Graphics& g, const Module& module, juce::Colour colour)
{
    const auto& icons = presetIcons();
    for (int i = 0; i < lfoPresetCount; ++i)
    {
        const auto button = advancedLfoPresetBounds (i);
        const auto bx = button.getX();
        // The test area is one unit larger than the button on each side. When only the plot is
        // repainted, the whole row is skipped this way.
        if (!g.clipRegionIntersects (
                juce::Rectangle<float> (bx - 1.0f, 174.0f, presetWidth + 2.0f, 23.0f).getSmallestIntegerContainer()))
            continue;
        juce::Colour iconColour;
        if (module.lfoPreset == i)
        {
            g.setColour (colour.darker (0.55f));
            g.fillRoundedRectangle (button, 3.0f);
            g.setColour (colour);
            // Inset by half a unit so that the one-unit border falls wholly inside the button's
            // bounds.
            g.drawRoundedRectangle (bx + 0.5f, 175.5f, presetWidth - 1.0f, 20.0f, 3.0f, 1.0f);
            iconColour = colour.brighter (0.32f);
        }
        else
        {
            g.setColour (plotFill);
            g.fillRoundedRectangle (button, 3.0f);
            g.setColour (colours::track);
            g.drawRoundedRectangle (bx + 0.5f, 175.5f, presetWidth - 1.0f, 20.0f, 3.0f, 1.0f);
            iconColour = withAlphaByte (colour, 0xa8);
        }
        g.setColour (iconColour);
        g.strokePath (icons[(size_t)i],
                      juce::PathStrokeType (i == randomPreset ? 1.15f : 1.2f, juce::PathStrokeType::mitered,
                                            juce::PathStrokeType::butt));
        if (i == randomPreset)
        {
            // The die is drawn here and not kept with the icon because it needs its own line width
            // and filled pips. Its pips sit 1.2 units from the edges of the 8-unit square.
            const auto d = bx + 54.785713f;
            g.drawRoundedRectangle (d, 181.5f, 8.0f, 8.0f, 1.5f, 1.0f);
            static constexpr std::array<std::array<float, 2>, 5> pips{
                {{1.2f, 182.7f}, {1.2f, 186.6f}, {5.1f, 182.7f}, {5.1f, 186.6f}, {3.15f, 184.65f}}};
            for (const auto& [dx, y] : pips)
                g.fillEllipse (d + dx, y, 1.7f, 1.7f);
        }
    }
}

void paintAdvancedLfoContent (const FramedDisplay& d)
{
    const auto& paint = d.paint;
    // Without stored state the scratch one is used. The picture is the same, but the curve and its
    // outline are rebuilt on each paint.
    auto* state = paint.stateAs<AdvancedLfoDisplayState>();
    AdvancedLfoDisplayState scratch;
    // Passing 0 for the connected inputs when live values are not shown makes the knobs decide the
    // levels, so the record is not consulted for them.
    paintAdvancedLfoDisplay (d.g(), d.module(), d.record(), state != nullptr ? *state : scratch,
                             showsLiveValues (paint) ? paint.connectedInputs : 0, paint.canvas.drawingWaveform);
}
} // namespace

juce::Rectangle<float> advancedLfoPlotBounds() noexcept
{
    return plot;
}

float advancedLfoValueY (float value) noexcept
{
    // A value that is not a number fails the comparison with itself and is drawn as 0, so no such
    // coordinate enters a path. A value of 1 gives y 61.5 and -1 gives 160.5.
    return centreY - fullScale * juce::jlimit (-1.0f, 1.0f, value == value ? value : 0.0f);
}

// The index is not checked: callers have to pass 0 to lfoPresetCount - 1. Preset 1 starts at 22 +
// 74.29 = 96.29.
juce::Rectangle<float> advancedLfoPresetBounds (int preset) noexcept
{
    return {plot.getX() + presetPitch * (float)preset, 175.0f, presetWidth, 21.0f};
}

AdvancedLfoShownLevels advancedLfoShownLevels (const Module& module, const LiveModuleData& live,
                                               std::uint64_t connectedInputs, bool drawing) noexcept
{
    // While the user draws, the table itself: full amount, no offset.
    if (drawing)
        return {1.0f, 0.0f};
    namespace in_effect = live_values::in_effect;
    // Bit number input of the mask tells whether that input is connected. If it is, the live value
    // replaces the knob's setting entirely and is not added to it.
    const auto driven = [&] (int input, float knob)
    { return ((connectedInputs >> input) & 1u) != 0 ? live::inputValue (live, input) : knob; };
    return {driven (in_effect::advancedLfoAmount, module.parameters[parameter::amount]),
            driven (in_effect::advancedLfoOffset, module.parameters[parameter::offset])};
}

void paintAdvancedLfoDisplay (juce::Graphics& g, const Module& module, const LiveModuleData& live,
                              AdvancedLfoDisplayState& state, std::uint64_t connectedInputs, bool drawing)
{
    const auto [amount, offset] = advancedLfoShownLevels (module, live, connectedInputs, drawing);
    const auto colour = accentOf (kinds::advancedLfo);
    // The plot is the costly part, so it is left out when the clip misses it. The tested rectangle
    // is the plot widened by 2 units on each side.
    if (g.clipRegionIntersects ({20, 54, 520, 114}))
        paintPlot (g, module, live, state, colour, amount, offset);
    g.setColour (withAlphaByte (colour, 0x40));
    // Drawn after paintPlot has restored the clip, so the border keeps its full width, and on top
    // of the fill and the shading.
    g.drawRoundedRectangle (plot, 3.0f, 1.0f);
    paintPresetRow (g, module, colour);
}

void paintAdvancedLfoKindDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintAdvancedLfoContent);
}

std::unique_ptr<DisplayState> makeAdvancedLfoDisplayState()
{
    return std::make_unique<AdvancedLfoDisplayState>();
}
// Repaints without comparing the records. Only the plot is added, since the buttons show the
// module's preset and nothing from the live record.
void advancedLfoLiveAreas (const FaceLiveChange&, FaceLiveAreas& areas)
{
    // The plot follows its running phase every tick.
    areas.add (plot);
}
} // namespace tessivane
