/*
 * Builds a channel mixer's socket table by asking the catalogue for each channel's input
 * positions, then following the level and pan inputs to the parameters they drive.
 */
#include "engine/interface/MixerSettings.h"

#include "catalogue/DefinitionBuilders.h"
#include "catalogue/DefinitionLookup.h"

#include <algorithm>

namespace tessivane
{
std::vector<MixerChannel> mixerChannelMap (Kind kind, int channels)
{
    // The catalogue knows where each channel's sockets sit; the level and pan parameters are the ones
    // those control inputs drive.
    const auto& definition = findModuleDefinition (kind, channels, false);
    // An index outside the definition's inputs, negative ones included, yields -1, the map's mark
    // for no parameter.
    const auto drivenParameter = [&definition] (int input) {
        return input >= 0 && input < (int)definition.inputs.size() ? definition.inputs[(size_t)input].parameterIndex
                                                                   : -1;
    };

    // A negative count would become a huge size in the cast, so it is raised to zero and the map
    // comes back empty.
    std::vector<MixerChannel> map ((size_t)std::max (channels, 0));
    for (int c = 0; c < (int)map.size(); ++c)
    {
        const auto ports = mixerChannelInputs (kind, c);
        auto& channel = map[(size_t)c];
        channel.audioInput = ports.audio;
        channel.secondAudioInput = ports.right;
        channel.controlInput = ports.levelCv;
        channel.secondControlInput = ports.panCv;
        channel.parameter = drivenParameter (ports.levelCv);
        channel.secondParameter = ports.panCv >= 0 ? drivenParameter (ports.panCv) : -1;
    }
    return map;
}
} // namespace tessivane
