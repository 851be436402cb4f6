#pragma once

#include "canvasgeometry/CableLayout.h"
#include "canvasgeometry/HitTesting.h"
#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "support/NullCanvasHosts.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/PatchCanvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace tessivane::test
{
inline Module moduleAt (std::int32_t id, Kind kind, float x, float y)
{
    return makeCatalogueModule (id, kind, x, y);
}

inline Patch patchOf (std::vector<Module> modules, std::vector<Cable> cables = {})
{
    Patch patch;
    patch.modules = std::move (modules);
    patch.cables = std::move (cables);
    return patch;
}

// A group frame with its members, in canvas units.
inline ModuleGroup groupFrame (std::int32_t id, std::vector<int> members, juce::Rectangle<float> bounds)
{
    ModuleGroup group;
    group.id = id;
    group.members = std::move (members);
    group.x = bounds.getX();
    group.y = bounds.getY();
    group.width = bounds.getWidth();
    group.height = bounds.getHeight();
    return group;
}

inline Cable cableBetween (std::int32_t fromModule, std::int32_t fromPort, std::int32_t toModule, std::int32_t toPort)
{
    return {{fromModule, fromPort, true}, {toModule, toPort, false}, false};
}

// A canvas of 1200 x 800 pixels over a document of the effect edition, both on a clock the test
// moves by hand. The canvas is not on screen, so nothing reaches it unless the test calls it.
class CanvasTest : public ::testing::Test
{
protected:
    CanvasTest()
    {
        canvas = std::make_unique<PatchCanvas> (document, *preview, juce::File(), test::canvasHosts());
        PatchCanvasProbe (*canvas).setClock ([this] { return clockMs; });
        canvas->setSize (1200, 800);
    }

    // A test's own hosts are gone by now: the canvas releases what it holds into the null ones.
    ~CanvasTest() override
    {
        if (canvas != nullptr)
            PatchCanvasProbe (*canvas).setHosts (canvasHosts());
        canvas.reset();
    }

    // Installs a patch as host state does (no history) at the given view, and lets the canvas follow.
    void install (Patch patch, View view = {0.0f, 0.0f, 1.0f})
    {
        DocumentState state;
        state.patch = std::move (patch);
        state.panX = view.x;
        state.panY = view.y;
        state.zoom = view.zoom;
        install (std::move (state));
    }

    void install (DocumentState state)
    {
        document.restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
        canvas->changeListenerCallback (nullptr);
    }

    // Removes every module of the patch as a user would (an edit, so no loaded layout stays behind).
    void emptyRack()
    {
        std::vector<int> ids;
        for (const auto& module : document.currentState().patch.modules)
            ids.push_back (module.id);
        document.removeModules (ids, false);
        canvas->changeListenerCallback (nullptr);
    }

    // The document's version of a module.
    Module liveModule (int id) const
    {
        const auto state = document.currentState();
        const auto* module = findModule (state.patch, id);
        return module != nullptr ? *module : Module{};
    }

    const Module& canvasModule (int id) const { return *findModule (canvas->shownPatch(), id); }

    // A socket's and a module-face point's place on screen.
    juce::Point<float> screenOf (const Endpoint& socket) const
    {
        const auto v = canvas->view();
        return socketCanvasPosition (canvas->shownPatch(), socket, nullptr) * v.zoom + v.offset;
    }

    juce::Point<float> screenOfFace (int moduleId, juce::Point<float> local) const
    {
        const auto& module = canvasModule (moduleId);
        const auto v = canvas->view();
        return (juce::Point<float> (module.x, module.y) + local * faceScale (module.kind)) * v.zoom + v.offset;
    }

    // A face point of a resizable panel's corner square that also lies within the pointer's 12 px reach
    // of one of its sockets at the installed view, when there is one.
    std::optional<juce::Point<float>> resizeCornerPointOverSocket (int moduleId) const
    {
        const auto corner = resizeHandlePosition (canvasModule (moduleId), nullptr);
        for (float y = corner.y; y < corner.y + 20.0f; y += 1.0f)
            for (float x = corner.x; x < corner.x + 20.0f; x += 1.0f)
                if (socketAt (canvas->shownPatch(), std::nullopt, canvas->view(), screenOfFace (moduleId, {x, y}),
                              12.0f, nullptr))
                    return juce::Point<float> (x, y);
        return std::nullopt;
    }

    // Paints the whole canvas into an image, as a repaint would.
    juce::Image paintCanvas() { return canvas->createComponentSnapshot (canvas->getLocalBounds(), false); }

    const ModuleImageCache& panelImages() const { return PatchCanvasProbe (*canvas).paintRenderer().moduleImages(); }

    double clockMs = 1000.0;
    PatchDocument document{true, [this] { return clockMs; }};
    std::unique_ptr<PreviewState> preview = std::make_unique<PreviewState>();
    // What the canvas shows through its window: status texts, boxes, choosers, menus and the clipboard.
    ScriptedDialogs dialogs;
    DialogsOfThisTest dialogsInUse{dialogs};
    std::unique_ptr<PatchCanvas> canvas;
};
} // namespace tessivane::test
