/*
 * Maps a kind to the input counts a file may store for it, with null telling the caller that the
 * kind stores none.
 */
#include "patchfile/FileKinds.h"

#include "catalogue/Kinds.h"

namespace tessivane::filekinds
{
const InputCountRange* inputCountRange (Kind kind) noexcept
{
    // Static storage keeps the returned pointers valid after the call. The fields are minimum,
    // maximum and count when absent.
    static constexpr InputCountRange twoToEight{2, 8, 2};
    static constexpr InputCountRange advancedMixers{2, 8, 4};
    static constexpr InputCountRange sequential{4, 16, 4};
    static constexpr InputCountRange passive{2, 16, 2};

    // The kinds that store an input count, each within its own range.
    switch (kind)
    {
        case kinds::mixer:
        case kinds::stereoMixer:
            return &twoToEight;
        case kinds::advancedMixer:
        case kinds::stereoAdvancedMixer:
        case kinds::cvMixer:
            return &advancedMixers;
        case kinds::sequentialSwitch:
            return &sequential;
        case kinds::passiveMixer:
            return &passive;
        default:
            return nullptr;
    }
}
} // namespace tessivane::filekinds
