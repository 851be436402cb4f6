// Pages of the canvas's paint pass: every kind's panel, the background with group frames, panel
// states, and the ghost and expansion marks.

#include "Sheet.h"
#include "canvasgeometry/HostPanels.h"
#include "canvasgeometry/SocketGeometry.h"
#include "catalogue/Kinds.h"
#include "engine/PreviewState.h"
#include "model/DefaultPatches.h"
#include "model/HostedPluginHandle.h"
#include "model/ModuleGeometry.h"
#include "ui/canvasrender/CanvasRenderer.h"
#include "ui/canvasrender/PanelControls.h"
#include "ui/faces/FaceRows.h"

#include <map>

namespace tessivane::gallery
{
namespace
{
// Builds small patches in memory, paints them with the real canvas renderer and writes the results
// as PNG files. Each sheet function fills a Page with modules, adjusts its paint state and ends in
// Page::save, which paints and encodes in one go. The stub plug-in and the fixed plug-in facts
// supply what the panels ask about hosted plug-ins, so none has to be loaded. The paint state
// refers to its data through raw pointers, so whatever a sheet function hangs on it must live
// until save returns.
struct StubPlugin final : HostedPluginHandle
{
    std::shared_ptr<HostedPluginHandle> createUnloadedCopy() const override { return {}; }
    HostedPluginIdentity identity() const override { return {}; }
    std::unique_ptr<juce::XmlElement> createDescriptionXml() const override { return {}; }
    SavedState getSavedState() const override { return {}; }
    bool hasParameter (const juce::String&) const override { return false; }
    void prepare (double, bool) override {}
    void addRuntimeUser() override {}
    void releaseAudio() override {}
    bool tryProcess (juce::AudioBuffer<float>&, juce::MidiBuffer&, juce::AudioPlayHead*) noexcept override
    {
        return false;
    }
    int latencySamples() const noexcept override { return 128; }
    bool hasActiveInstance() const noexcept override { return true; }
    juce::String statusText() const override { return "Loading plugin..."; }
};

struct GalleryPlugins final : HostPluginFacts
{
    std::pair<int, int> editorSize (const Module&) const noexcept override { return {0, 0}; }
    // Even ids have a sidechain, so the order in which a page adds its modules decides it: on the
    // states page the bare host is module 8 and has one, while the loaded host is module 9 and has
    // none.
    bool hasSidechain (const Module& host) const noexcept override { return host.id % 2 == 0; }
    juce::String pluginName (const Module& host) const override
    {
        // An empty name stands for a host without a plug-in; on these pages only the states page
        // gives a module one.
        return host.hostedPlugin != nullptr ? "Chorus Deluxe" : "";
    }
};

// A canvas page: the patch drawn through the full paint pass.
struct Page
{
    // The state points at this page's own members, so a copied or moved page would go on painting
    // from the old one. Code that needs a fresh page builds a new one, as everyKind does through
    // its unique_ptr.
    Page (int width, int height, float zoom, velmor::VelmorLookAndFeel& lookAndFeel)
    {
        state.patch = &patch;
        state.selection = &selection;
        state.lookAndFeel = &lookAndFeel;
        state.plugins = &plugins;
        state.live = &live;
        state.hooks = &controls;
        state.displays = &displayPainters();
        state.displayStates = &displayStates;
        state.width = width;
        state.height = height;
        state.view.zoom = zoom;
        // Leaves a margin of 16 pixels: a module at canvas position 0, 0 has its corner at pixel
        // 16, 16 whatever the zoom.
        state.view.offset = {16.0f, 16.0f};
        patch.modules.reserve (200); // `add` hands out references that must survive further adds
    }

    // The returned reference holds for as long as the page has no more than 200 modules; one more
    // would reallocate the vector and leave earlier references dangling.
    Module& add (Kind kind, float x, float y)
    {
        // The id is taken before the push and the token after it, so both have the same value: the
        // first module gets 1 and 1. Ids therefore start at 1 and follow the order of adding.
        patch.modules.push_back (makeCatalogueModule ((std::int32_t)patch.modules.size() + 1, kind, x, y));
        patch.modules.back().instanceToken = patch.modules.size();
        return patch.modules.back();
    }

    bool save (const juce::File& file)
    {
        juce::Image image (juce::Image::ARGB, state.width, state.height, true);
        {
            // The inner scope destroys the Graphics before the image is encoded, so that all
            // drawing has reached the pixels by then.
            juce::Graphics g (image);
            DragInLayer layers{*this};
            renderer.paint (g, state, layers);
        }
        // A FileOutputStream on an existing file appends to it, so without the delete a second
        // save to the same path would put its PNG after the first one's bytes.
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }

    // The module being dragged in from the browser: its drag image at its snapped corner.
    struct DragInLayer final : CanvasLayerPainters
    {
        explicit DragInLayer (Page& owner)
            : page (owner)
        {
        }
        void paintDragInModule (juce::Graphics& g) override
        {
            if (!page.state.dragInActive)
                return;
            const auto image = page.renderer.renderModuleImage (page.state.dragInKind, page.state);
            const auto scale = 1.0f / (float)image.getScale(); // half the image: it is made at twice the size
            // The scale applies before the translation, so the corner itself is not shrunk: with a
            // factor of 0.5 and a corner of 40, 430 the image still starts at 40, 430.
            g.drawImageTransformed (image.getImage(), juce::AffineTransform::scale (scale).translated (
                                                          page.state.dragInCorner.x, page.state.dragInCorner.y));
        }
        Page& page;
    };

    Patch patch;
    std::set<int> selection;
    GalleryPlugins plugins;
    GalleryLive live;
    PanelControlPainter controls;
    DisplayStates displayStates;
    CanvasPaintState state;
    // Lives as long as the page, so what one paint caches is there for the next save of the same
    // page.
    CanvasRenderer renderer;
};

// The size a panel takes on the canvas, in canvas units: its box multiplied by the face scale of
// its kind. The row layout in everyKind depends on it.
juce::Point<float> panelSize (const Module& module)
{
    const auto box = moduleBoxSize (module);
    return juce::Point<float> (box.width, box.height) * faceScale (module.kind);
}

// Every kind, laid out in rows across as many pages as they need.
bool everyKind (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    constexpr float zoom = 0.5f;
    constexpr int pageWidth = 1800;
    constexpr int pageHeight = 1300;
    // The page's room in canvas units after a 16 pixel margin on both sides: (1800 - 32) / 0.5 =
    // 3536 across, and by the same sum 2536 down.
    const auto canvasWidth = (float)(pageWidth - 32) / zoom;
    const auto canvasHeight = (float)(pageHeight - 32) / zoom;

    int pageNumber = 1;
    auto page = std::make_unique<Page> (pageWidth, pageHeight, zoom, lookAndFeel);
    float x = 0.0f, y = 0.0f, rowHeight = 0.0f;
    // Saves the current page, then starts an empty one with the layout back at its top left
    // corner. The number goes up with each call, so the files are canvas-panels-1.png,
    // canvas-panels-2.png and so on.
    const auto flush = [&]
    {
        const auto written = page->save (folder.getChildFile ("canvas-panels-" + juce::String (pageNumber++) + ".png"));
        page = std::make_unique<Page> (pageWidth, pageHeight, zoom, lookAndFeel);
        x = y = rowHeight = 0.0f;
        return written;
    };

    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        const auto size = panelSize (makeCatalogueModule (1, kind, 0, 0));
        // At x = 3400 a panel 300 wide would end at 3700, past 3536, so it starts a new row. The
        // test for x > 0 lets a panel wider than the page stay at the start of its row instead of
        // leaving an empty row behind.
        if (x > 0.0f && x + size.x > canvasWidth)
        {
            x = 0.0f;
            y += rowHeight + 40.0f;
            rowHeight = 0.0f;
        }
        // The flush runs only when the panel does not fit below y, and a failed write ends the
        // whole run. It resets x and y, so the panel that did not fit becomes the first on the new
        // page, even if it was in the middle of a row.
        if (y > 0.0f && y + size.y > canvasHeight && !flush())
            return false;
        page->add (kind, x, y);
        x += size.x + 40.0f;
        rowHeight = std::max (rowHeight, size.y);
    }
    // The loop flushes before it adds a panel, so the last page still holds at least one and has
    // to be written here.
    return flush();
}

// Eight groups in two rows of four, one for each colour index. Index 5 gives column 1 and row 1,
// so its frame starts at 660, 700; frames of 620 by 640 leave gaps of 40 across and 60 down.
bool background (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    Page page (1400, 760, 0.5f, lookAndFeel);
    const char* titles[] = {"Slate", "Rose", "Orange: selected", "Gold", "Green", "Teal", "Blue", "Violet"};
    for (int colour = 0; colour < 8; ++colour)
    {
        ModuleGroup group;
        group.id = colour + 1;
        group.x = (float)(colour % 4) * 660.0f;
        group.y = (float)(colour / 4) * 700.0f;
        group.width = 620.0f;
        group.height = 640.0f;
        group.colour = colour;
        group.title = titles[colour];
        auto& module = page.add (colour % 2 == 0 ? kinds::vca : kinds::lfo, group.x + 40.0f, group.y + 60.0f);
        group.members = {module.id};
        page.patch.groups.push_back (group);
    }
    // Selects the module inside the group titled "Orange: selected", which is module 3, as ids
    // start at 1 and each group adds one module.
    page.selection.insert (page.patch.groups[2].members.front());
    // Replaces the usual margin, so the left edge of the first column falls 7 pixels outside the
    // picture.
    page.state.view.offset = {-7.0f, 9.0f};
    // Twice: the second paint draws the layer from its cached image.
    return page.save (folder.getChildFile ("canvas-background.png")) &&
           page.save (folder.getChildFile ("canvas-background.png"));
}

bool states (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    Page page (1800, 1200, 0.5f, lookAndFeel);
    auto& plain = page.add (kinds::oscillator, 0, 0);
    juce::ignoreUnused (plain);
    auto& hovered = page.add (kinds::oscillator, 380, 0);
    auto& selected = page.add (kinds::oscillator, 760, 0);
    auto& bypassed = page.add (kinds::oscillator, 1140, 0);
    auto& minimised = page.add (kinds::oscillator, 1520, 0);
    // Writing through this reference after a further add is valid only because the page reserved
    // its module storage up front.
    bypassed.bypassed = true;
    bypassed.customLabel = "Bypassed";
    minimised.minimized = true;
    page.selection.insert (selected.id);
    page.state.hoveredModule = hovered.id;
    // The pointer over the hovered panel's bypass button, and its first input hovered.
    const auto button = juce::Point<float> (hovered.x + moduleBoxSize (hovered).width - 54.0f + 12.0f, 18.0f);
    // Converts canvas units to page pixels: the button's y of 18 becomes 18 * 0.5 + 16 = 25.
    page.state.pointer = button * page.state.view.zoom + page.state.view.offset;
    page.state.hoveredSocket = {true, hovered.id, 0, false};

    auto& scope = page.add (kinds::scope2, 1900, 0);
    auto& scopeBypassed = page.add (kinds::scope2, 2400, 0);
    scopeBypassed.bypassed = true;
    juce::ignoreUnused (scope);

    auto& host = page.add (kinds::host, 0, 640);
    juce::ignoreUnused (host);
    auto& loaded = page.add (kinds::host, 900, 640);
    loaded.hostedPlugin = std::make_shared<StubPlugin>();
    auto preview = std::make_unique<PreviewState>();
    preview->sampleRate.store (48000.0);
    preview->latencyReport.latency = 256;
    preview->latencyReport.status = LatencyReport::feedback;
    preview->latencyReport.moduleIds[0] = loaded.id;
    // The state keeps only a raw pointer, so the local unique_ptr must stay alive until the save
    // at the end of the function.
    page.state.preview = preview.get();

    auto& snapshots = page.add (kinds::snapshotSwitch, 1800, 640);
    // Bits 1, 2 and 4 are set, counting from 0, which agrees with the slot count of 3. Slot 2 is
    // left without a name below, so the sheet shows a used but unnamed slot beside "Verse" and
    // "Drop".
    snapshots.snapshotSlotMask = 0b10110;
    snapshots.snapshotSlotCount = 3;
    juce::String names[64];
    names[1] = "Verse";
    names[4] = "Drop";
    // Indexed by slot like the names: slot 1 has full weight, slot 2 half and slot 4 a quarter,
    // and the entries not listed are zero.
    const float weights[64] = {0.0f, 1.0f, 0.5f, 0.0f, 0.25f};
    page.state.usedSnapshotSlots = snapshots.snapshotSlotMask;
    page.state.snapshotNames = names;
    page.state.snapshotMorphWeights = weights;
    auto& emptySwitch = page.add (kinds::snapshotSwitch, 2300, 640);
    juce::ignoreUnused (emptySwitch);

    auto& text = page.add (kinds::text, 2800, 640);
    juce::ignoreUnused (text);
    auto& gate = page.add (kinds::gateButtons, 2800, 960);
    gate.buttons = 1;
    auto& gates = page.add (kinds::gateButtons, 3050, 960);
    gates.buttons = 3;
    auto& pads = page.add (kinds::pads4, 2800, 1360);
    pads.padNotesLocked = true;
    auto& visualizer = page.add (kinds::visualizer, 1900, 1320);
    visualizer.bypassed = true;

    auto& pattern = page.add (kinds::pattern, 0, 1500);
    pattern.parameters[3] = 1.0f; // running
    // Live records are looked up by module id. The parameter above and this record both say
    // running, so the stored and the live state agree.
    page.live.records[pattern.id].running = true;
    page.live.records[pattern.id].step = 5;
    return page.save (folder.getChildFile ("canvas-states.png"));
}

// A few panels at zoom 1, to read their texts.
bool detail (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    // At zoom 1 a canvas unit is one pixel, so the positions below are pixels once the margin of
    // 16 is added.
    Page page (1900, 1100, 1.0f, lookAndFeel);
    auto& oscillator = page.add (kinds::oscillator, 0, 0);
    page.selection.insert (oscillator.id);
    page.state.hoveredModule = oscillator.id;
    // Index 2 is the third input, on a panel that is also selected and hovered, so the three marks
    // are seen together.
    page.state.hoveredSocket = {true, oscillator.id, 2, false};
    auto& vca = page.add (kinds::vca, 330, 0);
    vca.bypassed = true;
    vca.customLabel = "Bypassed";
    auto& pads = page.add (kinds::pads4, 600, 0);
    pads.padNotesLocked = true;
    auto& host = page.add (kinds::host, 910, 0);
    host.hostWidth = 704.0f;
    host.hostHeight = 480.0f;
    auto preview = std::make_unique<PreviewState>();
    preview->sampleRate.store (48000.0);
    preview->latencyReport.latency = 256;
    page.state.preview = preview.get();
    page.patch.hostLatencyCompensation = false;
    auto& text = page.add (kinds::text, 0, 580);
    juce::ignoreUnused (text);
    auto& mixer = page.add (kinds::passiveMixer, 420, 580);
    mixer.extraInputs = 2;
    return page.save (folder.getChildFile ("canvas-panel-detail.png"));
}

bool marks (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    Page page (1400, 800, 0.5f, lookAndFeel);
    auto& mixer = page.add (kinds::mixer, 0, 0);
    page.state.expansionDragModule = mixer.id;
    page.state.expansionDragCount = 5;

    auto& lfo = page.add (kinds::lfo, 1000, 0);
    auto& vca = page.add (kinds::vca, 1500, 700);
    GhostPaintState ghosts;
    ghosts.autoPatchActive = true;
    // Ghost modules stay out of the patch itself. Id 50 cannot clash with the page's own modules,
    // which have ids 1 to 3, and the two ghost cables use it to join the LFO to the filter and the
    // filter to the VCA.
    ghosts.autoPatchModules.push_back (makeCatalogueModule (50, kinds::multimodeFilter, 1000, 800));
    ghosts.autoPatchCables.push_back ({{lfo.id, 0, true}, {50, 1, false}});
    ghosts.autoPatchCables.push_back ({{50, 0, true}, {vca.id, 0, false}});
    page.state.ghosts = &ghosts;

    // Without this flag the page's DragInLayer returns at once and no dragged panel is drawn.
    page.state.dragInActive = true;
    page.state.dragInKind = kinds::pads4;
    page.state.dragInCorner = {40.0f, 430.0f};
    return page.save (folder.getChildFile ("canvas-ghosts-expansion.png"));
}
} // namespace

// Stops at the first sheet that cannot be written, so the later ones are then not made, and files
// already saved stay in the folder.
bool canvasSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    return everyKind (folder, lookAndFeel) && background (folder, lookAndFeel) && states (folder, lookAndFeel) &&
           detail (folder, lookAndFeel) && marks (folder, lookAndFeel);
}
} // namespace tessivane::gallery
