// The preset save form: its defaults from the current preset, the bank and category lists, the panel's
// place, the checks and the overwrite question before the saver runs, the rating dots, and closing.
#include "PresetBrowserFixture.h"

#include "ui/presets/PresetSaveWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace preset_save_window_test
{
using namespace tessivane;
using SaveWindow = velmor::PresetSaveWindow;

namespace
{
juce::StringArray itemTexts (const juce::ComboBox& box)
{
    juce::StringArray texts;
    for (int i = 0; i < box.getNumItems(); ++i)
        texts.add (box.getItemText (i));
    return texts;
}

// Runs the form inside a plain component with no native window, so the tests call its handlers
// directly. The message boxes and the saver are replaced by recorders: the saver writes no preset,
// and no box waits for an answer.
class PresetSaveForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root.createDirectory();
        parent.setBounds (0, 0, 1000, 600);
        parent.addChildComponent (window);
        window.showWarningBox = [this] (const juce::String& title, const juce::String& text)
        { warnings.add (title + ": " + text); };
        window.askOkCancel = [this] (const juce::String& title, const juce::String& text, std::function<void()> onOk)
        {
            questions.add (title + ": " + text);
            // Holding the callback leaves the question open. A test answers OK by calling
            // pendingOk, and never calling it stands for cancelling.
            pendingOk = std::move (onOk);
        };
    }

    void TearDown() override { parent.removeChildComponent (&window); }

    // saverResult is read when the saver runs, not here, so a test may change it after opening the
    // form. The default File has no path and stands for no current preset.
    void open (const juce::File& current = {})
    {
        window.open (root, {"Saved Groups"}, current,
                     [this] (const SaveWindow::SaveDetails& details)
                     {
                         saved.push_back (details);
                         return saverResult;
                     });
    }

    juce::File preset (const juce::String& pathInRoot, int rating = 0, const juce::String& tags = {},
                       const juce::String& author = {})
    {
        return test::writePresetFile (root.getChildFile (pathInRoot), rating, tags, author);
    }

    // Synchronous notification runs the form's change handler before this returns, so the category
    // list and the panel are already up to date. A text that is not in the list changes nothing
    // and reports nothing.
    void chooseBank (const juce::String& text)
    {
        for (int i = 0; i < window.bankBox.getNumItems(); ++i)
            if (window.bankBox.getItemText (i) == text)
                window.bankBox.setSelectedId (window.bankBox.getItemId (i), juce::sendNotificationSync);
    }

    // Call it after chooseBank(): choosing another bank refills this list and goes back to No
    // Category.
    void chooseCategory (const juce::String& text)
    {
        for (int i = 0; i < window.categoryBox.getNumItems(); ++i)
            if (window.categoryBox.getItemText (i) == text)
                window.categoryBox.setSelectedId (window.categoryBox.getItemId (i), juce::sendNotificationSync);
    }

    test::ScopedUserFolders user{"presetsave"};
    const juce::File root = user.root.getChildFile ("Presets");
    juce::Component parent;
    SaveWindow window;
    juce::StringArray warnings, questions;
    std::function<void()> pendingOk;
    std::vector<SaveWindow::SaveDetails> saved;
    juce::Result saverResult = juce::Result::ok();
};
} // namespace

TEST_F (PresetSaveForm, OpensWithTheCurrentPresetsPlaceAndMetadata)
{
    const auto softKeys = preset ("Pads/Warm/Soft Keys.ovp", 4, "airy", "Ann");
    const auto direct = preset ("Pads/Bell.ovp");
    const auto loose = preset ("Loose.ovp");
    const auto factory = preset ("Factory/Keys/Rhodes.ovp");
    const auto outside = test::writePresetFile (user.root.getChildFile ("Desktop/Mine.ovp"), 2, {}, {});

    struct Case
    {
        juce::File current;
        const char *bank, *category, *name;
        int rating;
        const char *tags, *author;
    };
    // The first folder under the root gives the bank and the second the category. Factory is
    // swapped for User while its category stays, and a file outside the root passes on only its
    // name and metadata.
    const Case cases[] = {
        {{}, "User", "No Category", "Custom Preset", 0, "", ""},
        {softKeys, "Pads", "Warm", "Soft Keys", 4, "airy", "Ann"},
        {direct, "Pads", "No Category", "Bell", 0, "", ""},
        {loose, "User", "No Category", "Loose", 0, "", ""},
        {factory, "User", "Keys", "Rhodes", 0, "", ""},
        {outside, "User", "No Category", "Mine", 2, "", ""},
    };
    // One form is reopened for every case without closing it, so a value left over from the case
    // before would show: Soft Keys has rating 4, and Bell after it must read 0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.current.getFullPathName());
        open (c.current);
        EXPECT_TRUE (window.isVisible());
        EXPECT_EQ (window.bankBox.getText(), c.bank);
        EXPECT_EQ (window.categoryBox.getText(), c.category);
        EXPECT_EQ (window.nameField.getText(), c.name);
        EXPECT_EQ (window.ratingSelector.rating, c.rating);
        EXPECT_EQ (window.tagsField.getText(), c.tags);
        EXPECT_EQ (window.authorField.getText(), c.author);
        EXPECT_TRUE (window.statusLabel.getText().isEmpty());
        EXPECT_TRUE (window.saveButton.isEnabled());
    }
}

TEST_F (PresetSaveForm, ListsBanksAndCategoriesWithoutTheReservedFolder)
{
    // The reserved name appears in three spellings, and once as a category, because it must be
    // left out whatever its case.
    for (const auto* folder : {"Pads/Warm", "Pads/saved groups", "Pads/cat 10", "Pads/Cat 9", "SAVED GROUPS", "factory",
                               "bass", "Saved Groups"})
        root.getChildFile (folder).createDirectory();

    // A default category whose folder does not exist yet is still offered and chosen.
    const auto current = root.getChildFile ("Pads/Airy/Choir.ovp");
    open (current);
    // User is offered without a folder, and the folder factory appears once, as Factory. The rest
    // is sorted without regard to case, so bass comes before Pads.
    EXPECT_EQ (itemTexts (window.bankBox).joinIntoString (","), "New Bank...,User,Factory,bass,Pads");
    // Numbers sort by value, so Cat 9 comes before cat 10; Airy, with no folder, goes last.
    EXPECT_EQ (itemTexts (window.categoryBox).joinIntoString (","),
               "No Category,New Category...,Cat 9,cat 10,Warm,Airy");
    EXPECT_EQ (window.categoryBox.getText(), "Airy");

    // Another bank offers its own categories, starting with none.
    chooseBank ("bass");
    EXPECT_EQ (itemTexts (window.categoryBox).joinIntoString (","), "No Category,New Category...");
    EXPECT_EQ (window.categoryBox.getText(), "No Category");
}

TEST_F (PresetSaveForm, PanelGrowsWithTheNewNameRowsAndFitsSmallWindows)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        int width, height, newRows;
        R panel;
    };
    // A new-name row adds 28 to the height of 261: two rows make 317, and five would make 401 but
    // stop at 320. The panel is centred, so a height of 600 gives a top of (600 - 317) / 2 = 141,
    // and it keeps at least 8 from the left and top: in a width of 310 the centred 5 becomes 8.
    const Case cases[] = {
        {1000, 600, 0, {340, 169, 320, 261}}, {1000, 600, 2, {340, 141, 320, 317}},
        {1000, 333, 2, {340, 8, 320, 317}},   {310, 600, 0, {8, 169, 300, 261}},
        {1000, 270, 0, {340, 8, 320, 260}},   {1000, 600, 5, {340, 140, 320, 320}},
    };
    for (const auto& c : cases)
        EXPECT_EQ (SaveWindow::panelBoundsFor (c.width, c.height, c.newRows), c.panel)
            << c.width << "x" << c.height << " with " << c.newRows;

    open();
    EXPECT_EQ (window.getBounds(), parent.getLocalBounds());
    EXPECT_EQ (window.getPanelBounds().getHeight(), 261);
    EXPECT_FALSE (window.newBankField.isVisible());
    chooseBank ("New Bank...");
    // One row more: 261 + 28. The bank change alone has already laid the panel out again.
    EXPECT_EQ (window.getPanelBounds().getHeight(), 289);
    EXPECT_TRUE (window.newBankField.isVisible());
    EXPECT_FALSE (window.saveButton.isEnabled()); // no bank name yet
    chooseCategory ("New Category...");
    EXPECT_EQ (window.getPanelBounds().getHeight(), 317);
    EXPECT_EQ (window.newCategoryField.getY(), window.categoryBox.getBottom() + 4);
    EXPECT_EQ (window.saveButton.getRight(), window.getPanelBounds().getRight() - 14);
    EXPECT_EQ (window.cancelButton.getRight(), window.saveButton.getX() - 8);
    EXPECT_LE (window.saveButton.getBottom(), window.getPanelBounds().getBottom() - 14);

    // Resizing the editor leaves the panel until the next box change.
    const auto before = window.getPanelBounds();
    parent.setBounds (0, 0, 700, 500);
    window.setBounds (parent.getLocalBounds());
    EXPECT_EQ (window.getPanelBounds(), before);
}

TEST_F (PresetSaveForm, SavesTheCleanedNamesThroughTheSaver)
{
    open();
    // Passing true makes the field post a change message; the Save button depends on it, so the
    // loop must run before the button is checked.
    window.nameField.setText ("  Bass #1.2 ", true);
    chooseBank ("New Bank...");
    window.newBankField.setText ("Low#End", true);
    chooseCategory ("New Category...");
    window.newCategoryField.setText ("Sub: Deep", true);
    window.ratingSelector.setRating (3);
    window.tagsField.setText (" dark ", false);
    window.authorField.setText ("Kim ", false);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20); // the fields report their changes
    ASSERT_TRUE (window.saveButton.isEnabled());
    window.save();

    ASSERT_EQ (saved.size(), 1u);
    const auto& details = saved[0];
    EXPECT_EQ (details.name, "Bass #1.2");
    // The # is dropped from a bank but kept in the preset's name.
    EXPECT_EQ (details.bank, "LowEnd");
    EXPECT_EQ (details.category, "Sub Deep");
    EXPECT_EQ (details.folder, root.getChildFile ("LowEnd/Sub Deep"));
    // The form makes the folder before it calls the saver, which here writes nothing.
    EXPECT_TRUE (details.folder.isDirectory());
    // Setting the extension replaces whatever follows the last dot, so Bass #1.2 becomes Bass
    // #1.ovp. The details still carry the full name.
    EXPECT_EQ (details.file, root.getChildFile ("LowEnd/Sub Deep/Bass #1.ovp"));
    EXPECT_EQ (details.rating, 3);
    EXPECT_EQ (details.tags, "dark");
    EXPECT_EQ (details.author, "Kim");
    EXPECT_FALSE (window.isVisible());
    EXPECT_TRUE (warnings.isEmpty());

    // A long name is cut by bytes before the extension is applied, so the file name fits in 255 bytes.
    open();
    window.nameField.setText (juce::String::repeatedString ("n", 300), false);
    window.save();
    EXPECT_EQ (saved.back().file.getFileName(), juce::String::repeatedString ("n", 251) + ".ovp");
    open();
    // One character of three bytes in UTF-8. 83 of them take 249 bytes, and an 84th would make
    // 252, over the 251 left beside the extension, so the cut falls between characters.
    const auto cjk = juce::String::fromUTF8 ("\xe9\x9f\xb3");
    window.nameField.setText (juce::String::repeatedString (cjk, 100), false);
    window.save();
    EXPECT_EQ (saved.back().file.getFileName(), juce::String::repeatedString (cjk, 83) + ".ovp");
}

TEST_F (PresetSaveForm, ReportsWhatStopsASave)
{
    root.getChildFile ("Blocked").replaceWithText ("a file where the bank folder would go");
    struct Case
    {
        const char* name;
        const char* bank; // typed as a new bank
        const char* message;
    };
    // The first name and the bank " / " are empty once cleaned. The bank .. would lead out of the
    // root, and Blocked passes the name checks but cannot become a folder, since a file has that
    // name.
    const Case cases[] = {
        {" ?*: ", "Bass", "Enter a preset name"},
        {"Lead", "..", "Choose a bank"},
        {"Lead", " / ", "Choose a bank"},
        {"Lead", "Blocked", "Could not create preset folder"},
        {"Lead", ".velmor-Mine", "Names starting with \".velmor-\" are reserved for the library's own files."},
        {"Lead", "saved groups", "Saved Groups is reserved for module selections."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        open();
        warnings.clear();
        window.nameField.setText (c.name, false);
        chooseBank ("New Bank...");
        window.newBankField.setText (c.bank, false);
        // Called directly and not through the button, so the checks inside save() are what is
        // tested, whether or not the button is enabled.
        window.save();
        EXPECT_EQ (warnings, juce::StringArray (juce::String ("Problem saving preset: ") + c.message));
        EXPECT_EQ (window.statusLabel.getText(), c.message);
        EXPECT_TRUE (window.isVisible());
        EXPECT_TRUE (saved.empty());
    }
    EXPECT_FALSE (root.getParentDirectory().getChildFile ("Lead.ovp").exists());
    EXPECT_FALSE (root.getChildFile (".velmor-Mine").exists()) << "refused before the folder is made";
    EXPECT_FALSE (root.getChildFile ("saved groups").exists());

    // A reserved category below an ordinary bank is refused the same, before either folder is made.
    open();
    warnings.clear();
    window.nameField.setText ("Lead", false);
    chooseBank ("New Bank...");
    window.newBankField.setText ("Fresh", false);
    chooseCategory ("New Category...");
    window.newCategoryField.setText (".velmor-Hidden", false);
    window.save();
    EXPECT_EQ (window.statusLabel.getText(),
               "Names starting with \".velmor-\" are reserved for the library's own files.");
    // The category is checked before the bank folder is made, so a refusal leaves nothing behind.
    EXPECT_FALSE (root.getChildFile ("Fresh").exists());

    // The saver's own failure keeps the form open with its input; no saver at all is reported too.
    open();
    saverResult = juce::Result::fail ("The patch could not be saved. Check that the folder is writable.");
    warnings.clear();
    window.save();
    EXPECT_EQ (window.statusLabel.getText(), saverResult.getErrorMessage());
    EXPECT_TRUE (window.isVisible());
    window.open (root, {}, {}, nullptr);
    window.save();
    EXPECT_EQ (window.statusLabel.getText(), "Preset saving is not configured");
}

TEST_F (PresetSaveForm, AsksBeforeOverwritingAndSavesWhatWasAsked)
{
    // The name Bass 1.2 ends up as this same file, so the question is asked for the final path,
    // though its text shows the name as typed.
    preset ("User/Bass 1.ovp");
    open();
    window.nameField.setText ("Bass 1.2", false);
    window.ratingSelector.setRating (2);
    window.save();
    EXPECT_EQ (questions,
               juce::StringArray ("Overwrite Preset: A preset named \"Bass 1.2\" already exists. Overwrite it?"));
    EXPECT_TRUE (saved.empty());
    // Calling an empty std::function throws, so the test stops here if no question was asked.
    ASSERT_NE (pendingOk, nullptr);

    // Edits after the question do not change what the answer saves.
    window.ratingSelector.setRating (5);
    window.nameField.setText ("Other", false);
    pendingOk();
    ASSERT_EQ (saved.size(), 1u);
    EXPECT_EQ (saved[0].file, root.getChildFile ("User/Bass 1.ovp"));
    EXPECT_EQ (saved[0].rating, 2);

    // A folder in place of the target is no overwrite: the saver is asked and reports it.
    root.getChildFile ("User/Pad.ovp").createDirectory();
    open();
    questions.clear();
    window.nameField.setText ("Pad", false);
    window.save();
    EXPECT_TRUE (questions.isEmpty());
    EXPECT_EQ (saved.size(), 2u);
}

TEST_F (PresetSaveForm, RatingDotsPickToggleAndDrag)
{
    auto& dots = window.ratingSelector;
    struct Pick
    {
        int x, rating;
    };
    // The picks fit ten pixels a dot, rounded up: 25 gives 3, 40 gives 4 and 41 gives 5. Below 3
    // the rating is 0, which leaves room to drag it off, and past the last dot it stays 5.
    for (const auto& p : {Pick{0, 0}, Pick{2, 0}, Pick{3, 1}, Pick{10, 1}, Pick{11, 2}, Pick{25, 3}, Pick{40, 4},
                          Pick{41, 5}, Pick{300, 5}})
        EXPECT_EQ (SaveWindow::RatingSelector::ratingAt (p.x), p.rating) << p.x;

    open();
    const int y = dots.getHeight() / 2;
    dots.mouseDown (test::mouseEventAt (dots, {25, y}));
    EXPECT_EQ (dots.rating, 3);
    dots.mouseDown (test::mouseEventAt (dots, {25, y}));
    // Pressing the dot that is already the rating clears it.
    EXPECT_EQ (dots.rating, 0);
    std::vector<int> dragged;
    // Dragging sets the rating under the pointer and does not toggle, so one drag can pass through
    // the dots in order.
    for (int x : {5, 15, 45})
    {
        dots.mouseDrag (test::mouseEventAt (dots, {x, y}));
        dragged.push_back (dots.rating);
    }
    EXPECT_EQ (dragged, (std::vector<int>{1, 2, 5}));

    // Filled dots in the text colour, empty ones as faint rings.
    dots.setRating (2);
    juce::Image image (juce::Image::ARGB, dots.getWidth(), dots.getHeight(), true);
    {
        juce::Graphics g (image);
        dots.paintEntireComponent (g, false);
    }
    const int centreY = (int)std::floor ((float)dots.getHeight() * 0.5f);
    EXPECT_EQ (image.getPixelAt (15, centreY).getAlpha(), 0xff);
    // Within the third dot, which is empty: its ring leaves the middle transparent.
    EXPECT_EQ (image.getPixelAt (25, centreY).getAlpha(), 0);
}

TEST_F (PresetSaveForm, PaintsTheDimmedBackdropAndPanel)
{
    open();
    juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    {
        juce::Graphics g (image);
        // Draws only the form itself, without its child fields, onto a clear image, so alpha can
        // be checked too.
        window.paint (g);
    }
    EXPECT_EQ (image.getPixelAt (2, 2), juce::Colour (0x47000000));
    const auto panel = window.getPanelBounds();
    // Below the buttons, which end at least 14 above the panel's bottom, so nothing but the fill
    // is there.
    const auto inside = image.getPixelAt (panel.getX() + 40, panel.getBottom() - 6);
    EXPECT_NEAR (inside.getRed(), 0xf5, 4); // the panel's fill is a little transparent over the backdrop
    EXPECT_GT (inside.getAlpha(), 0xf0);
    EXPECT_EQ (image.getPixelAt (panel.getCentreX(), panel.getY() + 34).getRed(), 0xc8);
}

TEST_F (PresetSaveForm, EscapeAndPressesOutsideThePanelClose)
{
    open();
    // False passes the key on to others; Escape with Ctrl held is not taken as a close.
    EXPECT_FALSE (window.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_TRUE (window.isVisible());
    EXPECT_TRUE (window.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (window.isVisible());

    open();
    const auto panel = window.getPanelBounds();
    window.mouseDown (test::mouseEventAt (window, panel.getCentre()));
    EXPECT_TRUE (window.isVisible());
    window.mouseDown (test::mouseEventAt (window, {panel.getX() - 4, panel.getY()}));
    EXPECT_FALSE (window.isVisible());

    // Return in the name field clicks "Save" a message later; Return in the tags field does nothing.
    open();
    window.tagsField.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Long enough for a posted click to run, so an empty list means that none was sent.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (saved.empty());
    window.nameField.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (saved.empty());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (saved.size(), 1u);
}
} // namespace preset_save_window_test
