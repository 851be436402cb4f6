#include "scanworker/StderrCapture.h"
#include "hosting/DiagnosticLog.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
// The texts of the "Worker stderr: " records; each record ends with the log's own line feed.
std::vector<juce::String> capturedTexts()
{
    std::vector<juce::String> texts;
    const auto log = AppStorage::getLogFile().loadFileAsString();
    const juce::String marker ("] Worker stderr: ");
    for (auto at = log.indexOf (marker); at >= 0; at = log.indexOf (at + 1, marker))
    {
        const auto start = at + marker.length();
        const auto next = log.indexOf (start, "\n[");
        texts.push_back (log.substring (start, next < 0 ? log.length() - 1 : next));
    }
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

class StderrCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override { AppStorage::getLogFile().deleteFile(); }
};

TEST_F (StderrCaptureTest, ErrorOutputBecomesRecordsWithinTheBudget)
{
    {
        WorkerDiagnostics::StderrCapture capture;
        writeAll (std::string (100 * 1024, 'x'));
        juce::Thread::sleep (400);
    }
    const auto texts = capturedTexts();
    size_t total = 0;
    for (const auto& text : texts)
    {
        EXPECT_LE (text.length(), 4096);
        total += (size_t)text.length();
    }
    EXPECT_EQ (total, 65536u);

    // Once the capture ends, the error output is the test's own again.
    const auto before = AppStorage::getLogFile().getSize();
    writeAll ("after the capture\n");
    juce::Thread::sleep (100);
    EXPECT_EQ (AppStorage::getLogFile().getSize(), before);
}

TEST_F (StderrCaptureTest, OneReadGivesOneRecordAndALeadingNulGivesAnEmptyText)
{
    {
        WorkerDiagnostics::StderrCapture capture;
        writeAll ("one\ntwo\nthree\n");
        juce::Thread::sleep (200);
        writeAll (std::string ("\0tail", 5));
        juce::Thread::sleep (200);
    }
    const auto texts = capturedTexts();
    ASSERT_EQ (texts.size(), 2u);
    EXPECT_EQ (texts[0], "one\ntwo\nthree\n");
    EXPECT_EQ (texts[1], "");
}
} // namespace
