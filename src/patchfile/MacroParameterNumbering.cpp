#include "patchfile/MacroParameterNumbering.h"

#include "catalogue/Kinds.h"
#include "model/KindRoles.h"
#include "patchfile/FileKinds.h"

#include <array>

namespace tessivane
{
namespace
{
using namespace filekinds;

// Advanced Mixers: memory keeps level and pan of A and B, the master, then level and pan of C and D;
// the file listed the four levels, the four pans, then the master.
constexpr std::array<int, 9> advancedMixerMemoryToFile{0, 1, 4, 5, 8, 2, 6, 3, 7};
constexpr std::array<int, 9> advancedMixerFileToMemory{0, 1, 5, 7, 2, 3, 6, 8, 4};

// CV Mixer: the file listed a, b, c, d before offset and master; swapping pairs maps both ways.
constexpr std::array<int, 6> cvMixerExchange{0, 1, 4, 5, 2, 3};

template <size_t size>
int mapped (const std::array<int, size>& table, int index) noexcept
{
    return index >= 0 && index < (int)size ? table[(size_t)index] : index;
}
} // namespace

int fileParameterIndex (Kind kind, int memoryIndex) noexcept
{
    if (isAdvancedMixerKind (kind))
        return mapped (advancedMixerMemoryToFile, memoryIndex);
    if (kind == kinds::cvMixer)
        return mapped (cvMixerExchange, memoryIndex);
    return memoryIndex;
}

int memoryParameterIndex (Kind kind, int fileIndex) noexcept
{
    if (isAdvancedMixerKind (kind))
        return mapped (advancedMixerFileToMemory, fileIndex);
    if (kind == kinds::cvMixer)
        return mapped (cvMixerExchange, fileIndex);
    return fileIndex;
}
} // namespace tessivane
