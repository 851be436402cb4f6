// The preset save form (opened on a preset, with both new-name rows, with an error), the product preset
// browser with its patch pictures, patch pictures on their own, and the pictures of the logo's menu.

#include "Sheet.h"

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/DocumentState.h"
#include "patchfile/PatchXml.h"
#include "ui/editor/TopBarLinkIcons.h"
#include "ui/facekit/PatchPreview.h"
#include "ui/presets/PresetBrowserLists.h"
#include "ui/presets/PresetSaveWindow.h"
#include "ui/presets/TessivanePresetBrowser.h"

#include <cstdlib>

namespace tessivane::gallery
{
namespace
{
// Builds a repeatable patch: the default one plus (variant % 4) + 1 modules with ids from 100,
// their kinds rotated by the variant. Variant 5 adds two, a euclideanSequencer at (60, 660) and a
// trioGenerator203 at (480, 420). The same index gives the same patch for the preset files and for
// the pictures drawn directly.
Patch galleryPatch (int variant)
{
    auto patch = makeDefaultPatch();
    const Kind choices[] = {kinds::oscillator, kinds::euclideanSequencer, kinds::trioGenerator203, kinds::scope2};
    for (int i = 0; i <= variant % 4; ++i)
    {
        auto module = makeCatalogueModule (100 + i, choices[(i + variant) % 4], 60.0f + 420.0f * (float)i,
                                           420.0f + 120.0f * (float)((i + variant) % 3));
        // Among the variants 0 to 5 used here, this bypasses a single module, the scope2 of
        // variant 2.
        module.bypassed = variant == 2 && i == 1;
        patch.modules.push_back (module);
    }
    return patch;
}

// Writes the patch as a document's XML, with the rating, tags and author in an extra child
// element.
void writePatchPreset (const juce::File& file, const Patch& patch, int rating, const juce::String& tags)
{
    // The preset names hold folders, so the whole path has to exist before the file is written.
    file.getParentDirectory().createDirectory();
    DocumentState state;
    state.patch = patch;
    auto xml = writePatchXml (state, file.getParentDirectory());
    // The XML root owns the new element; the pointer is good only as long as xml lives.
    auto* metadata = xml->createNewChildElement ("PresetMetadata");
    metadata->setAttribute ("rating", rating);
    metadata->setAttribute ("tags", tags);
    metadata->setAttribute ("author", "Gallery");
    xml->writeTo (file);
}

// Runs the message loop for a while, so that timers and posted callbacks, which need it, get their
// turn between steps.
void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace

// Writes six presets under a private home folder, then three PNGs: the form in three states, the
// browser over those presets, and pictures drawn without a browser. Returns true only if all three
// were saved.
bool presetSaveSheets (const juce::File& folder)
{
    const auto home = folder.getChildFile ("presets-save-home");
    // Presets left by an earlier run would otherwise be listed beside the new ones.
    home.deleteRecursively();
    // Set before the form and the browser exist, so that a lookup of the user's folders lands in
    // the gallery's home. The last argument, 1, replaces values already in the environment.
    for (const auto& [variable, sub] : {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CONFIG_HOME", "config"},
                                        std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_STATE_HOME", "state"}})
        ::setenv (variable, home.getChildFile (sub).getFullPathName().toRawUTF8(), 1);
    const auto root = home.getChildFile ("Presets");
    const char* names[] = {"Pads/Warm/Soft Keys", "Pads/Warm/Glass Choir", "Pads/Airy",
                           "Bass/Deep/Sub One",   "Bass/Acid Line",        "Leads/Lead 01"};
    // Six names give each rating from 0 to 5 once, and the tags alternate: "Bass/Deep/Sub One" (i
    // = 3) gets rating 3 and "bright".
    for (int i = 0; i < (int)std::size (names); ++i)
        writePatchPreset (root.getChildFile (juce::String (names[i]) + ".ovp"), galleryPatch (i), i % 6,
                          i % 2 == 0 ? "warm, slow" : "bright");

    // The save form over a parent the size of a small editor.
    const int w = 420, h = 400;
    juce::Component parent;
    parent.setBounds (0, 0, w, h);
    velmor::PresetSaveWindow form;
    parent.addChildComponent (form);
    form.showWarningBox = nullptr;
    // Three columns of 430 and a margin make 1300 wide; 434 high leaves 22 above the form for the
    // caption and 12 below.
    Sheet sheet (3 * (w + 10) + 10, h + 34, juce::Colour (0xff15191f));
    const auto place = [&] (const juce::String& caption, int index)
    {
        // paintEntireComponent is told to respect the alpha, so a form still fading in would come
        // out faint.
        form.setAlpha (1.0f);
        // The form is painted without its parent, so the area behind it is filled here first.
        sheet.paint (10 + index * (w + 10), 22,
                     [&] (juce::Graphics& g)
                     {
                         g.setColour (juce::Colour (0xff2a2f36));
                         g.fillRect (0, 0, w, h);
                     });
        sheet.caption (caption, 10 + index * (w + 10), 4);
        sheet.paint (10 + index * (w + 10), 22, [&] (juce::Graphics& g) { form.paintEntireComponent (g, false); });
    };
    // Reports success without writing, so the form can't change the preset files the browser lists
    // later.
    const auto saver = [] (const velmor::PresetSaveWindow::SaveDetails&) { return juce::Result::ok(); };
    form.open (root, {"Saved Groups"}, root.getChildFile ("Pads/Warm/Soft Keys.ovp"), saver);
    place ("Opened on Pads/Warm/Soft Keys", 0);
    // Synchronous notification runs the box's handlers before the next line; no message loop runs
    // between here and the picture.
    form.bankBox.setSelectedId (1, juce::sendNotificationSync);
    form.newBankField.setText ("Textures", true);
    form.categoryBox.setSelectedId (2, juce::sendNotificationSync);
    place ("New bank and new category rows (Save waits for a name)", 1);
    // An empty file stands for a patch that came from no preset.
    form.open (root, {"Saved Groups"}, {}, saver);
    // The name is nothing but punctuation that file names can't hold, so the save that follows has
    // no usable name.
    form.nameField.setText ("?*:", false);
    form.save();
    place ("The initial patch, after saving without a usable name", 2);
    bool saved = sheet.save (folder.getChildFile ("preset-save.png"));

    // The product browser with its patch pictures, rendered one after another.
    juce::Component browserParent;
    browserParent.setBounds (0, 0, 1000, 600);
    ui::TessivanePresetBrowser browser;
    browserParent.addChildComponent (browser);
    browser.setRootFolder (root.getFullPathName());
    browser.setPanelSizeLimit ({browser.getPreferredWidth(), 560});
    browser.showOver (browserParent.getLocalBounds());
    // Waits for the scan and the list update, at most about 8 seconds (4000 turns of 2 ms), then
    // goes on with whatever is there.
    for (int i = 0; i < 4000 && (browser.isScanning() || browser.isUpdatePending()); ++i)
        pump (2);
    browser.setAlpha (1.0f);
    // The bank is chosen before the rescan, so the scan runs with "All Presets" current.
    browser.currentBank = "All Presets";
    browser.scanLocations();
    juce::Image scratch (juce::Image::ARGB, 1000, 600, true);
    // Each round paints the browser into a throwaway image, then waits up to about 2 seconds for
    // the picture being rendered. It ends when the cache holds at least one picture per preset,
    // six here, or after 40 rounds.
    for (int round = 0; round < 40; ++round)
    {
        {
            // The inner braces end the drawing context before the message loop runs again.
            juce::Graphics g (scratch);
            browser.paintEntireComponent (g, false);
        }
        for (int i = 0; i < 1000 && browser.isRenderingPreview(); ++i)
            pump (2);
        if ((int)browser.getPreviewCache().size() >= (int)std::size (names))
            break;
    }
    Sheet browserSheet (1020, 634, juce::Colour (0xff15191f));
    browserSheet.placeWithCaption (browser, "Preset rows with patch pictures (All Presets)", 10, 4);
    // save() stands left of && so this sheet is written even if the one before failed.
    saved = browserSheet.save (folder.getChildFile ("preset-previews.png")) && saved;

    // Patch pictures alone at the row size and the saved-group size, and the logo menu's pictures.
    Sheet pictures (6 * 140 + 10, 250, juce::Colour (0xff242428));
    for (int i = 0; i < 6; ++i)
    {
        // Patches 0 to 3 are drawn at 60 and patches 4 and 5 at 50, the two sizes being compared.
        const int size = i < 4 ? 60 : 50;
        const auto image = ui::drawPatchPreview (galleryPatch (i), size);
        pictures.caption ("Patch " + juce::String (i) + ", size " + juce::String (size), 10 + i * 140, 4);
        pictures.paint (10 + i * 140, 22, [&] (juce::Graphics& g) { g.drawImageAt (image, 0, 0); });
    }
    pictures.caption ("Logo menu pictures", 10, 160);
    for (int i = 0; i < 6; ++i)
    {
        auto icon = editor::makeLinkIcon (i);
        // A 32 pixel tile with a 4 pixel inset leaves a 24 pixel square for the icon. Sheet::paint
        // calls the painter before it returns, so capturing icon by reference is enough.
        pictures.paint (10 + i * 40, 182,
                        [&] (juce::Graphics& g)
                        {
                            g.setColour (juce::Colours::white);
                            g.fillRoundedRectangle (0.0f, 0.0f, 32.0f, 32.0f, 4.0f);
                            icon->drawWithin (g, {4.0f, 4.0f, 24.0f, 24.0f}, juce::RectanglePlacement::centred, 1.0f);
                        });
    }
    saved = pictures.save (folder.getChildFile ("preset-pictures.png")) && saved;
    return saved;
}
} // namespace tessivane::gallery
