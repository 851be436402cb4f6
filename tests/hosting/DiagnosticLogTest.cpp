/*
 * Checks the diagnostic log from its public calls down to its bounded file append, and the text
 * escaping that keeps a record on one line. DiagnosticLogTest works on the real log path, so its
 * SetUp deletes what an earlier test left there; BoundedLogTest hands appendBoundedLog files in a
 * folder of its own. LogEscapeTest touches no files and compares escaped text with expected text,
 * or reads it back into bytes through unescape. Two tests fork a child process, one to hold the
 * log lock and one to die in the middle of a file replacement, and in both the parent checks what
 * is left on disk.
 */
#include "hosting/DiagnosticLog.h"
#include "base/WholeFileWriting.h"
#include "hosting/KnownPluginListFile.h"
#include "settings/InterProcessFileLock.h"
#include "settings/UserFolders.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <regex>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace diagnostic_log_test
{
namespace
{
// One MiB. The bounded tests pass it in as the limit, while ALongScanKeepsItsFirstRecord compares
// it with files that appendDiagnosticLog rotated, so it must not be smaller than the limit used
// there.
constexpr long long bound = 1048576;

juce::String readLog()
{
    return AppStorage::getLogFile().loadFileAsString();
}

class DiagnosticLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto log = AppStorage::getLogFile();
        // The empty suffix stands for the log itself; the others are its neighbours in the same
        // folder. A generation left by an earlier test would otherwise be shifted and read as if
        // this test had written it.
        for (const auto* suffix : {"", ".1", ".2", ".section"})
            log.getSiblingFile (log.getFileName() + suffix).deleteFile();
    }
};

TEST_F (DiagnosticLogTest, RecordIsTimestampedLineInStateFolder)
{
    AppStorage::appendDiagnosticLog ("Scan worker started");
    // An empty text still has to make a record: a line with its timestamp and nothing after it,
    // which the last check of this test looks for.
    AppStorage::appendDiagnosticLog ({});

    const auto expectedFolder = tessivane::test::testHome().getChildFile (".local/state/Orvanta/Tessivane");
    EXPECT_EQ (AppStorage::getLogFile(), expectedFolder.getChildFile ("plugin_host.log"));

    juce::StringArray lines;
    // Splitting at line feeds gives one more, empty token when the text ends with one, so two
    // records give three tokens. An empty log would pass the next check as well, since an index
    // out of range reads as an empty string; the count of two after it rules that out.
    lines.addTokens (readLog(), "\n", "");
    EXPECT_EQ (lines[lines.size() - 1], "") << "every record ends with a line feed";
    lines.removeString ("");
    ASSERT_EQ (lines.size(), 2);
    // Accepts for example "[2026-01-01T00:00:00.000Z] text", or an offset such as +02:00 in place
    // of the Z. Group 1 is the zone and group 2 the text of the record.
    const std::regex record (R"(^\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(Z|[+-]\d\d:\d\d)\] (.*)$)");
    std::smatch match;
    const auto first = lines[0].toStdString();
    ASSERT_TRUE (std::regex_match (first, match, record)) << first;
    EXPECT_EQ (match[2].str(), "Scan worker started");
    EXPECT_TRUE (lines[1].endsWith ("] "));
}

TEST_F (DiagnosticLogTest, TheLogAndItsFoldersArePrivateFromTheirCreation)
{
    // Under this mask a plainly created file would get 0644 and a plainly created folder 0755. The
    // modes 0600 and 0700 below therefore cannot come from the mask; the logging code has to ask
    // for them.
    const tessivane::test::ScopedUmask usualMask (022);
    AppStorage::appendDiagnosticLog ("private");
    const auto log = AppStorage::getLogFile();
    EXPECT_EQ (tessivane::test::permissionsOf (log), 0600);
    // The folders from the product's folder down; the state folder above it is the user's own.
    const auto userStateFolder = tessivane::productStateFolder().getParentDirectory();
    // Walks upwards from the log's folder and stops before the user's state folder. It ends only
    // because the log lies below that folder: the parent of the root is the root again.
    for (auto folder = log.getParentDirectory(); folder != userStateFolder; folder = folder.getParentDirectory())
        EXPECT_EQ (tessivane::test::permissionsOf (folder), 0700) << folder.getFullPathName();
}

// A scan that writes more than the log and both its generations hold (a few hundred chatty plug-ins):
// its first record stays, in the oldest file, and its latest records are in the current log.
TEST_F (DiagnosticLogTest, ALongScanKeepsItsFirstRecord)
{
    const auto log = AppStorage::getLogFile();
    const auto generation = [&log] (int number)
    { return log.getSiblingFile (log.getFileName() + "." + juce::String (number)); };
    // Written before the section starts, so it belongs to the part of the log that may be pushed
    // out.
    AppStorage::appendDiagnosticLog ("before the scan");
    AppStorage::startDiagnosticLogSection ("New plug-in scan started");
    // 14 characters 280 times are 3,920 characters. With timestamp and number a record stays well
    // under the line bound of 16,384, so rotation is tested here without any truncation.
    const auto noise = juce::String::repeatedString ("lilv: warning ", 280);
    for (int record = 0; record < 1200; ++record) // about 4.6 MiB
        AppStorage::appendDiagnosticLog ("Worker stderr: " + juce::String (record) + " " + noise);

    // Cutting up to the first "] " removes the timestamp of the file's first record. The section's
    // opening text must come right after it, which holds only if starting a section also starts a
    // new file.
    EXPECT_TRUE (generation (2)
                     .loadFileAsString()
                     .fromFirstOccurrenceOf ("] ", false, false)
                     .startsWith ("New plug-in scan started\n"))
        << "the scan's first file is kept";
    // The number of the last record, with the space after it, shows that writing went on to the
    // end although the oldest file is being kept.
    EXPECT_TRUE (readLog().contains ("Worker stderr: 1199 "));
    EXPECT_TRUE (generation (1).exists());
    EXPECT_FALSE (generation (3).exists());
    for (int number : {1, 2})
        EXPECT_LE (generation (number).getSize(), bound);
    // Keeping the section's first file must not keep older records too: what was logged before the
    // section has to be gone from the middle file.
    EXPECT_FALSE (generation (1).loadFileAsString().contains ("before the scan"));

    // The next scan starts a section of its own in a fresh log: the first scan's file goes the usual way.
    AppStorage::startDiagnosticLogSection ("Full plug-in rescan started");
    // One more record follows the new section's opening, so the check after it also shows that the
    // opening stays the first record of its file.
    AppStorage::appendDiagnosticLog ("Worker stderr: " + noise);
    EXPECT_TRUE (readLog().fromFirstOccurrenceOf ("] ", false, false).startsWith ("Full plug-in rescan started\n"));
    // An ordinary shift moves the log to .1 and .1 to .2, which replaces the file that was kept.
    // The first scan's opening must then be in neither.
    for (int number : {1, 2})
        EXPECT_FALSE (generation (number).loadFileAsString().contains ("New plug-in scan started"));
}

TEST_F (DiagnosticLogTest, LongTextsAreCutToTheLineBound)
{
    struct Case
    {
        int textLength;
        bool cut;
    };
    // The timestamp and its space take 27 characters with a Z and 32 with an offset, and the line
    // feed one more. A text of 16,344 characters thus makes a line of at most 16,377, which fits;
    // one of 16,384 is too long with any timestamp before it.
    for (const auto& test : {Case{16384 - 40, false}, Case{16384, true}, Case{20000, true}})
    {
        // Each case reads the whole log as a single record, so the record of the case before has
        // to go.
        AppStorage::getLogFile().deleteFile();
        const auto text = juce::String::repeatedString ("abcdefghij", 2000).substring (0, test.textLength);
        AppStorage::appendDiagnosticLog (text);

        const auto stored = readLog();
        SCOPED_TRACE (test.textLength);
        if (!test.cut)
        {
            EXPECT_TRUE (stored.endsWith ("] " + text + "\n"));
            continue;
        }
        // The marker with its two line feeds is 20 characters long. A cut record keeps 16,364
        // characters of its line, timestamp included, and with the marker comes to exactly 16,384.
        EXPECT_EQ (stored.length(), 16384);
        EXPECT_TRUE (stored.endsWith ("\n[record truncated]\n"));
        // The first and the last place of the marker are the same, so it was added once and not
        // again by a second cut on the way to the file.
        EXPECT_EQ (stored.indexOf ("[record truncated]"), stored.lastIndexOf ("[record truncated]"));
        const auto prefix = stored.indexOf ("] ") + 2;
        // The timestamp counts towards the 16,364 characters kept. With a prefix of 27 characters,
        // 16,337 characters of the text remain.
        EXPECT_EQ (stored.substring (prefix, 16364), text.substring (0, 16364 - prefix));
    }
}

TEST_F (DiagnosticLogTest, BoundsCountCharactersNotBytes)
{
    // U+20AC takes three bytes in UTF-8, so the text is 30,000 bytes but 10,000 characters long. A
    // limit counted in bytes would cut it; counted in characters it is well below 16,384.
    const auto text = juce::String::repeatedString (juce::String::charToString (0x20ac), 10000);
    AppStorage::appendDiagnosticLog (text);
    EXPECT_TRUE (readLog().endsWith ("] " + text + "\n"));
}

TEST_F (DiagnosticLogTest, RecordIsDroppedWhileAnotherProcessHoldsTheLock)
{
    int ready[2];
    ASSERT_EQ (::pipe (ready), 0);
    // Logging once makes sure the lock file is there: the child opens it without O_CREAT and would
    // fail if it were missing.
    AppStorage::appendDiagnosticLog ("before");
    // Worked out before the fork, so the child has little more to do than a few system calls.
    const auto lockPath = AppStorage::diagnosticLogLockFile().getFullPathName().toStdString();

    const auto child = ::fork();
    ASSERT_GE (child, 0);
    if (child == 0)
    {
        // The child opens the file itself because an flock belongs to the open file description. A
        // descriptor inherited over the fork would share its lock with the parent.
        const int file = ::open (lockPath.c_str(), O_RDWR);
        const char answer = (file >= 0 && ::flock (file, LOCK_EX) == 0) ? 'y' : 'n';
        // Sent only after the lock was tried, so the parent does not start logging before the
        // child holds it. The child then sleeps with the lock until it is killed.
        [[maybe_unused]] const auto written = ::write (ready[1], &answer, 1);
        ::pause();
        ::_exit (0);
    }
    // Needed on the failure path as well as the normal one, since the child never ends by itself.
    // Its death closes its descriptor and so gives up the lock, and waiting for it makes sure this
    // has happened before the test goes on.
    const auto endChild = [&]
    {
        ::kill (child, SIGKILL);
        ::waitpid (child, nullptr, 0);
        ::close (ready[0]);
        ::close (ready[1]);
    };
    char answer = 0;
    // The read blocks until the child has answered; an 'n' means it could not open or lock the
    // file, and the timing below would then mean nothing.
    if (::read (ready[0], &answer, 1) != 1 || answer != 'y')
    {
        endChild();
        FAIL() << "the child process could not take the log lock";
    }

    const auto started = juce::Time::getMillisecondCounterHiRes();
    AppStorage::appendDiagnosticLog ("dropped");
    const auto waited = juce::Time::getMillisecondCounterHiRes() - started;
    endChild();

    // The lower limit shows that the append keeps trying for a while before it drops the record,
    // the upper one that a stuck process cannot hold up the caller for long.
    EXPECT_GE (waited, 240.0);
    EXPECT_LT (waited, 2000.0);
    EXPECT_FALSE (readLog().contains ("dropped"));

    // A dropped record must leave nothing behind that stops later ones: with the lock free again,
    // the next append reaches the file.
    AppStorage::appendDiagnosticLog ("after");
    EXPECT_TRUE (readLog().contains ("after"));
}

// Files another user (or nobody) left where the locks used to be, in the shared temporary folder: the
// locks live in this user's own folder, so logging and the merging of scan results go on.
TEST_F (DiagnosticLogTest, WhatOthersLeaveInTheSharedTemporaryFolderCannotStopLoggingOrMerging)
{
    const auto uid = juce::String ((juce::int64)::getuid());
    // The one place a test writes outside its own folders, since that place is the point: what it
    // planted goes again however the test ends.
    struct Planted : juce::Array<juce::File>
    {
        ~Planted()
        {
            for (const auto& file : *this)
                file.deleteFile();
        }
    } planted;
    // One name for the log's lock and one for the plug-in list's, each ending in the user's
    // number.
    for (const auto& name : {"TessivanePluginHostLog-" + uid, "TessivanePluginList-" + uid})
    {
        const juce::File oldPlace ("/var/tmp/" + name);
        if (oldPlace.exists())
            continue; // an older build of this user's uses it: left as it is
        // Nobody else's file that this user may not open: what another user could have made first.
        if (!oldPlace.create())
            continue;
        // Only files this test created itself get here, so the destructor cannot delete one that
        // was there before.
        planted.add (oldPlace);
        ::chmod (oldPlace.getFullPathName().toRawUTF8(), 0);
        if (const auto* nobody = ::getpwnam ("nobody"))
        {
            // Only root may give a file away; for anyone else it stays theirs, and unreadable.
            [[maybe_unused]] const int given =
                ::chown (oldPlace.getFullPathName().toRawUTF8(), nobody->pw_uid, nobody->pw_gid);
        }
    }

    const auto folder = tessivane::privateLockFolder();
    // The word struct is required here, because a function of the same name hides the type.
    struct stat info
    {
    };
    // lstat describes the entry at the path itself. With stat, a link put there would pass for the
    // folder it points to.
    ASSERT_EQ (::lstat (folder.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_uid, ::geteuid());
    // 022 covers the write bits of the group and of others.
    EXPECT_EQ (info.st_mode & 022, 0u) << "nobody else may create files in the lock folder";

    AppStorage::appendDiagnosticLog ("logged beside a foreign lock file");
    EXPECT_TRUE (readLog().contains ("logged beside a foreign lock file"));
    EXPECT_EQ (AppStorage::diagnosticLogLockFile().getParentDirectory(), folder);

    const tessivane::test::ScopedConfigFolder config ("merge");
    // Both states load before either saves, so the second has never seen plug-in A. If its save
    // simply wrote its own list, A would be lost and the reread would find one type instead of
    // two.
    tessivane::BrowserState first (true), second (true);
    tessivane::loadKnownPluginFiles (first);
    tessivane::loadKnownPluginFiles (second);
    juce::PluginDescription a, b;
    a.name = "A";
    a.pluginFormatName = b.pluginFormatName = "VST3";
    a.fileOrIdentifier = "/plugins/A.vst3";
    b.name = "B";
    b.fileOrIdentifier = "/plugins/B.vst3";
    first.knownList.addType (a);
    tessivane::saveKnownPluginList (first);
    second.knownList.addType (b);
    tessivane::saveKnownPluginList (second);
    tessivane::BrowserState reread (true);
    tessivane::loadKnownPluginFiles (reread);
    EXPECT_EQ (reread.knownList.getNumTypes(), 2) << "the second window merged what the first had saved";
    EXPECT_TRUE (folder.getChildFile ("TessivanePluginList.lock").existsAsFile());
}

TEST (LogEscapeTest, ControlCharactersCannotSplitOrForgeRecords)
{
    struct Case
    {
        const char* text;
        const char* escaped;
    };
    // The second case is the one that matters most: with a raw line feed, the rest of the name
    // would stand on a line of its own and look like a genuine record. A backslash is doubled, so
    // an escape can be told from a backslash that was in the text.
    for (const auto& test :
         {Case{"/plug-ins/a b.vst3", "/plug-ins/a b.vst3"},
          Case{"/x\n[2026-01-01T00:00:00.000Z] Scan worker started",
               "/x\\n[2026-01-01T00:00:00.000Z] Scan worker started"},
          Case{"a\rb\tc", "a\\rb\\tc"}, Case{"esc\x1b[0m", "esc\\u001b[0m"}, Case{"back\\slash", "back\\\\slash"}})
        EXPECT_EQ (AppStorage::escapeForLog (juce::String::fromUTF8 (test.text)),
                   juce::String::fromUTF8 (test.escaped));

    // U+2028 is a line separator outside the control characters, yet some viewers break the line
    // at it, so it has to be escaped too.
    EXPECT_EQ (AppStorage::escapeForLog (juce::String::charToString (0x2028)), "\\u2028");
}

// Reads an escaped text back into its bytes: the escapes of escapeForLog and nothing else.
std::string unescape (const std::string& text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            bytes += text[i];
            continue;
        }
        // at() throws if a backslash is the last character, so an escape cut short fails the test
        // instead of being read past the end.
        const auto kind = text.at (++i);
        if (kind == 'x' || kind == 'u')
        {
            const auto digits = kind == 'x' ? 2 : 4;
            const auto code = (std::uint32_t)std::stoul (text.substr (i + 1, (size_t)digits), nullptr, 16);
            // Leaves i on the last digit; the loop's own increment then steps past it.
            i += (size_t)digits;
            if (kind == 'x')
                bytes += (char)code;
            else
                bytes += juce::String::charToString ((juce::juce_wchar)code).toStdString();
        }
        else
        {
            // Whatever is not n, r or t stands for itself, which turns a doubled backslash back
            // into one.
            bytes += kind == 'n' ? '\n' : kind == 'r' ? '\r' : kind == 't' ? '\t' : kind;
        }
    }
    return bytes;
}

// Strings made from outside bytes can hold invalid UTF-8: a lone lead byte once made the escape read
// past the end of its string. Every byte comes through, escaped where it cannot be printed.
TEST (LogEscapeTest, AnyBytesAreEscapedByteForByte)
{
    struct Case
    {
        std::string bytes;
        const char* escaped;
    };
    const Case cases[] = {
        {"lead\xc3", "lead\\xc3"},
        {"bad\xff.vst3", "bad\\xff.vst3"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"\xc3\xa9t\xc3\xa9 \xc2\x85", "\xc3\xa9t\xc3\xa9 \\u0085"},
        {std::string ("nul\0byte", 8), "nul\\x00byte"},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ (AppStorage::escapeForLog (test.bytes.data(), test.bytes.size()),
                   juce::String::fromUTF8 (test.escaped));
        // A juce::String ends at its first zero byte, so that case can only go through the
        // overload that takes a pointer and a size.
        if (test.bytes.find ('\0') == std::string::npos)
        {
            EXPECT_EQ (AppStorage::escapeForLog (juce::String::fromUTF8 (test.bytes.data(), (int)test.bytes.size())),
                       juce::String::fromUTF8 (test.escaped))
                << "the same through a string that holds the bytes as they came";
        }
    }

    // 1 MiB of random bytes, and 1 MiB of control characters (65,536 of them once took 20 s): clean
    // text that reads back into every byte, in a pass over the text (a generous bound).
    juce::Random random (3);
    // The generator's fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::string noise (1 << 20, '\0');
    random.fillBitsRandomly (noise.data(), noise.size());
    const std::string controls (1 << 20, '\x01');
    // as_const gives both pointers the same type; the braced list could not be deduced from a mix
    // of const and non-const pointers.
    for (const std::string* bytes : {&std::as_const (noise), &controls})
    {
        const auto started = juce::Time::getMillisecondCounterHiRes();
        const auto escaped = AppStorage::escapeForLog (bytes->data(), bytes->size()).toStdString();
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 5000.0);
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (escaped.data(), (int)escaped.size()));
        EXPECT_EQ (escaped.find_first_of ("\n\r"), std::string::npos);
        // The round trip shows that no byte was lost or merged, which the checks for valid UTF-8
        // and missing line ends would not notice.
        EXPECT_EQ (unescape (escaped), *bytes);
    }
}

// The bounded append on files of its own, so the real log stays untouched.
class BoundedLogTest : public ::testing::Test
{
protected:
    // Has to be declared before the three files, which are initialised from it in order of
    // declaration.
    juce::File folder = tessivane::test::makeTemporaryFolder ("bounded-log");
    juce::File log = folder.getChildFile ("plugin_host.log");
    juce::File generation1 = folder.getChildFile ("plugin_host.log.1");
    juce::File generation2 = folder.getChildFile ("plugin_host.log.2");

    // Replaces the whole content with the given number of equal bytes, for tests in which only the
    // size matters.
    static void fill (const juce::File& file, long long bytes, char filler = 'x')
    {
        file.replaceWithData (std::string ((size_t)bytes, filler).data(), (size_t)bytes);
    }
};

TEST_F (BoundedLogTest, RotatesExactlyWhenTheRecordWouldPassTheBound)
{
    const juce::String line ("[t] record\n");
    const auto lineBytes = (long long)line.getNumBytesAsUTF8();

    // The line has 11 bytes, so 1,048,565 bytes plus the line make exactly the bound, which is
    // still allowed.
    fill (log, bound - lineBytes);
    AppStorage::appendBoundedLog (log, line, bound, 2);
    EXPECT_EQ (log.getSize(), bound);
    EXPECT_FALSE (generation1.exists());

    // One byte more gives 1,048,577 with the line, so the old content moves to .1 untouched and
    // the record starts a new log.
    fill (log, bound - lineBytes + 1);
    AppStorage::appendBoundedLog (log, line, bound, 2);
    EXPECT_EQ (log.loadFileAsString(), line);
    EXPECT_EQ (generation1.getSize(), bound - lineBytes + 1);
}

TEST_F (BoundedLogTest, RotationShiftsBothGenerations)
{
    log.replaceWithText ("current\n", false, false, "\n");
    generation1.replaceWithText ("previous\n", false, false, "\n");
    generation2.replaceWithText ("oldest\n", false, false, "\n");

    // The log's 8 bytes and the 4 new ones pass the bound of 10. Each file moves on by one, and
    // with two generations the oldest content drops out.
    AppStorage::appendBoundedLog (log, "new\n", 10, 2);

    EXPECT_EQ (log.loadFileAsString(), "new\n");
    EXPECT_EQ (generation1.loadFileAsString(), "current\n");
    EXPECT_EQ (generation2.loadFileAsString(), "previous\n");
}

TEST_F (BoundedLogTest, OversizedFilesLeftByOthersAreCutOrDeleted)
{
    juce::MemoryOutputStream content;
    // Numbered lines make each stretch of the content different, so a wrongly placed cut shows up
    // in the comparison.
    for (int i = 0; content.getDataSize() < (size_t)(3 * bound); ++i)
        content << "line " << i << "\n";
    const auto original = content.getMemoryBlock();
    log.replaceWithData (original.getData(), original.getSize());
    // There is no .1 that could replace this file in the shift, so it disappears only if its own
    // size is checked.
    fill (generation2, bound + 1);

    AppStorage::appendBoundedLog (log, "fresh\n", bound, 2);

    EXPECT_EQ (log.loadFileAsString(), "fresh\n");
    juce::MemoryBlock kept;
    ASSERT_TRUE (generation1.loadFileAsData (kept));
    ASSERT_EQ ((long long)kept.getSize(), bound);
    // What is kept is the end of the log, its latest bytes. The size check before this also keeps
    // memcmp within the block.
    EXPECT_EQ (std::memcmp (kept.getData(), static_cast<const char*> (original.getData()) + original.getSize() - bound,
                            (size_t)bound),
               0);
    EXPECT_FALSE (generation2.exists());
}

TEST_F (BoundedLogTest, AKillWhileAnOversizedLogIsCutLeavesTheLongOrTheCutLogWhole)
{
    juce::MemoryOutputStream content;
    for (int i = 0; content.getDataSize() < (size_t)(3 * bound); ++i)
        content << "line " << i << "\n";
    const auto original = content.getMemoryBlock();
    const juce::MemoryBlock tail (static_cast<const char*> (original.getData()) + original.getSize() - bound,
                                  (size_t)bound);
    // Up to the rename the log's name still leads to the long content, and from the rename on to
    // the finished tail. A half-written state must never be seen under that name.
    const std::pair<tessivane::ReplacementStep, bool> steps[] = {{tessivane::ReplacementStep::halfWritten, false},
                                                                 {tessivane::ReplacementStep::flushed, false},
                                                                 {tessivane::ReplacementStep::renamed, true}};
    for (const auto& [step, cut] : steps)
    {
        SCOPED_TRACE ((int)step);
        ASSERT_TRUE (log.replaceWithData (original.getData(), original.getSize()));
        // Static, so that the lambda can use it without a capture. The value is assigned
        // separately because a static initialiser would run only in the first round.
        static tessivane::ReplacementStep stopAt;
        stopAt = step;
        const auto child = ::fork();
        ASSERT_GE (child, 0);
        if (child == 0)
        {
            // Set in the child only, so the parent's own file replacements go on undisturbed.
            tessivane::replacementStepObserver = [] (tessivane::ReplacementStep reached)
            {
                // SIGKILL leaves no chance for destructors or other clean-up, just like a real
                // kill.
                if (reached == stopAt)
                    ::raise (SIGKILL);
            };
            AppStorage::appendBoundedLog (log, "fresh\n", bound, 2);
            ::_exit (0);
        }
        int status = 0;
        ASSERT_EQ (::waitpid (child, &status, 0), child);
        // If the step is never reached, the child leaves through _exit and the test stops here,
        // instead of comparing files after a kill that did not happen.
        ASSERT_TRUE (WIFSIGNALED (status)) << "the cut ran to its end";
        juce::MemoryBlock now;
        ASSERT_TRUE (log.loadFileAsData (now));
        EXPECT_EQ (now, cut ? tail : original);
    }
}

TEST_F (BoundedLogTest, GenerationsAndTheCutLogStayPrivate)
{
    const tessivane::test::ScopedUmask usualMask (022);
    AppStorage::appendBoundedLog (log, "first\n", 10, 2);
    // 6 bytes and 7 more pass the bound of 10, so "first" moves to .1. The third append moves it
    // on to .2, behind the cut file in .1.
    AppStorage::appendBoundedLog (log, "second\n", 10, 2);
    fill (log, 20); // left too large (and 0644) by another writer: cut through a temporary file
    // Makes sure the file really starts out readable by others; otherwise the check for private
    // files would prove nothing about the cut.
    ASSERT_EQ (tessivane::test::permissionsOf (log), 0644);
    AppStorage::appendBoundedLog (log, "third\n", 10, 2);
    EXPECT_EQ (tessivane::test::notPrivateBelow (folder).joinIntoString ("; "), "")
        << "the cut file, its generations and the fresh log are all private";
    EXPECT_EQ (tessivane::test::permissionsOf (generation2), 0600);
}

TEST_F (BoundedLogTest, LineLongerThanTheLineBoundKeepsItsHead)
{
    // 17,001 characters with the line feed. The line bound applies to a direct call too, although
    // the file's own bound is far from reached.
    const auto line = juce::String::repeatedString ("0123456789", 1700) + "\n";
    AppStorage::appendBoundedLog (log, line, bound, 2);
    const auto stored = log.loadFileAsString();
    EXPECT_EQ (stored, line.substring (0, 16364) + "\n[record truncated]\n");
}
} // namespace
} // namespace diagnostic_log_test
