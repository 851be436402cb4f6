#include "ui/canvas/ShownLiveRecords.h"

#include "model/Module.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// The module's entry in `shown` when it belongs to this instance of the module, else null.
template <typename Map>
auto* entryOfInstance (Map& shown, const Module& module) noexcept
{
    const auto found = shown.find (module.id);
    return found != shown.end() && found->second.instanceToken == module.instanceToken ? &found->second : nullptr;
}
} // namespace

const LiveModuleData* ShownLiveRecords::recordOf (const Module& module) const noexcept
{
    const auto* entry = entryOfInstance (shown, module);
    return entry != nullptr ? &entry->record : nullptr;
}

ShownLiveRecords::Shown& ShownLiveRecords::entryFor (const Module& module, const LiveModuleData& shownNow)
{
    auto [found, made] = shown.try_emplace (module.id);
    auto& entry = found->second;
    if (made || entry.instanceToken != module.instanceToken)
    {
        entry.instanceToken = module.instanceToken;
        entry.record = shownNow;
        entry.paintedPass = 0;
        entry.waiting.clear();
    }
    return entry;
}

ShownLiveRecords::Shown* ShownLiveRecords::find (const Module& module) noexcept
{
    return entryOfInstance (shown, module);
}

void ShownLiveRecords::keepWhere (const std::function<bool (std::int32_t moduleId)>& keep)
{
    std::erase_if (shown, [&keep] (const auto& entry) { return !keep (entry.first); });
}

bool ShownLiveRecords::anyWaiting() const noexcept
{
    return std::any_of (shown.begin(), shown.end(), [] (const auto& entry) { return !entry.second.waiting.empty(); });
}
} // namespace tessivane
