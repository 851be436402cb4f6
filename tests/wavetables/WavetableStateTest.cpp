/*
 * Checks that a wavetable stored in an XML element reads back bit for bit, and that malformed
 * elements yield a null table. The helpers build a known sample ramp, encode it as base64 text and
 * wrap it in an element whose attributes can be wrong on purpose. Two tests cover accepted input,
 * and one parameterised test runs the refusal table, where a case differs from a readable element
 * in one chosen respect. The table stores lambdas, so an element is built when its test runs.
 */
#include "wavetables/WavetableState.h"
#include "wavetables/WavetableTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace tessivane::wavetable_state_test
{
namespace
{
constexpr int frameLength = Wavetable::frameLength;

// The ramp climbs in steps of 0.001 and repeats after 2001 samples: index 0 gives -1.0, index 1000
// gives 0.0, index 2000 gives 1.0 and index 2001 is back at -1.0. A swapped or shifted sample
// therefore shows up in a comparison.
std::vector<float> rampFrames (int frames)
{
    std::vector<float> samples ((size_t)frames * frameLength);
    for (size_t index = 0; index < samples.size(); ++index)
        samples[index] = (float)((int)(index % 2001) - 1000) / 1000.0f;
    return samples;
}

juce::String base64Of (const std::vector<float>& samples)
{
    juce::MemoryOutputStream bytes;
    // writeFloat stores the four bytes in little-endian order on any host, so the expected text
    // does not depend on the machine.
    for (auto sample : samples)
        bytes.writeFloat (sample);
    return juce::Base64::toBase64 (bytes.getData(), bytes.getDataSize());
}

std::unique_ptr<juce::XmlElement> assetElement (const juce::String& frames, const juce::String& name,
                                                const juce::String& text)
{
    auto element = std::make_unique<juce::XmlElement> ("WAVETABLE");
    element->setAttribute ("id", 1);
    // An empty string leaves the attribute out altogether, which is how the "frames absent" case
    // is made.
    if (frames.isNotEmpty())
        element->setAttribute ("frames", frames);
    element->setAttribute ("name", name);
    element->addTextElement (text);
    return element;
}

TEST (WavetableState, WrittenAssetReadsBackExactly)
{
    const auto table = makeWavetable ("Saved", rampFrames (3));
    juce::XmlElement element ("WAVETABLE");
    writeWavetableState (*table, element);
    EXPECT_EQ (element.getIntAttribute ("frames"), 3);
    EXPECT_EQ (element.getStringAttribute ("name"), "Saved");
    EXPECT_EQ (element.getAllSubText(), base64Of (table->samples));
    EXPECT_FALSE (element.getAllSubText().containsAnyOf ("\r\n"));

    // Through text, as a patch file carries it.
    const auto reparsed = juce::parseXML (element.toString());
    // A fatal assertion, because the next line dereferences the pointer.
    ASSERT_NE (reparsed, nullptr);
    const auto read = readWavetableState (*reparsed);
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (read->name, "Saved");
    EXPECT_EQ (read->samples, table->samples);
    EXPECT_EQ (read->frameCount(), 3);
}

TEST (WavetableState, AcceptsTheFullRangeIncludingMinusOne)
{
    auto samples = rampFrames (1);
    samples[7] = -1.0f;
    samples[8] = 1.0f;
    const auto read = readWavetableState (*assetElement ("1", "", base64Of (samples)));
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (read->samples[7], -1.0f);
    EXPECT_EQ (read->name, "");
}

struct StateRefusalCase
{
    const char* name;
    std::function<std::unique_ptr<juce::XmlElement>()> element;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure shows the case name
// instead of the raw bytes of the struct.
void PrintTo (const StateRefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class WavetableStateRefusal : public ::testing::TestWithParam<StateRefusalCase>
{
};

TEST_P (WavetableStateRefusal, GivesNoTable)
{
    EXPECT_EQ (readWavetableState (*GetParam().element()), nullptr);
}

std::vector<float> withSample (float value)
{
    auto samples = rampFrames (1);
    // The ramp holds 0.0 here, so the given value is the one sample that can be out of range.
    samples[1000] = value;
    return samples;
}

const StateRefusalCase refusalCases[]{
    {"zero frames", [] { return assetElement ("0", "x", ""); }},
    {"frames absent", [] { return assetElement ("", "x", base64Of (rampFrames (1))); }},
    {"frames not a number", [] { return assetElement ("one", "x", base64Of (rampFrames (1))); }},
    {"frames with trailing text", [] { return assetElement ("1x", "x", base64Of (rampFrames (1))); }},
    {"negative frames", [] { return assetElement ("-1", "x", base64Of (rampFrames (1))); }},
    {"257 frames", [] { return assetElement ("257", "x", base64Of (rampFrames (257))); }},
    {"huge frame count", [] { return assetElement ("99999999999", "x", ""); }},
    {"frames disagree with text", [] { return assetElement ("2", "x", base64Of (rampFrames (1))); }},
    {"name of 121 characters",
     [] { return assetElement ("1", juce::String::repeatedString ("n", 121), base64Of (rampFrames (1))); }},
    {"line break in text",
     []
     {
         // Character 76 is replaced rather than pushed along, so the text keeps its length and a
         // length check alone would not refuse it.
         auto t = base64Of (rampFrames (1));
         return assetElement ("1", "x", t.substring (0, 76) + "\n" + t.substring (77));
     }},
    {"invalid character",
     []
     {
         auto t = base64Of (rampFrames (1));
         return assetElement ("1", "x", t.replaceSection (40, 1, "*"));
     }},
    {"text one character short",
     [] { return assetElement ("1", "x", base64Of (rampFrames (1)).dropLastCharacters (1)); }},
    {"early padding",
     []
     {
         // Characters 42 and 43 end the eleventh group of four, so the padding is well formed
         // within its group but has more text after it.
         auto t = base64Of (rampFrames (1));
         return assetElement ("1", "x", t.replaceSection (42, 2, "=="));
     }},
    {"sample of 1.5", [] { return assetElement ("1", "x", base64Of (withSample (1.5f))); }},
    {"NaN sample",
     [] { return assetElement ("1", "x", base64Of (withSample (std::numeric_limits<float>::quiet_NaN()))); }},
    {"infinite sample",
     [] { return assetElement ("1", "x", base64Of (withSample (-std::numeric_limits<float>::infinity()))); }},
};

INSTANTIATE_TEST_SUITE_P (WavetableState, WavetableStateRefusal, ::testing::ValuesIn (refusalCases));
} // namespace
} // namespace tessivane::wavetable_state_test
