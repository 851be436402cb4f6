#include "model/SampleLibrary.h"

#include "settings/UserFolders.h"

namespace tessivane
{
juce::File sampleLibraryFolder()
{
    return productApplicationDataFolder().getChildFile ("Tessivane/Samples");
}

juce::String toSampleLibraryPath (const juce::File& file, const juce::File& libraryFolder)
{
    // A name that a library reference cannot carry ("kick #1.wav") keeps its full path, so it still
    // resolves when the patch is read again.
    if (file.getParentDirectory().getFullPathName() == libraryFolder.getFullPathName())
        if (const auto reference = sampleLibraryPrefix + file.getFileName(); isSampleLibraryReference (reference))
            return reference;
    return file.getFullPathName();
}

bool isSampleLibraryReference (const juce::String& reference)
{
    if (!reference.startsWith (sampleLibraryPrefix))
        return false;

    const auto name = reference.substring (juce::String (sampleLibraryPrefix).length());
    return name.isNotEmpty() && name != "." && name != ".." && !name.containsAnyOf ("/\\:") &&
           !name.startsWithChar ('~') && juce::File::createLegalFileName (name) == name;
}
} // namespace tessivane
