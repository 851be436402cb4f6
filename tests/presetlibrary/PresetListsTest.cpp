/*
 * Checks which rows a library shows, in what order, and which of them is current. Most tests fill
 * the library with addLibraryItem, set the bank, search text or sort column, and compare the names
 * found through filterPresets. The current-row test also calls scanLocations, because
 * getCurrentRow reflects the rows of the last rebuild and not later changes to the fields. Two
 * tests call the comparison functions directly, and the last one follows a load from loadCallback
 * to the path noted afterwards.
 */
#include "PresetLibraryFixture.h"
#include "presetlibrary/NaturalOrder.h"

namespace preset_lists_test
{
namespace
{
using namespace tessivane;
using test::addLibraryItem;

// The lists work on the library in memory: items as a scan would have found them under /lib.
class PresetListsTest : public ::testing::Test
{
protected:
    void SetUp() override { library.setRootFolder ("/lib"); }

    // filterPresets fills in indices into getPresetItems(), in display order, so the names come
    // out as the list would show them. An empty category places no limit on the category.
    juce::StringArray rows (const juce::String& category = {}, bool grouped = false)
    {
        juce::Array<int> indices;
        library.filterPresets (indices, category, grouped);
        juce::StringArray names;
        for (auto index : indices)
            names.add (library.getPresetItems()[index].name);
        return names;
    }

    test::TestLibrary library;
};

// "Leads" and "Favorites" are set to show that a search overrides both: no item here is a
// favourite, yet seven of the eight are found. Only "Nothing" has no "bass" in its name, bank,
// category or two text fields.
TEST_F (PresetListsTest, ASearchLooksThroughEveryFieldOfTheWholeLibraryWhateverIsSelected)
{
    addLibraryItem (library, "Keys/Deep Bass");
    addLibraryItem (library, "Bass Heaven/Alpha");
    addLibraryItem (library, "Bass Heaven/Leads/Beta");
    addLibraryItem (library, "Pads/Warm", 0, "sub BASS");
    addLibraryItem (library, "Pads/Cold", 0, {}, "Bassman");
    addLibraryItem (library, "Pads/Bass Deep");
    addLibraryItem (library, "Pads/Other", 0, "deep", "bass");
    addLibraryItem (library, "Pads/Nothing");

    library.currentBank = "Favorites";
    // The blanks around the word must be trimmed and case ignored, or names such as "Bassman"
    // would not match.
    library.searchText = "  bass ";
    EXPECT_EQ (rows ("Leads"),
               juce::StringArray ({"Alpha", "Bass Deep", "Beta", "Cold", "Deep Bass", "Other", "Warm"}));

    // The text is matched as one phrase inside one field. "Bass Deep" has the words in the wrong
    // order, and "Other" has them in two neighbouring fields, so neither may appear.
    library.searchText = "deep bass";
    EXPECT_EQ (rows(), juce::StringArray ({"Deep Bass"}));

    // Typing in the search field rebuilds the rows and drops a pending reveal of the current preset.
    library.setCurrentPreset (library.getPresetItems()[0].file.getFullPathName());
    library.revealCurrentPreset = true;
    // Assigning searchText only takes effect at the next filterPresets call. setSearchText
    // rebuilds the visible rows itself, which is why visibleNames can be read straight after it.
    library.setSearchText ("heaven");
    EXPECT_FALSE (library.revealCurrentPreset);
    EXPECT_EQ (library.visibleNames(), juce::StringArray ({"Alpha", "Beta"}));
    EXPECT_EQ (library.currentBank, "Favorites");
    library.searchText = "leads";
    EXPECT_EQ (rows(), juce::StringArray ({"Beta"})); // categories are searched too
}

// Bank and category names are compared with their case. "bass/Deep/Three" is therefore missing
// from bank "Bass", and "deep" finds nothing there, while "Deep" under All Presets gathers presets
// from both banks.
TEST_F (PresetListsTest, WithoutASearchTheBankAndCategoryDecideExactly)
{
    addLibraryItem (library, "Bass/Deep/One", 0, {}, {}, true);
    addLibraryItem (library, "Bass/Deep/Two");
    addLibraryItem (library, "Bass/Top", 0, {}, {}, true);
    addLibraryItem (library, "bass/Deep/Three");

    library.currentBank = "Favorites";
    EXPECT_EQ (rows ("Deep"), juce::StringArray ({"One"}));
    EXPECT_EQ (rows(), juce::StringArray ({"One", "Top"}));
    library.currentBank = "Bass";
    EXPECT_EQ (rows(), juce::StringArray ({"One", "Top", "Two"}));
    EXPECT_EQ (rows ("deep"), juce::StringArray());
    library.currentBank = "All Presets";
    EXPECT_EQ (rows ("Deep"), juce::StringArray ({"One", "Three", "Two"}));
}

// Name order is in force before any sortBy call. "lead 2" and "Lead 2" compare equal, so they stay
// in the order they were added, also when sorting downwards; simply reversing the ascending list
// would swap them.
TEST_F (PresetListsTest, ColumnsSortNaturallyIgnoringCaseWithTheNameBreakingTiesAndEqualRowsKeepingLibraryOrder)
{
    addLibraryItem (library, "B/Lead 10", 3, "bright", "Zed");
    addLibraryItem (library, "B/lead 2", 0, "", "amy");
    addLibraryItem (library, "B/Lead 2", 5, "Bright", "Amy");
    addLibraryItem (library, "B/Arp", 3, "", "bob");
    library.currentBank = "B";

    EXPECT_EQ (rows(), juce::StringArray ({"Arp", "lead 2", "Lead 2", "Lead 10"}));
    library.sortBy (0, false);
    EXPECT_EQ (rows(), juce::StringArray ({"Lead 10", "lead 2", "Lead 2", "Arp"}));

    // The tie on 3 is broken by name in the direction of the column: downwards "Lead 10" comes
    // before "Arp", upwards after it.
    library.sortBy (1, false);
    EXPECT_EQ (rows(), juce::StringArray ({"Lead 2", "Lead 10", "Arp", "lead 2"}));
    library.sortBy (1, true);
    EXPECT_EQ (rows(), juce::StringArray ({"lead 2", "Arp", "Lead 10", "Lead 2"}));

    // Empty texts sort first, and "Bright" equals "bright", so the names decide: "Lead 2" before
    // "Lead 10".
    library.sortBy (2, true);
    EXPECT_EQ (rows(), juce::StringArray ({"Arp", "lead 2", "Lead 2", "Lead 10"}));
    library.sortBy (3, true);
    EXPECT_EQ (rows(), juce::StringArray ({"lead 2", "Lead 2", "Arp", "Lead 10"}));
}

// The library's natural order must be the framework's to the letter: texts that share long starts, with
// digit runs (leading zeros among them), spaces of several kinds, letters of both cases and accents.
TEST (NaturalOrder, AgreesWithTheFrameworksNaturalOrderIgnoringCase)
{
    juce::StringArray pieces ({"a", "A",  "b",  "z", "Z", "0", "00", "1", "2",     "9",       "10",  "007",
                               " ", "  ", "\t", "/", ".", "-", "_",  "#", "Bank ", "Preset ", "\x1c"});
    for (const auto* utf8 : {"\xc3\xa9", "\xc3\x89", "\xe2\x80\x83", "\xd9\xa3"}) // é É, an em space, an Arabic 3
        pieces.add (juce::String::fromUTF8 (utf8));
    // The fixed seed makes each run compare the same texts, so a failure can be repeated.
    juce::Random random (73);
    const auto text = [&] (int length)
    {
        juce::String result;
        for (int i = 0; i < length; ++i)
            result += pieces[random.nextInt (pieces.size())];
        return result;
    };
    for (int i = 0; i < 20000; ++i)
    {
        // Up to five shared pieces are followed by up to four more on each side. Either tail may
        // be empty, so equal texts and texts that are the start of the other occur too.
        const auto shared = text (random.nextInt (6));
        const auto a = shared + text (random.nextInt (5));
        const auto b = shared + text (random.nextInt (5));
        // Only the sign of the framework's result counts, while compareNaturalIgnoringCase must
        // return exactly -1, 0 or 1.
        const auto expected = juce::jlimit (-1, 1, a.compareNatural (b, false));
        ASSERT_EQ (presets::compareNaturalIgnoringCase (a, b), expected) << "\"" << a << "\" / \"" << b << "\"";
        // compareNaturally may give 0 only for identical texts. "a" and "A" tie when case is
        // ignored but must still be told apart here.
        ASSERT_EQ (presets::compareNaturally (a, b) == 0, a == b);
    }
}

TEST_F (PresetListsTest, CategoryOrderPutsAllPresetsFirstThenNaturalOrderThenCharacterOrder)
{
    const char* ordered[] = {"All Presets", "Drums 2", "Drums 10", "Pads", "pads", "Zither"};
    // Running over all pairs in both directions, and each name against itself, also proves that
    // swapping the arguments flips the sign. "Pads" and "pads" tie in natural order, and the
    // character codes then put the capital first.
    for (size_t i = 0; i < std::size (ordered); ++i)
        for (size_t j = 0; j < std::size (ordered); ++j)
        {
            const auto order = presets::PresetLibrary::compareCategoryNames (ordered[i], ordered[j]);
            EXPECT_EQ (order < 0, i < j) << ordered[i] << " / " << ordered[j];
            EXPECT_EQ (order == 0, i == j) << ordered[i] << " / " << ordered[j];
        }
}

// The sort direction applies only inside a group. Sorted downwards, "Drums 2" still comes before
// "Drums 10" and the presets without a category stay on top, but "Top B" now precedes "Top A".
TEST_F (PresetListsTest, TheGroupedOrderStepsThroughPresetsWithoutCategoryFirstInEitherDirection)
{
    addLibraryItem (library, "Bass/Pads/Zed");
    addLibraryItem (library, "Bass/Drums 10/Kick");
    addLibraryItem (library, "Bass/Top B");
    addLibraryItem (library, "Bass/Drums 2/Snare");
    addLibraryItem (library, "Bass/Top A");
    addLibraryItem (library, "Bass/Pads/Air");
    library.currentBank = "Bass";

    EXPECT_EQ (rows ({}, true), juce::StringArray ({"Top A", "Top B", "Snare", "Kick", "Air", "Zed"}));
    library.sortBy (0, false);
    EXPECT_EQ (rows ({}, true), juce::StringArray ({"Top B", "Top A", "Snare", "Kick", "Zed", "Air"}));
    EXPECT_EQ (rows(), juce::StringArray ({"Zed", "Top B", "Top A", "Snare", "Kick", "Air"}));
}

TEST_F (PresetListsTest, TheCurrentRowIsTheVisibleRowOfTheCurrentPresetOrNone)
{
    EXPECT_EQ (rows(), juce::StringArray());
    library.scanLocations();
    EXPECT_EQ (library.getCurrentRow(), -1);

    addLibraryItem (library, "Bass/A");
    // The returned value is an index into getPresetItems(), not a row; rows count only what the
    // current bank and search let through.
    const auto b = addLibraryItem (library, "Bass/B");
    addLibraryItem (library, "Keys/C");
    library.currentBank = "Bass";
    library.setCurrentPreset (library.getPresetItems()[b].file.getFullPathName());
    library.scanLocations();
    EXPECT_EQ (library.getCurrentRow(), 1);

    library.currentBank = "Keys";
    library.scanLocations();
    EXPECT_EQ (library.getCurrentRow(), -1);
    library.currentBank = "Bass";
    // The search covers the whole library and finds only "C", so the current preset has no row
    // although its own bank is selected.
    library.searchText = "C";
    library.scanLocations();
    EXPECT_EQ (library.getCurrentRow(), -1);

    library.searchText = {};
    // The current preset is found by its exact path, so a root folder in other letter case gives
    // no row.
    library.setCurrentPreset ("/LIB/Bass/B.ovp");
    library.scanLocations();
    EXPECT_EQ (library.getCurrentRow(), -1);
}

TEST_F (PresetListsTest, LoadingCallsTheEditorWithThePollGuardSetAndNotesWhatTheEditorNowHolds)
{
    juce::String editorPath = "/lib/Old.ovp";
    bool guardSeen = false;
    // The provider reads editorPath, which the callback changes. lastPolled can only be the new
    // path if the provider is asked after the callback; asked before it, the result would be
    // "/lib/Old.ovp".
    library.currentPresetProvider = [&] { return editorPath; };
    library.loadCallback = [&]
    {
        guardSeen = library.pollGuardSet();
        editorPath = library.getCurrentPresetPath();
    };
    library.setCurrentPreset ("/lib/Bass/New.ovp");
    library.loadCurrentPreset();
    EXPECT_TRUE (guardSeen);
    EXPECT_FALSE (library.pollGuardSet());
    EXPECT_EQ (library.lastPolled(), "/lib/Bass/New.ovp");

    // A load that closes whatever owns the library stops there.
    auto owned = std::make_unique<test::TestLibrary>();
    owned->currentPresetProvider = [] { return juce::String ("never asked"); };
    // The callback destroys the library while loadCurrentPreset is still running on it. After the
    // callback returns, that method must find out that the library is gone before it touches a
    // member or asks the provider.
    owned->loadCallback = [&] { owned.reset(); };
    owned->loadCurrentPreset();
    EXPECT_EQ (owned, nullptr);
}
} // namespace
} // namespace preset_lists_test
