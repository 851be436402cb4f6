// Canvas commands seen from their edges: where a typed value's box lies for every cell height, the
// tooltip's exact outline, when the radar has no room, built-in tables chosen again in the browser,
// and imports into the library through the bank dialog.

#include "CanvasCommandFixture.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "support/NullCanvasHosts.h"
#include "support/PatchCanvasProbe.h"
#include "support/TestEnvironment.h"
#include "ui/canvas/CanvasOverlays.h"
#include "ui/canvas/PatchRadar.h"
#include "wavetables/library/WavetableLibrary.h"
#include "wavetables/ui/WavetableBrowserFixture.h"

namespace tessivane::test::commands_audit
{
namespace
{
using Dialog = ui::WavetableBrowser::BankDialog;

TEST (TypedValueBox, SitsCentredUnderTheCellAndEightyEightDownInCellsOf100To108)
{
    struct Case
    {
        float height, top;
    };
    // A cell at (30, 40), 60 wide: the box is 76 x 20 from x 30 + 30 - 38 = 22.
    for (const auto& c : {Case{99.0f, 40.0f + 79.0f}, Case{100.0f, 40.0f + 88.0f}, Case{104.0f, 40.0f + 88.0f},
                          Case{108.0f, 40.0f + 88.0f}, Case{108.5f, 40.0f + 88.5f}, Case{60.0f, 40.0f + 40.0f}})
    {
        SCOPED_TRACE (c.height);
        EXPECT_EQ (typedValueBox ({30.0f, 40.0f, 60.0f, c.height}),
                   juce::Rectangle<float> (22.0f, c.top, 76.0f, 20.0f));
    }
}

TEST (SocketTooltipLook, TheOutlineIsThePaletteGreyBrightenedByThirteenPercent)
{
    // The outline stroke at y 2.5, one pixel wide, covers pixel row 2 wholly.
    juce::Image image (juce::Image::ARGB, 160, 44, true);
    {
        juce::Graphics g (image);
        drawSocketTooltip (g, "Main\nAudio output", 160, 44);
    }
    const auto outline = image.getPixelAt (80, 2);
    EXPECT_EQ (outline.getAlpha(), 0xff);
    EXPECT_NEAR (outline.getRed(), 0x4b, 2);
    EXPECT_NEAR (outline.getGreen(), 0x55, 2);
    EXPECT_NEAR (outline.getBlue(), 0x5f, 2);
    EXPECT_EQ (juce::Colour (0xff343f4b).brighter (0.13f), juce::Colour (0xff4b555f)) << "the palette rule";
}

// An editor painted through its drawing shows only inside its visible region, and nothing with none.
TEST (InlineEditorDrawing, PaintsOnlyInsideTheVisibleRegion)
{
    struct Filled final : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::red); }
    };
    juce::Component parent;
    parent.setSize (100, 100);
    Filled editor;
    parent.addAndMakeVisible (editor);
    editor.setBounds (10, 10, 80, 80);
    juce::RectangleList<int> region;
    editor.setCachedComponentImage (new RackEditorDrawing (editor, region));

    const auto painted = [&parent]
    {
        juce::Image image (juce::Image::ARGB, 100, 100, true);
        juce::Graphics g (image);
        parent.paintEntireComponent (g, false);
        return image;
    };
    const auto redPixels = [] (const juce::Image& image)
    {
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += image.getPixelAt (x, y).getRed() > 0x80 ? 1 : 0;
        return count;
    };
    EXPECT_EQ (redPixels (painted()), 0) << "an empty region paints nothing";

    region.add ({0, 0, 8, 8}); // one corner square, in the editor's own coordinates
    region.add ({72, 72, 8, 8});
    const auto image = painted();
    EXPECT_EQ (redPixels (image), 128);
    EXPECT_GT (image.getPixelAt (12, 12).getRed(), 0x80);
    EXPECT_GT (image.getPixelAt (87, 87).getRed(), 0x80);
    EXPECT_EQ (image.getPixelAt (50, 50).getAlpha(), 0);
    editor.setCachedComponentImage (nullptr);
}

//==============================================================================
// The radar's room

class RadarRoom : public CanvasCommands
{
protected:
    void SetUp() override
    {
        // A module half out of the view on the left: the radar wants to show.
        install (patchOf ({moduleAt (1, kinds::vca, 100, 100)}), {-150.0f, 0.0f, 1.0f});
    }
};

TEST_F (RadarRoom, ItNeedsFiftyThreePixelsBelowItsTopMarginAndSixtyFiveAcross)
{
    struct Case
    {
        int width, height;
        bool shown;
    };
    for (const auto& c : {Case{1000, 64, false}, Case{1000, 65, true}, Case{64, 700, false}, Case{65, 700, true}})
    {
        canvas->setSize (c.width, c.height);
        EXPECT_EQ (PatchCanvasProbe (*canvas).patchRadar().isVisible(), c.shown) << c.width << " x " << c.height;
    }

    // Under the toolbox the top margin is the band's height + 12, and the room is counted below it.
    canvas->setToolboxBand (46, 1000);
    for (const auto& c : {Case{1000, 110, false}, Case{1000, 111, true}})
    {
        canvas->setSize (c.width, c.height);
        EXPECT_EQ (PatchCanvasProbe (*canvas).patchRadar().isVisible(), c.shown) << c.width << " x " << c.height;
        EXPECT_EQ (PatchCanvasProbe (*canvas).patchRadar().getY(), 46) << "the panel 12 px below the band";
    }
}

//==============================================================================
// The wavetable browser and the library, through the canvas

juce::File writeTable (const juce::File& file, const Wavetable& table)
{
    EXPECT_EQ (writeWavetableWav (file, table), juce::String());
    return file;
}

class CanvasWavetables : public CanvasCommands
{
protected:
    CanvasWavetables()
    {
        // A canvas over a library of its own, with two user banks.
        canvas = std::make_unique<PatchCanvas> (document, *preview, root, test::canvasHosts());
        PatchCanvasProbe (*canvas).setClock ([this] { return clockMs; });
        canvas->setSize (1200, 800);
        dialogs.onMessageBox = [this] (const juce::String& title, const juce::String& message)
        { boxes.add (title + ": " + message); };
        for (const auto* bank : {"Bass", "Keys"})
            root.getChildFile (bank).createDirectory();
        install (patchOf ({moduleAt (1, kinds::wavetableOscillator, 100, 100)}));
    }

    ui::WavetableBrowser* browser() { return canvas->wavetableBrowsers().currentBrowser(); }

    // Drops a file on the module's browser and answers its bank dialog with the destination id.
    void importInto (const juce::File& file, int destinationId, const juce::String& newBankName = {})
    {
        canvas->changeListenerCallback (nullptr);
        canvas->requestWavetableImport (1, juce::URL (file), 0);
        ASSERT_NE (browser(), nullptr);
        browser()->showWarningBox = [this] (juce::Component&, const juce::String& title, const juce::String& message,
                                            std::function<void()>) { boxes.add (title + ": " + message); };
        auto* dialog = browser()->bankDialogIfOpen();
        ASSERT_NE (dialog, nullptr);
        childWithId<juce::ComboBox> (*browser(), "wavetableDestinationBank")
            .setSelectedId (destinationId, juce::sendNotificationSync);
        if (newBankName.isNotEmpty())
            childWithId<juce::TextEditor> (*browser(), "wavetableNewBankName").setText (newBankName, true);
        dialog->updateConfirmButton();
        dialog->confirm();
    }

    ScopedUserFolders data{"canvas-wavetables-data"};
    ScopedConfigFolder config{"canvas-wavetables-config"};
    juce::File root = makeTemporaryFolder ("canvas-wavetables-root");
    juce::File outside = makeTemporaryFolder ("canvas-wavetables-outside");
    juce::StringArray boxes;
};

TEST_F (CanvasWavetables, ChoosingTheTableTheModuleAlreadyPlaysMakesNoEdit)
{
    canvas->showWavetableBrowser (1);
    ASSERT_NE (browser(), nullptr);
    const auto current = liveModule (1).builtInWavetable;
    browser()->onFactoryChosen (current);
    EXPECT_EQ (document.undoDepth(), 0);

    // An imported table chosen again is no edit either; a built-in one then drops it.
    const auto table = sineTable ("Glass", 2);
    ASSERT_TRUE (document.setImportedWavetable (1, table, liveModule (1).instanceToken, false));
    const auto depth = document.undoDepth();
    browser()->onEmbeddedChosen (table);
    EXPECT_EQ (document.undoDepth(), depth);
    browser()->onFactoryChosen (current);
    EXPECT_EQ (document.undoDepth(), depth + 1);
    EXPECT_EQ (liveModule (1).importedWavetable, nullptr);
    EXPECT_EQ (liveModule (1).builtInWavetable, current);
}

TEST_F (CanvasWavetables, TheDestinationBoxOffersANewBankThenImportedThenTheUserBanks)
{
    const auto file = writeTable (outside.getChildFile ("Lead.wav"), *sineTable ("Lead", 2));
    canvas->requestWavetableImport (1, juce::URL (file), 0);
    ASSERT_NE (browser(), nullptr);
    ASSERT_NE (browser()->bankDialogIfOpen(), nullptr);
    auto* menu = childWithId<juce::ComboBox> (*browser(), "wavetableDestinationBank").getRootMenu();
    juce::StringArray rows;
    for (juce::PopupMenu::MenuItemIterator it (*menu); it.next();)
    {
        const auto& item = it.getItem();
        rows.add (item.isSeparator ? juce::String ("|") : item.text + " " + juce::String (item.itemID));
    }
    EXPECT_EQ (rows, juce::StringArray ({"New Bank... 1", "|", "Imported 6", "Bass 7", "Keys 8"}));
}

TEST_F (CanvasWavetables, ANewBankMayNotTakeTheNameOfAListedBankInAnyCase)
{
    const auto file = writeTable (outside.getChildFile ("Lead.wav"), *sineTable ("Lead", 2));
    for (const auto* name : {"all", "VOWELS", "imported", "bass"})
    {
        boxes.clear();
        importInto (file, Dialog::newBankId, name);
        EXPECT_EQ (boxes, juce::StringArray ("Wavetable Bank: A bank with this name already exists.")) << name;
        ASSERT_NE (browser()->bankDialogIfOpen(), nullptr) << "the dialog stays open";
        EXPECT_TRUE (browser()->bankDialogIfOpen()->isVisible());
        browser()->bankDialogIfOpen()->cancel();
    }
    EXPECT_EQ (liveModule (1).importedWavetable, nullptr);
}

TEST_F (CanvasWavetables, AFileWithoutAUsableNameIsImportedAsImportedWavetable)
{
    const auto file = writeTable (outside.getChildFile (".wav"), *sineTable ("ignored", 2));
    importInto (file, Dialog::firstBankId);
    ASSERT_NE (liveModule (1).importedWavetable, nullptr);
    EXPECT_EQ (liveModule (1).importedWavetable->name, "Imported Wavetable");
    EXPECT_EQ (messages[messages.size() - 1], "Imported Imported Wavetable");
    EXPECT_TRUE (wavetableLibraryFile (root, *liveModule (1).importedWavetable).existsAsFile())
        << "Imported is the library folder itself";
}

TEST_F (CanvasWavetables, ImportingTheSameTableIntoTheSameBankWritesNothingAndStillAssignsIt)
{
    const auto file = writeTable (outside.getChildFile ("Pad.wav"), *sineTable ("Pad", 3));
    importInto (file, Dialog::firstBankId + 1); // Bass
    const auto first = liveModule (1).importedWavetable;
    ASSERT_NE (first, nullptr);
    const auto stored = wavetableLibraryFile (root.getChildFile ("Bass"), *first);
    ASSERT_TRUE (stored.existsAsFile());
    // Mark the stored copy: a second write would replace it.
    const auto marked = juce::Time (2001, 0, 1, 0, 0);
    ASSERT_TRUE (stored.setLastModificationTime (marked));

    // The module moves on to a built-in table, then takes the same file again.
    document.selectWavetable (1, WavetableBank::choir);
    canvas->changeListenerCallback (nullptr);
    importInto (file, Dialog::firstBankId + 1);
    ASSERT_NE (liveModule (1).importedWavetable, nullptr);
    EXPECT_EQ (liveModule (1).importedWavetable->name, "Pad");
    EXPECT_EQ (stored.getLastModificationTime(), marked) << "nothing written";
    EXPECT_EQ (root.getChildFile ("Bass").getNumberOfChildFiles (juce::File::findFiles), 1);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    const auto* shown = browser()->libraryState().entryOf (browser()->currentListItem());
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (shown->file, stored) << "the browser shows the file that was there";
    EXPECT_TRUE (boxes.isEmpty());

    // Into another bank it is written a second time.
    importInto (file, Dialog::firstBankId + 2); // Keys
    EXPECT_TRUE (wavetableLibraryFile (root.getChildFile ("Keys"), *liveModule (1).importedWavetable).existsAsFile());
}
} // namespace
} // namespace tessivane::test::commands_audit
