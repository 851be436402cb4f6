/*
 * Moves two files with the same name from different folders into the trash, then checks the stored
 * text, the numbered second name and the info file written beside it.
 */
#include "settings/UserTrash.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace tessivane::user_trash_test
{
namespace
{
TEST (UserTrash, MovesItemsBesideAnInfoFileAndKeepsEqualNamesApart)
{
    const test::ScopedUserFolders data ("trash");
    const auto folder = test::makeTemporaryFolder ("trash-source");
    const auto first = folder.getChildFile ("Lead wave%.wav");
    const auto second = folder.getChildFile ("other").getChildFile ("Lead wave%.wav");
    first.replaceWithText ("one");
    second.getParentDirectory().createDirectory();
    second.replaceWithText ("two");

    ASSERT_TRUE (moveToUserTrash (first));
    ASSERT_TRUE (moveToUserTrash (second));
    EXPECT_FALSE (first.exists());
    // The source is gone after the first move, so a second call has to report failure instead of
    // success.
    EXPECT_FALSE (moveToUserTrash (first)) << "nothing left to move";

    const auto trash = data.data().getChildFile ("Trash");
    EXPECT_EQ (userTrashFolder(), trash);
    EXPECT_EQ (trash.getChildFile ("files/Lead wave%.wav").loadFileAsString(), "one");
    EXPECT_EQ (trash.getChildFile ("files/Lead wave%.wav.2").loadFileAsString(), "two");
    const auto info = trash.getChildFile ("info/Lead wave%.wav.2.trashinfo").loadFileAsString();
    EXPECT_TRUE (info.startsWith ("[Trash Info]\nPath=")) << info;
    // The stored path is percent-encoded: the space becomes %20 and the name's own % becomes %25,
    // while slashes stay as they are.
    EXPECT_TRUE (info.contains ("/other/Lead%20wave%25.wav\n")) << info;
    EXPECT_TRUE (info.contains ("\nDeletionDate=")) << info;
}
} // namespace
} // namespace tessivane::user_trash_test
