/*
 * Lets a user type a control's value into a text field laid over the panel. Opening records the
 * edit in parts->openValueEdit together with the text first shown, placing fits the one shared
 * editor to the control's field, and committing parses the text and writes the value to the
 * document. The bounds method doubles as the test for whether a control can be typed into, an
 * empty rectangle meaning no. Placement and commit both repeat that test and compare the instance
 * token, since the module may have changed while the field was open.
 */
#include "ui/canvas/CanvasOverlays.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "base/CompactNumber.h"
#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/ControlText.h"
#include "canvasgeometry/TypedValues.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/SyncParameters.h"
#include "faces/instruments/InstrumentControls.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/velmor/MakeFont.h"

#include <cmath>

namespace tessivane
{
namespace
{
constexpr int maximumTypedCharacters = 48;

// The faces whose catalogue entries say so (instruments, equalisers, the pattern builder's steps) type
// over their labels.
bool typesOverLabel (Kind kind, int control) noexcept
{
    return faceTraits (kind).typedOverLabel.covers (control);
}
} // namespace

//==============================================================================
// The field

PatchCanvas::ParameterValueEditor::ParameterValueEditor()
{
    setComponentID ("parameterValueEditor");
    setName ("parameterValueEditor");
    setJustification (juce::Justification::centred);
    setIndents (2, 0);
    setBorder ({});
    // Limits the length but not the characters, so letters such as a unit can be entered;
    // parseParameterValueText decides what counts as a value.
    setInputRestrictions (maximumTypedCharacters);
    setKeyboardType (juce::TextInputTarget::decimalKeyboard);
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff1d232b));
    setColour (juce::TextEditor::textColourId, juce::Colour (0xffece8df));
    setColour (juce::TextEditor::outlineColourId, juce::Colour (0xfff2ce7c));
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0xfff2ce7c));
}

void PatchCanvas::ParameterValueEditor::paint (juce::Graphics& g)
{
    g.setColour (findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerRadius);
}

void PatchCanvas::ParameterValueEditor::paintOverChildren (juce::Graphics& g)
{
    const auto focused = hasKeyboardFocus (true);
    g.setColour (findColour (focused ? juce::TextEditor::focusedOutlineColourId : juce::TextEditor::outlineColourId));
    // The half pixel inset keeps the one pixel stroke inside the component, where it is not
    // clipped.
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (0.0f, (float)getWidth() - 1.0f),
                            std::max (0.0f, (float)getHeight() - 1.0f), cornerRadius, 1.0f);
}

//==============================================================================
// Which controls take a typed value, and where

int PatchCanvas::editedParameter (const Module& module, int control) noexcept
{
    // A kind may type one parameter for several of its controls.
    const auto own = controlFaceOf (module.kind).text.editedParameter;
    // Without a rule of the kind's own, the parameter index equals the control index.
    return own != nullptr ? own (module, control) : control;
}

// The result is in face coordinates. The document state is a parameter so that a commit can test
// against the document's current state instead of the canvas's own.
juce::Rectangle<float> PatchCanvas::parameterValueFieldBounds (const DocumentState& documentState, const Module& module,
                                                               int control) const
{
    const auto kind = module.kind;
    // A kind whose face is laid out for its widest form types into that form's parameters.
    const auto& definition = isFaceDefinitionOwn (kind) ? faceDefinitionForKind (kind) : definitionOf (module);
    if (control < 0 || control >= (int)definition.parameters.size() || control >= (int)module.parameters.size())
        return {};
    const auto& parameter = definition.parameters[(size_t)control];
    if (module.bypassed || module.minimized)
        return {};
    if (!isControlShown (documentState.patch.cables, module, control))
        return {};
    ControlActivityFacts activity;
    activity.voiceCount = documentState.patch.voices;
    if (!isControlActive (module, control, activity))
        return {};
    if (!parameter.choices.isEmpty() || parameter.unit == "note" || isSwitchControl (kind, control) ||
        isTypedValueExcluded (kind, control))
        return {};
    // A synced rate knob shows a note division, which is never typed.
    if (control == 0)
        if (const auto sync = syncParameterIndex (kind);
            sync >= 0 && sync < (int)module.parameters.size() && module.parameters[(size_t)sync] > 0.5f)
            return {};

    const auto r = controlBounds (module, control);
    // Written as negated comparisons so that a NaN size is refused too.
    if (!(r.getWidth() > 0.0f) || !(r.getHeight() > 0.0f))
        return {};
    if (typesOverLabel (kind, control))
        return controlLabelBounds (kind, control);
    // A kind's own field rule may decline by returning no rectangle, and the default box is used
    // then.
    if (const auto own = controlFaceOf (kind).text.typedField)
        if (const auto field = own (control, r))
            return *field;
    return typedValueBox (r);
}

//==============================================================================
// Opening, placing and committing

void PatchCanvas::openParameterValueEditor (int moduleId, int control, int parameterIndex)
{
    // Settles an earlier edit first, as all controls share one editor, and does so before the
    // module pointer is taken.
    commitParameterValueEdit (true);
    const auto* module = findModule (state.patch, moduleId);
    if (module == nullptr || parameterIndex < 0 || parameterIndex >= (int)module->parameters.size())
        return;

    juce::String text;
    if (showsGeneratorFrequency (module->kind, control))
        text = formatCompactNumber (displayedGeneratorFrequency (*module, nullptr, false, preview.sampleRate.load())) +
               " Hz";
    else
        text = formatControlValue (*module, parameterIndex, module->parameters[(size_t)parameterIndex]);

    // Has to be set before placeValueEditor, which does nothing without an open edit and clears it
    // when the control has no field; the check after that call catches the second case.
    parts->openValueEdit = ValueEdit{moduleId, control, parameterIndex, module->kind, module->instanceToken, text};
    const auto& definition = definitionOf (*module);
    if (parameterIndex < (int)definition.parameters.size())
        parts->valueEditor->setTitle (definition.parameters[(size_t)parameterIndex].name);
    parts->valueEditor->setText (text, false);
    placeValueEditor();
    if (!parts->openValueEdit.has_value())
        return;
    parts->valueEditor->setVisible (true);
    // Visibility comes first, because keyboard focus is asked for only if the editor is really
    // showing.
    parts->valueEditor->toFront (parts->valueEditor->isShowing());
    parts->valueEditor->selectAll();
}

void PatchCanvas::placeValueEditor()
{
    if (!parts->openValueEdit.has_value())
        return;
    const auto& edit = *parts->openValueEdit;
    const auto* module = findModule (state.patch, edit.moduleId);
    const auto field =
        module != nullptr ? parameterValueFieldBounds (state, *module, edit.controlIndex) : juce::Rectangle<float>();
    if (module == nullptr || module->instanceToken != edit.instanceToken ||
        editedParameter (*module, edit.controlIndex) != edit.parameterIndex || field.isEmpty())
    {
        // This clears the optional that edit refers to, so edit must not be read after it.
        commitParameterValueEdit (false);
        return;
    }
    const auto scale = state.zoom * faceScale (module->kind);
    if (parts->valueEditor->cornerRadius != 4.0f * scale)
    {
        parts->valueEditor->cornerRadius = 4.0f * scale;
        parts->valueEditor->repaint();
    }
    // The font height is the field's height less 2, at most 18.2, and then scaled. At scale 1.5 a
    // field 16 high gives 21 and one 24 high gives 27.3.
    const auto font =
        ui::makeFont (getLookAndFeel(), juce::Font::plain, scale * std::min (field.getHeight() - 2.0f, 18.2f));
    if (!(parts->valueEditor->getFont() == font))
        parts->valueEditor->applyFontToAllText (font);
    const auto onCanvas = moduleRectToCanvas (module->kind, {module->x, module->y}, field);
    // Position and size each to the nearest pixel, so that the field keeps the readout's width.
    parts->valueEditor->setBounds ((onCanvas * state.zoom + view().offset).toNearestInt());
}

void PatchCanvas::commitParameterValueEdit (bool commit)
{
    if (!parts->openValueEdit.has_value())
        return;
    // Copied and cleared before the editor is hidden, so a nested call caused by the hiding would
    // find no open edit and return.
    const auto edit = *parts->openValueEdit;
    parts->openValueEdit.reset();
    const auto typed = parts->valueEditor->getText().trim();
    parts->valueEditor->setVisible (false);
    // Unchanged text writes nothing. The shown text may be rounded, and parsing it back could
    // alter a value the user did not touch.
    if (!commit || typed == edit.openedText)
        return;

    // Kept as a local for the rest of the method, since module points into it.
    const auto fresh = document.currentState();
    const auto* module = findModule (fresh.patch, edit.moduleId);
    if (module == nullptr || module->instanceToken != edit.instanceToken ||
        editedParameter (*module, edit.controlIndex) != edit.parameterIndex ||
        parameterValueFieldBounds (fresh, *module, edit.controlIndex).isEmpty())
        return;
    const auto& definition = definitionOf (*module);
    if (edit.parameterIndex >= (int)definition.parameters.size())
        return;
    const auto& parameter = definition.parameters[(size_t)edit.parameterIndex];
    const auto decibels = isGainControl (edit.moduleKind, edit.parameterIndex);
    auto value = parseParameterValueText (typed, edit.openedText, parameter, decibels);
    if (!value.has_value())
        return;

    // A range that follows the engine's rate is held to the rate's ceiling; the generator's dial is typed
    // as the frequency it gives through its range switch.
    const auto ceiling =
        rangeFollowsRate (module->kind, edit.parameterIndex)
            ? (double)parameterDefinitionFor (*module, edit.parameterIndex, preview.sampleRate.load()).maximum
            : (double)parameter.maximum;
    // Division comes before the limits because minimum and ceiling are in the dial's own units.
    // With a factor of 10, a typed 440 is stored as 44.
    if (showsGeneratorFrequency (module->kind, edit.parameterIndex))
        *value /= (double)generatorRangeFactor (*module);
    // Out-of-range input is pulled to the nearest limit, not refused. Between 20 and 18000, a
    // typed 5 becomes 20 and 25000 becomes 18000.
    const auto stored = *value < (double)parameter.minimum ? (double)parameter.minimum : std::min (*value, ceiling);
    document.setParameter (edit.moduleId, edit.parameterIndex, (float)stored, edit.instanceToken);
}
} // namespace tessivane
