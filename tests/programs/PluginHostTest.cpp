// Loads the built TessivaneFX through the framework's own VST3 and LV2 host formats, as a plug-in host
// would, plays it, automates a macro, round-trips its state and plays a plug-in hosted in its patch.

#include "SingleTypeLoading.h"

#include "catalogue/Kinds.h"
#include "hosting/ScannedPlugins.h"
#include "model/DefaultPatches.h"
#include "modules/ProcessorTable.h"
#include "patchfile/HostedPluginFactory.h"
#include "patchfile/PatchXml.h"
#include "settings/ProductFolders.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <memory>
#include <vector>

namespace plugin_host_test
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct FormatCase
{
    const char* name;
};

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (juce::AudioPluginFormat& format)
{
    // The VST3 host wants the bundle folder, the LV2 host the plug-in's URI.
    const juce::String identifier = format.getName() == "VST3" ? TESSIVANE_VST3_BUNDLE : TESSIVANE_LV2_URI;
    return tessivane::test::loadSingleType (format, identifier, sampleRate, blockSize);
}

// The parameters the processor itself presents. The plug-in wrappers add their own to what a host
// sees: LV2's host-side bypass (its enable port; the VST3 names the processor's own "Bypass" as its
// bypass), and in VST3 the parameters that carry MIDI controllers to the processor, which hosts cannot
// automate.
std::vector<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin)
{
    const bool hostMadeBypass = plugin.getPluginDescription().pluginFormatName == "LV2";
    std::vector<juce::AudioProcessorParameter*> own;
    for (auto* parameter : plugin.getParameters())
        if (parameter->isAutomatable() && !(hostMadeBypass && parameter == plugin.getBypassParameter()))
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
    auto format = tessivane::test::makeTestFormat (GetParam());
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

    // A stereo effect with a sidechain: hosts size a track by the outputs an effect shows.
    EXPECT_EQ (plugin->getBusCount (false), 1);
    EXPECT_TRUE (plugin->enableAllBuses());
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);
    EXPECT_EQ (plugin->getTotalNumInputChannels(), 4);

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

// ---- Run time in the host: macro automation, snapshot recall and state ------------------------------

constexpr std::int32_t outputId = 2; // Audio Output of the effect's default patch
constexpr int levelIndex = 0;        // its "level", -60 to +6 dB

// The effect's default patch at +6 dB, with macro 1 driving the output level over its whole range.
tessivane::DocumentState levelMacroState()
{
    tessivane::DocumentState state;
    state.patch = tessivane::makeDefaultPatch();
    state.patch.modules[1].parameters[levelIndex] = 6.0f;
    auto& macro = state.patch.macros[0];
    macro.targets.push_back ({outputId, levelIndex});
    macro.value = 1.0f;
    macro.name = "Volume";
    return state;
}

// Private product folders in which the plug-in starts with `state` as its factory init preset.
struct StartingPatch
{
    explicit StartingPatch (const tessivane::DocumentState& state)
    {
        const auto preset =
            ProductFolders (tessivane::Edition::effect).getPresetsFolder().getChildFile ("Factory/(Init).ovp");
        preset.getParentDirectory().createDirectory();
        tessivane::writePatchXml (state, {})->writeTo (preset);
    }

    tessivane::test::ScopedUserFolders user{"host"};
};

// Macro 1 by name: VST3 hosts see the macro's own name, LV2 hosts the fixed name of the bundle's
// description.
juce::AudioProcessorParameter* firstMacro (juce::AudioPluginInstance& plugin, const juce::String& macroName)
{
    for (auto* parameter : ownParameters (plugin))
        if (const auto name = parameter->getName (100); name == macroName || name == "Macro 1")
            return parameter;
    return nullptr;
}

// Plays and lets the plug-in's timers run until the output level over input level passes `accept`, at
// most `seconds`. Returns the last ratio.
template <typename Accept>
double playUntil (juce::AudioPluginInstance& plugin, Accept&& accept, double seconds = 5.0)
{
    double ratio = 0.0;
    const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        const auto [out, in] = playSine (plugin, 8);
        ratio = out / in;
        if (accept (ratio))
            break;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
    }
    return ratio;
}

// Settled levels: a level ramp still in the measured blocks does not count yet.
constexpr auto loud = [] (double ratio) { return ratio > 3.9; };      // +6 dB: energy x 3.98
constexpr auto silent = [] (double ratio) { return ratio < 1.0e-4; }; // -60 dB

// Host automation of macro 1 down to 0 and back up to 1.
void automateLevelMacro (juce::AudioPluginInstance& plugin, juce::AudioProcessorParameter& macro)
{
    macro.setValueNotifyingHost (0.0f);
    EXPECT_LT (playUntil (plugin, silent), 1.0e-4);
    macro.setValueNotifyingHost (1.0f);
    EXPECT_NEAR (playUntil (plugin, loud), 3.98, 0.3);
}

TEST_P (PluginHostTest, AHostAutomatedMacroMovesThePatchAndTheStateCarriesIt)
{
    const StartingPatch start (levelMacroState());
    auto format = tessivane::test::makeTestFormat (GetParam());
    auto first = loadPlugin (*format);
    ASSERT_NE (first, nullptr);
    auto* macro = firstMacro (*first, "Volume");
    ASSERT_NE (macro, nullptr);
    // The framework's LV2 host and client exchange every port: all buses are on, as hosts have them.
    ASSERT_TRUE (first->enableAllBuses());
    first->prepareToPlay (sampleRate, blockSize);
    EXPECT_NEAR (playUntil (*first, loud), 3.98, 0.3);
    automateLevelMacro (*first, *macro);

    // Saved with the macro at 0 and restored through the host into a new instance: it plays at -60 dB
    // and its macro still drives the level.
    macro->setValueNotifyingHost (0.0f);
    EXPECT_LT (playUntil (*first, silent), 1.0e-4);
    juce::MemoryBlock saved;
    first->getStateInformation (saved);
    first->releaseResources();

    auto second = loadPlugin (*format);
    ASSERT_NE (second, nullptr);
    second->setStateInformation (saved.getData(), (int)saved.getSize());
    ASSERT_TRUE (second->enableAllBuses());
    second->prepareToPlay (sampleRate, blockSize);
    EXPECT_LT (playUntil (*second, silent), 1.0e-4);
    juce::MemoryBlock again;
    second->getStateInformation (again);
    EXPECT_EQ (saved, again);
    auto* restoredMacro = firstMacro (*second, "Volume");
    ASSERT_NE (restoredMacro, nullptr);
    automateLevelMacro (*second, *restoredMacro);
    second->releaseResources();
}

// The VST3 shows the host 65 parameters with one "Bypass", the processor's own, named as the plug-in's
// bypass: the host's bypass control and automation of parameter 1 are one switch, which bypasses the
// patch and lets the input through.
TEST (PluginHostBypassTest, TheVst3NamesTheProcessorsBypassAsItsOwn)
{
    const StartingPatch start (levelMacroState()); // +6 dB
    auto format = tessivane::test::makeTestFormat ("VST3");
    auto plugin = loadPlugin (*format);
    ASSERT_NE (plugin, nullptr);
    int automatable = 0;
    juce::StringArray bypasses;
    for (auto* parameter : plugin->getParameters())
    {
        automatable += parameter->isAutomatable() ? 1 : 0;
        if (parameter->getName (100).containsIgnoreCase ("bypass"))
            bypasses.add (juce::String (parameter->getParameterIndex()) + " " + parameter->getName (100));
    }
    EXPECT_EQ (automatable, 65);
    EXPECT_EQ (bypasses.joinIntoString (", "), "0 Bypass");
    auto* bypass = plugin->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass->getParameterIndex(), 0);
    EXPECT_EQ (bypass->getValue(), 0.0f) << "a new instance plays its patch";

    ASSERT_TRUE (plugin->enableAllBuses());
    plugin->prepareToPlay (sampleRate, blockSize);
    EXPECT_NEAR (playUntil (*plugin, loud), 3.98, 0.3);
    bypass->setValueNotifyingHost (1.0f);
    EXPECT_NEAR (playUntil (*plugin, [] (double ratio) { return std::abs (ratio - 1.0) < 0.02; }), 1.0, 0.02)
        << "bypassed, the input passes dry";
    EXPECT_EQ (bypass->getText (bypass->getValue(), 100), "on");

    // The state keeps the switch: a new instance restored from it is bypassed too.
    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    plugin->releaseResources();
    auto second = loadPlugin (*format);
    ASSERT_NE (second, nullptr);
    second->setStateInformation (saved.getData(), (int)saved.getSize());
    ASSERT_NE (second->getBypassParameter(), nullptr);
    EXPECT_EQ (second->getBypassParameter()->getValue(), 1.0f);
}

// The LV2 preset "Default" is the patch a new instance starts with: it undoes a patch the host restored.
TEST (PluginHostPresetTest, TheLv2DefaultPresetResetsThePatch)
{
    auto format = tessivane::test::makeTestFormat ("LV2");
    juce::MemoryBlock louder;
    {
        const StartingPatch start (levelMacroState()); // +6 dB
        auto source = loadPlugin (*format);
        ASSERT_NE (source, nullptr);
        source->getStateInformation (louder);
    }

    const tessivane::test::ScopedUserFolders plain{"preset-plain"};
    auto plugin = loadPlugin (*format);
    ASSERT_NE (plugin, nullptr);
    ASSERT_EQ (plugin->getNumPrograms(), 1);
    EXPECT_EQ (plugin->getProgramName (0), "Default");
    plugin->setStateInformation (louder.getData(), (int)louder.getSize());
    ASSERT_TRUE (plugin->enableAllBuses());
    plugin->prepareToPlay (sampleRate, blockSize);
    EXPECT_NEAR (playUntil (*plugin, loud), 3.98, 0.3);

    plugin->setCurrentProgram (0);
    constexpr auto unity = [] (double ratio) { return std::abs (ratio - 1.0) < 0.02; };
    EXPECT_NEAR (playUntil (*plugin, unity), 1.0, 0.02);
    plugin->releaseResources();
}

// Plays a constant `level` into the main input; returns output over input energy.
double playConstant (juce::AudioPluginInstance& plugin, float level, int blocks)
{
    const int channels = std::max (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;
    double out = 0.0;
    for (int block = 0; block < blocks; ++block)
    {
        buffer.clear();
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), level, blockSize);
        plugin.processBlock (buffer, midi);
        out += (double)buffer.getRMSLevel (0, 0, blockSize);
    }
    return out / ((double)level * blocks);
}

TEST_P (PluginHostTest, ASnapshotSwitchRecallsASnapshotInTheHost)
{
    if (tessivane::moduleProcessors()[tessivane::kinds::snapshotSwitch].process == nullptr)
        GTEST_SKIP() << "the Snapshot Switch has no processor in this build";

    // The input drives both the output and the Snapshot Switch's first trigger (slot 0), which holds
    // the output level at -60 dB.
    auto state = levelMacroState();
    const juce::Uuid outputKey;
    {
        // (A reference into the module list would not survive the module added below.)
        auto& output = state.patch.modules[1];
        output.parameters[levelIndex] = 0.0f;
        output.snapshotKey = outputKey;
    }
    state.patch.modules.push_back (tessivane::makeCatalogueModule (3, tessivane::kinds::snapshotSwitch, 0.0f, 200.0f));
    state.patch.cables.push_back ({{1, 0, true}, {3, 0, false}, false});
    auto snapshot = std::make_shared<tessivane::SnapshotParameters>();
    snapshot->moduleParameters[outputKey]["level"] = -60.0f;
    state.snapshots[0] = snapshot;
    const StartingPatch start (state);

    auto format = tessivane::test::makeTestFormat (GetParam());
    auto plugin = loadPlugin (*format);
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->enableAllBuses());
    plugin->prepareToPlay (sampleRate, blockSize);
    playConstant (*plugin, 0.0f, 4);                           // the trigger is low: armed
    EXPECT_NEAR (playConstant (*plugin, 0.25f, 2), 1.0, 0.05); // below the trigger's threshold

    double ratio = 1.0;
    const auto end = juce::Time::getMillisecondCounterHiRes() + 30000.0; // generous on a loaded machine
    while (ratio > 0.01 && juce::Time::getMillisecondCounterHiRes() < end)
    {
        ratio = playConstant (*plugin, 0.8f, 2); // the trigger fires; the housekeeping tick recalls
        juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
    }
    // Measured again once the recall is in: the blocks that saw it happen can hold part of the old level.
    EXPECT_NEAR (playConstant (*plugin, 0.8f, 2), 0.001, 0.0005); // -60 dB
    plugin->releaseResources();
}

// ---- A plug-in hosted inside the effect's patch ------------------------------------------------------

// A patch with a Host module running the system amplifier at +6 dB between Audio Input and Audio Output.
tessivane::DocumentState amplifierPatch (const juce::PluginDescription& amplifier)
{
    // The amplifier's gain by the id the framework's LV2 host gives it.
    juce::LV2PluginFormat lv2;
    juce::String error;
    const auto probe = lv2.createInstanceFromDescription (amplifier, sampleRate, blockSize, error);
    juce::String gainId;
    if (probe != nullptr && probe->getHostedParameter (0) != nullptr)
        gainId = probe->getHostedParameter (0)->getParameterID();
    EXPECT_TRUE (gainId.isNotEmpty()) << "the amplifier does not load here: " << error;

    constexpr std::int32_t inputId = 1, hostId = 3;
    tessivane::DocumentState state;
    state.patch = tessivane::makeDefaultPatch();
    auto host = tessivane::makeCatalogueModule (hostId, tessivane::kinds::host, 200.0f, 0.0f);
    host.hostedPlugin =
        tessivane::makeHostedPlugin (amplifier, {}, {{gainId, tessivane::test::amplifierGainValue (6.0f)}});
    state.patch.modules.push_back (host);
    state.patch.cables = {{{inputId, 0, true}, {hostId, 0, false}},
                          {{inputId, 1, true}, {hostId, 1, false}},
                          {{hostId, 0, true}, {outputId, 0, false}},
                          {{hostId, 1, true}, {outputId, 1, false}}};
    return state;
}

// The amplifier loads on the effect's message thread while blocks play: +6 dB is energy x 3.98.
void expectAmplified (juce::AudioPluginInstance& plugin)
{
    ASSERT_TRUE (plugin.enableAllBuses());
    plugin.prepareToPlay (sampleRate, blockSize);
    EXPECT_NEAR (playUntil (plugin, loud, 30.0), 3.98, 0.1);
}

TEST_P (PluginHostTest, AHostModuleInItsPatchPlaysTheSystemAmplifierAndTheHostsStateKeepsIt)
{
    // What the scan would have found: the effect loads only plug-ins of its known list.
    tessivane::test::ScannedPlugins scanned;
    const auto amplifier = scanned.add ("LV2", tessivane::test::systemAmplifierUri);
    ASSERT_TRUE (amplifier.fileOrIdentifier.isNotEmpty()) << "swh-lv2 is not installed";
    auto start = std::make_unique<StartingPatch> (amplifierPatch (amplifier));

    auto format = tessivane::test::makeTestFormat (GetParam());
    auto first = loadPlugin (*format);
    ASSERT_NE (first, nullptr);
    expectAmplified (*first);
    juce::MemoryBlock saved;
    first->getStateInformation (saved);
    first->releaseResources();
    first.reset();

    // A new instance starts from the plain default patch; the host's saved state brings the Host back.
    start.reset();
    const tessivane::test::ScopedUserFolders plain{"host-plain"};
    auto second = loadPlugin (*format);
    ASSERT_NE (second, nullptr);
    second->setStateInformation (saved.getData(), (int)saved.getSize());
    expectAmplified (*second);
    second->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginHostTest, ::testing::Values ("VST3", "LV2"));
} // namespace
} // namespace plugin_host_test
