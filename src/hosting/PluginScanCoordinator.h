#pragma once

#include "hosting/ScanConnection.h"
#include "hosting/ScanWorkerProcess.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace PluginScan
{
// A reply's bytes as a client reads them. Replies are outside input: they come through the same door
// as files, within the reply bounds (PluginScanProtocol.h). Null when refused.
std::unique_ptr<juce::XmlElement> parseReply (const void* data, std::size_t size);
} // namespace PluginScan

// The client end of one scan worker process: starts the worker, waits for its hello, keeps the pipe
// alive with a heartbeat every second and hands each reply to the thread that asked. One object per
// worker process; a new object means a new worker.
class PluginScanCoordinator : public PluginScan::Connection, private juce::Thread
{
public:
    // Starts and connects the worker at this full path; read `ready` afterwards. A coordinator that
    // is not ready is only destroyed.
    explicit PluginScanCoordinator (const juce::String& workerExecutable);
    // Stops the heartbeat, kills a worker that still runs, then closes the pipe.
    ~PluginScanCoordinator() override;

    struct Response
    {
        enum Status : int
        {
            pending = 0,
            received = 1,
            workerGone = 2,
        };
        int status = pending;
        // Set only with `received`; null when the reply was too large or not XML.
        std::unique_ptr<juce::XmlElement> xml;
    };

    // One wait step of at most 50 ms. A lost connection or an ended worker takes precedence over a
    // reply that arrived in the same step.
    Response waitForResponse();

    // Sends one request under sendLock; false when it did not go out.
    bool sendRequest (const juce::MemoryBlock& body);

    // The worker's process id (0 when none started), for diagnostics and tests.
    pid_t workerProcessId() const noexcept { return worker.processId(); }

    bool ready = false;

private:
    void connectionMade() override {}
    void connectionLost() override;
    void messageReceived (const juce::MemoryBlock& body) override;
    void run() override;

    bool launch (const juce::String& workerExecutable);
    bool workerEnded();

    std::mutex stateLock;
    std::condition_variable stateChanged;
    PluginScan::ScanWorkerProcess worker;
    std::unique_ptr<juce::XmlElement> pendingReply;
    bool helloReceived = false;
    bool replyReady = false;
    bool lost = false;
};
