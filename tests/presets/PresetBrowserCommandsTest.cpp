// The preset browser's commands on files and folders: deleting a preset, moving it to another bank or
// category, removing banks and categories, and storing a bank's photo.
#include "PresetBrowserFixture.h"
#include "presetlibrary/HostilePictures.h"

#include "presetlibrary/PresetFiles.h"
#include "support/PresetBrowserProbe.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace preset_browser_commands_test
{
using namespace tessivane;

namespace
{
// Replaces the browser's dialogs and menus with recordings, so a test can look at a question or
// menu first and answer it later. No modal loop runs, and what a command does after the answer
// happens inside ok() or menuChoice().
class PresetCommands : public test::PresetBrowserTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, so the hooks below are the last ones assigned and
        // nothing in its setup can replace them.
        PresetBrowserTest::SetUp();
        browser.askOkCancel = [this] (const juce::String& title, const juce::String& text, std::function<void()> onOk)
        {
            // Title and text are joined with ": ", the form that the expected strings in the tests
            // use.
            questions.add (title + ": " + text);
            // The action is parked rather than run, so nothing is deleted until ok() calls it. A
            // further question replaces the parked action, while its text is added to the list.
            pendingOk = std::move (onOk);
        };
        browser.showMenu = [this] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                                   std::function<void (int)> chosen)
        {
            // The menu is copied because the reference need not outlive this call, and menuId()
            // searches the copy later.
            shownMenu = menu;
            menuOptions = options;
            menuChoice = std::move (chosen);
        };
    }

    // Answers OK to the open question.
    void ok()
    {
        // A failed ASSERT returns from this helper, not from the calling test, which carries on
        // with its next line.
        ASSERT_NE (pendingOk, nullptr);
        // The slot is emptied before the action runs, because the action may ask a second question
        // and so fill pendingOk again. Clearing it afterwards would throw that second action away.
        auto answer = std::exchange (pendingOk, nullptr);
        answer();
    }

    // The menu's items as "text=id" (a submenu's items as "bank/text=id").
    static juce::StringArray describe (const juce::PopupMenu& menu, const juce::String& prefix = {})
    {
        juce::StringArray lines;
        // Walks one level of the menu and calls itself for submenus. Items with id 0, such as
        // separators and headers, are left out. A nested call gets just the parent's text as
        // prefix, so "Bass" with the item "Soft" gives "Bass/Soft=" and the id.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            if (item.subMenu != nullptr)
                lines.addArray (describe (*item.subMenu, item.text + "/"));
            else if (item.itemID != 0)
                lines.add (prefix + item.text + "=" + juce::String (item.itemID));
        }
        return lines;
    }

    // The id of the shown menu's item with that description's text ("Bank/Category"), or 0.
    int menuId (const juce::String& text) const
    {
        // Splitting at the last "=" keeps a name that itself contains "=" whole: "Bass/Soft=2003"
        // gives the text "Bass/Soft" and the id 2003.
        for (const auto& line : describe (shownMenu))
            if (line.upToLastOccurrenceOf ("=", false, false) == text)
                return line.fromLastOccurrenceOf ("=", false, false).getIntValue();
        // 0 is also the result of a dismissed menu, so passing an unfound id to menuChoice would
        // look like a dismissal. Check the id first where that matters.
        return 0;
    }

    // Toggles, so a second call for the same file would take the mark away again. The file must be
    // among the presets currently listed; otherwise nothing happens and no failure is reported,
    // which is why the tests call showBank first.
    void makeFavourite (const juce::File& file)
    {
        const auto& items = browser.getPresetItems();
        for (int i = 0; i < items.size(); ++i)
            if (items.getReference (i).file == file)
                browser.toggleFavourite (i);
    }

    // rowOf gives a negative row for a name that is not listed, so the preset's bank has to be
    // shown before this is called.
    void select (const juce::String& name) { probe (browser).presetList()->selectRow (browser.rowOf (name)); }

    juce::StringArray questions;
    // Null while no question is open. Setting it to null by hand stands for Cancel.
    std::function<void()> pendingOk;
    juce::PopupMenu shownMenu;
    juce::PopupMenu::Options menuOptions;
    // Stays set after a call, so one menu can be answered several times. Still null means that no
    // menu was shown.
    std::function<void (int)> menuChoice;
};

// Writes a blank orange picture in the given format, whatever the file's extension says, which
// lets a test put JPEG data under a PNG name.
juce::File writePicture (const juce::File& file, int width, int height, juce::ImageFileFormat& format)
{
    juce::Image image (juce::Image::RGB, width, height, true);
    image.clear (image.getBounds(), juce::Colours::orange);
    file.getParentDirectory().createDirectory();
    // juce::FileOutputStream continues at the end of an existing file, so without the deletion a
    // second picture of the same name would land behind the first one's bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);
    format.writeImageToStream (image, out);
    return file;
}
} // namespace

TEST_F (PresetCommands, DeletingAPresetAsksAndForgetsItEverywhere)
{
    showBank ("B");
    // There is neither a selected row nor a current preset yet, so the command warns. The exact
    // check of questions further down also proves that it asked nothing here.
    probe (browser).deleteSelectedPreset();
    EXPECT_EQ (browser.warnings, juce::StringArray ("Preset Browser: Select a preset first"));

    const auto lead = preset ("B/Lead");
    preset ("B/Other");
    // The bank is shown again so that the two new files are listed before makeFavourite looks for
    // one of them.
    showBank ("B");
    makeFavourite (lead);
    browser.setCurrentPreset (lead.getFullPathName());
    probe (browser).presetList()->deselectAllRows();

    // With no row selected the current preset is the one meant.
    probe (browser).deleteSelectedPreset();
    EXPECT_EQ (questions, juce::StringArray ("Delete Preset: Delete preset \"Lead\"?"));
    ok();
    EXPECT_FALSE (lead.exists());
    EXPECT_TRUE (browser.getCurrentPresetPath().isEmpty());
    EXPECT_TRUE (presets::readFavouritesFile (browser.getFavouritesFile()).isEmpty());
    // The list is refreshed by a scan, so the row can be checked once that has finished.
    ASSERT_TRUE (browser.waitForScan());
    EXPECT_LT (browser.rowOf ("Lead"), 0);

    // Removed by another program while the question was open.
    browser.warnings.clear();
    select ("Other");
    // The question is asked while the file still exists. The warning after ok() shows that the
    // file is checked again when the answer arrives.
    probe (browser).deleteSelectedPreset();
    root.getChildFile ("B/Other.ovp").deleteFile();
    ok();
    EXPECT_EQ (browser.warnings, juce::StringArray ("Preset Browser: Preset file does not exist"));
}

TEST_F (PresetCommands, FactoryPresetsAreNeitherDeletedNorMoved)
{
    const auto lead = preset ("B/Lead");
    // Turns the first root into a read-only one before the bank is shown; the file itself stays an
    // ordinary, deletable file on disk.
    browser.places.roots.getReference (0).editable = false;
    showBank ("B");
    select ("Lead");
    probe (browser).deleteSelectedPreset();
    probe (browser).showAssignCategoryMenu();
    // Warnings pile up in call order, so the first belongs to the delete command and the second to
    // the move command.
    EXPECT_EQ (browser.warnings, juce::StringArray ({"Preset Browser: Factory presets cannot be deleted",
                                                     "Preset Browser: Factory presets cannot be moved"}));
    EXPECT_TRUE (questions.isEmpty());
    // Null here means that the move command stopped before it showed a menu.
    EXPECT_EQ (menuChoice, nullptr);
    EXPECT_TRUE (lead.existsAsFile());
}

TEST_F (PresetCommands, TheMoveMenuListsEditableBanksAndTheirCategories)
{
    preset ("Bass/Sub 10/Low");
    preset ("Bass/sub 9/Deeper");
    // A folder without presets must still be offered as a target.
    root.getChildFile ("Bass/Empty").createDirectory();
    preset ("Keys/Rhodes");
    showBank ("Keys");
    select ("Rhodes");
    probe (browser).showAssignCategoryMenu();
    ASSERT_NE (menuChoice, nullptr);
    // Ids count up from 2000 through all banks in display order: Bass takes 2000 to 2003 with "No
    // Category" first, so Keys gets 2004. Keys has no categories and is a plain item instead of a
    // submenu. "sub 9" comes before "Sub 10" because case is ignored and digits compare as
    // numbers; a plain text sort would swap them.
    EXPECT_EQ (describe (shownMenu).joinIntoString (","),
               "Bass/No Category=2000,Bass/Empty=2001,Bass/sub 9=2002,Bass/Sub 10=2003,Keys=2004");
    EXPECT_EQ (menuOptions.getMinimumWidth(), 150);
    EXPECT_EQ (menuOptions.getStandardItemHeight(), 24);
    EXPECT_EQ (menuOptions.getTargetComponent(), &probe (browser).assignCategoryButton());

    // Choosing the preset's own place changes nothing and reports nothing; a dismissed menu neither.
    menuChoice (2004);
    menuChoice (0);
    EXPECT_TRUE (root.getChildFile ("Keys/Rhodes.ovp").existsAsFile());
    EXPECT_TRUE (browser.warnings.isEmpty());
}

TEST_F (PresetCommands, MovingTakesTheCurrentPresetAndTheFavouriteAlong)
{
    const auto rhodes = preset ("Keys/Rhodes");
    // Has the same file name as the preset to be moved, which causes the clash below.
    preset ("Bass/Deep/Rhodes");
    root.getChildFile ("Bass/Soft").createDirectory();
    showBank ("Keys");
    makeFavourite (rhodes);
    browser.setCurrentPreset (rhodes.getFullPathName());
    select ("Rhodes");
    probe (browser).showAssignCategoryMenu();
    // The id is read while the folder still exists and stays valid for this menu after the folder
    // is gone.
    const int softId = menuId ("Bass/Soft");
    // An id of 0 would count as a dismissed menu, and the move checks below would then fail for a
    // misleading reason.
    ASSERT_GE (softId, 2000);

    // A name clash leaves both files.
    menuChoice (menuId ("Bass/Deep"));
    EXPECT_EQ (browser.warnings, juce::StringArray ("Preset Browser: A preset with this name already exists"));
    EXPECT_TRUE (rhodes.existsAsFile());

    // A category folder removed since the menu was built is made again.
    root.getChildFile ("Bass/Soft").deleteRecursively();
    menuChoice (softId);
    const auto moved = root.getChildFile ("Bass/Soft/Rhodes.ovp");
    EXPECT_TRUE (moved.existsAsFile());
    EXPECT_FALSE (rhodes.exists());
    EXPECT_EQ (browser.getCurrentPresetPath(), moved.getFullPathName());
    // Comparing the whole list shows that the old key was replaced, not joined by a second one.
    EXPECT_EQ (presets::readFavouritesFile (browser.getFavouritesFile()),
               juce::StringArray (browser.getPresetKey (moved)));
}

TEST_F (PresetCommands, MovesRefuseLinksOutOfTheLibrary)
{
    const auto outside = user.root.getChildFile ("Elsewhere");
    outside.createDirectory();
    const auto linked = root.getChildFile ("Keys/Linked");
    const auto lead = preset ("Keys/Lead");
    // symlink returns 0 on success. Without the link the rest would test an ordinary missing
    // folder, so the test stops here on failure.
    ASSERT_EQ (::symlink (outside.getFullPathName().toRawUTF8(), linked.getFullPathName().toRawUTF8()), 0);
    showBank ("Keys");
    select ("Lead");
    probe (browser).showAssignCategoryMenu();
    ASSERT_NE (menuChoice, nullptr);
    // A category folder that is a link to elsewhere, as another program may have made it meanwhile.
    probe (browser).moveTargets().add ({"Keys", "Linked", linked});
    // The target just added is the last one, so its id is the first id plus the count minus one:
    // with a first id of 2000 and two targets it is 2001.
    menuChoice (probe (browser).firstMoveItemId() + probe (browser).moveTargets().size() - 1);
    EXPECT_EQ (browser.warnings, juce::StringArray ("Preset Browser: Could not move preset"));
    EXPECT_TRUE (lead.existsAsFile());
    // The linked folder must stay empty, so not even a partial copy may have gone through the
    // link.
    EXPECT_EQ (outside.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (PresetCommands, RemovingFoldersAsksOnceWhenEmptyAndTwiceOtherwise)
{
    root.getChildFile ("Hidden").createDirectory();
    // The folder's one entry is a dot file, which a check for visible files or presets alone would
    // miss.
    root.getChildFile ("Hidden/.keep").replaceWithText ("x");
    root.getChildFile ("Pads/Empty").createDirectory();
    const auto warm = preset ("Pads/Warm/Choir");
    preset ("Pads/Bell");
    showBank ("Pads");
    makeFavourite (warm);
    browser.setCurrentPreset (warm.getFullPathName());

    // An empty category: one question; one with presets: two.
    browser.currentCategory = "Empty";
    // Removal works on currentBank and currentCategory, so the test sets these fields directly
    // instead of clicking rows.
    probe (browser).removeSelectedCategory();
    EXPECT_EQ (questions, juce::StringArray ("Delete Category: Delete empty category \"Empty\"?"));
    ok();
    EXPECT_FALSE (root.getChildFile ("Pads/Empty").exists());

    questions.clear();
    // Both fields are set again, so this step does not depend on what the previous removal left
    // selected.
    browser.currentBank = "Pads";
    browser.currentCategory = "Warm";
    probe (browser).removeSelectedCategory();
    EXPECT_EQ (questions,
               juce::StringArray ("Category Not Empty: This category contains presets or folders. Delete it and "
                                  "all contents?"));
    // The first OK deletes nothing; it opens the second question, whose action ok() then finds in
    // pendingOk.
    ok();
    EXPECT_EQ (questions[1], "Delete Category: Delete category \"Warm\"?");
    ok();
    EXPECT_FALSE (warm.exists());
    EXPECT_TRUE (browser.getCurrentPresetPath().isEmpty());
    EXPECT_TRUE (presets::readFavouritesFile (browser.getFavouritesFile()).isEmpty());
    EXPECT_EQ (browser.currentBank, "Pads"); // a removed category keeps its bank
    EXPECT_TRUE (browser.currentCategory.isEmpty());

    // A bank holding only a hidden file is not empty; Cancel (no answer) keeps it.
    ASSERT_TRUE (browser.waitForScan());
    questions.clear();
    browser.currentBank = "Hidden";
    probe (browser).removeSelectedBank();
    EXPECT_EQ (questions, juce::StringArray ("Bank Not Empty: This bank contains presets or folders. Delete it and all "
                                             "contents?"));
    // Dropping the parked action is the same as Cancel, and the folder must still be there.
    pendingOk = nullptr;
    EXPECT_TRUE (root.getChildFile ("Hidden/.keep").existsAsFile());
    // After a Cancel the command starts over with its first question, hence two answers again.
    probe (browser).removeSelectedBank();
    ok();
    ok();
    EXPECT_FALSE (root.getChildFile ("Hidden").exists());
    EXPECT_TRUE (browser.currentBank.isEmpty());

    browser.warnings.clear();
    for (const auto* bank : {"All Presets", "Favorites", ""})
    {
        browser.currentBank = bank;
        browser.currentCategory = {};
        probe (browser).removeSelectedBank();
        probe (browser).removeSelectedCategory();
    }
    // Three bank names times two commands give six warnings. They alternate between bank and
    // category, so entries 0 and 1 both come from "All Presets".
    EXPECT_EQ (browser.warnings.size(), 6);
    EXPECT_EQ (browser.warnings[0], "Preset Browser: Select an editable bank first");
    EXPECT_EQ (browser.warnings[1], "Preset Browser: Select an editable category first");
}

TEST_F (PresetCommands, RemovingACategoryFromAllPresetsNeedsOneEditableFolder)
{
    // The category exists in two banks, so under "All Presets" its name stands for two folders and
    // the command cannot pick one.
    preset ("A/Shared/One");
    preset ("B/Shared/Two");
    showBank ("All Presets");
    browser.currentCategory = "Shared";
    probe (browser).removeSelectedCategory();
    EXPECT_EQ (browser.warnings, juce::StringArray ("Preset Browser: Select an editable category first"));
    EXPECT_TRUE (questions.isEmpty());

    root.getChildFile ("B/Shared").deleteRecursively();
    // Waiting first lets a scan that may have begun before the deletion finish. The scan started
    // next then sees one "Shared" folder, and its result is awaited too.
    ASSERT_TRUE (browser.waitForScan());
    browser.startScan();
    ASSERT_TRUE (browser.waitForScan());
    browser.currentBank = "All Presets";
    browser.currentCategory = "Shared";
    probe (browser).removeSelectedCategory();
    ASSERT_EQ (questions.size(), 1);
    // The folder still holds the preset "One", so it counts as not empty and takes two answers.
    ok();
    ok();
    EXPECT_FALSE (root.getChildFile ("A/Shared").exists());
}

TEST_F (PresetCommands, BankPhotosAreCheckedShrunkAndStoredAsPng)
{
    preset ("Pads/Bell");
    showBank ("Pads");
    std::function<void (const juce::File&)> chosen;
    int dialogs = 0;
    // Keeps the dialog's callback, so the dialog counts as open until the test calls it.
    browser.chooseBankPhotoFile = [&] (std::function<void (const juce::File&)> callback)
    {
        ++dialogs;
        chosen = std::move (callback);
    };
    // One full round of choosing a photo: open the dialog, check that the button is locked,
    // answer, then wait until the button is back. A failed ASSERT in here leaves just this lambda.
    const auto pick = [&] (const juce::File& file)
    {
        probe (browser).chooseBankArtwork();
        ASSERT_NE (chosen, nullptr);
        EXPECT_FALSE (probe (browser).bankPhotoButton().isEnabled());
        probe (browser).chooseBankArtwork(); // a second click while the dialog is open does nothing
        // Emptied before the call, so a later null check on chosen shows whether another dialog
        // was opened.
        auto answer = std::exchange (chosen, nullptr);
        answer (file);
        // Decoded off the message thread: the button comes back once the photo is stored or refused.
        EXPECT_TRUE (browser.waitForScan());
        // The waiting alone may leave posted messages undelivered; running the loop for 20 ms lets
        // the message thread handle them before the button is checked.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_TRUE (probe (browser).bankPhotoButton().isEnabled());
    };
    const auto stored = root.getChildFile ("Pads/bank.png");
    const auto storedSize = [&]
    {
        // Reads the file from disk on each call. An unreadable file gives a null image and so the
        // size 0 by 0.
        const auto image = juce::PNGImageFormat::loadFrom (stored);
        return juce::Point<int> (image.getWidth(), image.getHeight());
    };

    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    struct Case
    {
        int width, height;
        juce::Point<int> expected;
    };
    // The longer side is limited to 768 and the ratio kept: 4000 by 3000 is scaled by 0.192 to 768
    // by 576. 5000 by 2 would come to a height of about 0.3, which is held at 1. 768 by 100 is
    // already within the limit and stays as it is.
    for (const auto& c : {Case{4000, 3000, {768, 576}}, Case{5000, 2, {768, 1}}, Case{768, 100, {768, 100}}})
    {
        pick (writePicture (user.root.getChildFile ("photo.png"), c.width, c.height, png));
        EXPECT_EQ (storedSize(), c.expected);
    }
    // A JPEG named like a PNG is stored as a real PNG.
    pick (writePicture (user.root.getChildFile ("photo as.png"), 20, 10, jpeg));
    EXPECT_TRUE (juce::PNGImageFormat().canUnderstand (*stored.createInputStream()));
    EXPECT_EQ (storedSize(), juce::Point<int> (20, 10));
    // Four picks, three sizes and the JPEG, give four dialogs, so the second click inside each
    // pick opened none.
    EXPECT_EQ (dialogs, 4);
    EXPECT_TRUE (browser.warnings.isEmpty());
    EXPECT_TRUE (browser.getBankEntries()[browser.findBankRow ("Pads")].artwork.isValid());

    // Refusals leave the stored photo as it was.
    const auto before = stored.loadFileAsString();
    const auto text = user.root.getChildFile ("notes.png");
    text.replaceWithText ("not a picture");
    auto big = user.root.getChildFile ("big.png");
    {
        juce::FileOutputStream out (big);
        // One byte over 20 * 1024 * 1024. The braces close the stream, so the whole file is on
        // disk before it is picked.
        out.writeRepeatedByte (0, 20 * 1024 * 1024 + 1);
    }
    auto exact = user.root.getChildFile ("exact.jpg");
    {
        juce::FileOutputStream out (exact);
        // Exactly the limit, which is still accepted as a size. The refusal must therefore come
        // from decoding, with the other message.
        out.writeRepeatedByte (0, 20 * 1024 * 1024);
    }
    pick (text);
    pick (big);
    pick (exact); // the size passes; the bytes are no picture
    pick (user.root.getChildFile ("missing.png"));
    // In pick order: the text file, the oversized file, the file of exactly the limit, and the
    // missing file.
    EXPECT_EQ (browser.warnings, juce::StringArray ({"Preset Browser: Choose a valid PNG or JPEG photo",
                                                     "Preset Browser: Choose a photo smaller than 20 MB",
                                                     "Preset Browser: Choose a valid PNG or JPEG photo",
                                                     "Preset Browser: Could not read the selected photo"}));
    EXPECT_EQ (stored.loadFileAsString(), before);
    // A refused photo must not leave a temporary file in the bank's folder either.
    EXPECT_EQ (root.getChildFile ("Pads").getNumberOfChildFiles (juce::File::findFiles, "*.tmp"), 0);

    // Damaged pictures and other formats under a picture's name are refused alike.
    for (const auto& [what, bytes] : test::damagedPictures())
    {
        // Names the sample in a failure message, since all of them share one file name.
        SCOPED_TRACE (what);
        browser.warnings.clear();
        const auto damaged = user.root.getChildFile ("damaged.png");
        damaged.replaceWithData (bytes.getData(), bytes.getSize());
        pick (damaged);
        EXPECT_EQ (browser.warnings, juce::StringArray ("Preset Browser: Choose a valid PNG or JPEG photo"));
        EXPECT_EQ (stored.loadFileAsString(), before);
    }

    // Cancelling reports nothing; a bank renamed while the dialog was open is no longer the target.
    browser.warnings.clear();
    // An empty File is how the dialog reports Cancel; pick still checks that the button comes
    // back.
    pick ({});
    EXPECT_TRUE (browser.warnings.isEmpty());
    // Done without pick, because the folder has to be renamed between opening the dialog and
    // answering it.
    probe (browser).chooseBankArtwork();
    ASSERT_NE (chosen, nullptr);
    root.getChildFile ("Pads").moveFileTo (root.getChildFile ("Renamed"));
    std::exchange (chosen, nullptr) (writePicture (user.root.getChildFile ("photo.png"), 10, 10, png));
    // Checked without waiting: the vanished folder is noticed in the callback itself, before any
    // decoding is queued.
    EXPECT_EQ (browser.warnings, juce::StringArray ("Preset Browser: Select an editable bank to update its photo"));

    // The special banks have no folder for a photo.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    for (const auto* bank : {"All Presets", "Favorites"})
    {
        browser.currentBank = bank;
        // Run after the bank is changed so that the button's state is brought up to date before it
        // is checked.
        browser.scanLocations();
        EXPECT_FALSE (probe (browser).bankPhotoButton().isEnabled());
        probe (browser).chooseBankArtwork();
        // The callback was taken out above, so a value here would mean that a dialog had opened.
        EXPECT_EQ (chosen, nullptr);
    }
}

TEST_F (PresetCommands, ChosenPhotosAreDecodedOffTheMessageThreadAndCmykIsConverted)
{
    preset ("Pads/Bell");
    showBank ("Pads");
    const auto stored = root.getChildFile ("Pads/bank.png");
    // Calls the storing step directly, without the dialog, so the state can be checked between the
    // call's return and the end of the work.
    const auto store = [&] (const juce::String& name, const juce::MemoryBlock& bytes)
    {
        browser.warnings.clear();
        const auto file = user.root.getChildFile (name);
        file.replaceWithData (bytes.getData(), bytes.getSize());
        probe (browser).storeBankArtwork (file, browser.makePresetLocation ("Pads", {}));
        // Still storing right after the call returns, which shows that the decoding was not done
        // inside it.
        EXPECT_TRUE (probe (browser).isStoringBankPhoto());
        EXPECT_TRUE (browser.warnings.isEmpty()); // nothing decided on the message thread
        EXPECT_TRUE (browser.waitForScan());
    };

    store ("cmyk.jpg", test::encodeJpeg ({.width = 40, .height = 20, .cmyk = true}));
    EXPECT_TRUE (browser.warnings.isEmpty()) << browser.warnings.joinIntoString ("\n");
    const auto image = juce::PNGImageFormat::loadFrom (stored);
    // An unreadable file would have width 0, and the pixel checks below would then say nothing
    // about the colours.
    ASSERT_EQ (image.getWidth(), 40);
    // Samples the middle of the 40 by 20 picture. The bounds leave room for JPEG loss, while
    // wrongly converted or inverted CMYK would miss them.
    EXPECT_GT (image.getPixelAt (20, 10).getRed(), 240);
    EXPECT_LT (image.getPixelAt (20, 10).getGreen(), 16);
    EXPECT_TRUE (browser.getBankEntries()[browser.findBankRow ("Pads")].artwork.isValid());

    // A progressive file of many scans is refused, the stored photo kept.
    const auto before = stored.loadFileAsString();
    // The picture is just 64 by 64, so neither its dimensions nor its file size explains the
    // refusal; the 128 scans do.
    store ("scans.jpg", test::encodeJpeg ({.width = 64, .height = 64, .scans = 128}));
    EXPECT_EQ (browser.warnings, juce::StringArray ("Preset Browser: Choose a valid PNG or JPEG photo"));
    EXPECT_EQ (stored.loadFileAsString(), before);
}
} // namespace preset_browser_commands_test
