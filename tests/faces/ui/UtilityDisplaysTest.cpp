// The note and logic utilities' faces and scale keyboard, the mixers' meters, the control mixers, the
// Random, Advanced LFO and Pattern Builder faces and the rectifier's transfer plot.

#include "DisplayCanvas.h"
#include "support/TextProbe.h"
#include "ui/faces/FaceRows.h"

#include "canvasgeometry/ControlLayout.h"
#include "ui/faces/midi/MidiDisplays.h"
#include "ui/faces/modulation/ModulationDisplays.h"
#include "ui/faces/routing/RoutingDisplays.h"
#include "ui/faces/sequencing/SequencingDisplays.h"
#include "ui/faces/utility/UtilityDisplays.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessivane::test::utility_displays
{
namespace
{
// Tests take both the painted area and the expected positions from this one rectangle, so the two
// cannot drift apart. The last argument stays at 4; only the input count varies between callers.
juce::Rectangle<float> displayOf (Kind kind, int inputCount = 2)
{
    return displayBoundsForKind (kind, inputCount, 4);
}

// ---- Scale keyboard ---------------------------------------------------------------------------------

TEST (ScaleKeyAt, BlackKeysWinOverWhiteKeysAndGapsHitNothing)
{
    // A key of -1 means no key. The points come in pairs on both sides of an edge: y 99.9 misses
    // and 100 hits, 211.9 hits and 212 misses, and F sharp gives way to G between 167.1 and 167.3.
    // 482.50003 is the next float above 482.5, so the right edge is pinned as tightly as a float
    // allows.
    const struct
    {
        juce::Point<float> point;
        int key;
    } cases[] = {
        {{93.0f, 150.0f}, 1},  // a black key over the gap between C and D
        {{93.0f, 190.0f}, -1}, // the gap between the white keys below it
        {{100.0f, 99.9f}, -1}, // above the keyboard
        {{130.0f, 100.0f}, 2}, // D, where the keys start
        {{60.0f, 211.9f}, 0},  // C at its bottom edge
        {{60.0f, 212.0f}, -1}, // below the keyboard
        {{482.49f, 150.0f}, 11}, {{482.50003f, 150.0f}, -1}, {{300.0f, 167.1f}, 6}, // F sharp
        {{300.0f, 167.3f}, 7},                                                      // G below it
        {{-1.0f, -1.0f}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ (scaleKeyAt (c.point), c.key) << c.point.toString();
    // Black and white keys both cover y 110, so this also fails if a black key grows over the
    // middle of a white one.
    for (int key = 0; key < 12; ++key)
        EXPECT_EQ (scaleKeyAt (scaleKeyBounds (key).getCentre().withY (110.0f)), key) << "each key hits itself";
}

// Drives the key display through a DisplayCanvas: a test sets parameters or live data, calls
// paint, then compares sampled pixels with expected(). Parameters persist between paints, so a
// second paint shows only the effect of what the test changed in between.
struct Keyboard : ::testing::Test
{
    // The kind is a parameter so that a derived fixture can reuse the same sampling on another
    // module's keyboard.
    explicit Keyboard (Kind kind = kinds::quantizer)
        : canvas (kind)
    {
    }

    void paint() { canvas.paint (displayOf (canvas.module.kind)); }

    // A point of key k that neither a label nor another key covers.
    juce::Colour keyColour (int key) const
    {
        // The key's height tells its colour: a black key is less than 100 high, a white one runs
        // from y 100 to 212. White keys are sampled at y 176 because the black ones end near 167
        // and would cover a higher point.
        const auto r = scaleKeyBounds (key);
        const bool black = r.getHeight() < 100.0f;
        return canvas.at (r.getX() + 6.0f, black ? r.getY() + 10.0f : 176.0f);
    }

    // Mirrors the colour rule: the accent for a key in the scale, grey for the rest, and both
    // darkened by 0.45 on a black key. A new key state needs its colour added here as well.
    juce::Colour expected (int key, bool inScale) const
    {
        const auto base = inScale ? accentOf (canvas.module.kind) : juce::Colour (0xff53616e);
        return scaleKeyBounds (key).getHeight() < 100.0f ? base.darker (0.45f) : base;
    }

    DisplayCanvas canvas;
};

TEST_F (Keyboard, CustomScaleFollowsTheRoot)
{
    // Parameters 6 to 17 hold the custom scale relative to the root, not by absolute key. With
    // root 2, the offsets 0, 4 and 7 light keys 2, 6 and 9.
    auto& p = canvas.module.parameters;
    p[1] = 8.0f; // "Custom"
    p[0] = 2.0f; // root D
    for (int k = 0; k < 12; ++k)
        p[(size_t)(6 + k)] = k == 0 || k == 4 || k == 7 ? 1.0f : 0.0f; // root, major third and fifth on
    paint();
    for (int key = 0; key < 12; ++key)
    {
        // Turns an absolute key back into its offset from the root. The 12 is added before the
        // remainder because C++ keeps the sign of a negative dividend: key 0 gives (0 - 2 + 12) %
        // 12 = 10, where -2 would index a parameter below the scale.
        const bool on = p[(size_t)(6 + (key - 2 + 12) % 12)] > 0.5f;
        EXPECT_EQ (keyColour (key), expected (key, on)) << "key " << key;
    }
    // The two lookups must be inverses: key 6 leads to parameter 10, and parameter 10 leads back
    // to key 6. A click on a key would otherwise edit another note than the one shown.
    EXPECT_EQ (scaleKeyControl (canvas.module, 6), 6 + 4) << "F sharp is four above the root";
    EXPECT_EQ (scaleKeyOfControl (canvas.module, 10), 6);
}

TEST_F (Keyboard, TheHoveredKeyBrightensAndDarkensAgainWhilePressed)
{
    // Called on the spot, so the reference colour is painted and read before the pointer is set.
    const auto idle = [this]
    {
        paint();
        return keyColour (4);
    }();
    // The pointer goes to y 200, below the black keys, while the colour is read at y 176 near the
    // key's left side. The test thus sees the key's fill change and not just the spot under the
    // pointer.
    canvas.pointer = scaleKeyBounds (4).getCentre().withY (200.0f);
    paint();
    EXPECT_EQ (keyColour (4), idle.brighter (0.16f));
    // The pressed control is a parameter index, not a key number, hence the conversion.
    canvas.canvas.pressedControl = scaleKeyControl (canvas.module, 4);
    paint();
    // The order matters, as the two steps do not cancel. Brightening moves a channel towards 255
    // and darkening scales it towards 0, so a channel of 100 goes to 122 and comes back to 105.
    EXPECT_EQ (keyColour (4), idle.brighter (0.16f).darker (0.16f));
}

TEST_F (Keyboard, TheSoundingKeyIsOutlinedEvenForANegativeNote)
{
    // A juce::Image is a handle to shared pixels, so a plain copy would change with the next
    // paint. createCopy keeps the silent picture for the comparison.
    const auto noSound = [this]
    {
        paint();
        return canvas.image.createCopy();
    }();
    canvas.goLive();
    // Note -1 is one semitone below note 0 and so belongs to key 11. A plain C++ remainder would
    // leave -1, which is no key.
    canvas.record.outputValues[0] = -1.0f;
    paint();
    // The area grows by a pixel so that an outline straddling the key's edge is counted whole.
    EXPECT_GT (canvas.differences (noSound, scaleKeyBounds (11).expanded (1.0f).toNearestInt()), 20);
    // Key 0 is the likely victim if a negative note were clamped to zero. Trimming 70 leaves the
    // part from y 170 down, clear of the black keys, where nothing may differ.
    EXPECT_EQ (canvas.differences (noSound, scaleKeyBounds (0).withTrimmedTop (70.0f).toNearestInt()), 0);
    // The header ends after the arrow for this note, although its key is outlined.
    EXPECT_TRUE (drawsText (canvas.image, "0  >  ", accentOf (kinds::quantizer), juce::Justification::centred, true,
                            15.4f, displayOf (kinds::quantizer).reduced (7.0f, 6.0f).withHeight (28.0f)));
}

// Runs the inherited paint, keyColour and expected against the MIDI range module. expected() takes
// its accent from the module's kind, so nothing has to be overridden.
struct MidiRangeKeyboard : Keyboard
{
    MidiRangeKeyboard()
        : Keyboard (kinds::midiRange)
    {
    }
};

// Covers both sides of the special case: an empty selection stays empty under Reject, while a
// selection of key 3 alone lights the other eleven.
TEST_F (MidiRangeKeyboard, RejectInvertsTheKeysUnlessNoneIsOn)
{
    auto& p = canvas.module.parameters;
    for (int k = 0; k < 12; ++k)
        p[(size_t)(6 + k)] = 0.0f;
    // Plain inversion of an empty selection would light the whole keyboard. The first loop
    // therefore expects each key in the unlit colour.
    p[18] = 1.0f; // "Reject"
    paint();
    for (int key = 0; key < 12; ++key)
        EXPECT_EQ (keyColour (key), expected (key, false)) << key;

    p[6 + 3] = 1.0f;
    paint();
    for (int key = 0; key < 12; ++key)
        EXPECT_EQ (keyColour (key), expected (key, key != 3)) << key;
    // The text is not ASCII, which the plain char constructor of juce::String expects, so it has
    // to pass through fromUTF8.
    EXPECT_TRUE (drawsText (canvas.image, juce::String::fromUTF8 ("\xe2\x80\x94"), juce::Colour (0xff6e7884),
                            juce::Justification::centred, true, 25.2f, {120.0f, 55.0f, 112.0f, 34.0f}));
}

// One row per kind: the text, its style and the box it is fitted into. The canvas is never made
// live, so these are the texts shown before data arrives.
TEST (NoteLogicFaces, ShowIdleTextsWithoutLiveData)
{
    const struct
    {
        Kind kind;
        juce::String text;
        bool bold;
        float height;
        juce::Justification justification;
        int colour; // 0 the module colour, 1 the secondary text colour
        // Derives the text's box from the display's content area, so a row states a layout rule
        // and not fixed coordinates. The comparator row, for example, takes the second of four
        // equal columns.
        std::function<juce::Rectangle<float> (juce::Rectangle<float>)> box;
    } cases[] = {
        {kinds::quantizer, "SCALE NOTES / CLICK TO EDIT", true, 15.4f, juce::Justification::centred, 0,
         [] (auto c) { return c.withHeight (28.0f); }},
        {kinds::midiOut, "No active notes", false, 18.2f, juce::Justification::centredLeft, 1,
         [] (auto c) { return c.withTrimmedLeft (38.0f); }},
        {kinds::sampleHold, "IN  0", true, 15.4f, juce::Justification::centred, 0,
         [] (auto c) { return c.withWidth (0.45f * c.getWidth()).withHeight (20.0f); }},
        {kinds::logicComparator, "A > B", true, 15.4f, juce::Justification::centred, 0,
         [] (auto c)
         { return c.withX (c.getX() + c.getWidth() / 4.0f).withWidth (c.getWidth() / 4.0f).withHeight (20.0f); }},
    };
    for (const auto& c : cases)
    {
        DisplayCanvas canvas (c.kind);
        // Four inputs are passed for each row, so the comparator's row can divide its width by
        // four; the result is then inset by 7 and 6 to get the content area.
        const auto area = displayOf (c.kind, 4);
        canvas.paint (area);
        const auto colour = c.colour == 0 ? accentOf (c.kind) : juce::Colour (0xffa2aab3);
        EXPECT_TRUE (drawsText (canvas.image, c.text, colour, c.justification, c.bold, c.height,
                                c.box (area.reduced (7.0f, 6.0f))))
            << c.text;
    }
}

TEST (NoteLogicFaces, LedsLightFromPulsesOnlyWhileLive)
{
    DisplayCanvas canvas (kinds::clockUtilities);
    const auto area = displayOf (kinds::clockUtilities);
    const auto content = area.reduced (7.0f, 6.0f);
    // The LEDs stand in the middle of four equal columns: LED 2 lies at (2 + 0.5) / 4, or 62.5
    // percent of the content width.
    const auto ledCentre = [&] (int i) {
        return juce::Point<float> (content.getX() + ((float)i + 0.5f) * content.getWidth() / 4.0f,
                                   content.getCentreY());
    };
    const auto accent = accentOf (kinds::clockUtilities);
    // Set before goLive on purpose: the first paint has a pulse in the record but no live data,
    // and must leave the LED dark. The same record lights it once the canvas is live.
    canvas.record.activity[2] = 1.0f;
    canvas.paint (area);
    EXPECT_NE (canvas.at (ledCentre (2).x, ledCentre (2).y), accent) << "a pulse of stale data";
    canvas.goLive();
    canvas.paint (area);
    EXPECT_EQ (canvas.at (ledCentre (2).x, ledCentre (2).y), accent);
    // The neighbour stays dark, which ties activity index 2 to LED 2 and not to the whole row.
    EXPECT_NE (canvas.at (ledCentre (1).x, ledCentre (1).y), accent);
}

// ---- Rectifier ------------------------------------------------------------------------------------------

struct Rectifier : ::testing::Test
{
    Rectifier()
    {
        canvas.module.parameters[0] = 5.0f; // "To Bipolar"
        canvas.goLive();
        canvas.connected = 1;
    }

    // The plot's centre and half sizes for the display's content.
    juce::Point<float> plotPoint (float input, float output) const
    {
        // Repeats the face's margins: 25 on the left and 9 on the right make up the 34 taken off
        // the width, and 64 come off the height. A layout change in the face must be repeated
        // here.
        const auto c = area.reduced (7.0f, 6.0f);
        const auto plot = juce::Rectangle<float> (c.getX() + 25.0f, c.getY() + 6.0f, c.getWidth() - 34.0f,
                                                  c.getHeight() - 40.0f - 24.0f);
        // The output is subtracted because y grows downwards. Input 0.25 with output -0.5 lies an
        // eighth of the width right of the centre and a quarter of the height below it.
        return {plot.getCentreX() + input * plot.getWidth() / 2.0f,
                plot.getCentreY() - output * plot.getHeight() / 2.0f};
    }

    DisplayCanvas canvas{kinds::rectifier};
    juce::Rectangle<float> area = displayOf (kinds::rectifier);
};

TEST_F (Rectifier, TheDotFollowsTheInputThroughTheMode)
{
    const auto dot = accentOf (kinds::rectifier).brighter (0.4f);
    canvas.record.liveValues[0] = 0.25f;
    canvas.paint (area);
    const auto at = plotPoint (0.25f, -0.5f);
    EXPECT_EQ (canvas.at (at.x, at.y), dot);
    // The two results fit 2 * max (x, 0) - 1: 0.25 becomes 0.5 - 1 = -0.5, and the negative input
    // is cut to 0 and lands on -1.
    EXPECT_FLOAT_EQ (rectifierOutput (canvas.module, 0.25f), -0.5f);
    EXPECT_FLOAT_EQ (rectifierOutput (canvas.module, -0.5f), -1.0f);

    canvas.module.bypassed = true;
    EXPECT_FLOAT_EQ (rectifierOutput (canvas.module, 0.25f), 0.25f) << "bypassed: the identity";
}

TEST_F (Rectifier, NoDotBeyondFullScaleOrWithoutACable)
{
    // The reference picture has no cable and so no dot. It is copied because the later paints draw
    // into the same image.
    canvas.record.liveValues[0] = 0.0f;
    canvas.connected = 0;
    canvas.paint (area);
    const auto withoutDot = canvas.image.createCopy();
    // Leaves out the bottom 46 pixels, which are the inset of 6 and the 40 below the plot. A
    // change there is not what this test is about.
    const auto plotArea = area.withTrimmedBottom (46.0f).toNearestInt();
    // One case has a cable but an input beyond full scale, the other a valid input but no cable.
    // Each alone must suppress the dot.
    for (const auto& [input, connected] : {std::pair (1.2f, 1), std::pair (0.25f, 0)})
    {
        canvas.record.liveValues[0] = input;
        canvas.connected = (std::uint64_t)connected;
        canvas.paint (area);
        EXPECT_EQ (canvas.differences (withoutDot, plotArea), 0) << input;
    }
}

// ---- Mixers ---------------------------------------------------------------------------------------------

TEST (LevelMeter, LightsOneSegmentPerSixDecibelsFromMinusFortyEight)
{
    // Segment n lights above -48 + 6 * (n - 1) dB. A level of 0.5 is -6.02 dB, just short of the
    // -6 dB for the eighth segment, so seven light; 0.004 is -47.96 dB and lights one, 0.0039 is
    // -48.18 dB and lights none. Levels above 1 stop at eight, and zero or negative levels, which
    // have no usable logarithm, give none.
    const struct
    {
        float level;
        int segments;
    } cases[] = {{1.0f, 8}, {2.0f, 8}, {0.5f, 7}, {0.0039f, 0}, {0.004f, 1}, {0.0f, 0}, {-1.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ (levelMeterSegments (c.level), c.segments) << c.level;

    // Starts fully transparent, so the alpha read back for an unlit segment is the paint's own and
    // not that of a background.
    juce::Image image (juce::Image::ARGB, 40, 60, true);
    {
        // The block ends the Graphics before the pixels are read.
        juce::Graphics g (image);
        paintLevelMeter (g, {10.0f, 10.0f}, 20.0f, 0.5f);
    }
    // Segments count from the bottom at a pitch of 5 pixels: segment 8 is read at y 12 and segment
    // 1 at y 47.
    const auto segmentAt = [&] (int segment) { return image.getPixelAt (20, 10 + 5 * (8 - segment) + 2); };
    EXPECT_EQ (segmentAt (1), juce::Colour (0xff91cdbb));
    EXPECT_EQ (segmentAt (7), juce::Colour (0xfff2ce7c));
    EXPECT_EQ (segmentAt (8).getAlpha(), 0x24) << "the top segment unlit";
}

TEST (MixerMeters, StereoChannelsReadTheirPairOfActivities)
{
    // The canvas is this wide because the last channel is read far to the right: 16 + 7 * 140 + 60
    // + 11 + 4 = 1071.
    DisplayCanvas canvas (kinds::stereoMixer, 1400, 200);
    canvas.module.extraInputs = 6; // eight channels
    canvas.goLive();
    // The activities are stored as left and right pairs, so channel c, counted from 0, uses 2c and
    // 2c + 1. Channel 7's right side is 15.
    canvas.record.activity[15] = 1.0f; // channel 8, right
    const auto area = displayBoundsForKind (kinds::stereoMixer, 8, 4);
    const auto topSegment = [&] (int channel, int side)
    { return canvas.at (16.0f + (float)channel * 140.0f + 60.0f + 11.0f * (float)side + 4.0f, 51.0f); };
    canvas.paint (area);
    EXPECT_EQ (topSegment (7, 1), juce::Colour (0xffefb082));
    EXPECT_NE (topSegment (7, 0), juce::Colour (0xffefb082));

    // The activity stays at 1, so only the lost freshness can put the meter out.
    canvas.fresh = false;
    canvas.paint (area);
    EXPECT_NE (topSegment (7, 1), juce::Colour (0xffefb082)) << "stale data lights nothing";
}

TEST (XyMixer, WeightsFollowTheLaw)
{
    // Law 0 makes the weights sum to 1, law 1 makes their squares sum to 1: in the middle that is
    // 0.25 or 0.5 for each source. In a corner both laws give one source 1, so the row with law
    // 0.5 needs no blended number. Source 0 sits at x 0, y 1 and source 3 at x 1, y 0.
    const struct
    {
        float x, y, law;
        std::array<float, 4> weights;
    } cases[] = {
        {0.5f, 0.5f, 0.0f, {0.25f, 0.25f, 0.25f, 0.25f}},
        {0.5f, 0.5f, 1.0f, {0.5f, 0.5f, 0.5f, 0.5f}},
        {0.0f, 1.0f, 0.0f, {1.0f, 0.0f, 0.0f, 0.0f}},
        {-2.0f, 3.0f, 0.0f, {1.0f, 0.0f, 0.0f, 0.0f}}, // held to the pad
        {1.0f, 0.0f, 0.5f, {0.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const auto& c : cases)
    {
        const auto w = xyMixerWeights (c.x, c.y, c.law);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR (w[k], c.weights[k], 1.0e-6f) << c.x << ", " << c.y << " law " << c.law << " source " << k;
    }
}

TEST (XyMixer, TheKnobMarkerShowsOnlyWhileTheLivePositionMovesAway)
{
    DisplayCanvas canvas (kinds::xyMixer);
    canvas.module.parameters[0] = 0.3f;
    canvas.module.parameters[1] = 0.3f;
    const auto area = displayOf (kinds::xyMixer);
    // The pad spans x 124 to 388 and y 72 to 264, with y turned over so that 1 is at the top. A
    // knob at 0.3, 0.3 lands at 203.2, 206.4.
    const juce::Point<float> knob (124.0f + 0.3f * 264.0f, 264.0f - 0.3f * 192.0f);
    canvas.paint (area);
    EXPECT_EQ (canvas.at (knob.x, knob.y), juce::Colour (0xffece8df)) << "the puck sits on the knob";

    canvas.goLive();
    canvas.record.liveValues[0] = 0.75f;
    // Keeps y equal to the knob's, so the puck moves only sideways, to x 322, and can be read at
    // knob.y.
    canvas.record.liveValues[1] = 0.3f;
    canvas.paint (area);
    EXPECT_NE (canvas.at (knob.x, knob.y), juce::Colour (0xffece8df));
    EXPECT_EQ (canvas.at (124.0f + 0.75f * 264.0f, knob.y), juce::Colour (0xffece8df));
    // The ring is found by contrast: 4 pixels above the knob's centre must be clearly brighter
    // than the pad 10 pixels above it.
    EXPECT_GT (canvas.at (knob.x, knob.y - 4.0f).getBrightness(),
               canvas.at (knob.x, knob.y - 10.0f).getBrightness() + 0.1f)
        << "the knob's ring";
}

TEST (CvMixer, SemitoneInputsScaleTo128AndOthersToTheLargestValue)
{
    DisplayCanvas canvas (kinds::cvMixer);
    canvas.goLive();
    canvas.record.liveValues[0] = 24.0f; // A: a pitch in semitones
    // Bit 0 flags input A as a pitch. That fixes its scale at 128 and also keeps its 24 out of the
    // search for the largest plain value.
    canvas.record.cvMixerFlaggedMask = 1;
    canvas.record.liveValues[1] = -3.0f; // B: the largest plain value
    canvas.record.liveValues[2] = 0.0f;
    const auto area = displayOf (kinds::cvMixer);
    canvas.paint (area);
    // The row is measured from the middle of the display, so the bar and the text below stay in
    // step if the display's height changes.
    const auto row = area.getY() + area.getHeight() / 2.0f - 16.0f;
    const auto barLeft = [] (int i) { return 16.0f + 140.0f * (float)i + 6.0f; };
    const auto barY = row + 26.0f;
    const auto colourA = juce::Colour (0xffe1bc87), colourB = juce::Colour (0xff91cdbb);
    // Bars grow from the middle, 64 pixels into a 128 pixel track. A's length is 24 / 128 * 64 =
    // 12 pixels, so the pixels one short of its end and one past it are checked.
    EXPECT_EQ (canvas.at (barLeft (0) + 64.0f + 24.0f / 128.0f * 64.0f - 1.0f, barY), colourA);
    EXPECT_NE (canvas.at (barLeft (0) + 64.0f + 24.0f / 128.0f * 64.0f + 1.0f, barY), colourA);
    // B is negative and fills the left half because 3 is the largest plain value. Measured against
    // A's 24 it would be only 8 pixels long and miss this point.
    EXPECT_EQ (canvas.at (barLeft (1) + 1.0f, barY), colourB) << "the whole left half";
    EXPECT_NE (canvas.at (barLeft (1) + 65.0f, barY), colourB);
    EXPECT_TRUE (drawsText (canvas.image, "24 st", colourA, juce::Justification::centredRight, false, 14.0f,
                            {barLeft (0), row - 0.5f, 128.0f, 14.0f}));
}

// ---- Random ---------------------------------------------------------------------------------------------

TEST (RandomDisplay, IdleTracesLieOnTheCentreAndTheStatusPrefersHold)
{
    DisplayCanvas canvas (kinds::random);
    const auto area = displayOf (kinds::random);
    const auto c = area.reduced (7.0f, 6.0f);
    // The plot lies between strips of 19 pixels at the top and bottom, which hold the status
    // texts; its middle is the zero line.
    const auto plotHeight = c.getHeight() - 38.0f;
    const auto centre = c.getY() + 19.0f + plotHeight / 2.0f;
    canvas.paint (area);
    EXPECT_TRUE (drawsText (canvas.image, "STEP 0", accentOf (kinds::random), juce::Justification::centredLeft, false,
                            12.6f, {c.getX(), c.getBottom() - 13.0f, c.getWidth(), 13.0f}));
    // The searched area stops 3 pixels short of the centre, so the idle trace's own thickness is
    // not counted.
    EXPECT_EQ (canvas.count (c.withHeight (plotHeight / 2.0f - 3.0f).withY (c.getY() + 19.0f).toNearestInt(),
                             juce::Colour (0xff8fddc9), 40),
               0)
        << "nothing above the centre line";
    EXPECT_GT (canvas.count ({(int)c.getX(), (int)centre - 1, (int)c.getWidth(), 3}, juce::Colour (0xff8fddc9), 40),
               50);

    canvas.goLive();
    canvas.record.randomValues[5] = 3.0f; // clocked and held
    // The history and the current output both hold 1, so the trace runs level across the plot and
    // can be counted in a band 3 pixels high.
    canvas.record.scopeHistory[1].fill (1.0f);
    canvas.record.outputValues[1] = 1.0f;
    canvas.paint (area);
    EXPECT_TRUE (drawsText (canvas.image, "HOLD", juce::Colour (0xffa2aab3), juce::Justification::centredRight, false,
                            12.6f, c.withHeight (13.0f)));
    EXPECT_GT (canvas.count ({(int)c.getX(), (int)(centre - 0.46f * plotHeight) - 1, (int)c.getWidth(), 3},
                             juce::Colour (0xff8fddc9), 40),
               50)
        << "a FLOW of 1 runs 0.46 of the plot above the centre";
}

// ---- Advanced LFO ---------------------------------------------------------------------------------------

struct AdvancedLfo : ::testing::Test
{
    // Parameter 1 scales the curve; at 0 it is a flat line. Full amount lets the tests find the
    // table's own values in the picture.
    AdvancedLfo() { canvas.module.parameters[1] = 1.0f; }

    void paint() { canvas.paint (displayOf (kinds::advancedLfo)); }
    juce::Colour strokeColour() const { return accentOf (kinds::advancedLfo).brighter (0.18f); }

    DisplayCanvas canvas{kinds::advancedLfo};
};

TEST_F (AdvancedLfo, AnOffsetClipsTheCurveFlatAtFullScale)
{
    canvas.module.parameters[6] = 0.5f; // the sine's upper half goes beyond full scale
    paint();
    // The sine stays above 0.5 from about point 11 to 53; its top is drawn along y 61.5.
    for (const auto x : {advancedLfoPlotBounds().getX() + 20.0f * 516.0f / 127.0f, 22.0f + 36.0f * 516.0f / 127.0f,
                         22.0f + 44.0f * 516.0f / 127.0f})
    {
        EXPECT_TRUE (DisplayCanvas::near (canvas.at (x, 61.0f), strokeColour(), 20)) << x;
        EXPECT_EQ (canvas.at (x, 58.0f), juce::Colour (0xff111318)) << x;
    }
    // Values beyond full scale are held to the top of the plot, which is why the clipped curve is
    // level.
    EXPECT_FLOAT_EQ (advancedLfoValueY (1.7f), 61.5f);
}

TEST_F (AdvancedLfo, DrawingShowsTheRawTableAndTheCurveIsRebuiltOnlyWhenItChanges)
{
    canvas.module.parameters[1] = 0.0f;
    paint();
    // Point 32 is a quarter of the way through the 128 points, where the sine peaks and differs
    // most from a flat line.
    const auto peakX = 22.0f + 32.0f * 516.0f / 127.0f;
    const auto peakY = advancedLfoValueY (canvas.module.lfoPoints[32]);
    EXPECT_FALSE (DisplayCanvas::near (canvas.at (peakX, peakY), strokeColour(), 20)) << "amount 0: a flat line";
    // While the user draws, the stored table is shown without the amount, so the peak appears even
    // though parameter 1 is still 0.
    canvas.canvas.drawingWaveform = true;
    paint();
    EXPECT_TRUE (DisplayCanvas::near (canvas.at (peakX, peakY), strokeColour(), 20));

    // The store hands out display states by their base type. The cast gives access to the rebuild
    // counter, and the assertion stops the test before a null pointer is used.
    auto* state = dynamic_cast<AdvancedLfoDisplayState*> (canvas.states.stateFor (displayPainters(), canvas.module));
    ASSERT_NE (state, nullptr);
    const auto builds = state->rebuilds;
    paint();
    EXPECT_EQ (state->rebuilds, builds) << "an unchanged table reuses its curve";
    // Changing a single point must be noticed and cost exactly one rebuild.
    canvas.module.lfoPoints[10] = -1.0f;
    paint();
    EXPECT_EQ (state->rebuilds, builds + 1);
}

TEST_F (AdvancedLfo, TheLoopWindowShadesOutsideItAndVoicesShowByTheirFlags)
{
    paint();
    const auto unshaded = canvas.at (100.0f, 150.0f);
    // Point 64 lies at about x 282, so x 100 falls outside the loop and x 300 inside it.
    canvas.module.lfoStart = 64;
    paint();
    EXPECT_NE (canvas.at (100.0f, 150.0f), unshaded) << "left of the loop start";
    EXPECT_EQ (canvas.at (300.0f, 157.0f), juce::Colour (0xff111318)) << "inside the loop";

    // The full loop is restored because the first two voice dots, near x 125 and 228, would
    // otherwise lie in the shaded part and spoil the exact background comparison.
    canvas.module.lfoStart = 0;
    canvas.goLive();
    canvas.record.voiceCount = 4;
    // 3 is a gated voice, 1 a released one and 0 none. Voice 1 still gets a phase and a value
    // below, so only its flag can keep its dot away.
    const std::array<int, 4> flags{3, 0, 1, 3};
    for (int v = 0; v < 4; ++v)
    {
        canvas.record.voiceState[(size_t)v] = flags[(size_t)v];
        canvas.record.voicePhase[(size_t)v] = 0.2f * (float)(v + 1);
        canvas.record.voiceLfoValue[(size_t)v] = -0.9f;
    }
    paint();
    const auto dotAt = [&] (int v)
    { return canvas.at (22.0f + 516.0f * 0.2f * (float)(v + 1), advancedLfoValueY (-0.9f)); };
    EXPECT_GT (dotAt (0).getBrightness(), 0.9f) << "a gated voice";
    EXPECT_EQ (dotAt (1), juce::Colour (0xff111318)) << "no voice, no dot";
    EXPECT_LT (dotAt (2).getBrightness(), dotAt (3).getBrightness()) << "a released voice is faint";
}

// ---- Pattern builder ------------------------------------------------------------------------------------

TEST (PatternBuilder, HoverEdgesAreHalfOpen)
{
    // A column takes y 295.9 but not 296, a value box y 300 but not 318, so the strip between them
    // belongs to neither. Sideways, x 54.5 is already column 1, while 51.5 is in the gap after
    // column 0.
    const struct
    {
        juce::Point<float> point;
        int bar, box;
    } cases[] = {
        {{30.0f, 121.0f}, 0, -1},  {{30.0f, 295.9f}, 0, -1}, {{30.0f, 296.0f}, -1, -1},
        {{30.0f, 300.0f}, -1, 0},  {{30.0f, 317.9f}, -1, 0}, {{30.0f, 318.0f}, -1, -1},
        {{51.5f, 200.0f}, -1, -1}, {{54.5f, 200.0f}, 1, -1}, {{-1.0f, -1.0f}, -1, -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (patternStepBarAt (c.point), c.bar) << c.point.toString();
        EXPECT_EQ (patternValueBoxAt (c.point), c.box) << c.point.toString();
    }
}

TEST (PatternBuilder, StepsBeyondTheCountAreDimmedAndTheHoveredColumnLights)
{
    DisplayCanvas canvas (kinds::pattern);
    canvas.module.parameters[1] = 4.0f;
    // Puts each step on the zero line first, so the two markers set next are the only ones away
    // from it.
    for (int step = 0; step < 16; ++step)
        canvas.module.parameters[(size_t)(7 + step)] = 0.0f;
    canvas.module.parameters[7 + 2] = 0.5f;  // step 3 above the line
    canvas.module.parameters[7 + 9] = -1.2f; // step 10 below the column
    const auto area = displayOf (kinds::pattern);
    const auto accent = accentOf (kinds::pattern);
    const auto columnX = [] (int i) { return 20.0f + 34.5f * (float)i; };
    canvas.paint (area);
    // A value of 1 is 86.5 pixels above the line at y 208.5. Step 3's 0.5 lands at 165.25; step
    // 10's -1.2 lands at 312.3, past the column's end at 296.
    const auto marker = [&] (int step, float value)
    { return canvas.at (columnX (step) + 15.0f, 208.5f - 86.5f * value); };
    EXPECT_EQ (marker (2, 0.5f).getAlpha(), 0xff);
    EXPECT_TRUE (DisplayCanvas::near (marker (2, 0.5f), accent.withAlpha ((juce::uint8)0xd9).withAlpha (1.0f), 60));
    // y 130 corresponds to a value of about 0.91, above the markers used here, so the column's own
    // background is read.
    const auto background = [&] (int step) { return canvas.at (columnX (step) + 15.0f, 130.0f); };
    const auto active = background (0), dimmed = background (5);
    EXPECT_NE (active, dimmed);
    EXPECT_NE (marker (9, -1.2f), canvas.at (columnX (9) + 15.0f, 280.0f)) << "drawn outside the column";

    canvas.pointer = {columnX (0) + 10.0f, 200.0f};
    canvas.paint (area);
    EXPECT_NE (background (0), active) << "the hovered column lights";
    // The same column one pixel row past its end: the highlight must follow the half-open hit test
    // and go out.
    canvas.pointer = {columnX (0) + 10.0f, 296.0f};
    canvas.paint (area);
    EXPECT_EQ (background (0), active);
}
} // namespace
} // namespace tessivane::test::utility_displays
