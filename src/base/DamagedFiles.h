#pragma once

#include <juce_core/juce_core.h>

// A file of ours that its reader refuses (cut short, bytes that are not text, too deep, not closed) is
// kept for the user rather than replaced: it is renamed beside itself with a ".damaged" suffix, so no
// later save from empty state overwrites it, and the move is noted in the log.
namespace tessivane
{
// Renames the file to "<name>.damaged" ("<name>.damaged-2", "-3", ... when that is taken) and logs it with
// the reason. The new file, or none when it could not be moved (it is then left as it was, and the
// caller must not write over it).
juce::File keepDamagedFileAside (const juce::File& file, const juce::String& reason);

// The words the user is told once about a file kept aside: what could not be read and where it is kept.
juce::String describeDamagedFile (const juce::String& what, const juce::File& keptAs);
} // namespace tessivane
