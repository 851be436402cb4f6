/*
 * Records the document generation and the instance tokens of a set of modules when an action is
 * bound, and compares both with the live document each time the guard is called.
 */
#include "ui/canvas/ModuleActionGuard.h"

#include "model/ModuleLookup.h"
#include "ui/canvas/PatchCanvas.h"

namespace tessivane
{
ModuleActionGuard PatchCanvas::bindModuleAction (const std::vector<int>& moduleIds, const Patch& patch)
{
    return {*this, document, moduleIds, patch};
}

ModuleActionGuard::ModuleActionGuard (PatchCanvas& owner, const PatchDocument& patchDocument,
                                      const std::vector<int>& moduleIds, const Patch& patch)
    : canvas (&owner)
    , document (&patchDocument)
    , generation (patchDocument.generation.load())
{
    modules.reserve (moduleIds.size());
    for (const int id : moduleIds)
    {
        const auto* module = findModule (patch, id);
        modules.emplace_back (id, module != nullptr ? module->instanceToken : 0);
    }
}

PatchCanvas* ModuleActionGuard::operator()() const
{
    auto* live = canvas.getComponent();
    // The null test has to come first: the short circuit keeps a dead canvas's document from being
    // read.
    if (live == nullptr || document->generation.load() != generation)
        return nullptr;
    // With no ids bound, the canvas and generation tests alone decide.
    for (const auto& [id, token] : modules)
    {
        const auto current = document->moduleInstanceToken (id);
        if (!current.has_value() || *current != token)
            return nullptr;
    }
    // The downcast holds because the constructor accepts only a PatchCanvas.
    return static_cast<PatchCanvas*> (live);
}
} // namespace tessivane
