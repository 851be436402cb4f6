// The drum faces with their trigger buttons and outlines, and the room, hall and spring reverb
// displays.

#include "DisplayCanvas.h"
#include "support/TextProbe.h"
#include "ui/faces/FaceRows.h"

#include "ui/faces/drums/DrumDisplays.h"
#include "ui/faces/reverbs/ReverbDisplays.h"

#include <gtest/gtest.h>

namespace tessivane::test::drum_and_reverb_displays
{
namespace
{
// The area spans x 12 to 436 and y 48 to 158. Button rectangles, text boxes and pixel probes in
// the drum tests are all fixed numbers within it, so moving it means working them out again.
const juce::Rectangle<float> drumArea (12.0f, 48.0f, 424.0f, 110.0f);
const juce::Colour dim{0xff6e7884};

TEST (DrumButtons, HitTheButtonsOfTheFace)
{
    // The buttons fill x 332 to 436. The Glintra has two, y 48 to 99 and y 107 to 158, with a gap
    // of 8 that hits nothing; the other drums have one over the full height. Left and top edges
    // count as inside, right and bottom edges do not: 435.9 hits and 436 misses.
    const struct
    {
        Kind kind;
        float x, y;
        int button;
    } cases[] = {
        {kinds::glintra, 332.0f, 48.0f, 0},   {kinds::glintra, 435.9f, 98.9f, 0},
        {kinds::glintra, 436.0f, 60.0f, -1},  {kinds::glintra, 340.0f, 99.0f, -1},
        {kinds::glintra, 340.0f, 106.9f, -1}, {kinds::glintra, 340.0f, 107.0f, 1},
        {kinds::glintra, 435.9f, 157.9f, 1},  {kinds::glintra, 340.0f, 158.0f, -1},
        {kinds::glintra, 331.9f, 60.0f, -1},  {kinds::kick, 332.0f, 48.0f, 0},
        {kinds::kick, 435.9f, 157.9f, 0},     {kinds::kick, 436.0f, 100.0f, -1},
        {kinds::kick, 400.0f, 158.0f, -1},    {kinds::kick, 331.9f, 100.0f, -1},
        {kinds::snare, 380.0f, 100.0f, 0},    {kinds::clapper, 380.0f, 100.0f, 0},
        {kinds::kick, -1.0f, -1.0f, -1},      {kinds::oscillator, 380.0f, 100.0f, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ (drumButtonAt (c.kind, {c.x, c.y}), c.button) << c.kind << " at " << c.x << ", " << c.y;

    // The canvas finds no button on a bypassed drum.
    Module drum;
    drum.kind = kinds::kick;
    // The hit refers to the drum and does not copy it: the bypass set below, after the hit is
    // built, changes the answer of the same hit.
    DisplayHit hit{drum, drumArea, {380.0f, 100.0f}, emptyLiveModuleData()};
    EXPECT_EQ (displayTargetAt (displayPainters(), hit), 0);
    drum.bypassed = true;
    EXPECT_EQ (displayTargetAt (displayPainters(), hit), -1);
}

// For canvases of a drum kind only, since the result of the cast is dereferenced at once. The
// reference stays good while the canvas keeps the module's state, so a test can hold it over
// several paints.
DrumDisplayState& stateOf (DisplayCanvas& canvas)
{
    return *dynamic_cast<DrumDisplayState*> (canvas.states.stateFor (displayPainters(), canvas.module));
}

// The lamp at the centre of a single drum's button, and its ring.
const juce::Point<float> lamp (384.0f, 93.0f);
// The ring is probed 19 pixels right of the lamp's centre, which is itself the middle of the
// button column: 332 + 104 / 2 = 384.
const juce::Point<float> lampRing (384.0f + 19.0f, 93.0f);

TEST (DrumDisplay, BypassedShowsGreyButtonsThatNeverGlow)
{
    DisplayCanvas canvas (kinds::snare);
    canvas.module.bypassed = true;
    // The record reports a sounding drum with a full envelope, the case in which an active button
    // glows, so that the bypass has something to suppress.
    canvas.goLive();
    canvas.record.status = 1;
    canvas.record.envelopeValue = 1.0f;
    canvas.paint (drumArea);
    EXPECT_TRUE (drawsText (canvas.image, "BYPASSED", juce::Colour (0xffa2aab3), juce::Justification::centred, false,
                            12.6f, {12.0f, 48.0f, 310.0f, 110.0f}));
    EXPECT_TRUE (drawsText (canvas.image, "TRIGGER", dim, juce::Justification::centred, false, 12.6f,
                            {332.0f, 124.0f, 104.0f, 18.0f}));
    // A real copy is needed: assigning a juce::Image shares its pixels, and the next paint would
    // then change both pictures and make every comparison come out equal.
    const auto sounding = canvas.image.createCopy();
    canvas.canvas.heldPads = 1;
    canvas.paint (drumArea);
    EXPECT_EQ (canvas.differences (sounding, drumArea.toNearestInt()), 0) << "a held button stays dark";
    canvas.canvas.heldPads = 0;
    // The canvas still counts as live here, but the record is now the silent default. The picture
    // must match the one with full sound, pixel for pixel.
    canvas.record = emptyLiveModuleData();
    canvas.paint (drumArea);
    EXPECT_EQ (canvas.differences (sounding, drumArea.toNearestInt()), 0);
}

TEST (DrumDisplay, ButtonsGlowWithTheSoundOrWhileHeld)
{
    DisplayCanvas canvas (kinds::kick);
    canvas.paint (drumArea);
    const auto quiet = canvas.at (lampRing.x, lampRing.y);
    EXPECT_TRUE (drawsText (canvas.image, "TRIGGER", accentOf (kinds::kick), juce::Justification::centred, false, 12.6f,
                            {332.0f, 124.0f, 104.0f, 18.0f}));
    canvas.canvas.heldPads = 1;
    canvas.paint (drumArea);
    const auto held = canvas.at (lampRing.x, lampRing.y);
    // The margin of 0.05 keeps a mere rounding difference from passing as a glow.
    EXPECT_GT (held.getBrightness(), quiet.getBrightness() + 0.05f);

    // The press is released before the sound starts; otherwise the glow could still come from the
    // held button and the comparison would prove nothing.
    canvas.canvas.heldPads = 0;
    canvas.goLive();
    canvas.record.status = 1;
    canvas.record.envelopeValue = 1.0f;
    canvas.paint (drumArea);
    EXPECT_TRUE (DisplayCanvas::near (canvas.at (lampRing.x, lampRing.y), held, 4))
        << "a full envelope glows like a press";

    // The Glintra's open hit lights only the lower button.
    DisplayCanvas hats (kinds::glintra);
    hats.paint (drumArea);
    const auto idle = hats.image.createCopy();
    hats.goLive();
    hats.record.status = 2;
    hats.record.envelopeValue = 1.0f;
    hats.paint (drumArea);
    // The two rectangles are the Glintra's buttons, y 48 to 99 and y 107 to 158. The upper one may
    // not change by a single pixel, while the lower one must change clearly.
    EXPECT_EQ (hats.differences (idle, {332, 48, 104, 51}), 0);
    EXPECT_GT (hats.differences (idle, {332, 107, 104, 51}), 100);
}

TEST (DrumDisplay, PlayheadRunsWhileTheSoundLasts)
{
    DisplayCanvas canvas (kinds::kick);
    canvas.paint (drumArea);
    // The duration is read after a first paint, since painting is what fills it in.
    const auto duration = stateOf (canvas).duration[0];
    ASSERT_GT (duration, 0.0f);
    const juce::Colour head{0xffece8df};
    const auto plotLeft = 22.0f, plotWidth = 290.0f;

    canvas.goLive();
    canvas.record.status = 1;
    canvas.record.displayPhase = 0.5f * duration;
    canvas.paint (drumArea);
    // The plot starts at x 22 and is 290 wide, so half the duration puts the playhead at 22 + 145
    // = 167. The check takes that one column, 86 pixels high, and wants more than 40 of them in
    // the playhead's colour.
    const auto x = std::round (plotLeft + 0.5f * plotWidth);
    EXPECT_GT (canvas.count ({(int)x, 60, 1, 86}, head, 40), 40);

    // The end is exclusive: at exactly the full duration the playhead is already gone, and it does
    // not stay parked at the right edge.
    for (const auto past : {duration, 2.0f * duration})
    {
        canvas.record.displayPhase = past;
        canvas.paint (drumArea);
        EXPECT_EQ (canvas.count ({22, 60, 290, 86}, head, 40), 0) << past;
    }
}

TEST (DrumDisplay, OutlinesRenderOnlyWhenTheSoundChanges)
{
    DisplayCanvas canvas (kinds::snare);
    canvas.paint (drumArea);
    auto& state = stateOf (canvas);
    // The count is remembered and not compared with a fixed number, as one paint may render more
    // than once. What matters is whether it grows afterwards.
    const auto renders = state.waveform.renders;
    EXPECT_GT (renders, 0);
    EXPECT_FALSE (state.waveform.outlines[0].isEmpty());
    canvas.paint (drumArea);
    canvas.module.parameters[5] *= 0.5f; // the level only rescales
    canvas.paint (drumArea);
    EXPECT_EQ (state.waveform.renders, renders);

    canvas.module.parameters[1] = 1.0e9f; // an absurd decay is rendered as ten seconds
    canvas.paint (drumArea);
    // One more render shows that the decay, unlike the level, is part of what decides whether the
    // outline is still good. Without the limit of ten seconds, this decay would ask for a buffer
    // of enormous length.
    EXPECT_EQ (state.waveform.renders, renders + 1);
    EXPECT_FLOAT_EQ (state.duration[0], 10.0f);
    EXPECT_EQ (DrumWaveformCache::renderLength (1.0e9f), (int)(10.0 * DrumWaveformCache::renderRate));
    // An infinite length is not cut to ten seconds like a merely huge one; it falls back to as
    // many samples as there are bins.
    EXPECT_EQ (DrumWaveformCache::renderLength (std::numeric_limits<float>::infinity()), DrumWaveformCache::bins);
}

TEST (DrumDisplay, KickAndSnareNameTheirTuning)
{
    DisplayCanvas canvas (kinds::kick);
    // 440 Hz is A4 exactly, so the offset must read zero cents. The text is right-aligned in the
    // plot's width, x 22 to 312.
    canvas.module.parameters[0] = 440.0f;
    canvas.paint (drumArea);
    EXPECT_TRUE (drawsText (canvas.image, "A4 +0c", accentOf (kinds::kick), juce::Justification::centredRight, false,
                            15.4f, {22.0f, 53.0f, 290.0f, 18.0f}));
}

// ---- Reverbs ----------------------------------------------------------------------------------------------

TEST (RoomReverbDisplay, ScaleAndCollapse)
{
    Module room;
    room.kind = kinds::roomReverb;
    room.parameters[0] = 3.5f; // size
    room.parameters[1] = 1.0f; // shape
    room.parameters[2] = 3.0f; // height
    const auto roomy = roomProjection (room, {0.0f, 0.0f, 600.0f, 400.0f});
    // 19 is the upper limit of the scale. The larger room in half the space, below, must come out
    // under it to fit.
    EXPECT_FLOAT_EQ (roomy.scale, 19.0f) << "a small room is drawn small, not stretched";
    room.parameters[0] = 14.0f;
    EXPECT_LT (roomProjection (room, {0.0f, 0.0f, 300.0f, 200.0f}).scale, 19.0f);

    // A height of 42 or less leaves nothing for the drawing once the dimension strip has its
    // share. Height and scale must then be exactly 0, not negative, or the room would be drawn
    // upside down.
    for (const auto height : {42.0f, 30.0f, 0.0f})
    {
        const auto flat = roomProjection (room, {0.0f, 0.0f, 300.0f, height});
        EXPECT_EQ (flat.drawingHeight, 0.0f) << height;
        EXPECT_EQ (flat.scale, 0.0f) << height;
    }

    // With no room to draw in, the strip still shows the dimensions.
    DisplayCanvas canvas (kinds::roomReverb);
    const juce::Rectangle<float> area (12.0f, 48.0f, 424.0f, 46.0f);
    canvas.paint (area);
    // The area's 46 less an inset of 2 at top and bottom leaves 42, and the strip takes the lowest
    // 30 of that: 48 + 2 + 42 - 30 = 62.
    const auto stripTop = area.getY() + 2.0f + 42.0f - 30.0f;
    EXPECT_TRUE (drawsText (canvas.image, "WIDTH", juce::Colour (0xffa2aab3), juce::Justification::centredLeft, false,
                            12.6f, {area.getX() + 2.0f + 12.0f + 8.0f, stripTop + 2.0f, 52.0f, 28.0f}));
}

TEST (HallReverbDisplay, DryBarTakesTheShareTheMixLeaves)
{
    Module hall;
    hall.kind = kinds::hallReverb;
    const auto& definition = findModuleDefinition (kinds::hallReverb, 0, false);
    // A plain module does not carry the reverb's defaults, so they are copied in to give the tail
    // its usual shape.
    for (size_t i = 0; i < definition.parameters.size(); ++i)
        hall.parameters[i] = definition.parameters[i].defaultValue;
    juce::Image image (juce::Image::ARGB, 320, 120, true);
    const auto paintAt = [&] (float mix)
    {
        // Clearing first matters because the checks read alpha: a bar left from the dry picture
        // would still be there in the wet one.
        image.clear (image.getBounds());
        juce::Graphics g (image);
        paintHallReverbDisplay (g, accentOf (kinds::hallReverb), hall, false, {10.0f, 10.0f}, {300.0f, 100.0f}, mix);
    };
    paintAt (0.0f);
    // The bar reaches 0.42 of the height each way from the centre line at y 60, and nothing else is drawn.
    EXPECT_GT (image.getPixelAt (10, 60 - 40).getAlpha(), 100);
    EXPECT_GT (image.getPixelAt (10, 60 + 40).getAlpha(), 100);
    // The display starts at y 10 and is 100 high, so the bar reaches 42 from y 60. The probes 40
    // away are inside it and this one, 44 away, is just outside.
    EXPECT_EQ (image.getPixelAt (10, 60 - 44).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (150, 40).getAlpha(), 0);

    paintAt (1.0f);
    EXPECT_EQ (image.getPixelAt (10, 60 - 40).getAlpha(), 0) << "all wet: no dry bar";
    EXPECT_GT (image.getPixelAt (60, 58).getAlpha(), 0) << "the tail";
}

TEST (SpringReverbDisplay, CountsWobbleAndCaches)
{
    // The count is held to 1 to 6 whatever the parameter says, so zero and negative values still
    // give one spring and 9 gives six.
    const struct
    {
        float springs;
        int count;
    } counts[] = {{0.0f, 1}, {-3.0f, 1}, {1.0f, 1}, {3.4f, 3}, {6.0f, 6}, {9.0f, 6}};
    for (const auto& c : counts)
        EXPECT_EQ (springCount (c.springs), c.count) << c.springs;
    EXPECT_FLOAT_EQ (springWobble (0.0f), 1.0f);
    EXPECT_FLOAT_EQ (springWobble (1.0f), 1.35f);

    DisplayCanvas canvas (kinds::springReverb);
    const juce::Rectangle<float> area (12.0f, 48.0f, 392.0f, 180.0f);
    canvas.module.parameters[0] = 3.0f;
    canvas.module.parameters[3] = 0.0f; // no damping: opaque coils
    canvas.paint (area);
    auto& state = *dynamic_cast<SpringReverbDisplayState*> (canvas.states.stateFor (displayPainters(), canvas.module));
    // One coil shape serves all three springs, while each spring has an outline of its own. The
    // two counters are therefore tracked apart, as 1 and 3.
    EXPECT_EQ (state.coilBuilds, 1);
    EXPECT_EQ (state.outlineBuilds, 3);
    canvas.paint (area);
    EXPECT_EQ (state.outlineBuilds, 3) << "still springs reuse their outlines";

    // An excited spring turns gold and stretches; only its row is stroked again.
    const auto quiet = canvas.image.createCopy();
    canvas.goLive();
    canvas.record.activity[0] = 1.0f;
    canvas.paint (area);
    EXPECT_EQ (state.outlineBuilds, 4);
    // Three springs share 156 pixels from y 58, so the rows are 52 apart. The first is centred at
    // 84 and its band covers y 70 to 98; the third is centred at 188 with a band from 174 to 202.
    const auto pitch = 156.0f / 3.0f;
    const auto firstRow = juce::Rectangle<int> (24, (int)(58.0f + 0.5f * pitch - 14.0f), 368, 28);
    // The expected gold is mixed towards the second colour by a quarter of parameter 2, so 0.4
    // would give a tenth. Reading the parameter here keeps the check right if its default changes.
    EXPECT_GT (
        canvas.count (
            firstRow,
            juce::Colour (0xfff2ce7c).interpolatedWith (juce::Colour (0xffbb9267), 0.25f * canvas.module.parameters[2]),
            40),
        20);
    EXPECT_EQ (canvas.differences (quiet, {24, (int)(58.0f + 2.5f * pitch - 14.0f), 368, 28}), 0);

    // Mirroring the value gives a different one within 0 to 1, for example 0.3 becomes 0.7. It
    // works for any default except 0.5, which would map to itself and leave the coil as it was.
    canvas.module.parameters[2] = 1.0f - canvas.module.parameters[2]; // new dispersion, new coil
    canvas.paint (area);
    EXPECT_EQ (state.coilBuilds, 2);
}
} // namespace
} // namespace tessivane::test::drum_and_reverb_displays
