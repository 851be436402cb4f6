#pragma once

#include "catalogue/ModuleDefinition.h"
#include "model/DocumentState.h"
#include "model/Patch.h"
#include "model/PatchLimits.h"
#include "patchfile/DocumentAllowance.h"
#include "patchfile/SnapshotElements.h"
#include "patchfile/WavetableAssetTables.h"

#include <algorithm>
#include <cstdint>

namespace tessivane
{
// The most elements the framework's parser can make from a document that the patch reader accepts,
// counted as the strict scan counts them (start tags, CDATA sections and runs of text). The untrusted-XML
// door refuses anything larger before it is parsed. docs/DECISIONS.md tells the derivation.
namespace patchxmlbound
{
// GRAPH (or an older SNAPSHOT holding a graph): itself; ScalaTuning with Scl and Kbm and their texts;
// per module its MODULE and at most four children (a Host's HOSTED_PLUGIN with PLUGIN, STATE and the
// state's text; an external module's EXTERNAL with STATE and its text; an Advanced LFO's LFO); groups
// and their members (at most one group per module and one membership per module); cables; performance
// elements; macros.
inline constexpr int tuningElements = 5;
inline constexpr int mostChildrenPerModule = 4;
inline constexpr int perGraph = 1 + tuningElements + maxModulesPerPatch * (1 + mostChildrenPerModule) +
                                2 * maxModulesPerPatch + maxCablesPerPatch + maxPerformanceElements + macroSlotCount;

// A PARAMETER_SNAPSHOT: itself, one MODULE_PARAMETERS per module, one MACRO_POSITION per macro slot.
inline constexpr int perParameterSnapshot = 1 + maximumSnapshotModules + macroSlotCount;
inline constexpr int perSnapshotSlot = std::max (perGraph, perParameterSnapshot);

// WAVETABLE assets with their Base64 texts.
inline constexpr int wavetableAssets = 2 * maximumWavetableAssetId;

// What the document's allowance lets every graph together add: a TARGET and an ALTERNATE_RATE_VALUES
// per target, one element per value-list entry, external sockets and values, hosted edits and CVs.
inline constexpr int shared = 2 * documentMacroTargets + documentValueListEntries + documentExternalModuleRecords +
                              documentHostedParameterEdits + documentHostCvAssignments;

// The root, and a few elements that callers such as saved groups may wrap around it.
inline constexpr int rootAndWrapping = 1 + 16;
} // namespace patchxmlbound

inline constexpr int maximumPatchXmlElements = patchxmlbound::rootAndWrapping + patchxmlbound::perGraph +
                                               snapshotSlotsPerDocument * patchxmlbound::perSnapshotSlot +
                                               patchxmlbound::wavetableAssets + patchxmlbound::shared;
static_assert (maximumPatchXmlElements == 170967, "docs/DECISIONS.md gives this figure; keep the two together");

// The most attributes such a document holds. Only a module (MODULE in a graph, MODULE_PARAMETERS in a
// snapshot) carries many: per stored parameter its value, lock and MIDI CC, besides a few dozen of its
// own. Every other element carries a handful. Counted generously, since only a document built to
// exhaust the parser's memory comes near it.
namespace patchxmlbound
{
inline constexpr int moduleOwnAttributes = 64;
inline constexpr int attributesPerModule = 3 * maxParametersPerModule + moduleOwnAttributes;
inline constexpr int moduleRecords = (1 + snapshotSlotsPerDocument) * maxModulesPerPatch;
inline constexpr int attributesPerOtherElement = 16;
} // namespace patchxmlbound

inline constexpr std::int64_t maximumPatchXmlAttributes =
    (std::int64_t)patchxmlbound::moduleRecords * patchxmlbound::attributesPerModule +
    (std::int64_t)maximumPatchXmlElements * patchxmlbound::attributesPerOtherElement;
static_assert (maximumPatchXmlAttributes == 5664112, "docs/DECISIONS.md gives this figure; keep the two together");
} // namespace tessivane
