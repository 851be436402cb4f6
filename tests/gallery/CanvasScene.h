#pragma once

#include "model/SocketLookup.h"
#include "support/NullCanvasHosts.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/PatchCanvas.h"

#include <memory>

namespace tessivane::gallery
{
// A canvas of the given size over its own document holding `patch`, seen at a zoom and offset, on a
// clock that moves only when the scene moves it.
struct CanvasScene
{
    CanvasScene (Patch patch, juce::Point<int> size, float zoom, juce::Point<float> offset)
    {
        DocumentState state;
        state.patch = std::move (patch);
        state.panX = offset.x;
        state.panY = offset.y;
        state.zoom = zoom;
        document.restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
        canvas = std::make_unique<PatchCanvas> (document, *preview, juce::File(), test::canvasHosts());
        test::PatchCanvasProbe (*canvas).setClock ([this] { return clockMs; });
        canvas->setSize (size.x, size.y);
        canvas->changeListenerCallback (nullptr);
        canvas->layoutCables (false);
    }

    juce::Point<float> socketOnScreen (const Endpoint& socket) const
    {
        const auto v = canvas->view();
        return socketCanvasPosition (canvas->shownPatch(), socket, &canvas->plugins()) * v.zoom + v.offset;
    }

    double clockMs = 10000.0;
    PatchDocument document{true};
    std::unique_ptr<PreviewState> preview = std::make_unique<PreviewState>();
    std::unique_ptr<PatchCanvas> canvas;
};
} // namespace tessivane::gallery
