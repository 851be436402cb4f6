// Bank pictures from outside: decoded within a pixel cap and a cap on a progressive JPEG's scans, CMYK
// JPEGs converted, and found and decoded off the message thread, the bank list showing them once they
// have arrived.

#include "HostilePictures.h"
#include "PresetLibraryFixture.h"
#include "presetlibrary/BankArtwork.h"
#include "presetlibrary/PictureDecoding.h"

namespace tessivane::test::hostile_pictures
{
namespace
{
juce::Image decoded (const juce::MemoryBlock& bytes)
{
    return presets::decodeArtworkBytes (bytes.getData(), bytes.getSize());
}

TEST (HostilePictures, PicturesOverSixteenMebipixelsAreRefusedBeforeDecoding)
{
    struct Case
    {
        int width, height;
        bool decodes;
    };
    // The cap is 16 x 1024 x 1024 = 16,777,216 pixels. 4096 x 2048 is half of it, 8192 x 2049
    // makes 16,785,408 and so exceeds it by a single row, and 16384 x 4096 is four times as much.
    const Case cases[] = {{4096, 2048, true}, {8192, 2049, false}, {16384, 4096, false}};
    for (const auto& c : cases)
    {
        const auto png = blankPng (c.width, c.height);
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        // The files stay below 64 KiB, so a refusal cannot be put down to their size in bytes.
        EXPECT_LT (png.getSize(), 64 * 1024u);
        EXPECT_EQ (decoded (png).isValid(), c.decodes);
    }
}

TEST (HostilePictures, ProgressiveJpegsOfManyScansAreRefused)
{
    // encodeJpeg starts with two DC scans and adds two per AC coefficient: 10 scans end with
    // coefficient 4, and 128 = 2 + 2 x 63 is the most its script can reach.
    const auto ordinary = encodeJpeg ({.width = 64, .height = 64, .scans = 10});
    const auto repeated = encodeJpeg ({.width = 64, .height = 64, .scans = 128});
    ASSERT_EQ (jpegScanCount (ordinary), 10);
    ASSERT_EQ (jpegScanCount (repeated), 128);
    EXPECT_TRUE (presets::decodePicture (ordinary.getData(), ordinary.getSize()).isValid());
    EXPECT_FALSE (presets::decodePicture (repeated.getData(), repeated.getSize()).isValid());
    // The same bytes decode once the limit is 128, so the refusal above came from the scan count
    // and not from a broken picture. A count equal to the limit passes.
    EXPECT_TRUE (presets::decodePicture (repeated.getData(), repeated.getSize(), {.jpegScans = 128}).isValid());
}

TEST (HostilePictures, CmykJpegsAreConvertedToTheirColours)
{
    struct Case
    {
        unsigned char ink[4];
        juce::Colour expected;
    };
    // Magenta and yellow at 255 leave only red, no ink leaves white. A decoder that missed the
    // inversion would take the third case, stored as four 255s, for black.
    const Case cases[] = {
        {{0, 255, 255, 0}, juce::Colour (255, 0, 0)},
        {{255, 0, 255, 0}, juce::Colour (0, 255, 0)},
        {{0, 0, 0, 0}, juce::Colour (255, 255, 255)},
        {{0, 0, 0, 255}, juce::Colour (0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        JpegRecipe recipe{.width = 16, .height = 16, .cmyk = true};
        std::copy (std::begin (c.ink), std::end (c.ink), recipe.ink);
        const auto image = decoded (encodeJpeg (recipe));
        ASSERT_TRUE (image.isValid());
        const auto pixel = image.getPixelAt (8, 8);
        SCOPED_TRACE (pixel.toDisplayString (false));
        // JPEG is lossy, hence a tolerance of 8 per channel.
        EXPECT_NEAR (pixel.getRed(), c.expected.getRed(), 8);
        EXPECT_NEAR (pixel.getGreen(), c.expected.getGreen(), 8);
        EXPECT_NEAR (pixel.getBlue(), c.expected.getBlue(), 8);
    }
}

class BankPictureLoading : public PresetLibraryTest
{
protected:
    void SetUp() override
    {
        // The base class sets the root folder, which addLibraryFolder needs to place "Bass".
        PresetLibraryTest::SetUp();
        addLibraryFolder (library, "Bass");
        const auto png = encodePicture (juce::PNGImageFormat(), 20, 10);
        picture.getParentDirectory().createDirectory();
        picture.replaceWithData (png.getData(), png.getSize());
    }

    // Invalid both when the bank has no row and when its row has no picture yet.
    juce::Image shown() const
    {
        const auto row = library.findBankRow ("Bass");
        return row < 0 ? juce::Image() : library.getBankEntries()[row].artwork;
    }

    const juce::File picture = root.getChildFile ("Bass/bank.png");
};

TEST_F (BankPictureLoading, ARebuildReadsNoPictureAndShowsItOnceItHasArrived)
{
    library.scanLocations();
    EXPECT_FALSE (shown().isValid()); // decoded elsewhere, not in the rebuild
    // Counted after the scanLocations call, so a higher number later comes from the picture's
    // arrival.
    const auto rebuilds = library.rebuilds;
    ASSERT_TRUE (library.waitForArtwork());
    EXPECT_EQ (shown().getWidth(), 20);
    EXPECT_GT (library.rebuilds, rebuilds); // the views were told

    // A click's rebuild works from what is known: the folder is not read again until a scan finishes.
    ASSERT_TRUE (picture.deleteFile());
    library.scanLocations();
    ASSERT_TRUE (library.waitForArtwork());
    EXPECT_EQ (shown().getWidth(), 20);
    library.artwork.refresh();
    library.scanLocations();
    ASSERT_TRUE (library.waitForArtwork());
    EXPECT_FALSE (shown().isValid());
}

TEST_F (BankPictureLoading, AFinishedScanLooksAtTheBanksAgain)
{
    library.scanAndWait();
    ASSERT_TRUE (library.waitForArtwork());
    EXPECT_EQ (shown().getWidth(), 20);
    // Same path, new width: 30 instead of 20 tells the new picture from the remembered one.
    const auto png = encodePicture (juce::PNGImageFormat(), 30, 10);
    picture.replaceWithData (png.getData(), png.getSize());
    library.scanAndWait();
    ASSERT_TRUE (library.waitForArtwork());
    EXPECT_EQ (shown().getWidth(), 30);
}
} // namespace
} // namespace tessivane::test::hostile_pictures
