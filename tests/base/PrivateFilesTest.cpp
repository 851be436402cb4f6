/*
 * Checks that private folders and files get owner-only permissions, that replacing a file swaps in
 * a new private one, and that unsuitable paths are refused. The fixture sets a permissive umask
 * and works in a temporary folder.
 */
#include "base/PrivateFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace private_files_test
{
namespace
{
using tessivane::test::permissionsOf;

// Everything is made private under the usual desktop umask, which would leave it readable by all.
class PrivateFilesTest : public ::testing::Test
{
protected:
    // Declared before the folder, so the mask is in force when the folder is made and is restored
    // after the folder member is destroyed. With 022, plain files get 0644 and folders 0755.
    tessivane::test::ScopedUmask usualMask{022};
    juce::File folder = tessivane::test::makeTemporaryFolder ("private-files");
};

TEST_F (PrivateFilesTest, FoldersAndFilesArePrivateFromTheirCreation)
{
    const auto nested = folder.getChildFile ("a/b/c");
    ASSERT_TRUE (tessivane::createPrivateFolder (nested));
    const auto file = nested.getChildFile ("settings.xml");
    ASSERT_TRUE (tessivane::createPrivateFile (file));
    ASSERT_TRUE (tessivane::replaceFilePrivately (nested.getChildFile ("written.txt"), juce::String ("text")));

    // The helper returns the offending paths, so a failure names them.
    EXPECT_EQ (tessivane::test::notPrivateBelow (folder), juce::StringArray()) << "every level is made 0700";

    // What is there already stays as it is: an existing folder keeps its mode, a file its content.
    const auto shared = folder.getChildFile ("shared");
    ASSERT_TRUE (shared.createDirectory()); // with the umask: 0755
    EXPECT_TRUE (tessivane::createPrivateFolder (shared));
    EXPECT_EQ (permissionsOf (shared), 0755);
    // Creating a file that exists must succeed without emptying it.
    ASSERT_TRUE (file.replaceWithText ("kept"));
    EXPECT_TRUE (tessivane::createPrivateFile (file));
    EXPECT_EQ (file.loadFileAsString(), "kept");
}

TEST_F (PrivateFilesTest, ReplacingWritesAPrivateFileWholeAndLeavesNothingElse)
{
    const auto target = folder.getChildFile ("plugins.xml");
    // The old text is longer than the new one, so overwriting without truncation would leave a
    // visible tail.
    ASSERT_TRUE (target.replaceWithText ("a longer earlier content, readable by all")); // 0644
    ASSERT_EQ (permissionsOf (target), 0644);

    // The accented letter shows that the text survives being written and read back as UTF-8.
    const juce::String text = juce::String::fromUTF8 ("new \xc3\xa9");
    ASSERT_TRUE (tessivane::replaceFilePrivately (target, text));
    EXPECT_EQ (target.loadFileAsString(), text);
    EXPECT_EQ (permissionsOf (target), 0600) << "the file is new, made private, not the old one tightened";
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "no temporary file is left";
}

TEST_F (PrivateFilesTest, PathsThatCannotHoldAFileAreRefused)
{
    // Never created, so the link dangles; a creation that followed the link would make this file
    // appear.
    const auto linkTarget = folder.getChildFile ("elsewhere");
    const auto link = folder.getChildFile ("link");
    ASSERT_TRUE (linkTarget.createSymbolicLink (link, true));
    EXPECT_FALSE (tessivane::createPrivateFile (link)) << "a dangling link is not followed";
    EXPECT_FALSE (linkTarget.exists());

    const auto subfolder = folder.getChildFile ("folder");
    ASSERT_TRUE (subfolder.createDirectory());
    // An existing file counts as success, an existing folder does not.
    EXPECT_FALSE (tessivane::createPrivateFile (subfolder));
    EXPECT_FALSE (tessivane::replaceFilePrivately (subfolder, juce::String ("x")));
    EXPECT_TRUE (subfolder.isDirectory());

    // The missing parent is not created on the way.
    EXPECT_FALSE (tessivane::replaceFilePrivately (folder.getChildFile ("missing/file"), juce::String ("x")));
    EXPECT_FALSE (tessivane::createPrivateFolder (juce::File()));
}
} // namespace
} // namespace private_files_test
