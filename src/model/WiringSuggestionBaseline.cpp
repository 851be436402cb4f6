/*
 * Keeps a copy of a patch's cables and of each module's id, kind, position and bypass state, and
 * later tells whether a patch still equals that copy.
 */
#include "model/DocumentState.h"

namespace tessivane
{
WiringSuggestionBaseline::WiringSuggestionBaseline (const Patch& patch)
    : cables (patch.cables)
{
    modules.reserve (patch.modules.size());
    for (const auto& module : patch.modules)
        modules.push_back ({module.id, module.kind, module.x, module.y, module.bypassed});
}

bool WiringSuggestionBaseline::matches (const Patch& patch) const
{
    // The size check also keeps the indexed loop below within patch.modules. Modules are compared
    // by position in the list, so the same modules in another order do not match.
    if (patch.cables != cables || patch.modules.size() != modules.size())
        return false;

    for (size_t i = 0; i < modules.size(); ++i)
    {
        const auto& entry = modules[i];
        const auto& module = patch.modules[i];
        if (module.id != entry.id || module.kind != entry.kind || module.x != entry.x || module.y != entry.y ||
            module.bypassed != entry.bypassed)
            return false;
    }
    return true;
}
} // namespace tessivane
