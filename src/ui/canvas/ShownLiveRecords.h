#pragma once

#include "ui/displays/LiveModuleData.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// What each live display on the canvas shows: the record it was last painted from. A display keeps it
// until a new record moves something on it by at least half a screen pixel (or changes what it shows
// otherwise) and the pass's budget lets it repaint; the painters read the kept record, so a display
// that skipped or waited a pass looks the same wherever else the canvas repaints it.
namespace tessivane
{
struct Module;

class ShownLiveRecords
{
public:
    // The most a pass repaints of the live displays, in screen pixels: about a fifteenth of a 1920 x
    // 1061 window. Past it the displays painted longest ago go first and the rest wait for the next
    // pass, which compares them with what they still show; the first display always goes.
    static constexpr float repaintBudgetPixels = 135000.0f;

    struct Shown
    {
        std::uint64_t instanceToken = 0;
        LiveModuleData record{};
        std::uint64_t paintedPass = 0; // the pass that last repainted the display
        // Areas (module coordinates) a pass asked to repaint and the budget put off.
        std::vector<juce::Rectangle<float>> waiting;
    };

    // The record the module's display shows; null when none is kept (the newest record is shown).
    const LiveModuleData* recordOf (const Module& module) const noexcept;
    // The module's entry, made with `shownNow` (the record its display shows) when it has none or
    // belonged to another instance.
    Shown& entryFor (const Module& module, const LiveModuleData& shownNow);
    Shown* find (const Module& module) noexcept;

    void forget (std::int32_t moduleId) { shown.erase (moduleId); }
    void keepWhere (const std::function<bool (std::int32_t moduleId)>& keep);
    void clear() noexcept { shown.clear(); }
    bool anyWaiting() const noexcept;

private:
    std::map<std::int32_t, Shown> shown;
};
} // namespace tessivane
