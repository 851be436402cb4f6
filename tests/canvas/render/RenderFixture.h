#pragma once

#include "model/DefaultPatches.h"
#include "ui/canvasrender/CanvasRenderer.h"
#include "ui/velmor/VelmorLookAndFeel.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace tessivane::test
{
// Records every panel the renderer paints; paints it too unless told not to.
struct CountingPainter final : PanelPainter
{
    struct Call
    {
        std::int32_t module = 0;
        bool clipped = false; // a clip region (the live regions) was given
        bool dirty = false;
        juce::Rectangle<int> dirtyArea; // the dirty area given, panel coordinates
    };

    void paintModule (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                      const juce::RectangleList<int>* clipRegion, const juce::Rectangle<int>* dirtyArea,
                      PanelPaintParts parts) const override
    {
        calls.push_back ({module.id, clipRegion != nullptr, dirtyArea != nullptr,
                          dirtyArea != nullptr ? *dirtyArea : juce::Rectangle<int>()});
        if (paints)
            PanelPainter::paintModule (g, module, state, clipRegion, dirtyArea, parts);
    }

    int callsFor (std::int32_t id) const
    {
        return (int)std::count_if (calls.begin(), calls.end(), [id] (const Call& call) { return call.module == id; });
    }

    mutable std::vector<Call> calls;
    bool paints = true;
};

// Live records by module id.
struct FakeLive final : LiveModuleSource
{
    LiveModuleFacts facts (const Module& module) const override
    {
        const auto found = records.find (module.id);
        return found != records.end() ? found->second : LiveModuleFacts{};
    }
    std::map<std::int32_t, LiveModuleFacts> records;
};

// A canvas of 400 x 300 at zoom 1 around a patch the test fills.
struct RenderFixture : ::testing::Test
{
    RenderFixture()
    {
        state.patch = &patch;
        state.selection = &selection;
        state.lookAndFeel = &lookAndFeel;
        state.live = &live;
        state.width = 400;
        state.height = 300;
        renderer.setPanelPainter (&painter);
        patch.modules.reserve (200); // `add` hands out references that must survive further adds
    }

    Module& add (std::int32_t id, Kind kind, float x, float y)
    {
        patch.modules.push_back (makeCatalogueModule (id, kind, x, y));
        patch.modules.back().instanceToken = (std::uint64_t)id * 7919u;
        return patch.modules.back();
    }

    // Paints the canvas into an image at a display density.
    juce::Image paintCanvas (float density = 1.0f)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float)state.width * density),
                           juce::roundToInt ((float)state.height * density), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (density));
        renderer.paint (g, state, layers);
        return image;
    }

    velmor::VelmorLookAndFeel lookAndFeel;
    Patch patch;
    std::set<int> selection;
    FakeLive live;
    CanvasPaintState state;
    CountingPainter painter;
    CanvasRenderer renderer;
    CanvasLayerPainters layers;
};
} // namespace tessivane::test
