/*
 * Draws a piano keyboard, turns mouse presses into notes in a shared juce::MidiKeyboardState and
 * shows what that state holds. Key presses go through pressKeyboardNote, which finds the key with
 * noteAt and keeps at most one note down, remembered in mouseNote. Painting and hit testing use
 * the same bounds methods, so a layout change there moves both together. Note changes in the state
 * come back through the listener callbacks and end in an asynchronous repaint.
 */
#include "ui/editor/KelvaneMidiKeyboard.h"
#include "catalogue/NoteNames.h"

#include "ui/velmor/MakeFont.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// The keys start after a 6 px margin and a 21 px strip for the left octave button. keysWidth takes
// the same 27 px off both sides (12 + 42 in total), so this value and that sum have to change
// together.
constexpr float keysX = 27.0f;
constexpr float keysY = 7.0f;
constexpr float blackShare = 0.58f;
constexpr int channel = 1;
constexpr juce::uint32 litColour = 0xffffa500;

// A key outline: square top corners, bottom corners rounded by quadratic curves.
juce::Path keyShape (juce::Rectangle<float> r, float radius)
{
    // The radius must not exceed half the width or height, or the curves would overlap; the
    // callers cap it with std::min.
    juce::Path path;
    path.startNewSubPath (r.getX(), r.getY());
    path.lineTo (r.getRight(), r.getY());
    path.lineTo (r.getRight(), r.getBottom() - radius);
    path.quadraticTo (r.getRight(), r.getBottom(), r.getRight() - radius, r.getBottom());
    path.lineTo (r.getX() + radius, r.getBottom());
    path.quadraticTo (r.getX(), r.getBottom(), r.getX(), r.getBottom() - radius);
    path.closeSubPath();
    return path;
}
} // namespace

KelvaneMidiKeyboard::KelvaneMidiKeyboard (juce::MidiKeyboardState& stateToPlay)
    : state (stateToPlay)
{
    state.addListener (this);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

KelvaneMidiKeyboard::~KelvaneMidiKeyboard()
{
    // The listener goes first, so that the note-off sent by releaseMouseNote does not queue a new
    // update on an object being destroyed. The release keeps a note held by the mouse from staying
    // on in the state, which must still exist here.
    state.removeListener (this);
    cancelPendingUpdate();
    releaseMouseNote();
}

bool KelvaneMidiKeyboard::isBlackNote (int note) noexcept
{
    // The second modulo brings negative notes into 0..11 too: -2 % 12 is -2 in C++, and adding 12
    // gives 10, which is black.
    const int pitchClass = ((note % 12) + 12) % 12;
    return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 || pitchClass == 10;
}

juce::String KelvaneMidiKeyboard::noteName (int note)
{
    return midiNoteName (note);
}

int KelvaneMidiKeyboard::highestShownNote() const noexcept
{
    return std::min (lowestNote + visibleKeyCount, 128) - 1;
}

float KelvaneMidiKeyboard::keysWidth() const noexcept
{
    // Holding each subtraction at zero gives a component narrower than its margins keys of no
    // width rather than a negative one.
    return std::max (std::max ((float)getWidth() - 12.0f, 0.0f) - 42.0f, 0.0f);
}

float KelvaneMidiKeyboard::keysHeight() const noexcept
{
    return std::max (std::max (std::max ((float)getHeight(), 0.0f) - 7.0f, 0.0f) - 8.0f, 0.0f);
}

juce::Rectangle<float> KelvaneMidiKeyboard::whiteKeyBounds (int note) const
{
    // White keys divide the width evenly, so the position follows from how many shown white keys
    // come before the note. Notes 36 to 83 contain 28 white keys; across 700 px each is 25 px
    // wide, and note 38, with one white key before it, starts at 27 + 25 = 52.
    int whiteCount = 0, whiteBefore = 0;
    for (int n = lowestNote; n <= highestShownNote(); ++n)
        if (!isBlackNote (n))
        {
            ++whiteCount;
            if (n < note)
                ++whiteBefore;
        }
    if (whiteCount == 0)
        return {};
    const float width = keysWidth() / (float)whiteCount;
    return {keysX + (float)whiteBefore * keysWidth() / (float)whiteCount, keysY, width, keysHeight()};
}

juce::Rectangle<float> KelvaneMidiKeyboard::blackKeyBounds (int note) const
{
    // Straddles the right edge of the bounds for the note one semitone down. A 25 px white key
    // gives a 14.5 px black one; the 4.5 px floor keeps it usable when the keys get narrow.
    const auto white = whiteKeyBounds (note - 1);
    const float width = std::max (blackShare * white.getWidth(), 4.5f);
    return {white.getRight() - width / 2.0f, keysY, width, blackShare * keysHeight()};
}

juce::Rectangle<float> KelvaneMidiKeyboard::octaveButtonBounds (bool right) const
{
    const float inner = std::max ((float)getWidth() - 12.0f, 0.0f);
    const float column = std::min (inner, 15.0f);
    const float x = right ? 6.0f + inner - column + (column - 13.0f) / 2.0f : 6.0f + (column - 13.0f) / 2.0f;
    return {x, keysY + (keysHeight() - 32.0f) / 2.0f, 13.0f, 32.0f};
}

int KelvaneMidiKeyboard::noteAt (juce::Point<float> p) const
{
    // Black keys lie over the white ones, so they are tested first. Right and bottom edges are
    // exclusive.
    for (int n = lowestNote; n <= highestShownNote(); ++n)
        if (isBlackNote (n))
        {
            const auto key = blackKeyBounds (n);
            if (p.x >= key.getX() && p.x < key.getRight() && p.y >= keysY && p.y < keysY + blackShare * keysHeight())
                return n;
        }
    for (int n = lowestNote; n <= highestShownNote(); ++n)
        if (!isBlackNote (n) && whiteKeyBounds (n).contains (p))
            return n;
    return -1;
}

void KelvaneMidiKeyboard::setLowestNote (int note)
{
    // requestedLowestNote remembers the choice, so that resized can return to it after a larger
    // key count has forced a lower start.
    requestedLowestNote = lowestNote = std::clamp (note, 0, highestLowestNote());
    repaint();
}

void KelvaneMidiKeyboard::releaseMouseNote()
{
    if (mouseNote < 0)
        return;
    state.noteOff (channel, mouseNote, 0.0f);
    mouseNote = -1;
    repaint();
}

void KelvaneMidiKeyboard::pressKeyboardNote (juce::Point<float> position)
{
    const int note = noteAt (position);
    // Covers a drag within one key, which must not strike it again, and a move from no key to no
    // key, where both are -1.
    if (note == mouseNote)
        return;
    // The old note ends before the new one starts, so a slide across the keys holds one note at a
    // time.
    releaseMouseNote();
    if (note < 0)
        return;
    mouseNote = note;
    state.noteOn (channel, note, 1.0f);
    if (onNotePressed)
        onNotePressed (note);
    repaint();
}

void KelvaneMidiKeyboard::mouseDown (const juce::MouseEvent& event)
{
    const auto p = event.position;
    // The buttons are tested before the keys, and a hit ends here even at the end of the range,
    // where setLowestNote clamps the shift away.
    for (const bool right : {false, true})
        if (octaveButtonBounds (right).contains (p))
        {
            setLowestNote (lowestNote + (right ? 12 : -12));
            return;
        }
    pressKeyboardNote (p);
}

void KelvaneMidiKeyboard::mouseDrag (const juce::MouseEvent& event)
{
    pressKeyboardNote (event.position);
}

void KelvaneMidiKeyboard::mouseUp (const juce::MouseEvent&)
{
    releaseMouseNote();
}

void KelvaneMidiKeyboard::mouseExit (const juce::MouseEvent&)
{
    // A drag that leaves the keyboard keeps its note until the button comes up.
    if (!juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        releaseMouseNote();
}

void KelvaneMidiKeyboard::resized()
{
    // The wide layout starts at a component width of 1454 px. If 80 was requested with 48 keys,
    // switching to 60 lowers the shown start to 128 - 60 = 68, and returning to 48 brings 80 back.
    const bool wide = keysWidth() >= 1400.0f;
    visibleKeyCount = wide ? 60 : 48;
    lowestNote = std::min (highestLowestNote(), requestedLowestNote);
}

void KelvaneMidiKeyboard::handleAsyncUpdate()
{
    repaint();
}

void KelvaneMidiKeyboard::handleNoteOn (juce::MidiKeyboardState*, int, int, float)
{
    // The state calls its listeners on whichever thread changes it, which may be the audio thread,
    // so the repaint is left to handleAsyncUpdate on the message thread. Notes arriving close
    // together can share one update.
    triggerAsyncUpdate();
}

void KelvaneMidiKeyboard::handleNoteOff (juce::MidiKeyboardState*, int, int, float)
{
    triggerAsyncUpdate();
}

void KelvaneMidiKeyboard::drawOctaveButton (juce::Graphics& g, bool pointsRight, bool enabled,
                                            juce::Rectangle<float> area) const
{
    g.setColour (juce::Colour (enabled ? 0xf0202225 : 0x61202225));
    g.fillRoundedRectangle (area, 3.0f);
    // The sign of d flips the triangle, whose tip lies on the side the arrow points to.
    const float d = pointsRight ? 2.34f : -2.34f;
    const float cx = area.getX() + 6.5f;
    const float cy = area.getY() + 16.0f;
    juce::Path arrow;
    arrow.addTriangle (cx + d, cy, cx - d, cy - 7.04f, cx - d, cy + 7.04f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (enabled ? 0xc7 : 0x42)));
    g.fillPath (arrow);
}

void KelvaneMidiKeyboard::paint (juce::Graphics& g)
{
    const float width = (float)getWidth();
    const float height = (float)getHeight();
    const float keysH = keysHeight();
    g.setColour (juce::Colour (0x52000000));
    g.fillRoundedRectangle (0.0f, 2.0f, width, height - 4.0f, 4.0f);
    drawOctaveButton (g, false, lowestNote > 0, octaveButtonBounds (false));
    drawOctaveButton (g, true, lowestNote < highestLowestNote(), octaveButtonBounds (true));
    g.setColour (juce::Colour (0x52000000));
    g.fillRect (keysX, keysY, keysWidth(), keysH);

    // The 0xffff mask covers all 16 MIDI channels.
    const auto isLit = [this] (int note) { return note == mouseNote || state.isNoteOnForChannels (0xffff, note); };
    const juce::PathStrokeType whiteStroke (0.65f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    const auto nameFont = tessivane::ui::makeFont (getLookAndFeel(), juce::Font::bold, 10.5f);
    // White keys are drawn in a first pass and black ones in a second, because a black key
    // overlaps the white neighbour on its right, which a single pass would draw over it.
    for (int n = lowestNote; n <= highestShownNote(); ++n)
    {
        if (isBlackNote (n))
            continue;
        const auto key = whiteKeyBounds (n);
        const auto body =
            juce::Rectangle<float> (key.getX() + 0.7f, key.getY(), key.getWidth() - 1.4f, key.getHeight());
        const auto shape = keyShape (body, std::min ({3.2f, body.getWidth() / 2.0f, body.getHeight() / 2.0f}));
        g.setColour (juce::Colour (isLit (n) ? litColour : 0xffe2e1de));
        g.fillPath (shape);
        g.setColour (juce::Colour (0x2e000000));
        g.strokePath (shape, whiteStroke);
        if (n % 12 == 0)
        {
            g.setColour (juce::Colour (0x7a000000));
            g.setFont (nameFont);
            const auto nameArea = juce::Rectangle<float> (key.getX() + 1.7f, key.getY() + 0.68f * key.getHeight(),
                                                          body.getWidth() - 2.0f, 0.32f * key.getHeight());
            g.drawFittedText (noteName (n), nameArea.toNearestInt(), juce::Justification::centred, 1);
        }
    }

    const juce::PathStrokeType blackStroke (0.7f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    for (int n = lowestNote; n <= highestShownNote(); ++n)
    {
        if (!isBlackNote (n))
            continue;
        const auto pressable = blackKeyBounds (n);
        const auto drawn = pressable.withHeight (blackShare * keysH + 1.4f);
        const auto shape = keyShape (drawn, std::min ({3.0f, drawn.getWidth() / 2.0f, drawn.getHeight() / 2.0f}));
        g.setColour (juce::Colour (0xff202225));
        g.fillPath (shape);
        g.setColour (juce::Colour (0x80000000));
        g.strokePath (shape, blackStroke);
        if (isLit (n))
        {
            // The lit area sits 2 px inside the key (9 is keysY + 2), so a dark rim stays visible
            // around it.
            const juce::Rectangle<float> inner (drawn.getX() + 2.0f, 9.0f, std::max (drawn.getWidth() - 4.0f, 0.0f),
                                                std::max (drawn.getHeight() - 4.0f, 0.0f));
            g.setColour (juce::Colour (litColour));
            g.fillPath (keyShape (inner, std::min ({2.4f, inner.getWidth() / 2.0f, inner.getHeight() / 2.0f})));
        }
    }
}
} // namespace tessivane
