// The module help panel in its main states (a module with suggestions, one selected and previewed,
// the locked-cables offer, a refusal, a kind without suggestions, a narrow panel whose buttons stack)
// and the guidance cards over a canvas (the starter patch, its preview, a wiring offer, the mod-wheel hint),
// and the pulsing marks of a macro's controls.

#include "CanvasScene.h"
#include "Sheet.h"

#include "model/DefaultPatches.h"
#include "support/NullCanvasHosts.h"
#include "ui/browser/ModuleHelpPanel.h"

namespace tessivane::gallery
{
namespace
{
struct PanelState
{
    const char* caption;
    Kind kind;
    PatchLabelStyle style;
    int selected; // -1 none
    const char* status;
    const char* confirm;
    int width;
    int height;
};

void showPanel (Sheet& sheet, juce::LookAndFeel& lookAndFeel, const PanelState& state, int x, int y)
{
    ui::ModuleHelpPanel panel (Edition::standalone);
    panel.setLookAndFeel (&lookAndFeel);
    panel.setSize (state.width, state.height);
    panel.showKind (state.kind, state.style, true);
    if (state.selected >= 0 && state.selected < panel.connectionButtons.size())
    {
        panel.selectedButton = panel.connectionButtons[state.selected];
        panel.connectionButtons[state.selected]->setToggleState (true, juce::dontSendNotification);
    }
    panel.setPendingConnection (state.status, state.confirm);
    panel.setVisible (true);
    sheet.placeWithCaption (panel, state.caption, x, y);
    panel.setLookAndFeel (nullptr);
}

bool panelSheet (const juce::File& folder, juce::LookAndFeel& lookAndFeel)
{
    const PanelState states[] = {
        {"Oscillator: suggestions and a whole voice", kinds::oscillator, PatchLabelStyle::hardware, -1, "", "", 338,
         620},
        {"VCA, descriptive labels, previewing", kinds::vca, PatchLabelStyle::descriptive, 1, "", "Apply", 338, 620},
        {"Filter with the cables locked", kinds::multimodeFilter, PatchLabelStyle::hardware, 0,
         "Your cables are locked.", "Unlock to preview", 338, 620},
        {"A refused suggestion", kinds::stepSequencer, PatchLabelStyle::hardware, -1,
         "There is no room in this patch for the suggested modules.", "", 338, 620},
        {"Text: no suggestions", kinds::text, PatchLabelStyle::hardware, -1, "", "", 338, 200},
        {"Narrow: the buttons stack", kinds::tapeEcho, PatchLabelStyle::hardware, 2, "", "Apply", 180, 620},
    };
    Sheet sheet (4 * 360 + 20, 2 * 660 + 20);
    for (int i = 0; i < (int)std::size (states); ++i)
        showPanel (sheet, lookAndFeel, states[i], 20 + (i % 4) * 360, 10 + (i / 4) * 660);
    return sheet.save (folder.getChildFile ("module-help.png"));
}

bool cardSheet (const juce::File& folder, juce::LookAndFeel& lookAndFeel)
{
    Sheet sheet (2 * 720 + 20, 2 * 440 + 20);
    const juce::Point<int> size (700, 400);

    // A fresh rack: the starter patch is offered, then previewed.
    {
        PatchDocument document (false);
        auto preview = std::make_unique<PreviewState>();
        PatchCanvas canvas (document, *preview, juce::File(), test::canvasHosts());
        canvas.setLookAndFeel (&lookAndFeel);
        canvas.setSize (size.x, size.y);
        std::vector<int> ids;
        for (const auto& module : document.currentState().patch.modules)
            ids.push_back (module.id);
        document.removeModules (ids, false);
        canvas.changeListenerCallback (nullptr);
        sheet.placeWithCaption (canvas, "Empty rack: the starter patch", 20, 10);
        canvas.previewOrApplyWiring();
        sheet.placeWithCaption (canvas, "The starter patch previewed", 20 + 720, 10);
        canvas.setLookAndFeel (nullptr);
    }

    // An edited patch with a suggested cable, and the mod-wheel hint.
    {
        Patch patch;
        patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f),
                         makeCatalogueModule (2, kinds::audioOutput, 420.0f, 0.0f)};
        CanvasScene scene (patch, size, 0.6f, {40.0f, 40.0f});
        auto& canvas = *scene.canvas;
        canvas.setLookAndFeel (&lookAndFeel);
        scene.document.moveModules ({{2, {420.0f, 0.0f}}}, {16.0f, 0.0f}, false);
        canvas.changeListenerCallback (nullptr);
        sheet.placeWithCaption (canvas, "A wiring suggestion", 20, 450);

        scene.preview->modWheelChanges.fetch_add (1);
        canvas.tickModWheelHint();
        sheet.placeWithCaption (canvas, "The mod-wheel hint", 20 + 720, 450);
        canvas.setLookAndFeel (nullptr);
    }
    return sheet.save (folder.getChildFile ("guidance-cards.png"));
}
// A macro's reveal: frames and chevrons round its controls as it starts, the settled frames later, and
// a chevron at the edge towards a control off screen.
bool highlightSheet (const juce::File& folder, juce::LookAndFeel& lookAndFeel)
{
    Sheet sheet (2 * 720 + 20, 460);
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f),
                     makeCatalogueModule (2, kinds::multimodeFilter, 420.0f, 0.0f),
                     makeCatalogueModule (3, kinds::lfo, 4000.0f, 0.0f)};
    CanvasScene scene (patch, {700, 400}, 0.6f, {40.0f, 60.0f});
    auto& canvas = *scene.canvas;
    canvas.setLookAndFeel (&lookAndFeel);
    MacroTarget cutoff, pitch, offScreen;
    cutoff.module = 2;
    pitch.module = 1;
    offScreen.module = 3;
    canvas.highlightMacroTargets ({cutoff, pitch, offScreen});
    sheet.placeWithCaption (canvas, "A macro's controls as the reveal starts", 20, 10);
    scene.clockMs += 900.0;
    sheet.placeWithCaption (canvas, "The same 900 ms later", 20 + 720, 10);
    canvas.setLookAndFeel (nullptr);
    return sheet.save (folder.getChildFile ("control-highlights.png"));
}
} // namespace

bool helpSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    return panelSheet (folder, lookAndFeel) && cardSheet (folder, lookAndFeel) && highlightSheet (folder, lookAndFeel);
}
} // namespace tessivane::gallery
