/*
 * Builds the context menu for the parameter under a point: MIDI learn, parameter locks and macro
 * assignment. The menu is filled from the canvas's copy of the patch as it stands then, while the
 * chosen action runs later, when that copy and the document may have moved on. Actions therefore
 * carry ids, indices and the module's instance token instead of a Module pointer, and go through
 * the binding made by bindModuleAction. The macro action goes further and checks everything again
 * in the document's live state before it writes.
 */
#include "ui/canvas/ModuleActionGuard.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "model/MacroTargetRules.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/macros/MacroControl.h"
#include "ui/macros/MacroWidgets.h"
#include "ui/velmor/MenuDrawable.h"

namespace tessivane
{
namespace
{
// A module as a macro slot's menu text names it: its kind, in the descriptive wording where that
// differs, then its label.
juce::String macroTargetModuleName (const Module& module, int labelStyle)
{
    const auto& definition = definitionOf (module);
    auto name = definition.name;
    if (labelStyle == (int)PatchLabelStyle::descriptive && definition.descriptiveName.isNotEmpty())
        name = definition.descriptiveName;
    if (module.customLabel.isNotEmpty())
        name << " - " << module.customLabel;
    return name;
}

// Whether the macro already drives this parameter of the module, or its rate-pair partner.
bool targetsParameter (const Macro& macro, const Module& module, int parameter)
{
    // A negative partner means the parameter has no pair. The test for partner >= 0 below keeps
    // such a value from matching a target that happens to hold the same negative number.
    const int partner = ratePairPartner (module.kind, parameter);
    return std::any_of (macro.targets.begin(), macro.targets.end(),
                        [&module, parameter, partner] (const MacroTarget& target)
                        {
                            return target.module == module.id &&
                                   (target.parameter == parameter || (partner >= 0 && target.parameter == partner));
                        });
}
} // namespace

juce::String PatchCanvas::macroSlotMenuText (int slot) const
{
    // The index is not checked here, so slot must lie within the patch's macros, as it does in the
    // loop that builds the menu.
    const auto& macro = state.patch.macros[(size_t)slot];
    auto text = macroDisplayName (macro, slot);
    // No target gives "name: Unassigned", three give "name: 3 parameters", and exactly one is
    // spelled out with its module and parameter.
    if (macro.targets.empty())
        return text + ": Unassigned";
    if (macro.targets.size() > 1)
        return text + ": " + juce::String ((int)macro.targets.size()) + " parameters";
    const auto& target = macro.targets.front();
    const auto* module = findModule (state.patch, target.module);
    // A target can name a module that the patch does not hold; the text is then the macro's name
    // alone.
    if (module == nullptr)
        return text;
    const auto& parameters = definitionOf (*module).parameters;
    const int shown = MacroTarget::pairedParameterIndex (macro.targets, target, module->kind, module->parameters);
    text << ": " << macroTargetModuleName (*module, parts->userSettings.patchLabelStyle) << " #" << module->id << " / ";
    // The cast turns a negative index into a huge one, so this single test covers both ends of the
    // range. When it fails, the text ends after the slash.
    if ((size_t)shown < parameters.size())
        text << parameters[(size_t)shown].name;
    return text;
}

// Returns an empty menu when there is no module or no parameter control under the point, so the
// caller can tell that there is nothing to show.
juce::PopupMenu PatchCanvas::parameterContextMenuAt (juce::Point<float> position)
{
    juce::PopupMenu menu;
    const auto* module = findModule (state.patch, moduleIdAt (position));
    if (module == nullptr)
        return menu;
    const int parameter = controlAt (*module, position);
    const auto& parameters = definitionOf (*module).parameters;
    if (parameter < 0 || (size_t)parameter >= parameters.size())
        return menu;

    // Copied out of the module because the actions outlive this call and the pointer may not.
    const int id = module->id;
    const auto token = module->instanceToken;
    const auto bound = bindModuleAction ({id}, state.patch);
    // Captures bound by reference, which holds because guarded is called only while this function
    // runs.
    const auto guarded = [&bound] (auto act) { return bound.whileBound (std::move (act)); };
    menu.setLookAndFeel (&getLookAndFeel());
    menu.addSectionHeader (parameters[(size_t)parameter].name);

    juce::PopupMenu midi;
    addMidiMenuItems (midi, id, parameter);
    menu.addSubMenu ("MIDI Learn", midi, true, ui::createMenuDrawable (20));
    menu.addSeparator();

    juce::PopupMenu locks;
    const bool locked = module->locks[(size_t)parameter];
    juce::PopupMenu::Item lock (locked ? "Unlock" : "Lock");
    lock.setImage (ui::createMenuDrawable (locked ? 18 : 19));
    // The action writes the opposite of the state the label showed, not of the state at the click:
    // "Unlock" sends false even if the parameter was unlocked in the meantime.
    lock.setAction (guarded ([id, parameter, locked, token] (PatchCanvas& canvas)
                             { canvas.document.setParameterLocked (id, parameter, !locked, token); }));
    locks.addItem (std::move (lock));
    locks.addSeparator();
    locks.addItem ("Lock All", guarded ([] (PatchCanvas& canvas) { canvas.document.setAllParameterLocks (true); }));
    locks.addItem ("Unlock All", guarded ([] (PatchCanvas& canvas) { canvas.document.setAllParameterLocks (false); }));
    menu.addSubMenu ("Parameter Lock", locks, true, ui::createMenuDrawable (18));
    menu.addSeparator();

    juce::PopupMenu macros;
    for (int slot = 0; slot < (int)state.patch.macros.size(); ++slot)
    {
        juce::PopupMenu::Item item (macroSlotMenuText (slot));
        // A ticked slot already drives this parameter or its rate partner. The action repeats the
        // test on live data, so choosing such a slot adds no second target.
        item.setTicked (targetsParameter (state.patch.macros[(size_t)slot], *module, parameter));
        item.setAction (guarded (
            [slot, id, parameter, token] (PatchCanvas& canvas)
            {
                auto& document = canvas.document;
                bool changed = false;
                {
                    // Held from the read to the write. The whole macro is written back, so a
                    // change made by another thread in between would otherwise be lost.
                    const juce::ScopedLock lock (document.getLock());
                    const auto live = document.currentState();
                    const auto* target = findModule (live.patch, id);
                    // The same id may by now belong to another instance of a module; the token
                    // tells them apart, and the choice is dropped if they differ.
                    if (slot < 0 || slot >= (int)live.patch.macros.size() || target == nullptr ||
                        target->instanceToken != token)
                        return;
                    // Works on a copy with its existing targets, so the new one is appended to
                    // them.
                    auto macro = live.patch.macros[(size_t)slot];
                    if (targetsParameter (macro, *target, parameter))
                        return;
                    MacroTarget added;
                    added.module = id;
                    added.parameter = parameter;
                    macro.targets.push_back (added);
                    changed = document.setMacroMapping (slot, std::move (macro));
                }
                // Told only after the inner scope has released the document lock, so the callback
                // does not run while this function holds it.
                if (changed)
                    canvas.editorCommands().onMacroMappingChanged();
            }));
        macros.addItem (std::move (item));
    }
    menu.addSubMenu ("Assign to Macro", macros, true, ui::createMenuDrawable (21));
    return menu;
}

// Adds nothing when the module is not found or the parameter has no controller entry. The learning
// state is read now, so the first action cancels or starts according to what the menu showed.
void PatchCanvas::addMidiMenuItems (juce::PopupMenu& menu, int moduleId, int parameter)
{
    const auto* module = findModule (state.patch, moduleId);
    if (module == nullptr || parameter < 0 || (size_t)parameter >= module->cc.size())
        return;
    const bool learning = editorCommands().isMidiLearnTarget (moduleId, parameter);
    const int controller = module->cc[(size_t)parameter];
    const auto token = module->instanceToken;
    const auto bound = bindModuleAction ({moduleId}, state.patch);
    addMidiLearnItems (
        menu, learning, controller,
        [bound, learning, moduleId, parameter]
        {
            // Asked again at the click; a null canvas makes the choice do nothing.
            auto* canvas = bound();
            if (canvas == nullptr)
                return;
            if (learning)
                canvas->editorCommands().onCancelMidiLearn();
            else
                canvas->editorCommands().onStartMidiLearn (moduleId, parameter);
        },
        [bound, moduleId, parameter, token] (int number)
        {
            auto* canvas = bound();
            if (canvas == nullptr)
                return;
            // Ends a running learn before the number is written, so that an explicit choice does
            // not leave the learn open behind it.
            canvas->editorCommands().onCancelMidiLearn();
            canvas->document.setMidiCC (moduleId, parameter, number, token);
        });
}
} // namespace tessivane
