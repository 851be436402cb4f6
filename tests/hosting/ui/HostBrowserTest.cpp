/*
 * Opens the plug-in browser window, acts on it through its replaceable callbacks and the probe of
 * its list panel, and checks what comes out: names in `chosen`, texts in `messages`, and the list
 * and folder files on disk. Picks and probe results arrive later from the message loop, so a test
 * acts, pumps messages and then checks. Probes run in a worker program, the fake one or the real
 * one, named in the options. The saved files outlive a window, which is why they are deleted
 * around the tests.
 */
#include "ui/hosting/HostBrowser.h"
#include "../../velmor/Mouse.h"
#include "../FakeWorker.h"
#include "PumpUntil.h"
#include "hosting/Lv2Bundles.h"
#include "hosting/PluginHostFolder.h"
#include "support/PluginListPanelProbe.h"

#include <gtest/gtest.h>

namespace tessivane::test::host_browser
{
namespace
{

// Path and unique id both follow from the name, so equal names give equal descriptions: "Delay"
// becomes "/plugins/Delay.vst3". Nothing is scanned to make one.
juce::PluginDescription effect (const juce::String& name)
{
    juce::PluginDescription description;
    description.name = name;
    description.pluginFormatName = "VST3";
    description.fileOrIdentifier = "/plugins/" + name + ".vst3";
    description.uniqueId = name.hashCode();
    return description;
}

class HostBrowserTest : public FakeWorkerTest
{
protected:
    // Resolved while the fixture is constructed, which is before SetUp runs.
    const juce::File listFile = getPluginHostFolder().getChildFile ("plugins.xml");
    std::unique_ptr<juce::Component> window;
    std::vector<juce::String> chosen;
    std::vector<juce::String> messages;

    void SetUp() override
    {
        // The base goes first, then the saved list is removed, so a browser does not start with
        // entries from an earlier test.
        FakeWorkerTest::SetUp();
        listFile.deleteFile();
    }
    void TearDown() override
    {
        // The window goes before the file, with messages pumped in between: a persistent browser
        // that is destroyed during a probe still saves its list, and that save would otherwise
        // bring the file back after the deletion.
        window.reset();
        pumpMessages (20);
        listFile.deleteFile();
        FakeWorkerTest::TearDown();
    }

    // The returned reference lives as long as `window` holds this browser. The new window is
    // created before the assignment destroys an old one, so a test that must not have two at once
    // resets `window` first.
    HostBrowser& open (HostBrowserOptions options)
    {
        window = createHostBrowser ([this] (const juce::PluginDescription& d) { chosen.push_back (d.name); }, options);
        auto& browser = dynamic_cast<HostBrowser&> (*window);
        // Replaced so that a message is recorded as "title: text" and can be compared.
        browser.showMessage = [this] (juce::Component&, const juce::String& title, const juce::String& text)
        { messages.push_back (title + ": " + text); };
        return browser;
    }
};

TEST_F (HostBrowserTest, AnEmptyListStartsAScanOnlyWhenAWorkerIsThere)
{
    struct Case
    {
        const char* name;
        bool workerThere;
        bool listEmpty;
        bool scans;
    };
    // A scan needs both conditions: a worker and an empty list. The second and third case each
    // take one of them away.
    const Case cases[] = {{"empty list, worker", true, true, true},
                          {"known entry, worker", true, false, false},
                          {"empty list, no worker", false, true, false}};
    for (const auto& c : cases)
    {
        HostBrowserOptions options;
        options.scanWhenEmpty = true;
        options.scanWorker = c.workerThere ? juce::File (fakeWorker) : juce::File ("/nonexistent/TessivaneHost");
        // One extra description is enough to make the list count as not empty, with no saved file
        // involved.
        if (!c.listEmpty)
            options.extraDescriptions.add (effect ("Delay"));
        auto& browser = open (options);
        EXPECT_EQ (browser.getName(), "hostPluginBrowser");
        EXPECT_EQ (browser.getTitle(), "Plugin Library");
        // Checked before any message is pumped, so the scan has to begin while the window is being
        // created.
        EXPECT_EQ (browser.getListPanel().isScanning(), c.scans) << c.name;
        probe (browser.getListPanel()).stopScan();
        // Stopping may take a while, so the loop waits for the scan to end before it destroys the
        // window that the condition refers to.
        EXPECT_TRUE (pumpUntil ([&browser] { return !browser.getListPanel().isScanning(); }, 60000)) << c.name;
        window.reset();
    }
    // Without the persistent option nothing was written.
    EXPECT_FALSE (listFile.exists());
}

TEST_F (HostBrowserTest, APickIsPassedOnFromAPostedMessageAndHidesTheWindow)
{
    HostBrowserOptions options;
    options.extraDescriptions.add (effect ("Delay"));
    auto& browser = open (options);
    browser.setVisible (true);
    probe (browser.getListPanel()).loadRow (0);
    // The delay matters because the receiver may delete the window, as the second half of this
    // test does; called directly, it would destroy the panel while `loadRow` was still running.
    EXPECT_TRUE (chosen.empty()); // not inside the panel's own handling
    pumpMessages (20);
    EXPECT_EQ (chosen, (std::vector<juce::String>{"Delay"}));
    EXPECT_FALSE (browser.isVisible());

    // A creator that deletes the window in its callback.
    window = createHostBrowser ([this] (const juce::PluginDescription&) { window.reset(); }, options);
    probe (dynamic_cast<HostBrowser&> (*window).getListPanel()).loadRow (0);
    pumpMessages (20);
    EXPECT_EQ (window, nullptr);
}

TEST_F (HostBrowserTest, TheWindowOffersTheFormatsItHostsAndTheirFiles)
{
    auto& browser = open ({});
    juce::StringArray offered;
    for (const auto* button : probe (browser.getListPanel()).formatButtons())
        offered.add (button->getButtonText());
    EXPECT_EQ (offered, juce::StringArray ({"LV2", "VST3"}));
    EXPECT_EQ (browser.getPluginFilePatterns(), "*.lv2;*.vst3");
}

// An LV2 bundle picked with "Load Plugin File..." is probed as the plug-ins it describes; its folder
// joins the scan folders, where the hosts look for the plug-in when they load it.
TEST_F (HostBrowserTest, AnLv2BundleLoadsItsPluginAndItsFolderJoinsTheScanFolders)
{
    const juce::File bundles = juce::File (TESSIVANE_TEST_PLUGIN_FOLDER).getChildFile ("LV2");
    const auto foldersFile = getPluginHostFolder().getChildFile ("paths.txt");
    // Removed first, because the checks below expect the list to hold this one folder and nothing
    // else.
    foldersFile.deleteFile();
    HostBrowserOptions options;
    options.persistent = true;
    options.scanWorker = juce::File (realWorker);
    auto& browser = open (options);
    // Answers at once with the bundle, in place of asking the user.
    browser.askForPluginFile = [&bundles] (std::function<void (const juce::File&)> picked)
    { picked (bundles.getChildFile ("TessivaneTestEffect.lv2")); };

    // Only the bundle's own plug-ins are probed, whatever else is installed.
    EXPECT_EQ (lv2PluginsInBundle (bundles.getChildFile ("TessivaneTestEffect.lv2")),
               juce::StringArray ("urn:tessivane:tests:TessivaneTestEffect"));
    EXPECT_TRUE (lv2PluginsInBundle (bundles).isEmpty()) << "a folder that is no bundle";

    browser.chooseFile();
    // Waits for either outcome, so a failed probe ends the wait with its message instead of using
    // up the timeout.
    ASSERT_TRUE (pumpUntil ([this] { return !chosen.empty() || !messages.empty(); }, 60000));
    // `front()` is evaluated only when the check fails, and then the vector is not empty.
    EXPECT_TRUE (messages.empty()) << messages.front();
    EXPECT_EQ (chosen, (std::vector<juce::String>{"TessivaneTestEffect"}));
    EXPECT_TRUE (browser.getState().knownList.hasTypeForFile ("urn:tessivane:tests:TessivaneTestEffect"));
    // The folder added is the one that contains the bundle, not the bundle itself.
    EXPECT_EQ (browser.getState().additionalFolders.toString(), bundles.getFullPathName());
    EXPECT_EQ (foldersFile.loadFileAsString().trim(), bundles.getFullPathName());

    // Picked again, the folder is already searched and is not added twice.
    chosen.clear();
    // The first pick hid the window.
    browser.setVisible (true);
    browser.chooseFile();
    ASSERT_TRUE (pumpUntil ([this] { return !chosen.empty() || !messages.empty(); }, 60000));
    EXPECT_EQ (browser.getState().additionalFolders.getNumPaths(), 1);

    // A folder that describes no plug-in finds nothing.
    const auto empty =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("Empty", ".lv2");
    ASSERT_TRUE (empty.createDirectory());
    chosen.clear();
    browser.askForPluginFile = [&empty] (std::function<void (const juce::File&)> picked) { picked (empty); };
    browser.chooseFile();
    ASSERT_TRUE (pumpUntil ([this] { return !messages.empty(); }, 60000));
    EXPECT_TRUE (chosen.empty());
    // A bundle without plug-ins leaves the folders alone: the count stays at 1.
    EXPECT_EQ (browser.getState().additionalFolders.getNumPaths(), 1);
    empty.deleteRecursively();
    // TearDown deletes the plug-in list but not this file.
    foldersFile.deleteFile();
}

TEST_F (HostBrowserTest, AFileOnTheFailedListIsNotProbedAgainAndSaysSo)
{
    HostBrowserOptions options;
    options.persistent = true;
    auto& browser = open (options);
    const auto file =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("Bad", ".vst3");
    ASSERT_TRUE (file.createDirectory());
    browser.getState().knownList.addToBlacklist (file.getFullPathName());

    browser.probeFile (file);
    // The panel is locked before `probeFile` returns, and stays so until the result has been
    // reported.
    EXPECT_FALSE (browser.getListPanel().isEnabled());
    EXPECT_FALSE (browser.getListPanel().isLoadingAllowed());
    ASSERT_TRUE (pumpUntil ([this] { return !messages.empty(); }, 60000));
    EXPECT_EQ (messages,
               (std::vector<juce::String>{
                   "Host: The plugin could not be scanned. Check its format, architecture and installation."}));
    EXPECT_TRUE (browser.getListPanel().isEnabled());
    EXPECT_TRUE (browser.getListPanel().isLoadingAllowed());
    EXPECT_TRUE (chosen.empty());
    EXPECT_TRUE (listFile.existsAsFile()); // saved whether or not a plug-in was found
    file.deleteRecursively();

    // A picked path that does not exist changes nothing.
    browser.probeFile (file);
    // No messages are pumped here: a probe that had started would already have disabled the panel,
    // as above.
    EXPECT_TRUE (browser.getListPanel().isEnabled());
}

TEST_F (HostBrowserTest, DestroyingTheWindowDuringAProbeStopsItAndStillSavesTheList)
{
    // The worker never answers by itself, so the probe is still running when the window goes.
    behave ("hang");
    HostBrowserOptions options;
    options.persistent = true;
    options.scanWorker = juce::File (fakeWorker);
    auto& browser = open (options);
    const auto file =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("Slow", ".vst3");
    ASSERT_TRUE (file.createDirectory());
    browser.probeFile (file);
    pumpMessages (300); // the probe waits on the worker
    window.reset();

    // The save may come after the destructor has returned, so the test pumps until the file
    // appears. Neither the pick callback nor the message callback may run for the abandoned probe.
    EXPECT_TRUE (pumpUntil ([this] { return listFile.existsAsFile(); }, 60000));
    EXPECT_TRUE (chosen.empty());
    EXPECT_TRUE (messages.empty());
    file.deleteRecursively();
}
} // namespace
} // namespace tessivane::test::host_browser
