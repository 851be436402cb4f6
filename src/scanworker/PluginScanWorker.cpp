/*
 * Carries requests from the pipe's reader thread to the message thread and sends the replies back.
 * messageReceived fills pendingRequests under requestQueueLock; handleAsyncUpdate empties it,
 * answering refusals and discoveries itself and handing probes to probe. When a probe goes on in
 * probeByInstance, instanceProbePending stops the queue until its reply is out. sendLock guards
 * each send, because heartbeats and replies leave from different threads.
 */
#include "scanworker/PluginScanWorker.h"

#include "hosting/DiagnosticLog.h"
#include "scanworker/FolderDiscovery.h"

#include <cstdlib>

PluginScanWorker::PluginScanWorker()
    : PluginScan::Connection (PluginScan::maxRequestBytes)
{
}

PluginScanWorker::~PluginScanWorker()
{
    // The token goes first, so instance probes still under way find it expired. disconnect comes
    // before cancelPendingUpdate, since a body arriving after the cancel would trigger the update
    // again.
    aliveToken.reset();
    disconnect();
    cancelPendingUpdate();
}

void PluginScanWorker::addStandardFormats()
{
    formats.add (new juce::LV2PluginFormat());
    formats.add (new juce::VST3PluginFormat());
}

void PluginScanWorker::startErrorCapture()
{
    stderrCapture = std::make_unique<WorkerDiagnostics::StderrCapture>();
}

int PluginScanWorker::originalErrorOutput() const noexcept
{
    return stderrCapture != nullptr ? stderrCapture->originalErrorOutput() : -1;
}

int PluginScanWorker::fatalLineOutput() const noexcept
{
    return stderrCapture != nullptr ? stderrCapture->fatalLineOutput() : -1;
}

bool PluginScanWorker::sendHello()
{
    const std::lock_guard<std::mutex> guard (sendLock);
    return sendMessage (PluginScan::hello);
}

void PluginScanWorker::connectionLost()
{
    // Skips static destructors and exit handlers, so code of loaded plug-ins cannot hold up the
    // end there.
    std::_Exit (0);
}

void PluginScanWorker::messageReceived (const juce::MemoryBlock& body)
{
    if (body == PluginScan::heartbeat)
    {
        bool sent = false;
        {
            const std::lock_guard<std::mutex> guard (sendLock);
            sent = sendMessage (PluginScan::heartbeat);
        }
        if (!sent)
            connectionLost();
        return;
    }
    {
        const std::lock_guard<std::mutex> guard (requestQueueLock);
        pendingRequests.push_back (body);
    }
    triggerAsyncUpdate();
}

void PluginScanWorker::handleAsyncUpdate()
{
    // A plug-in that runs the message loop during a probe can bring this call in again; the
    // request stays queued for the outer loop or for the trigger after an instance probe.
    if (handlingRequests || instanceProbePending)
        return;

    struct Handling
    {
        bool& flag;
        explicit Handling (bool& f)
            : flag (f)
        {
            flag = true;
        }
        ~Handling() { flag = false; }
    } handling (handlingRequests);

    // Triggers that come close together may give one callback, so the loop runs until the queue is
    // empty.
    for (;;)
    {
        juce::MemoryBlock body;
        {
            // Held only while a body is taken: messageReceived needs this lock, and a long probe
            // under it would hold up the heartbeats too.
            const std::lock_guard<std::mutex> guard (requestQueueLock);
            if (pendingRequests.empty())
                return;
            body = std::move (pendingRequests.front());
            pendingRequests.pop_front();
        }

        const auto request = PluginScan::readRequest (body);
        // Text that is no request is refused, a discovery is answered at once, a probe runs below.
        switch (request.kind)
        {
            case PluginScan::Request::Kind::notText:
                refuseRequest (request, body.getSize());
                continue;
            case PluginScan::Request::Kind::discovery:
                sendReply (PluginScan::discoverCandidates (formats, request.formatName, request.folders));
                continue;
            case PluginScan::Request::Kind::probe:
                break;
        }

        probe (request.formatName, request.fileOrIdentifier, request.folders);
        if (instanceProbePending)
            return;
    }
}

void PluginScanWorker::sendReply (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    const std::lock_guard<std::mutex> guard (sendLock);
    sendMessage (juce::MemoryBlock (utf8.data(), utf8.size()));
}

void PluginScanWorker::refuseRequest (const PluginScan::Request& request, size_t bytes)
{
    // Nothing of the request is acted on; the reply has the root element its asker reads, with the reason.
    AppStorage::appendDiagnosticLog ("Scan worker refused a request: " + juce::String (PluginScan::requestNotText) +
                                     " bytes=" + juce::String ((juce::int64)bytes));
    juce::XmlElement reply (request.discoveryAsked ? "DISCOVERY" : "LIST");
    reply.setAttribute ("error", PluginScan::requestNotText);
    sendReply (reply.toString());
}
