// The face of the kick, snare, Glintra and clapper: a dark panel with the outline of the drum's
// current sound, a playhead while it plays and, for kick and snare, the tuning as a note name; at the
// right a trigger button that lights with the sound. The Glintra stacks its closed and open hits.

#include "ui/faces/drums/DrumDisplays.h"
#include "ui/displays/DisplayFrame.h"
#include "ui/displays/DisplayLayers.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/displays/FaceText.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlText.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/KindPositions.h"
#include "model/KindRoles.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;
using Rect = juce::Rectangle<float>;

namespace
{
// The kick's index is used to read the snare's frequency too, so the two kinds must keep that
// parameter at the same position.
constexpr int frequencyParameter = positions::kick::parameter::frequency;
const juce::Colour buttonTop{0xff29313a};
const juce::Colour buttonBottom{0xff1b222a};

// Also the number of waveform rows: button i, row i, outline i and duration i belong together, and
// the live record names that hit as stage i + 1.
int buttonCount (Kind kind) noexcept
{
    return kind == kinds::glintra ? 2 : 1;
}

struct Row
{
    float left, top, width, height;
    float bottom() const { return top + height; }
    float centre() const { return top + height / 2.0f; }
};

// Stacked rows are 53 apart: row 0 starts 8 below the display's top and row 1 starts 61 below it,
// each 47 - 6 = 41 high. A single row in a display 100 high starts 12 down and is 100 - 14 - 10 =
// 76 high. The clamps stop a tiny display from giving a negative height.
Row waveformRow (Kind kind, Rect display, float plotWidth, int index) noexcept
{
    const bool stacked = kind == kinds::glintra;
    const auto originY = stacked ? display.getY() + 5.0f + 53.0f * (float)index : display.getY() + 7.0f;
    const auto inner = stacked ? 47.0f : std::max (display.getHeight() - 14.0f, 0.0f);
    const auto inset = stacked ? 3.0f : 5.0f;
    return {display.getX() + 10.0f, originY + inset, plotWidth, std::max (inner - 2.0f * inset, 0.0f)};
}

// The still part of a row: its guides and the outline of the sound.
void paintWaveformOutline (juce::Graphics& g, const DrumDisplayState& state, juce::Colour colour, const Row& row,
                           int index)
{
    const auto guide = withAlphaByte (colours::track, 0x99);
    g.setColour (guide);
    g.drawHorizontalLine ((int)std::round (row.centre()), row.left, row.left + row.width);
    for (int k = 1; k <= 3; ++k)
    {
        // Guides at a quarter, half and three quarters of the width, dotted with one mark every 4
        // units.
        const auto x = row.left + row.width * (float)k / 4.0f;
        for (auto y = row.top; y < row.bottom(); y += 4.0f)
            g.fillRect (x, y, 0.7f, 1.0f);
    }

    const auto& outline = state.waveform.outlines[(size_t)index];
    // The outline's x of 0..1 spans the row and its y of 0 falls on the centre line; a y of 1
    // lands 0.46 of the height away, just inside the row. The stroke is given the same transform
    // rather than a scaled context, so its line keeps an even 0.9 thickness.
    const auto place = juce::AffineTransform::scale (row.width, 0.46f * row.height).translated (row.left, row.centre());
    g.setColour (withAlphaByte (colour, 0x33));
    g.fillPath (outline, place);
    g.setColour (withAlphaByte (colour, 0xd9));
    g.strokePath (outline, juce::PathStrokeType (0.9f), place);
}

// The moving part of a row: what of the sound has played, and the playhead.
void paintWaveformPlayhead (juce::Graphics& g, const DisplayPaint& paint, const DrumDisplayState& state,
                            juce::Colour colour, const Row& row, int index)
{
    const auto duration = state.duration[(size_t)index];
    const auto played = live::phase (paint.record);
    // Only the row whose hit is sounding passes, and only until its outline is used up. For a
    // played time of 0 or more, the last test also keeps a zero duration out of the division
    // below.
    if (!(paint.fresh && live::stage (paint.record) == index + 1 && duration > played))
        return;
    // With 0.1 played of a duration of 0.4 the share is 0.25, which puts the playhead 50 into a
    // row 200 wide.
    const auto share = juce::jlimit (0.0f, 1.0f, played / duration);
    const auto x = row.left + share * row.width;
    g.setColour (withAlphaByte (colour, 0x12));
    g.fillRect (std::min (x, row.left), row.top, std::max (x - row.left, 0.0f), row.height);
    g.setColour (withAlphaByte (colour, 0x21));
    g.fillRect (x - 2.0f, row.top, 4.0f, row.height);
    if (row.bottom() > row.top)
    {
        g.setColour (withAlphaByte (colours::light, 0xd9));
        g.drawVerticalLine ((int)std::round (x), row.top, row.bottom());
    }
}

// The pressed button: the lowest held one.
int pressedButtonOf (const DisplayCanvasFacts& canvas) noexcept
{
    for (int button = 0; button < 2; ++button)
        if (((canvas.heldPads >> button) & 1u) != 0)
            return button;
    // No button has index -1, so the comparison in paintButton then matches none.
    return -1;
}

void paintButton (juce::Graphics& g, const DisplayPaint& paint, juce::Colour colour, int index, int hovered,
                  int pressed)
{
    const auto& module = paint.module;
    const bool stacked = module.kind == kinds::glintra;
    const auto button = drumButtonBounds (module.kind, index);
    const auto bx = button.getX(), by = button.getY(), bw = button.getWidth(), bh = button.getHeight();
    const bool bypassed = module.bypassed;

    float glow = 0.0f;
    if (!bypassed && paint.fresh && live::stage (paint.record) == index + 1)
    {
        // The square root lifts the quiet tail, so a level of 0.25 still glows at 0.5. A negative
        // level is caught first, as its root would not be a number.
        const auto level = live::stagePhase (paint.record);
        glow = level < 0.0f ? 0.0f : std::sqrt (std::min (1.0f, level));
    }
    // A held button shows full glow whatever the sound is doing, and so comes after the level;
    // bypass still keeps it dark.
    if (pressed == index && !bypassed)
        glow = 1.0f;

    g.setGradientFill (juce::ColourGradient (buttonTop.interpolatedWith (colour, 0.28f * glow), 0.0f, by, buttonBottom,
                                             0.0f, by + bh, false));
    g.fillRoundedRectangle (button, 7.0f);
    // The border's opacity runs from 0.3 at rest to 0.9 at full glow, and hovering adds 0.1.
    const auto outer = (bypassed ? 0.12f : 0.3f + 0.6f * glow) + (hovered == index ? 0.1f : 0.0f);
    g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, outer)));
    // Half a unit of inset keeps the one-unit stroke inside the button's bounds.
    g.drawRoundedRectangle (bx + 0.5f, by + 0.5f, std::max (0.0f, bw - 1.0f), std::max (0.0f, bh - 1.0f), 7.0f, 1.0f);
    g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.08f + 0.2f * glow)));
    g.drawRoundedRectangle (bx + 4.0f, by + 4.0f, std::max (0.0f, bw - 8.0f), std::max (0.0f, bh - 8.0f), 4.0f, 1.0f);

    // A stacked button has its lamp at the left with the label beside it; a single one has the
    // lamp above the label.
    const juce::Point<float> lamp = stacked ? juce::Point<float> (bx + 24.0f, by + bh / 2.0f)
                                            : juce::Point<float> (bx + bw / 2.0f, by + bh / 2.0f - 10.0f);
    const auto radius = stacked ? 11.0f : 19.0f;
    g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.12f + 0.2f * glow)));
    g.fillEllipse (Rect (2.0f * radius, 2.0f * radius).withCentre (lamp));
    g.setColour (colour.withAlpha (bypassed ? 0.2f : juce::jlimit (0.0f, 1.0f, 0.55f + 0.45f * glow)));
    g.drawEllipse (Rect (2.0f * radius, 2.0f * radius).withCentre (lamp), 1.0f);
    g.drawEllipse (Rect (1.25f * radius, 1.25f * radius).withCentre (lamp), 0.8f);
    g.fillEllipse (Rect (4.0f, 4.0f).withCentre (lamp));

    const auto label = stacked ? juce::String (index == 0 ? "CLOSED" : "OPEN") : juce::String ("TRIGGER");
    const auto box = stacked ? Rect (bx + 43.0f, by, std::max (std::max (bw - 43.0f, 0.0f) - 5.0f, 0.0f), bh)
                             : Rect (bx, by + 76.0f, bw, 18.0f);
    drawFaceText (g, label, colour, juce::Justification::centred, false, 12.6f, box);
}
} // namespace

int drumButtonAt (Kind kind, juce::Point<float> point) noexcept
{
    // Needed because buttonCount answers 1 for any kind other than the Glintra, drum or not.
    if (!isDrumKind (kind))
        return -1;
    for (int button = 0; button < buttonCount (kind); ++button)
        if (drumButtonBounds (kind, button).contains (point))
            return button;
    return -1;
}

// paintDrumKindDisplay asks for the state as a DrumDisplayState, so the type made here must stay
// the same.
std::unique_ptr<DisplayState> makeDrumDisplayState()
{
    return std::make_unique<DrumDisplayState>();
}

// Brings the outlines and their durations in line with the module's parameters; the row painters
// read both, so this has to run before them. A module of another kind leaves the state untouched.
void refreshDrumDisplay (DrumDisplayState& state, const Module& drum)
{
    if (!isDrumKind (drum.kind))
        return;
    updateDrumWaveform (state.waveform, drum);
    // Each outline covers the decay of its hit, as far as the waveform renders it.
    const auto& p = drum.parameters;
    if (drum.kind == kinds::glintra)
        state.duration = {drumOutlineSeconds (p[positions::glintra::parameter::decay]),
                          drumOutlineSeconds (p[positions::glintra::parameter::openDecay])};
    else
        state.duration = {drumOutlineSeconds (p[positions::kick::parameter::decay]), 0.0f};
}

// Refreshes the state, then paints the fixed layer and the moving one as the current pass asks for
// them. The fixed layer comes first because its panel fill would otherwise cover the playhead.
void paintDrumKindDisplay (const DisplayPaint& paint)
{
    auto& g = paint.g;
    const auto& module = paint.module;
    const auto kind = module.kind;
    const auto display = displayBoundsForKind (kind, 2, 4);
    if (display.isEmpty() || !g.clipRegionIntersects (display.expanded (1.0f).getSmallestIntegerContainer()))
        return;
    auto* state = paint.stateAs<DrumDisplayState>();
    // Without a kept state the outlines are worked out into this local one and dropped after the
    // call, so painting works either way.
    DrumDisplayState scratch;
    auto& shown = state != nullptr ? *state : scratch;
    refreshDrumDisplay (shown, module);

    const auto colour = module.bypassed ? colours::dim : accentOf (kind);
    // The 114 units at the right are left to the buttons, and the plot gives up 10 more on each
    // side: a display 400 wide has a panel of 286 and a plot of 266. waveformRow starts at that
    // same left margin of 10.
    const Rect panel (display.getX(), display.getY(), std::max (display.getWidth() - 114.0f, 0.0f),
                      display.getHeight());
    const auto plotWidth = std::max (panel.getWidth() - 20.0f, 0.0f);
    // The outlines, the guides and the note name are the fixed layer; what has played, the playhead
    // and the lit buttons move.
    const auto layer = paintedDisplayLayer();
    if (drawsFixedLayer (layer))
    {
        g.setColour (colours::background);
        g.fillRoundedRectangle (panel, 5.0f);
        g.setColour (withAlphaByte (colour, 0x47));
        g.drawRoundedRectangle (panel, 5.0f, 1.0f);

        if (module.bypassed)
            drawFaceText (g, "BYPASSED", colours::secondary, juce::Justification::centred, false, 12.6f,
                          panel.withSizeKeepingCentre (panel.getWidth(), std::max (12.6f, panel.getHeight())));
        else
        {
            for (int i = 0; i < buttonCount (kind); ++i)
                paintWaveformOutline (g, shown, colour, waveformRow (kind, display, plotWidth, i), i);
            // The Kick and the Snare are tuned, so their display names the note of their frequency.
            if (kind == kinds::kick || kind == kinds::snare)
                drawFaceText (g, noteNameWithCents ((double)module.parameters[frequencyParameter]), colour,
                              juce::Justification::centredRight, false, 15.4f,
                              {display.getX() + 10.0f, display.getY() + 5.0f, plotWidth, 18.0f});
        }
    }
    if (!drawsMovingLayer (layer))
        return;
    if (!module.bypassed)
        for (int i = 0; i < buttonCount (kind); ++i)
            paintWaveformPlayhead (g, paint, shown, colour, waveformRow (kind, display, plotWidth, i), i);

    // Hover is tested against the same bounds that drumTargetAt uses, so the highlight and the
    // press agree on where a button is.
    const auto hovered = drumButtonAt (kind, paint.pointer);
    const auto pressed = pressedButtonOf (paint.canvas);
    for (int i = 0; i < buttonCount (kind); ++i)
        paintButton (g, paint, colour, i, hovered, pressed);
}

// A bypassed drum offers no target, so its buttons can't be hit.
int drumTargetAt (const DisplayHit& hit)
{
    return hit.module.bypassed ? -1 : drumButtonAt (hit.module.kind, hit.point);
}
void drumLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The outline moves while a hit sounds (stage above 0), and once more as it ends.
    using namespace live_areas;
    const auto stage = [] (const LiveModuleData& r) { return live::stage (r); };
    const auto& cur = change.current;
    const auto& prev = change.previous;
    bool changed = false;
    // Going live matters only if a hit is already sounding, and dropping out only if the last
    // record showed one. While the record stays live, any stage change counts, which covers a
    // start, an end and a swap between the Glintra's two hits; phase and envelope count only from
    // stage 1 up, so a silent drum asks for no repaint.
    if (!change.wasLive)
        changed = change.live && stage (cur) != 0;
    else if (!change.live)
        changed = stage (prev) != 0;
    else
        changed = stage (prev) != stage (cur) ||
                  (stage (cur) >= 1 && (phaseMoved (change) || differs (cur.envelopeValue, prev.envelopeValue)));
    // The whole area is added, since the playhead and the button's glow change together at
    // opposite sides of the display.
    if (changed)
        areas.add (change.area);
}
} // namespace tessivane
