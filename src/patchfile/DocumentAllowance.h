#pragma once

#include "catalogue/ModuleDefinition.h"
#include "model/PatchLimits.h"

namespace tessivane
{
// Records that repeat inside repeated elements, and so could multiply a document's size without end,
// are counted over the whole document: the patch and every whole-graph snapshot of an older file
// together. Each allowance is what one patch can put to use: one macro target, one value-list entry and
// one external socket or value per parameter slot of its modules, and one plug-in's worth of hosted
// parameter edits and CV assignments. The bound on a document's elements is derived from them
// (PatchXmlElementBound.h).
inline constexpr int documentMacroTargets = maxModulesPerPatch * maxParametersPerModule;
inline constexpr int documentValueListEntries = maxModulesPerPatch * maxParametersPerModule;
inline constexpr int documentExternalModuleRecords = maxModulesPerPatch * maxParametersPerModule;
inline constexpr int documentHostedParameterEdits = 16384;
inline constexpr int documentHostCvAssignments = 1024;

// What is left of each allowance while one document is read.
struct DocumentAllowance
{
    int macroTargets = documentMacroTargets;
    int valueListEntries = documentValueListEntries;
    int externalModuleRecords = documentExternalModuleRecords;
    int hostedParameterEdits = documentHostedParameterEdits;
    int hostCvAssignments = documentHostCvAssignments;
};

// Takes `count` from `remaining`; false, taking nothing, when fewer are left.
inline bool takeFromAllowance (int& remaining, int count) noexcept
{
    if (count < 0 || count > remaining)
        return false;
    remaining -= count;
    return true;
}
} // namespace tessivane
