// Every general display goes through one frame: the live record it is handed, its background and
// border, the bypassed look, the wave displays' grid, and the general meter of kinds without a
// display of their own.

#include "DisplayCanvas.h"
#include "support/TextProbe.h"

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/DisplayPainters.h"
#include "ui/displays/LiveModuleData.h"

#include <gtest/gtest.h>

#include <bit>

namespace tessivane::test::display_frame
{
namespace
{
// One table serves the whole test and each step changes one thing from the step before, so the
// order of the steps matters: no id, wrong token, right token, then an earlier slot with the same
// id.
TEST (LiveRecordLookup, AModuleWithoutARecordOfItsOwnGetsTheEmptyRecord)
{
    auto table = std::make_unique<LiveModuleTable>();
    Module module;
    module.id = 12;
    module.instanceToken = 5;

    // The address is compared first: a miss must give the one shared empty record, not a copy that
    // looks like it. The other terms pin its defaults. Readout 3 is compared by its bits, because
    // the bits of integer -1 read as a float are a NaN, which equals nothing, itself included.
    const auto isEmptyRecord = [] (const LiveModuleData& record)
    {
        return &record == &emptyLiveModuleData() && record.moduleId == 0 && live::lastNote (record) == 60 &&
               record.voiceCount == 1 && live::readout (record, 2) == 2.0f &&
               std::bit_cast<std::int32_t> (live::readout (record, 3)) == -1;
    };
    EXPECT_TRUE (isEmptyRecord (findLiveModuleData (*table, module))) << "the id is missing from the table";

    // A slot is spread over two parallel arrays, so the id goes into both. Token 6 against the
    // module's 5 stands for a record left by another instance that had the same id.
    table->moduleIds[3] = 12;
    table->records[3].moduleId = 12;
    table->records[3].instanceToken = 6;
    EXPECT_TRUE (isEmptyRecord (findLiveModuleData (*table, module))) << "the record is of another instance";

    // With the token alone changed, the lookup now succeeds. Comparing addresses also shows that
    // it hands out the table's own record and not a copy.
    table->records[3].instanceToken = 5;
    EXPECT_EQ (&findLiveModuleData (*table, module), &table->records[3]);

    // Slot 3 still matches in full, but the search stops at slot 1, whose record was never given
    // token 5, and does not go on to slot 3.
    table->moduleIds[1] = 12; // an earlier slot with the id wins, and its token decides
    EXPECT_TRUE (isEmptyRecord (findLiveModuleData (*table, module)));

    Module unnamed; // id 0 names no module, though free slots carry it
    EXPECT_TRUE (isEmptyRecord (findLiveModuleData (*table, unnamed)));
}

// The area spans x 12 to 500 and y 48 to 158, so its centre line lies at y 103. The probes below
// are worked out from these edges.
struct DisplayFrame : ::testing::Test
{
    const juce::Rectangle<float> area{12.0f, 48.0f, 488.0f, 110.0f};
    const float centreY = 48.0f + 55.0f;
};

// The same canvas is painted twice, first active and then bypassed. The first count proves that
// the curve's colour can be found at all; without it, a count of zero in the second picture would
// prove nothing.
TEST_F (DisplayFrame, ABypassedFilterShowsItsBackgroundTheWordAndTwoLinesButNothingElse)
{
    DisplayCanvas canvas (kinds::multimodeFilter);
    canvas.goLive();
    canvas.record.liveValues[0] = 3000.0f; // a modulated cutoff: curve, ghost and handle
    canvas.paint (area);
    const auto curve = juce::Colour (0xff72d2f0);
    EXPECT_GT (canvas.count (area.toNearestInt(), curve, 40), 100) << "the response shows while not bypassed";

    // The record stays live with its modulated cutoff, so the curve can vanish only because of the
    // bypass flag. The canvas clears its image before each paint, so nothing is left over from the
    // first picture.
    canvas.module.bypassed = true;
    canvas.paint (area);
    EXPECT_EQ (canvas.at (area.getX() + 30.0f, area.getY() + 20.0f), juce::Colour (0xff181a1f));
    EXPECT_EQ (canvas.count (area.toNearestInt(), curve, 40), 0) << "no content behind the bypassed look";

    // The two lines run from x + 12 to the middle less 35, and from the middle plus 35 to w - 12.
    const auto background = juce::Colour (0xff181a1f);
    // In image pixels the lines run from 24 to 221 and from 291 to 488. The probes at 32 and 480
    // lie on them, those at 20 and 492 lie just past their outer ends, and the last one, 8 above
    // the centre, shows that the line is thin.
    EXPECT_NE (canvas.at (area.getX() + 20.0f, centreY), background);
    EXPECT_NE (canvas.at (area.getRight() - 20.0f, centreY), background);
    EXPECT_EQ (canvas.at (area.getX() + 8.0f, centreY), background);
    EXPECT_EQ (canvas.at (area.getRight() - 8.0f, centreY), background);
    EXPECT_EQ (canvas.at (area.getX() + 20.0f, centreY - 8.0f), background);

    // "BYPASSED" in the middle: bright text pixels between the lines.
    const auto middle = juce::Rectangle<float> (area.getCentreX() - 30.0f, centreY - 8.0f, 60.0f, 16.0f);
    // The box runs from x 226 to 286, inside the gap between the lines, so line pixels cannot be
    // counted as text. The wide tolerance lets in the blended edges of the letters.
    EXPECT_GT (canvas.count (middle.toNearestInt(), juce::Colour (0xffa2aab3), 40), 10);
}

TEST_F (DisplayFrame, AnEmptyAreaLeavesTheImageUntouched)
{
    // Zero width, zero height and a negative width are tried on four kinds, with a new canvas for
    // each pair so that one stray paint cannot hide behind another.
    for (const auto kind : {kinds::multimodeFilter, kinds::vca, kinds::pads, kinds::midiIn})
        for (const auto empty : {area.withWidth (0.0f), area.withHeight (0.0f), area.withWidth (-5.0f)})
        {
            DisplayCanvas canvas (kind);
            canvas.paint (empty);
            // With tolerance 0 the count must equal the number of pixels, 640 x 560 = 358400, so a
            // single touched pixel fails the test.
            EXPECT_EQ (canvas.count (canvas.image.getBounds(), juce::Colours::transparentBlack, 0),
                       canvas.image.getWidth() * canvas.image.getHeight())
                << "kind " << kind;
        }
}

TEST_F (DisplayFrame, GeneralDisplaysFillTheirBackgroundAndFiltersTheirOwn)
{
    const struct
    {
        Kind kind;
        juce::uint32 background;
    } cases[] = {{kinds::vca, 0xff141a22}, {kinds::audioInput, 0xff141a22}, {kinds::ladderFilter, 0xff181a1f}};
    for (const auto& c : cases)
    {
        DisplayCanvas canvas (c.kind);
        canvas.paint (area);
        // Four pixels in from the corner keeps the probe off the border. The next probe, two
        // pixels left of the area, must still have the alpha of 0 that the cleared image started
        // with.
        EXPECT_EQ (canvas.at (area.getX() + 4.0f, area.getY() + 4.0f), juce::Colour (c.background)) << c.kind;
        EXPECT_EQ (canvas.at (area.getX() - 2.0f, area.getY() + 20.0f).getAlpha(), 0) << "nothing outside the area";
    }
}

TEST_F (DisplayFrame, WaveDisplaysHaveADottedGridAtTheQuarters)
{
    DisplayCanvas canvas (kinds::oscillator);
    canvas.module.parameters[0] = 0.0f; // a sine crosses the centre line at the quarters
    const juce::Rectangle<float> wave (10.0f, 10.0f, 400.0f, 110.0f);
    canvas.paint (wave);
    const juce::Colour grid (0xff2c3745);
    // The area starts at x 10 and is 400 wide, so the grid lines fall at x 110, 210 and 310. The
    // probes at y 17 and 25 meet dots 8 apart, and y 21 falls between them.
    for (int k = 1; k <= 3; ++k)
    {
        const auto x = std::round (wave.getX() + wave.getWidth() * (float)k / 4.0f);
        EXPECT_EQ (canvas.at (x, wave.getY() + 7.0f), grid) << k;
        EXPECT_EQ (canvas.at (x, wave.getY() + 15.0f), grid) << k;
        EXPECT_NE (canvas.at (x, wave.getY() + 11.0f), grid) << "dots, 8 apart";
    }
    // The same probe on a display that is not a wave shows that the dots belong to the wave
    // displays and not to the common frame.
    DisplayCanvas plain (kinds::vca);
    plain.paint (wave);
    EXPECT_NE (plain.at (std::round (wave.getX() + wave.getWidth() / 4.0f), wave.getY() + 7.0f), grid);
}

TEST_F (DisplayFrame, InputDrivenValuesFollowTheCableOnlyWhileLive)
{
    DisplayCanvas canvas (kinds::lfo);
    canvas.record.inputValues[2] = 0.25f;
    // The paint data is built anew on every call from the canvas's present fields, so the changes
    // made between the calls below take effect. The one-pixel image is there only to supply a
    // graphics context.
    const auto shown = [&canvas]
    {
        juce::Image image (juce::Image::ARGB, 1, 1, true);
        juce::Graphics g (image);
        return display::inputDrivenValue ({g, canvas.module, {}, {}, canvas.record, canvas.fresh, canvas.connected}, 2,
                                          0.75f);
    };
    EXPECT_EQ (shown(), 0.75f);
    // The mask has one bit per input: 1 << 2 marks input 2, the one asked for, and 1 << 3 marks
    // input 3. The cable's value, 0.25, replaces the fallback of 0.75 only when the right bit is
    // set and the record is live.
    canvas.connected = 1u << 2;
    EXPECT_EQ (shown(), 0.75f) << "not live";
    canvas.goLive();
    EXPECT_EQ (shown(), 0.25f);
    canvas.connected = 1u << 3;
    EXPECT_EQ (shown(), 0.75f) << "another input has the cable";
}

TEST_F (DisplayFrame, ABypassedVisualizerShowsTheBypassedLookNotItsHint)
{
    const juce::Rectangle<float> visualizerArea{12.0f, 48.0f, 616.0f, 332.0f};
    DisplayCanvas canvas (kinds::visualizer);
    canvas.module.bypassed = true;
    canvas.paint (visualizerArea);
    const auto middle = visualizerArea.getCentre();
    const auto text = juce::Colour (0xffa2aab3);
    EXPECT_FALSE (drawsText (canvas.image, "Patch audio or CV into inputs A-F", text, juce::Justification::centred,
                             false, 15.4f, {middle.x - 150.0f, middle.y - 10.0f, 300.0f, 20.0f}));
    // The centre is at (320, 214), so this box covers x 290 to 350 and y 206 to 222, where the
    // word stands.
    EXPECT_GT (canvas.count (juce::Rectangle<float> (middle.x - 30.0f, middle.y - 8.0f, 60.0f, 16.0f).toNearestInt(),
                             text, 40),
               10)
        << "BYPASSED";
    EXPECT_NE (canvas.at (visualizerArea.getX() + 20.0f, middle.y), juce::Colour (0xff141a22)) << "the left line";
}

TEST_F (DisplayFrame, AKindOutsideTheCatalogueShowsTheFrameAndTheGeneralMeter)
{
    // The canvas's constructor already looks up a definition for this kind, so that lookup, the
    // state lookup and the painter table must all cope with a number past the catalogue's end.
    DisplayCanvas canvas (kinds::count + 40);
    canvas.paint (area);
    const auto background = juce::Colour (0xff141a22);
    EXPECT_EQ (canvas.at (area.getX() + 4.0f, area.getY() + 4.0f), background) << "the general frame";
    EXPECT_NE (canvas.at (area.getX() + 20.0f, area.getCentreY()), background) << "the meter's first segment";
}
} // namespace
} // namespace tessivane::test::display_frame
