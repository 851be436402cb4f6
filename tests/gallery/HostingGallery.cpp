// Pictures of the plug-in list panel: an idle list with its summary line, and the line a list that
// could not be read leaves until a scan replaces it.

#include "Sheet.h"

#include "hosting/ui/PluginListPanel.h"

namespace tessivane::gallery
{
namespace
{
juce::PluginDescription knownType (const juce::String& name, const juce::String& file)
{
    juce::PluginDescription type;
    type.name = name;
    type.descriptiveName = name;
    type.pluginFormatName = "VST3";
    type.manufacturerName = "Gallery";
    type.category = "Fx";
    type.fileOrIdentifier = file;
    type.uniqueId = file.hashCode();
    return type;
}
} // namespace

bool hostingSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    constexpr int width = 900, height = 260;
    Sheet sheet (width + 20, 2 * (height + 30) + 10);
    juce::AudioPluginFormatManager formats;

    BrowserState listed (false);
    listed.knownList.addType (knownType ("Gallery Delay", "/usr/lib/vst3/GalleryDelay.vst3"));
    listed.knownList.addType (knownType ("Gallery Reverb", "/usr/lib/vst3/GalleryReverb.vst3"));
    listed.knownList.addToBlacklist ("/usr/lib/vst3/Broken.vst3");
    BrowserState unreadable (false);
    unreadable.listProblem = "The plug-in list could not be read. It was kept as "
                             "plugins.xml.unreadable-20261217-120000; scan again to rebuild the list.";

    int y = 4;
    for (auto* state : {&listed, &unreadable})
    {
        PluginListPanel panel (formats, *state, juce::File()); // no scan runs here
        panel.setLookAndFeel (&lookAndFeel);
        panel.setSize (width, height);
        sheet.caption (state == &listed ? "plug-in list, idle" : "plug-in list, list file set aside", 10, y);
        sheet.place (panel, 10, y + 16);
        panel.setLookAndFeel (nullptr);
        y += height + 30;
    }
    return sheet.save (folder.getChildFile ("plugin-list.png"));
}
} // namespace tessivane::gallery
