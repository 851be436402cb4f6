/*
 * Checks the plain data behind the wavetable pictures without drawing anything. It covers 64-point
 * thumbnails of factory tables and files, the row shape made from them, the choice of frames,
 * scale and region for the large preview, and the list that limits cached pictures. Expected
 * values are worked out from formulas or from frames in which the chosen sample can be recognised.
 * A final test maps import menu ids to modes.
 */
#include "wavetables/library/WavetableImportModes.h"
#include "wavetables/library/WavetablePreviewPlan.h"
#include "wavetables/library/WavetableThumbnails.h"

#include "support/TestEnvironment.h"
#include "wavetables/FactoryWavetables.h"
#include "wavetables/WavetableTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessivane::wavetable_pictures_test
{
namespace
{
constexpr int frameLength = Wavetable::frameLength;
constexpr double twoPi = 6.283185307179586;

juce::File writeWav (const test::WavContents& contents, const juce::String& name)
{
    const auto folder = test::makeTemporaryFolder ("thumbnails");
    const auto file = folder.getChildFile (name);
    const auto bytes = test::makeWav (contents);
    file.replaceWithData (bytes.data(), bytes.size());
    return file;
}

// Rises from -1 at sample 0 through 0 at sample 1024 and stays just below 1. No two samples are
// equal, so a thumbnail point taken from the wrong place shows up.
std::vector<float> sawFrame()
{
    std::vector<float> frame ((size_t)frameLength);
    for (int n = 0; n < frameLength; ++n)
        frame[(size_t)n] = -1.0f + 2.0f * (float)n / frameLength;
    return frame;
}

TEST (WavetableThumbnail, FactoryThumbnailsAreTheMiddleFrameOfTheFormula)
{
    const auto& pulse = factoryWavetableThumbnail ((int)WavetableBank::pulse);
    for (int n = 0; n < 64; ++n)
    {
        const auto x = n / 64.0;
        SCOPED_TRACE (n);
        // The pulse is high between x = 0.3625 and 0.6375. Point 24 is at 0.375 and point 40 at
        // 0.625, both inside; 23 and 41 are the first ones outside.
        EXPECT_FLOAT_EQ (pulse[(size_t)n], std::abs (x - 0.5) < 0.1375 ? 1.0f : -1.0f);
    }
    EXPECT_FLOAT_EQ (pulse[23], -1.0f) << "x = 0.359375 lies just outside";
    EXPECT_FLOAT_EQ (pulse[24], 1.0f);
    EXPECT_FLOAT_EQ (pulse[40], 1.0f);
    EXPECT_FLOAT_EQ (pulse[41], -1.0f);

    const auto& harmonics = factoryWavetableThumbnail ((int)WavetableBank::harmonics);
    const auto& folded = factoryWavetableThumbnail ((int)WavetableBank::folded);
    for (int n = 0; n < 64; ++n)
    {
        const auto theta = twoPi * n / 64.0;
        EXPECT_NEAR (harmonics[(size_t)n], std::sin (9.0 * theta), 1e-4);
        EXPECT_NEAR (folded[(size_t)n], std::sin (4.8 * std::sin (theta)), 1e-4);
    }

    const auto& basic = factoryWavetableThumbnail ((int)WavetableBank::basic);
    EXPECT_NEAR (basic[0], 0.0f, 1e-4);
    EXPECT_GT (basic[31], 0.9f);
    // The jump lies between points 31 and 32, so a thumbnail shifted by one point would fail here.
    EXPECT_NEAR (basic[32], -1.0f, 1e-4);
}

TEST (WavetableThumbnail, LibraryFilesShowTheFrameHoldingTheMiddleSampleOfTheFirstChannel)
{
    test::WavContents twoFrames;
    twoFrames.left = std::vector<float> ((size_t)frameLength, 0.0f);
    const auto saw = sawFrame();
    twoFrames.left.insert (twoFrames.left.end(), saw.begin(), saw.end());
    // A constant right channel would pull the values off the saw if the channels were mixed or the
    // wrong one were read.
    twoFrames.right = std::vector<float> (twoFrames.left.size(), 0.25f);
    const auto thumbnail = loadLibraryThumbnail (writeWav (twoFrames, "two.wav"));
    // The middle of 4096 samples is sample 2048, the start of the second frame. The 64 points then
    // take every 32nd sample of that frame.
    for (int n = 0; n < 64; ++n)
        EXPECT_FLOAT_EQ (thumbnail[(size_t)n], saw[(size_t)n * 32]);

    test::WavContents threeFrames;
    threeFrames.left = std::vector<float> ((size_t)frameLength * 3, 0.0f);
    // Of 6144 samples the middle is 3072, which lies in frame 1, so only that frame is given a
    // level.
    std::fill (threeFrames.left.begin() + frameLength, threeFrames.left.begin() + 2 * frameLength, 0.75f);
    EXPECT_FLOAT_EQ (loadLibraryThumbnail (writeWav (threeFrames, "three.wav"))[10], 0.75f);

    test::WavContents hostile;
    hostile.left = std::vector<float> ((size_t)frameLength, 3.0f);
    hostile.left[0] = std::numeric_limits<float>::quiet_NaN();
    // Sample 32 is thumbnail point 1. Values out of range are held at -1 and 1, and one that is
    // not a number becomes 0.
    hostile.left[32] = -7.0f;
    const auto clamped = loadLibraryThumbnail (writeWav (hostile, "hostile.wav"));
    EXPECT_EQ (clamped[0], 0.0f);
    EXPECT_EQ (clamped[1], -1.0f);
    EXPECT_EQ (clamped[2], 1.0f);
}

TEST (WavetableThumbnail, ShortOrUnreadableFilesAreFlat)
{
    test::WavContents shortFile;
    // One sample short of a frame is already too little; the file gives the flat thumbnail instead
    // of a padded one.
    shortFile.left = std::vector<float> ((size_t)frameLength - 1, 0.5f);
    const auto flat = WavetableThumbnail{};
    EXPECT_EQ (loadLibraryThumbnail (writeWav (shortFile, "short.wav")), flat);

    const auto text = test::makeTemporaryFolder ("thumbnails").getChildFile ("text.wav");
    text.replaceWithText ("not audio");
    EXPECT_EQ (loadLibraryThumbnail (text), flat);
    EXPECT_EQ (loadLibraryThumbnail (text.getSiblingFile ("missing.wav")), flat);
    // A folder in place of a file must also end in the flat thumbnail.
    EXPECT_EQ (loadLibraryThumbnail (text.getParentDirectory()), flat);
}

TEST (WavetableThumbnail, ShapeFitsA44PixelRowAndClosesTheCycle)
{
    const auto& basic = factoryWavetableThumbnail ((int)WavetableBank::basic);
    const auto shape = thumbnailShape (basic, 44);
    EXPECT_FLOAT_EQ (shape.centreY, 22.0f);
    EXPECT_FLOAT_EQ (shape.x.front(), 14.0f);
    EXPECT_FLOAT_EQ (shape.x.back(), 57.0f);
    // The last point repeats the height of the first, so the drawn line ends where the next cycle
    // would begin.
    EXPECT_FLOAT_EQ (shape.y.back(), shape.y.front());
    for (auto y : shape.y)
    {
        // The curve may swing 9.62 pixels either side of the centre of the 44-pixel row; the small
        // extra allows for float rounding.
        EXPECT_GE (y, 22.0f - 9.62f - 1e-3f);
        EXPECT_LE (y, 22.0f + 9.62f + 1e-3f);
    }

    const auto flat = thumbnailShape (WavetableThumbnail{}, 44);
    for (auto y : flat.y)
        EXPECT_FLOAT_EQ (y, 22.0f);

    EXPECT_EQ (thumbnailCentreLineAlpha (true), 44);
    EXPECT_EQ (thumbnailCentreLineAlpha (false), 28);
}

TEST (WavetablePreviewPlan, DrawsAtMostElevenFramesSpreadFromBackToFront)
{
    // Eleven indices are spread evenly from 19 to 0 in steps of 1.9 and rounded: 17.1 gives 17 and
    // 9.5 gives 10. Tables with fewer frames list each frame once, and a single frame gives an
    // empty list.
    EXPECT_EQ (previewFrameIndices (20), (std::vector<int>{19, 17, 15, 13, 11, 10, 8, 6, 4, 2, 0}));
    EXPECT_EQ (previewFrameIndices (2), (std::vector<int>{1, 0}));
    EXPECT_EQ (previewFrameIndices (5), (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_TRUE (previewFrameIndices (1).empty());
    EXPECT_EQ (previewFrameIndices (256).size(), 11u);
    EXPECT_EQ (previewFrameAlpha (0.0f), 143);
    EXPECT_EQ (previewFrameAlpha (1.0f), 66);
}

TEST (WavetablePreviewPlan, ScaleKeysAndImageSizeStayWithinTheirLimits)
{
    // Scales round up to 0.5, 1, 2 or 4 and stop at 4, so nearby scales share a key: 0.75 and 1
    // both give 1.
    const std::pair<float, float> keys[]{{0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 1.0f}, {1.0f, 1.0f},
                                         {1.5f, 2.0f},  {2.0f, 2.0f}, {2.5f, 4.0f},  {8.0f, 4.0f}};
    for (const auto& [scale, key] : keys)
        EXPECT_EQ (previewScaleKey (scale), key) << scale;

    const auto small = previewImageRegion (394.0f, 246.0f, 1.0f);
    EXPECT_FLOAT_EQ (small.pixelScale, 1.0f);
    EXPECT_LE (small.x1, 394);
    EXPECT_LE (small.y1, 246);
    // 0.02334 of 246 is about 5.74; less 2 that is 3.74, and rounding down to a whole pixel gives
    // 3.
    EXPECT_EQ (small.y0, 3) << "the top face starts 0.02334 down, less the 2-pixel margin";

    // The full area at scale 4 would be 38.4 million pixels, so the scale must fall below 1 to
    // meet the budget. The one percent allows for edges set to whole pixels.
    const auto large = previewImageRegion (2000.0f, 1200.0f, 4.0f);
    EXPECT_LT (large.pixelScale, 1.0f);
    EXPECT_LE ((double)large.pixels(), 512000.0 * 1.01);
}

TEST (WavetablePreviewPlan, PictureListEvictsTheOldestBeyondTheBudget)
{
    PreviewPictureList<int> pictures;
    const std::uint64_t pixels = 700000;
    for (int picture = 0; picture < 10; ++picture)
    {
        pictures.addFront (picture, pixels);
        EXPECT_LE (pictures.totalPixels(), previewCachePixelLimit);
    }
    // Two pictures of 700000 pixels fit and a third does not, so 9 and 8 are left, newest first.
    ASSERT_EQ (pictures.items().size(), 2u);
    EXPECT_EQ (pictures.items().front().picture, 9);

    // Moving 8 to the front leaves 9 at the back, so adding 10 evicts 9 and not 8.
    pictures.moveToFront (std::prev (pictures.items().end()));
    pictures.addFront (10, pixels);
    EXPECT_EQ (pictures.items().back().picture, 8) << "the picture used last survives";

    pictures.addFront (11, previewCachePixelLimit + 1);
    EXPECT_EQ (pictures.items().size(), 1u) << "a picture larger than the budget stands alone";
}

TEST (WavetablePreviewPlan, FramePointsAndGain)
{
    const auto loud = makeWavetable ("Loud", std::vector<float> ((size_t)frameLength, 1.0f));
    EXPECT_FLOAT_EQ (previewGain (*loud), 1.0f);

    std::vector<float> frames = test::sineCycles (frameLength, 1.0, 0.5f);
    const auto second = test::sineCycles (frameLength, 1.0, 1.0f);
    frames.insert (frames.end(), second.begin(), second.end());
    const auto table = makeWavetable ("Two", frames);
    // Sample 512 is a quarter of the cycle, where both sines peak; halfway between 0.5 and 1.0 is
    // 0.75.
    EXPECT_NEAR (previewSample (*table, 0, 0.5f, 512.0f), 0.75f, 1e-4f);

    const PreviewPoint origin{10.0f, 20.0f}, size{100.0f, 50.0f};
    const auto front = previewFramePoints (*table, origin, size, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ (front[0].x, 10.0f + 100.0f * 0.04f);
    // Point 28 of 112 is the quarter cycle, where frame 0 reaches 0.5. The height is 0.64 +
    // 0.02375 - 0.1 = 0.56375 of 50, plus 20, so about 48.19. The sample is subtracted because y
    // grows downwards.
    EXPECT_NEAR (front[28].y, 20.0f + 50.0f * (0.64f + 0.095f * 0.25f - 0.2f * 0.5f), 1e-3f);
    const auto back = previewFramePoints (*table, origin, size, std::numeric_limits<float>::quiet_NaN(), 1.0f);
    EXPECT_FLOAT_EQ (back[0].x, front[0].x) << "not a number counts as the front";
    const auto beyond = previewFramePoints (*table, origin, size, 7.0f, 1.0f);
    // A depth of 7 is held at 1, the back, where the row is shifted right by the full 0.13 of the
    // width.
    EXPECT_FLOAT_EQ (beyond[112].x, 10.0f + 100.0f * (0.04f + 0.78f + 0.13f));

    // A table with one frame has no depth to show, so it is drawn flat: wider, centred at half
    // height and with a swing of 0.34, even when the depth passed is 1.
    const auto single = makeWavetable ("One", test::sineCycles (frameLength, 1.0, 1.0f));
    const auto flat = previewFramePoints (*single, origin, size, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ (flat[0].x, 10.0f + 100.0f * 0.035f);
    EXPECT_FLOAT_EQ (flat[112].x, 10.0f + 100.0f * 0.965f);
    EXPECT_NEAR (flat[28].y, 20.0f + 50.0f * (0.5f - 0.34f), 1e-3f);
}

TEST (WavetableImportModes, ItemIdsMapToModes)
{
    // Ids 2 to 6 double from 256 to 4096, and 7 gives -1. Ids outside 1 to 7 give 0, the same as
    // id 1; that includes 0, which JUCE menus return when nothing is chosen.
    const std::pair<int, int> cases[]{{1, 0},    {2, 256}, {3, 512}, {4, 1024}, {5, 2048},
                                      {6, 4096}, {7, -1},  {0, 0},   {8, 0},    {-3, 0}};
    for (const auto& [id, mode] : cases)
        EXPECT_EQ (wavetableImportModeForItemId (id), mode) << id;
}
} // namespace
} // namespace tessivane::wavetable_pictures_test
