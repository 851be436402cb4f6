/*
 * Checks how a stored sample reference becomes a file and how a chosen file becomes a reference,
 * first on the free functions and then through the `samplePath` and `relativeSamplePath`
 * attributes of a patch's MODULE element. Two tables of strings go through `resolveSamplePath`,
 * where an empty `juce::File` means the reference was refused. The `SampleAttributes` fixture
 * writes and reads whole patches against real files in a temporary folder, because the reader's
 * choice between the two attributes depends on which files exist. Absolute paths are in POSIX
 * form, and the library folder test stops unless XDG_CONFIG_HOME is set.
 */
#include "PatchXmlTestSupport.h"

#include "model/SampleLibrary.h"
#include "patchfile/PatchXml.h"
#include "patchfile/SampleReferences.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace tessivane::sample_references_test
{
namespace
{
// ---- Library references ----------------------------------------------------------------------

struct LibraryCase
{
    const char* name;
    juce::String reference;
    bool isLibraryReference;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `LibraryCase`. Without it a failing row would be reported as raw bytes instead of its name.
void PrintTo (const LibraryCase& c, std::ostream* os)
{
    *os << c.name;
}

class LibraryReferences : public ::testing::TestWithParam<LibraryCase>
{
};

// Puts each string to both the predicate and the resolver, so the two cannot drift apart: what
// `isSampleLibraryReference` refuses must not resolve to a file either.
TEST_P (LibraryReferences, AcceptOnlyPlainNamesInsideTheLibrary)
{
    const auto& c = GetParam();
    EXPECT_EQ (isSampleLibraryReference (c.reference), c.isLibraryReference);

    const auto library = sampleLibraryFolder();
    const auto resolved = resolveSamplePath (c.reference, library);
    // Comparing the parent folder shows that the file lies directly in the library. A reference
    // that resolved to drums/kick.wav below it would have `drums` as its parent and fail.
    if (c.isLibraryReference)
        EXPECT_EQ (resolved.getParentDirectory(), library);
    else
        EXPECT_EQ (resolved, juce::File());
}

// The length limit covers the name after the prefix: 128 characters pass and 129 fail. Two dots
// are refused as the whole name but accepted inside one, and the prefix is case-sensitive.
INSTANTIATE_TEST_SUITE_P (
    SampleReferences, LibraryReferences,
    ::testing::Values (
        LibraryCase{"plain name", "sample-library:kick.wav", true},
        LibraryCase{"name of 128 characters", "sample-library:" + juce::String::repeatedString ("k", 128), true},
        LibraryCase{"dots inside a name", "sample-library:kick..1.wav", true},
        LibraryCase{"prefix alone", "sample-library:", false}, LibraryCase{"dot", "sample-library:.", false},
        LibraryCase{"parent", "sample-library:..", false}, LibraryCase{"slash", "sample-library:drums/kick.wav", false},
        LibraryCase{"climbing slash", "sample-library:../kick.wav", false},
        LibraryCase{"backslash", "sample-library:drums\\kick.wav", false},
        LibraryCase{"colon", "sample-library:c:kick.wav", false},
        LibraryCase{"home folder", "sample-library:~kick.wav", false},
        LibraryCase{"hash", "sample-library:kick#1.wav", false},
        LibraryCase{"name of 129 characters", "sample-library:" + juce::String::repeatedString ("k", 129), false},
        LibraryCase{"prefix in another case", "Sample-Library:kick.wav", false}));

// ---- Resolution --------------------------------------------------------------------------------

enum class Resolves
{
    // Stands for the empty `juce::File`, the resolver's answer to a reference it refuses.
    nothing,
    itself, // the reference is the absolute path
    inHome, // "~/" + the rest
};

struct ResolveCase
{
    const char* name;
    juce::String reference;
    Resolves resolves;
};

void PrintTo (const ResolveCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReferenceResolution : public ::testing::TestWithParam<ResolveCase>
{
};

// The test creates none of the files its rows name, so resolving must not depend on a file being
// there.
TEST_P (ReferenceResolution, FindsOnlyAbsoluteAndLibraryFiles)
{
    const auto& c = GetParam();
    const auto resolved = resolveSamplePath (c.reference, sampleLibraryFolder());
    switch (c.resolves)
    {
        case Resolves::nothing:
            EXPECT_EQ (resolved, juce::File());
            break;
        case Resolves::itself:
            // Compares text rather than files, so the path has to come through unchanged.
            EXPECT_EQ (resolved.getFullPathName(), c.reference);
            break;
        case Resolves::inHome:
            // Dropping the first two characters removes "~/": "~/drums/kick.wav" leaves
            // "drums/kick.wav", looked up below the home folder.
            EXPECT_EQ (resolved, juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                                     .getChildFile (c.reference.substring (2)));
            break;
    }
}

// The length limit here counts the whole reference: a slash and 8191 letters make 8192 characters
// and resolve, one letter more does not. Windows-style paths are refused outright, even
// "//server/x.wav", which begins with a slash like a POSIX absolute path.
INSTANTIATE_TEST_SUITE_P (
    SampleReferences, ReferenceResolution,
    ::testing::Values (ResolveCase{"absolute", "/tmp/drums/kick.wav", Resolves::itself},
                       ResolveCase{"home", "~/drums/kick.wav", Resolves::inHome},
                       ResolveCase{"8192 characters", "/" + juce::String::repeatedString ("a", 8191), Resolves::itself},
                       ResolveCase{"8193 characters", "/" + juce::String::repeatedString ("a", 8192),
                                   Resolves::nothing},
                       ResolveCase{"drive letter, slash", "C:/x.wav", Resolves::nothing},
                       ResolveCase{"drive letter, backslash", "c:\\x.wav", Resolves::nothing},
                       ResolveCase{"two backslashes", "\\\\server\\x.wav", Resolves::nothing},
                       ResolveCase{"two slashes", "//server/x.wav", Resolves::nothing},
                       ResolveCase{"bare name", "x.wav", Resolves::nothing},
                       ResolveCase{"relative path", "drums/x.wav", Resolves::nothing},
                       ResolveCase{"empty", "", Resolves::nothing}));

TEST (SampleReferences, WindowsStylePathsAreRecognisedWithEitherSlash)
{
    // Either a letter, a colon and a slash, or two leading slashes of either kind in any mix, make
    // a Windows path. "C:x" and "C:" lack the slash, "1:/x" starts with a digit, and the single
    // slash of "/x" is plain POSIX.
    for (const auto* path : {"C:/x", "c:\\x", "z:/", "\\\\server", "//server", "\\/server"})
        EXPECT_TRUE (isWindowsAbsolutePath (path)) << path;
    for (const auto* path : {"C:x", "1:/x", "C:", "/x", "~/x", "x", ""})
        EXPECT_FALSE (isWindowsAbsolutePath (path)) << path;
}

TEST (SampleReferences, SafeRelativePathsMayClimbButNotJump)
{
    // Leading ".." steps are accepted because a sample may lie in a folder next to the patch's
    // own.
    for (const auto* path : {"kick.wav", "Samples/kick.wav", "../Samples/kick.wav"})
        EXPECT_TRUE (isSafeRelativeSamplePath (path)) << path;
    // Each of these could name something other than a place relative to the patch: an absolute
    // path, the home folder, a backslash path or a drive. The empty string names nothing.
    for (const auto* path : {"", "/kick.wav", "~/kick.wav", "a\\kick.wav", "c:kick.wav"})
        EXPECT_FALSE (isSafeRelativeSamplePath (path)) << path;
    EXPECT_TRUE (isSafeRelativeSamplePath (juce::String::repeatedString ("a", 8192)));
    EXPECT_FALSE (isSafeRelativeSamplePath (juce::String::repeatedString ("a", 8193)));
}

TEST (SampleReferences, TheLibraryLivesInTheUsersApplicationDataFolder)
{
    // The expected folder is built from the variable, not hard-coded, so the test holds wherever
    // the configuration folder is. The assertion ends the test early when there is nothing to
    // build from.
    const auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    ASSERT_TRUE (configHome.isNotEmpty());
    EXPECT_EQ (sampleLibraryFolder(), juce::File (configHome).getChildFile ("Orvanta/Tessivane/Samples"));
}

TEST (SampleReferences, ChosenLibraryFilesBecomeLibraryReferencesOnlyWhenTheirNameCanBeOne)
{
    const auto library = sampleLibraryFolder();
    EXPECT_EQ (toSampleLibraryPath (library.getChildFile ("kick.wav"), library), "sample-library:kick.wav");
    // A name the reference rules refuse would never resolve again: the full path keeps it reachable.
    const auto awkward = library.getChildFile ("kick #1.wav");
    EXPECT_EQ (toSampleLibraryPath (awkward, library), awkward.getFullPathName());
    // Same file name, but one level up beside the library folder: a valid name is not enough, the
    // file must also be inside the library.
    const auto elsewhere = library.getSiblingFile ("kick.wav");
    EXPECT_EQ (toSampleLibraryPath (elsewhere, library), elsewhere.getFullPathName());
}

// ---- The MODULE attributes ----------------------------------------------------------------------

class SampleAttributes : public ::testing::Test
{
protected:
    // Creates the parent folders first, since the write needs them to exist. The text is no audio,
    // which is enough here because these tests depend only on whether the file exists.
    juce::File makeFile (const juce::String& relativePath)
    {
        auto file = folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("not really audio");
        return file;
    }

    // The sample module of a patch written for `patchFolder`.
    const juce::XmlElement& writtenModule (const juce::String& reference, const juce::File& patchFolder)
    {
        // The result refers into `written`, and the next call replaces that document. Finish with
        // one returned element before asking for another.
        DocumentState state;
        Module module;
        module.id = 1;
        module.kind = kinds::samplePlayer;
        module.samplePath = reference;
        state.patch.modules.push_back (module);
        written = writePatchXml (state, patchFolder);
        return *written->getChildByName ("GRAPH")->getChildByName ("MODULE");
    }

    // Reads a one-module patch as if it lay in the `patches` subfolder and returns the reference
    // the module ends up with. Both arguments go into the XML text unescaped, so they must not
    // contain quotes or ampersands.
    juce::String readReference (const juce::String& samplePath, const juce::String& relativePath)
    {
        const auto text = test::documentWithGraph (test::moduleElement (
            1, "sample-player", "samplePath=\"" + samplePath + "\" relativeSamplePath=\"" + relativePath + "\""));
        const auto root = test::parseDocument (text);
        DocumentState state;
        // An empty message means the read succeeded.
        EXPECT_EQ (readPatchXml (*root, state, false, folder.getChildFile ("patches")), juce::String());
        return state.patch.modules.empty() ? juce::String() : state.patch.modules[0].samplePath;
    }

    // GoogleTest builds a new fixture for each test, so the folder is requested anew every time.
    juce::File folder = test::makeTemporaryFolder ("sample-attributes");
    // Owns the document that the element returned by `writtenModule` belongs to.
    std::unique_ptr<juce::XmlElement> written;
};

TEST_F (SampleAttributes, ASampleBesideThePatchIsAlsoStoredRelatively)
{
    const auto sample = makeFile ("Samples/kick.wav");
    const auto& element = writtenModule (sample.getFullPathName(), folder);
    EXPECT_EQ (element.getStringAttribute ("samplePath"), sample.getFullPathName());
    EXPECT_EQ (element.getStringAttribute ("relativeSamplePath"), "Samples/kick.wav");
}

TEST_F (SampleAttributes, OnlyTheReferenceIsWrittenWhereNoRelativePathApplies)
{
    // The file lies below the patch folder, but the colon keeps "odd:folder/kick.wav" from being a
    // safe relative path, so only the full path is stored.
    const auto sample = makeFile ("odd:folder/kick.wav");
    EXPECT_FALSE (writtenModule (sample.getFullPathName(), folder).hasAttribute ("relativeSamplePath"));
    // An empty patch folder gives nothing to be relative to.
    EXPECT_FALSE (writtenModule (sample.getFullPathName(), {}).hasAttribute ("relativeSamplePath"));
    const auto& library = writtenModule ("sample-library:kick.wav", folder);
    EXPECT_EQ (library.getStringAttribute ("samplePath"), "sample-library:kick.wav");
    EXPECT_FALSE (library.hasAttribute ("relativeSamplePath"));
    // A module without a sample gets no `samplePath` attribute at all, not an empty one.
    EXPECT_FALSE (writtenModule ({}, folder).hasAttribute ("samplePath"));
}

TEST_F (SampleAttributes, AMovedPatchFindsItsSampleBesideIt)
{
    // This is the folder `readReference` passes as the patch's own, so "Samples/kick.wav" leads
    // here.
    const auto beside = makeFile ("patches/Samples/kick.wav");
    const auto original = makeFile ("original/kick.wav");
    // Only the path is formed; the file is never created.
    const auto gone = folder.getChildFile ("gone/kick.wav").getFullPathName();

    // The file beside the patch wins whether or not the stored one still exists.
    EXPECT_EQ (readReference (gone, "Samples/kick.wav"), beside.getFullPathName());
    EXPECT_EQ (readReference (original.getFullPathName(), "Samples/kick.wav"), beside.getFullPathName());
    // A stored file that exists is kept when nothing lies beside the patch.
    EXPECT_EQ (readReference (original.getFullPathName(), "Other/kick.wav"), original.getFullPathName());
    // With neither, the reference points beside the patch, where the user is most likely to put it back.
    EXPECT_EQ (readReference (gone, "Other/kick.wav"),
               folder.getChildFile ("patches/Other/kick.wav").getFullPathName());
    // Library references and unsafe relative paths are left alone.
    EXPECT_EQ (readReference ("sample-library:kick.wav", "Samples/kick.wav"), "sample-library:kick.wav");
    EXPECT_EQ (readReference (gone, "/etc/kick.wav"), gone);
}
} // namespace
} // namespace tessivane::sample_references_test
