#pragma once

#include "model/Patch.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace tessivane
{
class PatchCanvas;
class PatchDocument;

// The guard of a menu item or a late answer. Menus stay open while the patch goes on changing under
// them, so an item decides when it is chosen, not when it is built, whether its modules are still the
// ones it was made for: the guard yields the canvas while it still exists, the document generation is
// the one of binding and every listed module still carries the instance token it had in the bound
// patch (an id absent from that patch never passes); otherwise nullptr.
class ModuleActionGuard
{
public:
    ModuleActionGuard (PatchCanvas& canvas, const PatchDocument& document, const std::vector<int>& moduleIds,
                       const Patch& patch);

    PatchCanvas* operator()() const;

    // An action that runs `act (canvas)` only while the guard holds.
    template <typename Act>
    auto whileBound (Act act) const
    {
        return [guard = *this, act = std::move (act)]
        {
            if (auto* canvas = guard())
                act (*canvas);
        };
    }

private:
    juce::Component::SafePointer<juce::Component> canvas;
    const PatchDocument* document; // the canvas's: only read while the canvas exists
    std::uint64_t generation = 0;
    std::vector<std::pair<int, std::uint64_t>> modules; // ids with their instance tokens at binding
};
} // namespace tessivane
