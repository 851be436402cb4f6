/*
 * Shows a card over the dimmed editor for switching MPE on and setting how strongly its five
 * dimensions respond. The sensitivities and the two controller choices live packed in the shared
 * mpeResponseWord; a control's callback unpacks it, changes one field, stores it and then calls
 * the processor's setMpeSensitivity. The on/off state goes through the processor's MPE settings
 * instead. A timer calls refresh to pull outside changes back into the controls, without
 * notifications, so that polling does not write values back.
 */
#include "ui/editor/MpeResponsePanel.h"

#include "engine/MidiControllerRules.h"
#include "engine/MpeResponseWord.h"
#include "processor/TessivaneAudioProcessor.h"
#include "ui/velmor/MakeFont.h"

#include <algorithm>
#include <cmath>

namespace tessivane::ui
{
namespace
{
constexpr juce::uint32 trackColour = 0xff719ec2;
// Five rows at this pitch fit the card: the last stripe starts at 76 + 4 * 48 = 268 and ends at
// 306 of 320. resized and paint both place rows by it, so the controls and the drawn texts stay
// aligned.
constexpr int cardWidth = 640, cardHeight = 320, rowPitch = 48;
constexpr double neutralSensitivity = 100.0;

const juce::Colour white = juce::Colours::white;

// Maps a slider's index to its field; the order has to match dimensionTitles. The reference points
// into the response passed in, so writing through it changes that copy and not the shared word.
// Any index outside 0..3 means lift.
int& sensitivityOf (MpeSensitivities& response, int dimension)
{
    switch (dimension)
    {
        case 0:
            return response.strike;
        case 1:
            return response.glide;
        case 2:
            return response.slide;
        case 3:
            return response.press;
        default:
            return response.lift;
    }
}

MpeSensitivities currentResponse()
{
    // Returns a copy unpacked at this moment. A change to it takes effect once it is given to
    // storeMpeResponse.
    return unpackMpeResponse (mpeResponseWord.load());
}

// Whether the user is working on the component: a mouse button held on it, or the keyboard in it.
bool isInUse (const juce::Component& component)
{
    // The true arguments include child components, so typing in a slider's text box counts as
    // using the slider.
    return component.isMouseButtonDown (true) || component.hasKeyboardFocus (true);
}

void drawBox (juce::Graphics& g, int width, int height, juce::uint8 outlineAlpha)
{
    g.setColour (juce::Colour (0xd1111216));
    g.fillRoundedRectangle (0.0f, 0.0f, (float)width, (float)height, 4.0f);
    g.setColour (white.withAlpha (outlineAlpha));
    // The half-pixel inset puts the 1 px outline on whole pixels, and the zero floor keeps tiny
    // boxes from getting a negative size.
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (0.0f, (float)width - 1.0f), std::max (0.0f, (float)height - 1.0f),
                            4.0f, 1.0f);
}
} // namespace

std::optional<double> parseSensitivityText (const juce::String& text)
{
    // Spaces are trimmed around the number and before the percent sign, so " 85 % " gives 85. The
    // range is not checked here: "-20" gives -20, and the slider limits it.
    auto number = text.trim();
    if (number.endsWithChar ('%'))
        number = number.dropLastCharacters (1).trimEnd();
    // A plain decimal: an optional sign, digits with at most one point, at least one digit.
    auto rest = number.startsWithChar ('-') || number.startsWithChar ('+') ? number.substring (1) : number;
    // The first and last point coincide when there is one, and both are -1 when there is none.
    // "1.2.3" fails that test, "." has no digit and "1e3" has a character that is not allowed.
    const int point = rest.indexOfChar ('.');
    const bool plain =
        rest.containsOnly ("0123456789.") && rest.containsAnyOf ("0123456789") && point == rest.lastIndexOfChar ('.');
    if (!plain)
        return std::nullopt;
    const double value = number.getDoubleValue();
    // A very long run of digits can overflow to infinity, which is refused like any other bad
    // text.
    return std::isfinite (value) ? std::optional<double> (value) : std::nullopt;
}

//==============================================================================
void MpeEnableSwitch::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const bool on = getToggleState();
    const juce::Rectangle<float> track ((float)(getWidth() - 30) / 2.0f, (float)(getHeight() - 16) / 2.0f, 30.0f,
                                        16.0f);
    g.setColour (juce::Colour (on ? 0xff719ec2 : highlighted ? 0xff555961 : 0xff393b40));
    g.fillRoundedRectangle (track, 8.0f);
    g.setColour (white.withAlpha ((juce::uint8) (on ? 0xf2 : 0xa6)));
    // The 12 px knob keeps 2 px from either end of the 30 px track: 2 when off, and 30 - 12 - 2 =
    // 16 when on.
    g.fillEllipse (track.getX() + (on ? 16.0f : 2.0f), track.getY() + 2.0f, 12.0f, 12.0f);
    if (hasKeyboardFocus (true))
    {
        g.setColour (white.withAlpha ((juce::uint8)0x99));
        g.drawRoundedRectangle (track.getX() - 1.0f, track.getY() - 1.0f, 32.0f, 18.0f, 8.0f, 1.0f);
    }
}

//==============================================================================
void MpeResponsePanel::SliderLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                                    juce::TextEditor& editor)
{
    drawBox (g, width, height, editor.hasKeyboardFocus (true) ? 0x94 : 0x3d);
}

void MpeResponsePanel::SliderLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // While the value is being edited, a text editor lies over the label and draws its own box
    // through fillTextEditorBackground.
    if (label.isBeingEdited())
        return;
    drawBox (g, label.getWidth(), label.getHeight(), 0x3d);
    auto colour = label.findColour (juce::Label::textColourId);
    if (!label.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);
    g.setColour (colour);
    g.setFont (getLabelFont (label));
    g.drawFittedText (label.getText(), {4, 0, std::max (0, label.getWidth() - 8), label.getHeight()},
                      label.getJustificationType(), 1, 0.0f);
}

juce::Font MpeResponsePanel::SliderLookAndFeel::getLabelFont (juce::Label&)
{
    // Takes the font from the panel's look-and-feel, not from this one, which serves just the
    // sliders.
    return makeFont (panel->getLookAndFeel(), juce::Font::plain, 11.5f);
}

//==============================================================================
MpeResponsePanel::MpeResponsePanel (TessivaneAudioProcessor& owner, std::function<void()> closeAction)
    : processor (owner)
{
    setName ("MPE response panel");
    setAlwaysOnTop (true);
    // Needed for keyPressed to receive Escape when no child has the focus.
    setWantsKeyboardFocus (true);

    enableSwitch.setClickingTogglesState (true);
    enableSwitch.setTooltip ("Enable MIDI Polyphonic Expression");
    enableSwitch.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    enableSwitch.setToggleState (processor.getMpeSettings().enabled, juce::dontSendNotification);
    enableSwitch.onClick = [this]
    {
        // The settings are read again at the click, so fields other than enabled keep their
        // current values. JUCE flips the toggle before calling onClick, so the state read here is
        // the new one.
        auto settings = processor.getMpeSettings();
        settings.enabled = enableSwitch.getToggleState();
        processor.setMpeSettings (settings);
    };

    for (int i = 0; i < dimensionCount; ++i)
    {
        auto& slider = sensitivitySliders[(size_t)i];
        slider.setName (dimensionTitles[(size_t)i] + " sensitivity");
        slider.setLookAndFeel (&sliderLookAndFeel);
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        // The false makes the text box editable; what is typed goes through valueFromTextFunction.
        slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 58, 24);
        slider.setRange (0.0, 200.0, 1.0);
        slider.textFromValueFunction = [] (double value) { return juce::String (juce::roundToInt (value)) + "%"; };
        // Text that is no number leaves the value as it is.
        slider.valueFromTextFunction = [&slider] (const juce::String& text)
        { return parseSensitivityText (text).value_or (slider.getValue()); };
        slider.setDoubleClickReturnValue (true, neutralSensitivity);
        slider.setColour (juce::Slider::textBoxTextColourId, white.withAlpha ((juce::uint8)0xe0));
        slider.setColour (juce::Slider::trackColourId, juce::Colour (trackColour));
        slider.setColour (juce::Slider::thumbColourId, juce::Colour (trackColour));
        slider.setTooltip ("Global sensitivity. 100% is the original response. Double-click to reset.");
        slider.onValueChange = [this, i] { sensitivityChanged (i); };
    }

    setUpInput (strikeInput, "Strike MIDI input", "Note-on velocity");
    setUpInput (liftInput, "Lift MIDI input", "Note-off velocity");
    strikeInput.onChange = [this] { inputChanged (true); };
    liftInput.onChange = [this] { inputChanged (false); };

    resetButton.setName ("Reset Sensitivities");
    resetButton.onClick = [this] { resetSensitivities(); };

    closeButton.setTooltip ("Close MPE Response");
    closeButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    closeButton.hoverColour = juce::Colour (0xff393b40);
    closeButton.crossColour = juce::Colour (0xffaaaaaf);
    closeButton.crossDownColour = white;
    // Escape and a click beside the card trigger this button too, so the close action runs from
    // one place.
    closeButton.onClick = std::move (closeAction);

    addAndMakeVisible (enableSwitch);
    for (auto& slider : sensitivitySliders)
        addAndMakeVisible (slider);
    for (auto* child : std::initializer_list<juce::Component*>{&strikeInput, &liftInput, &resetButton, &closeButton})
        addAndMakeVisible (child);
    // Fills the controls with the current values at once instead of leaving them at their defaults
    // until the first timer tick.
    refresh();
    startTimer (refreshIntervalMs);
}

MpeResponsePanel::~MpeResponsePanel()
{
    stopTimer();
    // The sliders must let go of sliderLookAndFeel before it is destroyed; JUCE asserts if a
    // look-and-feel goes while components still use it.
    for (auto& slider : sensitivitySliders)
        slider.setLookAndFeel (nullptr);
}

void MpeResponsePanel::setUpInput (juce::ComboBox& box, const juce::String& name, const juce::String& firstItem)
{
    box.setName (name);
    // JUCE reserves item id 0 for "nothing selected", so the native velocity takes 1 and
    // controller n takes n + 2: CC 0 becomes 2 and CC 11 would be 13. inputChanged and refresh
    // undo and repeat this mapping and must change with it.
    box.addItem (firstItem, 1);
    // Stops at 119, since MIDI uses controllers 120 to 127 for channel mode messages.
    for (int controller = 0; controller < 120; ++controller)
        if (isAssignableMidiCC (controller))
            box.addItem ("CC " + juce::String (controller), controller + 2);
    box.setColour (juce::ComboBox::textColourId, white.withAlpha ((juce::uint8)0xe0));
    box.setTooltip ("Optional incoming CC, sampled at the note event. Native velocity is used until a CC value "
                    "arrives. Reserved MPE and protocol CCs are unavailable.");
}

void MpeResponsePanel::sensitivityChanged (int dimension)
{
    // Starts from the current word, so the other sensitivities and the controller choices survive
    // the change. The processor is told after the store, when the word already holds the new
    // value.
    auto response = currentResponse();
    const double value = sensitivitySliders[(size_t)dimension].getValue();
    sensitivityOf (response, dimension) = std::clamp ((int)std::lround (value), 0, 200);
    storeMpeResponse (response);
    processor.setMpeSensitivity();
}

void MpeResponsePanel::inputChanged (bool strike)
{
    auto response = currentResponse();
    const int id = (strike ? strikeInput : liftInput).getSelectedId();
    // -1 stands for the native velocity. Ids 0 and 1 lead there, as does a controller that may not
    // be assigned; id 13 gives controller 11.
    const int controller = id >= 2 && isAssignableMidiCC (id - 2) ? id - 2 : -1;
    (strike ? response.strikeController : response.liftController) = controller;
    storeMpeResponse (response);
    processor.setMpeSensitivity();
}

void MpeResponsePanel::resetSensitivities()
{
    mpeResponseWord.store (withDefaultSensitivities (mpeResponseWord.load()));
    processor.setMpeSensitivity();
    // Set directly because refresh skips sliders in use: one with the keyboard focus would
    // otherwise go on showing its old value.
    for (auto& slider : sensitivitySliders)
        slider.setValue (neutralSensitivity, juce::dontSendNotification);
    refresh();
}

void MpeResponsePanel::refresh()
{
    enableSwitch.setToggleState (processor.getMpeSettings().enabled, juce::dontSendNotification);
    const auto response = currentResponse();
    // A negative controller selects item 1, the native velocity.
    strikeInput.setSelectedId (response.strikeController >= 0 ? response.strikeController + 2 : 1,
                               juce::dontSendNotification);
    liftInput.setSelectedId (response.liftController >= 0 ? response.liftController + 2 : 1,
                             juce::dontSendNotification);
    // sensitivityOf needs a response it may modify, hence the copy that is not const.
    auto copy = response;
    for (int i = 0; i < dimensionCount; ++i)
    {
        auto& slider = sensitivitySliders[(size_t)i];
        // A slider being dragged or typed into is left alone, or the timer would pull it from
        // under the user.
        if (!isInUse (slider))
            slider.setValue (std::min (sensitivityOf (copy, i), 200), juce::dontSendNotification);
    }
}

void MpeResponsePanel::timerCallback()
{
    // A hidden panel skips the update and catches up on the next tick after it is shown.
    if (isVisible())
        refresh();
}

void MpeResponsePanel::mouseDown (const juce::MouseEvent& event)
{
    // Presses on the card's own empty areas fall through to the panel as well, so the position
    // decides whether to close.
    if (!cardBounds.contains (event.getPosition()))
        closeButton.triggerClick();
}

bool MpeResponsePanel::keyPressed (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    // Escape combined with a modifier is left unhandled, so it can go on to a parent component.
    if (key.getKeyCode() != juce::KeyPress::escapeKey || modifiers.isShiftDown() || modifiers.isCtrlDown() ||
        modifiers.isAltDown() || modifiers.isCommandDown())
        return false;
    closeButton.triggerClick();
    return true;
}

void MpeResponsePanel::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    // The card leaves 16 px free on either side, so below 33 px no width remains. The previous
    // layout is kept in that case.
    if (width < 33 || height <= 0)
        return;
    // From 672 px on the card has its full 640 px; a 500 px panel gets 468.
    const int card = width < cardWidth + 32 ? width - 32 : cardWidth;
    cardBounds = {(width - card) / 2, (height - cardHeight) / 2, card, cardHeight};
    const int x = cardBounds.getX(), y = cardBounds.getY(), right = cardBounds.getRight();
    // The title's measured width places the switch right beside it, whatever the font.
    titleBounds = {x + 18, y + 12, (int)std::ceil (titleFont.getStringWidthFloat ("MPE Response")), 24};
    enableSwitch.setBounds (titleBounds.getRight() + 6, titleBounds.getY(), 36, 24);
    resetButton.setBounds (right - 128, y + 12, 80, 24);
    closeButton.setBounds (right - 34, y + 12, 22, 22);
    strikeInput.setBounds (x + 200, y + 83, 184, 24);
    // Strike is row 0 at y + 83 and lift is row 4, at 83 + 4 * 48 = 275.
    liftInput.setBounds (x + 200, y + 275, 184, 24);
    // A ComboBox keeps its text in a child label, which is reached here through the list of
    // children.
    for (auto* box : {&strikeInput, &liftInput})
        for (auto* child : box->getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
            {
                label->setFont (makeFont (getLookAndFeel(), juce::Font::plain, 11.5f));
                label->setBorderSize ({});
            }
    for (int i = 0; i < dimensionCount; ++i)
        sensitivitySliders[(size_t)i].setBounds (x + 390, y + 83 + rowPitch * i, card - 408, 24);
}

void MpeResponsePanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8)0x66));
    // Before the first usable layout there is no card, and just the dimming is drawn.
    if (cardBounds.isEmpty())
        return;
    const auto card = cardBounds.toFloat();
    g.setColour (juce::Colour (0xff17191e));
    g.fillRoundedRectangle (card, 8.0f);
    g.setColour (juce::Colour (0xff48494d));
    g.drawRoundedRectangle (card, 8.0f, 1.0f);

    g.setColour (juce::Colour (0xffe0e0e2));
    g.setFont (titleFont);
    g.drawText ("MPE Response", titleBounds, juce::Justification::centredLeft, true);

    const int x = cardBounds.getX(), y = cardBounds.getY();
    g.setColour (white.withAlpha ((juce::uint8)0x14));
    g.fillRect (x + 1, y + 47, cardBounds.getWidth() - 2, 1);

    g.setFont (makeFont (getLookAndFeel(), juce::Font::plain, 10.5f));
    g.setColour (juce::Colour (0xff96979b));
    const std::pair<const char*, int> headers[] = {{"DIMENSION", 18}, {"MIDI INPUT", 206}, {"SENSITIVITY", 398}};
    for (const auto& [text, offset] : headers)
        g.drawText (text, x + offset, y + 53, 180, 24, juce::Justification::centredLeft, false);

    g.setFont (makeFont (getLookAndFeel(), juce::Font::plain, 11.5f));
    for (int i = 0; i < dimensionCount; ++i)
    {
        // The stripe starts 7 px above the row's controls, which centres their 24 px height in its
        // 38 px.
        const int rowY = y + 76 + rowPitch * i;
        if (i % 2 == 0)
        {
            g.setColour (white.withAlpha ((juce::uint8)0x06));
            g.fillRoundedRectangle ((float)(x + 10), (float)rowY, (float)(cardBounds.getWidth() - 20), 38.0f, 4.0f);
        }
        g.setColour (white.withAlpha ((juce::uint8)0xe0));
        g.drawText (dimensionTitles[(size_t)i], x + 18, y + 83 + rowPitch * i, 180, 24,
                    juce::Justification::centredLeft, true);
        // Rows 0 and 4 have a menu in this column; the rows between show a fixed source text.
        if (i >= 1 && i <= 3)
            g.drawText (sourceTexts[(size_t)i], x + 206, y + 83 + rowPitch * i, 178, 24,
                        juce::Justification::centredLeft, true);
    }

    // The two MIDI-input menus draw only their text: their field and its arrow show them as drop-downs.
    for (const auto* box : {&strikeInput, &liftInput})
    {
        const auto field = box->getBounds().toFloat().reduced (0.5f);
        g.setColour (white.withAlpha ((juce::uint8)0x0c));
        g.fillRoundedRectangle (field, 4.0f);
        g.setColour (white.withAlpha ((juce::uint8)0x30));
        g.drawRoundedRectangle (field, 4.0f, 1.0f);
        // The arrow's centre sits 12 px in from the field's right edge, and the open path below
        // draws it pointing down.
        const auto arrow =
            juce::Rectangle<float> (8.0f, 4.5f).withCentre ({field.getRight() - 12.0f, field.getCentreY()});
        juce::Path chevron;
        chevron.startNewSubPath (arrow.getTopLeft());
        chevron.lineTo (arrow.getCentreX(), arrow.getBottom());
        chevron.lineTo (arrow.getTopRight());
        g.setColour (white.withAlpha ((juce::uint8)0xb0));
        g.strokePath (chevron,
                      juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}
} // namespace tessivane::ui
