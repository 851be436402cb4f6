#include "ui/facekit/MacroDrawing.h"
#include "MacroFixture.h"
#include "catalogue/Kinds.h"
#include "ui/facekit/DisplayCase.h"
#include "ui/facekit/MacroKnob.h"
#include "ui/macros/MacroWidgets.h"
#include "ui/macros/SnapshotMorphView.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessivane::macro_drawing_test
{
namespace
{
int dashesOnTopEdge (const juce::Path& outline, float top)
{
    int count = 0;
    juce::Path::Iterator element (outline);
    float startY = 0.0f;
    while (element.next())
    {
        if (element.elementType == juce::Path::Iterator::startNewSubPath)
            startY = element.y1;
        else if (element.elementType == juce::Path::Iterator::lineTo && startY == top && element.y1 == top)
            ++count;
    }
    return count;
}

TEST (SoftRoundedRectangle, DashesStretchToFillEachEdge)
{
    // Corner 7, dash 5 and gap 4 on an area 100 wide: (86 - 4) / 9 rounds to 9 dashes.
    const auto outline = makeSoftRoundedOutline ({0, 0, 100, 40}, 7.0f, 5.0f, 4.0f);
    EXPECT_EQ (dashesOnTopEdge (outline, 0.0f), 9);
    EXPECT_EQ (dashesOnTopEdge (outline, 40.0f), 9);
    EXPECT_TRUE (makeSoftRoundedOutline ({0, 0, 0, 40}, 7.0f, 5.0f, 4.0f).isEmpty());
    // The corners stay inside the rectangle and the radius is held to half the smaller side.
    EXPECT_EQ (makeSoftRoundedOutline ({0, 0, 10, 10}, 20.0f, 5.0f, 4.0f).getBounds(),
               (juce::Rectangle<float>{0, 0, 10, 10}));
}

TEST (TextInBox, GrowsTheBoxToTheFontHeight)
{
    // Size 10 in a box 8 high draws as fitted text in the box 14 high about the same centre.
    const auto paint = [] (const std::function<void (juce::Graphics&)>& draw)
    {
        juce::Image image (juce::Image::ARGB, 200, 60, true);
        juce::Graphics g (image);
        draw (g);
        return image;
    };
    const auto inBox = paint (
        [] (juce::Graphics& g) {
            drawTextInBox (g, "Wg", juce::Colours::white, juce::Justification::centred, 0, {10, 26, 180, 8}, 10.0f);
        });
    const auto fitted = paint (
        [] (juce::Graphics& g)
        {
            g.setColour (juce::Colours::white);
            g.setFont (juce::Font (14.0f, juce::Font::plain));
            g.drawFittedText ("Wg", {10, 23, 180, 14}, juce::Justification::centred, 1, 0.75f);
        });
    int lit = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
        {
            EXPECT_EQ (inBox.getPixelAt (x, y), fitted.getPixelAt (x, y));
            lit += inBox.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        }
    EXPECT_GT (lit, 20);
}

TEST (DisplayCase, CapitalsExceptATrailingUnit)
{
    EXPECT_EQ (toDisplayCaseKeepingUnit ("cutoff 1.2 kHz"), "CUTOFF 1.2 kHz");
    EXPECT_EQ (toDisplayCaseKeepingUnit ("12 dB/oct"), "12 dB/oct");
    EXPECT_EQ (toDisplayCaseKeepingUnit ("10 ms"), "10 ms");
    EXPECT_EQ (toDisplayCaseKeepingUnit ("dB"), "dB");
    EXPECT_EQ (toDisplayCaseKeepingUnit ("rate 3 hz"), "RATE 3 HZ");
    EXPECT_EQ (toDisplayCaseKeepingUnit ("drive"), "DRIVE");
    EXPECT_EQ (toDisplayCaseKeepingUnit ("time 2 s"), "TIME 2 s");
}

TEST (RangeArc, OnlyTheDotWhenBothEndsMeet)
{
    const auto paint = [] (float from, float to)
    {
        juce::Image image (juce::Image::ARGB, 80, 80, true);
        juce::Graphics g (image);
        drawMacroRangeArc (g, {40, 40}, from, to);
        int lit = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                lit += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        return lit;
    };
    const auto dotOnly = paint (0.5f, 0.5003f);
    EXPECT_GT (dotOnly, 0);
    EXPECT_LT (dotOnly, 40);
    EXPECT_GT (paint (0.0f, 1.0f), 10 * dotOnly);
    EXPECT_EQ (paint (-3.0f, 0.0f), paint (0.0f, 0.0f)); // clamped
}
juce::Image knobImage (float value, bool bipolar, juce::Colour colour = juce::Colour (0xfff2ce7c))
{
    return test::paintImage (72, 72,
                             [&] (juce::Graphics& g) {
                                 drawMacroKnob (g, colour, false, bipolar, false, {0, 0, 72, 72}, value, 0.0f);
                             });
}

TEST (MacroKnobDrawing, ValuesAreHeldAndTheBipolarCentreShowsOnlyTheTick)
{
    EXPECT_TRUE (test::sameImages (knobImage (1.3f, false), knobImage (1.0f, false)));
    EXPECT_TRUE (test::sameImages (knobImage (-0.5f, false), knobImage (0.0f, false)));
    // A bipolar knob at its centre draws no value arc (only the faint track beside twelve o'clock),
    // and the tick above the centre.
    const auto arcAlpha = [] (const juce::Image& image, float position)
    {
        const auto a = macroKnobAngle (position);
        return image
            .getPixelAt (juce::roundToInt (36.0f + 30.0f * std::sin (a)),
                         juce::roundToInt (36.0f - 30.0f * std::cos (a)))
            .getAlpha();
    };
    EXPECT_LT (arcAlpha (knobImage (0.5f, true), 0.56f), 0x40);
    EXPECT_GT (arcAlpha (knobImage (0.6f, true), 0.56f), 0x80);
    EXPECT_GT (knobImage (0.5f, true).getPixelAt (36, 6).getAlpha(),
               knobImage (0.0f, false).getPixelAt (36, 6).getAlpha());
}

TEST (MacroKnobDrawing, ThePointerRunsFromRadius6To18)
{
    // At v = 0 the pointer points to the lower left and ends near (36 - 12.73, 36 + 12.73).
    const auto image = knobImage (0.0f, false, juce::Colours::white);
    const auto brightness = [&] (float radius)
    {
        const auto a = macroKnobAngle (0.0f);
        return image
            .getPixelAt (juce::roundToInt (36.0f + radius * std::sin (a)),
                         juce::roundToInt (36.0f - radius * std::cos (a)))
            .getBrightness();
    };
    EXPECT_GT (brightness (16.5f), 0.7f);
    EXPECT_LT (brightness (20.5f), 0.35f); // the body beyond the pointer's end
    EXPECT_NEAR (36.0f + 18.0f * std::sin (macroKnobAngle (0.0f)), 36.0f - 12.73f, 0.01f);
    EXPECT_NEAR (36.0f - 18.0f * std::cos (macroKnobAngle (0.0f)), 36.0f + 12.73f, 0.01f);
}

// The texts of a menu's items, submenus as "name>" followed by their items in brackets.
juce::String describe (const juce::PopupMenu& menu)
{
    juce::StringArray parts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        auto text = item.text;
        if (item.isTicked)
            text << "*";
        if (!item.isEnabled)
            text << "(off)";
        if (item.subMenu != nullptr)
            text << ">[" << describe (*item.subMenu) << "]";
        parts.add (text);
    }
    return parts.joinIntoString (", ");
}

TEST (MidiLearnItems, LearningRemovingAndAssigning)
{
    const auto items = [] (bool learning, int cc)
    {
        juce::PopupMenu menu;
        addMidiLearnItems (
            menu, learning, cc, [] {}, [] (int) {});
        return describe (menu);
    };
    const auto withCc74 = items (false, 74);
    EXPECT_TRUE (withCc74.startsWith ("Remove CC(74), Assign MIDI CC>[0"));
    EXPECT_FALSE (withCc74.contains ("Learn..."));
    EXPECT_TRUE (withCc74.contains (juce::String::fromUTF8 ("64\xe2\x80\x93") +
                                    "79>[CC 64, CC 65, CC 66, CC 67, CC 68, CC 69, "
                                    "CC 70, CC 71, CC 72, CC 73, CC 74*, CC 75"));
    EXPECT_TRUE (withCc74.contains (juce::String::fromUTF8 ("112\xe2\x80\x93") + "127>[CC 112"));
    EXPECT_TRUE (items (false, -1).startsWith ("Learn..., Assign MIDI CC"));
    EXPECT_TRUE (items (true, 5).startsWith ("Learning...(off), Stop Learning, Remove CC(5), Assign"));

    // The assign action gets the item's number, or -1 from the removal.
    std::vector<int> assigned;
    juce::PopupMenu menu;
    addMidiLearnItems (
        menu, false, 9, [] {}, [&] (int cc) { assigned.push_back (cc); });
    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next());
    it.getItem().action();
    ASSERT_TRUE (test::runAssignItem (menu, 3));
    EXPECT_EQ (assigned, std::vector<int> ({-1, 3}));
}

// The morph word as the engine publishes it: progress, then the slots it comes from and goes to.
std::uint64_t morphWord (int progressField, int fromSlot, int toSlot)
{
    return (std::uint64_t)progressField | ((std::uint64_t) (fromSlot + 1) << 16) |
           ((std::uint64_t) (toSlot + 1) << 24) | (7ull << 32);
}

struct MorphViewTest : ::testing::Test
{
    double now = 1000.0;
    PatchDocument document{false, [this] { return now; }};
    SnapshotMorphView view{[this] { return now; }};

    // A Snapshot Switch with the morph time, snapshots in slots 0 and 1 (1 selected), as shown.
    void prepare (float morphMs)
    {
        const auto id = document.add (kinds::snapshotSwitch, {0, 0}, std::nullopt, false, 0, false);
        document.setParameter (id, 0, morphMs);
        document.captureSnapshot (0, "A");
        document.captureSnapshot (1, "B");
        view.update (document, 0, document.version.load(), 1);
    }

    std::uint64_t recallSlot (int slot)
    {
        document.recallSnapshot (slot, document.version.load(), std::nullopt);
        return document.version.load();
    }
};

TEST_F (MorphViewTest, WeightsFollowTheMorphTimeOrTheEngine)
{
    // A duration of 0 gives weight 1 at once.
    prepare (0.0f);
    EXPECT_FLOAT_EQ (view.weight (1), 1.0f);
    const auto generation = recallSlot (0);
    EXPECT_TRUE (view.update (document, 0, generation, 0));
    EXPECT_FLOAT_EQ (view.weight (0), 1.0f);
    EXPECT_FLOAT_EQ (view.weight (1), 0.0f);
}

TEST_F (MorphViewTest, TimeEstimateEngineReportAndASecondRecall)
{
    prepare (1000.0f);
    auto generation = recallSlot (0);
    // 1000 ms with no report from the engine: about half way at 500 ms.
    view.update (document, 0, generation, 0);
    EXPECT_FLOAT_EQ (view.weight (1), 1.0f);
    now += 250.0;
    view.update (document, 0, generation, 0);
    now += 250.0;
    view.update (document, 0, generation, 0);
    EXPECT_NEAR (view.weight (0), 0.5f, 0.01f);
    EXPECT_NEAR (view.weight (1), 0.5f, 0.01f);
    // The engine reports a progress field of 32768; progress never goes backwards.
    now += 100.0;
    view.update (document, morphWord (32768, 1, 0), generation, 0);
    EXPECT_NEAR (view.getProgress(), 0.5f, 0.001f);
    view.update (document, morphWord (100, 1, 0), generation, 0);
    EXPECT_NEAR (view.getProgress(), 0.5f, 0.001f);

    // A second recall starts from the weights shown at that moment.
    const float shown0 = view.weight (0), shown1 = view.weight (1);
    generation = recallSlot (1);
    view.update (document, 0, generation, 1);
    EXPECT_NEAR (view.weight (0), shown0, 0.01f);
    EXPECT_NEAR (view.weight (1), shown1, 0.01f);
    now += 1000.0;
    view.update (document, 0, generation, 1);
    EXPECT_FLOAT_EQ (view.weight (1), 1.0f);
    EXPECT_FLOAT_EQ (view.weight (0), 0.0f);
    // Finished: nothing changes any more.
    EXPECT_FALSE (view.update (document, 0, generation, 1));
}
} // namespace
} // namespace tessivane::macro_drawing_test
