// The preset browser over a small library, light and dark, with a rename open and a photo bank; and
// the top bar's preset box plain and marked.

#include "Sheet.h"

#include "support/PresetBrowserProbe.h"
#include "ui/presets/ComboboxSubmenu.h"
#include "ui/presets/PresetBrowser.h"
#include "ui/presets/PresetBrowserLists.h"

#include <cstdlib>

namespace tessivane::gallery
{
namespace
{
// Writes a small preset library to disk, lets a real preset browser scan it and saves pictures of
// the browser and of the preset box bound to it. Each sample preset is an XML file with an empty
// graph and the metadata the browser lists. The sheet function must write the library before the
// browser scans it, and it runs the message loop after a scan so that results can arrive. One
// browser serves all three pages, so bank, sort order and dark mode carry over from page to page
// until changed.
void writePreset (const juce::File& file, int rating, const juce::String& tags, const juce::String& author)
{
    // Bank and category folders come into being here, as the parents of the presets written into
    // them.
    file.getParentDirectory().createDirectory();
    juce::XmlElement root ("Tessivane");
    root.createNewChildElement ("GRAPH");
    // The root element owns its children, so this pointer is not deleted here.
    auto* metadata = root.createNewChildElement ("PresetMetadata");
    metadata->setAttribute ("rating", rating);
    metadata->setAttribute ("tags", tags);
    metadata->setAttribute ("author", author);
    root.writeTo (file);
}

juce::Image bankPhoto()
{
    juce::Image image (juce::Image::RGB, 240, 120, true);
    juce::Graphics g (image);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff3a6ea5), 0, 0, juce::Colour (0xffe0a050), 240, 120, false));
    g.fillAll();
    return image;
}

// Waits up to 5000 times 2 ms, about ten seconds. Only an unfinished scan counts as failure: if
// just a picture is still loading at the end, the result is true and the page is drawn without it.
bool waitForScan (velmor::PresetBrowser& browser)
{
    // Bank pictures arrive from their own thread after the scan: the page waits for them too.
    for (int i = 0; i < 5000 && (browser.isScanning() || browser.isUpdatePending() || browser.isLoadingArtwork()); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    return !browser.isScanning();
}
} // namespace

bool presetSheets (const juce::File& folder)
{
    const auto home = folder.getChildFile ("presets-home");
    home.deleteRecursively();
    // Set before the browser is constructed, so that whatever looks up these folders from then on
    // lands under presets-home and not in the user's own. The values are overwritten and stay in
    // force for the rest of the process.
    for (const auto& [variable, sub] : {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CONFIG_HOME", "config"},
                                        std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_STATE_HOME", "state"}})
        ::setenv (variable, home.getChildFile (sub).getFullPathName().toRawUTF8(), 1);

    const auto root = home.getChildFile ("Presets");
    struct Entry
    {
        const char* path;
        int rating;
        const char* tags;
        const char* author;
    };
    // The path is bank, optional category and name: "Bass/Acid Line" sits directly in its bank.
    // The ratings cover 0 to 5, and the last entry has neither tags nor author.
    const Entry entries[] = {
        {"Bass/Deep/Sub One", 4, "sub, mono", "Ana"},
        {"Bass/Deep/Rumble", 2, "dark", "Ana"},
        {"Bass/Plucked/Pluck Bass", 5, "bright, short", "Jo"},
        {"Bass/Acid Line", 3, "303, squelch", "Jo"},
        {"Pads/Warm/Soft Keys", 1, "warm, slow attack", "Mika"},
        {"Pads/Evolving Choir With A Name Long Enough To Be Shortened", 0, "choir, evolving, wide, long tag list",
         "Mika"},
        {"Leads/Lead 01", 5, "", ""},
    };
    for (const auto& entry : entries)
        writePreset (root.getChildFile (juce::String (entry.path) + ".ovp"), entry.rating, entry.tags, entry.author);
    juce::PNGImageFormat png;
    {
        // The inner scope closes the stream, so the image is fully written before the scan. The
        // Pads folder already exists from the presets above.
        juce::FileOutputStream out (root.getChildFile ("Pads/bank.png"));
        png.writeImageToStream (bankPhoto(), out);
    }

    juce::Component parent;
    parent.setBounds (0, 0, 1000, 560);
    velmor::PresetBrowser browser;
    velmor::ComboboxSubmenu box;
    parent.addChildComponent (browser);
    box.setBounds (0, 0, 202, 25);
    juce::String editorPreset = root.getChildFile ("Bass/Deep/Sub One.ovp").getFullPathName();
    browser.setRootFolder (root.getFullPathName());
    // Captures the path by reference, so the browser reads its present value at each call.
    browser.bindPresetBox (
        box, [&] { return editorPreset; }, [] {});
    browser.setPanelSizeLimit ({browser.getPreferredWidth(), 500});
    browser.showOver (parent.getLocalBounds());
    if (!waitForScan (browser))
        return false;
    browser.setAlpha (1.0f);

    Sheet sheet (1000 + 20, 3 * (560 + 24) + 10, juce::Colour (0xff15191f));
    const auto place = [&] (const juce::String& caption, int index)
    {
        browser.resized();
        // Pages are 584 apart, so they start at 4, 588 and 1172.
        sheet.placeWithCaption (browser, caption, 10, 4 + index * (560 + 24));
    };
    place ("Light: the current preset revealed in its bank, sorted by name", 0);

    probe (browser).setDarkMode (true);
    browser.currentBank = "Pads";
    // Clears the category, so that one chosen in Bass is not looked for in Pads.
    browser.currentCategory = {};
    browser.sortBy (1, false);
    browser.scanLocations();
    if (!waitForScan (browser))
        return false;
    place ("Dark: a bank with a photo, sorted by rating, descending", 1);

    probe (browser).setDarkMode (false);
    browser.currentBank = "Bass";
    browser.scanLocations();
    probe (browser).sidebarRowDoubleClicked (false, 0);
    browser.showWarningBox = nullptr; // the status line only: no box without a window
    probe (browser).showError ("Factory presets cannot be edited");
    place ("A category rename open, an error in the status line", 2);
    probe (browser).renameFolder (false);
    bool saved = sheet.save (folder.getChildFile ("preset-browser.png"));

    Sheet boxes (480, 70, juce::Colour (0xff242428));
    boxes.placeWithCaption (box, "Preset box", 10, 4);
    // The first picture has already been drawn, so the marker appears only in the second.
    box.setModifiedMarker (true);
    boxes.placeWithCaption (box, "Patch changed since loading", 240, 4);
    // The save comes before the && so that this sheet is written even if the first one failed.
    saved = boxes.save (folder.getChildFile ("preset-box.png")) && saved;

    probe (browser).setDarkMode (false); // leave the shared setting as a fresh user has it
    return saved;
}
} // namespace tessivane::gallery
