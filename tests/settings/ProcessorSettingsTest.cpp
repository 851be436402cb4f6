#include "settings/ProcessorSettings.h"

#include <gtest/gtest.h>

namespace
{
using tessivane::Edition;
using tessivane::readProcessorSettings;

juce::XmlElement settingsWith (const char* key, const char* value)
{
    juce::XmlElement root ("Tessivane_GLOBAL_SETTINGS");
    if (key != nullptr)
        root.setAttribute (key, value);
    return root;
}

TEST (ProcessorSettingsTest, WindowSizeIsClampedAndUnreadableTextCountsAsZero)
{
    const std::pair<const char*, double> cases[] = {{"0.5", 0.65}, {"2", 1.5}, {"abc", 0.65}, {"3.0", 1.5},
                                                    {"0.1", 0.65}, {"1.2", 1.2}, {"inf", 1.0}};
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ (readProcessorSettings (settingsWith ("WindowSize", text), Edition::effect).windowSize,
                          expected)
            << text;
    EXPECT_DOUBLE_EQ (readProcessorSettings (settingsWith (nullptr, ""), Edition::effect).windowSize, 1.0);
}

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
    const Case cases[] = {
        {"RenderQuality", "3", 1, &S::renderQuality}, {"RenderQuality", "-1", 1, &S::renderQuality},
        {"RenderQuality", "5", 1, &S::renderQuality}, {"RenderQuality", "0", 0, &S::renderQuality},
        {"TextSize", "5", 2, &S::textSize},           {"TextSize", "-3", 0, &S::textSize},
        {"ToolboxSize", "7", 2, &S::toolboxSize},     {"MIDIchannel", " +5x", 5, &S::midiChannel},
        {"HostedWindowWidth", "800px", 800, &S::hostedWindowWidth},
    };
    for (const auto& c : cases)
        EXPECT_EQ (readProcessorSettings (settingsWith (c.key, c.text), Edition::effect).*c.field, c.expected)
            << c.key << "=" << c.text;
    EXPECT_EQ (readProcessorSettings (settingsWith (nullptr, ""), Edition::effect).midiChannel, -1);
}

TEST (ProcessorSettingsTest, StandaloneTempoIsReadOnlyInTheStandaloneAndOnlyWhenPositive)
{
    EXPECT_EQ (readProcessorSettings (settingsWith ("StandaloneBPM", "10"), Edition::standalone).standaloneTempo, 20.0);
    EXPECT_EQ (readProcessorSettings (settingsWith ("StandaloneBPM", "400"), Edition::standalone).standaloneTempo,
               300.0);
    EXPECT_FALSE (readProcessorSettings (settingsWith ("StandaloneBPM", "0"), Edition::standalone).standaloneTempo);
    EXPECT_FALSE (readProcessorSettings (settingsWith (nullptr, ""), Edition::standalone).standaloneTempo);
    EXPECT_FALSE (readProcessorSettings (settingsWith ("StandaloneBPM", "140"), Edition::effect).standaloneTempo);
}

TEST (ProcessorSettingsTest, TheKeyboardShowsOnlyInTheStandaloneWithHideKeyboardOff)
{
    EXPECT_FALSE (readProcessorSettings (settingsWith (nullptr, ""), Edition::standalone).keyboardVisibleByDefault);
    EXPECT_TRUE (readProcessorSettings (settingsWith ("HideKeyboard", "0"), Edition::standalone).keyboardVisibleByDefault);
    EXPECT_FALSE (readProcessorSettings (settingsWith ("HideKeyboard", "0"), Edition::effect).keyboardVisibleByDefault);
}

} // namespace
