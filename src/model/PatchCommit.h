#pragma once

#include "model/PatchDocument.h"
#include "model/PatchValidation.h"

namespace tessivane
{
// The message of the patch rules for a prepared patch; empty when it may be committed.
inline juce::String patchRuleViolation (const Patch& patch)
{
    bool needsDelay = false;
    return validatePatch (patch, needsDelay);
}

// Installs a patch prepared and proven on a copy of the live one as one structural edit without a
// merge key. Call with the document lock held, so nothing changed since the copy was taken.
inline void commitPreparedPatch (PatchDocument& document, Patch prepared)
{
    document.applyEdit (
        [patch = std::move (prepared)] (DocumentState& state) mutable { state.patch = std::move (patch); }, true, 0);
}
} // namespace tessivane
