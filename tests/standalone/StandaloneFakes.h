/*
 * Supplies an audio device, a device type and a processor that run without hardware, for tests of
 * the holder and the window. fakeDeviceTypes fills the list of types, a type creates devices from
 * its specs, and a device passes audio when a test calls play, on the calling thread. open comes
 * before start, since it settles the rate, block size and channels that a callback can ask for
 * when it is about to start. The processor records what arrives at the far end, so a test can
 * compare the block it played with the calls that came out.
 */
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// Stand-ins for the standalone's tests: audio devices of our own (a device type whose devices open at
// once, offer the channels, rates and buffer sizes a test gives them, and play a block when the test
// asks), and a small effect processor with an editor of fixed size rules.
namespace tessivane::test
{
// What one device offers. The spec is copied into the type's list and again into each device, so
// editing one copy afterwards does not change the others.
struct FakeDeviceSpec
{
    juce::String name = "Fake Device";
    juce::StringArray outputs{"Out 1", "Out 2", "Out 3", "Out 4"};
    juce::StringArray inputs{"In 1", "In 2"};
    juce::Array<double> rates{44100.0, 48000.0};
    juce::Array<int> bufferSizes{64, 128, 256, 512};
    int defaultBufferSize = 256;
    // Zero counts as an override too, so a device that reports no usable rate can be imitated; a
    // negative value turns the override off.
    double currentRateOverride = -1.0; // >= 0: what the device reports as its rate when first opened
    bool controlPanel = false;
};

class FakeAudioDevice : public juce::AudioIODevice
{
public:
    // The parameter hides the member of the same name, so both initialisers read the argument.
    FakeAudioDevice (const FakeDeviceSpec& spec, const juce::String& typeName)
        : juce::AudioIODevice (spec.name, typeName)
        , spec (spec)
    {
    }
    // Closing stops a running callback, which thus gets its audioDeviceStopped before the device
    // is gone.
    ~FakeAudioDevice() override { close(); }

    juce::StringArray getOutputChannelNames() override { return spec.outputs; }
    juce::StringArray getInputChannelNames() override { return spec.inputs; }
    juce::Array<double> getAvailableSampleRates() override { return spec.rates; }
    juce::Array<int> getAvailableBufferSizes() override { return spec.bufferSizes; }
    int getDefaultBufferSize() override { return spec.defaultBufferSize; }

    // Requests of zero or less fall back to the first listed rate and the default size: open ({},
    // {}, 0, 0) on the default spec gives 44100 Hz and 256 samples. The empty string returned is
    // JUCE's sign of success.
    juce::String open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels, double sampleRate,
                       int bufferSizeSamples) override
    {
        inputs = inputChannels;
        // A request may name more channels than exist, so the bits past the last one are cleared.
        // With two inputs, bits 2 to 257 go, while 0 and 1 stay as asked.
        inputs.setRange (spec.inputs.size(), 256, false);
        outputs = outputChannels;
        outputs.setRange (spec.outputs.size(), 256, false);
        rate = sampleRate > 0 ? sampleRate : spec.rates[0];
        // close does not reset this count, so the override in getCurrentSampleRate ends with the
        // second open.
        ++opens;
        bufferSize = bufferSizeSamples > 0 ? bufferSizeSamples : spec.defaultBufferSize;
        opened = true;
        return {};
    }
    void close() override
    {
        // Stopping comes first, so the callback is told while isOpen is still true.
        stop();
        opened = false;
    }
    bool isOpen() override { return opened; }
    void start (juce::AudioIODeviceCallback* newCallback) override
    {
        // A null callback is ignored, and so is a second one while the first is running.
        if (newCallback != nullptr && callback == nullptr)
        {
            // The callback is stored after it has been prepared; until then isPlaying is false and
            // play does not reach it.
            newCallback->audioDeviceAboutToStart (this);
            callback = newCallback;
        }
    }
    void stop() override
    {
        // The pointer is cleared before the call, so a stop from inside audioDeviceStopped does
        // nothing and repeated stops notify once.
        if (auto* old = std::exchange (callback, nullptr))
            old->audioDeviceStopped();
    }
    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return bufferSize; }
    // A forced rate holds until the device is opened again.
    double getCurrentSampleRate() override
    {
        // With an override of 0, the device reports 0 after its first open and the rate asked for
        // after the second.
        return spec.currentRateOverride >= 0 && opens <= 1 ? spec.currentRateOverride : rate;
    }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return outputs; }
    juce::BigInteger getActiveInputChannels() const override { return inputs; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }
    bool hasControlPanel() const override { return spec.controlPanel; }

    // Plays one block of `samples` through the callback: every input channel holds `inputLevel`;
    // `output` (numOutputs channels) receives what comes back.
    void play (juce::AudioBuffer<float>& output, int samples, float inputLevel = 0.0f)
    {
        const int inputCount = inputs.countNumberOfSetBits();
        // The buffer keeps at least one channel, but the callback is told the true count, which
        // may be 0.
        juce::AudioBuffer<float> input (std::max (1, inputCount), samples);
        for (int channel = 0; channel < input.getNumChannels(); ++channel)
            juce::FloatVectorOperations::fill (input.getWritePointer (channel), inputLevel, samples);
        // Clearing up front gives silence when no callback is running. The length is not held to
        // the opened buffer size, so a test can send a longer block than the device announced.
        output.setSize (outputs.countNumberOfSetBits(), samples);
        output.clear();
        if (callback != nullptr)
            callback->audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), inputCount,
                                                        output.getArrayOfWritePointers(), output.getNumChannels(),
                                                        samples, {});
    }

    FakeDeviceSpec spec;

private:
    juce::BigInteger inputs, outputs;
    double rate = 0;
    int bufferSize = 0;
    bool opened = false;
    int opens = 0;
    juce::AudioIODeviceCallback* callback = nullptr;
};

class FakeDeviceType : public juce::AudioIODeviceType
{
public:
    // Without a list, the type holds one device with the default spec.
    explicit FakeDeviceType (juce::String typeName, juce::Array<FakeDeviceSpec> devices = {FakeDeviceSpec()},
                             bool separateInputsAndOutputs = true)
        : juce::AudioIODeviceType (std::move (typeName))
        , devices (std::move (devices))
        , separate (separateInputsAndOutputs)
    {
    }

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool) const override
    {
        // The flag that picks inputs or outputs is ignored: one list serves both.
        juce::StringArray names;
        for (const auto& device : devices)
            names.add (device.name);
        return names;
    }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool) const override
    {
        // Devices are found by name, so of two specs with the same name the first one answers. A
        // null device gives -1.
        return device != nullptr ? getDeviceNames (false).indexOf (device->getName()) : -1;
    }
    bool hasSeparateInputsAndOutputs() const override { return separate; }
    juce::AudioIODevice* createDevice (const juce::String& outputName, const juce::String& inputName) override
    {
        // The output name decides when both are given. The caller owns the new device; an unknown
        // name gives null.
        const auto name = outputName.isNotEmpty() ? outputName : inputName;
        for (const auto& device : devices)
            if (device.name == name)
                return new FakeAudioDevice (device, getTypeName());
        return nullptr;
    }

    juce::Array<FakeDeviceSpec> devices;
    bool separate;
};

// An editor whose own rules allow 300 x 200 to 2000 x 1500.
struct SizedEditor : juce::AudioProcessorEditor
{
    explicit SizedEditor (juce::AudioProcessor& owner)
        : juce::AudioProcessorEditor (owner)
    {
        // The limits are set before the size, which lies inside them. JUCE expects an editor to
        // have its size by the end of the constructor.
        setResizable (true, false);
        setResizeLimits (300, 200, 2000, 1500);
        setSize (400, 300);
    }
};

// A stereo effect that passes its input through and notes the length of every block it gets; without
// an input it is an instrument (whose output cannot feed back into it).
struct PassThroughProcessor : juce::AudioProcessor
{
    // The holder's feedback flag depends on this argument: an input beside the output makes a loop
    // possible.
    explicit PassThroughProcessor (bool withInput = true)
        : juce::AudioProcessor (withInput
                                    ? BusesProperties()
                                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
                                    : BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
    }
    const juce::String getName() const override { return "Pass"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        // The buffer is processed in place, so leaving it alone passes the input through. There is
        // one entry per call, which shows how a device block was cut up.
        blockSizes.push_back (buffer.getNumSamples());
    }
    double getTailLengthSeconds() const override { return 0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return sendsMidi; }
    juce::AudioProcessorEditor* createEditor() override { return new SizedEditor (*this); }
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    // Four bytes, without the terminating zero.
    void getStateInformation (juce::MemoryBlock& block) override { block.append ("pass", 4); }
    void setStateInformation (const void* data, int size) override
    {
        // The text stays empty until a state arrives, which is how tests tell that none was
        // restored.
        restored = juce::String::fromUTF8 ((const char*)data, size);
    }

    std::vector<int> blockSizes;
    juce::String restored;
    bool sendsMidi = false;
};

// The device creator a holder takes: the given types in place of the system's.
inline auto fakeDeviceTypes (std::function<void (juce::OwnedArray<juce::AudioIODeviceType>&)> make = {})
{
    // The function is captured by copy, so it can still be called after fakeDeviceTypes has
    // returned.
    return [make] (juce::OwnedArray<juce::AudioIODeviceType>& types)
    {
        // An empty function gives one type with one default device. The array takes ownership of
        // the type.
        if (make)
            make (types);
        else
            types.add (new FakeDeviceType ("Fake"));
    };
}
} // namespace tessivane::test
