#include "base/FileNames.h"

#include <gtest/gtest.h>

namespace tessivane
{
namespace
{
TEST (NameBeforeExtension, CutsBeforeTheLastDotOnly)
{
    struct Case
    {
        const char* fileName;
        const char* name;
    };
    for (const auto& test : {Case{"Bass.ovp", "Bass"}, Case{"archive.tar.gz", "archive.tar"}, Case{"No Extension", "No Extension"},
                             Case{".wav", ""}, Case{"Trailing.", "Trailing"}, Case{"", ""}})
    {
        SCOPED_TRACE (test.fileName);
        EXPECT_EQ (nameBeforeExtension (test.fileName), juce::String (test.name));
    }
}
} // namespace
} // namespace tessivane
