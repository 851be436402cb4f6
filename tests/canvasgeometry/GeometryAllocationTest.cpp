/*
 * Counts heap allocations while layout and hit-test functions run over many kinds, modules and
 * points, and requires the count to be zero. The patch and the view are built first, and two calls
 * warm the tables; only the work inside the lambda is measured.
 */
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/HitTesting.h"
#include "catalogue/Kinds.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace tessivane::geometry_allocation_test
{
namespace
{

// Painters and pointer handling call these many times per frame: none of them may allocate.
TEST (GeometryAllocation, LayoutAndHitTestsAllocateNothing)
{
    Patch patch;
    for (int i = 0; i < 24; ++i)
    {
        Module module;
        module.id = i + 1;
        const Kind kind = i * 4 % kinds::count;
        // Stepping by 4 and wrapping at the number of kinds mixes the patch; external is replaced
        // by an oscillator.
        module.kind = kind == kinds::external ? kinds::oscillator : kind;
        module.x = 150.0f * (float)i;
        module.y = 40.0f * (float)(i % 5);
        // The mask has three bits set, which agrees with the count on the next line.
        module.snapshotSlotMask = 0b1011;
        module.snapshotSlotCount = 3;
        patch.modules.push_back (module);
    }
    const CanvasView view{{12, 34}, 0.8f};
    const Endpoint source{3, 0, true};

    // Warm the catalogue's lazily built tables first.
    (void)socketAt (patch, source, view, {100, 100}, 4.0f);
    (void)controlFaceBounds (kinds::noiseGenerator1405, 0, 0, 4, 2);

    const auto allocations = test::allocationsDuring (
        [&]
        {
            for (Kind kind = 0; kind < kinds::count; ++kind)
            {
                (void)displayBoundsForKind (kind, 3, 4);
                // The same 30 indices are used whatever the kind, so an index beyond a kind's own
                // controls must not allocate either.
                for (int control = 0; control < 30; ++control)
                {
                    (void)controlFaceBounds (kind, control, 8, 4, 3);
                    (void)controlDialBounds (kind, control);
                }
            }
            for (const auto& module : patch.modules)
            {
                (void)controlBounds (module, 6);
                (void)controlX (module, 1);
                (void)moduleContains (module, {module.x + 10, module.y + 10});
                (void)resizeHandlePosition (module);
            }
            for (float x = 0; x < 3600; x += 50)
            {
                (void)socketAt (patch, std::nullopt, view, {x, 200}, 4.0f);
                (void)socketAt (patch, source, view, {x, 300}, 4.0f);
            }
            (void)moduleScreenBounds (patch, 7, view);
        });
    EXPECT_EQ (allocations, 0u);
}
} // namespace
} // namespace tessivane::geometry_allocation_test
