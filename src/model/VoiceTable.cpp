/*
 * Works out how many voices each module of a patch runs. Modules that start voices get the patch's
 * voice count and enter a queue; the count then travels breadth-first along outgoing cables, and a
 * module that takes it over is queued in turn. Everything else stays at 1. No module is queued
 * twice, so loops in the wiring end by themselves.
 */
#include "model/VoiceTable.h"

#include "catalogue/KindPositions.h"
#include "catalogue/StereoEffectKinds.h"

#include <algorithm>
#include <initializer_list>

namespace tessivane
{
namespace
{
bool isOneOf (Kind kind, std::initializer_list<Kind> kinds)
{
    return std::find (kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool startsPolyphony (const Module& module)
{
    // Inputs, outputs, hosts, sensors and other whole-patch kinds never run per voice.
    if (isOneOf (module.kind, {kinds::audioOutput, kinds::audioInput, kinds::sidechainInput, kinds::host,
                               kinds::audioMultiOut, kinds::midiOut, kinds::external, kinds::tilt, kinds::motion,
                               kinds::bouncePad, kinds::snapshotSwitch}))
        return false;
    // Comes after the list above, so a polyphonic setting on those kinds has no effect.
    if (module.voiceMode == VoiceMode::polyphonic)
        return true;
    // The note inputs start a voice each unless set to mono.
    if (module.kind == kinds::midiIn || module.kind == kinds::mpeControls)
        return module.voiceMode != VoiceMode::mono;
    // An arpeggiator plays voices only in its "Chord" order.
    if (module.kind == kinds::arpeggiator)
        return module.voiceMode != VoiceMode::mono &&
               module.parameters[positions::arpeggiator::parameter::order] > 1.5f;
    return false;
}

// Asked only about modules reached through a cable. A kind listed here, such as the LFO, can still
// start voices when it is set to polyphonic itself.
bool stopsPolyphony (const Module& module)
{
    // These run once for all voices: the shared modulators, delays and effects, the outputs, displays and hosts.
    if (isStereoEffectKind (module.kind) ||
        isOneOf (module.kind, {kinds::lfo, kinds::tapeEcho, kinds::audioOutput, kinds::advancedLfo, kinds::scope2,
                               kinds::visualizer, kinds::host, kinds::audioMultiOut, kinds::feedbackDelay,
                               kinds::midiOut, kinds::external, kinds::snapshotSwitch}))
        return true;
    // Sequencers and controllers keep one shared state for every voice.
    if (isOneOf (module.kind, {kinds::stepSequencer, kinds::euclideanSequencer, kinds::decimator, kinds::diffuser,
                               kinds::ringModulator, kinds::clockUtilities, kinds::randomNotes, kinds::vuraradiz,
                               kinds::geigerCounter, kinds::pads, kinds::pads4, kinds::pads8, kinds::tilt,
                               kinds::motion, kinds::bouncePad, kinds::pattern}))
        return true;
    return module.kind == kinds::gateButtons && module.buttons != 0;
}
} // namespace

std::array<int, voiceTableSize> computeVoiceTable (const Patch& patch)
{
    std::array<int, voiceTableSize> table;
    table.fill (1);
    if (patch.voices == 1 || patch.modules.empty())
        return table;

    const auto count = std::min (patch.modules.size(), (size_t)voiceTableSize);
    // Only the first `count` entries are filled, and the search below stops there so that the
    // zeros behind them never match.
    std::array<std::int32_t, voiceTableSize> ids{};
    std::vector<std::int32_t> queue;
    queue.reserve (count);
    for (size_t position = 0; position < count; ++position)
    {
        const auto& module = patch.modules[position];
        ids[position] = module.id;
        if (startsPolyphony (module))
        {
            table[position] = patch.voices;
            queue.push_back (module.id);
        }
    }

    if (queue.empty() || queue.size() == count || patch.cables.empty())
        return table;

    // Counted by index because the queue grows while it is read.
    for (size_t next = 0; next < queue.size(); ++next)
    {
        const auto source = queue[next];
        for (const auto& cable : patch.cables)
        {
            if (cable.from.module != source)
                continue;
            const auto found = std::find (ids.begin(), ids.begin() + (std::ptrdiff_t)count, cable.to.module);
            if (found == ids.begin() + (std::ptrdiff_t)count)
                continue;
            const auto position = (size_t)(found - ids.begin());
            const auto& target = patch.modules[position];
            // A value other than 1 marks a module already handled. With 8 voices, a MIDI input
            // feeding an automatic module that feeds the Audio Output gives 8, 8, 1, provided the
            // middle kind doesn't stop voices. A blocked module isn't queued, so nothing behind it
            // is reached through it.
            if (table[position] != 1 || target.voiceMode != VoiceMode::automatic || stopsPolyphony (target))
                continue;
            table[position] = patch.voices;
            queue.push_back (cable.to.module);
        }
    }
    return table;
}
} // namespace tessivane
