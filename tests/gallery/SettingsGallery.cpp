// The settings menu shown in the settings side panel (its root, MPE and tuning pages) and the MPE
// response panel over the window.

#include "Sheet.h"
#include "engine/MpeResponseWord.h"
#include "processor/TessivaneAudioProcessor.h"
#include "support/PluginWindowProbe.h"
#include "ui/editor/TessivaneAudioProcessorEditor.h"
#include "ui/editor/TessivanePluginWindow.h"
#include "ui/processor/TessivaneLookAndFeel.h"
#include "ui/velmor/SettingsSidePanel.h"

#include <cstdlib>

namespace tessivane::gallery
{
namespace
{
// Paints the window cut to the given height and its own width. Sheet::paint has already moved the
// origin, so the clip is in the window's coordinates.
void placeWindow (Sheet& sheet, TessivanePluginWindow& window, int x, int y, int height)
{
    sheet.paint (x, y,
                 [&window, height] (juce::Graphics& g)
                 {
                     g.reduceClipRegion (0, 0, window.getWidth(), height);
                     window.paintEntireComponent (g, false);
                 });
}

// Gives posted clicks and the page changes they cause time to be handled.
void pump()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
}

// Opens the pages of `path` one after the other, as clicks on their rows would.
void openPage (velmor::SettingsSidePanel& panel, const juce::StringArray& path)
{
    // getRows() is asked again for each title, after the previous click was handled: for
    // {"Cables", "Thickness"} the second search runs over the rows of the Cables page. A title
    // with no matching row is passed over, and an empty path leaves the root page.
    for (const auto& title : path)
        for (const auto& row : panel.getRows())
            if (row->getName() == title)
            {
                row->triggerClick();
                pump();
                // Leave the loop at once: handling the click may have replaced the rows being
                // walked.
                break;
            }
}
} // namespace

// Drives one real editor window through four settings pages and two states of the MPE panel, and
// saves a sheet for each group. Returns false if the settings panel can't be found or a sheet
// can't be saved.
bool settingsSheets (const juce::File& folder)
{
    const auto home = folder.getChildFile ("settings-home");
    // This has to come before the processor is built, since it may look up its folders from then
    // on.
    for (const auto& [variable, sub] : {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CONFIG_HOME", "config"},
                                        std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_STATE_HOME", "state"}})
        ::setenv (variable, home.getChildFile (sub).getFullPathName().toRawUTF8(), 1);

    bool saved = true;
    {
        // The editor is declared after the processor it refers to and so goes first. The braces
        // end both before the home folder is deleted.
        TessivaneAudioProcessor processor (juce::File(), Edition::effect);
        processor.adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (processor.edition()));
        TessivaneAudioProcessorEditor editor (processor);
        auto& window = editor.getWindow();
        window.setSize (1320, 750);
        // Delivers waiting change messages now, so the window is up to date before the first
        // picture.
        processor.getDocument().dispatchPendingMessages();

        const int pageHeight = 750;
        // One path per picture, in a grid of two by two; the empty path is the root page.
        const juce::StringArray pages[] = {{}, {"MPE"}, {"Tuning"}, {"Cables", "Thickness"}};
        Sheet sheet (2 * 1320 + 30, 2 * (pageHeight + 30) + 10);
        int index = 0;
        for (const auto& path : pages)
        {
            // The same call opens and closes the panel, so the two calls in a pass must stay
            // paired. With one missing, the next pass would close the panel instead of opening it.
            probe (window).showSettingsPanel();
            auto* panel = dynamic_cast<velmor::SettingsSidePanel*> (probe (window).settingsSidePanel().get());
            // Covers both a missing panel and one of another type; nothing has been saved at this
            // point.
            if (panel == nullptr)
                return false;
            openPage (*panel, path);
            // Index 3 gives x = 1340 and y = 784, the lower right cell; the window itself starts
            // 18 lower, under its caption.
            const int x = 10 + (index % 2) * 1330;
            const int y = 4 + (index / 2) * (pageHeight + 30);
            sheet.caption (
                "Settings panel: " + (path.isEmpty() ? juce::String ("root page") : path.joinIntoString (" > ")), x, y);
            placeWindow (sheet, window, x, y + 18, pageHeight);
            probe (window).showSettingsPanel(); // closes it
            ++index;
        }
        saved = sheet.save (folder.getChildFile ("editor-settings-panel.png")) && saved;

        // The response panel: as it opens, then with controllers and changed sensitivities.
        Sheet mpe (1320 + 20, 2 * (pageHeight + 30) + 10);
        probe (window).showMpeResponsePanel();
        mpe.caption ("MPE response panel", 10, 4);
        placeWindow (mpe, window, 10, 22, pageHeight);
        auto settings = processor.getMpeSettings();
        settings.enabled = true;
        processor.setMpeSettings (settings);
        MpeSensitivities response;
        response.strike = 140;
        response.slide = 35;
        response.lift = 200;
        response.strikeController = 2;
        response.liftController = 119;
        // The response is stored without naming a processor, so it isn't tied to this one; the
        // defaults are put back at the end of the block.
        storeMpeResponse (response);
        // Lets the open panel take in the new settings before the window is resized and painted.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
        window.setSize (640, 750);
        mpe.caption ("MPE on, two controllers, a narrow window", 10, pageHeight + 34);
        placeWindow (mpe, window, 10, pageHeight + 52, pageHeight);
        saved = mpe.save (folder.getChildFile ("editor-mpe-response.png")) && saved;
        // Without this the changed response would still be stored when later pages are drawn.
        storeMpeResponse ({});
    }
    home.deleteRecursively();
    return saved;
}
} // namespace tessivane::gallery
