// What a change of values repaints in the real editor window: a knob turned by the pointer and a macro
// moved by the host repaint the panels that show the values (with the plugs of their cables), never
// the whole canvas, and the canvas takes one copy of the document per step. The window's own repaint
// path is watched through its look and feel, which makes the graphics context of every frame it paints
// for the rectangles of that frame. These need a window on a display, so CTest runs them under a
// virtual display; without one they skip.
#include "EditorFixture.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/HitTesting.h"
#include "catalogue/Kinds.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "support/PluginWindowProbe.h"
#include "support/VirtualDisplay.h"
#include "ui/editor/FrameBudget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace juce
{
// The framework's dispatch of what is ready on its run loop (messages, the display's events).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace value_repaints_in_window_test
{
using namespace tessivane;

namespace
{
void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// One call of an editor's idle function by a host that drives the framework's event loop (an LV2
// host): everything that is ready is dispatched before the call returns. Bounded, so that a loop that
// never empties fails the test instead of hanging it.
int hostIdleCall()
{
    int dispatched = 0;
    while (dispatched < 100000 && juce::dispatchNextMessageOnSystemQueue (true))
        ++dispatched;
    return dispatched;
}

// The product's look, keeping the rectangles of each frame the window paints (window coordinates).
struct FrameRecordingLookAndFeel final : TessivaneLookAndFeel
{
    using TessivaneLookAndFeel::TessivaneLookAndFeel;

    std::unique_ptr<juce::LowLevelGraphicsContext> createGraphicsContext (const juce::Image& target,
                                                                          juce::Point<int> origin,
                                                                          const juce::RectangleList<int>& clip) override
    {
        auto inWindow = clip;
        inWindow.offsetAll (-origin.x, -origin.y);
        frames.push_back (inWindow);
        if (paintMs > 0)
            juce::Thread::sleep (paintMs);
        return TessivaneLookAndFeel::createGraphicsContext (target, origin, clip);
    }

    std::vector<juce::RectangleList<int>> frames;
    // Added to the painting of each frame: a machine on which a frame takes longer to paint than the
    // display takes to refresh.
    int paintMs = 0;
};

struct EditorWindowValueRepaints : test::DisplayFirst, ::testing::Test
{
    void SetUp() override
    {
        if (!hasDisplay)
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
        // The standalone's built-in patch: macro 1 drives the filter's cutoff; nothing plays, so no
        // display moves by itself.
        fixture = std::make_unique<test::EditorFixture> (Edition::standalone, "PatchLabels=\"hardware\"");
        auto look = std::make_unique<FrameRecordingLookAndFeel> (Edition::standalone);
        recorder = look.get();
        fixture->processor->adoptLookAndFeel (std::move (look));
        // The display's own pointer rests where no window of the test is: no tip opens and closes.
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            juce::Desktop::setMousePosition (display->totalArea.getBottomRight() - juce::Point<int> (1, 1));
        auto& editor = fixture->openEditor();
        editor.setSize (1200, 900);
        editor.setTopLeftPosition (0, 0);
        editor.addToDesktop (0);
        editor.setVisible (true);
        pump (300);
        canvas().zoomToFitPatch (false);
        canvas().changeListenerCallback (nullptr);
        // The first layout, the panels' images, the first frames and the display's exposures of the
        // new window are not what is watched: the window is left until it paints nothing for a while.
        for (int waited = 0; waited < 40; ++waited)
        {
            const auto frames = recorder->frames.size();
            pump (150);
            if (recorder->frames.size() == frames && waited >= 4)
                break;
        }
    }

    void TearDown() override
    {
        if (fixture != nullptr && fixture->editor != nullptr)
            fixture->editor->removeFromDesktop();
        fixture.reset();
        // The display's events about the closed window are taken before the next test's window opens.
        pump (200);
    }

    PatchCanvas& canvas() { return fixture->window().getCanvas(); }
    PatchDocument& document() { return fixture->processor->getDocument(); }
    Patch patch() { return document().currentState().patch; }

    // Where a change of the module's values may repaint: its panel on screen (the plugs of its cables
    // over the panel are drawn again with it; outside it nothing changed), with 3 pixels for rounding.
    juce::Rectangle<int> panelReach (int moduleId)
    {
        return moduleScreenBounds (patch(), moduleId, canvas().view()).expanded (3.0f).getSmallestIntegerContainer();
    }

    // The display exposes the whole window now and then (the framework's window gives back its frame
    // buffer after 3 s without a paint and sets its bounds again when it paints): that is the display's
    // repaint, not one the editor asked for.
    bool isExposure (size_t frame) const
    {
        return recorder->frames[frame].getNumRectangles() == 1 &&
               recorder->frames[frame].getBounds() == fixture->editor->getLocalBounds();
    }

    // What one frame painted of the canvas, in canvas coordinates.
    juce::RectangleList<int> framePaints (size_t frame)
    {
        juce::RectangleList<int> area;
        if (isExposure (frame))
            return area;
        const auto bounds = canvas().getLocalBounds();
        for (const auto& inWindow : recorder->frames[frame])
            area.add (canvas().getLocalArea (fixture->editor.get(), inWindow).getIntersection (bounds));
        return area;
    }

    // What the frames painted since `firstFrame` covered of the canvas, in canvas coordinates (the
    // editor may scale its window), and whether one of them covered the whole canvas.
    struct CanvasPaints
    {
        juce::RectangleList<int> area;
        bool wholeCanvas = false;
        int frames = 0;
        int exposures = 0;
    };
    CanvasPaints canvasPaintsSince (size_t firstFrame)
    {
        CanvasPaints paints;
        const auto bounds = canvas().getLocalBounds();
        for (size_t i = firstFrame; i < recorder->frames.size(); ++i)
        {
            if (isExposure (i))
            {
                ++paints.exposures;
                continue;
            }
            const auto frame = framePaints (i);
            if (frame.isEmpty())
                continue;
            ++paints.frames;
            paints.wholeCanvas = paints.wholeCanvas || frame.containsRectangle (bounds.reduced (1));
            paints.area.add (frame);
        }
        return paints;
    }

    // One pointer event at a canvas point, through the window as the display delivers it.
    void pointer (juce::Point<float> onCanvas, juce::ModifierKeys mods)
    {
        auto* peer = fixture->editor->getPeer();
        ASSERT_NE (peer, nullptr);
        time += 30;
        peer->handleMouseEvent (
            juce::MouseInputSource::InputSourceType::mouse, fixture->editor->getLocalPoint (&canvas(), onCanvas), mods,
            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    }

    std::unique_ptr<test::EditorFixture> fixture;
    FrameRecordingLookAndFeel* recorder = nullptr;
    juce::int64 time = juce::Time::currentTimeMillis();
};

int moduleOfKind (const Patch& patch, Kind kind)
{
    for (const auto& module : patch.modules)
        if (module.kind == kind)
            return module.id;
    return 0;
}
} // namespace

TEST_F (EditorWindowValueRepaints, AKnobTurnedByThePointerRepaintsItsPanelAndItsCablesPlugsOnceACopyPerMove)
{
    const auto shown = patch();
    const auto vcaId = moduleOfKind (shown, kinds::vca);
    ASSERT_NE (vcaId, 0);
    const auto vca = *findModule (shown, vcaId);
    ASSERT_FALSE (std::none_of (shown.cables.begin(), shown.cables.end(),
                                [vcaId] (const Cable& cable) { return cable.to.module == vcaId; }));
    const auto v = canvas().view();
    const auto knob = (juce::Point<float> (vca.x, vca.y) +
                       knobFaceBounds (controlBounds (vca, 0)).getCentre() * faceScale (vca.kind)) *
                          v.zoom +
                      v.offset;
    const auto before = vca.parameters[0];

    pointer (knob, {});
    pump (100);
    pointer (knob, juce::ModifierKeys::leftButtonModifier);
    pointer (knob + juce::Point<float> (0.0f, -8.0f), juce::ModifierKeys::leftButtonModifier);
    pump (100);

    // From here each move of the drag is one step.
    const auto firstFrame = recorder->frames.size();
    const auto copiesBefore = canvas().canvasModel().generation();
    constexpr int moves = 6;
    for (int move = 1; move <= moves; ++move)
    {
        pointer (knob + juce::Point<float> (0.0f, -8.0f - 6.0f * (float)move), juce::ModifierKeys::leftButtonModifier);
        pump (40);
    }
    pump (100);
    const auto copies = canvas().canvasModel().generation() - copiesBefore;
    const auto paints = canvasPaintsSince (firstFrame);
    pointer (knob + juce::Point<float> (0.0f, -8.0f - 6.0f * moves), {});
    pump (60);

    EXPECT_GT (findModule (patch(), vcaId)->parameters[0], before) << "the drag turned the knob";
    EXPECT_EQ (copies, (std::uint64_t)moves) << "one copy of the document per pointer move";
    EXPECT_GT (paints.frames, 0);
    EXPECT_FALSE (paints.wholeCanvas);
    EXPECT_LE (paints.exposures, 1);
    auto outside = paints.area;
    outside.subtract (panelReach (vcaId));
    EXPECT_TRUE (outside.isEmpty()) << "repainted outside the panel: " << outside.getBounds().toString() << " (panel "
                                    << panelReach (vcaId).toString() << ")";
    // A value changes neither the panel's shadow nor its selection ring: the drag repaints no pixel
    // beyond the panel's own (the window's frames, in whole pixels of the window, reach the canvas
    // rounded out to its whole pixels).
    const auto panel = moduleScreenBounds (patch(), vcaId, canvas().view()).getSmallestIntegerContainer();
    auto beyond = paints.area;
    beyond.subtract (panel);
    EXPECT_TRUE (beyond.isEmpty()) << "repainted " << beyond.getBounds().toString() << " beyond the panel "
                                   << panel.toString();
}

// Ticks while nothing on screen moves paint nothing, run no animation pass and take no copy of the
// document; the next change shows in the first frame after it.
TEST_F (EditorWindowValueRepaints, RestingTicksPaintNothingAndTheNextChangeShowsInTheFirstFrame)
{
    auto& live = canvas().liveDisplays();
    const auto firstFrame = recorder->frames.size();
    const auto passes = live.passes();
    const auto copies = canvas().canvasModel().generation();
    pump (1500);
    EXPECT_EQ (canvasPaintsSince (firstFrame).frames, 0) << "a resting tick painted";
    EXPECT_EQ (live.passes(), passes) << "a resting tick ran an animation pass";
    EXPECT_EQ (canvas().canvasModel().generation(), copies) << "a resting tick copied the document";

    const auto targetId = patch().macros[0].targets.front().module;
    const auto changeFrame = recorder->frames.size();
    fixture->processor->getMacroParameter (0).setValueNotifyingHost (0.7f);
    for (int waited = 0; waited < 100 && canvasPaintsSince (changeFrame).frames == 0; ++waited)
        pump (20);
    ASSERT_GT (canvasPaintsSince (changeFrame).frames, 0) << "the change never showed";
    // The first frame that painted the canvas after the change holds the target's panel.
    const auto inner = moduleScreenBounds (patch(), targetId, canvas().view()).reduced (1.0f).toNearestInt();
    juce::RectangleList<int> firstPaint;
    for (size_t i = changeFrame; i < recorder->frames.size(); ++i)
        if (const auto one = framePaints (i); !one.isEmpty())
        {
            firstPaint = one;
            break;
        }
    EXPECT_TRUE (firstPaint.containsRectangle (inner))
        << "the first frame after the change painted " << firstPaint.getBounds().toString() << ", not the panel "
        << inner.toString();
}

TEST_F (EditorWindowValueRepaints, AHostMovingAMacroRepaintsItsTargetsPanelAtMostOnceAFrame)
{
    const auto initial = patch();
    ASSERT_FALSE (initial.macros[0].targets.empty());
    const auto targetId = initial.macros[0].targets.front().module;
    auto& macro = fixture->processor->getMacroParameter (0);

    const auto firstFrame = recorder->frames.size();
    const auto changesBefore = document().changeCount.load();
    const auto started = juce::Time::getMillisecondCounterHiRes();
    // A ramp of host values, one every 2 ms, much faster than the window's frames.
    constexpr int steps = 150;
    for (int step = 1; step <= steps; ++step)
    {
        macro.setValueNotifyingHost ((float)step / (float)steps * 0.8f);
        pump (2);
    }
    pump (200);
    const auto elapsedMs = juce::Time::getMillisecondCounterHiRes() - started;
    const auto changes = document().changeCount.load() - changesBefore;
    const auto paints = canvasPaintsSince (firstFrame);

    EXPECT_NEAR (patch().macros[0].value, 0.8f, 1.0e-4f) << "the last host value arrived";
    EXPECT_GE (changes, 1u);
    // One document update per housekeeping tick at most (and one more for a tick cut in two).
    EXPECT_LE ((double)changes, elapsedMs / (double)TessivaneAudioProcessor::housekeepingIntervalMs + 2.0)
        << "host values coalesce";
    // Far fewer frames than values; a loaded machine stretches the ramp, and a frame may then start
    // as often as the window's frame budget lets it.
    EXPECT_LT ((double)paints.frames,
               std::max ((double)steps / 4.0, elapsedMs / tessivane::editor::FrameBudget::restMs + 2.0));
    EXPECT_FALSE (paints.wholeCanvas);
    EXPECT_LE (paints.exposures, 1);
    auto outside = paints.area;
    outside.subtract (panelReach (targetId));
    EXPECT_TRUE (outside.isEmpty()) << "repainted outside the target's panel: " << outside.getBounds().toString()
                                    << " (panel " << panelReach (targetId).toString() << ")";
}

TEST_F (EditorWindowValueRepaints, EachIdleCallOfAHostMovingAMacroDoesAtMostOneFramesWork)
{
    // Each frame takes longer to paint than the display's refresh: the display's tick falls due again
    // during every paint.
    recorder->paintMs = 30;
    auto& macro = fixture->processor->getMacroParameter (0);
    auto& window = fixture->window();
    constexpr int calls = 30;
    size_t mostFrames = 0, frames = 0;
    std::uint64_t mostTicks = 0, mostRefreshes = 0;
    for (int call = 1; call <= calls; ++call)
    {
        // The host's automation moves the macro, the host does its own work, then calls the editor.
        macro.setValueNotifyingHost ((float)call / (float)calls * 0.8f);
        juce::Thread::sleep (40);
        const auto framesBefore = recorder->frames.size();
        const auto ticksBefore = probe (window).pace().displayTickCount();
        const auto refreshesBefore = probe (window).pace().refreshCount();
        ASSERT_LT (hostIdleCall(), 100000) << "the idle call never ran out of work";
        const auto painted = recorder->frames.size() - framesBefore;
        frames += painted;
        mostFrames = std::max (mostFrames, painted);
        mostTicks = std::max (mostTicks, probe (window).pace().displayTickCount() - ticksBefore);
        mostRefreshes = std::max (mostRefreshes, probe (window).pace().refreshCount() - refreshesBefore);
    }
    recorder->paintMs = 0;
    pump (300);

    EXPECT_NEAR (patch().macros[0].value, 0.8f, 1.0e-4f) << "the last host value arrived";
    EXPECT_LE (mostFrames, 1u) << "one idle call painted several frames";
    EXPECT_LE (mostTicks, 1u) << "one idle call ran several of the window's ticks";
    EXPECT_LE (mostRefreshes, 1u);
    EXPECT_GE (frames, (size_t)calls / 2) << "the editor showed the host's values as they came";
}
} // namespace value_repaints_in_window_test
