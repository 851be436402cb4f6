// Pages of the module displays: each display in its panel, idle (no engine), live (made-up engine
// data) and bypassed, drawn through the canvas's paint pass.

#include "Sheet.h"
#include "canvas/render/CanvasRenderer.h"
#include "canvas/render/PanelControls.h"
#include "catalogue/Kinds.h"
#include "displays/LiveModuleData.h"
#include "displays/ResponseDisplays.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/SampleData.h"

#include <cmath>
#include <deque>
#include <functional>
#include <map>

namespace tessivane::gallery
{
namespace
{
// The made-up engine data of the page's live modules, by module id.
struct MadeUpLiveData final : LiveModuleSource
{
    LiveModuleFacts facts (const Module&) const override { return {}; }
    const ModulePreviewRecord* record (const Module& module) const override
    {
        const auto found = records.find (module.id);
        return found != records.end() ? &found->second : nullptr;
    }
    std::map<std::int32_t, LiveModuleData> records;
};

// What the canvas would know of each module: held pads, the ADSR marker, a changed parameter, MPE off.
struct MadeUpCanvas final : PanelFaceHooks
{
    DisplayCanvasFacts displayFacts (const Module& module) const override
    {
        const auto found = facts.find (module.id);
        return found != facts.end() ? found->second : DisplayCanvasFacts{};
    }
    bool isMpeOffFor (const Module& module) const override { return mpeOff.count (module.id) != 0; }
    // The Random Notes keyboard is a second display area that the face extras draw; the other extras
    // (buttons, hints) stay off these pages.
    void paintFaceExtras (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                          const juce::Rectangle<int>* dirtyArea) const override
    {
        if (module.kind == kinds::randomNotes)
            faces.paintFaceExtras (g, module, state, dirtyArea);
    }
    std::map<std::int32_t, DisplayCanvasFacts> facts;
    std::set<std::int32_t> mpeOff;
    PanelControlPainter faces;
};

using LiveMaker = std::function<void (LiveModuleData&, DisplayCanvasFacts&)>;

struct DisplayPage
{
    DisplayPage (int width, float zoom, velmor::VelmorLookAndFeel& lookAndFeel)
        : pageWidth (width)
    {
        state.patch = &patch;
        state.selection = &selection;
        state.lookAndFeel = &lookAndFeel;
        state.live = &live;
        state.hooks = &canvas;
        state.displays = &displayPainters();
        state.displayStates = &displayStates;
        state.liveDataCurrent = true;
        state.sampleRate = 48000.0;
        state.width = width;
        state.view.zoom = zoom;
        state.view.offset = {16.0f, 36.0f};
        patch.modules.reserve (64);
    }

    // One row: the kind idle, live and bypassed, with captions.
    void addRow (Kind kind, const LiveMaker& makeLive, const std::function<void (Module&)>& setUp = {})
    {
        float x = 0.0f, rowHeight = 0.0f;
        for (int look = 0; look < 3; ++look)
        {
            auto module = makeCatalogueModule ((std::int32_t)patch.modules.size() + 1, kind, x, y);
            module.instanceToken = (std::uint64_t)module.id;
            if (setUp)
                setUp (module);
            module.bypassed = look == 2;
            if (look > 0)
            {
                auto record = emptyLiveModuleData();
                record.moduleId = module.id;
                record.instanceToken = (std::int64_t)module.instanceToken;
                DisplayCanvasFacts facts;
                makeLive (record, facts);
                live.records[module.id] = record;
                canvas.facts[module.id] = facts;
                if (facts.mpeOff)
                    canvas.mpeOff.insert (module.id);
            }
            const auto box = moduleBoxSize (module);
            captions.push_back ({juce::String (look == 0 ? "idle" : look == 1 ? "live" : "bypassed"), {x, y - 26.0f}});
            patch.modules.push_back (module);
            x += box.width * faceScale (kind) + 40.0f;
            rowHeight = std::max (rowHeight, box.height * faceScale (kind));
        }
        y += rowHeight + 60.0f;
    }

    // The page is as tall as its rows.
    bool save (const juce::File& file)
    {
        state.height = (int)(y * state.view.zoom + state.view.offset.y);
        Sheet sheet (pageWidth, state.height);
        CanvasLayerPainters layers;
        renderer.paint (sheet.g, state, layers);
        for (const auto& [text, at] : captions)
        {
            const auto point = at * state.view.zoom + state.view.offset;
            sheet.caption (text, (int)point.x, (int)point.y, juce::Colours::white);
        }
        return sheet.save (file);
    }

    int pageWidth;
    float y = 0.0f;
    std::vector<std::pair<juce::String, juce::Point<float>>> captions;
    Patch patch;
    std::set<int> selection;
    MadeUpLiveData live;
    MadeUpCanvas canvas;
    DisplayStates displayStates;
    CanvasPaintState state;
    CanvasRenderer renderer;
};

void sineHistory (live::History& history, float amplitude, float cycles, float offset = 0.0f)
{
    for (size_t i = 0; i < history.size(); ++i)
        history[i] = offset + amplitude * std::sin (juce::MathConstants<float>::twoPi * cycles * (float)i / 47.0f);
}

void voices (LiveModuleData& record, std::initializer_list<std::pair<int, int>> notesAndStates)
{
    record.voiceCount = (std::int32_t)notesAndStates.size();
    int voice = 0;
    for (const auto& [note, state] : notesAndStates)
    {
        record.voiceNote[(size_t)voice] = note;
        record.voiceState[(size_t)voice++] = state;
    }
}

bool metersAndNotes (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage page (1700, 0.75f, lookAndFeel);
    page.addRow (kinds::audioOutput,
                 [] (LiveModuleData& r, DisplayCanvasFacts&)
                 {
                     r.heldPeaks = {0.45f, 1.0f};
                     r.busMeters = {0.45f, 1.0f, 0.3f, 0.7f};
                 });
    page.addRow (kinds::audioInput, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.heldPeaks = {0.3f, 0.2f}; });
    page.addRow (kinds::midiIn,
                 [] (LiveModuleData& r, DisplayCanvasFacts&)
                 {
                     r.note = 64;
                     r.outputValues[2] = 0.7f;
                     voices (r, {{64, 3}, {67, 3}, {71, 1}, {60, 0}});
                 });
    if (!page.save (folder.getChildFile ("displays-meters-midi.png")))
        return false;

    DisplayPage notes (1700, 0.75f, lookAndFeel);
    notes.addRow (kinds::arpeggiator,
                  [] (LiveModuleData& r, DisplayCanvasFacts&)
                  {
                      r.liveValues[0] = 3.0f;
                      r.note = 67;
                      voices (r, {{60, 3}, {64, 3}, {67, 3}, {72, 0}, {76, 3}});
                  });
    notes.addRow (kinds::mpeControls,
                  [] (LiveModuleData& r, DisplayCanvasFacts&)
                  {
                      for (int i = 0; i < 5; ++i)
                          r.outputValues[(size_t)i] = std::array<float, 5>{0.62f, -0.35f, 0.4f, 0.8f, 0.15f}[(size_t)i];
                  });
    notes.addRow (kinds::mpeControls, [] (LiveModuleData&, DisplayCanvasFacts& f) { f.mpeOff = true; });

    DisplayPage multiOut (1900, 0.75f, lookAndFeel);
    multiOut.addRow (kinds::audioMultiOut,
                     [] (LiveModuleData& r, DisplayCanvasFacts&)
                     {
                         for (int c = 0; c < 18; ++c)
                         {
                             r.busChannelRms[(size_t)c] = 0.05f + 0.05f * (float)c;
                             r.busChannelPeaks[(size_t)c] = c == 5 ? 1.0f : 0.1f + 0.06f * (float)c;
                         }
                     });
    return notes.save (folder.getChildFile ("displays-arpeggiator-mpe.png")) &&
           multiOut.save (folder.getChildFile ("displays-multi-out.png"));
}

bool padsAndButtons (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage page (1500, 0.5f, lookAndFeel);
    page.addRow (kinds::pads,
                 [] (LiveModuleData& r, DisplayCanvasFacts& f)
                 {
                     r.activity[5] = 0.8f;
                     f.heldPads = 1u << 10;
                 });
    page.addRow (
        kinds::pads4, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.activity[1] = 0.9f; },
        [] (Module& m) { m.padNotesLocked = true; });
    page.addRow (kinds::gateButtons,
                 [] (LiveModuleData& r, DisplayCanvasFacts& f)
                 {
                     r.activity[0] = 0.9f;
                     r.outputValues[2] = 1.0f;
                     f.heldPads = 1u << 3;
                 });
    page.addRow (
        kinds::gateButtons, [] (LiveModuleData&, DisplayCanvasFacts& f) { f.heldPads = 1; },
        [] (Module& m) { m.buttons = 1; });
    return page.save (folder.getChildFile ("displays-pads.png"));
}

bool sources (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage page (1700, 0.75f, lookAndFeel);
    page.addRow (
        kinds::oscillator,
        [] (LiveModuleData& r, DisplayCanvasFacts&)
        {
            r.displayPhase = 0.2f;
            r.liveValues[8 + 2] = 0.3f;
        },
        [] (Module& m) { m.parameters[0] = 3.0f; });
    page.addRow (kinds::lfo, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.displayPhase = 0.35f; });
    page.addRow (
        kinds::noise, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.displayPhase = 0.4f; },
        [] (Module& m) { m.parameters[0] = 1.0f; });
    page.addRow (kinds::simpleOscillator, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.displayPhase = 0.15f; });
    page.addRow (kinds::complexOscillator,
                 [] (LiveModuleData& r, DisplayCanvasFacts&)
                 {
                     r.liveValues[8 + 3] = 0.6f;
                     r.liveValues[8 + 4] = 0.3f;
                     r.liveValues[8 + 5] = 0.5f;
                 });
    return page.save (folder.getChildFile ("displays-sources.png"));
}

bool envelopesAndProcessors (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage page (1700, 0.75f, lookAndFeel);
    page.addRow (kinds::adsrEnvelope,
                 [] (LiveModuleData&, DisplayCanvasFacts& f)
                 {
                     f.envelopeMarker = 0.37f;
                     f.flashedParameter = 1;
                 });
    page.addRow (
        kinds::dahdEnvelope,
        [] (LiveModuleData& r, DisplayCanvasFacts&)
        {
            r.status = 3;
            r.envelopeValue = 0.4f;
        },
        [] (Module& m) { m.parameters[5] = 0.2f; });
    page.addRow (kinds::vca,
                 [] (LiveModuleData& r, DisplayCanvasFacts&)
                 {
                     r.liveValues[0] = 0.8f;
                     sineHistory (r.scopeHistory[1], 0.35f, 3.0f);
                     r.displayPhase = 0.3f;
                     r.heldPeaks = {0.5f, 0.5f};
                 });
    page.addRow (kinds::slewGlide,
                 [] (LiveModuleData& r, DisplayCanvasFacts&)
                 {
                     for (size_t i = 0; i < 48; ++i)
                     {
                         r.scopeHistory[0][i] = i < 10 ? 0.0f : i < 30 ? 1.0f : 0.2f;
                         r.scopeHistory[1][i] = i < 10 ? 0.0f : std::min (1.0f, 0.08f * (float)(i - 10));
                     }
                 });
    page.addRow (kinds::slopePair,
                 [] (LiveModuleData& r, DisplayCanvasFacts&)
                 {
                     sineHistory (r.scopeHistory[0], 0.8f, 1.5f);
                     sineHistory (r.scopeHistory[1], 0.5f, 2.5f, 0.2f);
                     r.outputValues[0] = r.scopeHistory[0][47];
                     r.outputValues[1] = r.scopeHistory[1][47];
                 });
    return page.save (folder.getChildFile ("displays-envelopes.png"));
}

bool processors (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage page (1700, 0.75f, lookAndFeel);
    const auto traces = [] (LiveModuleData& r, const Module& panel)
    {
        sineHistory (r.scopeHistory[0], 0.7f, 2.0f);
        for (size_t i = 0; i < 48; ++i)
            r.scopeHistory[1][i] = std::round (r.scopeHistory[0][i] * 4.0f) / 4.0f;
        for (size_t i = 0; i < 6; ++i)
            r.liveValues[i] = panel.parameters[i];
        r.heldPeaks = {0.4f, 0.4f};
    };
    for (const auto kind : {kinds::decimator, kinds::diffuser, kinds::ringModulator, kinds::envelopeFollower})
    {
        const auto panel = makeCatalogueModule (1, kind, 0, 0);
        page.addRow (kind, [traces, panel] (LiveModuleData& r, DisplayCanvasFacts&) { traces (r, panel); });
    }
    page.addRow (
        kinds::allPassFilter, [] (LiveModuleData&, DisplayCanvasFacts&) {},
        [] (Module& m) { m.parameters[1] = -0.6f; });
    return page.save (folder.getChildFile ("displays-processors.png"));
}

bool cvShaper (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage page (1100, 0.75f, lookAndFeel);
    page.addRow (
        kinds::cvShaper, [] (LiveModuleData&, DisplayCanvasFacts&) {},
        [] (Module& m)
        {
            m.parameters[0] = 1.0f; // bipolar
            m.parameters[1] = 5.0f; // custom points
            m.parameters[2] = 4.0f;
            const float points[] = {0.0f, 0.1f, 0.3f, 0.7f, 0.6f, 0.4f, 1.0f, 0.95f};
            for (int i = 0; i < 8; ++i)
                m.parameters[(size_t)(3 + i)] = points[i];
        });
    return page.save (folder.getChildFile ("displays-cv-shaper.png"));
}
bool notesAndLogic (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage keyboards (1700, 0.6f, lookAndFeel);
    keyboards.addRow (
        kinds::quantizer,
        [] (LiveModuleData& r, DisplayCanvasFacts& f)
        {
            r.liveValues[0] = 0.37f;
            r.outputValues[0] = 64.0f;
            f.pressedControl = 8;
        },
        [] (Module& m) { m.parameters[1] = 1.0f; });
    keyboards.addRow (
        kinds::midiRange,
        [] (LiveModuleData& r, DisplayCanvasFacts&)
        {
            r.liveValues[0] = 61.0f;
            r.outputValues[0] = 61.0f;
            r.outputValues[1] = 1.0f;
        },
        [] (Module& m)
        {
            for (const int key : {0, 3, 7})
                m.parameters[(size_t)(6 + key)] = 1.0f;
        });
    // Live: the gate is open on E.
    keyboards.addRow (kinds::randomNotes,
                      [] (LiveModuleData& r, DisplayCanvasFacts&)
                      {
                          r.outputValues[0] = 64.0f;
                          r.outputValues[1] = 1.0f;
                      });
    if (!keyboards.save (folder.getChildFile ("displays-scale-keyboards.png")))
        return false;

    DisplayPage page (1700, 0.6f, lookAndFeel);
    page.addRow (kinds::clockUtilities, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.activity = {1.0f, 0.0f, 0.6f}; });
    page.addRow (kinds::logicComparator, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.activity = {0.0f, 1.0f}; });
    page.addRow (kinds::sampleHold,
                 [] (LiveModuleData& r, DisplayCanvasFacts&)
                 {
                     r.liveValues[0] = 0.42f;
                     r.outputValues[0] = -0.18f;
                     r.activity[1] = 1.0f;
                 });
    page.addRow (
        kinds::sequentialSwitch,
        [] (LiveModuleData& r, DisplayCanvasFacts&)
        {
            r.liveValues[0] = 2.0f;
            r.outputValues[0] = 0.5f;
        },
        [] (Module& m) { m.parameters[0] = 3.0f; });
    page.addRow (kinds::midiTranspose,
                 [] (LiveModuleData& r, DisplayCanvasFacts&)
                 {
                     r.liveValues[0] = 60.0f;
                     r.outputValues[0] = 67.0f;
                 });
    page.addRow (kinds::signalMath,
                 [] (LiveModuleData& r, DisplayCanvasFacts&)
                 {
                     r.liveValues[0] = 0.5f;
                     r.liveValues[1] = -0.25f;
                     r.outputValues[0] = 0.25f;
                 });
    page.addRow (
        kinds::rectifier,
        [] (LiveModuleData& r, DisplayCanvasFacts&)
        {
            r.liveValues[0] = 0.25f;
            r.outputValues[0] = -0.5f;
        },
        [] (Module& m) { m.parameters[0] = 5.0f; });
    page.addRow (kinds::midiOut, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.liveValues[0] = 3.0f; });
    // The rectifier's dot follows its input only while a cable feeds it.
    const auto rectifier = page.patch.modules[page.patch.modules.size() - 5].id; // the live rectifier
    page.patch.cables.push_back ({{page.patch.modules.front().id, 0, true}, {rectifier, 0, false}, false});
    return page.save (folder.getChildFile ("displays-note-logic.png"));
}

bool mixers (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    const auto levels = [] (LiveModuleData& r, DisplayCanvasFacts&)
    {
        for (size_t i = 0; i < 16; ++i)
            r.activity[i] = std::pow (0.62f, (float)i);
        r.heldPeaks = {0.7f, 1.0f};
    };
    DisplayPage page (2300, 0.5f, lookAndFeel);
    for (const auto kind : {kinds::mixer, kinds::advancedMixer, kinds::stereoMixer, kinds::stereoAdvancedMixer,
                            kinds::passiveMixer})
        page.addRow (kind, levels);
    if (!page.save (folder.getChildFile ("displays-mixers.png")))
        return false;

    DisplayPage control (1700, 0.6f, lookAndFeel);
    control.addRow (
        kinds::cvMixer,
        [] (LiveModuleData& r, DisplayCanvasFacts&)
        {
            r.liveValues[0] = 24.0f;
            r.cvMixerFlaggedMask = 1;
            r.liveValues[1] = -0.4f;
            r.liveValues[2] = 0.8f;
        },
        [] (Module& m) { m.extraInputs = 1; });
    control.addRow (
        kinds::xyMixer,
        [] (LiveModuleData& r, DisplayCanvasFacts&)
        {
            r.liveValues[0] = 0.7f;
            r.liveValues[1] = 0.35f;
            r.liveValues[4] = 0.1f;
            r.liveValues[5] = 0.25f;
            r.liveValues[6] = 0.2f;
            r.liveValues[7] = 0.45f;
        },
        [] (Module& m)
        {
            m.parameters[0] = 0.3f;
            m.parameters[1] = 0.6f;
        });
    return control.save (folder.getChildFile ("displays-control-mixers.png"));
}

bool modulation (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage page (1900, 0.6f, lookAndFeel);
    page.addRow (kinds::random,
                 [] (LiveModuleData& r, DisplayCanvasFacts&)
                 {
                     for (size_t i = 0; i < 48; ++i)
                         r.scopeHistory[0][i] = std::round (std::sin ((float)i * 0.37f) * 4.0f) / 5.0f;
                     sineHistory (r.scopeHistory[1], 0.6f, 1.3f);
                     r.outputValues[0] = r.scopeHistory[0][47];
                     r.outputValues[1] = r.scopeHistory[1][47];
                     r.randomValues[5] = 1.0f;
                 });
    page.addRow (
        kinds::advancedLfo,
        [] (LiveModuleData& r, DisplayCanvasFacts&)
        {
            r.voiceCount = 3;
            r.voiceState = {3, 1, 3};
            r.voicePhase = {0.3f, 0.55f, 0.8f};
            r.voiceLfoValue = {0.95f, 0.0f, -0.95f};
        },
        [] (Module& m)
        {
            m.parameters[6] = 0.3f;
            m.lfoStart = 12;
            m.lfoEnd = 110;
        });
    page.addRow (
        kinds::pattern, [] (LiveModuleData&, DisplayCanvasFacts&) {},
        [] (Module& m)
        {
            m.parameters[1] = 12.0f;
            for (int i = 0; i < 16; ++i)
                m.parameters[(size_t)(7 + i)] = std::sin ((float)i * 0.8f) * (i == 5 ? 1.2f : 0.9f);
        });
    return page.save (folder.getChildFile ("displays-modulation.png"));
}

std::shared_ptr<SampleData> gallerySample (int channels)
{
    auto sample = std::make_shared<SampleData>();
    sample->sampleRate = 48000.0;
    sample->audio.setSize (channels, 120000);
    for (size_t i = 0; i < sample->peaks.size(); ++i)
        sample->peaks[i] = std::abs (std::sin ((float)i * 0.11f)) * std::exp (-(float)(i % 48) / 30.0f);
    return sample;
}

bool samples (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage page (1700, 0.6f, lookAndFeel);
    page.addRow (kinds::samplePlayer, [] (LiveModuleData&, DisplayCanvasFacts&) {});
    page.addRow (
        kinds::samplePlayer,
        [] (LiveModuleData& r, DisplayCanvasFacts&)
        {
            r.status = 1;
            r.displayPhase = 0.42f;
        },
        [] (Module& m)
        {
            m.samplePath = "sample-library:0123456789abcdef0123456789abcdef-break.wav";
            m.sampleData = gallerySample (2);
            m.parameters[3] = 0.2f;
            m.parameters[4] = 0.6f;
        });
    page.addRow (
        kinds::samplePlayer, [] (LiveModuleData&, DisplayCanvasFacts&) {},
        [] (Module& m) { m.samplePath = "/home/me/missing.aif"; });
    if (!page.save (folder.getChildFile ("displays-sample-player.png")))
        return false;

    const auto cloud = [] (LiveModuleData& r, DisplayCanvasFacts&)
    {
        auto& g = r.grains;
        g.ownerId = r.moduleId;
        g.totalGrains = 22;
        g.entryCount = 22;
        for (int i = 0; i < 22; ++i)
        {
            const auto at = 0.55f + 0.02f * std::sin ((float)i * 1.7f) * 10.0f;
            g.entries[(size_t)i] = {at - 0.03f, at, at + 0.05f, std::sin ((float)i * 2.3f) * 0.8f,
                                    0.3f + 0.7f * std::abs (std::cos ((float)i))};
        }
    };
    DisplayPage granular (1700, 0.6f, lookAndFeel);
    granular.addRow (kinds::granularOscillator, cloud);
    granular.addRow (kinds::granularOscillator, cloud,
                     [] (Module& m)
                     {
                         m.samplePath = "/home/me/pad.wav";
                         m.sampleData = gallerySample (1);
                         m.parameters[0] = 0.62f;
                         m.parameters[4] = 0.3f;
                     });
    granular.addRow (
        kinds::granularFx,
        [] (LiveModuleData& r, DisplayCanvasFacts&)
        {
            auto& g = r.grains;
            g.ownerId = r.moduleId;
            g.windowMs = 250.0f;
            g.windowSource = {60.0f, 65.0f};
            g.totalGrains = 6;
            g.entryCount = 6;
            for (size_t i = 0; i < g.envelope.size(); ++i)
                g.envelope[i] = 0.4f * std::abs (std::sin ((float)i * 0.2f)) + 0.05f;
            for (int i = 0; i < 6; ++i)
            {
                const auto start = 125.0f - 8.0f * (float)i;
                g.entries[(size_t)i] = {start, start - 25.0f, start - 60.0f, -0.9f + 0.36f * (float)i, 0.4f + 0.1f * (float)i};
            }
        });
    return granular.save (folder.getChildFile ("displays-granular.png"));
}

// A made-up spectrum: a tilted noise floor with a few partials.
void madeUpSpectrum (SpectrumTrace& trace, float tilt, float partialShift)
{
    trace.hasData = true;
    trace.sampleRate = 48000.0;
    for (int i = 0; i < spectrumBandCount; ++i)
    {
        const auto decibels = -38.0f - tilt * (float)i / 127.0f + 6.0f * std::sin ((float)i * 0.7f) +
                              (i % 17 == (int)partialShift ? 24.0f : 0.0f);
        trace.levels[(size_t)i] = std::pow (10.0f, decibels / 20.0f);
    }
}

bool responses (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    static std::deque<SpectrumTrace> spectra;
    const auto withSpectrum = [] (DisplayCanvasFacts& f)
    {
        madeUpSpectrum (spectra.emplace_back(), 30.0f, 3.0f);
        f.spectrum = &spectra.back();
    };
    DisplayPage page (1500, 0.75f, lookAndFeel);
    page.addRow (kinds::multimodeFilter,
                 [&] (LiveModuleData& r, DisplayCanvasFacts& f)
                 {
                     r.liveValues[0] = 2600.0f; // modulated cutoff: the ghost shows the panel's
                     withSpectrum (f);
                 },
                 [] (Module& m) { m.parameters[1] = 0.55f; });
    page.addRow (kinds::multimodeFilter, [&] (LiveModuleData&, DisplayCanvasFacts& f) { withSpectrum (f); },
                 [] (Module& m)
                 {
                     m.parameters[0] = 14000.0f;
                     m.parameters[1] = 0.6f;
                     m.parameters[2] = 8.0f;
                 });
    page.addRow (kinds::ironVcf,
                 [&] (LiveModuleData& r, DisplayCanvasFacts& f)
                 {
                     r.liveValues[0] = 900.0f;
                     r.liveValues[1] = 0.8f;
                     withSpectrum (f);
                 });
    if (!page.save (folder.getChildFile ("displays-filter-response.png")))
        return false;

    DisplayPage tone (1500, 0.75f, lookAndFeel);
    tone.addRow (kinds::quadPeakFilter, [&] (LiveModuleData&, DisplayCanvasFacts& f) { withSpectrum (f); });
    tone.addRow (kinds::combResonator, [&] (LiveModuleData&, DisplayCanvasFacts& f) { withSpectrum (f); },
                 [] (Module& m)
                 {
                     m.parameters[0] = 300.0f;
                     m.parameters[1] = 0.85f;
                 });
    tone.addRow (kinds::ladderFilter,
                 [&] (LiveModuleData& r, DisplayCanvasFacts& f)
                 {
                     r.kindValues = {1800.0f, 0.9f, 0.3f, 0.0f, 0.0f, 0.0f};
                     withSpectrum (f);
                 });
    tone.addRow (kinds::dropsVcf, [&] (LiveModuleData&, DisplayCanvasFacts& f) { withSpectrum (f); },
                 [] (Module& m)
                 {
                     m.parameters[1] = 0.7f;
                     m.parameters[5] = 1.0f;
                 });
    return tone.save (folder.getChildFile ("displays-tone-filters.png"));
}

bool equalisers (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    static std::deque<QuadSpectrum> spectra;
    const auto withSpectra = [] (DisplayCanvasFacts& f)
    {
        auto& quad = spectra.emplace_back();
        for (int a = 0; a < 4; ++a)
            madeUpSpectrum (quad.analysers[(size_t)a], a < 2 ? 20.0f : 36.0f, (float)a);
        f.spectra = &quad;
    };
    DisplayPage graphic (2500, 0.6f, lookAndFeel);
    const auto bands = [] (Module& m)
    {
        const float gains[] = {6.0f, 3.0f, 0.0f, -4.0f, -9.0f, 0.0f, 5.0f, 8.0f, 2.0f, -12.0f};
        for (int k = 0; k < 10; ++k)
            m.parameters[(size_t)k] = gains[k];
        m.parameters[13] = 4.0f;
    };
    graphic.addRow (kinds::tenBandEq, [&] (LiveModuleData&, DisplayCanvasFacts& f)
                    {
                        withSpectra (f);
                        f.heldControl = 13;
                    }, bands);
    graphic.addRow (kinds::tenBandEq, [] (LiveModuleData&, DisplayCanvasFacts& f) { f.heldControl = 7; },
                    [&] (Module& m)
                    {
                        bands (m);
                        m.eqSliders = true;
                    });
    if (!graphic.save (folder.getChildFile ("displays-graphic-eq.png")))
        return false;

    DisplayPage parametric (3500, 0.6f, lookAndFeel);
    parametric.addRow (kinds::fourBandParametricEq,
                       [&] (LiveModuleData&, DisplayCanvasFacts& f)
                       {
                           withSpectra (f);
                           f.draggedHandle = 2;
                       },
                       [] (Module& m)
                       {
                           const float values[] = {120.0f, 6.0f, 0.7f, 900.0f, -8.0f, 2.0f, 3500.0f, 10.0f, 4.0f, 12000.0f, -4.0f, 1.0f};
                           for (int n = 0; n < 12; ++n)
                               m.parameters[(size_t)n] = values[n];
                           m.parameters[15] = 1.0f; // band 4 bypassed
                       });
    if (!parametric.save (folder.getChildFile ("displays-parametric-eq.png")))
        return false;

    DisplayPage tilt (1500, 0.75f, lookAndFeel);
    for (const auto& [tiltDb, type] : {std::pair{9.0f, 0.0f}, std::pair{-6.0f, 1.0f}})
        tilt.addRow (kinds::tiltwerk, [&] (LiveModuleData&, DisplayCanvasFacts& f) { withSpectra (f); },
                     [tiltDb, type] (Module& m)
                     {
                         m.parameters[0] = tiltDb;
                         m.parameters[2] = type;
                     });
    return tilt.save (folder.getChildFile ("displays-tiltwerk.png"));
}

bool shiftersAndWavetables (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    static std::deque<QuadSpectrum> spectra;
    static std::deque<SpectrumTrace> outputs;
    const auto withSpectra = [] (DisplayCanvasFacts& f)
    {
        auto& quad = spectra.emplace_back();
        for (int a = 0; a < 4; ++a)
            madeUpSpectrum (quad.analysers[(size_t)a], 24.0f, (float)(a < 2 ? 2 : 9));
        f.spectra = &quad;
        madeUpSpectrum (outputs.emplace_back(), 40.0f, 5.0f);
        f.spectrum = &outputs.back();
    };
    DisplayPage page (1700, 0.75f, lookAndFeel);
    page.addRow (kinds::frequencyShifter, [&] (LiveModuleData&, DisplayCanvasFacts& f) { withSpectra (f); });
    page.addRow (kinds::pitchShifter, [&] (LiveModuleData&, DisplayCanvasFacts& f) { withSpectra (f); });
    page.addRow (kinds::wavetableOscillator, [] (LiveModuleData&, DisplayCanvasFacts&) {},
                 [] (Module& m) { m.parameters[0] = 0.4f; });
    page.addRow (kinds::wavetableFilter, [&] (LiveModuleData&, DisplayCanvasFacts& f) { withSpectra (f); },
                 [] (Module& m)
                 {
                     m.parameters[0] = 0.3f;
                     m.parameters[2] = 0.8f;
                 });
    return page.save (folder.getChildFile ("displays-shifters-wavetables.png"));
}
bool effectsDelaysAndDrums (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    const auto ramp = [] (live::History& history, float from, float to)
    {
        for (size_t i = 0; i < history.size(); ++i)
            history[i] = from + (to - from) * (float)i / 47.0f;
    };
    DisplayPage effects (1700, 0.75f, lookAndFeel);
    effects.addRow (kinds::waveshaper,
                    [] (LiveModuleData& r, DisplayCanvasFacts&)
                    {
                        r.liveValues = {0.6f, 0.3f, 0.5f, 1.0f, 1.0f};
                        r.displayValue = 0.4f;
                        r.displayPhase = 0.45f;
                    },
                    [] (Module& m) { m.parameters[0] = 0.6f; });
    effects.addRow (kinds::phaser,
                    [] (LiveModuleData& r, DisplayCanvasFacts&)
                    {
                        r.liveValues = {0.5f, 0.8f, -0.6f, 0.7f, 6.0f};
                        r.displayPhase = 0.3f;
                    });
    effects.addRow (kinds::flanger,
                    [] (LiveModuleData& r, DisplayCanvasFacts&)
                    {
                        r.liveValues[1] = 0.9f;
                        r.displayPhase = 0.2f;
                    },
                    [] (Module& m) { m.parameters[6] = 0.5f; });
    effects.addRow (kinds::tapEcho,
                    [] (LiveModuleData& r, DisplayCanvasFacts&)
                    {
                        r.liveValues[4] = 6.0f;
                        r.activity = {0.5f, 0.1f, 0.4f, 0.0f, 0.3f, 0.2f};
                    },
                    [] (Module& m)
                    {
                        m.parameters[5] = 1.0f;
                        for (int tap = 0; tap < 16; ++tap)
                            m.parameters[(size_t)(8 + tap)] = 0.9f - 0.05f * (float)tap;
                    });
    for (const auto material : {0.0f, 5.0f, 8.0f})
        effects.addRow (kinds::resonator, [material] (LiveModuleData& r, DisplayCanvasFacts&)
                        { r.liveValues = {0.7f, 0.8f, 0.9f, 0.5f, material}; },
                        [material] (Module& m) { m.parameters[4] = material; });
    if (!effects.save (folder.getChildFile ("displays-effects.png")))
        return false;

    DisplayPage delays (1700, 0.75f, lookAndFeel);
    delays.addRow (kinds::diode, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.displayGain = 0.35f; });
    delays.addRow (kinds::bbdEcho, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.liveValues[1] = 0.75f; });
    delays.addRow (kinds::chorus, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.displayPhase = 0.2f; });
    delays.addRow (kinds::chorus, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.displayPhase = 0.2f; },
                   [] (Module& m) { m.parameters[1] = 2.0f; });
    delays.addRow (kinds::feedbackDelay,
                   [] (LiveModuleData& r, DisplayCanvasFacts&)
                   {
                       r.liveValues[1] = 0.5f;
                       r.heldPeaks = {0.7f, 0.25f};
                   });
    delays.addRow (kinds::digitalDelay, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.heldPeaks = {0.4f, 0.9f}; });
    delays.addRow (kinds::pitchRelay,
                   [] (LiveModuleData& r, DisplayCanvasFacts&)
                   {
                       sineHistory (r.scopeHistory[0], 0.5f, 2.0f, 0.5f);
                       sineHistory (r.scopeHistory[1], 0.4f, 1.0f, 0.4f);
                   });
    delays.addRow (kinds::limiter,
                   [&] (LiveModuleData& r, DisplayCanvasFacts&)
                   {
                       sineHistory (r.scopeHistory[0], 0.6f, 3.0f, 0.7f);
                       ramp (r.scopeHistory[1], 0.0f, 0.45f);
                       r.displayGain = 0.45f;
                   },
                   [] (Module& m) { m.parameters[1] = -6.0f; });
    if (!delays.save (folder.getChildFile ("displays-delays.png")))
        return false;

    DisplayPage drums (1700, 0.75f, lookAndFeel);
    for (const auto kind : {kinds::kick, kinds::snare, kinds::clapper})
        drums.addRow (kind,
                      [] (LiveModuleData& r, DisplayCanvasFacts&)
                      {
                          r.status = 1;
                          r.envelopeValue = 0.6f;
                          r.displayPhase = 0.08f;
                      });
    drums.addRow (kinds::glintra,
                  [] (LiveModuleData& r, DisplayCanvasFacts& f)
                  {
                      r.status = 2;
                      r.envelopeValue = 0.5f;
                      r.displayPhase = 0.1f;
                      f.heldPads = 1;
                  });
    if (!drums.save (folder.getChildFile ("displays-drums.png")))
        return false;

    DisplayPage reverbs (1900, 0.6f, lookAndFeel);
    reverbs.addRow (kinds::roomReverb, [] (LiveModuleData&, DisplayCanvasFacts&) {});
    reverbs.addRow (kinds::hallReverb, [] (LiveModuleData&, DisplayCanvasFacts&) {},
                    [] (Module& m) { m.parameters[6] = 0.6f; });
    reverbs.addRow (kinds::hallReverb, [] (LiveModuleData&, DisplayCanvasFacts&) {},
                    [] (Module& m)
                    {
                        m.parameters[6] = 0.8f;
                        m.parameters[7] = 1.0f;
                    });
    reverbs.addRow (kinds::springReverb, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.activity = {0.9f, 0.0f, 0.4f}; },
                    [] (Module& m) { m.parameters[0] = 3.0f; });
    if (!reverbs.save (folder.getChildFile ("displays-reverbs.png")))
        return false;

    DisplayPage tape (1900, 0.6f, lookAndFeel);
    tape.addRow (kinds::tapeEcho, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.displayPhase = 0.37f; });
    for (const auto type : {0.0f, 1.0f, 2.0f})
        tape.addRow (kinds::cassette, [] (LiveModuleData& r, DisplayCanvasFacts&) { r.displayPhase = 0.7f; },
                     [type] (Module& m) { m.parameters[0] = type; });
    if (!tape.save (folder.getChildFile ("displays-tape.png")))
        return false;

    DisplayPage pins (2600, 0.5f, lookAndFeel);
    pins.addRow (kinds::vuraradiz,
                 [] (LiveModuleData& r, DisplayCanvasFacts&)
                 {
                     r.liveValues = {3.0f, 7.0f, -1.0f, 15.0f, 12.0f, 345.0f, 7.0f, 12345.0f};
                 },
                 [] (Module& m) { m.parameters[4] = 1.0f; });
    return pins.save (folder.getChildFile ("displays-pin-sequencer.png"));
}
} // namespace

bool displaySheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    return metersAndNotes (folder, lookAndFeel) && padsAndButtons (folder, lookAndFeel) &&
           sources (folder, lookAndFeel) && envelopesAndProcessors (folder, lookAndFeel) &&
           processors (folder, lookAndFeel) && cvShaper (folder, lookAndFeel) && notesAndLogic (folder, lookAndFeel) &&
           mixers (folder, lookAndFeel) && modulation (folder, lookAndFeel) && samples (folder, lookAndFeel) &&
           responses (folder, lookAndFeel) && equalisers (folder, lookAndFeel) &&
           shiftersAndWavetables (folder, lookAndFeel) && effectsDelaysAndDrums (folder, lookAndFeel);
}
} // namespace tessivane::gallery
