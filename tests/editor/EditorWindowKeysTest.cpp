// The editor in a real window: which keys the window takes, the first-run label question, the tempo
// field's typed entry and the pace of the window's ticks at the display's refresh. These need a window
// on a display, so CTest runs them under a virtual display; without one they skip.
#include "EditorFixture.h"

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/HostedPluginFake.h"
#include "support/PluginWindowProbe.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace editor_window_keys_test
{
using namespace tessivane;

namespace
{
void pump (int milliseconds = 60)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

struct DisplayFirst
{
    const bool hasDisplay = test::prepareDisplayForWindows();
};

struct EditorWindow : DisplayFirst, ::testing::Test
{
    std::unique_ptr<test::EditorFixture> fixture;

    TessivanePluginWindow& show (Edition edition, const juce::String& settings = {})
    {
        fixture = std::make_unique<test::EditorFixture> (edition, settings);
        auto& editor = fixture->openEditor();
        editor.addToDesktop (0);
        editor.setVisible (true);
        pump();
        return fixture->window();
    }

    // Moves the display's pointer to a corner no window of the test covers.
    static void restRealPointerOutside()
    {
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            juce::Desktop::setMousePosition (display->totalArea.getBottomRight() - juce::Point<int> (1, 1));
        pump (60);
    }

    void SetUp() override
    {
        if (!hasDisplay)
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
    }

    void TearDown() override
    {
        if (fixture != nullptr && fixture->editor != nullptr)
            fixture->editor->removeFromDesktop();
        fixture.reset();
    }
};

const juce::KeyPress save ('s', juce::ModifierKeys::commandModifier, 0);
const juce::KeyPress saveShifted ('S', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
const juce::KeyPress saveWithAlt ('s', juce::ModifierKeys::commandModifier | juce::ModifierKeys::altModifier, 0);
const juce::KeyPress escape (juce::KeyPress::escapeKey);
} // namespace

TEST_F (EditorWindow, SaveShortcutOpensTheSaveFormOnceInTheStandaloneOnly)
{
    auto& window = show (Edition::standalone);
    int opened = 0;
    probe (window).openPresetSaveForm() = [&] { ++opened; };
    EXPECT_TRUE (window.keyPressed (save));
    pump();
    EXPECT_EQ (opened, 1);
    EXPECT_TRUE (window.keyPressed (saveShifted));
    pump();
    EXPECT_EQ (opened, 2);
    window.keyPressed (saveWithAlt);
    pump();
    EXPECT_EQ (opened, 2);

    // A text field with the focus keeps its keys.
    juce::TextEditor field;
    window.addAndMakeVisible (field);
    field.setBounds (300, 300, 100, 24);
    field.grabKeyboardFocus();
    ASSERT_TRUE (field.hasKeyboardFocus (false));
    EXPECT_FALSE (window.keyPressed (save));
    pump();
    EXPECT_EQ (opened, 2);
    window.removeChildComponent (&field);

    auto& effectWindow = show (Edition::effect);
    int effectOpened = 0;
    probe (effectWindow).openPresetSaveForm() = [&] { ++effectOpened; };
    effectWindow.keyPressed (save);
    pump();
    EXPECT_EQ (effectOpened, 0);
}

TEST_F (EditorWindow, AnOpenResponsePanelOrModalQuestionHoldsTheKeys)
{
    auto& window = show (Edition::standalone);
    int opened = 0;
    probe (window).openPresetSaveForm() = [&] { ++opened; };

    probe (window).mpeResponsePanel() = std::make_unique<juce::Component>();
    window.addAndMakeVisible (*probe (window).mpeResponsePanel());
    EXPECT_FALSE (window.keyPressed (save));
    EXPECT_FALSE (window.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_TRUE (window.keyPressed (escape));
    EXPECT_FALSE (probe (window).mpeResponsePanel()->isVisible());
    EXPECT_NE (probe (window).mpeResponsePanel(), nullptr); // hidden, not destroyed
    EXPECT_TRUE (window.keyPressed (save));                 // a hidden panel holds nothing
    pump();
    EXPECT_EQ (opened, 1);

    probe (window).showPatchChoice (ui::autoPatchRemovalPromptText, [] (int, bool) {});
    EXPECT_FALSE (window.keyPressed (save));
    pump();
    EXPECT_EQ (opened, 1);
    probe (window).patchChoiceDialog()->keyPressed (escape);
    pump();
    EXPECT_EQ (probe (window).patchChoiceDialog(), nullptr);
}

TEST_F (EditorWindow, TheLabelQuestionComesOnceAWindowHasSettled)
{
    auto& window = show (Edition::effect);
    probe (window).pace().skipStartup();
    probe (window).maybeShowPatchLabelPrompt();
    ASSERT_NE (probe (window).patchChoiceDialog(), nullptr);
    EXPECT_EQ (probe (window).patchChoiceDialog()->getComponentID(), "patchLabelsPrompt");
    EXPECT_TRUE (probe (window).patchChoiceDialog()->isShowing());
    // "Later": nothing stored, and this window does not ask again.
    probe (window).patchChoiceDialog()->dismissButton.triggerClick();
    pump();
    EXPECT_EQ (probe (window).patchChoiceDialog(), nullptr);
    probe (window).maybeShowPatchLabelPrompt();
    EXPECT_EQ (probe (window).patchChoiceDialog(), nullptr);
    const auto settings = fixture->readSettings();
    EXPECT_FALSE (settings != nullptr && settings->getStringAttribute ("PatchLabels").isNotEmpty());

    // A new window asks again; "Continue" with the second option stores the hardware wording.
    fixture->openEditor();
    fixture->editor->addToDesktop (0);
    fixture->editor->setVisible (true);
    pump();
    auto& next = fixture->window();
    probe (next).pace().skipStartup();
    probe (next).maybeShowPatchLabelPrompt();
    ASSERT_NE (probe (next).patchChoiceDialog(), nullptr);
    probe (next).patchChoiceDialog()->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    probe (next).patchChoiceDialog()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pump();
    EXPECT_EQ (fixture->readSettings()->getStringAttribute ("PatchLabels"), "hardware");
    EXPECT_EQ (probe (next).patchLabelStyle(), 2);
}

TEST_F (EditorWindow, AClickElsewhereCommitsATypedTempoAndEscapeRestoresIt)
{
    auto& window = show (Edition::standalone);
    ASSERT_NE (probe (window).tempoControl(), nullptr);
    auto& field = probe (window).tempoControl()->field;
    field.grabKeyboardFocus();
    ASSERT_TRUE (field.hasKeyboardFocus (false));
    field.setText ("140", false);
    // The press reaches the control through its listening to the whole window.
    const auto at = window.getCanvas().getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                                  0.0f, &window.getCanvas(), &window.getCanvas(), now, at, now, 1, false);
    probe (window).tempoControl()->mouseDown (press);
    EXPECT_EQ (fixture->processor->getStandaloneTempo(), 140.0);
    EXPECT_FALSE (field.hasKeyboardFocus (false));
    pump(); // the field's own focus-loss message

    field.grabKeyboardFocus();
    field.setText ("90", false);
    field.keyPressed (escape);
    pump(); // the field posts its Escape to itself
    EXPECT_EQ (field.getText(), "140");
    EXPECT_EQ (fixture->processor->getStandaloneTempo(), 140.0);
}

// On screen the housekeeping tick (and with it the window's refresh and the canvas's tick) runs at the
// display's refresh, sharing its wake-ups: the processor's own timer only waits as a fallback, and
// takes the tick back once the window has left the screen.
TEST_F (EditorWindow, OnScreenTheTicksRunAtTheDisplaysRefresh)
{
    auto& window = show (Edition::standalone);
    auto& processor = *fixture->processor;
    pump (200);
    EXPECT_EQ (processor.getTimerInterval (TessivaneAudioProcessor::housekeepingTimer),
               TessivaneAudioProcessor::housekeepingFallbackMs);
    processor.getBypassParameter().setValue (1.0f);
    pump (250);
    EXPECT_TRUE (probe (window).bypassButton().getToggleState());

    fixture->editor->removeFromDesktop();
    pump (450); // the fallback falls due at most its interval after the last tick
    EXPECT_EQ (processor.getTimerInterval (TessivaneAudioProcessor::housekeepingTimer),
               TessivaneAudioProcessor::housekeepingIntervalMs);
}

// A tooltip window looks for the component under the pointer eight times a second for as long as it
// exists, so the window's and the canvas's exist only while the pointer is over the area whose tips
// they show, and a tip still appears there after its delay.
TEST_F (EditorWindow, TooltipWindowsExistOnlyWhileThePointerIsOverTheirArea)
{
    // The user answered the first-run question before: no modal box holds the pointer's events.
    auto& window = show (Edition::standalone, "PatchLabels=\"hardware\"");
    auto& editor = *fixture->editor;
    // The display's pointer moves there and the window hears of the move (the virtual display sends
    // no events of its own for a moved pointer).
    auto* peer = editor.getPeer();
    ASSERT_NE (peer, nullptr);
    auto time = juce::Time::currentTimeMillis();
    const auto moveTo = [&editor, peer, &time] (juce::Point<int> inEditor)
    {
        juce::Desktop::setMousePosition (editor.localPointToGlobal (inEditor));
        time += 40;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inEditor.toFloat(), {},
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                time);
        pump (100);
    };
    const auto tipsOfTheCanvas = [&window]
    {
        int count = 0;
        for (auto* child : window.getCanvas().getChildren())
            count += dynamic_cast<juce::TooltipWindow*> (child) != nullptr ? 1 : 0;
        return count;
    };
    const auto centreOf = [&editor] (juce::Component& c)
    { return editor.getLocalPoint (&c, c.getLocalBounds().getCentre()); };

    // Tips show only while the program is the active one.
    editor.toFront (true);
    restRealPointerOutside();
    moveTo ({-50, -50});

    moveTo (centreOf (probe (window).fitButton()));
    ASSERT_NE (probe (window).tooltips()->tipWindow(), nullptr);
    EXPECT_EQ (probe (window).tooltips()->tipWindow()->getParentComponent(), &window);
    EXPECT_EQ (tipsOfTheCanvas(), 0);
    // The tip's delay runs on the message loop's timers, which a loaded machine can hold back.
    for (int waited = 0; waited < 5000 && probe (window).tooltips()->tipWindow() != nullptr &&
                         !probe (window).tooltips()->tipWindow()->isVisible();
         waited += 100)
        pump (100);
    ASSERT_NE (probe (window).tooltips()->tipWindow(), nullptr);
    EXPECT_TRUE (probe (window).tooltips()->tipWindow()->isVisible());

    // Over the canvas its own tips take over; the window's leave with their tip.
    moveTo (centreOf (window.getCanvas()));
    EXPECT_EQ (probe (window).tooltips()->tipWindow(), nullptr);
    EXPECT_EQ (tipsOfTheCanvas(), 1);

    moveTo ({-50, -50});
    EXPECT_EQ (probe (window).tooltips()->tipWindow(), nullptr);
    EXPECT_EQ (tipsOfTheCanvas(), 0);
}

// On a patch where nothing moves the canvas's ticks do nothing at all (no copy of the live records, no
// merge, no repaint); a change of the document or a block of the engine wakes it at the next tick.
TEST_F (EditorWindow, AStillPatchRunsNoCanvasTickAndAChangeWakesItAtTheNextTick)
{
    auto& window = show (Edition::standalone);
    auto& canvas = window.getCanvas();
    auto& processor = *fixture->processor;
    // The real pointer rests outside the window: a pointer over the canvas counts as input.
    restRealPointerOutside();
    const auto& live = canvas.liveDisplays();
    pump (1500);
    const auto settled = live.lastPassTime();
    pump (1000);
    EXPECT_EQ (live.lastPassTime(), settled) << "the canvas ticked on a still patch";

    // The next tick falls due within the canvas's interval; a loaded machine may run it later.
    const auto wakesWithin = [&] (double since, int limitMs)
    {
        for (int waited = 0; waited < limitMs && !(live.lastPassTime() > since); waited += 20)
            pump (20);
        return live.lastPassTime() > since;
    };
    processor.getDocument().setVoices (3);
    EXPECT_TRUE (wakesWithin (settled, 1000)) << "a document change did not wake the canvas";

    pump (1500);
    const auto quiet = live.lastPassTime();
    pump (300);
    ASSERT_EQ (live.lastPassTime(), quiet);
    processor.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 256);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_TRUE (wakesWithin (quiet, 1000)) << "a block of the engine did not wake the canvas";
    EXPECT_EQ (live.intake().lastLiveSequence, processor.getPreviewState().sequence.load());
    processor.releaseResources();
}

namespace
{
// One block of the real engine with the given MIDI, as the audio thread plays it.
void playBlock (TessivaneAudioProcessor& processor, juce::MidiBuffer midi = {})
{
    juce::AudioBuffer<float> buffer (
        std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), 256);
    buffer.clear();
    midi.ensureSize (4096);
    processor.processBlock (buffer, midi);
}

// The message loop for a while, with a block of the engine every 20 ms (a little faster than a JACK
// server at 48 kHz / 256 asks, so that blocks are never what is missing).
void pumpWithAudio (TessivaneAudioProcessor& processor, int milliseconds)
{
    for (int elapsed = 0; elapsed < milliseconds; elapsed += 20)
    {
        playBlock (processor);
        pump (20);
    }
}

// Counts the host's "save again" notices.
struct HostNotices : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.nonParameterStateChanged)
            ++count;
    }
    int count = 0;
};

// A hosted plug-in whose kept state changes when the test says so (its capture raises the flag on a
// thread of its own).
struct ChangingPlugin : test::InertPlugin
{
    bool takeStateChanged() noexcept override { return changed.exchange (false); }
    std::atomic<bool> changed{false};
};
} // namespace

// On a still patch with the engine running, the editor's ticks run no housekeeping and no refresh at
// all: nothing they look after changes.
TEST_F (EditorWindow, AStillPatchRunsNoHousekeepingAndNoRefreshWhileTheEngineRuns)
{
    auto& window = show (Edition::standalone, "PatchLabels=\"hardware\"");
    auto& processor = *fixture->processor;
    restRealPointerOutside();
    processor.prepareToPlay (48000.0, 256);
    // The first ticks, then a settling second.
    pumpWithAudio (processor, 2500);
    const auto housekeeping = processor.editorHousekeepingPasses();
    const auto refreshes = probe (window).pace().refreshCount();
    pumpWithAudio (processor, 1000);
    EXPECT_EQ (processor.editorHousekeepingPasses(), housekeeping) << "the housekeeping ran on a still patch";
    EXPECT_EQ (probe (window).pace().refreshCount(), refreshes) << "the window refreshed on a still patch";
    processor.releaseResources();
}

// A patch that hosts `plugin`.
void hostPlugin (TessivaneAudioProcessor& processor, std::shared_ptr<HostedPluginHandle> plugin)
{
    auto patch = makeDefaultPatch();
    auto module = makeCatalogueModule (9, kinds::host, 300.0f, 0.0f);
    module.hostedPlugin = std::move (plugin);
    patch.modules.push_back (module);
    DocumentState state;
    state.patch = patch;
    processor.getDocument().restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
}

struct WakeCase
{
    const char* what;
    // A patch that hosts a plug-in keeps the housekeeping ticking: such plug-ins load, capture their
    // state and report their latency in their own time.
    bool hostsPlugin = false;
    // Makes the change the way it happens in the program (the host, the engine, another thread).
    std::function<void (TessivaneAudioProcessor&, ChangingPlugin&)> change;
    // Whether the window (or the host) shows it.
    std::function<bool (TessivanePluginWindow&, const HostNotices&)> shown;
};

// Each thing the housekeeping or the refresh looks after wakes it at the next tick of the display's
// refresh (every 30 ms here) when it changes, after a quiet time in which neither ran.
TEST_F (EditorWindow, EachChangeTheTicksLookAfterWakesThemWithinAFrame)
{
    auto& window = show (Edition::standalone, "PatchLabels=\"hardware\"");
    auto& processor = *fixture->processor;
    HostNotices notices;
    processor.addListener (&notices);
    auto plugin = std::make_shared<ChangingPlugin>();
    restRealPointerOutside();
    // MPE on with the whole lower zone, so that configuration messages can change the zones.
    processor.setMpeSettings ({true, 15, 0, 48, 2, 48, 2});
    processor.prepareToPlay (48000.0, 256);
    pumpWithAudio (processor, 1000); // the first ticks

    const WakeCase cases[] = {
        // First: a bypassed patch's engine does not run.
        {"configuration messages in a block change the MPE zones", false,
         [] (auto& p, auto&)
         {
             juce::MidiBuffer midi;
             int position = 0;
             for (const auto& [controller, value] : {std::pair{101, 0}, {100, 6}, {6, 7}})
                 midi.addEvent (juce::MidiMessage::controllerEvent (1, controller, value), position++);
             playBlock (p, midi);
         },
         [] (auto&, auto& n) { return n.count == 1; }},
        {"the host bypasses the patch", false,
         [] (auto& p, auto&) { p.getBypassParameter().setValueNotifyingHost (1.0f); },
         [] (auto& w, auto&) { return probe (w).bypassButton().getToggleState(); }},
        {"the mod wheel moves in the MIDI of a block", false,
         [] (auto& p, auto&)
         {
             juce::MidiBuffer midi;
             midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 127), 0);
             playBlock (p, midi);
         },
         [] (auto& w, auto&) { return probe (w).performanceBar().modWheel.value > 0.99f; }},
        {"the standalone's tempo is set", false, [] (auto& p, auto&) { p.setStandaloneTempo (141.0); },
         [] (auto& w, auto&)
         { return probe (w).tempoControl() != nullptr && probe (w).tempoControl()->getTempo() == 141.0; }},
        {"the news fetch finds an unread notice", false,
         // As the fetch's thread stores it.
         [] (auto& p, auto&) { std::thread ([&p] { p.getNews().unreadCount = 1; }).join(); },
         [] (auto& w, auto&) { return probe (w).newsCountBadge().count == 1; }},
        {"the host automates a macro on its audio thread", false,
         [] (auto& p, auto&) { std::thread ([&p] { p.getMacroParameter (0).setValueNotifyingHost (0.25f); }).join(); },
         [] (auto& w, auto&)
         { return probe (w).processor().getDocument().currentState().patch.macros[0].value == 0.25f; }},
        {"a hosted plug-in's state changed", true,
         [] (auto&, auto& hosted) { std::thread ([&hosted] { hosted.changed = true; }).join(); },
         [] (auto&, auto& n) { return n.count == 1; }},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.what);
        if (row.hostsPlugin)
            hostPlugin (processor, plugin);
        pumpWithAudio (processor, 1500);
        notices.count = 0;
        const auto refreshes = probe (window).pace().refreshCount();
        const auto housekeeping = processor.editorHousekeepingPasses();
        pumpWithAudio (processor, 300);
        if (!row.hostsPlugin)
        {
            ASSERT_EQ (probe (window).pace().refreshCount(), refreshes) << "not quiet before the change";
            ASSERT_EQ (processor.editorHousekeepingPasses(), housekeeping) << "not quiet before the change";
        }
        ASSERT_FALSE (row.shown (window, notices));
        row.change (processor, *plugin);
        pump (80); // the next tick comes within 30 ms; the rest is room for a busy machine
        EXPECT_TRUE (row.shown (window, notices));
    }
    processor.removeListener (&notices);
    processor.releaseResources();
}
} // namespace editor_window_keys_test
