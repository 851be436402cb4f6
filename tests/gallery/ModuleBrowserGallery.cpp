// The module browser in its main states (sections, search results, saved groups, the picker collapsed,
// with results and with none), the tiles in their highlight states, and every module glyph.

#include "Sheet.h"
#include "browserlibrary/SavedGroupFile.h"
#include "catalogue/ModuleCatalogue.h"
#include "model/DefaultPatches.h"
#include "ui/browser/ModuleBrowser.h"

namespace tessivane::gallery
{
namespace
{
// Draws the module browser, its picker form and the module glyphs onto three sheets and saves each
// as a PNG in the given folder. The entry point at the end runs the sheet functions in turn, and
// each returns whether its image was saved. The sidebar sheet first writes sample group files to a
// temporary folder, then runs the message loop in short slices until the browser has listed them.
// Each browser is brought into its state before it is placed on the sheet, and gives up the
// caller's look and feel before it is destroyed.
void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Rebuilds the folder from nothing on each call, so files left by an earlier run cannot turn up as
// extra rows. The folder stays on disk afterwards.
juce::File galleryGroups()
{
    const auto folder =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tessivane-gallery-groups");
    folder.deleteRecursively();
    folder.createDirectory();
    const std::pair<const char*, std::vector<Kind>> groups[] = {
        {"Bass Voice", {kinds::oscillator, kinds::multimodeFilter, kinds::vca, kinds::adsrEnvelope}},
        {"Drum Kit 808", {kinds::kick, kinds::snare, kinds::glintra}},
        {"A very long name for a group of effects that will not fit", {kinds::tapeEcho, kinds::springReverb}},
    };
    for (const auto& [name, kindsOfGroup] : groups)
    {
        Patch patch;
        float x = 0.0f;
        for (const auto kind : kindsOfGroup)
        {
            // The size is read before the push, so ids start at 1 and y alternates: the four Bass
            // Voice modules get ids 1 to 4 at x 0, 320, 640, 960 and y 0, 200, 0, 200.
            patch.modules.push_back (makeCatalogueModule ((int)patch.modules.size() + 1, kind, x,
                                                          (float)(patch.modules.size() % 2) * 200.0f));
            x += 320.0f;
        }
        // Chains neighbours, output 0 of one into input 0 of the next, so four modules get three
        // cables. Starting at 1 keeps i - 1 in range.
        for (size_t i = 1; i < patch.modules.size(); ++i)
            patch.cables.push_back ({{patch.modules[i - 1].id, 0, true}, {patch.modules[i].id, 0, false}, false});
        writeXmlViaTemporaryFile (folder.getChildFile (juce::String (name) + savedGroupExtension),
                                  *makeSavedGroupElement (patch));
    }
    // An unterminated tag is not valid XML, so the listing also meets a file that cannot be
    // parsed.
    folder.getChildFile ("Unreadable.tessivane-group").replaceWithText ("<not a group");
    return folder;
}

bool browserSheet (const juce::File& folder, juce::LookAndFeel& lookAndFeel)
{
    Sheet sheet (4 * 240 + 20, 760);
    const auto sidebar = [&lookAndFeel]
    {
        auto browser = std::make_unique<ModuleBrowser> (ModuleBrowser::Presentation::sidebar, Edition::effect);
        browser->setLookAndFeel (&lookAndFeel);
        browser->setSize (214, 700);
        return browser;
    };

    auto sections = sidebar();
    sections->setSavedGroupsFolder (galleryGroups(), nullptr);
    sheet.placeWithCaption (*sections, "Sidebar: sections", 10, 6);

    auto results = sidebar();
    results->getSearchField().setText ("filter", false);
    results->applyFilter (true);
    // The press goes straight to the tile, with no window or real pointer. If the filter leaves no
    // such tile, the sheet is still drawn, without a selection.
    if (auto* tile = results->findTile ("ladder-filter"))
        tile->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {5.0f, 5.0f},
                                           juce::ModifierKeys::leftButtonModifier, 1.0f, 0, 0, 0, 0, tile, tile,
                                           juce::Time::getCurrentTime(), {5.0f, 5.0f}, juce::Time::getCurrentTime(), 1,
                                           false));
    sheet.placeWithCaption (*results, "Sidebar: \"filter\", one selected", 250, 6);

    auto groups = sidebar();
    groups->setSavedGroupsFolder (galleryGroups(), nullptr);
    groups->showSavedGroupsView (true);
    // Waits at most 250 times 20 ms, about five seconds. The second condition covers the time
    // before the first listing has finished; after a timeout the picture is drawn with whatever is
    // there.
    for (int i = 0; i < 250 && (groups->isListing() || !groups->hasListedOnce()); ++i)
        pump (20);
    // The click goes to the second row, so at least two must exist.
    if (auto rows = groups->savedGroupRows(); rows.size() > 1)
    {
        const juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), {100.0f, 30.0f},
                                      juce::ModifierKeys::leftButtonModifier, 1.0f, 0, 0, 0, 0, rows[1], rows[1],
                                      juce::Time::getCurrentTime(), {100.0f, 30.0f}, juce::Time::getCurrentTime(), 1,
                                      false);
        rows[1]->mouseDown (click);
        rows[1]->mouseUp (click);
        groups->setStatusText ("Inserted Bass Voice.");
    }
    sheet.placeWithCaption (*groups, "Sidebar: saved groups", 490, 6);

    auto empty = sidebar();
    const auto none =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tessivane-gallery-none");
    // The folder is removed and not created again, so the browser is pointed at a path that does
    // not exist.
    none.deleteRecursively();
    empty->setSavedGroupsFolder (none, nullptr);
    empty->showSavedGroupsView (true);
    for (int i = 0; i < 250 && (empty->isListing() || !empty->hasListedOnce()); ++i)
        pump (20);
    sheet.placeWithCaption (*empty, "Sidebar: no saved groups", 730, 6);
    // The browsers are local but the look and feel belongs to the caller, so they let go of it
    // once they have been drawn.
    for (auto* browser : {sections.get(), results.get(), groups.get(), empty.get()})
        browser->setLookAndFeel (nullptr);
    return sheet.save (folder.getChildFile ("module-browser.png"));
}

bool pickerSheet (const juce::File& folder, juce::LookAndFeel& lookAndFeel)
{
    Sheet sheet (2 * 620 + 30, 800);
    const auto picker = [&lookAndFeel] (const juce::String& text)
    {
        auto browser = std::make_unique<ModuleBrowser> (ModuleBrowser::Presentation::picker, Edition::effect);
        browser->setLookAndFeel (&lookAndFeel);
        browser->setMaximumHeight (520);
        browser->setSize (600, 520);
        browser->getSearchField().setText (text, false);
        browser->applyFilter (true);
        return browser;
    };
    auto collapsed = picker ({});
    sheet.placeWithCaption (*collapsed, "Picker: nothing typed", 10, 6);
    auto results = picker ("reverb");
    sheet.placeWithCaption (*results, "Picker: \"reverb\"", 640, 6);
    auto many = picker ("osc");
    // This row starts at 90 and the one on the right at 300, both less than the 520 height given
    // to each picker. The layout therefore relies on the upper pickers shrinking to their
    // contents.
    sheet.placeWithCaption (*many, "Picker: \"osc\"", 10, 90);
    auto none = picker ("zzqx");
    sheet.placeWithCaption (*none, "Picker: no result", 640, 300);
    for (auto* browser : {collapsed.get(), results.get(), many.get(), none.get()})
        browser->setLookAndFeel (nullptr);
    return sheet.save (folder.getChildFile ("module-picker.png"));
}

bool glyphSheet (const juce::File& folder, juce::LookAndFeel& lookAndFeel)
{
    const auto& catalogue = moduleCatalogue();
    const int columns = 8, cell = 118;
    // Rounds up so that a part-filled last row gets its space: 17 modules give (17 + 7) / 8 = 3
    // rows, 16 give 2.
    const int rows = ((int)catalogue.size() + columns - 1) / columns;
    Sheet sheet (columns * cell + 20, rows * 70 + 20);
    juce::ignoreUnused (lookAndFeel);
    for (size_t i = 0; i < catalogue.size(); ++i)
    {
        const auto& definition = catalogue[i];
        // Fills row by row: index 9 is column 1 of row 1, at x 128 and y 80.
        const int x = 10 + (int)(i % columns) * cell, y = 10 + (int)(i / columns) * 70;
        sheet.paint (x, y,
                     [&definition] (juce::Graphics& g)
                     {
                         const juce::Colour colour (definition.colour);
                         // The cast selects the 0 to 255 overload of withAlpha; the other takes a
                         // float from 0 to 1. 0x17 is about 9 percent opacity, and the outline's
                         // 0x38 about 22.
                         g.setColour (colour.withAlpha ((juce::uint8)0x17));
                         g.fillRoundedRectangle (0.0f, 0.0f, 36.0f, 36.0f, 4.0f);
                         g.setColour (colour.withAlpha ((juce::uint8)0x38));
                         g.drawRoundedRectangle (0.0f, 0.0f, 36.0f, 36.0f, 4.0f, 1.0f);
                         g.setColour (colour);
                         ModuleBrowser::drawGlyph (g, definition.kind, definition.colour, {0.0f, 0.0f});
                     });
        sheet.g.setColour (ui::colours::textSecondary);
        sheet.g.setFont (juce::Font (velmor::VelmorLookAndFeel::regularTypeface()).withHeight (10.0f));
        // The label ends 64 below the tile's top, inside the 70 row step, and is 112 wide, which
        // leaves 6 before the next label.
        sheet.g.drawFittedText (juce::String (definition.kind) + " " + definition.id, x - 4, y + 40, cell - 6, 24,
                                juce::Justification::topLeft, 2);
    }
    return sheet.save (folder.getChildFile ("module-glyphs.png"));
}
} // namespace

bool moduleBrowserSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    // Stops at the first sheet that fails, so later images are then not written.
    return browserSheet (folder, lookAndFeel) && pickerSheet (folder, lookAndFeel) && glyphSheet (folder, lookAndFeel);
}
} // namespace tessivane::gallery
