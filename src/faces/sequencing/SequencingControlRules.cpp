// The sequencers' control faces: the pin sequencer's lanes and switches, the note tools' keys, and the
// mode and direction buttons.

#include "faces/ControlValues.h"
#include "faces/FaceGrid.h"
#include "faces/WidgetShapes.h"
#include "faces/sequencing/SequencingControls.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
bool randomNotesShown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return c != 6;
}

// The key controls are drawn as keyboard keys.
FaceRule randomNotesOption (int c) noexcept
{
    if (isWithin (c, 7, 18))
        return FaceRule::no;
    return c == 19 ? FaceRule::yes : FaceRule::general;
}

// Controls 0..3 take edits while their lane's switch (74..77) is off, controls 78..81 while it is on.
bool vuraradizActive (const Module& module, int c, const ControlActivityFacts&) noexcept
{
    if (isWithin (c, 0, 3))
        return faceParameter (module, 74 + c) < 0.5f;
    if (isWithin (c, 78, 81))
        return faceParameter (module, c - 4) > 0.5f;
    return true;
}

FaceRule vuraradizSwitch (int c) noexcept
{
    return faceRule (c == 4 || isWithin (c, 6, 69) || isWithin (c, 74, 77));
}

FaceRule arpeggiatorOption (int c) noexcept
{
    return c == 3 ? FaceRule::yes : FaceRule::general;
}

// Every control of the pin sequencer fills its cell and prints its name on its own face.
std::optional<Rect> vuraradizWidget (const WidgetSlot& slot) noexcept
{
    return slot.cell;
}

// The pin dials (82..85) keep their padlock beside them in their short cells.
bool vuraradizDialInSmallCell (int c) noexcept
{
    return isWithin (c, 82, 85);
}

std::optional<Rect> arpeggiatorWidget (const WidgetSlot& slot) noexcept
{
    const auto& L = slot.cell;
    switch (slot.control)
    {
        case 7:
        {
            // The mode row runs from the second grid cell to the end of its own.
            const auto first = controlGridCell (slot.kind, 1);
            return Rect{first.getX(), L.getY(), std::max (L.getRight() - first.getX(), 0.0f), L.getHeight()};
        }
        case 3:
            return insetBelow (L, 10.0f, 26.0f, 84.0f);
        case 1:
            return insetBelow (L, 10.0f, 26.0f, 112.0f);
        default:
            return std::nullopt;
    }
}

// The mode row's caption is as wide as the first grid cell.
std::optional<Rect> arpeggiatorCaption (const WidgetSlot& slot) noexcept
{
    if (slot.control != 7)
        return std::nullopt;
    const auto& L = slot.cell;
    return Rect{L.getX(), L.getY(), std::max (controlGridCell (slot.kind, 0).getWidth(), 0.0f), L.getHeight()};
}

std::optional<Rect> arpeggiatorOptionButton (const WidgetSlot& slot) noexcept
{
    return slot.control == 1 ? stackedOptionButton (slot) : std::nullopt;
}

std::optional<Rect> clockUtilitiesWidget (const WidgetSlot& slot) noexcept
{
    if (slot.control != 1)
        return std::nullopt;
    return below (slot.cell, 26.0f, std::max (slot.cell.getHeight() - 26.0f, 0.0f));
}

// The clock choices: a grid of three by three buttons below the caption.
std::optional<Rect> clockUtilitiesOptionButton (const WidgetSlot& slot) noexcept
{
    if (slot.control != 1)
        return std::nullopt;
    const auto& L = slot.cell;
    const Rect area{L.getX(), L.getY() + 26.0f, L.getWidth(), std::max (L.getHeight() - 26.0f, 0.0f)};
    const auto w = (L.getWidth() - 8.0f) / 3.0f;
    const auto h = (area.getHeight() - 8.0f) / 3.0f;
    const auto i = slot.choice;
    return Rect{area.getX() + (float)(i % 3) * (w + 4.0f), area.getY() + (float)(i / 3) * (h + 4.0f), w, h};
}

// The keys fill their cells.
std::optional<Rect> randomNotesWidget (const WidgetSlot& slot) noexcept
{
    return isWithin (slot.control, 7, 18) ? std::optional<Rect> (slot.cell) : std::nullopt;
}

std::optional<Rect> patternWidget (const WidgetSlot& slot) noexcept
{
    return slot.control == 2 ? std::optional<Rect> (centredBelow (slot.cell, 76.0f, 26.0f, 84.0f)) : std::nullopt;
}

std::optional<Rect> patternOptionButton (const WidgetSlot& slot) noexcept
{
    return slot.control == 2 ? stackedOptionButton (slot) : std::nullopt;
}

// The step labels (7..22) sit in a row under the step lanes.
std::optional<Rect> patternLabel (const WidgetSlot& slot) noexcept
{
    if (!isWithin (slot.control, 7, 22))
        return std::nullopt;
    return Rect{20.0f + 34.5f * (float)(slot.control - 7), 300.0f, 31.5f, 18.0f};
}

std::optional<Rect> patternPadlock (const Module&, int c, Rect L) noexcept
{
    if (isWithin (c, 7, 22))
        return Rect{40.5f + 34.5f * (float)(c - 7), 285.0f, 9.0f, 9.0f};
    if (c == 2)
        return Rect{L.getX() + (L.getWidth() - 76.0f) / 2.0f + 82.0f, L.getY() + 61.0f, 14.0f, 14.0f};
    return std::nullopt;
}

std::optional<Rect> stepSequencerWidget (const WidgetSlot& slot) noexcept
{
    return slot.control == 2 ? std::optional<Rect> (insetBelow (slot.cell, 10.0f, 26.0f, 84.0f)) : std::nullopt;
}

std::optional<Rect> stepSequencerOptionButton (const WidgetSlot& slot) noexcept
{
    return slot.control == 2 ? stackedOptionButton (slot) : std::nullopt;
}

// The pin sequencer's own dials: the tempo (5), the lane levels (70..73) and the pin dials (82..85).
std::optional<Rect> vuraradizDialSquare (int c, Rect rect) noexcept
{
    const auto cx = rect.getCentreX();
    if (c == 5)
        return Rect{cx - 24.0f, rect.getY() + 24.0f, 48.0f, 48.0f};
    if (isWithin (c, 70, 73))
        return Rect{cx - 22.0f, rect.getY() + 26.0f, 44.0f, 44.0f};
    if (isWithin (c, 82, 85))
        return Rect{rect.getX() + 6.0f, rect.getY() + rect.getHeight() / 2.0f - 16.0f, 32.0f, 32.0f};
    return std::nullopt;
}
} // namespace

void addSequencingControlRules (ControlFaceTable& table) noexcept
{
    auto& randomNotes = table[kinds::randomNotes];
    randomNotes.shown = &randomNotesShown;
    randomNotes.segmented = &controlIs<19>;
    randomNotes.optionRule = &randomNotesOption;

    table[kinds::vuraradiz].active = &vuraradizActive;
    table[kinds::vuraradiz].switchRule = &vuraradizSwitch;

    auto& arpeggiator = table[kinds::arpeggiator];
    arpeggiator.segmented = &controlIs<7>;
    arpeggiator.optionRule = &arpeggiatorOption;
    arpeggiator.button = &controlIs<1>;

    table[kinds::clockUtilities].button = &controlIs<1>;
    table[kinds::stepSequencer].button = &controlIs<2>;
    table[kinds::pattern].button = &controlIs<2>;
    table[kinds::vuraradiz].widget = &vuraradizWidget;
    table[kinds::vuraradiz].uncaptioned = &everyControl;
    table[kinds::vuraradiz].dialInSmallCell = &vuraradizDialInSmallCell;
    arpeggiator.widget = &arpeggiatorWidget;
    arpeggiator.caption = &arpeggiatorCaption;
    arpeggiator.optionButton = &arpeggiatorOptionButton;
    table[kinds::clockUtilities].widget = &clockUtilitiesWidget;
    table[kinds::clockUtilities].optionButton = &clockUtilitiesOptionButton;
    randomNotes.widget = &randomNotesWidget;
    randomNotes.uncaptioned = &controlsWithin<7, 19>;
    table[kinds::pattern].widget = &patternWidget;
    table[kinds::pattern].optionButton = &patternOptionButton;
    table[kinds::pattern].label = &patternLabel;
    table[kinds::pattern].padlock = &patternPadlock;
    table[kinds::stepSequencer].widget = &stepSequencerWidget;
    table[kinds::stepSequencer].optionButton = &stepSequencerOptionButton;
    table[kinds::vuraradiz].dialSquare = &vuraradizDialSquare;
}
} // namespace tessivane
