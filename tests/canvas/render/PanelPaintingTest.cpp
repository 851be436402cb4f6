/*
 * Renders single module panels, or one part of a panel, onto transparent off-screen images and
 * compares chosen pixels with colours worked out in the test; other tests check the geometry and
 * text helpers by value. The panel tests change the fixture's paint state (view, hover, selection,
 * display table, preview) or the module and paint again, so later checks in a test often rely on
 * state set earlier in it. Since each image starts cleared, an alpha of 0 proves that nothing was
 * painted at that spot. The last groups test the clipping helpers on a real graphics context and
 * the zoom cursor's image.
 */
#include "RenderFixture.h"

#include "canvasgeometry/ControlText.h"
#include "canvasgeometry/PanelGeometry.h"
#include "canvasgeometry/SocketGeometry.h"
#include "catalogue/Kinds.h"
#include "engine/PreviewState.h"
#include "model/HostedPluginHandle.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "ui/canvasrender/PanelBody.h"
#include "ui/canvasrender/SocketPainter.h"
#include "ui/canvasrender/ZoomCursor.h"
#include "ui/facekit/Readouts.h"
#include "ui/faces/instruments/VisualizerDisplay.h"

#include <cmath>

namespace tessivane::panel_painting_test
{
namespace
{
using test::RenderFixture;
using Colour = juce::Colour;
using Rect = juce::Rectangle<float>;

// The expected texts hold a middle dot or an infinity sign as escaped UTF-8 bytes. A juce::String
// built straight from a char pointer expects plain ASCII, so such literals have to go through this
// helper.
juce::String utf8 (const char* text)
{
    return juce::String (juce::CharPointer_UTF8 (text));
}

// The panel painted alone onto a transparent image at zoom 1.
juce::Image paintPanel (const Module& module, const CanvasPaintState& state, int width = 800, int height = 700)
{
    // The last argument clears the image to transparent black, which the alpha checks depend on.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    // A canvas point lands at point * zoom + offset. With zoom 2 and offset -150, x = 100 lands on
    // pixel 50.
    g.addTransform (
        juce::AffineTransform (state.view.zoom, 0, state.view.offset.x, 0, state.view.zoom, state.view.offset.y));
    // The first null stands where a clip region can be given. Null leaves the painting
    // unrestricted, whereas an empty region suppresses it, as EmptyClipRegionDrawsNothing checks.
    paintModulePanel (g, module, state, nullptr, nullptr);
    return image;
}

// Compares channel by channel, alpha included. The 8-bit channels are promoted to int before the
// subtraction, so a negative difference cannot wrap. The default tolerance of 3 absorbs rounding
// in blended colours.
bool close (Colour a, Colour b, int tolerance = 3)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

TEST_F (RenderFixture, BypassedPanelTurnsGreyWithLightInkAndFixedButtonFills)
{
    auto module = makeCatalogueModule (1, kinds::oscillator, 0, 0);
    module.bypassed = true;
    EXPECT_EQ (panelBodyColour (module), Colour (0xff707780));
    EXPECT_EQ (panelInkColour (module), Colour (0xffe0e2d5));
    module.bypassed = false;
    EXPECT_EQ (panelInkColour (module), Colour (0xff20242b));
    // The light ink is not tied to bypassing: this kind has it while active.
    EXPECT_EQ (panelInkColour (makeCatalogueModule (1, kinds::scope2, 0, 0)), Colour (0xffe0e2d5));

    // The close button's corner, away from its glyph: the header band under the ink at alpha 38,
    // hovered or not.
    module.bypassed = true;
    const auto width = moduleBoxSize (module).width;
    // The button's left edge is at width - 28. Three pixels in and at y = 9 the probe sees the
    // button's fill without its glyph.
    const auto probe = juce::Point<int> ((int)width - 28 + 3, 9);
    const auto c = Colour (0xff707780);
    // The band is the body colour moved 6% towards a dark tone that itself holds 10% of the body.
    // For red: the dark tone is 32 + 0.1 * 80 = 40, the band 112 - 0.06 * 72, about 108, and ink
    // 224 at alpha 38 then lifts it to about 125.
    const auto header = c.interpolatedWith (Colour (0xff20242b).interpolatedWith (c, 0.1f), 0.06f);
    const auto expected = header.overlaidWith (Colour (0xffe0e2d5).withAlpha ((juce::uint8)38));
    EXPECT_TRUE (close (paintPanel (module, state).getPixelAt (probe.x, probe.y), expected));
    // Hover needs both the module's id and a pointer over the button. The module sits at the
    // origin, so canvas and panel coordinates agree here. Both stay set for the unbypassed check
    // below.
    state.hoveredModule = 1;
    state.pointer = {width - 28.0f + 12.0f, 18.0f};
    EXPECT_TRUE (close (paintPanel (module, state).getPixelAt (probe.x, probe.y), expected));

    // Unbypassed, hover raises the fill from alpha 20 to 46.
    module.bypassed = false;
    const auto body = Colour (definitionOf (module).colour);
    const auto liveHeader = body.interpolatedWith (Colour (0xff20242b).interpolatedWith (body, 0.1f), 0.06f);
    EXPECT_TRUE (close (paintPanel (module, state).getPixelAt (probe.x, probe.y),
                        liveHeader.overlaidWith (Colour (0xff20242b).withAlpha ((juce::uint8)46))));
}

TEST (PanelTitle, GateButtonsNameTheirCountAndLabelsFollowTheName)
{
    auto gates = makeCatalogueModule (1, kinds::gateButtons, 0, 0);
    gates.buttons = 1;
    EXPECT_EQ (moduleTitle (gates, PatchLabelStyle::hardware), "Gate");
    gates.buttons = 2;
    EXPECT_EQ (moduleTitle (gates, PatchLabelStyle::hardware), "Gates");
    // One and two buttons have titles of their own; three falls back to the catalogue name.
    gates.buttons = 3;
    EXPECT_EQ (moduleTitle (gates, PatchLabelStyle::hardware), definitionOf (gates).name);

    auto oscillator = makeCatalogueModule (2, kinds::oscillator, 0, 0);
    oscillator.customLabel = "Lead";
    EXPECT_EQ (moduleTitle (oscillator, PatchLabelStyle::hardware), definitionOf (oscillator).name + " - Lead");
    // The descriptive style replaces the catalogue name with a plain-language one.
    EXPECT_EQ (moduleTitle (makeCatalogueModule (3, kinds::vca, 0, 0), PatchLabelStyle::descriptive), "Amplifier");
    EXPECT_EQ (moduleTitle (makeCatalogueModule (3, kinds::cvMixer, 0, 0), PatchLabelStyle::descriptive),
               "Control Mixer");
}

TEST_F (RenderFixture, SelectionOutlineStaysTwoScreenPixelsAtEveryZoom)
{
    const auto module = makeCatalogueModule (1, kinds::vca, 100, 100);
    const auto size = moduleBoxSize (module);
    selection.insert (1);
    for (const float zoom : {0.1f, 2.0f})
    {
        state.view.zoom = zoom;
        // Solves 100 * zoom + offset = 50 for x, and likewise 20 for y, so the panel's corner
        // stays put while the zoom changes.
        state.view.offset = {-100.0f * zoom + 50.0f, -100.0f * zoom + 20.0f}; // panel's top-left at (50, 20)
        const auto image = paintPanel (module, state, 50 + (int)(size.width * zoom) + 20, 60);
        const auto right = 50.0f + size.width * zoom;
        // Aims at the middle of the right edge. The checks cap it at 50 because the image is just
        // 60 pixels high, however tall the panel becomes.
        const auto y = 20 + (int)(size.height * zoom / 2.0f);
        // The check forces alpha to 255 so that partial coverage at a fractional edge does not
        // count. An unpainted pixel still fails, since it turns into opaque black, far from this
        // accent even with the tolerance of 40.
        const auto accent = Colour (0xfff2ce7c);
        // The outline lies from one to three pixels outside the panel's edge.
        EXPECT_TRUE (close (
            image.getPixelAt ((int)std::floor (right) + 2, std::min (y, 50)).withAlpha ((juce::uint8)255), accent, 40))
            << zoom;
        // An outline that scaled with the zoom would fail one of the probes: at 2 it would cover
        // two to six pixels outside the edge and reach this one, at 0.1 it would end well before
        // the probe two pixels out.
        EXPECT_EQ (image.getPixelAt ((int)std::ceil (right) + 5, std::min (y, 50)).getAlpha(), 0) << zoom;
    }
}

TEST_F (RenderFixture, EmptyClipRegionDrawsNothing)
{
    const auto module = makeCatalogueModule (1, kinds::oscillator, 0, 0);
    juce::Image image (juce::Image::ARGB, 400, 400, true);
    juce::Graphics g (image);
    // An empty list is a real region with no area, unlike a null pointer, so all of the panel must
    // be clipped away.
    const juce::RectangleList<int> nothing;
    paintModulePanel (g, module, state, &nothing, nullptr);
    g.setColour (juce::Colours::white);
    g.fillRect (0, 0, 1, 1); // the graphics state is as before: no clip left behind
    // Samples every fourth pixel. x starts at 4 so that the white pixel drawn at the origin is not
    // among them.
    for (int y = 0; y < 400; y += 4)
        for (int x = 4; x < 400; x += 4)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (0, 0), Colour (juce::Colours::white));
}

// A display painter table whose only row, the oscillator's, records its calls and fills far beyond
// its area.
struct RecordedDisplay
{
    std::int32_t module = 0;
    Rect area;
    juce::Point<float> pointer;
    // Set when the painter received a record with module id 0 that is not marked fresh.
    bool zeroRecord = false;
    // A bit mask with one bit per input: bit n is set when input n has a cable.
    std::uint64_t connected = 0;
    DisplayState* state = nullptr;
};
// The table's lambdas capture nothing, so they report through this shared list. It outlives a
// single test, and a test that counts calls must clear it first.
std::vector<RecordedDisplay> recordedDisplays;

// Carries no data; the test just compares the address of the instance to see whether it is kept.
struct CountedState final : DisplayState
{
};

DisplayPainterTable recordingDisplayTable()
{
    // Value-initialised, so the rows of all other kinds stay empty.
    DisplayPainterTable::Rows rows{};
    rows[(std::size_t)kinds::oscillator].paint = [] (const DisplayPaint& paint)
    {
        recordedDisplays.push_back ({paint.module.id, paint.area, paint.pointer,
                                     paint.record.moduleId == 0 && !paint.fresh, paint.connectedInputs, paint.state});
        // fillAll covers whatever the current clip allows, so the red area shows exactly how far
        // the caller restricted the painter.
        paint.g.fillAll (juce::Colours::red);
    };
    rows[(std::size_t)kinds::oscillator].makeState = []() -> std::unique_ptr<DisplayState>
    { return std::make_unique<CountedState>(); };
    return DisplayPainterTable (rows);
}

TEST_F (RenderFixture, DisplayIsPaintedThroughTheDisplayTableInsideItsAreaUnlessMinimised)
{
    const auto table = recordingDisplayTable();
    DisplayStates states;
    // The paint state holds plain pointers to these two locals, so both must live through every
    // paint below.
    state.displays = &table;
    state.displayStates = &states;
    recordedDisplays.clear();

    auto& module = add (3, kinds::oscillator, 0, 0);
    add (4, kinds::lfo, 400, 0);
    // Runs from output 0 of module 4 to input 1 of module 3. That is why the mask expected below
    // is 0b10: bit 1 set and bit 0 clear.
    patch.cables.push_back ({{4, 0, true}, {3, 1, false}, false});
    const auto area = displayBounds (module);
    state.hoveredModule = 3;
    state.pointer = area.getCentre();
    const auto image = paintPanel (module, state);
    ASSERT_EQ (recordedDisplays.size(), 1u);
    const auto first = recordedDisplays[0];
    // The module is at the origin, so the area and pointer handed to the painter can be compared
    // with canvas values directly.
    EXPECT_EQ (first.area, area);
    EXPECT_EQ (first.pointer, area.getCentre());
    EXPECT_TRUE (first.zeroRecord); // no live record: the all-zero one, not fresh
    EXPECT_EQ (first.connected, 0b10u);
    EXPECT_NE (first.state, nullptr);

    // The painter is clipped to the display area.
    const auto inside = area.getCentre().toInt();
    EXPECT_EQ (image.getPixelAt (inside.x, inside.y), juce::Colour (juce::Colours::red));
    EXPECT_NE (image.getPixelAt ((int)area.getX() - 3, inside.y), juce::Colour (juce::Colours::red));
    EXPECT_NE (image.getPixelAt (inside.x, (int)area.getBottom() + 3), juce::Colour (juce::Colours::red));

    // The module keeps its display state from paint to paint; a minimised module shows no display.
    paintPanel (module, state);
    ASSERT_EQ (recordedDisplays.size(), 2u);
    // The same address means that the state made for the first paint was reused. It lives in the
    // DisplayStates object, not in the image or the graphics context.
    EXPECT_EQ (recordedDisplays[1].state, first.state);
    module.minimized = true;
    paintPanel (module, state);
    // The count still being 2 shows that the painter was not called at all, rather than called and
    // clipped away.
    EXPECT_EQ (recordedDisplays.size(), 2u);

    // Without a table the display area stays as the panel painter leaves it.
    module.minimized = false;
    state.displays = nullptr;
    EXPECT_NE (paintPanel (module, state).getPixelAt (inside.x, inside.y), juce::Colour (juce::Colours::red));
    EXPECT_EQ (recordedDisplays.size(), 2u);
}

TEST_F (RenderFixture, SocketJacksDrawAtTheirHitPositionsAndDimWhenBypassed)
{
    auto module = makeCatalogueModule (1, kinds::vca, 0, 0);
    const auto centre = socketPosition (module, 0, false);
    // Nine units above the socket's centre. The test compares brightness instead of exact colours,
    // so the jack's shading can change without breaking it.
    const auto ring = centre + juce::Point<float> (0.0f, -9.0f); // the jack's body, between rim and face
    const auto lit = paintPanel (module, state).getPixelAt ((int)ring.x, (int)ring.y);
    module.bypassed = true;
    const auto dimmed = paintPanel (module, state).getPixelAt ((int)ring.x, (int)ring.y);
    EXPECT_GT (lit.getBrightness(), dimmed.getBrightness());

    // The hovered socket gets the light ring, also on a bypassed module.
    state.hoveredSocket = {true, 1, 0, false};
    const auto ringPixel = centre + juce::Point<float> (0.0f, -13.0f);
    const auto hovered = paintPanel (module, state).getPixelAt ((int)ringPixel.x, (int)ringPixel.y);
    state.hoveredSocket = {};
    const auto plain = paintPanel (module, state).getPixelAt ((int)ringPixel.x, (int)ringPixel.y);
    // The margin of 0.2 makes sure that a visible ring is found and not a rounding difference.
    EXPECT_GT (hovered.getBrightness(), plain.getBrightness() + 0.2f);
}

TEST (HostCaptions, ColumnsOfA704WidePanelWithAndWithoutSidechain)
{
    const BoxSize panel{704.0f, 600.0f};
    // The columns are 160, 320 and 80 wide with margins of 16. The remaining 704 - 32 - 560 = 112
    // is split into two gaps of 56, which gives 176 to 232 and 552 to 608.
    const auto plain = hostCaptionBands (panel, false);
    EXPECT_EQ (plain.inputs.getX(), 16.0f);
    EXPECT_EQ (plain.inputs.getRight(), 176.0f);
    EXPECT_EQ (plain.parameters.getX(), 232.0f);
    EXPECT_EQ (plain.parameters.getRight(), 552.0f);
    EXPECT_EQ (plain.outputs.getX(), 608.0f);
    EXPECT_EQ (plain.outputs.getRight(), 688.0f);
    EXPECT_EQ (plain.inputs.getY(), 600.0f - 74.0f);

    // The sidechain widens the inputs column from 160 to 240. That leaves 32 for the two gaps, 16
    // each, so the parameters move right by 40 while the outputs stay where they were.
    const auto sidechain = hostCaptionBands (panel, true);
    EXPECT_EQ (sidechain.inputs.getRight(), 256.0f);
    EXPECT_EQ (sidechain.parameters.getX(), 272.0f);
    EXPECT_EQ (sidechain.parameters.getRight(), 592.0f);
}

TEST (SnapshotSwitchSections, BandHeightGrowsWithItsRows)
{
    auto module = makeCatalogueModule (1, kinds::snapshotSwitch, 0, 0);
    module.snapshotSlotCount = 5;
    // Five slots need 43 more than one slot.
    EXPECT_EQ (snapshotSwitchSectionHeight (module), 311.0f);
    module.snapshotSlotCount = 1;
    EXPECT_EQ (snapshotSwitchSectionHeight (module), 268.0f);
    // A count of zero gets the height of a single slot, so the band never collapses.
    module.snapshotSlotCount = 0;
    EXPECT_EQ (snapshotSwitchSectionHeight (module), 268.0f);
    module.minimized = true;
    EXPECT_EQ (snapshotSwitchSectionHeight (module), 122.0f);
}

// A hosted plug-in that only answers the readout's questions.
struct StubPlugin final : HostedPluginHandle
{
    std::shared_ptr<HostedPluginHandle> createUnloadedCopy() const override { return {}; }
    HostedPluginIdentity identity() const override { return {}; }
    std::unique_ptr<juce::XmlElement> createDescriptionXml() const override { return {}; }
    SavedState getSavedState() const override { return {}; }
    bool hasParameter (const juce::String&) const override { return false; }
    void prepare (double, bool) override {}
    void addRuntimeUser() override {}
    void releaseAudio() override {}
    bool tryProcess (juce::AudioBuffer<float>&, juce::MidiBuffer&, juce::AudioPlayHead*) noexcept override
    {
        return false;
    }
    int latencySamples() const noexcept override { return latency; }
    bool hasActiveInstance() const noexcept override { return loaded; }

    // Stays 0 in these tests, so the host figure in the readout comes from the buffer size alone.
    int latency = 0;
    // Cleared by a test to imitate a plug-in that is assigned to the module but has no running
    // instance.
    bool loaded = true;
};

TEST (LatencyReadout, RackAndHostLatencyWithWhatTheCompensationDoes)
{
    auto host = makeCatalogueModule (4, kinds::host, 0, 0);
    auto plugin = std::make_shared<StubPlugin>();
    host.hostedPlugin = plugin;
    host.hostBufferSize = 64;
    LatencyReport report;
    // In samples: 256 / 48000 s is 5.33 ms for the rack, and the buffer of 64 gives 64 / 48000 s,
    // or 1.33 ms, for the host.
    report.latency = 256;

    auto readout = formatLatencyReadout (host, report, true, 48000.0);
    EXPECT_EQ (readout.text, utf8 ("Latency \xc2\xb7 Rack 5.33 ms \xc2\xb7 Host 1.33 ms"));
    EXPECT_FALSE (readout.warning);

    // With compensation off the figures stay the same, but a note is added and the readout turns
    // into a warning.
    readout = formatLatencyReadout (host, report, false, 48000.0);
    EXPECT_EQ (readout.text, utf8 ("Latency \xc2\xb7 Rack 5.33 ms \xc2\xb7 Host 1.33 ms \xc2\xb7 Compensation off"));
    EXPECT_TRUE (readout.warning);

    // Bypassing replaces the host's figure with a word; the rack's figure remains.
    host.bypassed = true;
    EXPECT_EQ (formatLatencyReadout (host, report, true, 48000.0).text,
               utf8 ("Latency \xc2\xb7 Rack 5.33 ms \xc2\xb7 Host bypassed"));
    host.bypassed = false;
    // Without an active instance the host part disappears altogether. The default report has no
    // latency, which is written as a bare 0 without decimals.
    plugin->loaded = false;
    EXPECT_EQ (formatLatencyReadout (host, {}, true, 48000.0).text, utf8 ("Latency \xc2\xb7 Rack 0 ms"));
    // With no plug-in assigned, bypassing adds nothing: "Host bypassed" appears for a loaded
    // plug-in and not for an empty host module.
    host.hostedPlugin = nullptr;
    host.bypassed = true;
    EXPECT_EQ (formatLatencyReadout (host, {}, true, 48000.0).text, utf8 ("Latency \xc2\xb7 Rack 0 ms"));
}

TEST (LatencyReadout, StatusTextsAndWhichOnesWarn)
{
    auto host = makeCatalogueModule (9, kinds::host, 0, 0);
    LatencyReport report;
    // Captures by reference, so later changes to the host or the report's module ids take effect
    // in the next call.
    const auto status = [&] (int value)
    {
        report.status = value;
        return formatLatencyReadout (host, report, true, 48000.0);
    };
    const auto suffix = [] (const char* text) { return utf8 ("Latency \xc2\xb7 Rack 0 ms \xc2\xb7 ") + text; };

    EXPECT_EQ (status (LatencyReport::off).text, suffix ("Updating"));
    EXPECT_FALSE (status (LatencyReport::off).warning);
    // The ids list the modules in the feedback loop. The host's id 9 sits in slot 5 to show that
    // the search goes beyond the first entry.
    report.moduleIds[5] = 9;
    EXPECT_EQ (status (LatencyReport::feedback).text, suffix ("Feedback here"));
    EXPECT_TRUE (status (LatencyReport::feedback).warning);
    // The id is still listed, yet a bypassed host no longer reports the feedback as its own.
    host.bypassed = true;
    EXPECT_EQ (status (LatencyReport::feedback).text, suffix ("Feedback elsewhere"));
    EXPECT_EQ (status (LatencyReport::delayLimit).text, suffix ("Delay limit"));
    EXPECT_TRUE (status (LatencyReport::memoryLimit).warning);
    // A status value outside the known ones adds no text and gives no warning.
    EXPECT_EQ (status (17).text, utf8 ("Latency \xc2\xb7 Rack 0 ms"));
    EXPECT_FALSE (status (17).warning);
}

TEST (GainText, DecibelsAndPercentages)
{
    // The second argument picks the unit: 1 gives decibels and 0 a percentage. A gain of 2 is 20 *
    // log10 (2) = 6.02 dB, and positive values carry an explicit plus sign.
    EXPECT_EQ (formatGainText (2.0f, 1.0f), "+6.02 dB");
    EXPECT_EQ (formatGainText (0.5f, 1.0f), "-6.02 dB");
    EXPECT_EQ (formatGainText (1.0f, 1.0f), "0 dB");
    // This gain is about 0.0009 dB. It rounds to zero and must then lose both its sign and its
    // decimals.
    EXPECT_EQ (formatGainText (1.0001f, 1.0f), "0 dB");
    EXPECT_EQ (formatGainText (0.0f, 1.0f), utf8 ("-\xe2\x88\x9e dB"));
    // A logarithm has no value for zero or negative gains, so both are shown as minus infinity.
    // The percentage form below keeps the sign.
    EXPECT_EQ (formatGainText (-1.0f, 1.0f), utf8 ("-\xe2\x88\x9e dB"));
    // NaN as the second argument falls back to decibels.
    EXPECT_EQ (formatGainText (2.0f, NAN), "+6.02 dB");
    EXPECT_EQ (formatGainText (0.5f, 0.0f), "50%");
    EXPECT_EQ (formatGainText (-0.25f, 0.0f), "-25%");
}

TEST_F (RenderFixture, LatencyLineIsDrawnFromTheReportInThePreviewState)
{
    auto preview = std::make_unique<PreviewState>();
    preview->sampleRate.store (48000.0);
    // Memory limit is one of the statuses that warn, which is what gives the line its amber
    // colour.
    preview->latencyReport.status = LatencyReport::memoryLimit;
    state.preview = preview.get();
    const auto host = makeCatalogueModule (1, kinds::host, 0, 0);
    const auto image = paintPanel (host, state, 900, 800);
    const auto size = moduleBoxSize (host);
    // Amber text somewhere in the readout band.
    bool amber = false;
    for (int y = (int)size.height - 109; y < (int)size.height - 79 && !amber; ++y)
        for (int x = 16; x < (int)size.width - 16 && !amber; ++x)
        {
            // The low limit on blue is what separates amber from the light ink: that ink,
            // 0xffe0e2d5, passes for red and green but has a blue of 213.
            const auto p = image.getPixelAt (x, y);
            amber = p.getRed() > 200 && p.getGreen() > 170 && p.getBlue() < 160;
        }
    EXPECT_TRUE (amber);
}

TEST_F (RenderFixture, SelectionToolShowsNoHoverOnHeaderButtons)
{
    const auto module = makeCatalogueModule (1, kinds::oscillator, 0, 0);
    const auto width = moduleBoxSize (module).width;
    const auto probe = juce::Point<int> ((int)width - 28 + 3, 9); // the close button's corner
    state.hoveredModule = 1;
    state.pointer = {width - 28.0f + 12.0f, 18.0f};
    const auto body = Colour (definitionOf (module).colour);
    const auto header = body.interpolatedWith (Colour (0xff20242b).interpolatedWith (body, 0.1f), 0.06f);
    const auto fill = [&] (int alpha)
    { return header.overlaidWith (Colour (0xff20242b).withAlpha ((juce::uint8)alpha)); };

    EXPECT_TRUE (close (paintPanel (module, state).getPixelAt (probe.x, probe.y), fill (46)));
    // The pointer and hovered module are left in place, so the tool alone must be what ends the
    // hover.
    state.selectionTool = true;
    // The local pointer becomes (-1, -1), a point outside the panel, so no button can contain it
    // and the fill drops back to alpha 20.
    EXPECT_EQ (localPointer (module, state), juce::Point<float> (-1.0f, -1.0f));
    EXPECT_TRUE (close (paintPanel (module, state).getPixelAt (probe.x, probe.y), fill (20)));
}

// The socket band's decoration of one panel, alone on a transparent image.
juce::Image paintSections (const Module& module, const CanvasPaintState& state)
{
    const auto panel = moduleBoxSize (module);
    juce::Image image (juce::Image::ARGB, (int)panel.width + 8, (int)panel.height + 8, true);
    juce::Graphics g (image);
    // The last field selects the test-equipment look, which a minimised module does not get. No
    // view transform is applied, so image pixels are panel coordinates.
    const SocketRowContext context{
        module, nullptr, g, state, definitionOf (module), isTestEquipmentKind (module.kind) && !module.minimized};
    paintSocketSections (context, panel);
    return image;
}

// The strongest pixel of a column between two rows.
Colour strongestInColumn (const juce::Image& image, int x, int top, int bottom)
{
    // Starts as transparent black, so an empty column returns alpha 0. On equal alpha the topmost
    // pixel wins.
    Colour strongest;
    for (int y = top; y <= bottom; ++y)
        if (image.getPixelAt (x, y).getAlpha() > strongest.getAlpha())
            strongest = image.getPixelAt (x, y);
    return strongest;
}

TEST_F (RenderFixture, SocketBandSeparatorFollowsTheFaceAndTheMinimisedHeight)
{
    // A general kind: 16 in from each side, light, at the catalogue height less 78 or at 122 - 78 = 44
    // when minimised.
    auto oscillator = makeCatalogueModule (1, kinds::oscillator, 0, 0);
    // Read before the loop minimises the module, because the full height is needed for the first
    // case.
    const auto height = moduleBoxSize (oscillator).height;
    for (const bool minimised : {false, true})
    {
        oscillator.minimized = minimised;
        const auto line = (int)(minimised ? 44.0f : height - 78.0f);
        const auto image = paintSections (oscillator, state);
        // Column 20 is just inside the inset of 16, and column 12 below is just outside it. One
        // row on either side is searched as well, since a line at a fractional position spreads
        // over two rows.
        const auto seen = strongestInColumn (image, 20, line - 1, line + 1);
        EXPECT_GT (seen.getAlpha(), 0) << minimised;
        // Forcing the alpha to 255 leaves the line's own colour. Pixels are stored premultiplied,
        // so a faint one recovers its colour imprecisely, hence the wider tolerance.
        EXPECT_TRUE (close (seen.withAlpha ((juce::uint8)255), Colour (0xffe0dce3), 6)) << minimised;
        EXPECT_EQ (strongestInColumn (image, 12, line - 1, line + 1).getAlpha(), 0) << minimised;
    }

    // A test-equipment face: 32 in from each side in the dark colour; minimised, the light colour.
    auto scope = makeCatalogueModule (2, kinds::scope2, 0, 0);
    const auto scopeLine = (int)(moduleBoxSize (scope).height - 78.0f);
    auto image = paintSections (scope, state);
    // Column 24 lies between the two insets: a general panel's line would cross it, this one must
    // not.
    EXPECT_EQ (strongestInColumn (image, 24, scopeLine - 1, scopeLine + 1).getAlpha(), 0);
    const auto dark = strongestInColumn (image, 40, scopeLine - 1, scopeLine + 1);
    EXPECT_GT (dark.getAlpha(), 0);
    EXPECT_TRUE (close (dark.withAlpha ((juce::uint8)255), Colour (0xff303632), 10)); // faint pixels round coarsely
    scope.minimized = true;
    image = paintSections (scope, state);
    // Minimising changes the colour but not the inset: column 24 stays empty at row 44, give or
    // take one.
    EXPECT_EQ (strongestInColumn (image, 24, 43, 45).getAlpha(), 0);
    EXPECT_TRUE (close (strongestInColumn (image, 40, 43, 45).withAlpha ((juce::uint8)255), Colour (0xffe0dce3), 6));
}

TEST_F (RenderFixture, OutputsOnlyPanelHasNoDividerAndNoInputsCaption)
{
    // The first plain kind with outputs and no inputs.
    std::optional<Module> found;
    for (Kind kind = 0; kind < kinds::count && !found; ++kind)
    {
        auto module = makeCatalogueModule (1, kind, 0, 0);
        const auto& definition = definitionOf (module);
        // These kinds are passed over even when they have outputs and no inputs, because the test
        // wants a panel with the ordinary socket band.
        const auto special = kind == kinds::midiIn || kind == kinds::host || kind == kinds::external ||
                             kind == kinds::snapshotSwitch || kind == kinds::text || kind == kinds::pads ||
                             kind == kinds::pads4 || kind == kinds::pads8 || isTestEquipmentKind (kind);
        if (!special && definition.inputs.empty() && !definition.outputs.empty())
            found = module;
    }
    // Stops the test here if the catalogue has no such kind, since the optional is dereferenced
    // next.
    ASSERT_TRUE (found.has_value());
    const auto& module = *found;
    const auto rows =
        socketRowAreas (module.kind, false, moduleInputCount (module), module.submixes, module.buttons, {});
    ASSERT_GT (rows.outputs.getWidth(), 0.0f);
    const auto height = (int)moduleBoxSize (module).height;
    // The scan below runs from height - 76, just under the separator at height - 78, so the
    // separator itself is not mistaken for a divider or a caption.
    const auto image = paintSections (module, state);
    // Left of the outputs, below the separator, nothing is drawn.
    for (int x = 16; x < (int)rows.outputs.getX() - 1; ++x)
        ASSERT_EQ (strongestInColumn (image, x, height - 76, height - 16).getAlpha(), 0) << x;
    // The outputs caption is there.
    bool caption = false;
    for (int x = (int)rows.outputs.getX(); x < (int)rows.outputs.getRight() && !caption; ++x)
        caption =
            strongestInColumn (image, x, (int)rows.outputs.getY() - 2, (int)rows.outputs.getY() + 12).getAlpha() > 100;
    EXPECT_TRUE (caption);
}

TEST_F (RenderFixture, BypassedVisualizerKeepsItsMarkerHuesAtFortyPercent)
{
    auto visualizer = makeCatalogueModule (1, kinds::visualizer, 0, 0);
    const auto marker = visualizerMarkerPosition (visualizer, 0) + juce::Point<float> (3.5f, 3.5f); // its centre
    // Reads the visualizer by reference, so the second call sees the bypass flag set in between.
    const auto paintMarkers = [&]
    {
        juce::Image image (juce::Image::ARGB, 1200, 1200, true);
        juce::Graphics g (image);
        paintVisualizerMarkers (g, visualizer);
        return image.getPixelAt ((int)marker.x, (int)marker.y);
    };
    const auto lit = paintMarkers();
    visualizer.bypassed = true;
    const auto dimmed = paintMarkers();
    EXPECT_EQ (lit.getAlpha(), 255);
    // 40% of 255 is 102. The marker fades through its alpha, and its colour at full alpha must
    // still match the active one.
    EXPECT_NEAR (dimmed.getAlpha(), 102, 2);
    EXPECT_TRUE (close (dimmed.withAlpha ((juce::uint8)255), lit, 3));
}

TEST (CornerGrip, ExpandableModulesGetTheLargeGrip)
{
    // The outer stroke of the large grip passes through (w - 12, h - 12), that of the small one through
    // (w - 10, h - 10).
    const auto strokeAt = [] (const Module& module, float back)
    {
        const auto size = moduleBoxSize (module);
        juce::Image image (juce::Image::ARGB, (int)size.width + 4, (int)size.height + 4, true);
        juce::Graphics g (image);
        paintCornerGrip (g, module);
        return image.getPixelAt ((int)(size.width - back), (int)(size.height - back)).getAlpha();
    };
    const auto mixer = makeCatalogueModule (1, kinds::mixer, 0, 0);
    const auto text = makeCatalogueModule (2, kinds::text, 0, 0);
    EXPECT_GT (strokeAt (mixer, 12.0f), 100);
    // The small grip does not reach 12 units in, so a zero here tells the two sizes apart.
    EXPECT_EQ (strokeAt (text, 12.0f), 0);
    EXPECT_GT (strokeAt (text, 10.0f), 40);
}

// The graphics context draws into the image, so the image must be declared, and thereby
// constructed, first. Each test gets a fresh pair, and no clip carries over from one test to the
// next.
struct ClipFixture : ::testing::Test
{
    juce::Image image{juce::Image::ARGB, 400, 300, true};
    juce::Graphics g{image};
    std::vector<Module> modules{makeCatalogueModule (1, kinds::vca, 100, 50),
                                makeCatalogueModule (2, kinds::vca, 300, 50)};
};

TEST_F (ClipFixture, AreaWhollyUnderACoverStopsTheWalk)
{
    const auto box = moduleBoxSize (modules[0]);
    const Rect area{110, 60, 20, 20};
    // The first cover is module 0, whose panel at (100, 50) contains the whole area. The second
    // index, 5, matches neither of the two modules, so the walk has to end before using it.
    const CableOccluder covers[] = {{0, {}}, {5, {}}};
    EXPECT_FALSE (clipToVisibleModuleArea (g, modules, covers, std::nullopt, area));
    juce::ignoreUnused (box);
}

TEST_F (ClipFixture, CoversThatMissTheAreaLeaveTheClipAlone)
{
    // Ends at (60, 60), to the left of both panels, so the clip must come out as exactly this
    // area.
    const Rect area{10, 10, 50, 50};
    const CableOccluder covers[] = {{0, {}}, {1, {}}};
    EXPECT_TRUE (clipToVisibleModuleArea (g, modules, covers, std::nullopt, area));
    EXPECT_EQ (g.getClipBounds(), area.toNearestInt());
}

TEST_F (ClipFixture, OutlineOfMoveTosCountsAsNoneAndThePanelIsExcluded)
{
    // Two starting points without a line between them span nearly the whole image but enclose
    // nothing. Taken as a real outline, the path would exclude no pixels; the panel's own shape
    // has to be used instead.
    juce::Path moves;
    moves.startNewSubPath (0, 0);
    moves.startNewSubPath (390, 290);
    const Rect area{80, 40, 100, 100}; // overlaps the panel at (100, 50)
    // True because a strip of the area remains visible to the left of and above the panel.
    EXPECT_TRUE (excludeCoveringPanel (g, modules[0], &moves, area));
    g.fillAll (juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (90, 45).getAlpha(), 255); // outside the panel
    EXPECT_EQ (image.getPixelAt (150, 100).getAlpha(), 0); // under it
}

TEST_F (ClipFixture, CoveringModuleLimitsTheClipToItsPanel)
{
    const Rect area{0, 0, 400, 300};
    // Index 1 is the panel at x = 300. Nothing outside it may be painted, even though the
    // requested area is the whole image and the list of covers is empty.
    EXPECT_TRUE (clipToVisibleModuleArea (g, modules, {}, std::optional<std::size_t> (1), area));
    g.fillAll (juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (150, 100).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (320, 100).getAlpha(), 255);
}
} // namespace
} // namespace tessivane::panel_painting_test

namespace tessivane::panel_painting_test
{
namespace
{
TEST (ZoomCursor, LensAndHandleWhiteOverBlackWithTheHotSpotAtTheLens)
{
    // The drawing is scaled by two, so a pixel's position halved gives its place in the 24 x 24
    // drawing.
    const auto image = makeZoomToolCursorImage();
    EXPECT_EQ (image.getWidth(), 48);
    EXPECT_EQ (image.getHeight(), 48);
    // The lens ring passes through (2, 8) of the 24 x 24 drawing: white in its middle.
    EXPECT_GT (image.getPixelAt (4, 16).getBrightness(), 0.9f);
    // This is (8, 8) in the drawing, the middle of the lens.
    EXPECT_EQ (image.getPixelAt (16, 16).getAlpha(), 0); // the lens is open
    // The handle's end, at (21, 21): black rim around a white core.
    EXPECT_GT (image.getPixelAt (38, 38).getBrightness(), 0.9f);
    // This is (16.5, 18) in the drawing, about one unit off the handle's diagonal, so it lands on
    // the rim beside the core.
    EXPECT_GT (image.getPixelAt (33, 36).getAlpha(), 0);
}
} // namespace
} // namespace tessivane::panel_painting_test
