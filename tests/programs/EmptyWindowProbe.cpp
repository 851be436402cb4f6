// The framework's own cost of an open window and a running audio device, for the measurements of the
// standalone: a window titled "Tessivane" as large as the standalone's at its first start, showing a
// plain background and nothing else, and a JACK client "Tessivane" that plays silence at the rate and
// block size the server asks for. No timer, no animation: what it costs is the window peer's own
// timers, the message loop and the audio device.
//
//   tessivane_empty_window        (host_checks.sh standalone-cpu measures it like the standalone)
//
// Ends on SIGTERM or SIGINT with status 0.

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
int quitPipe[2] = {-1, -1};

void requestQuitFromSignal (int)
{
    const char byte = 'q';
    [[maybe_unused]] const auto written = ::write (quitPipe[1], &byte, 1);
}

struct Silence final : juce::AudioIODeviceCallback
{
    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int outputCount,
                                           int samples, const juce::AudioIODeviceCallbackContext&) override
    {
        for (int channel = 0; channel < outputCount; ++channel)
            if (outputs[channel] != nullptr)
                juce::FloatVectorOperations::clear (outputs[channel], samples);
    }
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}
};

struct Background final : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1b1c20)); }
};

class EmptyWindowProbe final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Tessivane"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        // After the framework's own SIGINT handler, which the message loop installs.
        std::signal (SIGTERM, requestQuitFromSignal);
        std::signal (SIGINT, requestQuitFromSignal);
        juce::LinuxEventLoop::registerFdCallback (quitPipe[0],
                                                  [this] (int descriptor)
                                                  {
                                                      char drained[64];
                                                      while (::read (descriptor, drained, sizeof (drained)) > 0)
                                                      {
                                                      }
                                                      systemRequestedQuit();
                                                  });

        devices.setCurrentAudioDeviceType ("JACK", true);
        juce::AudioDeviceManager::AudioDeviceSetup setup;
        setup.sampleRate = 48000.0;
        setup.bufferSize = 256;
        if (const auto problem = devices.initialise (0, 2, nullptr, true, {}, &setup); problem.isNotEmpty())
            std::fprintf (stderr, "the audio device did not open: %s\n", problem.toRawUTF8());
        devices.addAudioCallback (&silence);

        window = std::make_unique<juce::DocumentWindow> ("Tessivane", juce::Colours::black,
                                                         juce::DocumentWindow::allButtons);
        window->setUsingNativeTitleBar (true);
        window->setContentNonOwned (&background, false);
        window->setSize (1320, 800);
        window->setVisible (true);
    }

    void shutdown() override
    {
        devices.removeAudioCallback (&silence);
        devices.closeAudioDevice();
        window = nullptr;
    }

    void systemRequestedQuit() override { quit(); }
    void anotherInstanceStarted (const juce::String&) override {}

private:
    juce::AudioDeviceManager devices;
    Silence silence;
    Background background;
    std::unique_ptr<juce::DocumentWindow> window;
};
} // namespace

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new EmptyWindowProbe();
}

int main (int argc, char* argv[])
{
    if (::pipe2 (quitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return 1;
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
