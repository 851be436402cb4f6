#include "model/KindRoles.h"

namespace tessivane
{
bool isOncePerPatchKind (Kind kind) noexcept
{
    switch (kind)
    {
        case 9:
        case 61:
        case 62:
        case 75:
        case 79:
        case 93:
        case 94:
        case 95:
        case 102:
            return true;
        default:
            return false;
    }
}
} // namespace tessivane
