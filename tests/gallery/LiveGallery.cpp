// Pictures of the canvas following a running engine: the instrument patch idle, then played through
// the processor while the canvas ticks (socket lights, meters, the envelope's stage marker, the
// filter's spectrum), the filter close up, and a Visualizer writing its spectrogram.

#include "Sheet.h"

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "processor/TessivaneAudioProcessor.h"
#include "support/NullCanvasHosts.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/PatchCanvas.h"

namespace tessivane::gallery
{
namespace
{
constexpr int canvasWidth = 720;
constexpr int canvasHeight = 420;

// A processor playing its patch and a canvas over it that ticks as the editor's timer would.
struct LiveScene
{
    explicit LiveScene (Patch patch = makeInstrumentPatch())
    {
        processor.prepareToPlay (48000.0, 512);
        DocumentState state;
        state.patch = std::move (patch);
        processor.getDocument().restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
        canvas = std::make_unique<PatchCanvas> (processor.getDocument(), processor.getPreviewState(), juce::File(),
                                                test::canvasHosts());
        test::PatchCanvasProbe (*canvas).setClock ([this] { return clockMs; });
        canvas->setSize (canvasWidth, canvasHeight);
        canvas->changeListenerCallback (nullptr);
        canvas->zoomToFitPatch (false);
        canvas->syncCanvasState();
    }

    // Tells the engine what the canvas shows, as a canvas on screen does.
    void showDisplays()
    {
        auto& preview = processor.getPreviewState();
        const auto table = canvas->visibleDisplayTable();
        preview.directoryGeneration.fetch_add (1);
        preview.directory = table;
        preview.directoryGeneration.fetch_add (1);
        preview.displayWanted.store (1);
    }

    // Plays `blocks` blocks of 512 samples, the canvas ticking every third block.
    void play (int blocks, juce::MidiBuffer midi = {})
    {
        juce::AudioBuffer<float> buffer (2, 512);
        for (int block = 0; block < blocks; ++block)
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
            midi.clear();
            if (block % 3 == 2)
            {
                clockMs += 33.0;
                canvas->runAnimationPass();
            }
        }
    }

    TessivaneAudioProcessor processor{juce::File(), Edition::standalone};
    double clockMs = 1000.0;
    std::unique_ptr<PatchCanvas> canvas;
};

juce::MidiBuffer chord()
{
    juce::MidiBuffer midi;
    for (const int note : {48, 55, 64})
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8)110), 0);
    return midi;
}
} // namespace

bool liveSheets (const juce::File& folder)
{
    Sheet sheet (2 * canvasWidth + 60, 2 * (canvasHeight + 40) + 20);
    const int left = 20, right = 40 + canvasWidth;
    const auto row = [] (int r) { return 10 + r * (canvasHeight + 40); };

    LiveScene idle;
    idle.showDisplays();
    idle.play (12);
    sheet.placeWithCaption (*idle.canvas, "Instrument patch, engine running, no note", left, row (0));

    LiveScene playing;
    playing.showDisplays();
    playing.play (24, chord());
    sheet.placeWithCaption (*playing.canvas, "A chord held: socket lights, meters, stage marker, spectrum", right,
                            row (0));

    LiveScene filter;
    filter.canvas->toggleModuleFocus (3);
    filter.canvas->syncCanvasState();
    filter.showDisplays();
    filter.play (24, chord());
    sheet.placeWithCaption (*filter.canvas, "The filter close up while the chord plays", left, row (1));

    Patch scope = makeInstrumentPatch();
    auto visualizer = makeCatalogueModule (9, kinds::visualizer, 1248.0f, 1000.0f);
    visualizer.parameters[1] = 5.0f; // Spectrogram
    scope.modules.push_back (visualizer);
    scope.cables.push_back ({{4, 0, true}, {9, 0, false}, false});
    scope.cables.push_back ({{7, 0, true}, {9, 1, false}, false});
    LiveScene spectrogram (scope);
    spectrogram.canvas->toggleModuleFocus (9);
    spectrogram.canvas->syncCanvasState();
    spectrogram.showDisplays();
    spectrogram.play (90, chord());
    sheet.placeWithCaption (*spectrogram.canvas, "A Visualizer writing its spectrogram (two inputs)", right, row (1));

    return sheet.save (folder.getChildFile ("canvas-live.png"));
}
} // namespace tessivane::gallery
