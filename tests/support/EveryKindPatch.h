#pragma once

// The largest patch that uses every kind with a processor: one module of each such kind, then further
// modules of the same kinds in turn up to 128, every one that may be polyphonic playing on all voices.
// The modules form a chain: each module's first output feeds the next one's first input (and its second
// input too while cables remain), and the last feeds the Audio Output. A module or cable that the patch
// rules refuse (a second module of a once-per-patch kind, a loop they do not allow) is left out.

#include "support/ModuleSweep.h"

#include "catalogue/ModuleCatalogue.h"
#include "model/PatchValidation.h"

#include <vector>

namespace tessivane::test
{
inline bool acceptedByRules (const Patch& patch)
{
    bool needsDelay = false;
    return validatePatch (patch, needsDelay).isEmpty();
}

inline std::vector<Kind> kindsWithProcessor()
{
    std::vector<Kind> found;
    for (const auto& definition : moduleCatalogue())
        if (sweep::hasProcessor (definition.kind) && definition.kind != kinds::audioOutput)
            found.push_back (definition.kind);
    return found;
}

inline Patch everyKindPatch (int voices)
{
    Patch patch;
    patch.voices = voices;
    const auto kindsToUse = kindsWithProcessor();
    std::int32_t nextId = 1;
    std::int32_t previous = 0;

    const auto tryAdd = [&] (Kind kind)
    {
        auto module = makeCatalogueModule (nextId, kind, 0.0f, 0.0f);
        module.instanceToken = (std::uint64_t)nextId;
        module.voiceMode = voices > 1 && !isOncePerPatchKind (kind) ? VoiceMode::polyphonic : VoiceMode::mono;
        const auto& definition = definitionOf (module);
        patch.modules.push_back (std::move (module));
        if (!acceptedByRules (patch))
        {
            patch.modules.pop_back();
            return;
        }
        for (int input = 0; input < 2 && input < (int)definition.inputs.size() && previous != 0; ++input)
        {
            if ((int)patch.cables.size() >= maxCablesPerPatch - 2) // room for the Audio Output's pair
                break;
            patch.cables.push_back ({{previous, 0, true}, {nextId, input, false}, false});
            if (!acceptedByRules (patch))
                patch.cables.pop_back();
        }
        if (!definition.outputs.empty())
            previous = nextId;
        ++nextId;
    };

    for (std::size_t turn = 0; (int)patch.modules.size() < maxModulesPerPatch - 1 && turn < 4 * kindsToUse.size();
         ++turn)
        tryAdd (kindsToUse[turn % kindsToUse.size()]);

    auto output = makeCatalogueModule (nextId, kinds::audioOutput, 0.0f, 0.0f);
    output.instanceToken = (std::uint64_t)nextId;
    patch.modules.push_back (std::move (output));
    for (int input = 0; input < 2 && previous != 0; ++input)
        patch.cables.push_back ({{previous, 0, true}, {nextId, input, false}, false});
    return patch;
}

// How many different kinds the patch holds.
inline int kindCount (const Patch& patch)
{
    std::vector<bool> seen ((std::size_t)kinds::count, false);
    int count = 0;
    for (const auto& module : patch.modules)
        if (!seen[(std::size_t)module.kind])
        {
            seen[(std::size_t)module.kind] = true;
            ++count;
        }
    return count;
}
} // namespace tessivane::test
