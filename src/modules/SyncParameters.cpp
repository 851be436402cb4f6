#include "modules/SyncParameters.h"

namespace tessivane
{
int syncParameterIndex (Kind kind) noexcept
{
    switch (kind)
    {
        case 5:
        case 19:
            return 3;
        case 8:
        case 90:
        case 101:
            return 4;
        case 11:
        case 17:
        case 20:
        case 22:
        case 49:
        case 66:
            return 6;
        case 83:
            return 7;
        case 18:
            return 8;
        case 42:
        case 44:
        case 57:
            return 9;
        case 24:
            return 12;
        case 10:
            return 21;
        case 54:
            return 23;
        case 15:
            return 24;
        default:
            return -1;
    }
}
} // namespace tessivane
