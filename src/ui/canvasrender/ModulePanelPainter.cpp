/*
 * Draws a module's panel back to front: body, header, face, sockets, then the selection outline,
 * so later steps cover earlier ones. The panel painter moves the origin to the module and applies
 * the face scale once; the helpers then work in panel-local units and share a frame of values
 * derived at the start of the call. The face is chosen by the panel's form, and ordinary displays
 * go through a display painter that can also be called alone with its own area and pointer. Dirty
 * areas and the current clip only save work: a part that meets neither is skipped.
 */
#include "ui/canvasrender/ModulePanelPainter.h"

#include "canvasgeometry/Expansion.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/KindTraits.h"
#include "catalogue/ModuleCatalogue.h"
#include "model/ExternalModuleState.h"
#include "model/HostedPluginHandle.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "ui/canvasrender/ModuleImageCache.h"
#include "ui/canvasrender/PanelBody.h"
#include "ui/canvasrender/SocketPainter.h"
#include "ui/displays/LiveModuleData.h"
#include "ui/faces/FaceRows.h"
#include "ui/velmor/MakeFont.h"
#include "ui/velmor/MenuDrawable.h"
#include "ui/velmor/Palette.h"

#include <bit>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
const juce::Colour bypassedBody{0xff707780};
// References, not copies, so these names do not depend on the order in which colours of other
// translation units are initialised.
const juce::Colour& darkInk = panelDarkInk;
const juce::Colour& lightInk = panelLightInk;
const juce::Colour& lightText = ui::colours::text;
const juce::Colour& mutedText = ui::colours::textSecondary;
const juce::Colour& accent = ui::colours::accent;
const juce::Colour& editorWell = ui::colours::background;
const juce::Colour textWell{0xff171c21};

// Everything one call of the painter derives once.
struct PanelFrame
{
    // The references are borrowed from the caller, so a frame must not outlive the paint call that
    // made it.
    const Module& module;
    const CanvasPaintState& state;
    juce::LookAndFeel& lookAndFeel;
    const ModuleDefinition& definition;
    const FacePanel& panel;
    BoxSize size;
    // The kind's standard width, which may differ from `size.width`; the title of a notes panel
    // needs the difference between the two.
    float catalogueWidth;
    juce::Colour body;
    juce::Colour ink;
    // Stays at (-1, -1) when the pointer is not over this panel, so hover tests need no separate
    // flag.
    juce::Point<float> pointer; // local pointer
};

juce::Font font (const PanelFrame& frame, int style, float height)
{
    return ui::makeFont (frame.lookAndFeel, style, height);
}

// The padlock icons of the pad-note lock button, made once.
const ui::MenuDrawable& lockIcon (bool locked)
{
    // Both icons are made on the first call, whichever is asked for, and are kept until the
    // program ends, so the returned reference stays valid.
    static const auto closed = ui::createMenuDrawable (18);
    static const auto open = ui::createMenuDrawable (19);
    return locked ? *closed : *open;
}

// Header buttons share one row, so the left edge alone identifies a button. The left edge counts
// as inside and the right edge does not, so two touching buttons are never hovered together.
bool pointerIn (const PanelFrame& frame, float x)
{
    const auto p = frame.pointer;
    return p.x >= x && p.x < x + headerButtonWidth && p.y >= headerButtonTop && p.y < 30.0f;
}

// The button's fill: the ink at alpha 20, 46 while hovered, 38 on a bypassed panel whatever the hover.
void fillHeaderButton (juce::Graphics& g, const PanelFrame& frame, float x, bool hovered)
{
    const auto alpha = frame.module.bypassed ? 38 : hovered ? 46 : 20;
    // The cast selects the 0 to 255 overload of `withAlpha`; the float overload expects 0 to 1.
    g.setColour (frame.ink.withAlpha ((juce::uint8)alpha));
    g.fillRoundedRectangle (x, headerButtonTop, headerButtonWidth, headerButtonHeight, 3.0f);
}

juce::PathStrokeType glyphStroke()
{
    return {1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded};
}

// Finds how far the title may reach before the buttons begin. A help button sets the limit when
// there is one; an open notes panel uses its text size buttons' side of the header, and other
// panels keep a fixed margin.
void paintTitle (juce::Graphics& g, const PanelFrame& frame)
{
    const auto& module = frame.module;
    const auto help = helpButtonBounds (module, frame.state.plugins);
    const auto notes = frame.panel.form == FacePanel::Form::notes;
    // Without a help button, a 300 wide panel gives 220. The text box starts at 12 and is 20
    // narrower than that limit, so it spans 12 to 212 and leaves a gap of 8.
    float right = frame.size.width - (notes ? 54.0f : 80.0f);
    if (!help.isEmpty())
        right = help.getX();
    else if (notes && !module.minimized)
        right = frame.size.width - frame.catalogueWidth + 278.0f;

    g.setColour (frame.ink);
    g.setFont (font (frame, juce::Font::bold, 22.4f));
    // A long title stays on one line: it is squeezed to no less than 75% of its width and then
    // shortened.
    g.drawFittedText (moduleTitle (module, frame.state.labelStyle, frame.state.plugins),
                      juce::Rectangle<int> (12, 0, (int)(right - 20.0f), 37), juce::Justification::centredLeft, 1,
                      0.75f);
}

// Each block takes its button's position, tests the hover, fills the plate and then draws the
// glyph on top. The plate has to come first, or its translucent fill would tint the glyph.
void paintHeaderButtons (juce::Graphics& g, const PanelFrame& frame)
{
    const auto& module = frame.module;
    const auto kind = module.kind;
    const auto notes = frame.panel.form == FacePanel::Form::notes;
    const auto w = frame.size.width;
    const auto glyphAlpha = [&frame] (bool hovered) { return frame.ink.withAlpha (hovered ? 1.0f : 0.8f); };

    // Minimise (restore while minimised, or while the visualizer shows only its graph).
    {
        const auto x = viewToggleButtonPosition (module, frame.state.plugins).x;
        const auto hovered = pointerIn (frame, x);
        fillHeaderButton (g, frame, x, hovered);
        g.setColour (glyphAlpha (hovered));
        const auto cx = x + 12.0f;
        // A face showing its graph alone shows the restore glyph, as a minimised panel does.
        if (module.minimized || (frame.panel.hasGraphOnlyView && module.visualizerGraphOnly))
            g.drawRect (Rect{cx - 5.0f, 14.5f, 10.0f, 8.0f}, 1.5f);
        else
            g.drawLine (cx - 5.0f, 21.5f, cx + 5.0f, 21.5f, 1.5f);
    }
    // Notes panels have no bypass button, and `paintTitle` reserves 54 units for them instead of
    // 80.
    if (!notes)
    {
        const auto x = bypassButtonPosition (module, frame.state.plugins).x;
        const auto hovered = pointerIn (frame, x);
        fillHeaderButton (g, frame, x, hovered);
        g.setColour (glyphAlpha (hovered));
        paintPowerIcon (g, {x + 12.0f, 18.5f}, 1.0f);
    }
    {
        const auto x = w - 28.0f;
        const auto hovered = pointerIn (frame, x);
        fillHeaderButton (g, frame, x, hovered);
        g.setColour (glyphAlpha (hovered));
        const auto cx = x + 12.0f;
        // Both arms are sub-paths of one path, so the translucent ink is blended once where they
        // cross and leaves no darker spot.
        juce::Path cross;
        cross.startNewSubPath (cx - 4.5f, 14.0f);
        cross.lineTo (cx + 4.5f, 23.0f);
        cross.startNewSubPath (cx + 4.5f, 14.0f);
        cross.lineTo (cx - 4.5f, 23.0f);
        g.strokePath (cross, glyphStroke());
    }
    if (const auto help = helpButtonBounds (module, frame.state.plugins); !help.isEmpty())
    {
        const auto hovered = pointerIn (frame, help.getX());
        fillHeaderButton (g, frame, help.getX(), hovered);
        g.setColour (glyphAlpha (hovered));
        g.setFont (font (frame, juce::Font::bold, 18.0f));
        g.drawText ("?", help, juce::Justification::centred, false);
    }
    if (const auto randomise = randomiseButtonBounds (kind); !randomise.isEmpty() && !module.minimized)
    {
        const auto hovered = pointerIn (frame, randomise.getX());
        fillHeaderButton (g, frame, randomise.getX(), hovered);
        // A bypassed panel dims the glyph to 0.35 and ignores the hover, while the plate behind it
        // is still drawn.
        g.setColour (module.bypassed ? frame.ink.withAlpha (0.35f) : glyphAlpha (hovered));
        const auto centre = randomise.getCentre();
        g.drawRoundedRectangle (Rect (14.0f, 14.0f).withCentre (centre), 3.0f, 1.3f);
        // Five dots, one in the centre and four at 3 units from it on both axes, inside the 14
        // unit square.
        for (const auto offset : {juce::Point<float> (-3, -3), juce::Point<float> (3, -3), juce::Point<float> (0, 0),
                                  juce::Point<float> (-3, 3), juce::Point<float> (3, 3)})
            g.fillEllipse (Rect (1.8f, 1.8f).withCentre (centre + offset));
    }
    if (const auto lock = padNoteButtonBoundsForKind (kind); !lock.isEmpty())
    {
        const auto hovered = pointerIn (frame, lock.getX());
        fillHeaderButton (g, frame, lock.getX(), hovered);
        if (module.padNotesLocked)
        {
            // The locked state adds a second fill over the normal plate, so it stays visible
            // without the pointer.
            g.setColour (frame.ink.withAlpha ((juce::uint8)59));
            g.fillRoundedRectangle (lock, 3.0f);
        }
        g.setColour (frame.ink.withAlpha (hovered || module.padNotesLocked ? 1.0f : 0.8f));
        lockIcon (module.padNotesLocked).drawWithin (g, lock.reduced (4.0f), juce::RectanglePlacement::centred, 1.0f);
    }
    if (notes && !module.minimized)
    {
        for (const auto increase : {false, true})
        {
            const auto button = textSizeButtonBounds (module, increase);
            // A+ is dimmed from size 48 upwards and A- below 11. At 10 only A+ is enabled, at 48
            // only A-.
            const auto enabled = increase ? module.notesFontSize < 48 : module.notesFontSize >= 11;
            const auto hovered = pointerIn (frame, button.getX());
            // A disabled button gets no plate, only its dimmed label, and so shows no reaction to
            // the pointer.
            if (enabled)
                fillHeaderButton (g, frame, button.getX(), hovered);
            g.setColour (enabled ? glyphAlpha (hovered) : frame.ink.withAlpha (0.35f));
            g.setFont (font (frame, juce::Font::bold, 14.0f));
            g.drawText (increase ? "A+" : "A-", button, juce::Justification::centred, false);
        }
    }
}

void paintHostFace (juce::Graphics& g, const PanelFrame& frame)
{
    const auto& module = frame.module;
    // The height leaves 47 units above the well and 150 below it. A 400 by 500 panel gets a well
    // of 368 by 303 that ends at y = 350.
    const Rect editor{16.0f, 47.0f, frame.size.width - 32.0f, frame.size.height - 197.0f};
    g.setColour (editorWell);
    g.fillRoundedRectangle (editor, 6.0f);

    if (module.hostedPlugin == nullptr)
    {
        g.setColour (lightText);
        g.setFont (font (frame, juce::Font::bold, 22.4f));
        // The prompt (30 high) and the formats line (22 high) are centred as one block of 52. In a
        // well 303 high the prompt starts at 47 + 125.5 = 172.5.
        const Rect prompt{16.0f, 47.0f + (editor.getHeight() - 52.0f) / 2.0f, editor.getWidth(), 30.0f};
        g.drawFittedText ("Load an external plugin", prompt.toNearestInt(), juce::Justification::centred, 1, 0.75f);
        g.setColour (mutedText);
        g.setFont (font (frame, juce::Font::plain, 14.0f));
        const Rect formats{prompt.getX() + 10.0f, prompt.getY() + 30.0f, std::max (0.0f, editor.getWidth() - 20.0f),
                           22.0f};
        g.drawFittedText ("Instruments and effects | VST3 / LV2", formats.toNearestInt(), juce::Justification::centred,
                          3);
    }
    else
    {
        // Without plugin facts the name stays blank, and the status text comes from the module's
        // own plugin handle.
        const auto* plugins = frame.state.plugins;
        g.setColour (lightText);
        g.setFont (font (frame, juce::Font::bold, 22.4f));
        g.drawFittedText (plugins != nullptr ? plugins->pluginName (module) : juce::String(),
                          Rect (16.0f, 47.0f, editor.getWidth(), 32.0f).toNearestInt(), juce::Justification::centred, 1,
                          0.75f);
        g.setColour (mutedText);
        g.setFont (font (frame, juce::Font::plain, 14.0f));
        const auto status = plugins != nullptr ? plugins->statusText (module) : module.hostedPlugin->statusText();
        // The text box starts 38 units below the well's top and ends 10 above its bottom. The zero
        // limits keep a very small panel from producing a negative size.
        g.drawFittedText (
            status,
            Rect (26.0f, 85.0f, std::max (0.0f, editor.getWidth() - 20.0f), std::max (0.0f, editor.getHeight() - 48.0f))
                .toNearestInt(),
            juce::Justification::centred, 3);
    }
    paintCornerGrip (g, module, frame.state.plugins);
}

// A pack module's status: registered packs only ever match ids that are neither a catalogue id nor
// the legacy "eddy-filter".
bool packMatches (const PanelFrame& frame)
{
    // Needs a non-null `externalState`; `paintFace` tests for it before it takes the pack path.
    const auto& id = frame.module.externalState->typeId;
    if (id == "eddy-filter")
        return false;
    // Any id shared with the catalogue is refused before the hook is asked, so such a module shows
    // as missing even if the hook would report it as registered.
    for (const auto& definition : moduleCatalogue())
        if (definition.id == id)
            return false;
    return frame.state.hooks != nullptr && frame.state.hooks->isPackRegistered (frame.module);
}

void paintPackFace (juce::Graphics& g, const PanelFrame& frame)
{
    const auto& pack = *frame.module.externalState;
    const auto width = frame.size.width - 32.0f;
    g.setColour (lightText);
    g.setFont (font (frame, juce::Font::plain, 18.2f));
    g.drawFittedText (packMatches (frame) ? "Pack registered. Audio unavailable" : "Missing module pack",
                      Rect (16.0f, 46.0f, width, 24.0f).toNearestInt(), juce::Justification::centredLeft, 1, 0.75f);
    g.setColour (mutedText);
    g.setFont (font (frame, juce::Font::plain, 15.4f));
    // The separator is a middle dot in UTF-8. It needs `CharPointer_UTF8` because a plain `const
    // char*` given to a JUCE string is expected to be ASCII.
    g.drawFittedText (pack.provider + juce::String (juce::CharPointer_UTF8 ("  \xc2\xb7  ")) + pack.definition.name,
                      Rect (16.0f, 72.0f, width, 22.0f).toNearestInt(), juce::Justification::centredLeft, 1);
}

// Lists the used snapshot slots without gaps, one per row, up to the module's row count. With no
// rows it shows a single button for opening the snapshots instead.
void paintSnapshotFace (juce::Graphics& g, const PanelFrame& frame, const juce::Rectangle<int>* dirtyArea)
{
    const auto& module = frame.module;
    const auto& state = frame.state;
    const auto rows = std::min ((int)module.snapshotSlotCount, 64);
    if (rows <= 0)
    {
        const auto hovered = state.canOpenSnapshots && snapshotsButtonHit (module, frame.pointer);
        const auto button = snapshotsButtonBounds();
        paintPanelButton (module, g, frame.lookAndFeel, "Open Snapshots", frame.body, button.getPosition(),
                          {button.getWidth(), button.getHeight()},
                          {.horizontal = true, .roundStart = true, .roundEnd = true, .hovered = hovered});
        return;
    }
    // One bit per used slot, consumed from the lowest up. A mask of binary 10110 puts slots 1, 2
    // and 4 on rows 0, 1 and 2; rows beyond the last used slot are not drawn.
    auto remaining = state.usedSnapshotSlots;
    for (int row = 0; row < rows && remaining != 0; ++row)
    {
        const auto slot = std::countr_zero (remaining);
        // Clears the lowest set bit. This must happen before the dirty test below, or a skipped
        // row would leave its slot to be drawn again on the next row.
        remaining &= remaining - 1;
        const auto y = 51.0f + 34.0f * (float)row;
        // The tested area is one unit larger than the button on each side, so paint on the
        // button's edge is renewed too.
        if (!areaNeedsPainting (dirtyArea, g, Rect (15.0f, y - 1.0f, 286.0f, 36.0f).getSmallestIntegerContainer()))
            continue;
        auto label = state.snapshotNames != nullptr ? state.snapshotNames[slot] : juce::String();
        if (label.isEmpty())
            label = "Snapshot " + juce::String (slot + 1);
        // The clamp keeps the square root below within 0 to 1 and away from negative input. The
        // root lifts small weights: 0.25 is highlighted at 0.5.
        const auto weight =
            state.snapshotMorphWeights != nullptr ? juce::jlimit (0.0f, 1.0f, state.snapshotMorphWeights[slot]) : 0.0f;
        const auto hovered = !module.bypassed && frame.pointer.x >= 16.0f && frame.pointer.x < 300.0f &&
                             frame.pointer.y >= y && frame.pointer.y < y + 34.0f;
        // `remaining` has already lost this row's bit, so zero means this is the last used slot.
        // With 8 rows and 3 used slots, row 2 gets the rounded end.
        paintPanelButton (module, g, frame.lookAndFeel, label, frame.body, {16.0f, y}, {284.0f, 34.0f},
                          {.roundStart = row == 0,
                           .roundEnd = row == rows - 1 || remaining == 0,
                           .highlight = std::sqrt (weight),
                           .hovered = hovered});
    }
}

void paintDisplay (juce::Graphics& g, const PanelFrame& frame, juce::Rectangle<float> area)
{
    paintModuleDisplayArea (g, frame.module, frame.state, area, frame.pointer);
}

// The order of the tests matters: a hosted plugin form wins over external state, and external
// state wins over the remaining forms. Each special face returns early, so only ordinary kinds
// reach the display code.
void paintFace (juce::Graphics& g, const PanelFrame& frame, const juce::Rectangle<int>* dirtyArea, bool drawOverlays)
{
    const auto& module = frame.module;
    const auto kind = module.kind;
    const auto form = frame.panel.form;
    if (form == FacePanel::Form::hostedPlugin)
        return paintHostFace (g, frame);
    if (module.externalState != nullptr)
        return paintPackFace (g, frame);
    if (form == FacePanel::Form::snapshotList)
        return paintSnapshotFace (g, frame, dirtyArea);
    if (form == FacePanel::Form::notes)
    {
        g.setColour (textWell);
        g.fillRoundedRectangle (moduleContentBounds (module, frame.state.plugins), 4.0f);
        return paintCornerGrip (g, module, frame.state.plugins);
    }

    const auto display = displayBounds (module);
    // A lambda, so the clip is queried only on the branches that need the answer.
    const auto displayNeedsPainting = [&]
    { return areaNeedsPainting (dirtyArea, g, display.getSmallestIntegerContainer()); };
    if (kindTraits (kind).motionDisplay)
    {
        const auto* hooks = frame.state.hooks;
        if (hooks != nullptr && displayNeedsPainting())
        {
            // Two passes, the base first and the overlays above it. A caller that clears
            // `drawOverlays` gets the base alone.
            hooks->paintMotionFace (g, module, frame.state, display, false);
            if (drawOverlays)
                hooks->paintMotionFace (g, module, frame.state, display, true);
        }
        return;
    }
    // Only kinds with this flag are skipped when their display is untouched; the others go on to
    // the display painter, which still stops on an empty clip.
    if (frame.panel.displayOnlyWhereDirty && !displayNeedsPainting())
        return;
    paintDisplay (g, frame, display);
}

PanelFrame panelFrameOf (const Module& module, const CanvasPaintState& state)
{
    // The values are matched to the fields of `PanelFrame` by position, so a field that is added
    // or moved there needs the same change here.
    return {module,
            state,
            panelLookAndFeel (state.lookAndFeel),
            definitionOf (module),
            facePanelOf (module.kind),
            moduleDisplaySize (module, state.plugins),
            catalogueWidth (module.kind),
            panelBodyColour (module),
            panelInkColour (module),
            localPointer (module, state)};
}

// Header band: [0, width) x [0, 38).
bool headerNeedsPainting (juce::Graphics& g, const juce::Rectangle<int>* dirtyArea, float width)
{
    const auto bandWidth = (int)width;
    if (dirtyArea != nullptr)
    {
        // A half-open overlap test against the band: a dirty area starting at y = 37 meets it, one
        // starting at 38 does not, and an empty one never does.
        const auto& d = *dirtyArea;
        const auto meets = d.getX() + d.getWidth() > 0 && d.getWidth() > 0 && d.getY() <= 37 &&
                           d.getY() + d.getHeight() > 0 && d.getX() < bandWidth && d.getHeight() > 0 && bandWidth > 0;
        if (!meets)
            return false;
    }
    // A null dirty area means no limit from the caller, but the header must still meet the current
    // clip.
    return g.clipRegionIntersects ({0, 0, bandWidth, 38});
}
} // namespace

void paintModuleDisplayArea (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                             juce::Rectangle<float> area, juce::Point<float> pointer)
{
    if (state.displays == nullptr || area.isEmpty())
        return;
    // Restores the caller's clip on every return path, so the reduction below does not affect what
    // is painted after the display.
    const juce::Graphics::ScopedSaveState saved (g);
    // The instrument faces put lamps and bars beside their screens: they may draw anywhere below the
    // title bar.
    auto clip = area;
    if (isTestEquipmentKind (module.kind))
    {
        const auto box = moduleBoxSize (module);
        clip = {0.0f, 38.0f, box.width, box.height - 38.0f};
    }
    // Rounded outwards, so a display with fractional edges does not lose its outermost pixels.
    g.reduceClipRegion (clip.getSmallestIntegerContainer());
    // Leaves before the live record, display state and cable mask are looked up, which would be
    // wasted work for a hidden display.
    if (g.isClipEmpty())
        return;

    const auto* record = state.live != nullptr ? state.live->record (module) : nullptr;
    auto* displayState =
        state.displayStates != nullptr ? state.displayStates->stateFor (*state.displays, module) : nullptr;
    const auto connected = state.patch != nullptr ? connectedInputMask (*state.patch, module.id) : 0;
    // The hook's facts come first because they replace the whole structure; the fields set
    // afterwards would otherwise be lost.
    auto facts = state.hooks != nullptr ? state.hooks->displayFacts (module) : DisplayCanvasFacts{};
    facts.mpeOff = state.hooks != nullptr && state.hooks->isMpeOffFor (module);
    facts.socketHovered = state.hoveredSocket.active;
    facts.renderQuality = state.renderQuality;
    facts.labelStyle = state.labelStyle;
    if (state.live != nullptr)
        state.live->addAnalysisFacts (module, state.renderQuality, facts);
    // A negative marker means none has been set yet. A value of zero or more is kept and the live
    // one is not asked for.
    if (state.live != nullptr && facts.envelopeMarker < 0.0f)
        facts.envelopeMarker = state.live->envelopeMarker (module);
    // Without a live record the display gets the shared empty data and is told that the data is
    // not current, so it never receives a null record.
    paintModuleDisplay (*state.displays,
                        {g, module, area, pointer, record != nullptr ? *record : emptyLiveModuleData(),
                         record != nullptr && state.liveDataCurrent, connected, state.sampleRate, displayState, facts});
}

juce::Colour panelBodyColour (const Module& module)
{
    return module.bypassed ? bypassedBody : juce::Colour (definitionOf (module).colour);
}

juce::Colour panelInkColour (const Module& module)
{
    // Bypassing changes both colours together: the grey body from `panelBodyColour` goes with
    // light ink, whatever the kind.
    return module.bypassed || isTestEquipmentKind (module.kind) ? lightInk : darkInk;
}

juce::Point<float> localPointer (const Module& module, const CanvasPaintState& state)
{
    // Id 0 counts as no module. The negated comparison also rejects a zoom that is not a number,
    // and it guards the division below.
    if (state.hoveredModule != module.id || module.id == 0 || state.selectionTool || !(state.view.zoom > 0.0f))
        return {-1.0f, -1.0f};
    // Undoes the view, then the module's position, then its face scale. With pointer (500, 300),
    // offset (100, 100) and zoom 2, the canvas point is (200, 100); a module at (150, 80) with
    // face scale 2 gives (25, 10).
    const auto canvas = (state.pointer - state.view.offset) / state.view.zoom;
    return (canvas - juce::Point<float> (module.x, module.y)) / faceScale (module.kind);
}

juce::String moduleTitle (const Module& module, PatchLabelStyle style, const HostPluginFacts* plugins)
{
    const auto& panel = facePanelOf (module.kind);
    const char* own = panel.title != nullptr ? panel.title (module, style) : nullptr;
    auto title = own != nullptr ? juce::String (own) : definitionOf (module).name;

    // A custom label takes precedence over the plugin's name. The name is added only while
    // minimised, since `paintHostFace` shows it on the open panel.
    if (module.customLabel.isNotEmpty())
        title << " - " << module.customLabel;
    else if (panel.form == FacePanel::Form::hostedPlugin && module.minimized && plugins != nullptr &&
             plugins->instanceLoaded (module))
        if (const auto name = plugins->pluginName (module); name.isNotEmpty())
            title << " - " << name;
    return title;
}

// Adds no transform of its own, unlike `paintModulePanel`: the caller must already have set up
// panel-local coordinates.
void paintModuleHeader (juce::Graphics& g, const Module& module, const CanvasPaintState& state)
{
    const auto frame = panelFrameOf (module, state);
    paintTitle (g, frame);
    paintHeaderButtons (g, frame);
}

void paintModulePanel (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                       const juce::RectangleList<int>* clipRegion, const juce::Rectangle<int>* dirtyArea,
                       PanelPaintParts parts)
{
    const auto [skipBody, showModulation, drawOverlays] = parts;
    const juce::Graphics::ScopedSaveState saved (g);
    const auto scale = faceScale (module.kind);
    // Scales first and moves second, so the module's position is not scaled. At face scale 1.5 and
    // position (100, 50), the local point (10, 10) lands on (115, 65).
    g.addTransform (juce::AffineTransform::scale (scale).translated (module.x, module.y));
    if (clipRegion != nullptr)
    {
        // Applied after the transform, so the region is in panel-local units.
        g.reduceClipRegion (*clipRegion);
        if (g.isClipEmpty())
            return;
    }

    const auto frame = panelFrameOf (module, state);
    const auto selected = state.isSelected (module.id);
    const auto hovered = state.hoveredModule == module.id && module.id != 0;

    if (!skipBody)
        paintModuleBody (g, module, frame.body, selected, hovered, clipRegion, state.plugins, state.hooks);

    // A panel image's body copy holds the header too.
    if (!skipBody && headerNeedsPainting (g, dirtyArea, frame.size.width))
    {
        paintTitle (g, frame);
        paintHeaderButtons (g, frame);
    }

    if (!module.minimized)
    {
        paintFace (g, frame, dirtyArea, drawOverlays);
        if (const auto* hooks = state.hooks)
        {
            // These calls paint over the face and over each other, so their order decides what
            // stays visible: the badges come last and lie on top of the controls.
            hooks->paintFaceExtras (g, module, state, dirtyArea);
            hooks->paintControls (g, module, state, clipRegion, dirtyArea, showModulation);
            hooks->paintSequencerFaces (g, module, state, dirtyArea);
            hooks->paintControlBadges (g, module, state);
        }
    }

    const auto instrumentFace = isTestEquipmentKind (module.kind) && !module.minimized;
    const SocketRowContext sockets{module, dirtyArea, g, state, frame.definition, instrumentFace};
    paintSocketSections (sockets, frame.size);
    // Hosted plugin and notes faces draw their own grip in `paintFace`; this one serves expanded
    // modules of kinds without the corner trait.
    if (!module.minimized && !kindTraits (module.kind).cornerResized && expansionCount (module) != 0)
        paintCornerGrip (g, module, state.plugins);
    // Drawn before the socket rows, so the sockets cover the marks where they overlap.
    if (frame.panel.socketMarks != nullptr && !module.minimized)
        frame.panel.socketMarks (g, module);
    paintSocketRow (sockets, frame.definition.inputs, false);
    paintSocketRow (sockets, frame.definition.outputs, true);

    if (selected)
    {
        // Divides out zoom and face scale to keep the outline 2 units thick in the view. At zoom
        // 0.5 and scale 1, `d` is 4 locally and 2 once drawn. It also serves as the outset, so the
        // outline lies outside the panel's edge.
        const auto d = 2.0f / (state.view.zoom * scale);
        g.setColour (accent.withAlpha ((juce::uint8)230));
        g.drawRoundedRectangle (-d, -d, std::max (0.0f, frame.size.width + 2.0f * d),
                                std::max (0.0f, frame.size.height + 2.0f * d), 8.0f + d, d);
    }
}

} // namespace tessivane
