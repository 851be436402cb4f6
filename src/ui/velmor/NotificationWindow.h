#pragma once

#include "settings/NewsFeed.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmor
{
// The rows of the news panel, 64 px each.
class NotificationList : public juce::Component
{
public:
    // One notice: an icon chosen by its id, a bold title and a text; a click opens its link.
    class NotificationEntry : public juce::Component
    {
    public:
        NotificationEntry() = default;
        ~NotificationEntry() override = default;

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        bool hasLink() const;

        bool isLast = true;
        bool isHovered = false;
        juce::AttributedString content;
        std::unique_ptr<juce::Drawable> icon;
        juce::String link;
        // Opens a link in the web browser; replaceable so tests open nothing.
        std::function<void (const juce::String&)> openLink = [] (const juce::String& url)
        { juce::URL (url).launchInDefaultBrowser(); };
    };

    NotificationList() = default;
    ~NotificationList() override = default;

    void addNotification (const juce::String& title, const juce::String& text, const juce::String& link,
                          const juce::String& id);
    void clear();
    void paint (juce::Graphics&) override {}

    // The icon for a notice id: download, a face without mouth (no news), or a newspaper.
    static std::unique_ptr<juce::Drawable> makeIcon (const juce::String& id);

    juce::OwnedArray<NotificationEntry> entries;
    static constexpr int rowHeight = 64;
};

// The news overlay: dims the editor and shows the rows in a rounded panel under the news button.
// A click outside the rows hides it.
class NotificationWindow : public juce::Component
{
public:
    NotificationWindow();
    ~NotificationWindow() override = default;

    // Rebuilds the rows from the current list (or the "No News Today" row), fades the window in and
    // marks the news as read.
    void showNews (NewsFeed& notifications);
    void showItems (const juce::Array<NotificationItem>& items);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Rectangle<float> getPanelRectangle() const noexcept;

    juce::ComponentAnimator animator;
    juce::Viewport viewport;
    NotificationList list;
    const int panelWidth = 300;
    int panelHeight = 72;
    int panelWidthAdjust = -10;
    int panelX = 1, panelY = 1;
    int clickCount = 0;
    int clicksToClose = 1;
    juce::Point<int> anchor; // the news button's top-left corner plus (19, 3)
};
} // namespace velmor
