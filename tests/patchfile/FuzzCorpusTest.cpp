#include "PatchXmlTestSupport.h"

#include "patchfile/PatchXml.h"
#include "patchfile/SafeXml.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace tessivane::fuzz_corpus_test
{
namespace
{
// The fuzz target's seeds start it from documents the reader accepts; a seed the reader refuses
// would only teach it the refusal.
TEST (FuzzCorpus, EverySeedReads)
{
    const auto corpus = test::fixturesFolder().getSiblingFile ("fuzz").getChildFile ("corpus");
    const auto seeds = corpus.findChildFiles (juce::File::findFiles, false);
    ASSERT_GE (seeds.size(), 5);

    for (const auto& seed : seeds)
    {
        SCOPED_TRACE (seed.getFileName().toStdString());
        juce::MemoryBlock bytes;
        ASSERT_TRUE (seed.loadFileAsData (bytes));
        const auto parsed = parseUntrustedXmlState (bytes.getData(), bytes.getSize());
        ASSERT_NE (parsed.element, nullptr);
        DocumentState state;
        EXPECT_EQ (readPatchXml (*parsed.element, state, false, {}), juce::String());
    }
}
} // namespace
} // namespace tessivane::fuzz_corpus_test
