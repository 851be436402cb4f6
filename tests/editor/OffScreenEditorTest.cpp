// An editor embedded in a host's window, as plug-in hosts embed it (its window a child of theirs):
// while the host's window is closed the editor paints nothing and runs none of its ticks (only a slow
// watch asks whether it shows again); shown again, it paints and ticks as before. The editor keeps its
// own window of the window system meanwhile, in every format: a host may hold it (an LV2 host is handed
// it, and a host's socket that loses its embedded window goes with it).
#include "JourneyFixture.h"

#include "model/ModuleLookup.h"
#include "support/PluginWindowProbe.h"
#include "ui/editor/DesktopPointerPoll.h"
#include "ui/editor/HiddenDisplayRefresh.h"

namespace tessivane::test::off_screen_editor
{
namespace
{
// Laid over the whole plug-in window without taking the pointer: painted whenever any part of the
// window under it is.
struct PaintCounter : juce::Component
{
    PaintCounter() { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics&) override { ++paints; }
    int paints = 0;
};

// Counts the display refreshes of a window against a timer of known pace: the refresh's pace is read
// as a ratio of the two counts, whatever the machine's load does to both.
struct RefreshPaceMeter : juce::Timer
{
    static constexpr int referenceHz = 20;

    explicit RefreshPaceMeter (juce::Component& window)
        : refresh (&window, [this] { ++refreshes; })
    {
        startTimerHz (referenceHz);
    }
    ~RefreshPaceMeter() override { stopTimer(); }
    void timerCallback() override { ++ticks; }
    void restart()
    {
        refreshes = 0;
        ticks = 0;
    }

    juce::VBlankAttachment refresh;
    int refreshes = 0;
    int ticks = 0;
};

// The host's own window, a window of the window system that the editor's window is a child of.
struct HostWindow : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
};

// The format the processor is made for.
struct HostCase
{
    const char* name;
    juce::AudioProcessor::WrapperType format;
};

const HostCase hostCases[] = {
    {"VST3", juce::AudioProcessor::wrapperType_VST3},
    {"LV2", juce::AudioProcessor::wrapperType_LV2},
    {"Standalone", juce::AudioProcessor::wrapperType_Standalone},
};

class EditorJourneyOffScreen : public EditorJourney, public ::testing::WithParamInterface<HostCase>
{
protected:
    // The processor as the format's wrapper makes it.
    void makeProcessorForHost()
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (GetParam().format);
        makeProcessor();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        ASSERT_EQ (fixture->processor->wrapperType, GetParam().format);
    }

    // The editor leaves the desktop before the window it is a child of goes.
    void TearDown() override
    {
        EditorJourney::TearDown();
        host.removeFromDesktop();
    }

    HostWindow host;

    // Moves a control of the patch's first module, as host automation does: the canvas repaints it.
    void moveAControl()
    {
        auto& document = fixture->processor->getDocument();
        const auto& module = document.currentState().patch.modules.front();
        value = value > 0.5f ? 0.2f : 0.8f;
        document.setParameter (module.id, 0, value);
        pumpJourneyMessages (120);
    }
    float value = 0.5f;
};

TEST_P (EditorJourneyOffScreen, AClosedHostWindowStopsTheEditorsPaintingAndTicksUntilItShowsAgain)
{
    makeProcessorForHost();
    auto& editor = fixture->openEditor();
    host.setBounds (0, 0, editor.getWidth(), editor.getHeight());
    host.addToDesktop (0);
    host.setVisible (true);
    pumpJourneyMessages (100);
    editor.setTopLeftPosition (0, 0);
    editor.addToDesktop (0, host.getPeer()->getNativeHandle());
    editor.setVisible (true);
    restRealPointerOutsideTheEditor (editor);
    pumpJourneyMessages (300);
    auto& window = fixture->window();
    ASSERT_FALSE (fixture->processor->getDocument().currentState().patch.modules.empty());
    PaintCounter counter;
    window.addAndMakeVisible (counter);
    counter.setBounds (window.getLocalBounds());

    moveAControl();
    moveAControl();
    EXPECT_GT (counter.paints, 0) << "a change of a control paints while the host's window shows";
    EXPECT_FALSE (window.isResting());
    EXPECT_TRUE (probe (window).presetBrowser().isTimerRunning());
    EXPECT_TRUE (editor::DesktopPointerPoll::isPolling()) << "the window's text fields listen to the mouse";
    EXPECT_FALSE (editor::HiddenDisplayRefresh::isSlowed());
    RefreshPaceMeter meter (editor);
    screenshot (juce::String ("offscreen-") + GetParam().name + "-1-shown");

    // The host closes its window: its own window goes, the editor's stays where it was inside it.
    host.setVisible (false);
    ASSERT_TRUE (pumpUntil ([&window] { return window.isResting(); }, 3.0)) << "the editor did not rest";
    EXPECT_TRUE (editor.isVisible());
    pumpJourneyMessages (100);
    counter.paints = 0;
    const auto refreshes = probe (window).pace().refreshCount();
    const auto editorTicks = fixture->processor->editorHousekeepingPasses();
    for (int i = 0; i < 6; ++i)
        moveAControl();
    EXPECT_EQ (counter.paints, 0) << "the closed editor painted";
    EXPECT_EQ (probe (window).pace().refreshCount(), refreshes) << "the window's refresh ran";
    EXPECT_EQ (fixture->processor->editorHousekeepingPasses(), editorTicks) << "the editor ticked the processor";
    EXPECT_FALSE (probe (window).displayRefresh().has_value()) << "the display's refresh still calls the window";
    EXPECT_FALSE (window.getCanvas().isTimerRunning());
    EXPECT_FALSE (probe (window).snapshotPanel().isTimerRunning());
    EXPECT_FALSE (window.isTimerRunning (tessivane::editor::pluginWindow::refreshTimer));
    EXPECT_FALSE (probe (window).presetBrowser().isTimerRunning()) << "the preset box's poll runs";
    EXPECT_FALSE (editor::DesktopPointerPoll::isPolling()) << "the desktop asks where the pointer is";
    {
        // A global mouse listener that comes and goes (a tooltip's window) sets the desktop's poll going
        // again; the resting editor's watch stops it.
        juce::MouseListener passing;
        juce::Desktop::getInstance().addGlobalMouseListener (&passing);
        juce::Desktop::getInstance().removeGlobalMouseListener (&passing);
    }
    EXPECT_TRUE (pumpUntil ([] { return !editor::DesktopPointerPoll::isPolling(); }, 3.0))
        << "the desktop's poll runs on while no editor shows";
    // The editor's window keeps its display refresh, at once a second: a few in two seconds of the
    // meter's timer (a hundred at the display's own pace).
    EXPECT_TRUE (editor::HiddenDisplayRefresh::isSlowed());
    ASSERT_TRUE (pumpUntil ([&meter] { return meter.ticks >= RefreshPaceMeter::referenceHz; }, 30.0));
    meter.restart();
    ASSERT_TRUE (pumpUntil ([&meter] { return meter.ticks >= 2 * RefreshPaceMeter::referenceHz; }, 60.0));
    EXPECT_LT (meter.refreshes * 4, meter.ticks)
        << meter.refreshes << " display refreshes in " << meter.ticks << " ticks of the meter";
    EXPECT_EQ (window.getTimerInterval (tessivane::editor::pluginWindow::returnWatchTimer),
               tessivane::editor::pluginWindow::returnWatchIntervalMs);
    // The processor paces its own ticks as with no editor: a host's thread is woken as seldom.
    EXPECT_FALSE (fixture->processor->getPreviewState().editorAttached.load());
    const auto* peerAtRest = editor.getPeer();
    EXPECT_NE (peerAtRest, nullptr) << "the editor gave up a window its host may hold";
    screenshot (juce::String ("offscreen-") + GetParam().name + "-2-closed");

    // Shown again, the editor paints the value it missed and ticks again.
    host.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&window] { return !window.isResting(); }, 3.0)) << "the editor did not come back";
    pumpJourneyMessages (200);
    EXPECT_GT (counter.paints, 0);
    moveAControl();
    EXPECT_TRUE (probe (window).displayRefresh().has_value());
    EXPECT_FALSE (window.isTimerRunning (tessivane::editor::pluginWindow::returnWatchTimer));
    EXPECT_TRUE (probe (window).presetBrowser().isTimerRunning());
    EXPECT_TRUE (editor::DesktopPointerPoll::isPolling());
    // Its display refresh is back at the display's pace, faster than the meter's timer.
    EXPECT_FALSE (editor::HiddenDisplayRefresh::isSlowed());
    meter.restart();
    EXPECT_TRUE (pumpUntil ([&meter] { return meter.refreshes >= 2 * RefreshPaceMeter::referenceHz; }, 60.0))
        << meter.refreshes << " display refreshes in " << meter.ticks << " ticks of the meter";
    EXPECT_GT (meter.refreshes, meter.ticks)
        << meter.refreshes << " display refreshes in " << meter.ticks << " ticks of the meter";
    EXPECT_GT (fixture->processor->editorHousekeepingPasses(), editorTicks);
    EXPECT_TRUE (fixture->processor->getPreviewState().editorAttached.load());
    EXPECT_EQ (editor.getPeer(), peerAtRest) << "the editor's window was made again";
    screenshot (juce::String ("offscreen-") + GetParam().name + "-3-shown-again");

    window.removeChildComponent (&counter);
}

INSTANTIATE_TEST_SUITE_P (EditorJourneyHosts, EditorJourneyOffScreen, ::testing::ValuesIn (hostCases),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
} // namespace tessivane::test::off_screen_editor
