/*
 * Finds a module's record by a linear scan over the table's slot ids and answers a miss with one
 * shared empty record, so callers get a reference and need no null check.
 */
#include "ui/displays/LiveModuleData.h"

#include "model/Module.h"

#include <bit>

namespace tessivane
{
namespace
{
LiveModuleData makeEmptyRecord() noexcept
{
    LiveModuleData record;
    record.note = 60;
    record.voiceCount = 1;
    record.randomValues[2] = 2.0f;
    // All 32 bits are set: taken as a float this is not a number, so a reader has to cast it back
    // bitwise to get -1.
    record.randomValues[3] = std::bit_cast<float> (std::int32_t{-1});
    return record;
}
} // namespace

const LiveModuleData& emptyLiveModuleData() noexcept
{
    static const LiveModuleData empty = makeEmptyRecord();
    return empty;
}

const LiveModuleData& findLiveModuleData (const LiveModuleTable& table, const Module& module) noexcept
{
    if (module.id == 0) // the id of a free slot names no module
        return emptyLiveModuleData();
    for (size_t slot = 0; slot < table.moduleIds.size(); ++slot)
    {
        if (table.moduleIds[slot] != module.id)
            continue;
        const auto& record = table.records[slot];
        return (std::uint64_t)record.instanceToken == module.instanceToken ? record : emptyLiveModuleData();
    }
    return emptyLiveModuleData();
}
} // namespace tessivane
