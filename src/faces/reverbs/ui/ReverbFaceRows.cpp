// The reverbs' and resonators' face rows: the rooms, the hall, the spring tank (excited by a press),
// the diffuser, the resonator and the comb's response.

#include "faces/reverbs/ui/SpringTankPress.h"
#include "faces/ui/EffectDisplays.h"
#include "faces/ui/FamilyFaceRows.h"
#include "faces/ui/ModuleDisplays.h"
#include "faces/ui/ResponseDisplays.h"

namespace tessivane
{
void addReverbFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::roomReverb] = {.paint = &paintRoomReverbKindDisplay, .liveAreas = &roomReverbLiveAreas};
    rows[kinds::hallReverb] = {.paint = &paintHallReverbKindDisplay, .liveAreas = &hallReverbLiveAreas};
    rows[kinds::springReverb] = {.paint = &paintSpringReverbKindDisplay,
                                 .makeState = &makeSpringReverbDisplayState,
                                 .liveAreas = &springReverbLiveAreas,
                                 .press = &pressSpringTank};
    rows[kinds::diffuser] = {&paintDiffuserDisplay};
    rows[kinds::resonator] = {&paintResonatorDisplay};
    rows[kinds::combResonator] = {.paint = &paintCombDisplay,
                                  .makeState = &makeQuadCombLadderDisplayState,
                                  .liveAreas = &filterResponseLiveAreas};
}
} // namespace tessivane
