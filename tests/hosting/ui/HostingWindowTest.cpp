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
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "support/NullCanvasHosts.h"
#include "support/PatchCanvasProbe.h"
#include "support/PluginListPanelProbe.h"
#include "support/VirtualDisplay.h"
#include "ui/canvas/CableDrag.h"
#include "ui/canvas/CanvasOverlays.h"
#include "ui/canvas/CornerResize.h"
#include "ui/canvas/LayoutGestures.h"
#include "ui/canvas/SameRegion.h"
#include "ui/canvas/ViewGestures.h"
#include "ui/hosting/HostBrowser.h"
#include "ui/hosting/HostParameters.h"
#include "ui/hosting/HostedPluginEditor.h"
#include "ui/hosting/NativeWindowX11.h"

#include <gtest/gtest.h>

#include <set>

namespace tessivane::test::hosting_window
{
namespace
{

// Writes a picture beside the test program, for looking at.
void saveImage (const juce::Image& image, const juce::String& name)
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
        png.writeImageToStream (image, out);
    }
}

// A picture of a window's content as the framework paints it.
void savePicture (juce::Component& component, const juce::String& name)
{
    saveImage (component.createComponentSnapshot (component.getLocalBounds()), name);
}

// Whether a picture holds more than a flat colour or two (a drawn editor, not a blank window).
bool looksDrawn (const juce::Image& image)
{
    std::set<juce::uint32> colours;
    for (int y = 0; y < image.getHeight() && colours.size() < 3; y += 3)
        for (int x = 0; x < image.getWidth() && colours.size() < 3; x += 3)
            colours.insert (image.getPixelAt (x, y).getARGB());
    return colours.size() >= 3;
}

// A fake plug-in whose own editor (400 x 200, orange) the framework draws: a surface without an X window.
FakePlugin pluginWithOwnEditor()
{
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
    return fake;
}

// The program's own effect loaded as a VST3 plug-in with an instance running; null when the effect was
// not built.
std::shared_ptr<LoadableHostedPlugin> loadInTreeEffect()
{
    const juce::File bundle (TESSIVANE_FX_VST3);
    if (!bundle.isDirectory())
        return {};
    juce::VST3PluginFormat vst3;
    juce::OwnedArray<juce::PluginDescription> types;
    vst3.findAllTypesForFile (types, bundle.getFullPathName());
    if (types.isEmpty())
        return {};
    const auto description = *types.getFirst();
    auto environment = std::make_shared<PluginLoadingEnvironment>();
    environment->addFormats = [] (juce::AudioPluginFormatManager& formats)
    { formats.addFormat (new juce::VST3PluginFormat()); };
    environment->findKnown = [description] (const juce::PluginDescription&) { return description; };
    auto plugin = std::make_shared<LoadableHostedPlugin> (environment, description, juce::String(),
                                                          std::map<juce::String, float>());
    plugin->addRuntimeUser();
    plugin->prepare (48000.0, false);
    if (!plugin->waitForLoad (60.0) || !pumpUntil ([&plugin] { return plugin->hasActiveInstance(); }, 60000))
        ADD_FAILURE() << "the effect did not load: " << plugin->statusText();
    return plugin;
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

    probe (panel).scanNewButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&panel] { return panel.isScanning(); }, 20000));
    pumpUntil ([&panel] { return probe (panel).statusLabel().getText().startsWith ("Scanning "); }, 60000);
    savePicture (window, "hosting-scan-running.png");
    ASSERT_TRUE (pumpUntil ([&panel] { return !panel.isScanning(); }, 600000));
    savePicture (window, "hosting-scan-done.png");

    juce::StringArray failedNames, foundNames;
    for (const auto& row : probe (panel).visibleRows())
        (row.failed ? failedNames : foundNames).add (row.name);
    for (const auto* bad : {"TessivaneTestCrash", "TessivaneTestHang", "TessivaneTestAbort"})
        EXPECT_TRUE (failedNames.joinIntoString (" ").contains (bad))
            << bad << " in " << failedNames.joinIntoString (", ");
    EXPECT_TRUE (foundNames.contains ("TessivaneTestEffect")) << foundNames.joinIntoString (", ");
    EXPECT_TRUE (probe (panel).summaryLabel().getText().contains ("skipped or unavailable"))
        << probe (panel).summaryLabel().getText();
    EXPECT_TRUE (probe (panel).scanNewButton().isEnabled());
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

    probe (browser.getListPanel()).loadFileButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&chosen, &messages] { return !chosen.isEmpty() || !messages.isEmpty(); }, 120000));
    EXPECT_EQ (chosen, juce::StringArray ("TessivaneTestEffect")) << messages.joinIntoString ("; ") << "\n"
                                                                  << AppStorage::getLogFile().loadFileAsString();
    EXPECT_FALSE (browser.isVisible());
    EXPECT_TRUE (browser.getListPanel().isEnabled());
    EXPECT_TRUE (listFile.loadFileAsString().contains ("TessivaneTestEffect"));
    EXPECT_EQ (probe (browser.getListPanel()).visibleRows().size(), 1u);
    listFile.deleteFile();
}

// With the worker removed from beside the plug-in, the list says that scanning is unavailable for every
// format and where the worker was looked for; the scan buttons start nothing and say the same.
TEST_F (HostingWindow, WithoutTheScanWorkerTheListSaysScanningIsUnavailableAndWhereItLooked)
{
    const auto folder = juce::File::createTempFile ("installed");
    ASSERT_TRUE (folder.createDirectory());
    const auto worker = folder.getChildFile ("TessivaneHost");
    ASSERT_TRUE (juce::File (realWorker).copyFileTo (worker));
    ASSERT_TRUE (worker.deleteFile()); // removed after the install
    HostBrowserOptions options;
    options.scanWhenEmpty = true;
    options.scanWorker = worker;
    auto browser = std::make_unique<HostBrowser> ([] (const juce::PluginDescription&) {}, options);
    auto& panel = browser->getListPanel();
    window.addAndMakeVisible (*browser);
    const auto expected =
        "Plug-in scanning is unavailable because TessivaneHost was not found at " + worker.getFullPathName() + ".";
    EXPECT_FALSE (panel.isScanning()) << "an empty list starts no scan without the worker";
    EXPECT_EQ (probe (panel).summaryLabel().getText(), expected);

    for (auto* button : {&probe (panel).scanNewButton(), &probe (panel).rescanAllButton()})
    {
        button->triggerClick();
        pumpMessages (50);
        EXPECT_FALSE (panel.isScanning()) << button->getButtonText();
        EXPECT_EQ (probe (panel).summaryLabel().getText(), expected) << button->getButtonText();
    }
    savePicture (window, "hosting-no-scan-worker.png");

    // Installed again, the worker is used by the next scan.
    ASSERT_TRUE (juce::File (realWorker).copyFileTo (worker));
    ASSERT_TRUE (worker.setExecutePermission (true));
    panel.discoverCandidates = [] (const juce::String&, const juce::FileSearchPath&, const std::function<bool()>&, int)
    { return PluginScan::DiscoveryResult{}; };
    probe (panel).scanNewButton().triggerClick();
    pumpMessages (50);
    EXPECT_TRUE (pumpUntil ([&panel] { return !panel.isScanning(); }, 20000));
    EXPECT_EQ (probe (panel).summaryLabel().getText(), "0 plugin(s) found.");

    browser.reset();
    folder.deleteRecursively();
}

TEST_F (HostingWindow, ShowingTheChooserPutsTheFocusInItsSearchBox)
{
    auto browser = createHostBrowser ([] (const juce::PluginDescription&) {}, {});
    browser->setVisible (false);
    window.addChildComponent (*browser);
    browser->setVisible (true);
    auto& panel = dynamic_cast<HostBrowser&> (*browser).getListPanel();
    EXPECT_TRUE (pumpUntil ([&panel] { return probe (panel).searchBox().hasKeyboardFocus (false); }, 10000));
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
    auto* model = probe (panel).table().getModel();
    model->cellClicked (0, 1, mouseEventAt (probe (panel).table(), rightClick));
    EXPECT_TRUE (menuOpened());
    model->cellClicked (1, 1, mouseEventAt (probe (panel).table(), rightClick));
    EXPECT_FALSE (menuOpened());
    model->cellClicked (0, 1, mouseEventAt (probe (panel).table()));
    EXPECT_FALSE (menuOpened());
}

// A plug-in's own editor, shown live, frozen while the canvas moves it and live again afterwards.
TEST_F (HostingWindow, AnOwnEditorFreezesShowsItsPictureAndReturnsToLive)
{
    FakeHosting hosting;
    hosting.add ("own.vst3", pluginWithOwnEditor());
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
    auto plugin = loadInTreeEffect();
    if (plugin == nullptr)
        GTEST_SKIP() << "the effect plug-in was not built: " << TESSIVANE_FX_VST3;
    ASSERT_TRUE (plugin->hasActiveInstance());

    // The Host panel on the canvas, at a zoom that leaves the editor about its own size: a frame the
    // editor fills.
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

// The effect's own X window, partly covered by another canvas element, stays live and is cut to what is
// visible; frozen, its picture is read from the screen, since the framework cannot paint the window.
TEST_F (HostingWindow, TheEffectsOwnWindowIsShapedToWhatIsVisibleAndPicturedWhenFrozen)
{
    auto plugin = loadInTreeEffect();
    if (plugin == nullptr)
        GTEST_SKIP() << "the effect plug-in was not built: " << TESSIVANE_FX_VST3;
    ASSERT_TRUE (plugin->hasActiveInstance());
    window.setBounds (0, 0, 1400, 840);
    juce::Component hostPanel;
    window.addAndMakeVisible (hostPanel);
    hostPanel.setBounds (20, 20, 1340, 780);
    auto editor = createEditorComponent (*plugin, {});
    ASSERT_NE (editor, nullptr) << plugin->statusText();
    hostPanel.addAndMakeVisible (*editor);
    editor->setBounds (hostPanel.getLocalBounds());
    auto& surface = *editor->getSurface();
    ASSERT_TRUE (pumpUntil ([&surface] { return surface.isWindowShown(); }));
    auto* embedding = hostNative::x11::embeddingIn (editor->getHolder());
    ASSERT_NE (embedding, nullptr);
    const auto xWindow = hostNative::x11::windowOf (*embedding);
    const auto scale = juce::Component::getApproximateScaleFactorForComponent (embedding);
    const auto whole = embedding->getLocalBounds();
    const auto inPixels = [scale] (juce::Point<int> p) { return (p.toFloat() * scale).toInt(); };

    // A canvas element over the top-left corner of the window.
    juce::Component cover;
    hostPanel.addAndMakeVisible (cover);
    cover.setBounds (hostPanel.getLocalArea (embedding, whole.withSize (whole.getWidth() / 2, whole.getHeight() / 3)));
    ASSERT_TRUE (pumpUntil ([&surface] { return surface.getAppliedShape().has_value(); }));
    EXPECT_TRUE (surface.isWindowShown());
    const auto shape = hostNative::x11::windowShape (xWindow);
    const struct
    {
        juce::Point<int> point;
        bool shown;
    } probes[] = {{{whole.getWidth() / 4, whole.getHeight() / 6}, false},
                  {{whole.getWidth() * 3 / 4, whole.getHeight() / 6}, true},
                  {{whole.getWidth() / 4, whole.getHeight() * 2 / 3}, true},
                  {{whole.getWidth() - 2, whole.getHeight() - 2}, true}};
    for (const auto& probe : probes)
        EXPECT_EQ (shape.containsPoint (inPixels (probe.point)), probe.shown) << probe.point.toString();

    // Uncovered, the whole window shows again.
    hostPanel.removeChildComponent (&cover);
    ASSERT_TRUE (pumpUntil ([&surface] { return !surface.getAppliedShape().has_value(); }));
    EXPECT_TRUE (surface.isWindowShown());
    const auto unshaped = hostNative::x11::windowShape (xWindow);
    for (const auto& probe : probes)
        EXPECT_TRUE (unshaped.containsPoint (inPixels (probe.point))) << probe.point.toString();

    // Frozen: the picture is the editor as drawn on the screen, and the surface paints it.
    EXPECT_TRUE (
        pumpUntil ([&editor] { return looksDrawn (hostNative::captureComponentImage (editor->getHolder())); }));
    ASSERT_TRUE (surface.refreshSnapshot());
    ASSERT_TRUE (surface.hasSnapshot());
    ASSERT_TRUE (pumpUntil ([&surface] { return surface.getSnapshotState() == hostNative::Surface::covered; }));
    EXPECT_FALSE (surface.isWindowShown());
    EXPECT_TRUE (looksDrawn (surface.createComponentSnapshot (surface.getLocalBounds())));
    savePicture (window, "hosting-effect-editor-frozen.png");

    surface.returnToLive();
    EXPECT_TRUE (surface.isWindowShown());
    hostPanel.removeChildComponent (editor.get());
    editor.reset();
    window.removeChildComponent (&hostPanel);
    plugin->releaseAudio();
}
// A module dragged over a Host panel on the canvas is cut out of the effect's own window, which stays
// live around it; dragged away again, the window shows whole.
TEST_F (HostingWindow, AModuleDraggedOverAHostPanelIsCutOutOfTheEffectsLiveWindow)
{
    auto plugin = loadInTreeEffect();
    if (plugin == nullptr)
        GTEST_SKIP() << "the effect plug-in was not built: " << TESSIVANE_FX_VST3;
    ASSERT_TRUE (plugin->hasActiveInstance());

    window.setBounds (0, 0, 1700, 1150);
    PatchDocument document (true);
    auto preview = std::make_unique<PreviewState>();
    auto canvas = std::make_unique<PatchCanvas> (document, *preview, juce::File(), test::canvasHosts());
    window.addAndMakeVisible (*canvas);
    canvas->setBounds (window.getLocalBounds());
    // A panel whose body holds the editor at its own size, so its window shows live.
    auto host = makeCatalogueModule (1, kinds::host, 0, 16);
    host.hostedPlugin = plugin;
    host.hostWidth = 1352.0f; // a body of the effect's own 1320 x 750, drawn at zoom 1
    host.hostHeight = 947.0f;
    DocumentState state;
    state.patch.modules = {host, makeCatalogueModule (2, kinds::vca, 1520, 160)};
    state.patch.cables = {{{1, 0, true}, {2, 0, false}, false}};
    state.panX = state.panY = 0.0f;
    state.zoom = 1.0f;
    document.restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
    canvas->changeListenerCallback (nullptr);
    ASSERT_EQ (canvas->hostEditorCount(), 1u);
    auto& editor = *canvas->hostEditor (1);
    ASSERT_TRUE (pumpUntil ([&editor] { return editor.surface() != nullptr && editor.surface()->isWindowShown(); }))
        << "editor " << editor.getBounds().toString() << ", plug-in editor " << plugin->editorSize().toString();
    auto& surface = *editor.surface();
    auto* embedding = hostNative::x11::embeddingIn (surface);
    ASSERT_NE (embedding, nullptr);
    const auto xWindow = hostNative::x11::windowOf (*embedding);
    const auto scale = juce::Component::getApproximateScaleFactorForComponent (embedding);
    // A canvas point in the window's own pixels.
    const auto inWindow = [&] (juce::Point<float> onCanvas)
    { return (embedding->getLocalPoint (canvas.get(), onCanvas) * scale).toInt(); };

    // The pointer away from the editor: resting on it, the cables over it would not cut the window.
    juce::Desktop::setMousePosition (canvas->localPointToGlobal (juce::Point<int> (2, 2)));
    // The module's body, dragged by real mouse events onto the middle of the editor.
    const auto vcaHeight = moduleBoxSize (*findModule (canvas->shownPatch(), 2)).height;
    const auto grab = juce::Point<float> (1520.0f + 6.0f, 160.0f + vcaHeight * 0.5f);
    const auto target = editor.getBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    const auto event = [&] (juce::Point<float> at, bool dragged)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, canvas.get(), canvas.get(), now, grab, now, 1, dragged);
    };
    canvas->mouseDown (event (grab, false));
    for (int step = 1; step <= 8; ++step)
    {
        canvas->mouseDrag (event (grab + (target - grab) * (float)step / 8.0f, true));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
    canvas->mouseUp (event (target, true));
    const auto afterDrag = document.currentState(); // a copy: the module pointer must outlive this statement
    const auto* moved = findModule (afterDrag.patch, 2);
    ASSERT_NE (moved, nullptr);
    const auto vcaCentre =
        juce::Rectangle<float> (moved->x, moved->y, moduleBoxSize (*moved).width, vcaHeight).getCentre();
    ASSERT_TRUE (editor.getBounds().toFloat().contains (vcaCentre));

    ASSERT_TRUE (pumpUntil ([&surface] { return surface.getAppliedShape().has_value(); }));
    EXPECT_TRUE (surface.isWindowShown()) << "the editor stays live around the module";
    EXPECT_FALSE (editor.hitTest (juce::roundToInt (vcaCentre.x) - editor.getX(),
                                  juce::roundToInt (vcaCentre.y) - editor.getY()));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    const auto shape = hostNative::x11::windowShape (xWindow);
    EXPECT_FALSE (shape.containsPoint (inWindow (vcaCentre))) << "the module's area is cut out";
    EXPECT_TRUE (shape.containsPoint ((juce::Point<float> (12.0f, 12.0f) * scale).toInt())) << "the window's corner";

    // The cable from the Host panel's output to the module now crosses the window, which is cut away
    // beneath it as well, while the editor keeps taking presses there.
    canvas->layoutCables (false);
    const auto& cablePath = canvas->cableLayer().layout().cableGeometries.at (0).path;
    const auto vcaBox = juce::Rectangle<float> (moved->x, moved->y, moduleBoxSize (*moved).width, vcaHeight);
    const auto windowArea = canvas->getLocalArea (embedding, embedding->getLocalBounds()).toFloat().reduced (12.0f);
    const juce::Point<float> aside (0.0f, -30.0f); // clear of the cable, for a point the window keeps
    const auto free = [&] (juce::Point<float> p)
    { return windowArea.contains (p) && !vcaBox.expanded (12.0f).contains (p); };
    std::optional<juce::Point<float>> onCable;
    for (float along = 0.0f; along < cablePath.getLength() && !onCable.has_value(); along += 4.0f)
        if (const auto p = cablePath.getPointAlongPath (along); free (p) && free (p + aside))
            onCable = p;
    ASSERT_TRUE (onCable.has_value());
    EXPECT_FALSE (shape.containsPoint (inWindow (*onCable))) << "cut away under the cable";
    EXPECT_TRUE (shape.containsPoint (inWindow (*onCable + aside)));
    EXPECT_TRUE (
        editor.hitTest (juce::roundToInt (onCable->x) - editor.getX(), juce::roundToInt (onCable->y) - editor.getY()));
    savePicture (window, "hosting-canvas-module-over-editor.png");
    // As the screen shows it: the live window with the module where the window is cut away.
    saveImage (hostNative::captureComponentImage (*canvas), "hosting-canvas-module-over-editor-screen.png");

    // Undone, the module goes back and the window shows whole.
    document.undo();
    canvas->changeListenerCallback (nullptr);
    EXPECT_TRUE (pumpUntil ([&surface] { return !surface.getAppliedShape().has_value(); }));
    EXPECT_TRUE (surface.isWindowShown());

    window.removeChildComponent (canvas.get());
    canvas.reset();
    plugin->releaseAudio();
}

// A canvas in the window with one Host panel whose plug-in has an editor of its own (drawn by the
// framework, so no X window is involved), and, for the hover tests, two modules wired across it.
struct CanvasWithOwnEditor
{
    FakeHosting hosting;
    std::shared_ptr<LoadableHostedPlugin> plugin;
    PatchDocument document{true};
    std::unique_ptr<PreviewState> preview = std::make_unique<PreviewState>();
    std::unique_ptr<PatchCanvas> canvas;
    double clockMs = 10000.0;

    explicit CanvasWithOwnEditor (juce::Component& window)
    {
        hosting.add ("own.vst3", pluginWithOwnEditor());
        plugin = hosting.load ("own.vst3");
        canvas = std::make_unique<PatchCanvas> (document, *preview, juce::File(), test::canvasHosts());
        PatchCanvasProbe (*canvas).setClock ([this] { return clockMs; });
        window.addAndMakeVisible (*canvas);
        canvas->setBounds (window.getLocalBounds());
        auto host = makeCatalogueModule (1, kinds::host, 134, 133); // its editor about the canvas's centre
        host.hostedPlugin = plugin;
        DocumentState state;
        state.patch.modules = {host};
        state.panX = state.panY = 0.0f;
        state.zoom = 1.0f;
        document.restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
        canvas->changeListenerCallback (nullptr);
    }
    ~CanvasWithOwnEditor()
    {
        if (auto* parent = canvas->getParentComponent())
            parent->removeChildComponent (canvas.get());
        canvas.reset();
    }

    PatchCanvas::HostEditor& editor() { return *canvas->hostEditor (1); }
    // Runs the message loop with the canvas's clock going until the editor shows live.
    bool waitUntilLive()
    {
        return pumpUntil (
            [this]
            {
                clockMs += 20.0;
                return canvas->hostEditor (1) != nullptr && live();
            });
    }
    bool live()
    {
        auto* surface = editor().surface();
        return surface != nullptr && surface->getSnapshotState() == hostNative::Surface::live &&
               surface->isWindowShown();
    }
    // A zoom step about the canvas's centre, which moves the Host panel and so freezes its editor.
    void zoomBy (float factor)
    {
        canvas->setZoom (canvas->view().zoom * factor, canvas->getLocalBounds().getCentre().toFloat());
        canvas->changeListenerCallback (nullptr);
    }
};

// A native editor frozen while the view moves is brought back 90 ms after the last movement, but not
// while a gesture of the canvas lasts; on a hidden canvas no gesture holds it back.
TEST_F (HostingWindow, AFrozenEditorReturnsToLiveAfterTheMotionRestsAndNoGestureLasts)
{
    CanvasWithOwnEditor setup (window);
    auto& canvas = *setup.canvas;
    ASSERT_TRUE (setup.waitUntilLive());
    auto& surface = *setup.editor().surface();

    // Through the whole tick: frozen by a zoom step, live again on the first tick 90 ms after it.
    setup.zoomBy (1.05f);
    ASSERT_NE (surface.getSnapshotState(), hostNative::Surface::live);
    EXPECT_EQ (PatchCanvasProbe (canvas).hostedViewRefresh().dueAt(), setup.clockMs + 90.0);
    EXPECT_TRUE (surface.needsSync);
    setup.clockMs += 89.0;
    canvas.timerCallback();
    EXPECT_NE (surface.getSnapshotState(), hostNative::Surface::live);
    setup.clockMs += 1.0;
    canvas.timerCallback();
    EXPECT_TRUE (setup.live());
    EXPECT_FALSE (surface.needsSync);
    EXPECT_EQ (PatchCanvasProbe (canvas).hostedViewRefresh().dueAt(), 0.0);

    // Each gesture holds the refresh back until it ends; the first tick after it refreshes.
    struct : test::NullEditorCommands
    {
        bool isToolbarZoomDragActive() override { return toolbarZoomDrag; }
        bool toolbarZoomDrag = false;
    } toolbar;
    auto& toolbarZoomDrag = toolbar.toolbarZoomDrag;
    PatchCanvasProbe (canvas).setHosts (test::canvasHosts ({.commands = &toolbar}));
    const auto moduleMove = [&canvas] (bool on)
    {
        if (on)
            PatchCanvasProbe (canvas).gestureRouter().start (
                std::make_unique<ModuleMove> (canvas.layoutGestureHost(), 1, std::map<int, juce::Point<float>>{}));
        else
            PatchCanvasProbe (canvas).gestureRouter().cancel();
    };
    const std::vector<std::pair<const char*, std::function<void (bool)>>> gestures = {
        {"module move", moduleMove},
        {"group move",
         [&canvas] (bool on)
         {
             if (on)
                 PatchCanvasProbe (canvas).gestureRouter().start (std::make_unique<GroupMove> (
                     canvas.layoutGestureHost(), 7, juce::Rectangle<float>{}, std::map<int, juce::Point<float>>{}));
             else
                 PatchCanvasProbe (canvas).gestureRouter().cancel();
         }},
        {"view pan",
         [&canvas] (bool on)
         {
             if (on)
                 canvas.beginViewPan();
             else
                 PatchCanvasProbe (canvas).gestureRouter().cancel();
         }},
        {"cable drag",
         [&canvas] (bool on)
         {
             if (on)
                 canvas.startCableDrag (CableDrag::fromSocket (canvas.cableDragHost(), {1, 0, true})).goLive();
             else
                 canvas.cancelCableDrag (false);
         }},
        {"panel resize",
         [&canvas] (bool on)
         {
             if (on)
                 PatchCanvasProbe (canvas).gestureRouter().start (
                     std::make_unique<CornerResize> (PatchCanvasProbe (canvas).cornerResizeHost(), 1,
                                                     CornerRule::editorShape, juce::Point<float> (800.0f, 600.0f)));
             else
                 PatchCanvasProbe (canvas).gestureRouter().cancel();
         }},
        {"zoom tool drag",
         [&canvas] (bool on)
         {
             if (on)
                 PatchCanvasProbe (canvas).gestureRouter().start (
                     std::make_unique<ZoomDrag> (canvas.viewGestureHost(), 1.0f, false));
             else
                 PatchCanvasProbe (canvas).gestureRouter().cancel();
         }},
        {"toolbar zoom drag", [&toolbarZoomDrag] (bool on) { toolbarZoomDrag = on; }},
        {"pinch",
         [&canvas] (bool on)
         {
             if (on)
                 PatchCanvasProbe (canvas).gestureRouter().start (std::make_unique<Pinch> (
                     canvas.viewGestureHost(), 1, juce::Point<float>(), 2, juce::Point<float> (40.0f, 0.0f)));
             else
                 PatchCanvasProbe (canvas).gestureRouter().cancel();
         }},
    };
    float factor = 1.05f; // between zoom 1 and 1.05, where the editor fits the canvas whole
    for (const auto& [name, set] : gestures)
    {
        setup.zoomBy (factor = 1.0f / factor);
        ASSERT_TRUE (surface.needsSync) << name;
        set (true);
        setup.clockMs += 500.0;
        canvas.tickHostedViews (setup.clockMs);
        EXPECT_NE (surface.getSnapshotState(), hostNative::Surface::live) << name;
        EXPECT_TRUE (surface.needsSync) << name;
        set (false);
        canvas.tickHostedViews (setup.clockMs);
        EXPECT_TRUE (setup.live()) << name;
        EXPECT_FALSE (surface.needsSync) << name;
    }

    // Hidden during a module drag, the canvas brings its editor back at the deadline.
    setup.zoomBy (factor = 1.0f / factor);
    moduleMove (true);
    canvas.setVisible (false);
    setup.clockMs += 90.0;
    canvas.tickHostedViews (setup.clockMs);
    EXPECT_EQ (surface.getSnapshotState(), hostNative::Surface::live);
    EXPECT_FALSE (surface.needsSync);
    moduleMove (false);
    canvas.setVisible (true);
    EXPECT_TRUE (setup.waitUntilLive());
    PatchCanvasProbe (canvas).setHosts (test::canvasHosts()); // the canvas outlives `toolbar`
}

// The pointer resting on a plug-in editor makes its uncovered area the hover overlay region (patch
// coordinates): the cables over it fade and a live window is no longer cut away under them. A pan
// or a part covered by another panel leaves the region empty.
TEST_F (HostingWindow, TheHoverOverlayHoldsTheUncoveredEditorUnderThePointerOutsideGestures)
{
    CanvasWithOwnEditor setup (window);
    auto& canvas = *setup.canvas;
    ASSERT_TRUE (setup.waitUntilLive());
    auto& editor = setup.editor();
    const auto area = editor.getBounds();

    // A panel over the editor's bottom-right corner, and a cable across the editor from it.
    DocumentState state = setup.document.currentState();
    state.patch.modules.push_back (
        makeCatalogueModule (2, kinds::vca, (float)area.getRight() - 60.0f, (float)area.getBottom() - 80.0f));
    state.patch.modules.push_back (
        makeCatalogueModule (3, kinds::vca, (float)area.getX() - 140.0f, (float)area.getY() - 100.0f));
    state.patch.cables = {{{3, 0, true}, {2, 0, false}, false}};
    setup.document.restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
    canvas.changeListenerCallback (nullptr);
    const auto pointAt = [&canvas] (juce::Point<int> onCanvas)
    { juce::Desktop::setMousePosition (canvas.localPointToGlobal (onCanvas)); };
    pointAt (area.getTopLeft() - juce::Point<int> (20, 20));
    canvas.timerCallback();
    EXPECT_TRUE (PatchCanvasProbe (canvas).hostedViewRefresh().overlayRegion().isEmpty());
    ASSERT_FALSE (editor.visibleRegion.containsRectangle (editor.getLocalBounds())) << "the panel covers a part";
    juce::RectangleList<int> underCables (editor.visibleRegion);
    underCables.subtract (editor.nativeRegion);
    ASSERT_FALSE (underCables.isEmpty()) << "the cable crosses the editor and cuts the window";

    const auto inPatch = [&canvas] (const juce::RectangleList<int>& onCanvas)
    {
        juce::RectangleList<float> region;
        for (const auto& r : onCanvas)
            region.add ((r.toFloat() - canvas.view().offset) / canvas.view().zoom);
        return region;
    };
    auto expected = editor.visibleRegion;
    expected.offsetAll (area.getPosition());

    // On the uncovered editor, away from the cable.
    const auto free = area.getTopRight() + juce::Point<int> (-20, 8);
    ASSERT_TRUE (editor.visibleRegion.containsPoint (free - area.getPosition()));
    pointAt (free);
    canvas.timerCallback();
    EXPECT_EQ (PatchCanvasProbe (canvas).hostedViewRefresh().overlayModule(), 1);
    EXPECT_TRUE (sameRegion (PatchCanvasProbe (canvas).hostedViewRefresh().overlayRegion(), inPatch (expected)));
    EXPECT_TRUE (sameRegion (editor.nativeRegion, editor.visibleRegion)) << "not cut under the cable while hovered";
    canvas.createComponentSnapshot (canvas.getLocalBounds()); // a paint flags the cable over the editor
    ASSERT_FALSE (PatchCanvasProbe (canvas).paintRenderer().overEditorFlags().empty());
    EXPECT_TRUE (PatchCanvasProbe (canvas).paintRenderer().overEditorFlags()[0]);

    // A pan empties the region even with the pointer on the editor.
    canvas.beginViewPan();
    canvas.timerCallback();
    EXPECT_TRUE (PatchCanvasProbe (canvas).hostedViewRefresh().overlayRegion().isEmpty());
    EXPECT_EQ (PatchCanvasProbe (canvas).hostedViewRefresh().overlayModule(), 0);
    EXPECT_FALSE (sameRegion (editor.nativeRegion, editor.visibleRegion)) << "cut under the cable again";
    PatchCanvasProbe (canvas).gestureRouter().cancel();
    canvas.timerCallback();
    EXPECT_FALSE (PatchCanvasProbe (canvas).hostedViewRefresh().overlayRegion().isEmpty());

    // On the panel over the editor, and off the editor: empty.
    pointAt (area.getBottomRight() - juce::Point<int> (20, 20));
    canvas.timerCallback();
    EXPECT_TRUE (PatchCanvasProbe (canvas).hostedViewRefresh().overlayRegion().isEmpty());
    pointAt (area.getTopLeft() - juce::Point<int> (20, 20));
    canvas.timerCallback();
    EXPECT_TRUE (PatchCanvasProbe (canvas).hostedViewRefresh().overlayRegion().isEmpty());
    EXPECT_FALSE (sameRegion (editor.nativeRegion, editor.visibleRegion));
    EXPECT_TRUE (
        canvas.hostEditorClipRegionAt (editor, area.getTopLeft().toFloat() - juce::Point<float> (20, 20)).isEmpty());
}

// The effect's own window draws at the scale the canvas shows it at (VST3 content scaling), while the
// size it reports, which sizes the Host panel, stays its own.
TEST_F (HostingWindow, TheEffectsWindowIsDrawnAtTheZoomAndKeepsItsOwnSize)
{
    auto plugin = loadInTreeEffect();
    if (plugin == nullptr)
        GTEST_SKIP() << "the effect plug-in was not built: " << TESSIVANE_FX_VST3;
    ASSERT_TRUE (plugin->hasActiveInstance());
    window.setBounds (0, 0, 1400, 900);
    int resizes = 0;
    auto editor = createEditorComponent (*plugin, [&resizes] { ++resizes; });
    ASSERT_NE (editor, nullptr) << plugin->statusText();
    ASSERT_NE (editor->getSurface(), nullptr);
    const auto own = plugin->editorSize();
    const auto reportsBefore = resizes;
    window.addAndMakeVisible (*editor);
    auto& surface = *editor->getSurface();
    for (const auto zoom : {0.5f, 0.8f, 0.5f, 1.0f})
    {
        const juce::Point<int> shown (juce::roundToInt ((float)own.x * zoom), juce::roundToInt ((float)own.y * zoom));
        editor->setBounds (20, 20, shown.x, shown.y);
        const auto drawnAtZoom = [&editor, shown]
        {
            const auto drawn = editor->getHolder().getBounds();
            return editor->getSurface()->isWindowShown() && std::abs (drawn.getWidth() - shown.x) <= 3 &&
                   std::abs (drawn.getHeight() - shown.y) <= 3;
        };
        EXPECT_TRUE (pumpUntil (drawnAtZoom)) << zoom << ": drawn at " << editor->getHolder().getBounds().toString();
        EXPECT_EQ (plugin->editorSize(), own) << zoom;
        EXPECT_EQ (surface.nativeSize, own) << zoom;
        if (zoom == 0.5f)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
            EXPECT_TRUE (looksDrawn (hostNative::captureComponentImage (editor->getHolder())));
            saveImage (hostNative::captureComponentImage (window), "hosting-effect-editor-half-zoom-screen.png");
        }
    }
    EXPECT_EQ (resizes, reportsBefore) << "the Host panel is not told of the scaled sizes";

    window.removeChildComponent (editor.get());
    editor.reset();
    plugin->releaseAudio();
}

} // namespace
} // namespace tessivane::test::hosting_window
