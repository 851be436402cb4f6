/*
 * Turns component or canvas points into the socket or panel beneath them. The socket search undoes
 * the view's offset and zoom, walks the modules from last to first and passes over those out of
 * reach. It keeps the nearest socket that is neither hidden by a later panel nor unable to join
 * the drag source, and stops at the first panel that holds the point. Socket distances are
 * compared in component pixels, while panels are tested in canvas units.
 */
#include "canvasgeometry/HitTesting.h"
#include "catalogue/Kinds.h"

#include "canvasgeometry/SocketGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

#include <limits>

namespace tessivane
{

namespace
{
constexpr float socketRadius = 14.0f;

// A cable can join the drag source and this socket: opposite sides, an input that exists on its
// module and an output of a known signal type.
bool canJoin (const Patch& patch, const Endpoint& source, const Module& candidateModule, const Endpoint& candidate)
{
    if (candidate.output == source.output)
        return false;
    // A drag may begin at either end, so the two are first sorted into input and output. The
    // candidate's module is already at hand; only the source's has to be looked up.
    const auto& inputEnd = candidate.output ? source : candidate;
    const auto& outputEnd = candidate.output ? candidate : source;
    const auto* inputModule = candidate.output ? findModule (patch, source.module) : &candidateModule;
    const auto* outputModule = candidate.output ? &candidateModule : findModule (patch, source.module);
    if (inputModule == nullptr || outputModule == nullptr)
        return false;
    // Only the input's port range is checked by hand; a bad output port is refused through the
    // null socket definition below.
    if (inputEnd.port < 0 || inputEnd.port >= (int)definitionOf (*inputModule).inputs.size())
        return false;
    const auto* outputSocket = socketDefinition (*outputModule, outputEnd);
    if (outputSocket == nullptr)
        return false;
    const auto type = (int)outputSocket->type;
    return type >= 0 && type <= 2;
}

BoxSize boxOf (const Patch& patch, size_t index, const HostPluginFacts* plugins, ModuleBoxes boxes)
{
    return index < boxes.size() ? boxes[index] : moduleDisplaySize (patch.modules[index], plugins);
}

bool coveredByLaterModule (const Patch& patch, size_t index, juce::Point<float> canvasPoint,
                           const HostPluginFacts* plugins, ModuleBoxes boxes)
{
    // Patch order is stacking order, so only higher indices can hide this module.
    for (auto later = index + 1; later < patch.modules.size(); ++later)
        if (moduleContains (patch.modules[later], boxOf (patch, later, plugins, boxes), canvasPoint))
            return true;
    return false;
}
} // namespace

bool moduleContains (const Module& module, juce::Point<float> canvasPoint, const HostPluginFacts* plugins) noexcept
{
    return moduleContains (module, moduleDisplaySize (module, plugins), canvasPoint);
}

bool moduleContains (const Module& module, BoxSize box, juce::Point<float> canvasPoint) noexcept
{
    const auto scale = faceScale (module.kind);
    // Dividing by the face scale brings the point into the units of the box and the corner radius.
    const auto local = (canvasPoint - juce::Point<float> (module.x, module.y)) / scale;
    // The negated form also refuses a NaN coordinate, for which each comparison is false.
    if (!(local.x >= 0.0f && local.x < box.width && local.y >= 0.0f && local.y < box.height))
        return false;

    // Inside the rectangle with its corners rounded: near enough to the rectangle inset by the radius.
    const auto r = panelCornerRadius;
    // The offset is zero between the corners, so only corner points can fail. With a radius of 8,
    // the point (3, 3) gives 25 + 25 = 50 <= 64 and is inside, while (1, 1) gives 98 and is
    // outside. The inner max keeps the limits in order for a box narrower than two radii.
    const auto dx = local.x - juce::jlimit (r, std::max (r, box.width - r), local.x);
    const auto dy = local.y - juce::jlimit (r, std::max (r, box.height - r), local.y);
    return dx * dx + dy * dy <= r * r;
}

float socketHitRadius (Kind kind, float zoom, float minimumRadius) noexcept
{
    return std::max (socketRadius * faceScale (kind) * zoom, minimumRadius);
}

std::optional<Endpoint> socketAt (const Patch& patch, const std::optional<Endpoint>& dragSource, CanvasView view,
                                  juce::Point<float> point, float minimumRadius, const HostPluginFacts* plugins,
                                  ModuleBoxes boxes) noexcept
{
    // Boxes are matched to modules by index, so a list of another length is dropped whole and the
    // sizes are worked out afresh.
    if (!boxes.empty() && boxes.size() != patch.modules.size())
        boxes = {};
    // A drag whose source module or socket no longer exists finds no target at all.
    if (dragSource.has_value())
    {
        const auto* sourceModule = findModule (patch, dragSource->module);
        if (sourceModule == nullptr || socketDefinition (*sourceModule, *dragSource) == nullptr)
            return std::nullopt;
    }

    // The zoom is a divisor here and in the reach test, so it must not be zero.
    const auto canvasPoint = (point - view.offset) / view.zoom;
    auto best = std::numeric_limits<float>::max();
    std::optional<Endpoint> found;

    // The index is tested before it is lowered, which lets an unsigned counter reach 0 and skips
    // an empty patch.
    for (auto index = patch.modules.size(); index-- > 0;)
    {
        const auto& module = patch.modules[index];
        const auto& definition = definitionOf (module);
        const auto scale = faceScale (module.kind);
        const auto radius = socketHitRadius (module.kind, view.zoom, minimumRadius);
        const auto origin = juce::Point<float> (module.x, module.y);
        // Every socket sits on its panel: a point farther from the panel than the pick radius reaches
        // none of them, nor does the panel hide anything below it.
        const auto box = boxOf (patch, index, plugins, boxes);
        // The pick radius is in component pixels, so it is divided by the zoom before it widens a
        // canvas rectangle.
        if (!juce::Rectangle<float> (origin.x, origin.y, box.width * scale, box.height * scale)
                 .expanded (radius / view.zoom)
                 .contains (canvasPoint))
            continue;

        for (const auto output : {false, true})
        {
            const auto count = (int)(output ? definition.outputs.size() : definition.inputs.size());
            for (int port = 0; port < count; ++port)
            {
                if (!isSocketShown (module, port, output, plugins))
                    continue;
                const Endpoint candidate{module.id, port, output};
                if (dragSource.has_value() && !canJoin (patch, *dragSource, module, candidate))
                    continue;

                const auto centre = origin + displayedSocketPosition (module, port, output, plugins) * scale;
                const auto distance = (centre * view.zoom + view.offset).getDistanceFrom (point);
                // On equal distances the first socket found stays: the higher module wins, and
                // within a module an input wins over an output.
                if (distance > radius || distance >= best)
                    continue;
                // The socket's centre decides, not the point: a socket with a covered centre is
                // passed over even if its rim shows. This comes last because it scans all the
                // modules above.
                if (coveredByLaterModule (patch, index, centre, plugins, boxes))
                    continue;
                found = candidate;
                best = distance;
            }
        }

        // A panel hides every socket of the modules below it.
        if (moduleContains (module, box, canvasPoint))
            break;
    }
    return found;
}

juce::Rectangle<float> moduleScreenBounds (const Patch& patch, std::int32_t moduleId, CanvasView view,
                                           const HostPluginFacts* plugins) noexcept
{
    const auto* module = findModule (patch, moduleId);
    if (module == nullptr)
        return {};
    const auto box = moduleDisplaySize (*module, plugins);
    const auto scale = faceScale (module->kind);
    return {module->x * view.zoom + view.offset.x, module->y * view.zoom + view.offset.y, box.width * scale * view.zoom,
            box.height * scale * view.zoom};
}

juce::Point<float> resizeHandlePosition (const Module& module, const HostPluginFacts* plugins) noexcept
{
    const auto box = moduleDisplaySize (module, plugins);
    // Measured from the display box, so the handle moves with a Host panel that is fitted to its
    // editor.
    return {box.width - 20.0f, box.height - 20.0f};
}
} // namespace tessivane
