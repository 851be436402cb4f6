// The small plug-ins that the hosting and scan tests load: an effect, an instrument, and plug-ins
// that crash, hang or abort as soon as a host creates them. Each test plug-in target compiles this
// file with its own behaviour; the framework itself is compiled once for all of them.

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <csignal>
#include <cstdlib>

#ifndef TESSIVANE_TEST_PLUGIN_BEHAVIOUR
#error "Each test plug-in names its behaviour"
#endif

namespace
{
enum class Behaviour
{
    effect,
    instrument,
    crash,
    hang,
    abort
};

constexpr auto behaviour = static_cast<Behaviour> (TESSIVANE_TEST_PLUGIN_BEHAVIOUR);
constexpr bool isInstrument = behaviour == Behaviour::instrument;

// The misbehaving plug-ins misbehave whenever a host creates them, except while the build writes
// their LV2 description (it creates one instance to read it).
void misbehaveUnlessBuilding()
{
    if (std::getenv ("TESSIVANE_TEST_PLUGIN_BUILD") != nullptr)
        return;
    switch (behaviour)
    {
        case Behaviour::crash:
        {
            volatile int* nowhere = nullptr;
            *nowhere = 1;
            std::raise (SIGSEGV);
            break;
        }
        case Behaviour::hang:
            for (;;)
                juce::Thread::sleep (1000);
        case Behaviour::abort:
            std::abort();
        case Behaviour::effect:
        case Behaviour::instrument:
            break;
    }
}

// The effect scales its input by "Gain"; the instrument plays a sine of the last held note at "Gain".
class TestPluginProcessor : public juce::AudioProcessor
{
public:
    TestPluginProcessor()
        : juce::AudioProcessor (busesOfThisPlugin())
    {
        misbehaveUnlessBuilding();
        addParameter (gain = new juce::AudioParameterFloat (juce::ParameterID{"gain", 1}, "Gain", 0.0f, 1.0f, 0.5f));
    }

    const juce::String getName() const override { return JucePlugin_Name; }
    bool acceptsMidi() const override { return isInstrument; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    void prepareToPlay (double newSampleRate, int) override
    {
        sampleRate = newSampleRate;
        phase = 0.0;
    }
    void releaseResources() override {}

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override
    {
        const auto output = layouts.getMainOutputChannelSet();
        if (output != juce::AudioChannelSet::stereo() && output != juce::AudioChannelSet::mono())
            return false;
        return isInstrument || layouts.getMainInputChannelSet() == output;
    }

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        const auto level = gain->get();
        if (!isInstrument)
        {
            buffer.applyGain (level);
            return;
        }
        for (const auto message : midi)
        {
            const auto event = message.getMessage();
            if (event.isNoteOn())
                note = event.getNoteNumber();
            else if (event.isNoteOff() && event.getNoteNumber() == note)
                note = -1;
        }
        buffer.clear();
        if (note < 0)
            return;
        const auto step =
            juce::MathConstants<double>::twoPi * juce::MidiMessage::getMidiNoteInHertz (note) / sampleRate;
        for (int sample = 0; sample < buffer.getNumSamples(); ++sample)
        {
            const auto value = level * (float)std::sin (phase);
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                buffer.setSample (channel, sample, value);
            phase = std::fmod (phase + step, juce::MathConstants<double>::twoPi);
        }
    }

    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override
    {
        juce::MemoryOutputStream (destination, false).writeFloat (gain->get());
    }
    void setStateInformation (const void* data, int size) override
    {
        if (size >= (int)sizeof (float))
        {
            const auto value = juce::MemoryInputStream (data, (size_t)size, false).readFloat();
            if (std::isfinite (value))
                *gain = juce::jlimit (0.0f, 1.0f, value);
        }
    }

private:
    static BusesProperties busesOfThisPlugin()
    {
        const auto stereo = juce::AudioChannelSet::stereo();
        if (isInstrument)
            return BusesProperties().withOutput ("Output", stereo, true);
        return BusesProperties().withInput ("Input", stereo, true).withOutput ("Output", stereo, true);
    }

    juce::AudioParameterFloat* gain = nullptr;
    double sampleRate = 44100.0;
    double phase = 0.0;
    int note = -1;
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TestPluginProcessor();
}
