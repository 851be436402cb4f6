// The sample reference's short name, the Sample Player's trim and readout, the Granular Oscillator's
// scatter window, tabs, grains and hit test, and the Granular FX's buffer view.

#include "DisplayCanvas.h"
#include "support/TextProbe.h"
#include "ui/faces/FaceRows.h"

#include "canvasgeometry/ControlLayout.h"
#include "model/SampleData.h"
#include "ui/faces/samples/SampleDisplays.h"

#include <gtest/gtest.h>

namespace tessivane::test::sample_displays
{
namespace
{
// Sets the rate, the length, the channel count and a constant overview peak. The audio itself is
// not filled, so tests may rely on its size but not on its content. Rounding gives 2.5 s x 44100 =
// 110250 frames even if the product comes out a hair low.
std::shared_ptr<SampleData> makeSample (int channels, double seconds, float peak = 0.5f)
{
    auto sample = std::make_shared<SampleData>();
    sample->sampleRate = 44100.0;
    sample->audio.setSize (channels, (int)std::lround (seconds * sample->sampleRate));
    sample->peaks.fill (peak);
    return sample;
}

TEST (SampleDisplayName, ShowsTheFileNameWithoutALibraryHash)
{
    // A library hash is 32 lowercase hexadecimal digits followed by a dash. Counting that dash, at
    // least one more character must follow, or the name would end up empty.
    const juce::String hash = "0123456789abcdef0123456789abcdef";
    const struct
    {
        juce::String reference;
        juce::String name;
    } cases[] = {
        {"", ""},
        {"sample-library:" + hash + "-kick.wav", "kick.wav"},
        {"sample-library:0123456789abcdeF0123456789abcdef-kick.wav", "0123456789abcdeF0123456789abcdef-kick.wav"},
        {"sample-library:" + hash + "-", hash + "-"},           // exactly 33 characters
        {"/home/me/" + hash + "-kick.wav", hash + "-kick.wav"}, // no library prefix
        {"C:\\Samples\\Drums\\snare.aif", "snare.aif"},
        {"/home/me/odd\\name.wav", "odd\\name.wav"}, // a single leading slash keeps its backslashes
        {"//server\\share\\hat.wav", "hat.wav"},
        {"sample-library:sub/" + hash + "-tom.flac", "tom.flac"},
        {"plain.wav", "plain.wav"},
    };
    // The folder part goes first and the hash second, which is why "sub/" before the hash does not
    // protect it. Backslashes separate folders too, unless the path starts with exactly one slash,
    // where a backslash may be part of the file name.
    for (const auto& c : cases)
        EXPECT_EQ (sampleDisplayName (c.reference), c.name) << c.reference;
}

// ---- Sample Player ------------------------------------------------------------------------------------

struct SamplePlayer : ::testing::Test
{
    // Parameters 3 and 4 are the trim's start and end as shares of the file. 0.2 to 0.6 of 2.5 s
    // selects (0.6 - 0.2) x 2.5 = 1 s, which the readout test expects.
    SamplePlayer()
    {
        canvas.module.samplePath = "/samples/loop.wav";
        canvas.module.sampleData = makeSample (2, 2.5);
        canvas.module.parameters[3] = 0.2f;
        canvas.module.parameters[4] = 0.6f;
    }

    void paint() { canvas.paint (displayBoundsForKind (kinds::samplePlayer, 2, 4)); }

    DisplayCanvas canvas{kinds::samplePlayer};
    const juce::Colour accent = accentOf (kinds::samplePlayer);
};

TEST_F (SamplePlayer, ReadsTheSelectionTheFileAndItsChannels)
{
    EXPECT_EQ (samplePlayerReadout (*canvas.module.sampleData, 0.2f, 0.6f), "1 s selected / 2.5 s  /  STEREO");
    // The end at 0.25 lies before the start at 0.5. The length is held to 0 and must not read as
    // -0.5 s.
    EXPECT_EQ (samplePlayerReadout (*makeSample (1, 2.0), 0.5f, 0.25f), "0 s selected / 2 s  /  MONO")
        << "an end below the start selects nothing";
    paint();
    EXPECT_TRUE (drawsText (canvas.image, "1 s selected / 2.5 s  /  STEREO", juce::Colour (0xffa2aab3),
                            juce::Justification::centred, false, 11.9f, {26.0f, 199.0f, 396.0f, 12.0f}));
    const auto bounds = displayBoundsForKind (kinds::samplePlayer, 2, 4);
    // The name's box ends 104 before the padding on the right, so a long name cannot run under
    // what the header has there. Just the file name is expected, not its folder.
    EXPECT_TRUE (drawsText (canvas.image, "loop.wav", accent, juce::Justification::centredLeft, true, 16.8f,
                            {bounds.getX() + 14.0f, bounds.getY() + 6.0f, bounds.getWidth() - 22.0f - 104.0f, 27.0f}));
}

TEST_F (SamplePlayer, TabsFollowTheTrimAndTheEndTabDropsWhenTheyCrowd)
{
    const struct
    {
        float start, end;
        float startX, endX, endY;
    } cases[] = {
        {0.0f, 1.0f, 26.0f, 410.0f, 85.0f},    {0.2f, 0.6f, 105.0f, 252.0f, 85.0f},
        {0.5f, 0.55f, 224.0f, 232.0f, 181.0f}, // 20 px apart
        {0.5f, 0.4f, 224.0f, 212.0f, 181.0f},  // the end held to the start
        {0.0f, 0.01f, 26.0f, 26.0f, 181.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (samplePlayerStartTab (c.start).getPosition(), juce::Point<float> (c.startX, 85.0f)) << c.start;
        EXPECT_EQ (samplePlayerEndTab (c.start, c.end).getPosition(), juce::Point<float> (c.endX, c.endY)) << c.end;
    }
    paint();
    const auto tab = samplePlayerEndTab (0.2f, 0.6f);
    EXPECT_EQ (canvas.at (tab.getX() + 1.0f, tab.getY() + 1.0f), accent);
    // The overview has the same peak everywhere, so the difference in brightness between x = 40,
    // before the start tab at 105, and x = 200 comes from the shading alone.
    EXPECT_LT (canvas.at (40.0f, 100.0f).getBrightness(), canvas.at (200.0f, 100.0f).getBrightness())
        << "left of the start the waveform is shaded";
}

TEST_F (SamplePlayer, APlayheadShowsOnlyWithARecord)
{
    paint();
    // A plain copy of a juce::Image shares its pixels, so createCopy is needed to keep the idle
    // picture apart from the next paint.
    const auto idle = canvas.image.createCopy();
    canvas.goLive();
    canvas.record.displayPhase = 0.5f;
    canvas.record.status = 1;
    paint();
    // Phase 0.5 is the middle of the waveform: 26 + 0.5 x 396 = 224.
    EXPECT_TRUE (DisplayCanvas::near (canvas.at (224.0f, 90.0f), juce::Colour (0xffece8df), 20));
    // Everything left of column 223 must be untouched, so the live record adds the playhead and
    // changes neither the waveform nor the texts there.
    EXPECT_EQ (canvas.differences (idle, {0, 0, 223, 300}), 0);
}

TEST_F (SamplePlayer, EmptyAndMissingStatesSaySo)
{
    // The path stays set while the data is gone, which marks a file that could not be found.
    // Clearing the path as well, further down, gives the empty state with its list of formats.
    canvas.module.sampleData = nullptr;
    paint();
    EXPECT_TRUE (drawsText (canvas.image, "Sample unavailable. Click to locate.", juce::Colour (0xffa2aab3),
                            juce::Justification::centred, false, 14.0f, samplePlayerWaveArea()));

    canvas.module.samplePath = {};
    paint();
    EXPECT_TRUE (drawsText (canvas.image, "WAV / AIFF / FLAC / OGG", juce::Colour (0xffa2aab3),
                            juce::Justification::centred, false, 12.6f, {26.0f, 148.0f, 396.0f, 16.0f}));
    // The dashed outline brightens under the pointer, but not on a bypassed module.
    const auto outlineBrightness = [this] (bool bypassed, juce::Point<float> pointer)
    {
        juce::Image image (juce::Image::ARGB, 500, 260, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        canvas.module.bypassed = bypassed;
        paintSamplePlayerDisplay (g, canvas.module, emptyLiveModuleData(), pointer);
        float brightest = 0.0f;
        for (int x = 26; x < 422; ++x)
            brightest = std::max (brightest, image.getPixelAt (x, 54).getBrightness());
        return brightest;
    };
    const juce::Point<float> inside (100.0f, 100.0f), outside (-1.0f, -1.0f);
    EXPECT_GT (outlineBrightness (false, inside), outlineBrightness (false, outside) + 0.05f);
    // The zone's left and top edges are inside it, its right and bottom edges outside.
    EXPECT_GT (outlineBrightness (false, {26.0f, 54.0f}), outlineBrightness (false, outside) + 0.05f);
    // The zone is 26 to 422 across and 54 to 212 down. A pointer exactly on 422 or 212 is already
    // outside, so the outline must look just as it does with the pointer far away.
    for (const juce::Point<float> edge : {juce::Point<float> (422.0f, 100.0f), juce::Point<float> (100.0f, 212.0f)})
        EXPECT_FLOAT_EQ (outlineBrightness (false, edge), outlineBrightness (false, outside)) << edge.toString();
    // A bypassed module takes the same brightness as an unhovered one although the pointer is
    // inside.
    EXPECT_FLOAT_EQ (outlineBrightness (true, inside), outlineBrightness (false, outside));
}

// ---- Granular Oscillator --------------------------------------------------------------------------------

TEST (GranularPartAt, TabsWrapWithoutASampleAndTheNearerTabWins)
{
    const auto sample = makeSample (1, 1.0);
    // Scatter 0: both anchors coincide, so the end tab drops to the plot's bottom row.
    const auto still = granularScatterTabs (false, 0.5f, 0.0f);
    EXPECT_EQ (still.end.getY(), 188.0f - 14.0f);
    EXPECT_EQ (still.start.getY(), 92.0f);
    // The hit boxes are larger than the tabs by 6 at the sides and 4 above and below. Dropping the
    // end tab separates even these, so both tabs can be grabbed when the window has no width.
    EXPECT_FALSE (still.start.expanded (6.0f, 4.0f).intersects (still.end.expanded (6.0f, 4.0f)));

    // Anchors exactly 24 apart (76 and 100): the tabs sit side by side and their hit boxes overlap.
    const auto close = granularScatterTabs (false, 0.1f, 0.06f);
    EXPECT_EQ (close.start.getPosition(), juce::Point<float> (76.0f, 92.0f));
    EXPECT_EQ (close.end.getPosition(), juce::Point<float> (88.0f, 92.0f));

    // Without a sample, 0.95 +- 0.1 wraps its end round to 0.05; with one it stops at 1.
    const auto wrapped = granularScatterTabs (true, 0.95f, 0.2f);
    // 0.95 + 0.1 = 1.05 wraps to 0.05, so the end tab stands left of the start tab. Code using the
    // pair must not assume that the start comes first.
    EXPECT_NEAR (wrapped.end.getX(), 48.0f + 20.0f - 12.0f, 0.01f) << "0.05 of the plot less the tab";
    EXPECT_NEAR (wrapped.start.getX(), 48.0f + 0.85f * 400.0f, 0.01f);
    EXPECT_EQ (granularScatterTabs (false, 0.95f, 0.2f).end.getX(), 448.0f - 12.0f);

    const struct
    {
        const SampleData* sample;
        juce::Point<float> point;
        float position, scatter;
        int part;
    } cases[] = {
        {sample.get(), {88.0f, 100.0f}, 0.1f, 0.06f, granular_part::scatterStart}, // equally near: the start tab
        {sample.get(), {88.5f, 100.0f}, 0.1f, 0.06f, granular_part::scatterEnd},
        {sample.get(), {71.0f, 89.0f}, 0.1f, 0.06f, granular_part::scatterStart},
        {sample.get(), {105.0f, 109.0f}, 0.1f, 0.06f, granular_part::scatterEnd},
        {sample.get(), {106.0f, 100.0f}, 0.1f, 0.06f, granular_part::panel},
        {nullptr, {50.0f, 95.0f}, 0.95f, 0.2f, granular_part::scatterEnd},
        {sample.get(), {50.0f, 95.0f}, 0.95f, 0.2f, granular_part::panel},
        {sample.get(), {30.0f, 250.0f}, 0.5f, 0.2f, granular_part::spread},
        {sample.get(), {46.0f, 250.0f}, 0.5f, 0.2f, granular_part::panel},
        {sample.get(), {460.0f, 250.0f}, 0.5f, 0.2f, granular_part::none}, // right edge of the lower panel
        {sample.get(), {200.0f, 197.0f}, 0.5f, 0.2f, granular_part::none}, // between the panels
    };
    // A null sample stands for the built-in wave, whose window wraps, so (50, 95) meets the
    // wrapped end tab there and bare panel with a sample. In the close pair the hit boxes cover 70
    // to 94 and 82 to 106; where both match, the nearer centre decides, with 82 and 94 equally far
    // from 88. Left edges belong to a box, right edges do not: 106 is outside.
    for (const auto& c : cases)
        EXPECT_EQ (granularPartAt (c.sample, c.point, c.position, c.scatter), c.part)
            << c.point.toString() << " at " << c.position << " +- " << c.scatter;
}

TEST (GranularPositionAt, AnswersNothingWhereNoPressCanStart)
{
    Module module;
    module.kind = kinds::granularOscillator;
    module.parameters[4] = 0.2f;
    const juce::Point<float> onStrip (30.0f, 250.0f);
    EXPECT_EQ (granularPositionAt (module, onStrip, 0.5f, {}), granular_part::spread);
    module.minimized = true;
    EXPECT_EQ (granularPositionAt (module, onStrip, 0.5f, {}), granular_part::none);
    // The purely geometric test still answers for the same point, so the refusal comes from the
    // module's state and not from the position.
    EXPECT_EQ (granularPartAt (nullptr, onStrip, 0.5f, 0.2f), granular_part::spread);
    module.minimized = false;
    module.samplePath = "/gone.wav";
    EXPECT_EQ (granularPositionAt (module, onStrip, 0.5f, {}), granular_part::none) << "a missing sample";
    // The path is cleared first, so that the dragged cable is the one remaining reason for the
    // answer.
    module.samplePath = {};
    DisplayCanvasFacts dragging;
    // While a cable is being dragged the pointer belongs to it, and the parts of the display must
    // not take the press.
    dragging.cableDragActive = true;
    EXPECT_EQ (granularPositionAt (module, onStrip, 0.5f, dragging), granular_part::none);
}

TEST (DisplayedGranularPosition, FollowsThePatchedInputUnlessTheUserDrags)
{
    Module module;
    module.kind = kinds::granularOscillator;
    module.id = 3;
    module.parameters[0] = 0.25f;
    auto record = emptyLiveModuleData();
    record.moduleId = 3;
    // Input 2 carries the position, and the matching bit 2 of the mask says whether it is patched.
    // The set position of 0.25 and the live 0.75 are far apart, so the result shows which one was
    // used.
    record.inputValues[2] = 0.75f;
    EXPECT_FLOAT_EQ (displayedGranularPosition (module, record, true, 1u << 2, false), 0.75f);
    // From here on each call spoils one condition of the first: the user is dragging, the record
    // is out of date, or the input is not patched. Any of these alone must bring back the set
    // position.
    EXPECT_FLOAT_EQ (displayedGranularPosition (module, record, true, 1u << 2, true), 0.25f);
    EXPECT_FLOAT_EQ (displayedGranularPosition (module, record, false, 1u << 2, false), 0.25f);
    EXPECT_FLOAT_EQ (displayedGranularPosition (module, record, true, 0, false), 0.25f);
}

struct GranularOscillator : ::testing::Test
{
    GranularOscillator()
    {
        // Position 0.9 and scatter 0.4 give a window from 0.7 to 1.1, which runs past the end of
        // the plot on purpose: the last 0.1 has to wrap or be cut off.
        canvas.module.parameters[0] = 0.9f;
        canvas.module.parameters[4] = 0.4f;
    }

    void paint() { canvas.paint (displayBoundsForKind (kinds::granularOscillator, 2, 4)); }
    // Turns a share of the plot into its pixel; the plot starts at x = 48 and is 400 wide.
    juce::Colour plotAt (float share, float y) const { return canvas.at (48.0f + 400.0f * share, y); }
    GranularDisplayState& state()
    {
        return *dynamic_cast<GranularDisplayState*> (canvas.states.stateFor (displayPainters(), canvas.module));
    }

    DisplayCanvas canvas{kinds::granularOscillator};
    const juce::Colour panelFill{0xff10151c};
};

TEST_F (GranularOscillator, TheBuiltInSineWrapsTheScatterWindowAndASampleDoesNot)
{
    paint();
    EXPECT_NE (plotAt (0.05f, 100.0f), panelFill) << "0 .. 0.1 wrapped round";
    EXPECT_NE (plotAt (0.8f, 100.0f), panelFill);
    // 0.15 lies just past the wrapped part and 0.6 just before the main one. The bare panel colour
    // there proves that there are two separate pieces and not one band from edge to edge.
    EXPECT_EQ (plotAt (0.15f, 100.0f), panelFill);
    EXPECT_EQ (plotAt (0.6f, 100.0f), panelFill);

    canvas.module.samplePath = "/a.wav";
    // Peaks of 0 keep the waveform close to the middle line, so it cannot colour the pixels at y =
    // 100 that are read for the window.
    canvas.module.sampleData = makeSample (1, 1.0, 0.0f);
    paint();
    EXPECT_EQ (plotAt (0.05f, 100.0f), panelFill) << "with a sample the window stops at the end";
    EXPECT_NE (plotAt (0.8f, 100.0f), panelFill);
    // Both pixels lie on the plot's middle line and outside the window, so the difference between
    // neighbours can come only from the bars and the gaps between them.
    EXPECT_NE (canvas.at (70.0f, 140.0f), canvas.at (71.0f, 140.0f)) << "a silent overview still draws 1 px bars";
}

TEST_F (GranularOscillator, DrawsUpToSixtyFourGrainsOrTwentyFourAtLowQuality)
{
    canvas.goLive();
    auto& grains = canvas.record.grains;
    grains.ownerId = canvas.module.id;
    grains.totalGrains = 64;
    grains.entryCount = 64;
    for (int i = 0; i < 64; ++i)
    {
        const auto share = ((float)i + 0.5f) / 64.0f;
        // The grains are spread evenly over the plot, 6.25 pixels apart, so each can be looked up
        // by its index. The fourth value, -0.5, lifts them all to the same row, 24 above y = 254.
        grains.entries[(size_t)i] = {share, share, share, -0.5f, 1.0f};
    }
    const auto grainAt = [&] (int i) { return plotAt (((float)i + 0.5f) / 64.0f, 254.0f - 24.0f); };
    for (const auto quality : {1, 0})
    {
        canvas.canvas.renderQuality = quality;
        paint();
        EXPECT_NE (grainAt (23), panelFill) << quality;
        // Grain 23 is the last one inside the limit of 24 and is drawn at either quality. Grain 40
        // is beyond it and must disappear at quality 0.
        EXPECT_EQ (grainAt (40) != panelFill, quality == 1) << quality;
    }
    // The last paint was at low quality, with 24 grains drawn. The text still says 64, because it
    // reports the total from the record and not what is visible.
    EXPECT_EQ (state().activeText, "64 active");
    EXPECT_TRUE (drawsText (canvas.image, "64 active", accentOf (kinds::granularOscillator),
                            juce::Justification::centredRight, false, 14.0f, {272.0f, 54.0f, 78.0f, 27.0f}));

    // The entry count stays at 64, so the text can change to 1 only if it is taken from
    // totalGrains.
    grains.totalGrains = 1;
    paint();
    EXPECT_EQ (state().activeText, "1 active");
    canvas.fresh = false;
    paint();
    // An out-of-date record counts as no grains, and the text also changes from the accent to
    // grey.
    EXPECT_TRUE (drawsText (canvas.image, "0 active", juce::Colour (0xffa2aab3), juce::Justification::centredRight,
                            false, 14.0f, {272.0f, 54.0f, 78.0f, 27.0f}));
}

TEST_F (GranularOscillator, KeepsItsStaticLayerUntilTheSampleChanges)
{
    paint();
    // The count is compared with its value after the first paint, so the test does not depend on
    // how many builds the first one takes.
    const auto built = state().rebuilds;
    canvas.module.parameters[0] = 0.3f;
    paint();
    EXPECT_EQ (state().rebuilds, built) << "moving the position keeps the image";
    canvas.module.samplePath = "/b.wav";
    canvas.module.sampleData = makeSample (2, 1.0);
    paint();
    EXPECT_EQ (state().rebuilds, built + 1);
    // The path, length and peaks are the same as before, so only the identity of the sample object
    // can reveal the change. The new object is created while the old one is still held, so the two
    // cannot share an address.
    canvas.module.sampleData = makeSample (2, 1.0);
    paint();
    EXPECT_EQ (state().rebuilds, built + 2) << "another sample under the same name";
}

TEST_F (GranularOscillator, TheHoveredTabBrightensAndBypassHidesTheTabs)
{
    const auto tabs = granularScatterTabs (true, 0.9f, 0.4f);
    const auto accent = accentOf (kinds::granularOscillator);
    // 1.5 pixels in from the corner is inside the tab's solid fill and clear of its blended edge,
    // which allows exact colour comparisons.
    const juce::Point<float> inStartTab (tabs.start.getX() + 1.5f, tabs.start.getY() + 1.5f);
    paint();
    EXPECT_EQ (canvas.at (inStartTab.x, inStartTab.y), accent);
    canvas.pointer = tabs.start.getCentre();
    paint();
    EXPECT_EQ (canvas.at (inStartTab.x, inStartTab.y), accent.brighter (0.2f));
    // The pointer is still over the tab. Sockets take precedence, so the highlight has to go out
    // although the position alone would hover it.
    canvas.canvas.socketHovered = true;
    paint();
    EXPECT_EQ (canvas.at (inStartTab.x, inStartTab.y), accent) << "a socket under the pointer hovers no tab";
}

// ---- Granular FX ----------------------------------------------------------------------------------------

struct GranularFx : ::testing::Test
{
    GranularFx()
    {
        auto& p = canvas.module.parameters;
        p[0] = 60.0f; // Lookback
        p[1] = 65.0f; // Size
        p[3] = 0.0f;  // Tune
        p[6] = 0.18f; // Scatter
    }

    void paint() { canvas.paint (area); }

    DisplayCanvas canvas{kinds::granularFx};
    juce::Rectangle<float> area = displayBoundsForKind (kinds::granularFx, 2, 4);
    // The header and the plot's columns for the area.
    float hx() const { return area.getX() + 12.0f; }
    // These helpers repeat the painter's layout in numbers: 12 of padding at the sides, 6 at the
    // top and bottom, a 19-high header with a gap of 3, and a 14-wide column left of the plot. A
    // change to that layout has to be made here too.
    float px() const { return hx() + 14.0f; }
    float pw() const { return area.getWidth() - 24.0f - 14.0f; }
    float pt() const { return area.getY() + 6.0f + 19.0f + 3.0f; }
    juce::Rectangle<float> scaleRow() const
    {
        // The height left below the header. Adding it to pt() gives the area's bottom less 6, so
        // the scale row is the lowest 14 pixels of the content.
        const auto avail = area.getHeight() - 12.0f - 19.0f - 3.0f;
        return {px(), pt() + avail - 14.0f, pw(), 14.0f};
    }
};

TEST_F (GranularFx, WithoutLiveDataTheParametersSetTheBufferView)
{
    // Scatter 0.18 x 250 = 45, plus Lookback 60, plus Size 65 twice (Tune 0 leaves the scaled size
    // unchanged) makes 235, and the next view up is 250.
    EXPECT_FLOAT_EQ (granularFxViewFor (canvas.module), 250.0f);
    paint();
    for (const auto& [text, justification] : {std::pair (juce::String ("-250 ms"), juce::Justification::centredLeft),
                                              std::pair (juce::String ("-125 ms"), juce::Justification::centred),
                                              std::pair (juce::String ("0 ms"), juce::Justification::centredRight)})
        EXPECT_TRUE (drawsText (canvas.image, text, juce::Colour (0xffa2aab3), justification, false, 12.6f, scaleRow()))
            << text;
    EXPECT_TRUE (drawsText (canvas.image, "Capture buffer", accentOf (kinds::granularFx),
                            juce::Justification::centredLeft, true, 15.4f,
                            {hx() + 12.0f, area.getY() + 6.0f, area.getWidth() - 36.0f, 19.0f}));

    // The slice the grains read: 60 to 125 ms back, from the right edge.
    const auto right = px() + pw();
    const auto sliceY = pt() + 48.0f;
    // Time runs back from the right edge, so 90 ms ago lies inside the slice and 40 ms ago is more
    // recent than it begins. The margin of 0.15 keeps faint grid or waveform differences from
    // passing as the slice.
    EXPECT_GT (canvas.at (right - pw() * 90.0f / 250.0f, sliceY).getBrightness(),
               canvas.at (right - pw() * 40.0f / 250.0f, sliceY).getBrightness() + 0.15f);

    // Scatter x 250 + Lookback + the scaled size + Size, rounded up to the next view.
    for (const auto& [scatter, lookback, view] :
         {std::tuple (0.3f, 60.0f, 500.0f), std::tuple (1.0f, 60.0f, 500.0f), std::tuple (1.0f, 600.0f, 1000.0f),
          std::tuple (0.0f, 900.0f, 2000.0f)})
    {
        canvas.module.parameters[6] = scatter;
        canvas.module.parameters[0] = lookback;
        // Worked through with the fixture's Size: 75 + 60 + 130 = 265 gives 500, 250 + 600 + 130 =
        // 980 still fits 1000, and 0 + 900 + 130 = 1030 needs 2000.
        EXPECT_FLOAT_EQ (granularFxViewFor (canvas.module), view) << scatter << " " << lookback;
    }
}

TEST_F (GranularFx, FreezeTurnsTheAccentBlue)
{
    canvas.module.parameters[4] = 1.0f;
    paint();
    const auto frozen = juce::Colour (0xff9ec6ee);
    // 9.5 is half of the header's 19, so the pixel is at the middle of the bar's height, away from
    // its ends.
    EXPECT_EQ (canvas.at (hx() + 1.0f, area.getY() + 6.0f + 9.5f), frozen) << "the first of the two bars";
    EXPECT_TRUE (drawsText (canvas.image, "Frozen buffer", frozen, juce::Justification::centredLeft, true, 15.4f,
                            {hx() + 12.0f, area.getY() + 6.0f, area.getWidth() - 36.0f, 19.0f}));
}

TEST_F (GranularFx, LiveGrainsAreLensesColouredByPan)
{
    canvas.goLive();
    auto& grains = canvas.record.grains;
    grains.ownerId = canvas.module.id;
    // The record's window replaces the view worked out from the parameters, which alone would give
    // 250 ms.
    grains.windowMs = 500.0f;
    grains.windowSource = {100.0f, 50.0f};
    grains.totalGrains = 1;
    grains.entryCount = 2;
    // The first three values are times in milliseconds before now: the grain runs from 300 to 200
    // back, with its read head at 250. The fourth is the pan, where -1 is the left side.
    grains.entries[0] = {300.0f, 250.0f, 200.0f, -1.0f, 1.0f}; // left, warm
    grains.entries[1] = {100.0f, 150.0f, 200.0f, 1.0f, 1.0f};  // runs backwards: not drawn
    paint();
    // The header counts totalGrains, which is 1 here although two entries are present, and uses
    // the singular for it.
    EXPECT_TRUE (drawsText (canvas.image, "1 grain", juce::Colour (0xffa2aab3), juce::Justification::centredRight,
                            false, 14.0f, {hx(), area.getY() + 6.0f, area.getWidth() - 24.0f, 19.0f}));
    const auto right = px() + pw();
    const auto fieldTop = pt() + 58.0f;
    // 250 of 500 ms back is the middle of the plot. The same grain on the 250 ms view would have
    // its head on the left edge, so this also checks that the live window sets the scale.
    EXPECT_EQ (canvas.at (right - pw() * 250.0f / 500.0f, fieldTop), juce::Colour (0xfff0bd83)) << "the read head";
    EXPECT_TRUE (drawsText (canvas.image, "-500 ms", juce::Colour (0xffa2aab3), juce::Justification::centredLeft, false,
                            12.6f, scaleRow()));
}
} // namespace
} // namespace tessivane::test::sample_displays
