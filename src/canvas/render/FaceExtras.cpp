/*
 * Draws the parts of a module face that differ from kind to kind, plus the sequencer faces, and
 * also holds the motion face, the nameplate and a check against the module pack registry. The two
 * main entry points leave minimized modules alone, then pack the graphics context, module, canvas
 * state and live readings into one FaceFrame. A switch or comparison on the module's kind hands
 * that frame to a painter. Most painters test the clip or dirty area before drawing. Which step is
 * running or picked for note entry is worked out afresh from the frame on each paint.
 */
#include "canvas/render/PanelControls.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "faces/ui/CanvasDrawnFaces.h"
#include "faces/instruments/ui/InstrumentFaces.h"
#include "faces/ui/UtilityDisplays.h"

#include "canvas/geometry/ControlFaceGeometry.h"
#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/ControlStates.h"
#include "canvas/geometry/ControlText.h"
#include "canvas/geometry/EnvelopeHandles.h"
#include "canvas/geometry/PanelGeometry.h"
#include "canvas/render/ModuleImageCache.h"
#include "canvas/render/ModulePanelPainter.h"
#include "canvas/render/PanelBody.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"
#include "faces/ui/FaceElementAreas.h"
#include "facekit/ControlWidgets.h"
#include "facekit/MacroDrawing.h"
#include "faces/sequencing/SequencingControls.h"
#include "model/ExternalModuleState.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "velmor/Palette.h"

#include <cmath>

// The per-kind elements around the controls (separators, mode pairs, host buttons, band captions,
// the sample buttons and hints) and the sequencer faces: step grid, Euclidean ring, transport strip.
namespace tessivane
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

namespace
{
// These are references, not copies, so they follow the palette objects themselves. A copy made
// during static initialisation could be taken before a palette defined in another source file had
// been constructed.
const juce::Colour& background = ui::colours::background;
const juce::Colour& lightText = ui::colours::text;
const juce::Colour& mutedText = ui::colours::textSecondary;
const juce::Colour& dimText = ui::colours::textMuted;
const juce::Colour& accent = ui::colours::accent;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// Bundles what the painters below need for one module in one paint call. Several members are
// references, so a frame must not outlive the call that built it. makeFaceFrame fills it by
// position, so a change in the order of the fields has to be made there too.
struct FaceFrame
{
    juce::Graphics& g;
    const Module& module;
    const CanvasPaintState& state;
    const ControlInteraction& interaction;
    juce::LookAndFeel& lookAndFeel;
    juce::Colour body;
    Point pointer;
    LiveModuleFacts live;
    const juce::Rectangle<int>* dirtyArea;
};


// The area is widened to whole pixels before the test, so a fraction of a pixel at an edge still
// counts. Callers use the answer to skip their text work.
bool needsPainting (const FaceFrame& frame, Rect area)
{
    return areaNeedsPainting (frame.dirtyArea, frame.g, area.getSmallestIntegerContainer());
}

int rounded (float value)
{
    return std::isfinite (value) ? juce::roundToInt (juce::jlimit (-100000.0f, 100000.0f, value)) : 0;
}

// Draws one line of text, squeezed to no less than 75% of its width when it doesn't fit. A box
// lower than the font grows around its own centre, so the 15 unit box of a 16.1 unit font becomes
// 16.1 high and the text stays in place.
void drawText (juce::Graphics& g, const juce::String& text, juce::Colour colour, Rect box, float height, bool bold,
               juce::Justification justification = juce::Justification::centred)
{
    g.setColour (colour);
    g.setFont (juce::Font (height, bold ? juce::Font::bold : juce::Font::plain));
    g.drawFittedText (text, box.withSizeKeepingCentre (box.getWidth(), std::max (box.getHeight(), height)).toNearestInt(),
                      justification, 1, 0.75f);
}

// Bit k is set when input k has a connection. With no patch in the state nothing counts as
// connected, so the callers fall back to the values set on the module.
std::uint32_t connectedInputs (const FaceFrame& frame)
{
    return frame.state.patch != nullptr ? (std::uint32_t)connectedInputMask (*frame.state.patch, frame.module.id) : 0u;
}

// The step selected for note entry, -1 for none.
int noteEntryStep (const FaceFrame& frame)
{
    // The entry has to match both the module id and the instance token, so a module that has taken
    // over an id doesn't inherit the selection. Id 0 is rejected even when the entry also holds 0.
    // Bypassed and minimized modules show no selection, nor does any badge view other than 0.
    const auto& entry = frame.interaction.noteEntry;
    const auto& module = frame.module;
    if (entry.module != module.id || module.id == 0 || entry.token != module.instanceToken || module.bypassed ||
        module.minimized || frame.state.badgeViewMode != 0 || !entry.currentGeneration)
        return -1;
    const auto p = entry.parameter;
    // Euclidean notes start at parameter 8, and only steps inside the current length qualify. With
    // a length of 5, parameter 12 gives step 4, while parameter 13 lies past the end and gives -1.
    if (module.kind == kinds::euclideanSequencer)
        return p >= 8 && p - 8 < rounded (module.parameters[positions::euclidean::parameter::length]) ? p - 8 : -1;
    // The step sequencer keeps its notes in two separate blocks: parameters 5 to 12 are steps 0 to
    // 7, and 23 to 46 are steps 8 to 31. Parameter 23 gives 23 - 15 = 8. paintStepGrid uses the
    // reverse mapping, so the two have to change together.
    if (p >= 5 && p < 13)
        return p - 5;
    if (p >= 23 && p < 47)
        return p - 15;
    return -1;
}

juce::String noteHint (const FaceFrame& frame)
{
    return frame.interaction.noteEntry.keyboardShown ? "PLAY A MIDI NOTE" : "PLAY A MIDI NOTE ON THE ON-SCREEN KEYBOARD";
}

// The module's own running flag counts only when a live record was filled. The transport state is
// passed along as well, and activeStep decides between them. Callers treat a negative result as no
// running step.
int runningStep (const FaceFrame& frame)
{
    return activeStep (frame.module, frame.live.filled && frame.live.running, frame.live.step, frame.state.transportRunning,
                       frame.live.flags);
}

// Draws two joined buttons, each 56 by 24, with the second starting where the first ends. Exactly
// one is shown as selected: with secondSelected false, the comparison is true for i = 0 and false
// for i = 1. Bypassed modules get no hover highlight but still show their selection.
void paintPanelPair (const FaceFrame& frame, const char* first, const char* second, Point at, bool secondSelected)
{
    const auto hoverable = !frame.module.bypassed;
    for (int i = 0; i < 2; ++i)
    {
        const Point position{at.x + 56.0f * (float)i, at.y};
        const auto hovered = hoverable && Rect (position.x, position.y, 56.0f, 24.0f).contains (frame.pointer);
        paintPanelButton (frame.module, frame.g, frame.lookAndFeel, i == 0 ? first : second, frame.body, true, i == 0,
                          i == 1, position, {56.0f, 24.0f}, (i == 1) == secondSelected ? 1.0f : 0.0f, hovered, false,
                          true);
    }
}

void paintHostButtons (const FaceFrame& frame)
{
    const auto& module = frame.module;
    const auto* plugins = frame.state.plugins;
    const auto loaded = plugins != nullptr && plugins->instanceLoaded (module);
    // The entries follow the order of the labels. "Parameters" needs a plug-in instance that is
    // loaded, while "Unload" needs only a hosted plug-in on the module, so it stays available when
    // no instance could be loaded. Bypassing disables the first button alone, though it removes
    // the hover highlight from all three.
    const bool enabled[] = {!module.bypassed, loaded, module.hostedPlugin != nullptr};
    const char* const labels[] = {"Plugins...", "Parameters", "Unload"};
    for (int b = 0; b < 3; ++b)
    {
        const auto r = hostButtonBounds (module, b, plugins);
        const auto hovered = enabled[b] && !module.bypassed && r.contains (frame.pointer);
        paintPanelButton (module, frame.g, frame.lookAndFeel, labels[b], frame.body, true, b == 0, b == 2,
                          r.getPosition(), {r.getWidth(), r.getHeight()}, 0.0f, hovered, false, enabled[b]);
    }
}

void paintSequentialSwitchHint (const FaceFrame& frame)
{
    // The hint starts to the right of the inputs and moves 24 units for each one: 8 inputs put it
    // at 24 x 8 + 160 = 352. The count is limited to 12, which stops the box at 448.
    const auto steps = juce::jlimit (0, 12, moduleInputCount (frame.module));
    const Rect box{24.0f * (float)steps + 160.0f, 244.0f, 312.0f, 16.0f};
    if (!needsPainting (frame, box))
        return;
    const auto text = sequentialSwitchHint (frame.module, connectedInputs (frame), (int)frame.state.labelStyle);
    if (text.isNotEmpty())
        drawText (frame.g, text, accent, box, 14.0f, false);
}

void paintEqBandCaptions (const FaceFrame& frame)
{
    // Each band owns three neighbouring controls, and the union of the first and third spans the
    // whole group. Band index 2 uses controls 6 and 8, with its switch at control 12 + 2 = 14.
    for (int band = 0; band < 4; ++band)
    {
        const auto area = controlBoundsForKind (frame.module.kind, 3 * band, 32, 4, 0)
                              .getUnion (controlBoundsForKind (frame.module.kind, 3 * band + 2, 32, 4, 0));
        // The band's on/off switch sits in the middle of the caption row: the caption ends just left of
        // it, so neither covers the other.
        const auto toggle = controlDialGeometry (frame.module.kind, 12 + band, 32, 4);
        // The width is floored at zero because a switch close to the left edge would otherwise
        // give a negative one. The text is aligned to the right, so it ends beside the switch
        // whatever its length.
        const Rect box{area.getX(), area.getY() - 25.0f, std::max (toggle.getX() - 6.0f - area.getX(), 0.0f), 18.0f};
        if (!needsPainting (frame, box))
            continue;
        drawText (frame.g, "Band " + juce::String (band + 1),
                  frame.module.bypassed ? mutedText : eqBandColour (band), box, 18.2f, true,
                  juce::Justification::centredRight);
    }
}

// Puts a short dash in front of the caption of control 5. An empty caption rectangle means there
// is nothing to mark, and the function returns before it gathers any facts.
void paintCaptionDash (const FaceFrame& frame)
{
    const auto caption = moduleControlCaptionBounds (frame.module, 5);
    if (caption.isEmpty())
        return;
    // isControlActive decides from these facts whether the dash is bright (alpha 217) or dim
    // (alpha 102). Without a patch, one voice is assumed.
    ControlActivityFacts facts;
    facts.voiceCount = frame.state.patch != nullptr ? frame.state.patch->voices : 1;
    facts.liveDataCurrent = frame.state.liveDataCurrent;
    facts.liveFlags = frame.live.flags;
    facts.liveRecordFilled = frame.live.filled;
    facts.liveHold = frame.live.hold;
    const auto active = isControlActive (frame.module, 5, facts);
    const auto& name = parameterDefinitionForKind (frame.module.kind, 5).name;
    // The dash is placed from the measured text, not from the caption box, on the basis that the
    // name is centred in bold at 18.2. A name 80 wide centred at 200 begins at 160, so the dash
    // runs from 146 to 156. If the caption font changes, this one has to follow.
    const auto textWidth = juce::Font (18.2f, juce::Font::bold).getStringWidthFloat (name);
    const auto textLeft = caption.getCentreX() - textWidth / 2.0f;
    frame.g.setColour (lightText.withAlpha ((juce::uint8)(active ? 217 : 102)));
    frame.g.drawLine (textLeft - 14.0f, caption.getCentreY(), textLeft - 4.0f, caption.getCentreY(), 1.2f);
}

// Below the last row of cells (row 4 ends at 100 + 3 x 48 + 43 = 287) and above the knob captions.
const Rect stepNoteHintBox{12.0f, 290.0f, 408.0f, 13.0f};

void paintStepGrid (const FaceFrame& frame)
{
    auto& g = frame.g;
    // The test covers the grid and the hint line below it. Without the union, a repaint of the
    // hint line alone would end here and leave the hint undrawn.
    if (!g.clipRegionIntersects (Rect (10, 98, 412, 191).getUnion (stepNoteHintBox).getSmallestIntegerContainer()))
        return;
    const auto& module = frame.module;
    const auto& definition = definitionOf (module);
    // The length is held between 1 and 32, so a broken value still leaves one step in use. Cells
    // past the length are drawn too, only fainter, and keep showing their notes.
    const auto n = juce::jlimit (1, 32, rounded (module.parameters[positions::step_sequencer::parameter::length]));
    const auto running = runningStep (frame);
    const auto selected = noteEntryStep (frame);
    for (int i = 0; i < 32; ++i)
    {
        const auto cell = stepSequencerCell (i);
        const auto within = i < n;
        const auto isRunning = i == running;
        // The on/off parameters are split like the notes: steps 0 to 7 use 13 to 20, and steps 8
        // to 31 use 47 to 70. Step 8 gives 39 + 8 = 47.
        const auto gate = i < 8 ? 13 + i : 39 + i;
        const auto on = module.parameters[(size_t)gate] > 0.5f;
        // The casts to uint8 matter: Colour::withAlpha also has a float version that expects 0 to
        // 1, and a plain int would be ambiguous between the two. The running step takes precedence
        // over the length, so it is highlighted even when it lies past the end.
        g.setColour (frame.body.withAlpha ((juce::uint8)(isRunning ? 56 : within ? 18 : 6)));
        g.fillRoundedRectangle (cell, 4.0f);
        g.setColour (frame.body.withAlpha ((juce::uint8)(isRunning ? 242 : within ? 51 : 18)));
        g.drawRoundedRectangle (cell.getX() + 0.5f, cell.getY() + 0.5f, 46.5f, 42.0f, 4.0f, 1.0f);
        drawText (g, juce::String (i + 1), within ? mutedText : dimText.withAlpha ((juce::uint8)128),
                  {cell.getX() + 5.0f, cell.getY(), cell.getWidth() - 5.0f, 15.0f}, 11.2f, false,
                  juce::Justification::centredLeft);
        const Rect marker{cell.getX() + 35.0f, cell.getY() + 4.0f, 8.0f, 8.0f};
        g.setColour (frame.body.withAlpha ((juce::uint8)(!within ? 26 : on ? 242 : 46)));
        if (on)
            g.fillEllipse (marker);
        else
            g.drawEllipse (marker, 1.0f);
        if (i == selected)
        {
            g.setColour (lightText.withAlpha ((juce::uint8)230));
            g.drawRoundedRectangle (cell.reduced (0.5f), 4.0f, 1.0f);
        }
        // Steps 0 to 7 read parameters 5 to 12, and step 8 jumps to 15 + 8 = 23. A definition with
        // fewer parameters leaves the cell without a note text.
        const auto note = i < 8 ? 5 + i : 15 + i;
        const auto text = note < (int)definition.parameters.size()
                              ? definition.parameters[(size_t)note].formatValue (module.parameters[(size_t)note])
                              : juce::String();
        drawText (g, text, !within ? dimText.withAlpha ((juce::uint8)128) : on ? lightText : mutedText,
                  cell.withTrimmedTop (12.0f), 16.1f, false);
    }
    if (selected >= 0)
        drawText (g, noteHint (frame), mutedText, stepNoteHintBox, 11.2f, false, juce::Justification::centredLeft);
}

void paintEuclideanRing (const FaceFrame& frame)
{
    auto& g = frame.g;
    if (!g.clipRegionIntersects ({11, 99, 482, 354}))
        return;
    const auto& module = frame.module;
    const auto c = module.bypassed ? dimText : juce::Colour (findModuleDefinition (module.kind, 0, false).colour);
    const Point centre{252.0f, 276.0f};
    g.setColour (juce::Colour (0xff11171b));
    const auto ring = euclideanRingArea();
    g.fillRoundedRectangle (ring, 6.0f);
    g.setColour (c.withAlpha ((juce::uint8)31));
    g.drawRoundedRectangle (ring.reduced (0.5f), 6.0f, 1.0f);
    g.setColour (c.withAlpha ((juce::uint8)43));
    g.drawEllipse (Rect (252.0f, 252.0f).withCentre (centre), 1.0f);
    g.setColour (c.withAlpha ((juce::uint8)15));
    g.drawEllipse (Rect (206.0f, 206.0f).withCentre (centre), 1.0f);

    using namespace positions::euclidean::parameter;
    const auto n = rounded (module.parameters[length]);
    // Hits and rotation start from the values set on the module. When live data is current and the
    // matching input is connected (bit 3 for hits, bit 4 for rotation), the live value replaces
    // the set one, so the ring shows the pattern being played. A negative live value leaves the
    // set one in place.
    auto k = rounded (module.parameters[hits]);
    auto r = rounded (module.parameters[rotate]);
    if (frame.state.liveDataCurrent && !module.bypassed && frame.live.filled)
    {
        const auto inputs = connectedInputs (frame);
        if ((inputs & (1u << 3)) != 0 && frame.live.currentHits >= 0)
            k = frame.live.currentHits;
        if ((inputs & (1u << 4)) != 0 && frame.live.currentRotation >= 0)
            r = frame.live.currentRotation;
    }
    const auto running = runningStep (frame);
    const auto selected = noteEntryStep (frame);
    // The hand points at the running step plus its live offset. Angles run clockwise from the top:
    // with 16 steps, step 4 and no offset, the angle is a quarter turn and the hand ends at (378,
    // 276), while an offset of 0.5 puts it halfway to the next dot. The max avoids dividing by
    // zero when the length is 0.
    if (running >= 0)
    {
        const auto angle = ((float)running + frame.live.stepOffset) * twoPi / (float)std::max (1, n);
        const auto end = centre.getPointOnCircumference (126.0f, angle);
        g.setColour (c.withAlpha ((juce::uint8)31));
        g.drawLine ({centre, end}, 1.0f);
        g.fillEllipse (Rect (20.0f, 20.0f).withCentre (end));
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8)230));
        g.fillEllipse (Rect (4.0f, 4.0f).withCentre (end));
    }
    const auto& definition = definitionOf (module);
    // Labels sit on a circle of radius 158, about 993 units around. At 24 steps they are some 41
    // apart, enough for a width of 34. At 32 steps only about 31 remain, hence the smaller size
    // from 25 steps on.
    const auto tag = n >= 25 ? Point (26.0f, 16.0f) : Point (34.0f, 20.0f);
    // A length of zero or less skips the loop, so the division by n below never meets zero. At
    // most 64 steps are drawn.
    for (int i = 0; i < std::min (n, 64); ++i)
    {
        const auto a = twoPi * (float)i / (float)n;
        const auto p = centre.getPointOnCircumference (126.0f, a);
        const auto t = centre.getPointOnCircumference (158.0f, a);
        const auto tagBox = Rect (tag.x, tag.y).withCentre (t);
        // A step is skipped only when both its dot and its label lie outside the clip. The 27 unit
        // square has room for the 23 unit glow of a running step and for the tick above the first
        // dot, so neither is left half drawn by a partial repaint.
        if (!g.clipRegionIntersects (Rect (p.x - 13.5f, p.y - 13.5f, 27.0f, 27.0f).toNearestInt()) &&
            !g.clipRegionIntersects (tagBox.expanded (1.0f).getSmallestIntegerContainer()))
            continue;
        const auto hit = isEuclideanHit (i, n, k, r);
        const auto isRunning = i == running;
        if (isRunning)
        {
            g.setColour (c.withAlpha ((juce::uint8)43));
            g.fillEllipse (Rect (23.0f, 23.0f).withCentre (p));
            g.setColour (c.withAlpha ((juce::uint8)204));
            g.drawEllipse (Rect (17.0f, 17.0f).withCentre (p), 1.0f);
        }
        const auto dot = Rect (11.0f, 11.0f).withCentre (p);
        g.setColour (hit ? c : juce::Colour (0xff172027));
        g.fillEllipse (dot);
        g.setColour (hit ? c : c.withAlpha ((juce::uint8)102));
        g.drawEllipse (dot, 1.2f);
        // The tick marks the first step, which sits at the top at (252, 150). It stays there when
        // the rotation changes, because rotation moves the hits and not the dots.
        if (i == 0)
        {
            g.setColour (c.withAlpha ((juce::uint8)153));
            g.drawLine (p.x, p.y - 12.0f, p.x, p.y - 8.0f, 1.5f);
        }
        g.setColour (c.withAlpha ((juce::uint8)(isRunning ? 56 : hit ? 20 : 6)));
        g.fillRoundedRectangle (tagBox, 3.0f);
        if (i == selected)
        {
            g.setColour (lightText.withAlpha ((juce::uint8)230));
            g.drawRoundedRectangle (tagBox.reduced (0.5f), 3.0f, 1.0f);
        }
        const auto note = 8 + i;
        if (note < (int)definition.parameters.size())
            drawText (g, definition.parameters[(size_t)note].formatValue (module.parameters[(size_t)note]),
                      hit ? lightText : mutedText.withAlpha ((juce::uint8)153), tagBox, 13.3f, false);
    }
    // The hint box is centred on (252, 276), the middle of the ring, which the dots and labels
    // leave free.
    if (selected >= 0)
        drawText (g, noteHint (frame), mutedText, {142.0f, 268.0f, 220.0f, 16.0f}, 11.2f, false);
}

// Draws the play, reset, clock and note buttons for kinds that have a strip. An empty play
// rectangle means the kind has none, so paintSequencerFaces can call this without checking. The
// clock and note sections are each left out when their own rectangle is empty.
void paintTransportStrip (const FaceFrame& frame)
{
    auto& g = frame.g;
    const auto& module = frame.module;
    const auto strip = transportStripBounds (module.kind);
    if (strip.play.isEmpty() || !g.clipRegionIntersects (strip.all().getSmallestIntegerContainer()))
        return;
    const auto bypassed = module.bypassed;
    const juce::Colour definitionColour (findModuleDefinition (module.kind, 0, false).colour);
    const auto c = bypassed ? dimText : definitionColour;
    const auto t = bypassed ? mutedText : lightText;
    const auto b = background.interpolatedWith (c, 0.05f);
    const auto hovered = [&] (Rect r) { return !bypassed && r.contains (frame.pointer); };
    // Shared look of the framed buttons: fill moves the inside from the strip's base colour
    // towards the module colour, and strong draws the outline in the full module colour. The
    // outline is inset by half a unit so that its 1 unit stroke stays within the button.
    const auto frameBox = [&] (Rect r, float fill, bool strong)
    {
        g.setColour (b.interpolatedWith (c, fill));
        g.fillRoundedRectangle (r, 6.0f);
        g.setColour (b.interpolatedWith (c, strong ? 1.0f : 0.38f));
        g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, r.getWidth() - 1.0f, r.getHeight() - 1.0f, 6.0f, 1.0f);
    };

    // A negative index means that the kind has no run parameter. It is tested before the parameter
    // is read, and the button then shows as stopped.
    const auto run = transportRunParameter (module.kind);
    paintPlayButton (g, definitionColour, !bypassed, run >= 0 && module.parameters[(size_t)run] > 0.5f, strip.play,
                     frame.pointer);

    {
        // The flash belongs to a single module, and id 0 is excluded so that an unset flash can't
        // light a module without an id. A lit button under the pointer is filled to 0.75 + 0.09 =
        // 0.84. The symbol switches to the background colour while lit, to stay readable on the
        // bright fill.
        const auto lit = frame.state.resetFlashModule == module.id && module.id != 0 && !bypassed;
        const auto hover = hovered (strip.reset);
        frameBox (strip.reset, std::min (1.0f, (lit ? 0.75f : 0.0f) + (hover ? 0.09f : 0.0f)), lit || hover);
        const auto cx = strip.reset.getCentreX(), cy = strip.reset.getCentreY();
        g.setColour (lit ? background : t);
        g.fillRect (cx - 7.0f, cy - 7.0f, 2.5f, 14.0f);
        juce::Path triangle;
        triangle.addTriangle (cx - 3.0f, cy, cx + 7.0f, cy - 7.0f, cx + 7.0f, cy + 7.0f);
        g.fillPath (triangle);
    }

    if (!strip.clockSource.isEmpty())
    {
        const auto hover = hovered (strip.clockSource);
        frameBox (strip.clockSource, hover ? 0.09f : 0.0f, hover);
        const auto clock = transportClockParameter (module.kind);
        const auto host = module.parameters[(size_t)clock] > 0.5f;
        // The options where a press chooses them, "Host" (option 1) drawn first.
        for (const auto option : {1, 0})
        {
            const auto r = controlOptionBounds (module.kind, clock, option, 0);
            // One of the two options is lit at any time: a value above 0.5 lights "Host", anything
            // else lights "Free". Hovering over the other one gives it a fainter fill without
            // changing its text.
            const auto lit = (option == 1) == host;
            const auto optionHovered = hovered (r);
            if (lit || optionHovered)
            {
                const auto alpha = lit ? (bypassed ? 46 : 66) : 31;
                g.setColour (c.withAlpha ((juce::uint8)alpha));
                g.fillRoundedRectangle (r.reduced (3.0f), 4.0f);
            }
            drawText (g, option == 1 ? "Host" : "Free", lit ? c : t, r, 14.7f, lit);
        }
    }

    if (!strip.randomise.isEmpty())
    {
        const auto r = strip.randomise;
        const auto hover = hovered (r);
        frameBox (r, hover ? 0.09f : 0.0f, hover);
        // The content keeps 9 units clear on both sides, and the die takes up to 17 of what is
        // left. A button 80 wide leaves 62, so the label starts 26 units in and is 45 wide. The
        // limits keep the widths from going negative on a very narrow button.
        const auto a = std::max (0.0f, r.getWidth() - 18.0f);
        const auto s = std::min (17.0f, a);
        const Point dice{r.getX() + 9.0f + s / 2.0f, r.getCentreY()};
        g.setColour (t);
        g.drawRoundedRectangle (Rect (14.0f, 14.0f).withCentre (dice), 3.0f, 1.3f);
        for (const auto offset : {Point (-3, -3), Point (3, -3), Point (0, 0), Point (-3, 3), Point (3, 3)})
            g.fillEllipse (Rect (1.8f, 1.8f).withCentre (dice + offset));
        drawText (g, "Notes", t, {r.getX() + 9.0f + s, r.getY(), a - s, r.getHeight()}, 14.7f, false);
    }
}

// Builds the frame in the order of FaceFrame's fields. The pointer is converted to the module's
// own coordinates, so painters can compare it directly with face rectangles. Without a live
// source, the readings are a default record.
FaceFrame makeFaceFrame (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                         const ControlInteraction& interaction, const juce::Rectangle<int>* dirtyArea)
{
    return {g,
            module,
            state,
            interaction,
            panelLookAndFeel (state.lookAndFeel),
            panelBodyColour (module),
            localPointer (module, state),
            state.live != nullptr ? state.live->facts (module) : LiveModuleFacts{},
            dirtyArea};
}
} // namespace

void PanelControlPainter::paintFaceExtras (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                                           const juce::Rectangle<int>* dirtyArea) const
{
    if (module.minimized)
        return;
    const auto frame = makeFaceFrame (g, module, state, interaction, dirtyArea);
    // Each case paints one kind's own face extras (buttons, dividers, labels) that no other face has.
    switch (module.kind)
    {
        case kinds::complexOscillator:
            g.setColour (lightText.withAlpha ((juce::uint8)56));
            // Three upright divider lines, 153 units apart, running from y = 170 down to 684.
            for (const auto x : {158.5f, 311.5f, 464.5f})
                g.fillRect (x, 170.0f, 1.0f, 684.0f - 170.0f);
            break;
        case kinds::randomNotes:
            paintModuleDisplayArea (g, module, state, randomNotesDisplayArea(), frame.pointer);
            break;
        case kinds::sequentialSwitch:
            if (!module.bypassed)
                paintSequentialSwitchHint (frame);
            break;
        case kinds::samplePlayer:
        {
            paintSampleButton (g, module, frame.pointer);
            // Playback needs a loaded sample as well as a module that isn't bypassed. The playing
            // state counts only when the live record was filled.
            const auto enabled = !module.bypassed && module.sampleData != nullptr;
            paintPlayButton (g, juce::Colour (definitionOf (module).colour), enabled,
                             frame.live.filled && frame.live.playing, samplePlayButtonBounds(), frame.pointer);
            break;
        }
        case kinds::mixer:
        case kinds::advancedMixer:
        case kinds::stereoMixer:
        case kinds::stereoAdvancedMixer:
        {
            // Drawn where the press finds them: right-aligned to the output row.
            if (const auto mono = mixerModeButtonBounds (module, false); !mono.isEmpty())
                paintPanelPair (frame, "Mono", "Stereo", mono.getTopLeft(), isStereoMixerKind (module.kind));
            break;
        }
        case kinds::host:
            paintHostButtons (frame);
            break;
        case kinds::advancedLfo:
            if (!needsPainting (frame, {432.0f, 284.0f, 120.0f, 58.0f}))
                break;
            drawTextInBox (g, "Voicing", lightText.withAlpha ((juce::uint8)217), juce::Justification::centred,
                           juce::Font::bold, {436.0f, 287.0f, 112.0f, 20.0f}, 13.0f);
            paintPanelPair (frame, "Mono", "Poly", faceAreas::lfoVoiceButtons().getTopLeft(),
                            module.voiceMode == VoiceMode::polyphonic);
            break;
        case kinds::fourBandParametricEq:
            paintEqBandCaptions (frame);
            break;
        case kinds::cassette:
        case kinds::pitchShifter:
            paintCaptionDash (frame);
            break;
        default:
            break;
    }
}

void PanelControlPainter::paintSequencerFaces (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                                               const juce::Rectangle<int>* dirtyArea) const
{
    if (module.minimized)
        return;
    const auto frame = makeFaceFrame (g, module, state, interaction, dirtyArea);
    if (module.kind == kinds::stepSequencer)
        paintStepGrid (frame);
    else if (module.kind == kinds::euclideanSequencer)
        paintEuclideanRing (frame);
    // The strip comes after the step grid or ring and is tried for all kinds, since it finds out
    // from its own bounds whether there is anything to draw.
    paintTransportStrip (frame);
}

void PanelControlPainter::paintMotionFace (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                                           Rect area, bool overlay) const
{
    const auto live = state.live != nullptr ? state.live->facts (module) : LiveModuleFacts{};
    // A null pointer tells the helpers that there are no live readings to use. Otherwise it points
    // at the local record above, which must stay alive until the painting calls return.
    const auto* liveFacts = state.liveDataCurrent || state.liveTick ? &live : nullptr;
    const auto& drag = interaction.padDrag;
    // As with note entry, the drag has to match both the id and the instance token, so a drag
    // begun on one module doesn't show on another that later has the same id.
    const auto dragging = !module.bypassed && drag.active && drag.module == module.id && drag.token == module.instanceToken;
    // The overlay pass draws the moving parts and returns. The other pass draws the still face,
    // which also reacts to hovering and dragging.
    if (overlay)
        return paintMotionLive (g, module, area, motionValues (module, liveFacts), bouncePadPuck (module, drag, liveFacts),
                                dragging);
    paintMotionStillFace (g, module, area, dragging, area.contains (localPointer (module, state)));
}

// Tells whether a module with external state matches an entry in the pack registry by id, provider
// and name. Missing state or a missing registry gives false, as do "eddy-filter" and any id in the
// built-in catalogue.
bool isPackModuleRegistered (const Module& module, const ModulePackRegistry* registry)
{
    if (module.externalState == nullptr || registry == nullptr)
        return false;
    const auto& state = *module.externalState;
    const auto& id = state.typeId;
    if (id == "eddy-filter")
        return false;
    for (const auto& definition : moduleCatalogue())
        if (definition.id == id)
            return false;
    // The lock is taken after the checks that don't touch the registry and is held for the whole
    // search, since the loop keeps references into the packs.
    const std::lock_guard lock (registry->mutex);
    for (const auto& [key, modules] : registry->packs)
    {
        // The dot is part of the comparison, so the key "abc" accepts "abc.delay" but not
        // "abcd.delay". If the pack has no such id, the search moves on to the next one, but the
        // first entry with the same id settles the answer, even when its provider or name differs.
        if (!id.startsWith (key + "."))
            continue;
        for (const auto& entry : modules)
            if (entry.id == id)
                return entry.provider == state.provider && entry.name == state.definition.name;
    }
    return false;
}
void PanelControlPainter::paintInstrumentNameplate (juce::Graphics& g, const Module& module) const
{
    // The namespace is needed: inside the class, the bare name would find this member function
    // first and call it again without end.
    tessivane::paintInstrumentNameplate (g, module);
}
} // namespace tessivane
