/*
 * Paints what a module kind adds to its panel beyond the ordinary controls. Each paint builds a
 * CanvasPanelKit and a FaceExtrasPaint, which gather the module, pointer, live facts and kept
 * state, and hands them to the drawing function in the kind's face row. paintSequencerFaces uses
 * the same bundle for the over-controls pass and then the transport strip, while the motion face
 * splits into a still pass and a live overlay. isPackModuleRegistered stands apart from painting
 * and checks a module's identity against the pack registry under its lock.
 */
#include "ui/canvasrender/PanelControls.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlText.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"
#include "model/ExternalModuleState.h"
#include "model/SocketLookup.h"
#include "ui/canvasrender/ModuleImageCache.h"
#include "ui/canvasrender/ModulePanelPainter.h"
#include "ui/canvasrender/PanelBody.h"
#include "ui/displays/FaceExtras.h"
#include "ui/facekit/ControlWidgets.h"
#include "ui/faces/FaceExtrasDrawing.h"
#include "ui/faces/FaceRows.h"
#include "ui/faces/instruments/InstrumentFaces.h"
#include "ui/velmor/Palette.h"

// The kinds' own panel elements around and over their controls, through their face rows, and the
// sequencers' transport strip.
namespace tessivane
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

namespace
{
const juce::Colour& background = ui::colours::background;
const juce::Colour& lightText = ui::colours::text;
const juce::Colour& mutedText = ui::colours::textSecondary;
const juce::Colour& dimText = ui::colours::textMuted;

void paintTransportStrip (const FaceExtrasPaint& frame, std::int32_t resetFlashModule)
{
    auto& g = frame.g;
    const auto& module = frame.module;
    const auto strip = transportStripBounds (module.kind);
    // An empty play box means the kind has no strip; a strip wholly outside the clip is skipped
    // before any colour is worked out.
    if (strip.play.isEmpty() || !g.clipRegionIntersects (strip.all().getSmallestIntegerContainer()))
        return;
    const auto bypassed = module.bypassed;
    const juce::Colour definitionColour (findModuleDefinition (module.kind, 0, false).colour);
    // The accent c, the text colour t and the base b, which is the background with 5% accent,
    // serve every box below, so bypassing dims the whole strip from here.
    const auto c = bypassed ? dimText : definitionColour;
    const auto t = bypassed ? mutedText : lightText;
    const auto b = background.interpolatedWith (c, 0.05f);
    const auto hovered = [&] (Rect r) { return !bypassed && r.contains (frame.pointer); };
    // The fill is a fraction of the way from base to accent, and a strong border uses the full
    // accent instead of 38%. The half-unit inset keeps the 1 unit stroke inside the box.
    const auto frameBox = [&] (Rect r, float fill, bool strong)
    {
        g.setColour (b.interpolatedWith (c, fill));
        g.fillRoundedRectangle (r, 6.0f);
        g.setColour (b.interpolatedWith (c, strong ? 1.0f : 0.38f));
        g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, r.getWidth() - 1.0f, r.getHeight() - 1.0f, 6.0f,
                                1.0f);
    };

    const auto run = transportRunParameter (module.kind);
    // A negative index means there is no run parameter; testing it first keeps it from being used
    // as an array index, and the button shows as stopped.
    paintPlayButton (g, definitionColour, !bypassed, run >= 0 && module.parameters[(size_t)run] > 0.5f, strip.play,
                     frame.pointer);

    {
        // Id 0 is ruled out so that a flash value of 0 cannot light a module without an id.
        const auto lit = resetFlashModule == module.id && module.id != 0 && !bypassed;
        const auto hover = hovered (strip.reset);
        // Lit and hovered add up: 0.75 + 0.09 gives a 0.84 fill.
        frameBox (strip.reset, std::min (1.0f, (lit ? 0.75f : 0.0f) + (hover ? 0.09f : 0.0f)), lit || hover);
        const auto cx = strip.reset.getCentreX(), cy = strip.reset.getCentreY();
        // On the strongly filled lit box the icon switches to the background colour to stay
        // readable. Bar and left-pointing triangle together span 14 by 14 around the centre.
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
            // Exactly one option is lit: option 1 when host is true, option 0 when it is false.
            const auto lit = (option == 1) == host;
            const auto optionHovered = hovered (r);
            if (lit || optionHovered)
            {
                // Hovering cannot occur while bypassed, so 31 applies only to the unlit option of
                // an active module.
                const auto alpha = lit ? (bypassed ? 46 : 66) : 31;
                g.setColour (c.withAlpha ((juce::uint8)alpha));
                g.fillRoundedRectangle (r.reduced (3.0f), 4.0f);
            }
            drawExtrasText (g, option == 1 ? "Host" : "Free", lit ? c : t, r, 14.7f, lit);
        }
    }

    if (!strip.randomise.isEmpty())
    {
        const auto r = strip.randomise;
        const auto hover = hovered (r);
        frameBox (r, hover ? 0.09f : 0.0f, hover);
        // Nine units stay free on each side, and the dice slot takes up to 17 of the rest. In an
        // 80 wide box a is 62 and s is 17, so the dice centres at 17.5 and the text runs from 26
        // to 71.
        const auto a = std::max (0.0f, r.getWidth() - 18.0f);
        const auto s = std::min (17.0f, a);
        const Point dice{r.getX() + 9.0f + s / 2.0f, r.getCentreY()};
        g.setColour (t);
        g.drawRoundedRectangle (Rect (14.0f, 14.0f).withCentre (dice), 3.0f, 1.3f);
        for (const auto offset : {Point (-3, -3), Point (3, -3), Point (0, 0), Point (-3, 3), Point (3, 3)})
            g.fillEllipse (Rect (1.8f, 1.8f).withCentre (dice + offset));
        drawExtrasText (g, "Notes", t, {r.getX() + 9.0f + s, r.getY(), a - s, r.getHeight()}, 14.7f, false);
    }
}

// The canvas's panel painters, for one module's paint.
class CanvasPanelKit final : public FacePanelKit
{
public:
    CanvasPanelKit (juce::Graphics& graphics, const Module& m, const CanvasPaintState& paintState,
                    const juce::Rectangle<int>* dirty)
        : g (graphics)
        , module (m)
        , state (paintState)
        , lookAndFeel (panelLookAndFeel (paintState.lookAndFeel))
        , body (panelBodyColour (m))
        , dirtyArea (dirty)
    {
    }

    void panelButton (const juce::String& label, Rect bounds, PanelButtonLook look) const override
    {
        paintPanelButton (module, g, lookAndFeel, label, body, bounds.getPosition(),
                          {bounds.getWidth(), bounds.getHeight()}, look);
    }

    void display (Rect area) const override
    {
        paintModuleDisplayArea (g, module, state, area, localPointer (module, state));
    }

    bool needsPainting (Rect area) const override
    {
        return areaNeedsPainting (dirtyArea, g, area.getSmallestIntegerContainer());
    }

    juce::Colour bodyColour() const noexcept { return body; }

private:
    // Graphics, module and state are borrowed, as is the dirty area, so a kit must not outlive the
    // paint call that made it. Only the body colour is held by value, worked out once for all
    // buttons.
    juce::Graphics& g;
    const Module& module;
    const CanvasPaintState& state;
    juce::LookAndFeel& lookAndFeel;
    juce::Colour body;
    const juce::Rectangle<int>* dirtyArea;
};

// The parameter a typed note goes to on this module, -1 when note entry waits on none of it.
int noteEntryParameter (const Module& module, const CanvasPaintState& state, const ControlInteraction& interaction)
{
    // The instance token must match as well as the id, so an entry begun on another instance under
    // the same id is not shown here. Bypassed, minimised and badge-view modules also report -1.
    const auto& entry = interaction.noteEntry;
    if (entry.module != module.id || module.id == 0 || entry.token != module.instanceToken || module.bypassed ||
        module.minimized || state.badgeViewMode != 0 || !entry.currentGeneration)
        return -1;
    return entry.parameter;
}

// What the module's row keeps for it between paints; null when the row keeps nothing.
DisplayState* keptState (const Module& module, const CanvasPaintState& state)
{
    if (state.displays == nullptr || state.displayStates == nullptr ||
        (*state.displays)[module.kind].makeState == nullptr)
        return nullptr;
    return state.displayStates->stateFor (*state.displays, module);
}

FaceExtrasPaint makeExtrasPaint (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                                 const ControlInteraction& interaction, const CanvasPanelKit& kit)
{
    // The values go in by position and must follow the order FaceExtrasPaint expects. Absent
    // sources get neutral values: default live facts, no connected inputs and one voice.
    return {g,
            module,
            kit,
            localPointer (module, state),
            kit.bodyColour(),
            state.live != nullptr ? state.live->facts (module) : LiveModuleFacts{},
            state.liveDataCurrent,
            state.transportRunning,
            state.patch != nullptr ? (std::uint32_t)connectedInputMask (*state.patch, module.id) : 0u,
            state.labelStyle,
            state.patch != nullptr ? state.patch->voices : 1,
            state.plugins,
            noteEntryParameter (module, state, interaction),
            interaction.noteEntry.keyboardShown,
            keptState (module, state)};
}
} // namespace

void PanelControlPainter::paintFaceExtras (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                                           const juce::Rectangle<int>* dirtyArea) const
{
    const auto extras = faceRows()[module.kind].extras;
    if (module.minimized || extras == nullptr)
        return;
    // A named local keeps the kit alive for the whole call, since the bundle is built around it.
    const CanvasPanelKit kit{g, module, state, dirtyArea};
    extras (makeExtrasPaint (g, module, state, interaction, kit));
}

void PanelControlPainter::paintSequencerFaces (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                                               const juce::Rectangle<int>* dirtyArea) const
{
    if (module.minimized)
        return;
    const CanvasPanelKit kit{g, module, state, dirtyArea};
    const auto paint = makeExtrasPaint (g, module, state, interaction, kit);
    // The row's function is optional, but the strip is painted either way and comes last, so it
    // lies on top.
    if (const auto overControls = faceRows()[module.kind].overControls)
        overControls (paint);
    paintTransportStrip (paint, state.resetFlashModule);
}

void PanelControlPainter::paintMotionFace (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                                           Rect area, bool overlay) const
{
    const auto live = state.live != nullptr ? state.live->facts (module) : LiveModuleFacts{};
    // The overlay gets a null pointer when the data is neither current nor on a live tick.
    // Otherwise it points at the local above, which holds default facts if there is no live
    // source.
    const auto* liveFacts = state.liveDataCurrent || state.liveTick ? &live : nullptr;
    const auto& drag = interaction.padDrag;
    const auto dragging =
        !module.bypassed && drag.active && drag.module == module.id && drag.token == module.instanceToken;
    if (overlay)
        return paintMotionLive (g, module, area, drag, liveFacts, dragging);
    paintMotionStillFace (g, module, area, dragging, area.contains (localPointer (module, state)));
}

// True only when a pack lists this id with the same provider and name; a module without external
// state, or a call without a registry, gives false.
bool isPackModuleRegistered (const Module& module, const ModulePackRegistry* registry)
{
    if (module.externalState == nullptr || registry == nullptr)
        return false;
    const auto& state = *module.externalState;
    const auto& id = state.typeId;
    if (id == "eddy-filter")
        return false;
    // An id in the built-in catalogue never counts as a pack module, and this is settled before
    // the lock is taken.
    for (const auto& definition : moduleCatalogue())
        if (definition.id == id)
            return false;
    // Held until return, because the loops read the registry's own lists.
    const std::lock_guard lock (registry->mutex);
    for (const auto& [key, modules] : registry->packs)
    {
        // The added dot stops partial names from matching: key "wave" accepts "wave.lfo" but not
        // "wavelab.lfo". A pack without the id does not end the search, since "a" and "a.b" both
        // prefix "a.b.c".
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
    // The qualified name reaches the free function; unqualified, it would find this member and
    // call itself without end.
    tessivane::paintInstrumentNameplate (g, module);
}
} // namespace tessivane
