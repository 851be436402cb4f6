/*
 * Drives fake plug-ins through a LoadableHostedPlugin and checks how parameters are listed, set
 * and snapped, and how state is saved and restored. FakeHosting builds and loads the plug-in,
 * processConstant hands it control values and plays one block, and hosting.world reaches the
 * instance behind the handle. Expected states come from stateOfLevels and are compared as text.
 * Threads matter: the test body runs on the message thread, so queued values and timers get their
 * turn when runMessageLoop runs, and each worker thread is joined before its result is read.
 */
#include "HostedPluginTestSupport.h"

#include "hosting/PluginStateText.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

namespace tessivane::test::hosted_plugin_parameters
{
namespace
{
using Category = juce::AudioProcessorParameter::Category;

// Builds the state text of a fake plug-in whose parameters hold these values, in parameter order.
// Each level takes four bytes, so {0.25f, 0.125f} encodes eight bytes.
juce::String stateOfLevels (std::initializer_list<float> levels)
{
    juce::MemoryBlock bytes;
    juce::MemoryOutputStream out (bytes, false);
    for (auto level : levels)
        out.writeFloat (level);
    // The stream may grow the block beyond what was written. Flushing trims it; without this,
    // spare bytes could be encoded too.
    out.flush();
    return encodePluginState (bytes);
}

TEST (HostedPluginParameters, ListsEveryParameterAndLetsOnlyUniqueUsableOnesBeDriven)
{
    FakeHosting hosting;
    FakePlugin shape;
    // Both parameters with the id "dup" stay in the list, but neither can be driven, since the id
    // does not say which is meant. The last two ids stand on either side of the length limit: 1024
    // characters are usable, 1025 are not.
    shape.parameters = {{"gain", "Gain"},
                        {"dup", "First"},
                        {"mode", ""},
                        {"dup", "Second"},
                        {"meter", "Meter", true, Category::inputMeter},
                        {"fixed", "Fixed", false},
                        {"", "No id"},
                        {juce::String::repeatedString ("x", 1025), "Long id"},
                        {juce::String::repeatedString ("y", 1024), "Longest id"}};
    hosting.add ("fake:many", shape);
    auto plugin = hosting.load ("fake:many");

    const auto list = plugin->parameterList();
    ASSERT_EQ (list.size(), 9u);
    // The parameter at index 2 has an empty name, so it is listed under its position counted from
    // one.
    EXPECT_EQ (list[2].name, "Parameter 3");
    const bool expectedAssignable[] = {true, false, true, false, false, false, false, false, true};
    for (size_t i = 0; i < list.size(); ++i)
    {
        EXPECT_EQ (list[i].assignable, expectedAssignable[i]) << list[i].name;
        // hasParameter must agree with the assignable flag. For "dup" it says no although the id
        // is listed twice.
        EXPECT_EQ (plugin->hasParameter (list[i].id), expectedAssignable[i]) << list[i].name;
    }

    // Once the audio is released there is no instance to ask, so even "gain" is unknown and the
    // list is empty.
    plugin->releaseAudio();
    EXPECT_FALSE (plugin->hasParameter ("gain"));
    EXPECT_TRUE (plugin->parameterList().empty());
}

struct SnapCase
{
    float value;
    int steps;
    float snapped;
};

// With n steps the values lie 1/(n - 1) apart. For 5 steps, 0.62 * 4 = 2.48 goes down to 2, giving
// 0.5, while 0.63 * 4 = 2.52 goes up to 3, giving 0.75. Step counts of 0, 1, -4 and the largest
// int leave the value as it is.
TEST (HostedPluginParameters, ControlValuesSnapToTheNearestStepHalvesUpwards)
{
    const SnapCase cases[] = {
        {0.62f, 5, 0.5f}, {0.63f, 5, 0.75f}, {0.5f, 2, 1.0f},  {0.49f, 2, 0.0f},
        {0.3f, 0, 0.3f},  {0.3f, 1, 0.3f},   {0.3f, -4, 0.3f}, {0.3f, std::numeric_limits<int>::max(), 0.3f},
        {0.1f, 11, 0.1f}};
    for (const auto& c : cases)
        EXPECT_NEAR (snapToParameterSteps (c.value, c.steps), c.snapped, 1e-6f) << c.value << " in " << c.steps;
}

// The fake multiplies its input by "level", so with an input of 1.0 the output sample is the value
// the parameter really took. Out of range input is bounded: 7.0 becomes 1.0, and not-a-number
// becomes 0.0.
TEST (HostedPluginParameters, ControlInputsDriveAssignableParametersInSteps)
{
    FakeHosting hosting;
    FakePlugin shape;
    shape.parameters = {{"level", "Level", true, Category::genericParameter, 5}, {"dup"}, {"dup"}};
    hosting.add ("fake:stepped", shape);
    auto plugin = hosting.load ("fake:stepped");

    struct Case
    {
        float control;
        float output;
    };
    for (const auto c :
         {Case{0.62f, 0.5f}, Case{0.63f, 0.75f}, Case{7.0f, 1.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}})
    {
        // The ambiguous "dup" and the id "unknown" are sent along in each block; they must neither
        // stop it from running nor change its output.
        const auto out = processConstant (*plugin, 1.0f, 2, {{"level", c.control}, {"dup", 0.1f}, {"unknown", 0.1f}});
        ASSERT_TRUE (out.has_value());
        EXPECT_FLOAT_EQ (out->getSample (0, 0), c.output) << c.control;
    }
}

TEST (HostedPluginParameters, AControlInputSetsTheParameterOnlyWhenItsValueDiffers)
{
    FakeHosting hosting;
    hosting.add ("fake:effect");
    auto plugin = hosting.load ("fake:effect");
    const auto sets = [&hosting] { return hosting.world->parameterSets.load(); };

    // Loading may already have set parameters, so the checks count from here.
    const int before = sets();
    // The first block changes the value to 0.25. The offline and real-time blocks after it find it
    // there already and set nothing.
    for (const bool offline : {false, true, false})
        ASSERT_TRUE (processConstant (*plugin, 1.0f, 2, {{"level", 0.25f}}, offline).has_value());
    EXPECT_EQ (sets(), before + 1) << "a control that holds still is set once";
    ASSERT_TRUE (processConstant (*plugin, 1.0f, 2, {{"level", 0.75f}}).has_value());
    EXPECT_EQ (sets(), before + 2);
    // The plug-in's own value counts, not the last one sent: the user moved it in its editor.
    hosting.world->lastCreated->getParameters()[0]->setValue (0.1f);
    ASSERT_TRUE (processConstant (*plugin, 1.0f, 2, {{"level", 0.75f}}).has_value());
    // Two more sets than before: the direct setValue to 0.1 above counts as one, and the control
    // putting 0.75 back is the other. Comparing with the last value sent would have skipped the
    // second.
    EXPECT_EQ (sets(), before + 4);
}

TEST (HostedPluginParameters, SavedValuesWinOverTheStateText)
{
    FakeHosting hosting;
    FakePlugin shape;
    shape.parameters = {{"level"}, {"other"}};
    hosting.add ("fake:two", shape);
    // The state text gives both parameters a value, and the saved values then replace only the one
    // they name: "level" ends at 0.75 and "other" stays at 0.125. The id "absent" belongs to no
    // parameter and does not stop the load.
    auto plugin = hosting.load ("fake:two", stateOfLevels ({0.25f, 0.125f}), {{"level", 0.75f}, {"absent", 0.3f}});
    ASSERT_TRUE (plugin->hasActiveInstance()) << plugin->statusText();
    EXPECT_FLOAT_EQ (processConstant (*plugin, 1.0f)->getSample (0, 0), 0.75f);
    EXPECT_FLOAT_EQ (hosting.world->lastCreated->getParameters()[1]->getValue(), 0.125f);

    // The captured state holds them; the saved values are gone.
    const auto saved = plugin->getSavedState();
    EXPECT_EQ (saved.text, stateOfLevels ({0.75f, 0.125f}));
    EXPECT_TRUE (saved.parameterValues.empty());
}

TEST (HostedPluginParameters, SavedValuesOutliveAReleaseOrPreparationBeforeThePluginPlayedThem)
{
    for (const juce::String format : {"LV2", "VST3"})
    {
        SCOPED_TRACE (format);
        FakeHosting hosting;
        hosting.formatName = format;
        FakePlugin shape;
        // Such a plug-in reports a new value in its state only after it has processed a block.
        // Until then the host must keep the saved value itself, or a save would lose it.
        shape.stateFollowsProcessing = true;
        hosting.add ("fake:lazy", shape);
        auto plugin = hosting.load ("fake:lazy", {}, {{"level", 0.25f}});
        plugin->releaseAudio(); // no block was played: the plug-in's state still has its default
        EXPECT_EQ (plugin->getSavedState().parameterValues, (std::map<juce::String, float>{{"level", 0.25f}}));

        // The same handle is taken into use again after its release, so it must apply the value it
        // kept, not one passed in anew.
        plugin->addRuntimeUser();
        plugin->prepare (48000.0, false);
        plugin->waitForLoad (5.0);
        plugin->prepare (48000.0, true); // built again from its state before it played
        const auto out = processConstant (*plugin, 1.0f);
        ASSERT_TRUE (out.has_value());
        EXPECT_FLOAT_EQ (out->getSample (0, 0), 0.25f);
        // Once played, the plug-in's own state carries the value.
        const auto saved = plugin->getSavedState();
        EXPECT_EQ (saved.text, stateOfLevels ({0.25f}));
        EXPECT_TRUE (saved.parameterValues.empty());
    }
}

// The form is a byte count, a dot and then characters of six bits each. Four bytes are 32 bits and
// need six characters, so "4." followed by five or seven is refused, as are a missing count or
// dot, a foreign character and a trailing line break.
TEST (HostedPluginState, TextIsAcceptedOnlyInItsExactForm)
{
    const char* invalid[] = {"268435456.", "4.AAAAAAA", "4.AAAAA", "4.AAA AA",  "4AAAAAA",
                             ".AAA",       "3.AA-A",    "x",       "4.AAAAAA\n"};
    for (const auto* text : invalid)
        EXPECT_FALSE (decodePluginState (text).has_value()) << text;

    const auto empty = decodePluginState ("0.");
    ASSERT_TRUE (empty.has_value());
    EXPECT_EQ (empty->getSize(), 0u);

    juce::MemoryBlock bytes;
    // Each append copies the first byte of i, the lowest one on a little-endian machine. The 300
    // bytes then run from 0 to 255 and on from 0 to 43, so every byte value makes the round trip.
    for (int i = 0; i < 300; ++i)
        bytes.append (&i, 1);
    const auto text = encodePluginState (bytes);
    ASSERT_TRUE (decodePluginState (text).has_value()) << text;
    EXPECT_EQ (*decodePluginState (text), bytes);
}

// A VST3 state is not fetched from the plug-in on a worker thread. Such a save returns the text
// kept from the last capture, plus the values the parameters have reported since, and the kept
// text is refreshed later on the message thread.
TEST (HostedPluginState, Vst3SavedOffTheMessageThreadAddsWhatTheParametersReported)
{
    using namespace std::chrono_literals;
    FakeHosting hosting;
    FakePlugin shape;
    shape.parameters = {{"level"}, {"other"}};
    hosting.add ("fake:two", shape);
    auto plugin = hosting.load ("fake:two");
    const auto before = plugin->getSavedState();
    EXPECT_EQ (before.text, stateOfLevels ({0.5f, 0.5f}));

    auto& parameters = hosting.world->lastCreated->getParameters();
    parameters[0]->setValueNotifyingHost (0.25f);
    // 1.5 lies outside the range 0 to 1 of a parameter value, so this report must not appear among
    // the saved values.
    parameters[1]->sendValueChangedMessageToListeners (1.5f);

    HostedPluginHandle::SavedState fromWorker;
    // The join blocks the message thread, so no refresh can run there while the worker reads, and
    // fromWorker is complete before it is checked.
    std::thread ([&] { fromWorker = plugin->getSavedState(); }).join();
    EXPECT_EQ (fromWorker.text, before.text);
    EXPECT_EQ (fromWorker.parameterValues, (std::map<juce::String, float>{{"level", 0.25f}}));
    EXPECT_FALSE (plugin->takeStateRefreshedAfterStaleRead());

    // The refresh timer catches up and says the host has to fetch the state again.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    bool refreshed = false;
    while (!refreshed && std::chrono::steady_clock::now() < deadline)
    {
        runMessageLoop (20);
        refreshed = plugin->takeStateRefreshedAfterStaleRead();
    }
    EXPECT_TRUE (refreshed);
    // After the refresh the text itself carries the change, so no separate values are needed
    // beside it.
    std::thread ([&] { fromWorker = plugin->getSavedState(); }).join();
    EXPECT_TRUE (fromWorker.parameterValues.empty());
    EXPECT_NE (fromWorker.text, before.text);
}

TEST (HostedPluginState, OtherFormatsAreCapturedOnTheReadingThread)
{
    FakeHosting hosting;
    hosting.formatName = "LV2";
    hosting.add ("fake:effect");
    auto plugin = hosting.load ("fake:effect");
    // Unlike setValueNotifyingHost, setValue tells no listener. The worker can see 0.125 only by
    // asking the plug-in for its state during the save.
    hosting.world->lastCreated->getParameters()[0]->setValue (0.125f);
    HostedPluginHandle::SavedState fromWorker;
    std::thread ([&] { fromWorker = plugin->getSavedState(); }).join();
    EXPECT_EQ (fromWorker.text, stateOfLevels ({0.125f}));
}

// The flag the processor's tick takes: raised once for each capture that changed the kept state,
// whether a save read it (here an LV2 plug-in) or the refresh timer caught a VST3 plug-in's own change.
TEST (HostedPluginState, AChangedKeptStateRaisesTheStateChangedFlagOnce)
{
    using namespace std::chrono_literals;
    for (const juce::String format : {"LV2", "VST3"})
    {
        SCOPED_TRACE (format);
        FakeHosting hosting;
        hosting.formatName = format;
        hosting.add ("fake:effect");
        auto plugin = hosting.load ("fake:effect");
        // Saving, running the message loop and taking the flag clear what loading left behind, so
        // that the checks below see only later changes.
        plugin->getSavedState();
        runMessageLoop();
        plugin->takeStateChanged(); // what loading captured
        plugin->getSavedState();
        EXPECT_FALSE (plugin->takeStateChanged()) << "the same state again is no change";

        hosting.world->lastCreated->getParameters()[0]->setValueNotifyingHost (0.125f);
        // An LV2 change is noticed when a save captures the state. For VST3 no save is made, and
        // the loop below waits for the timer.
        if (format == "LV2")
            plugin->getSavedState();
        bool changed = false;
        for (auto deadline = std::chrono::steady_clock::now() + 5s;
             !changed && std::chrono::steady_clock::now() < deadline;)
        {
            runMessageLoop (20);
            changed = plugin->takeStateChanged();
        }
        EXPECT_TRUE (changed);
        // Taking the flag clears it, so one change is not reported twice.
        EXPECT_FALSE (plugin->takeStateChanged());
    }
}

TEST (HostedPluginState, LegacyPluginsGetControlValuesOnTheMessageThread)
{
    FakeHosting hosting;
    hosting.formatName = "VST";
    hosting.add ("fake:effect");
    auto plugin = hosting.load ("fake:effect");

    // In real time the value is queued; the block still plays the old one.
    EXPECT_FLOAT_EQ (processConstant (*plugin, 1.0f, 2, {{"level", 0.25f}})->getSample (0, 0), 0.5f);
    // Sent before the message loop has run, this value follows the queued 0.25. The parameter must
    // end at the later one, 0.75.
    processConstant (*plugin, 1.0f, 2, {{"level", 0.75f}});
    runMessageLoop (60);
    EXPECT_FLOAT_EQ (hosting.world->lastCreated->getParameters()[0]->getValue(), 0.75f);

    // Offline the value goes straight in.
    ASSERT_TRUE (processConstant (*plugin, 1.0f, 2, {{"level", 0.125f}}, true).has_value());
    // No message loop ran in between, so the value can only have been set during the offline call
    // itself.
    EXPECT_FLOAT_EQ (hosting.world->lastCreated->getParameters()[0]->getValue(), 0.125f);
}
} // namespace
} // namespace tessivane::test::hosted_plugin_parameters
