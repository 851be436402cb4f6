#pragma once

#include "ui/displays/DisplayPainters.h"
#include "ui/displays/LiveModuleData.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// The MIDI family's displays: the note inputs (MIDI In, arpeggiator, MPE Controls) and the note and
// logic tools with their scale keyboard.
namespace tessivane
{
// ---- Note inputs (NoteInputDisplays.cpp) ------------------------------------------------------------------

// The "Enable MPE" button of an MPE Controls module while MPE is off, in panel coordinates, and
// whether a point is on it (right and bottom edges excluded).
juce::Rectangle<float> enableMpeButtonBounds() noexcept;
bool isOnEnableMpeButton (juce::Point<float> point) noexcept;

// MIDI In's status line: the gated voices of several ("2/4 VOICES"), else "NOTE ON" or "WAITING".
juce::String midiInStatusText (const LiveModuleData& record, bool fresh);

void paintMidiInDisplay (const DisplayPaint& paint);
void paintArpeggiatorDisplay (const DisplayPaint& paint);
void paintMpeControlsDisplay (const DisplayPaint& paint);

// ---- Note and logic utilities (NoteLogicDisplays.cpp) -----------------------------------------------------

// The key 0 (C) .. 11 (B) of the one-octave scale keyboard of the Quantizer, MIDI Range and Random
// Notes under a point in panel coordinates, or -1. Black keys win where they overlap white keys; the
// gaps between white keys and everything outside the keys answer -1.
int scaleKeyAt (juce::Point<float> point) noexcept;

// The painted rectangle of a key of the scale keyboard, in panel coordinates.
juce::Rectangle<float> scaleKeyBounds (int key) noexcept;

// The control (parameter) a key of a keyboard kind toggles, and the key a pressed control stands for;
// -1 where the kind has no keyboard or the control is no key.
int scaleKeyControl (const Module& module, int key) noexcept;
int scaleKeyOfControl (const Module& module, int control) noexcept;

// The 12-bit pitch-class set a keyboard kind shows: relative to the root for the Quantizer (bit k: k
// semitones above it), absolute for the MIDI Range and Random Notes.
std::uint32_t scaleKeyMask (const Module& module) noexcept;

// A note's name with sharps and its octave, middle C (60) in octave 4; empty outside 0..127.
juce::String noteNameOf (int note);

// Draws the live face of a note or logic kind into `area` (quantizer, clock utilities, logic
// comparator, sample & hold, sequential switch, MIDI range, random notes, MIDI transpose, signal
// math, rectifier, MIDI out); other kinds draw nothing. `hoveredKey` and `pressedKey` are keys of the
// scale keyboard, -1 for none.
void paintNoteLogicDisplay (juce::Graphics& g, const Module& module, const LiveModuleData& live, bool liveDataFresh,
                            int hoveredKey, int pressedKey, juce::Rectangle<float> area);

void paintNoteLogicKindDisplay (const DisplayPaint& paint);
int scaleKeyTargetAt (const DisplayHit& hit);

// ---- Modulation sources (NoteLogicDisplays.cpp) -----------------------------------------------------------

// Where the Random Notes face shows its display: the keyboard and the notes around it.
juce::Rectangle<float> randomNotesDisplayArea() noexcept;

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void mpeControlsLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void randomNotesLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void noteToolLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane
