/*
 * Checks what a library derives from its presets and folders: the bank and category lists with
 * their counts, the selection, and a picture for each bank. scanLocations rebuilds these from the
 * items in memory, while scanAndWait first reads the files under the test's root. During a rebuild
 * a selection that no longer exists is replaced, and a pending reveal is carried out once its
 * preset is there. Bank pictures are chosen by file name order, read apart from the rebuild and
 * kept in a cache, so the tests wait for them before looking at an entry.
 */
#include "PresetLibraryFixture.h"
#include "presetlibrary/BankArtwork.h"

#include <unistd.h>

namespace preset_model_test
{
namespace
{
using namespace tessivane;
using test::addLibraryFolder;
using test::addLibraryItem;
using test::PresetLibraryTest;

// Joins name and count, such as "Bass 2", so one comparison checks order, names and counts
// together.
juce::StringArray namesOf (const juce::Array<presets::SidebarEntry>& entries)
{
    juce::StringArray names;
    for (const auto& entry : entries)
        names.add (entry.name + " " + juce::String (entry.presetCount));
    return names;
}

class PresetModelTest : public PresetLibraryTest
{
protected:
    void SetUp() override
    {
        PresetLibraryTest::SetUp();
        // Starts on the bank that holds the whole library, so a test sees all its items until it
        // selects something else.
        library.currentBank = "All Presets";
    }
};

TEST_F (PresetModelTest, AnEmptyLibraryShowsTheTwoSpecialBanksAndNothingElse)
{
    library.scanAndWait();
    EXPECT_EQ (namesOf (library.getBankEntries()), juce::StringArray ({"All Presets 0", "Favorites 0"}));
    EXPECT_EQ (library.currentBank, "All Presets");
    EXPECT_TRUE (library.getCategoryEntries().isEmpty());
    EXPECT_TRUE (library.getVisibleRows().isEmpty());
    EXPECT_EQ (library.getCurrentRow(), -1);
    EXPECT_EQ (library.getStatusText(), "0 presets");

    preset ("Keys/Rhodes.ovp");
    library.scanAndWait();
    EXPECT_EQ (library.getStatusText(), "1 presets");
}

// Folders are listed before the banks known only from presets, so "Zeta" precedes "Bass": the
// order is not alphabetical. The folder "Favorites" adds no second entry, and "Loved" inside it is
// not a favourite by that; the count of 1 is the flagged "Growl". "Loose" lies directly in the
// root and so belongs to "Factory".
TEST_F (PresetModelTest, BanksComeInLibraryOrderWithCountsAndSpecialNamesMergeIntoTheSpecialEntries)
{
    addLibraryFolder (library, "Favorites");
    addLibraryFolder (library, "Zeta");
    addLibraryItem (library, "Bass/Growl", 0, {}, {}, true);
    addLibraryItem (library, "Bass/Deep/Sub");
    addLibraryItem (library, "Favorites/Loved");
    addLibraryItem (library, "Loose");
    library.scanLocations();
    EXPECT_EQ (namesOf (library.getBankEntries()),
               juce::StringArray ({"All Presets 4", "Favorites 1", "Zeta 0", "Bass 2", "Factory 1"}));
    // The row counts the two special entries at the top, and the name must match in case.
    EXPECT_EQ (library.findBankRow ("Bass"), 3);
    EXPECT_EQ (library.findBankRow ("bass"), -1);
}

TEST_F (PresetModelTest, CategoriesFollowTheCurrentBankAndMergeByNameAcrossBanks)
{
    addLibraryFolder (library, "Bass");
    addLibraryFolder (library, "Bass/Empty");
    addLibraryFolder (library, "Bass/Deep");
    addLibraryItem (library, "Bass/Deep/One", 0, {}, {}, true);
    addLibraryItem (library, "Bass/Deep/Two");
    addLibraryItem (library, "Bass/Top");
    addLibraryItem (library, "Keys/Deep/Three");
    addLibraryItem (library, "Keys/pads/Four");
    addLibraryItem (library, "Keys/Pads/Five");

    library.scanLocations();
    // "Deep" adds up One, Two and Three from two banks, and "Empty" is listed for its folder
    // alone. "Pads" and "pads" stay apart because merging compares names exactly.
    EXPECT_EQ (namesOf (library.getCategoryEntries()), juce::StringArray ({"Deep 3", "Empty 0", "Pads 1", "pads 1"}));

    library.currentBank = "Bass";
    // "Pads" does not exist in "Bass", so the rebuild must clear the category. Otherwise the list
    // would be empty instead of showing One, Two and Top.
    library.currentCategory = "Pads";
    library.scanLocations();
    EXPECT_EQ (namesOf (library.getCategoryEntries()), juce::StringArray ({"Deep 2", "Empty 0"}));
    EXPECT_EQ (library.currentCategory, "");
    EXPECT_EQ (library.getVisibleRows().size(), 3);

    // Favorites lists only categories that hold a favourite, so "Empty" is gone and "Deep" counts
    // just One. As "Deep" is still listed, the selection survives.
    library.currentBank = "Favorites";
    library.currentCategory = "Deep";
    library.scanLocations();
    EXPECT_EQ (namesOf (library.getCategoryEntries()), juce::StringArray ({"Deep 1"}));
    EXPECT_EQ (library.currentCategory, "Deep");
    EXPECT_EQ (library.getVisibleRows().size(), 1);
}

TEST_F (PresetModelTest, AVanishedCurrentBankFallsBackToTheCurrentPresetsBankThenFactoryThenAllPresets)
{
    const auto growl = addLibraryItem (library, "Bass/Growl");
    library.setCurrentPreset (library.getPresetItems()[growl].file.getFullPathName());
    library.currentBank = "Gone";
    library.scanLocations();
    EXPECT_EQ (library.currentBank, "Bass");

    library.setCurrentPreset ({});
    // With no current preset to follow, "Factory" is the next choice, but only because "Loose"
    // makes that bank exist.
    library.currentBank = "Gone";
    addLibraryItem (library, "Loose");
    library.scanLocations();
    EXPECT_EQ (library.currentBank, "Factory");

    // Removes "Loose", the item added last, and with it the "Factory" bank. "Bass" still exists
    // but is not picked in its place.
    library.presetItems.removeLast();
    library.currentBank = "";
    library.scanLocations();
    EXPECT_EQ (library.currentBank, "All Presets");
}

TEST_F (PresetModelTest, ARevealRequestWaitsForTheCurrentPresetThenSelectsItsBankAndCategory)
{
    const auto path = root.getChildFile ("Keys/Soft/Rhodes.ovp").getFullPathName();
    library.setCurrentPreset (path);
    // The preset is not in the library yet, so the first rebuild must keep the request and leave
    // the bank alone. Dropping it there would lose a reveal asked for before the preset had been
    // scanned.
    library.revealCurrentPreset = true;
    library.searchText = "rho";
    library.scanLocations();
    EXPECT_TRUE (library.revealCurrentPreset);
    EXPECT_EQ (library.currentBank, "All Presets");

    addLibraryItem (library, "Keys/Soft/Rhodes");
    library.scanLocations();
    EXPECT_FALSE (library.revealCurrentPreset);
    EXPECT_EQ (library.currentBank, "Keys");
    EXPECT_EQ (library.currentCategory, "Soft");
    // The search has to go as well, since a search ignores the bank and category just selected.
    EXPECT_EQ (library.searchText, "");
    EXPECT_EQ (library.getCurrentRow(), 0);

    addLibraryItem (library, "Keys/Plain");
    library.setCurrentPreset (root.getChildFile ("Keys/Plain.ovp").getFullPathName());
    library.revealCurrentPreset = true;
    // classifyPreset gives such a preset the category "All Presets", while the selection uses an
    // empty text for no category, so the reveal must translate one into the other.
    library.scanLocations();
    EXPECT_EQ (library.currentCategory, ""); // no category rather than "All Presets"
}

// Case is ignored, and natural order decides inside each group: "a2" before "a10". Only "bank.png"
// gains from its extension; among the covers "cover.jpeg" precedes "Cover.png" simply by name.
TEST (BankArtworkOrder, BankPngFirstThenOtherBankFilesThenCoversThenTheRestByName)
{
    const char* ordered[] = {"bank.png",  "BANK.jpeg", "Bank.JPG", "cover.jpeg",
                             "Cover.png", "a2.png",    "a10.png",  "b.jpg"};
    for (size_t i = 0; i < std::size (ordered); ++i)
        for (size_t j = 0; j < std::size (ordered); ++j)
        {
            const auto before = presets::compareArtworkFiles (juce::File ("/b/" + juce::String (ordered[i])),
                                                              juce::File ("/b/" + juce::String (ordered[j])));
            // For i == j the result must be false, as sorting needs a strict order.
            EXPECT_EQ (before, i < j) << ordered[i] << " / " << ordered[j];
        }
}

class BankArtworkTest : public PresetLibraryTest
{
protected:
    static juce::MemoryBlock encode (juce::ImageFileFormat&& format, int width, int height)
    {
        return test::encodePicture (std::move (format), width, height);
    }

    static juce::MemoryBlock png (int width, int height) { return encode (juce::PNGImageFormat(), width, height); }

    juce::File image (const juce::String& name, const juce::MemoryBlock& bytes)
    {
        // The "Bass/" in front matters for a name such as "~art.png": getChildFile takes a path
        // that begins with "~" as absolute. A name beginning with "../" ends up in the root
        // itself.
        const auto file = root.getChildFile ("Bass/" + name);
        file.getParentDirectory().createDirectory();
        file.replaceWithData (bytes.getData(), bytes.getSize());
        return file;
    }

    // The picture of the bank once the folders have been looked at again, as after a scan.
    juce::Image bassArtwork()
    {
        // The order counts: refresh makes the folders be looked at again, scanLocations rebuilds
        // the entries, and the pictures are complete only after the wait. Reading the entry
        // earlier could return the old picture or none.
        library.artwork.refresh();
        library.scanLocations();
        EXPECT_TRUE (library.waitForArtwork());
        const auto row = library.findBankRow ("Bass");
        return row < 0 ? juce::Image() : library.getBankEntries()[row].artwork;
    }

    const presets::ArtworkCache& fileCache() const { return library.artwork.getFileCache(); }

    void SetUp() override
    {
        PresetLibraryTest::SetUp();
        // The folder alone makes "Bass" a bank, so the picture tests need no presets.
        addLibraryFolder (library, "Bass");
    }
};

TEST_F (BankArtworkTest, TheFirstCandidateThatDecodesIsTheBanksPictureAndOversizedFilesAreNeverRead)
{
    // Each picture has its own size, so the width tells which file was chosen: 30 is the cover, 10
    // the last candidate.
    image ("cover.jpg", encode (juce::JPEGImageFormat(), 30, 20));
    image ("art.png", png (10, 10));
    const auto bank = root.getChildFile ("Bass/Bank.PNG");
    ASSERT_TRUE (bank.create());

    // Over 20 MiB the file is skipped without being read or remembered; so is an empty one.
    EXPECT_EQ (bassArtwork().getWidth(), 30);
    // truncate lengthens the file with zeros, so no 20 MiB need be written. One byte over the
    // limit is skipped; exactly the limit, further down, is still read.
    ASSERT_EQ (::truncate (bank.getFullPathName().toRawUTF8(), presets::maximumArtworkBytes + 1), 0);
    EXPECT_EQ (bassArtwork().getWidth(), 30);
    for (const auto& entry : fileCache())
        EXPECT_NE (entry.file, bank);
    ASSERT_EQ (::truncate (bank.getFullPathName().toRawUTF8(), presets::maximumArtworkBytes), 0);
    EXPECT_EQ (bassArtwork().getWidth(), 30); // read, but a file of zeros is no picture

    image ("Bank.PNG", png (40, 20));
    EXPECT_EQ (bassArtwork().getWidth(), 40);

    // The decoder follows the content, not the name.
    bank.deleteFile();
    image ("bank.png", encode (juce::JPEGImageFormat(), 12, 34));
    EXPECT_EQ (bassArtwork().getHeight(), 34);

    // Any name is taken as it stands, even one that begins like the home folder.
    for (const auto& file : root.getChildFile ("Bass").findChildFiles (juce::File::findFiles, false, "*"))
        file.deleteFile();
    image ("~art.png", png (6, 6));
    EXPECT_EQ (bassArtwork().getWidth(), 6);

    // The special banks and banks without a folder have none.
    EXPECT_FALSE (library.getBankEntries()[0].artwork.isValid());
    addLibraryItem (library, "Loose");
    // The picture goes into the root, which is the folder of "Loose". "Factory" has no folder of
    // its own and takes its picture from there.
    image ("../bank.png", png (5, 5));
    library.scanLocations();
    ASSERT_TRUE (library.waitForArtwork());
    EXPECT_EQ (library.getBankEntries()[library.findBankRow ("Factory")].artwork.getWidth(), 5);
}

TEST_F (BankArtworkTest, DamagedPicturesAndOtherFormatsAreSkippedForTheNextCandidate)
{
    image ("cover.png", png (12, 12));
    for (const auto& [what, bytes] : test::damagedPictures())
    {
        SCOPED_TRACE (what);
        // Each round overwrites the first candidate, so a width of 12 can only come from the
        // intact cover behind it.
        image ("bank.png", bytes);
        EXPECT_EQ (bassArtwork().getWidth(), 12);
        EXPECT_FALSE (presets::decodeArtworkBytes (bytes.getData(), bytes.getSize()).isValid());
    }
}

TEST_F (BankArtworkTest, LargePicturesAreScaledToAtMost768OnTheirLargerSide)
{
    image ("bank.png", png (4000, 2000));
    const auto artwork = bassArtwork();
    // The factor is 768 / 4000 = 0.192, which turns the height of 2000 into 384.
    EXPECT_EQ (artwork.getWidth(), 768);
    EXPECT_EQ (artwork.getHeight(), 384);

    // 768 / 3000 would shrink a height of 1 to about a quarter of a pixel; it must stay at 1 for
    // the picture to remain valid.
    image ("bank.png", png (3000, 1));
    EXPECT_EQ (bassArtwork().getHeight(), 1);
}

TEST_F (BankArtworkTest, AFileThatDoesNotDecodeIsRememberedUntilItsTimeOrSizeChanges)
{
    const auto valid = png (8, 8);
    // Zeros, 64 bytes longer than the valid picture, so that the picture can later be padded to
    // exactly this size.
    juce::MemoryBlock garbage (valid.getSize() + 64, true);
    const auto bank = image ("bank.png", garbage);
    EXPECT_FALSE (bassArtwork().isValid());
    ASSERT_EQ (fileCache().size(), 1);
    EXPECT_FALSE (fileCache()[0].image.isValid());

    // A picture of the same size and time is not read again...
    auto time = test::modificationTimeOf (bank);
    juce::MemoryBlock padded (valid);
    padded.setSize (garbage.getSize(), true);
    bank.replaceWithData (padded.getData(), padded.getSize());
    // Writing the file changed its time. With the old time put back, size and time both match the
    // cache entry, and the remembered failure is used although the content is now a picture.
    ASSERT_TRUE (test::setModificationTime (bank, time));
    EXPECT_FALSE (bassArtwork().isValid());

    // ...until it changes.
    time.tv_sec += 5;
    // Only the time differs now. A whole five seconds is noticed even where file times are coarse,
    // and the existing cache entry is replaced, not joined by a second one.
    ASSERT_TRUE (test::setModificationTime (bank, time));
    EXPECT_EQ (bassArtwork().getWidth(), 8);
    EXPECT_EQ (fileCache().size(), 1);
}

TEST_F (BankArtworkTest, HeadersThatDeclareHugePicturesAreRefusedBeforeDecoding)
{
    auto header = png (16, 16);
    auto* bytes = static_cast<unsigned char*> (header.getData());
    // PNG stores both numbers with the highest byte first: 0x000186A0 = 65536 + 34304 + 160 =
    // 100000. At four bytes a pixel, decoding such a picture would take about 40 GB, hence the
    // check on the header alone.
    for (int offset : {16, 20}) // width and height: 100,000 each
    {
        bytes[offset] = 0;
        bytes[offset + 1] = 0x01;
        bytes[offset + 2] = 0x86;
        bytes[offset + 3] = 0xA0;
    }
    image ("bank.png", header);
    EXPECT_FALSE (bassArtwork().isValid());
    EXPECT_EQ (presets::readImageDimensions (header.getData(), header.getSize()), juce::Point<int> (100000, 100000));

    const auto jpeg = encode (juce::JPEGImageFormat(), 321, 123);
    EXPECT_EQ (presets::readImageDimensions (jpeg.getData(), jpeg.getSize()), juce::Point<int> (321, 123));
    // GIF stores its sizes lowest byte first, so 10 00 is 16 and 20 00 is 32. The length is passed
    // explicitly because the data contains zero bytes.
    const auto gif = juce::MemoryBlock ("GIF89a\x10\x00\x20\x00", 10);
    EXPECT_EQ (presets::readImageDimensions (gif.getData(), gif.getSize()), juce::Point<int> (16, 32));
    // Unknown content gives no value at all, which callers can tell from a size of zero.
    EXPECT_FALSE (presets::readImageDimensions ("text", 4).has_value());
}
} // namespace
} // namespace preset_model_test
