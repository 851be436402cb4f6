/*
 * Checks each module of a patch for a unique id, a unique snapshot key and settings within their
 * limits, returning the first failure as a message or an empty string when all is well.
 * validateModules walks the modules in order; the ModuleIndex it is given settles repeated ids,
 * and a SnapshotKeyIndex built once up front settles repeated keys. checkModuleSettings then
 * applies the rules that concern one module alone, from those common to all kinds down to
 * checkKindSettings, which branches by kind.
 */
#include "model/ExternalModuleState.h"
#include "model/GroupGeometry.h"
#include "model/KindRoles.h"
#include "model/ValidationSteps.h"

#include <algorithm>
#include <cmath>

namespace tessivane::validation
{
namespace
{
// The largest extra input count of the sized kinds, or -1 for kinds without inputs to add.
int maxExtraInputs (Kind kind)
{
    // The kinds that add inputs, each up to its own largest count.
    switch (kind)
    {
        case kinds::mixer:
        case kinds::advancedMixer:
        case kinds::cvMixer:
        case kinds::stereoMixer:
        case kinds::stereoAdvancedMixer:
            return 6;
        case kinds::passiveMixer:
            return 14;
        case kinds::sequentialSwitch:
            return 12;
        default:
            return -1;
    }
}

bool isValidPosition (const Module& module)
{
    return isInRange (module.x, -modulePositionLimit, modulePositionLimit) &&
           isInRange (module.y, -modulePositionLimit, modulePositionLimit);
}

// The mode must be one of the three values 0 to 2, and a kind that isOncePerPatchKind names cannot
// be polyphonic.
bool isValidVoiceMode (const Module& module)
{
    const auto mode = (int)module.voiceMode;
    if (mode < 0 || mode > 2)
        return false;
    return !(module.voiceMode == VoiceMode::polyphonic && isOncePerPatchKind (module.kind));
}

// External state and the external kind go together: an external module needs valid state, and any
// other kind must have none. The null test comes first because the next call dereferences the
// pointer.
bool hasValidExternalState (const Module& module)
{
    if (module.kind == kinds::external)
        return module.externalState != nullptr && isValidExternalModule (*module.externalState);
    return module.externalState == nullptr;
}

juce::String checkSize (const Module& module)
{
    // Only the Gate Buttons count their buttons.
    if (module.kind == kinds::gateButtons && (module.buttons < 1 || module.buttons > 8))
        return "Invalid gate button count.";

    const int limit = maxExtraInputs (module.kind);
    // A limit of -1 skips the test, so extraInputs is not looked at for kinds that cannot add
    // inputs. For a mixer the limit is 6, so 0 to 6 pass and 7 fails.
    if (limit >= 0 && (module.extraInputs < 0 || module.extraInputs > limit))
        return "Invalid module input count.";
    return {};
}

juce::String checkParameters (const Module& module)
{
    const auto& parameters = definitionOf (module).parameters;
    // The smaller count keeps p inside both the definition's list and the module's own arrays.
    // Slots beyond the definition's parameters are not checked.
    const auto count = std::min (parameters.size(), (size_t)maxParametersPerModule);

    // Every value is checked before any controller number, so a bad value is what gets reported.
    for (size_t p = 0; p < count; ++p)
        if (!isInRange (module.parameters[p], parameters[p].minimum, parameters[p].maximum))
            return "Invalid module parameter.";

    for (size_t p = 0; p < count; ++p)
        if (module.cc[p] < -1 || module.cc[p] > 127)
            return "Invalid MIDI CC mapping.";
    return {};
}

juce::String checkHost (const Module& module)
{
    if (!isInRange (module.hostWidth, 704.0f, 1600.0f) || !isInRange (module.hostHeight, 250.0f, 1200.0f))
        return "Invalid Host size.";
    if (module.hostBufferSize != 16 && module.hostBufferSize != 32 && module.hostBufferSize != 64)
        return "Invalid Host buffer size.";
    // Assignments without a plugin are refused as a whole, before their contents are looked at.
    if (!module.hostCvAssignments.empty() && module.hostedPlugin == nullptr)
        return "Host CV assignments require a plugin.";

    constexpr int parameterIdLimit = 1024;
    // Ids must be non-empty and no longer than the limit, and the input is zero-based, so eight
    // inputs from 0 to 7 can be assigned.
    for (const auto& [parameterId, assignment] : module.hostCvAssignments)
        if (parameterId.isEmpty() || parameterId.length() > parameterIdLimit || assignment.input < 0 ||
            assignment.input > 7)
            return "Invalid Host CV assignment.";
    return {};
}

juce::String checkText (const Module& module)
{
    constexpr int notesLimit = 8192;
    if (module.notes.length() > notesLimit)
        return "Text module notes are too long.";
    if (!isInRange (module.textWidth, 192.0f, 1600.0f) || !isInRange (module.textHeight, 112.0f, 1200.0f))
        return "Invalid Text module size.";
    if (module.notesFontSize < 10 || module.notesFontSize > 48)
        return "Invalid Text module font size.";
    return {};
}

juce::String checkAdvancedLfo (const Module& module)
{
    // Together these tests give 0 <= lfoStart < lfoEnd <= lfoPointCount - 1, so both ends are
    // usable point indices and the loop spans at least two points; a start and end both at 3 fail.
    // For the preset, -1 is accepted as well as 0 to 6.
    if (module.lfoStart < 0 || module.lfoEnd > lfoPointCount - 1 || module.lfoStart >= module.lfoEnd ||
        module.lfoPreset < -1 || module.lfoPreset > 6)
        return "Invalid LFO loop or waveform.";

    if (!std::all_of (module.lfoPoints.begin(), module.lfoPoints.end(),
                      [] (float point) { return isInRange (point, -1.0f, 1.0f); }))
        return "Invalid LFO point.";
    return {};
}

juce::String checkKindSettings (const Module& module)
{
    // Each case checks one kind's own stored settings beyond its parameters.
    switch (module.kind)
    {
        case kinds::host:
            return checkHost (module);

        case kinds::wavetableOscillator:
        case kinds::wavetableFilter:
        {
            // The enum is compared as a number so that a stored value outside the 18 banks, 0 to
            // 17, is caught.
            const auto bank = (int)module.builtInWavetable;
            return bank >= 0 && bank <= 17 ? juce::String() : juce::String ("Invalid built-in wavetable.");
        }

        case kinds::text:
            return checkText (module);

        case kinds::bouncePad:
            return isInRange (module.padSize, 196.0f, 772.0f) ? juce::String()
                                                              : juce::String ("Invalid Bounce Pad size.");

        case kinds::cvShaper:
            return isInRange (module.shaperWidth, 320.0f, 1024.0f) && isInRange (module.shaperHeight, 400.0f, 1024.0f)
                       ? juce::String()
                       : juce::String ("Invalid CV Shaper size.");

        case kinds::multimodeFilter:
            for (const auto& row : module.formants)
                for (const float frequency : row)
                    if (!isInRange (frequency, 20.0f, 20000.0f))
                        return "Invalid formant frequency.";
            return {};

        case kinds::advancedLfo:
            return checkAdvancedLfo (module);

        default:
            return {};
    }
}

// The rules of one module that need no other module.
juce::String checkModuleSettings (const Module& module)
{
    // The order decides which message a module with several faults gets. External data is also
    // confirmed before checkParameters asks for the module's definition.
    if (!isValidPosition (module))
        return "Invalid module position.";
    if (!isValidVoiceMode (module))
        return "Invalid module voice mode.";
    if (!hasValidExternalState (module))
        return "Invalid external module data.";
    if (auto message = checkSize (module); message.isNotEmpty())
        return message;
    if (auto message = checkParameters (module); message.isNotEmpty())
        return message;
    return checkKindSettings (module);
}

// Non-zero snapshot keys sorted with their module positions, so that each module can ask whether an
// earlier module holds its key without comparing it with every other.
class SnapshotKeyIndex
{
public:
    // The entries point at the keys inside the given vector, so it must outlive this index and
    // must not be resized or reordered meanwhile.
    explicit SnapshotKeyIndex (const std::vector<Module>& modules)
    {
        // The second bound keeps both the fixed entries array and the keyed bits from being
        // overrun.
        for (size_t m = 0; m < modules.size() && m < (size_t)maxModulesPerPatch; ++m)
            if (!modules[m].snapshotKey.isNull())
            {
                entries[(size_t)count++] = {&modules[m].snapshotKey, (int)m};
                keyed.set (m);
            }
        std::sort (entries.begin(), entries.begin() + count, isBefore);
    }

    // Whether an earlier module holds the key of the module at this position (zero keys never count).
    bool isRepeatedAt (const std::vector<Module>& modules, size_t position) const
    {
        // This test also guarantees that the search below finds an entry, so its result can be
        // dereferenced without comparing it with the end. The position must be below
        // maxModulesPerPatch.
        if (!keyed[position])
            return false;
        // Position -1 sorts before every real one, so the search lands on the earliest holder of
        // the key. With the same key at positions 2 and 5 it finds 2: the module at 2 is not a
        // repeat, the module at 5 is.
        const auto first = std::lower_bound (entries.begin(), entries.begin() + count,
                                             Entry{&modules[position].snapshotKey, -1}, isBefore);
        return first->second != (int)position;
    }

private:
    using Entry = std::pair<const juce::Uuid*, int>;

    // Orders by key, then by position. The second part matters: without it, equal keys could end
    // up in any order and the first one found need not be the earliest module.
    static bool isBefore (const Entry& a, const Entry& b)
    {
        return *a.first < *b.first || (*a.first == *b.first && a.second < b.second);
    }

    // Only the first count entries are filled and sorted; the rest hold null pointers and must
    // stay out of the sort and the search.
    std::array<Entry, maxModulesPerPatch> entries{};
    int count = 0;
    // Indexed by module position, unlike entries, which are in key order.
    std::bitset<maxModulesPerPatch> keyed;
};
} // namespace

juce::String validateModules (const std::vector<Module>& modules, const ModuleIndex& index)
{
    const SnapshotKeyIndex snapshotKeys (modules);

    for (size_t m = 0; m < modules.size() && m < (size_t)maxModulesPerPatch; ++m)
    {
        const auto& module = modules[m];
        // The index answers the first module with an id: any other answer means an earlier module has it.
        if (module.id < 1 || module.id > maxObjectId || index.positionOf (module.id) != (int)m)
            return "Invalid or repeated module ID.";
        // Modules with a null key skip this rule, so many of them can stand in one patch.
        if (snapshotKeys.isRepeatedAt (modules, m))
            return "Repeated snapshot module identity.";
        if (auto message = checkModuleSettings (module); message.isNotEmpty())
            return message;
    }
    return {};
}
} // namespace tessivane::validation
