/*
 * Derives what a macro slot shows to the host from the patch, and tells whether two such states
 * differ. The path narrows step by step: a valid slot gives the macro name, a single target is
 * then resolved to its module and parameter, and a parameter definition is added when that target
 * covers the full range or uses a value list. An early return leaves the display with what has
 * been filled in so far.
 */
#include "processor/MacroDisplay.h"

#include "model/MacroTargetRules.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

namespace tessivane
{
namespace
{
bool runsOverFullRange (const MacroTarget& target)
{
    return target.startProportion() == 0.0f && target.endProportion() == 1.0f;
}

bool sameParameter (const Parameter& a, const Parameter& b)
{
    return a.name == b.name && a.unit == b.unit && a.minimum == b.minimum && a.maximum == b.maximum &&
           a.choices == b.choices && a.integer == b.integer;
}
} // namespace

bool MacroDisplay::differsFrom (const MacroDisplay& other) const
{
    if (macroName != other.macroName || targetModule != other.targetModule ||
        targetParameterIndex != other.targetParameterIndex)
        return true;
    // Comparing presence first means that both optionals hold a value when they are dereferenced.
    if (targetValueList.has_value() != other.targetValueList.has_value() ||
        (targetValueList && !(*targetValueList == *other.targetValueList)))
        return true;
    return targetParameter.has_value() != other.targetParameter.has_value() ||
           (targetParameter && !sameParameter (*targetParameter, *other.targetParameter));
}

MacroDisplay macroDisplayFor (const Patch& patch, int slot)
{
    MacroDisplay display;
    if (slot < 0 || slot >= macroSlotCount)
        return display;
    const auto& macro = patch.macros[(size_t)slot];
    display.macroName = macro.name;
    if (macro.targets.size() != 1)
        return display;

    const auto& target = macro.targets.front();
    const auto* module = target.module != 0 ? findModule (patch, target.module) : nullptr;
    auto working = target;
    // From here on the paired parameter counts, not the one stored in the target, so the range
    // test, the definition and the index below all describe the same parameter.
    if (module != nullptr)
        working = retargetedCopy (
            target, MacroTarget::pairedParameterIndex (macro.targets, target, module->kind, module->parameters));
    const bool withValueList = working.values.selectsValues();
    if (module == nullptr)
    {
        // Without a module there is no parameter to describe, but the value list is still kept so
        // that a change in it counts as a difference.
        if (withValueList)
            display.targetValueList = working;
        return display;
    }
    if (!withValueList && !runsOverFullRange (working))
        return display;

    const auto& definition = definitionOf (*module);
    if (working.parameter < 0 || working.parameter >= (int)definition.parameters.size())
        return display;

    auto parameter = targetParameterDefinition (working, *module);
    // This changes the local copy of the definition: a parameter "Cutoff" on a module labelled
    // "Lead" is shown as "Cutoff - Lead".
    if (module->customLabel.isNotEmpty())
        parameter.name << " - " << module->customLabel;
    display.targetParameter = std::move (parameter);
    display.targetModule = module->id;
    display.targetParameterIndex = working.parameter;
    if (withValueList)
        display.targetValueList = working;
    return display;
}
} // namespace tessivane
