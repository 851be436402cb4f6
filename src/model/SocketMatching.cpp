#include "model/SocketMatching.h"

#include "catalogue/DefinitionLookup.h"
#include "model/KindRoles.h"

namespace tessivane
{
namespace
{
bool isRightChannel (const SocketDefinition& socket)
{
    return stereoSideOfSocket (socket.name) == StereoSide::right;
}
} // namespace

bool nameIsOneOf (const juce::String& name, std::initializer_list<const char*> names)
{
    for (const auto* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

StereoSide stereoSideOfSocket (const juce::String& name)
{
    if (name == "L" || name.endsWith (" L"))
        return StereoSide::left;
    if (name == "R" || name.endsWith (" R"))
        return StereoSide::right;
    return StereoSide::none;
}

int stereoPartnerSocket (const std::vector<SocketDefinition>& sockets, int index)
{
    if (index < 0 || index >= (int)sockets.size())
        return -1;

    const auto& socket = sockets[(size_t)index];
    const auto side = stereoSideOfSocket (socket.name);
    if (side == StereoSide::none)
        return -1;

    // The same name with the other side's letter, compared in place: the wiring analysis asks for
    // partners many times per refresh of the canvas overlays.
    const auto partnerLetter = (juce::juce_wchar) (side == StereoSide::left ? 'R' : 'L');
    const auto stemLength = socket.name.length() - 1;
    for (size_t candidate = 0; candidate < sockets.size(); ++candidate)
    {
        const auto& name = sockets[candidate].name;
        if (name.length() == socket.name.length() && name.getLastCharacter() == partnerLetter &&
            name.getCharPointer().compareUpTo (socket.name.getCharPointer(), stemLength) == 0 &&
            sockets[candidate].type == socket.type)
            return (int)candidate;
    }
    return -1;
}

bool isMainInput (Kind kind, const SocketDefinition& socket)
{
    if (socket.parameterIndex >= 0)
        return false;

    // Beside the usual names: every Passive Mixer input, the Multi Out's audio, a stereo A pair, MIDI Transpose's NOTE.
    return kind == kinds::passiveMixer ||
           nameIsOneOf (socket.name, {"IN", "L", "R", "A", "IN A", "Y", "CLOCK", "CLK"}) ||
           (kind == kinds::audioMultiOut && socket.type == SignalType::audio) ||
           (isStereoMixerKind (kind) && nameIsOneOf (socket.name, {"A L", "A R"})) ||
           (kind == kinds::midiTranspose && socket.name == "NOTE");
}

int mainInputIndex (Kind kind)
{
    const auto& inputs = findModuleDefinition (kind, 0, false).inputs;
    for (size_t index = 0; index < inputs.size(); ++index)
        if (inputs[index].type == SignalType::audio && isMainInput (kind, inputs[index]) &&
            !isRightChannel (inputs[index]))
            return (int)index;
    return -1;
}

int mainOutputIndex (Kind kind)
{
    const auto& outputs = findModuleDefinition (kind, 0, false).outputs;
    for (size_t index = 0; index < outputs.size(); ++index)
        if (outputs[index].type == SignalType::audio && !isRightChannel (outputs[index]))
            return (int)index;
    return -1;
}

bool acceptsAnySignal (Kind kind, int inputIndex)
{
    // Inputs that take any signal type, each of its own kind.
    switch (kind)
    {
        case kinds::oscillator:          // Oscillator: SYNC
        case kinds::wavetableOscillator: // Wavetable Oscillator: SYNC
            return inputIndex == 3;
        case kinds::simpleOscillator: // Simple Oscillator: SYNC
            return inputIndex == 1;
        case kinds::complexOscillator: // Complex Oscillator: SYNC
            return inputIndex == 7;
        case kinds::logicComparator: // Logic / Comparator: A and B
            return inputIndex == 0 || inputIndex == 1;
        case kinds::sampleHold: // Sample & Hold: IN
            return inputIndex == 0;
        case kinds::sequentialSwitch: // Sequential Switch: every signal input, not its control inputs
            return inputIndex >= 0 && (inputIndex < 4 || inputIndex > 6);
        default:
            return false;
    }
}
} // namespace tessivane
