// The editor window in its main states, and the floating toolbar at three canvas widths.

#include "Sheet.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "processor/TessivaneAudioProcessor.h"
#include "settings/ProductFolders.h"
#include "support/PatchCanvasProbe.h"
#include "ui/editor/TessivaneAudioProcessorEditor.h"
#include "ui/editor/TessivanePluginWindow.h"
#include "ui/processor/TessivaneLookAndFeel.h"

#include <cstdlib>

namespace tessivane::gallery
{
namespace
{
using Flag = TessivaneAudioProcessor::UiFlag;

// The window is painted straight into the sheet with paintEntireComponent, children included, so
// it needs no place on a desktop. The callback holds the window by reference.
void placeWindow (Sheet& sheet, TessivanePluginWindow& window, int x, int y)
{
    sheet.paint (x, y,
                 [&window] (juce::Graphics& g)
                 {
                     // JUCE clips children to their parent but not the top component itself, so
                     // without this a stray stroke could land on the neighbouring caption or
                     // picture.
                     g.reduceClipRegion (window.getLocalBounds());
                     window.paintEntireComponent (g, false);
                 });
}
} // namespace

// Each block builds its own processor and editor and destroys them at its closing brace, before
// the next block rewrites settings or the scratch folder goes. The result is false if any of the
// pictures could not be saved.
bool editorSheets (const juce::File& folder)
{
    const auto home = folder.getChildFile ("editor-home");
    // Comes before the first processor is built, so that the folders it looks up already lie in
    // the scratch home, which is deleted at the end.
    pointUserFoldersInto (home);

    bool saved = true;
    {
        TessivaneAudioProcessor processor (juce::File(), Edition::standalone);
        processor.adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (processor.edition()));
        // The editor refers to the processor and is declared after it, so it is destroyed first.
        // The look and feel is adopted beforehand, ready for the editor's construction.
        TessivaneAudioProcessorEditor editor (processor);
        auto& window = editor.getWindow();
        window.getCanvas().zoomToFitPatch (false);
        // Nothing runs a message loop here, so the document's queued notices are delivered by hand
        // before painting.
        processor.getDocument().dispatchPendingMessages();

        // Room for two 1320 x 750 windows: the first spans y 22 to 772, the second 796 to 1546,
        // with the captions in between.
        Sheet sheet (1320 + 20, 2 * 750 + 60);
        sheet.caption ("The standalone's editor as it opens", 10, 4);
        placeWindow (sheet, window, 10, 22);

        processor.setUiFlag (Flag::keyboardShown, true);
        processor.setUiFlag (Flag::sidePanelShown, true);
        processor.setUiFlag (Flag::snapshotsTabChosen, true);
        processor.setCablesLocked (true);
        processor.getDocument().setVoices (8);
        processor.getDocument().dispatchPendingMessages();
        // The earlier fit was made without the keyboard and side panel. It is repeated only after
        // the flag changes have been dispatched, then its own notices are delivered too.
        window.getCanvas().zoomToFitPatch (false);
        processor.getDocument().dispatchPendingMessages();
        sheet.caption ("Keyboard, snapshots, cables locked, 8 voices", 10, 778);
        placeWindow (sheet, window, 10, 796);
        // save() stands left of && so that it runs even when an earlier sheet has failed.
        saved = sheet.save (folder.getChildFile ("editor-window.png")) && saved;
    }
    {
        // The toolbar at the three toolbox sizes, in the narrowest window the effect shows (browser and
        // side column open): the larger sizes wrap their groups onto further rows.
        Sheet sheet (1024 + 20, 3 * 260 + 20);
        const auto settings = ProductFolders (Edition::effect).getProductSettingsFile();
        for (int size = 0; size < 3; ++size)
        {
            // Written before the processor of this pass exists, so that it starts with this size.
            // The second pass writes 1 and is captioned 150 %.
            juce::File (settings).replaceWithText ("<Tessivane_GLOBAL_SETTINGS ToolboxSize=\"" + juce::String (size) +
                                                   "\"/>");
            TessivaneAudioProcessor processor (juce::File(), Edition::effect);
            processor.adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (processor.edition()));
            processor.setUiFlag (Flag::sidePanelShown, true);
            TessivaneAudioProcessorEditor editor (processor);
            auto& window = editor.getWindow();
            window.setSize (1024, 420);
            // Rows start at 4, 264 and 524. A picture begins 18 px lower and is 230 px tall, so it
            // ends 8 px before the next row.
            const int y = 4 + size * 260;
            sheet.caption ("Toolbox size " + juce::String (size == 0 ? 100 : size == 1 ? 150 : 175) + " %", 10, y);
            sheet.paint (10, y + 18,
                         [&window] (juce::Graphics& g)
                         {
                             // Only the top 230 px of the 420 px window are kept, enough for the
                             // toolbar.
                             g.reduceClipRegion (0, 0, window.getWidth(), 230);
                             window.paintEntireComponent (g, false);
                         });
        }
        saved = sheet.save (folder.getChildFile ("editor-toolbar.png")) && saved;
    }
    {
        // The effect opening on its built-in patch (fitted clear of the toolbox), then a filter dragged in
        // from the browser over a stereo pair of cables: the badge says what releasing will patch.
        Sheet sheet (1320 + 20, 2 * 750 + 60);
        // The loop above left size 2 in this same file, so it is set back before the next
        // processor is built.
        juce::File (ProductFolders (Edition::effect).getProductSettingsFile())
            .replaceWithText ("<Tessivane_GLOBAL_SETTINGS ToolboxSize=\"0\"/>");
        TessivaneAudioProcessor processor (juce::File(), Edition::effect);
        processor.adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (processor.edition()));
        TessivaneAudioProcessorEditor editor (processor);
        auto& window = editor.getWindow();
        window.setSize (1320, 750);
        // Gives messages and timers started by the opening editor 30 ms to run before the first
        // picture.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        sheet.caption ("The effect's editor as it opens", 10, 4);
        placeWindow (sheet, window, 10, 22);

        DocumentState state;
        state.patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f),
                               makeCatalogueModule (2, kinds::audioOutput, 1200.0f, 0.0f)};
        state.patch.cables = {{{1, 0, true}, {2, 0, false}, false}, {{1, 0, true}, {2, 1, false}, false}};
        state.panX = 40.0f;
        state.panY = 120.0f;
        state.zoom = 0.5f;
        // The restored state reaches the canvas in steps: notices first, then the canvas sync,
        // then the cable layout. The cable geometry read below exists only after the last of them.
        processor.getDocument().restore (state, true, PatchDocument::RestoreWiring::rebuildBaseline);
        processor.getDocument().dispatchPendingMessages();
        auto& canvas = window.getCanvas();
        canvas.syncCanvasState();
        canvas.layoutCables (false);
        const auto middle = canvas.cableLayer().layout().cableGeometries[0].path.getBounds().getCentre();
        const auto box = moduleBoxSize (makeCatalogueModule (1, kinds::multimodeFilter, 0.0f, 0.0f));
        // Puts the pointer 16 units below the top of a filter box centred on the cable, then
        // converts patch units to canvas pixels with the zoom and pan set above. With a box 400
        // high and the cable's middle at y 200, the patch y is 16 and the canvas y is 16 * 0.5 +
        // 120 = 128.
        const auto pointer =
            (middle + juce::Point<float> (0.0f, 16.0f - box.height * 0.5f)) * 0.5f + juce::Point<float> (40.0f, 120.0f);
        const auto id = definitionOf (makeCatalogueModule (1, kinds::multimodeFilter, 0.0f, 0.0f)).id;
        canvas.itemDragEnter ({juce::var (id), nullptr, pointer.roundToInt()});
        sheet.caption ("A filter dragged over a stereo pair: the insertion badge", 10, 778);
        placeWindow (sheet, window, 10, 796);
        saved = sheet.save (folder.getChildFile ("editor-insertion-badge.png")) && saved;
        // Ends the drag begun by itemDragEnter while the canvas is still alive.
        canvas.itemDragExit ({juce::var(), nullptr, {}});
    }
    home.deleteRecursively();
    return saved;
}
} // namespace tessivane::gallery
