#include "engine/interface/CableReaders.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// Whether output `port` of `node` held one value over the run it rested in.
bool heldAllRun (const ModuleNode& node, int port) noexcept
{
    return node.restedRun && port >= 0 && port < 64 && ((node.restedOutputs >> port) & 1u) != 0;
}
} // namespace

bool readsStillCable (const NodeList& nodes, const InputBinding& input, int voice, CablePosition at, float& value,
                      bool& flagged) noexcept
{
    flagged = false;
    if (input.sources.size() != 1 || input.count > 1)
        return false;
    const auto& record = input.sources.front();
    const int port = record.sourcePort;
    if (input.count == 1)
    {
        // One plain source read through its pointer.
        const int index = record.sourceFirstNode + record.sourceVoice;
        if (index < 0 || index >= at.reader || (std::size_t)index >= nodes.size() ||
            !heldAllRun (nodes[(std::size_t)index], port))
            return false;
        value = input.value[0];
        return true;
    }

    // One cable from one voice, read from the source's lanes as they are (as RunInput reads it).
    if (!isResolved (nodes, record) || record.delay != 0 || record.feedback)
        return false;
    const int last = sourceVoiceCount (record) - 1;
    int sourceVoice = 0;
    if (record.readMode == ReadMode::singleVoice || record.readMode == ReadMode::gateVoice)
        sourceVoice = std::clamp (record.sourceVoice, 0, last);
    else if (record.readMode == ReadMode::combineControl)
        sourceVoice = std::clamp (voice, 0, last);
    else
        return false;
    const int index = record.sourceFirstNode + sourceVoice;
    const auto& source = nodes[(std::size_t)index];
    if (index >= at.reader || source.shapeVaries || port >= source.outputCount ||
        (record.skipInactive && source.voiceInactive) || !heldAllRun (source, port))
        return false;

    const float held = source.output (port)[0];
    if (record.readMode == ReadMode::gateVoice)
    {
        // One step of the hysteresis on a value that holds leaves it where every later step leaves it.
        bool high = held > gateOnAbove;
        if (auto* gate = record.gateInput.get())
        {
            auto& state = gate->high[(std::size_t)std::clamp (record.sourceVoice, 0, (int)gate->high.size() - 1)];
            state = state ? held > gateOffAtOrBelow : held > gateOnAbove;
            high = state;
        }
        value = high ? 1.0f : 0.0f;
        return true;
    }
    const auto bit = std::uint64_t{1} << port;
    if ((source.stereoOutputs & bit) != 0)
    {
        value = source.companion (port)[0];
        flagged = true;
    }
    else if ((source.currentNoteOutputs & bit) != 0)
    {
        value = held * noteToControl; // as nodeOutputSample reads a note
        flagged = true;
    }
    else
        value = held;
    return true;
}
} // namespace tessivane
