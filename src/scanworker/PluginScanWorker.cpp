#include "scanworker/PluginScanWorker.h"

#include "hosting/DiagnosticLog.h"
#include "scanworker/FolderDiscovery.h"

#include <cstdlib>

PluginScanWorker::PluginScanWorker() : PluginScan::Connection (PluginScan::maxRequestBytes) {}

PluginScanWorker::~PluginScanWorker()
{
    aliveToken.reset();
    disconnect (4000);
    cancelPendingUpdate();
}

void PluginScanWorker::addStandardFormats()
{
    formats.add (new juce::LV2PluginFormat());
    formats.add (new juce::VST3PluginFormat());
}

void PluginScanWorker::startErrorCapture() { stderrCapture = std::make_unique<WorkerDiagnostics::StderrCapture>(); }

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

void PluginScanWorker::connectionLost() { std::_Exit (0); }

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
    if (handlingRequests || instanceProbePending)
        return;

    struct Handling
    {
        bool& flag;
        explicit Handling (bool& f) : flag (f) { flag = true; }
        ~Handling() { flag = false; }
    } handling (handlingRequests);

    for (;;)
    {
        juce::MemoryBlock body;
        {
            const std::lock_guard<std::mutex> guard (requestQueueLock);
            if (pendingRequests.empty())
                return;
            body = std::move (pendingRequests.front());
            pendingRequests.pop_front();
        }

        PluginScan::RequestReader reader (body);
        const auto first = reader.next();
        const auto second = reader.next();
        const auto third = reader.next();
        if (first == PluginScan::discoveryRequest)
        {
            sendReply (PluginScan::discoverCandidates (formats, second, third));
            continue;
        }

        probe (first, second, third);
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
