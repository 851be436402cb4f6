// The sequencers' own faces over their controls: the Step Sequencer's grid of steps and the Euclidean
// Sequencer's ring (ui/faces/sequencing/EuclideanRing.h), each marking the playing step and the step a
// typed note goes to; and the display Random Notes shows beside its keys.

#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/ControlText.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "faces/sequencing/SequencingControls.h"
#include "model/Module.h"
#include "model/SocketLookup.h"
#include "ui/displays/FaceExtras.h"
#include "ui/faces/CanvasDrawnFaces.h"
#include "ui/faces/FaceExtrasDrawing.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/midi/MidiDisplays.h"
#include "ui/faces/sequencing/EuclideanRing.h"
#include "ui/velmor/Palette.h"

#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
const juce::Colour& lightText = ui::colours::text;
const juce::Colour& mutedText = ui::colours::textSecondary;
const juce::Colour& dimText = ui::colours::textMuted;

int rounded (float value)
{
    return std::isfinite (value) ? juce::roundToInt (juce::jlimit (-100000.0f, 100000.0f, value)) : 0;
}

// The step a typed note goes to: the notes of steps 1-8 and of steps 9-32 are two runs of parameters.
int stepSequencerEntryStep (int parameter)
{
    if (parameter >= 5 && parameter < 13)
        return parameter - 5;
    if (parameter >= 23 && parameter < 47)
        return parameter - 15;
    return -1;
}

juce::String noteHint (const FaceExtrasPaint& frame)
{
    return frame.noteKeyboardShown ? "PLAY A MIDI NOTE" : "PLAY A MIDI NOTE ON THE ON-SCREEN KEYBOARD";
}

int runningStep (const FaceExtrasPaint& frame)
{
    return activeStep (frame.module, frame.live.filled && frame.live.running, frame.live.step, frame.transportRunning,
                       frame.live.flags);
}

// Below the last row of cells (row 4 ends at 100 + 3 x 48 + 43 = 287) and above the knob captions.
const Rect stepNoteHintBox{12.0f, 290.0f, 408.0f, 13.0f};

void paintStepGrid (const FaceExtrasPaint& frame)
{
    auto& g = frame.g;
    if (!g.clipRegionIntersects (Rect (10, 98, 412, 191).getUnion (stepNoteHintBox).getSmallestIntegerContainer()))
        return;
    const auto& module = frame.module;
    const auto& definition = definitionOf (module);
    const auto n = juce::jlimit (1, 32, rounded (module.parameters[positions::step_sequencer::parameter::length]));
    const auto running = runningStep (frame);
    const auto selected = stepSequencerEntryStep (frame.noteEntryParameter);
    for (int i = 0; i < 32; ++i)
    {
        const auto cell = stepSequencerCell (i);
        const auto within = i < n;
        const auto isRunning = i == running;
        const auto gate = i < 8 ? 13 + i : 39 + i;
        const auto on = module.parameters[(size_t)gate] > 0.5f;
        g.setColour (frame.body.withAlpha ((juce::uint8) (isRunning ? 56 : within ? 18 : 6)));
        g.fillRoundedRectangle (cell, 4.0f);
        g.setColour (frame.body.withAlpha ((juce::uint8) (isRunning ? 242 : within ? 51 : 18)));
        g.drawRoundedRectangle (cell.getX() + 0.5f, cell.getY() + 0.5f, 46.5f, 42.0f, 4.0f, 1.0f);
        drawExtrasText (g, juce::String (i + 1), within ? mutedText : dimText.withAlpha ((juce::uint8)128),
                        {cell.getX() + 5.0f, cell.getY(), cell.getWidth() - 5.0f, 15.0f}, 11.2f, false,
                        juce::Justification::centredLeft);
        const Rect marker{cell.getX() + 35.0f, cell.getY() + 4.0f, 8.0f, 8.0f};
        g.setColour (frame.body.withAlpha ((juce::uint8) (!within ? 26 : on ? 242 : 46)));
        if (on)
            g.fillEllipse (marker);
        else
            g.drawEllipse (marker, 1.0f);
        if (i == selected)
        {
            g.setColour (lightText.withAlpha ((juce::uint8)230));
            g.drawRoundedRectangle (cell.reduced (0.5f), 4.0f, 1.0f);
        }
        const auto note = i < 8 ? 5 + i : 15 + i;
        const auto text = note < (int)definition.parameters.size()
                              ? definition.parameters[(size_t)note].formatValue (module.parameters[(size_t)note])
                              : juce::String();
        drawExtrasText (g, text,
                        !within ? dimText.withAlpha ((juce::uint8)128)
                        : on    ? lightText
                                : mutedText,
                        cell.withTrimmedTop (12.0f), 16.1f, false);
    }
    if (selected >= 0)
        drawExtrasText (g, noteHint (frame), mutedText, stepNoteHintBox, 11.2f, false,
                        juce::Justification::centredLeft);
}

// Random Notes shows its display beside its keys, outside the catalogue's display area.
void paintRandomNotesDisplay (const FaceExtrasPaint& paint)
{
    paint.kit.display (randomNotesDisplayArea());
}
} // namespace

void addSequencingPanelExtras (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::randomNotes].extras = &paintRandomNotesDisplay;
    rows[kinds::stepSequencer].overControls = &paintStepGrid;
    rows[kinds::euclideanSequencer].overControls = &paintEuclideanRing;
}
} // namespace tessivane
