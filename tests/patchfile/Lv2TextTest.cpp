#include "patchfile/Lv2Text.h"
#include "patchfile/PluginDescriptionXml.h"

#include <gtest/gtest.h>

namespace tessivane::lv2_text_test
{
namespace
{
// Each byte of the UTF-8 text as one character, as the framework's LV2 host reads it.
juce::String readByteByByte (const char* utf8)
{
    return juce::String (juce::CharPointer_ASCII (utf8));
}

TEST (Lv2TextTest, TextsReadByteByByteComeBackAsTheirUtf8AndOthersStay)
{
    struct Case
    {
        const char* what;
        juce::String given;
        juce::String expected;
    };
    const auto mu = juce::String::fromUTF8 ("\xce\xbc-Law Compressor");
    const auto triplet = juce::String::fromUTF8 ("g - \xe2\x99\xa9\xc2\xb3 (Triplet)");
    const Case cases[] = {
        {"a two-byte sequence", readByteByByte ("\xce\xbc-Law Compressor"), mu},
        {"three- and two-byte sequences", readByteByByte ("g - \xe2\x99\xa9\xc2\xb3 (Triplet)"), triplet},
        {"read right already", mu, mu},
        {"ASCII", "Delay", "Delay"},
        {"a Latin-1 letter that is no UTF-8", juce::String::fromUTF8 ("Caf\xc3\xa9"),
         juce::String::fromUTF8 ("Caf\xc3\xa9")},
        {"empty", {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (lv2TextAsUtf8 (c.given), c.expected);
        EXPECT_EQ (lv2TextAsUtf8 (lv2TextAsUtf8 (c.given)), c.expected) << "twice";
    }
}

// A list or patch written before LV2 texts were read as UTF-8 reads back with the right names; another
// format's description is read as it stands.
TEST (Lv2TextTest, StoredLv2DescriptionsReadTheirTextsAsUtf8)
{
    for (const auto* format : {"LV2", "VST3"})
    {
        juce::PluginDescription stored;
        stored.pluginFormatName = format;
        stored.fileOrIdentifier = "urn:x";
        stored.name = readByteByByte ("\xce\xbc-Law Compressor");
        stored.manufacturerName = readByteByByte ("\xc3\x98rsted");
        const auto read = readPluginDescription (*stored.createXml());
        ASSERT_TRUE (read.has_value());
        const bool lv2 = juce::String (format) == "LV2";
        EXPECT_EQ (read->name, lv2 ? juce::String::fromUTF8 ("\xce\xbc-Law Compressor") : stored.name) << format;
        EXPECT_EQ (read->manufacturerName, lv2 ? juce::String::fromUTF8 ("\xc3\x98rsted") : stored.manufacturerName)
            << format;
    }
}
} // namespace
} // namespace tessivane::lv2_text_test
