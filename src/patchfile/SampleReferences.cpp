/*
 * Turns the sample reference of a module into XML attributes and back, and decides which file, if
 * any, a reference names. Writing stores the reference as it stands and, when the patch has a
 * folder, a second path relative to that folder. Reading tries the relative path first and may
 * replace the reference with the file found beside the patch. No audio is loaded here, only paths
 * are settled.
 */
#include "patchfile/SampleReferences.h"

#include "model/SampleLibrary.h"

namespace tessivane
{
namespace
{
bool isAsciiLetter (juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNamed (const juce::File& file)
{
    return file.getFullPathName().isNotEmpty();
}
} // namespace

bool isWindowsAbsolutePath (const juce::String& path)
{
    const auto forward = path.replaceCharacter ('\\', '/');
    if (forward.startsWith ("//"))
        return true;
    // "C:\Kits\kick.wav" passes, while "C:kick.wav" fails because its third character is not a
    // slash.
    return forward.length() >= 3 && isAsciiLetter (forward[0]) && forward[1] == ':' && forward[2] == '/';
}

bool isSafeRelativeSamplePath (const juce::String& path)
{
    return path.isNotEmpty() && path.length() <= maximumSamplePathLength && !path.startsWithChar ('/') &&
           !path.startsWithChar ('~') && !path.containsAnyOf ("\\:");
}

juce::File resolveSamplePath (const juce::String& reference, const juce::File& libraryFolder)
{
    if (reference.length() > maximumSamplePathLength)
        return {};
    // The remainder after the prefix is looked up in the library folder, so the same reference can
    // name different files as that folder changes.
    if (isSampleLibraryReference (reference))
        return libraryFolder.getChildFile (reference.fromFirstOccurrenceOf (sampleLibraryPrefix, false, false));
    // The Windows test is needed here because "//server/kit.wav" also begins with "/" and would
    // otherwise be taken for a local absolute path.
    if (!isWindowsAbsolutePath (reference) && (reference.startsWithChar ('~') || reference.startsWithChar ('/')))
        return juce::File (reference);
    return {};
}

void writeSampleReference (juce::XmlElement& element, const Module& module, const juce::File& patchFolder)
{
    if (!isSampleModuleKind (module.kind) || module.samplePath.isEmpty())
        return;
    element.setAttribute ("samplePath", module.samplePath);

    if (!isNamed (patchFolder) || isSampleLibraryReference (module.samplePath))
        return;
    // Kept beside the absolute reference so that a patch moved together with its samples still finds them.
    const auto file = resolveSamplePath (module.samplePath, sampleLibraryFolder());
    if (!isNamed (file))
        return;
    // A result that is still absolute begins with "/" and fails the check, so the attribute is
    // then left out.
    if (const auto relative = file.getRelativePathFrom (patchFolder); isSafeRelativeSamplePath (relative))
        element.setAttribute ("relativeSamplePath", relative);
}

juce::String readSampleReference (const juce::XmlElement& element, Module& module, const juce::File& patchFolder)
{
    if (!isSampleModuleKind (module.kind))
        return {};
    module.samplePath = element.getStringAttribute ("samplePath");
    module.sampleData = nullptr; // audio arrives only through loadPatchSamples

    const auto relative = element.getStringAttribute ("relativeSamplePath");
    if (!isNamed (patchFolder) || !isSafeRelativeSamplePath (relative) || isSampleLibraryReference (module.samplePath))
        return {};

    // The copy beside the patch wins; the stored reference is kept only while it still finds its file.
    const auto candidate = patchFolder.getChildFile (relative);
    // When neither file exists, the path beside the patch replaces the stored one, so the missing
    // file is then looked for there.
    if (candidate.existsAsFile())
        module.samplePath = candidate.getFullPathName();
    else if (!resolveSamplePath (module.samplePath, sampleLibraryFolder()).existsAsFile())
        module.samplePath = candidate.getFullPathName();
    return {};
}
} // namespace tessivane
