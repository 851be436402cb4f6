// The editor window in its main states, and the floating toolbar at three canvas widths.

#include "Sheet.h"
#include "editor/TessivaneAudioProcessorEditor.h"
#include "editor/TessivanePluginWindow.h"
#include "processor/TessivaneAudioProcessor.h"
#include "processor/ui/TessivaneLookAndFeel.h"

#include <algorithm>
#include <cstdlib>

namespace tessivane::gallery
{
namespace
{
using Flag = TessivaneAudioProcessor::UiFlag;

void placeWindow (Sheet& sheet, TessivanePluginWindow& window, int x, int y)
{
    sheet.paint (x, y,
                 [&window] (juce::Graphics& g)
                 {
                     g.reduceClipRegion (window.getLocalBounds());
                     window.paintEntireComponent (g, false);
                 });
}
} // namespace

bool editorSheets (const juce::File& folder)
{
    const auto home = folder.getChildFile ("editor-home");
    for (const auto& [variable, sub] : {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CONFIG_HOME", "config"},
                                        std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_STATE_HOME", "state"}})
        ::setenv (variable, home.getChildFile (sub).getFullPathName().toRawUTF8(), 1);

    bool saved = true;
    {
        TessivaneAudioProcessor processor (juce::File(), Edition::standalone);
        processor.adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (processor.edition()));
        TessivaneAudioProcessorEditor editor (processor);
        auto& window = editor.getWindow();
        window.canvas.zoomToFitPatch (false);
        processor.getDocument().dispatchPendingMessages();

        Sheet sheet (1320 + 20, 2 * 750 + 60);
        sheet.caption ("The standalone's editor as it opens: module browser, canvas with its toolbar", 10, 4);
        placeWindow (sheet, window, 10, 22);

        processor.setUiFlag (Flag::keyboardShown, true);
        processor.setUiFlag (Flag::sidePanelShown, true);
        processor.setUiFlag (Flag::snapshotsTabChosen, true);
        processor.setCablesLocked (true);
        processor.getDocument().setVoices (8);
        processor.getDocument().dispatchPendingMessages();
        window.canvas.zoomToFitPatch (false);
        processor.getDocument().dispatchPendingMessages();
        sheet.caption ("Keyboard strip and side column (snapshots tab) shown, cables locked, eight voices", 10, 778);
        placeWindow (sheet, window, 10, 796);
        saved = sheet.save (folder.getChildFile ("editor-window.png")) && saved;
    }
    {
        TessivaneAudioProcessor processor (juce::File(), Edition::effect);
        processor.adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (processor.edition()));
        TessivaneAudioProcessorEditor editor (processor);
        auto& window = editor.getWindow();
        Sheet sheet (3 * 300 + 40, 420 + 40);
        const int widths[] = {900, 520, 240};
        int x = 10;
        for (const int width : widths)
        {
            processor.setUiFlag (Flag::moduleBrowserShown, width > 600);
            window.setSize (width, 420);
            window.resized();
            processor.getDocument().dispatchPendingMessages();
            const int shown = std::min (width, 300);
            sheet.caption ("window " + juce::String (width) + " px wide", x, 4);
            sheet.paint (x, 22,
                         [&window, shown] (juce::Graphics& g)
                         {
                             g.reduceClipRegion (0, 0, shown, 420);
                             g.setOrigin (-window.canvas.getX() + 2, 0);
                             window.paintEntireComponent (g, false);
                         });
            x += 310;
        }
        saved = sheet.save (folder.getChildFile ("editor-toolbar.png")) && saved;
    }
    home.deleteRecursively();
    return saved;
}
} // namespace tessivane::gallery
