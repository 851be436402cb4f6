// The standalone program "Tessivane": its entry point and its application object. The application
// owns the settings file and the main window (which owns the devices and the processor), autosaves
// the plug-in state while it runs, answers --help and --version, refuses clearly to start without a
// display, and ends in order on SIGTERM and SIGINT.

#include "processor/TessivaneAudioProcessor.h"
#include "programs/StandaloneCommandLine.h"
#include "settings/ProductVersion.h"
#include "settings/UserFolders.h"
#include "ui/editor/DesktopFullScreen.h"
#include "ui/editor/StandaloneAudioSettings.h"
#include "ui/editor/TessivaneAudioProcessorEditor.h"
#include "ui/standalone/StandaloneAutosave.h"
#include "ui/standalone/StandaloneFilterWindow.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <csignal>
#include <cstdio>
#include <optional>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

// The product's processor factory (the plug-in entry's).
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
constexpr const char* applicationName = "Tessivane";

// Whether the program can open its windows: the framework's windows need an X display (XWayland on
// a Wayland desktop) and crash in their constructors without one. `problem` says why not.
bool displayIsAvailable (juce::String& problem)
{
    const auto* name = std::getenv ("DISPLAY");
    if (name == nullptr || *name == 0)
    {
        problem = "DISPLAY is not set";
        return false;
    }
    // The framework loads the X library at run time as well; it stays loaded for it.
    auto* x11 = ::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*) (void*);
    const auto open = x11 != nullptr ? reinterpret_cast<OpenDisplay> (::dlsym (x11, "XOpenDisplay")) : nullptr;
    const auto close = x11 != nullptr ? reinterpret_cast<CloseDisplay> (::dlsym (x11, "XCloseDisplay")) : nullptr;
    if (open == nullptr || close == nullptr)
    {
        problem = "the X11 library libX11.so.6 cannot be loaded";
        return false;
    }
    auto* display = open (name);
    if (display == nullptr)
    {
        problem = "the display \"" + juce::String::fromUTF8 (name) + "\" cannot be opened";
        return false;
    }
    close (display);
    return true;
}

// SIGTERM and SIGINT ask the application to quit as closing its window does, so the state is saved:
// the handler only writes a byte to a pipe that the message thread watches. A second signal of the
// same kind ends the program at once (the handler is reset once delivered).
int quitPipe[2] = {-1, -1};

void requestQuitFromSignal (int)
{
    const char byte = 'q';
    [[maybe_unused]] const auto written = ::write (quitPipe[1], &byte, 1);
}

void installQuitSignals()
{
    if (quitPipe[1] < 0)
        return;
    struct sigaction action
    {
    };
    action.sa_handler = requestQuitFromSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGINT})
        ::sigaction (signal, &action, nullptr);
}

// The program's settings file, "Tessivane.settings" in the product's per-user application data. An
// older build kept it as "Tessivane FX.settings" in the configuration folder itself: its values are
// taken over once.
juce::File settingsFilePath()
{
    return tessivane::productApplicationDataFolder().getChildFile (juce::String (applicationName) + ".settings");
}

std::unique_ptr<tessivane::standalone::StandaloneSettingsFile> openSettings()
{
    const auto file = settingsFilePath();
    auto settings = std::make_unique<tessivane::standalone::StandaloneSettingsFile> (file);
    const auto older = tessivane::productApplicationDataFolder().getSiblingFile ("Tessivane FX.settings");
    // A file kept aside as damaged is no first start: the older file must not stand in for it.
    if (!file.exists() && settings->getReadProblem().isEmpty() && older.existsAsFile())
    {
        const tessivane::SettingsFile previous (older);
        settings->addAllPropertiesFrom (previous);
        (void)settings->save(); // the autosave tries again
    }
    return settings;
}

class TessivaneStandaloneApp final : public juce::JUCEApplication, private juce::Timer
{
public:
    static constexpr int autosaveIntervalMs = 5000;

    ~TessivaneStandaloneApp() override
    {
        mainWindow = nullptr;
        settings = nullptr;
    }

    const juce::String getApplicationName() override { return applicationName; }
    const juce::String getApplicationVersion() override { return velmor::productVersion; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        // The framework's message loop put in a SIGINT handler of its own; ours takes over.
        installQuitSignals();
        if (quitPipe[0] >= 0)
            juce::LinuxEventLoop::registerFdCallback (quitPipe[0],
                                                      [this] (int descriptor)
                                                      {
                                                          char drained[64];
                                                          while (::read (descriptor, drained, sizeof (drained)) > 0)
                                                          {
                                                          }
                                                          systemRequestedQuit();
                                                      });

        settings = openSettings();
        velmor::VelmorStandalonePluginHolder::Options options;
        options.createProcessor = [] { return std::unique_ptr<juce::AudioProcessor> (createPluginFilter()); };
        mainWindow = std::make_unique<velmor::VelmorStandaloneFilterWindow> (
            getApplicationName(),
            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
            settings.get(), std::move (options));
        mainWindow->setVisible (true);
        if (settings->getReadProblem().isNotEmpty() && mainWindow->getPluginHolder() != nullptr)
            mainWindow->getPluginHolder()->showWarning ("Settings Not Read", settings->getReadProblem());
        tessivane::editor::standaloneAudioSettingsOpener() = [] { velmor::showStandaloneAudioSettings(); };

        if (auto* processor = currentProcessor())
            if (auto* editor = dynamic_cast<TessivaneAudioProcessorEditor*> (processor->getActiveEditor()))
                if (auto* window = editor->findParentComponentOfClass<juce::DocumentWindow>())
                    tessivane::editor::setDesktopFullScreen (*window, true);
        startTimer (autosaveIntervalMs);
    }

    void shutdown() override
    {
        stopTimer();
        tessivane::editor::standaloneAudioSettingsOpener() = nullptr;
        if (quitPipe[0] >= 0)
            juce::LinuxEventLoop::unregisterFdCallback (quitPipe[0]);
        if (mainWindow != nullptr)
        {
            savePluginState (true);
            // The window stores its position and the holder the device setup as they close.
            mainWindow = nullptr;
        }
        if (settings != nullptr)
            settings->saveIfNeeded();
    }

    void suspended() override
    {
        stopTimer();
        savePluginState (true);
    }

    void resumed() override { startTimer (autosaveIntervalMs); }

    // Open modal dialogs are dismissed first; the request comes back 100 ms later.
    void systemRequestedQuit() override
    {
        tessivane::standalone::requestQuit ([] { juce::JUCEApplicationBase::quit(); },
                                            []
                                            {
                                                if (auto* app = juce::JUCEApplicationBase::getInstance())
                                                    app->systemRequestedQuit();
                                            });
    }

private:
    void timerCallback() override { savePluginState (false); }

    // The processor the window's player plays, when it is the product's.
    TessivaneAudioProcessor* currentProcessor() const
    {
        if (mainWindow == nullptr || mainWindow->getPluginHolder() == nullptr)
            return nullptr;
        return dynamic_cast<TessivaneAudioProcessor*> (mainWindow->getPluginHolder()->player.getCurrentProcessor());
    }

    void savePluginState (bool force)
    {
        if (auto* processor = currentProcessor(); processor != nullptr && settings != nullptr)
            tessivane::standalone::savePluginStateIfChanged (lastSaved, *processor, *settings, force);
    }

    std::unique_ptr<tessivane::standalone::StandaloneSettingsFile> settings;
    std::unique_ptr<velmor::VelmorStandaloneFilterWindow> mainWindow;
    std::optional<tessivane::standalone::StateFingerprint> lastSaved;
};
} // namespace

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new TessivaneStandaloneApp();
}

int main (int argc, char* argv[])
{
    if (const auto ended = tessivane::standalone::answerCommandLine (argc, argv))
        return *ended;
    juce::String problem;
    if (!displayIsAvailable (problem))
    {
        std::fprintf (stderr,
                      "Tessivane needs a display, and none is available here (%s).\n"
                      "Start it from a desktop session, or over ssh with X forwarding (ssh -X).\n",
                      problem.toRawUTF8());
        return 1;
    }
    if (::pipe2 (quitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        quitPipe[0] = quitPipe[1] = -1;
    installQuitSignals();

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
