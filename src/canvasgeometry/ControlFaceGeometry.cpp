/*
 * Turns a kind and a control index into the rectangles a face is built from: widget, caption,
 * option buttons, dial square, sync toggle and padlock badge. The kind functions pack the cell
 * from faceLayoutCell into a WidgetSlot, which the kind's own rule sees before the general
 * arithmetic runs. General switch captions and option buttons are measured from the widget that
 * controlDialGeometry answers, so a change there moves them too. The module functions read the
 * counts off an instance and pass them on, or hand controlBounds to the kind's instance rule. No
 * state is kept between calls.
 */
#include "canvasgeometry/ControlFaceGeometry.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "catalogue/SyncParameters.h"
#include "faces/FaceControls.h"
#include "faces/WidgetShapes.h"
#include "model/ModuleGeometry.h"

#include <cmath>

// The general rules of the rectangles inside a control's cell. A kind whose face departs from them has
// its own rules in its control-face record (faces/FaceControls.h), asked first.
namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
int choiceCount (Kind kind, int control) noexcept
{
    return parameterDefinitionForKind (kind, control).choices.size();
}

// Handed to the kinds' rules inside the slot. controlDialGeometry asks the kind's widget rule
// first, so a widget rule that calls it for its own control is entered again; without a stopping
// condition that never ends.
const GeneralControlRules generalRules{&isOptionControl,      &isSegmentedControl, &isSwitchControl,
                                       &isInstrumentSelector, &choiceCount,        &controlDialGeometry};

// The slot the kind's rules read for a control.
WidgetSlot widgetSlot (Kind kind, int control, int buttons, int inputs) noexcept
{
    // The mode and the choice are left at their defaults; the caption and option functions set
    // them before they ask a rule.
    return {.kind = kind,
            .control = control,
            .cell = faceLayoutCell (kind, control),
            .buttons = buttons,
            .inputs = inputs,
            .general = generalRules};
}

// The general arithmetic takes over when the kind has no rule and also when its rule answers
// nullopt. A rectangle of zero size still counts as an answer, so a rule can leave a control
// without a caption.
std::optional<Rect> askRule (WidgetRule rule, const WidgetSlot& slot) noexcept
{
    return rule != nullptr ? rule (slot) : std::nullopt;
}

bool says (ControlQuestion question, int control) noexcept
{
    return question != nullptr && question (control);
}
} // namespace

Rect controlDialGeometry (Kind kind, int control, int buttons, int inputs) noexcept
{
    const auto c = control;
    // The sequencers' run and sync switches fill their cell.
    if (isSequencerSwitch (kind, c))
        return faceLayoutCell (kind, c);
    const auto slot = widgetSlot (kind, c, buttons, inputs);
    if (const auto own = askRule (controlFaceOf (kind).widget, slot))
        return *own;
    const auto L = slot.cell;
    // Segmented switches fill their cell; option buttons stack below the caption.
    if (isSegmentedControl (kind, c))
        return L;
    // 26 + 56 is 82, so the taller area needs a cell of that height. The 50 fits down to 76, the
    // least height at which isOptionControl accepts a two-choice control by its general rule.
    if (isOptionControl (kind, c))
        return below (L, 26.0f, L.getHeight() < 82.0f ? 50.0f : 56.0f);
    // A cell at y 100 gives a strip from y 136 to 160, as wide as the cell.
    return {L.getX(), L.getY() + 36.0f, std::max (L.getWidth(), 0.0f), 24.0f};
}

Rect moduleControlDialGeometry (const Module& module, int control) noexcept
{
    // The instance rule gets the instance's own cell. The path below starts from the kind's cell,
    // so a control moved by an instanceBounds rule needs an instanceWidget rule for its widget to
    // follow.
    if (const auto onInstance = controlFaceOf (module.kind).instanceWidget)
        return onInstance (controlBounds (module, control));
    return controlDialGeometry (module.kind, control, module.buttons, moduleInputCount (module));
}

Rect controlCaptionBounds (Kind kind, int control, int mode, int inputs) noexcept
{
    const auto c = control;
    const auto& face = controlFaceOf (kind);
    // Controls that print their name on their own face, or carry none, have no caption.
    if (says (face.uncaptioned, c) || isSequencerSwitch (kind, c))
        return {};

    // Captions are laid out for 4 buttons, whatever number the instance has.
    auto slot = widgetSlot (kind, c, 4, inputs);
    slot.mode = mode;
    if (const auto own = askRule (face.caption, slot))
        return *own;

    // The instruments caption their controls on the face's own lines.
    if (isTestEquipmentKind (kind))
    {
        if (isSwitchControl (kind, c))
        {
            const auto widget = controlDialGeometry (kind, c, 4, 0);
            // Starting 16 above the widget with a height of 12 leaves a gap of 4.
            return {widget.getX(), widget.getY() - 16.0f, widget.getWidth(), 12.0f};
        }
        const auto cell = controlBoundsForKind (kind, c, mode, 4, 0);
        if (isInstrumentSelector (kind, c))
            return cell.withHeight (16.0f);
        return cell.withHeight (12.0f);
    }

    const auto cell = controlBoundsForKind (kind, c, mode, 4, inputs);
    // Dials, and the switches a kind heads with their caption, head their cell with the caption.
    if (!isSwitchControl (kind, c) || says (face.captionAbove, c))
        return cell.withHeight (18.0f);
    const auto widget = controlDialGeometry (kind, c, 4, inputs);
    // The gap to the widget is 8. Over the general strip, which starts 36 into its cell, the
    // caption runs from 10 to 28.
    return {widget.getX(), widget.getY() - 26.0f, widget.getWidth(), 18.0f};
}

Rect moduleControlCaptionBounds (const Module& module, int control) noexcept
{
    if (const auto onInstance = controlFaceOf (module.kind).instanceCaption)
        return onInstance (controlBounds (module, control));
    return controlCaptionBounds (module.kind, control, euclideanStepCount (module), moduleInputCount (module));
}

Rect typedValueBox (Rect cell) noexcept
{
    // A cell narrower than 76 is overhung equally on both sides: at x 0 and 60 wide, the box runs
    // from -8 to 68.
    return {cell.getX() + cell.getWidth() / 2.0f - 38.0f, cell.getY() + valueLineOffset (cell.getHeight()), 76.0f,
            20.0f};
}

Rect controlLabelBounds (Kind kind, int control) noexcept
{
    return faceLabelBounds (kind, control);
}

Rect controlOptionBounds (Kind kind, int control, int option, int inputs) noexcept
{
    const auto c = control;
    const auto i = option;
    auto slot = widgetSlot (kind, c, 4, inputs);
    slot.choice = i;
    if (const auto own = askRule (controlFaceOf (kind).optionButton, slot))
        return *own;

    // At least 1, because a control without choices would otherwise divide by zero below.
    const auto n = (float)std::max (choiceCount (kind, c), 1);
    if (isSegmentedControl (kind, c))
    {
        const auto area = controlDialGeometry (kind, c, 4, inputs);
        const auto width = area.getWidth() / n;
        // The host-sync switch shows its second choice first.
        const auto place = c == sequencerSwitches (kind).hostSync ? 1 - i : i;
        // In an area 100 wide at x 0, the swapped switch puts option 0 at 50 and option 1 at 0.
        // The swap works for two choices; an option 2 would land at place -1, left of the area.
        return {area.getX() + (float)place * width, area.getY(), width, area.getHeight()};
    }

    const auto area = controlDialGeometry (kind, c, 4, 0);
    if (isOptionControl (kind, c))
    {
        const auto row = area.getHeight() / n;
        return {area.getX(), area.getY() + (float)i * row, area.getWidth(), std::max (row, 0.0f)};
    }
    // Other kinds of control get 24 x 24 buttons in a column, 4 in from the right edge and 4
    // apart: option 2 starts 58 below the top of the area.
    return {area.getRight() - 28.0f, area.getY() + 2.0f + 28.0f * (float)i, 24.0f, 24.0f};
}

Rect knobFaceBounds (Rect cell) noexcept
{
    const auto x = cell.getX();
    const auto y = cell.getY();
    const auto w = cell.getWidth();
    const auto h = cell.getHeight();
    const auto cx = x + w / 2.0f;
    // The tests run from tall to short, and the last line serves what remains between 100 and 180.
    // A cell 200 x 200 gets a side of min (176, 148) = 148, which leaves 22 above the dial and 30
    // below.
    if (h >= 180.0f)
    {
        const auto side = std::min (w - 24.0f, h - 52.0f);
        return {cx - side / 2.0f, y + 22.0f, side, side};
    }
    // An exact match on the unscaled cell height: at 113.5 the dial would sit 6 higher, by the
    // last line.
    if (h == 114.0f)
        return {cx - 32.0f, y + 24.0f, 64.0f, 64.0f};
    if (h < 100.0f)
        return {cx - 22.0f, y + 14.0f, 44.0f, 44.0f};
    return {cx - 32.0f, y + 18.0f, 64.0f, 64.0f};
}

Rect syncToggleBounds (Kind kind) noexcept
{
    if (syncParameterIndex (kind) < 0 || controlFaceOf (kind).hidesSyncToggle)
        return {};
    const auto dial = knobFaceBounds (knobRowCell (kind));
    // Straddles the dial's corner, covering its last 8 across and first 10 down.
    return {dial.getRight() - 8.0f, dial.getY() - 6.0f, 16.0f, 16.0f};
}

Rect controlHitBounds (const Module& module, int control) noexcept
{
    const auto kind = module.kind;
    const auto c = control;
    const auto& face = controlFaceOf (kind);
    const auto L = faceLayoutCell (kind, c);
    if (face.padlock != nullptr)
        if (const auto own = face.padlock (module, c, L))
            return *own;

    const auto cell = controlBounds (module, c);
    const auto height = cell.getHeight();
    // A cell 80 x 100 gives 14; one 30 x 12 gives min (26, 9, 8) = 8. The outer max keeps the side
    // at 0 when a cell is under 4 in either direction, as with the zero-size cell of a hidden
    // parameter.
    const auto side =
        std::max (0.0f, std::min ({cell.getWidth() - 4.0f, height > 60.0f ? 14.0f : 9.0f, height - 4.0f}));
    const auto x0 = cell.getRight() - side - 2.0f;
    const auto square = [side] (float x, float y) { return Rect{x, y, side, side}; };

    if (isSwitchControl (kind, c))
    {
        if (height > 60.0f)
            return square (x0, moduleControlDialGeometry (module, c).getBottom() + 4.0f);
        return square (x0, cell.getY() + height - side - 2.0f);
    }

    // A small cell has its badge in the bottom right corner, unless the kind says that it still
    // draws a dial there.
    if (height <= 60.0f && !says (face.dialInSmallCell, c))
        return square (x0, cell.getY() + height - side - 2.0f);

    // Beside the dial square, or below it for the selector dials whose scale fills both sides.
    const auto ownDial = isTestEquipmentKind (kind) || face.padlockBesideOwnDial;
    // An own dial is measured in the kind's cell L, while the badge's side and x0 come from the
    // instance's cell.
    const auto dial = ownDial ? controlDialBounds (kind, c, L) : knobFaceBounds (cell);
    if (isInstrumentSelector (kind, c))
        return square (dial.getCentreX() - side / 2.0f, dial.getBottom() + 2.0f);
    // x0 holds the badge inside the cell. With a centred dial of 64, a cell 120 wide puts it at
    // 97, clear of the dial; a cell 80 wide stops it at 64, over the dial's last 8.
    return square (std::min (x0, dial.getRight() + 5.0f), dial.getCentreY() - side / 2.0f);
}

bool anyRectangleIntersects (const juce::Rectangle<int>* list, int count, juce::Rectangle<int> r) noexcept
{
    if (list == nullptr || count <= 0 || r.getWidth() <= 0 || r.getHeight() <= 0)
        return false;
    for (int i = 0; i < count; ++i)
    {
        // Edges that merely touch do not count: an entry from 0 to 10 and an r starting at 10 fail
        // on 10 < 10.
        const auto& entry = list[i];
        if (entry.getWidth() > 0 && entry.getHeight() > 0 && entry.getX() < r.getRight() &&
            r.getX() < entry.getRight() && entry.getY() < r.getBottom() && r.getY() < entry.getBottom())
            return true;
    }
    return false;
}
} // namespace tessivane
