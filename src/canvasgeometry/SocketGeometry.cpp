/*
 * Places socket labels, caption bands and markers from a module's display size and its kind's
 * panel face. The face picks the route for a label: a plug-in host is laid out in columns from its
 * width, a face with its own label function answers for itself, and other labels follow their
 * socket cell. The host labels and the caption bands repeat the same column arithmetic, so a
 * change to one must be made in the other.
 */
#include "canvasgeometry/SocketGeometry.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindTraits.h"
#include "catalogue/ModuleSize.h"
#include "faces/FaceControls.h"
#include "model/KindRoles.h"
#include "model/SocketLookup.h"

#include <bit>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
constexpr float labelHeight = 14.0f;
constexpr float labelAboveBottom = 28.0f;

const PanelFace& panelFaceOf (Kind kind) noexcept
{
    return controlFaceOf (kind).panel;
}

// The panel height the socket rows hang from: the instance's own, else the minimised or catalogue one.
float rowPanelHeight (const Module& module, const HostPluginFacts* plugins)
{
    // A height of zero must not pass through, or the labels would land at y = -28, above the
    // panel.
    const auto height = moduleDisplaySize (module, plugins).height;
    if (height > 0.0f)
        return height;
    return module.minimized ? (float)minimizedHeight (module.kind) : (float)moduleSize (module.kind).second;
}

Rect hostLabel (const Module& module, int port, bool output, const HostPluginFacts* plugins)
{
    const auto facts = hostPanelFacts (module, plugins);
    const auto width = facts.displaySize.width;
    // Sixteen columns cover 6 main inputs, 8 parameter inputs and 2 outputs; the 64 is a 16 margin
    // at each side plus two gaps of 16. Width 832 gives exactly 48, and wider panels widen the
    // gaps instead.
    const auto column = std::min ((width - 64.0f) / 16.0f, 48.0f);
    const auto mainInputs = facts.hasSidechain ? 6.0f : 4.0f;
    // The parameter group is centred between the main inputs and the outputs. At width 832 with a
    // sidechain, the inputs end at 304, the outputs start at 720 and the parameters run from 320
    // to 704.
    float x = 16.0f + (float)port * column;
    if (output)
        x = width - 16.0f - 2.0f * column + (float)port * column;
    else if (port >= 6 && port <= 13)
        x = (width + (mainInputs - 10.0f) * column) / 2.0f + (float)(port - 6) * column;
    return {x, facts.displaySize.height - labelAboveBottom, column, labelHeight};
}

} // namespace

bool isSocketShown (const Module& module, int port, bool output, const HostPluginFacts* plugins)
{
    if (output)
        return true;
    const auto& face = panelFaceOf (module.kind);
    // A face's own rule comes first and settles the answer, even for a face that hosts a plug-in.
    if (face.inputShown != nullptr)
        return face.inputShown (module, port);
    if (face.hostsPlugin)
    {
        // Ports 4 and 5 are the sidechain pair, and the host facts are looked up only when a port
        // is not in the two fixed ranges.
        const auto alwaysShown = (port >= 0 && port <= 3) || (port >= 6 && port <= 13);
        return alwaysShown || hostPanelFacts (module, plugins).hasSidechain;
    }
    return true;
}

Rect socketLabelBounds (const Module& module, int port, bool output, const HostPluginFacts* plugins)
{
    const auto kind = module.kind;
    const auto& face = panelFaceOf (kind);
    if (face.hostsPlugin)
        return hostLabel (module, port, output, plugins);
    if (face.socketLabel != nullptr)
        return face.socketLabel (module, port, output);

    const auto box = kindTraits (kind).instanceSized ? moduleDisplaySize (module, plugins) : BoxSize{};
    const auto cell = socketPositionForKind (kind, port, output, panelShapeOf (module, box));
    // The width taken off is split evenly by the centring below: an input cell 40 wide gets a
    // label 36 wide, 2 in from each side.
    const auto width = cell.getWidth() - (output ? face.outputLabelInset : 4.0f);
    // Sockets that sit above the bottom strip have their labels follow the socket cell.
    const auto top = face.labelsBelowSocket ? cell.getY() + 46.0f : rowPanelHeight (module, plugins) - labelAboveBottom;
    return {cell.getCentreX() - width / 2.0f, top, width, labelHeight};
}

HostCaptionBands hostCaptionBands (BoxSize panel, bool sidechain) noexcept
{
    const auto column = std::min (48.0f, (panel.width - 64.0f) / 16.0f);
    const auto inputColumns = sidechain ? 6.0f : 4.0f;
    // The bands start 46 above the top of the labels, which hang 28 above the panel's bottom.
    const auto top = panel.height - 74.0f;
    return {{16.0f, top, inputColumns * column, 12.0f},
            {(panel.width + (inputColumns - 10.0f) * column) / 2.0f, top, 8.0f * column, 12.0f},
            {panel.width - 16.0f - 2.0f * column, top, 2.0f * column, 12.0f}};
}

float snapshotSwitchSectionHeight (const Module& module) noexcept
{
    if (module.minimized)
        return 122.0f;
    // Up to three rows fit in the minimum of 127, giving 268; a fourth needs 136 and gives 277.
    const auto rows = module.snapshotSlotCount >= 2 ? (float)module.snapshotSlotCount : 1.0f;
    return 141.0f + std::max (127.0f, 34.0f * rows);
}

juce::Point<float> visualizerMarkerPosition (const Module& module, int input)
{
    const auto socket = socketPosition (module, input, false);
    const auto separator = rowPanelHeight (module, nullptr) - panelFaceOf (module.kind).socketSeparatorAboveBottom;
    return {socket.x - 3.5f, separator - 12.0f - 3.5f};
}
} // namespace tessivane
