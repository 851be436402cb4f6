#pragma once

#include <juce_core/juce_core.h>

namespace velmor
{
// One notice of the news list.
struct NotificationItem
{
    juce::String title, text, link, id;
};

// What the news panel reads of the maker's news: the notices published last, which count as read once
// they are taken. The processor's feed fills it; the panel, a layer of the user interface, only reads.
class NewsFeed
{
public:
    virtual ~NewsFeed() = default;

    // The notices published last (none before a fetch published any); the unread count drops to 0.
    virtual juce::Array<NotificationItem> takeNotices() = 0;

    // The id markers of the download and the no-news icons.
    static constexpr const char* downloadIconMarker = "update";
    static constexpr const char* noNewsIconMarker = "nonews";
};
} // namespace velmor
