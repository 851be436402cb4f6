// A request to the scan worker from arbitrary bytes, on the worker's side: the request is checked and
// read as the worker reads it, then what the worker does with a request's text before it loads
// anything runs on it: a folder discovery with a stand-in format (which lists no files of its own),
// and the check that a probed file lies inside the scan folders. Checks: text that is not UTF-8 is
// refused and nothing of it is read; every string read is clean UTF-8; the discovery reply is XML the
// client reads, within its bound.

#include "FuzzSupport.h"
#include "base/Utf8Text.h"
#include "hosting/DiagnosticLog.h"
#include "hosting/PluginScanClient.h"
#include "hosting/PluginScanCoordinator.h"
#include "hosting/PluginScanProtocol.h"
#include "hosting/ScanFolders.h"
#include "scanworker/FolderDiscovery.h"

#include <cstdint>

namespace
{
using tessivane::fuzz::check;

// Finds nothing, touches no file: only the request's own text is worked on.
class StandInFormat : public juce::AudioPluginFormat
{
public:
    juce::String getName() const override { return "StandIn"; }
    bool fileMightContainThisPluginType (const juce::String&) override { return false; }
    juce::String getNameOfPluginFromIdentifier (const juce::String& id) override { return id; }
    bool pluginNeedsRescanning (const juce::PluginDescription&) override { return false; }
    bool doesPluginStillExist (const juce::PluginDescription&) override { return false; }
    bool canScanForPlugins() const override { return true; }
    bool isTrivialToScan() const override { return true; }
    juce::StringArray searchPathsForPlugins (const juce::FileSearchPath&, bool, bool) override { return {}; }
    juce::FileSearchPath getDefaultLocationsToSearch() override { return {}; }
    void findAllTypesForFile (juce::OwnedArray<juce::PluginDescription>&, const juce::String&) override {}
    bool requiresUnblockedMessageThreadDuringCreation (const juce::PluginDescription&) const override { return false; }

private:
    void createPluginInstance (const juce::PluginDescription&, double, int, PluginCreationCallback callback) override
    {
        callback (nullptr, "stand-in");
    }
};

bool isClean (const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    return tessivane::isCleanUtf8 ({bytes, std::strlen (bytes)});
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto home = tessivane::fuzz::usePrivateHome ("worker-request");
    // The worker runs with a message manager, and plug-in formats listen for messages.
    static const juce::ScopedJuceInitialiser_GUI framework;
    const tessivane::fuzz::ReadingAnInput reading;
    const juce::MemoryBlock body (data, size);
    const auto request = PluginScan::readRequest (body);
    if (request.kind == PluginScan::Request::Kind::notText)
    {
        check (!PluginScan::isCleanRequest (body), "clean text was refused");
        check (request.formatName.isEmpty() && request.fileOrIdentifier.isEmpty() && request.folders.isEmpty(),
               "something of a refused request was read");
        return 0;
    }
    for (const auto* text : {&request.formatName, &request.fileOrIdentifier, &request.folders})
        check (isClean (*text), "a request string is not clean UTF-8");

    juce::OwnedArray<juce::AudioPluginFormat> formats;
    formats.add (new StandInFormat());
    AppStorage::getLogFile().deleteFile();
    const auto reply = PluginScan::discoverCandidates (
        formats, request.kind == PluginScan::Request::Kind::discovery ? request.formatName : juce::String ("StandIn"),
        request.folders);
    const auto utf8 = reply.toStdString();
    check (utf8.size() <= PluginScan::maxReplyBytes, "a discovery reply over the client's bound");
    const auto parsed = PluginScan::parseReply (utf8.data(), utf8.size());
    check (parsed != nullptr, "the client cannot read a discovery reply");
    check (PluginScan::readDiscoveryReply (parsed.get()).candidates.isEmpty(), "the stand-in found candidates");

    if (request.kind == PluginScan::Request::Kind::probe)
    {
        StandInFormat format;
        PluginScan::liesInside (request.fileOrIdentifier, PluginScan::combinedSearchPath (format, request.folders));
    }
    return 0;
}
