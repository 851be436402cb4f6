// Pictures of the wavetable browser: a factory table under "All", a user bank of library files with the
// module's own table, the compact stacked layout, the bank dialog of an import, an empty bank with
// the inline bank name open, and the preview and glyph on their own.

#include "Sheet.h"

#include "catalogue/Kinds.h"
#include "model/Module.h"
#include "ui/wavetables/WavetableBrowser.h"
#include "ui/wavetables/WavetableBrowserLook.h"
#include "ui/wavetables/WavetableBrowserParts.h"
#include "wavetables/FactoryWavetables.h"
#include "wavetables/WavetableExport.h"
#include "wavetables/WavetableLibraryFiles.h"

#include <cmath>

namespace tessivane::gallery
{
namespace
{
// Makes a table that fades from one sine to another two harmonics higher. With 16 frames and
// firstHarmonic 1, frame 0 is harmonic 1 alone and frame 15 harmonic 3 alone. The two weights add
// up to 1, so no sample goes beyond 0.7.
WavetablePtr morphingTable (const juce::String& name, int frames, int firstHarmonic)
{
    std::vector<float> samples ((size_t)(frames * Wavetable::frameLength));
    for (int f = 0; f < frames; ++f)
        for (int n = 0; n < Wavetable::frameLength; ++n)
        {
            // One frame is exactly one cycle and n stops short of frameLength, so whole harmonics
            // join up from the end of a frame to its start.
            const auto phase = 6.283185307179586 * n / Wavetable::frameLength;
            // Runs from 0 in the first frame to 1 in the last. The max keeps a table of one frame
            // from dividing by zero: its mix is 0, the plain first sine.
            const auto mix = (double)f / std::max (1, frames - 1);
            samples[(size_t)(f * Wavetable::frameLength + n)] =
                (float)(0.7 * ((1.0 - mix) * std::sin (firstHarmonic * phase) +
                               mix * std::sin ((firstHarmonic + 2) * phase)));
        }
    return makeWavetable (name, std::move (samples));
}

// The position goes into parameter 0. Without an imported table the pointer stays empty and only
// the built-in bank is set.
Module moduleWith (float position, WavetableBank bank, WavetablePtr imported = {})
{
    Module module;
    module.kind = kinds::wavetableOscillator;
    module.parameters[0] = position;
    module.builtInWavetable = bank;
    module.importedWavetable = std::move (imported);
    return module;
}

// Finds a child by id anywhere below a component.
juce::Component* findById (juce::Component& root, const juce::String& id)
{
    // Tests each child before going below it and returns the first match; the root itself is not
    // tested. The callers cast the result dynamically, which turns both a null and a wrong type
    // into null, so a step whose control isn't found is left out.
    for (auto* child : root.getChildren())
    {
        if (child->getComponentID() == id)
            return child;
        if (auto* found = findById (*child, id))
            return found;
    }
    return nullptr;
}

// A browser over a plain parent of the given size, painted once the caller has set it up.
struct Scene
{
    Scene (int width, int height, const juce::File& library)
        : browser (1, 1, library)
    {
        // Both boxes are replaced by a function that shows nothing and never calls its callback,
        // so a question counts as unanswered and the run can't stop at a dialog.
        browser.showOkCancelBox = [] (juce::Component&, const juce::String&, const juce::String&,
                                      std::function<void()>) {};
        browser.showWarningBox = browser.showOkCancelBox;
        parent.setSize (width, height);
        parent.addAndMakeVisible (browser);
    }
    // Takes the browser off its parent while both are still whole.
    ~Scene() { parent.removeChildComponent (&browser); }

    // Declared before the browser, so the parent is destroyed after it.
    juce::Component parent;
    ui::WavetableBrowser browser;
};
} // namespace

// Fills a temporary library with small tables, then draws three sheets from it, each in its own
// block. Every scene is set up fully before it is painted, and is gone before the library is
// deleted. Returns true only if all three sheets were saved.
bool wavetableSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    const auto library =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tessivane-gallery-wavetables");
    // The folder has a fixed name, so files from an earlier run could still be in it and would
    // shift the rows chosen below.
    library.deleteRecursively();
    const auto pads = library.getChildFile ("Pads");
    pads.createDirectory();
    // Left without files on purpose: the last sheet shows it as the empty bank.
    library.getChildFile ("Bank 2").createDirectory();
    for (const auto& [name, harmonic] :
         {std::pair<const char*, int>{"Glass Pad", 1}, {"Warm Strings", 2}, {"Airy Choir", 3}})
    {
        const auto table = morphingTable (name, 16, harmonic);
        writeWavetableWav (wavetableLibraryFile (pads, *table), *table);
    }
    // Written at the top of the library, outside both bank folders.
    const auto rootTable = morphingTable ("Lead", 8, 4);
    writeWavetableWav (wavetableLibraryFile (library, *rootTable), *rootTable);

    bool written = true;
    {
        Sheet sheet (2 * 1200 + 30, 800 + 40);
        Scene factory (1200, 800, library);
        // Set on the parent, from which the browser inherits it.
        factory.parent.setLookAndFeel (&lookAndFeel);
        factory.browser.showModuleWavetable (moduleWith (0.35f, WavetableBank::harmonics));
        sheet.caption ("factory table under All, position 35 %", 10, 4);
        sheet.place (factory.parent, 10, 20);

        Scene bank (1200, 800, library);
        bank.parent.setLookAndFeel (&lookAndFeel);
        const auto own = morphingTable ("Patch Table", 4, 5);
        // This module carries a table of its own beside its built-in bank.
        bank.browser.showModuleWavetable (moduleWith (0.8f, WavetableBank::basic, own));
        // The library's two folders are rows 5 and 6, in name order. An entry added above them, or
        // a folder that sorts earlier, moves both numbers.
        if (auto* banks = dynamic_cast<juce::ListBox*> (findById (bank.browser, "wavetableBankList")))
            banks->selectRow (6); // Pads
        // Done after the bank is chosen, because the bank decides what this list holds; row 1 is
        // its second entry.
        if (auto* list = dynamic_cast<juce::ListBox*> (findById (bank.browser, "wavetableBrowserList")))
            list->selectRow (1);
        sheet.caption ("user bank \"Pads\", a library row chosen", 1220, 4);
        sheet.place (bank.parent, 1220, 20);
        written = sheet.save (folder.getChildFile ("wavetable-browser.png")) && written;
        // The look and feel belongs to the caller and is detached before the scenes are destroyed.
        factory.parent.setLookAndFeel (nullptr);
        bank.parent.setLookAndFeel (nullptr);
    }
    {
        Sheet sheet (600 + 1200 + 30, 800 + 40);
        // Half the width of the other scenes, narrow enough for the stacked layout.
        Scene compact (600, 700, library);
        compact.parent.setLookAndFeel (&lookAndFeel);
        compact.browser.showModuleWavetable (moduleWith (0.6f, WavetableBank::vowelOrbit));
        sheet.caption ("compact, stacked (600 x 700)", 10, 4);
        sheet.place (compact.parent, 10, 20);

        Scene dialog (1200, 800, library);
        dialog.parent.setLookAndFeel (&lookAndFeel);
        dialog.browser.showModuleWavetable (moduleWith (0.0f, WavetableBank::pulse));
        // The callback ignores the file it is given, so nothing is imported.
        dialog.browser.showBankDialog ("Lead.wav", [] (const juce::File&) {});
        // The box can be found only once the dialog is open. The synchronous notification lets the
        // dialog react to the new-bank choice before it is painted.
        if (auto* box = dynamic_cast<juce::ComboBox*> (findById (dialog.browser, "wavetableDestinationBank")))
            box->setSelectedId (ui::WavetableBrowser::BankDialog::newBankId, juce::sendNotificationSync);
        sheet.caption ("import bank dialog, New Bank...", 630, 4);
        sheet.place (dialog.parent, 630, 20);
        written = sheet.save (folder.getChildFile ("wavetable-browser-compact-dialog.png")) && written;
        compact.parent.setLookAndFeel (nullptr);
        dialog.parent.setLookAndFeel (nullptr);
    }
    {
        Sheet sheet (1200 + 20, 800 + 300);
        Scene empty (1200, 800, library);
        empty.parent.setLookAndFeel (&lookAndFeel);
        empty.browser.showModuleWavetable (moduleWith (0.0f, WavetableBank::sync));
        if (auto* banks = dynamic_cast<juce::ListBox*> (findById (empty.browser, "wavetableBankList")))
            banks->selectRow (5); // Bank 2, empty
        // Calling the handler directly runs it at once, where triggerClick would wait for the
        // message loop. The name field looked up next depends on it.
        if (auto* add = dynamic_cast<juce::Button*> (findById (empty.browser, "wavetableAddBank")))
            add->onClick();
        // The text is set without notification and never confirmed, so the name stays as if half
        // typed.
        if (auto* name = dynamic_cast<juce::TextEditor*> (findById (empty.browser, "wavetableInlineBankName")))
            name->setText ("Drones", false);
        sheet.caption ("empty bank, new bank name being typed", 10, 4);
        sheet.place (empty.parent, 10, 20);

        // One cache serves all four previews, which come from two different tables.
        ui::WavetablePreviewCache cache;
        const auto accent = ui::wavetableBrowserAccent();
        const auto frames20 = morphingTable ("Twenty", 20, 1);
        int x = 10;
        // Draws the start, middle and end of the same table in columns 320 apart; x is left at 970
        // for the last picture.
        for (const auto position : {0.0f, 0.5f, 1.0f})
        {
            sheet.caption ("20 frames at " + juce::String (position, 1), x, 830);
            sheet.paint (x, 846,
                         [&] (juce::Graphics& g)
                         {
                             g.setColour (juce::Colour (0xff131820));
                             g.fillRect (0, 0, 300, 180);
                             ui::drawWavetablePreview (cache, g, frames20, accent, {8, 8, 284, 164}, position);
                         });
            x += 320;
        }
        sheet.caption ("one frame (flat) and the glyph", x, 830);
        sheet.paint (
            x, 846,
            [&] (juce::Graphics& g)
            {
                g.setColour (juce::Colour (0xff131820));
                g.fillRect (0, 0, 200, 180);
                // A table of a single frame has nothing to morph through. Its preview ends at 108,
                // above the glyph that starts at 120.
                ui::drawWavetablePreview (cache, g, morphingTable ("One", 1, 3), accent, {8, 8, 184, 100}, 0.0f);
                ui::drawWavetableGlyph (g, accent, {80, 120, 48, 48});
            });
        written = sheet.save (folder.getChildFile ("wavetable-browser-empty-preview.png")) && written;
        empty.parent.setLookAndFeel (nullptr);
    }
    // Runs after the last block has closed, when no browser is left that uses the folder.
    library.deleteRecursively();
    return written;
}
} // namespace tessivane::gallery
