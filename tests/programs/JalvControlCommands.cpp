// Console commands for jalv.gtk3, loaded into it with LD_PRELOAD by the checks of the programs in real
// hosts. jalv's graphical edition shows a plug-in's own editor but reads nothing on its standard input,
// and its console edition, which reads "set <symbol> <value>", cannot show an embedded editor. This
// library gives the graphical edition the console's command: a line "set <symbol> <value>" on the
// standard input writes the control through the host's own write function, on jalv's main thread, as
// jalv's generic controls do: a control port by its symbol, or else the plug-in's parameter
// "<plug-in URI>:<symbol>" as a patch:Set message on the plug-in's control input "in" (the effect's
// parameters are LV2 parameters, not ports). The plug-in sees a host's automation of the control. Each
// line is answered "<symbol> = <value>" once written. A heartbeat on the same thread, every
// 10 ms, keeps the longest time the main thread took between two beats; the line "stall" is answered
// "stall <milliseconds>" with the longest since the previous "stall". The editor's idle calls, which
// the host makes through the embedding library, are timed: the line "idle" is answered
// "idle <calls> <longest microseconds> <total microseconds>" for the calls since the previous "idle".
//
// The host's functions are taken where jalv hands them to its embedding library (suil_host_new and
// suil_instance_new), which this library wraps. Ardour embeds LV2 editors through the same library, so
// loaded into Ardour's window the heartbeat and "stall" measure its main thread alike.

#include <glib.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
using Controller = void*;
using PortWrite = void (*) (Controller, std::uint32_t port, std::uint32_t size, std::uint32_t protocol,
                            const void* buffer);
using PortIndex = std::uint32_t (*) (Controller, const char* symbol);
using Urid = std::uint32_t;

// The few LV2 structures used here, as the LV2 headers lay them out.
struct Feature
{
    const char* uri;
    void* data;
};
struct UridMap
{
    void* handle;
    Urid (*map) (void* handle, const char* uri);
};
struct Atom
{
    std::uint32_t size;
    Urid type;
};
struct UridProperty
{
    Urid key, context;
    Atom value;
    Urid body, padding;
};
struct FloatProperty
{
    Urid key, context;
    Atom value;
    float body;
    std::uint32_t padding;
};
struct PatchSet
{
    Atom atom;
    Urid id, objectType;
    UridProperty property;
    FloatProperty value;
};
constexpr auto invalidPort = static_cast<std::uint32_t> (-1);

PortWrite hostWrite = nullptr;
PortIndex hostIndex = nullptr;
Controller hostController = nullptr;
const UridMap* uridMap = nullptr;
std::string pluginUri;
bool commandsStarted = false;

gint64 lastBeat = 0;
gint64 longestGap = 0;

// The editor's idle interface as the LV2 headers lay it out, and the host's calls of it.
struct IdleInterface
{
    int (*idle) (void* handle);
};
const IdleInterface* editorIdle = nullptr;
long idleCalls = 0;
gint64 longestIdle = 0;
gint64 totalIdle = 0;

int timedIdle (void* handle)
{
    const gint64 started = g_get_monotonic_time();
    const int result = editorIdle->idle (handle);
    const gint64 took = g_get_monotonic_time() - started;
    ++idleCalls;
    totalIdle += took;
    if (took > longestIdle)
        longestIdle = took;
    return result;
}
const IdleInterface timedIdleInterface{timedIdle};

gboolean beat (gpointer)
{
    const gint64 now = g_get_monotonic_time();
    if (lastBeat != 0 && now - lastBeat > longestGap)
        longestGap = now - lastBeat;
    lastBeat = now;
    return G_SOURCE_CONTINUE;
}

void answer (const std::string& text)
{
    const std::string line = text + "\n";
    [[maybe_unused]] const auto written = write (STDOUT_FILENO, line.data(), line.size());
}

void writeParameter (std::uint32_t port, const std::string& parameter, float value)
{
    const auto map = [] (const char* uri) { return uridMap->map (uridMap->handle, uri); };
    PatchSet message{};
    message.atom = {sizeof (PatchSet) - sizeof (Atom), map ("http://lv2plug.in/ns/ext/atom#Object")};
    message.objectType = map ("http://lv2plug.in/ns/ext/patch#Set");
    message.property.key = map ("http://lv2plug.in/ns/ext/patch#property");
    message.property.value = {sizeof (Urid), map ("http://lv2plug.in/ns/ext/atom#URID")};
    message.property.body = map (parameter.c_str());
    message.value.key = map ("http://lv2plug.in/ns/ext/patch#value");
    message.value.value = {sizeof (float), map ("http://lv2plug.in/ns/ext/atom#Float")};
    message.value.body = value;
    hostWrite (hostController, port, sizeof (message), map ("http://lv2plug.in/ns/ext/atom#eventTransfer"), &message);
}

void run (const std::string& line)
{
    char symbol[256] = {};
    float value = 0.0f;
    if (line == "stall")
    {
        answer ("stall " + std::to_string (longestGap / 1000));
        longestGap = 0;
    }
    else if (line == "idle")
    {
        answer ("idle " + std::to_string (idleCalls) + " " + std::to_string (longestIdle) + " " +
                std::to_string (totalIdle));
        idleCalls = 0;
        longestIdle = 0;
        totalIdle = 0;
    }
    else if (std::sscanf (line.c_str(), "set %255s %f", symbol, &value) == 2 && hostWrite != nullptr &&
             hostIndex != nullptr)
    {
        const std::uint32_t port = hostIndex (hostController, symbol);
        const std::uint32_t control = hostIndex (hostController, "in");
        if (port != invalidPort)
            hostWrite (hostController, port, sizeof (float), 0, &value);
        else if (control != invalidPort && uridMap != nullptr)
            writeParameter (control, pluginUri + ":" + symbol, value);
        else
        {
            answer (std::string ("no control ") + symbol);
            return;
        }
        answer (std::string (symbol) + " = " + std::to_string (value));
    }
    else
        answer ("not understood: " + line);
}

gboolean readCommands (GIOChannel* channel, GIOCondition condition, gpointer)
{
    if ((condition & G_IO_IN) == 0)
        return G_SOURCE_REMOVE;
    gchar* text = nullptr;
    gsize length = 0;
    const GIOStatus status = g_io_channel_read_line (channel, &text, &length, nullptr, nullptr);
    if (status == G_IO_STATUS_NORMAL && text != nullptr)
    {
        std::string line (text, length);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        run (line);
    }
    g_free (text);
    return status == G_IO_STATUS_EOF || status == G_IO_STATUS_ERROR ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

// On jalv's main thread, once the editor is made: the commands and the heartbeat join its main loop.
void startCommands()
{
    if (commandsStarted)
        return;
    commandsStarted = true;
    g_timeout_add (10, beat, nullptr);
    GIOChannel* input = g_io_channel_unix_new (STDIN_FILENO);
    g_io_add_watch (input, static_cast<GIOCondition> (G_IO_IN | G_IO_HUP | G_IO_ERR), readCommands, nullptr);
    answer ("commands ready");
}

template <typename Function>
Function next (const char* name)
{
    return reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
}
} // namespace

extern "C" void* suil_host_new (PortWrite write, PortIndex index, void* subscribe, void* unsubscribe)
{
    hostWrite = write;
    hostIndex = index;
    static const auto real = next<void* (*)(PortWrite, PortIndex, void*, void*)> ("suil_host_new");
    return real (write, index, subscribe, unsubscribe);
}

extern "C" void* suil_instance_new (void* host, Controller controller, const char* container, const char* plugin,
                                    const char* ui, const char* uiType, const char* bundle, const char* binary,
                                    const void* features)
{
    hostController = controller;
    pluginUri = plugin != nullptr ? plugin : "";
    for (auto* feature = static_cast<const Feature* const*> (features); feature != nullptr && *feature != nullptr;
         ++feature)
        if (std::strcmp ((*feature)->uri, "http://lv2plug.in/ns/ext/urid#map") == 0)
            uridMap = static_cast<const UridMap*> ((*feature)->data);
    using Make = void* (*)(void*, Controller, const char*, const char*, const char*, const char*, const char*,
                           const char*, const void*);
    static const auto real = next<Make> ("suil_instance_new");
    void* instance = real (host, controller, container, plugin, ui, uiType, bundle, binary, features);
    startCommands();
    return instance;
}

extern "C" const void* suil_instance_extension_data (void* instance, const char* uri)
{
    static const auto real = next<const void* (*)(void*, const char*)> ("suil_instance_extension_data");
    const void* data = real (instance, uri);
    if (data == nullptr || std::strcmp (uri, "http://lv2plug.in/ns/extensions/ui#idleInterface") != 0)
        return data;
    editorIdle = static_cast<const IdleInterface*> (data);
    return &timedIdleInterface;
}
