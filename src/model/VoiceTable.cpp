#include "model/VoiceTable.h"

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
    if (isOneOf (module.kind, {9, 61, 62, 64, 75, 79, 89, 93, 94, 95, 102}))
        return false;
    if (module.voiceMode == VoiceMode::polyphonic)
        return true;
    if (module.kind == 0 || module.kind == 88)
        return module.voiceMode != VoiceMode::mono;
    if (module.kind == 44)
        return module.voiceMode != VoiceMode::mono && module.parameters[3] > 1.5f; // arpeggiator in "Chord" order
    return false;
}

bool stopsPolyphony (const Module& module)
{
    if (isOneOf (module.kind, {5, 8, 9, 19, 32, 40, 64, 75, 76, 79, 89, 102}) || isStereoEffectKind (module.kind))
        return true;
    // Sequencers and controllers keep one shared state for every voice.
    if (isOneOf (module.kind, {10, 11, 20, 21, 22, 49, 54, 56, 57, 58, 68, 69, 93, 94, 95, 101}))
        return true;
    return module.kind == 71 && module.buttons != 0;
}
} // namespace

std::array<int, voiceTableSize> computeVoiceTable (const Patch& patch)
{
    std::array<int, voiceTableSize> table;
    table.fill (1);
    if (patch.voices == 1 || patch.modules.empty())
        return table;

    const auto count = std::min (patch.modules.size(), (size_t)voiceTableSize);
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
            if (table[position] != 1 || target.voiceMode != VoiceMode::automatic || stopsPolyphony (target))
                continue;
            table[position] = patch.voices;
            queue.push_back (cable.to.module);
        }
    }
    return table;
}
} // namespace tessivane
