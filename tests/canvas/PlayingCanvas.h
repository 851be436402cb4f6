#pragma once

#include "model/DefaultPatches.h"
#include "processor/TessivaneAudioProcessor.h"
#include "support/NullCanvasHosts.h"
#include "support/PatchCanvasProbe.h"
#include "support/TestEnvironment.h"
#include "ui/canvas/PatchCanvas.h"

#include <algorithm>

namespace tessivane::test
{
// A processor playing the instrument patch at 48 kHz and a 1600 x 1000 canvas over it, fitted to the
// patch, on a clock the test moves: the canvas ticks every third block of 512 samples, as the editor's
// 33 ms timer would.
struct PlayingCanvas
{
    explicit PlayingCanvas (const char* folderName)
        : user (folderName)
    {
        processor.prepareToPlay (48000.0, 512);
        DocumentState instrument;
        instrument.patch = makeInstrumentPatch();
        processor.getDocument().restore (std::move (instrument), true, PatchDocument::RestoreWiring::rebuildBaseline);
        PatchCanvasProbe (canvas).setClock ([this] { return clockMs; });
        canvas.setSize (1600, 1000);
        canvas.changeListenerCallback (nullptr);
        canvas.zoomToFitPatch (false);
        canvas.syncCanvasState();
    }

    // Tells the engine which displays the canvas shows, as a canvas on screen does.
    void showDisplays()
    {
        auto& preview = processor.getPreviewState();
        preview.directoryGeneration.fetch_add (1);
        preview.directory = canvas.visibleDisplayTable();
        preview.directoryGeneration.fetch_add (1);
        preview.displayWanted.store (1);
    }

    // Plays `blocks` blocks, `midi` in the first; counts the ticks that repainted something and returns
    // the loudest sample played.
    float play (int blocks, juce::MidiBuffer midi)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        float loudest = 0.0f;
        for (int block = 0; block < blocks; ++block)
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
            midi.clear();
            loudest = std::max (loudest, buffer.getMagnitude (0, 512));
            if (block % 3 == 2)
            {
                clockMs += 33.0;
                canvas.runAnimationPass();
                repaintedPasses += canvas.liveDisplays().repaints().empty() ? 0 : 1;
            }
        }
        return loudest;
    }

    ScopedUserFolders user;
    TessivaneAudioProcessor processor{juce::File(), Edition::standalone};
    double clockMs = 1000.0;
    PatchCanvas canvas{processor.getDocument(), processor.getPreviewState(), juce::File(), test::canvasHosts()};
    int repaintedPasses = 0;
};
} // namespace tessivane::test
