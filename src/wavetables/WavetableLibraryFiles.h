#pragma once

#include "wavetables/Wavetable.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// The table's file in a bank folder, named by content: the MD5 of its samples, "-", its name
// made safe, ".wav". Empty when the folder's path is empty. The file need not exist.
juce::File wavetableLibraryFile (const juce::File& bankFolder, const Wavetable& table);

// The name part of a library file name, or "" when the name is not of the library form.
juce::String wavetableDisplayName (const juce::File& file);

// The library files directly inside a folder, in listing order; visible files only.
juce::Array<juce::File> listLibraryWavetableFiles (const juce::File& folder);

bool containsIgnoringCase (const juce::String* strings, int count, const juce::String& text);
} // namespace tessivane
