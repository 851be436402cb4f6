// What the note-input modules show of the notes they receive, and MPE Controls' notice and button
// while MPE is off.

#include "DisplayCanvas.h"

#include "canvasgeometry/ControlLayout.h"
#include "ui/faces/midi/MidiDisplays.h"

#include <gtest/gtest.h>

namespace tessivane::test::note_input_displays
{
namespace
{
// Writes the states from voice 0 up and sets the count to match. Entries beyond the list keep
// their old values, and the list must fit the record's array because nothing checks its length.
void setVoices (LiveModuleData& record, std::initializer_list<int> states)
{
    record.voiceCount = (std::int32_t)states.size();
    int voice = 0;
    for (const auto state : states)
        record.voiceState[(size_t)voice++] = state;
}

TEST (MidiInStatus, CountsGatedVoicesOrSaysWhetherANoteSounds)
{
    LiveModuleData record = emptyLiveModuleData();
    EXPECT_EQ (midiInStatusText (record, false), "WAITING");
    EXPECT_EQ (midiInStatusText (record, true), "WAITING");

    // State 3 is a gated voice. With one voice the text says whether it sounds, and from several
    // voices it becomes a count.
    setVoices (record, {3});
    EXPECT_EQ (midiInStatusText (record, true), "NOTE ON");
    EXPECT_EQ (midiInStatusText (record, false), "WAITING") << "stale data shows nothing sounding";

    setVoices (record, {3, 1, 3, 0}); // sounding, released, sounding, never started
    EXPECT_EQ (midiInStatusText (record, true), "2/4 VOICES");
    // Stale data clears the number of sounding voices but keeps the total, so the text still shows
    // how many voices there are.
    EXPECT_EQ (midiInStatusText (record, false), "0/4 VOICES");
}

TEST (MidiInDisplay, DimsItsNoteAndCellsUntilAVoiceIsGated)
{
    DisplayCanvas canvas (kinds::midiIn);
    const juce::Rectangle<float> area (12.0f, 48.0f, 248.0f, 55.0f);
    const auto content = area.reduced (7.0f, 6.0f);
    // The content's right edge is at 253, so cell i is probed at x = 190 + 8 * i, y = 64. Cells 3
    // and 4 fall at 214 and 222, either side of the end of the lit run for a velocity of 0.5.
    const auto cell = [&] (int i)
    { return juce::Point<float> (content.getRight() - 65.0f + 8.0f * (float)i + 2.0f, content.getY() + 10.0f); };
    const auto accent = accentOf (kinds::midiIn);
    canvas.paint (area);
    EXPECT_EQ (canvas.at (cell (0).x, cell (0).y), juce::Colour (0xff36403c));
    // Text has soft edges and no dependable single pixel, so the note's name is checked by
    // counting pixels close to a colour within the left 52 columns.
    EXPECT_EQ (canvas.count (content.withWidth (52.0f).toNearestInt(), accent, 30), 0) << "C4 in the dim colour";
    EXPECT_GT (canvas.count (content.withWidth (52.0f).toNearestInt(), juce::Colour (0xff6e7884), 30), 10);

    canvas.goLive();
    setVoices (canvas.record, {3});
    canvas.record.outputValues[2] = 0.5f; // the velocity: four of eight cells
    canvas.paint (area);
    EXPECT_EQ (canvas.at (cell (3).x, cell (3).y), accent);
    EXPECT_EQ (canvas.at (cell (4).x, cell (4).y), juce::Colour (0xff36403c));
    EXPECT_GT (canvas.count (content.withWidth (52.0f).toNearestInt(), accent, 30), 10);
}

TEST (ArpeggiatorDisplay, LightsACellForEachGatedVoiceUpToSixteen)
{
    DisplayCanvas canvas (kinds::arpeggiator);
    const juce::Rectangle<float> area (12.0f, 94.0f, 488.0f, 64.0f);
    const auto content = area.reduced (7.0f, 6.0f);
    const auto column = std::min (content.getWidth(), 196.0f);
    const auto cellWidth = (content.getWidth() - column) / 8.0f;
    // Voices fill two rows of eight. The area leaves (474 - 196) / 8 = 34.75 per cell, so voice 9,
    // second in the lower row, is probed at x = 253.75, y = 131.
    const auto cellCorner = [&] (int voice)
    {
        return juce::Point<float> (content.getX() + column + (float)(voice % 8) * cellWidth + 4.0f,
                                   content.getY() + 3.0f + 24.0f * (float)(voice / 8) + 4.0f);
    };
    const auto accent = accentOf (kinds::arpeggiator);
    canvas.goLive();
    // Twenty voices are more than the sixteen cells can show, and the last cell must still light
    // for voice 15.
    canvas.record.voiceCount = 20;
    for (auto& state : canvas.record.voiceState)
        state = 3;
    canvas.record.voiceState[9] = 1;
    canvas.paint (area);
    EXPECT_EQ (canvas.at (cellCorner (0).x, cellCorner (0).y), accent);
    EXPECT_EQ (canvas.at (cellCorner (15).x, cellCorner (15).y), accent);
    EXPECT_EQ (canvas.at (cellCorner (9).x, cellCorner (9).y), juce::Colour (0xff343f4b)) << "released";

    // The voice states are left gated, so the cell goes dark because the data is stale and for no
    // other reason.
    canvas.fresh = false;
    canvas.paint (area);
    EXPECT_EQ (canvas.at (cellCorner (0).x, cellCorner (0).y), juce::Colour (0xff343f4b));
}

// Begins with MPE off, the state in which the notice and its button appear. One test switches it
// back on to see the values instead.
struct MpeControls : ::testing::Test
{
    MpeControls() { canvas.canvas.mpeOff = true; }

    juce::Colour buttonCorner (juce::Point<float> pointer)
    {
        canvas.pointer = pointer;
        canvas.paint (area);
        // The probe stays 4 in from the button's top-left corner wherever the pointer goes, so a
        // change of colour comes from hovering and not from reading another spot.
        return canvas.at (344.0f, 61.0f);
    }

    DisplayCanvas canvas{kinds::mpeControls};
    const juce::Rectangle<float> area{12.0f, 48.0f, 488.0f, 55.0f};
    const juce::Colour accent = accentOf (kinds::mpeControls);
};

TEST_F (MpeControls, TheEnableButtonDarkensOnlyWhileThePointerIsInsideIt)
{
    // The button is centred vertically in the area, 57 + 18.5 = 48 + 27.5 = 75.5, and ends 10
    // short of its right edge. The pointer positions below are chosen from these edges.
    EXPECT_EQ (enableMpeButtonBounds(), juce::Rectangle<float> (340.0f, 57.0f, 150.0f, 37.0f));
    const auto darker = accent.darker (0.2f);
    EXPECT_EQ (buttonCorner ({-1.0f, -1.0f}), accent);
    // The top-left corner counts as inside. With the right and bottom edges outside, the button
    // follows the same edge rule as the pads and gate buttons.
    EXPECT_EQ (buttonCorner ({340.0f, 57.0f}), darker);
    EXPECT_EQ (buttonCorner ({489.9f, 93.9f}), darker);
    EXPECT_EQ (buttonCorner ({490.0f, 60.0f}), accent) << "the right edge is outside";
    EXPECT_EQ (buttonCorner ({400.0f, 94.0f}), accent) << "the bottom edge is outside";
    EXPECT_EQ (buttonCorner ({339.9f, 60.0f}), accent);
}

TEST_F (MpeControls, WhileMpeIsOnTheFiveValuesShowAndNoButtonExists)
{
    canvas.canvas.mpeOff = false;
    EXPECT_NE (buttonCorner ({400.0f, 60.0f}), accent.darker (0.2f));
    // Reads the image that buttonCorner() has just painted. The pointer is where the button would
    // be, so both its hovered and its plain colour are ruled out.
    EXPECT_NE (canvas.at (344.0f, 61.0f), accent);

    // A bipolar value below zero draws its bar left of the centre line.
    canvas.goLive();
    canvas.record.outputValues[1] = -0.5f;
    canvas.paint (area);
    // Output 1 belongs to control 1, whose centre is the zero line of its bar, so probes 10 to
    // either side tell the sign apart.
    const auto m = controlBoundsForKind (kinds::mpeControls, 1, 32, 4, 0).getCentreX();
    EXPECT_EQ (canvas.at (m - 10.0f, 85.0f), accent);
    EXPECT_NE (canvas.at (m + 10.0f, 85.0f), accent);
}
} // namespace
} // namespace tessivane::test::note_input_displays
