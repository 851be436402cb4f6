// A stand-in for the scan worker whose behaviour a test picks through the environment:
//   TESSIVANE_FAKE_WORKER        the behaviour (see below; "reply" when unset)
//   TESSIVANE_FAKE_WORKER_REPLY  a file holding the reply text, read at each request
//   TESSIVANE_FAKE_WORKER_RECORD a file that gets one line "<pid> <request>" per request (NULs as "|")
// Behaviours: "reply" answers every request with the reply text; "silent" never says hello;
// "late-hello" says hello after 4 s; "exit" ends with code 3 before its hello; "hang" never answers
// a request; "size:N" answers with a well-formed document of exactly N bytes; "pings-then-reply"
// sends heartbeat echoes before the reply; "two-replies" answers twice; "die" kills itself with
// SIGKILL on its first request; "names:N" answers with N distinct attribute names in descending order;
// "elements:N" with N empty elements; "flood" answers with one reply after another, each as costly to
// parse as the client allows, until the pipe fails.

#include "hosting/ScanConnection.h"
#include "support/HostileXml.h"

#include <csignal>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace
{
juce::String environment (const char* name)
{
    return juce::SystemStats::getEnvironmentVariable (name, {});
}

juce::MemoryBlock textBlock (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    return {utf8.data(), utf8.size()};
}

class FakeWorker : public PluginScan::Connection
{
public:
    FakeWorker()
        : Connection (PluginScan::maxRequestBytes)
    {
    }
    ~FakeWorker() override { disconnect(); }

    bool send (const juce::MemoryBlock& body)
    {
        const std::lock_guard<std::mutex> guard (sendLock);
        return sendMessage (body);
    }

    const juce::String behaviour = environment ("TESSIVANE_FAKE_WORKER").isEmpty()
                                       ? juce::String ("reply")
                                       : environment ("TESSIVANE_FAKE_WORKER");

private:
    void connectionMade() override {}
    void connectionLost() override { std::_Exit (0); }
    void messageReceived (const juce::MemoryBlock& body) override
    {
        if (body == PluginScan::heartbeat)
        {
            send (PluginScan::heartbeat);
            return;
        }
        record (body);
        if (behaviour == "hang")
            return;
        if (behaviour == "die")
            ::raise (SIGKILL);
        if (behaviour.startsWith ("names:"))
        {
            send (textBlock (tessivane::test::descendingAttributeNames (count())));
            return;
        }
        if (behaviour.startsWith ("elements:"))
        {
            send (textBlock ("<LIST>" + juce::String::repeatedString ("<T/>", count()) + "</LIST>"));
            return;
        }
        if (behaviour == "flood")
        {
            const auto reply = costlyReply();
            while (send (reply))
            {
            }
            return;
        }
        if (behaviour.startsWith ("size:"))
        {
            const auto size = behaviour.fromFirstOccurrenceOf (":", false, false).getLargeIntValue();
            juce::MemoryBlock reply ((size_t)size, false);
            reply.fillWith ('x');
            reply.copyFrom ("<LIST a=\"", 0, 9);
            reply.copyFrom ("\"/>", (int)size - 3, 3);
            send (reply);
            return;
        }
        const auto reply = textBlock (juce::File (environment ("TESSIVANE_FAKE_WORKER_REPLY")).loadFileAsString());
        if (behaviour == "pings-then-reply")
            for (int i = 0; i < 3; ++i)
                send (PluginScan::heartbeat);
        send (reply);
        if (behaviour == "two-replies")
            send (textBlock ("<SECOND/>"));
    }

    int count() const { return behaviour.fromFirstOccurrenceOf (":", false, false).getIntValue(); }

    // Nearly the most elements, attributes and bytes a client parses: elements of four long attributes.
    static juce::MemoryBlock costlyReply()
    {
        const juce::String element = "<T a=\"" + juce::String::repeatedString ("a", 48) + "\" b=\"" +
                                     juce::String::repeatedString ("b", 48) + "\" c=\"1\" d=\"2\"/>";
        const int elements = std::min (PluginScan::maxReplyElements - 1, (int)(PluginScan::maxReplyAttributes / 4) - 1);
        return textBlock ("<LIST>" + juce::String::repeatedString (element, elements) + "</LIST>");
    }

    static void record (const juce::MemoryBlock& body)
    {
        const auto file = environment ("TESSIVANE_FAKE_WORKER_RECORD");
        if (file.isEmpty())
            return;
        auto bytes = body;
        for (size_t i = 0; i < bytes.getSize(); ++i)
            if (bytes[i] == 0)
                bytes[i] = '|';
        const auto text = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int)bytes.getSize());
        juce::File (file).appendText (juce::String ((int)::getpid()) + " " + text + "\n");
    }
};
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2 || !juce::String (argv[1]).startsWith (PluginScan::workerFlag))
        return 1;
    FakeWorker worker;
    if (worker.behaviour == "exit")
        return 3;
    // A flood waits as long as the client takes to parse each reply, so that every reply arrives whole.
    const int timeoutMs = worker.behaviour == "flood" ? 600000 : PluginScan::pipeTimeoutMs;
    if (!worker.connectToPipe (juce::String (argv[1]).substring (PluginScan::workerFlag.length()), timeoutMs))
        return 1;
    if (worker.behaviour == "late-hello")
        std::this_thread::sleep_for (std::chrono::seconds (4));
    if (worker.behaviour != "silent" && !worker.send (PluginScan::hello))
        return 1;
    for (;;)
        std::this_thread::sleep_for (std::chrono::seconds (1));
}
