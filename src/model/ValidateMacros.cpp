/*
 * Checks the macros of a patch: the targets of one slot and, separately, the slot order, initial
 * slot and controller numbers. Control runs from validateMacroSlot through checkTarget to the
 * value list rules; the first broken rule comes back as a message, and an empty string means
 * valid. Repeated targets are found through a bit set the caller owns, which must arrive empty and
 * is handed back empty, so two slots may target the same parameter but one slot may not do so
 * twice.
 */
#include "model/MacroTargetRules.h"
#include "model/ValidationSteps.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace tessivane
{
namespace
{
bool isDiscreteParameter (const Parameter& parameter)
{
    return !parameter.choices.isEmpty() || parameter.integer;
}

// A discrete parameter takes its selection as ranges of whole numbers and may carry no single
// numbers; a continuous one takes the reverse.
bool fitsDiscreteParameter (const MacroValueList& list, const Parameter& parameter)
{
    if (!list.numbers.empty())
        return false;
    if (list.selectedRanges.isEmpty())
        return true;

    // The whole numbers the parameter can take, end excluded.
    const auto first = (std::int64_t)std::trunc (parameter.minimum);
    // Adding 1 turns the inclusive maximum into an excluded end: for a parameter from 0 to 3,
    // first is 0 and end is 4, so a span of [0, 4) fits and [0, 5) does not.
    const auto end = std::max (first, (std::int64_t)std::trunc (parameter.maximum) + 1);
    // The total range runs from the lowest start to the highest end, so testing this one span
    // bounds every selected range.
    const auto span = list.selectedRanges.getTotalRange();
    return span.getStart() >= first && span.getEnd() <= end;
}

bool fitsContinuousParameter (const MacroValueList& list, const Parameter& parameter)
{
    if (!list.selectedRanges.isEmpty() || list.numbers.size() > (size_t)maxMacroValueListNumbers)
        return false;

    for (size_t i = 0; i < list.numbers.size(); ++i)
    {
        const float number = list.numbers[i].number;
        if (!validation::isInRange (number, parameter.minimum, parameter.maximum))
            return false;
        // Numbers must rise strictly, so 0.2 followed by 0.2 is refused. Written as a negated
        // "greater than", the test also refuses a NaN.
        if (i > 0 && !(number > list.numbers[i - 1].number))
            return false;
    }
    return true;
}

// The definition's parameter that pairs with the target's, when the definition has it.
const Parameter* alternateParameter (const MacroTarget& target, const Module& module)
{
    const int partner = ratePairPartner (module.kind, target.parameter);
    const auto& parameters = definitionOf (module).parameters;
    if (partner < 0 || (size_t)partner >= parameters.size())
        return nullptr;
    return &parameters[(size_t)partner];
}
} // namespace

bool isValidMacroValueList (const MacroValueList& list, const Parameter& parameter)
{
    // An empty list passes whatever its mode; only a list with content needs a mode other than
    // noList.
    if (list.isEmpty())
        return true;
    if (list.mode == MacroValueList::noList)
        return false;
    return isDiscreteParameter (parameter) ? fitsDiscreteParameter (list, parameter)
                                           : fitsContinuousParameter (list, parameter);
}

namespace validation
{
namespace
{
// Where a target sits in the set of targeted parameters, or nothing when it names no parameter of a
// module in the patch. A module stores 96 values at most, whatever its definition says.
std::optional<size_t> targetKey (const Patch& patch, const ModuleIndex& index, const MacroTarget& target)
{
    const int position = index.positionOf (target.module);
    if (position < 0 || position >= maxModulesPerPatch || target.parameter < 0 ||
        target.parameter >= maxParametersPerModule ||
        (size_t)target.parameter >= definitionOf (patch.modules[(size_t)position]).parameters.size())
        return std::nullopt;
    // Each module position owns a run of 96 keys: position 2 with parameter 5 gives 2 * 96 + 5 =
    // 197. checkTarget divides by the same constant to get position 2 back, so both places must
    // change together.
    return (size_t)position * maxParametersPerModule + (size_t)target.parameter;
}

juce::String checkTarget (const Patch& patch, const ModuleIndex& index, const MacroTarget& target, MacroTargetSet& seen)
{
    const auto key = targetKey (patch, index, target);
    if (!key.has_value())
        return "A macro refers to a missing parameter.";
    if (seen[*key])
        return "A macro has a repeated target.";
    seen.set (*key);

    if (!isInRange (target.range.first, 0.0f, 1.0f) || !isInRange (target.range.second, 0.0f, 1.0f))
        return "Invalid macro target range.";

    const auto& module = patch.modules[*key / maxParametersPerModule];
    const auto& alternateList = target.alternateRateValues;
    const auto* alternate = alternateParameter (target, module);
    // Without a partner parameter the alternate list must be wholly unset, its mode included.
    const bool alternateFits = alternate != nullptr
                                   ? isValidMacroValueList (alternateList, *alternate)
                                   : alternateList.isEmpty() && alternateList.mode == MacroValueList::noList;
    if (!isValidMacroValueList (target.values, targetParameterDefinition (target, module)) || !alternateFits)
        return "Invalid selection of macro target values.";
    return {};
}
} // namespace

juce::String validateMacroSlot (const Patch& patch, int slot, const ModuleIndex& index, MacroTargetSet& seen)
{
    // The slot is used directly as an index, so it must lie between 0 and macroSlotCount - 1;
    // validateMacros tests that before calling.
    const auto& macro = patch.macros[(size_t)slot];
    if (!isInRange (macro.value, 0.0f, 1.0f))
        return "Invalid macro value.";

    juce::String message;
    size_t checked = 0;
    // The increment counts the failing target too. checkTarget sets the bit before it tests ranges
    // and values, so a target that fails there must still be reached by the clean-up.
    while (checked < macro.targets.size() && message.isEmpty())
        message = checkTarget (patch, index, macro.targets[checked++], seen);

    // Hand the set on empty, touching only the entries this slot may have set.
    for (size_t t = 0; t < checked; ++t)
        if (const auto key = targetKey (patch, index, macro.targets[t]))
            seen.reset (*key);
    return message;
}

juce::String validateMacroTables (const Patch& patch)
{
    std::bitset<macroSlotCount> listed;
    for (const auto slot : patch.macroOrder)
    {
        // The order may leave slots out, but a listed slot must exist and appear once. The range
        // tests come first because they guard the bit lookup.
        if (slot < 0 || slot >= macroSlotCount || listed[(size_t)slot])
            return "Invalid macro order.";
        listed.set ((size_t)slot);
    }

    if (patch.initialEmptyMacro < -1 || patch.initialEmptyMacro >= macroSlotCount)
        return "Invalid initial macro slot.";

    for (const auto cc : patch.macroMidiCC)
        if (cc < -1 || cc > 127)
            return "Invalid macro MIDI CC mapping.";
    return {};
}
} // namespace validation

juce::String validateMacros (const Patch& patch, int slot)
{
    // A slot outside the table has nothing to check and counts as valid.
    if (slot < 0 || slot >= macroSlotCount)
        return {};
    if (patch.modules.size() > (size_t)maxModulesPerPatch)
        return "This patch is too large.";

    const validation::ModuleIndex index (patch.modules);
    validation::MacroTargetSet seen;
    return validation::validateMacroSlot (patch, slot, index, seen);
}
} // namespace tessivane
