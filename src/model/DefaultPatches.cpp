/*
 * Builds ready-made patches from lists of placed modules and cables. Each builder adds its modules
 * first, through makeCatalogueModule so that they carry their kind's default parameters, then
 * adjusts single modules by id and lists the cables. The ids are written out by hand and shared by
 * the placements, the cables and the macro targets, so renumbering a module means changing it in
 * all of them.
 */
#include "model/DefaultPatches.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"

namespace tessivane
{
namespace
{
struct Placement
{
    std::int32_t id;
    Kind kind;
    float x;
    float y;
};

Cable cable (std::int32_t fromModule, std::int32_t fromPort, std::int32_t toModule, std::int32_t toPort)
{
    // The flag in each endpoint tells the two ends apart: true for the output the cable leaves,
    // false for the input it enters.
    return {{fromModule, fromPort, true}, {toModule, toPort, false}, false};
}

void addModules (Patch& patch, std::initializer_list<Placement> placements)
{
    for (const auto& placement : placements)
        patch.modules.push_back (makeCatalogueModule (placement.id, placement.kind, placement.x, placement.y));
}

// Expects an id that was added before. For an unknown id a debug build asserts and the first
// module is returned, so the patch must hold at least one module.
Module& moduleWithId (Patch& patch, std::int32_t id)
{
    for (auto& module : patch.modules)
        if (module.id == id)
            return module;
    jassertfalse;
    return patch.modules.front();
}

// A macro with one full-range target on a parameter, at the given position.
Macro singleTargetMacro (std::int32_t moduleId, std::int32_t parameter, float value)
{
    MacroTarget target;
    target.module = moduleId;
    target.parameter = parameter;
    Macro macro;
    macro.targets.push_back (target);
    macro.value = value;
    return macro;
}
} // namespace

Module makeCatalogueModule (std::int32_t id, Kind kind, float x, float y)
{
    Module module;
    module.id = id;
    module.kind = kind;
    module.x = x;
    module.y = y;
    const auto& parameters = findModuleDefinition (kind, 0, false).parameters;
    // Stops at the shorter of the two lists. Slots beyond the kind's own parameters keep the value
    // a new Module gives them.
    for (size_t index = 0; index < parameters.size() && index < module.parameters.size(); ++index)
        module.parameters[index] = parameters[index].defaultValue;
    return module;
}

void makeDefaultPatch (Patch& patch)
{
    // Clears everything the caller's patch held, macros and cables included, not just the modules.
    patch = Patch{};
    addModules (patch, {{1, kinds::audioInput, 0.0f, 0.0f}, {2, kinds::audioOutput, 416.0f, 0.0f}});
    // The standalone's Audio Output starts quieter; a pass-through must be unity gain in both.
    moduleWithId (patch, 2).parameters[positions::audio_output::parameter::level] = 0.0f;
    patch.cables = {cable (1, 0, 2, 0), cable (1, 1, 2, 1)};
}

Patch makeDefaultPatch()
{
    Patch patch;
    makeDefaultPatch (patch);
    return patch;
}

Patch makeInstrumentPatch()
{
    Patch patch;
    addModules (patch, {{1, kinds::midiIn, 0.0f, 0.0f},
                        {2, kinds::oscillator, 416.0f, 0.0f},
                        {3, kinds::multimodeFilter, 832.0f, 0.0f},
                        {4, kinds::vca, 1248.0f, 0.0f},
                        {5, kinds::lfo, 0.0f, 560.0f},
                        {6, kinds::adsrEnvelope, 432.0f, 560.0f},
                        {7, kinds::tapeEcho, 960.0f, 560.0f},
                        {8, kinds::audioOutput, 1456.0f, 560.0f}});
    // The echo's single output 0 feeds both inputs of the Audio Output, while the envelope and the
    // LFO go to input 1 of the VCA and the filter.
    patch.cables = {cable (1, 0, 2, 0), cable (1, 1, 6, 0), cable (2, 0, 3, 0), cable (3, 0, 4, 0), cable (6, 0, 4, 1),
                    cable (5, 0, 3, 1), cable (4, 0, 7, 0), cable (7, 0, 8, 0), cable (7, 0, 8, 1)};

    // Cutoff, resonance and echo mix, each starting where its parameter's default already is.
    const auto& filterParameters = findModuleDefinition (kinds::multimodeFilter, 0, false).parameters;
    // A macro's value is a normalised position, so 2400 has to be converted through the range of
    // the filter's first parameter. A definition without parameters gives 0 instead of reading an
    // empty list.
    const auto cutoffPosition = filterParameters.empty() ? 0.0f : filterParameters.front().toNormalisedValue (2400.0f);
    patch.macros[0] = singleTargetMacro (3, positions::multimode_filter::parameter::cutoff, cutoffPosition);
    patch.macros[1] = singleTargetMacro (3, positions::multimode_filter::parameter::resonance, 0.28f);
    patch.macros[2] = singleTargetMacro (7, positions::tape_echo::parameter::mix, 0.25f);
    // Has to follow the macro assignments: slots 0 to 2 now have a target each, so the search can
    // return 3 at the earliest.
    patch.initialEmptyMacro = firstEmptyMacroSlot (patch);
    return patch;
}

Patch makeStarterPatch (bool useDefault)
{
    if (useDefault)
        return makeDefaultPatch();

    Patch patch;
    addModules (patch, {{1, kinds::midiIn, 0.0f, 192.0f},
                        {2, kinds::oscillator, 384.0f, 0.0f},
                        {3, kinds::adsrEnvelope, 128.0f, 640.0f},
                        {4, kinds::vca, 800.0f, 128.0f},
                        {5, kinds::audioOutput, 1168.0f, 192.0f}});
    moduleWithId (patch, 1).voiceMode = VoiceMode::mono;
    // This refers to data inside the patch's module list, so add no modules while it is in use.
    auto& envelope = moduleWithId (patch, 3).parameters;
    using namespace positions::adsr;
    envelope[parameter::attack] = 0.01f;
    envelope[parameter::decay] = 0.24f;
    envelope[parameter::sustain] = 0.7f;
    envelope[parameter::release] = 0.22f;
    patch.cables = {cable (1, 0, 2, 0), cable (1, 1, 3, 0), cable (2, 0, 4, 0),
                    cable (3, 0, 4, 1), cable (4, 0, 5, 0), cable (4, 1, 5, 1)};
    return patch;
}

// A slot without targets still counts as taken when it has a name, a MIDI controller number of 0
// or more, or a performance placement.
std::int32_t firstEmptyMacroSlot (const Patch& patch)
{
    for (int slot = 0; slot < macroSlotCount; ++slot)
    {
        const auto& macro = patch.macros[(size_t)slot];
        if (macro.targets.empty() && macro.name.isEmpty() && patch.macroMidiCC[(size_t)slot] < 0 &&
            !patch.performancePlacement[(size_t)slot].has_value())
            return slot;
    }
    return -1;
}
} // namespace tessivane
