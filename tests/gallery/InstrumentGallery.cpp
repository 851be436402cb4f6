// Pages of the test-equipment panels (faces, nameplates and controls) idle, live and bypassed, and of
// the Visualizer in each of its modes, drawn through the canvas's paint pass.

#include "Sheet.h"
#include "catalogue/Kinds.h"
#include "model/Cable.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "ui/canvasrender/CanvasRenderer.h"
#include "ui/canvasrender/PanelControls.h"
#include "ui/displays/DisplayCaches.h"
#include "ui/displays/LiveModuleData.h"
#include "ui/faces/FaceRows.h"
#include "ui/faces/instruments/InstrumentFaces.h"
#include "ui/faces/instruments/VisualizerDisplay.h"

#include <cmath>
#include <functional>
#include <map>

namespace tessivane::gallery
{
namespace
{
using LiveMaker = std::function<void (LiveModuleData&)>;

// Made-up engine records and Visualizer analyses, by module id.
struct MadeUpInstruments final : LiveModuleSource
{
    LiveModuleFacts facts (const Module&) const override { return {}; }
    // Returns null for a module without a record, which is how the idle ones are told apart. The
    // pointer leads into the map, whose entries stay in place when others are added.
    const ModulePreviewRecord* record (const Module& module) const override
    {
        const auto found = records.find (module.id);
        return found != records.end() ? &found->second : nullptr;
    }
    // Lends the view without giving up ownership. When there is no analysis for the module, the
    // facts are left as they came in.
    void addAnalysisFacts (const Module& module, int, DisplayCanvasFacts& facts) const override
    {
        const auto found = analyses.find (module.id);
        if (found != analyses.end())
            facts.visualizer = found->second.get();
    }
    std::map<std::int32_t, LiveModuleData> records;
    std::map<std::int32_t, std::unique_ptr<VisualizerView>> analyses;
};

// Lays modules out in rows from left to right, gathers captions, then paints the whole page in one
// pass. The constructor stores the addresses of the page's own members in the paint state, so a
// page must not be copied or moved: the pointers would still lead to the old object.
struct InstrumentPage
{
    InstrumentPage (int width, float zoom, velmor::VelmorLookAndFeel& lookAndFeel)
        : pageWidth (width)
    {
        state.patch = &patch;
        state.selection = &selection;
        state.lookAndFeel = &lookAndFeel;
        state.live = &live;
        state.hooks = &controls;
        state.displays = &displayPainters();
        state.displayStates = &displayStates;
        state.liveDataCurrent = true;
        state.sampleRate = 48000.0;
        state.labelStyle = PatchLabelStyle::descriptive;
        state.width = width;
        state.view.zoom = zoom;
        // The top margin leaves room for the first row's captions, which sit 26 units above their
        // modules. At zoom 0.9 that is 36 - 23.4, so they are drawn at 12 pixels.
        state.view.offset = {16.0f, 36.0f};
        // Keeps the references returned by add valid while the page grows. A page with more than
        // 64 modules could move the vector's storage and leave earlier references dangling.
        patch.modules.reserve (64);
    }

    // Ids run from 1 in the order of adding and also serve as keys for the records and analyses.
    // An empty makeLive means no record at all, which differs from a function that does nothing:
    // that one yields a blank record.
    Module& add (Kind kind, const juce::String& caption, const LiveMaker& makeLive, bool bypassed)
    {
        auto module = makeCatalogueModule ((std::int32_t)patch.modules.size() + 1, kind, x, y);
        module.instanceToken = (std::uint64_t)module.id;
        module.bypassed = bypassed;
        if (makeLive)
        {
            auto record = emptyLiveModuleData();
            // The record carries the same id and instance token as the module, so it identifies
            // this very instance. Both are set before makeLive runs, which then only has to fill
            // in values.
            record.moduleId = module.id;
            record.instanceToken = (std::int64_t)module.instanceToken;
            makeLive (record);
            live.records[module.id] = record;
        }
        const auto box = moduleBoxSize (module);
        captions.push_back ({caption, {x, y - 26.0f}});
        // Uses the size as drawn, the box times the face scale, plus a gap of 40. The row keeps
        // the tallest height so that newRow clears every module in it.
        x += box.width * faceScale (kind) + 40.0f;
        rowHeight = std::max (rowHeight, box.height * faceScale (kind));
        patch.modules.push_back (module);
        return patch.modules.back();
    }

    // The gap of 60 has to stay larger than the 26 units by which captions rise above their row,
    // or they would run into the row above.
    void newRow()
    {
        y += rowHeight + 60.0f;
        x = 0.0f;
        rowHeight = 0.0f;
    }

    // The module idle, live and bypassed.
    void addRow (Kind kind, const LiveMaker& makeLive)
    {
        add (kind, "idle", {}, false);
        add (kind, "live", makeLive, false);
        // Gets the same made-up values as the live one, so any difference between the two pictures
        // comes from the bypass alone.
        add (kind, "bypassed", makeLive, true);
        newRow();
    }

    // Cables into the first `count` inputs of a module, from a source outside the page.
    void patchInputs (const Module& module, int count)
    {
        // No module on the page has id 9999, as ids count up from 1. The flag is true at the
        // source end of a cable and false at the input end.
        for (int k = 0; k < count; ++k)
            patch.cables.push_back ({{9999, 0, true}, {module.id, k, false}});
    }

    bool save (const juce::File& file)
    {
        // Closes a row that is still open so that its height counts in y. If the caller has
        // already closed it, this adds only the 60 unit gap at the bottom.
        newRow();
        state.height = (int)(y * state.view.zoom + state.view.offset.y);
        Sheet sheet (pageWidth, state.height);
        CanvasLayerPainters layers;
        renderer.paint (sheet.g, state, layers);
        // Captions are drawn after the canvas, straight onto the sheet in pixels, so they repeat
        // the view's mapping of zoom and offset by hand. Their text keeps its size at any zoom.
        for (const auto& [text, at] : captions)
        {
            const auto point = at * state.view.zoom + state.view.offset;
            sheet.caption (text, (int)point.x, (int)point.y, juce::Colours::white);
        }
        return sheet.save (file);
    }

    int pageWidth;
    float x = 0.0f, y = 0.0f, rowHeight = 0.0f;
    std::vector<std::pair<juce::String, juce::Point<float>>> captions;
    Patch patch;
    std::set<int> selection;
    MadeUpInstruments live;
    PanelControlPainter controls;
    DisplayStates displayStates;
    CanvasPaintState state;
    CanvasRenderer renderer;
};

bool instruments (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    InstrumentPage page (2900, 0.9f, lookAndFeel);
    page.addRow (kinds::analyzer2107,
                 [] (LiveModuleData& r)
                 {
                     r.liveValues[1] = 0.12f;
                     r.heldPeaks[0] = 1.2f;
                 });
    page.addRow (kinds::noiseGenerator1405, [] (LiveModuleData& r) { r.liveValues[0] = 27.0f; });
    page.addRow (kinds::sineRandom1024, [] (LiveModuleData& r) { r.liveValues[1] = 0.5f; });
    page.addRow (kinds::waveAnalyzer3581a,
                 [] (LiveModuleData& r)
                 {
                     // Clears all values first, so nothing that the blank record held stays behind
                     // in the entries not set below.
                     r.liveValues = {};
                     r.liveValues[0] = 1234.5f;
                     r.liveValues[1] = 0.02f;
                     r.liveValues[2] = 0.6f;
                     r.liveValues[3] = r.liveValues[4] = r.liveValues[5] = 1.0f;
                 });
    page.addRow (kinds::scope2,
                 [] (LiveModuleData& r)
                 {
                     r.waveformReady = 1;
                     // Fills the second sweep, which follows the first in the same array; the
                     // first stays as the blank record has it. The sine makes three cycles over
                     // 255 steps, so one cycle takes 85 points.
                     for (int i = 0; i < live::scopeSweepPoints; ++i)
                         r.waveform[(size_t)(live::scopeSweepPoints + i)] =
                             0.8f * std::sin (juce::MathConstants<float>::twoPi * 3.0f * (float)i / 255.0f);
                 });
    page.addRow (kinds::lockIn124a,
                 [] (LiveModuleData& r)
                 {
                     r.liveValues[1] = 0.45f;
                     r.liveValues[3] = 1.0f;
                 });
    page.addRow (kinds::geigerCounter,
                 [] (LiveModuleData& r)
                 {
                     r.liveValues[1] = 1.0f;
                     r.liveValues[2] = 0.62f;
                     r.liveValues[3] = 10.0f;
                 });
    // A function that does nothing still gives the live and bypassed modules a blank record, while
    // the idle one has none.
    page.addRow (kinds::trioGenerator203, [] (LiveModuleData&) {});
    page.addRow (kinds::filter3550, [] (LiveModuleData&) {});
    return page.save (folder.getChildFile ("instruments.png"));
}

// Writes the inputs one after another, each visualizer::points long. They differ in height, cycles
// and phase so they can be told apart: input 0 peaks at 0.7 with two cycles, input 1 at 0.55 with
// three, input 2 at 0.4 with four.
void fillVisualizerInputs (LiveModuleData& record, int count)
{
    for (int i = 0; i < count; ++i)
        for (int p = 0; p < visualizer::points; ++p)
            record.waveform[(size_t)(i * visualizer::points + p)] =
                (0.7f - 0.15f * (float)i) *
                std::sin (juce::MathConstants<float>::twoPi * (float)(i + 2) * (float)p / (float)visualizer::points +
                          (float)i);
}

std::unique_ptr<VisualizerView> madeUpAnalysis (int count)
{
    auto view = std::make_unique<VisualizerView>();
    view->motionPhase = 2.3;
    view->analysisTicks = 1;
    view->spectrogram = juce::Image (juce::Image::ARGB, VisualizerView::spectrogramColumns, 128, true);
    for (int i = 0; i < count; ++i)
        for (int band = 0; band < 128; ++band)
        {
            // A bell-shaped peak at band 30 for input 0, 48 for input 1 and 66 for input 2. Four
            // bands from the centre it has fallen to about 0.61.
            const auto partial = std::exp (-0.5f * std::pow (((float)band - 30.0f - 18.0f * (float)i) / 4.0f, 2.0f));
            view->analysers[(size_t)i].levels[(size_t)band] = 0.6f * partial + 0.004f * (1.0f + std::sin ((float)band));
        }
    for (int c = 0; c < VisualizerView::spectrogramColumns; ++c)
        for (int band = 0; band < 128; ++band)
        {
            // A ridge that winds between bands 30 and 70 across the columns. In column 0 it is 1
            // at band 50, 0.5 at band 56 and 0 from band 62 on; the max keeps the brightness from
            // going negative.
            const auto level =
                std::max (0.0f, 1.0f - std::abs ((float)band - 50.0f - 20.0f * std::sin ((float)c / 20.0f)) / 12.0f);
            // Image rows count downwards, so the flip puts band 0 at the bottom. The alpha is
            // forced to 1 so that silent bands are solid black and not see-through.
            view->spectrogram.setPixelAt (
                c, 127 - band, visualizer::inputColour (0, 0).withMultipliedBrightness (level).withAlpha (1.0f));
        }
    view->column = 40;
    return view;
}

bool visualizers (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    InstrumentPage page (2100, 0.7f, lookAndFeel);
    // Indexed by the mode number written to the module, so the order must follow the modes 0 to 9.
    const char* names[] = {"Scope",       "Orbit",  "Kaleidoscope", "Terrain", "Spectrum",
                           "Spectrogram", "Aurora", "Tunnel",       "Flower",  "Particles"};
    const auto addVisualizer = [&page] (const juce::String& caption, int mode, int inputs, bool dotMatrix)
    {
        // With no inputs the empty LiveMaker is passed, so the module gets no record, and further
        // down no cables and no analysis. The parameters are set through the returned reference
        // because the module is already in the patch.
        auto& module = page.add (
            kinds::visualizer, caption,
            inputs > 0 ? [inputs] (LiveModuleData& r) { fillVisualizerInputs (r, inputs); } : LiveMaker{}, false);
        module.parameters[1] = (float)mode;
        module.parameters[8] = dotMatrix ? 1.0f : 0.0f;
        if (inputs > 0)
        {
            page.patchInputs (module, inputs);
            page.live.analyses[module.id] = madeUpAnalysis (inputs);
        }
    };
    for (int mode = 0; mode <= 9; ++mode)
    {
        // Mode 1 gets three inputs, the others two.
        addVisualizer (names[mode], mode, mode == 1 ? 3 : 2, false);
        // Three to a row, ending after modes 2, 5 and 8. Mode 9 starts a row that the dot matrix
        // version below then joins.
        if (mode % 3 == 2)
            page.newRow();
    }
    addVisualizer ("Spectrum, dot matrix", 4, 3, true);
    page.newRow();
    addVisualizer ("nothing patched", 0, 0, false);
    addVisualizer ("dot matrix, nothing patched", 4, 0, true);
    return page.save (folder.getChildFile ("visualizer.png"));
}
} // namespace

bool instrumentSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    return instruments (folder, lookAndFeel) && visualizers (folder, lookAndFeel);
}
} // namespace tessivane::gallery
