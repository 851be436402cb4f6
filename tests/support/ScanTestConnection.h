/*
 * Queues the bodies a scan connection receives and notes its loss, so that a test can wait for
 * either. The connection's callbacks fill the queue and set the flag under one mutex and wake the
 * waiting calls; sending uses a mutex of its own.
 */
#pragma once

#include "hosting/ScanConnection.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace tessivane::test
{
// A scan connection end that records what arrives, for tests of the protocol and of the worker.
class RecordingConnection : public PluginScan::Connection
{
public:
    explicit RecordingConnection (std::uint32_t maxBody = PluginScan::maxReplyBytes)
        : Connection (maxBody)
    {
    }
    // Disconnects while the mutex, the queue and the overrides still exist; in the base destructor
    // they are already gone.
    ~RecordingConnection() override { disconnect(); }

    // The next body other than a heartbeat echo, or nullopt after the wait or a lost connection.
    std::optional<juce::MemoryBlock> nextMessage (int waitMs, bool skipHeartbeats = true)
    {
        std::unique_lock<std::mutex> guard (lock);
        // Fixed once, so skipped heartbeats do not extend the wait: with 500 ms, one arriving
        // after 300 leaves 200.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (waitMs);
        for (;;)
        {
            while (!received.empty())
            {
                auto body = std::move (received.front());
                received.pop_front();
                if (!(skipHeartbeats && body == PluginScan::heartbeat))
                    return body;
                // Reached when a heartbeat is dropped. A queue of heartbeat, A returns A and adds
                // one here.
                ++heartbeatsSkipped;
            }
            // The queue is emptied before loss or timeout counts, so bodies that arrived before a
            // loss are still returned.
            if (lost || changed.wait_until (guard, deadline) == std::cv_status::timeout)
                if (received.empty())
                    return std::nullopt;
        }
    }

    bool waitForLoss (int waitMs)
    {
        std::unique_lock<std::mutex> guard (lock);
        // The predicate makes an earlier loss return true at once and ignores wake-ups caused by
        // messages.
        return changed.wait_for (guard, std::chrono::milliseconds (waitMs), [this] { return lost; });
    }

    bool send (const juce::MemoryBlock& body)
    {
        // Lets one send run at a time without holding up the receiving side.
        const std::lock_guard<std::mutex> guard (sendLock);
        return sendMessage (body);
    }

    int heartbeatsSkipped = 0;

protected:
    void connectionMade() override {}
    void connectionLost() override
    {
        const std::lock_guard<std::mutex> guard (lock);
        lost = true;
        // notify_all, because nextMessage() and waitForLoss() wait on the same condition for
        // different things.
        changed.notify_all();
    }
    void messageReceived (const juce::MemoryBlock& body) override
    {
        const std::lock_guard<std::mutex> guard (lock);
        received.push_back (body);
        changed.notify_all();
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    std::deque<juce::MemoryBlock> received;
    bool lost = false;
};
} // namespace tessivane::test
