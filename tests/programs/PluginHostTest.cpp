// Loads the built TessivaneFX through the framework's own VST3 and LV2 host formats, as a plug-in host
// would, and plays it.

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct FormatCase
{
    const char* name;
};

std::unique_ptr<juce::AudioPluginFormat> makeFormat (const juce::String& name)
{
    if (name == "VST3")
        return std::make_unique<juce::VST3PluginFormat>();
    auto lv2 = std::make_unique<juce::LV2PluginFormat>();
    // The framework's LV2 host does not read $LV2_PATH: the build folder is searched explicitly.
    lv2->searchPathsForPlugins (juce::FileSearchPath (TESSIVANE_LV2_FOLDER), false, false);
    return lv2;
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (juce::AudioPluginFormat& format)
{
    // The VST3 host wants the bundle folder, the LV2 host the plug-in's URI.
    const juce::String identifier = format.getName() == "VST3" ? TESSIVANE_VST3_BUNDLE : TESSIVANE_LV2_URI;

    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, identifier);
    if (types.size() != 1)
    {
        ADD_FAILURE() << "found " << types.size() << " plug-ins at " << identifier;
        return nullptr;
    }
    juce::String error;
    auto instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

// The parameters the processor itself presents. The plug-in wrappers add their own to what a host
// sees: each format's host-side bypass (the processor's "Bypass" is an ordinary parameter), and in
// VST3 the parameters that carry MIDI controllers to the processor, which hosts cannot automate.
std::vector<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin)
{
    std::vector<juce::AudioProcessorParameter*> own;
    for (auto* parameter : plugin.getParameters())
        if (parameter != plugin.getBypassParameter() && parameter->isAutomatable())
            own.push_back (parameter);
    return own;
}

// Plays a 440 Hz sine into the main input for `blocks` blocks; returns output and input energy of
// the second half.
std::pair<double, double> playSine (juce::AudioPluginInstance& plugin, int blocks)
{
    const int channels = std::max (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;
    double in = 0.0;
    double out = 0.0;
    for (int block = 0; block < blocks; ++block)
    {
        buffer.clear();
        for (int i = 0; i < blockSize; ++i)
        {
            const auto t = (double)(block * blockSize + i) / sampleRate;
            const auto sample = (float)(0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * t));
            buffer.setSample (0, i, sample);
            buffer.setSample (1, i, sample);
            if (block >= blocks / 2)
                in += (double)sample * sample;
        }
        plugin.processBlock (buffer, midi);
        if (block >= blocks / 2)
            for (int i = 0; i < blockSize; ++i)
                out += (double)buffer.getSample (0, i) * buffer.getSample (0, i);
    }
    return {out, in};
}

class PluginHostTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P (PluginHostTest, TheEffectLoadsPlaysAndKeepsItsState)
{
    auto format = makeFormat (GetParam());
    auto plugin = loadPlugin (*format);
    ASSERT_NE (plugin, nullptr);

    // "Bypass" first and "Macro 64" last. LV2 describes parameters as a set, which its host lists in
    // the order of their identifiers: there only the names count.
    juce::StringArray expected{"Bypass"};
    for (int slot = 1; slot <= 64; ++slot)
        expected.add ("Macro " + juce::String (slot));
    juce::StringArray names;
    for (auto* parameter : ownParameters (*plugin))
        names.add (parameter->getName (100));
    if (format->getName() != "VST3")
    {
        names.sort (false);
        expected.sort (false);
    }
    EXPECT_EQ (names.joinIntoString (", ").toStdString(), expected.joinIntoString (", ").toStdString());

    EXPECT_EQ (plugin->getBusCount (false), 9);
    EXPECT_TRUE (plugin->enableAllBuses());
    for (int bus = 0; bus < plugin->getBusCount (false); ++bus)
        EXPECT_EQ (plugin->getChannelCountOfBus (false, bus), 2) << bus;
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 18);

    plugin->prepareToPlay (sampleRate, blockSize);
    const auto [out, in] = playSine (*plugin, 40);
    EXPECT_NEAR (out / in, 1.0, 0.05);

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    ASSERT_GT (saved.getSize(), 8u);
    auto second = loadPlugin (*format);
    ASSERT_NE (second, nullptr);
    second->setStateInformation (saved.getData(), (int)saved.getSize());
    juce::MemoryBlock restored;
    second->getStateInformation (restored);
    EXPECT_EQ (saved, restored);

    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginHostTest, ::testing::Values ("VST3", "LV2"));
} // namespace
