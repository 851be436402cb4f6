// Moving the pointer over the canvas: every move finds the module, the socket and the panel element
// under the pointer, picks the cursor and repaints what the hover changed. On the largest patch a move
// must stay well under a frame's budget (goal: under 20 us) and allocate nothing.

#include "catalogue/Kinds.h"
#include "engine/PreviewState.h"
#include "model/DefaultPatches.h"
#include "model/PatchLimits.h"
#include "support/NullCanvasHosts.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/PatchCanvas.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace tessivane;

// 128 modules of varied kinds in a 16-wide grid, each wired to its right-hand neighbour.
struct HoverFixture
{
    HoverFixture()
    {
        juce::MessageManager::getInstance();
        constexpr std::array<Kind, 6> kindsUsed{kinds::oscillator, kinds::vca,          kinds::multimodeFilter,
                                                kinds::lfo,        kinds::adsrEnvelope, kinds::xyMixer};
        DocumentState start;
        for (int id = 1; id <= maxModulesPerPatch; ++id)
            start.patch.modules.push_back (makeCatalogueModule (id, kindsUsed[(size_t)id % kindsUsed.size()],
                                                                (float)((id - 1) % 16) * 640.0f,
                                                                (float)((id - 1) / 16) * 560.0f));
        for (int id = 1; id < maxModulesPerPatch; ++id)
            if (id % 16 != 0)
                start.patch.cables.push_back ({{id, 0, true}, {id + 1, 0, false}, false});
        start.zoom = 0.25f;
        document.restore (std::move (start), true, PatchDocument::RestoreWiring::rebuildBaseline);
        canvas = std::make_unique<PatchCanvas> (document, *preview, juce::File(), test::canvasHosts());
        canvas->setSize (2560, 1440);
        canvas->changeListenerCallback (nullptr);
        canvas->layoutCables (false);

        // A walk over the whole view in small steps: panels, sockets, controls, cables and background.
        for (int i = 0; i < 4096; ++i)
            points.push_back ({(float)((i * 37) % 2560), (float)((i * 53) % 1440)});
        for (const auto& p : points)
            events.push_back (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 1.0f, 0.0f,
                                                0.0f, 0.0f, 0.0f, canvas.get(), canvas.get(), juce::Time(), p,
                                                juce::Time(), 0, false));
        // Warm every lazily built table and the repaint list's capacity.
        for (const auto& e : events)
            canvas->mouseMove (e);
        tessivane::test::PatchCanvasProbe (*canvas).reserveHoverRepaints (256);
    }

    PatchDocument document{true};
    std::unique_ptr<PreviewState> preview = std::make_unique<PreviewState>();
    std::unique_ptr<PatchCanvas> canvas;
    std::vector<juce::Point<float>> points;
    std::vector<juce::MouseEvent> events;
};

void CanvasHoverMove (benchmark::State& state)
{
    HoverFixture fixture;
    size_t next = 0;
    std::size_t allocations = 0;
    std::int64_t moves = 0;
    for (auto _ : state)
    {
        const auto& e = fixture.events[next];
        next = (next + 1) % fixture.events.size();
        allocations += tessivane::test::allocationsDuring ([&] { fixture.canvas->mouseMove (e); });
        ++moves;
    }
    state.counters["allocationsPerMove"] = (double)allocations / (double)std::max<std::int64_t> (moves, 1);
}
BENCHMARK (CanvasHoverMove)->Unit (benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
