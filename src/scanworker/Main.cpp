// TessivaneHost: the scan worker that the plug-in hosts start to probe plug-ins out of their own
// process. It runs only with the worker switch and the path of the pipe its host made.

#include "hosting/DiagnosticLog.h"
#include "scanworker/FatalSignals.h"
#include "scanworker/PluginScanWorker.h"
#include "scanworker/ScratchFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

#include <sys/utsname.h>

namespace
{
// The worker is started by the plug-in hosts; by hand it only explains itself.
void printUsage (std::FILE* stream)
{
    const auto text = "TessivaneHost probes plug-ins for Tessivane and Tessivane FX, out of their own process.\n"
                      "The two programs start it themselves; it is not meant to be run by hand.\n"
                      "\n"
                      "Usage: TessivaneHost " +
                      PluginScan::workerFlag +
                      "<pipe>\n"
                      "       TessivaneHost --help\n";
    std::fputs (text.toRawUTF8(), stream);
    std::fflush (stream);
}

juce::String processArchitecture()
{
    utsname system{};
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
        if (arguments == "--help" || arguments == "-h")
        {
            printUsage (stdout);
            return end (0);
        }
        if (!arguments.startsWith (PluginScan::workerFlag))
        {
            printUsage (stderr);
            return fail();
        }

        auto started = std::make_unique<PluginScanWorker>();
        const auto pipePath =
            arguments.substring (PluginScan::workerFlag.length()).upToFirstOccurrenceOf (" ", false, false);
        if (pipePath.isEmpty() || !PluginScan::isPrivatePipe (pipePath))
            return fail();
        // Before the worker starts its threads, which may read the environment.
        PluginScan::useScratchFolderBeside (pipePath);
        if (!started->connectToPipe (pipePath, PluginScan::pipeTimeoutMs))
            return fail();

        started->startErrorCapture();
        PluginScan::installFatalSignalHandlers (started->originalErrorOutput(), started->fatalLineOutput());
        started->addStandardFormats();

        AppStorage::appendDiagnosticLog ("Scan worker started: version=" + getApplicationVersion() +
                                         ", OS=" + juce::SystemStats::getOperatingSystemName() +
                                         ", process architecture=" + processArchitecture());
        if (!started->sendHello())
            return fail();
        worker = std::move (started);
    }

    void shutdown() override { worker.reset(); }

    void systemRequestedQuit() override { quit(); }
    void anotherInstanceStarted (const juce::String&) override {}

private:
    void fail() { end (1); }

    void end (int status)
    {
        worker.reset();
        setApplicationReturnValue (status);
        juce::MessageManager::callAsync ([] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
    }

    std::unique_ptr<PluginScanWorker> worker;
};

START_JUCE_APPLICATION (TessivaneHostApplication)
