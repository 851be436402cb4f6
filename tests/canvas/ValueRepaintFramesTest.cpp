// A change of one module's values repaints only that module's panel: the frame that repaints just the
// areas the canvas asked for, over the picture before the change, must show what the whole canvas
// painted at once shows. Proven for a module of every kind with a processor, so no face shows another
// module's values where that module's repaint would not reach.
#include "CanvasFixture.h"

#include "support/EveryKindPatch.h"
#include "support/PatchCanvasProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tessivane::test::value_repaint_frames
{
namespace
{
// One module of every kind with a processor in rows, each feeding the next.
Patch everyKindInRows()
{
    Patch patch;
    float x = 0.0f, y = 0.0f, rowHeight = 0.0f;
    std::int32_t id = 1;
    for (const auto kind : kindsWithProcessor())
    {
        auto module = makeCatalogueModule (id, kind, x, y);
        const auto box = moduleBox (module);
        if (x > 0.0f && x + box.getWidth() > 5200.0f)
        {
            x = 0.0f;
            y += rowHeight + 40.0f;
            rowHeight = 0.0f;
            module.x = x;
            module.y = y;
        }
        patch.modules.push_back (module);
        if (!acceptedByRules (patch))
        {
            patch.modules.pop_back();
            continue;
        }
        if (id > 1)
        {
            patch.cables.push_back ({{id - 1, 0, true}, {id, 0, false}, false});
            if (!acceptedByRules (patch))
                patch.cables.pop_back();
        }
        x += box.getWidth() + 40.0f;
        rowHeight = std::max (rowHeight, box.getHeight());
        ++id;
    }
    return patch;
}

// Pixels in which the two images differ by more than one step of a channel (gradients may round a
// channel by one where their span starts at another clip edge).
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData first (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData second (b, juce::Image::BitmapData::readOnly);
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
    {
        const auto* p = first.getLinePointer (y);
        const auto* q = second.getLinePointer (y);
        for (int x = 0; x < a.getWidth(); ++x, p += first.pixelStride, q += second.pixelStride)
        {
            bool apart = false;
            for (int channel = 0; channel < 3; ++channel)
                apart = apart || std::abs ((int)p[channel] - (int)q[channel]) > 1;
            count += apart ? 1 : 0;
        }
    }
    return count;
}
} // namespace

TEST_F (CanvasTest, AValueChangeOfAnyKindRepaintsEverythingThatShowsIt)
{
    install (everyKindInRows(), {20.0f, 60.0f, 0.22f});
    juce::Image shown (juce::Image::ARGB, canvas->getWidth(), canvas->getHeight(), true);
    const auto paintAll = [this] (juce::Image& into)
    {
        juce::Graphics g (into);
        canvas->paint (g);
    };
    paintAll (shown);

    const auto installed = canvas->shownPatch();
    for (const auto& module : installed.modules)
    {
        const auto& parameters = definitionOf (module).parameters;
        if (parameters.empty())
            continue;
        SCOPED_TRACE (definitionOf (module).name.toStdString());
        const auto& first = parameters.front();
        const auto value = module.parameters[0] == first.maximum ? first.minimum : first.maximum;
        document.setParameter (module.id, 0, value);
        canvas->changeListenerCallback (&document);
        {
            // Only the areas the change asked for are painted over the picture from before it.
            juce::Graphics g (shown);
            if (g.reduceClipRegion (PatchCanvasProbe (*canvas).requestedRepaintAreas()))
                canvas->paint (g);
        }
        juce::Image fresh (juce::Image::ARGB, canvas->getWidth(), canvas->getHeight(), true);
        paintAll (fresh);
        EXPECT_EQ (differingPixels (shown, fresh), 0);
        shown = fresh;
    }
}
} // namespace tessivane::test::value_repaint_frames
