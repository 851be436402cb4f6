/*
 * Checks the module browser's data and arithmetic without opening a window. browserModules picks
 * and orders the definitions an edition offers; sections, titles, taglines and search all work on
 * those definitions or their kinds. Most tests reduce the results to ids, so that a failure names
 * the modules concerned. The last group gives the layout functions plain sizes and compares the
 * rectangles and counts they return.
 */
#include "browserlibrary/ModuleBrowserCatalogue.h"
#include "browserlibrary/ModuleBrowserLayout.h"
#include "browserlibrary/ModuleSearch.h"
#include "catalogue/ModuleCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessivane::module_listing_test
{
namespace
{
// Keeps the order of the modules, which the order and search tests rely on. The pointers must not
// be null.
std::vector<juce::String> idsOf (const std::vector<const ModuleDefinition*>& modules)
{
    std::vector<juce::String> ids;
    for (const auto* module : modules)
        ids.push_back (module->id);
    return ids;
}

bool offers (Edition edition, const juce::String& id)
{
    const auto ids = idsOf (browserModules (edition));
    return std::find (ids.begin(), ids.end(), id) != ids.end();
}

// Counts from zero. An id that is not in the list gives ids.size(), which is why the amplifier
// test compares the result with the size before using it as a loop limit.
std::ptrdiff_t positionOf (const std::vector<juce::String>& ids, const juce::String& id)
{
    return std::find (ids.begin(), ids.end(), id) - ids.begin();
}
} // namespace

// ---- Editions and sections ----------------------------------------------------------------------

TEST (BrowserEditions, OnlyTheEffectEditionOffersTheAudioInputAndNeitherOffersTheHiddenVariants)
{
    EXPECT_TRUE (offers (Edition::effect, "audioInput"));
    EXPECT_FALSE (offers (Edition::standalone, "audioInput"));
    for (const auto edition : {Edition::effect, Edition::standalone})
        for (const auto* id : {"pads", "pads-8", "stereo-mixer", "stereo-quad-mixer"})
            EXPECT_FALSE (offers (edition, id)) << id;

    // Everything else in the catalogue is offered.
    EXPECT_EQ (browserModules (Edition::effect).size() + 4, moduleCatalogue().size());
}

TEST (BrowserSections, EveryOfferedModuleBelongsToOneOfTheSectionsAndOnlyThreeStartExpanded)
{
    const auto& sections = browserSectionNames();
    for (const auto* module : browserModules (Edition::effect))
        EXPECT_NE (std::find (sections.begin(), sections.end(), browserCategoryForKind (module->kind)), sections.end())
            << module->id;

    // Collected in the order of the section names, and StringArray compares element by element, so
    // the order of the three sections is checked too.
    juce::StringArray expanded;
    for (const auto& section : sections)
        if (isBrowserSectionExpandedAtFirst (section))
            expanded.add (section);
    EXPECT_EQ (expanded, juce::StringArray ({"Generators", "Modulation", "Sequencers"}));
    EXPECT_EQ (browserSectionHeight, 38);
    EXPECT_EQ (sidebarTileHeight, 56);
}

namespace
{
// A module id or a catalogue category and the browser section it is listed under.
struct SectionCase
{
    const char* from;
    const char* section;
};
} // namespace

TEST (BrowserSections, SectionsFollowWhatAModuleDoesNotItsCatalogueCategoryAlone)
{
    using Case = SectionCase;
    for (const auto& c : {Case{"vca", "Signal Tools"}, Case{"pads-4", "Controllers"}, Case{"echo", "Effects"},
                          Case{"output", "Utilities"}, Case{"kick", "Percussion"}, Case{"ahd", "Modulation"},
                          Case{"granular-fx", "Effects"}, Case{"vintage-scope", "Test Equipment"}})
    {
        // The lookup gives null for an unknown id, so a renamed module stops the test here with
        // its id instead of crashing on the next line.
        const auto* module = findModuleDefinitionById (c.from);
        ASSERT_NE (module, nullptr) << c.from;
        EXPECT_EQ (browserCategoryForKind (module->kind), c.section) << c.from;
    }
    // Kinds outside the catalogue, below it or above it, fall back to a section and need no check
    // by the caller.
    EXPECT_EQ (browserCategoryForKind (-1), "Utilities");
    EXPECT_EQ (browserCategoryForKind (500), "Utilities");
}

TEST (BrowserSections, ACategoryGoesToItsSectionAndAnUnknownOneToTheUtilities)
{
    using Case = SectionCase;
    for (const auto& c :
         {Case{"Source", "Generators"}, Case{"Tone", "Filters"}, Case{"Sequencing", "Sequencers"},
          Case{"Input", "Utilities"}, Case{"Output", "Utilities"}, Case{"Effects", "Effects"},
          Case{"Signal Tools", "Signal Tools"}, Case{"Controllers", "Controllers"},
          Case{"Test Equipment", "Test Equipment"}, Case{"", "Utilities"}, Case{"Not A Category", "Utilities"}})
        EXPECT_EQ (browserSectionForCategory (c.from), c.section) << c.from;
    // The external module's stand-in has no category.
    EXPECT_EQ (browserCategoryForKind (kinds::external), "Utilities");
}

TEST (BrowserSections, TaglinesAndTitlesFollowTheLabelStyle)
{
    const auto* vca = findModuleDefinitionById ("vca");
    const auto* cvMixer = findModuleDefinitionById ("cv-mixer");
    const auto* oscillator = findModuleDefinitionById ("oscillator");
    // Only some modules have a descriptive title. The amplifier and the control mixer change with
    // the style, while the oscillator keeps its catalogue name in the descriptive style as well.
    EXPECT_EQ (moduleTileTitle (*vca, PatchLabelStyle::descriptive), "Amplifier");
    EXPECT_EQ (moduleTileTitle (*cvMixer, PatchLabelStyle::descriptive), "Control Mixer");
    EXPECT_EQ (moduleTileTitle (*vca, PatchLabelStyle::hardware), vca->name);
    EXPECT_EQ (moduleTileTitle (*oscillator, PatchLabelStyle::descriptive), oscillator->name);

    EXPECT_NE (moduleTagline (vca->kind, PatchLabelStyle::descriptive),
               moduleTagline (vca->kind, PatchLabelStyle::hardware));
    // A style that has not been chosen yet reads like the descriptive one.
    EXPECT_EQ (moduleTagline (oscillator->kind, PatchLabelStyle::descriptive),
               moduleTagline (oscillator->kind, PatchLabelStyle::notChosen));
    // The text module has no tagline of its own in this style and shows its catalogue description.
    EXPECT_EQ (moduleTagline (findModuleDefinitionById ("text")->kind, PatchLabelStyle::hardware),
               findModuleDefinitionById ("text")->description);
    for (const auto* module : browserModules (Edition::standalone))
        EXPECT_TRUE (moduleTagline (module->kind, PatchLabelStyle::hardware).isNotEmpty()) << module->id;
    // An unknown kind gives an empty tagline, whereas each offered module must have some text.
    EXPECT_EQ (moduleTagline (500, PatchLabelStyle::hardware), "");
}

// ---- Order ------------------------------------------------------------------------------------------

TEST (BrowserOrder, TilesGoByNameWithTheTwoCompanionModulesRightAfterTheirPartners)
{
    const auto ids = idsOf (browserModules (Edition::effect));
    // The two companions stand outside the alphabet: each must directly follow its partner,
    // whatever its name.
    EXPECT_EQ (positionOf (ids, "ahd"), positionOf (ids, "adsr") + 1);
    EXPECT_EQ (positionOf (ids, "multi-out"), positionOf (ids, "output") + 1);

    const auto modules = browserModules (Edition::effect);
    // Compares neighbours and leaves out each pair with a companion on either side. For adsr, ahd
    // and a module after them, both pairs are skipped, since ahd stands there because of its
    // partner and not its name. Case is ignored and equal names are allowed in either order.
    for (size_t i = 1; i < modules.size(); ++i)
        if (modules[i]->kind != findModuleDefinitionById ("ahd")->kind &&
            modules[i]->kind != findModuleDefinitionById ("multi-out")->kind &&
            modules[i - 1]->kind != findModuleDefinitionById ("ahd")->kind &&
            modules[i - 1]->kind != findModuleDefinitionById ("multi-out")->kind)
        {
            EXPECT_LE (modules[i - 1]->name.compareIgnoreCase (modules[i]->name), 0)
                << modules[i - 1]->id << " before " << modules[i]->id;
        }
}

// ---- Search -----------------------------------------------------------------------------------------

struct SearchCase
{
    const char* query;
    PatchLabelStyle style;
    // A module id, not the title shown on the tile.
    const char* expected;
    int withinFirst; // the module is among the first this many results
};

class BrowserSearch : public ::testing::TestWithParam<SearchCase>
{
};

// Positions count from zero, so a limit of 1 means the very first result and a limit of 3 allows
// positions 0, 1 and 2.
TEST_P (BrowserSearch, FindsTheModuleNearTheTop)
{
    const auto& c = GetParam();
    const auto ids = idsOf (searchModules (c.query, browserModules (Edition::effect), c.style));
    EXPECT_LT (positionOf (ids, c.expected), c.withinFirst) << c.query;
}

// The queries cover more than names. "control mixer" has to lead to cv-mixer in the hardware style
// too, although it is the title of the descriptive one, and "attenuverter" does not occur in that
// module's id at all. The capitals in "Control Mixer" and "OSCILLATOR" check that case does not
// matter.
INSTANTIATE_TEST_SUITE_P (
    Queries, BrowserSearch,
    ::testing::Values (SearchCase{"control mixer", PatchLabelStyle::hardware, "cv-mixer", 1},
                       SearchCase{"Control Mixer", PatchLabelStyle::descriptive, "cv-mixer", 1},
                       SearchCase{"delay attack", PatchLabelStyle::hardware, "ahd", 3},
                       SearchCase{"audio level", PatchLabelStyle::hardware, "envelope-follower", 3},
                       SearchCase{"audio level", PatchLabelStyle::descriptive, "envelope-follower", 3},
                       SearchCase{"attenuverter", PatchLabelStyle::hardware, "cv-mixer", 1},
                       SearchCase{"OSCILLATOR", PatchLabelStyle::hardware, "oscillator", 1}));

TEST (BrowserSearchTiers, AnAliasPrefixPutsTheAmplifierAmongThePrefixMatchesInEitherStyle)
{
    for (const auto style : {PatchLabelStyle::hardware, PatchLabelStyle::descriptive})
    {
        const auto modules = browserModules (Edition::effect);
        const auto found = searchModules ("amp", modules, style);
        const auto ids = idsOf (found);
        const auto vca = positionOf (ids, "vca");
        // Without this, a missing amplifier would give the size of the list and the loop would run
        // over all results.
        ASSERT_LT (vca, (std::ptrdiff_t)ids.size());
        // Everything before it also starts with the query by one of its names.
        for (std::ptrdiff_t i = 0; i < vca; ++i)
            EXPECT_TRUE (found[(size_t)i]->name.startsWithIgnoreCase ("amp") ||
                         moduleAlias (*found[(size_t)i]).startsWithIgnoreCase ("amp"))
                << ids[(size_t)i];
    }
}

TEST (BrowserSearchTiers, CategoryWordsFindTheWholeSection)
{
    juce::StringArray found;
    for (const auto& id :
         idsOf (searchModules ("signal tools", browserModules (Edition::effect), PatchLabelStyle::hardware)))
        found.add (id);
    // The order of the results is not the subject here, so both lists are sorted in the same way
    // before they are compared. The comparison is exact: a module added to this section, or
    // another one that matches both words, has to be added to the expected list.
    found.sort (false);
    juce::StringArray expected{"vca",         "quantizer",         "clock-utility", "logic-comparator",
                               "sample-hold", "sequential-switch", "midi-range",    "midi-transpose",
                               "signal-math", "rectifier"};
    expected.sort (false);
    EXPECT_EQ (found, expected);
}

TEST (BrowserSearchTiers, ExtraSpacesActAsOneAndEmptyQueriesFindNothing)
{
    const auto modules = browserModules (Edition::effect);
    // Runs of spaces inside the query and tabs or line breaks around it must not change the
    // results or their order.
    EXPECT_EQ (idsOf (searchModules ("delay  attack", modules, PatchLabelStyle::hardware)),
               idsOf (searchModules ("delay attack", modules, PatchLabelStyle::hardware)));
    EXPECT_EQ (idsOf (searchModules (" \tdelay attack \n", modules, PatchLabelStyle::hardware)),
               idsOf (searchModules ("delay attack", modules, PatchLabelStyle::hardware)));
    EXPECT_TRUE (searchModules ("   ", modules, PatchLabelStyle::hardware).empty());
    EXPECT_TRUE (searchModules ("zzqx", modules, PatchLabelStyle::hardware).empty());

    // With no words to look for, nothing is missing, so the helper answers true. A blank query
    // still finds no modules, so searchModules cannot rest on this answer alone.
    EXPECT_TRUE (containsAllTokens ({}, "anything"));
    // Each word is looked for separately and without regard to case: "kit" and "808" both occur in
    // the name, while "909" does not, and one missing word is enough to fail.
    EXPECT_TRUE (savedGroupNameMatches ("kit  808", "My Kit 808"));
    EXPECT_FALSE (savedGroupNameMatches ("kit 909", "My Kit 808"));
}

// ---- Measurements --------------------------------------------------------------------------------

TEST (BrowserMeasurements, PickerSizesFollowTheCanvas)
{
    const auto large = pickerSizeFor (1000, 800);
    EXPECT_EQ (large.width, 600);
    EXPECT_EQ (large.maximumHeight, 520);
    // The border is added on both sides: 600 plus twice 12 gives 624. The height works the same
    // way, so the 68 below is a content height of 44 plus 24.
    EXPECT_EQ (large.width + 2 * pickerCallOutBorder, 624);
    EXPECT_EQ (pickerHeight (false, 0, large.maximumHeight) + 2 * pickerCallOutBorder, 68);

    // On a canvas too small for the picker the size stops at one pixel and does not become zero or
    // negative.
    const auto tiny = pickerSizeFor (40, 40);
    EXPECT_EQ (tiny.width, 1);
    EXPECT_EQ (tiny.maximumHeight, 1);

    // With results to show, the height does not go below 230 and does not exceed the maximum.
    // Where the two conflict, the maximum wins: a limit of 100 gives 100, not 230.
    EXPECT_EQ (pickerHeight (true, 0, 520), 230);
    EXPECT_EQ (pickerHeight (true, 1000, 520), 520);
    EXPECT_EQ (pickerHeight (true, 0, 100), 100);

    struct Case
    {
        int width, columns;
    };
    // The third column appears exactly between 511 and 512 pixels, and the width of 2000 shows
    // that no fourth one follows.
    for (const auto& c : {Case{171, 1}, Case{172, 1}, Case{342, 2}, Case{511, 2}, Case{512, 3}, Case{2000, 3}})
        EXPECT_EQ (pickerColumns (c.width), c.columns) << c.width;
}

TEST (BrowserMeasurements, ACallOutStaysInsideItsCanvas)
{
    const juce::Rectangle<int> canvas (10, 20, 500, 400);
    // The canvas ends at x = 510 and y = 420, so a box of 100 by 100 is pushed back to 410 and
    // 320.
    EXPECT_EQ (keepInside ({480, 380, 100, 100}, canvas), juce::Rectangle<int> (410, 320, 100, 100));
    EXPECT_EQ (keepInside ({0, 0, 100, 100}, canvas), juce::Rectangle<int> (10, 20, 100, 100));
    // A box larger than the canvas keeps its size and is aligned with the top left corner, so it
    // runs over on the right and at the bottom.
    EXPECT_EQ (keepInside ({100, 100, 600, 500}, canvas), juce::Rectangle<int> (10, 20, 600, 500));
    EXPECT_EQ (keepInside ({100, 100, 50, 50}, canvas), juce::Rectangle<int> (100, 100, 50, 50));
}

TEST (BrowserMeasurements, TheSidebarOf214PixelsPlacesItsSearchAndToolbar)
{
    const auto parts = searchBoxParts (searchBoxBounds (false, false, 214));
    EXPECT_EQ (parts.clearButton, juce::Rectangle<int> (174, 12, 24, 24));
    // The field ends where the clear button begins, 40 + 134 = 174. Everything beside the field
    // takes 214 - 134 = 80 pixels, so in a sidebar of 79 nothing is left for it and its width is
    // held at 0.
    EXPECT_EQ (parts.field, juce::Rectangle<int> (40, 12, 134, 24));

    const auto toolbar = savedGroupToolbar (214, 26);
    // The buttons on the left are 24 wide with gaps of 4, which puts them at 9, 37 and 65. The
    // folder button is placed from the other side: 181 + 24 = 205 leaves the same margin of 9 in a
    // width of 214.
    EXPECT_EQ (toolbar.import, juce::Rectangle<int> (9, 46, 24, 24));
    EXPECT_EQ (toolbar.exportButton.getX(), 37);
    EXPECT_EQ (toolbar.sort.getX(), 65);
    EXPECT_EQ (toolbar.openFolder, juce::Rectangle<int> (181, 46, 24, 24));

    // Narrow sidebars: the field goes first, then the clear button narrows.
    EXPECT_EQ (searchBoxParts (searchBoxBounds (false, false, 79)).field.getWidth(), 0);
    EXPECT_EQ (searchBoxParts (searchBoxBounds (false, false, 50)).clearButton.getWidth(), 18);

    const auto rowButtons = savedGroupRowButtons (200, savedGroupRowHeight);
    // Placed from the right: remove ends at 197, three pixels short of the row's 200, and rename
    // ends at 174, one pixel before remove begins.
    EXPECT_EQ (rowButtons.remove, juce::Rectangle<int> (175, 18, 22, 30));
    EXPECT_EQ (rowButtons.rename, juce::Rectangle<int> (152, 18, 22, 30));
}
} // namespace tessivane::module_listing_test
