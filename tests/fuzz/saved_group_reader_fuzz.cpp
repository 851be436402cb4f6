// A saved-group file from arbitrary bytes. The first byte chooses whether embedded samples are installed
// into a sample library inside the target's private home. A read either fails with a message and leaves
// the contents it was given, or yields a group with modules; an installed sample always holds the bytes
// its name's digest promises, and nothing but installed samples appears in the library.

#include "FuzzSupport.h"
#include "browserlibrary/SavedGroupFile.h"

#include <juce_cryptography/juce_cryptography.h>

#include <cstdint>

namespace
{
using tessivane::fuzz::check;

const juce::File& fuzzHome()
{
    static const auto home = tessivane::fuzz::usePrivateHome ("saved-group");
    return home;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto library = fuzzHome().getChildFile ("Samples");
    library.deleteRecursively();
    const bool install = (data[0] & 1) != 0;

    const tessivane::fuzz::ReadingAnInput reading;
    tessivane::SavedGroupContents contents;
    contents.patch.bpm = 77.0f; // a marker: a failed read must leave it
    juce::MemoryInputStream in (data + 1, size - 1, false);
    const auto result = tessivane::readSavedGroup (in, contents, install, library);
    if (result.failed())
    {
        check (result.getErrorMessage().isNotEmpty(), "a failure without a message");
        check (contents.xml == nullptr && contents.patch.bpm == 77.0f, "a failed read changed the contents");
    }
    else
    {
        check (contents.xml != nullptr && !contents.patch.modules.empty(), "a read without modules succeeded");
    }

    for (const auto& file :
         library.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
    {
        check (install, "a sample was installed by a read that installs nothing", file.getFullPathName());
        check (file.getParentDirectory() == library && file.existsAsFile(), "written outside the library",
               file.getFullPathName());
        check (juce::MD5 (file).toHexString() == file.getFileName().substring (0, 32),
               "an installed sample does not match its name", file.getFileName());
    }
    return 0;
}
