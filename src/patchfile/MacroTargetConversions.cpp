/*
 * Brings macro targets of modules stored in an earlier form into line with the current parameters.
 * For a macro with targets, those on removed parameters go first, while the numbers are still the
 * file's; the rest are then renumbered and their ranges rescaled as the marks of their module ask.
 * Steps after the renumbering compare against memory numbers, so their order matters. A macro that
 * had a single full-range target often takes its position from the parameter's current value
 * instead of a rescaled one. The first refusal ends the pass, with earlier macros already
 * converted.
 */
#include "patchfile/MacroTargetConversions.h"

#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "model/KindRoles.h"
#include "model/MacroTargetRules.h"
#include "model/ModuleLookup.h"
#include "patchfile/FileKinds.h"
#include "patchfile/MacroElements.h"
#include "patchfile/MacroParameterNumbering.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
using namespace filekinds;

constexpr int currentMorphLimitMs = 60000;

bool isUnitInterval (float value) noexcept
{
    // NaN fails both comparisons, so a range holding it counts as outside and is not rescaled.
    return value >= 0.0f && value <= 1.0f;
}

bool rangeInUnitInterval (const MacroTarget& target) noexcept
{
    return isUnitInterval (target.range.first) && isUnitInterval (target.range.second);
}

template <typename Function>
void convertRange (MacroTarget& target, Function&& convert)
{
    // Both ends change but the inverted flag does not, so this suits conversions that keep larger
    // values larger. A mapping that turns the order round must set the flag itself, as
    // convertMidiInArticulation does.
    target.range = {convert (target.range.first), convert (target.range.second)};
}

// The macro follows the parameter's current value again: older files stored a macro position that
// meant something else on the converted parameter.
void deriveValue (Macro& macro, const MacroTarget& target, const Module& module)
{
    // The number comes from the file and indexes an array below, so it is checked first; outside
    // the array the macro keeps its stored position.
    if (target.parameter < 0 || target.parameter >= maxParametersPerModule)
        return;
    const auto normalised =
        targetParameterDefinition (target, module).toNormalisedValue (module.parameters[(size_t)target.parameter]);
    // A result that is not finite would spoil the macro's 0 to 1 position, so the stored one
    // stays.
    if (std::isfinite (normalised))
        macro.value = normalised;
}

float normalisedOf (const MacroTarget& target, const Module& module, float plain)
{
    // There is no range check on the parameter here: callers have already matched it to a fixed
    // number.
    return targetParameterDefinition (target, module).toNormalisedValue (plain);
}

// Targets on parameters that older modules had and current ones do not.
bool addressesRemovedParameter (const Patch& patch, const LegacyMarks& marks, const MacroTarget& target)
{
    const auto id = target.module;
    const auto p = target.parameter;
    // Just the pads test needs the module; the marks are looked up by id alone.
    const auto* module = findModule (patch, id);
    // By the numbers the removed parameters had in those older modules.
    return (module != nullptr && module->kind == kinds::pads && p == 16) ||
           (marks.midiInsWithOlderGlide.count (id) != 0 && (p == 4 || p == 5)) ||
           (marks.audioMultiOutDestinations.count (id) != 0 && (p == 2 || p == 3)) ||
           (marks.olderTiltwerks.count (id) != 0 && p == 3) || (marks.amplifierGainFactors.count (id) != 0 && p == 2) ||
           (marks.frequencyShifterFineShifts.count (id) != 0 && (p == 1 || p == 2 || p == 4));
}

juce::String convertOlderMixerNumbering (MacroTarget& target, const Module& module, const LegacyMarks& marks)
{
    if (marks.advancedMixersWithOlderLayout.count (module.id) == 0 || !isAdvancedMixerKind (module.kind))
        return {};
    // The older layout had a level and a pan per input and the master after the first four levels.
    const auto inputs = (long long)module.extraInputs + 2;
    // Computed in 64 bits so that a large input count cannot overflow. With six extra inputs there
    // are eight, and the numbers 0 to 15 are accepted.
    if ((long long)target.parameter >= 2 * inputs)
        return "Invalid legacy mixer macro target.";
    // Makes room for the master, which has number 8 in the file's numbering. An unshifted 8 would
    // be mapped to the master by the next step; it becomes 9 instead, and 15 becomes 16.
    if (target.parameter >= 8)
        ++target.parameter;
    return {};
}

juce::String convertPitchShifter (MacroTarget& target, const Module& module, const LegacyMarks& marks)
{
    // The older position 1 lands at 0.5, the middle of the present range. Unlike most conversions
    // here, the pitch shifter's refuse a range outside 0 to 1 instead of leaving it as it is.
    if (marks.pitchShiftersWithTwoModes.count (module.id) != 0 && target.parameter == 4)
    {
        if (!rangeInUnitInterval (target))
            return "Invalid legacy pitch mode macro range.";
        convertRange (target, [] (float v) { return v / 2.0f; });
    }

    if (marks.pitchShiftersWithFormantSwitch.count (module.id) != 0 && target.parameter == 2)
    {
        if (!rangeInUnitInterval (target))
            return "Invalid legacy formant macro range.";
        // Off and on move to the upper half: 0 becomes 0.5 and 1 stays 1.
        convertRange (target, [] (float v) { return 0.5f + v / 2.0f; });

        // The switch's whole numbers 0 and 1 became the choices 1 and 2.
        juce::SparseSet<int> shifted;
        const auto& ranges = target.values.selectedRanges;
        for (int i = 0; i < ranges.getNumRanges(); ++i)
        {
            const auto range = ranges.getRange (i);
            // Ends are exclusive, so 0 to 2 covers the values 0 and 1 and becomes 1 to 3. An end
            // of 3 would include a value the switch never had.
            if (range.getStart() < 0 || range.getEnd() >= 3)
                return "Invalid legacy formant macro values.";
            shifted.addRange ({range.getStart() + 1, std::max (range.getEnd() + 1, range.getStart() + 1)});
        }
        // Assigned after the loop, because the ranges being walked are a reference to this same
        // set.
        target.values.selectedRanges = shifted;
    }
    return {};
}

// Morph times once ran up to the file's own limit; the parameter now runs up to a minute.
void convertMorphTime (Macro& macro, MacroTarget& target, const Module& module, int morphLimitMs, bool singleFullRange)
{
    // Only the Snapshot Switch's morph time followed the file's morph limit.
    if (module.kind != kinds::snapshotSwitch || target.parameter != positions::snapshot_switch::parameter::morphTime ||
        morphLimitMs == currentMorphLimitMs || morphLimitMs <= 0)
        return;

    if (rangeInUnitInterval (target))
    {
        // A file limit of 30000 gives a scale of 0.5, so 1 becomes 0.5. A limit of 120000 gives 2,
        // so 0.25 becomes 0.5 and 0.75 is capped at 1.
        const auto scale = (double)morphLimitMs / (double)currentMorphLimitMs;
        convertRange (target, [scale] (float v) { return (float)std::min (1.0, (double)v * scale); });
        // Tested on the scaled range. Under a limit of 30000 the range shrinks to 0 to 0.5 and the
        // macro's position keeps its meaning; under 120000 it is capped back to 0 to 1, so the
        // position has to be taken again from the parameter.
        if (singleFullRange && !target.values.selectsValues() && spansWholeRange (target))
            deriveValue (macro, target, module);
    }

    if (morphLimitMs > currentMorphLimitMs)
    {
        auto& numbers = target.values.numbers;
        // Relies on ascending numbers: everything from the first entry at or above the limit is
        // replaced by one entry at the limit. So 30000, 90000 and 120000 become 30000 and 60000,
        // selected if either of the last two was.
        const auto first = std::find_if (numbers.begin(), numbers.end(),
                                         [] (const MacroValueList::Entry& entry)
                                         { return entry.number >= (float)currentMorphLimitMs; });
        if (first != numbers.end())
        {
            // Read before the erase, which invalidates the iterator and removes the entries.
            const bool selected =
                std::any_of (first, numbers.end(), [] (const MacroValueList::Entry& entry) { return entry.selected; });
            numbers.erase (first, numbers.end());
            numbers.push_back ({(float)currentMorphLimitMs, selected});
        }
    }
}

// Older MIDI Ins stored retrigger and priority as a 0..1 proportion of three steps.
void convertMidiInArticulation (Macro& macro, MacroTarget& target, const Module& module, const LegacyMarks& marks,
                                bool singleFullRange)
{
    const bool retrigger = target.parameter == 2 && marks.midiInsWithRetrigger.count (module.id) != 0;
    const bool priority = target.parameter == 3 && marks.midiInsWithPriority.count (module.id) != 0;
    if (!retrigger && !priority)
        return;

    // The range already covers everything, so the position alone needs to follow the parameter.
    if (singleFullRange)
    {
        deriveValue (macro, target, module);
        return;
    }
    if (!rangeInUnitInterval (target))
        return;

    const auto convert = [&] (float v)
    {
        const float steps = 3.0f * v;
        // Retrigger turns round: 0.25 gives 0.75 steps and plain 1, while 0.5 gives 1.5 steps and
        // plain 0. Priority rounds to a step, lifts 0 to 1 and counts from zero: 0 gives 0, 0.5
        // gives 1 and 1 gives 2.
        const float plain = retrigger ? (steps < 1.5f ? 1.0f : 0.0f) : std::max (std::nearbyint (steps), 1.0f) - 1.0f;
        return normalisedOf (target, module, plain);
    };
    const float start = convert (target.startProportion());
    const float end = convert (target.endProportion());
    // The ends are put in order and the direction goes into the flag. A retrigger range from 0 to
    // 1 becomes plain 1 to 0, so it is stored inverted.
    target.range = {std::min (start, end), std::max (start, end)};
    target.inverted = end < start;
}

void convertChorusMode (Macro& macro, MacroTarget& target, const Module& module)
{
    // A range outside 0 to 1 is left alone, and the macro's position with it.
    if (!rangeInUnitInterval (target))
        return;
    // The older mode had an "off" third below "I".
    convertRange (target, [] (float v) { return v > 1.0f / 3.0f ? (3.0f * v - 1.0f) / 2.0f : 0.0f; });
    // Tested after the conversion, because a range such as 0.2 to 1 becomes 0 to 1 only then:
    // anything up to a third turns into 0, two thirds into 0.5, and 1 stays 1.
    if (macro.targets.size() == 1 && !target.values.selectsValues() && spansWholeRange (target))
        deriveValue (macro, target, module);
}

void convertFrequencyShifter (Macro& macro, MacroTarget& target, const Module& module, bool fineShiftUsed,
                              bool singleFullRange)
{
    // The older parameters 1, 2 and 4 were dropped before this, so the new numbers 2 and 1 cannot
    // be mistaken for them. The chain lets a target move once.
    if (target.parameter == 5)
        target.parameter = 2;
    else if (target.parameter == 3)
        target.parameter = 1;
    else if (target.parameter == 0 && singleFullRange && fineShiftUsed)
        deriveValue (macro, target, module);
}

// Macros that drove a parameter whose meaning changed take the parameter's current value.
void deriveSingleFullRangeValue (Macro& macro, const MacroTarget& target, const Module& module,
                                 const LegacyMarks& marks)
{
    const auto id = module.id;
    const auto p = target.parameter;
    // The marked cases and the echo kinds differ: the echoes are matched by kind alone, so their
    // macro takes the parameter's value on each read. The three Geiger styles sat at 0, 0.5 and 1,
    // and the upper one alone becomes 1. A sequencer position of 0.5 stood for 160, which divided
    // by 15 gives about 10.67 before it is normalised.
    if (p == 0 && marks.olderTrioTunings.count (id) != 0)
        deriveValue (macro, target, module);
    else if (p == 1 &&
             (module.kind == kinds::tapeEcho || module.kind == kinds::tapEcho || module.kind == kinds::bbdEcho))
        deriveValue (macro, target, module);
    else if (p == 2 && marks.geigerCountersWithThreeStyles.count (id) != 0)
        macro.value = macro.value >= 0.75f ? 1.0f : 0.0f;
    else if (p == 0 && marks.sequencersWithTempo.count (id) != 0)
        macro.value = normalisedOf (target, module, (macro.value * 280.0f + 20.0f) / 15.0f);
}

juce::String convertTarget (Macro& macro, MacroTarget& target, const Module& module, const GraphReadContext& context,
                            bool singleFullRange)
{
    const auto& marks = context.marks;
    const auto id = module.id;

    // Works on the file's numbers, so it must come before the mapping to memory numbers below.
    if (auto message = convertOlderMixerNumbering (target, module, marks); message.isNotEmpty())
        return message;
    target.parameter = memoryParameterIndex (module.kind, target.parameter);
    if (auto message = convertPitchShifter (target, module, marks); message.isNotEmpty())
        return message;
    convertMorphTime (macro, target, module, context.morphLimitMs, singleFullRange);

    // The factor is kept per module: a range end is multiplied by it to get a plain gain, which is
    // then normalised for the current parameter.
    if (const auto factor = marks.amplifierGainFactors.find (id);
        factor != marks.amplifierGainFactors.end() && target.parameter == 0 && rangeInUnitInterval (target))
        convertRange (target, [&] (float v) { return normalisedOf (target, module, v * factor->second); });

    convertMidiInArticulation (macro, target, module, marks, singleFullRange);

    if (marks.olderWakeFilters.count (id) != 0 && target.parameter == 2)
    {
        // Otherwise the older proportion is stretched by five to a plain value, so an end of 0.2
        // stands for 1.
        if (singleFullRange)
            deriveValue (macro, target, module);
        else if (rangeInUnitInterval (target))
            convertRange (target, [&] (float v) { return normalisedOf (target, module, v * 5.0f); });
    }

    if (marks.chorusesWithTwoModes.count (id) != 0 && target.parameter == 1)
        convertChorusMode (macro, target, module);

    if (const auto shifter = marks.frequencyShifterFineShifts.find (id);
        shifter != marks.frequencyShifterFineShifts.end() && module.kind == kinds::frequencyShifter)
        convertFrequencyShifter (macro, target, module, shifter->second, singleFullRange);

    // Reading sets this flag on any target without "bipolarAmount"; here it is cleared wherever
    // the target is not an LFO's amount.
    target.unipolarAmount = target.unipolarAmount && module.kind == kinds::lfo && target.parameter == 1;

    if (singleFullRange)
        deriveSingleFullRangeValue (macro, target, module, marks);
    return {};
}

juce::String convertMacro (Macro& macro, Patch& patch, const GraphReadContext& context)
{
    // Judged on the macro as stored, before targets are dropped or ranges change. A macro that
    // loses one of two targets therefore does not count as single.
    const bool singleFullRange = isSingleFullRangeMacro (macro);

    std::erase_if (macro.targets, [&] (const MacroTarget& target)
                   { return addressesRemovedParameter (patch, context.marks, target); });
    if (macro.targets.empty())
    {
        // With nothing left to drive, the macro goes back to the position of an empty one.
        macro.value = 0.0f;
        return {};
    }

    for (auto& target : macro.targets)
    {
        // A target without its module has nothing to convert against; the patch rules refuse it.
        const auto* module = findModule (patch, target.module);
        if (module == nullptr)
            continue;
        if (auto message = convertTarget (macro, target, *module, context, singleFullRange); message.isNotEmpty())
            return message;
    }

    // A lone target on one member of a rate pair may be driving the other member: the macro follows
    // the parameter it actually drives.
    if (macro.targets.size() != 1)
        return {};
    // The pairing is compared with the memory number, so it can be tested only once the loop has
    // converted the target.
    const auto& target = macro.targets.front();
    const auto* module = findModule (patch, target.module);
    if (module != nullptr &&
        MacroTarget::pairedParameterIndex (macro.targets, target, module->kind, module->parameters) != target.parameter)
        refreshSingleTargetMacro (macro, *module);
    return {};
}
} // namespace

juce::String convertMacroTargetsAfterReading (Patch& patch, GraphReadContext& context)
{
    // A macro that had no targets in the file is skipped and keeps its stored position, whereas
    // one that loses its targets here is reset to 0.
    for (auto& macro : patch.macros)
        if (!macro.targets.empty())
            if (auto message = convertMacro (macro, patch, context); message.isNotEmpty())
                return message;
    return {};
}
} // namespace tessivane
