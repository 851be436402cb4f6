/*
 * Turns mouse drags on two drawn wheels into positions from 0 to 1, then into integers for
 * onWheelMoved, and moves the wheels to the positions held in the preview state. A press inside
 * the track starts a drag, drag steps go through followPointer(), and release ends it, sending 0.5
 * first on a wheel that springs back. syncWheels() works in the other direction: it writes the
 * wheel's value directly and skips onValueChange, so a published position is not echoed. Drawing,
 * hit testing and dragging share trackLength(), which keeps the thumb under the pointer.
 */
#include "ui/editor/PerformanceBar.h"

#include "engine/PreviewState.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr int labelStrip = 16;
constexpr int trackWidth = 24;

// Takes off the 16 px label strip and 1 px below the track. Heights of 17 or less give 0, never a
// negative length.
int trackLength (int height)
{
    return std::max (height, 17) - 17;
}

// Rounded to the nearest integer with halves to even, so the centre 0.5 of 16383 is 8192.
int wheelValue (float position, int top)
{
    return (int)std::nearbyint ((double)position * top);
}

// Asks the desktop's mouse sources, not the wheel's own flag, which is set only by a press inside
// the track. A button held on the label strip therefore also keeps syncWheels() away.
bool isBeingDragged (const juce::Component& wheel)
{
    for (const auto& source : juce::Desktop::getInstance().getMouseSources())
        if (source.isDragging() && source.getComponentUnderMouse() == &wheel)
            return true;
    return false;
}
} // namespace

KelvaneWheelControl::KelvaneWheelControl (const juce::String& labelText, bool springsBack)
    : label (labelText)
    , returnsToCentre (springsBack)
{
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

juce::Rectangle<int> KelvaneWheelControl::trackBounds() const
{
    return {(getWidth() - trackWidth) / 2, labelStrip, trackWidth, trackLength (getHeight())};
}

// Keeps the centre 2.5 px inside both ends of the track. With a height of 117 the track is 100
// long, so value 0 lies at 113.5, value 1 at 18.5 and 0.5 at 66. Tracks shorter than 5 px put
// every value at their middle.
float KelvaneWheelControl::thumbCentre (float forValue) const
{
    const float length = (float)trackLength (getHeight());
    const float half = std::min (length / 2.0f, 2.5f);
    const float bottom = (float)labelStrip + length - half;
    const float top = (float)labelStrip + half;
    return bottom + (top - bottom) * forValue;
}

// The inverse of thumbCentre(), so its margin must stay twice the inset used there. With a track
// of 100 and no grab offset, y = 66 gives 1 - (50 - 2.5) / 95 = 0.5. Pointers beyond the ends
// clamp to 0 or 1.
void KelvaneWheelControl::followPointer (float y)
{
    const float length = (float)trackLength (getHeight());
    const float margin = std::min (length, 5.0f);
    // At 5 px or less there is no travel left to divide by, so the value stays and no callback is
    // made.
    if (length - margin <= 0.0f)
        return;
    value = std::clamp (1.0f - ((y - grabOffset - (float)labelStrip) - margin / 2.0f) / (length - margin), 0.0f, 1.0f);
    repaint();
    if (onValueChange)
        onValueChange (value);
}

void KelvaneWheelControl::mouseDown (const juce::MouseEvent& event)
{
    const auto p = event.position;
    const auto track = trackBounds().toFloat();
    dragging = p.x >= track.getX() && p.x < track.getRight() && p.y >= track.getY() && p.y < track.getBottom();
    if (!dragging)
        return;
    const float margin = std::min ((float)trackLength (getHeight()), 5.0f);
    const float fromThumb = p.y - thumbCentre (value);
    // A press within 2.5 px of the thumb's centre keeps its distance, so the value does not jump.
    // A press elsewhere in the track brings the centre to the pointer at once.
    grabOffset = std::abs (fromThumb) <= margin / 2.0f ? fromThumb : 0.0f;
    followPointer (p.y);
}

void KelvaneWheelControl::mouseDrag (const juce::MouseEvent& event)
{
    if (dragging)
        followPointer (event.position.y);
}

void KelvaneWheelControl::mouseUp (const juce::MouseEvent&)
{
    // Only a drag that began in the track springs back. The callback gets 0.5 as well, which the
    // pitch wheel sends on as 8192.
    if (dragging && returnsToCentre)
    {
        value = 0.5f;
        repaint();
        if (onValueChange)
            onValueChange (value);
    }
    dragging = false;
}

void KelvaneWheelControl::paint (juce::Graphics& g)
{
    const float width = (float)getWidth();
    g.setColour (juce::Colour (0xffece8df));
    g.setFont (juce::Font (11.5f, juce::Font::bold));
    g.drawText (label, juce::Rectangle<float> (0.0f, 0.0f, width, 14.0f), juce::Justification::centred, false);

    const float length = (float)trackLength (getHeight());
    if (length - 2.0f <= 0.0f)
        return;
    const float x0 = (float)trackBounds().getX();
    const float y0 = (float)labelStrip;
    g.setColour (juce::Colour (0xff0c0f13));
    g.fillRoundedRectangle (x0 - 2.0f, y0, 28.0f, length, 6.0f);

    juce::ColourGradient body (juce::Colour (0xff14181d), x0 + 12.0f, y0 + 1.0f, juce::Colour (0xff111419), x0 + 12.0f,
                               y0 + length - 1.0f, false);
    body.addColour (0.18, juce::Colour (0xff32383e));
    body.addColour (0.48, juce::Colour (0xff596068));
    body.addColour (0.75, juce::Colour (0xff343a41));
    g.setGradientFill (body);
    g.fillRoundedRectangle (x0 + 1.5f, y0 + 1.0f, 21.0f, length - 2.0f, 5.0f);

    // Ridges that seem to turn with the value.
    constexpr float step = juce::MathConstants<float>::pi / 16.0f;
    // The ridges repeat every pi/16, so only the remainder of the turn is needed and the wrap does
    // not show. A higher value makes the phase more negative, which moves the ridges up.
    const float phase = std::fmod ((0.5f - value) * 2.0f, step);
    g.setColour (juce::Colour (0xff15191e));
    for (int i = -8; i <= 8; ++i)
    {
        const float angle = (float)i * step + phase;
        // Ridges turned to the edge or past it are hidden. At phase 0 this drops i = -8 and i = 8
        // and leaves 15.
        if (std::abs (angle) >= juce::MathConstants<float>::halfPi)
            continue;
        g.fillRect (juce::Rectangle<float> (
            x0 + 3.5f, y0 + 1.0f + (length - 2.0f) / 2.0f + std::sin (angle) * 0.45f * (length - 2.0f), 17.0f, 1.0f));
    }
    g.setColour (juce::Colour (0xfff2ce7c));
    g.fillRoundedRectangle (x0 + 4.0f, thumbCentre (value) - 1.0f, 16.0f, 2.0f, 1.0f);
}

PerformanceBar::PerformanceBar (juce::MidiKeyboardState& keyboardState, PreviewState& preview)
    : previewState (preview)
    , keyboard (keyboardState)
{
    setName ("performanceBar");
    addAndMakeVisible (keyboard);
    // Starts at note 36, or lower if the keys would otherwise run past note 127: 100 visible keys
    // would start at 28.
    keyboard.setLowestNote (std::min (128 - keyboard.visibleKeyCount, 36));
    keyboard.setName ("kelvaneKeyboard");
    keyboard.onNotePressed = [this] (int note)
    {
        if (onKeyboardNote)
            onKeyboardNote (note);
    };
    pitchWheel.setName ("pitchWheel");
    modWheel.setName ("modWheel");
    addAndMakeVisible (pitchWheel);
    addAndMakeVisible (modWheel);
    syncWheels();
    // Wheel number 0 is pitch and 1 is modulation; the window's onWheelMoved handler tells them
    // apart by these numbers.
    pitchWheel.onValueChange = [this] (float position)
    {
        if (onWheelMoved)
            onWheelMoved (0, wheelValue (position, 16383));
    };
    modWheel.onValueChange = [this] (float position)
    {
        if (onWheelMoved)
            onWheelMoved (1, wheelValue (position, 127));
    };
}

void PerformanceBar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff18191d));
    if (getWidth() >= 1)
    {
        g.setColour (juce::Colour (0xff343f4b));
        g.fillRect (0, 0, getWidth(), 1);
    }
}

void PerformanceBar::resized()
{
    const int height = getHeight();
    if (height <= 0)
        return;
    pitchWheel.setBounds (12, 4, 36, height - 13);
    modWheel.setBounds (pitchWheel.getRight(), 4, 36, height - 13);
    // The wheels end at x = 84, so the keyboard starts at 92 and keeps 12 px free on the right: a
    // bar 800 wide gives it 696.
    const int keyboardX = modWheel.getRight() + 8;
    keyboard.setBounds (keyboardX, 0, getWidth() - keyboardX - 12, height - 5);
}

void PerformanceBar::syncWheels()
{
    // The published pitch runs from -1 to 1 and is mapped to 0..1, so 0 becomes the centre 0.5.
    // Relaxed loads are enough because the two positions are read independently.
    const std::pair<KelvaneWheelControl*, float> targets[] = {
        {&pitchWheel, (previewState.pitchWheel.load (std::memory_order_relaxed) + 1.0f) * 0.5f},
        {&modWheel, previewState.modWheel.load (std::memory_order_relaxed)}};
    for (const auto& [wheel, target] : targets)
    {
        // The tolerance absorbs the rounding of pitch values: a wheel at 1 sends 16383, which is
        // published as 8191/8192 and comes back as about 0.99994.
        if (!std::isfinite (target) || isBeingDragged (*wheel) || std::abs (wheel->value - target) <= 0.0001f)
            continue;
        wheel->value = std::clamp (target, 0.0f, 1.0f);
        wheel->repaint();
    }
}
} // namespace tessivane
