// Every kind whose panel shows a module display has a case in the end-to-end tables, so no display is
// left drawing from values the engine never delivers.

#include "LiveDisplayCases.h"

#include "model/KindRoles.h"

#include <set>

namespace tessivane::test::live_display_coverage
{
namespace
{
// The kinds whose panel draws a display of this subsystem: not the faces the panel painter draws
// itself (the Host's plug-in, the text note, the snapshot switch, the motion sensors) and not the kinds
// whose display area is empty.
bool panelShowsModuleDisplay (Kind kind)
{
    if (kind == kinds::host || kind == kinds::text || kind == kinds::external || kind == kinds::snapshotSwitch ||
        isMotionDisplayKind (kind))
        return false;
    return !displayBounds (makeCatalogueModule (1, kind, 0.0f, 0.0f)).isEmpty();
}
} // namespace

TEST (LiveDisplays, EveryKindWithADisplayHasALiveCase)
{
    std::set<Kind> covered;
    for (const auto& table : {sourceDisplayCases(), noteLogicDisplayCases(), effectDisplayCases(), toneDisplayCases(),
                              meterAndInstrumentDisplayCases()})
        for (const auto& c : table)
            covered.insert (c.kind);
    for (Kind kind = 0; kind < kinds::count; ++kind)
        if (panelShowsModuleDisplay (kind))
        {
            EXPECT_EQ (covered.count (kind), 1u) << findModuleDefinition (kind, 0, false).name << " (" << kind << ")";
        }
}
} // namespace tessivane::test::live_display_coverage
