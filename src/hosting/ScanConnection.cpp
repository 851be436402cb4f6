/*
 * Carries framed messages over a pair of FIFOs. createPipe and connectToPipe open the two ends and
 * meet in start, which launches the thread that runs readLoop; disconnect takes everything down
 * again and is also the first step of every opening call. The stopping flag, shared with the
 * reader thread, separates a wanted end from a lost connection. The free functions at the end make
 * and check the private folder and the path.
 */
#include "hosting/ScanConnection.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace PluginScan
{
namespace
{
constexpr int connectWaitMs = 200;
constexpr int readChunkBytes = 65536;

// lstat does not follow symbolic links, so a link fails the kind test even when its target would
// pass. Mode 0700 is accepted, 0750 is not.
bool isPrivateOwned (const juce::String& path, bool wantFolder)
{
    struct stat info
    {
    };
    if (::lstat (path.toRawUTF8(), &info) != 0)
        return false;
    const bool rightKind = wantFolder ? S_ISDIR (info.st_mode) : S_ISFIFO (info.st_mode);
    return rightKind && info.st_uid == ::getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The bytes 63 53 73 54 give 0x54735363. Each byte is widened to unsigned before the shift, since
// a high last byte shifted as int would reach the sign bit.
std::uint32_t readLittleEndian (const unsigned char* bytes)
{
    return (std::uint32_t)bytes[0] | ((std::uint32_t)bytes[1] << 8) | ((std::uint32_t)bytes[2] << 16) |
           ((std::uint32_t)bytes[3] << 24);
}
} // namespace

class Connection::Reader : public juce::Thread
{
public:
    explicit Reader (Connection& owner)
        : juce::Thread ("Tessivane scan pipe")
        , owner (owner)
    {
    }
    void run() override { owner.readLoop(); }

private:
    Connection& owner;
};

Connection::Connection (std::uint32_t maxBody)
    : maxBodyBytes (maxBody)
{
}

Connection::~Connection()
{
    // Derived classes disconnect in their own destructors; this only covers a missed call.
    disconnect();
}

bool Connection::createPrivatePipe (int timeoutMs)
{
    disconnect();
    const auto folder = makePrivatePipeFolder();
    if (folder == juce::File())
        return false;
    if (!createPipe (makePipePath (folder), timeoutMs))
    {
        // ownedFolder is not set yet, so disconnect would not remove this folder.
        folder.deleteRecursively();
        return false;
    }
    // Set only after createPipe, which begins with disconnect: an earlier assignment would have
    // the new folder deleted before its FIFOs exist.
    ownedFolder = folder;
    return true;
}

bool Connection::createPipe (const juce::String& path, int timeoutMs)
{
    disconnect();
    if (!juce::File::isAbsolutePath (path) || path.containsAnyOf (" \t\n\r"))
        return false;
    for (const auto* suffix : {"_in", "_out"})
    {
        const auto name = path + suffix;
        // mkfifo fails when the name already exists, so an existing file or FIFO is never taken
        // over.
        if (::mkfifo (name.toRawUTF8(), S_IRUSR | S_IWUSR) != 0)
            return false;
        // mkfifo honours the umask; the mode must not depend on it.
        ::chmod (name.toRawUTF8(), S_IRUSR | S_IWUSR);
    }
    auto opened = std::make_unique<juce::NamedPipe>();
    // The FIFOs exist already; the pipe takes them over and removes them when it closes.
    if (!opened->createNewPipe (path, false))
        return false;
    pipePath = path;
    return start (std::move (opened), timeoutMs);
}

bool Connection::connectToPipe (const juce::String& path, int timeoutMs)
{
    disconnect();
    // Checked before the pipe is opened, so nothing is read from or written to a pipe that fails
    // the test.
    if (!isPrivatePipe (path))
        return false;
    auto opened = std::make_unique<juce::NamedPipe>();
    if (!opened->openExisting (path))
        return false;
    pipePath = path;
    return start (std::move (opened), timeoutMs);
}

// The pipe, the time-out and the cleared flag must be in place before the thread starts, because
// readLoop uses them at once. connectionMade runs on the caller's thread before the reader exists,
// so no message can arrive ahead of it.
bool Connection::start (std::unique_ptr<juce::NamedPipe> opened, int timeoutMs)
{
    pipe = std::move (opened);
    readTimeoutMs = timeoutMs;
    stopping = false;
    connectionMade();
    reader = std::make_unique<Reader> (*this);
    if (!reader->startThread())
    {
        reader.reset();
        pipe.reset();
        return false;
    }
    return true;
}

// Must not be called from messageReceived or connectionLost on the reader thread, which would then
// wait for its own end. With nothing open it has nothing to wait for.
void Connection::disconnect()
{
    // Set before the pipe closes, so the read that fails as a result is not reported as a lost
    // connection.
    stopping = true;
    if (reader != nullptr)
    {
        reader->signalThreadShouldExit();
        // Closing wakes a read that waits for bytes; the reader then sees the closed pipe.
        if (pipe != nullptr)
            pipe->close();
        // Never a time-out: the framework would kill the thread by force and leave it running on
        // inside messageReceived, on this object, after it is gone.
        reader->waitForThreadToExit (-1);
        reader.reset();
    }
    // Released only after the reader has ended, since readLoop uses this pointer without a lock.
    pipe.reset();
    pipePath = {};
    if (ownedFolder != juce::File())
        ownedFolder.deleteRecursively();
    ownedFolder = juce::File();
}

bool Connection::sendMessage (const juce::MemoryBlock& body)
{
    // The header's length field has 32 bits, so a larger body could not be described.
    if (pipe == nullptr || body.getSize() > 0xffffffffu)
        return false;
    juce::MemoryOutputStream message ((size_t)headerBytes + body.getSize());
    message.writeInt ((int)connectionMagic);
    message.writeInt ((int)body.getSize());
    message.write (body.getData(), body.getSize());
    const auto size = (int)message.getDataSize();
    // Header and body go out in one write, a 3-byte body as 11 bytes; a partial write counts as
    // failure. The read time-out serves for writing too.
    return pipe->write (message.getData(), size, readTimeoutMs) == size;
}

void Connection::readLoop()
{
    // Stays silent during a disconnection, so connectionLost reports only an end that this side
    // did not ask for.
    const auto lost = [this]
    {
        if (!stopping && !reader->threadShouldExit())
            connectionLost();
    };

    while (!reader->threadShouldExit())
    {
        unsigned char header[headerBytes];
        if (pipe->read (header, headerBytes, readTimeoutMs) != headerBytes)
            return lost();

        const auto magic = readLittleEndian (header);
        const auto length = readLittleEndian (header + 4);
        // Tested before the body is allocated, so a length field cannot demand more memory than
        // maxBodyBytes.
        if (magic != connectionMagic || length > maxBodyBytes)
            return lost();
        // An empty message is not delivered, but its arrival starts a new time-out period.
        if (length == 0)
            continue;

        juce::MemoryBlock body (length, false);
        // A body of 150,000 bytes arrives in reads of at most 65,536, 65,536 and 18,928. Each read
        // has its own time-out, so a long body may take longer in total, and an exit request is
        // noticed between reads.
        for (std::uint32_t done = 0; done < length;)
        {
            const auto wanted = (int)std::min<std::uint32_t> (readChunkBytes, length - done);
            const auto got = pipe->read (static_cast<char*> (body.getData()) + done, wanted, readTimeoutMs);
            if (got <= 0 || reader->threadShouldExit())
                return lost();
            done += (std::uint32_t)got;
        }
        // A disconnection that began while the body arrived wants no more handling.
        if (stopping || reader->threadShouldExit())
            return;
        messageReceived (body);
    }
}

juce::File makePrivatePipeFolder()
{
    const auto runtime = juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {});
    auto base = juce::File::isAbsolutePath (runtime) && juce::File (runtime).isDirectory()
                    ? juce::File (runtime)
                    : juce::File::getSpecialLocation (juce::File::tempDirectory);
    // createPipe and isPrivatePipe refuse paths with white space, so such a base folder would be
    // of no use.
    if (base.getFullPathName().containsAnyOf (" \t\n\r"))
        base = juce::File ("/tmp");

    // mkdtemp writes the final name over the six X characters, so it needs this writable copy,
    // which afterwards holds the real path.
    auto pattern = (base.getChildFile ("tessivane-scan-XXXXXX").getFullPathName()).toStdString();
    // mkdtemp makes the folder with mode 0700.
    if (::mkdtemp (pattern.data()) == nullptr)
        return {};
    return juce::File (juce::String (pattern));
}

juce::String makePipePath (const juce::File& privateFolder)
{
    return privateFolder.getChildFile ("TessivaneScan" + juce::Uuid().toString()).getFullPathName();
}

// For "/run/s/p" this checks the folder "/run/s" and the FIFOs "p_in" and "p_out" in it; if one of
// them is absent, lstat fails and the answer is false.
bool isPrivatePipe (const juce::String& pipePath)
{
    if (!juce::File::isAbsolutePath (pipePath) || pipePath.containsAnyOf (" \t\n\r"))
        return false;
    const auto folder = juce::File (pipePath).getParentDirectory().getFullPathName();
    return isPrivateOwned (folder, true) && isPrivateOwned (pipePath + "_in", false) &&
           isPrivateOwned (pipePath + "_out", false);
}
} // namespace PluginScan
