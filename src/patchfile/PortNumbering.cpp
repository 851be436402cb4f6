#include "patchfile/PortNumbering.h"

#include "catalogue/Kinds.h"
#include "patchfile/FileKinds.h"

#include <array>
#include <limits>

namespace tessivane
{
namespace
{
using namespace filekinds;

// Mono Advanced Mixer: memory runs per channel (input, level CV, pan), the file ran the first four
// channels' inputs first, then their level CVs, then their pans.
constexpr std::array<int, 12> quadMixerMemoryToFile{0, 1, 4, 5, 8, 9, 2, 6, 10, 3, 7, 11};
constexpr std::array<int, 12> quadMixerFileToMemory{0, 1, 6, 9, 2, 3, 7, 10, 4, 5, 8, 11};

// Stereo Advanced Mixer: the two orders differ by swapping pairs, the same in both directions.
constexpr std::array<int, 16> stereoQuadMixerExchange{0, 1, 2, 3, 8, 9, 12, 13, 4, 5, 10, 14, 6, 7, 11, 15};

template <size_t size>
int mapped (const std::array<int, size>& table, int index) noexcept
{
    // Only indices inside the table are renumbered: a negative or huge index is never used as one.
    return index >= 0 && index < (int)size ? table[(size_t)index] : index;
}
} // namespace

int fileInputIndex (Kind kind, int port) noexcept
{
    // The advanced mixers and the Drops VCF store their inputs in a file order of their own.
    switch (kind)
    {
        case kinds::advancedMixer:
            return mapped (quadMixerMemoryToFile, port);
        case kinds::stereoAdvancedMixer:
            return mapped (stereoQuadMixerExchange, port);
        case kinds::dropsVcf:
            return port > 0 && port < std::numeric_limits<int>::max() ? port + 1 : port;
        default:
            return port;
    }
}

int memoryInputIndex (Kind kind, int storedIndex) noexcept
{
    // The advanced mixers store their inputs in a file order of their own.
    switch (kind)
    {
        case kinds::advancedMixer:
            return mapped (quadMixerFileToMemory, storedIndex);
        case kinds::stereoAdvancedMixer:
            return mapped (stereoQuadMixerExchange, storedIndex);
        default:
            return storedIndex;
    }
}

int wakeFilterMemoryInput (int storedIndex) noexcept
{
    if (storedIndex >= 1 && storedIndex <= 6)
        return storedIndex - 1;
    if (storedIndex == 7)
        return 5;
    return storedIndex;
}
} // namespace tessivane
