/*
 * Checks that replacing a file or a folder leaves either the old content or the new one whole,
 * with nothing stray beside the target. For the kill tests the parent stores a step in
 * stepToStopAt and forks; the child installs the observer, runs the work and kills itself when
 * that step is reported. The parent then inspects what is on disk. The fixture gives each test a
 * scratch folder of its own.
 */
#include "base/WholeFileWriting.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace tessivane;

// Must be set before the fork, because the child reads its own copy of the parent's memory.
ReplacementStep stepToStopAt = ReplacementStep::workFileCreated;

// SIGKILL cannot be caught, so no destructor or exit handler tidies up and the disk stays as it
// was at that step.
void killAtChosenStep (ReplacementStep step)
{
    if (step == stepToStopAt)
        ::raise (SIGKILL);
}

// Runs `work` in a child process that is killed at `step`; false when the child ended otherwise.
template <typename Work>
bool killedAt (ReplacementStep step, Work&& work)
{
    stepToStopAt = step;
    const auto child = ::fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        // Set in the child only, so replacements the parent makes later run unobserved.
        replacementStepObserver = killAtChosenStep;
        // If the work returns, the chosen step did not stop it. The child then leaves through
        // _exit, which skips the exit handlers inherited from the parent, and killedAt returns
        // false.
        work();
        ::_exit (0);
    }
    int status = 0;
    // WTERMSIG has a meaning only once WIFSIGNALED holds, so the order of these tests matters.
    return ::waitpid (child, &status, 0) == child && WIFSIGNALED (status) && WTERMSIG (status) == SIGKILL;
}

const WorkFileNaming workNaming{".work-", ".tmp"};

class WholeFileWriting : public ::testing::Test
{
protected:
    // A folder holding one file, "part.txt", with `text`.
    juce::File folderWith (const juce::String& name, const juce::String& text)
    {
        const auto made = folder.getChildFile (name);
        EXPECT_TRUE (made.createDirectory());
        EXPECT_TRUE (made.getChildFile ("part.txt").replaceWithText (text));
        return made;
    }

    // Sorted because the order of a directory listing is not fixed. Folders and dot names are
    // listed too, so a forgotten work file or folder would show up.
    juce::StringArray namesIn (const juce::File& where) const
    {
        juce::StringArray names;
        for (const auto& child : where.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.add (child.getFileName());
        names.sort (false);
        return names;
    }

    const juce::File folder = test::makeTemporaryFolder ("whole-files");
};

TEST_F (WholeFileWriting, AStreamedReplacementKeepsTheOldFileUnlessTheWriterAndTheCheckBothAgree)
{
    struct Case
    {
        const char* name;
        bool writerSucceeds;
        int check; // 0 none, 1 accepts, 2 refuses
        bool replaced;
    };
    const Case cases[] = {
        {"written, no check", true, 0, true},
        {"written and accepted", true, 1, true},
        {"written and refused", true, 2, false},
        {"writer failed", false, 1, false},
    };
    const auto file = folder.getChildFile ("target.bin");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (file.replaceWithText ("old"));
        juce::String seenByCheck;
        const WrittenFileCheck check = c.check == 0 ? WrittenFileCheck()
                                                    : [&] (const juce::File& work)
        {
            seenByCheck = work.loadFileAsString();
            return c.check == 1;
        };
        // In the last row the writer puts out the full text and then reports failure, so the old
        // content must survive even a completely written stream.
        const auto done = replaceFileWholeFrom (
            file,
            [&] (juce::OutputStream& out)
            { return out.writeText ("new content", false, false, nullptr) && c.writerSucceeds; },
            workNaming, ReplacedFileMode::keepExisting, check);
        EXPECT_EQ (done, c.replaced);
        EXPECT_EQ (file.loadFileAsString(), c.replaced ? "new content" : "old");
        if (c.check != 0 && c.writerSucceeds)
        {
            EXPECT_EQ (seenByCheck, "new content") << "the check sees the whole file";
        }
        EXPECT_EQ (namesIn (folder), juce::StringArray ("target.bin")) << "no work file is left";
    }
}

TEST_F (WholeFileWriting, AFinishedFolderTakesTheTargetsPlaceAndAKillLeavesTheOldOrTheNewOneWhole)
{
    const auto target = folder.getChildFile ("Bank");
    // The rename is the turning point: a kill at flushed must leave the old text, a kill at
    // renamed or later the new one.
    const std::pair<ReplacementStep, bool> steps[] = {
        {ReplacementStep::flushed, false}, {ReplacementStep::renamed, true}, {ReplacementStep::folderFlushed, true}};
    for (const auto& [step, replaced] : steps)
    {
        SCOPED_TRACE ((int)step);
        target.deleteRecursively();
        folderWith ("Bank", "old");
        const auto finished = folderWith (".Bank.importing", "new");
        ASSERT_TRUE (killedAt (step, [&] { (void)installFolderWhole (finished, target); }))
            << "the install ran to its end";
        EXPECT_EQ (target.getChildFile ("part.txt").loadFileAsString(), replaced ? "new" : "old");
        EXPECT_EQ (namesIn (target), juce::StringArray ("part.txt"));
        // Clears what the killed child left under this name, so the next round starts from a known
        // state.
        finished.deleteRecursively();
    }

    // Run to its end: the old folder is gone and nothing else is left beside the target.
    target.deleteRecursively();
    folderWith ("Bank", "old");
    ASSERT_TRUE (installFolderWhole (folderWith (".Bank.importing", "new"), target));
    EXPECT_EQ (target.getChildFile ("part.txt").loadFileAsString(), "new");
    EXPECT_EQ (namesIn (folder), juce::StringArray ("Bank"));
}

TEST_F (WholeFileWriting, AFolderGoesWhereNothingWasAndNeverOverAFile)
{
    const auto fresh = folder.getChildFile ("Fresh");
    ASSERT_TRUE (installFolderWhole (folderWith (".Fresh.importing", "new"), fresh));
    EXPECT_EQ (fresh.getChildFile ("part.txt").loadFileAsString(), "new");

    const auto file = folder.getChildFile ("Plain");
    ASSERT_TRUE (file.replaceWithText ("a file"));
    const auto finished = folderWith (".Plain.importing", "new");
    EXPECT_FALSE (installFolderWhole (finished, file));
    EXPECT_EQ (file.loadFileAsString(), "a file");
    EXPECT_TRUE (finished.getChildFile ("part.txt").existsAsFile()) << "the finished folder stays for its caller";
    // A missing source is refused, and the folder installed earlier must stay as it was.
    EXPECT_FALSE (installFolderWhole (folder.getChildFile ("missing"), fresh));
    EXPECT_EQ (fresh.getChildFile ("part.txt").loadFileAsString(), "new");
}
} // namespace
