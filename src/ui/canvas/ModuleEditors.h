#pragma once

#include <cstddef>
#include <map>
#include <memory>

namespace tessivane
{
// The editors the canvas embeds in module panels, one per module id (a Text module's notes field, a
// Host module's plug-in editor): kept while their module still wants them, made when one is missing.
template <typename Editor>
class ModuleEditors
{
public:
    Editor* find (int moduleId) const noexcept
    {
        const auto found = editors.find (moduleId);
        return found != editors.end() ? found->second.get() : nullptr;
    }
    std::size_t size() const noexcept { return editors.size(); }
    bool empty() const noexcept { return editors.empty(); }

    // Deletes every editor that `keep (moduleId, editor)` refuses.
    template <typename Keep>
    void keepOnly (Keep&& keep)
    {
        for (auto it = editors.begin(); it != editors.end();)
            it = keep (it->first, *it->second) ? std::next (it) : editors.erase (it);
    }

    // The module's editor; `make()` makes it (and `made` hears so) when there is none yet.
    template <typename Make>
    Editor& obtain (int moduleId, Make&& make, bool& made)
    {
        auto& slot = editors[moduleId];
        made = slot == nullptr;
        if (made)
            slot = make();
        return *slot;
    }

    // The editors with their module ids, in id order.
    auto begin() const noexcept { return editors.begin(); }
    auto end() const noexcept { return editors.end(); }

private:
    std::map<int, std::unique_ptr<Editor>> editors;
};
} // namespace tessivane
