// The hosting dialogs in real windows: a scan started from the list panel over the test plug-ins that
// crash, hang and abort, the chooser's keyboard focus, and plug-in editors embedded in a window. These
// tests run under a virtual display (CTest starts them through xvfb-run) and skip without one. They
// wait generously and time nothing.

#include "../../velmor/Mouse.h"
#include "../FakeWorker.h"
#include "../HostedPluginTestSupport.h"
#include "PumpUntil.h"
#include "catalogue/Kinds.h"
#include "hosting/BrowserScanner.h"
#include "hosting/HostedPluginLoading.h"
#include "hosting/PluginHostFolder.h"
#include "hosting/ui/HostBrowser.h"
#include "hosting/ui/HostParameters.h"
#include "hosting/ui/HostedPluginEditor.h"
#include "model/DefaultPatches.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

namespace tessivane::test
{
namespace
{

// Writes a picture of a window's content beside the test program, for looking at.
void savePicture (juce::Component& component, const juce::String& name)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory()
                            .getChildFile ("screenshots");
    folder.createDirectory();
    juce::PNGImageFormat png;
    juce::FileOutputStream out (folder.getChildFile (name));
    if (out.openedOk())
    {
        out.setPosition (0);
        out.truncate();
        png.writeImageToStream (component.createComponentSnapshot (component.getLocalBounds()), out);
    }
}

struct HostingWindow : DisplayFirst, FakeWorkerTest
{
    void SetUp() override
    {
        if (!hasDisplay)
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
        FakeWorkerTest::SetUp();
        window.setBounds (60, 60, 1100, 760);
        window.setOpaque (true);
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        window.setVisible (true);
    }
    void TearDown() override
    {
        window.removeAllChildren();
        window.removeFromDesktop();
        if (hasDisplay)
            FakeWorkerTest::TearDown();
    }

    struct Backdrop : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff20242c)); }
    };
    Backdrop window;
};

TEST_F (HostingWindow, AScanOverCrashingHangingAndAbortingPluginsMarksThemFailedAndCarriesOn)
{
    const juce::File plugins (TESSIVANE_TEST_PLUGIN_FOLDER);
    HostBrowserOptions options;
    options.scanWorker = juce::File (realWorker);
    auto browser = std::make_unique<HostBrowser> ([] (const juce::PluginDescription&) {}, options);
    auto& state = browser->getState();
    auto& panel = browser->getListPanel();
    state.additionalFolders.add (plugins.getChildFile ("VST3"));
    state.additionalFolders.add (plugins.getChildFile ("LV2"));
    // Only the test plug-ins are probed (not every plug-in of the system), and a hanging probe gives up
    // after 4 s instead of the usual 75.
    auto& scanner = installOutOfProcessScanner (state);
    scanner.workerExecutable = realWorker;
    scanner.getTimeoutMs = [] { return 4000; };
    panel.discoverCandidates = [worker = realWorker] (const juce::String& format, const juce::FileSearchPath& path,
                                                      const std::function<bool()>& abort, int timeoutMs)
    {
        auto result = PluginScan::discoverCandidatesInWorker (format, path, abort, timeoutMs, worker);
        juce::StringArray ours;
        for (const auto& candidate : result.candidates)
            if (candidate.contains ("TessivaneTest"))
                ours.add (candidate);
        result.candidates = ours;
        return result;
    };
    window.addAndMakeVisible (*browser);

    panel.scanNewButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&panel] { return panel.isScanning(); }, 20000));
    pumpUntil ([&panel] { return panel.statusLabel.getText().startsWith ("Scanning "); }, 60000);
    savePicture (window, "hosting-scan-running.png");
    ASSERT_TRUE (pumpUntil ([&panel] { return !panel.isScanning(); }, 600000));
    savePicture (window, "hosting-scan-done.png");

    juce::StringArray failedNames, foundNames;
    for (const auto& row : panel.visibleRows())
        (row.failed ? failedNames : foundNames).add (row.name);
    for (const auto* bad : {"TessivaneTestCrash", "TessivaneTestHang", "TessivaneTestAbort"})
        EXPECT_TRUE (failedNames.joinIntoString (" ").contains (bad))
            << bad << " in " << failedNames.joinIntoString (", ");
    EXPECT_TRUE (foundNames.contains ("TessivaneTestEffect")) << foundNames.joinIntoString (", ");
    EXPECT_TRUE (panel.summaryLabel.getText().contains ("skipped or unavailable")) << panel.summaryLabel.getText();
    EXPECT_TRUE (panel.scanNewButton.isEnabled());
}

// "Load Plugin File..." probes the picked bundle through the worker, keeps what it found and picks it.
TEST_F (HostingWindow, APickedPluginFileIsProbedKeptAndChosen)
{
    const auto bundle = juce::File (TESSIVANE_TEST_PLUGIN_FOLDER).getChildFile ("VST3/TessivaneTestEffect.vst3");
    ASSERT_TRUE (bundle.isDirectory());
    HostBrowserOptions options;
    options.persistent = true;
    options.scanWorker = juce::File (realWorker);
    juce::StringArray chosen;
    auto window =
        std::make_unique<HostBrowser> ([&chosen] (const juce::PluginDescription& d) { chosen.add (d.name); }, options);
    auto& browser = *window;
    browser.askForPluginFile = [&bundle] (std::function<void (const juce::File&)> picked) { picked (bundle); };
    juce::StringArray messages;
    browser.showMessage = [&messages] (juce::Component&, const juce::String&, const juce::String& text)
    { messages.add (text); };
    const auto listFile = getPluginHostFolder().getChildFile ("plugins.xml");
    listFile.deleteFile();
    this->window.addAndMakeVisible (browser);

    browser.getListPanel().loadFileButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&chosen, &messages] { return !chosen.isEmpty() || !messages.isEmpty(); }, 120000));
    EXPECT_EQ (chosen, juce::StringArray ("TessivaneTestEffect")) << messages.joinIntoString ("; ") << "\n"
                                                                  << AppStorage::getLogFile().loadFileAsString();
    EXPECT_FALSE (browser.isVisible());
    EXPECT_TRUE (browser.getListPanel().isEnabled());
    EXPECT_TRUE (listFile.loadFileAsString().contains ("TessivaneTestEffect"));
    EXPECT_EQ (browser.getListPanel().visibleRows().size(), 1u);
    listFile.deleteFile();
}

TEST_F (HostingWindow, ShowingTheChooserPutsTheFocusInItsSearchBox)
{
    auto browser = createHostBrowser ([] (const juce::PluginDescription&) {}, {});
    browser->setVisible (false);
    window.addChildComponent (*browser);
    browser->setVisible (true);
    auto& panel = dynamic_cast<HostBrowser&> (*browser).getListPanel();
    EXPECT_TRUE (pumpUntil ([&panel] { return panel.searchBox.hasKeyboardFocus (false); }, 10000));
    savePicture (window, "hosting-chooser.png");
}

// The row menus open from the rows that offer one, and from nowhere else.
TEST_F (HostingWindow, RowMenusOpenWhereTheRowsOfferThem)
{
    const auto menuOpened = []
    {
        pumpMessages (50);
        return juce::PopupMenu::dismissAllActiveMenus();
    };
    const auto rightClick = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

    // The parameter panel: a plain click on the input cell or a right click on a row of a parameter
    // that can be driven; nothing for one that cannot.
    FakeHosting hosting;
    FakePlugin fake;
    fake.parameters = {{"gain", "Gain"}, {"meter", "Meter", false}};
    hosting.add ("menus.vst3", fake);
    auto plugin = hosting.load ("menus.vst3");
    PatchDocument document (false);
    DocumentState state;
    state.patch.modules = {makeCatalogueModule (1, kinds::host, 0.0f, 0.0f)};
    state.patch.modules[0].hostedPlugin = plugin;
    document.restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
    HostParameters parameters (document, 1, plugin, hostedParameterList (*plugin), PatchLabelStyle::hardware);
    window.addAndMakeVisible (parameters);
    const int gain = parameters.parameterEntries()[parameters.visibleRows()[0]].id == "gain" ? 0 : 1;
    parameters.cellClicked (gain, 2, mouseEventAt (parameters.table));
    EXPECT_TRUE (menuOpened());
    parameters.cellClicked (gain, 1, mouseEventAt (parameters.table, rightClick));
    EXPECT_TRUE (menuOpened());
    parameters.cellClicked (gain, 1, mouseEventAt (parameters.table));
    EXPECT_FALSE (menuOpened());
    parameters.cellClicked (1 - gain, 2, mouseEventAt (parameters.table));
    EXPECT_FALSE (menuOpened());
    parameters.returnKeyPressed (gain);
    EXPECT_TRUE (menuOpened());
    window.removeChildComponent (&parameters);

    // The plug-in list: a right click on a row, not below the last one.
    HostBrowserOptions options;
    juce::PluginDescription known;
    known.name = "Delay";
    known.pluginFormatName = "VST3";
    known.fileOrIdentifier = "/plugins/Delay.vst3";
    options.extraDescriptions.add (known);
    auto browser = createHostBrowser ([] (const juce::PluginDescription&) {}, options);
    window.addAndMakeVisible (*browser);
    auto& panel = dynamic_cast<HostBrowser&> (*browser).getListPanel();
    auto* model = panel.table.getModel();
    model->cellClicked (0, 1, mouseEventAt (panel.table, rightClick));
    EXPECT_TRUE (menuOpened());
    model->cellClicked (1, 1, mouseEventAt (panel.table, rightClick));
    EXPECT_FALSE (menuOpened());
    model->cellClicked (0, 1, mouseEventAt (panel.table));
    EXPECT_FALSE (menuOpened());
}

// A plug-in's own editor, shown live, frozen while the canvas moves it and live again afterwards.
TEST_F (HostingWindow, AnOwnEditorFreezesShowsItsPictureAndReturnsToLive)
{
    FakeHosting hosting;
    FakePlugin fake;
    fake.editor = [] (juce::AudioProcessor& processor) -> juce::AudioProcessorEditor*
    {
        struct Painted : juce::AudioProcessorEditor
        {
            explicit Painted (juce::AudioProcessor& p)
                : juce::AudioProcessorEditor (p)
            {
                setSize (400, 200);
            }
            void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::orange); }
        };
        return new Painted (processor);
    };
    hosting.add ("own.vst3", fake);
    auto plugin = hosting.load ("own.vst3");
    auto editor = createEditorComponent (*plugin, {});
    ASSERT_NE (editor, nullptr);
    window.addAndMakeVisible (*editor);
    editor->setBounds (100, 100, 400, 200);
    auto& surface = *editor->getSurface();
    ASSERT_TRUE (pumpUntil ([&surface] { return surface.isWindowShown(); }, 10000));

    ASSERT_TRUE (surface.refreshSnapshot());
    EXPECT_TRUE (surface.hasSnapshot());
    EXPECT_TRUE (pumpUntil (
        [&surface] { return surface.getSnapshotState() == hostNative::Surface::covered && !surface.isWindowShown(); },
        10000));
    savePicture (window, "hosting-editor-frozen.png");

    surface.returnToLive();
    EXPECT_TRUE (surface.isWindowShown());
    EXPECT_TRUE (pumpUntil ([&surface] { return !surface.hasSnapshot(); }, 10000));

    // Covered by a sibling, the window gives way to its picture (or the plug-in's name).
    juce::Component cover;
    window.addAndMakeVisible (cover);
    cover.setBounds (150, 150, 50, 50);
    EXPECT_TRUE (pumpUntil ([&surface] { return !surface.isWindowShown(); }, 10000));
    window.removeChildComponent (&cover);
    EXPECT_TRUE (pumpUntil ([&surface] { return surface.isWindowShown(); }, 10000));
    window.removeChildComponent (editor.get());
}

// The program's own effect, loaded as a VST3 plug-in, opens its editor embedded in a Host panel.
TEST_F (HostingWindow, TheInTreeEffectsEditorOpensInAHostPanel)
{
    const juce::File bundle (TESSIVANE_FX_VST3);
    if (!bundle.isDirectory())
        GTEST_SKIP() << "the effect plug-in was not built: " << bundle.getFullPathName();

    juce::VST3PluginFormat vst3;
    juce::OwnedArray<juce::PluginDescription> types;
    vst3.findAllTypesForFile (types, bundle.getFullPathName());
    ASSERT_FALSE (types.isEmpty());
    const auto description = *types.getFirst();
    auto environment = std::make_shared<PluginLoadingEnvironment>();
    environment->addFormats = [] (juce::AudioPluginFormatManager& formats)
    { formats.addFormat (new juce::VST3PluginFormat()); };
    environment->findKnown = [description] (const juce::PluginDescription&) { return description; };
    auto plugin = std::make_shared<LoadableHostedPlugin> (environment, description, juce::String(),
                                                          std::map<juce::String, float>());
    plugin->addRuntimeUser();
    plugin->prepare (48000.0, false);
    ASSERT_TRUE (plugin->waitForLoad (60.0));
    ASSERT_TRUE (pumpUntil ([&plugin] { return plugin->hasActiveInstance(); }, 60000)) << plugin->statusText();

    // The Host panel on the canvas, at a zoom that leaves the editor its own size (an embedded window
    // cannot be scaled): a frame the editor fills.
    window.setBounds (0, 0, 1400, 840);
    juce::Component hostPanel;
    window.addAndMakeVisible (hostPanel);
    hostPanel.setBounds (20, 20, 1340, 780);
    int resizes = 0;
    auto editor = createEditorComponent (*plugin, [&resizes] { ++resizes; });
    ASSERT_NE (editor, nullptr) << plugin->statusText();
    hostPanel.addAndMakeVisible (*editor);
    editor->setBounds (hostPanel.getLocalBounds());
    EXPECT_GT (plugin->editorSize().x, 0);
    EXPECT_GE (resizes, 1);
    ASSERT_NE (editor->getSurface(), nullptr); // the effect has its own editor
    EXPECT_TRUE (pumpUntil ([&editor] { return editor->getSurface()->isWindowShown(); }, 20000));
    EXPECT_EQ (editor->getPluginEditor().getParentComponent(), &editor->getHolder());
    EXPECT_TRUE (editor->getPluginEditor().isShowing());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
    savePicture (window, "hosting-effect-editor.png");
    EXPECT_NE (plugin->statusText(), "The plugin editor could not be opened.");

    hostPanel.removeChildComponent (editor.get());
    editor.reset();
    window.removeChildComponent (&hostPanel);
    plugin->releaseAudio();
}
} // namespace
} // namespace tessivane::test
