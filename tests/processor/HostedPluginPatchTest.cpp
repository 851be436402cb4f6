// A Host module in a real patch, played by the audio processor as the programs play it: the plug-in
// named by the patch file loads because the scan listed it, its gain is measured at the outputs, a
// control input changes one of its parameters, and the patch file saved afterwards brings that value
// back in a new processor.

#include "hosting/HostedPluginLoading.h"
#include "hosting/ScannedPlugins.h"
#include "model/DefaultPatches.h"
#include "modules/routing/HostModule.h"
#include "patchfile/HostedPluginFactory.h"
#include "patchfile/PatchXml.h"
#include "processor/TessivaneAudioProcessor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace tessivane::test::hosted_plugin_patch
{
namespace
{
using namespace std::chrono_literals;

const juce::File testPlugins (TESSIVANE_TEST_PLUGIN_FOLDER);
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr std::int32_t constantId = 1, outputId = 2, hostId = 3, oscillatorId = 4;

void runMessageLoop (int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

struct PatchCase
{
    const char* name;
    Edition edition;
    juce::String formatName;
    juce::String plugin;        // VST3 bundle (under the test plug-ins) or LV2 URI
    juce::String parameterName; // driven by the control input; empty: the first parameter
    float startingGain;
    float control;
    float changedGain;
};

void PrintTo (const PatchCase& c, std::ostream* out)
{
    *out << c.name;
}

// An oscillator into the Host and, as the reference, straight into the output's right channel; the
// Host's left output into the left channel. A Signal Math module holds a constant for the control
// input, not yet patched.
Patch hostPatch (const juce::PluginDescription& plugin, float control)
{
    Patch patch;
    auto constant = makeCatalogueModule (constantId, kinds::signalMath, 0.0f, 400.0f);
    constant.parameters[0] = 1.0f; // Add: the open A input plus Constant B
    constant.parameters[1] = control;
    auto output = makeCatalogueModule (outputId, kinds::audioOutput, 900.0f, 0.0f);
    output.parameters[0] = 0.0f; // 0 dB
    auto host = makeCatalogueModule (hostId, kinds::host, 400.0f, 0.0f);
    host.hostedPlugin = makeHostedPlugin (plugin, {}, {});
    patch.modules = {constant, output, host, makeCatalogueModule (oscillatorId, kinds::oscillator, 0.0f, 0.0f)};
    patch.cables = {{{oscillatorId, 0, true}, {hostId, 0, false}},
                    {{oscillatorId, 0, true}, {hostId, 1, false}},
                    {{hostId, 0, true}, {outputId, 0, false}},
                    {{oscillatorId, 0, true}, {outputId, 1, false}}};
    return patch;
}

juce::File writePatchFile (const DocumentState& state, const juce::String& name)
{
    const auto file = makeTemporaryFolder ("host-patch").getChildFile (name + ".tessivane");
    EXPECT_TRUE (writePatchXml (state, file.getParentDirectory())->writeTo (file));
    return file;
}

// A processor of the edition that opens the patch file and plays it at 48 kHz.
struct PlayingProcessor
{
    PlayingProcessor (const juce::File& patchFile, Edition edition)
        : processor (std::make_unique<TessivaneAudioProcessor> (patchFile, edition))
    {
        processor->prepareToPlay (sampleRate, blockSize);
    }

    ~PlayingProcessor()
    {
        processor->releaseResources();
        processor.reset();
        runMessageLoop(); // the plug-in is let go on the message thread
    }

    std::shared_ptr<LoadableHostedPlugin> plugin() const
    {
        for (const auto& module : processor->getDocument().currentState().patch.modules)
            if (module.id == hostId)
                return std::dynamic_pointer_cast<LoadableHostedPlugin> (module.hostedPlugin);
        return nullptr;
    }

    // Plays blocks and lets the message thread run until the plug-in has loaded and the housekeeping
    // tick has built the patch again for the Host's lag (one block of 64 samples), at most 30 s.
    bool waitForPlugin()
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (auto loaded = plugin();
                loaded != nullptr && loaded->hasActiveInstance() && processor->getLatencySamples() == 64)
                return true;
            play (1);
            runMessageLoop (10);
        }
        return false;
    }

    // The left output's peak over the right's (the oscillator's own) in the last half of `blocks`
    // blocks.
    double play (int blocks)
    {
        juce::AudioBuffer<float> buffer (processor->getTotalNumOutputChannels(), blockSize);
        juce::MidiBuffer midi;
        float left = 0.0f, right = 0.0f;
        for (int block = 0; block < blocks; ++block)
        {
            buffer.clear();
            processor->processBlock (buffer, midi);
            if (block >= blocks / 2)
            {
                left = std::max (left, buffer.getMagnitude (0, 0, blockSize));
                right = std::max (right, buffer.getMagnitude (1, 0, blockSize));
            }
        }
        return right > 0.0f ? left / right : 0.0;
    }

    std::unique_ptr<TessivaneAudioProcessor> processor;
};

class HostedPluginPatch : public testing::TestWithParam<PatchCase>
{
protected:
    void TearDown() override { installHostedPluginLoading (nullptr); } // the processors installed theirs

    const ScopedUserFolders user{"host-patch"};
    ScannedPlugins scanned{juce::FileSearchPath (testPlugins.getChildFile ("LV2").getFullPathName())};
};

TEST_P (HostedPluginPatch, PlaysThePluginAndKeepsAChangedParameterThroughThePatchFile)
{
    const auto& c = GetParam();
    const auto description = scanned.add (
        c.formatName, c.formatName == "VST3" ? testPlugins.getChildFile (c.plugin).getFullPathName() : c.plugin);
    ASSERT_TRUE (description.fileOrIdentifier.isNotEmpty()) << c.plugin << " was not found";
    DocumentState written;
    written.patch = hostPatch (description, c.control);
    juce::File savedFile;
    {
        PlayingProcessor first (writePatchFile (written, "first"), c.edition);
        ASSERT_TRUE (first.waitForPlugin()) << first.plugin()->statusText();
        EXPECT_NEAR (first.play (8), c.startingGain, 0.01 * c.startingGain);

        // The user drives the parameter from the constant, then unplugs the control input again.
        auto plugin = first.plugin();
        juce::String parameterId;
        for (const auto& parameter : plugin->parameterList())
            if (parameter.assignable && (c.parameterName.isEmpty() || parameter.name == c.parameterName))
            {
                parameterId = parameter.id;
                break;
            }
        ASSERT_TRUE (parameterId.isNotEmpty());
        auto& document = first.processor->getDocument();
        document.setHostCvAssignment (hostId, *plugin, parameterId, HostCvAssignment{0, false});
        const Endpoint control{hostId, hostFirstModulationInput, false};
        ASSERT_EQ (document.connect ({constantId, 0, true}, control, std::nullopt), juce::String());
        EXPECT_NEAR (first.play (8), c.changedGain, 0.01 * c.changedGain);
        document.disconnectPort (control);
        EXPECT_NEAR (first.play (8), c.changedGain, 0.01 * c.changedGain);

        savedFile = writePatchFile (document.currentState(), "saved");
    }

    // The saved file names the plug-in with its state; a new processor plays it with the changed value.
    const auto text = savedFile.loadFileAsString();
    EXPECT_TRUE (text.contains ("HOSTED_PLUGIN")) << text;
    PlayingProcessor second (savedFile, c.edition);
    for (const auto& cable : second.processor->getDocument().currentState().patch.cables)
        EXPECT_NE (cable.to.port, hostFirstModulationInput);
    ASSERT_TRUE (second.waitForPlugin()) << second.plugin()->statusText();
    EXPECT_NEAR (second.play (8), c.changedGain, 0.01 * c.changedGain);
}

INSTANTIATE_TEST_SUITE_P (Plugins, HostedPluginPatch,
                          testing::Values (PatchCase{"test effect VST3 in the effect", Edition::effect, "VST3",
                                                     "VST3/TessivaneTestEffect.vst3", "Gain", 0.5f, 0.25f, 0.25f},
                                           PatchCase{"test effect LV2 in the standalone", Edition::standalone, "LV2",
                                                     "urn:tessivane:tests:TessivaneTestEffect", "Gain", 0.5f, 0.25f,
                                                     0.25f},
                                           PatchCase{"system amplifier in the effect",
                                                     Edition::effect,
                                                     "LV2",
                                                     systemAmplifierUri,
                                                     {},
                                                     1.0f,
                                                     amplifierGainValue (6.0f),
                                                     std::pow (10.0f, 6.0f / 20.0f)},
                                           PatchCase{"system amplifier in the standalone",
                                                     Edition::standalone,
                                                     "LV2",
                                                     systemAmplifierUri,
                                                     {},
                                                     1.0f,
                                                     amplifierGainValue (-12.0f),
                                                     std::pow (10.0f, -12.0f / 20.0f)}));
} // namespace
} // namespace tessivane::test::hosted_plugin_patch
