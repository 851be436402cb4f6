/*
 * Checks that loadPatchFile accepts a patch written by writePatchXml and refuses anything else
 * with a suitable message. The refusals follow the order of the checks: the kind and size of the
 * file, then the number of XML elements, then what the reader makes of the root. Each test builds
 * its input in a temporary folder, using POSIX calls where an unusual file is needed.
 */
#include "ProcessorTestSupport.h"

#include "model/DefaultPatches.h"
#include "patchfile/PatchXml.h"
#include "patchfile/PatchXmlElementBound.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessivane::patch_file_loading_test
{
namespace
{
// Loads into a throwaway state and returns only the message, which is empty when the load
// succeeds.
juce::String loadMessage (const juce::File& file)
{
    DocumentState state;
    return TessivaneAudioProcessor::loadPatchFile (file, state).getErrorMessage();
}

juce::File sparseFile (const juce::File& folder, juce::int64 size)
{
    const auto file = folder.getChildFile ("big.tessivane");
    // Truncating on open lets one test call this twice for the same file name without the earlier
    // size or content carrying over.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    EXPECT_GE (fd, 0);
    const char start[] = "<Tessivane";
    // Leaves out the terminating zero of the literal, so the file begins with exactly these
    // characters.
    EXPECT_EQ (::write (fd, start, sizeof (start) - 1), (ssize_t)sizeof (start) - 1);
    // Extends the file without writing the gap, so half a gibibyte is made at once and, on a file
    // system with sparse files, takes almost no disk space. The gap reads back as zeros.
    EXPECT_EQ (::ftruncate (fd, (off_t)size), 0);
    ::close (fd);
    return file;
}

TEST (PatchFileLoadingTest, APatchFileLoadsWithItsSamplesBesideIt)
{
    const auto folder = test::makeTemporaryFolder ("patch-file");
    DocumentState written;
    written.patch = makeInstrumentPatch();
    const auto file = folder.getChildFile ("voice.tessivane");
    ASSERT_TRUE (writePatchXml (written, folder)->writeTo (file));

    DocumentState read;
    EXPECT_TRUE (TessivaneAudioProcessor::loadPatchFile (file, read).wasOk());
    EXPECT_EQ (read.patch.modules.size(), 8u);
}

TEST (PatchFileLoadingTest, TheSizeLimitIsHalfAGibibyteAndCheckedBeforeReading)
{
    const auto folder = test::makeTemporaryFolder ("patch-size");
    // 512 * 1024 * 1024 bytes. The limit itself is still allowed: one byte more gives the size
    // message, while exactly this size gets as far as parsing.
    const juce::int64 limit = 536870912;
    EXPECT_EQ (loadMessage (sparseFile (folder, limit + 1)), "The patch file is too large.");
    // At the limit the file is read: this one is not XML.
    EXPECT_EQ (loadMessage (sparseFile (folder, limit)), "This patch could not be read.");
}

TEST (PatchFileLoadingTest, MoreElementsThanAnyPatchHoldsIsTooLargeAndChangesNothing)
{
    const auto file = test::makeTemporaryFolder ("patch-elements").getChildFile ("siblings.tessivane");
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    out << "<Tessivane schema=\"1\"><GRAPH/>";
    // Together with the root and GRAPH this makes maximumPatchXmlElements + 2 elements, in a file
    // far below the size limit.
    for (int i = 0; i < maximumPatchXmlElements; ++i)
        out << "<b/>";
    out << "</Tessivane>";
    // The stream is still open when the file is loaded, so buffered text has to be written out
    // first.
    out.flush();

    DocumentState state;
    state.patch = makeInstrumentPatch();
    // The state is compared through its XML text before and after, which shows that a refused load
    // leaves a filled state as it was.
    const auto before = writePatchXml (state, {})->toString();
    EXPECT_EQ (TessivaneAudioProcessor::loadPatchFile (file, state).getErrorMessage(), "The patch file is too large.");
    EXPECT_EQ (writePatchXml (state, {})->toString(), before);
}

TEST (PatchFileLoadingTest, WhatIsNotAReadablePatchFileIsRefusedWithoutBlocking)
{
    const auto folder = test::makeTemporaryFolder ("patch-odd");
    const auto fifo = folder.getChildFile ("fifo");
    // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang the
    // test here.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto empty = folder.getChildFile ("empty");
    empty.create();
    const auto text = folder.getChildFile ("text");
    text.replaceWithText ("just words");

    for (const auto& file :
         {fifo, juce::File ("/dev/null"), folder, folder.getChildFile ("missing"), empty, text, juce::File()})
        EXPECT_EQ (loadMessage (file), "This patch could not be read.") << file.getFullPathName();
}

TEST (PatchFileLoadingTest, XmlThatIsNotAPatchGivesTheReadersMessage)
{
    const auto file = test::makeTemporaryFolder ("patch-other").getChildFile ("other.xml");
    file.replaceWithText ("<Other/>");
    const auto message = loadMessage (file);
    EXPECT_TRUE (message.isNotEmpty());
    // This is well-formed XML with the wrong root, so the explanation must come from the patch
    // reader and not be the general message for unreadable files.
    EXPECT_NE (message, "This patch could not be read.");
}
} // namespace
} // namespace tessivane::patch_file_loading_test
