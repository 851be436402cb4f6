#pragma once

#include "tuning/Tuning.h"

#include <juce_core/juce_core.h>

// The tuning menu's file work, apart from the window: reading a Scala scale or keyboard mapping the
// user chose, putting it into a tuning, keeping a copy of an imported scale in the Scala folder, and
// listing that folder. Every message is one the user sees in the "Tuning Import" box.
namespace tessivane::editor
{
// Tuning files hold a few kilobytes; anything above this many bytes is refused unread.
inline constexpr int maximumTuningFileBytes = 1048576;

// Reads at most one byte more than the limit from the file behind `url`, so a larger file is told
// apart without reading it. A local file must be a regular file (a pipe or a device would block or
// never end). Empty on success, else the message.
juce::String readTuningFile (const juce::URL& url, juce::MemoryBlock& bytes);

// The text of a tuning file: UTF-8 when the bytes are clean UTF-8, otherwise one character per byte
// (Latin-1), which is what older Scala files use.
juce::String decodeTuningText (const juce::MemoryBlock& bytes);

// Puts the text into the tuning by the file name's extension (any letter case) and switches to Scala:
// a ".scl" replaces the scale and drops the mapping, a ".kbm" replaces the mapping of the stored
// scale. Empty on success; on failure the tuning is unchanged.
juce::String placeTuningText (orvanta::tuning::Definition& tuning, const juce::String& fileName,
                              const juce::String& text);

// Empty when the tuning is usable, else the Scala reader's message.
juce::String validateTuning (const orvanta::tuning::Definition& tuning);

// Makes the Scala folder (private to the user) when it is missing. Empty on success, else the file
// system's reason.
juce::String createTuningFolder (const juce::File& folder);

// Keeps an imported scale in the Scala folder (made when missing) under its cleaned file name. A
// file of that name with the same bytes is used as it is; a different one is kept and the copy gets
// "(2)", "(3)"... before its extension. `usedName` gets the name of the file used. Empty on success.
juce::String copyScaleIntoFolder (const juce::File& folder, const juce::String& fileName,
                                  const juce::MemoryBlock& bytes, juce::String& usedName);

// The ".scl" files directly inside the folder, by name ignoring case.
juce::Array<juce::File> scalaFilesIn (const juce::File& folder);
} // namespace tessivane::editor
