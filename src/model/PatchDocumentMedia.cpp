/*
 * Replaces the audio, wavetable or plug-in a module holds and edits the settings that go with a
 * hosted plug-in. Most edits take the lock, look the module up in the live patch and return early
 * if the request does not fit it or would change nothing; the rest is handed to an edit as a
 * lambda that captures values, not the module pointer. Importing a wavetable works differently:
 * the file is read without the lock, then the result goes through a locked install that repeats
 * the checks. An instance token, where one is given, ties a request to the module state it was
 * made for.
 */
#include "model/PatchDocument.h"

#include "catalogue/KindPositions.h"
#include "model/HostedPluginHandle.h"
#include "model/KindRoles.h"
#include "model/ModuleLookup.h"
#include "model/SampleLibrary.h"
#include "model/SampleModules.h"
#include "wavetables/WavetableImport.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// Index into a module's parameters. It has this meaning for wavetable kinds only, so check the
// kind before using it.
constexpr int wavetablePosition = 0;
constexpr float centredPosition = 0.5f;
constexpr int hostCvInputs = positions::host::cvInputs;
constexpr int longestHostParameterId = 1024;

bool isHostBufferSize (int size) noexcept
{
    return size == 16 || size == 32 || size == 64;
}

// The same plug-in loaded again: its parameter ids still mean what they meant.
bool isSamePlugin (const HostedPluginHandle* a, const HostedPluginHandle* b)
{
    // Two empty handles do not count as the same plug-in, so unloading one and loading it again
    // later is treated as a new plug-in.
    return a != nullptr && b != nullptr && a->identity() == b->identity();
}

const juce::String moduleChangedMessage{"The sample module has changed."};
const juce::String notSampleModuleMessage{"Select a module that can load audio files first."};
const juce::String wavetableGoneMessage{"The wavetable module is no longer available."};
} // namespace

juce::String PatchDocument::loadSample (int moduleId, const juce::File& file, std::optional<std::uint64_t> token,
                                        const SampleDecoder& decode)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    // Without a token the load goes to whichever module has this id now. With one, it is refused
    // once the module's token differs. An empty return string means success, so each refusal needs
    // a text.
    if (module == nullptr || (token.has_value() && *token != module->instanceToken))
        return moduleChangedMessage;
    if (!isSampleModuleKind (module->kind))
        return notSampleModuleMessage;

    // Decoded under the lock: the edit has to carry the data, and the module must not change meanwhile.
    std::shared_ptr<SampleData> data;
    const auto message = decode (file, data);
    if (message.isNotEmpty())
        return message;
    // A decoder can report no error and still deliver nothing; without this check the module would
    // get a path with no audio behind it.
    if (data == nullptr)
        return "This file could not be read as audio.";

    const auto reference = toSampleLibraryPath (file, sampleLibraryFolder());
    applyModuleEdit (
        moduleId,
        [reference, data] (Module& target, DocumentState&)
        {
            target.samplePath = reference;
            target.sampleData = data;
            target.instanceToken = 0; // the engine must not go on playing the old audio
        },
        true, 0);
    return {};
}

void PatchDocument::clearSample (int moduleId)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    // A path without data still counts as something to clear, as does data without a path. Only a
    // module with neither is left alone.
    if (module == nullptr || !isSampleModuleKind (module->kind) ||
        (module->samplePath.isEmpty() && module->sampleData == nullptr))
        return;

    applyModuleEdit (
        moduleId,
        [] (Module& target, DocumentState&)
        {
            target.samplePath = {};
            target.sampleData = nullptr;
            target.instanceToken = 0;
        },
        true, 0);
}

void PatchDocument::selectWavetable (int moduleId, WavetableBank bank)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    const auto index = static_cast<int> (bank);
    // The bank is range-checked as an integer because an enum can hold a value outside its named
    // ones. Picking the bank that is already set is still an edit while an imported table is
    // present, since the edit drops that table.
    if (module == nullptr || !isWavetableKind (module->kind) || index < 0 || index >= wavetableBankCount ||
        (module->importedWavetable == nullptr && module->builtInWavetable == bank))
        return;

    applyModuleEdit (
        moduleId,
        [bank] (Module& target, DocumentState&)
        {
            target.builtInWavetable = bank;
            target.importedWavetable = nullptr;
        },
        true, 0);
}

juce::String PatchDocument::importWavetable (int moduleId, juce::InputStream& input, const juce::String& name,
                                             std::uint64_t token)
{
    // The file is read on a copy without the lock, so a large table does not hold up other edits;
    // the module is checked again when the table is installed.
    const auto state = currentState();
    // This pointer refers to the local copy, so it stays usable without the lock, but it says
    // nothing about later changes to the live module.
    const auto* module = findModule (state.patch, moduleId);
    if (module == nullptr || !isWavetableKind (module->kind) || module->instanceToken != token)
        return wavetableGoneMessage;

    std::shared_ptr<const Wavetable> table;
    bool centrePosition = false;
    const auto message = importWavetableFile (input, name, table, WavetableImportMode::automatic, centrePosition);
    if (message.isNotEmpty())
        return message;

    // Passing the original token on lets the install notice a module that was removed or changed
    // while the file was being read.
    if (!setImportedWavetable (moduleId, table, token, centrePosition))
        return wavetableGoneMessage;
    return {};
}

// Returns true when the table is in place afterwards, including when it already was and no edit
// was made; false means the request no longer fits the module.
bool PatchDocument::setImportedWavetable (int moduleId, std::shared_ptr<const Wavetable> table, std::uint64_t token,
                                          bool resetPosition)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    if (module == nullptr || module->instanceToken != token || !isWavetableKind (module->kind) || table == nullptr)
        return false;

    // The same table can still need an edit: with a reset asked for, a position of 0.2 moves to
    // 0.5, while one already at 0.5 does not. The exact comparison works because the reset writes
    // this very constant.
    const bool moves = resetPosition && module->parameters[wavetablePosition] != centredPosition;
    if (module->importedWavetable == table && !moves)
        return true;

    applyModuleEdit (
        moduleId,
        [table, resetPosition] (Module& target, DocumentState&)
        {
            target.importedWavetable = table;
            // A single wave spread into three frames plays its own shape in the middle frame.
            if (resetPosition)
                target.parameters[wavetablePosition] = centredPosition;
        },
        true, 0);
    return true;
}

void PatchDocument::setHostedPlugin (int moduleId, std::shared_ptr<HostedPluginHandle> plugin,
                                     std::optional<std::uint64_t> token)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId, kinds::host);
    // Handles are compared by pointer here, so a second handle for the same plug-in still replaces
    // the first.
    if (module == nullptr || (token.has_value() && *token != module->instanceToken) || module->hostedPlugin == plugin)
        return;

    // Worked out before the edit, while the old handle is still there to compare. Assignments are
    // keyed by parameter id, and those ids could mean something else in another plug-in. Passing
    // null clears them too.
    const bool keepAssignments = isSamePlugin (module->hostedPlugin.get(), plugin.get());
    applyModuleEdit (
        moduleId,
        [plugin, keepAssignments] (Module& target, DocumentState&)
        {
            if (!keepAssignments)
                target.hostCvAssignments.clear();
            target.hostedPlugin = plugin;
        },
        true, 0);
}

bool PatchDocument::takeHostedPluginStateChanges()
{
    const juce::ScopedLock sl (lock);
    bool changed = false;
    for (const auto& module : live.patch.modules)
        if (module.hostedPlugin != nullptr && module.hostedPlugin->takeStateChanged())
            changed = true; // every flag is taken, not only the first
    return changed;
}

bool PatchDocument::holdsHostedPlugins() const
{
    const juce::ScopedLock sl (lock);
    return std::any_of (live.patch.modules.begin(), live.patch.modules.end(),
                        [] (const Module& module) { return module.hostedPlugin != nullptr; });
}

// Only plug-ins now in the patch are counted, so the sum can fall when one is removed. Compare it
// for difference, not for growth.
std::uint64_t PatchDocument::sumHostedPluginChangeCounts() const
{
    const juce::ScopedLock sl (lock);
    std::uint64_t sum = 0;
    for (const auto& module : live.patch.modules)
        if (module.hostedPlugin != nullptr)
            sum += module.hostedPlugin->stateChangeCount();
    return sum;
}

void PatchDocument::setHostCvAssignment (int moduleId, const HostedPluginHandle& plugin,
                                         const juce::String& parameterId, std::optional<HostCvAssignment> assignment)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId, kinds::host);
    // The caller's handle must be the very one the module holds, so a request made for a plug-in
    // that has since been replaced does nothing. An id of exactly 1024 characters is still
    // accepted.
    if (module == nullptr || module->hostedPlugin.get() != &plugin || parameterId.isEmpty() ||
        parameterId.length() > longestHostParameterId)
        return;

    const auto existing = module->hostCvAssignments.find (parameterId);
    const bool hasEntry = existing != module->hostCvAssignments.end();

    if (assignment.has_value())
    {
        // Setting needs a known parameter, an input from 0 to hostCvInputs - 1 and a real change.
        // Removing asks only for an existing entry, so an assignment can be erased even if the
        // plug-in no longer has that parameter.
        if (assignment->input < 0 || assignment->input >= hostCvInputs || !plugin.hasParameter (parameterId) ||
            (hasEntry && existing->second == *assignment))
            return;
    }
    else if (!hasEntry)
    {
        return;
    }

    applyModuleEdit (
        moduleId,
        [parameterId, assignment] (Module& target, DocumentState&)
        {
            if (assignment.has_value())
                target.hostCvAssignments[parameterId] = *assignment;
            else
                target.hostCvAssignments.erase (parameterId);
        },
        true, 0);
}

void PatchDocument::setHostBufferSize (int moduleId, int size)
{
    // The predicate carries both conditions: the module must be a host and the size one of the
    // three listed, so 48 is refused.
    setModuleField (
        moduleId, &Module::hostBufferSize, size,
        [size] (Kind kind) { return kind == kinds::host && isHostBufferSize (size); }, true);
}

void PatchDocument::setHostLatencyCompensation (bool enabled)
{
    const juce::ScopedLock sl (lock);
    if (live.patch.hostLatencyCompensation == enabled)
        return;

    applyEdit ([enabled] (DocumentState& state) { state.patch.hostLatencyCompensation = enabled; }, true, 0);
}
} // namespace tessivane
