// The reverbs' and resonators' face rows: the rooms, the hall, the spring tank (excited by a press),
// the diffuser, the resonator and the comb's response.

#include "canvasgeometry/LiveModuleFacts.h"
#include "catalogue/KindPositions.h"
#include "ui/displays/ControlLook.h"
#include "ui/displays/LiveModuleData.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/effects/EffectDisplays.h"
#include "ui/faces/filters/FilterDisplays.h"
#include "ui/faces/reverbs/ReverbDisplays.h"
#include "ui/faces/reverbs/SpringTankPress.h"

namespace tessivane
{
namespace
{
// The Spring Reverb's spring count leaves room for its icon and its noise envelope is a toggle glyph under
// the tank; the Comb Resonator's polarity is an icon switch; the Resonator's chorus buttons say their name.
ControlLook springReverbControlLook (int control)
{
    if (control == 0)
        return {.selectorTextInset = 14.0f};
    if (control == positions::spring_reverb::parameter::noiseEnvelope)
        return {.widget = ControlLook::Widget::glyphToggle, .glyphAt = {232.0f, 386.0f}};
    return {};
}

ControlLook combResonatorControlLook (int control)
{
    return control == 3 ? ControlLook{.options = ControlLook::Options::icons} : ControlLook{};
}

ControlLook resonatorControlLook (int control)
{
    return {.optionLabelsNamed = control == 7};
}

// A typed reverse time closes once the control stops taking edits (while the engine follows the hold).
bool closesReverseTimeEntry (int control)
{
    return control == positions::hall_reverb::parameter::reverseTime;
}
// The hall's reverse input, live: its control shows the reverse held while a cable holds it.
void hallReverbLiveFacts (const Module&, const ModulePreviewRecord& record, LiveModuleFacts& facts)
{
    facts.hold = live::inputValue (record, positions::hall_reverb::input::reverse);
}
} // namespace

void addReverbFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::roomReverb] = {.paint = &paintRoomReverbKindDisplay, .liveAreas = &roomReverbLiveAreas};
    rows[kinds::hallReverb] = {.paint = &paintHallReverbKindDisplay,
                               .liveAreas = &hallReverbLiveAreas,
                               .live = {.addFacts = &hallReverbLiveFacts, .closesTypedValue = &closesReverseTimeEntry}};
    rows[kinds::springReverb] = {.paint = &paintSpringReverbKindDisplay,
                                 .makeState = &makeSpringReverbDisplayState,
                                 .liveAreas = &springReverbLiveAreas,
                                 .press = &pressSpringTank};
    rows[kinds::diffuser] = {&paintDiffuserDisplay};
    rows[kinds::resonator] = {&paintResonatorDisplay};
    rows[kinds::combResonator] = {.paint = &paintCombDisplay,
                                  .makeState = &makeQuadCombLadderDisplayState,
                                  .liveAreas = &filterResponseLiveAreas,
                                  .drawsInLayers = true};
    rows[kinds::springReverb].controlLook = &springReverbControlLook;
    rows[kinds::combResonator].controlLook = &combResonatorControlLook;
    rows[kinds::resonator].controlLook = &resonatorControlLook;
    // The hall's picture is costly: it is drawn only where a paint's dirty area reaches it.
    rows[kinds::hallReverb].panel.displayOnlyWhereDirty = true;
}
} // namespace tessivane
