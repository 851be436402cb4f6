#pragma once

#include <juce_core/juce_core.h>

namespace tessivane
{
// The prefix of a sample reference that names a file directly inside the sample library folder.
inline constexpr const char* sampleLibraryPrefix = "sample-library:";

// The user's sample library: "Orvanta/Tessivane/Samples" in the user's application-data folder. Files in it are
// referenced by name, so patches keep working when the folder moves with the user's data.
juce::File sampleLibraryFolder();

// The reference a sample module stores for a chosen file: "sample-library:" and the file name when
// the file lies directly in `libraryFolder` and its name can be a library reference, else the file's
// full path. Paths are compared exactly:
// file names are case-sensitive here, and a folder that differs only in case is another folder.
juce::String toSampleLibraryPath (const juce::File& file, const juce::File& libraryFolder);

// "sample-library:" followed by a plain file name that cannot leave the library folder: not empty,
// not "." or "..", no "/", "\" or ":", no leading "~" (the framework reads that as a home folder),
// and unchanged by the framework's legal-file-name rule.
bool isSampleLibraryReference (const juce::String& reference);
} // namespace tessivane
