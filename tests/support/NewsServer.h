#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace tessivane::test
{
// A tiny HTTP server on 127.0.0.1 that answers every request with one canned reply, or stays silent
// after reading the request (to test time-outs). Nothing else is ever contacted.
class NewsServer : private juce::Thread
{
public:
    explicit NewsServer (juce::String replyBody, bool silent = false)
        : juce::Thread ("News test server")
        , body (std::move (replyBody))
        , stall (silent)
    {
        listener.createListener (0, "127.0.0.1");
        startThread();
    }

    ~NewsServer() override
    {
        signalThreadShouldExit();
        listener.close();
        stopThread (5000);
    }

    // The news endpoint this server answers for.
    juce::String endpoint() const { return "http://127.0.0.1:" + juce::String (listener.getBoundPort()) + "/pn/"; }
    juce::String lastRequestLine() const
    {
        const juce::ScopedLock sl (lock);
        return requestLine;
    }
    int requests() const { return requestCount; }

private:
    void run() override
    {
        while (!threadShouldExit())
        {
            std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());
            if (client == nullptr)
                return;
            ++requestCount;
            juce::MemoryOutputStream request;
            char c;
            while (!threadShouldExit() && client->waitUntilReady (true, 2000) == 1 && client->read (&c, 1, false) == 1)
            {
                request.writeByte (c);
                if (request.toString().endsWith ("\r\n\r\n"))
                    break;
            }
            {
                const juce::ScopedLock sl (lock);
                requestLine = request.toString().upToFirstOccurrenceOf ("\r\n", false, false);
            }
            if (stall)
            {
                while (!threadShouldExit() && client->isConnected())
                    juce::Thread::sleep (10);
                continue;
            }
            const auto reply = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                               juce::String ((int)body.getNumBytesAsUTF8()) + "\r\nConnection: close\r\n\r\n" + body;
            client->write (reply.toRawUTF8(), (int)reply.getNumBytesAsUTF8());
            client->close();
        }
    }

    juce::StreamingSocket listener;
    const juce::String body;
    const bool stall;
    juce::CriticalSection lock;
    juce::String requestLine;
    std::atomic<int> requestCount{0};
};
} // namespace tessivane::test
