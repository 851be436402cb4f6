// The tone kinds' face rows: the all-pass packets, the equalisers (the parametric's bands dragged on
// its plot) and the Tiltwerk.

#include "faces/tone/ui/EqualiserBandGesture.h"
#include "faces/ui/FamilyFaceRows.h"
#include "faces/ui/ModuleDisplays.h"
#include "faces/ui/ResponseDisplays.h"

namespace tessivane
{
void addToneFaceRows (FaceRowTable::Rows& rows) noexcept
{
    // Assigning a whole row replaces anything set in it before, and the members not named take
    // their defaults. A rule that sets a single member of one of these rows therefore has to run
    // after this function.
    rows[kinds::allPassFilter] = {.paint = &paintAllPassDisplay, .liveAreas = &allPassLiveAreas};
    rows[kinds::tenBandEq] = {.paint = &paintGraphicEqModuleDisplay,
                              .hitTest = &graphicEqTargetAt,
                              .makeState = &makeGraphicEqDisplayState,
                              .liveAreas = &graphicEqLiveAreas};
    // The only row here with a press handler, since its bands are dragged on the plot.
    rows[kinds::fourBandParametricEq] = {.paint = &paintParametricEqModuleDisplay,
                                         .hitTest = &parametricEqTargetAt,
                                         .makeState = &makeParametricEqDisplayState,
                                         .liveAreas = &parametricEqLiveAreas,
                                         .press = &pressEqualiserBand};
    // No hitTest is given, so this row offers no targets on its display.
    rows[kinds::tiltwerk] = {.paint = &paintTiltwerkModuleDisplay,
                             .makeState = &makeTiltwerkDisplayState,
                             .liveAreas = &tiltwerkLiveAreas};
}
} // namespace tessivane
