// Names typed by the user or found on disk that the framework's own path lookup would read otherwise: a
// leading "~" names a home folder there ("~" the user's, "~Pad" a path in the working folder). Every
// operation of the preset library, the saved groups, the wavetable library and the Trash keeps such a
// name as it is written, inside its own folder.

#include "PresetBrowserFixture.h"

#include "browserlibrary/SavedGroupFile.h"
#include "browserlibrary/SavedGroupLibrary.h"
#include "settings/UserTrash.h"
#include "support/PresetBrowserProbe.h"
#include "wavetables/library/WavetableLibrary.h"

#include <functional>

namespace tessivane::test::names_stay_in_their_folders
{
namespace
{
// The path as text below the folder: the way a test names a file whose name starts with "~".
juce::File at (const juce::File& folder, const juce::String& relativePath)
{
    // The joined text starts with the folder's full path, so a "~" further in is an ordinary
    // character. getChildFile would take a name such as "~Pad" for a path of its own and drop the
    // folder.
    return juce::File (folder.getFullPathName() + "/" + relativePath);
}

juce::StringArray childNames (const juce::File& folder)
{
    // Hidden entries are left out, so dot files that appear in the home folder meanwhile do not
    // count. Sorting makes two listings comparable as joined text.
    juce::StringArray names;
    for (const auto& child : folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles,
                                                    false, "*", juce::File::FollowSymlinks::no))
        names.add (child.getFileName());
    names.sort (false);
    return names;
}

// One library over private folders, with the process working in a folder of its own meanwhile, so
// that whatever lands there (or in the home folder) shows.
struct Scene
{
    // The folders are made first, then the browser gets its root, and the working folder changes
    // last, when everything it depends on exists.
    Scene()
    {
        root.createDirectory();
        work.createDirectory();
        savedGroups.createDirectory();
        wavetables.createDirectory();
        browser.setRootFolder (root.getFullPathName());
        // Answers each question with OK at once, so operations that ask for confirmation run
        // through without a dialog.
        browser.askOkCancel = [] (const juce::String&, const juce::String&, std::function<void()> onOk) { onOk(); };
        parent.setBounds (0, 0, 1000, 600);
        parent.addChildComponent (browser);
        browser.setPanelSizeLimit ({browser.getPreferredWidth(), 500});
        work.setAsCurrentWorkingDirectory();
    }

    // The browser leaves its parent before either is destroyed. The old working folder comes back
    // here because the body runs before the members go, among them the temporary folders the
    // process was working in.
    ~Scene()
    {
        parent.removeChildComponent (&browser);
        previousWorkingFolder.setAsCurrentWorkingDirectory();
    }

    juce::File preset (const juce::String& pathInRoot) { return writePresetFile (at (root, pathInRoot + ".ovp")); }

    void scan()
    {
        browser.showOver (parent.getLocalBounds());
        ASSERT_TRUE (browser.waitForScan());
    }

    // Initialised before the constructor body changes the working folder, so it holds the one to
    // go back to.
    const juce::File previousWorkingFolder = juce::File::getCurrentWorkingDirectory();
    // Declared before the folders below, which are built from its root; members are initialised in
    // the order of their declaration.
    ScopedUserFolders user{"names"};
    const juce::File root = user.root.getChildFile ("Presets");
    const juce::File work = user.root.getChildFile ("work");
    const juce::File savedGroups = user.root.getChildFile ("Saved Groups");
    const juce::File wavetables = user.root.getChildFile ("Wavetables");
    juce::Component parent;
    TestBrowser browser;
};

// One row of the table below. The test runs it in a fresh scene, then looks for the result and for
// what had to be kept, and checks that what was removed is gone. The last two functions return an
// empty path unless a row gives its own, and an empty path skips that check.
struct Operation
{
    const char* what;
    std::function<void (Scene&, const juce::String& name)> run;
    // Where the result lies, below the scene's user folder; empty for an operation that only reads.
    std::function<juce::String (const juce::String& name)> result;
    // What lies outside the library under the name's other reading and must still be there afterwards.
    std::function<juce::String (const juce::String& name)> kept = [] (const juce::String&) { return juce::String(); };
    // What a removal took away from the library.
    std::function<juce::String (const juce::String& name)> gone = [] (const juce::String&) { return juce::String(); };
};

const juce::String libraryWav = "0123456789abcdef0123456789abcdef-Saw.wav";

std::unique_ptr<juce::XmlElement> savedGroupElement()
{
    return makeSavedGroupElement (Patch{});
}

// The rows are filled in by position. A row that gives gone but has nothing to keep, such as the
// one for the Trash, still needs a function returning an empty path in the place of kept.
const Operation operations[] = {
    {"a new bank",
     [] (Scene& s, const juce::String& name)
     {
         s.scan();
         probe (s.browser).beginNameEditor (velmor::PresetBrowser::newBankMode);
         probe (s.browser).newNameField().setText (name, false);
         probe (s.browser).commitNameEditor (true);
     },
     [] (const juce::String& name) { return "Presets/" + name; }},
    {"a new category",
     [] (Scene& s, const juce::String& name)
     {
         // The bank has to exist on disk before the scan, since the new category is made inside
         // the bank chosen here.
         s.preset ("Bank/Pad");
         s.scan();
         s.browser.currentBank = "Bank";
         probe (s.browser).beginNameEditor (velmor::PresetBrowser::newCategoryMode);
         probe (s.browser).newNameField().setText (name, false);
         probe (s.browser).commitNameEditor (true);
     },
     [] (const juce::String& name) { return "Presets/Bank/" + name; }},
    {"a bank renamed",
     [] (Scene& s, const juce::String& name)
     {
         // The preset inside shows that the folder itself was renamed with its contents: for
         // "~Pad" the file has to be found at Presets/~Pad/Pad.ovp.
         s.preset ("Bank/Pad");
         s.scan();
         probe (s.browser).sidebarRowDoubleClicked (true, s.browser.findBankRow ("Bank"));
         probe (s.browser).folderNameField().setText (name, false);
         probe (s.browser).renameFolder (true);
     },
     [] (const juce::String& name) { return "Presets/" + name + "/Pad.ovp"; }},
    {"a category renamed",
     [] (Scene& s, const juce::String& name)
     {
         s.preset ("Bank/Cat/Pad");
         s.scan();
         s.browser.currentBank = "Bank";
         // Choosing the bank by hand does not fill the category list, so the locations are
         // gathered again before the row is looked up.
         s.browser.scanLocations();
         // The row is found by name because the list may hold other entries as well; it stays -1
         // if there is no such category.
         int row = -1;
         for (int i = 0; i < s.browser.getCategoryEntries().size(); ++i)
             if (s.browser.getCategoryEntries()[i].name == "Cat")
                 row = i;
         probe (s.browser).sidebarRowDoubleClicked (false, row);
         probe (s.browser).folderNameField().setText (name, false);
         probe (s.browser).renameFolder (true);
     },
     [] (const juce::String& name) { return "Presets/Bank/" + name + "/Pad.ovp"; }},
    {"a preset renamed",
     [] (Scene& s, const juce::String& name)
     {
         s.preset ("Bank/Pad");
         s.scan();
         s.browser.currentBank = "Bank";
         s.browser.scanLocations();
         probe (s.browser).presetRowDoubleClicked (s.browser.rowOf ("Pad"), {60, 15}, {});
         probe (s.browser).presetFieldEditor().setText (name, false);
         s.browser.renamePreset();
     },
     [] (const juce::String& name) { return "Presets/Bank/" + name + ".ovp"; }},
    {"a preset moved to a category",
     [] (Scene& s, const juce::String& name)
     {
         s.preset ("Bank/Pad");
         // Made through at, so the folder really carries the name with its "~" and the menu can
         // offer it as a category.
         at (s.root, "Bank/" + name).createDirectory();
         s.scan();
         s.browser.currentBank = "Bank";
         s.browser.scanLocations();
         probe (s.browser).choosePresetRow (s.browser.rowOf ("Pad"));
         // Stands in for the popup menu and picks the entry whose text is the name, looking in
         // submenus too. If there is none, nothing is chosen, the preset stays where it is and the
         // check of the result fails.
         s.browser.showMenu =
             [name] (const juce::PopupMenu& menu, const juce::PopupMenu::Options&, std::function<void (int)> chosen)
         {
             for (juce::PopupMenu::MenuItemIterator items (menu, true); items.next();)
                 if (items.getItem().text == name)
                     return chosen (items.getItem().itemID);
         };
         probe (s.browser).showAssignCategoryMenu();
     },
     [] (const juce::String& name) { return "Presets/Bank/" + name + "/Pad.ovp"; }},
    {"a category deleted",
     [] (Scene& s, const juce::String& name)
     {
         s.preset ("Bank/" + name + "/Pad");
         // A decoy at the path the name would have if it were read from the working folder.
         // Deleting by the wrong reading would take this one.
         writePresetFile (at (s.work, name + "/Keep.ovp"));
         s.scan();
         s.browser.currentBank = "Bank";
         // Set directly, so the removal works from the name as text, the form in which a leading
         // "~" could be misread.
         s.browser.currentCategory = name;
         probe (s.browser).removeSelectedCategory();
     },
     [] (const juce::String&) { return juce::String ("Presets/Bank"); },
     [] (const juce::String& name) { return "work/" + name + "/Keep.ovp"; },
     [] (const juce::String& name) { return "Presets/Bank/" + name; }},
    {"a bank photo",
     [] (Scene& s, const juce::String& name)
     {
         s.preset (name + "/Pad");
         s.scan();
         const auto photo = s.user.root.getChildFile ("photo.png");
         juce::Image image (juce::Image::RGB, 4, 4, true);
         {
             juce::FileOutputStream out (photo);
             juce::PNGImageFormat().writeImageToStream (image, out);
         }
         probe (s.browser).storeBankArtwork (photo, s.browser.makePresetLocation (name, {}));
         EXPECT_TRUE (s.browser.waitForScan()); // the photo is decoded off the message thread
     },
     [] (const juce::String& name) { return "Presets/" + name + "/bank.png"; }},
    {"a preset sent to the Trash",
     [] (Scene& s, const juce::String& name) { EXPECT_TRUE (moveToUserTrash (s.preset ("Bank/" + name))); },
     [] (const juce::String& name) { return "data/Trash/info/" + name + ".ovp.trashinfo"; },
     [] (const juce::String&) { return juce::String(); },
     [] (const juce::String& name) { return "Presets/Bank/" + name + ".ovp"; }},
    {"a saved group saved",
     [] (Scene& s, const juce::String& name)
     { EXPECT_TRUE (writeSavedGroupFile (s.savedGroups, name, *savedGroupElement(), "names-test-lock").wasOk()); },
     [] (const juce::String& name) { return "Saved Groups/" + name + ".tessivane-group"; }},
    {"a saved group renamed",
     [] (Scene& s, const juce::String& name)
     {
         // Saved under a plain name first, so only the renaming has to deal with the "~".
         ASSERT_TRUE (writeSavedGroupFile (s.savedGroups, "Drums", *savedGroupElement(), "names-test-lock").wasOk());
         juce::File renamed;
         EXPECT_TRUE (
             renameSavedGroupFile (s.savedGroups.getChildFile ("Drums.tessivane-group"), name, renamed).wasOk());
         // The path handed back counts as well as the file on disk: a caller that goes on with it
         // must stay in the same folder.
         EXPECT_EQ (renamed.getParentDirectory(), s.savedGroups);
     },
     [] (const juce::String& name) { return "Saved Groups/" + name + ".tessivane-group"; }},
    {"a saved group deleted",
     [] (Scene& s, const juce::String& name)
     {
         // The content does not matter, because the file is deleted by its path. The twin in the
         // working folder has the same name and has to survive.
         at (s.savedGroups, name + ".tessivane-group").replaceWithText ("x");
         at (s.work, name + ".tessivane-group").replaceWithText ("x");
         EXPECT_TRUE (deleteSavedGroupFile (at (s.savedGroups, name + ".tessivane-group")).wasOk());
     },
     [] (const juce::String&) { return juce::String ("Saved Groups"); },
     [] (const juce::String& name) { return "work/" + name + ".tessivane-group"; },
     [] (const juce::String& name) { return "Saved Groups/" + name + ".tessivane-group"; }},
    {"a wavetable bank listed and its table removed",
     [] (Scene& s, const juce::String& name)
     {
         at (s.wavetables, name + "/" + libraryWav).create();
         at (s.work, name + "/" + libraryWav).create();
         // A third copy, in the home folder, where a bank named "~" would lead if it were read as
         // a path. The copy in the working folder plays that part for "~Pad".
         juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (libraryWav).create();
         WavetableLibrary library (s.wavetables);
         library.refresh();
         // One entry although three copies exist: the library lists only the one inside its own
         // folder.
         ASSERT_EQ (library.entries.size(), 1u);
         EXPECT_EQ (library.entries[0].file, at (s.wavetables, name + "/" + libraryWav));
         EXPECT_TRUE (library.removeFromLibrary (library.entries[0].file));
         // Taken away again, as the test compares the home folder before and after each operation.
         juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (libraryWav).deleteFile();
     },
     [] (const juce::String&) { return "data/Trash/files/" + libraryWav; },
     [] (const juce::String& name) { return "work/" + name + "/" + libraryWav; },
     [] (const juce::String& name) { return "Wavetables/" + name + "/" + libraryWav; }},
};
} // namespace

TEST (NamesStayInTheirFolders, EveryOperationKeepsANameAsWrittenInsideItsFolder)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    makeTemporaryFolder ("names"); // the test home's own folder of temporary folders, made before the first look
    for (const auto& operation : operations)
        for (const juce::String name : {"~", "~Pad"})
        {
            SCOPED_TRACE (juce::String (operation.what) + " named " + name);
            // Taken anew for each operation, so a stray file is reported under the operation and
            // name that left it.
            const auto homeBefore = childNames (home);
            {
                // The scene ends with this block, so the home folder is looked at again only after
                // the scene has been taken down.
                Scene scene;
                operation.run (scene, name);
                // Operations report failures to the user as warnings, so an empty list shows that
                // none was refused on the way.
                EXPECT_TRUE (scene.browser.warnings.isEmpty()) << scene.browser.warnings.joinIntoString ("\n");
                EXPECT_TRUE (at (scene.user.root, operation.result (name)).exists()) << operation.result (name);
                if (const auto kept = operation.kept (name); kept.isNotEmpty())
                {
                    EXPECT_TRUE (at (scene.user.root, kept).exists()) << kept << " (outside the library) is gone";
                }
                if (const auto gone = operation.gone (name); gone.isNotEmpty())
                {
                    EXPECT_FALSE (at (scene.user.root, gone).exists()) << gone << " is still in the library";
                }
                // The working folder may hold nothing but the decoy a row placed there; for rows
                // without one the list stays empty.
                juce::StringArray expectedWork;
                // Takes the first name below work: "work/~Pad/Keep.ovp" gives "~Pad". A decoy that
                // is a file has no second slash, and upToFirstOccurrenceOf then returns the whole
                // rest, such as "~Pad.tessivane-group".
                if (const auto kept = operation.kept (name); kept.startsWith ("work/"))
                    expectedWork.add (
                        kept.fromFirstOccurrenceOf ("/", false, false).upToFirstOccurrenceOf ("/", false, false));
                EXPECT_EQ (childNames (scene.work).joinIntoString (","), expectedWork.joinIntoString (","))
                    << "nothing lands in the working folder";
            }
            EXPECT_EQ (childNames (home).joinIntoString (","), homeBefore.joinIntoString (","))
                << "nothing lands in the home folder";
        }
}
} // namespace tessivane::test::names_stay_in_their_folders
