/*
 * Paints the controls of one module panel in a loop over its parameters, choosing for each a knob,
 * selector, option row, readout, instrument control or glyph toggle. A PassFrame, built once per
 * pass, carries the module, the pointer, the live facts and the connected inputs to the helpers.
 * On knobs and selectors the stored value gives way to a live one when a connected input modulates
 * the control and its live data is current. Badges are a separate pass meant to go over the
 * finished controls, and paintsDirectly reports modules with a control waiting for MIDI learn.
 */
#include "ui/canvasrender/ControlHighlights.h"
#include "ui/canvasrender/PanelControls.h"

#include "base/CompactNumber.h"
#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/ControlText.h"
#include "catalogue/SyncParameters.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "ui/canvasrender/ModuleImageCache.h"
#include "ui/canvasrender/ModulePanelPainter.h"
#include "ui/canvasrender/PanelBody.h"
#include "ui/displays/ControlLook.h"
#include "ui/facekit/ControlWidgets.h"
#include "ui/facekit/DisplayCase.h"
#include "ui/facekit/KeptStrokes.h"
#include "ui/facekit/MacroDrawing.h"
#include "ui/facekit/MacroKnob.h"
#include "ui/faces/FaceRows.h"
#include "ui/faces/instruments/InstrumentControlPainting.h"
#include "ui/velmor/MakeFont.h"
#include "ui/velmor/MenuDrawable.h"
#include "ui/velmor/Palette.h"

#include <cmath>

// The controls pass of a module panel: every shown control's caption and widget, the tempo-sync
// toggles, and afterwards the padlock and MIDI controller badges.
namespace tessivane
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

namespace
{
const juce::Colour& lightText = ui::colours::text;
const juce::Colour& mutedText = ui::colours::textSecondary;
const juce::Colour& dimText = ui::colours::textMuted;
const juce::Colour modulationTint{0xffbca5eb};

// What one control pass derives once for its module.
struct PassFrame
{
    // The references point at what the caller passed in, so a frame must not outlive the pass that
    // made it. The member order matters too, since makeFrame fills them by position.
    juce::Graphics& g;
    const Module& module;
    const CanvasPaintState& state;
    const ControlInteraction& interaction;
    juce::LookAndFeel& lookAndFeel;
    juce::Colour body;
    Point pointer;
    LiveModuleFacts live;
    std::uint32_t connected = 0;
    bool showModulation = false;
};

// NaN and infinities give 0, and other values are limited to 100000 either way before rounding, so
// the conversion to int cannot overflow. For example, 2.6 gives 3.
int roundedValue (float value)
{
    return std::isfinite (value) ? juce::roundToInt (juce::jlimit (-100000.0f, 100000.0f, value)) : 0;
}

// Module id 0 never counts as pressed, even though it would equal a pressedModule of 0. An option
// below 0 asks about the control as a whole; paintOptions passes the option's index to mark just
// that one.
bool isPressed (const PassFrame& frame, int control, int option = -1)
{
    const auto& i = frame.interaction;
    return i.pressedModule == frame.module.id && frame.module.id != 0 && i.pressedControl == control &&
           (option < 0 || i.pressedOption == option);
}

// True when an input with a cable modulates the parameter.
bool isModulated (const PassFrame& frame, int control)
{
    if (!frame.showModulation)
        return false;
    const auto& inputs = definitionOf (frame.module).inputs;
    // The mask has 32 bits, so inputs from 32 up are not looked at; shifting by 32 or more would
    // be undefined.
    for (size_t input = 0; input < std::min<size_t> (inputs.size(), 32); ++input)
        if ((frame.connected & (1u << input)) != 0 && inputs[input].parameterIndex == control)
            return true;
    return false;
}

// The modulated value of a control from the live record, when the canvas shows one.
std::optional<float> liveModulatedValue (const PassFrame& frame, int control, bool active)
{
    // Each of these leaves the caller with the stored value: no live record, live data that is not
    // current, an inactive control or a bypassed module.
    if (!frame.live.filled || !frame.state.liveDataCurrent || !active || frame.module.bypassed)
        return std::nullopt;
    const auto& inputs = definitionOf (frame.module).inputs;
    // The first connected input aimed at the control wins if there are several. The limit on
    // modulatedInputs keeps the index inside the live record.
    for (size_t input = 0; input < std::min<size_t> (inputs.size(), frame.live.modulatedInputs.size()); ++input)
        if ((frame.connected & (1u << input)) != 0 && inputs[input].parameterIndex == control)
            return frame.live.modulatedInputs[input];
    return std::nullopt;
}

ControlActivityFacts activityFacts (const PassFrame& frame)
{
    ControlActivityFacts facts;
    facts.voiceCount = frame.state.patch != nullptr ? frame.state.patch->voices : 1;
    facts.renderQuality = frame.state.renderQuality;
    facts.liveDataCurrent = frame.state.liveDataCurrent;
    facts.liveFlags = frame.live.flags;
    facts.liveRecordFilled = frame.live.filled;
    facts.liveHold = frame.live.hold;
    return facts;
}

ControlLook lookOf (const Module& module, int control)
{
    return controlLookOf (faceRows()[module.kind], control);
}

// The control belongs to an equaliser band that is switched off.
bool isBandOff (const Module& module, const ControlLook& look)
{
    // The parameter is an off switch: a value above 0.5 means the band is off. A negative or too
    // large index means there is no such switch, and the band counts as on.
    return look.bandOffParameter >= 0 && look.bandOffParameter < (int)module.parameters.size() &&
           module.parameters[(size_t)look.bandOffParameter] > 0.5f;
}

juce::String captionText (const ControlLook& look, const Parameter& parameter)
{
    // A fixed caption goes before everything else. Otherwise captionLastWord cuts a name such as
    // Low Band Gain to Gain; a name without a space stays whole.
    if (look.caption != nullptr)
        return look.caption;
    if (look.captionLastWord)
        return parameter.name.fromLastOccurrenceOf (" ", false, false);
    return parameter.name;
}

Rect captionBounds (const Module& module, int control, const ControlLook& look)
{
    if (look.captionOnCell)
        return controlBounds (module, control).withHeight (18.0f);
    return moduleControlCaptionBounds (module, control);
}

// The value box under a knob, following the instance cell.
Rect valueBounds (const Module& module, int control)
{
    // The label position is known for the kind's own layout, while the instance's cell may sit
    // elsewhere. The difference between the two cells moves it: if the kind's cell starts at y 40
    // and the instance's at 60, the label goes down by 20.
    const auto kindCell = controlBoundsForKind (module.kind, control, 32, 4, moduleInputCount (module));
    const auto cell = controlBounds (module, control);
    return controlLabelBounds (module.kind, control)
        .translated (cell.getX() - kindCell.getX(), cell.getY() - kindCell.getY());
}

juce::Font panelFont (const PassFrame& frame, float height)
{
    return ui::makeFont (frame.lookAndFeel, juce::Font::plain, height);
}

void paintKnob (const PassFrame& frame, int control, const ControlLook& look, int shownParameter,
                const juce::RectangleList<int>* clip, bool active, bool modulated)
{
    auto& g = frame.g;
    const auto& module = frame.module;
    const auto cell = controlBounds (module, control);
    const auto dial = look.dialFromFace ? controlDialBounds (module.kind, control, cell) : knobFaceBounds (cell);
    const auto value = valueBounds (module, control);
    if (clip != nullptr)
    {
        // One screen pixel in canvas units: at zoom 0.5 it is 2, so the tested area grows by 4 on
        // each side. That area is the 64 by 64 square round the dial joined with the value box.
        // The early return must come before the transparency layer opens, as each begin needs its
        // end.
        const auto hairline = 1.0f / std::max (0.1f, frame.state.view.zoom);
        const auto area = Rect (64.0f, 64.0f).withCentre (dial.getCentre()).getUnion (value).expanded (2.0f * hairline);
        if (!clip->intersectsRectangle (area.getSmallestIntegerContainer()))
            return;
    }
    const auto band = look.band;
    const auto bandOff = isBandOff (module, look);
    // Inactive goes before band off, so an inactive control in a switched-off band is drawn once
    // at 0.35, not faded by both. The same flag closes the layer at the end.
    const auto layered = !active || bandOff;
    if (layered)
        g.beginTransparencyLayer (!active ? 0.35f : 0.45f);

    const auto parameter = rangeFollowsRate (module.kind, shownParameter)
                               ? parameterDefinitionFor (module, shownParameter, frame.state.sampleRate)
                               : parameterDefinitionForKind (module.kind, shownParameter);
    auto colour = frame.body;
    if (band >= 0 && !module.bypassed)
        colour = bandOff ? mutedText : eqBandColour (band);
    // A range of -12 to 12 crosses zero and is bipolar; one of 0 to 1 is not, unless the look asks
    // for it.
    const auto bipolar = (parameter.minimum < 0.0f && parameter.maximum > 0.0f) || look.bipolar;
    const auto stored = module.parameters[(size_t)shownParameter];
    const auto live = modulated ? liveModulatedValue (frame, shownParameter, active) : std::nullopt;
    const auto hovered =
        active && !module.bypassed && moduleControlDialGeometry (module, control).contains (frame.pointer);
    // The last two arguments are the stored and the live position. With no live value they are
    // equal; the text below follows the live one as well.
    drawMacroKnob (dial, g, colour, hovered, bipolar, modulated && !bandOff, parameter.valueToProportion (stored),
                   parameter.valueToProportion (live.value_or (stored)));

    paintIconFrame (g, hovered, value);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (module.bypassed ? 102 : 224)));
    g.setFont (panelFont (frame, 19.6f));
    const auto text = formatControlValue (module, shownParameter, live.value_or (stored));
    g.drawFittedText (text, value.reduced (2.0f, 0.0f).toNearestInt(), juce::Justification::centred, 1, 0.75f);
    if (layered)
        g.endTransparencyLayer();
}

void paintSelector (const PassFrame& frame, int control, const ControlLook& look, bool active, bool modulated)
{
    auto& g = frame.g;
    const auto& module = frame.module;
    const auto kind = module.kind;
    const auto widget = moduleControlDialGeometry (module, control);
    const auto& parameter = parameterDefinitionForKind (kind, control);
    const auto value = module.parameters[(size_t)control];
    const auto on = value > 0.5f;
    const auto usable = active && !module.bypassed;
    const auto hovered = usable && widget.contains (frame.pointer);
    const auto pressed = usable && isPressed (frame, control);

    if (look.selector == ControlLook::Selector::accentButton)
    {
        const auto content =
            paintAccentButtonFrame (g, juce::Colour (definitionOf (module).colour), usable, on, hovered, widget);
        drawTextInBox (g, parameter.name, content, juce::Justification::centred, juce::Font::bold, widget, 11.5f);
        if (pressed)
        {
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8)31));
            g.fillRoundedRectangle (widget, 6.0f);
        }
        return;
    }
    if (look.selector == ControlLook::Selector::bandPower)
    {
        if (hovered)
            paintIconFrame (g, true, widget);
        // On gives the muted colour because, as in isBandOff, a high value switches the band off.
        g.setColour (on || module.bypassed ? mutedText : eqBandColour (look.band));
        paintPowerIcon (g, widget.getCentre().translated (0.0f, -1.5f), 1.25f);
        return;
    }

    paintIconFrame (g, hovered, widget);
    // A parameter with exactly two choices looks like a toggle, filled when on and without a
    // triangle; any other number, even none, gets the triangle and the room it needs.
    const auto twoChoices = parameter.choices.size() == 2;
    if (twoChoices && on)
    {
        g.setColour (frame.body.withAlpha ((juce::uint8)43));
        g.fillRoundedRectangle (widget, 4.0f);
        g.setColour (frame.body.withAlpha ((juce::uint8)204));
        drawRoundedRectangleKept (g, widget.reduced (0.5f), 4.0f, 1.0f);
    }
    if (pressed)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8)26));
        g.fillRoundedRectangle (widget, 4.0f);
    }

    if (look.selector == ControlLook::Selector::chainIcon)
    {
        g.setColour (lightText.withAlpha ((juce::uint8) (module.bypassed ? 76 : 224)));
        paintChainIcon (g, on, widget.getCentre() - Point (8.0f, 8.0f));
    }
    else
    {
        auto text = look.selectorText != nullptr
                        ? look.selectorText (value)
                        : captionForLabelStyle (parameter.formatValue (value), (int)frame.state.labelStyle);
        // Display case comes after the label style and also changes the text from selectorText;
        // values of parameters without choices are left as they are.
        if (!parameter.choices.isEmpty())
            text = toDisplayCaseKeepingUnit (text);
        auto textArea = widget.reduced (4.0f, 0.0f);
        textArea = textArea.withTrimmedLeft (look.selectorTextInset);
        if (const auto* icon = operationIcon (kind, control, roundedValue (value)))
        {
            const auto iconArea = textArea.removeFromLeft (std::min (20.0f, textArea.getWidth()));
            juce::Graphics::ScopedSaveState saved (g);
            icon->drawWithin (
                g, iconArea.withSizeKeepingCentre (iconArea.getWidth(), std::min (20.0f, iconArea.getHeight())),
                juce::RectanglePlacement::centred, module.bypassed ? 76.0f / 255.0f : 242.0f / 255.0f);
        }
        // With the 4 units taken off before, the text ends 14 from the right edge. The triangle
        // reaches from 12 to 4 units from that edge, which leaves 2 between them.
        if (parameter.choices.size() != 2)
            textArea.removeFromRight (10.0f);
        g.setColour (lightText.withAlpha ((juce::uint8) (module.bypassed ? 76 : 224)));
        g.setFont (panelFont (frame, look.selectorFontHeight));
        g.drawFittedText (text, textArea.toNearestInt(), juce::Justification::centred, 1, 0.75f);
    }
    if (parameter.choices.size() != 2)
    {
        juce::Path triangle;
        const Point tip{widget.getRight() - 8.0f, widget.getCentreY() + 2.5f};
        triangle.addTriangle (tip.x - 4.0f, tip.y - 5.0f, tip.x + 4.0f, tip.y - 5.0f, tip.x, tip.y);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (module.bypassed ? 61 : 122)));
        g.fillPath (triangle);
    }
    if (modulated)
    {
        g.setColour (juce::Colour (0x40bca5eb));
        g.fillRect (widget.getX(), widget.getBottom() - 2.0f, widget.getWidth(), 2.0f);
        // The dot's centre runs from 2 units inside the left edge to 2 inside the right, so its
        // 4-unit width stays within the widget. With a width of 64, a proportion of 0.5 puts it at
        // 2 + 30 = 32.
        const auto live = liveModulatedValue (frame, control, active).value_or (value);
        const auto x =
            widget.getX() + 2.0f + parameter.toNormalisedValue (live) * std::max (0.0f, widget.getWidth() - 4.0f);
        g.setColour (modulationTint);
        g.fillEllipse (Rect (4.0f, 4.0f).withCentre ({x, widget.getBottom() - 1.0f}));
    }
}

juce::Colour optionColour (const PassFrame& frame, const ControlLook& look, int option)
{
    if (look.optionColours != nullptr)
        return juce::Colour (look.optionColours[std::clamp (option, 0, 2)]);
    return frame.body;
}

// The wave shape an option shows, -1 for a text option.
int optionWaveShape (const ControlLook& look, int option)
{
    return look.options == ControlLook::Options::waveShapes && look.waveShapeOf != nullptr ? look.waveShapeOf (option)
                                                                                           : -1;
}

void paintOptions (const PassFrame& frame, int control, const ControlLook& look, bool active)
{
    auto& g = frame.g;
    const auto& module = frame.module;
    const auto kind = module.kind;
    const auto& parameter = parameterDefinitionForKind (kind, control);
    const auto choices = parameter.choices.size();
    // An index outside the choices selects nothing, since j never reaches it.
    const auto selectedIndex = roundedValue (module.parameters[(size_t)control]);
    const auto inputs = moduleInputCount (module);
    const auto usable = active && !module.bypassed;
    for (int j = 0; j < choices; ++j)
    {
        const auto r = controlOptionBounds (kind, control, j, inputs);
        const auto selected = j == selectedIndex;
        const auto hovered = usable && r.contains (frame.pointer);
        const auto pressed = usable && isPressed (frame, control, j);
        const auto colour = optionColour (frame, look, j);
        // Panel buttons, loop modes and icons are drawn by helpers and end the loop turn early;
        // other options share the frame, fill and shade below, then show a wave or a text.
        if (isOptionControl (kind, control))
        {
            auto label = captionForLabelStyle (parameter.choices[j], (int)frame.state.labelStyle);
            if (look.optionLabelsNamed)
                label = parameter.name + " " + label;
            paintPanelButton (module, g, frame.lookAndFeel, label, colour, r.getPosition(),
                              {r.getWidth(), r.getHeight()},
                              {.horizontal = isSegmentedControl (kind, control),
                               .roundStart = j == 0,
                               .roundEnd = j == choices - 1,
                               .highlight = selected ? 1.0f : 0.0f,
                               .hovered = hovered,
                               .pressed = pressed,
                               .enabled = active});
            continue;
        }
        if (look.options == ControlLook::Options::loopModes)
        {
            paintLoopModeOption (g, module, j, hovered, pressed);
            continue;
        }
        if (look.options == ControlLook::Options::icons)
        {
            paintOptionButton (g, module, control, j, hovered, pressed);
            continue;
        }
        paintIconFrame (g, hovered, r);
        if (selected)
        {
            g.setColour (colour.withAlpha ((juce::uint8) (module.bypassed ? 15 : 51)));
            g.fillRoundedRectangle (r, 4.0f);
            g.setColour (colour.withAlpha ((juce::uint8) (module.bypassed ? 64 : 204)));
            drawRoundedRectangleKept (g, r.reduced (0.5f), 4.0f, 1.0f);
        }
        if (pressed)
        {
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8)26));
            g.fillRoundedRectangle (r, 4.0f);
        }
        if (const auto shape = optionWaveShape (look, j); shape >= 0)
        {
            juce::Path wave;
            makeWaveShapePath (wave, shape, 1, r.getCentre() - Point (14.0f, 8.0f), {28.0f, 16.0f}, 0.5f, 0.0f, 1.0f,
                               0.42f, 0.0f, 1.0f);
            const auto alpha = module.bypassed ? 0.25f : selected ? 1.0f : 0.65f;
            g.setColour ((selected ? colour : lightText).withAlpha (alpha));
            strokeKept (g, wave, {1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded});
            continue;
        }
        const auto alpha = module.bypassed ? 76 : selected ? 242 : 166;
        g.setColour ((look.optionTextInOptionColour ? colour : lightText).withAlpha ((juce::uint8)alpha));
        g.setFont (panelFont (frame, 18.2f));
        g.drawFittedText (parameter.choices[j].toUpperCase(), r.reduced (4.0f, 0.0f).toNearestInt(),
                          juce::Justification::centred, 1, 0.75f);
    }
}

void paintProcessingMode (const PassFrame& frame, int control)
{
    const auto value = frame.module.parameters[(size_t)control];
    juce::String text = "0 ms reported";
    if (value >= 0.5f)
    {
        // A value from 0.5 up to 1.5 stands for 48 ms, from 1.5 for 24 ms. A current live record
        // with a positive time replaces either figure; below 0.5 the text is fixed and the record
        // is not asked.
        auto ms = value < 1.5f ? 48.0f : 24.0f;
        if (frame.live.filled && frame.live.processingTimeMs > 0.0f && frame.state.liveDataCurrent)
            ms = frame.live.processingTimeMs;
        text = formatCompactNumber (ms) + " ms processing";
    }
    drawTextInBox (frame.g, text, mutedText, juce::Justification::centred, juce::Font::plain,
                   valueBounds (frame.module, control), 9.0f);
}

// The hovered flag an instrument control gets.
bool instrumentHovered (const PassFrame& frame, int control, bool active)
{
    if (!active || frame.module.bypassed)
        return false;
    const auto& i = frame.interaction;
    // Module 0 means the interaction names no hovered module, and the pointer decides by the cell.
    // Once a module is named, only its named control counts, wherever the pointer is.
    if (i.hoveredModule == 0)
        return controlBounds (frame.module, control).contains (frame.pointer);
    return i.hoveredModule == frame.module.id && i.hoveredControl == control;
}

void paintInstrument (const PassFrame& frame, int control, bool active, bool modulated)
{
    const auto& module = frame.module;
    const auto kind = module.kind;
    const auto face = controlLabelAnchor (kind, control);
    const auto live = liveModulatedValue (frame, control, active);
    auto shown = live.value_or (module.parameters[(size_t)control]);
    // Faces wider than 100 units take the value from displayedControlValue, which replaces the
    // live or stored one chosen above.
    if (face.getWidth() > 100.0f)
        shown = displayedControlValue (module, control, &frame.live, frame.state.liveDataCurrent);
    const auto frequency =
        showsGeneratorFrequency (kind, control)
            ? displayedGeneratorFrequency (module, &frame.live, frame.state.liveDataCurrent, frame.state.sampleRate)
            : 0.0f;
    const auto pressed =
        isPressed (frame, control) && moduleControlDialGeometry (module, control).contains (frame.pointer);
    paintInstrumentControl (frame.g, module, control, instrumentHovered (frame, control, active), modulated, pressed,
                            shown, frequency);
}

void paintSyncToggle (const PassFrame& frame)
{
    const auto& module = frame.module;
    const auto sync = syncParameterIndex (module.kind);
    const auto toggle = syncToggleBounds (module.kind);
    // Kinds without a toggle must leave here, on the empty bounds: sync may be negative for them
    // and is used as an index below.
    if (toggle.isEmpty() || !frame.g.clipRegionIntersects (toggle.getSmallestIntegerContainer()))
        return;
    const auto ownTint = lookOf (module, sync).syncTint;
    auto tint = juce::Colour (ownTint != 0 ? ownTint : definitionOf (module).colour);
    if (module.bypassed)
        tint = dimText;
    const auto pressed = frame.interaction.pressedSyncModule == module.id && module.id != 0;
    paintGlyphToggle (frame.g, tint, module.parameters[(size_t)sync] > 0.5f, toggle.contains (frame.pointer), pressed,
                      false, toggle.getPosition());
}

PassFrame makeFrame (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                     const ControlInteraction& interaction)
{
    // Without a patch no input counts as connected, so nothing shows as modulated.
    const auto connected = state.patch != nullptr ? (std::uint32_t)connectedInputMask (*state.patch, module.id) : 0u;
    // showModulation is not filled here and stays false until paintControls sets it.
    return {g,
            module,
            state,
            interaction,
            panelLookAndFeel (state.lookAndFeel),
            panelBodyColour (module),
            localPointer (module, state),
            state.live != nullptr ? state.live->facts (module) : LiveModuleFacts{},
            connected};
}

const std::vector<Cable>& cablesOf (const CanvasPaintState& state)
{
    // The function returns a reference, so the empty list has to be static to outlive the call.
    static const std::vector<Cable> none;
    return state.patch != nullptr ? state.patch->cables : none;
}

// The face a control's badges go on: its area without the value row under it.
Rect badgeFace (const Module& module, int control)
{
    const auto area = controlArea (module, control);
    if (controlFillsItsCell (module, control))
        return area;
    // The cut is made only if the value row starts more than 24 units below the top and above the
    // bottom. For an area from y 100 to 180, a label at 150 leaves 100 to 150, while one at 120
    // leaves the whole area.
    const auto label = valueBounds (module, control);
    if (label.getY() > area.getY() + 24.0f && label.getY() < area.getBottom())
        return area.withBottom (label.getY());
    return area;
}

// The padlock icons, made once.
const ui::MenuDrawable& padlock (bool locked)
{
    // Both drawables are made on the first call, whichever is asked for, and reused by every later
    // badge.
    static const auto closed = ui::createMenuDrawable (18);
    static const auto open = ui::createMenuDrawable (19);
    return locked ? *closed : *open;
}
} // namespace

void PanelControlPainter::paintControls (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                                         const juce::RectangleList<int>* clip, const juce::Rectangle<int>* dirtyArea,
                                         bool showModulation) const
{
    if (module.minimized)
        return;
    auto frame = makeFrame (g, module, state, interaction);
    frame.showModulation = showModulation;
    const auto kind = module.kind;
    const auto& parameters = definitionOf (module).parameters;
    const auto sync = syncParameterIndex (kind);
    const auto facts = activityFacts (frame);
    const auto instrument = isTestEquipmentKind (kind);

    // The definition and the module can hold different numbers of parameters; the loop stops at
    // the shorter list so that both can be indexed.
    for (int i = 0; i < (int)parameters.size() && i < (int)module.parameters.size(); ++i)
    {
        if (isControlDrawnElsewhere (kind, i))
            continue;
        const auto look = lookOf (module, i);
        // Glyph toggles have their place from the look, so they are drawn before the tests on
        // cables, cell and repaint area.
        if (look.widget == ControlLook::Widget::glyphToggle)
        {
            paintGlyphToggle (g, frame.body, module.parameters[(size_t)i] > 0.5f,
                              frame.pointer.x >= look.glyphAt.x && !module.bypassed, isPressed (frame, i), false,
                              look.glyphAt);
            continue;
        }
        // The toggle is drawn after the loop, and the parameter after it gets no widget here. The
        // check for a negative sync matters: at -1, sync + 1 would be 0 and the first control
        // would vanish.
        if (sync >= 0 && (i == sync || i == sync + 1))
            continue;
        if (!isControlShown (cablesOf (state), module, i))
            continue;

        const auto cell = controlBounds (module, i);
        if (cell.isEmpty())
            continue; // the control has no place on the panel
        const auto isSwitch = isSwitchControl (kind, i);
        const auto caption = captionBounds (module, i, look);
        // A caption may be wider than its cell, and a switch's widget may reach beyond it, so both
        // widen the area tested. Otherwise a repaint touching just that overhang would skip the
        // control.
        auto visible = cell.getUnion (caption.withY (cell.getY()).withHeight (cell.getHeight()));
        if (isSwitch)
            visible = visible.getUnion (moduleControlDialGeometry (module, i));
        visible.setSize (visible.getWidth() + 4.0f, visible.getHeight() + 4.0f);
        if (!areaNeedsPainting (dirtyArea, g, visible.getSmallestIntegerContainer()))
            continue;

        const auto active = isControlActive (module, i, facts);
        // A control can stand for another parameter. The caption, and a knob's range and value,
        // follow that one, while the place, the activity and the modulation test stay with i.
        const auto shownParameter = shownControlParameter (module, i);
        const auto& parameter = parameterDefinitionForKind (kind, shownParameter);
        const auto modulated = isModulated (frame, i);

        if (!instrument && caption.getWidth() > 0.0f && caption.getHeight() > 0.0f)
        {
            const auto dimmed = !active || isBandOff (module, look);
            drawTextInBox (g, captionText (look, parameter), lightText.withAlpha ((juce::uint8) (dimmed ? 102 : 217)),
                           juce::Justification::centred, juce::Font::bold, caption, 13.0f);
        }

        // The order decides: test equipment takes the instrument painter whatever its widget, and
        // the readout is tested before the switch and button rules. A button control without
        // choices matches no branch and gets only its caption.
        if (instrument)
            paintInstrument (frame, i, active, modulated);
        else if (look.widget == ControlLook::Widget::processingReadout)
            paintProcessingMode (frame, i);
        else if (!isSwitch && !isButtonControl (kind, i))
            paintKnob (frame, i, look, shownParameter, clip, active, modulated);
        else if (isSwitch && !isButtonControl (kind, i))
            paintSelector (frame, i, look, active, modulated);
        else if (!parameter.choices.isEmpty())
            paintOptions (frame, i, look, active);
    }
    paintSyncToggle (frame);
}

bool PanelControlPainter::paintsDirectly (const Module& module) const
{
    // isLearning can be unset, and then nothing counts as learning. One waiting control is enough
    // to have the whole panel painted directly.
    if (interaction.isLearning == nullptr)
        return false;
    const auto count = std::min ((int)definitionOf (module).parameters.size(), (int)module.parameters.size());
    for (int i = 0; i < count; ++i)
        if (interaction.isLearning (module.id, i))
            return true;
    return false;
}

void PanelControlPainter::paintControlBadges (juce::Graphics& g, const Module& module,
                                              const CanvasPaintState& state) const
{
    if (module.minimized)
        return;
    const auto& cables = cablesOf (state);
    const ControlMarkFacts markFacts{state.badgeViewMode, state.now, state.reveals};
    const auto count = std::min ((int)definitionOf (module).parameters.size(), (int)module.parameters.size());
    for (int i = 0; i < count; ++i)
    {
        if (!isControlShown (cables, module, i))
            continue;
        const auto learning = interaction.isLearning != nullptr && interaction.isLearning (module.id, i);
        // cc and locks are indexed by the parameter number, so both must reach count entries. A
        // controller below 0 means none is assigned.
        const auto controller = module.cc[(size_t)i];
        const auto marked = isControlMarked (cables, module, i, markFacts);
        // With badgeViewMode 0, controls without a mark, learning or a controller end here. Other
        // modes go on, but mode 2 alone outlines controls that have neither a controller nor
        // learning.
        if (!marked && !learning && controller < 0 && state.badgeViewMode == 0)
            continue;

        const auto face = badgeFace (module, i);
        // The lock value only picks the closed or open icon; being marked is what makes it show.
        if (marked)
            padlock (module.locks[(size_t)i])
                .drawWithin (g, controlHitBounds (module, i), juce::RectanglePlacement::centred, 1.0f);
        if (controller >= 0 || learning || state.badgeViewMode == 2)
        {
            g.setColour (juce::Colours::cornflowerblue);
            drawRoundedRectangleKept (g, face.expanded (1.0f), 3.0f, 1.5f);
        }
        if (controller >= 0 || learning)
        {
            // The 14-unit badge straddles the face's lower edge: with the bottom at 100 it runs
            // from 88 to 102.
            const Rect badge{face.getCentreX() - 24.0f, face.getBottom() - 12.0f, 48.0f, 14.0f};
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8)204));
            g.fillRoundedRectangle (badge, 3.0f);
            g.setColour (juce::Colours::cornflowerblue);
            g.setFont (juce::Font (12.6f));
            // Learning takes the place of the number while a new controller is awaited, even if
            // one is already assigned.
            g.drawFittedText (learning ? juce::String ("Learning...") : "CC " + juce::String (controller),
                              badge.toNearestInt(), juce::Justification::centred, 1, 0.75f);
        }
    }
}
} // namespace tessivane
