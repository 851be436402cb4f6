/*
 * Checks how the attributes of a settings root turn into ranged values and defaults. The tests
 * build a small XML root in memory with settingsWith, hand it to readProcessorSettings together
 * with an edition and compare fields of the result, so no settings file takes part. The edition
 * matters for the tempo and the keyboard, which the effect treats differently from the standalone.
 * The last test sweeps hostile texts over the keys, then pins exact readings and ends with the
 * shared preferences.
 */
#include "settings/ProcessorSettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace processor_settings_test
{
namespace
{
using tessivane::Edition;
using tessivane::readProcessorSettings;

// A null key gives a root without attributes, which is how the tests ask for defaults; the value
// is then ignored.
juce::XmlElement settingsWith (const char* key, const char* value)
{
    juce::XmlElement root ("Tessivane_GLOBAL_SETTINGS");
    if (key != nullptr)
        root.setAttribute (key, value);
    return root;
}

// Finite numbers are clamped to 0.65..1.5, so 0.5 gives 0.65 and 2 gives 1.5. Text without a
// number counts as 0 and ends at the lower limit, while infinity gives 1.0, the same as a missing
// attribute.
TEST (ProcessorSettingsTest, WindowSizeIsClampedAndUnreadableTextCountsAsZero)
{
    const std::pair<const char*, double> cases[] = {{"0.5", 0.65}, {"2", 1.5},   {"abc", 0.65}, {"3.0", 1.5},
                                                    {"0.1", 0.65}, {"1.2", 1.2}, {"inf", 1.0}};
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ (readProcessorSettings (settingsWith ("WindowSize", text), Edition::effect).windowSize,
                          expected)
            << text;
    EXPECT_DOUBLE_EQ (readProcessorSettings (settingsWith (nullptr, ""), Edition::effect).windowSize, 1.0);
}

// Two rules for values out of range meet here. TextSize and ToolboxSize go to the nearest limit (5
// and 7 give 2, -3 gives 0), whereas RenderQuality falls back to 1 in both directions: 3 gives 1,
// not 2.
TEST (ProcessorSettingsTest, SteppedSettingsKeepTheirRanges)
{
    struct Case
    {
        const char* key;
        const char* text;
        int expected;
        int tessivane::ProcessorSettings::*field;
    };
    using S = tessivane::ProcessorSettings;
    // The last two rows show that a leading space, a plus sign and trailing text are tolerated: "
    // +5x" reads as 5 and "800px" as 800.
    const Case cases[] = {
        {"RenderQuality", "3", 1, &S::renderQuality},
        {"RenderQuality", "-1", 1, &S::renderQuality},
        {"RenderQuality", "5", 1, &S::renderQuality},
        {"RenderQuality", "0", 0, &S::renderQuality},
        {"TextSize", "5", 2, &S::textSize},
        {"TextSize", "-3", 0, &S::textSize},
        {"ToolboxSize", "7", 2, &S::toolboxSize},
        {"MIDIchannel", " +5x", 5, &S::midiChannel},
        {"HostedWindowWidth", "800px", 800, &S::hostedWindowWidth},
    };
    for (const auto& c : cases)
        EXPECT_EQ (readProcessorSettings (settingsWith (c.key, c.text), Edition::effect).*c.field, c.expected)
            << c.key << "=" << c.text;
    EXPECT_EQ (readProcessorSettings (settingsWith (nullptr, ""), Edition::effect).midiChannel, -1);
}

// Zero or a missing attribute leaves the tempo empty, as does the effect edition even for 140.
// Other positive numbers are clamped to 20..300. An empty optional never equals a number, so the
// first two checks also prove that a tempo is present.
TEST (ProcessorSettingsTest, StandaloneTempoIsReadOnlyInTheStandaloneAndOnlyWhenPositive)
{
    EXPECT_EQ (readProcessorSettings (settingsWith ("StandaloneBPM", "10"), Edition::standalone).standaloneTempo, 20.0);
    EXPECT_EQ (readProcessorSettings (settingsWith ("StandaloneBPM", "400"), Edition::standalone).standaloneTempo,
               300.0);
    EXPECT_FALSE (readProcessorSettings (settingsWith ("StandaloneBPM", "0"), Edition::standalone).standaloneTempo);
    EXPECT_FALSE (readProcessorSettings (settingsWith (nullptr, ""), Edition::standalone).standaloneTempo);
    EXPECT_FALSE (readProcessorSettings (settingsWith ("StandaloneBPM", "140"), Edition::effect).standaloneTempo);
}

// Without the attribute the keyboard is hidden, so showing it takes an explicit 0; the effect
// edition keeps it hidden even then.
TEST (ProcessorSettingsTest, TheKeyboardShowsOnlyInTheStandaloneWithHideKeyboardOff)
{
    EXPECT_FALSE (readProcessorSettings (settingsWith (nullptr, ""), Edition::standalone).keyboardVisibleByDefault);
    EXPECT_TRUE (
        readProcessorSettings (settingsWith ("HideKeyboard", "0"), Edition::standalone).keyboardVisibleByDefault);
    EXPECT_FALSE (readProcessorSettings (settingsWith ("HideKeyboard", "0"), Edition::effect).keyboardVisibleByDefault);
}

// A settings file is outside input: whatever it holds, every value read lies in its documented range.
// Hostile texts for every key the processor reads, then the readings that show each key's rule.
TEST (ProcessorSettingsTest, EveryKeyReadsWithinItsRangeOrAsItsDefault)
{
    const char* const keys[] = {
        "StandaloneBPM", "WindowSize",  "HostedWindowWidth", "HostedWindowHeight",  "TextSize",
        "RenderQuality", "ToolboxSize", "MIDIchannel",       "MpeEnabledByDefault", "HideKeyboard"};
    // The numbers sit at or past the edges of common types: 2147483648 is one more than an int
    // holds, 4294967296 is 2^32 and becomes 0 when cut to 32 bits, and 1e39 is finite as a double
    // but too large for a float.
    const char* const hostile[] = {"nan",         "inf",        "-inf",        "1e39",         "-1e39",
                                   "-2147483648", "2147483648", "99999999999", "-99999999999", "4294967296",
                                   "abc",         "",           " \t-0x10"};
    for (const auto edition : {Edition::standalone, Edition::effect})
        for (const auto* key : keys)
            for (const auto* text : hostile)
            {
                SCOPED_TRACE (juce::String (key) + "=\"" + text + "\"");
                const auto read = readProcessorSettings (settingsWith (key, text), edition);
                if (read.standaloneTempo)
                {
                    EXPECT_TRUE (*read.standaloneTempo >= 20.0 && *read.standaloneTempo <= 300.0);
                }
                // Written as comparisons that must hold, so a NaN fails here; testing for a value
                // outside the range would let it through.
                EXPECT_TRUE (read.windowSize >= 0.65 && read.windowSize <= 1.5);
                for (const auto side : {read.hostedWindowWidth, read.hostedWindowHeight})
                    EXPECT_GE (side, 0);
                for (const auto step : {read.textSize, read.renderQuality, read.toolboxSize})
                    EXPECT_TRUE (step >= 0 && step <= 2) << step;
                // 0 lies between the default -1 and the first channel and is not allowed, so
                // clamping to -1..16 would not be enough.
                EXPECT_TRUE (read.midiChannel == -1 || (read.midiChannel >= 1 && read.midiChannel <= 16))
                    << read.midiChannel;
            }

    struct Case
    {
        const char* key;
        const char* text;
        double expected;
        std::function<double (const tessivane::ProcessorSettings&)> field;
    };
    using S = tessivane::ProcessorSettings;
    const auto integer = [] (int S::*member) { return [member] (const S& read) { return (double)(read.*member); }; };
    // An empty tempo reads as 0.0, which cannot be mistaken for a real one because tempos start at
    // 20.
    const auto tempo = [] (const S& read) { return read.standaloneTempo.value_or (0.0); };
    const auto window = [] (const S& read) { return read.windowSize; };
    // The rows around 2^32 catch a reader that cuts to 32 bits: 4294967297 would become 1, a valid
    // toolbox size and channel, but must give 2 and -1. Channels outside 1..16 fall back to -1
    // instead of the nearest limit. For tempo and window, infinity is set aside while 1e39 counts
    // as a large number and goes to the upper limit.
    const Case cases[] = {
        {"StandaloneBPM", "nan", 0.0, tempo},
        {"StandaloneBPM", "inf", 0.0, tempo},
        {"StandaloneBPM", "1e39", 300.0, tempo},
        {"WindowSize", "nan", 1.0, window},
        {"WindowSize", "-inf", 1.0, window},
        {"WindowSize", "1e39", 1.5, window},
        {"HostedWindowWidth", "-2147483648", 0, integer (&S::hostedWindowWidth)},
        {"HostedWindowWidth", "900", 900, integer (&S::hostedWindowWidth)},
        // Kept as stored, up to the int range: the editor sets a side it cannot use aside itself.
        {"HostedWindowHeight", "99999999999", 2147483647, integer (&S::hostedWindowHeight)},
        {"HostedWindowHeight", "40000", 40000, integer (&S::hostedWindowHeight)},
        {"TextSize", "4294967296", 2, integer (&S::textSize)},
        {"TextSize", "-99999999999", 0, integer (&S::textSize)},
        {"ToolboxSize", "4294967297", 2, integer (&S::toolboxSize)},
        {"RenderQuality", "4294967296", 1, integer (&S::renderQuality)},
        {"RenderQuality", "2", 2, integer (&S::renderQuality)},
        {"MIDIchannel", "99999", -1, integer (&S::midiChannel)},
        {"MIDIchannel", "0", -1, integer (&S::midiChannel)},
        {"MIDIchannel", "17", -1, integer (&S::midiChannel)},
        {"MIDIchannel", "4294967297", -1, integer (&S::midiChannel)},
        {"MIDIchannel", "16", 16, integer (&S::midiChannel)},
        {"MIDIchannel", "1", 1, integer (&S::midiChannel)},
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.field (readProcessorSettings (settingsWith (c.key, c.text), Edition::standalone)), c.expected)
            << c.key << "=" << c.text;

    // The maker-wide preferences are on/off: any text reads as one of the two.
    juce::XmlElement shared ("ORVANTA_GLOBAL_SETTINGS");
    shared.setAttribute ("OV-LHMouse", "nan");
    shared.setAttribute ("OV-AccelerateGUI", "yes");
    const auto preferences = tessivane::readSharedPreferences (shared);
    EXPECT_FALSE (preferences.leftHandedMouse);
    EXPECT_TRUE (preferences.accelerateGui);
}
} // namespace
} // namespace processor_settings_test
