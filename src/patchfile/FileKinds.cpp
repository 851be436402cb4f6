#include "patchfile/FileKinds.h"

namespace tessivane::filekinds
{
const InputCountRange* inputCountRange (Kind kind) noexcept
{
    static constexpr InputCountRange twoToEight{2, 8, 2};
    static constexpr InputCountRange advancedMixers{2, 8, 4};
    static constexpr InputCountRange sequential{4, 16, 4};
    static constexpr InputCountRange passive{2, 16, 2};

    switch (kind)
    {
        case mixer:
        case stereoMixer:
            return &twoToEight;
        case quadMixer:
        case stereoQuadMixer:
        case cvMixer:
            return &advancedMixers;
        case sequentialSwitch:
            return &sequential;
        case passiveMixer:
            return &passive;
        default:
            return nullptr;
    }
}
} // namespace tessivane::filekinds
