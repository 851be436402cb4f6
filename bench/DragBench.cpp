// Dragging a module or a group calls the document on every pointer move. A step must cost a small
// fraction of a frame on the largest patch, whatever is being dragged, and must not grow with the
// patch's other contents: it writes the dragged positions and bounds into the live patch and copies
// nothing else.

#include "model/DefaultPatches.h"
#include "model/GroupBounds.h"
#include "model/GroupLookup.h"
#include "model/PatchDocument.h"
#include "model/PatchLimits.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace tessivane;
using Point = juce::Point<float>;

// The largest patch in a 16-wide grid, with its first four modules grouped, inside an open gesture
// as the canvas runs a drag.
struct DragFixture
{
    DragFixture()
    {
        juce::MessageManager::getInstance();

        DocumentState start;
        for (int id = 1; id <= maxModulesPerPatch; ++id)
            start.patch.modules.push_back (
                makeCatalogueModule (id, kinds::vca, (float)((id - 1) % 16) * 416.0f, (float)((id - 1) / 16) * 400.0f));
        document.restore (std::move (start), true, PatchDocument::RestoreWiring::rebuildBaseline);
        groupId = document.groupModules ({1, 2, 17, 18});

        const auto state = document.currentState();
        groupStart = groupBounds (*findGroup (state.patch, groupId));
        for (const auto& module : state.patch.modules)
            positions[module.id] = {module.x, module.y};
        document.beginGesture();
    }

    ~DragFixture() { document.endGesture(); }

    std::map<int, Point> startsOf (int first, int count) const
    {
        std::map<int, Point> starts;
        for (int id = first; id < first + count; ++id)
            starts[id] = positions.at (id);
        return starts;
    }

    PatchDocument document{true};
    int groupId = 0;
    juce::Rectangle<float> groupStart;
    std::map<int, Point> positions;
};

// Alternates between two offsets so every step really moves something.
Point offsetForStep (std::int64_t step)
{
    return (step & 1) != 0 ? Point{16.0f, 32.0f} : Point{-16.0f, 48.0f};
}

void moduleDragStep (benchmark::State& state)
{
    DragFixture fixture;
    const auto starts = fixture.startsOf (40, (int)state.range (0));

    std::int64_t step = 0;
    for (auto _ : state)
        fixture.document.moveModules (starts, offsetForStep (++step), false);
    state.SetItemsProcessed (step);
}

void groupMemberDragStep (benchmark::State& state)
{
    DragFixture fixture;
    const auto starts = fixture.startsOf (2, 1); // a member: its group grows and shrinks back

    std::int64_t step = 0;
    for (auto _ : state)
        fixture.document.moveModules (starts, offsetForStep (++step) * 8.0f, false);
    state.SetItemsProcessed (step);
}

void groupDragStep (benchmark::State& state)
{
    DragFixture fixture;
    std::map<int, Point> members;
    for (const auto id : {1, 2, 17, 18})
        members[id] = fixture.positions.at (id);

    std::int64_t step = 0;
    for (auto _ : state)
        fixture.document.moveGroup (fixture.groupId, fixture.groupStart, members, -offsetForStep (++step));
    state.SetItemsProcessed (step);
}
} // namespace

BENCHMARK (moduleDragStep)->Arg (1)->Arg (16)->Arg (88);
BENCHMARK (groupMemberDragStep);
BENCHMARK (groupDragStep);

BENCHMARK_MAIN();
