// One step of a knob drag on the largest patch the canvas is measured on (128 modules, 256 cables), in
// the real editor window on the desktop of a (virtual) display: a pointer move through the window
// turns a VCA's gain knob, then the window paints what the step asked to repaint and the messages the
// step posted run (the document's change message among them). The time is the processor time of the
// whole step on this thread. Counters: the pixels one step repainted, the turned panel's own pixels on
// screen, their ratio, and the copies of the document the canvas took per step.
// Goals: at most 2 ms a step, at most the panel's area repainted, one copy.
// Needs a display: run it through `xvfb-run -a -s "-screen 0 1600x1000x24 -extension MIT-SHM"`.

#include "EditorBenchmarkSupport.h"
#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/HitTesting.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "processor/TessivaneAudioProcessor.h"
#include "support/LargestCanvasPatch.h"
#include "support/VirtualDisplay.h"
#include "ui/canvas/CanvasModel.h"
#include "ui/editor/TessivaneAudioProcessorEditor.h"
#include "ui/editor/TessivanePluginWindow.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace tessivane;

using bench::FrameCountingLookAndFeel;
using bench::threadSeconds;

// The standalone's processor with the largest patch, its editor window on the desktop at zoom 1 with
// a VCA in the middle of the view, and the pointer holding that VCA's gain knob.
struct DraggingEditor
{
    DraggingEditor()
    {
        processor = bench::makeCountedStandalone (lookAndFeel);
        DocumentState state;
        state.patch = test::largestCanvasPatch();
        processor->installPreset (std::move (state), {});

        editor = std::make_unique<TessivaneAudioProcessorEditor> (*processor);
        editor->setSize (1600, 1000);
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        pump (300);

        auto& canvas = window().getCanvas();
        const auto patch = processor->getDocument().currentState().patch;
        vca = *findModule (patch, 70); // row 5, column 6: a VCA fed by two cables
        const auto centre = juce::Point<float> (vca.x, vca.y) + knobFaceBounds (controlBounds (vca, 0)).getCentre();
        processor->getDocument().setViewTransform (false, canvas.getLocalBounds().getCentre().toFloat() - centre, 1.0f);
        canvas.changeListenerCallback (nullptr);
        pump (600);

        knob = canvas.getLocalBounds().getCentre().toFloat();
        pointer (knob, {});
        pointer (knob, juce::ModifierKeys::leftButtonModifier);
        pointer (knob + juce::Point<float> (0.0f, -8.0f), juce::ModifierKeys::leftButtonModifier);
        paintAndRunMessages();
        pump (100);
        panelPixels = moduleScreenBounds (patch, vca.id, canvas.view()).getWidth() *
                      moduleScreenBounds (patch, vca.id, canvas.view()).getHeight();
    }

    ~DraggingEditor()
    {
        pointer (knob, {});
        editor->removeFromDesktop();
        editor.reset();
    }

    TessivanePluginWindow& window() { return editor->getWindow(); }

    static void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

    void pointer (juce::Point<float> onCanvas, juce::ModifierKeys mods)
    {
        time += 16;
        editor->getPeer()->handleMouseEvent (
            juce::MouseInputSource::InputSourceType::mouse, editor->getLocalPoint (&window().getCanvas(), onCanvas),
            mods, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    }

    void paintAndRunMessages()
    {
        editor->getPeer()->performAnyPendingRepaintsNow();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    // One move of the drag, up and down by turns so the value keeps changing, and what follows it.
    void step()
    {
        offset = offset > -30.0f ? offset - 6.0f : -8.0f;
        const auto started = threadSeconds();
        pointer (knob + juce::Point<float> (0.0f, offset), juce::ModifierKeys::leftButtonModifier);
        const auto moved = threadSeconds();
        editor->getPeer()->performAnyPendingRepaintsNow();
        const auto painted = threadSeconds();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        eventSeconds += moved - started;
        paintSeconds += painted - moved;
        messageSeconds += threadSeconds() - painted;
    }
    double eventSeconds = 0.0, paintSeconds = 0.0, messageSeconds = 0.0;

    test::ScopedUserFolders user{"knob-drag"};
    std::unique_ptr<TessivaneAudioProcessor> processor;
    FrameCountingLookAndFeel* lookAndFeel = nullptr;
    std::unique_ptr<TessivaneAudioProcessorEditor> editor;
    Module vca;
    juce::Point<float> knob;
    float offset = -8.0f;
    float panelPixels = 0.0f;
    juce::int64 time = juce::Time::currentTimeMillis();
};

void KnobDragStepOnTheLargestPatch (benchmark::State& state)
{
    if (!test::prepareDisplayForWindows())
    {
        state.SkipWithError ("needs a display: run through xvfb-run");
        return;
    }
    DraggingEditor dragging;
    const auto pixels = dragging.lookAndFeel->pixels;
    const auto copies = dragging.window().getCanvas().canvasModel().generation();
    for (auto _ : state)
    {
        const auto started = threadSeconds();
        dragging.step();
        state.SetIterationTime (threadSeconds() - started);
    }
    const auto steps = (double)std::max<benchmark::IterationCount> (state.iterations(), 1);
    const auto perStep = (double)(dragging.lookAndFeel->pixels - pixels) / steps;
    state.counters["pixelsPerStep"] = perStep;
    state.counters["panelPixels"] = dragging.panelPixels;
    state.counters["panelShare%"] = 100.0 * perStep / std::max (dragging.panelPixels, 1.0f);
    state.counters["eventMs"] = 1000.0 * dragging.eventSeconds / steps;
    state.counters["paintMs"] = 1000.0 * dragging.paintSeconds / steps;
    state.counters["messagesMs"] = 1000.0 * dragging.messageSeconds / steps;
    state.counters["copiesPerStep"] =
        (double)(dragging.window().getCanvas().canvasModel().generation() - copies) / steps;
}
BENCHMARK (KnobDragStepOnTheLargestPatch)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (200);
} // namespace

int main (int argc, char** argv)
{
    return tessivane::bench::runEditorBenchmarks (argc, argv);
}
