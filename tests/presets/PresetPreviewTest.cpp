// The product browser's patch pictures: the larger rows and columns it sets up, how a patch is drawn,
// and how the pictures are rendered one at a time and kept.
#include "PresetBrowserFixture.h"

#include "canvasgeometry/PlacedModule.h"
#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/DocumentState.h"
#include "model/ModuleGeometry.h"
#include "patchfile/PatchXml.h"
#include "support/PresetBrowserProbe.h"
#include "ui/facekit/PatchPreview.h"
#include "ui/presets/TessivanePresetBrowser.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace preset_preview_test
{
using namespace tessivane;
using ui::drawPatchPreview;
using ui::TessivanePresetBrowser;

namespace
{
Module moduleAt (Kind kind, float x, float y)
{
    return test::placed (1, kind, x, y);
}

// The lengths of the runs of opaque pixels along row y (or column x when `vertical`).
std::vector<int> opaqueRuns (const juce::Image& image, int at, bool vertical = false)
{
    // The loop runs one step past the end, where opaque is false, so a run that touches the edge
    // is closed too. With opaque pixels at 1, 2 and 4 in a row of five, the result is {2, 1}, and
    // the last run is pushed at i = 5.
    std::vector<int> runs;
    int run = 0;
    const int length = vertical ? image.getHeight() : image.getWidth();
    for (int i = 0; i <= length; ++i)
    {
        // The bounds test comes first, so no pixel is read at i == length. Partly covered pixels
        // at a smoothed edge count only above alpha 0x80.
        const bool opaque =
            i < length && (vertical ? image.getPixelAt (at, i) : image.getPixelAt (i, at)).getAlpha() > 0x80;
        if (opaque)
            ++run;
        else if (run > 0)
            runs.push_back (std::exchange (run, 0));
    }
    return runs;
}

// Gives the top row of the drawing, or -1 when no pixel is opaque. The callers add a few rows to
// it at once, so they need an image with something drawn.
int firstOpaqueRow (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0x80)
                return y;
    return -1;
}

class PresetPreviews : public ::testing::Test
{
protected:
    void SetUp() override { root.createDirectory(); }

    juce::File writePatch (const juce::String& name, const Patch& patch)
    {
        DocumentState state;
        state.patch = patch;
        const auto file = root.getChildFile (name + ".ovp");
        // A second call with the same name replaces the file, which is how a test changes a patch
        // that was already painted.
        writePatchXml (state, root)->writeTo (file);
        return file;
    }

    // Paints one row's picture of the file into a 60-pixel square and returns what was painted.
    juce::Image paint (const juce::File& file)
    {
        juce::Image image (juce::Image::ARGB, 60, 60, true);
        juce::Graphics g (image);
        // The time and size passed here tell one version of a file from the next. For a picture
        // not yet kept, the call starts a render if none is running and paints the bare frame; the
        // picture shows only in a paint after waitForPicture().
        probe (browser).paintPresetPreview (g, file, file.getLastModificationTime().toMilliseconds(), file.getSize(),
                                            {0, 0, 60, 60});
        return image;
    }

    void waitForPicture()
    {
        // Gives up after 20 seconds. The message loop runs in slices of 5 ms instead of a sleep,
        // so this thread still handles what is posted to it.
        const auto deadline = juce::Time::getMillisecondCounter() + 20000;
        while (browser.isRenderingPreview() && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        ASSERT_FALSE (browser.isRenderingPreview());
    }

    test::ScopedUserFolders user{"presetpreviews"};
    // Built from user, so it must be declared after it. The browser comes last and is destroyed
    // first, while the folders object still exists.
    const juce::File root = user.root.getChildFile ("Presets");
    TessivanePresetBrowser browser;
};
} // namespace

TEST_F (PresetPreviews, TheProductBrowserMakesRoomForThePictures)
{
    namespace cols = velmor::presetColumns;
    EXPECT_EQ (browser.getPreferredWidth(), 920);
    EXPECT_EQ (probe (browser).previewSize(), 60);
    EXPECT_EQ (probe (browser).columnWidths()[cols::name], 252);
    EXPECT_EQ (probe (browser).columnWidths()[cols::tags], 230);
    EXPECT_EQ (probe (browser).tagsWidthLimit(), 230);
    EXPECT_EQ (probe (browser).presetList()->getRowHeight(), 68);
}

TEST_F (PresetPreviews, APatchIsDrawnAsColouredBoxesFittedIntoTheSquare)
{
    EXPECT_FALSE (drawPatchPreview (Patch{}, 60).isValid());

    Patch one;
    one.modules.push_back (moduleAt (kinds::oscillator, 400.0f, 300.0f));
    const auto image = drawPatchPreview (one, 60);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 120);
    EXPECT_EQ (image.getHeight(), 120);
    // A lone module fills the square inside a margin of 5 units (10 pixels) on its longer side, centred.
    const auto box = moduleBoxSize (one.modules[0]);
    const float longer = std::max (box.width, box.height);
    // (The outline adds a little under a pixel on each side.)
    const auto across = opaqueRuns (image, 60), down = opaqueRuns (image, 60, true);
    ASSERT_EQ (across.size(), 1u);
    ASSERT_EQ (down.size(), 1u);
    // 120 pixels less two margins of 10 leave 100 for the longer side. A box twice as wide as high
    // would measure 100 across and 50 down.
    EXPECT_NEAR (across[0], 100.0f * box.width / longer, 2.5f);
    EXPECT_NEAR (down[0], 100.0f * box.height / longer, 2.5f);
    EXPECT_EQ (image.getPixelAt (5, 60).getAlpha(), 0);

    // A bypassed module is drawn grey-blue whatever its kind: its top strip.
    one.modules[0].bypassed = true;
    const auto bypassed = drawPatchPreview (one, 60);
    // Two rows below the first opaque one, to get past the outline's blended edge into the strip's
    // colour.
    const auto strip = bypassed.getPixelAt (60, firstOpaqueRow (bypassed) + 2);
    EXPECT_NEAR (strip.getRed(), 0x6e, 16);
    EXPECT_NEAR (strip.getGreen(), 0x78, 16);
    EXPECT_NEAR (strip.getBlue(), 0x84, 16);
}

TEST_F (PresetPreviews, FaceScalesWidenTestEquipmentAndNarrowTheEuclideanSequencer)
{
    // Side by side and top-aligned, both are drawn at one scale, so their widths compare.
    for (const auto& [kind, scale] :
         {std::pair{kinds::euclideanSequencer, 0.92f}, std::pair{kinds::trioGenerator203, 1.08f}})
    {
        SCOPED_TRACE (kind);
        Patch patch;
        patch.modules.push_back (moduleAt (kinds::oscillator, 0.0f, 0.0f));
        const float oscillatorWidth = moduleBoxSize (patch.modules[0]).width;
        patch.modules.push_back (moduleAt (kind, oscillatorWidth + 100.0f, 0.0f));
        // The box size is taken before the face scale, so the test multiplies it in: a 200-unit
        // box at 0.92 is drawn as 184.
        const float otherWidth = moduleBoxSize (patch.modules[1]).width * scale;
        const auto image = drawPatchPreview (patch, 200);
        // Both boxes start at y = 0, so a row 12 pixels under the top cuts through both, and the
        // gap of 100 units keeps them as two runs.
        const auto runs = opaqueRuns (image, firstOpaqueRow (image) + 12);
        ASSERT_EQ (runs.size(), 2u);
        // Taking the ratio drops out the fitting scale, which the test does not know.
        EXPECT_NEAR ((float)runs[1] / (float)runs[0], otherWidth / oscillatorWidth, 0.02f);
    }
}

TEST_F (PresetPreviews, RowsShowAFrameAndRenderOnePictureAtATime)
{
    auto patch = makeDefaultPatch();
    const auto first = writePatch ("First", patch);
    const auto second = writePatch ("Second", patch);

    auto image = paint (first);
    EXPECT_EQ (image.getPixelAt (30, 30), juce::Colour (0xff15191f)); // the empty frame while it renders
    EXPECT_EQ (image.getPixelAt (30, 0), juce::Colour (0xff343f4b));
    EXPECT_EQ (browser.previewRequests, 1);
    paint (second);
    EXPECT_EQ (browser.previewRequests, 1); // asked again once the first has arrived
    waitForPicture();
    // Only the first: the paint of the second during the render was not queued.
    EXPECT_EQ (browser.getPreviewCache().size(), 1u);

    image = paint (first);
    EXPECT_EQ (browser.previewRequests, 1);
    int drawn = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            drawn += image.getPixelAt (x, y) != juce::Colour (0xff15191f) ? 1 : 0;
    // A frame one pixel wide covers at most 236 of the 3600 pixels, so passing 300 takes a drawn
    // patch.
    EXPECT_GT (drawn, 300);

    // A changed file (another size) is drawn again.
    patch.modules.push_back (moduleAt (kinds::oscillator, 900.0f, 900.0f));
    writePatch ("First", patch);
    paint (first);
    EXPECT_EQ (browser.previewRequests, 2);
    waitForPicture();
}

TEST_F (PresetPreviews, FilesWithoutAPictureAreRememberedAsEmpty)
{
    const auto empty = writePatch ("Empty", Patch{});
    const auto text = root.getChildFile ("Text.ovp");
    text.replaceWithText ("not a patch");
    const auto huge = root.getChildFile ("Huge.ovp");
    huge.create();
    ASSERT_EQ (::truncate (huge.getFullPathName().toRawUTF8(), 536870913), 0); // sparse: nothing is written

    for (const auto& file : {empty, text, huge})
    {
        SCOPED_TRACE (file.getFileName());
        paint (file);
        waitForPicture();
    }
    EXPECT_EQ (browser.previewRequests, 3);
    for (const auto& entry : browser.getPreviewCache())
        EXPECT_FALSE (entry.image.isValid());
    for (const auto& file : {empty, text, huge})
        EXPECT_EQ (paint (file).getPixelAt (30, 30), juce::Colour (0xff15191f));
    // Empty results are kept like pictures. Without them each repaint of such a row would start
    // another render.
    EXPECT_EQ (browser.previewRequests, 3);
}

TEST_F (PresetPreviews, TheLeastRecentlyPaintedPictureLeavesFirst)
{
    // One file more than the cache holds. The files do not exist, yet each takes a slot with its
    // empty result, so the loop needs no real patches.
    const int count = TessivanePresetBrowser::maximumCachedPreviews + 1;
    std::vector<juce::File> files;
    for (int i = 0; i < count; ++i)
    {
        files.push_back (root.getChildFile ("Missing " + juce::String (i) + ".ovp"));
        paint (files.back());
        // Must finish before the next paint, since a paint during a render makes no request.
        waitForPicture();
    }
    EXPECT_EQ ((int)browser.getPreviewCache().size(), TessivanePresetBrowser::maximumCachedPreviews);
    EXPECT_EQ (browser.previewRequests, count);
    paint (files[1]); // still kept
    EXPECT_EQ (browser.previewRequests, count);
    paint (files[0]); // evicted: drawn again
    EXPECT_EQ (browser.previewRequests, count + 1);
    waitForPicture();
}
} // namespace preset_preview_test
