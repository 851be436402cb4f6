/*
 * Works out the value a macro target gives its parameter, and moves a macro's position to match
 * after that parameter changed. Rate pairs come first: ratePairOf finds both rates and their
 * switch, and the refresh works on a copy re-aimed at the member in force. targetValueAtPosition
 * then steps through the value list if it selects anything, and otherwise sweeps the target's
 * proportions. The refresh runs this mapping backwards for a macro with exactly one target, and
 * leaves the position alone where it finds no match.
 */
#include "model/MacroTargetRules.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "catalogue/SyncParameters.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

#include <cmath>

namespace tessivane
{
namespace
{
namespace pin_sequencer = positions::pin_sequencer;
constexpr int pinSequencerLanes = pin_sequencer::lanes;
constexpr int pinSequencerSyncedRates = pin_sequencer::parameter::divisionA;
constexpr int pinSequencerSwitches = pin_sequencer::parameter::syncA;
// ratePairOf uses a free rate's index directly as its lane number, which holds only while the
// first one is parameter 0.
static_assert (pin_sequencer::parameter::timeA == 0);

// The LFO's Amount spanning only its positive half, for targets with `unipolarAmount` set.
const Parameter& unipolarAmountParameter()
{
    static const Parameter parameter = []
    {
        // Copies the record, so the catalogue's own minimum stays as it is.
        auto amount = findModuleDefinition (kinds::lfo, 0, false).parameters[(size_t)positions::lfo::parameter::depth];
        amount.minimum = 0.0f;
        return amount;
    }();
    return parameter;
}

// What a target on a parameter the definition does not have reads: inert, never out of bounds.
const Parameter& missingParameter()
{
    static const Parameter parameter;
    return parameter;
}

bool isWholeRange (const MacroTarget& target)
{
    // An inverted full sweep starts at 1 and fails this, so the refresh leaves a continuous macro
    // alone when its target is inverted or partial.
    return target.startProportion() == 0.0f && target.endProportion() == 1.0f;
}
} // namespace

std::optional<RatePair> ratePairOf (Kind kind, int parameter) noexcept
{
    if (kind == kinds::vuraradiz)
    {
        // The first synced rate gives lane 0 and so pairs with parameter 0. Indices past either
        // block of lanes give a lane out of range and no pair.
        const int lane = parameter >= pinSequencerSyncedRates ? parameter - pinSequencerSyncedRates : parameter;
        if (lane >= 0 && lane < pinSequencerLanes)
            return RatePair{lane, lane + pinSequencerSyncedRates, pinSequencerSwitches + lane};
        return std::nullopt;
    }

    const int switchIndex = syncParameterIndex (kind);
    constexpr int freeRate = positions::synced::freeRate;
    // The synced rate sits right after its switch; a negative switch index means that the kind has
    // no such pair.
    if (switchIndex >= 0 && (parameter == freeRate || parameter == switchIndex + 1))
        return RatePair{freeRate, switchIndex + 1, switchIndex};
    return std::nullopt;
}

int ratePairPartner (Kind kind, int parameter) noexcept
{
    const auto pair = ratePairOf (kind, parameter);
    if (!pair.has_value())
        return -1;
    return parameter == pair->lower ? pair->higher : pair->lower;
}

const Parameter& targetParameterDefinition (const MacroTarget& target, const Module& module)
{
    if (module.kind == kinds::lfo && target.parameter == positions::lfo::parameter::depth && target.unipolarAmount)
        return unipolarAmountParameter();

    const auto& parameters = definitionOf (module).parameters;
    if (target.parameter < 0 || (size_t)target.parameter >= parameters.size())
        return missingParameter();
    return parameters[(size_t)target.parameter];
}

const MacroValueList& activeValueList (const MacroTarget& target, int drivenParameter) noexcept
{
    return drivenParameter == target.parameter ? target.values : target.alternateRateValues;
}

MacroTarget retargetedCopy (const MacroTarget& target, int drivenParameter)
{
    auto copy = target;
    if (drivenParameter != target.parameter)
    {
        copy.parameter = drivenParameter;
        // Swapped, not overwritten, so re-aiming the copy at the first parameter gives the
        // original target back.
        std::swap (copy.values, copy.alternateRateValues);
    }
    return copy;
}

float targetValueAtPosition (const MacroTarget& target, const Module& module, float position)
{
    if (target.values.selectsValues())
        return target.valueAtPosition (position);

    const float start = target.startProportion();
    const float end = target.endProportion();
    // Position 1 lands exactly on the end, where start + (end - start) could round past it.
    const float proportion = position == 1.0f ? end : start + (end - start) * position;

    const auto& parameter = targetParameterDefinition (target, module);
    // Both ends skip the conversion, so a full sweep reaches minimum and maximum exactly.
    if (proportion == 0.0f)
        return parameter.minimum;
    if (proportion == 1.0f)
        return parameter.maximum;
    return parameter.toPlainValue (proportion);
}

void refreshSingleTargetMacro (Macro& macro, const Module& module,
                               const std::array<float, maxParametersPerModule>* oldValues)
{
    if (macro.targets.size() != 1 || macro.targets.front().module != module.id)
        return;

    const auto& target = macro.targets.front();
    const int driven = MacroTarget::pairedParameterIndex (macro.targets, target, module.kind, module.parameters);
    if (driven < 0 || driven >= maxParametersPerModule)
        return;

    const float current = module.parameters[(size_t)driven];
    bool driverChanged = false;

    if (oldValues != nullptr)
    {
        // The switch may choose the other member while the number stays the same, so both the
        // member and its value are compared.
        const int drivenBefore = MacroTarget::pairedParameterIndex (macro.targets, target, module.kind, *oldValues);
        // NaN never equals itself, so a NaN on either side counts as a change.
        if (drivenBefore == driven && current == (*oldValues)[(size_t)driven])
            return;
        driverChanged = drivenBefore != driven;
    }

    const auto working = retargetedCopy (target, driven);
    const bool discrete = working.values.selectsValues();

    if (!discrete && isWholeRange (working))
    {
        const float normalised = targetParameterDefinition (working, module).toNormalisedValue (current);
        if (std::isfinite (normalised))
            macro.value = normalised;
        return;
    }

    // A list target is moved only when the other member took over, so without old values it stays
    // put; so does one whose list lacks the current value.
    if (discrete && driverChanged)
        if (const auto position = working.valueIndexOf (current))
            macro.value = *position;
}

void refreshSingleTargetMacroInPatch (Macro& macro, const Patch& patch)
{
    if (macro.targets.size() == 1)
        if (const auto* module = findModule (patch, macro.targets.front().module))
            refreshSingleTargetMacro (macro, *module);
}
} // namespace tessivane
