#pragma once

#include "hosting/PluginScanProtocol.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace PluginScan
{
// One end of the scan connection: a pair of FIFOs ("<path>_in", "<path>_out") in a private folder,
// carrying framed messages (magic, body length, body). A reader thread of its own delivers each body
// to messageReceived, off the message thread. A header with another magic, a body longer than this
// end accepts, a short body, a failed read or silence for the read time-out report connectionLost.
// Every send holds sendLock, so messages from several threads never interleave on the pipe.
//
// The reader calls into the derived class, so it must never outlive it: derived classes call
// disconnect in their own destructors, and disconnect always joins the reader (a message already
// being handled is finished first; none is started once the disconnection began).
class Connection
{
public:
    // maxBodyBytes: the largest body this end reads; a longer one ends the connection unread.
    explicit Connection (std::uint32_t maxBodyBytes);
    virtual ~Connection();

    // The creating end (the client): makes both FIFOs with mode 0600 at pipePath, which must be an
    // absolute path in a private folder (makePrivatePipeFolder), and starts reading.
    [[nodiscard]] bool createPipe (const juce::String& pipePath, int readTimeoutMs);

    // The creating end in a folder of its own (makePrivatePipeFolder), which it deletes with
    // everything in it (the worker's scratch files among them) when it disconnects.
    [[nodiscard]] bool createPrivatePipe (int readTimeoutMs);

    // The path of the pipe this end made or opened: the worker's command line names it.
    const juce::String& getPipePath() const noexcept { return pipePath; }

    // The worker's end: opens the FIFOs that the client made. Refuses a relative path, a path with a
    // space, and FIFOs or a folder that others could reach (see isPrivatePipe). Waits at most 200 ms.
    bool connectToPipe (const juce::String& pipePath, int readTimeoutMs);

    // Stops the reader, waits until its thread has ended, and closes the pipe without a lost report.
    // A read in progress ends within a few tens of milliseconds; a message being handled is finished.
    void disconnect();

    // Sends one message; callers hold sendLock.
    bool sendMessage (const juce::MemoryBlock& body);

    std::mutex sendLock;

protected:
    virtual void connectionMade() = 0;
    virtual void connectionLost() = 0;
    virtual void messageReceived (const juce::MemoryBlock& body) = 0;

private:
    class Reader;
    bool start (std::unique_ptr<juce::NamedPipe> opened, int readTimeoutMs);
    void readLoop();

    const std::uint32_t maxBodyBytes;
    int readTimeoutMs = pipeTimeoutMs;
    std::unique_ptr<juce::NamedPipe> pipe;
    juce::String pipePath;
    juce::File ownedFolder;
    std::unique_ptr<Reader> reader;
    std::atomic<bool> stopping{false};
};

// Makes a fresh folder for one worker's FIFOs, mode 0700, under $XDG_RUNTIME_DIR when that is an
// absolute path to a folder, else under the system's temporary folder. Empty when it fails.
juce::File makePrivatePipeFolder();

// A fresh pipe path in a private folder: the folder's child "TessivaneScan" + a random UUID.
juce::String makePipePath (const juce::File& privateFolder);

// True when the path is absolute, holds no white space, its folder is a real folder of this user
// that nobody else may enter (no group or other permissions), and both FIFOs are FIFOs of this user
// with no group or other permissions.
bool isPrivatePipe (const juce::String& pipePath);
} // namespace PluginScan
