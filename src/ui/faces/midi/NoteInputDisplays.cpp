// What the note-input modules receive: MIDI In's last note, velocity and sounding voices; the
// Arpeggiator's held chord, mode and voices; MPE Controls' five dimensions, or the notice that MPE is
// off for this instance with the button that switches it on.

#include "catalogue/NoteNames.h"
#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/faces/midi/MidiDisplays.h"

#include "base/CompactNumber.h"
#include "canvasgeometry/ControlLayout.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "model/SocketLookup.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
const juce::Colour unlitCell{0xff36403c};
constexpr int mpeDimensions = 5;

juce::String noteName (int note)
{
    return midiNoteName (note);
}

// Clamping to previewVoices bounds every loop over voices, whatever count the record carries.
int shownVoices (const LiveModuleData& record) noexcept
{
    return juce::jlimit (0, previewVoices, (int)record.voiceCount);
}

// A record that isn't fresh counts as silent. Only the shown voices are counted, so the result
// can't exceed previewVoices.
int gatedVoices (const LiveModuleData& record, bool fresh) noexcept
{
    int gated = 0;
    if (fresh && record.voiceCount > 0)
        for (int voice = 0; voice < shownVoices (record); ++voice)
            gated += live::voiceGated (record, voice) ? 1 : 0;
    return gated;
}

void paintMidiIn (const FramedDisplay& d)
{
    auto& g = d.g();
    const auto c = d.content;
    const auto& record = d.record();
    const int gated = gatedVoices (record, d.paint.fresh);

    // Without a gated voice the last note stays on show, but dimmed.
    const auto colour = gated > 0 ? d.accent : colours::dim;
    drawDisplayText (g, noteName (live::lastNote (record)), colour, juce::Justification::centredLeft, true, 24.0f,
                     c.withWidth (52.0f));

    const auto velocity = live::outputValue (record, positions::midi_in::output::velocity);
    for (int cell = 0; cell < 8; ++cell)
    {
        // A cell lights when the velocity passes its lower edge: 0.5 gives 4.0, which is above
        // cells 0 to 3, so four light up. The gate test keeps the bar dark when nothing sounds,
        // even if the velocity output still holds a value.
        g.setColour (gated > 0 && velocity * 8.0f > (float)cell ? d.accent : unlitCell);
        g.fillRect (c.getRight() - 65.0f + 8.0f * (float)cell, c.getY() + 6.0f, 5.0f, 8.0f);
    }

    drawDisplayText (g, midiInStatusText (record, d.paint.fresh), colour, juce::Justification::centredLeft, false, 9.0f,
                     {c.getRight() - 65.0f, c.getY() + 22.0f, 65.0f, 15.0f});
}

void paintArpeggiator (const FramedDisplay& d)
{
    auto& g = d.g();
    const auto c = d.content;
    const auto& record = d.record();
    const bool fresh = d.paint.fresh;
    // The held count arrives as a float and is rounded. Stale data makes it 0, which brings up the
    // prompt instead of a note.
    const int held = fresh ? (int)std::lround (live::value (record, live_values::arpeggiator::heldNotes)) : 0;
    // The text takes at most 196 units on the left; the voice cells divide what remains of the
    // width by eight.
    const auto column = std::min (c.getWidth(), 196.0f);
    const auto textWidth = std::max (0.0f, column - 14.0f);

    const juce::Rectangle<float> titleBox (c.getX() + 7.0f, c.getY(), textWidth, 28.0f);
    if (held > 0)
        drawDisplayText (g, noteName (live::lastNote (record)), d.accent, juce::Justification::centredLeft, true, 18.0f,
                         titleBox);
    else
        drawDisplayText (g, "PLAY A CHORD", colours::secondary, juce::Justification::centredLeft, true, 18.0f,
                         titleBox);

    // The definition formats the order setting, so the subtitle uses the same wording as the
    // parameter itself.
    const auto& mode = definitionOf (d.module()).parameters[(size_t)positions::arpeggiator::parameter::order];
    const auto subtitle =
        juce::String (held) + " HELD   /   " +
        mode.formatValue (d.module().parameters[(size_t)positions::arpeggiator::parameter::order]).toUpperCase();
    drawDisplayText (g, subtitle, colours::secondary, juce::Justification::centredLeft, false, 10.0f,
                     {c.getX() + 7.0f, c.getY() + 29.0f, textWidth, 17.0f});

    const auto x0 = c.getX() + column;
    const auto cellWidth = (c.getWidth() - column) / 8.0f;
    const auto y0 = c.getY() + 3.0f;
    for (int voice = 0; voice < previewVoices; ++voice)
    {
        // Eight voices to a row: voice 10 lands in column 2 of the second row, 24 units lower.
        const juce::Rectangle<float> cell (x0 + (float)(voice % 8) * cellWidth, y0 + 24.0f * (float)(voice / 8),
                                           cellWidth - 4.0f, 21.0f);
        // The count is tested before the gate, so voices beyond the record's count are not asked
        // for and stay unlit.
        const bool lit = fresh && voice < record.voiceCount && live::voiceGated (record, voice);
        g.setColour (lit ? d.accent : colours::track);
        g.fillRoundedRectangle (cell, 4.0f);
        if (lit)
            drawDisplayText (g, noteName (live::voiceNote (record, voice)), colours::darkText,
                             juce::Justification::centred, false, 8.0f, cell);
    }
}

void paintMpeOffNotice (const FramedDisplay& d)
{
    auto& g = d.g();
    const auto area = d.paint.area;
    const auto left = std::min (area.getX(), 340.0f);
    // The notice fills the space from the area's left edge to the button at 340, less a 14 unit
    // indent: an area starting at 20 gives 306. The outer maximum keeps the width from going
    // negative when the area starts near or past the button.
    const auto noticeWidth = std::max (0.0f, std::max (0.0f, 340.0f - area.getX()) - 14.0f);
    drawDisplayText (g, "MPE is off for this instance", colours::secondary, juce::Justification::centredLeft, false,
                     16.0f, {left + 14.0f, area.getY(), noticeWidth, area.getHeight()});

    const auto button = enableMpeButtonBounds();
    g.setColour (isOnEnableMpeButton (d.paint.pointer) ? d.accent.darker (0.2f) : d.accent);
    g.fillRoundedRectangle (button, 4.0f);
    drawDisplayText (g, "Enable MPE", colours::darkText, juce::Justification::centred, true, 16.0f, button);
}

// The readout of one MPE dimension above its control: its value and its bar.
juce::Rectangle<float> mpeReadoutArea (int control) noexcept
{
    // The readout is centred on the control's own bounds, so it follows the panel layout. Painting
    // and repainting both use this rectangle, and it must enclose the text, the bar and the centre
    // tick, which reach from 58.5 down to 90.5.
    const auto centre = controlBoundsForKind (kinds::mpeControls, control, 32, 4, 0).getCentreX();
    return {centre - 40.0f, 58.5f, 80.0f, 33.0f};
}

void paintMpeControls (const FramedDisplay& d)
{
    if (d.paint.canvas.mpeOff)
        return paintMpeOffNotice (d);

    auto& g = d.g();
    // The index serves as control number and output number alike, so these must stay in the same
    // order.
    for (int control = 0; control < mpeDimensions; ++control)
    {
        const auto readout = mpeReadoutArea (control);
        const auto m = readout.getCentreX();
        // A live change may repaint just one readout; those outside the clip are skipped before
        // any text is formatted.
        if (!g.clipRegionIntersects (readout.getSmallestIntegerContainer()))
            continue;
        const auto value = d.paint.fresh ? live::outputValue (d.record(), control) : 0.0f;
        drawDisplayText (g, formatCompactNumber ((double)value * 100.0) + "%", colours::secondary,
                         juce::Justification::centred, false, 12.0f, {m - 40.0f, 58.5f, 80.0f, 16.0f});
        g.setColour (colours::track);
        g.fillRoundedRectangle (m - 34.0f, 83.5f, 68.0f, 5.0f, 2.0f);

        // Pitch bend and slide swing both ways from the centre.
        const bool bipolar = control == 1 || control == 2;
        const auto start = bipolar ? m : m - 34.0f;
        // A negative value gives a negative length: -0.5 on a two-way bar is -17. Taking the
        // smaller end and the absolute length turns that into a 17 unit bar left of the centre.
        const auto length = (bipolar ? 34.0f : 68.0f) * value;
        g.setColour (d.accent);
        g.fillRect (std::min (start, start + length), 83.5f, std::abs (length), 5.0f);
        if (bipolar)
            g.drawLine (m, 81.5f, m, 90.5f, 1.0f);
    }
}
} // namespace

juce::String midiInStatusText (const LiveModuleData& record, bool fresh)
{
    // Several voices show the count even when stale, as in 0/4 VOICES. The total is the record's
    // own count, while the gated part covers the shown voices only.
    const int gated = gatedVoices (record, fresh);
    if (record.voiceCount > 1)
        return juce::String (gated) + "/" + juce::String ((int)record.voiceCount) + " VOICES";
    return gated > 0 ? "NOTE ON" : "WAITING";
}

juce::Rectangle<float> enableMpeButtonBounds() noexcept
{
    // Painting, hover and the notice's width all rely on this place; paintMpeOffNotice repeats the
    // left edge, 340, so the two must change together.
    return {340.0f, 57.0f, 150.0f, 37.0f};
}

bool isOnEnableMpeButton (juce::Point<float> point) noexcept
{
    const auto button = enableMpeButtonBounds();
    return point.x >= button.getX() && point.x < button.getRight() && point.y >= button.getY() &&
           point.y < button.getBottom();
}

void paintMidiInDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintMidiIn);
}

void paintArpeggiatorDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintArpeggiator);
}

void paintMpeControlsDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintMpeControls);
}
void mpeControlsLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    for (int k = 0; k < mpeDimensions; ++k)
    {
        // A side that isn't live counts as 0, just as the painter shows it. Data going stale
        // therefore repaints a readout that stood at 60%, while one already at 0 is left alone.
        const auto value = [k] (const LiveModuleData& r, bool side) { return side ? r.kindValues[(size_t)k] : 0.0f; };
        if (live_areas::differs (value (change.current, change.live), value (change.previous, change.wasLive)))
            areas.add (mpeReadoutArea (k));
    }
}
} // namespace tessivane
