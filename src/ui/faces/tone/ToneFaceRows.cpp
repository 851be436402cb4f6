// The tone kinds' face rows: the all-pass packets, the equalisers (the parametric's bands dragged on
// its plot) and the Tiltwerk.

#include "model/Module.h"
#include "ui/displays/ControlLook.h"
#include "ui/displays/FaceStreams.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/tone/EqualiserBandGesture.h"
#include "ui/faces/tone/ToneDisplays.h"

namespace tessivane
{
namespace
{
// The parametric's band knobs take their band's colour and short captions, its band switches are power
// icons, and its dials sit where its face puts them; the Tiltwerk's soft clip is an accent button.
ControlLook parametricEqControlLook (int control)
{
    ControlLook look{.dialFromFace = true};
    if (control < 12)
    {
        look.band = control / 3;
        look.bandOffParameter = 12 + look.band;
        if (control % 3 == 0)
            look.caption = "Freq";
        else
            look.captionLastWord = true;
    }
    else
    {
        look.selector = ControlLook::Selector::bandPower;
        look.band = control - 12;
    }
    return look;
}

ControlLook tiltwerkControlLook (int control)
{
    return control == 3 ? ControlLook{.selector = ControlLook::Selector::accentButton} : ControlLook{};
}

// A band handle of the parametric's plot is dragged with the plain tool.
FaceHover parametricEqHover (const FaceHoverAsk& ask)
{
    return !ask.module.bypassed && !ask.cableDragActive && ask.plainTool &&
                   parametricEqBandAt (ask.module, ask.local) >= 0
               ? FaceHover::display
               : FaceHover::none;
}

// The Tiltwerk draws its curve only while something comes in.
std::int32_t tiltwerkStreams (const FaceStreamAsk& ask)
{
    return faceStreams::panel | ((ask.connectedInputs & 0b11) != 0 ? historyStreamsOf (ask) : 0);
}

// The Tiltwerk analyses its input pair only, and only while one of its first two inputs carries a cable.
int tiltwerkSpectraUsed (std::uint32_t connectedInputs)
{
    return (connectedInputs & 0b11u) != 0 ? 2 : 0;
}
} // namespace

void addToneFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::allPassFilter] = {.paint = &paintAllPassDisplay, .liveAreas = &allPassLiveAreas};
    rows[kinds::tenBandEq] = {.paint = &paintGraphicEqModuleDisplay,
                              .hitTest = &graphicEqTargetAt,
                              .makeState = &makeGraphicEqDisplayState,
                              .liveAreas = &graphicEqLiveAreas};
    rows[kinds::fourBandParametricEq] = {.paint = &paintParametricEqModuleDisplay,
                                         .hitTest = &parametricEqTargetAt,
                                         .makeState = &makeParametricEqDisplayState,
                                         .liveAreas = &parametricEqLiveAreas,
                                         .press = &pressEqualiserBand};
    rows[kinds::tiltwerk] = {.paint = &paintTiltwerkModuleDisplay,
                             .makeState = &makeTiltwerkDisplayState,
                             .liveAreas = &tiltwerkLiveAreas,
                             .live = {.spectraUsed = &tiltwerkSpectraUsed}};
    rows[kinds::fourBandParametricEq].controlLook = &parametricEqControlLook;
    rows[kinds::fourBandParametricEq].hover = &parametricEqHover;
    rows[kinds::tiltwerk].controlLook = &tiltwerkControlLook;
    rows[kinds::tiltwerk].streams = &tiltwerkStreams;
}
} // namespace tessivane
