#pragma once

#include "model/CableInsertion.h"

#include <ostream>

namespace tessivane
{
inline void PrintTo (const Cable& cable, std::ostream* os)
{
    *os << cable.from.module << "." << cable.from.port << "->" << cable.to.module << "." << cable.to.port
        << (cable.feedback ? " feedback" : "");
}

inline void PrintTo (const CableInsertion& entry, std::ostream* os)
{
    *os << "{";
    PrintTo (entry.cable, os);
    *os << ", in " << entry.inputPort << ", out " << entry.outputPort << (entry.replace ? ", replace" : "") << "}";
}

namespace test
{
// A cable from an output to an input.
inline Cable cable (int fromModule, int fromPort, int toModule, int toPort, bool feedback = false)
{
    return {{fromModule, fromPort, true}, {toModule, toPort, false}, feedback};
}

// A patch of just these modules and cables.
inline Patch patchOf (std::vector<Module> modules, std::vector<Cable> cables = {})
{
    Patch patch;
    patch.modules = std::move (modules);
    patch.cables = std::move (cables);
    return patch;
}

// A group over the whole area modules may take: no free spot is left anywhere.
inline ModuleGroup groupCoveringEverything()
{
    ModuleGroup group;
    group.id = 1;
    group.x = -200000.0f;
    group.y = -200000.0f;
    group.width = 400000.0f;
    group.height = 400000.0f;
    return group;
}
} // namespace test
} // namespace tessivane
