#include "ui/canvas/ViewReveal.h"

#include "canvasgeometry/HostPanels.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"

#include <algorithm>

namespace tessivane
{
namespace
{
constexpr float revealMargin = 16.0f; // pixels kept free between a revealed panel and the room's edges

// How far a span [low, high] moves to lie inside [first, last]: its start comes in first when it is longer.
float shiftInto (float low, float high, float first, float last) noexcept
{
    if (low < first || high - low > last - first)
        return first - low;
    if (high > last)
        return last - high;
    return 0.0f;
}
} // namespace

std::optional<View> viewRevealing (juce::Rectangle<float> box, const View& current, const ViewRoom& room)
{
    if (!(current.zoom > 0.0f) || box.isEmpty())
        return std::nullopt;
    const juce::Rectangle<float> onScreen (box.getX() * current.zoom + current.x, box.getY() * current.zoom + current.y,
                                           box.getWidth() * current.zoom, box.getHeight() * current.zoom);
    const auto top = (float)room.topInset + revealMargin;
    const auto bottom = room.height - revealMargin;
    const auto right = room.width - revealMargin;
    if (!(bottom > top) || !(right > revealMargin))
        return std::nullopt;
    const auto dx = shiftInto (onScreen.getX(), onScreen.getRight(), revealMargin, right);
    const auto dy = shiftInto (onScreen.getY(), onScreen.getBottom(), top, bottom);
    if (dx == 0.0f && dy == 0.0f)
        return std::nullopt;
    return View{current.x + dx, current.y + dy, current.zoom};
}

std::optional<View> viewRevealingModule (const Patch& patch, int id, const HostPluginFacts* plugins,
                                         const View& current, const ViewRoom& room)
{
    const auto* found = id >= 1 ? findModule (patch, id) : nullptr;
    if (found == nullptr)
        return std::nullopt;
    const auto& module = *found;
    const auto size = moduleDisplaySize (module, plugins);
    const auto scale = faceScale (module.kind);
    return viewRevealing ({module.x, module.y, size.width * scale, size.height * scale}, current, room);
}
} // namespace tessivane
