/*
 * Builds two popup menus for a module's values: one lists the choices of a parameter, the other
 * the 128 MIDI notes a pad can play, in submenus of twelve. Each menu is filled from the canvas's
 * own copy of the state, while its result handler looks the module up again in the document's
 * current state and writes there. An instance token taken when the menu opens ties the result to
 * the same module instance. Item ids are the value plus one, because JUCE reports 0 for a
 * dismissed menu.
 */
#include "catalogue/KindTraits.h"
#include "catalogue/NoteNames.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/Expansion.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"
#include "faces/FaceControls.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/facekit/ControlWidgets.h"
#include "ui/velmor/MenuDrawable.h"

#include <cmath>

namespace tessivane
{
namespace
{
// The definition whose choice names a value menu lists: an instance's own where the kind comes in sizes
// of its own cells (pads, buttons), a channel mixer's widest, else a new module's.
const ModuleDefinition& choiceDefinition (const Module& module)
{
    const auto kind = module.kind;
    // Tested before the mixer case, so a kind with an expansion count of its own gets names that
    // match the instance's size.
    if (controlFaceOf (kind).expansion.count != nullptr)
        return definitionOf (module);
    if (kindTraits (kind).channelMixer)
        return findModuleDefinition (kind, 8, false);
    return findModuleDefinition (kind, expansionDefaultCount (kind), false);
}

// The values a choice parameter's menu offers, in menu order.
std::vector<ValueMenuChoice> valueChoices (Kind kind, int parameterIndex, const Parameter& parameter, int labelStyle)
{
    juce::StringArray names;
    // The descriptive label style swaps the exact name "CV" for "Control" before the face's own
    // hook runs, so the hook receives the names as they will be shown.
    for (const auto& name : parameter.choices)
        names.add (labelStyle == (int)PatchLabelStyle::descriptive && name == "CV" ? juce::String ("Control") : name);
    // A face may supply its own list, with its own values and separators. An absent hook or an
    // empty list falls through to the plain one, where the names "Off" and "On" would get the
    // values 0 and 1.
    if (const auto own = controlFaceOf (kind).text.valueMenu)
        if (auto choices = own (parameterIndex, names); !choices.empty())
            return choices;
    std::vector<ValueMenuChoice> choices;
    for (int value = 0; value < names.size(); ++value)
        choices.push_back ({value, names[value]});
    return choices;
}

// Rounds halves to the even neighbour, as note and choice values are read.
int nearestValue (float value) noexcept
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4, whereas std::round would turn 2.5
    // into 3 and tick a different item.
    return (int)std::nearbyint (value);
}
} // namespace

juce::Rectangle<int> PatchCanvas::valueMenuTargetArea (const Module& module, int control) const
{
    // A face whose controls follow its own size places the widget on the instance.
    const auto area = moduleControlDialGeometry (module, control);
    // The area goes from face units to patch units by the face scale and the module's position,
    // then to component pixels by zoom and pan. The zoom comes first: patch x 100 at zoom 2 with
    // offset 30 lands at 230.
    const auto v = view();
    const auto onCanvas = (area * faceScale (module.kind)).translated (module.x, module.y);
    const auto inComponent =
        onCanvas.transformedBy (juce::AffineTransform::scale (v.zoom).translated (v.offset.x, v.offset.y));
    const auto topLeft = localPointToGlobal (inComponent.getTopLeft());
    const auto bottomRight = localPointToGlobal (inComponent.getBottomRight());
    // Rounds outwards, so the integer target still covers the whole widget when its edges fall
    // between pixels.
    return juce::Rectangle<float> (topLeft, bottomRight).getSmallestIntegerContainer();
}

// Opens the choice menu beside the control's widget. An unknown module, a bypassed one or an index
// outside the definition's parameters opens nothing.
void PatchCanvas::showParameterMenu (int moduleId, int parameterIndex)
{
    const auto* module = findModule (state.patch, moduleId);
    if (module == nullptr || module->bypassed)
        return;
    const auto& parameters = choiceDefinition (*module).parameters;
    if (parameterIndex < 0 || (size_t)parameterIndex >= parameters.size())
        return;
    const int current = nearestValue (module->parameters[(size_t)parameterIndex]);

    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());
    bool currentHasIcon = false;
    for (const auto& choice : valueChoices (module->kind, parameterIndex, parameters[(size_t)parameterIndex],
                                            parts->userSettings.patchLabelStyle))
    {
        if (choice.separatorBefore)
            menu.addSeparator();
        juce::PopupMenu::Item item (choice.text);
        // Value 0 becomes id 1, which keeps it apart from the dismissed result; the handler
        // subtracts the one again.
        item.itemID = choice.value + 1;
        item.setTicked (choice.value == current);
        if (const auto* icon = operationIcon (module->kind, parameterIndex, choice.value))
        {
            // The item owns its image, so it gets a copy and the shared icon stays where it is.
            item.setImage (icon->createCopy());
            if (choice.value == current)
            {
                // The word takes up the shortcut column, which is why the minimum width below
                // rises from 100 to 132.
                item.shortcutKeyDescription = "Current";
                currentHasIcon = true;
            }
        }
        menu.addItem (std::move (item));
    }

    const auto area = valueMenuTargetArea (*module, parameterIndex);
    // The two item options take ids rather than values, so a current value of 3 is asked for as 4.
    // The menu is at least as wide as the control it belongs to.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withTargetScreenArea (area)
                             .withMaximumNumColumns (1)
                             .withStandardItemHeight (22)
                             .withItemThatMustBeVisible (current + 1)
                             .withInitiallySelectedItem (current + 1)
                             .withMinimumWidth (juce::jmax (area.getWidth(), currentHasIcon ? 132 : 100));
    // The handler may run after the canvas has been deleted; the SafePointer then yields null,
    // where a captured this would dangle.
    juce::Component::SafePointer<PatchCanvas> canvas (this);
    const auto token = module->instanceToken;
    auto onResult = [canvas, moduleId, parameterIndex, token] (int result)
    {
        auto* owner = canvas.getComponent();
        if (result <= 0 || owner == nullptr)
            return;
        // While the menu was open the module may have been removed, bypassed or replaced by
        // another with the same id. The token comparison catches the last case.
        const auto live = owner->document.currentState();
        const auto* target = findModule (live.patch, moduleId);
        if (target == nullptr || target->instanceToken != token || target->bypassed)
            return;
        owner->document.setParameter (moduleId, parameterIndex, (float)(result - 1), token);
    };
    presentCanvasMenu (menu, options, std::move (onResult));
}

void PatchCanvas::showPadNoteMenu (int moduleId, int pad)
{
    const auto* module = findModule (state.patch, moduleId);
    if (module == nullptr || module->padNotesLocked)
        return;
    // A pad kind's definition carries one note parameter per pad.
    const auto& definition = definitionOf (*module);
    // A kind that does not count in pads gets 0 here, so the range test below turns away any
    // index.
    const int pads = definition.menu.countUnit == CountUnit::pads ? (int)definition.parameters.size() : 0;
    if (pad < 0 || pad >= pads)
        return;
    const int current = nearestValue (module->parameters[(size_t)pad]);
    const auto noteName = [] (int note) { return midiNoteName (note); };

    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());
    menu.addSectionHeader ("Pad " + juce::String (pad + 1) + " note");
    // The ranges start at 0, 12 and so on up to 120. The last one stops at 127 and holds eight
    // notes, which makes eleven submenus.
    for (int first = 0; first < 128; first += 12)
    {
        const int last = juce::jmin (first + 11, 127);
        juce::PopupMenu octave;
        octave.setLookAndFeel (&getLookAndFeel());
        for (int note = first; note <= last; ++note)
            octave.addItem (note + 1, noteName (note), true, note == current);
        // The final argument ticks the submenu that holds the current note: note 60 ticks the one
        // from 60 to 71.
        menu.addSubMenu (noteName (first) + " - " + noteName (last), octave, true, nullptr,
                         current >= first && current <= last);
    }

    const auto options = juce::PopupMenu::Options().withTargetComponent (this).withMousePosition();
    juce::Component::SafePointer<PatchCanvas> canvas (this);
    const auto token = module->instanceToken;
    auto onResult = [canvas, moduleId, pad, token] (int result)
    {
        auto* owner = canvas.getComponent();
        // Ids 1 to 128 stand for notes 0 to 127; anything else, including a dismissal, changes
        // nothing.
        if (result < 1 || result > 128 || owner == nullptr)
            return;
        const auto live = owner->document.currentState();
        const auto* target = findModule (live.patch, moduleId);
        // The lock is tested again because it may have been set after the menu opened.
        if (target == nullptr || target->instanceToken != token || target->bypassed || target->padNotesLocked)
            return;
        owner->document.setParameter (moduleId, pad, (float)(result - 1), token);
    };
    presentCanvasMenu (menu, options, std::move (onResult));
}
} // namespace tessivane
