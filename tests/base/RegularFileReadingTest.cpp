/*
 * Runs a table of paths and size limits through readRegularFile and checks both the outcome and
 * how many bytes the caller's block then holds. The eight-byte preset sits exactly on its limit in
 * one row and one byte over it in the next. The pipe, the folder, the missing path and the empty
 * File must come back unreadable.
 */
#include "base/RegularFileReading.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tessivane::regular_file_reading_test
{
namespace
{
TEST (RegularFileReading, ReadsRegularFilesWithinTheMaximumAndNothingElse)
{
    const auto folder = test::makeTemporaryFolder ("reading");
    const auto file = folder.getChildFile ("preset.ovp");
    file.replaceWithText ("12345678");
    // A named pipe with no writer: opening it the usual way waits until someone writes.
    const auto pipe = folder.getChildFile ("pipe.ovp");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    struct Case
    {
        juce::File file;
        std::size_t maximum;
        RegularFileReading outcome;
        std::size_t bytes;
    };
    const Case cases[] = {
        {file, 8, RegularFileReading::read, 8},
        {file, 7, RegularFileReading::tooLarge, 0},
        {pipe, 100, RegularFileReading::unreadable, 0},
        {folder, 100, RegularFileReading::unreadable, 0},
        {folder.getChildFile ("missing.ovp"), 100, RegularFileReading::unreadable, 0},
        {juce::File(), 100, RegularFileReading::unreadable, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFileName());
        // Nine stale bytes go in, so the sizes checked below show that a refusal empties the block
        // and a read replaces what it held.
        juce::MemoryBlock bytes ("left over", 9);
        EXPECT_EQ (readRegularFile (c.file, c.maximum, bytes), c.outcome);
        EXPECT_EQ (bytes.getSize(), c.bytes);
    }
}
} // namespace
} // namespace tessivane::regular_file_reading_test
