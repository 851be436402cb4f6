/*
 * Builds a factory patch step by step and turns it into a finished document state. The add, set
 * and connect calls fill the patch at once and throw on an unknown name, while macros and
 * snapshots are only noted down, because they need the complete patch. finish() validates the
 * patch, fits the view, then applies macros, tuning and snapshots in that order through a
 * PatchDocument. Modules must therefore be added before anything refers to their ids.
 */
#include "factorybank/PatchBuilder.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/PatchDocument.h"
#include "model/PatchValidation.h"
#include "model/SocketLookup.h"

#include <juce_cryptography/juce_cryptography.h>

#include <algorithm>
#include <stdexcept>

namespace tessivane::factory
{
namespace
{
// Room between panels, so cables and titles stay readable.
constexpr float columnGap = 64.0f;
constexpr float rowGap = 96.0f;

// The canvas a preset is first seen in, in the editor at its default size (1320 x 750), with the band its
// floating toolbox covers at the top; the view is fitted below the band as the canvas's fit does it.
constexpr float viewWidth = 1102.0f;
constexpr float viewHeight = 702.0f;
constexpr float toolboxBand = 52.0f;
// Subtracted once from the width and once from the height, so it leaves 32 on each side of the
// patch.
constexpr float viewMargin = 64.0f;

// A key of its own for every module of every factory patch, the same in every build, so that
// snapshots find their modules and the files do not change when nothing in them did.
juce::Uuid snapshotKeyFor (const juce::String& presetName, int moduleId)
{
    // The id makes the text differ between modules of one preset. Renaming a preset or changing
    // the order of its add() calls gives other keys.
    const auto text = presetName + "/" + juce::String (moduleId);
    const juce::MD5 digest (text.toRawUTF8(), text.getNumBytesAsUTF8());
    return juce::Uuid (digest.getChecksumDataArray());
}
} // namespace

PatchBuilder::PatchBuilder (juce::String name)
    : presetName (std::move (name))
{
}

void PatchBuilder::fail (const juce::String& problem) const
{
    throw std::invalid_argument ((presetName + ": " + problem).toStdString());
}

void PatchBuilder::newRow()
{
    rowX = 0.0f;
    // rowBottom is the lowest edge of everything placed so far, so a tall panel in an earlier row
    // cannot reach into the new one.
    rowY = rowBottom + rowGap;
}

void PatchBuilder::place (Module& placed)
{
    placed.x = rowX;
    placed.y = rowY;
    const auto box = moduleBox (placed);
    rowX += box.getWidth() + columnGap;
    rowBottom = std::max (rowBottom, box.getBottom());
}

// Settings are applied last, after the module is in the patch, because set() finds it by id. They
// override the defaults.
int PatchBuilder::add (Kind kind, Settings settings, int size)
{
    auto added = makeCatalogueModule (nextId++, kind, 0.0f, 0.0f);
    if (size > 0)
    {
        // "size" counts the inputs in total, and the part the kind has anyway is taken off: a size
        // of 6 gives 2 extra inputs on a sequential switch and 4 on other kinds.
        added.extraInputs = size - (kind == kinds::sequentialSwitch ? 4 : 2);
        const auto& parameters = definitionOf (added).parameters;
        for (size_t index = 0; index < parameters.size() && index < added.parameters.size(); ++index)
            added.parameters[index] = parameters[index].defaultValue;
    }
    added.snapshotKey = snapshotKeyFor (presetName, added.id);
    place (added);
    built.patch.modules.push_back (added);
    for (const auto& setting : settings)
        set (added.id, setting.id, setting.value);
    return added.id;
}

int PatchBuilder::addNotes (const juce::String& notes)
{
    const auto id = add (kinds::text);
    module (id).notes = notes;
    return id;
}

// The reference points into the patch's module list, and a later add() can move that list, so use
// it at once and keep the id instead.
Module& PatchBuilder::module (int moduleId)
{
    if (auto* found = findModule (built.patch, moduleId))
        return *found;
    fail ("no module " + juce::String (moduleId));
}

int PatchBuilder::parameterIndex (const Module& target, const juce::String& parameterId) const
{
    const auto& parameters = definitionOf (target).parameters;
    for (size_t index = 0; index < parameters.size(); ++index)
        if (parameters[index].id == parameterId)
            return (int)index;
    fail (definitionOf (target).name + " has no parameter \"" + parameterId + "\"");
}

int PatchBuilder::socketIndex (const Module& target, const char* name, bool output) const
{
    const auto& definition = definitionOf (target);
    const auto& sockets = output ? definition.outputs : definition.inputs;
    for (size_t index = 0; index < sockets.size(); ++index)
        if (sockets[index].name == name)
            return (int)index;
    fail (definition.name + " has no " + (output ? "output" : "input") + " \"" + name + "\"");
}

void PatchBuilder::set (int moduleId, const juce::String& parameterId, float value)
{
    auto& target = module (moduleId);
    const auto index = parameterIndex (target, parameterId);
    const auto& parameter = definitionOf (target).parameters[(size_t)index];
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
    if (!(value >= parameter.minimum && value <= parameter.maximum))
        fail (definitionOf (target).name + " \"" + parameterId + "\" " + juce::String (value) + " is outside " +
              juce::String (parameter.minimum) + " to " + juce::String (parameter.maximum));
    target.parameters[(size_t)index] = value;
}

void PatchBuilder::setVoiceMode (int moduleId, VoiceMode mode)
{
    module (moduleId).voiceMode = mode;
}

void PatchBuilder::connect (int fromModule, const char* output, int toModule, const char* input)
{
    // Socket names are resolved to positions here, so a misspelt one throws at this call. Whether
    // the cable itself is allowed is left to validatePatch() in finish().
    const auto fromPort = socketIndex (module (fromModule), output, true);
    const auto toPort = socketIndex (module (toModule), input, false);
    built.patch.cables.push_back ({{fromModule, fromPort, true}, {toModule, toPort, false}, false});
}

void PatchBuilder::connectStereo (int fromModule, int toModule)
{
    connect (fromModule, "L", toModule, "L");
    connect (fromModule, "R", toModule, "R");
}

void PatchBuilder::addMacro (const juce::String& name, std::initializer_list<MacroTarget> targets)
{
    // The index is discarded: the lookup is there to throw on an unknown module or parameter now,
    // and it lets finish() use the found module without a null check.
    for (const auto& target : targets)
        parameterIndex (module (target.module), target.parameterId);
    macros.push_back ({name, targets});
}

void PatchBuilder::addSnapshot (const juce::String& name, std::initializer_list<Change> changes)
{
    for (const auto& change : changes)
        parameterIndex (module (change.module), change.parameterId);
    snapshots.push_back ({name, changes});
}

void fitFirstView (DocumentState& state)
{
    juce::Rectangle<float> bounds;
    for (const auto& placed : state.patch.modules)
        bounds = bounds.isEmpty() ? moduleBox (placed) : bounds.getUnion (moduleBox (placed));
    if (bounds.isEmpty())
        return;
    const auto roomHeight = viewHeight - toolboxBand;
    // The tighter direction decides, and a small patch is never enlarged beyond 1. For a patch of
    // 2000 by 600 the width gives 1038 / 2000 = 0.519 and the height 586 / 600 = 0.977, so the
    // zoom is 0.519.
    state.zoom = std::min (
        1.0f, std::min ((viewWidth - viewMargin) / bounds.getWidth(), (roomHeight - viewMargin) / bounds.getHeight()));
    // Puts the centre of the patch at the middle of the canvas, 551 across and, below the toolbox
    // band, 52 + 325 = 377 down.
    state.panX = viewWidth / 2.0f - state.zoom * bounds.getCentreX();
    state.panY = toolboxBand + roomHeight / 2.0f - state.zoom * bounds.getCentreY();
}

// Changes every audio output in the patch and leaves a patch without one as it is.
void setOutputLevel (DocumentState& state, float decibels)
{
    for (auto& module : state.patch.modules)
        if (module.kind == kinds::audioOutput)
            module.parameters[(size_t)positions::audio_output::parameter::level] = decibels;
}

DocumentState PatchBuilder::finish() const
{
    // Works on a copy, so the builder itself stays unchanged.
    auto state = built;
    bool needsDelay = false;
    if (const auto problem = validatePatch (state.patch, needsDelay); problem.isNotEmpty())
        fail (problem);

    fitFirstView (state);

    PatchDocument document (true);
    document.restore (state, true, PatchDocument::RestoreWiring::rebuildBaseline);

    int slot = 0;
    for (const auto& planned : macros)
    {
        Macro macro;
        macro.name = planned.name;
        for (const auto& target : planned.targets)
        {
            const auto* owner = findModule (state.patch, target.module);
            const auto index = parameterIndex (*owner, target.parameterId);
            const auto& parameter = definitionOf (*owner).parameters[(size_t)index];
            tessivane::MacroTarget mapped;
            mapped.module = target.module;
            mapped.parameter = index;
            // Equal ends mean that no range was asked for. The ends are stored in normalised form,
            // and "from" may lie above "to" for a macro that turns a parameter down.
            if (target.from != target.to)
                mapped.range = {parameter.toNormalisedValue (target.from), parameter.toNormalisedValue (target.to)};
            if (macro.targets.empty())
            {
                // The position that leaves the parameter where the patch has it.
                const auto span = mapped.range.second - mapped.range.first;
                const auto current = parameter.toNormalisedValue (owner->parameters[(size_t)index]);
                // Only the first target sets the position. On a linear scale a value of 0.3 in a
                // range of 0 to 0.7 gives 0.43. A range with no width would divide by zero, so it
                // gives 0.
                macro.value = span != 0.0f ? juce::jlimit (0.0f, 1.0f, (current - mapped.range.first) / span) : 0.0f;
            }
            macro.targets.push_back (mapped);
        }
        if (!document.setMacroMapping (slot, macro))
            fail ("the patch rules refuse the macro \"" + planned.name + "\"");
        ++slot;
    }
    if (slot > 0)
    {
        auto withMacros = document.currentState();
        withMacros.patch.initialEmptyMacro = firstEmptyMacroSlot (withMacros.patch);
        document.restore (withMacros, true, PatchDocument::RestoreWiring::rebuildBaseline);
    }

    if (state.patch.tuning.enabled)
        if (const auto tuned = document.setTuning (state.patch.tuning); tuned.failed())
            fail (tuned.getErrorMessage());

    // Taken after macros and tuning, so that going back to it between snapshots keeps both.
    const auto base = document.currentState().patch;
    for (size_t taken = 0; taken < snapshots.size(); ++taken)
    {
        for (const auto& change : snapshots[taken].changes)
        {
            const auto* owner = findModule (base, change.module);
            document.setParameter (change.module, parameterIndex (*owner, change.parameterId), change.value);
        }
        document.captureSnapshot ((int)taken, snapshots[taken].name);
        // Each snapshot differs from the patch as built, not from the one before.
        auto reset = document.currentState();
        // Only the patch goes back. The rest of the state was read after the capture and is
        // restored as it stands.
        reset.patch = base;
        document.restore (reset, true, PatchDocument::RestoreWiring::rebuildBaseline);
    }
    // The loop ends on the plain patch, so the first snapshot is recalled to make it the one the
    // preset opens with.
    if (!snapshots.empty())
        document.recallSnapshot (0, std::nullopt, std::nullopt);

    return document.currentState();
}
} // namespace tessivane::factory
