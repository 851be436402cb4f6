#include "modules/NodeAccess.h"
#include "modules/midi/NoteFollowers.h"

#include <algorithm>

namespace tessivane
{
bool midiInSettledRun (BlockContext& context, ModuleNode& node, int count, SettledValues& held) noexcept
{
    auto* state = kindStateOf<MidiInState> (node);
    if (state == nullptr || count <= 0)
        return false;
    auto& follower = node.runtime->noteFollower;
    // While bypassed the outputs hold what they were. Otherwise no note may move: then working the gate
    // out again (as the block's first sample does) changes nothing, and only the outputs are worked out.
    if (!node.bypassed)
    {
        if (midiInGateMoves (*state, follower) || follower.note != state->lastNote ||
            follower.channel != state->lastChannel)
            return false;
        evaluateMidiInOutputs (*state, context, node, follower);
    }

    held.written = midiInWrittenOutputs (*state, node);
    const int ports = std::min ((int)state->outputs.size(), node.outputCount);
    for (int port = 0; port < ports; ++port)
        held.values[(size_t)port] = finiteOrZero (state->outputs[(size_t)port]);
    held.outputs = ports;
    node.runtime->display.note = follower.note;
    return true;
}
} // namespace tessivane
