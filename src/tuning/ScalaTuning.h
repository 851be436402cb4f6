#pragma once

#include "tuning/Tuning.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tessivane
{
inline constexpr int midiNoteCount = 128;
using NoteFrequencies = std::array<double, midiNoteCount>;

// Equal temperament with A4 (note 69) at 440 Hz.
NoteFrequencies equalTemperamentFrequencies();
// One note of it; any integer note, also outside the MIDI range.
double equalTemperamentFrequency (int note) noexcept;

// Checks a tuning and turns it into one frequency per MIDI note (0 for a note the mapping leaves
// out). On failure the result carries the message to show and `frequencies` is untouched, so callers
// fill it with equal temperament first. With Scala off the table is equal temperament, but the texts
// must still be valid.
juce::Result parseScalaTuning (const orvanta::tuning::Definition& tuning, NoteFrequencies& frequencies);

// Lines of a Scala file: byte-order mark removed, any line ending, trimmed, comments ("!") and empty
// lines dropped, except that `keepFirstEmptyLine` keeps an empty line that comes before every other
// (the scale's description may be empty).
juce::StringArray splitTuningLines (const juce::String& text, bool keepFirstEmptyLine);

// The first word of a line: trimmed, then cut before any "!", space or tab.
juce::String firstTuningToken (const juce::String& line);

// A whole decimal number (optional sign) within minimum..maximum.
[[nodiscard]] bool parseTuningInteger (const juce::String& token, int& value, int minimum, int maximum);

// A finite number in the "C" locale, the whole token consumed.
[[nodiscard]] bool parseTuningNumber (const juce::String& token, double& value);

inline constexpr std::int32_t unmappedKey = INT32_MIN;

// A keyboard mapping as read (the defaults are what a tuning without mapping text uses).
struct ScalaKeyboardMapping
{
    int mapSize = 0;
    int firstNote = 0;
    int lastNote = 127;
    int middleNote = 60;
    int referenceNote = 69;
    double referenceFrequency = 440.0;
    int formalOctaveDegree = 0;
    std::vector<std::int32_t> entries; // scale degree per mapping slot, or unmappedKey
};

// The scale degree that a note plays under the mapping, or none when it is unmapped.
[[nodiscard]] std::optional<std::int64_t> mapNoteToDegree (const ScalaKeyboardMapping& mapping, int note);
} // namespace tessivane
