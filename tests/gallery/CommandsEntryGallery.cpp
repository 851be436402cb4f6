// Pictures of the canvas's second set of commands: the module menu, the typed-value field over a knob,
// socket and corner hints, the patch radar over a canvas whose patch reaches past the view, a Text
// module's notes field and a Host panel showing its plug-in's status.

#include "CanvasScene.h"
#include "Sheet.h"

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "support/FakePluginHandle.h"
#include "support/NullCanvasHosts.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/CanvasOverlays.h"

namespace tessivane::gallery
{
namespace
{
Patch entryPatch()
{
    auto notes = makeCatalogueModule (3, kinds::text, 60, 520);
    notes.notes = "Sweep the cutoff slowly; the LFO rides the resonance.";
    auto host = makeCatalogueModule (4, kinds::host, 520, 520);
    host.hostedPlugin = std::make_shared<test::FakePluginHandle>();
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::lfo, 60, 60), makeCatalogueModule (2, kinds::vca, 420, 60), notes,
                     host, makeCatalogueModule (5, kinds::mixer, 2600, 1500)};
    patch.cables = {{{1, 0, true}, {2, 1, false}, false}};
    return patch;
}
} // namespace

bool commandEntrySheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    constexpr int width = 700;
    Sheet sheet (2 * width + 60, 1320);

    // The module menu with its Voice submenu.
    {
        CanvasScene scene (entryPatch(), {width, 420}, 0.5f, {20.0f, 30.0f});
        scene.canvas->setLookAndFeel (&lookAndFeel);
        const auto menu = scene.canvas->moduleContextMenu (2);
        sheet.caption ("Module menu of a VCA", 20, 10);
        sheet.paint (20, 28, [&] (juce::Graphics& g) { drawCommandMenu (g, lookAndFeel, menu, 240); });
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == "Voice" && it.getItem().subMenu != nullptr)
            {
                sheet.caption ("its Voice submenu", 280, 10);
                sheet.paint (280, 28,
                             [&] (juce::Graphics& g) { drawCommandMenu (g, lookAndFeel, *it.getItem().subMenu, 160); });
            }
        scene.canvas->setLookAndFeel (nullptr);
    }

    // The typed value field open over the LFO's rate, and the hints.
    {
        CanvasScene scene (entryPatch(), {width, 420}, 1.0f, {0.0f, 0.0f});
        auto& canvas = *scene.canvas;
        canvas.setLookAndFeel (&lookAndFeel);
        canvas.openParameterValueEditor (1, 0, 0);
        canvas.valueField().setText ("1.2 kHz", false);
        sheet.placeWithCaption (canvas, "Typing a value under the LFO's rate at zoom 1", width + 40, 10);
        canvas.commitParameterValueEdit (false);

        const auto socket = scene.socketOnScreen ({2, 0, true}).roundToInt();
        const auto tip = canvas.tooltipAt (socket);
        const auto box =
            socketTooltipBounds (tip, test::PatchCanvasProbe (canvas).hintAnchor(), canvas.getLocalBounds());
        sheet.caption ("Socket hint (two lines) and corner hint (one line)", width + 40, 460);
        sheet.paint (width + 40, 480,
                     [&] (juce::Graphics& g) { drawSocketTooltip (g, tip, box.getWidth(), box.getHeight()); });
        const juce::String corner ("Drag to add or remove inputs");
        const auto cornerBox = socketTooltipBounds (corner, {200, 200, 20, 20}, canvas.getLocalBounds());
        sheet.paint (width + 40, 540,
                     [&] (juce::Graphics& g)
                     { drawSocketTooltip (g, corner, cornerBox.getWidth(), cornerBox.getHeight()); });
        canvas.setLookAndFeel (nullptr);
    }

    // The radar over a patch that reaches past the view, the notes field and the Host panel's status.
    {
        CanvasScene scene (entryPatch(), {width, 700}, 0.45f, {20.0f, 30.0f});
        auto& canvas = *scene.canvas;
        canvas.setLookAndFeel (&lookAndFeel);
        struct : test::NullHostedViews
        {
            juce::String hostedStatusText (const Module&) override { return "Loading plugin..."; }
        } waiting;
        test::PatchCanvasProbe (canvas).setHosts (test::canvasHosts ({.hostedViews = &waiting}));
        canvas.setSelection ({2});
        canvas.updateEmbeddedEditors();
        if (auto* editor = canvas.hostEditor (4))
            editor->updateEditor();
        sheet.placeWithCaption (canvas, "Radar, a notes field and a Host panel waiting for its plug-in", 20, 600);
        canvas.setLookAndFeel (nullptr);
    }
    return sheet.save (folder.getChildFile ("canvas-entry-hints-radar.png"));
}
} // namespace tessivane::gallery
