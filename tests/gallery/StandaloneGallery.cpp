// The standalone window's list of parameters, with the patch playing ("Bypass" on) and off.

#include "processor/TessivaneAudioProcessor.h"
#include "processor/ui/TessivaneLookAndFeel.h"
#include "standalone/GenericParameterView.h"
#include "Sheet.h"

#include <cstdlib>

namespace tessivane::gallery
{
bool standaloneSheets (const juce::File& folder)
{
    // The processor reads and writes its settings and library folders: they live beside the pictures.
    const auto home = folder.getChildFile ("standalone-home");
    for (const auto& [variable, sub] : {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CONFIG_HOME", "config"},
                                        std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_STATE_HOME", "state"}})
        ::setenv (variable, home.getChildFile (sub).getFullPathName().toRawUTF8(), 1);

    TessivaneAudioProcessor processor (juce::File(), Edition::standalone);
    processor.adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (processor.edition()));
    GenericParameterView view (processor);
    view.setSize (GenericParameterView::viewWidth, 300);
    processor.getMacroParameter (1).setValueNotifyingHost (0.5f);

    // The view fills its whole clip with its background, so each picture is clipped to the view.
    const auto placeClipped = [&view] (Sheet& target, int x, int y) {
        target.paint (x, y, [&view] (juce::Graphics& g) {
            g.reduceClipRegion (view.getLocalBounds());
            view.paintEntireComponent (g, false);
        });
    };
    Sheet sheet (2 * GenericParameterView::viewWidth + 30, 340);
    sheet.caption ("Bypass on: the patch plays", 10, 4);
    view.refresh();
    placeClipped (sheet, 10, 22);
    processor.getBypassParameter().setValueNotifyingHost (0.0f);
    view.refresh();
    sheet.caption ("Bypass off", 20 + GenericParameterView::viewWidth, 4);
    placeClipped (sheet, 20 + GenericParameterView::viewWidth, 22);
    const bool saved = sheet.save (folder.getChildFile ("standalone-parameters.png"));
    home.deleteRecursively();
    return saved;
}
} // namespace tessivane::gallery
