#pragma once

#include "hosting/ScanConnection.h"
#include "scanworker/StderrCapture.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <deque>
#include <memory>
#include <mutex>

// The worker's end of the scan connection. The pipe reader echoes heartbeats at once and queues
// every other body; the message thread takes the requests one at a time, in order, and answers each
// with exactly one reply: a probe (which plug-in types one file or identifier holds) or a folder
// discovery (which candidates one format finds). A lost connection ends the process at once.
class PluginScanWorker : private PluginScan::Connection, private juce::AsyncUpdater
{
public:
    PluginScanWorker();
    ~PluginScanWorker() override;

    using PluginScan::Connection::connectToPipe;

    // The formats the worker probes with, in order: "LV2" (probed by creating an instance, since
    // reading its description only would leave the plug-in's code untried), then "VST3".
    void addStandardFormats();
    void startErrorCapture();
    int originalErrorOutput() const noexcept;
    // The capture's pipe for the fatal-signal line, or -1.
    int fatalLineOutput() const noexcept;
    bool sendHello();

private:
    void connectionMade() override {}
    void connectionLost() override;
    void messageReceived (const juce::MemoryBlock& body) override;
    void handleAsyncUpdate() override;

    void probe (const juce::String& formatName, const juce::String& file, const juce::String& additionalFolders);
    void probeByInstance (juce::AudioPluginFormat& format, const juce::String& identifier);
    void replyToProbe (const juce::String& formatName, const juce::String& file,
                       const juce::OwnedArray<juce::PluginDescription>& results);
    void sendReply (const juce::String& text);
    void refuseRequest (const PluginScan::Request& request, size_t bytes);

    std::mutex requestQueueLock;
    std::deque<juce::MemoryBlock> pendingRequests;
    bool handlingRequests = false;
    bool instanceProbePending = false;
    std::shared_ptr<int> aliveToken = std::make_shared<int> (0);
    juce::OwnedArray<juce::AudioPluginFormat> formats;
    std::unique_ptr<WorkerDiagnostics::StderrCapture> stderrCapture;
};
