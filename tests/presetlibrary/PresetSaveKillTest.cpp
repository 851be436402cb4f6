/*
 * Saves a preset in a forked child, kills the child at a chosen step of the file replacement, and
 * lets the parent check what is left on disk. The step travels from parent to child through a
 * global set before the fork, and only the child installs the observer that raises the signal. A
 * second test plants work files of different ages and checks which of them a library scan deletes.
 */
#include "PresetLibraryFixture.h"
#include "base/WholeFileWriting.h"
#include "presetlibrary/PresetFiles.h"
#include "presetlibrary/PresetWriting.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace preset_save_kill_test
{
namespace
{
using namespace tessivane;
using test::PresetLibraryTest;

ReplacementStep stepToStopAt = ReplacementStep::workFileCreated;

// SIGKILL cannot be caught, so no destructor or clean-up code runs after it and the work file
// stays exactly as this step left it.
void killAtChosenStep (ReplacementStep step)
{
    if (step == stepToStopAt)
        ::raise (SIGKILL);
}

juce::String contentOf (const juce::File& file)
{
    return file.loadFileAsString();
}

DocumentState stateWithView (float panX)
{
    DocumentState state;
    state.panX = panX;
    return state;
}

class PresetSaveKillTest : public PresetLibraryTest
{
protected:
    juce::StringArray workFilesIn (const juce::File& folder) const
    {
        juce::StringArray names;
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, ".velmor-write-*"))
            names.add (file.getFileName());
        return names;
    }
};

// A save killed at any step leaves the preset as it was or as it was to be, each whole with its
// metadata: never the new patch without its rating, tags and author.
TEST_F (PresetSaveKillTest, AKillAtAnyStepOfASaveLeavesTheOldOrTheNewPresetWholeWithItsMetadata)
{
    const auto file = root.getChildFile ("Bank/Kept.ovp");
    const auto reference = root.getChildFile ("Other/Kept.ovp");
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (reference.getParentDirectory().createDirectory());
    const presets::PresetMetadata before{3, "warm", "Ana"};
    const presets::PresetMetadata after{5, "cold, bright", "Ben"};
    ASSERT_TRUE (presets::writePresetFile (stateWithView (10.0f), file, before).wasOk());
    // The same save, left to finish in another folder, gives the text expected once the rename has
    // taken place.
    ASSERT_TRUE (presets::writePresetFile (stateWithView (99.0f), reference, after).wasOk());
    const auto oldText = contentOf (file);
    const auto newText = contentOf (reference);
    // Equal texts would let the comparison below pass whichever preset was left.
    ASSERT_NE (oldText, newText);

    // The flag says whether the target already holds the new text when the signal lands. It turns
    // true at renamed, as the observer is told of a step once it is done.
    const std::pair<ReplacementStep, bool> steps[] = {
        {ReplacementStep::workFileCreated, false}, {ReplacementStep::halfWritten, false},
        {ReplacementStep::written, false},         {ReplacementStep::flushed, false},
        {ReplacementStep::renamed, true},          {ReplacementStep::folderFlushed, true},
    };
    for (const auto& [step, replaced] : steps)
    {
        SCOPED_TRACE ((int)step);
        // Rounds killed at or after the rename leave the new text behind, so each round puts the
        // old one back.
        ASSERT_TRUE (file.replaceWithText (oldText));
        stepToStopAt = step;
        const auto child = ::fork();
        ASSERT_GE (child, 0);
        if (child == 0)
        {
            replacementStepObserver = killAtChosenStep;
            // A child that gets past this call was never stopped. It leaves through _exit, which
            // skips the exit handlers inherited from the test process, and the parent then fails
            // on WIFSIGNALED.
            presets::writePresetFile (stateWithView (99.0f), file, after);
            ::_exit (0);
        }
        int status = 0;
        ASSERT_EQ (::waitpid (child, &status, 0), child);
        ASSERT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == SIGKILL) << "the save ran to its end";

        EXPECT_EQ (contentOf (file), replaced ? newText : oldText);
        const auto metadata = presets::readPresetMetadata (file);
        const auto& expected = replaced ? after : before;
        EXPECT_EQ (metadata.rating, expected.rating);
        EXPECT_EQ (metadata.tags, expected.tags);
        EXPECT_EQ (metadata.author, expected.author);
        // Before the rename the work file is still there under its own name; the rename turns it
        // into the preset, so none is left.
        EXPECT_EQ (workFilesIn (file.getParentDirectory()).size(), replaced ? 0 : 1);
        for (const auto& work : file.getParentDirectory().findChildFiles (juce::File::findFiles, false, ".velmor-*"))
            work.deleteFile();
    }
}

TEST_F (PresetSaveKillTest, WorkFilesAKilledSaveLeftGoAtTheNextScanAndAreNeverListed)
{
    const auto bank = preset ("Bank/Kept.ovp").getParentDirectory();
    const auto left = bank.getChildFile (".velmor-write-3f2a9c01d4e5b6a7.tmp");
    const auto writing = bank.getChildFile (".velmor-write-00000000000000ff.tmp");
    const auto settingsFolder = library.getFavouritesFile().getParentDirectory();
    ASSERT_TRUE (settingsFolder.createDirectory());
    const auto leftBesideFavourites = settingsFolder.getChildFile (".velmor-write-0a1b2c3d.tmp");
    for (const auto& work : {left, writing, leftBesideFavourites})
        ASSERT_TRUE (work.replaceWithText ("<Tessivane>"));
    // Only age separates the files: the two set back an hour go, while the one written just now
    // stays.
    const auto anHourAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    ASSERT_TRUE (left.setLastModificationTime (anHourAgo));
    ASSERT_TRUE (leftBesideFavourites.setLastModificationTime (anHourAgo));

    library.scanAndWait();
    EXPECT_EQ (library.getPresetItems().size(), 1);
    EXPECT_FALSE (left.exists());
    EXPECT_FALSE (leftBesideFavourites.exists());
    EXPECT_TRUE (writing.exists()) << "a young work file may be another process's save in progress";
}
} // namespace
} // namespace preset_save_kill_test
