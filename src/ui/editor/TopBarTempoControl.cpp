/*
 * Shows a tempo as editable text between two step buttons and passes changes to a callback that
 * decides the value kept. Typing, stepping and presses elsewhere in the window meet in
 * commitTypedTempo, which compares the text with the last accepted tempo and then rewrites it. An
 * update from outside goes through showTempo and does not call the callback. The order of
 * committing and giving up the keyboard focus matters, because losing the focus commits as well.
 */
#include "ui/editor/TopBarTempoControl.h"

#include "base/CompactNumber.h"
#include "ui/velmor/MakeFont.h"
#include "ui/velmor/Palette.h"

#include <algorithm>

namespace tessivane::ui
{
namespace
{
// Milliseconds for a held step button: the wait before the first repeat, the normal interval, and
// the shortest interval it speeds up to.
constexpr int firstRepeatMs = 420;
constexpr int repeatMs = 105;
constexpr int fastestRepeatMs = 45;
} // namespace

TopBarTempoControl::StepButton::StepButton (const juce::String& name, int stepDirection)
    : juce::Button (name)
    , direction (stepDirection)
{
    setTitle (name);
    setTooltip (name);
    // A click on a step button leaves the focus in the field, so no focus loss commits a
    // half-typed tempo; stepTempo has to do that itself.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setRepeatSpeed (firstRepeatMs, repeatMs, fastestRepeatMs);
}

void TopBarTempoControl::StepButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float cx = (float)getWidth() / 2.0f;
    const float cy = (float)getHeight() / 2.0f;
    g.setColour (colours::topBarText.withAlpha (highlighted || down ? 1.0f : 0.72f));
    // The thin side is cut to a whole pixel so the line stays sharp: a height of 21 gives 10.5,
    // drawn in row 10.
    g.fillRect (juce::Rectangle<float> (cx - 4.0f, (float)(int)cy, 8.0f, 1.0f));
    if (direction == 1)
        g.fillRect (juce::Rectangle<float> ((float)(int)cx, cy - 4.0f, 1.0f, 8.0f));
}

TopBarTempoControl::TopBarTempoControl (double initialTempo, std::function<double (double)> commit)
    : tempo (initialTempo)
    , commitTempo (std::move (commit))
{
    // The control's own empty area lets clicks through, while the buttons and the field still get
    // theirs.
    setInterceptsMouseClicks (false, true);
    setComponentID ("standaloneTempo");
    addAndMakeVisible (decreaseButton);
    addAndMakeVisible (increaseButton);
    addAndMakeVisible (field);

    field.setTitle ("Tempo in BPM");
    field.setTooltip ("Enter a tempo in BPM");
    field.setJustification (juce::Justification::centredRight);
    field.setIndents (0, 0);
    field.setBorder ({});
    field.setInputRestrictions (16, "0123456789.");
    field.setKeyboardType (juce::TextInputTarget::decimalKeyboard);
    field.setSelectAllWhenFocused (true);
    field.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    field.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    field.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    field.setColour (juce::TextEditor::textColourId, colours::topBarText);
    field.setColour (juce::TextEditor::highlightedTextColourId, colours::topBarText);
    field.setColour (juce::CaretComponent::caretColourId, colours::topBarText);
    field.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff50545b));
    field.applyFontToAllText (makeFont (getLookAndFeel(), juce::Font::plain, 13.0f));
    field.setText (formatCompactNumber (tempo), false);

    decreaseButton.onClick = [this] { stepTempo (-1.0); };
    increaseButton.onClick = [this] { stepTempo (1.0); };
    field.onReturnKey = [this]
    {
        commitTypedTempo();
        endTyping();
    };
    // The old text must be back before the focus leaves: the focus loss then finds nothing new to
    // commit.
    field.onEscapeKey = [this]
    {
        field.setText (formatCompactNumber (tempo), false);
        endTyping();
    };
    field.onFocusLost = [this] { commitTypedTempo(); };
}

TopBarTempoControl::~TopBarTempoControl() = default;

void TopBarTempoControl::commitTypedTempo()
{
    const auto text = field.getText();
    if (text == formatCompactNumber (tempo))
        return;
    // An empty field reads as 0 and is refused. The point test compares first and last position:
    // "1.2.3" gives 1 and 3 and is refused, while "120" gives -1 twice and passes.
    const double value = text.getDoubleValue();
    if (value > 0.0 && text.indexOfChar ('.') == text.lastIndexOfChar ('.') && commitTempo)
        tempo = commitTempo (value);
    field.setText (formatCompactNumber (tempo), false);
}

void TopBarTempoControl::stepTempo (double delta)
{
    commitTypedTempo();
    if (!commitTempo)
        return;
    // The typed text is already committed here: with 128 typed over 120, a step up asks for 129,
    // not 121.
    const double stepped = commitTempo (tempo + delta);
    if (stepped != tempo)
    {
        tempo = stepped;
        field.setText (formatCompactNumber (tempo), false);
    }
}

void TopBarTempoControl::endTyping()
{
    // The keys go back to where the window wants them (its canvas), not nowhere: the next shortcut
    // must reach the window.
    field.giveAwayKeyboardFocus();
    if (auto* parent = getParentComponent(); parent != nullptr && parent->isShowing())
        parent->grabKeyboardFocus();
}

void TopBarTempoControl::showTempo (double bpm)
{
    // Repeated updates with the same tempo must not wipe an entry being typed.
    if (bpm == tempo)
        return;
    tempo = bpm;
    field.setText (formatCompactNumber (tempo), false);
}

void TopBarTempoControl::mouseDown (const juce::MouseEvent& event)
{
    if (!field.hasKeyboardFocus (true))
        return;
    // Presses on the control's own children do not end the entry here.
    const auto* under = event.originalComponent;
    if (under == this || isParentOf (under))
        return;
    commitTypedTempo();
    field.giveAwayKeyboardFocus();
}

void TopBarTempoControl::lookAndFeelChanged()
{
    field.applyFontToAllText (makeFont (getLookAndFeel(), juce::Font::plain, 13.0f));
}

void TopBarTempoControl::paint (juce::Graphics& g)
{
    g.setColour (colours::topBarText.withAlpha ((juce::uint8)0xb8));
    g.setFont (makeFont (getLookAndFeel(), juce::Font::plain, 10.0f));
    g.drawText ("BPM", labelArea, juce::Justification::centredLeft, false);
}

void TopBarTempoControl::resized()
{
    // Space goes to the buttons first, then the field, the gap and the label. A width of 120
    // leaves w = 116, so 20 + 20 + 42 + 4 and a label of 30; at 64 the field shrinks to 20 and the
    // label to 0.
    const int w = std::max (getWidth() - 4, 0);
    const int h = std::max (getHeight() - 4, 0);
    const int a = std::min (w, 20);
    const int b = std::min (w - a, 20);
    const int c = std::min (w - a - b, 42);
    const int gap = std::min (w - a - b - c, 4);
    decreaseButton.setBounds (2, 2, a, h);
    increaseButton.setBounds (2 + w - b, 2, b, h);
    field.setBounds (a + 2, 2, c, h);
    labelArea = {a + c + gap + 2, 2, w - a - b - c - gap, h};
}
} // namespace tessivane::ui
