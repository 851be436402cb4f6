#pragma once

#include "hosting/DiagnosticLog.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tessivane::test
{
// Picks the stand-in worker's behaviour (see tests/stand-ins/FakeScanWorker.cpp) for one test and
// starts each test with an empty diagnostic log.
class FakeWorkerTest : public ::testing::Test
{
protected:
    const juce::String fakeWorker{TESSIVANE_FAKE_SCAN_WORKER};
    const juce::String realWorker{TESSIVANE_HOST_EXECUTABLE};

    void SetUp() override
    {
        deleteLogs();
        recordFile.deleteFile();
        ::setenv ("TESSIVANE_FAKE_WORKER_RECORD", recordFile.getFullPathName().toRawUTF8(), 1);
    }
    void TearDown() override
    {
        for (const auto* name :
             {"TESSIVANE_FAKE_WORKER", "TESSIVANE_FAKE_WORKER_REPLY", "TESSIVANE_FAKE_WORKER_RECORD"})
            ::unsetenv (name);
        recordFile.deleteFile();
        replyFile.deleteFile();
    }

    // A worker started later behaves so; the reply text also changes for workers already running.
    void behave (const juce::String& behaviour, const juce::String& reply = {}) const
    {
        ::setenv ("TESSIVANE_FAKE_WORKER", behaviour.toRawUTF8(), 1);
        replyFile.replaceWithText (reply);
        ::setenv ("TESSIVANE_FAKE_WORKER_REPLY", replyFile.getFullPathName().toRawUTF8(), 1);
    }

    // The requests the stand-in received, one line each: "<pid> <fields joined by |>".
    juce::StringArray requests() const
    {
        juce::StringArray lines;
        lines.addLines (recordFile.loadFileAsString());
        lines.removeEmptyStrings();
        return lines;
    }

    // Deletes the diagnostic log, its generations and its section marker.
    static void deleteLogs()
    {
        const auto log = AppStorage::getLogFile();
        for (const auto* suffix : {"", ".1", ".2", ".section"})
            log.getSiblingFile (log.getFileName() + suffix).deleteFile();
    }

    // The record texts of the diagnostic log and its generations, oldest first, without their time
    // stamps (a scan starts a fresh log file, so a request just before it is in the generation before).
    static juce::StringArray logRecords()
    {
        juce::StringArray lines, records;
        const auto log = AppStorage::getLogFile();
        for (const auto* suffix : {".2", ".1", ""})
            lines.addLines (log.getSiblingFile (log.getFileName() + suffix).loadFileAsString());
        for (const auto& line : lines)
            if (line.isNotEmpty())
                records.add (line.fromFirstOccurrenceOf ("] ", false, false));
        return records;
    }

    static int countRecords (const juce::String& text)
    {
        int count = 0;
        for (const auto& record : logRecords())
            count += record == text ? 1 : 0;
        return count;
    }

    const juce::File replyFile =
        juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getChildFile ("tessivane-fake-reply-" + juce::String (juce::Random().nextInt64()));
    const juce::File recordFile =
        juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getChildFile ("tessivane-fake-worker-" + juce::String (juce::Random().nextInt64()));
};
} // namespace tessivane::test
