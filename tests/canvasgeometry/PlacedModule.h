#pragma once

#include "model/Module.h"

namespace tessivane::test
{
// A module of a kind with its top-left corner at (x, y) on the canvas.
inline Module placed (std::int32_t id, Kind kind, float x, float y)
{
    Module module;
    module.id = id;
    module.kind = kind;
    module.x = x;
    module.y = y;
    return module;
}
} // namespace tessivane::test
