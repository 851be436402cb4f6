#pragma once

// A patch played through the real processor at 48 kHz in blocks of 512, with a canvas over it that
// asks the engine for its displays and copies the records the engine publishes, as the editor's canvas
// does on screen. A display painted from `paintOf` draws exactly what the engine delivered. The tests
// and the gallery's live pages share it; a test points the user's folders elsewhere first.

#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "processor/TessivaneAudioProcessor.h"
#include "support/NullCanvasHosts.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/displays/DisplayPainters.h"
#include "ui/displays/LiveModuleData.h"
#include "ui/editor/ModuleGestures.h"
#include "ui/faces/FaceRows.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace tessivane::test
{
class LivePatch
{
public:
    LivePatch() { processor.prepareToPlay (48000.0, 512); }

    // Adds a module of `kind`; modules stand side by side so the canvas shows them all.
    std::int32_t add (Kind kind, const std::function<void (Module&)>& setUp = {})
    {
        const auto id = (std::int32_t)patch.modules.size() + 1;
        auto module = makeCatalogueModule (id, kind, nextX, 0.0f);
        module.instanceToken = 1000 + (std::uint64_t)id;
        if (setUp)
            setUp (module);
        nextX += moduleBoxSize (module).width * faceScale (kind) + 60.0f;
        patch.modules.push_back (module);
        return id;
    }

    // A source of a steady `value`: a Signal Math adding its constant to nothing; beyond the constant's
    // range of +-16, a second one multiplies the first's 16 by the rest.
    std::int32_t constant (float value)
    {
        namespace parameter = positions::signal_math::parameter;
        constexpr float largest = 16.0f;
        const auto math = [this] (float operation, float constantB)
        {
            return add (kinds::signalMath,
                        [operation, constantB] (Module& m)
                        {
                            m.parameters[parameter::operation] = operation;
                            m.parameters[parameter::constant] = constantB;
                        });
        };
        constexpr float sum = 1.0f, product = 0.0f;
        if (std::abs (value) <= largest)
            return math (sum, value);
        const auto first = math (sum, largest);
        const auto scaled = math (product, value / largest);
        cable (first, 0, scaled, positions::two_signal_tools::input::a);
        return scaled;
    }

    void cable (std::int32_t from, int output, std::int32_t to, int input)
    {
        patch.cables.push_back ({{from, output, true}, {to, input, false}, false});
    }

    // The index of a kind's input socket by the catalogue's name for it.
    static int inputOf (Kind kind, const juce::String& name)
    {
        const auto& inputs = findModuleDefinition (kind, 0, false).inputs;
        for (size_t i = 0; i < inputs.size(); ++i)
            if (inputs[i].name == name)
                return (int)i;
        throw std::invalid_argument (("no input " + name + " on kind " + juce::String (kind)).toStdString());
    }

    // Cables a steady value into input `name` of the subject.
    void feed (std::int32_t subject, const juce::String& name, float value)
    {
        cable (constant (value), 0, subject, inputOf (module (subject).kind, name));
    }

    // Cables a sine oscillator at middle C into input `name` of the subject.
    std::int32_t feedTone (std::int32_t subject, const juce::String& name)
    {
        const auto tone = add (kinds::oscillator);
        cable (tone, 0, subject, inputOf (module (subject).kind, name));
        return tone;
    }

    // Hands the patch to the processor and puts a canvas over it that shows every display.
    void start()
    {
        DocumentState state;
        state.patch = patch;
        processor.getDocument().restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
        canvas = std::make_unique<PatchCanvas> (processor.getDocument(), processor.getPreviewState(), juce::File(),
                                                test::canvasHosts ({.moduleGestures = &padsToEngine}));
        PatchCanvasProbe (*canvas).setClock ([this] { return clockMs; });
        canvas->setSize (2400, 1400);
        canvas->changeListenerCallback (nullptr);
        canvas->zoomToFitPatch (false);
        canvas->syncCanvasState();
        auto& preview = processor.getPreviewState();
        preview.directoryGeneration.fetch_add (1);
        preview.directory = canvas->visibleDisplayTable();
        preview.directoryGeneration.fetch_add (1);
        preview.displayWanted.store (1);
    }

    // Presses or releases pad or gate button `cell` of the module as the editor hands a press over.
    bool pressPad (std::int32_t id, int cell, bool pressed = true)
    {
        return editor::handOverPadPress (processor.getEngine(), id, cell, pressed, module (id).instanceToken);
    }

    // Plays `blocks` blocks, `midi` in the first, the canvas ticking after every third block played as its
    // timer would.
    void play (int blocks, juce::MidiBuffer midi = {})
    {
        if (canvas == nullptr)
            start();
        midi.addEvents (pendingMidi, 0, -1, 0);
        pendingMidi.clear();
        juce::AudioBuffer<float> buffer (2, 512);
        for (int block = 0; block < blocks; ++block)
        {
            buffer.clear();
            if (audioIn)
                audioIn (buffer);
            processor.processBlock (buffer, midi);
            midi.clear();
            if (++blocksPlayed % 3 == 0)
            {
                clockMs += 33.0;
                canvas->runAnimationPass();
            }
        }
    }

    // The module as the canvas has it once the patch plays, as built before.
    const Module& module (std::int32_t id) const
    {
        return *findModule (canvas != nullptr ? canvas->shownPatch() : patch, id);
    }

    // The module's record in the canvas's copy, as its display reads it.
    const LiveModuleData& record (std::int32_t id) const { return canvas->liveRecordOf (module (id)); }
    bool fresh() const { return canvas->liveDisplays().liveDataCurrent(); }
    std::uint64_t connectedInputs (std::int32_t id) const { return connectedInputMask (canvas->shownPatch(), id); }

    // What the canvas hands the module's display painter.
    DisplayPaint paintOf (juce::Graphics& g, std::int32_t id, juce::Point<float> pointer = {-1.0f, -1.0f})
    {
        const auto& m = module (id);
        const auto& r = record (id);
        return {g,
                m,
                displayBounds (m),
                pointer,
                r,
                live::isModules (r) && fresh(),
                connectedInputs (id),
                processor.getPreviewState().sampleRate.load(),
                states.stateFor (displayPainters(), m),
                canvas->displayCanvasFacts (m)};
    }

    // What `show (paint)` reads from the DisplayPaint the canvas would hand the module's painter.
    template <typename Show>
    auto shown (std::int32_t id, Show&& show)
    {
        juce::Image scratch (juce::Image::ARGB, 1, 1, true);
        juce::Graphics g (scratch);
        return show (paintOf (g, id));
    }

    // The module's display painted alone into an image of its panel's size.
    juce::Image paintDisplay (std::int32_t id, juce::Point<float> pointer = {-1.0f, -1.0f})
    {
        const auto box = moduleBoxSize (module (id));
        juce::Image image (juce::Image::ARGB, (int)std::ceil (box.width), (int)std::ceil (box.height), true);
        juce::Graphics g (image);
        paintModuleDisplay (displayPainters(), paintOf (g, id, pointer));
        return image;
    }

    TessivaneAudioProcessor processor{juce::File(), Edition::effect};
    Patch patch;
    // Pads and buttons pressed on the canvas reach the engine as the editor hands them over.
    struct PadsToEngine : NullModuleGestures
    {
        explicit PadsToEngine (GraphEngine& engineToUse)
            : engine (engineToUse)
        {
        }
        bool onPadGesture (int moduleId, int cell, bool pressed, std::uint64_t token) override
        {
            return editor::handOverPadPress (engine, moduleId, cell, pressed, token);
        }
        GraphEngine& engine;
    } padsToEngine{processor.getEngine()};
    std::unique_ptr<PatchCanvas> canvas;
    DisplayStates states;
    double clockMs = 1000.0;
    std::int64_t blocksPlayed = 0;
    float nextX = 0.0f;
    // Fills the processor's input before each block: a sine at half scale on both channels (what the
    // Audio Input takes in).
    std::function<void (juce::AudioBuffer<float>&)> audioIn = [this] (juce::AudioBuffer<float>& buffer)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto value = 0.5f * std::sin (0.0572f * (float)inputPhase++);
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                buffer.setSample (channel, i, value);
        }
    };
    std::int64_t inputPhase = 0;
    // MIDI the next block plays (a wiring's notes, sent once the patch plays).
    juce::MidiBuffer pendingMidi;
};
} // namespace tessivane::test
