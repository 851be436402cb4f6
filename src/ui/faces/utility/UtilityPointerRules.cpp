// Where the utility panels depart from the ordinary panel for the pointer: a text note's header (moved
// whole, its corner sizing the note) and the linked Slew / Glide,
// whose up and down dials set its one time and whose one dial shows three; the Signal Math's value
// controls, of which the face shows one.

#include "canvasgeometry/ControlLayout.h"
#include "catalogue/KindPositions.h"
#include "faces/FaceControls.h"
#include "model/Cable.h"
#include "model/Module.h"
#include "ui/faces/FamilyFaceRows.h"

#include <algorithm>

namespace tessivane
{
namespace
{
int slewControlOf (const Module& module, int control)
{
    using namespace positions::slew::parameter;
    if ((control == up || control == down) && !(module.parameters[timing] >= 0.5f))
        return time;
    return control;
}

// A linked Slew / Glide shows its three times on one dial; a finger on the third's cell reads that one.
FaceReadout slewReadout (const FaceReadoutAsk& ask)
{
    using namespace positions::slew::parameter;
    const auto kind = ask.module.kind;
    if (ask.control == time && ask.local.has_value() &&
        controlBoundsForKind (kind, down, 32, 4, 0).contains (*ask.local))
        return {.anchor = controlLabelAnchor (kind, down)};
    return {};
}

// The Signal Math panel shows one of its two value controls, by whether its second input is patched.
FaceReadout signalMathReadout (const FaceReadoutAsk& ask)
{
    if (ask.control == 0)
        return {};
    const auto& module = ask.module;
    const auto patched = std::any_of (ask.cables.begin(), ask.cables.end(),
                                      [&module] (const Cable& cable) {
                                          return cable.to.module == module.id && cable.to.port == 1 && !cable.to.output;
                                      });
    return {.shown = ask.control == (patched ? 2 : 1)};
}
} // namespace

void addUtilityPointerRules (FaceRowTable::Rows& rows) noexcept
{
    auto& text = rows[kinds::text].pointer;
    text.moveHandle = false;
    text.resizedToOwnSize = true;
    text.snappedCornerSize = true;
    rows[kinds::cvShaper].pointer.steppedCornerSize = true;
    auto& slew = rows[kinds::slewGlide].pointer;
    slew.controlOf = &slewControlOf;
    slew.readout = &slewReadout;
    rows[kinds::signalMath].pointer.readout = &signalMathReadout;
}
} // namespace tessivane
