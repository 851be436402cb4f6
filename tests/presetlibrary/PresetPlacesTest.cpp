/*
 * Checks how a path is turned into a root, bank, category and key, and how a bank or category name
 * is turned back into a folder. findRootIndex picks the root; classifyPreset and classifyFolder
 * then read the folders below it, and getPresetKey builds a key from the same parts. In the other
 * direction getBankFolder, getWritableFolder and getRenamableLocation depend on the roots, and the
 * first and last also on the items already in the library. The tests therefore add roots and items
 * step by step, and later expectations rely on the earlier additions. The last tests cover the
 * cleaning of typed names and the text that describes a set of roots.
 */
#include "PresetLibraryFixture.h"
#include "presetlibrary/PresetSaveRules.h"

namespace preset_places_test
{
namespace
{
using namespace tessivane;
using presets::FolderItem;
using presets::PresetItem;
using presets::PresetRoot;
using test::PresetLibraryTest;

class PresetPlacesTest : public PresetLibraryTest
{
protected:
    // Only the path matters to classifyPreset: the files that the tests pass in are never created.
    PresetItem classified (const juce::File& file)
    {
        PresetItem item;
        item.file = file;
        library.classifyPreset (item);
        return item;
    }

    // The result of classifyFolder goes to usable when a caller asks for it; the item is returned
    // either way.
    FolderItem folderItem (const juce::String& pathInRoot, bool* usable = nullptr)
    {
        FolderItem item;
        item.folder = root.getChildFile (pathInRoot);
        const auto result = library.classifyFolder (item);
        if (usable != nullptr)
            *usable = result;
        return item;
    }
};

TEST_F (PresetPlacesTest, PresetsTakeTheirBankAndCategoryFromTheFirstTwoFoldersOfTheirPath)
{
    struct Case
    {
        const char* path;
        const char* bank;
        const char* category;
        const char* pathInRoot;
    };
    // The first folder is the bank and the second the category. A third, like "Old", changes only
    // pathInRoot. A preset directly in a bank gets the category "All Presets", and one directly in
    // the root the bank "Factory".
    const Case cases[] = {
        {"Bass/Deep/Growl.ovp", "Bass", "Deep", "Bass/Deep/Growl.ovp"},
        {"Bass/Deep/Old/Growl.ovp", "Bass", "Deep", "Bass/Deep/Old/Growl.ovp"},
        {"Bass/Growl.ovp", "Bass", "All Presets", "Bass/Growl.ovp"},
        {"Growl.ovp", "Factory", "All Presets", "Growl.ovp"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        const auto file = root.getChildFile (c.path);
        const auto item = classified (file);
        EXPECT_EQ (item.bank, c.bank);
        EXPECT_EQ (item.category, c.category);
        EXPECT_TRUE (item.editable);
        EXPECT_EQ (library.getPathInRoot (file), c.pathInRoot);
    }

    const auto deep = root.getChildFile ("Bass/Deep/Growl.ovp");
    EXPECT_EQ (library.getPathParts (deep), juce::StringArray ({"Bass", "Deep", "Growl.ovp"}));
    // With a single root the key is just the path inside it and does not name the root.
    EXPECT_EQ (library.getPresetKey (deep), "Bass/Deep/Growl.ovp");
    // Directly in the root the key is the whole path, so it cannot be taken for a bank folder's preset.
    const auto direct = root.getChildFile ("Growl.ovp");
    EXPECT_EQ (library.getPresetKey (direct), direct.getFullPathName());
}

TEST_F (PresetPlacesTest, TheShippedFactoryFolderIsReadOnlyAndNothingElseIs)
{
    // Read-only depends on the folder, not on the bank name. "Rhodes.ovp" in the root is shown in
    // the bank "Factory" but stays editable, as do a folder "factory" in lower case and a
    // "Factory" further down.
    for (const auto& [path, editable] : {std::pair{"Factory/Keys/Rhodes.ovp", false},
                                         std::pair{"Factory/Rhodes.ovp", false}, std::pair{"factory/Rhodes.ovp", true},
                                         std::pair{"Keys/Factory/Rhodes.ovp", true}, std::pair{"Rhodes.ovp", true}})
        EXPECT_EQ (classified (root.getChildFile (path)).editable, editable) << path;
    EXPECT_FALSE (folderItem ("Factory").editable);
    EXPECT_FALSE (folderItem ("Factory/Keys").editable);
    EXPECT_TRUE (folderItem ("User/Keys").editable);
}

TEST_F (PresetPlacesTest, AFileOutsideEveryRootIsAnEditableFactoryPresetKeyedByItsPath)
{
    // Without a root there is nothing to count folders from, so "Bass" in this path is not taken
    // as a bank.
    const auto outside = user.root.getChildFile ("Elsewhere/Bass/Growl.ovp");
    const auto item = classified (outside);
    EXPECT_EQ (item.bank, "Factory");
    EXPECT_EQ (item.category, "All Presets");
    EXPECT_TRUE (item.editable);
    EXPECT_EQ (library.getPresetKey (outside), outside.getFullPathName());
    EXPECT_EQ (library.findRootIndex (outside.getFullPathName()), -1);
}

TEST_F (PresetPlacesTest, ARootContainsPathsBelowItsSeparatorInAnyLetterCaseButFileChecksStayExact)
{
    const auto rootPath = root.getFullPathName();
    EXPECT_EQ (library.findRootIndex (rootPath), 0);
    EXPECT_EQ (library.findRootIndex (rootPath + "/Bass/x.ovp"), 0);
    // A plain comparison of beginnings would accept this neighbour, whose name only starts like
    // the root's. The match must end at a separator.
    EXPECT_EQ (library.findRootIndex (rootPath + "2/Bass/x.ovp"), -1);
    // Backslashes count as separators too, so a path written in that style finds the same root.
    EXPECT_EQ (library.findRootIndex (rootPath.replaceCharacter ('/', '\\') + "\\Bass\\x.ovp"), 0);

    // The root's last letter in the other case: still placed in the root, with its bank and key.
    const auto last = rootPath.getLastCharacters (1);
    const auto otherCase =
        rootPath.dropLastCharacters (1) + (last == last.toUpperCase() ? last.toLowerCase() : last.toUpperCase());
    const juce::File inOtherCase (otherCase + "/Bass/Deep/x.ovp");
    EXPECT_EQ (library.findRootIndex (inOtherCase.getFullPathName()), 0);
    EXPECT_EQ (library.getPathInRoot (inOtherCase), "Bass/Deep/x.ovp");
    EXPECT_EQ (library.getPresetKey (inOtherCase), "Bass/Deep/x.ovp");
    EXPECT_EQ (classified (inOtherCase).bank, "Bass");
    EXPECT_EQ (library.findRootIndex (otherCase), -1) << "only a path below the root forgives case";

    // Two roots that differ only in case are two folders: a path goes to the one it lies in.
    library.places.roots.add ({juce::File (otherCase), {}, "Other", false, true});
    // Ignoring case, both roots match both paths, and the first root comes earlier in the list. An
    // exact match must therefore win before a match in other case is considered.
    EXPECT_EQ (library.findRootIndex (otherCase + "/x.ovp"), 1);
    EXPECT_EQ (library.findRootIndex (rootPath + "/x.ovp"), 0);

    // Whether one folder lies inside another decides what file operations may touch: exact.
    EXPECT_TRUE (library.isInsideFolder (rootPath + "/Bass", rootPath));
    // A folder is not inside itself, whereas findRootIndex does count the root's own path as
    // belonging to it.
    EXPECT_FALSE (library.isInsideFolder (rootPath, rootPath));
    EXPECT_FALSE (library.isInsideFolder (rootPath + "2/Bass", rootPath));
    EXPECT_FALSE (library.isInsideFolder (rootPath.toUpperCase() + "/Bass", rootPath));
}

TEST_F (PresetPlacesTest, TheLongestContainingRootWinsAndKeysNameTheirRootWhenThereAreSeveral)
{
    auto& roots = library.places.roots;
    // The fields are the folder, a bank name, the bank for presets lying directly in the root,
    // whether the whole root is one bank, and whether it is editable. This root lies inside the
    // first one, so paths below "Bass" now match two roots.
    roots.add ({root.getChildFile ("Bass"), "Low End", "Factory", true, false});
    roots.add ({user.root.getChildFile ("Shared"), {}, "Shared", false, true});

    const auto inBankRoot = root.getChildFile ("Bass/Deep/Growl.ovp");
    EXPECT_EQ (library.findRootIndex (inBankRoot.getFullPathName()), 1);
    const auto bankItem = classified (inBankRoot);
    // In a root that is one bank the name comes from the root, not from its folder "Bass". The
    // first folder below it is already the category, and editable comes from the root as well.
    EXPECT_EQ (bankItem.bank, "Low End");
    EXPECT_EQ (bankItem.category, "Deep");
    EXPECT_FALSE (bankItem.editable);
    EXPECT_EQ (library.getPresetKey (inBankRoot), "Low End/Deep/Growl.ovp");

    const auto shared = user.root.getChildFile ("Shared/Keys/Rhodes.ovp");
    // With several roots the key starts with the root's name, since "Keys/Rhodes.ovp" alone could
    // exist in more than one of them.
    EXPECT_EQ (library.getPresetKey (shared), "Shared/Keys/Rhodes.ovp");
    const auto directlyShared = user.root.getChildFile ("Shared/Loose.ovp");
    EXPECT_EQ (classified (directlyShared).bank, "Shared");
    // Directly in a root the key stays the whole path, also when there are several roots.
    EXPECT_EQ (library.getPresetKey (directlyShared), directlyShared.getFullPathName());

    bool usable = false;
    const auto category = folderItem ("Bass/Deep", &usable);
    EXPECT_TRUE (usable);
    EXPECT_EQ (category.bank, "Low End");
    EXPECT_EQ (category.category, "Deep");
    EXPECT_TRUE (category.isCategory);
    EXPECT_FALSE (category.editable);
}

TEST_F (PresetPlacesTest, FoldersAreBanksAtTheFirstLevelAndCategoriesBelow)
{
    bool usable = false;
    const auto bank = folderItem ("Bass", &usable);
    EXPECT_TRUE (usable);
    EXPECT_EQ (bank.bank, "Bass");
    EXPECT_FALSE (bank.isCategory);
    EXPECT_EQ (bank.category, "");
    EXPECT_EQ (bank.pathInRoot, "Bass");

    // Deeper folders belong to the category of the second level: "Bass/Deep/Old" is still "Deep",
    // and only pathInRoot tells the two apart.
    for (const auto* path : {"Bass/Deep", "Bass/Deep/Old"})
    {
        SCOPED_TRACE (path);
        const auto category = folderItem (path, &usable);
        EXPECT_TRUE (usable);
        EXPECT_EQ (category.bank, "Bass");
        EXPECT_EQ (category.category, "Deep");
        EXPECT_TRUE (category.isCategory);
        EXPECT_EQ (category.pathInRoot, path);
    }

    // An item without a folder cannot be placed, and classifyFolder reports that with false.
    FolderItem nothing;
    EXPECT_FALSE (library.classifyFolder (nothing));
}

TEST_F (PresetPlacesTest, BankFoldersComeFromBankRootsThenFolderItemsThenPresets)
{
    EXPECT_EQ (library.getBankFolder ("All Presets"), juce::File());
    EXPECT_EQ (library.getBankFolder ("Favorites"), juce::File());
    EXPECT_EQ (library.getBankFolder ("Bass"), juce::File());

    auto& presets = library.presetItems;
    presets.add (classified (root.getChildFile ("Bass/Deep/Growl.ovp")));
    // With only a preset to go by, the answer is the folder that holds it, here "Bass/Deep" and
    // not the bank's own folder.
    EXPECT_EQ (library.getBankFolder ("Bass"), root.getChildFile ("Bass/Deep"));

    library.folderItems.add (folderItem ("Bass/Deep"));
    // Added after the category on purpose: the bank's own folder must be found even when one of
    // its categories comes first in the list.
    library.folderItems.add (folderItem ("Bass"));
    EXPECT_EQ (library.getBankFolder ("Bass"), root.getChildFile ("Bass"));

    // A root that is itself the bank "Bass" wins over the folder item and the preset, both of
    // which are still in the library.
    library.places.roots.add ({user.root.getChildFile ("Mine"), "Bass", "", true, true});
    EXPECT_EQ (library.getBankFolder ("Bass"), user.root.getChildFile ("Mine"));
}

TEST_F (PresetPlacesTest, WritableFoldersFollowTheBanksRootAndNeverNameASpecialOrReadOnlyBank)
{
    // "All Categories" and an empty category both mean the bank's own folder.
    EXPECT_EQ (library.getWritableFolder ("Bass", "All Categories"), root.getChildFile ("Bass"));
    EXPECT_EQ (library.getWritableFolder ("Bass", ""), root.getChildFile ("Bass"));
    EXPECT_EQ (library.getWritableFolder ("Bass", "Deep"), root.getChildFile ("Bass/Deep"));
    // The expected path is joined as text because getChildFile ("~Home") would treat the name as
    // an absolute path and leave the root.
    EXPECT_EQ (library.getWritableFolder ("~Home", ""), juce::File (root.getFullPathName() + "/~Home"));
    // An empty File means that nothing may be written. ".." and "." must be refused because they
    // would resolve to the root's parent or the root itself, not to a folder for the bank.
    for (const auto* bank : {"Favorites", "All Presets", "", "..", "."})
        EXPECT_EQ (library.getWritableFolder (bank, ""), juce::File()) << bank;
    EXPECT_EQ (library.getWritableFolder ("Bass", ".."), juce::File());

    library.places.roots.add ({user.root.getChildFile ("Vendor"), "Vendor Bank", "", true, false});
    EXPECT_EQ (library.getWritableFolder ("Vendor Bank", "Leads"), juce::File());
    EXPECT_FALSE (library.isBankEditable ("Vendor Bank"));
    // A bank that does not exist yet counts as editable, so a preset can be saved into a new one.
    EXPECT_TRUE (library.isBankEditable ("New Bank"));
    EXPECT_FALSE (library.isBankEditable ("Favorites"));

    // Both names are cleaned before the folder is built: blanks and the slash go, and " All
    // Categories " becomes the empty category, leaving the bank's folder.
    const auto location = library.makePresetLocation ("  My/Bank ", " All Categories ");
    EXPECT_EQ (location.bank, "MyBank");
    EXPECT_EQ (location.category, "");
    EXPECT_EQ (location.folder, root.getChildFile ("MyBank"));
}

TEST_F (PresetPlacesTest, ACategoryRenameUnderAllPresetsNeedsExactlyOneEditableFolderOfThatName)
{
    root.getChildFile ("Bass/Deep").createDirectory();
    library.folderItems.add (folderItem ("Bass"));
    library.folderItems.add (folderItem ("Bass/Deep"));

    library.currentBank = "All Presets";
    // The first argument chooses between renaming a bank (true) and a category (false).
    auto location = library.getRenamableLocation (false, "Deep");
    EXPECT_EQ (location.bank, "Bass");
    EXPECT_EQ (location.folder, root.getChildFile ("Bass/Deep"));

    // Two banks now have a "Deep", so under All Presets the name is ambiguous. The empty bank in
    // the result means there is nothing to rename.
    library.folderItems.add (folderItem ("Keys/Deep"));
    EXPECT_EQ (library.getRenamableLocation (false, "Deep").bank, "");

    library.currentBank = "Favorites";
    EXPECT_EQ (library.getRenamableLocation (false, "Deep").bank, "");
    // With a bank selected the same name is unique again, so "Keys/Deep" no longer stands in the
    // way.
    library.currentBank = "Bass";
    EXPECT_EQ (library.getRenamableLocation (false, "Deep").folder, root.getChildFile ("Bass/Deep"));

    EXPECT_EQ (library.getRenamableLocation (true, "Bass").folder, root.getChildFile ("Bass"));
    // An unknown bank and a special bank are refused in the same way, by an empty bank name.
    EXPECT_EQ (library.getRenamableLocation (true, "Missing").bank, "");
    EXPECT_EQ (library.getRenamableLocation (true, "Favorites").bank, "");
}

TEST (PresetNames, NamesLoseFileSystemCharactersAndAreCutByBytesAtACharacterBoundary)
{
    using presets::PresetPlaces;
    EXPECT_EQ (PresetPlaces::normalisePresetName ("  Lead: Wide? "), "Lead Wide");
    EXPECT_EQ (PresetPlaces::normalisePresetName ("\"@,;:<>*^|?\\/"), "");
    EXPECT_EQ (PresetPlaces::normalisePresetName ("Kick #2"), "Kick #2");

    // A preset name leaves room for ".ovp" in the 255 bytes a file system takes for a name; a bank or
    // category name has all 255.
    const auto utf8 = [] (const char* text) { return juce::String::fromUTF8 (text); };
    struct Case
    {
        const char* what;
        juce::String typed;
        int presetCharacters, folderCharacters;
    };
    // The counts follow from 251 bytes for presets and 255 for folders. An accented letter takes
    // two bytes, so 251 / 2 gives 125 and 255 / 2 gives 127; an emoji takes four, giving 62 and
    // 63. The "e" takes one byte and leaves room for 125 or 127 marks of two bytes, so 126 and 128
    // characters in all.
    const Case cases[] = {
        {"200 ASCII letters", juce::String::repeatedString ("a", 200), 200, 200},
        {"300 ASCII letters", juce::String::repeatedString ("a", 300), 251, 255},
        {"200 accented letters", juce::String::repeatedString (utf8 ("\xc3\xa9"), 200), 125, 127},
        {"100 CJK characters", juce::String::repeatedString (utf8 ("\xe9\x9f\xb3"), 100), 83, 85},
        {"70 emoji", juce::String::repeatedString (utf8 ("\xf0\x9f\x8e\xb9"), 70), 62, 63},
        {"e with 200 combining marks", "e" + juce::String::repeatedString (utf8 ("\xcc\x81"), 200), 126, 128},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.what);
        const auto preset = PresetPlaces::normalisePresetName (test.typed);
        EXPECT_EQ (preset.length(), test.presetCharacters);
        // The 4 is the length of ".ovp", which is added to the name later.
        EXPECT_LE (preset.getNumBytesAsUTF8() + 4, 255u);
        EXPECT_TRUE (test.typed.startsWith (preset)) << "cut, never changed";
        const auto folder = PresetPlaces::normaliseFolderName (test.typed);
        EXPECT_EQ (folder.length(), test.folderCharacters);
        // Names typed when saving must be cleaned exactly like folder names, or a save could go to
        // a different folder from the one the library shows.
        EXPECT_EQ (presets::cleanSaveFolderName (test.typed), folder);
    }
    // The cut can leave white space at the end, which goes too.
    EXPECT_EQ (PresetPlaces::normalisePresetName (juce::String::repeatedString ("a", 250) + " b"),
               juce::String::repeatedString ("a", 250));

    EXPECT_EQ (PresetPlaces::normaliseFolderName ("  All Categories "), "");
    EXPECT_EQ (PresetPlaces::normaliseFolderName ("Pads/Soft"), "PadsSoft");
    // "#" is removed from bank and category names, while normalisePresetName keeps it in "Kick
    // #2".
    EXPECT_EQ (PresetPlaces::normaliseFolderName ("Kick #2"), "Kick 2");
    EXPECT_EQ (PresetPlaces::normaliseFolderName ("   "), "");
    EXPECT_TRUE (PresetPlaces::isSpecialBankName ("Favorites"));
    // Special names are recognised only in their exact case, so a folder "favorites" is an
    // ordinary bank.
    EXPECT_FALSE (PresetPlaces::isSpecialBankName ("favorites"));
}

TEST (PresetNames, TheSignatureNamesEveryRootAndTheSortedExcludedNames)
{
    presets::PresetPlaces places;
    places.roots.add ({juce::File ("/p/R"), {}, "Factory", false, true});
    // Empty fields keep their place between the bars, so two different roots cannot run together
    // into the same text. Without excluded names the exclude part is left out.
    EXPECT_EQ (places.getSignature ({}), "/p/R||Factory|folders|editable");
    places.roots.add ({juce::File ("/p/B"), "Bank", "", true, false});
    // The excluded names are trimmed, the empty one is dropped and the rest sorted, so their order
    // and stray blanks do not change the signature.
    EXPECT_EQ (places.getSignature ({" zeta", "", "Alpha "}),
               "/p/R||Factory|folders|editable;/p/B|Bank||bank|readonly;exclude=Alpha,zeta");
}
} // namespace
} // namespace preset_places_test
