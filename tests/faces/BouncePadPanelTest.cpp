// The Bounce Pad's square panel as the document resizes it: its side is held to its range, and a
// minimised pad, a side that is not finite and a module of another kind keep their sizes.

#include "faces/performance/BouncePadPanel.h"

#include "model/DefaultPatches.h"
#include "model/ModuleLookup.h"
#include "model/PatchDocument.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessivane::test::bounce_pad_panel_test
{
namespace
{
constexpr int pad = 1, minimisedPad = 2, text = 3;

struct BouncePadPanel : ::testing::Test
{
    PatchDocument document{true};

    BouncePadPanel()
    {
        DocumentState state;
        state.patch.modules = {makeCatalogueModule (pad, kinds::bouncePad, 0.0f, 0.0f),
                               makeCatalogueModule (minimisedPad, kinds::bouncePad, 0.0f, 1000.0f),
                               makeCatalogueModule (text, kinds::text, 0.0f, 2000.0f)};
        state.patch.modules[1].minimized = true;
        document.restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
    }

    Module module (int id) const { return *findModule (document.currentState().patch, id); }
};

TEST_F (BouncePadPanel, TheSideIsHeldToItsRange)
{
    for (const auto& [asked, kept] : {std::pair{10.0f, 196.0f}, std::pair{500.0f, 500.0f}, std::pair{5000.0f, 772.0f}})
    {
        SCOPED_TRACE (asked);
        resizeBouncePad (document, pad, asked);
        EXPECT_EQ (module (pad).padSize, kept);
    }
}

TEST_F (BouncePadPanel, AMinimisedPadAnEndlessSideAndAnotherKindKeepTheirSizes)
{
    const auto side = module (pad).padSize;
    resizeBouncePad (document, pad, std::numeric_limits<float>::infinity());
    resizeBouncePad (document, pad, std::numeric_limits<float>::quiet_NaN());
    resizeBouncePad (document, minimisedPad, 400.0f);
    resizeBouncePad (document, text, 400.0f);
    EXPECT_EQ (module (pad).padSize, side);
    EXPECT_EQ (module (minimisedPad).padSize, side);
    EXPECT_EQ (module (text).textWidth, makeCatalogueModule (text, kinds::text, 0.0f, 0.0f).textWidth);
}
} // namespace
} // namespace tessivane::test::bounce_pad_panel_test
