#pragma once

#include "settings/NewsFeed.h"
#include "settings/ProductFolders.h"

#include <juce_core/juce_core.h>

#include <atomic>

namespace velmor
{
// The limits of one news fetch. The reply is small; anything larger, slower or elsewhere is refused.
struct NewsFetchLimits
{
    int connectionTimeoutMs = 5000;
    int totalTimeoutMs = 15000;
    int maximumReplyBytes = 65536;
    int maximumRedirects = 5;
};

// Fetches the maker's small news document once per run (thread "OrvantaPN"), keeps the reply in the
// news file and publishes a notice when it announces a newer version. Published lists live as long as
// the object, so a reader never holds a list that a writer frees.
class PluginNotifications : public juce::Thread, public NewsFeed
{
public:
    // The maker's news endpoint; the product's file name is appended to it. Only plain http is
    // fetched (this build has no TLS): any other address publishes nothing.
    static const char* const defaultEndpoint;

    explicit PluginNotifications (juce::String endpoint = defaultEndpoint, NewsFetchLimits limits = {},
                                  juce::String newsFile = {});
    ~PluginNotifications() override;

    void run() override;
    void publishItems (juce::Array<NotificationItem>&& items);
    // A copy of the list published last.
    juce::Array<NotificationItem> copyCurrentItems() const;
    bool hasCurrentItems() const;
    juce::Array<NotificationItem> takeNotices() override;

    // Whether an announced version ("1.2.3") is newer than the given one, part by part.
    static bool isNewerVersion (const juce::String& announced, const juce::String& current);
    // The notices of a feed document, and whether one counts as new.
    static juce::Array<NotificationItem> readFeed (const juce::XmlElement* root, bool& hasNewNotice);

    // The feed document's names and the id marker of a notice that counts as unread (the icons'
    // markers are the feed's, NewsFeed).
    static constexpr const char* feedTag = "orvantaNews";
    static constexpr const char* versionAttribute = "latest";
    static constexpr const char* idAttribute = "notice";
    static constexpr const char* newNoticeMarker = "fresh";
    static constexpr const char* accountPage = "https://www.orvanta.com/account/?source=pni";

    const juce::String productName;
    std::atomic<int> unreadCount{0};

private:
    // The reply's text, or nothing when it could not be fetched whole within the limits.
    [[nodiscard]] std::optional<juce::String> fetchReply();
    void cancelFetch();

    ProductFolders folders;
    const juce::String endpoint;
    const NewsFetchLimits limits;
    const juce::String newsFileOverride;
    juce::CriticalSection lock;
    juce::OwnedArray<juce::Array<NotificationItem>> itemLists;
    juce::Array<NotificationItem>* currentItems = nullptr;
    juce::CriticalSection streamLock;
    juce::WebInputStream* activeStream = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginNotifications)
};
} // namespace velmor
