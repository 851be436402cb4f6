/*
 * Turns suggestions into edits of the live patch, with the lock held from the check to the edit.
 * The apply methods refuse a suggestion with a message when the document has moved on since it was
 * made. Each result is prepared apart from the live patch, so a refusal leaves that patch as it
 * was.
 */
#include "model/PatchDocument.h"

#include "model/DefaultPatches.h"
#include "model/PatchCommit.h"

namespace tessivane
{
juce::Result PatchDocument::previewSuggestedConnection (const SuggestedConnectionRequest& request, Patch& result,
                                                        SuggestedConnectionPreview& preview)
{
    const juce::ScopedLock sl (lock);
    return computeSuggestedConnectionPreview (live.patch, generation.load(), hasMainInput, request, result, preview);
}

juce::Result PatchDocument::applySuggestedConnection (const SuggestedConnectionPreview& preview)
{
    const juce::ScopedLock sl (lock);

    Patch prepared;
    SuggestedConnectionPreview fresh;
    // Computed again from the request against the present patch. The caller's preview is only
    // compared with this run, and the cables applied come from here.
    if (const auto made = computeSuggestedConnectionPreview (live.patch, generation.load(), hasMainInput,
                                                             preview.request, prepared, fresh);
        made.failed())
        return made;

    if (!isSamePreview (fresh, preview))
        return juce::Result::fail (suggestionPatchChangedMessage);

    // Every cable is there already: nothing to record.
    if (prepared.cables == live.patch.cables)
        return juce::Result::ok();

    commitPreparedPatch (*this, std::move (prepared));
    return juce::Result::ok();
}

juce::Result PatchDocument::applySuggestedWiring (const std::vector<Cable>& cables, std::uint64_t documentGeneration)
{
    const juce::ScopedLock sl (lock);
    if (!isCurrentGeneration (documentGeneration))
        return juce::Result::fail (wiringChangedMessage);

    Patch prepared;
    if (const auto check = prepareSuggestedWiring (live.patch, cables, prepared); check.failed())
        return check;

    // Only the cables are taken from the prepared patch. The lambda moves its captured list out,
    // so it can supply them just once.
    applyEdit ([wired = std::move (prepared.cables)] (DocumentState& state) mutable
               { state.patch.cables = std::move (wired); },
               true, 0);
    return juce::Result::ok();
}

juce::Result PatchDocument::applyEmptyRackSuggestion (View view, std::uint64_t documentGeneration)
{
    const juce::ScopedLock sl (lock);
    // Both tests count: a rack with modules refuses the starter patch even at the right
    // generation, and a stale generation refuses it even when the rack is empty.
    if (!live.patch.modules.empty() || !isCurrentGeneration (documentGeneration))
        return juce::Result::fail (starterPatchChangedMessage);

    applyEdit ([starter = makeStarterPatch (hasMainInput), view] (DocumentState& state) mutable
               { takeStarterPatch (state, std::move (starter), view); },
               true, 0);
    return juce::Result::ok();
}
} // namespace tessivane
