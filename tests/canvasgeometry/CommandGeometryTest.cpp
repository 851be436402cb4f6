/*
 * Checks the calculations behind typing a value, keeping an inline editor visible and picking a
 * cable. The first group parses typed text against the unit the field showed when it was opened.
 * The second works out which pixels of an editor stay visible beneath panels later in the module
 * list, and cuts an open picker's backdrop out of such a region. The third places picker entries
 * in rings or strips and fits them into an area. The groups are independent and build their own
 * data.
 */
#include "canvasgeometry/CablePickerLayout.h"
#include "canvasgeometry/EditorRegions.h"
#include "canvasgeometry/TypedValues.h"
#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"

#include <gtest/gtest.h>

namespace tessivane::command_geometry_test
{
namespace
{
// The range is 0 to 100000 unless a maximum is given. The plain parsing cases go outside it, with
// -0.5 and 1e303, and expect the number back unchanged, so keeping a value in range is not part of
// that parse.
Parameter withUnit (juce::String unit, float maximum = 100000.0f)
{
    Parameter parameter;
    parameter.id = "p";
    parameter.unit = std::move (unit);
    parameter.minimum = 0.0f;
    parameter.maximum = maximum;
    return parameter;
}

// The opened text is what the field showed before typing; its unit gives a bare number its
// meaning. No expected value means that the text must be rejected, which differs from parsing to
// 0.
struct Case
{
    const char* typed;
    const char* opened;
    const char* unit;
    std::optional<double> expected;
};

TEST (TypedValues, UnitsAreReadWithOrWithoutSpaceAndBareNumbersTakeTheOpenedUnit)
{
    // Results are in the parameter's base unit. A bare 2 is 2000 when the field showed kHz but
    // 0.002 when it showed ms. A comma is a decimal mark and never groups thousands, so "1,000" is
    // 1. Overflow has to be checked again after the unit's factor: 1e306 is finite, but times 1000
    // it exceeds the range of a double, while 1e300 kHz still fits as 1e303.
    const Case cases[] = {
        {"1.2 kHz", "440 Hz", "Hz", 1200.0},
        {"1.2khz", "440 Hz", "Hz", 1200.0},
        {"1200 Hz", "440 Hz", "Hz", 1200.0},
        {"1,5", "2.0 Hz", "Hz", 1.5},
        {"2", "2.0 kHz", "Hz", 2000.0},
        {"5 foo", "2.0 Hz", "Hz", std::nullopt},
        {"250ms", "1.00 s", "s", 0.25},
        {"40 us", "1.00 s", "s", 0.00004},
        {"2", "500 ms", "s", 0.002},
        {"3", "1.5 s", "s", 3.0},
        {"75", "50%", "%", 0.75},
        {"75%", "50%", "%", 0.75},
        {"1,000", "0.5", "", 1.0},
        {"1e3", "0.5", "", 1000.0},
        {"-.5", "0.5", "", -0.5},
        {"12", "64 samples", "samples", 12.0},
        {"12 sample", "64 samples", "samples", 12.0},
        {"abc", "0.5", "", std::nullopt},
        {"", "0.5", "", std::nullopt},
        {"1e999", "0.5", "", std::nullopt},
        {"1e309 Hz", "440 Hz", "Hz", std::nullopt},
        {"1e306 kHz", "440 Hz", "Hz", std::nullopt}, // infinite only after the factor
        {"1e306", "2.0 kHz", "Hz", std::nullopt},
        {"1e300 kHz", "440 Hz", "Hz", 1e303},
        {"7 Hz", "0.5", "", std::nullopt},
    };
    for (const auto& c : cases)
    {
        const auto parsed =
            parseParameterValueText (juce::String::fromUTF8 (c.typed), c.opened, withUnit (c.unit), false);
        SCOPED_TRACE (c.typed);
        // An assertion, because the value is dereferenced below and that needs both sides to agree
        // that there is one.
        ASSERT_EQ (parsed.has_value(), c.expected.has_value());
        if (c.expected.has_value())
        {
            // The tolerance is relative for large values, as 1e303 could not be compared within
            // 1e-9, and absolute below 1, so that small results such as 0.00004 are still checked.
            EXPECT_NEAR (*parsed, *c.expected, 1e-9 * std::max (1.0, std::abs (*c.expected)));
        }
    }
}

TEST (TypedValues, DecibelsBecomeALinearGainCappedAtTheMaximum)
{
    // The maximum of 2 matters here: +20 dB is a factor of 10 and comes back as 2. Otherwise the
    // gain is 10^(dB / 20), so -6 dB is 0.501187, and minus infinity is exactly silence, 0.
    const auto gain = withUnit ("%", 2.0f);
    const Case cases[] = {
        {"-6 dB", "0.0 dB", "", 0.501187},
        {"-6 dB", "100%", "", 0.501187}, // a typed unit wins over the one the field showed
        {"-6", "0.0 dB", "", 0.501187},
        {"-6dB", "100%", "", 0.501187},
        {"-inf", "0.0 dB", "", 0.0},
        {"-INF dB", "0.0 dB", "", 0.0},
        {"-\xe2\x88\x9e", "0.0 dB", "", 0.0},
        {"+20 dB", "0.0 dB", "", 2.0},
        {"50%", "100%", "", 0.5},
        {"50", "100%", "", 0.5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // One of the typed texts has bytes outside ASCII, so it must be decoded as UTF-8. The
        // final argument turns on the decibel reading, which the previous test leaves off.
        const auto parsed = parseParameterValueText (juce::String::fromUTF8 (c.typed), c.opened, gain, true);
        ASSERT_TRUE (parsed.has_value());
        EXPECT_NEAR (*parsed, *c.expected, 1e-5);
    }
}

TEST (TypedValues, OmniMeansChannelZeroOnlyForAChannelParameter)
{
    auto channel = withUnit ("");
    // The id alone makes the parameter a channel; withUnit otherwise names it "p", for which the
    // word is no number and is rejected.
    channel.id = "channel";
    EXPECT_EQ (parseParameterValueText ("omni", "Omni", channel, false), 0.0);
    EXPECT_FALSE (parseParameterValueText ("omni", "1", withUnit (""), false).has_value());
}

// Modules of the ordinary 8-unit corner radius; the editor's module comes first, covering ones after.
Patch coveringPatch (std::vector<juce::Rectangle<float>> laterPanels)
{
    Patch patch;
    patch.modules.push_back (makeCatalogueModule (1, kinds::text, 0.0f, 0.0f));
    int id = 2;
    for (const auto& panel : laterPanels)
    {
        // Only the position of the given rectangle is used. The panel's size comes from the
        // catalogue, which is why callers can pass a width and height of 0.
        auto module = makeCatalogueModule (id++, kinds::vca, panel.getX(), panel.getY());
        patch.modules.push_back (module);
    }
    return patch;
}

// Position in the module list is the drawing order, so a panel hides an editor only if it comes
// after the editor's module. Its rounded corners don't hide what is under them; with a radius of
// 8, that leaves whole 8 x 8 squares and not the exact curve.
TEST (EditorRegions, ACoveringPanelLeavesOnlyItsCornerSquares)
{
    auto patch = coveringPatch ({{0.0f, 0.0f, 0.0f, 0.0f}});
    const auto& cover = patch.modules[1];
    const auto size = moduleDisplaySize (cover);
    // An editor lying wholly under the covering panel.
    const juce::Rectangle<int> editor (0, 0, (int)size.width, (int)size.height);
    const auto region = visibleEditorRegion (patch, 0, editor, 0.0f, 0.0f, 1.0f);
    // Squares remain at both sides, so the bounds keep the full width although nearly everything
    // between them is gone.
    EXPECT_EQ (region.getBounds().getWidth(), editor.getWidth());
    const juce::Rectangle<int> corners[] = {
        {0, 0, 8, 8},
        {editor.getWidth() - 8, 0, 8, 8},
        {0, editor.getHeight() - 8, 8, 8},
        {editor.getWidth() - 8, editor.getHeight() - 8, 8, 8},
    };
    juce::RectangleList<int> expected;
    for (const auto& corner : corners)
        expected.add (corner);
    EXPECT_TRUE (region.containsRectangle (corners[0]) && region.containsRectangle (corners[3]));
    // Subtracting the expected squares from a copy proves that nothing else is left, which the
    // containment check above can't show.
    auto rest = region;
    rest.subtract (expected);
    EXPECT_TRUE (rest.isEmpty()) << "only the four corners stay";

    // The same panel earlier in the list than the editor's module changes nothing.
    std::swap (patch.modules[0], patch.modules[1]);
    // After the swap the editor's module is at index 1, so the index passed changes with it.
    const auto behind = visibleEditorRegion (patch, 1, editor, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ (behind.getBounds(), editor.withZeroOrigin());
    EXPECT_EQ (behind.getNumRectangles(), 1);
}

TEST (EditorRegions, TouchingPanelsAndEmptyEditorsTakeNothing)
{
    auto patch = coveringPatch ({{0.0f, 0.0f, 0.0f, 0.0f}});
    const auto size = moduleDisplaySize (patch.modules[1]);
    // The covering panel ends exactly where the editor begins.
    const juce::Rectangle<int> editor ((int)size.width, 0, 100, 100);
    // The region is in the editor's own coordinates: the editor starts at the panel's right edge,
    // yet the result starts at 0. Sharing an edge is no overlap.
    const auto touching = visibleEditorRegion (patch, 0, editor, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ (touching.getBounds(), juce::Rectangle<int> (0, 0, 100, 100));
    EXPECT_TRUE (visibleEditorRegion (patch, 0, {0, 0, 0, 50}, 0.0f, 0.0f, 1.0f).isEmpty());

    // Zoomed out, the panel's corner squares shrink with it.
    const juce::Rectangle<int> small (0, 0, (int)(size.width * 0.5f), (int)(size.height * 0.5f));
    const auto zoomed = visibleEditorRegion (patch, 0, small, 0.0f, 0.0f, 0.5f);
    EXPECT_TRUE (zoomed.containsRectangle ({0, 0, 4, 4}));
    EXPECT_FALSE (zoomed.containsPoint ({5, 5}));
}
// The shape is given by its centre, half width, half height and corner radius, so this backdrop
// spans x 100 to 300 and y 100 to 200. It is removed in rows of 4 pixels. At row 105 the rounded
// end only begins near x 128, so x 125 stays visible while x 200 is cut.
TEST (EditorRegions, AnOpenPickerCutsItsRoundedBackdropOutInFourPixelBands)
{
    const juce::Rectangle<int> editor (0, 0, 400, 300);
    juce::RectangleList<int> region (editor);
    // A backdrop 200 x 100 round the point (200, 150), its ends fully rounded.
    removeRoundedShape (region, {200.0f, 150.0f}, 100.0f, 50.0f, 50.0f);
    struct Case
    {
        juce::Point<int> point;
        bool visible;
        const char* where;
    };
    for (const auto& c : {Case{{101, 150}, false, "the band through the centre spans the whole width"},
                          Case{{99, 150}, true, "left of the backdrop"},
                          Case{{200, 101}, true, "the top band lies wholly in the rounded end"},
                          Case{{200, 105}, false, "the next band is cut round the middle"},
                          Case{{125, 105}, true, "beside the rounded end"},
                          Case{{200, 199}, true, "the bottom band lies wholly in the rounded end"},
                          Case{{10, 10}, true, "far from the picker"}})
        EXPECT_EQ (region.containsPoint (c.point), c.visible) << c.where;
    EXPECT_EQ (region.getBounds(), editor) << "the region keeps its extent";

    // A square-cornered strip is cut whole; a shape beside the region or of no size changes nothing.
    juce::RectangleList<int> strip (juce::Rectangle<int> (0, 0, 100, 100));
    // With radius 0 the square from 30 to 70 goes completely, corners included: 31 and 68 are cut,
    // 29 is not.
    removeRoundedShape (strip, {50.0f, 50.0f}, 20.0f, 20.0f, 0.0f);
    EXPECT_FALSE (strip.containsPoint ({31, 31}));
    EXPECT_FALSE (strip.containsPoint ({68, 68}));
    EXPECT_TRUE (strip.containsPoint ({29, 50}));
    juce::RectangleList<int> untouched (juce::Rectangle<int> (0, 0, 100, 100));
    removeRoundedShape (untouched, {300.0f, 50.0f}, 20.0f, 20.0f, 10.0f);
    removeRoundedShape (untouched, {50.0f, 50.0f}, 0.0f, 20.0f, 0.0f);
    EXPECT_EQ (untouched.getNumRectangles(), 1);
    EXPECT_EQ (untouched.getBounds(), juce::Rectangle<int> (0, 0, 100, 100));
}

// Ring n holds 8n entries, so the rings are full at 8, 24 and 48; entry 9 opens the second ring
// and entry 25 the third. Entries begin straight above the socket, one cell further out per ring.
TEST (CablePickerLayouts, RingsHoldEightTimesTheirNumberAndShrinkToTheArea)
{
    const juce::Point<float> socket (400.0f, 300.0f);
    const juce::Rectangle<float> area (0.0f, 0.0f, 800.0f, 600.0f);
    const auto one = layoutCablePicker (1, false, 34.0f, 1.0f, 1.0f, socket, area);
    EXPECT_EQ (one.rings, 1);
    EXPECT_NEAR (one.bounds.getWidth(), 100.64f, 1e-3f);
    ASSERT_EQ (one.centres.size(), 1u);
    EXPECT_NEAR (one.centres[0].x, socket.x, 1e-3f);
    EXPECT_NEAR (one.centres[0].y, socket.y - 34.0f, 1e-3f) << "the entry straight above the socket";

    struct Case
    {
        int entries, rings;
    };
    for (const auto& c : {Case{8, 1}, Case{9, 2}, Case{24, 2}, Case{25, 3}})
        EXPECT_EQ (layoutCablePicker (c.entries, false, 34.0f, 1.0f, 1.0f, socket, area).rings, c.rings) << c.entries;
    const auto nine = layoutCablePicker (9, false, 34.0f, 1.0f, 1.0f, socket, area);
    EXPECT_NEAR (nine.centres[8].x, socket.x, 1e-3f);
    EXPECT_NEAR (nine.centres[8].y, socket.y - 68.0f, 1e-3f) << "the ninth entry opens the second ring";

    const auto small = layoutCablePicker (30, false, 34.0f, 1.0f, 1.0f, {100.0f, 75.0f}, {0.0f, 0.0f, 200.0f, 150.0f});
    EXPECT_EQ (small.rings, 3);
    // Three rings need seven cells across, three on either side of the middle one. The shorter
    // side of 150 decides, so the cell shrinks from 34 to about 21.4 and the entry radius follows
    // it to about 7.3.
    EXPECT_NEAR (small.cell, 150.0f / 7.0f, 1e-3f);
    EXPECT_NEAR (small.entryRadius, 0.34f * 150.0f / 7.0f, 1e-3f);
}

TEST (CablePickerLayouts, StripsFillRowsAndEverythingStaysInsideTheArea)
{
    const auto strip = layoutCablePicker (12, true, 34.0f, 1.0f, 1.0f, {150.0f, 300.0f}, {0.0f, 0.0f, 300.0f, 600.0f});
    // Eight columns of 34 take 272 of the 300 available, and a ninth would need 306. The other 4
    // of the 12 entries go into a second row.
    EXPECT_EQ (strip.columns, 8);
    EXPECT_EQ (strip.rows, 2);
    EXPECT_NEAR (strip.bounds.getWidth(), 272.0f, 1e-3f);
    EXPECT_NEAR (strip.bounds.getHeight(), 68.0f, 1e-3f);
    EXPECT_NEAR (strip.stripCornerRadius, 0.38f * 34.0f, 1e-3f);
    EXPECT_LT (strip.centres[7].y, strip.centres[8].y) << "row by row";

    const auto narrow = layoutCablePicker (12, true, 34.0f, 1.0f, 1.0f, {50.0f, 20.0f}, {0.0f, 0.0f, 100.0f, 40.0f});
    // Only two cells of 34 would fit into 100 x 40, so the cell has to shrink until there is room
    // for 12.
    EXPECT_LE ((float)narrow.columns * narrow.cell, 100.0f);
    EXPECT_LE ((float)narrow.rows * narrow.cell, 40.0f);
    EXPECT_LT (narrow.cell, 34.0f);

    struct Zoom
    {
        float zoom, factor;
    };
    // Zooming in enlarges the cell only modestly, to 38.25 at 1.5 and 42.5 at 3, and zooming out
    // doesn't shrink it.
    for (const auto& z : {Zoom{0.5f, 1.0f}, Zoom{1.5f, 1.125f}, Zoom{3.0f, 1.25f}})
        EXPECT_NEAR (layoutCablePicker (1, false, 34.0f, 1.0f, z.zoom, {400, 300}, {0, 0, 800, 600}).cell,
                     34.0f * z.factor, 1e-3f);
    // The fourth argument divides the cell: a value of 2 turns 34 into 17.
    EXPECT_NEAR (layoutCablePicker (1, false, 34.0f, 2.0f, 1.0f, {400, 300}, {0, 0, 800, 600}).cell, 17.0f, 1e-3f);

    // Centred on the socket at x 798, the ring would reach 798 + 50.32 = 848.32, past the area's
    // right edge at 796, so the picker has to give up its centring to stay inside.
    const auto atEdge = layoutCablePicker (1, false, 34.0f, 1.0f, 1.0f, {798.0f, 300.0f}, {4.0f, 4.0f, 792.0f, 592.0f});
    EXPECT_LE (atEdge.bounds.getRight(), 796.0f + 1e-3f) << "pushed left into the area";
}
} // namespace
} // namespace tessivane::command_geometry_test
