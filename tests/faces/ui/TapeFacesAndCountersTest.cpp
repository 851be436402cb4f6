// The tape echo's deck and the cassette with their shared face caches, and the pin sequencer's cycle
// counters and step highlights.

#include "DisplayCanvas.h"
#include "support/TextProbe.h"
#include "ui/faces/FaceRows.h"

#include "ui/faces/effects/EffectDisplays.h"
#include "ui/faces/instruments/InstrumentFaces.h"
#include "ui/faces/sequencing/SequencingDisplays.h"

#include "canvasgeometry/ControlLayout.h"

#include <gtest/gtest.h>

namespace tessivane::test::tape_faces_and_counters
{
namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// An angle as a share of a turn, 0..1.
float turnsOf (float angle)
{
    // Subtracting the floor also brings negative angles into range, which the spools need because
    // they turn backwards: -0.25 turns gives -0.25 + 1 = 0.75.
    const auto turns = angle / twoPi;
    return turns - std::floor (turns);
}

TEST (TapeEchoDisplay, SpoolsTurnWithTheTape)
{
    EXPECT_NEAR (turnsOf (echoSpoolAngle (0, 0.0f)), 0.0f, 1.0e-6f);
    // The right spool starts 0.14 of a turn ahead of the left.
    EXPECT_NEAR (turnsOf (echoSpoolAngle (1, 0.0f)), 0.14f, 1.0e-6f);
    // Three turns of tape: the left spool is back where it started, the right has turned four times.
    EXPECT_NEAR (std::min (turnsOf (echoSpoolAngle (0, 3.0f)), 1.0f - turnsOf (echoSpoolAngle (0, 3.0f))), 0.0f,
                 1.0e-4f);
    // Four whole turns bring the right spool back to its starting offset, so the pair of angles
    // repeats every three turns of tape and the phase can wrap there without a jump.
    EXPECT_NEAR (turnsOf (echoSpoolAngle (1, 3.0f)), 0.14f, 1.0e-4f);
    // Both turn against the clock as the tape runs, the smaller pack faster.
    EXPECT_LT (echoSpoolAngle (0, 0.1f), echoSpoolAngle (0, 0.0f));
    // The ratio of 4/3 matches the four turns against three above. The right spool's starting
    // angle cancels in the difference; the left starts at 0, so its angle alone is its movement.
    EXPECT_NEAR (echoSpoolAngle (1, 0.0f) - echoSpoolAngle (1, 0.1f), 4.0f / 3.0f * -echoSpoolAngle (0, 0.1f), 1.0e-5f);
}

TEST (TapeEchoDisplay, TwoSlotsKeepTwoSizes)
{
    EchoDisplayImages cache;
    juce::Image image (juce::Image::ARGB, 400, 260, true);
    juce::Graphics g (image);
    // The height follows the width, so each width stands for exactly one size in the cache.
    const auto paintAt = [&] (float width) {
        paintEchoDisplay (g, 0xffc48b6au, &cache, {0.0f, 0.0f}, {width, width * 0.6f}, 0.0f);
    };

    paintAt (312.0f);
    paintAt (156.0f);
    EXPECT_EQ (cache.renders, 2);
    for (int round = 0; round < 3; ++round)
    {
        paintAt (312.0f);
        paintAt (156.0f);
    }
    EXPECT_EQ (cache.renders, 2) << "two sizes live side by side";
    // Every paint counts as a use, whether it renders or not: 2 + 3 * 2 = 8.
    EXPECT_EQ (cache.uses, 8u);
    // A slot's stamp is the use count at its last paint, so the slot just drawn carries the newest
    // number. The stamps decide which slot is given up.
    EXPECT_EQ (std::max (cache.slots[0].stamp, cache.slots[1].stamp), 8u);

    // A third size keeps pushing out the least recently used one: every paint renders.
    for (int round = 0; round < 2; ++round)
        for (const auto width : {234.0f, 312.0f, 156.0f})
            paintAt (width);
    // With two slots and three sizes in turn, the size needed next is the one just pushed out: 234
    // replaces 312, 312 replaces 156, 156 replaces 234, and so on for six renders.
    EXPECT_EQ (cache.renders, 2 + 6);
    // After 14 uses the two slots were drawn last at 14 and 13, so the stamps add up to 27 = 14 +
    // 14 - 1.
    EXPECT_EQ (cache.slots[0].stamp + cache.slots[1].stamp, cache.uses + cache.uses - 1);

    // Another colour is another face.
    paintEchoDisplay (g, 0xff7a9ec4u, &cache, {0.0f, 0.0f}, {234.0f, 140.4f}, 0.0f);
    EXPECT_EQ (cache.renders, 9);

    // Nothing is drawn or cached into for an empty area.
    image.clear (image.getBounds());
    paintEchoDisplay (g, 0xffc48b6au, &cache, {10.0f, 10.0f}, {0.0f, 100.0f}, 0.0f);
    paintEchoDisplay (g, 0xffc48b6au, &cache, {10.0f, 10.0f}, {100.0f, -3.0f}, 0.0f);
    // One paint in the second colour made it 15. The zero width and the negative height must
    // return before a use is counted, or they would disturb the order of the slots.
    EXPECT_EQ (cache.uses, 15u);
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
}

TEST (TapeEchoDisplay, TheDeckSharesOneCacheOnACanvas)
{
    DisplayCanvas first (kinds::tapeEcho);
    const juce::Rectangle<float> area (12.0f, 48.0f, 424.0f, 200.0f);
    first.paint (area);
    // The states are handed out as a base type; the cast gives null if the module got a state of
    // another type, which the next check catches.
    auto* state = dynamic_cast<EchoDisplayState*> (first.states.stateFor (displayPainters(), first.module));
    ASSERT_NE (state, nullptr);
    auto* shared = state->images.get();
    ASSERT_NE (shared, nullptr);
    // A weak pointer watches the images without owning them. Holding a shared one here would keep
    // them alive and make the last check of this test fail.
    const std::weak_ptr<EchoDisplayImages> watched = state->images;
    EXPECT_EQ (shared->renders, 1);

    // A second tape echo, even on another canvas, draws from the same images: no new face.
    DisplayCanvas second (kinds::tapeEcho);
    second.module.id = 8;
    second.paint (area);
    EXPECT_EQ (
        dynamic_cast<EchoDisplayState*> (second.states.stateFor (displayPainters(), second.module))->images.get(),
        shared);
    EXPECT_EQ (shared->renders, 1);
    EXPECT_EQ (shared->uses, 2u);

    // The deck covers most of the display.
    EXPECT_LT (first.count (area.reduced (4.0f).toNearestInt(), juce::Colour (0xff141a22), 2),
               (int)(area.getWidth() * area.getHeight() / 2.0f));
    // A bypassed tape echo shows the frame's "BYPASSED" instead.
    first.module.bypassed = true;
    first.paint (area);
    EXPECT_TRUE (drawsText (first.image, "BYPASSED", juce::Colour (0xffa2aab3), juce::Justification::centred, false,
                            12.6f, area));
    // The bypassed paint does not touch the cache, so the count stays at the two paints before it.
    EXPECT_EQ (shared->uses, 2u);

    // The images go with the last module that shows them.
    first.states.clear();
    // The second canvas's state still owns the images, so clearing the first must not free them.
    EXPECT_FALSE (watched.expired());
    // This drops the last owner. The raw pointer in shared dangles from here on and must not be
    // read; only the weak pointer may be asked.
    second.states.clear();
    EXPECT_TRUE (watched.expired());
}

TEST (CassetteDisplay, PacksFollowTheTape)
{
    // The squared radii change linearly with the position, so the tape's total area stays the
    // same. At 0.29, 33² - 0.29 * (33² - 13²) = 822.2 gives a left radius of 28.674, and 13² +
    // 266.8 = 435.8 a right one of 20.876. Positions outside 0..1 are held to the ends.
    const struct
    {
        float position;
        float left, right;
    } packs[] = {{0.29f, 28.674f, 20.876f},
                 {0.0f, 33.0f, 13.0f},
                 {1.0f, 13.0f, 33.0f},
                 {1.6f, 13.0f, 33.0f},
                 {-2.0f, 33.0f, 13.0f}};
    for (const auto& p : packs)
    {
        const auto radii = cassettePackRadii (p.position);
        EXPECT_NEAR (radii[0], p.left, 0.01f) << p.position;
        EXPECT_NEAR (radii[1], p.right, 0.01f) << p.position;
    }

    // The value goes to the nearest type and is held to 0..2, so 1.6 gives 2, while -3 and 7 end
    // at the first and the last.
    const struct
    {
        float tape;
        int type;
    } types[] = {{0.0f, 0}, {-0.4f, 0}, {-3.0f, 0}, {1.0f, 1}, {1.6f, 2}, {2.5f, 2}, {7.0f, 2}};
    for (const auto& t : types)
        EXPECT_EQ (cassetteTapeType (t.tape), t.type) << t.tape;

    DisplayCanvas canvas (kinds::cassette);
    juce::Graphics g (canvas.image);
    const DisplayPaint idle{g, canvas.module, {}, {}, canvas.record};
    // A record that has not gone live gives a fixed resting position of 0.29, not an empty or full
    // reel.
    EXPECT_FLOAT_EQ (cassetteTapePosition (idle), 0.29f);
    canvas.goLive();
    canvas.fresh = false;
    canvas.record.displayPhase = 0.6f;
    const DisplayPaint played{g, canvas.module, {}, {}, canvas.record};
    EXPECT_FLOAT_EQ (cassetteTapePosition (played), 0.6f) << "the module's record counts even between ticks";
}

TEST (CassetteDisplay, FacesAreCachedPerStepOfTape)
{
    CassetteDisplayImages cache;
    juce::Image image (juce::Image::ARGB, 300, 200, true);
    juce::Graphics g (image);
    // The height keeps the face's 240 to 151 shape, so at a given position and type only the width
    // makes a new size.
    const auto paintAt = [&] (float position, int type = 1, float width = 240.0f) {
        paintCassetteDisplay (g, type, &cache, {0.0f, 0.0f}, {width, width * 151.0f / 240.0f}, position);
    };

    // The position is divided into steps for the cache: 0.5 and 0.5009 fall into the same one, and
    // 0.52 into another.
    EXPECT_EQ (cassettePositionStep (0.5f), cassettePositionStep (0.5009f));
    paintAt (0.5f);
    paintAt (0.5009f);
    EXPECT_EQ (cache.renders, 1) << "the same step shares one face; only the hubs turn";
    paintAt (0.52f);
    EXPECT_EQ (cache.renders, 2);
    // Two more types at the same position are two more faces, 2 + 2 = 4, which fills the cache.
    for (const auto type : {0, 2})
        paintAt (0.52f, type);
    EXPECT_EQ (cache.renders, 4);
    paintAt (0.5f); // still cached: four slots
    EXPECT_EQ (cache.renders, 4);
    paintAt (0.5f, 1, 120.0f); // a fifth face pushes out the oldest
    EXPECT_EQ (cache.renders, 5);
    // The repeat of 0.5 above made that face recent, so the fifth face replaced type 1 at 0.52,
    // and this paint has to render it again. If slots were given up in order of creation, 0.52
    // would still be there and the count would stay at 5.
    paintAt (0.52f);
    EXPECT_EQ (cache.renders, 6);

    // The three looks differ.
    std::vector<juce::Image> looks;
    for (const auto type : {0, 1, 2})
    {
        // Cleared first, so that nothing of the previous look remains where the new face leaves
        // pixels uncovered.
        image.clear (image.getBounds());
        paintAt (0.29f, type);
        for (const auto& earlier : looks)
        {
            // Every second pixel both ways gives 76 * 120 = 9120 samples; more than 1000 of them,
            // about 11%, have to differ between any two types.
            int differences = 0;
            for (int y = 0; y < 151; y += 2)
                for (int x = 0; x < 240; x += 2)
                    differences += image.getPixelAt (x, y) != earlier.getPixelAt (x, y) ? 1 : 0;
            EXPECT_GT (differences, 1000) << type;
        }
        looks.push_back (image.createCopy());
    }

    image.clear (image.getBounds());
    paintCassetteDisplay (g, 1, &cache, {0.0f, 0.0f}, {-1.0f, 100.0f}, 0.3f);
    EXPECT_EQ (image.getPixelAt (0, 50).getAlpha(), 0);
}

TEST (CassetteDisplay, ShowsItsCachedFaceOpaqueInThePanel)
{
    DisplayCanvas canvas (kinds::cassette);
    canvas.module.parameters[0] = 1.0f; // Ferric: a cream paper label
    const juce::Rectangle<float> area (12.0f, 48.0f, 424.0f, 200.0f);
    const juce::Rectangle<float> face (area.getX() + 12.0f, area.getY() + 7.0f, area.getWidth() - 24.0f,
                                       area.getHeight() - 14.0f);
    // The face keeps its shape and the tighter side decides: 400 / 240 = 1.67 against 186 / 151 =
    // 1.23, so the height limits it.
    const auto scale = std::min (face.getWidth() / 240.0f, face.getHeight() / 151.0f);
    // Turns a point of the 240 by 151 face into a canvas pixel, measured from the centre. The
    // label probe (150, 25) lands at 224 + 30 * 1.232 = 261 and 148 - 50.5 * 1.232 = 85.8.
    const auto at = [&] (float u, float v)
    { return canvas.at (face.getCentreX() + (u - 120.0f) * scale, face.getCentreY() + (v - 75.5f) * scale); };
    for (int paint = 0; paint < 2; ++paint) // rendered into the cache, then drawn from it
    {
        canvas.paint (area);
        EXPECT_TRUE (DisplayCanvas::near (at (150.0f, 25.0f), juce::Colour (0xffe2d7bd), 10)) << paint;
    }
}

// ---- Pin sequencer --------------------------------------------------------------------------------------

TEST (PinSequencerCounters, DigitsAndPins)
{
    // The counter has four digits. Shorter counts get leading zeros, a longer one keeps its first
    // four digits instead of wrapping, and a negative one reads as zero.
    const struct
    {
        int count;
        const char* text;
    } counts[] = {{0, "0000"}, {7, "0007"}, {1234, "1234"}, {12345, "1234"}, {-5, "0000"}};
    for (const auto& c : counts)
        EXPECT_EQ (cycleCounterText (c.count), c.text) << c.count;
    // One bit for each segment: 8 lights all seven, 1 only the two on the right, and a character
    // without a pattern leaves the digit dark.
    EXPECT_EQ (sevenSegmentBits ('8'), 0x7f);
    EXPECT_EQ (sevenSegmentBits ('1'), 0x06);
    EXPECT_EQ (sevenSegmentBits ('-'), 0);

    // The step is cut down to a whole pin, and anything from 16 up is held at 15. Negative steps
    // give -1, meaning none, even -0.2, which a plain cast would turn into pin 0. NaN must be
    // caught before the conversion, because casting it to int is undefined.
    const struct
    {
        float step;
        int pin;
    } pins[] = {{-1.0f, -1}, {-0.2f, -1}, {0.0f, 0},   {3.4f, 3},
                {15.0f, 15}, {15.6f, 15}, {40.0f, 15}, {std::nanf (""), -1}};
    for (const auto& p : pins)
        EXPECT_EQ (pinSequencerHighlightedPin (p.step), p.pin) << p.step;
}

TEST (PinSequencerCounters, CountWhileLiveAndHighlightWhileRunning)
{
    DisplayCanvas canvas (kinds::vuraradiz, 800, 400);
    const juce::Colour lit{0xffff2854}, unlit{0xff49131d};
    // The middles of segments a (top, under the glass's reflection), d (bottom) and g (middle) of digit
    // d of counter A.
    const auto digitX = [] (int digit) { return 291.0f + 12.0f + 23.0f * (float)digit; };
    // Reads the pixel in the middle of one segment; a letter other than a or d gives the middle
    // segment g.
    const auto segment = [&] (int digit, char which)
    {
        const auto x = digitX (digit);
        return which == 'a'   ? canvas.at (x + 9.0f, 121.5f)
               : which == 'd' ? canvas.at (x + 7.0f, 150.5f)
                              : canvas.at (x + 8.0f, 135.5f);
    };
    // The 3 in the index is the fourth step counted from 0, the same one liveValues[0] is set to
    // below. The probe sits 3 pixels above the pin, so it sees the highlight around it and not the
    // pin itself.
    const auto pin = controlBoundsForKind (kinds::vuraradiz, 6 + 3, 32, 4, 0);
    const auto highlightProbe = juce::Point<float> (pin.getCentreX(), pin.getY() - 3.0f);

    canvas.goLive();
    canvas.record.liveValues[4] = 7.0f;  // counter A
    canvas.record.liveValues[0] = 3.0f;  // row A at step 4
    canvas.record.liveValues[1] = -1.0f; // row B shows no step
    canvas.module.parameters[4] = 1.0f;  // running
    canvas.paint (canvas.image.getBounds().toFloat());
    // The count 7 reads 0007. Digit 0 is a zero, with its top lit and its middle dark; digit 3 is
    // the seven, with its top lit and its bottom dark.
    EXPECT_TRUE (DisplayCanvas::near (segment (0, 'a'), lit, 12)) << "0007";
    EXPECT_TRUE (DisplayCanvas::near (segment (0, 'g'), unlit, 6));
    EXPECT_TRUE (DisplayCanvas::near (segment (3, 'a'), lit, 12));
    EXPECT_TRUE (DisplayCanvas::near (segment (3, 'd'), unlit, 6));
    // Kept as the highlighted colour; the stopped and the bypassed paints below must each differ
    // from it.
    const auto running = canvas.at (highlightProbe.x, highlightProbe.y);
    EXPECT_TRUE (drawsText (canvas.image, "A  CYCLE COUNTER", juce::Colour (0xff303632), juce::Justification::centred,
                            true, 12.6f, {288.0f, 93.0f, 116.0f, 14.0f}));

    canvas.module.parameters[4] = 0.0f; // stopped: the counters still count, no highlight
    canvas.paint (canvas.image.getBounds().toFloat());
    EXPECT_TRUE (DisplayCanvas::near (segment (3, 'a'), lit, 12));
    EXPECT_NE (canvas.at (highlightProbe.x, highlightProbe.y), running);

    // Set back to running, so that only the bypass can be what removes the highlight.
    canvas.module.parameters[4] = 1.0f;
    canvas.module.bypassed = true; // bypassed: dark digits, no highlight
    canvas.paint (canvas.image.getBounds().toFloat());
    // The top segment is lit in both 0 and 7, so finding it dark in all four digits shows that the
    // count is off and not merely changed.
    for (int digit = 0; digit < 4; ++digit)
        EXPECT_TRUE (DisplayCanvas::near (segment (digit, 'a'), unlit, 12)) << digit;
    EXPECT_NE (canvas.at (highlightProbe.x, highlightProbe.y), running);
}

TEST (GeigerCounter, KeepsAScreenImagePerModule)
{
    DisplayStates states;
    Module geiger;
    geiger.id = 3;
    geiger.kind = kinds::geigerCounter;
    auto* state = dynamic_cast<GeigerDisplayState*> (states.stateFor (displayPainters(), geiger));
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->image.getWidth(), 480);
    EXPECT_EQ (state->image.getHeight(), 480);
    EXPECT_EQ (state->image.getPixelAt (240, 240).getAlpha(), 0);
    EXPECT_EQ (state->lastDrawn, -100.0f);
    // Asking again for the same module must return the same object, or the screen image would be
    // lost between paints. Another id gets a state of its own even though the kind is the same.
    EXPECT_EQ (states.stateFor (displayPainters(), geiger), state);
    geiger.id = 4;
    EXPECT_NE (states.stateFor (displayPainters(), geiger), state);
}
} // namespace
} // namespace tessivane::test::tape_faces_and_counters
