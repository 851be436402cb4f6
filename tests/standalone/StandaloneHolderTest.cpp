/*
 * Checks the holder that runs a processor without a host: it builds the processor, opens an audio
 * device, restores both from the settings and stores values again when it is destroyed. The
 * fixture swaps in fake devices and collects warnings in a list. Tests set the holder to null
 * before they read or rewrite what its destructor stores. The settings have to outlive the holder,
 * which gets a plain pointer to them. The first test works one level below, on the callback that
 * cuts device blocks to the prepared size.
 */
#include "ui/standalone/StandalonePluginHolder.h"

#include "processor/TessivaneAudioProcessor.h"
#include "settings/SettingsFile.h"
#include "standalone/StandaloneFakes.h"
#include "support/TestEnvironment.h"
#include "velmor/Mouse.h"

#include <gtest/gtest.h>

namespace tessivane::test::standalone_holder
{
namespace
{
using velmor::VelmorStandalonePluginHolder;

// An inner callback that notes what the enforcer hands it.
struct RecordingCallback : juce::AudioIODeviceCallback
{
    // The addresses are kept without being read through, to show how far each chunk has advanced.
    // At least one output channel is required; without inputs a null is noted.
    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs, int,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        sizes.push_back (numSamples);
        firstInputs.push_back (numInputs > 0 ? inputs[0] : nullptr);
        firstOutputs.push_back (outputs[0]);
    }
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}

    std::vector<int> sizes;
    std::vector<const float*> firstInputs;
    std::vector<float*> firstOutputs;
};

TEST (CallbackMaxSizeEnforcer, CutsDeviceBlocksIntoPreparedChunksWithAdvancedChannels)
{
    struct Case
    {
        int maximum, samples;
        std::vector<int> chunks;
    };
    // A device may deliver more than it announced. With a maximum of 256, 300 samples become calls
    // of 256 and 44, the remainder being a shorter call of its own.
    const Case cases[] = {
        {256, 1024, {256, 256, 256, 256}},
        {256, 300, {256, 44}},
        {256, 0, {}},
        {512, 512, {512}},
        {512, 100, {100}},
        {0, 300, {}}, // no size announced: no call
    };
    for (const auto& c : cases)
    {
        RecordingCallback inner;
        VelmorStandalonePluginHolder::CallbackMaxSizeEnforcer enforcer (inner);
        // The maximum is followed by the channel counts, one in and two out, which match the
        // buffers below.
        enforcer.prepare (c.maximum, 1, 2);
        // At least one sample is allocated, because sample 0 is written even in the case of 0
        // samples.
        juce::AudioBuffer<float> input (1, std::max (1, c.samples)), output (2, std::max (1, c.samples));
        output.clear();
        // A leftover value that shows whether the unprepared case clears the block.
        output.setSample (0, 0, 0.5f);
        enforcer.audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), 1, output.getArrayOfWritePointers(),
                                                   2, c.samples, {});
        EXPECT_EQ (inner.sizes, c.chunks) << c.maximum << " " << c.samples;
        int position = 0;
        // The chunks must follow each other without gap or overlap: for 300 samples, the second
        // call points 256 samples past the start.
        for (size_t call = 0; call < inner.sizes.size(); ++call)
        {
            EXPECT_EQ (inner.firstInputs[call], input.getReadPointer (0) + position);
            EXPECT_EQ (inner.firstOutputs[call], output.getWritePointer (0) + position);
            position += inner.sizes[call];
        }
        // The inner callback is not called here and so cannot overwrite the block; the enforcer
        // has to clear it, or the leftover 0.5 would be played.
        if (c.maximum == 0)
        {
            EXPECT_EQ (output.getSample (0, 0), 0.0f) << "an unprepared device's block is left silent";
        }
    }
}

struct StandaloneHolderTest : ::testing::Test
{
    // Builds a holder around the given processor with one default fake device. The warning hook is
    // assigned after construction, so the list receives what later calls report.
    std::unique_ptr<VelmorStandalonePluginHolder>
    makeHolder (std::function<std::unique_ptr<juce::AudioProcessor>()> make)
    {
        VelmorStandalonePluginHolder::Options options;
        options.createProcessor = std::move (make);
        options.createDeviceTypes = fakeDeviceTypes();
        auto holder = std::make_unique<VelmorStandalonePluginHolder> (settings.get(), std::move (options));
        holder->showWarning = [this] (const juce::String& title, const juce::String& message)
        { warnings.add (title + " / " + message); };
        return holder;
    }
    std::unique_ptr<VelmorStandalonePluginHolder> makeProductHolder()
    {
        return makeHolder ([]
                           { return std::make_unique<TessivaneAudioProcessor> (juce::File(), Edition::standalone); });
    }
    // Call this with a fake device open, as the result of the cast is dereferenced directly.
    FakeAudioDevice& device (VelmorStandalonePluginHolder& holder)
    {
        return *dynamic_cast<FakeAudioDevice*> (holder.deviceManager.getCurrentAudioDevice());
    }
    // The new object is built before the old one is destroyed, so values have to be saved
    // beforehand to be found again. No holder may still point to the old settings.
    void reopenSettings() { settings = std::make_unique<SettingsFile> (settingsFile); }

    ScopedUserFolders user{"holder"};
    ScopedConfigFolder config{"holder-config"};
    // The path is derived from config, and settings from the path, so the order of these members
    // matters.
    juce::File settingsFile = config.root.getChildFile ("Orvanta/Tessivane.settings");
    std::unique_ptr<SettingsFile> settings = std::make_unique<SettingsFile> (settingsFile);
    juce::StringArray warnings;
};

TEST_F (StandaloneHolderTest, FirstStartOpensTheDefaultDeviceForTheProductWithoutInputAndMuted)
{
    auto holder = makeProductHolder();
    EXPECT_TRUE (velmor::standalonePluginCreated);
    ASSERT_NE (holder->deviceManager.getCurrentAudioDevice(), nullptr);
    auto& opened = device (*holder);
    // The fake offers two inputs and four outputs; the product opens none of the inputs and two of
    // the outputs.
    EXPECT_EQ (opened.getActiveInputChannels().countNumberOfSetBits(), 0);
    EXPECT_EQ (opened.getActiveOutputChannels().countNumberOfSetBits(), 2);
    EXPECT_TRUE (holder->isInputMuted());
    EXPECT_FALSE (holder->processorHasPotentialFeedbackLoop);
    EXPECT_EQ (holder->player.getCurrentProcessor(), holder->processor.get());
    EXPECT_EQ (holder->processor->wrapperType, juce::AudioProcessor::wrapperType_Standalone);

    // Never chosen explicitly: the device setup is stored empty, the mute flag as it is.
    holder = nullptr;
    // The key is checked separately, since a missing one would also read as empty.
    EXPECT_TRUE (settings->containsKey ("audioSetup"));
    EXPECT_EQ (settings->getValue ("audioSetup"), "");
    // The fallback given is false, so true has to come from the stored value.
    EXPECT_TRUE (settings->getBoolValue ("shouldMuteInput", false));
}

TEST_F (StandaloneHolderTest, AChosenSetupIsStoredAsOneLineAndOpensAgain)
{
    auto holder = makeProductHolder();
    auto setup = holder->deviceManager.getAudioDeviceSetup();
    // Both values differ from what the fake falls back to, 256 samples and 44100 Hz, so finding
    // them later shows that they were restored.
    setup.bufferSize = 128;
    setup.sampleRate = 48000;
    // The second argument marks the setup as the user's choice, without which JUCE's device
    // manager has no explicit setup to store. An empty result means no error.
    ASSERT_EQ (holder->deviceManager.setAudioDeviceSetup (setup, true), "");
    holder = nullptr;

    const auto stored = settings->getValue ("audioSetup");
    // The XML goes into a single settings value, so it carries no header and no line breaks.
    EXPECT_TRUE (stored.startsWith ("<DEVICESETUP")) << stored;
    EXPECT_FALSE (stored.containsAnyOf ("\r\n"));
    EXPECT_FALSE (stored.contains ("<?xml"));

    // The explicit save is needed because reopenSettings builds the new object while the old one
    // still exists.
    ASSERT_TRUE (settings->save());
    reopenSettings();
    holder = makeProductHolder();
    EXPECT_EQ (device (*holder).getCurrentBufferSizeSamples(), 128);
    EXPECT_EQ (device (*holder).getCurrentSampleRate(), 48000.0);
}

TEST_F (StandaloneHolderTest, StoredMuteAndStateComeBackAndBadOnesChangeNothing)
{
    // Muted is the default, so the stored number 0, read as a boolean, has to win over it.
    settings->setValue ("shouldMuteInput", juce::var (0));
    settings->setValue ("filterState", juce::MemoryBlock ("saved", 5).toBase64Encoding());
    // The raw pointer stays behind for the checks while the holder takes ownership. The creator
    // may therefore run just once, and the pointer is dead once the holder is gone.
    auto* made = new PassThroughProcessor();
    auto holder = makeHolder ([made] { return std::unique_ptr<juce::AudioProcessor> (made); });
    // The mute switch reaches the audio side through the value's (asynchronous) notification.
    for (int turn = 0; turn < 50 && holder->isInputMuted(); ++turn)
        pumpMessages();
    EXPECT_FALSE (holder->isInputMuted());
    EXPECT_EQ (made->restored, "saved");
    // A processor with both an input and an output is enough to raise this flag.
    EXPECT_TRUE (holder->processorHasPotentialFeedbackLoop);
    holder = nullptr;

    // Three kinds of bad value: nothing at all, text that is not base64, and well-formed XML with
    // a foreign root tag. They are written after the previous holder has gone, since its
    // destructor stores values of its own.
    for (const juce::String bad : {"", "not base64 !!", "<NOTASETUP/>"})
    {
        settings->setValue ("filterState", bad);
        settings->setValue ("audioSetup", bad);
        auto* fresh = new PassThroughProcessor();
        holder = makeHolder ([fresh] { return std::unique_ptr<juce::AudioProcessor> (fresh); });
        // A bad state leaves the processor as it was built, and a bad setup still ends with an
        // open device.
        EXPECT_EQ (fresh->restored, "") << bad;
        EXPECT_NE (holder->deviceManager.getCurrentAudioDevice(), nullptr) << bad;
        holder = nullptr;
    }
}

TEST_F (StandaloneHolderTest, MutedInputReachesTheProcessorAsSilenceInPreparedChunks)
{
    auto* made = new PassThroughProcessor();
    auto holder = makeHolder ([made] { return std::unique_ptr<juce::AudioProcessor> (made); });
    auto& opened = device (*holder);
    ASSERT_EQ (opened.getActiveInputChannels().countNumberOfSetBits(), 2) << "the effect's input is enabled";
    // The chunk size is taken from the device, so the checks hold whatever default the fake has.
    const int prepared = opened.getCurrentBufferSizeSamples();

    juce::AudioBuffer<float> output;
    // One device block of four times the prepared size: the processor must see four full calls,
    // and silence in place of the 0.25.
    opened.play (output, prepared * 4, 0.25f);
    EXPECT_EQ (made->blockSizes, std::vector<int> (4, prepared));
    EXPECT_EQ (output.getMagnitude (0, prepared * 4), 0.0f) << "muted input";

    // Listeners of this value are told later, hence the messages pumped until isInputMuted
    // follows.
    holder->shouldMuteInput = false;
    for (int turn = 0; turn < 50 && holder->isInputMuted(); ++turn)
        pumpMessages();
    // Drops the four entries of the muted block, so that the next check sees the second block
    // alone.
    made->blockSizes.clear();
    opened.play (output, prepared + 44, 0.25f);
    // At a prepared size of 256, the block of 300 samples arrives as 256 and 44.
    EXPECT_EQ (made->blockSizes, (std::vector<int>{prepared, 44}));
    // This is the last sample of the second channel, so the short chunk at the end is covered too.
    EXPECT_FLOAT_EQ (output.getSample (1, prepared + 43), 0.25f) << "the input passes once unmuted";
}

TEST_F (StandaloneHolderTest, StateFilesHoldTheRawStateAndFailuresWarn)
{
    auto holder = makeProductHolder();
    const auto folder = makeTemporaryFolder ("state-files");
    const auto file = folder.getChildFile ("mine.state");

    // Called directly with the file a chooser would give, so no dialog is needed.
    holder->completeStateSave (file);
    juce::MemoryBlock expected, written;
    // The state is read after the save, so the comparison relies on the processor giving equal
    // bytes twice.
    holder->processor->getStateInformation (expected);
    ASSERT_TRUE (file.loadFileAsData (written));
    EXPECT_EQ (written, expected);
    EXPECT_EQ (holder->getLastFile(), file);
    holder->completeStateLoad (file);
    EXPECT_TRUE (warnings.isEmpty());

    // A place that cannot be written: the warning, and the last file points there anyway.
    const auto unwritable = folder.getChildFile ("missing/folder/state");
    // With a file in the place of a parent folder, the path below it cannot be created.
    ASSERT_TRUE (folder.getChildFile ("missing").replaceWithText ("a file, not a folder"));
    holder->completeStateSave (unwritable);
    EXPECT_EQ (warnings, juce::StringArray ("Error whilst saving / Couldn't write to the specified file!"));
    EXPECT_EQ (holder->getLastFile(), unwritable);

    warnings.clear();
    holder->completeStateLoad (folder.getChildFile ("absent"));
    holder->completeStateLoad (folder); // a folder is no state file
    // Two failures give two entries: equal warnings are not merged.
    EXPECT_EQ (warnings, juce::StringArray ({"Error whilst loading / Couldn't read from the specified file!",
                                             "Error whilst loading / Couldn't read from the specified file!"}));

    // A cancelled chooser changes nothing.
    warnings.clear();
    holder->completeStateSave ({});
    holder->completeStateLoad ({});
    EXPECT_TRUE (warnings.isEmpty());
    // The folder comes from the failed load above: a failure moves the last file, a cancel does
    // not.
    EXPECT_EQ (holder->getLastFile(), folder);
}

TEST_F (StandaloneHolderTest, LastFileAndPatternsFollowTheirRules)
{
    auto holder = makeProductHolder();
    // Nothing has been stored yet, so the documents folder is the fallback. A stored path that is
    // not absolute is treated the same way.
    EXPECT_EQ (holder->getLastFile(), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    settings->setValue ("lastStateFile", "relative/path");
    EXPECT_EQ (holder->getLastFile(), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));

    // The dot is added when the suffix lacks one and not doubled when it has one; an empty suffix
    // gives an empty pattern.
    EXPECT_EQ (VelmorStandalonePluginHolder::statePatternForSuffix (""), "");
    EXPECT_EQ (VelmorStandalonePluginHolder::statePatternForSuffix (".state"), "*.state");
    EXPECT_EQ (VelmorStandalonePluginHolder::statePatternForSuffix ("state"), "*.state");
}
} // namespace
} // namespace tessivane::test::standalone_holder
