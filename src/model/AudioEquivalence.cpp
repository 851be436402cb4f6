/*
 * Compares two modules or two patches field by field, leaving out what is not heard. The patch
 * comparison first checks the patch-wide values and the cables, then pairs each module of one
 * patch with the module of the same id in the other and compares the two. Every check must hold,
 * and the first difference ends the comparison. A field that is not named here counts as unheard,
 * so a new one that affects the sound has to be added.
 */
#include "model/AudioEquivalence.h"

#include "model/KindRoles.h"
#include "model/SequenceSteps.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// Element-wise ==, so a NaN on either side makes the arrays differ.
template <typename Value, std::size_t count>
bool sameValues (const std::array<Value, count>& a, const std::array<Value, count>& b)
{
    return std::equal (a.begin(), a.end(), b.begin());
}

bool isSizedKind (Kind kind)
{
    // The channel mixers and the Sequential Switch sound different with a different channel count.
    return isChannelMixerKind (kind) || kind == kinds::sequentialSwitch;
}

// Looks only at the locks of the parameters that a's kind steps through; the caller has already
// found both kinds equal.
bool sameStepLocks (const Module& a, const Module& b)
{
    for (auto index : sequenceStepParameters (a.kind))
        if (a.locks[(size_t)index] != b.locks[(size_t)index])
            return false;
    return true;
}

bool sameTuning (const orvanta::tuning::Definition& a, const orvanta::tuning::Definition& b)
{
    return a.enabled == b.enabled && a.mtsEsp == b.mtsEsp && a.referenceNote == b.referenceNote && a.scl == b.scl &&
           a.kbm == b.kbm;
}

// Tries the same position first, which hits at once while the module order is unchanged; otherwise
// it searches the whole list. Null when no module has the id.
const Module* counterpart (const Patch& patch, size_t position, std::int32_t id)
{
    if (position < patch.modules.size() && patch.modules[position].id == id)
        return &patch.modules[position];
    for (const auto& module : patch.modules)
        if (module.id == id)
            return &module;
    return nullptr;
}
} // namespace

bool isAudioEquivalent (const Module& a, const Module& b)
{
    // The kinds are compared before isSizedKind and sameStepLocks, which ask for a's kind alone. A
    // differing extraInputs matters only for the sized kinds. Since ids must match, a copy under a
    // new id is not equivalent.
    return a.id == b.id && a.kind == b.kind && sameValues (a.parameters, b.parameters) && a.bypassed == b.bypassed &&
           a.externalState == b.externalState && a.hostedPlugin == b.hostedPlugin &&
           a.hostCvAssignments == b.hostCvAssignments && a.hostBufferSize == b.hostBufferSize &&
           (!isSizedKind (a.kind) || a.extraInputs == b.extraInputs) && a.buttons == b.buttons &&
           a.submixes == b.submixes && a.voiceMode == b.voiceMode && a.filteredPlayback == b.filteredPlayback &&
           a.sampleData == b.sampleData && a.samplePath == b.samplePath && a.builtInWavetable == b.builtInWavetable &&
           a.importedWavetable == b.importedWavetable && sameValues (a.formants[0], b.formants[0]) &&
           sameValues (a.formants[1], b.formants[1]) && sameValues (a.lfoPoints, b.lfoPoints) &&
           a.lfoStart == b.lfoStart && a.lfoEnd == b.lfoEnd && a.lfoPreset == b.lfoPreset && sameStepLocks (a, b);
}

bool isAudioEquivalentAroundModules (const Patch& a, const Patch& b)
{
    // The cable lists are compared in order, so the same cables listed differently count as a
    // difference.
    return sameTuning (a.tuning, b.tuning) && a.bpm == b.bpm && a.voices == b.voices &&
           a.hostLatencyCompensation == b.hostLatencyCompensation && a.modules.size() == b.modules.size() &&
           a.cables == b.cables;
}

bool isAudioEquivalent (const Patch& a, const Patch& b)
{
    if (!isAudioEquivalentAroundModules (a, b))
        return false;

    // Searching one way is enough because the module counts are equal and ids identify modules:
    // ids 1, 2 against 2, 1 can match, while 1, 2 against 1, 3 fails at 2.
    for (size_t position = 0; position < a.modules.size(); ++position)
    {
        const auto& module = a.modules[position];
        const auto* other = counterpart (b, position, module.id);
        if (other == nullptr || !isAudioEquivalent (module, *other))
            return false;
    }
    return true;
}
} // namespace tessivane
