#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace tessivane
{
enum class RegularFileReading
{
    read,
    unreadable, // missing, not a regular file, or not readable to its end
    tooLarge    // more than the caller's maximum
};

// Reads the whole of a regular file of at most `maximumBytes` bytes. The file is opened without waiting
// and judged by what was opened, never by an earlier look at its path: a named pipe or a device put in
// a file's place would otherwise block the open until someone writes to it. A file that grew past the
// maximum while it was read is too large.
RegularFileReading readRegularFile (const juce::File& file, std::size_t maximumBytes, juce::MemoryBlock& bytes);
} // namespace tessivane
