/*
 * Listens on a loopback port and answers connections one at a time on a background thread. Each
 * connection's request is read up to its blank line and its first line is stored under a lock; the
 * reply then comes from the fixed body or the folder, or is withheld. The test's thread reads the
 * stored line and the atomic count while the server runs.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace tessivane::test
{
// A tiny HTTP server on 127.0.0.1 that answers every request with one canned reply, or stays silent
// after reading the request (to test time-outs), or serves the files of a folder by name (the last
// part of the request's path; 404 for a file it does not hold). Nothing else is ever contacted.
class NewsServer : private juce::Thread
{
public:
    explicit NewsServer (juce::String replyBody, bool silent = false)
        : juce::Thread ("News test server")
        , body (std::move (replyBody))
        , stall (silent)
    {
        // Port 0 lets the system pick a free port, which `endpoint` reads back. Listening before
        // the thread starts means `run` finds an open listener.
        listener.createListener (0, "127.0.0.1");
        startThread();
    }

    explicit NewsServer (const juce::File& feedFolder)
        : juce::Thread ("News test server")
        , stall (false)
        , folder (feedFolder)
    {
        listener.createListener (0, "127.0.0.1");
        startThread();
    }

    ~NewsServer() override
    {
        // The order matters: the exit flag ends the read and stall loops, and closing the listener
        // wakes a thread blocked waiting for a connection, so the join need not run to its time
        // limit.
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
            // Counted on connection, before the request is read, so the count can rise before
            // `lastRequestLine` changes.
            ++requestCount;
            juce::MemoryOutputStream request;
            char c;
            // Two seconds without a byte ends the read, and whatever arrived is still answered.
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
            auto status = juce::String ("200 OK");
            auto content = body;
            if (folder != juce::File())
            {
                // "GET /pn/feed.xml HTTP/1.1" gives "/pn/feed.xml", then the file name "feed.xml".
                const auto path =
                    requestLine.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);
                const auto file = folder.getChildFile (path.fromLastOccurrenceOf ("/", false, false));
                content = file.existsAsFile() ? file.loadFileAsString() : juce::String();
                if (!file.existsAsFile())
                    status = "404 Not Found";
            }
            // The length is in UTF-8 bytes, not characters: "é" counts as 2.
            const auto reply = "HTTP/1.1 " + status + "\r\nContent-Type: text/xml\r\nContent-Length: " +
                               juce::String ((int)content.getNumBytesAsUTF8()) + "\r\nConnection: close\r\n\r\n" +
                               content;
            client->write (reply.toRawUTF8(), (int)reply.getNumBytesAsUTF8());
            client->close();
        }
    }

    juce::StreamingSocket listener;
    const juce::String body;
    const bool stall;
    const juce::File folder;
    juce::CriticalSection lock;
    juce::String requestLine;
    std::atomic<int> requestCount{0};
};
} // namespace tessivane::test
