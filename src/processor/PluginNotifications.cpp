/*
 * Fetches a small XML feed on a background thread and turns it into notices about a newer product
 * version. run() drives the path: fetchReply downloads within limits, the reply is saved to the
 * news file, that file is parsed, and readFeed builds the items that publishItems makes current.
 * One lock guards the item lists and another guards the pointer to the active stream, which lets
 * the destructor cancel a transfer from a different thread.
 */
#include "processor/PluginNotifications.h"

#include "base/PrivateFiles.h"
#include "patchfile/SafeXml.h"
#include "settings/ProductVersion.h"

namespace velmor
{
const char* const PluginNotifications::defaultEndpoint = "http://news.orvanta.com/pn/";

namespace
{
// Cancels the transfer as soon as the thread is asked to exit.
struct ExitWatcher : juce::WebInputStream::Listener
{
    explicit ExitWatcher (juce::Thread& t)
        : thread (t)
    {
    }
    bool postDataSendProgress (juce::WebInputStream&, int, int) override { return !thread.threadShouldExit(); }
    juce::Thread& thread;
};

juce::int64 leadingNumber (const juce::String& part)
{
    juce::int64 value = 0;
    for (auto c : part)
    {
        if (!juce::CharacterFunctions::isDigit (c))
            break;
        // The cap keeps long digit runs from overflowing, since ten times the cap still fits in 64
        // bits. Reading stops at the first non-digit, so "12beta" gives 12 and "beta" gives 0.
        value = juce::jmin<juce::int64> (value * 10 + (c - '0'), 1000000000000LL);
    }
    return value;
}

juce::StringArray versionParts (const juce::String& version)
{
    if (version.isEmpty())
        return {};
    juce::StringArray parts;
    int start = 0;
    // A version "1.2.10" becomes "1", "2" and "10"; the part after the last dot is added below the
    // loop.
    for (int dot = version.indexOfChar ('.'); dot >= 0; dot = version.indexOfChar (start, '.'))
    {
        parts.add (version.substring (start, dot));
        start = dot + 1;
    }
    parts.add (version.substring (start));
    return parts;
}
} // namespace

PluginNotifications::PluginNotifications (juce::String endpointToUse, NewsFetchLimits limitsToUse,
                                          juce::String newsFile)
    : juce::Thread ("OrvantaPN")
    , productName ("Tessivane")
    , endpoint (std::move (endpointToUse))
    , limits (limitsToUse)
    , newsFileOverride (std::move (newsFile))
{
    // An empty list is published at once because the readers dereference currentItems without a
    // null check.
    publishItems ({});
}

PluginNotifications::~PluginNotifications()
{
    // The exit flag must be set before the cancel. fetchReply tests the flag under streamLock
    // before it registers its stream, so it either sees the flag or has a stream that cancelFetch
    // can reach. The wait then lasts until the thread has ended, as the thread uses this object's
    // members.
    signalThreadShouldExit();
    cancelFetch();
    while (isThreadRunning())
        juce::Thread::sleep (2);
}

void PluginNotifications::cancelFetch()
{
    const juce::ScopedLock sl (streamLock);
    if (activeStream != nullptr)
        activeStream->cancel();
}

void PluginNotifications::publishItems (juce::Array<NotificationItem>&& items)
{
    const juce::ScopedLock sl (lock);
    currentItems = itemLists.add (new juce::Array<NotificationItem> (std::move (items)));
}

juce::Array<NotificationItem> PluginNotifications::copyCurrentItems() const
{
    const juce::ScopedLock sl (lock);
    return *currentItems;
}

bool PluginNotifications::hasCurrentItems() const
{
    const juce::ScopedLock sl (lock);
    return !currentItems->isEmpty();
}

juce::Array<NotificationItem> PluginNotifications::takeNotices()
{
    auto notices = hasCurrentItems() ? copyCurrentItems() : juce::Array<NotificationItem>();
    // Taking the notices marks them as read, but the items stay current and can be taken again.
    unreadCount = 0;
    return notices;
}

bool PluginNotifications::isNewerVersion (const juce::String& announced, const juce::String& current)
{
    // Missing parts count as 0, so "1.2" equals "1.2.0", and parts compare as numbers, so "1.10"
    // is newer than "1.9".
    auto a = versionParts (announced), c = versionParts (current);
    while (a.size() < c.size())
        a.add ("0");
    while (c.size() < a.size())
        c.add ("0");
    for (int i = 0; i < a.size(); ++i)
        if (const auto x = leadingNumber (a[i]), y = leadingNumber (c[i]); x != y)
            return x > y;
    return false;
}

juce::Array<NotificationItem> PluginNotifications::readFeed (const juce::XmlElement* root, bool& hasNewNotice)
{
    hasNewNotice = false;
    juce::Array<NotificationItem> items;
    if (root == nullptr || !root->getTagName().equalsIgnoreCase (feedTag))
        return items;
    const auto version = root->getStringAttribute (versionAttribute);
    const auto id = root->getStringAttribute (idAttribute);
    if (isNewerVersion (version, productVersion))
    {
        items.add ({"New Version Available: v." + version, "Log in to your account to download the new version.",
                    accountPage, id});
        // The marker matters just for a newer version: an item can be listed without being flagged
        // as a new notice.
        hasNewNotice = id.contains (newNoticeMarker);
    }
    return items;
}

std::optional<juce::String> PluginNotifications::fetchReply()
{
    const auto address = endpoint + productName + ".ovn";
    if (!address.startsWithIgnoreCase ("http://"))
        return std::nullopt;

    juce::WebInputStream stream (juce::URL (address), true);
    stream.withConnectionTimeout (limits.connectionTimeoutMs).withNumRedirectsToFollow (limits.maximumRedirects);
    {
        const juce::ScopedLock sl (streamLock);
        if (threadShouldExit())
            return std::nullopt;
        activeStream = &stream;
    }
    // Declared after the stream, so it is destroyed first: activeStream is null before the stream
    // goes, on every return path from here on.
    const struct Release
    {
        PluginNotifications& owner;
        ~Release()
        {
            const juce::ScopedLock sl (owner.streamLock);
            owner.activeStream = nullptr;
        }
    } release{*this};

    ExitWatcher watcher (*this);
    if (!stream.connect (&watcher) || stream.isError() || stream.getStatusCode() != 200)
        return std::nullopt;

    // The reply is read within an overall deadline and a size cap; a stalled or endless reply is
    // dropped whole rather than kept in part.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32)limits.totalTimeoutMs;
    juce::MemoryOutputStream reply;
    char buffer[4096];
    while (!threadShouldExit())
    {
        const int read = stream.read (buffer, (int)sizeof (buffer));
        if (read < 0 || stream.isError())
            return std::nullopt;
        // A read of zero bytes is either the proper end or a stall, and isExhausted tells them
        // apart.
        if (read == 0)
        {
            if (!stream.isExhausted())
                return std::nullopt; // timed out
            break;
        }
        reply.write (buffer, (size_t)read);
        // The size is tested after the write, so the buffer can exceed the limit by one chunk of
        // up to 4096 bytes before the reply is dropped.
        if ((int)reply.getDataSize() > limits.maximumReplyBytes || juce::Time::getMillisecondCounter() > deadline)
            return std::nullopt;
    }
    // The loop also ends when the thread is asked to exit, and the reply may then be incomplete.
    if (threadShouldExit())
        return std::nullopt;
    return reply.toUTF8();
}

void PluginNotifications::run()
{
    const auto reply = fetchReply();
    // A reply that contains "error" in any letter case is ignored before the file is touched, so
    // the saved news and the current items stay as they are.
    if (!reply || threadShouldExit() || reply->containsIgnoreCase ("error"))
        return;

    const juce::File newsFile (newsFileOverride.isNotEmpty() ? newsFileOverride : folders.getNewsFile());
    // A news file that cannot be replaced keeps showing what it held.
    (void)tessivane::replaceFilePrivately (newsFile, reply->replace ("\r\n", "\n").replace ("\n", "\r\n"));

    // The limit is doubled because turning each LF into CRLF can at most double the size of the
    // reply.
    const auto parsed = tessivane::parseUntrustedXmlFile (newsFile, (std::size_t)limits.maximumReplyBytes * 2);
    bool hasNewNotice = false;
    auto items = readFeed (parsed.element.get(), hasNewNotice);
    if (threadShouldExit())
        return;
    unreadCount = hasNewNotice ? 1 : 0;
    publishItems (std::move (items));
}
} // namespace velmor
