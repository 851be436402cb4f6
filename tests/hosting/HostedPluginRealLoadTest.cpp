/*
 * Loads real VST3 and LV2 plug-ins, plays them and checks their sound, state and generic editor.
 * RealHosting keeps a known list and an environment that looks plug-ins up in it, so a test first
 * scans a plug-in, which adds it to the list, and then loads the description it got. Blocks are
 * played with processConstant and judged by single samples against the expected gain. State is
 * checked by loading a second instance from the first one's saved text. The last test uses the
 * installed environment instead, whose list knows nothing of that scan.
 */
#include "HostedPluginTestSupport.h"

#include "hosting/HostedPluginLoading.h"
#include "ui/hosting/HostedPluginEditor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::test::hosted_plugin_real_load
{
namespace
{

// The build defines this folder. It holds the test plug-ins in one subfolder for each format.
const juce::File testPlugins (TESSIVANE_TEST_PLUGIN_FOLDER);

// The real formats, the LV2 one also looking into the test plug-ins' folder, and a known list that an
// in-process scan of the named plug-ins filled.
struct RealHosting
{
    std::shared_ptr<KnownPlugins> known = std::make_shared<KnownPlugins>();
    std::shared_ptr<PluginLoadingEnvironment> environment = std::make_shared<PluginLoadingEnvironment>();

    RealHosting()
    {
        // The lambda runs once for each format manager it is given, so every manager gets format
        // objects of its own.
        environment->addFormats = [] (juce::AudioPluginFormatManager& formats)
        {
            auto lv2 = std::make_unique<juce::LV2PluginFormat>();
            // The folder is searched with its subfolders, and not asynchronously, so the plug-ins
            // are there as soon as the format is added.
            lv2->searchPathsForPlugins (juce::FileSearchPath (testPlugins.getChildFile ("LV2").getFullPathName()), true,
                                        false);
            // The manager takes ownership of the formats it is given, hence the release here and
            // the plain new below.
            formats.addFormat (lv2.release());
            formats.addFormat (new juce::VST3PluginFormat());
        };
        // The lambda holds the list by its shared pointer, not through this object. It sees what
        // later scans add, and the list lives as long as the environment does.
        environment->findKnown = [list = known] (const juce::PluginDescription& description)
        { return findKnownPlugin (*list, description); };
    }

    // Scans one plug-in in this process with the format of that name and adds it to the known
    // list. The result is the first type found, or an empty description when there is none;
    // callers check fileOrIdentifier to tell.
    juce::PluginDescription scan (const juce::String& formatName, const juce::String& fileOrIdentifier)
    {
        juce::AudioPluginFormatManager formats;
        environment->addFormats (formats);
        juce::OwnedArray<juce::PluginDescription> found;
        for (auto* format : formats.getFormats())
            if (format->getName() == formatName)
                known->scanAndAddFile (fileOrIdentifier, true, found, *format);
        if (found.isEmpty())
            return {};
        // Returned as a copy, because the array deletes its descriptions when the function ends.
        return *found[0];
    }

    // Loads a plug-in in the order the engine uses: a runtime user first, then prepare, then the
    // wait for the load. A failed load still returns a handle, so callers check hasActiveInstance
    // before they play it.
    std::shared_ptr<LoadableHostedPlugin> load (const juce::PluginDescription& description, juce::String state = {})
    {
        auto plugin = std::make_shared<LoadableHostedPlugin> (environment, description, std::move (state),
                                                              std::map<juce::String, float>{});
        plugin->addRuntimeUser();
        plugin->prepare (48000.0, false);
        plugin->waitForLoad (30.0);
        return plugin;
    }
};

// Finds a parameter by its displayed name, since the id of the same parameter may differ between
// formats. Parameters that cannot be driven are passed over, and the result is empty when no other
// has the name.
juce::String idNamed (const std::vector<HostedParameterInfo>& parameters, const juce::String& name)
{
    for (const auto& parameter : parameters)
        if (parameter.name == name && parameter.assignable)
            return parameter.id;
    return {};
}

class TestEffectLoad : public testing::TestWithParam<const char*>
{
};

// Runs the same steps for both formats: play at the default gain, change the gain by a control,
// then restore it from the saved text in a new instance.
TEST_P (TestEffectLoad, PlaysItsGainTakesControlAndRestoresItsState)
{
    const juce::String formatName = GetParam();
    RealHosting hosting;
    // A VST3 plug-in is found by the path of its bundle, an LV2 one by its URI.
    const auto description =
        formatName == "VST3"
            ? hosting.scan ("VST3", testPlugins.getChildFile ("VST3/TessivaneTestEffect.vst3").getFullPathName())
            : hosting.scan ("LV2", "urn:tessivane:tests:TessivaneTestEffect");
    ASSERT_TRUE (description.fileOrIdentifier.isNotEmpty());

    auto plugin = hosting.load (description);
    ASSERT_TRUE (plugin->hasActiveInstance()) << plugin->statusText();
    EXPECT_EQ (plugin->statusText(), formatName + " | Tessivane Tests");
    auto out = processConstant (*plugin, 1.0f);
    ASSERT_TRUE (out.has_value());
    // With an input of 1.0 the output equals the gain, here the default of 0.5. Sample 63 is the
    // last of the block.
    EXPECT_NEAR (out->getSample (1, 63), 0.5f, 1e-4f);

    const auto parameters = plugin->parameterList();
    const auto gain = idNamed (parameters, "Gain");
    ASSERT_TRUE (gain.isNotEmpty());
    // The output of this block is not checked. The next one is played without a control and must
    // still have the gain of 0.25, which shows that the parameter keeps its value.
    out = processConstant (*plugin, 1.0f, 2, {{gain, 0.25f}});
    out = processConstant (*plugin, 1.0f);
    ASSERT_TRUE (out.has_value());
    EXPECT_NEAR (out->getSample (0, 63), 0.25f, 1e-4f);

    // The state is taken while the instance is still there, before the audio is released.
    const auto saved = plugin->getSavedState();
    plugin->releaseAudio();
    // Only the state text is passed on and no parameter values, so the gain can come from nowhere
    // else.
    auto restored = hosting.load (description, saved.text);
    ASSERT_TRUE (restored->hasActiveInstance()) << restored->statusText();
    out = processConstant (*restored, 1.0f);
    ASSERT_TRUE (out.has_value());
    EXPECT_NEAR (out->getSample (0, 63), 0.25f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P (Formats, TestEffectLoad, testing::Values ("VST3", "LV2"));

TEST (HostedPluginRealLoad, SystemLv2AmplifierFollowsItsGainAndKeepsItInItsState)
{
    RealHosting hosting;
    const auto description = hosting.scan ("LV2", "http://plugin.org.uk/swh-plugins/amp");
    ASSERT_TRUE (description.fileOrIdentifier.isNotEmpty()) << "swh-lv2 is not installed";
    auto plugin = hosting.load (description);
    ASSERT_TRUE (plugin->hasActiveInstance()) << plugin->statusText();
    // The amplifier has a single output, which must be heard on both channels of the block; the
    // comparison of the two sides below depends on it.
    EXPECT_EQ (plugin->channels().outputs, 1);

    const auto parameters = plugin->parameterList();
    ASSERT_FALSE (parameters.empty());
    const auto gain = parameters[0].id;
    // The gain runs from -70 to 70 dB: 76/140 of the way is +6 dB.
    const float sixDecibels = 76.0f / 140.0f;
    // A gain of 6 dB is a factor of 10^(6/20), about 1.995, so the input of 0.25 comes out at
    // about 0.499.
    const float expected = std::pow (10.0f, 6.0f / 20.0f);
    std::optional<juce::AudioBuffer<float>> out;
    // Four blocks are played and only the last is judged, so a plug-in that moves gradually to a
    // new gain has time to arrive.
    for (int block = 0; block < 4; ++block)
        out = processConstant (*plugin, 0.25f, 2, {{gain, sixDecibels}});
    ASSERT_TRUE (out.has_value());
    EXPECT_NEAR (out->getSample (0, 63), 0.25f * expected, 1e-3f);
    EXPECT_EQ (out->getSample (1, 63), out->getSample (0, 63)); // its one output on both sides

    const auto saved = plugin->getSavedState();
    plugin->releaseAudio();
    auto restored = hosting.load (description, saved.text);
    ASSERT_TRUE (restored->hasActiveInstance()) << restored->statusText();
    // No control is sent this time, so the expected level shows that the gain came back with the
    // state.
    for (int block = 0; block < 4; ++block)
        out = processConstant (*restored, 0.25f);
    ASSERT_TRUE (out.has_value());
    EXPECT_NEAR (out->getSample (0, 63), 0.25f * expected, 1e-3f);
}

// An LV2 plug-in without an editor, whose choice texts are not ASCII: its generic editor offers the
// choices as they are written and sets the one picked.
TEST (HostedPluginRealLoad, AnLv2PluginsNameAndChoiceTextsReadAsUtf8InItsGenericEditor)
{
    RealHosting hosting;
    const auto description = hosting.scan ("LV2", "urn:tessivane:tests:MuLawCompressor");
    ASSERT_TRUE (description.fileOrIdentifier.isNotEmpty());
    auto plugin = hosting.load (description);
    ASSERT_TRUE (plugin->hasActiveInstance()) << plugin->statusText();

    auto editor = createEditorComponent (*plugin, [] {});
    ASSERT_NE (editor, nullptr);
    juce::ComboBox* choices = nullptr;
    // Walks the component tree to its leaves. It is a std::function because a lambda cannot call
    // itself by name otherwise. If there were several choice boxes, the last one visited would be
    // kept.
    std::function<void (juce::Component&)> find = [&] (juce::Component& component)
    {
        if (auto* box = dynamic_cast<juce::ComboBox*> (&component))
            choices = box;
        for (auto* child : component.getChildren())
            find (*child);
    };
    find (*editor);
    ASSERT_NE (choices, nullptr) << "the enumeration shows as a choice";
    ASSERT_EQ (choices->getNumItems(), 3);
    // The expected texts are given as UTF-8 bytes and must go through fromUTF8, since a
    // juce::String made straight from a char pointer takes it as ASCII.
    EXPECT_EQ (choices->getItemText (0), juce::String::fromUTF8 ("g - \xe2\x99\xa9\xc2\xb3 (Triplet)"));
    EXPECT_EQ (choices->getItemText (1), juce::String::fromUTF8 ("\xc2\xbd Note"));
    EXPECT_EQ (choices->getItemText (2), juce::String::fromUTF8 ("\xc2\xbc Note"));

    const auto instance = plugin->instanceForEditor();
    ASSERT_NE (instance, nullptr);
    juce::AudioProcessorParameter* note = nullptr;
    for (auto* parameter : instance->getParameters())
        if (parameter->getName (64) == "Note")
            note = parameter;
    ASSERT_NE (note, nullptr);
    // The synchronous notification makes the box tell its listeners before this call returns, so
    // the parameter can be checked at once. Index 2 is the last of three choices, which is 2 / 2 =
    // 1.0 as a parameter value.
    choices->setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_NEAR (note->getValue(), 1.0f, 1e-6f) << "the pick reached the plug-in's own parameter";
    // The editor goes while the instance is still held. The pointer to its choice box is not valid
    // after this.
    editor.reset();
}

TEST (HostedPluginRealLoad, InstalledEnvironmentRefusesAPluginTheScanNeverSaw)
{
    // The tests' home holds no scan results: nothing is known, nothing loads.
    RealHosting hosting;
    // The scan shows that the plug-in is installed, so the refusal below cannot come from a
    // missing one. It fills only this object's list, which the installed environment does not
    // consult.
    const auto description = hosting.scan ("LV2", "http://plugin.org.uk/swh-plugins/amp");
    ASSERT_TRUE (description.fileOrIdentifier.isNotEmpty());
    auto plugin = std::make_shared<LoadableHostedPlugin> (installedPluginEnvironment(), description, juce::String(),
                                                          std::map<juce::String, float>{});
    plugin->addRuntimeUser();
    plugin->prepare (48000.0, false);
    plugin->waitForLoad (30.0);
    EXPECT_FALSE (plugin->hasActiveInstance());
    EXPECT_EQ (plugin->statusText(), "This plugin has not been scanned. Scan for plugins to load it.");
}
} // namespace
} // namespace tessivane::test::hosted_plugin_real_load
