// The note inputs' and the note and logic utilities' displays drawn from records the real engine
// published: the texts and lights they show for the values cabled in.

#include "LiveDisplayCases.h"

#include "base/CompactNumber.h"
#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "ui/faces/midi/MidiDisplays.h"
#include "ui/faces/utility/UtilityDisplays.h"

namespace tessivane::test::live_note_logic_displays
{
namespace
{
using display::accentOf;
namespace colours = display::colours;

// Whether the module's display, painted from its live record, shows `text` in the box.
bool showsText (LivePatch& patch, std::int32_t id, const juce::String& text, juce::Colour colour, bool bold,
                float height, juce::Rectangle<float> box)
{
    // Paints the display anew on each call, from the record as it is at that moment. Colour,
    // weight, height and box belong to the expectation as much as the words, so moving or
    // restyling a text in a face means changing the call here too.
    const auto image = patch.paintDisplay (id);
    return drawsText (image, text, colour, juce::Justification::centred, bold, height, box);
}

// The same for the line texts of the note input displays, left-aligned.
bool showsDisplayText (const juce::Image& image, const juce::String& text, juce::Colour colour, bool bold, float height,
                       juce::Rectangle<float> box)
{
    // Takes an image already painted, so several texts can be checked against one painting. The
    // expected text is drawn with the displays' own drawDisplayText, so both sides go through the
    // same text drawing.
    return drawsTextLike (
        image, colour,
        [&] (juce::Graphics& g)
        { display::drawDisplayText (g, text, colour, juce::Justification::centredLeft, bold, height, box); });
}

juce::String noteOf (float value)
{
    return noteNameOf (display::roundHalfEven (value));
}

// The strip of the value columns and the note texts, under the transfer plot for the Rectifier.
juce::Rectangle<float> noteStrip (const Module& module)
{
    // Repeats the layout of the faces, so it has to change along with them. The Rectifier keeps
    // its lowest 40 for the strip, less a gap of 4: content 100 high gives a plot of 60 and a
    // strip 36 high that starts 64 down.
    const auto c = framedContent (module);
    if (module.kind != kinds::rectifier)
        return c;
    const auto plot = c.getHeight() - 40.0f;
    const auto gap = std::min (c.getHeight() - plot, 4.0f);
    return {c.getX(), c.getY() + plot + gap, c.getWidth(), c.getHeight() - plot - gap};
}

// The value column `j` of `count` (its value's box).
juce::Rectangle<float> valueColumn (const Module& module, int j, int count)
{
    // Columns share the strip's width evenly and j counts from 0: in a strip 240 wide with three
    // columns, column 2 starts at 160.
    const auto s = noteStrip (module);
    const auto width = s.getWidth() / (float)count;
    // The top 15 of the strip is left out of the value's box. The Rectifier's strip of 36 leaves
    // just 21, which is also the least height a box gets.
    return {s.getX() + (float)j * width, s.getY() + 15.0f, width, std::max (s.getHeight() - 15.0f, 21.0f)};
}

// Callers pass double literals while the engine carries floats: 64.4f widens to about 64.4000015.
// The expected texts match only because the short format drops that difference.
juce::String compact (double value)
{
    return formatCompactNumber (value);
}
} // namespace
} // namespace tessivane::test::live_note_logic_displays

// The table the coverage test reads as well.
namespace tessivane::test
{
// Rows have the same layout as in the meters' table. Most expected texts are put together inside
// the check, from the record or the module's settings, so they follow the defaults instead of
// fixing them.
std::vector<LiveDisplayCase> noteLogicDisplayCases()
{
    using namespace live_note_logic_displays;
    return {
        {"the quantizer names the pitch coming in and the note it plays",
         kinds::quantizer,
         {},
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "IN", 64.4f); },
         [] (LivePatch& p, std::int32_t id)
         {
             // The played note comes from the module's own output, so the check does not assume
             // which notes the default scale lets through. The incoming pitch must appear
             // unrounded, as 64.4.
             const auto note = noteOf (live::outputValue (p.record (id), positions::quantizer::output::note));
             const auto c = framedContent (p.module (id));
             EXPECT_TRUE (showsText (p, id, compact (64.4) + "  >  " + note, accentOf (kinds::quantizer), true, 15.4f,
                                     c.withHeight (28.0f)));
         }},
        {"the MIDI range names the note coming in",
         kinds::midiRange,
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             // Feeds a gate along with the note, so the note arrives as one being played.
             feed (p, id, "NOTE", 64.0f);
             feed (p, id, "GATE", 1.0f);
         },
         [] (LivePatch& p, std::int32_t id) {
             // This box is given in fixed coordinates, not worked out from the framed content as
             // in the other rows, so it does not follow a change of the frame.
             EXPECT_TRUE (
                 showsText (p, id, noteOf (64.0f), colours::light, true, 25.2f, {120.0f, 55.0f, 112.0f, 34.0f}));
         }},
        {"the MIDI transpose names the note coming in",
         kinds::midiTranspose,
         {},
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "NOTE", 67.0f); },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto c = framedContent (p.module (id));
             // The box is the left half of the content below its top 24, where the incoming note
             // stands. The transposed note is not checked.
             EXPECT_TRUE (showsText (p, id, noteOf (67.0f), colours::light, true, 36.4f,
                                     {c.getX(), c.getY() + 24.0f, c.getWidth() / 2.0f, c.getHeight() - 24.0f}));
         }},
        {"the sample and hold shows the value coming in",
         kinds::sampleHold,
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             feed (p, id, "IN", 0.42f);
             feed (p, id, "CLOCK", 1.0f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto c = framedContent (p.module (id));
             // The input's text takes the left 45 percent of the top line, 20 high. It shows what
             // comes in, so the check holds whatever value is being held.
             EXPECT_TRUE (showsText (p, id, "IN  " + compact (0.42), accentOf (kinds::sampleHold), true, 15.4f,
                                     {c.getX(), c.getY(), std::max (0.0f, 0.45f * c.getWidth()), 20.0f}));
         }},
        {"the rectifier shows its input and puts its dot there",
         kinds::rectifier,
         {},
         [] (LivePatch& p, std::int32_t id) { feed (p, id, "IN", -0.3f); },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& m = p.module (id);
             EXPECT_TRUE (
                 showsText (p, id, compact (-0.3), accentOf (kinds::rectifier), true, 21.0f, valueColumn (m, 0, 2)));
             // The second column's text is worked out from the module's settings by
             // rectifierOutput, so it stays right whichever mode is the default.
             EXPECT_TRUE (showsText (p, id, compact (rectifierOutput (m, -0.3f)), accentOf (kinds::rectifier), true,
                                     21.0f, valueColumn (m, 1, 2)));
         }},
        {"signal math shows both inputs and the result", kinds::signalMath,
         [] (Module& m) { m.parameters[positions::signal_math::parameter::operation] = 1.0f; },
         [] (LivePatch& p, std::int32_t id)
         {
             feed (p, id, "A", 0.25f);
             feed (p, id, "B", 0.5f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& m = p.module (id);
             const auto accent = accentOf (kinds::signalMath);
             EXPECT_TRUE (showsText (p, id, compact (0.25), accent, true, 21.0f, valueColumn (m, 0, 3)));
             EXPECT_TRUE (showsText (p, id, compact (0.5), accent, true, 21.0f, valueColumn (m, 1, 3)));
             // Operation 1 adds: 0.25 + 0.5 = 0.75. A difference or a product of the two would
             // give another text. All three numbers are exact as floats.
             EXPECT_TRUE (showsText (p, id, compact (0.75), accent, true, 21.0f, valueColumn (m, 2, 3)));
         }},
        {"MIDI out counts the notes it holds",
         kinds::midiOut,
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             // The pitch alone holds nothing; the raised gate makes it one held note, hence the
             // singular in the expected text.
             feed (p, id, "PITCH", 60.0f);
             feed (p, id, "GATE", 1.0f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto c = framedContent (p.module (id));
             // Painted here and compared directly, because showsText expects centred text and this
             // line is left-aligned, 38 in from the content's edge.
             const auto image = p.paintDisplay (id);
             EXPECT_TRUE (
                 drawsText (image, "1 note", accentOf (kinds::midiOut), juce::Justification::centredLeft, false, 18.2f,
                            {c.getX() + 38.0f, c.getY(), std::max (c.getWidth() - 38.0f, 0.0f), c.getHeight()}));
         }},
        {"the sequential switch lights the input it passes",
         kinds::sequentialSwitch,
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             // All four inputs carry the same value, so the row does not depend on which one the
             // switch has reached after its clock.
             for (const auto* input : {"A", "B", "C", "D"})
                 feed (p, id, input, 0.1f);
             feed (p, id, "CLOCK", 1.0f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             // The record keeps the selected input as a float, so it is rounded to an index first.
             // Index 0 gives the letter A and 2 gives C, as in "C > OUT" followed by the output's
             // value.
             const int selected = display::roundHalfEven (live::value (r, live_values::note_logic::selectedInput));
             const auto c = framedContent (p.module (id));
             EXPECT_TRUE (showsText (p, id,
                                     juce::String::charToString ((juce::juce_wchar) ('A' + selected)) + " > OUT  " +
                                         compact (live::outputValue (r, 0)),
                                     accentOf (kinds::sequentialSwitch), true, 15.4f,
                                     {c.getX(), c.getBottom() - 16.0f, c.getWidth(), 16.0f}));
         }},
        {"the logic comparator lights A > B while A is above B",
         kinds::logicComparator,
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             feed (p, id, "A", 0.8f);
             feed (p, id, "B", 0.2f);
         },
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             namespace output = positions::logic_comparator::output;
             // The lights share the outputs' indices, so one constant reads both the comparator's
             // value and its light.
             EXPECT_GT (live::outputValue (r, output::comparator), 0.5f);
             EXPECT_GT (live::activity (r, output::comparator), 0.05f) << "its light";
             // With A at 0.8 and B at 0.2 only A counts as high, so the gate output's light has to
             // stay fully dark.
             EXPECT_EQ (live::activity (r, output::gate), 0.0f) << "A and B are not both high";
         }},
        {"the clock utility lights its outputs as it ticks",
         kinds::clockUtilities,
         {},
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             // A single look could fall between two pulses and find the light dark. The brightest
             // of twenty looks, each after some more playing, is kept instead.
             float brightest = 0.0f;
             for (int look = 0; look < 20; ++look)
             {
                 p.play (3);
                 brightest = std::max (brightest, live::activity (p.record (id), 0));
             }
             EXPECT_GT (brightest, 0.05f) << "OUT flashes on its pulses";
         }},
        {"a playing arpeggiator names its note and counts the notes it holds",
         kinds::arpeggiator,
         {},
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& m = p.module (id);
             const auto& r = p.record (id);
             // Nothing is fed in by this row, so the check relies on exactly three notes being
             // held by the time it runs.
             EXPECT_EQ (live::value (r, live_values::arpeggiator::heldNotes), 3.0f);
             EXPECT_EQ (live::voiceNote (r, 0), live::lastNote (r)) << "its voice cell names the note it plays";
             const auto c = framedContent (m);
             // The text column is at most 196 wide, less 7 on each side: wide content gives 182,
             // content 150 wide gives 136, and very narrow content stops at 0.
             const auto textWidth = std::max (0.0f, std::min (c.getWidth(), 196.0f) - 14.0f);
             // The name of the order comes from the catalogue's own formatting and is then put in
             // capitals, so renaming a choice there needs no change here.
             const auto& order = findModuleDefinition (kinds::arpeggiator, 0, false)
                                     .parameters[(size_t)positions::arpeggiator::parameter::order];
             const auto subtitle =
                 "3 HELD   /   " +
                 order.formatValue (m.parameters[positions::arpeggiator::parameter::order]).toUpperCase();
             // One painting serves both texts, so the subtitle and the note name are checked
             // against the same moment.
             const auto image = p.paintDisplay (id);
             EXPECT_TRUE (showsDisplayText (image, subtitle, colours::secondary, false, 10.0f,
                                            {c.getX() + 7.0f, c.getY() + 29.0f, textWidth, 17.0f}));
             // The note name fills the top 28 and the subtitle starts at 29, so the two boxes do
             // not overlap.
             EXPECT_TRUE (showsDisplayText (image, noteNameOf (live::lastNote (r)), accentOf (kinds::arpeggiator), true,
                                            18.0f, {c.getX() + 7.0f, c.getY(), textWidth, 28.0f}));
         },
         30,
         true},
        {"MIDI in names the note played last",
         kinds::midiIn,
         {},
         {},
         [] (LivePatch& p, std::int32_t id)
         {
             const auto& r = p.record (id);
             // This row feeds nothing itself; note 64 must have been the last one played before
             // the check runs.
             EXPECT_EQ (live::lastNote (r), 64);
             // Asks the face's own text function, with the same record and freshness flag its
             // painting gets. Only an empty text fails, so the wording may change freely.
             EXPECT_TRUE (
                 p.shown (id, [] (const DisplayPaint& paint) { return midiInStatusText (paint.record, paint.fresh); })
                     .isNotEmpty());
         },
         30,
         true},
    };
}

// Shares its suite name with the meters' test, so the test name after it has to stay different
// from that one.
TEST (LiveDisplays, NoteAndLogicUtilitiesShowWhatTheEngineHandles)
{
    for (const auto& c : noteLogicDisplayCases())
        runLiveDisplayCase (c);
}
} // namespace tessivane::test
