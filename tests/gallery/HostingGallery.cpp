// Pictures of the hosting dialogs: the plug-in list panel (idle, with a list file set aside), the
// plug-in chooser window, and a hosted plug-in's parameter panel in both label styles.

#include "Sheet.h"

#include "catalogue/Kinds.h"
#include "hosting/HostedPluginLoading.h"
#include "model/DefaultPatches.h"
#include "patchfile/HostedPlugin.h"
#include "support/PluginListPanelProbe.h"
#include "ui/hosting/HostBrowser.h"
#include "ui/hosting/HostParameters.h"
#include "ui/hosting/PluginListPanel.h"

namespace tessivane::gallery
{
namespace
{
// Builds a plug-in description by hand, so the pictures need neither a scan nor an installed
// plug-in. The unique id is the hash of the file path: entries that share a path share an id, so
// give each made-up plug-in its own path.
juce::PluginDescription knownType (const juce::String& name, const juce::String& file, const juce::String& format,
                                   bool instrument, const juce::String& maker = "Gallery")
{
    juce::PluginDescription type;
    type.name = name;
    type.descriptiveName = name;
    type.pluginFormatName = format;
    type.manufacturerName = maker;
    type.version = "1.2.0";
    type.category = instrument ? "Synth" : "Fx";
    type.isInstrument = instrument;
    type.fileOrIdentifier = file;
    type.uniqueId = file.hashCode();
    return type;
}

// A plug-in that stands for a loaded one: a description and nothing to run.
class PictureOnlyPlugin : public HostedPlugin
{
public:
    using HostedPlugin::HostedPlugin;
    void releaseAudio() override {}

protected:
    // Reports that nothing is loaded, in keeping with the empty overrides around it: no load is
    // started, the prepare step returns 0 and audio passes through unprocessed.
    bool hasLoadedInstance() const override { return false; }
    int prepareLoadedInstance (double) override { return 0; }
    void processInstance (juce::AudioBuffer<float>&, juce::MidiBuffer&, juce::AudioPlayHead*) override {}
    void beginLoad() override {}
};

bool listSheet (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    constexpr int width = 900, height = 560;
    // Three panels stacked, 590 pixels apart. With y starting at 4, the panels sit at 20, 610 and
    // 1200, so the last one ends at 1760 in a sheet 1780 high.
    Sheet sheet (width + 20, 3 * (height + 30) + 10);
    juce::AudioPluginFormatManager formats;
    addHostingFormats (formats, {}); // the chooser's formats: their filter buttons

    BrowserState listed (false);
    listed.knownList.addType (knownType ("Gallery Delay", "/usr/lib/vst3/GalleryDelay.vst3", "VST3", false));
    listed.knownList.addType (knownType ("Gallery Reverb", "/usr/lib/lv2/gallery-reverb.lv2", "LV2", false));
    listed.knownList.addType (knownType ("Gallery Strings", "/usr/lib/vst3/GalleryStrings.vst3", "VST3", true));
    listed.knownList.addToBlacklist ("/usr/lib/vst3/Broken.vst3");
    listed.additionalFolders.add (juce::File ("/home/user/plug-ins"));
    // This state has no plug-ins, only the problem text, so the picture shows the message above an
    // otherwise empty list.
    BrowserState unreadable (false);
    unreadable.listProblem = "The plug-in list could not be read. It was kept as "
                             "plugins.xml.unreadable-20261217-120000; scan again to rebuild the list.";

    BrowserState noWorker (false);

    int y = 4;
    // The loop goes over addresses, so the comparisons below pick out a state by identity. A state
    // added here also needs its own caption, because the last caption is the fallback, and a
    // taller sheet.
    for (auto* state : {&listed, &unreadable, &noWorker})
    {
        // Declared before the panel so that it is destroyed after it. The panel also drops its
        // pointer at the end of each pass.
        HostPanelLookAndFeel hostLook;
        PluginListPanel panel (formats, *state, juce::File()); // no scan runs here
        panel.setLookAndFeel (&hostLook);
        panel.setSize (width, height);
        // Rows count from zero, so this selects the second row. It is done for the filled list
        // alone, as the other two states have no plug-ins to select.
        if (state == &listed)
            probe (panel).table().selectRow (1);
        // Only this state names a scan worker. The caption holds as long as no file exists at this
        // path on the machine that draws the gallery.
        if (state == &noWorker)
            panel.setScanWorker (juce::File ("/home/user/.lv2/TessivaneFX.lv2/TessivaneHost"));
        sheet.caption (state == &listed       ? "plug-in list, idle, a row selected"
                       : state == &unreadable ? "plug-in list, list file set aside"
                                              : "plug-in list, scan worker missing",
                       10, y);
        {
            // The shifted origin lasts only to the closing brace. Without the saved state, the
            // call to place below would add its own offset to this one and draw the panel too far
            // down and right. The background goes in first because the panel is painted over it.
            const juce::Graphics::ScopedSaveState saved (sheet.g);
            sheet.g.setOrigin (10, y + 16);
            sheet.g.setColour (juce::Colour (0xff1b222c));
            sheet.g.fillRect (0, 0, width, height);
        }
        sheet.place (panel, 10, y + 16);
        panel.setLookAndFeel (nullptr);
        y += height + 30;
    }
    juce::ignoreUnused (lookAndFeel);
    return sheet.save (folder.getChildFile ("plugin-list.png"));
}

bool chooserSheet (const juce::File& folder)
{
    constexpr int width = 1100, height = 720;
    Sheet sheet (width + 20, height + 30);
    // Has to run before the browser is created, or the picture would depend on the folders of
    // whoever runs the gallery. The folder is left in the output afterwards.
    pointUserFoldersInto (folder.getChildFile ("hosting-home")); // the chooser names the plug-in host folder
    HostBrowserOptions options;
    // A file that is there stands in for the scan worker, as in an installed program: no scan runs here.
    options.scanWorker = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    options.extraDescriptions.add (knownType ("Gallery Delay", "/usr/lib/vst3/GalleryDelay.vst3", "VST3", false));
    options.extraDescriptions.add (
        knownType ("Gallery Organ", "/usr/lib/lv2/gallery-organ.lv2", "LV2", true, "Studio"));
    // The callback is empty because nobody picks a plug-in here. The editor below only shows the
    // browser as a child and does not own it; being declared later, it is destroyed first.
    auto browser = createHostBrowser ([] (const juce::PluginDescription&) {}, options);
    juce::Component editor;
    editor.setSize (width, height);
    editor.addAndMakeVisible (*browser);
    sheet.caption ("plug-in chooser", 10, 4);
    sheet.place (editor, 10, 20);
    return sheet.save (folder.getChildFile ("plugin-chooser.png"));
}

bool parametersSheet (const juce::File& folder)
{
    constexpr int width = 760, height = 470;
    Sheet sheet (2 * (width + 10) + 10, height + 30);
    // The same object is shared by the patch's module and by both parameter panels, so they all
    // refer to one plug-in.
    auto plugin = std::make_shared<PictureOnlyPlugin> (
        knownType ("Gallery Synth", "/usr/lib/vst3/GallerySynth.vst3", "VST3", true));
    // The first field is the id that the assignments below use as their key, so "cutoff" and
    // "drive" must stay spelled the same in both places. The meter is the one entry whose flag is
    // false.
    const std::vector<HostedParameterInfo> parameters{
        {"cutoff", "Filter Cutoff", true}, {"res", "Filter Resonance", true}, {"osc2", "Osc 2 Level", true},
        {"osc10", "Osc 10 Level", true},   {"meter", "Output Meter", false},  {"drive", "Drive", true}};
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::host, 0.0f, 0.0f)};
    patch.modules[0].hostedPlugin = plugin;
    // Two of the six parameters get an assignment, one with its flag off and one with it on, so
    // assigned and unassigned rows appear in the same picture.
    patch.modules[0].hostCvAssignments = {{"cutoff", {0, false}}, {"drive", {2, true}}};
    PatchDocument document (false);
    DocumentState state;
    state.patch = patch;
    // The document must hold module 1 before the panels are built, since they are given the
    // document and that id. The state is moved in and must not be read afterwards.
    document.restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);

    int x = 10;
    for (const auto style : {PatchLabelStyle::hardware, PatchLabelStyle::descriptive})
    {
        // Made anew for each style. The panel is declared after its parent, so it is destroyed
        // first and takes itself out of the editor.
        juce::Component editor;
        editor.setSize (width, height);
        HostParameters panel (document, 1, plugin, parameters, style);
        editor.addAndMakeVisible (panel);
        panel.table.selectRow (1);
        sheet.caption (style == PatchLabelStyle::hardware ? "parameters, hardware labels"
                                                          : "parameters, descriptive labels",
                       x, 4);
        sheet.place (editor, x, 20);
        // The panels start at 10 and 780. The second ends at 1540, inside a sheet 1550 wide.
        x += width + 10;
    }
    return sheet.save (folder.getChildFile ("plugin-parameters.png"));
}
} // namespace

bool hostingSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    // Stops at the first sheet that fails to save; the ones after it are then not drawn.
    return listSheet (folder, lookAndFeel) && chooserSheet (folder) && parametersSheet (folder);
}
} // namespace tessivane::gallery
