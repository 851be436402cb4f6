#include "model/ModuleStacking.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// True for the modules that end up in the first part of the list.
auto staysBehind (const std::vector<int>& ids, bool toFront)
{
    return [&ids, toFront] (const Module& module)
    { return (std::find (ids.begin(), ids.end(), module.id) != ids.end()) != toFront; };
}
} // namespace

bool restackingChangesOrder (const std::vector<Module>& modules, const std::vector<int>& ids, bool toFront)
{
    return !std::is_partitioned (modules.begin(), modules.end(), staysBehind (ids, toFront));
}

void restackModules (std::vector<Module>& modules, const std::vector<int>& ids, bool toFront)
{
    std::stable_partition (modules.begin(), modules.end(), staysBehind (ids, toFront));
}
} // namespace tessivane
