/*
 * Calls the functions behind the control painters directly and compares the text, numbers,
 * rectangles and paths they return; nothing is painted to a canvas. Modules mostly come from the
 * catalogue through moduleOf, and live measurements, sample rates, drags and pack registries are
 * handed in as plain arguments, null where there are none. No test passes state to another, so
 * they can run in any order. Inside a test the order matters: the same module or live record is
 * changed step by step, and later expectations rely on what earlier lines left in it.
 */
#include "canvasgeometry/ControlText.h"
#include "catalogue/Kinds.h"
#include "catalogue/ModuleCatalogue.h"
#include "catalogue/SyncParameters.h"
#include "model/DefaultPatches.h"
#include "model/ExternalModuleState.h"
#include "model/SocketLookup.h"
#include "ui/canvasrender/CanvasPaintState.h"
#include "ui/canvasrender/PanelControls.h"
#include "ui/facekit/ControlWidgets.h"
#include "ui/faces/instruments/InstrumentControlPainting.h"
#include "ui/faces/performance/MotionFaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// What the control painters print and where their headless pieces put things.
namespace tessivane::control_text_test
{
namespace
{
// Gives a fresh module with id 1. A test overwrites just the parameters it is about, so the others
// keep the values makeCatalogueModule gave them.
Module moduleOf (Kind kind)
{
    return makeCatalogueModule (1, kind, 0.0f, 0.0f);
}

TEST (ControlValueText, FeedbackDelayShowsMillisecondsAndWholeSamples)
{
    // Control 0 is stored in seconds and shown in milliseconds: 0.0125 x 1000 = 12.5.
    EXPECT_EQ (formatControlValue (kinds::feedbackDelay, 0, 0.0f, 0.0125f), "12.5 ms");
    EXPECT_EQ (formatControlValue (kinds::feedbackDelay, 2, 0.0f, 512.4f), "512");
    // Rounds to the nearest whole sample; cutting off the fraction would print -3. The text also
    // does not hold a negative count to 0.
    EXPECT_EQ (formatControlValue (kinds::feedbackDelay, 2, 0.0f, -3.6f), "-4");
    // Other controls read as their parameter formats them.
    const auto& parameter = definitionOf (moduleOf (kinds::feedbackDelay)).parameters[1];
    EXPECT_EQ (formatControlValue (kinds::feedbackDelay, 1, 0.0f, 0.5f), parameter.formatValue (0.5f));
}

TEST (ControlValueText, SampleCountRangeFollowsTheSampleRate)
{
    const auto delay = moduleOf (kinds::feedbackDelay);
    struct Case
    {
        double rate;
        float maximum;
    };
    // The maximum is two seconds of samples: 2 x 44100 = 88200. Without a usable rate it stays at
    // 2, so the range never collapses or turns negative. At the top it stops at 16777216 (2 to the
    // power 24), the end of the run in which a float holds every whole number exactly.
    for (const auto& c : {Case{44100.0, 88200.0f}, Case{0.0, 2.0f}, Case{-5.0, 2.0f}, Case{1.0e9, 16777216.0f}})
        EXPECT_EQ (parameterDefinitionFor (delay, 2, c.rate).maximum, c.maximum) << c.rate;
    // Only the sample count changes.
    EXPECT_EQ (parameterDefinitionFor (delay, 0, 44100.0), definitionOf (delay).parameters[0]);
}

TEST (ControlValueText, FilterModeNamesHoldToTheLastMode)
{
    // Values past either end take the nearest end's name, so a stored value outside the mode list
    // still shows a mode and never reads beyond the names.
    EXPECT_EQ (filterModeText (12.0f), "FMT2");
    EXPECT_EQ (filterModeText (9.0f), "FMT2");
    EXPECT_EQ (filterModeText (-3.0f), "LP12");
    EXPECT_EQ (filterModeText (1.6f), "HP12");
    // NaN needs its own answer, the first mode: it fails every ordered comparison, and converting
    // it to an integer is undefined.
    EXPECT_EQ (filterModeText (std::numeric_limits<float>::quiet_NaN()), "LP12");
}

TEST (ControlValueText, DescriptiveLabelsNameTheControlInput)
{
    // Style 1 replaces the caption only when the whole of it is "CV"; "CV Amount" merely starts
    // with it and stays as it is.
    EXPECT_EQ (captionForLabelStyle ("CV", 1), "Control");
    EXPECT_EQ (captionForLabelStyle ("CV", 2), "CV");
    EXPECT_EQ (captionForLabelStyle ("CV", 0), "CV");
    EXPECT_EQ (captionForLabelStyle ("CV Amount", 1), "CV Amount");
}

TEST (NoteNames, NearestNoteWithCents)
{
    struct Case
    {
        double hz;
        const char* text;
    };
    // Cents are 1200 x log2 (hz / note), rounded: 445 against 440 gives 19.56, shown as +20, and
    // 435 gives -19.8, shown as -20. 466.16 lies a hair under A#4, so its cents round to zero from
    // below and must still print "+0c", not "-0c".
    for (const auto& c :
         {Case{440.0, "A4 +0c"}, Case{445.0, "A4 +20c"}, Case{8.1758, "C-1 +0c"}, Case{261.63, "C4 +0c"},
          Case{27.5, "A0 +0c"}, Case{466.16, "A#4 +0c"}, Case{435.0, "A4 -20c"}})
        EXPECT_EQ (noteNameWithCents (c.hz), c.text) << c.hz;
}

TEST (NoteNames, ZeroAndNegativeFrequenciesCountAsAThousandthOfAHertz)
{
    // The logarithm of 0 is minus infinity and that of a negative number is NaN, so such input is
    // replaced by 0.001 Hz before a note is worked out.
    const auto floor = noteNameWithCents (0.001);
    EXPECT_EQ (noteNameWithCents (0.0), floor);
    EXPECT_EQ (noteNameWithCents (-440.0), floor);
    EXPECT_EQ (noteNameWithCents (std::numeric_limits<double>::quiet_NaN()), floor);
    // 0.001 Hz is about 13 octaves below C-1, so the octave number is negative. Either half of the
    // condition is enough to pass.
    EXPECT_TRUE (floor.startsWith ("C") || floor.contains ("-")) << floor;
}

TEST (MeasuredValues, OnlyCurrentPositiveFiniteMeasurementsReplaceTheStoredValue)
{
    auto analyzer = moduleOf (kinds::analyzer2107);
    analyzer.parameters[0] = 1000.0f;
    LiveModuleFacts live;
    live.filled = true;
    live.measuredValues[0] = 1234.0f;
    EXPECT_EQ (displayedControlValue (analyzer, 0, &live, true), 1234.0f);

    for (const auto measured :
         {0.0f, -5.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    {
        live.measuredValues[0] = measured;
        EXPECT_EQ (displayedControlValue (analyzer, 0, &live, true), 1000.0f) << measured;
    }
    // Puts a usable measurement back after the loop left NaN there. The fallbacks below are then
    // caused by the stale flag, the control index and the bypass, not by the measurement.
    live.measuredValues[0] = 1234.0f;
    EXPECT_EQ (displayedControlValue (analyzer, 0, &live, false), 1000.0f);               // stale
    EXPECT_EQ (displayedControlValue (analyzer, 1, &live, true), analyzer.parameters[1]); // not a measured control
    analyzer.bypassed = true;
    EXPECT_EQ (displayedControlValue (analyzer, 0, &live, true), 1000.0f);
}

TEST (MeasuredValues, GeneratorFrequencyFollowsItsRangeAndLimits)
{
    auto generator = moduleOf (kinds::trioGenerator203);
    generator.parameters[0] = 440.0f;
    // Parameter 1 picks the range that multiplies the dial: 0 is x1, 1 is x2 and 2 is x4.
    generator.parameters[1] = 0.0f;
    EXPECT_FLOAT_EQ (displayedGeneratorFrequency (generator, nullptr, false, 48000.0), 440.0f);
    EXPECT_EQ (noteNameWithCents (displayedGeneratorFrequency (generator, nullptr, false, 48000.0)), "A4 +0c");
    generator.parameters[1] = 2.0f; // x4
    EXPECT_FLOAT_EQ (displayedGeneratorFrequency (generator, nullptr, false, 48000.0), 1760.0f);
    generator.parameters[0] = 10000.0f;
    // The range is still x4, so the dial asks for 40000 Hz; the result is held to 0.45 of the
    // sample rate, 0.45 x 20000 = 9000.
    EXPECT_FLOAT_EQ (displayedGeneratorFrequency (generator, nullptr, false, 20000.0), 9000.0f);
    generator.parameters[0] = 0.0f;
    EXPECT_FLOAT_EQ (displayedGeneratorFrequency (generator, nullptr, false, 48000.0), 0.1f);

    // The measured frequency is used as it is for the output, and divided by the range for the dial.
    LiveModuleFacts live;
    live.filled = true;
    live.measuredValues[0] = 880.0f;
    // The dial is still at 0 and the range at x4 here, so 880 can come only from the measurement.
    // The dial reading below is 880 / 4 = 220, which keeps dial times range equal to the output.
    EXPECT_FLOAT_EQ (displayedGeneratorFrequency (generator, &live, true, 48000.0), 880.0f);
    EXPECT_FLOAT_EQ (displayedControlValue (generator, 0, &live, true), 220.0f);
}

// Before an audio device runs the sample rate is unknown (0): the readout shows what the dial is set
// to, not the 0.1 Hz floor a limit of 0 would leave.
TEST (MeasuredValues, WithoutASampleRateTheGeneratorShowsItsDial)
{
    auto generator = moduleOf (kinds::trioGenerator203);
    generator.parameters[0] = 440.0f;
    generator.parameters[1] = 1.0f; // x2
    // NaN is neither above nor below 0, so a check written only as "rate <= 0" would let it
    // through to the limit.
    for (const double rate : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
    {
        SCOPED_TRACE (rate);
        EXPECT_FLOAT_EQ (displayedGeneratorFrequency (generator, nullptr, false, rate), 880.0f);
        EXPECT_EQ (noteNameWithCents (displayedGeneratorFrequency (generator, nullptr, false, rate)), "A5 +0c");
    }
    generator.parameters[0] = 15000.0f;
    // 15000 x 2 = 30000 is held to 20000: with no sample rate to limit it, a fixed ceiling still
    // applies.
    EXPECT_FLOAT_EQ (displayedGeneratorFrequency (generator, nullptr, false, 0.0), 20000.0f);
}

TEST (EuclideanRing, HitsFollowStepsHitsAndRotation)
{
    // Collects the hit steps in rising order, so each expected list can be compared as a whole,
    // missing and extra hits alike.
    const auto hits = [] (int steps, int count, int rotation)
    {
        std::vector<int> found;
        for (int i = 0; i < steps; ++i)
            if (isEuclideanHit (i, steps, count, rotation))
                found.push_back (i);
        return found;
    };
    // Hit k falls on k x 16 / 5 rounded up: 0, 3.2, 6.4, 9.6 and 12.8 become 0, 4, 7, 10 and 13.
    EXPECT_EQ (hits (16, 5, 0), (std::vector<int>{0, 4, 7, 10, 13}));
    // A rotation of 1 moves every hit one step later.
    EXPECT_EQ (hits (16, 5, 1), (std::vector<int>{1, 5, 8, 11, 14}));
    EXPECT_EQ (hits (8, 0, 0), std::vector<int>{});
    EXPECT_EQ (hits (4, 9, 0), (std::vector<int>{0, 1, 2, 3})); // hits held to the step count
    // A ring of no steps has no hits. The count has to be checked before it is used as a divisor,
    // since a remainder by 0 is undefined.
    EXPECT_FALSE (isEuclideanHit (0, 0, 3, 0));
}

TEST (SequentialSwitchHint, DependsOnTheStepCountAndThePatchedInputs)
{
    auto module = moduleOf (kinds::sequentialSwitch);
    module.parameters[0] = 4.0f;
    // Each bit stands for one patched input by its index: clock is input 4 and select is input 6.
    constexpr std::uint32_t clock = 1u << 4, select = 1u << 6;
    struct Case
    {
        std::uint32_t inputs;
        int style;
        const char* text;
    };
    // Clock or select patched alone works as expected and gets no hint. With both patched the text
    // depends on the label style: style 2 says "SELECT CV" where style 1 says "SELECT".
    for (const auto& c :
         {Case{clock, 1, ""}, Case{select, 2, ""}, Case{0, 1, "PATCH A CLOCK TO ADVANCE"},
          Case{clock | select, 1, "SELECT OVERRIDES CLOCK"}, Case{clock | select, 2, "SELECT CV OVERRIDES CLOCK"}})
        EXPECT_EQ (sequentialSwitchHint (module, c.inputs, c.style), c.text) << c.inputs << " " << c.style;
    module.parameters[0] = 1.0f;
    // The step count is looked at before the inputs: clock alone gave an empty hint at four steps,
    // but with one step the warning wins.
    EXPECT_EQ (sequentialSwitchHint (module, clock, 1), "ONE STEP: ONLY A IS ACTIVE");
}

TEST (InstrumentScales, LargeKnobNumbersFollowTheRange)
{
    Parameter percent;
    percent.minimum = 0.0f;
    percent.maximum = 100.0f;
    // The marks are picked by the range's limits, one set for 0 to 100 and one for 20 to 20000.
    EXPECT_EQ (instrumentKnobScale (percent), (std::array<double, 6>{10, 15, 20, 30, 50, 100}));
    Parameter audio;
    audio.minimum = 20.0f;
    audio.maximum = 20000.0f;
    EXPECT_EQ (instrumentKnobScale (audio), (std::array<double, 6>{20, 100, 500, 2000, 10000, 20000}));
    Parameter other;
    other.minimum = 1.0f;
    other.maximum = 50000.0f;
    // Any other range gets general marks that are not fitted to it: they start at 2 and end at
    // 20000 although this range runs from 1 to 50000.
    EXPECT_EQ (instrumentKnobScale (other), (std::array<double, 6>{2, 10, 100, 1000, 10000, 20000}));

    // From 1000 on the number is divided by 1000 and given a "k"; smaller ones keep their decimals
    // without trailing zeros.
    EXPECT_EQ (scaleNumberText (20000.0), "20k");
    EXPECT_EQ (scaleNumberText (1000.0), "1k");
    EXPECT_EQ (scaleNumberText (31.25), "31.25");
    EXPECT_EQ (scaleNumberText (0.5), "0.5");
}

TEST (InstrumentCaptions, ReplacedWordsAndMissingCaptions)
{
    EXPECT_EQ (instrumentCaption (kinds::sineRandom1024, 4), "ATTEN. (dB)");
    EXPECT_EQ (instrumentCaption (kinds::sineRandom1024, 6), "SPEED (dB/s)");
    // An empty string means the control has no caption; it must not fall back to the parameter's
    // name.
    EXPECT_EQ (instrumentCaption (kinds::analyzer2107, 2), "");
    EXPECT_EQ (instrumentCaption (kinds::trioGenerator203, 4),
               definitionOf (moduleOf (kinds::trioGenerator203)).parameters[4].name.toUpperCase() + " (dB)");
    // Passing true makes the colour about half transparent: 0x80 is 128 of 255.
    EXPECT_EQ (instrumentCaptionColour (kinds::filter3550, true).getAlpha(), 0x80);
    EXPECT_EQ (instrumentCaptionColour (kinds::filter3550, false).getAlpha(), 0xff);
}

TEST (InstrumentCaptions, ModeKnobLightsTheNearestOfItsFourWords)
{
    EXPECT_EQ (modeKnobLitWord (1.6f), 2);
    EXPECT_EQ (modeKnobLitWord (0.4f), 0);
    // 3.6 rounds to 4, past the last word (3), so no word is lit and the answer is -1. This
    // differs from filterModeText, which holds such values to an end.
    EXPECT_EQ (modeKnobLitWord (3.6f), -1);
    EXPECT_EQ (modeKnobLitWord (-0.6f), -1);
}

TEST (PinSequencerText, TimeCounterShowsFiveCharacters)
{
    EXPECT_EQ (pinSequencerTimeDigits (250.0f), "00250");
    // A number too long for the counter keeps its first five characters and loses the last digit,
    // so the field never grows wider.
    EXPECT_EQ (pinSequencerTimeDigits (123456.0f), "12345");
    EXPECT_EQ (pinSequencerTimeDigits (2.5f), "00002"); // ties to even
    EXPECT_EQ (pinSequencerTimeDigits (std::numeric_limits<float>::quiet_NaN()), "00000");
}

TEST (PinSequencerText, ValueFieldsSitWhereTheReadoutsAre)
{
    const juce::Rectangle<float> r{100.0f, 50.0f, 140.0f, 40.0f};
    // Inset by 7 on each side (140 - 14 = 126) and centred in height: 50 + (40 - 24) / 2 = 58.
    EXPECT_EQ (valueEditorBounds (2, r), juce::Rectangle<float> (107.0f, 58.0f, 126.0f, 24.0f));
    EXPECT_EQ (valueEditorBounds (83, r), juce::Rectangle<float> (150.0f, 59.0f, 70.0f, 22.0f));
    // Centred across the rectangle, 100 + (140 - 66) / 2 = 137, and resting on its bottom edge, 90
    // - 22 = 68.
    EXPECT_EQ (valueEditorBounds (5, r), juce::Rectangle<float> (137.0f, 68.0f, 66.0f, 22.0f));
    // A rectangle too small for the field gives a width of 0, not a negative one.
    EXPECT_EQ (valueEditorBounds (0, {0.0f, 0.0f, 10.0f, 10.0f}).getWidth(), 0.0f);
}

TEST (SampleButton, RightAlignedInsideItsDisplay)
{
    const auto wide = sampleButtonBounds ({20.0f, 80.0f, 200.0f, 100.0f});
    // The button is at most 94 wide and keeps 8 free on each side. In a display 60 wide that
    // leaves 60 - 16 = 44; at 12 wide it would be -4 and is held to 0.
    EXPECT_EQ (wide.getWidth(), 94.0f);
    EXPECT_EQ (wide.getRight(), 220.0f - 8.0f);
    EXPECT_EQ (wide.getY(), 86.0f);
    EXPECT_EQ (sampleButtonBounds ({0.0f, 0.0f, 12.0f, 100.0f}).getWidth(), 0.0f);
    EXPECT_EQ (sampleButtonBounds ({0.0f, 0.0f, 60.0f, 100.0f}).getWidth(), 44.0f);
}

TEST (MotionDisplays, NarrowDisplaysLeaveNoValueArea)
{
    const auto narrow = layoutSplitDisplay (kinds::motion, {10.0f, 20.0f, 160.0f, 120.0f});
    // Margins of 14 leave 160 - 28 = 132, less than the side area's full 140, so it takes
    // everything and the value areas get no width.
    EXPECT_EQ (narrow.side.getWidth(), 132.0f);
    EXPECT_EQ (narrow.upper.getWidth(), 0.0f);
    EXPECT_EQ (narrow.lower.getWidth(), 0.0f);

    const auto wide = layoutSplitDisplay (kinds::motion, {0.0f, 0.0f, 400.0f, 214.0f});
    EXPECT_EQ (wide.side, juce::Rectangle<float> (14.0f, 7.0f, 140.0f, 200.0f));
    EXPECT_EQ (wide.upper.getX(), 14.0f + 140.0f + 16.0f);
    EXPECT_EQ (wide.upper.getWidth(), 400.0f - 28.0f - 140.0f - 16.0f);
    // The two value areas share the side's height of 200, and the lower one starts 3 below its
    // middle.
    EXPECT_EQ (wide.lower.getY(), 7.0f + 100.0f + 3.0f);

    const auto tilt = layoutSplitDisplay (kinds::tilt, {0.0f, 0.0f, 400.0f, 214.0f});
    // Tilt uses a single value area, so the upper one is centred on the side's height and the
    // lower one stays empty.
    EXPECT_TRUE (tilt.lower.isEmpty());
    EXPECT_EQ (tilt.upper.getCentreY(), tilt.side.getCentreY());
}

TEST (MotionDisplays, ValuesComeFromLiveDataOrTheManualSource)
{
    auto motion = moduleOf (kinds::motion);
    motion.parameters[0] = 1.0f; // manual
    motion.parameters[1] = 2.0f; // depth
    motion.parameters[3] = 0.8f;
    motion.parameters[4] = -0.2f;
    auto values = motionValues (motion, nullptr);
    // The manual value is multiplied by the depth and then held to 1: 0.8 x 2 = 1.6 becomes 1,
    // while -0.2 x 2 = -0.4 passes unchanged.
    EXPECT_EQ (values[0], 1.0f);
    EXPECT_FLOAT_EQ (values[1], -0.4f);

    LiveModuleFacts live;
    live.filled = true;
    live.motion = {1.5f, 0, 0, 0, 0, 0};
    EXPECT_EQ (motionValues (motion, &live)[0], 1.5f); // live values are not held
    motion.parameters[0] = 0.0f;
    EXPECT_EQ (motionValues (motion, nullptr)[0], 0.0f); // the device source reads nothing here
    motion.bypassed = true;
    // Bypass comes before live data: the record still holds 1.5, but the display shows 0.
    EXPECT_EQ (motionValues (motion, &live)[0], 0.0f);
}

TEST (MotionDisplays, PuckRestsInTheCentreUnlessDraggedOrLive)
{
    auto pad = moduleOf (kinds::bouncePad);
    pad.instanceToken = 99;
    EXPECT_EQ (bouncePadPuck (pad, {}, nullptr), juce::Point<float> (0.5f, 0.5f));
    PadDrag drag{true, pad.id, pad.instanceToken, {1.4f, -0.2f}};
    // A drag may leave the pad, so each coordinate is held to 0..1: 1.4 becomes 1 and -0.2 becomes
    // 0.
    EXPECT_EQ (bouncePadPuck (pad, drag, nullptr), juce::Point<float> (1.0f, 0.0f));
    // The id still matches but the token does not, so the drag belongs to another instance and the
    // live position is used instead.
    drag.token = 5; // another instance
    LiveModuleFacts live;
    live.filled = true;
    live.motion[0] = 0.25f;
    live.motion[1] = 0.75f;
    EXPECT_EQ (bouncePadPuck (pad, drag, &live), juce::Point<float> (0.25f, 0.75f));
    pad.bypassed = true;
    // The drag matches again and live data is present, yet a bypassed pad ignores both and shows
    // the centre.
    EXPECT_EQ (bouncePadPuck (pad, {true, pad.id, pad.instanceToken, {0.1f, 0.1f}}, &live),
               juce::Point<float> (0.5f, 0.5f));
}

// The y coordinates a path passes through.
std::pair<float, float> verticalExtent (const juce::Path& path)
{
    const auto bounds = path.getBounds();
    // Y grows downwards, so the first number is the top of the wave, its highest value.
    return {bounds.getY(), bounds.getBottom()};
}

// Counts path elements, the opening move included: 128 line segments give 129.
int pointCount (const juce::Path& path)
{
    int points = 0;
    for (juce::Path::Iterator it (path); it.next();)
        ++points;
    return points;
}

TEST (WaveShapes, PulseWidthExtremesAndClipping)
{
    juce::Path path;
    const juce::Point<float> origin{10.0f, 20.0f}, size{100.0f, 40.0f};
    // At width 0 the pulse must be a flat line, with no thin spike left at the start of a cycle.
    // Width 1 gives the other flat line, at 40 - 0.4 x 40 = 24.
    makeWaveShapePath (path, 3, 2, origin, size, 0.0f, 0.0f, 1.0f, 0.4f, 0.0f, 1.0f);
    EXPECT_EQ (verticalExtent (path), std::make_pair (56.0f, 56.0f)); // -1 everywhere: middle + 0.4 x height
    makeWaveShapePath (path, 3, 2, origin, size, 1.0f, 0.0f, 1.0f, 0.4f, 0.0f, 1.0f);
    EXPECT_EQ (verticalExtent (path), std::make_pair (24.0f, 24.0f));

    // Amplitude above 1 at scale 0.5 reaches exactly the rectangle's edges.
    for (const auto shape : {0, 1, 2, 3})
    {
        // The wave is clipped to -1..1 after the amplitude of 3 is applied, so it reaches 0.5 x 40
        // = 20 either way from the middle at 40. Unclipped it would run 60 each way and leave the
        // rectangle.
        makeWaveShapePath (path, shape, 1, origin, size, 0.5f, 0.0f, 3.0f, 0.5f, 0.0f, 1.0f);
        EXPECT_NEAR (path.getBounds().getY(), 20.0f, 1.0e-3f) << shape;
        EXPECT_NEAR (path.getBounds().getBottom(), 60.0f, 1.0e-3f) << shape;
        EXPECT_NEAR (path.getBounds().getX(), 10.0f, 1.0e-3f);
        EXPECT_NEAR (path.getBounds().getRight(), 110.0f, 1.0e-3f);
    }
}

TEST (WaveShapes, EnoughSamplesForSmallIconsAndThinnedStraightRuns)
{
    juce::Path sine, triangle;
    makeWaveShapePath (sine, 0, 1, {0.0f, 0.0f}, {20.0f, 10.0f}, 0.5f, 0.0f, 1.0f, 0.4f, 0.0f, 1.0f);
    EXPECT_GE (pointCount (sine), 129); // at least 128 segments even at 20 wide
    makeWaveShapePath (triangle, 1, 1, {0.0f, 0.0f}, {20.0f, 10.0f}, 0.5f, 0.0f, 1.0f, 0.4f, 0.0f, 1.0f);
    EXPECT_LT (pointCount (triangle), 20); // straight runs keep their corners only
    // Thinning must keep the peaks: the middle is 5 and the reach 0.4 x 10 = 4, so the corners lie
    // at 1 and 9. Dropping one would shorten the shape.
    EXPECT_NEAR (triangle.getBounds().getY(), 1.0f, 1.0e-3f);
    EXPECT_NEAR (triangle.getBounds().getBottom(), 9.0f, 1.0e-3f);
}

TEST (PackStatus, OnlyAFullMatchWithARegisteredPackCounts)
{
    auto module = moduleOf (kinds::external);
    module.externalState = std::make_shared<ExternalModuleState>();
    // A reference into the module's shared state, so every later change to pack is seen through
    // module as well.
    auto& pack = *module.externalState;
    pack.provider = "Acme";
    pack.typeId = "acme.wobble";
    pack.definition.name = "Wobble";

    ModulePackRegistry registry;
    // Packs are filed under the part of the type id before the first dot. The match is the second
    // entry, so the whole list has to be searched.
    registry.packs["acme"] = {{"acme.other", "Acme", "Other"}, {"acme.wobble", "Acme", "Wobble"}};
    EXPECT_TRUE (isPackModuleRegistered (module, &registry));
    EXPECT_FALSE (isPackModuleRegistered (module, nullptr));

    pack.definition.name = "Wobble 2"; // registered provider, another name
    EXPECT_FALSE (isPackModuleRegistered (module, &registry));
    // The right name is put back so that the next refusal is due to the type id alone.
    pack.definition.name = "Wobble";

    // This entry equals the module in id, provider and name, but the id has no dot, so "eddy" is
    // not its prefix and the pack is not found.
    registry.packs["eddy"] = {{"eddy-filter", "Acme", "Wobble"}};
    pack.typeId = "eddy-filter";
    EXPECT_FALSE (isPackModuleRegistered (module, &registry));

    pack.typeId = moduleCatalogue().front().id; // a catalogue id never matches
    // Files an entry under the catalogue id's own prefix that matches in every field, leaving the
    // catalogue rule as the only reason to refuse it.
    registry.packs[pack.typeId.upToFirstOccurrenceOf (".", false, false)] = {{pack.typeId, "Acme", "Wobble"}};
    EXPECT_FALSE (isPackModuleRegistered (module, &registry));
}

TEST (ControlsPassSkips, TransportStepAndPadControlsAreDrawnElsewhere)
{
    EXPECT_TRUE (isControlDrawnElsewhere (kinds::tenBandEq, 0));
    EXPECT_TRUE (isControlDrawnElsewhere (kinds::pads, 3));
    EXPECT_TRUE (isControlDrawnElsewhere (kinds::euclideanSequencer, 5));
    EXPECT_TRUE (isControlDrawnElsewhere (kinds::euclideanSequencer, 39));
    // Pins the edge of the skipped range: 5 and 39 are skipped and 41 is not. A control wrongly
    // reported as drawn elsewhere would be left out of this pass.
    EXPECT_FALSE (isControlDrawnElsewhere (kinds::euclideanSequencer, 41));
    EXPECT_TRUE (isControlDrawnElsewhere (kinds::vuraradiz, 4));
    EXPECT_FALSE (isControlDrawnElsewhere (kinds::vuraradiz, 5));
    EXPECT_TRUE (isControlDrawnElsewhere (kinds::randomNotes, 18));
    EXPECT_FALSE (isControlDrawnElsewhere (kinds::oscillator, 0));
}
} // namespace
} // namespace tessivane::control_text_test
