/*
 * Connects a plug-in scanner to a BrowserState through callbacks that read the state whenever they
 * run, so changes made during a scan count.
 */
#include "hosting/BrowserScanner.h"

#include "hosting/DiagnosticLog.h"
#include "hosting/ScanFolders.h"

namespace tessivane
{
OutOfProcessPluginScanner& installOutOfProcessScanner (BrowserState& state)
{
    auto scanner = std::make_unique<OutOfProcessPluginScanner>();
    scanner->shouldAbort = [&state]
    {
        if (state.abortRequested)
            return true;
        // Reading and clearing in one atomic step makes one press end one probe.
        if (state.skipCurrentRequested.exchange (false))
        {
            state.skipHappened = true;
            return true;
        }
        return false;
    };
    scanner->getTimeoutMs = [&state] { return state.probeTimeoutMs.load(); };
    scanner->log = [] (const juce::String& line) { AppStorage::appendDiagnosticLog (line); };
    scanner->getAdditionalFolders = [&state] { return PluginScan::searchPathText (state.additionalFolders); };
    // Taken before the move below, which leaves `scanner` empty.
    auto& installed = *scanner;
    state.knownList.setCustomScanner (std::move (scanner));
    return installed;
}
} // namespace tessivane
