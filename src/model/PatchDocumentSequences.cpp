/*
 * Changes the steps of sequencer modules, either on request or to follow what the engine reports.
 * Requests compute a complete new set of parameter values from the live module and store it
 * through applyModuleEdit. Reports are written straight into the live module and then announced
 * with engineSyncFlag raised, which keeps updateSequenceRevisions from treating them as document
 * edits.
 */
#include "model/PatchDocument.h"

#include "model/ParameterReplacement.h"

#include "model/MacroTargetRules.h"
#include "model/SequenceSteps.h"

#include <cmath>

namespace tessivane
{
namespace
{
// The step editors of a bypassed or minimised module are hidden, so their requests are stale.
bool acceptsStepEdits (const Module& module, std::uint64_t token) noexcept
{
    return module.instanceToken == token && !module.bypassed && !module.minimized;
}
} // namespace

// Takes no token and does not ask whether the module is bypassed or minimised, unlike the pattern
// edits below.
void PatchDocument::randomiseSequenceNotes (int moduleId)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    if (module == nullptr || !isNoteSequencerKind (module->kind))
        return;

    // The notes are drawn before the edit, so the lambda writes a fixed result and draws nothing
    // itself.
    const auto values = withRandomNotes (*module, random);
    applyModuleEdit (
        moduleId,
        [values] (Module& target, DocumentState& state)
        {
            target.parameters = values;
            for (auto& macro : state.patch.macros)
                refreshSingleTargetMacro (macro, target);
        },
        true, 0);
}

bool PatchDocument::randomisePatternValues (int moduleId, std::uint64_t token)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    if (module == nullptr || !isRandomPatternKind (module->kind) || !acceptsStepEdits (*module, token))
        return false;

    const auto values = withRandomPattern (*module, random);
    // False covers both a draw that gave no values and one that equals the present values; neither
    // makes an edit.
    if (!values.has_value() || *values == module->parameters)
        return false;

    applyModuleEdit (moduleId, replaceParametersEdit (*values), true, 0);
    return true;
}

void PatchDocument::setPatternStepRange (int moduleId, std::uint64_t token, int firstIndex, float firstValue,
                                         int secondIndex, float secondValue)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId, kinds::pattern);
    const auto isStep = [] (int index) { return index >= 0 && index < patternStepCount; };
    // One bad end refuses the whole run: an index of -1 or patternStepCount, or a value that is
    // not finite, leaves every step as it was.
    if (module == nullptr || !acceptsStepEdits (*module, token) || !isStep (firstIndex) || !isStep (secondIndex) ||
        !std::isfinite (firstValue) || !std::isfinite (secondValue))
        return;

    const auto values = withPatternStepRun (*module, firstIndex, firstValue, secondIndex, secondValue);
    if (values == module->parameters)
        return;

    applyModuleEdit (moduleId, replaceParametersEdit (values), true, 0);
}

void PatchDocument::syncSequencerState (int moduleId, const SequencerReport& report)
{
    const juce::ScopedLock sl (lock);
    auto* module = findLiveModule (moduleId);
    if (module == nullptr || sequenceStepParameters (module->kind).empty() || !isFreshReport (*module, report))
        return;

    // The engine already plays these steps: the document catches up without an undo step, and keeps
    // the module's revision so that the engine's next report still applies.
    applySequencerReport (*module, report);
    // The macros are refreshed after the report is written, since they are handed the module with
    // its new steps.
    for (auto& macro : live.patch.macros)
        refreshSingleTargetMacro (macro, *module);

    // Without the flag, updateSequenceRevisions would find steps that differ from its record,
    // raise the revision and reset the report serial. The earlier value is put back instead of
    // false, so a call made during another sync does not end that one's flag.
    const auto wasSyncing = engineSyncFlag;
    engineSyncFlag = true;
    notifyChanged ({.callEditCallback = true, .structural = true});
    engineSyncFlag = wasSyncing;
}
} // namespace tessivane
