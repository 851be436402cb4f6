// Where a press began: the press is void once the document's revision moved on, or once the module it
// began on left the patch or was replaced by another instance; a press on no module only follows the
// revision.
#include "ui/canvas/PressOrigin.h"

#include <gtest/gtest.h>

namespace tessivane::test::press_origin
{
TEST (PressOrigin, IsVoidOnceTheRevisionOrThePressedInstanceChanged)
{
    struct Case
    {
        PressOrigin origin;
        std::uint64_t revisionNow;
        std::optional<std::uint64_t> tokenNow;
        bool voided;
        const char* what;
    };
    const Case cases[] = {
        {{7, 2, 40}, 7, 40, false, "the same revision and instance"},
        {{7, 2, 40}, 8, 40, true, "an undo or a recall raised the revision"},
        {{7, 2, 40}, 7, 41, true, "the module was replaced by another instance"},
        {{7, 2, 40}, 7, std::nullopt, true, "the module left the patch"},
        {{7, 0, 0}, 7, std::nullopt, false, "a press on no module"},
        {{7, 0, 0}, 9, std::nullopt, true, "a press on no module, the revision moved on"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.origin.voidedBy (c.revisionNow, c.tokenNow), c.voided) << c.what;
}
} // namespace tessivane::test::press_origin
