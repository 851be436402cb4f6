// The sequencers' panels and value texts: where each transport strip sits, the dice and Randomize
// buttons, the step and key controls their own painters draw, the controls that are set on the face
// only, and the pin sequencer's typed fields.

#include "catalogue/KindPositions.h"
#include "faces/ControlValues.h"
#include "faces/sequencing/SequencingControls.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// The arpeggiator, clock tools, random notes and pattern builder centre their strip on the panel.
juce::Point<float> centredTransport (float panelWidth) noexcept
{
    return {(panelWidth - 248.0f) / 2.0f, 46.0f};
}

juce::Point<float> stepSequencerTransport (float) noexcept
{
    return {12.0f, 46.0f};
}

juce::Point<float> pinSequencerTransport (float) noexcept
{
    return {64.0f, 416.0f};
}

// The Step Sequencer's two ranges of step controls.
bool stepSequencerSteps (int c) noexcept
{
    return isWithin (c, 5, 20) || isWithin (c, 23, 70);
}

bool stepSequencerUntyped (int c) noexcept
{
    return c == 4 || c == 71;
}

bool euclideanUntyped (int c) noexcept
{
    return c == 5 || c == 40;
}

bool randomNotesUntyped (int c) noexcept
{
    return isWithin (c, 7, 18) || c == 21 || c == 25;
}

bool patternUntyped (int c) noexcept
{
    return c == 3 || c == 6;
}

// The Arpeggiator in its "Chord" order takes its second socket layout.
bool chordArpeggiator (const Module& module) noexcept
{
    return faceParameter (module, positions::arpeggiator::parameter::order) > 1.5f;
}

// An armed gesture holds the Euclidean sequencer's step controls (8..39) up to its step count.
bool euclideanArmable (const Module& module, int control) noexcept
{
    return !isWithin (control, 8, 39) || control - 8 < roundedFaceParameter (module, 1);
}

std::optional<Rect> pinSequencerTypedField (int control, Rect r) noexcept
{
    return valueEditorBounds (control, r);
}
} // namespace

Rect valueEditorBounds (int control, Rect r) noexcept
{
    if (isWithin (control, 0, 3))
        return {r.getX() + 7.0f, r.getY() + 8.0f, std::max (0.0f, r.getWidth() - 14.0f),
                std::max (0.0f, r.getHeight() - 16.0f)};
    if (isWithin (control, 82, 85))
        return {r.getX() + 50.0f, r.getY() + r.getHeight() / 2.0f - 11.0f, 70.0f, 22.0f};
    return {r.getX() + (r.getWidth() - 66.0f) / 2.0f, r.getBottom() - 22.0f, 66.0f, 22.0f};
}

void addSequencingPanelRules (ControlFaceTable& table) noexcept
{
    for (const auto kind : {kinds::arpeggiator, kinds::clockUtilities, kinds::randomNotes, kinds::pattern})
        table[kind].panel.transportOrigin = &centredTransport;
    table[kinds::vuraradiz].panel.transportOrigin = &pinSequencerTransport;
    for (const auto kind : {kinds::stepSequencer, kinds::euclideanSequencer})
    {
        table[kind].panel.transportOrigin = &stepSequencerTransport;
        table[kind].panel.transportRandomise = true;
    }
    table[kinds::pattern].panel.headerDice = true;
    table[kinds::pattern].panel.diceHint = "Randomize active, unlocked CV steps";

    // The steps and keys their painters draw, and the controls set on the face only.
    table[kinds::pattern].text.drawnElsewhere = &controlsWithin<7, 22>;
    table[kinds::euclideanSequencer].text.drawnElsewhere = &controlsWithin<8, 39>;
    table[kinds::stepSequencer].text.drawnElsewhere = &stepSequencerSteps;
    table[kinds::randomNotes].text.drawnElsewhere = &controlsWithin<7, 18>;

    table[kinds::stepSequencer].text.untyped = &stepSequencerUntyped;
    table[kinds::euclideanSequencer].text.untyped = &euclideanUntyped;
    table[kinds::arpeggiator].text.untyped = &controlsWithin<11, 12>;
    table[kinds::clockUtilities].text.untyped = &controlsWithin<8, 9>;
    table[kinds::randomNotes].text.untyped = &randomNotesUntyped;
    table[kinds::vuraradiz].text.untyped = &controlIs<4>;
    table[kinds::pattern].text.untyped = &patternUntyped;
    table[kinds::vuraradiz].text.typedField = &pinSequencerTypedField;
    table[kinds::arpeggiator].panel.secondLayout = &chordArpeggiator;
    table[kinds::euclideanSequencer].armable = &euclideanArmable;
}
} // namespace tessivane
