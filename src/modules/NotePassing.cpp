/*
 * Each rule turns a mask of inputs that a note reaches into a mask of outputs that carry it on.
 * The rules read the node's cables, parameters, mixer settings and bypass flag and change nothing,
 * so an answer holds only while those stay as they were. Both channel mixer rules share one helper
 * and differ in whether output 1 may be reported. The two yes or no functions at the end look at
 * cables and a parameter but not at the bypass flag.
 */
#include "modules/NotePassing.h"

#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "engine/interface/MixerSettings.h"
#include "engine/interface/ModuleNode.h"

#include <algorithm>

namespace tessivane::note_passing
{
namespace
{
// Holds a reference to the node, so it must not outlive the call it was made in.
struct NoteInputs
{
    const ModuleNode& node;
    std::uint32_t notes;

    // The range test comes before the shift, since shifting 32 bits by a negative count or by 32
    // and more is undefined. An index of -1 therefore reads as no note.
    bool in (int input) const noexcept { return input >= 0 && input < 32 && ((notes >> input) & 1u) != 0; }

    // Tells whether a cable is there, whatever the note mask says. An index outside the node's
    // inputs counts as not connected.
    bool connected (int input) const noexcept
    {
        return input >= 0 && input < node.inputCount && !node.input (input).sources.empty();
    }
};

// The 1 is widened to 64 bits before the shift, so outputs above 31 keep their bit.
constexpr std::uint64_t outputIf (bool set, int output) noexcept
{
    return set ? std::uint64_t{1} << output : std::uint64_t{};
}

// Left from every channel's audio input, right from its second input where patched, else from the
// same input.
std::uint64_t channelMixer (const ModuleNode& node, std::uint32_t notes, bool stereo) noexcept
{
    const NoteInputs inputs{node, notes};
    const auto* settings = node.settingsAs<MixerSettings>();
    if (settings == nullptr)
        return 0;
    bool left = false;
    bool right = false;
    for (const auto& channel : settings->channels)
    {
        left = left || inputs.in (channel.audioInput);
        // A patched second input decides the right side alone, even when it carries no note: a
        // note on the audio input then marks output 0 only.
        const bool ownRight = channel.secondAudioInput != -1 && inputs.connected (channel.secondAudioInput);
        right = right || (ownRight ? inputs.in (channel.secondAudioInput) : inputs.in (channel.audioInput));
    }
    return outputIf (left, 0) | outputIf (right && stereo, 1);
}
} // namespace

std::uint64_t vca (const ModuleNode& node, std::uint32_t notes) noexcept
{
    const NoteInputs inputs{node, notes};
    // Output 1 follows input 2 as soon as that has a cable. A note at input 0 alone gives 0b11
    // without the cable and 0b01 with it.
    return outputIf (inputs.in (0), 0) | outputIf (inputs.connected (2) ? inputs.in (2) : inputs.in (0), 1);
}

std::uint64_t monoChannelMixer (const ModuleNode& node, std::uint32_t notes) noexcept
{
    return channelMixer (node, notes, false);
}

std::uint64_t stereoChannelMixer (const ModuleNode& node, std::uint32_t notes) noexcept
{
    return channelMixer (node, notes, true);
}

std::uint64_t slopePair (const ModuleNode& node, std::uint32_t) noexcept
{
    // While active, outputs 0 to 2 are reported whatever the mask holds, even when it is empty.
    return node.bypassed ? 0 : 0b111;
}

std::uint64_t cvMixer (const ModuleNode& node, std::uint32_t notes) noexcept
{
    if (node.bypassed || notes == 0)
        return 0;
    const NoteInputs inputs{node, notes};
    const auto* settings = node.settingsAs<MixerSettings>();
    const bool submixes = settings != nullptr && settings->submixes;
    // A note at any input marks outputs 0 and 1, and the submix outputs split by input pair: a
    // note at input 2 with submixes on gives 0b1011.
    return 0b11 | outputIf (submixes && (inputs.in (0) || inputs.in (1)), 2) |
           outputIf (submixes && (inputs.in (2) || inputs.in (3)), 3);
}

std::uint64_t xyMixer (const ModuleNode& node, std::uint32_t notes) noexcept
{
    const NoteInputs inputs{node, notes};
    return outputIf (inputs.in (0) || inputs.in (1) || inputs.in (2) || inputs.in (3), 0);
}

std::uint64_t sampleHold (const ModuleNode& node, std::uint32_t notes) noexcept
{
    // An active node reports output 0 even with no note arriving; only a bypassed one depends on
    // input 0.
    return node.bypassed ? outputIf (NoteInputs{node, notes}.in (0), 0) : 1;
}

std::uint64_t sequentialSwitch (const ModuleNode& node, std::uint32_t notes) noexcept
{
    const NoteInputs inputs{node, notes};
    if (node.bypassed)
        return outputIf (inputs.in (0), 0);
    const int signals =
        std::clamp (roundHalfEven (node.parameters[positions::sequential_switch::parameter::steps]), 1, 16);
    bool any = false;
    // Signals 1 to 4 are inputs 0 to 3 and signal 5 continues at input 7, so inputs 4 to 6 never
    // count. With 6 steps the inputs looked at are 0 to 3, 7 and 8.
    for (int j = 1; j <= signals; ++j)
        any = any || inputs.in (j <= 4 ? j - 1 : j + 2);
    return outputIf (any, 0);
}

std::uint64_t signalMath (const ModuleNode& node, std::uint32_t notes) noexcept
{
    const NoteInputs inputs{node, notes};
    return node.bypassed ? outputIf (inputs.in (0), 0) : outputIf (inputs.in (0) || inputs.in (1), 0);
}

std::uint64_t rectifier (const ModuleNode& node, std::uint32_t notes) noexcept
{
    const NoteInputs inputs{node, notes};
    // The mode matters only while active: from 4 upwards the note is dropped, though a bypassed
    // node still passes it.
    return node.bypassed ? outputIf (inputs.in (0), 0)
                         : outputIf (inputs.in (0) && node.parameters[positions::rectifier::parameter::mode] < 4.0f, 0);
}

std::uint64_t firstInput (const ModuleNode& node, std::uint32_t notes) noexcept
{
    return outputIf (NoteInputs{node, notes}.in (0), 0);
}

std::uint64_t firstInputWhileBypassed (const ModuleNode& node, std::uint32_t notes) noexcept
{
    return node.bypassed ? outputIf (NoteInputs{node, notes}.in (0), 0) : 0;
}

std::uint64_t patchedFirstInputWhileBypassed (const ModuleNode& node, std::uint32_t notes) noexcept
{
    const NoteInputs inputs{node, notes};
    return node.bypassed && inputs.connected (0) ? outputIf (inputs.in (0), 0) : 0;
}

std::uint64_t anyInput (const ModuleNode&, std::uint32_t notes) noexcept
{
    return outputIf (notes != 0, 0);
}

bool notePatchedWhileBypassed (const ModuleNode& node) noexcept
{
    // The empty mask is fine here because connected() reads only the cables.
    return NoteInputs{node, 0}.connected (positions::note_tools::input::note);
}

bool quantizerPassesWhileBypassed (const ModuleNode& node) noexcept
{
    namespace quantizer = positions::quantizer;
    return NoteInputs{node, 0}.connected (quantizer::input::in) || node.parameters[quantizer::parameter::input] > 0.5f;
}
} // namespace tessivane::note_passing
