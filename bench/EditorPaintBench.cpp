// The editor's own work while a patch plays: the standalone's processor renders its built-in patch at
// 48 kHz in blocks of 256 with nothing played into it, and its real editor window, on the desktop of a
// (virtual) display, runs its timers and paints what they asked to repaint, through the window's own
// repaint path. Patch time is simulated: one iteration is one second of it (the canvas clock follows
// the audio), so the figures do not depend on the machine's load. The time is the processor time the
// editor's timers and paints take in that second, so 50 ms per iteration is 5 % of one core.
// Counters: the share of one core in all, and of it the timers' own work (the rest is painting and the
// messages between frames); frames painted, rectangles and pixels per frame, the share of the window
// repainted.
// Goals: at most 5 % of one core while the built-in patch animates, at most 1 % when nothing moves.
// `EditorPaintFactory/<preset>`: every factory preset of the standalone by itself on one pace (its
// sequencers running; the presets that do not play by themselves hold a chord), with the processor time
// per frame; at 30 frames a second every preset's frames take at most 15 % of one core. Instructions
// per frame: run one case under `valgrind --tool=callgrind --toggle-collect='*PlayingEditor::frame*'`
// and divide by the frames painted.
// Needs a display: run it through `xvfb-run -a -s "-screen 0 1600x1000x24 -extension MIT-SHM"` (without
// the shared-memory extension every frame reaches the display before the next tick).

#include "EditorBenchmarkSupport.h"
#include "canvasgeometry/HitTesting.h"
#include "factorybank/FactoryBank.h"
#include "processor/TessivaneAudioProcessor.h"
#include "settings/ProductFolders.h"
#include "support/PatchCanvasProbe.h"
#include "support/PluginWindowProbe.h"
#include "support/TestEnvironment.h"
#include "support/VirtualDisplay.h"
#include "ui/editor/TessivaneAudioProcessorEditor.h"
#include "ui/editor/TessivanePluginWindow.h"
#include "ui/processor/TessivaneLookAndFeel.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace tessivane;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

using bench::FrameCountingLookAndFeel;
using bench::threadSeconds;

// The standalone's processor and its editor window on the desktop, with the patch clock in the fixture's
// hands.
struct PlayingEditor
{
    // `onePace`: the window's display-refresh ticks no longer reach the canvas and the window; the
    // fixture runs their shared tick itself at the housekeeping interval of patch time, as the
    // standalone's display refresh does in real time. Otherwise the fixture calls the canvas's and the
    // window's own timers, and the refresh's real-time ticks come on top.
    explicit PlayingEditor (const juce::File& patchFile, bool onePace = false)
        : PlayingEditor (patchFile, {}, onePace, false)
    {
    }

    // A patch made in the process (a factory preset), optionally with a chord held from the first block.
    PlayingEditor (DocumentState patch, const juce::String& name, bool holdChord)
        : PlayingEditor ({}, std::optional<NamedPatch> (NamedPatch{std::move (patch), name}), true, holdChord)
    {
    }

    struct NamedPatch
    {
        DocumentState state;
        juce::String name;
    };

    PlayingEditor (const juce::File& patchFile, std::optional<NamedPatch> made, bool onePace, bool holdChord)
        : sharedPace (onePace)
    {
        // A returning user: the first-run question about patch labels is answered.
        processor = bench::makeCountedStandalone (lookAndFeel);
        if (patchFile != juce::File())
        {
            DocumentState state;
            if (const auto loaded = TessivaneAudioProcessor::loadPatchFile (patchFile, state); loaded.failed())
                error = loaded.getErrorMessage();
            processor->installPreset (std::move (state), patchFile.getFullPathName());
        }
        if (made.has_value())
            processor->installPreset (std::move (made->state), made->name);
        if (holdChord)
            for (const auto note : {48, 55, 60, 64, 67})
                nextBlockMidi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8)96), 0);
        processor->prepareToPlay (sampleRate, blockSize);
        buffer.setSize (std::max (processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels()),
                        blockSize);

        editor = std::make_unique<TessivaneAudioProcessorEditor> (*processor);
        tessivane::test::PatchCanvasProbe (window().getCanvas()).setClock ([this] { return patchMs; });
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        // The first layout, the panels' images and the first paints are not what is measured.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
        // The whole patch in view, as the standalone shows it at its first start.
        window().getCanvas().zoomToFitPatch (false);
        // From here the fixture calls the canvas's and the window's timers at their patch times.
        window().getCanvas().stopTimer();
        window().stopTimer (tessivane::editor::pluginWindow::refreshTimer);
        // The window listens to the housekeeping through a private base: the C-style cast names it.
        if (sharedPace)
            processor->removeHousekeepingListener ((HousekeepingListener&)window());
        play (2.0);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        play (1.0);
    }

    ~PlayingEditor()
    {
        editor->removeFromDesktop();
        editor.reset();
        processor->releaseResources();
    }

    TessivanePluginWindow& window() { return editor->getWindow(); }

    // The pointer comes to rest on the middle of a module's panel, through the window's own events.
    void restPointerOn (std::int32_t moduleId)
    {
        auto& canvas = window().getCanvas();
        const auto panel = moduleScreenBounds (processor->getDocument().currentState().patch, moduleId, canvas.view());
        if (auto* peer = editor->getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                    editor->getLocalPoint (&canvas, panel.getCentre()), {},
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
        play (0.5);
    }

    // Plays `seconds` of patch time: the audio in blocks, and between them each editor timer that falls
    // due, followed by the frame the window's repaint path would paint. Returns the processor time the
    // editor's part took.
    double play (double seconds)
    {
        const auto blockMs = 1000.0 * blockSize / sampleRate;
        const auto end = patchMs + seconds * 1000.0;
        double editorSeconds = 0.0;
        while (patchMs < end)
        {
            buffer.clear();
            midi.clear();
            midi.swapWith (nextBlockMidi);
            processor->processBlock (buffer, midi);
            patchMs += blockMs;
            editorSeconds += frame();
        }
        return editorSeconds;
    }

    // The editor's part after one block: each timer that falls due, then the frame it asked for.
    // Returns its processor time. Kept out of line: a profiler counts what it does by its name.
    [[gnu::noinline]] double frame()
    {
        const auto started = threadSeconds();
        bool ticked = false;
        if (sharedPace)
        {
            if (patchMs >= nextCanvasTick)
            {
                nextCanvasTick += TessivaneAudioProcessor::housekeepingIntervalMs;
                probe (window()).housekeepingTicked();
                ticked = true;
            }
        }
        else if (patchMs >= nextCanvasTick)
        {
            nextCanvasTick += PatchCanvas::timerIntervalMs;
            window().getCanvas().timerCallback();
            ticked = true;
        }
        if (!sharedPace && patchMs >= nextWindowTick)
        {
            nextWindowTick += processor->getEditorTimerInterval();
            probe (window()).timerCallback (tessivane::editor::pluginWindow::refreshTimer);
            ticked = true;
        }
        const auto painting = threadSeconds();
        timerSeconds += painting - started;
        if (ticked)
            paintFrame();
        return threadSeconds() - started;
    }

    // Paints what the tick asked to repaint before the next tick comes, then lets the messages through
    // (the display's events, anything the tick posted). On a display without the shared-memory
    // extension each frame is sent whole at once; with it, a frame still on its way holds the next one
    // back, and frames merge.
    void paintFrame()
    {
        if (auto* peer = editor->getPeer())
            peer->performAnyPendingRepaintsNow();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    test::ScopedUserFolders user{"editor-paint"};
    std::unique_ptr<TessivaneAudioProcessor> processor;
    FrameCountingLookAndFeel* lookAndFeel = nullptr;
    std::unique_ptr<TessivaneAudioProcessorEditor> editor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi, nextBlockMidi;
    // The processor time of the timers' own work, of all that `play` measured.
    double timerSeconds = 0.0;
    double patchMs = 0.0, nextCanvasTick = 0.0, nextWindowTick = 0.0;
    bool sharedPace = false;
    juce::String error;
};

// Plays the editor one second of patch time per iteration and reports its counters.
void measure (benchmark::State& state, PlayingEditor& playing)
{
    auto& look = *playing.lookAndFeel;
    const auto frames = look.frames, rectangles = look.rectangles, pixels = look.pixels;
    const auto timers = playing.timerSeconds;
    double editorSeconds = 0.0;
    for (auto _ : state)
    {
        const auto seconds = playing.play (1.0);
        editorSeconds += seconds;
        state.SetIterationTime (seconds);
    }
    const auto iterations = (double)std::max<benchmark::IterationCount> (state.iterations(), 1);
    const auto painted = (double)(look.frames - frames);
    const auto perFrame = [painted] (double total) { return painted > 0.0 ? total / painted : 0.0; };
    const auto windowPixels = (double)playing.editor->getWidth() * playing.editor->getHeight();
    state.counters["coreShare%"] = 100.0 * editorSeconds / iterations;
    state.counters["timersShare%"] = 100.0 * (playing.timerSeconds - timers) / iterations;
    state.counters["framesPerSecond"] = painted / iterations;
    state.counters["rectanglesPerFrame"] = perFrame ((double)(look.rectangles - rectangles));
    state.counters["pixelsPerFrame"] = perFrame ((double)(look.pixels - pixels));
    state.counters["windowShare%"] = 100.0 * perFrame ((double)(look.pixels - pixels)) / windowPixels;
    // The canvas's zoom times the display's scale: below 1 the animated panels refresh inside their
    // images, from 1 up they paint their live regions over them.
    state.counters["pixelScale"] = playing.window().getCanvas().view().zoom *
                                   (float)juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->scale;
    state.counters["usPerFrame"] = 1.0e6 * perFrame (editorSeconds);
    // What the frames alone would take of one core at 30 frames a second.
    state.counters["coreShareAt30fps%"] = 100.0 * 30.0 * perFrame (editorSeconds);
}

bool displayReady (benchmark::State& state)
{
    if (test::prepareDisplayForWindows())
        return true;
    state.SkipWithError ("needs a display: run through xvfb-run");
    return false;
}

void playSeconds (benchmark::State& state, const juce::File& patchFile, std::int32_t pointerModule = 0,
                  bool onePace = false)
{
    if (!displayReady (state))
        return;
    PlayingEditor playing (patchFile, onePace);
    if (playing.error.isNotEmpty())
    {
        state.SkipWithError (playing.error.toRawUTF8());
        return;
    }
    if (pointerModule != 0)
        playing.restPointerOn (pointerModule);
    measure (state, playing);
}

// A factory preset by itself, on one pace; the presets that do not play by themselves get a held chord.
void playFactoryPreset (benchmark::State& state, const factory::FactoryPreset& preset)
{
    if (!displayReady (state))
        return;
    const auto playsByItself = preset.tags.contains ("plays by itself");
    PlayingEditor playing (preset.make(), preset.name, !playsByItself);
    measure (state, playing);
}

// The built-in patch: the LFO moves the filter's cutoff, so the filter's response and the socket lights
// animate while no note is played.
void EditorPaintBuiltInPatch (benchmark::State& state)
{
    playSeconds (state, {});
}
BENCHMARK (EditorPaintBuiltInPatch)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (10);

// The same with the pointer resting on the ADSR Envelope's panel (the module under the pointer shows
// its hover state).
void EditorPaintBuiltInPatchPointerOnModule (benchmark::State& state)
{
    playSeconds (state, {}, 6);
}
BENCHMARK (EditorPaintBuiltInPatchPointerOnModule)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (10);

// The same with the pointer resting on the Oscillator's panel, whose wave moves: where the
// standalone's virtual display leaves its pointer.
void EditorPaintBuiltInPatchPointerOnOscillator (benchmark::State& state)
{
    playSeconds (state, {}, 2);
}
BENCHMARK (EditorPaintBuiltInPatchPointerOnOscillator)
    ->UseManualTime()
    ->Unit (benchmark::kMillisecond)
    ->Iterations (10);

// A patch with no source of sound and nothing played (MIDI In, a filter, an envelope, an amplifier
// and the output): nothing on the canvas moves.
void EditorPaintStillPatch (benchmark::State& state)
{
    playSeconds (state, juce::File (TESSIVANE_STILL_PATCH));
}
BENCHMARK (EditorPaintStillPatch)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (10);

// The built-in and the still patch with the canvas and the window on one pace, as in the standalone:
// their shared tick at the housekeeping interval and nothing else (frames that follow patch time
// alone, also under a profiler).
void EditorPaintBuiltInPatchOnePace (benchmark::State& state)
{
    playSeconds (state, {}, 0, true);
}
BENCHMARK (EditorPaintBuiltInPatchOnePace)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (10);

void EditorPaintStillPatchOnePace (benchmark::State& state)
{
    playSeconds (state, juce::File (TESSIVANE_STILL_PATCH), 0, true);
}
BENCHMARK (EditorPaintStillPatchOnePace)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (10);
} // namespace

int main (int argc, char** argv)
{
    return tessivane::bench::runEditorBenchmarks (
        argc, argv,
        []
        {
            for (const auto& preset : tessivane::factory::factoryPresets (tessivane::Edition::standalone))
                benchmark::RegisterBenchmark (
                    ("EditorPaintFactory/" + preset.name.replaceCharacter (' ', '_')).toRawUTF8(),
                    [preset] (benchmark::State& state) { playFactoryPreset (state, preset); })
                    ->UseManualTime()
                    ->Unit (benchmark::kMillisecond)
                    ->Iterations (10);
        });
}
