// TessivaneHost: the scan worker that the plug-in hosts start to probe plug-ins out of their own
// process. It runs only with the worker switch and the path of the pipe its host made.

#include "hosting/DiagnosticLog.h"
#include "scanworker/FatalSignals.h"
#include "scanworker/PluginScanWorker.h"
#include "scanworker/ScratchFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <sys/utsname.h>

namespace
{
juce::String processArchitecture()
{
    utsname system {};
    return ::uname (&system) == 0 ? juce::String (system.machine) : juce::String ("unknown");
}
} // namespace

class TessivaneHostApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "TessivaneHost"; }
    const juce::String getApplicationVersion() override { return "0.1.1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override
    {
        // The worker opens no window, so it never shows in the task switcher.
        const auto arguments = commandLine.trim();
        if (!arguments.startsWith (PluginScan::workerFlag))
            return fail();

        auto started = std::make_unique<PluginScanWorker>();
        const auto pipePath = arguments.substring (PluginScan::workerFlag.length()).upToFirstOccurrenceOf (" ", false, false);
        if (pipePath.isEmpty() || !PluginScan::isPrivatePipe (pipePath))
            return fail();
        // Before the worker starts its threads, which may read the environment.
        PluginScan::useScratchFolderBeside (pipePath);
        if (!started->connectToPipe (pipePath, PluginScan::pipeTimeoutMs))
            return fail();

        started->startErrorCapture();
        PluginScan::installFatalSignalHandlers (started->originalErrorOutput());
        started->addStandardFormats();

        AppStorage::appendDiagnosticLog ("Scan worker started: version=" + getApplicationVersion()
                                         + ", OS=" + juce::SystemStats::getOperatingSystemName()
                                         + ", process architecture=" + processArchitecture());
        if (!started->sendHello())
            return fail();
        worker = std::move (started);
    }

    void shutdown() override { worker.reset(); }

    void systemRequestedQuit() override { quit(); }
    void anotherInstanceStarted (const juce::String&) override {}

private:
    void fail()
    {
        worker.reset();
        setApplicationReturnValue (1);
        juce::MessageManager::callAsync ([] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
    }

    std::unique_ptr<PluginScanWorker> worker;
};

START_JUCE_APPLICATION (TessivaneHostApplication)
