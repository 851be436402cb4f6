/*
 * Checks the version comparison, the news fetch and the window that lists its results. The fetch
 * tests run a PluginNotifications thread against a NewsServer on this machine, then read the
 * published items, the unread count and the stored file. The window tests leave the network out:
 * they put rows straight into a NotificationWindow held by a plain component and look at its
 * layout, clicks and pixels. Just one of them passes a PluginNotifications, whose thread is not
 * started, to see the window without news.
 */
#include "processor/PluginNotifications.h"
#include "support/NewsServer.h"
#include "support/TestEnvironment.h"
#include "ui/velmor/NotificationWindow.h"
#include "velmor/Mouse.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tessivane::test::news
{
namespace
{
using velmor::PluginNotifications;

TEST (NewsVersions, AreComparedPartByPartAgainstTheCurrentVersion)
{
    const struct
    {
        const char* announced;
        bool newer;
    } cases[] = {{"1.0", true},     {"0.9.10", true}, {"0.9.2", true},   {"0.9.1", false},  {"0.9", false},
                 {"0.9.1a", false}, {"", false},      {"0.8.99", false}, {"0.9.1.1", true}, {"0..2", false}};
    for (const auto& c : cases)
        EXPECT_EQ (PluginNotifications::isNewerVersion (c.announced, "0.9.1"), c.newer) << c.announced;
}

// The values go in unescaped, so they must not hold quotes or ampersands. Lines end in a bare \n,
// which the CRLF test depends on.
juce::String feed (const juce::String& version, const juce::String& id)
{
    return "<?xml version=\"1.0\"?>\n<orvantaNews latest=\"" + version + "\" notice=\"" + id + "\"/>\n";
}

// A fetch against a server on this machine, with short limits.
struct NewsFetchTest : ::testing::Test
{
    NewsFetchTest()
    {
        ::unsetenv ("http_proxy"); // the request must go to the local server itself
        // The tests that need an earlier reply write this file themselves before they fetch.
        newsFile = makeTemporaryFolder ("news").getChildFile ("Tessivane.ovn");
    }

    // Runs one whole fetch and returns after its thread has ended, so the results can be read
    // without racing it. The 10 s wait lies well above the 2 s total limit, so a fetch that
    // overruns its limits fails here. An ASSERT cannot be used, as the function returns a value.
    std::unique_ptr<PluginNotifications> fetchFrom (const juce::String& endpoint,
                                                    velmor::NewsFetchLimits limits = shortLimits())
    {
        auto news = std::make_unique<PluginNotifications> (endpoint, limits, newsFile.getFullPathName());
        news->startThread();
        EXPECT_TRUE (news->waitForThreadToExit (10000));
        return news;
    }

    // The replies made by feed() are below 100 bytes and pass the 4096 byte limit easily.
    static velmor::NewsFetchLimits shortLimits()
    {
        velmor::NewsFetchLimits limits;
        limits.connectionTimeoutMs = 500;
        limits.totalTimeoutMs = 2000;
        limits.maximumReplyBytes = 4096;
        return limits;
    }

    juce::File newsFile;
};

TEST_F (NewsFetchTest, ANewerVersionIsPublishedAndStoredWithCrLf)
{
    NewsServer server (feed ("1.0", "fresh-release"));
    auto news = fetchFrom (server.endpoint());
    const auto items = news->copyCurrentItems();
    ASSERT_EQ (items.size(), 1);
    EXPECT_EQ (items[0].title, "New Version Available: v.1.0");
    EXPECT_EQ (items[0].id, "fresh-release");
    EXPECT_EQ (news->unreadCount.load(), 1);
    // The blank at the end pins the end of the path: a longer name or a query string would fail.
    EXPECT_TRUE (server.lastRequestLine().startsWith ("POST /pn/Tessivane.ovn "));
    // The text given to the server had only \n here, so the \r\n shows the conversion.
    EXPECT_TRUE (newsFile.loadFileAsString().contains ("?>\r\n<orvantaNews"));
}

TEST_F (NewsFetchTest, ANoticeWithoutTheMarkerIsListedButNotUnread)
{
    // The version alone decides the listing, the id decides the unread count: "fresh-release"
    // counts as unread, "Fresh" with a capital does not.
    NewsServer server (feed ("0.9.10", "Fresh"));
    auto news = fetchFrom (server.endpoint());
    EXPECT_EQ (news->copyCurrentItems().size(), 1);
    EXPECT_EQ (news->unreadCount.load(), 0);
}

TEST_F (NewsFetchTest, AnErrorReplyPublishesNothingAndKeepsTheNewsFile)
{
    newsFile.replaceWithText ("earlier reply");
    // The element is well formed and announces a newer version, so the ERROR comment is the one
    // reason to reject this reply.
    NewsServer server ("<orvantaNews latest=\"2.0\" notice=\"fresh\"/><!-- ERROR 42 -->");
    auto news = fetchFrom (server.endpoint());
    EXPECT_FALSE (news->hasCurrentItems());
    EXPECT_EQ (newsFile.loadFileAsString(), "earlier reply");
}

TEST_F (NewsFetchTest, AReplyOfAnotherShapePublishesAnEmptyList)
{
    // Only the element name changes. The version and id stay ones that would be listed under the
    // right name.
    NewsServer server (feed ("2.0", "fresh").replace ("orvantaNews", "somethingElse"));
    auto news = fetchFrom (server.endpoint());
    news->unreadCount = 1;
    NewsServer again ("not xml at all");
    auto second = fetchFrom (again.endpoint());
    EXPECT_FALSE (news->hasCurrentItems());
    EXPECT_FALSE (second->hasCurrentItems());
    EXPECT_EQ (second->unreadCount.load(), 0);
}

TEST_F (NewsFetchTest, RefusesOversizedSilentUnreachableAndNonHttpReplies)
{
    // Version 3.0 differs from the 2.0 of the refused reply, so the last check can tell which text
    // the file holds.
    newsFile.replaceWithText (feed ("3.0", "fresh"));
    // The padding is 16 characters, repeated 1000 times: 16000 bytes against a limit of 4096.
    NewsServer huge (feed ("2.0", "fresh") + juce::String::repeatedString ("<!-- padding -->", 1000));
    NewsServer silent ({}, true);
    // Port 0 lets the system pick a free port. Closing the listener after reading the number
    // leaves an address where nothing should answer.
    juce::StreamingSocket closed;
    closed.createListener (0, "127.0.0.1");
    const auto unreachable = "http://127.0.0.1:" + juce::String (closed.getBoundPort()) + "/pn/";
    closed.close();

    for (const auto& endpoint : {huge.endpoint(), silent.endpoint(), unreachable,
                                 juce::String ("https://127.0.0.1:1/pn/"), juce::String ("file:///tmp/")})
    {
        // The counter is unsigned, so the difference stays right even when it wraps. 5 s leaves
        // room above the 2 s total limit.
        const auto started = juce::Time::getMillisecondCounter();
        auto news = fetchFrom (endpoint);
        EXPECT_FALSE (news->hasCurrentItems()) << endpoint;
        EXPECT_LT (juce::Time::getMillisecondCounter() - started, 5000u) << endpoint;
    }
    EXPECT_TRUE (newsFile.loadFileAsString().contains ("3.0")); // no refused reply was stored
}

TEST_F (NewsFetchTest, DestroyingDuringAFetchCancelsItAndWaitsForTheThread)
{
    NewsServer silent ({}, true);
    // With limits of 20 s and 60 s, an end within 5 s can only come from the cancellation, not
    // from a timeout.
    velmor::NewsFetchLimits patient;
    patient.connectionTimeoutMs = 20000;
    patient.totalTimeoutMs = 60000;
    auto news = std::make_unique<PluginNotifications> (silent.endpoint(), patient, newsFile.getFullPathName());
    news->startThread();
    // Waits until the request has reached the server, so that the destructor meets a fetch in
    // progress and not a thread that is still starting.
    while (silent.requests() == 0)
        juce::Thread::sleep (5);
    const auto started = juce::Time::getMillisecondCounter();
    news.reset();
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 5000u);
}

struct NotificationWindowTest : ::testing::Test
{
    NotificationWindowTest()
    {
        editor.setSize (800, 600);
        editor.setVisible (true);
        // Added hidden. Showing items is what makes the window visible.
        editor.addChildComponent (window);
        // The panel is placed from this point (719, 13): 300 to the left and 24 down, so at (419,
        // 37).
        window.anchor = {700 + 19, 10 + 3};
        window.setBounds (editor.getLocalBounds());
    }

    // Gives each row a link and an id of its own.
    void show (int rows)
    {
        juce::Array<velmor::NotificationItem> items;
        for (int i = 0; i < rows; ++i)
            items.add ({"Title " + juce::String (i), "Text", "https://www.orvanta.com/", "update" + juce::String (i)});
        window.showItems (items);
    }

    // Declared before the window, so the window is destroyed first, while its parent still exists.
    juce::Component editor;
    velmor::NotificationWindow window;
};

TEST_F (NotificationWindowTest, ThePanelGrowsWithTheRowsAndScrollsFromThree)
{
    // Rows are 64 high and the panel adds 2: 66 for one, 130 for two. Three rows need 192, so the
    // panel stays at 130 and scrolls. Without the scroll bar the panel is 10 narrower: 300 - 10 -
    // 1 = 289 instead of 299.
    const struct
    {
        int rows, height, widthAdjust;
        bool scrollBar;
    } cases[] = {{1, 66, -10, false}, {2, 130, -10, false}, {3, 130, 0, true}};
    for (const auto& c : cases)
    {
        // The same window is filled three times, so the list height also proves that new items
        // replace the old ones.
        show (c.rows);
        EXPECT_EQ (window.panelHeight, c.height) << c.rows;
        EXPECT_EQ (window.getPanelRectangle().getWidth(), 300.0f + c.widthAdjust - 1.0f) << c.rows;
        EXPECT_EQ (window.viewport.isVerticalScrollBarShown(), c.scrollBar) << c.rows;
        EXPECT_EQ (window.list.getHeight(), 64 * c.rows);
    }
    EXPECT_EQ (window.panelX, 719 - 300);
    EXPECT_EQ (window.panelY, 13 + 24);
}

TEST_F (NotificationWindowTest, OnlyTheLastRowHasNoDivider)
{
    show (3);
    EXPECT_FALSE (window.list.entries[0]->isLast);
    EXPECT_FALSE (window.list.entries[1]->isLast);
    EXPECT_TRUE (window.list.entries[2]->isLast);
    EXPECT_EQ (window.list.entries[1]->getY(), 64);
}

TEST_F (NotificationWindowTest, NoNewsShowsOneRowThatOpensNothing)
{
    // The thread is never started, so this address is not contacted and the item list stays empty.
    PluginNotifications news ("http://127.0.0.1:1/", {}, {});
    // Starts at 1 so that the 0 checked below can only come from showNews.
    news.unreadCount = 1;
    window.showNews (news);
    ASSERT_EQ (window.list.entries.size(), 1);
    auto& row = *window.list.entries[0];
    EXPECT_TRUE (row.content.getText().startsWith ("No News Today\nPlease, check back later"));
    EXPECT_EQ (row.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    juce::StringArray opened;
    // Replaces the row's way of opening links, so the test records the address instead of
    // launching a browser.
    row.openLink = [&opened] (const juce::String& url) { opened.add (url); };
    row.mouseDown (mouseEventAt (row));
    EXPECT_TRUE (opened.isEmpty());
    EXPECT_EQ (news.unreadCount.load(), 0);
    EXPECT_EQ (window.panelHeight, 66);
}

TEST_F (NotificationWindowTest, ARowWithALinkOpensItAndShowsTheHand)
{
    show (1);
    auto& row = *window.list.entries[0];
    EXPECT_EQ (row.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    juce::StringArray opened;
    row.openLink = [&opened] (const juce::String& url) { opened.add (url); };
    // The press alone opens the link; no release is sent.
    row.mouseDown (mouseEventAt (row));
    EXPECT_EQ (opened, juce::StringArray ("https://www.orvanta.com/"));
}

TEST_F (NotificationWindowTest, AClickOutsideTheRowsHidesTheWindow)
{
    show (1);
    pumpMessages (100);
    EXPECT_TRUE (window.isVisible());
    // The panel starts at x 419 and covers y 37 to 103 with one row, so (10, 500) is well outside
    // it.
    window.mouseDown (mouseEventAt (window, {10.0f, 500.0f}));
    EXPECT_FALSE (window.isVisible());
}

TEST_F (NotificationWindowTest, DimsTheEditorAndDrawsALightPanel)
{
    show (1);
    // The component's alpha is applied when it is rendered, so anything below 1 would scale the
    // values expected here.
    window.setAlpha (1.0f);
    const auto image = renderComponent (window);
    EXPECT_EQ (image.getPixelAt (10, 500).getAlpha(), 0x73);
    // Under the rows' text column on the right, inside the panel.
    EXPECT_TRUE (closeColours (image.getPixelAt (window.panelX + 280, window.panelY + 60),
                               juce::Colour (0x73000000).overlaidWith (juce::Colour (0xf2d2d2d2))));
    // The 10 px that a short list leaves undrawn on the right.
    EXPECT_EQ (image.getPixelAt (window.panelX + 295, window.panelY + 30).getAlpha(), 0x73);
}
} // namespace
} // namespace tessivane::test::news
