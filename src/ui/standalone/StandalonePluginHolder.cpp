/*
 * Audio blocks go from the device manager to the size enforcer, which passes them in chunks to the
 * holder's own callback, where muted input is swapped for silence, and on to the player that runs
 * the processor. Construction makes the processor first, because the device is opened with its
 * channel counts, then restores the saved state and starts the player. Destruction takes the
 * processor from the player before freeing it and unhooks the callbacks while their targets still
 * exist. A juce::Value holds the mute switch on the message thread and is mirrored into an atomic
 * flag for the audio thread.
 */
#include "ui/standalone/StandalonePluginHolder.h"

#include "base/PrivateFiles.h"
#include "settings/SettingsFile.h"

#include <algorithm>

#include <sys/stat.h>

namespace velmor
{
bool standalonePluginCreated = false;

namespace
{
// A state file is read only when it is a regular file of a size a patch can have (a FIFO or a device
// would never end, and a huge file would only be refused by the processor after it was read).
constexpr juce::int64 maximumStateFileBytes = (juce::int64)512 << 20;

// A missing file, anything but a regular file, a file above the limit and a failed read all give
// false, so the caller has one error to report. stat follows symbolic links, so a link to a
// regular file is accepted.
bool readStateFile (const juce::File& file, juce::MemoryBlock& state)
{
    // The struct keyword is needed because the function stat hides the type of the same name.
    struct stat status
    {
    };
    // stat has to come first: mode and size mean something once it has succeeded, and || stops
    // before reading them when it fails.
    if (::stat (file.getFullPathName().toRawUTF8(), &status) != 0 || !S_ISREG (status.st_mode) ||
        status.st_size > maximumStateFileBytes)
        return false;
    return file.loadFileAsData (state);
}
} // namespace

//==============================================================================
void VelmorStandalonePluginHolder::CallbackMaxSizeEnforcer::prepare (int maximumBlockSize, int inputChannels,
                                                                     int outputChannels)
{
    maximumSize = maximumBlockSize;
    // The pointer tables get their size while the device is starting, so the audio callback can
    // fill them without allocating. A negative count gives an empty table.
    storedInputs.resize ((size_t)std::max (0, inputChannels));
    storedOutputs.resize ((size_t)std::max (0, outputChannels));
}

void VelmorStandalonePluginHolder::CallbackMaxSizeEnforcer::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    // Active channels are counted, not physical ones, since a callback receives one pointer per
    // active channel: a device with eight inputs of which two are enabled needs two entries.
    prepare (device->getCurrentBufferSizeSamples(), device->getActiveInputChannels().countNumberOfSetBits(),
             device->getActiveOutputChannels().countNumberOfSetBits());
    // The holder sizes its silent buffer from the same device figures, so the chunks cut here fit
    // into it.
    inner.audioDeviceAboutToStart (device);
}

void VelmorStandalonePluginHolder::CallbackMaxSizeEnforcer::audioDeviceStopped()
{
    inner.audioDeviceStopped();
}

// Splits one device block into consecutive calls of the inner callback. With a maximum of 512, a
// block of 1200 samples becomes chunks of 512, 512 and 176 at positions 0, 512 and 1024; a block
// of 512 or fewer goes through in one call.
void VelmorStandalonePluginHolder::CallbackMaxSizeEnforcer::audioDeviceIOCallbackWithContext (
    const float* const* inputs, int numInputs, float* const* outputs, int numOutputs, int numSamples,
    const juce::AudioIODeviceCallbackContext& context)
{
    // A device that announced no buffer size has nothing the processor was prepared for: its blocks
    // stay silent rather than being cut into chunks of nothing.
    if (maximumSize <= 0)
    {
        for (int channel = 0; channel < numOutputs; ++channel)
            if (outputs[channel] != nullptr)
                juce::FloatVectorOperations::clear (outputs[channel], numSamples);
        return;
    }
    // Never more channels than the device handed over, whatever it announced.
    const auto inputCount = std::min ((int)storedInputs.size(), std::max (0, numInputs));
    const auto outputCount = std::min ((int)storedOutputs.size(), std::max (0, numOutputs));
    for (int position = 0; position < numSamples;)
    {
        // At least 1, because maximumSize is positive here and position is below numSamples, so
        // the loop ends.
        const int chunk = std::min (maximumSize, numSamples - position);
        // No samples are copied: the tables point into the device's own buffers, moved on by the
        // samples already done.
        for (int channel = 0; channel < inputCount; ++channel)
            storedInputs[(size_t)channel] = inputs[channel] + position;
        for (int channel = 0; channel < outputCount; ++channel)
            storedOutputs[(size_t)channel] = outputs[channel] + position;
        inner.audioDeviceIOCallbackWithContext (storedInputs.data(), inputCount, storedOutputs.data(), outputCount,
                                                chunk, context);
        position += chunk;
    }
}

//==============================================================================
void VelmorStandalonePluginHolder::DeviceManager::createAudioDeviceTypes (
    juce::OwnedArray<juce::AudioIODeviceType>& types)
{
    // The framework calls this when the manager first needs its list of types, so createTypes must
    // be set before the device is initialised.
    if (createTypes)
        createTypes (types);
    else
        juce::AudioDeviceManager::createAudioDeviceTypes (types);
}

//==============================================================================
VelmorStandalonePluginHolder::VelmorStandalonePluginHolder (tessivane::SettingsFile* settingsToUse, Options options)
    : settings (settingsToUse)
    , shouldMuteInput (juce::var (true))
    , createProcessor (std::move (options.createProcessor))
{
    showWarning = [] (const juce::String& title, const juce::String& message)
    { juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message, "OK"); };
    deviceManager.createTypes = std::move (options.createDeviceTypes);

    shouldMuteInput.addListener (this);
    shouldMuteInput = true;

    createPlugin();
    // Has to follow createPlugin. A processor without a main input, such as a synthesiser, gets a
    // device opened with no input channels.
    const bool enableAudioInput = processor != nullptr && processor->getMainBusNumInputChannels() > 0;
    setupAudioDevices (enableAudioInput);
}

// The token goes first, so a chooser callback that still arrives returns before it uses the
// holder. Removing the audio callback can call audioDeviceStopped through the enforcer, so it
// happens here, while the player and the buffer still exist.
VelmorStandalonePluginHolder::~VelmorStandalonePluginHolder()
{
    lifeToken.reset();
    stateFileChooser.reset();
    deletePlugin();
    saveAudioDeviceState();
    deviceManager.removeMidiInputDeviceCallback ({}, &player);
    deviceManager.removeAudioCallback (&maxSizeEnforcer);
    shouldMuteInput.removeListener (this);
}

void VelmorStandalonePluginHolder::createPlugin()
{
    // Set before the factory runs, and it stays set when the factory returns nothing.
    standalonePluginCreated = true;
    // The framework's AudioProcessor constructor picks this type up, so it must surround the
    // factory call; it is put back afterwards so that processors made later are not marked as
    // standalone.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    auto created = createProcessor != nullptr ? createProcessor() : nullptr;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    processor = std::move (created);
    // The program goes on without a processor: the feedback flag keeps its initial true, and the
    // methods that use the processor check for null.
    if (processor == nullptr)
        return;
    // The device is opened for the main buses alone, so side chains and extra outputs are switched
    // off before the processor is prepared.
    processor->disableNonMainBuses();
    // No device has started yet: the processor gets working figures until one does.
    processor->setRateAndBufferSizeDetails (44100.0, 512);
    // Sound can circle from speakers to microphone when there is both an input and an output: 2 in
    // and 2 out gives true, 0 in and 2 out gives false.
    processorHasPotentialFeedbackLoop =
        processor->getMainBusNumInputChannels() > 0 && processor->getMainBusNumOutputChannels() > 0;
}

// The player holds a plain pointer to the processor, so it has to let go before the processor is
// destroyed.
void VelmorStandalonePluginHolder::deletePlugin()
{
    stopPlaying();
    processor.reset();
}

void VelmorStandalonePluginHolder::setupAudioDevices (bool enableAudioInput)
{
    // The callbacks are registered before the device opens, so the enforcer and the player hear of
    // its start. The saved state is loaded before startPlaying, so the first block the processor
    // plays already uses it.
    deviceManager.addAudioCallback (&maxSizeEnforcer);
    deviceManager.addMidiInputDeviceCallback ({}, &player);
    reloadAudioDeviceState (enableAudioInput);
    reloadPluginState();
    startPlaying();
}

// Restores the mute switch and opens the device. Without settings the input is muted and the
// default device is used; without a processor the request is for no inputs and two outputs.
void VelmorStandalonePluginHolder::reloadAudioDeviceState (bool enableAudioInput)
{
    std::unique_ptr<juce::XmlElement> savedSetup;
    bool mute = true;
    if (settings != nullptr)
    {
        savedSetup = settings->getXmlValue ("audioSetup");
        mute = settings->getBoolValue ("shouldMuteInput", true);
    }
    shouldMuteInput = mute;

    const int inputs = processor != nullptr ? processor->getMainBusNumInputChannels() : 0;
    const int outputs = processor != nullptr ? processor->getMainBusNumOutputChannels() : 2;
    const bool usable = savedSetup != nullptr && savedSetup->getTagName().equalsIgnoreCase ("DEVICESETUP");
    // A setup that cannot be opened falls back to the default device; the error is not shown at start.
    [[maybe_unused]] const auto error =
        deviceManager.initialise (enableAudioInput ? inputs : 0, outputs, usable ? savedSetup.get() : nullptr, true);
}

void VelmorStandalonePluginHolder::reloadPluginState()
{
    if (settings == nullptr || processor == nullptr)
        return;
    juce::MemoryBlock state;
    // MemoryBlock reads its own text form, which begins with the byte count and is not standard
    // base64. When the text is missing or malformed the processor keeps the state it was created
    // with.
    if (state.fromBase64Encoding (settings->getValue ("filterState")) && state.getSize() > 0)
        processor->setStateInformation (state.getData(), (int)state.getSize());
}

void VelmorStandalonePluginHolder::startPlaying()
{
    player.setProcessor (processor.get());
}

void VelmorStandalonePluginHolder::stopPlaying()
{
    player.setProcessor (nullptr);
}

void VelmorStandalonePluginHolder::saveAudioDeviceState()
{
    if (settings == nullptr)
        return;
    const auto xml = deviceManager.createStateXml();
    // createStateXml returns null when no setup was explicitly chosen; the empty value then
    // replaces whatever was stored before.
    settings->setValue ("audioSetup", xml != nullptr
                                          ? xml->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                          : juce::String());
    settings->setValue ("shouldMuteInput", (bool)shouldMuteInput.getValue());
}

//==============================================================================
void VelmorStandalonePluginHolder::audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs,
                                                                     float* const* outputs, int numOutputs,
                                                                     int numSamples,
                                                                     const juce::AudioIODeviceCallbackContext& context)
{
    // Relaxed order is enough because the flag guards no other data; a change takes effect at a
    // following block.
    if (muteInput.load (std::memory_order_relaxed))
    {
        emptyBuffer.clear(); // does nothing while the buffer is still marked clear
        inputs = emptyBuffer.getArrayOfReadPointers();
        // The player must not see more channels or samples than the silent buffer holds. If a
        // block is longer than the buffer, it gets no input channels at all, which avoids
        // allocating on the audio thread.
        numInputs = std::min (numInputs, emptyBuffer.getNumChannels());
        if (numSamples > emptyBuffer.getNumSamples())
            numInputs = 0;
    }
    player.audioDeviceIOCallbackWithContext (inputs, numInputs, outputs, numOutputs, numSamples, context);
}

void VelmorStandalonePluginHolder::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    const int channels = device->getActiveInputChannels().countNumberOfSetBits();
    const int samples = device->getCurrentBufferSizeSamples();
    if (emptyBuffer.getNumChannels() != channels || emptyBuffer.getNumSamples() != samples)
        emptyBuffer.setSize (channels, samples);
    // setSize leaves new memory uninitialised, so the clear is what makes the buffer silent.
    emptyBuffer.clear();
    player.audioDeviceAboutToStart (device);
    player.setMidiOutput (deviceManager.getDefaultMidiOutput());
}

void VelmorStandalonePluginHolder::audioDeviceStopped()
{
    // The device manager owns the MIDI output and the player just points to it, so the pointer is
    // dropped when the device stops.
    player.setMidiOutput (nullptr);
    player.audioDeviceStopped();
    emptyBuffer.setSize (0, 0);
}

// Carries the switch to the audio thread. juce::Value notifies its listeners asynchronously, so
// isInputMuted can lag behind shouldMuteInput until the message loop has run.
void VelmorStandalonePluginHolder::valueChanged (juce::Value& value)
{
    muteInput.store ((bool)value.getValue());
}

//==============================================================================
juce::String VelmorStandalonePluginHolder::statePatternForSuffix (const juce::String& suffix)
{
    if (suffix.isEmpty())
        return {};
    // "preset" and ".preset" both give "*.preset".
    return suffix.startsWithChar ('.') ? "*" + suffix : "*." + suffix;
}

juce::File VelmorStandalonePluginHolder::getLastFile() const
{
    juce::File file;
    if (settings != nullptr)
    {
        const auto path = settings->getValue ("lastStateFile");
        // juce::File expects an absolute path, so an empty or relative setting is passed over and
        // the documents folder is used.
        if (juce::File::isAbsolutePath (path))
            file = juce::File (path);
    }
    if (file == juce::File())
        file = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    return file;
}

void VelmorStandalonePluginHolder::setLastFile (const juce::FileChooser& chooser)
{
    setLastFile (chooser.getResult());
}

void VelmorStandalonePluginHolder::setLastFile (const juce::File& file)
{
    if (settings != nullptr)
        settings->setValue ("lastStateFile", file.getFullPathName());
}

void VelmorStandalonePluginHolder::askUserToSaveState (const juce::String& suffix)
{
    launchStateChooser (true, suffix);
}

void VelmorStandalonePluginHolder::askUserToLoadState (const juce::String& suffix)
{
    launchStateChooser (false, suffix);
}

void VelmorStandalonePluginHolder::launchStateChooser (bool saving, const juce::String& suffix)
{
    // The chooser is a member because it must live on after this method returns; opening another
    // one destroys its predecessor.
    stateFileChooser = std::make_unique<juce::FileChooser> (saving ? "Save current state" : "Load a saved state",
                                                            getLastFile(), statePatternForSuffix (suffix), true, false);
    const auto flags = saving ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                                    juce::FileBrowserComponent::warnAboutOverwriting
                              : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    // The callback holds the token weakly: a shared copy would keep it alive and the expiry test
    // could not notice that the holder is gone.
    std::weak_ptr<int> life = lifeToken;
    stateFileChooser->launchAsync (flags,
                                   [this, life, saving] (const juce::FileChooser& chooser)
                                   {
                                       if (life.expired())
                                           return;
                                       if (saving)
                                           completeStateSave (chooser.getResult());
                                       else
                                           completeStateLoad (chooser.getResult());
                                   });
}

void VelmorStandalonePluginHolder::completeStateSave (const juce::File& chosen)
{
    if (chosen == juce::File())
        return;
    // Remembered before writing, so the next chooser opens at this place even when the write
    // fails.
    setLastFile (chosen);
    juce::MemoryBlock state;
    if (processor != nullptr)
        processor->getStateInformation (state);
    if (!tessivane::replaceFilePrivately (chosen, state.getData(), state.getSize()) && showWarning)
        showWarning ("Error whilst saving", "Couldn't write to the specified file!");
}

void VelmorStandalonePluginHolder::completeStateLoad (const juce::File& chosen)
{
    if (chosen == juce::File())
        return;
    setLastFile (chosen);
    juce::MemoryBlock state;
    // The whole file is read before the processor is touched, so a failed read leaves the current
    // sound as it was.
    if (!readStateFile (chosen, state))
    {
        if (showWarning)
            showWarning ("Error whilst loading", "Couldn't read from the specified file!");
        return;
    }
    // The cast to int cannot overflow: readStateFile accepts at most 536870912 bytes, below the
    // int limit of 2147483647.
    if (processor != nullptr)
        processor->setStateInformation (state.getData(), (int)state.getSize());
}
} // namespace velmor
