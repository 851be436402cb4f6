/*
 * Runs the client end of a worker process over a private pipe. The constructor starts the worker
 * and waits for its hello; after that a caller sends a request and calls waitForResponse until it
 * gets something other than pending. Incoming messages and the heartbeat run on other threads, so
 * stateLock guards the flags and the pending reply, and sendLock keeps outgoing messages whole.
 */
#include "hosting/PluginScanCoordinator.h"

#include "base/UntrustedXmlText.h"
#include "hosting/DiagnosticLog.h"

#include <chrono>

namespace
{
constexpr auto helloWait = std::chrono::seconds (3);
constexpr auto waitStep = std::chrono::milliseconds (50);
constexpr int heartbeatIntervalMs = 1000;
} // namespace

namespace PluginScan
{
std::unique_ptr<juce::XmlElement> parseReply (const void* data, std::size_t size)
{
    return tessivane::parseXmlWithin (data, size,
                                      {maxReplyBytes, maxReplyElements, maxReplyAttributes, maxReplyAttributeNames})
        .element;
}
} // namespace PluginScan

// Bodies one byte over the parsing bound are still read, so that they arrive as a reply without XML;
// anything longer ends the connection before it is allocated.
PluginScanCoordinator::PluginScanCoordinator (const juce::String& workerExecutable)
    : PluginScan::Connection (PluginScan::maxReplyBytes + 1)
    , juce::Thread ("Tessivane scan heartbeat")
{
    // Blocks for about three seconds at most. A failed launch may leave a started process behind,
    // which the destructor ends.
    ready = launch (workerExecutable);
    if (!ready)
        AppStorage::appendDiagnosticLog ("Probe worker launch failed");
}

bool PluginScanCoordinator::launch (const juce::String& workerExecutable)
{
    // A missing path or a folder (a bundle instead of the program inside it) is never started.
    if (!juce::File::isAbsolutePath (workerExecutable) || !juce::File (workerExecutable).existsAsFile())
        return false;
    // The pipe has to exist first, because its path goes on the worker's command line.
    if (!createPrivatePipe (PluginScan::pipeTimeoutMs))
        return false;
    if (!worker.start ({workerExecutable, PluginScan::workerFlag + getPipePath()}))
        return false;

    std::unique_lock<std::mutex> guard (stateLock);
    const auto start = std::chrono::steady_clock::now();
    while (!helloReceived)
    {
        // A worker that dies before it connects may never report a lost connection, so the process
        // is polled as well.
        if (lost || worker.processId() <= 0 || !worker.isRunning())
            break;
        if (std::chrono::steady_clock::now() - start >= helloWait)
            break;
        // Releases stateLock while waiting, so the hello can be recorded. An early wake-up is
        // harmless, as the loop tests everything again.
        stateChanged.wait_until (guard, std::chrono::steady_clock::now() + waitStep);
    }
    // The connection can be lost right after the hello, so both are tested.
    if (!helloReceived || lost)
        return false;
    return startThread();
}

PluginScanCoordinator::~PluginScanCoordinator()
{
    signalThreadShouldExit();
    // Wakes the heartbeat from its one-second pause.
    notify();
    // Waits without a limit: given a timeout, JUCE would kill the thread by force, perhaps while
    // it holds sendLock.
    stopThread (-1);

    if (worker.kill())
        worker.waitForProcessToFinish (1000);
    // Left to the base class's destructor, this would come after the lock and the reply that the
    // callbacks use were destroyed.
    disconnect();
    pendingReply.reset();
}

bool PluginScanCoordinator::sendRequest (const juce::MemoryBlock& body)
{
    const std::lock_guard<std::mutex> guard (sendLock);
    return sendMessage (body);
}

bool PluginScanCoordinator::workerEnded()
{
    return worker.processId() <= 0 || !worker.isRunning();
}

PluginScanCoordinator::Response PluginScanCoordinator::waitForResponse()
{
    std::unique_lock<std::mutex> guard (stateLock);
    stateChanged.wait_until (guard, std::chrono::steady_clock::now() + waitStep, [this] { return replyReady || lost; });

    Response response;
    if (lost || workerEnded())
    {
        response.status = Response::workerGone;
        return response;
    }
    if (replyReady)
    {
        // Cleared so that a reply is handed out once. The flag is separate from the pointer
        // because an unreadable reply arrives as null.
        replyReady = false;
        response.status = Response::received;
        response.xml = std::move (pendingReply);
    }
    return response;
}

void PluginScanCoordinator::connectionLost()
{
    const std::lock_guard<std::mutex> guard (stateLock);
    // Never reset: a coordinator that lost its worker stays unusable. Both the connection and the
    // heartbeat may come here.
    lost = true;
    stateChanged.notify_one();
}

void PluginScanCoordinator::messageReceived (const juce::MemoryBlock& body)
{
    // Returns before taking the lock, so heartbeats do not wake the waiting thread.
    if (body == PluginScan::heartbeat)
        return;

    std::unique_ptr<juce::XmlElement> parsed;
    const bool isHello = body == PluginScan::hello;
    // Parsed outside the lock, so a large reply never holds up the requesting thread's wait.
    if (!isHello)
        parsed = PluginScan::parseReply (body.getData(), body.getSize());

    const std::lock_guard<std::mutex> guard (stateLock);
    if (isHello)
        helloReceived = true;
    else
    {
        // There is room for one reply, and a newer one replaces it, so a caller should have one
        // request open at a time.
        pendingReply = std::move (parsed);
        replyReady = true;
    }
    stateChanged.notify_one();
}

void PluginScanCoordinator::run()
{
    while (!threadShouldExit())
    {
        bool sent = false;
        {
            // Released before connectionLost is called, so sendLock and stateLock are never held
            // together here.
            const std::lock_guard<std::mutex> guard (sendLock);
            sent = sendMessage (PluginScan::heartbeat);
        }
        if (!sent)
        {
            connectionLost();
            return;
        }
        wait (heartbeatIntervalMs);
    }
}
