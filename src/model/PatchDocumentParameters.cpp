/*
 * Turns requests to change one module's values, texts, flags or panel size into edits of the live
 * patch. Parameters, labels, notes and panel sizes are checked here under the lock: the module is
 * looked up, stale or malformed requests are dropped, and a request that would change nothing ends
 * early. Flags and the font size hand a member pointer and a kind test to setModuleField instead,
 * and the three public resizers share resizePanel through a rule each. The pointer found by the
 * lookup serves the checks, while the lambdas given to applyModuleEdit write to the module passed
 * to them.
 */
#include "model/PatchDocument.h"

#include "base/LabelSanitising.h"
#include "model/GroupGeometry.h"
#include "model/ModuleGeometry.h"
#include "model/ParameterEditRules.h"
#include "model/SocketLookup.h"

#include <cmath>

namespace tessivane
{
namespace
{
constexpr int maxNotesLength = 8192;

// An absent token matches every module, so a caller without one addresses the module by its id
// alone.
bool tokenMatches (const Module& module, std::optional<std::uint64_t> token) noexcept
{
    return !token.has_value() || *token == module.instanceToken;
}
} // namespace

// How one resizable kind stores its panel size: a pair of fields (or one, for a square panel) and
// the range each is kept in.
void PatchDocument::setParameter (int moduleId, int index, float value, std::optional<std::uint64_t> token)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    if (module == nullptr || !tokenMatches (*module, token) || !std::isfinite (value))
        return;

    const auto& parameters = definitionOf (*module).parameters;
    // The index must fit both the kind's own parameter list and the fixed number of values a
    // module stores.
    if (index < 0 || index >= (int)parameters.size() || index >= maxParametersPerModule)
        return;

    // The comparison uses the value in the form it would be stored, so a request that converts to
    // the present value makes no edit.
    const auto stored = parameterValueToStore (*module, parameters[(size_t)index], index, value);
    if (!changesParameter (*module, index, stored))
        return;

    applyModuleEdit (
        moduleId,
        [index, stored] (Module& target, DocumentState& state)
        {
            // This copy has to be taken before the write, because the macro refresh is given the
            // values from before the change next to the changed module.
            const auto old = target.parameters;
            writeParameterValue (target, index, stored);
            refreshMacrosAfterChange (state.patch, target, old);
        },
        true, 0);
}

void PatchDocument::setBypassed (int moduleId, bool bypassed)
{
    setModuleField (
        moduleId, &Module::bypassed, bypassed, [] (Kind) { return true; }, true);
}

// The token is required here, unlike in setParameter, and the document generation must match as
// well.
void PatchDocument::setModuleLabel (int moduleId, juce::String text, std::uint64_t documentGeneration,
                                    std::uint64_t token)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    if (module == nullptr || !isCurrentGeneration (documentGeneration) || module->instanceToken != token)
        return;

    // Cleaning comes before the comparison, so text that cleans to the present label makes no
    // edit.
    auto label = sanitiseLabel (text);
    if (label == module->customLabel)
        return;

    applyModuleEdit (
        moduleId, [label] (Module& target, DocumentState&) { target.customLabel = label; }, false, 0);
}

void PatchDocument::setModuleNotes (int moduleId, juce::String text, std::uint64_t documentGeneration,
                                    std::optional<std::uint64_t> token)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId, kinds::text);
    // Text that is too long is refused whole instead of being cut: with 8193 characters the old
    // note stays.
    if (module == nullptr || text.length() > maxNotesLength || !isCurrentGeneration (documentGeneration) ||
        !tokenMatches (*module, token) || text == module->notes)
        return;

    // Keyed by module, so typing into one note is one undo step per pause.
    applyModuleEdit (
        moduleId, [text] (Module& target, DocumentState&) { target.notes = text; }, false, moduleId);
}

void PatchDocument::setNotesFontSize (int moduleId, int size)
{
    // Sizes outside the range are pulled in, not refused: 60 is stored as 48 and 4 as 10.
    setModuleField (
        moduleId, &Module::notesFontSize, std::clamp (size, 10, 48), [] (Kind kind) { return kind == kinds::text; },
        false);
}

void PatchDocument::resizeText (int moduleId, juce::Point<float> size)
{
    // A request for 100 by 2000 ends as 192 by 1200. The false makes a minimised panel ignore the
    // request.
    static const PanelResizeRule rule{
        kinds::text, false, &Module::textWidth, &Module::textHeight, {192.0f, 1600.0f}, {112.0f, 1200.0f}};
    resizePanel (moduleId, rule, size);
}

void PatchDocument::resizeCvShaper (int moduleId, juce::Point<float> size)
{
    static const PanelResizeRule rule{
        kinds::cvShaper, false, &Module::shaperWidth, &Module::shaperHeight, {320.0f, 1024.0f}, {400.0f, 1024.0f}};
    resizePanel (moduleId, rule, size);
}

void PatchDocument::resizeHost (int moduleId, juce::Point<float> size)
{
    // The true lets this kind be resized while minimised, which the two rules above do not allow.
    static const PanelResizeRule rule{
        kinds::host, true, &Module::hostWidth, &Module::hostHeight, {704.0f, 1600.0f}, {250.0f, 1200.0f}};
    resizePanel (moduleId, rule, size);
}

void PatchDocument::resizePanel (int moduleId, const PanelResizeRule& rule, juce::Point<float> size)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    if (module == nullptr || rule.width == nullptr || module->kind != rule.kind ||
        (module->minimized && !rule.whileMinimised) || !std::isfinite (size.x) || !std::isfinite (size.y))
        return;

    const auto width = rule.widths.clipValue (size.x);
    // A rule without a height field stores the width alone, so the height is left out of the
    // comparison and of the write.
    const auto height = rule.height != nullptr ? rule.heights.clipValue (size.y) : 0.0f;
    // Clipped sizes are compared, so dragging on past a limit makes no further edits.
    if (module->*rule.width == width && (rule.height == nullptr || module->*rule.height == height))
        return;

    applyModuleEdit (
        moduleId,
        [rule, width, height] (Module& target, DocumentState& state)
        {
            target.*rule.width = width;
            if (rule.height != nullptr)
                target.*rule.height = height;
            // The group can only be fitted once the new size is in the module, so this comes last,
            // within the same edit.
            growGroupToFitModule (state.patch, target.id);
        },
        false, 0);
}

void PatchDocument::setPadNotesLocked (int moduleId, bool locked)
{
    setModuleField (moduleId, &Module::padNotesLocked, locked, isPadKind, false);
}

void PatchDocument::setEqualizerSliders (int moduleId, bool showSliders)
{
    setModuleField (
        moduleId, &Module::eqSliders, showSliders, [] (Kind kind) { return kind == kinds::tenBandEq; }, false);
}

void PatchDocument::setSampleFiltered (int moduleId, bool filtered)
{
    setModuleField (
        moduleId, &Module::filteredPlayback, filtered, [] (Kind kind) { return kind == kinds::samplePlayer; }, true);
}
} // namespace tessivane
