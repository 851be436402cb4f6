#include "scanworker/StderrCapture.h"
#include "hosting/DiagnosticLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace stderr_capture_test
{
using namespace std::string_literals;

namespace
{
// The lines of the log: each record stands on one line, whatever the plug-ins wrote.
juce::StringArray logLines()
{
    juce::StringArray lines;
    lines.addLines (AppStorage::getLogFile().loadFileAsString());
    lines.removeEmptyStrings (false);
    return lines;
}

// The texts of the "Worker stderr: " records.
juce::StringArray capturedTexts()
{
    juce::StringArray texts;
    for (const auto& line : logLines())
        if (line.contains ("] Worker stderr: "))
            texts.add (line.fromFirstOccurrenceOf ("] Worker stderr: ", false, false));
    return texts;
}

void writeAll (const std::string& bytes)
{
    for (size_t done = 0; done < bytes.size();)
    {
        const auto written = ::write (STDERR_FILENO, bytes.data() + done, std::min<size_t> (4096, bytes.size() - done));
        if (written > 0)
            done += (size_t)written;
        else
            juce::Thread::sleep (1);
    }
}

// Waits up to ten seconds for the condition, which a busy machine can take long to meet.
bool becomesTrue (const std::function<bool()>& condition)
{
    for (const auto start = juce::Time::getMillisecondCounter(); !condition();)
    {
        if (juce::Time::getMillisecondCounter() - start > 10000)
            return false;
        juce::Thread::sleep (10);
    }
    return true;
}

// A rest no pause of a loaded machine comes near: the pieces of a line join whatever the scheduling.
constexpr juce::uint32 longRestMs = 60000;

class StderrCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override { AppStorage::getLogFile().deleteFile(); }
};

TEST_F (StderrCaptureTest, EachLineIsOneEscapedRecordThatCannotForgeAnother)
{
    {
        WorkerDiagnostics::StderrCapture capture (longRestMs);
        writeAll ("one\ntwo\r\n");
        writeAll ("thr");
        juce::Thread::sleep (30);
        writeAll ("ee\n[2026-01-01T00:00:00.000Z] Scan worker started: forged\n");
        writeAll ("tab\tesc\x1b[0m nul\0end bad\xff\n"s); // the NUL byte is part of the line
    }
    const auto lines = logLines();
    for (const auto& line : lines)
        EXPECT_TRUE (line.startsWith ("[") && line.contains ("] Worker stderr: ")) << line;
    EXPECT_EQ (capturedTexts().joinIntoString ("|"), "one|two|three|[2026-01-01T00:00:00.000Z] Scan worker started: "
                                                     "forged|tab\\tesc\\u001b[0m nul\\x00end bad\\xff");
}

TEST_F (StderrCaptureTest, AnUnfinishedLineIsLoggedOnceItRestsAndALongLineInPieces)
{
    {
        WorkerDiagnostics::StderrCapture capture;
        writeAll ("no line feed");
        EXPECT_TRUE (becomesTrue ([] { return capturedTexts() == juce::StringArray ({"no line feed"}); }))
            << "logged while the capture runs";
    }
    {
        WorkerDiagnostics::StderrCapture capture (longRestMs);
        // 10000 bytes of one line with a two-byte character across the first piece's end.
        std::string line (4095, 'a');
        line += "\xc3\xa9";
        line.append (5903, 'b');
        line += '\n';
        writeAll (line);
    }
    const auto texts = capturedTexts();
    ASSERT_EQ (texts.size(), 4);
    EXPECT_EQ (texts[1], juce::String::repeatedString ("a", 4095));
    EXPECT_TRUE (texts[2].startsWith (juce::String::fromUTF8 ("\xc3\xa9") + "bbb")) << "no character is cut";
    EXPECT_EQ (texts[2].length() + texts[3].length(), 1 + 5903);
}

TEST_F (StderrCaptureTest, ErrorOutputWithinTheBudgetReachesTheLog)
{
    {
        WorkerDiagnostics::StderrCapture capture;
        std::string lines;
        const std::string line = std::string (999, 'x').append (1, '\n');
        while (lines.size() < 100 * 1024)
            lines += line;
        writeAll (lines);
        juce::Thread::sleep (400);
    }
    const auto texts = capturedTexts();
    size_t total = 0;
    for (const auto& text : texts)
        total += (size_t)text.length() + 1;
    // 65 lines and the start of the next, which is logged once it rests.
    EXPECT_EQ (total, 65536u + 1u) << "the budget of a second, and no more";

    // Once the capture ends, the error output is the test's own again.
    const auto before = AppStorage::getLogFile().getSize();
    writeAll ("after the capture\n");
    juce::Thread::sleep (100);
    EXPECT_EQ (AppStorage::getLogFile().getSize(), before);
}
} // namespace
} // namespace stderr_capture_test
