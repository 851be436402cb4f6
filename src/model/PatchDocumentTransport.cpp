/*
 * Changes the patch's run switches, tuning, voice count and voice modes, and the view of the
 * document. The patch setters compare with the live patch under the lock, return early when
 * nothing would change, and otherwise hand applyEdit a lambda that works on the state it is given.
 * The view goes another way: it is written to the live state directly, counted and announced here.
 */
#include "model/PatchDocument.h"

#include "model/KindRoles.h"
#include "model/PatchLimits.h"
#include "model/SequenceTransport.h"
#include "tuning/ScalaTuning.h"

#include <cmath>

namespace tessivane
{
void PatchDocument::toggleSequenceTransport()
{
    const juce::ScopedLock sl (lock);
    const auto state = sequenceTransportState (live.patch);
    if (state == SequenceTransportState::noSequencers)
        return;

    // One value goes to every run switch, 0 when the state is running and 1 otherwise, so
    // sequencers that differ are brought into line instead of each being flipped.
    const auto newValue = state == SequenceTransportState::running ? 0.0f : 1.0f;

    applyEdit (
        [newValue] (DocumentState& target)
        {
            for (auto& module : target.patch.modules)
            {
                const auto runSwitch = runSwitchIndex (module.kind);
                // A negative index means the kind has no run switch, so it must be ruled out
                // before it is used as a subscript.
                if (runSwitch < 0 || module.parameters[(size_t)runSwitch] == newValue)
                    continue;

                // Copied before the write, because the macro refresh needs the old values beside
                // the changed module.
                const auto old = module.parameters;
                module.parameters[(size_t)runSwitch] = newValue;
                refreshMacrosAfterChange (target.patch, module, old);
            }
        },
        true, 0);
}

juce::Result PatchDocument::setTuning (orvanta::tuning::Definition tuning)
{
    // Callers check with the parser before they get here; checking again keeps a tuning the engine
    // cannot play out of the patch whoever calls.
    auto frequencies = equalTemperamentFrequencies();
    // Only the verdict is used; the frequencies are dropped. The parse needs nothing from the live
    // patch, so it runs outside the lock.
    if (auto result = parseScalaTuning (tuning, frequencies); result.failed())
        return result;

    const juce::ScopedLock sl (lock);
    if (tuning == live.patch.tuning)
        return juce::Result::ok();

    applyEdit ([tuning] (DocumentState& target) { target.patch.tuning = tuning; }, true, 0);
    return juce::Result::ok();
}

void PatchDocument::setVoices (int voices)
{
    const juce::ScopedLock sl (lock);
    // Counts out of range are ignored, not clamped: 0 and 17 both leave the patch as it is.
    if (voices < 1 || voices > maxPatchVoices || voices == live.patch.voices)
        return;

    applyEdit ([voices] (DocumentState& target) { target.patch.voices = voices; }, true, 0);
}

void PatchDocument::setVoiceMode (int moduleId, VoiceMode mode)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    const auto modeNumber = (int)mode;
    // The null test must come first, since the later ones read the module. The number is tested
    // because an enum can hold a value without a name.
    if (module == nullptr || modeNumber < 0 || modeNumber > 2 || module->voiceMode == mode ||
        (mode == VoiceMode::polyphonic && isOncePerPatchKind (module->kind)))
        return;

    applyEdit (
        [moduleId, mode] (DocumentState& target)
        {
            for (auto& candidate : target.patch.modules)
                if (candidate.id == moduleId)
                    candidate.voiceMode = mode;
        },
        true, 0);
}

void PatchDocument::setViewTransform (bool callEditCallback, juce::Point<float> origin, float zoom)
{
    // A non-finite view could not be saved or drawn.
    if (!std::isfinite (origin.x) || !std::isfinite (origin.y) || !std::isfinite (zoom))
        return;

    const juce::ScopedLock sl (lock);
    if (live.panX == origin.x && live.panY == origin.y && live.zoom == zoom)
        return;

    live.panX = origin.x;
    live.panY = origin.y;
    live.zoom = zoom;
    ++viewChangeCount;

    // The new view is complete before anyone is told, and the lock is still held here.
    if (callEditCallback)
        runEditCallback();
    sendChangeMessage();
}
} // namespace tessivane
