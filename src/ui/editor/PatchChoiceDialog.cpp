/*
 * Shows a modal card over its parent that asks the user to pick one of two or three options, and
 * ends the modal state with the number of the choice, or 0 when dismissed. A PatchChoiceText
 * supplies the wording and icon codes, and its null pointers select the layout: no question gives
 * the short card without the remember row, and a third label adds an option. The children sit on a
 * card laid out at fixed coordinates, which resized() scales and centres as a whole through a
 * transform. The dialog's own paint() draws the card's background under that same transform. The
 * options form a radio group with the first one on from the start, and selectedOption() relies on
 * one being on.
 */
#include "ui/editor/PatchChoiceDialog.h"

#include "ui/velmor/MakeFont.h"

#include <algorithm>

namespace tessivane::ui
{
// The fields are filled by position, so the order must match the struct. The numbers 2 and 3 are
// icon codes for drawOptionIcon; the null third label makes this a two-option card.
const PatchChoiceText autoPatchRemovalPromptText{"Auto-Patch on Remove",
                                                 "autoPatchRemovalPrompt",
                                                 "Reconnect modules?",
                                                 "A module is being removed from the patch.",
                                                 "What should happen to its connections?",
                                                 "Reconnect",
                                                 "Connect the remaining modules automatically.",
                                                 "Leave disconnected",
                                                 "Remove the module without creating new connections.",
                                                 2,
                                                 3,
                                                 nullptr,
                                                 nullptr,
                                                 0};

// The third label makes the card 100 taller, and a confirmed choice can then be 1, 2 or 3.
const PatchChoiceText feedbackConnectionPromptText{"Feedback Connections",
                                                   "feedbackConnectionPrompt",
                                                   "Feedback! Add sample delay?",
                                                   "This cable would create a feedback loop.",
                                                   "How would you like to patch this connection?",
                                                   "Add Delay",
                                                   "Close the loop with a one-sample Feedback Delay at 0% Level.",
                                                   "Connect with delayed cable",
                                                   "Close the loop at full level with a one-sample cable delay.",
                                                   1,
                                                   2,
                                                   "Skip connection",
                                                   "Keep the existing cables. Audio continues as before.",
                                                   3};

// The null question selects the short card with "Later" and "Continue". Icon code 0 means no icon,
// so the option texts start further left.
const PatchChoiceText patchLabelsPromptText{"Patch Labels",
                                            "patchLabelsPrompt",
                                            "Choose your patch labels",
                                            "Control signals can change settings like gain and cutoff.",
                                            nullptr,
                                            "Descriptive labels",
                                            "Use names like Gain, Cutoff and Control Mixer.",
                                            "Hardware convention",
                                            "Use modular terms like CV (control voltage) and Freq.",
                                            0,
                                            0,
                                            nullptr,
                                            nullptr,
                                            0};

namespace
{
// Alpha 0x99 is 60 %, so the window behind stays visible through the dim.
constexpr juce::uint32 overlayDim = 0x99000000;
constexpr juce::uint32 cardFill = 0xff222426;
constexpr juce::uint32 cardOutline = 0xff45494d;
constexpr juce::uint32 iconTile = 0xff323a41;
constexpr juce::uint32 footerDivider = 0xff343638;
constexpr juce::uint32 primaryText = 0xffededed;
constexpr juce::uint32 secondaryText = 0xffc8cacc;
constexpr juce::uint32 accent = 0xffaccae0;
constexpr juce::uint32 selectedOutline = 0xff6697bc;
constexpr juce::uint32 optionFill = 0xff26282a;
constexpr juce::uint32 optionFillSelected = 0xff2d343a;
constexpr juce::uint32 socketHole = 0xff16191c;
constexpr juce::uint32 plugGroove = 0xff303438;
constexpr juce::uint32 dismissOutline = 0xff55585b;
constexpr juce::uint32 confirmText = 0xff161719;
constexpr juce::uint32 untickedCircle = 0xff696d71;

// Rows on the card start at 20 and are 480 wide, which leaves 20 on the right; a new width means
// changing those numbers too.
constexpr int cardWidth = 520;

juce::Font fontFor (juce::Component& component, bool bold, float height)
{
    return makeFont (component.getLookAndFeel(), bold ? juce::Font::bold : juce::Font::plain, height);
}

void drawCheckCircle (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour, bool ticked)
{
    g.setColour (colour);
    g.drawEllipse (box, 1.4f);
    if (!ticked)
        return;
    juce::Path tick;
    // Tick points are fractions of the box, so one shape serves the 14-unit circle of an option
    // and the 22-unit one of the remember row.
    const auto at = [&box] (float fx, float fy)
    { return juce::Point<float> (box.getX() + fx * box.getWidth(), box.getY() + fy * box.getHeight()); };
    tick.startNewSubPath (at (0.27f, 0.53f));
    tick.lineTo (at (0.44f, 0.70f));
    tick.lineTo (at (0.74f, 0.32f));
    g.strokePath (tick, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawOptionIcon (juce::Graphics& g, juce::Component& option, std::int32_t icon, float height, juce::Colour colour)
{
    // Top margin that centres a 38-unit icon: an option 86 high gives (86 - 38) / 2 = 24.
    const float k = (height - 38.0f) / 2.0f;
    if (icon == 1)
    {
        g.setColour (colour);
        g.setFont (fontFor (option, true, 28.0f).italicised());
        g.drawSingleLineText ("z", 20, juce::roundToInt (k) + 28);
        g.setFont (fontFor (option, true, 16.0f));
        // The literal is split because a hex escape swallows every hex digit that follows; joined
        // up, the 1 would become part of the last escape.
        g.drawSingleLineText (juce::String::fromUTF8 ("\xe2\x88\x92"
                                                      "1"),
                              36, juce::roundToInt (k) + 16);
        return;
    }
    // Any other code draws nothing.
    if (icon != 2 && icon != 3)
        return;

    // Restores the transform on return; otherwise the option's title and description, painted
    // next, would be shifted too.
    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform::translation (16.0f, k));
    // Sockets 9 wide at 2.5 and 28.5 have their centres at x = 7 and 33, which is where the cable
    // of icon 2 starts and ends.
    for (const float x : {2.5f, 28.5f})
    {
        g.setColour (juce::Colour (secondaryText));
        g.drawEllipse (x, 4.5f, 9.0f, 9.0f, 1.5f);
        g.setColour (juce::Colour (socketHole));
        g.fillEllipse (x + 1.5f, 6.0f, 6.0f, 6.0f);
    }
    const juce::PathStrokeType cableStroke (2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    juce::Path cable;
    g.setColour (colour);
    if (icon == 2)
    {
        cable.startNewSubPath (7.0f, 10.0f);
        cable.cubicTo (8.0f, 39.0f, 32.0f, 39.0f, 33.0f, 10.0f);
        g.strokePath (cable, cableStroke);
        g.fillRoundedRectangle (4.3f, 6.5f, 5.4f, 10.0f, 2.5f);
        g.fillRoundedRectangle (30.3f, 6.5f, 5.4f, 10.0f, 2.5f);
        return;
    }
    cable.startNewSubPath (2.0f, 29.0f);
    cable.cubicTo (7.0f, 35.0f, 12.0f, 33.0f, 18.0f, 28.0f);
    g.strokePath (cable, cableStroke);
    // The loose plug, turned about 35 degrees anticlockwise.
    g.addTransform (juce::AffineTransform (0.819648f, 0.572867f, 17.0f, -0.572867f, 0.819648f, 28.5f));
    // Coordinates are now the plug's own: the body runs from -1 to 9 along its axis and the pin
    // from 9 to 16. The transform puts the local origin at (17, 28.5), next to the cable's end at
    // (18, 28), so the plug seems to sit on the cable.
    g.fillRoundedRectangle (-1.0f, -3.2f, 10.0f, 6.4f, 2.2f);
    g.setColour (juce::Colour (primaryText));
    g.fillRoundedRectangle (9.0f, -1.4f, 7.0f, 2.8f, 1.2f);
    g.setColour (juce::Colour (plugGroove));
    g.fillRect (13.0f, -1.4f, 1.2f, 2.8f);
}

// A patch cable with a plug at each end, in a 24-unit box.
juce::Path headerGlyph()
{
    // The pins and the cord are open lines, so the glyph has to be stroked; a fill would close
    // them into solid shapes.
    juce::Path path;
    path.startNewSubPath (4.0f, 3.0f);
    path.lineTo (4.0f, 6.0f);
    path.startNewSubPath (8.0f, 3.0f);
    path.lineTo (8.0f, 6.0f);
    path.addRoundedRectangle (3.0f, 6.0f, 6.0f, 4.0f, 1.25f);
    path.startNewSubPath (6.0f, 10.0f);
    path.lineTo (6.0f, 17.0f);
    path.cubicTo (6.0f, 22.0f, 12.0f, 22.0f, 12.0f, 17.0f);
    path.lineTo (12.0f, 7.0f);
    path.startNewSubPath (12.0f, 7.0f);
    path.cubicTo (12.0f, 2.0f, 19.0f, 2.0f, 19.0f, 7.0f);
    path.lineTo (19.0f, 14.0f);
    path.addRoundedRectangle (16.0f, 14.0f, 6.0f, 4.0f, 1.25f);
    path.startNewSubPath (17.0f, 18.0f);
    path.lineTo (17.0f, 21.0f);
    path.startNewSubPath (21.0f, 18.0f);
    path.lineTo (21.0f, 21.0f);
    return path;
}
} // namespace

PatchChoiceDialog::Option::Option (const juce::String& label, const juce::String& descriptionText,
                                   std::int32_t iconCode)
    : juce::TextButton (label)
    , description (descriptionText)
    , icon (iconCode)
{
    setDescription (description);
    // JUCE applies a radio group among buttons with the same parent, so all options must be
    // children of the card for one to switch the others off. A click on the option that is already
    // on leaves it on.
    setRadioGroupId (1, juce::dontSendNotification);
    setClickingTogglesState (true);
    setWantsKeyboardFocus (true);
}

// The band below the title, 36 high for two lines of text at height 15. At width 480 with an icon,
// left is 72 and the band is 480 - 72 - 15 = 393 wide; the max keeps a very narrow option from
// giving a negative width.
juce::Rectangle<int> PatchChoiceDialog::Option::descriptionArea (float width, float left)
{
    return juce::Rectangle<float> (left, 43.0f, std::max (width - left - 15.0f, 0.0f), 36.0f).toNearestInt();
}

juce::Font PatchChoiceDialog::Option::descriptionFont()
{
    return fontFor (*this, false, 15.0f);
}

void PatchChoiceDialog::Option::paintButton (juce::Graphics& g, bool over, bool down)
{
    const float w = (float)getWidth();
    const float h = (float)getHeight();
    const bool on = getToggleState();
    const juce::Rectangle<float> r (0.5f, 0.5f, w - 1.0f, h - 1.0f);
    const juce::Colour base (on ? optionFillSelected : optionFill);
    // Pressed wins over hovered, and both brighten the base colour, so a selected option still
    // looks selected under the mouse.
    g.setColour (down ? base.brighter (0.14f) : over ? base.brighter (0.07f) : base);
    g.fillRoundedRectangle (r, 14.0f);
    // Focus takes precedence over selection in the outline; the tick still shows which option is
    // on.
    g.setColour (juce::Colour (hasKeyboardFocus (false) ? accent : on ? selectedOutline : cardOutline));
    g.drawRoundedRectangle (r, 14.0f, 1.15f);

    if (icon != 0)
        drawOptionIcon (g, *this, icon, h, juce::Colour (on ? accent : secondaryText));

    // Text starts clear of the icon, or near the edge without one. The title's width stops it
    // short of the tick: at 480 with an icon it ends at 72 + 365 = 437, and the circle begins at
    // 447.
    const float x = icon != 0 ? 72.0f : 15.0f;
    g.setColour (juce::Colour (primaryText));
    g.setFont (fontFor (*this, true, 19.0f));
    g.drawText (getButtonText(), juce::Rectangle<float> (x, 15.0f, std::max (w - x - 43.0f, 0.0f), 28.0f),
                juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (secondaryText));
    g.setFont (descriptionFont());
    // A description too long for its line wraps onto a second one in the same band rather than losing
    // its end ("... at 0% Level.").
    g.drawFittedText (description, descriptionArea (w, x), juce::Justification::centredLeft, 2, 1.0f);
    if (on)
        drawCheckCircle (g, {w - 33.0f, 22.0f, 14.0f, 14.0f}, juce::Colour (accent), true);
}

PatchChoiceDialog::Remember::Remember()
    : juce::ToggleButton ("Remember my choice")
{
}

void PatchChoiceDialog::Remember::paintButton (juce::Graphics& g, bool over, bool down)
{
    const bool on = getToggleState();
    const juce::Rectangle<float> circle (3.0f, 7.0f, 22.0f, 22.0f);
    if (over || down || on)
    {
        // withAlpha takes either a byte or a float, and a plain int would be ambiguous between
        // them, hence the cast. The wash is stronger when ticked (0x2b, about 17 %) than when
        // merely hovered or pressed (0x17, about 9 %).
        g.setColour (juce::Colour (accent).withAlpha ((juce::uint8) (on ? 0x2b : 0x17)));
        g.fillEllipse (circle);
    }
    // Focus colours the ring as ticking does, but the tick itself depends on the toggle state
    // alone.
    drawCheckCircle (g, circle, juce::Colour (on || hasKeyboardFocus (false) ? accent : untickedCircle), on);
    g.setColour (juce::Colour (primaryText));
    g.setFont (fontFor (*this, false, 19.0f));
    g.drawText (getButtonText(),
                juce::Rectangle<float> (38.0f, 0.0f, std::max ((float)getWidth() - 38.0f, 0.0f), (float)getHeight()),
                juce::Justification::centredLeft, true);
}

PatchChoiceDialog::Action::Action (const juce::String& text, bool isPrimary)
    : juce::TextButton (text)
    , primary (isPrimary)
{
}

void PatchChoiceDialog::Action::paintButton (juce::Graphics& g, bool over, bool down)
{
    const float w = (float)getWidth();
    const float h = (float)getHeight();
    const juce::Rectangle<float> r (0.75f, 0.75f, w - 1.5f, h - 1.5f);
    // Half the height of the inset rectangle gives fully round ends: 38 high makes 18.25.
    const float corner = (h - 1.5f) / 2.0f;
    const bool focused = hasKeyboardFocus (false);
    if (primary)
    {
        g.setColour (juce::Colour (down ? accent : over ? 0xffffffff : primaryText));
        g.fillRoundedRectangle (r, corner);
    }
    else if (down || over)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (down ? 0x24 : 0x12)));
        g.fillRoundedRectangle (r, corner);
    }
    // The filled primary button gets an outline only with focus; the other one has no fill at rest
    // and needs its outline to be seen as a button.
    if (!primary || focused)
    {
        g.setColour (juce::Colour (focused ? accent : dismissOutline));
        g.drawRoundedRectangle (r, corner, 1.25f);
    }
    g.setColour (juce::Colour (primary ? confirmText : secondaryText));
    g.setFont (fontFor (*this, primary, 17.0f));
    g.drawText (getButtonText(), getLocalBounds().toFloat(), juce::Justification::centred, true);
}

// noQuestion is read by the initialisers of both footer buttons. Members are initialised in the
// order of their declaration, so it must be declared ahead of them.
PatchChoiceDialog::PatchChoiceDialog (const PatchChoiceText& text)
    : noQuestion (text.question == nullptr)
    , first (text.firstLabel, text.firstDescription, text.firstIcon)
    , second (text.secondLabel, text.secondDescription, text.secondIcon)
    , dismissButton (noQuestion ? "Later" : "Cancel", false)
    , confirmButton (noQuestion ? "Continue" : "Apply", true)
{
    setName (text.settingName);
    setComponentID (text.componentId);
    setTitle (text.title);
    setWantsKeyboardFocus (true);
    // Keeps Tab moving among the controls of the dialog instead of out into the window behind.
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    setAlwaysOnTop (true);
    addAndMakeVisible (card);

    // Option rows are 100 apart, so a third one raises 472 to 572. The footer is placed from the
    // bottom edge and follows the height. A text with a third option needs a question as well,
    // since the height of 382 has no row for it.
    const int cardHeight = noQuestion ? 382 : text.thirdLabel != nullptr ? 572 : 472;
    card.setSize (cardWidth, cardHeight);

    struct LabelSpec
    {
        juce::Label& label;
        juce::String text;
        juce::uint32 colour;
        juce::Rectangle<int> bounds;
    };
    const LabelSpec labels[] = {
        {titleLabel, text.title, primaryText, {70, 22, 430, 31}},
        {messageLabel, text.message, secondaryText, {70, 54, 430, 28}},
        {questionLabel, noQuestion ? "" : text.question, primaryText, {20, 91, 480, 26}},
        {footnoteLabel,
         noQuestion ? "Change any time in Settings under Patch Labels." : "Esc to cancel",
         secondaryText,
         {20, cardHeight - 59, noQuestion ? 270 : 220, 38}},
    };
    for (const auto& spec : labels)
    {
        spec.label.setText (spec.text, juce::dontSendNotification);
        spec.label.setColour (juce::Label::textColourId, juce::Colour (spec.colour));
        spec.label.setBorderSize ({});
        spec.label.setBounds (spec.bounds);
        // Compared by address, as the spec holds a reference to the label itself. Without a
        // question the label is given its text and bounds but never joins the card, so it does not
        // show.
        if (&spec.label != &questionLabel || !noQuestion)
            card.addAndMakeVisible (spec.label);
    }

    // third stays null for a two-option text, and the rest of the class reads that null as "two
    // options".
    if (text.thirdLabel != nullptr)
        third = std::make_unique<Option> (text.thirdLabel, text.thirdDescription, text.thirdIcon);
    // Something has to be on before the dialog is shown: Return pressed at once then confirms
    // option 1.
    first.setToggleState (true, juce::dontSendNotification);
    first.setBounds (20, noQuestion ? 100 : 132, 480, 86);
    second.setBounds (20, noQuestion ? 200 : 232, 480, 86);
    card.addAndMakeVisible (first);
    card.addAndMakeVisible (second);
    if (third != nullptr)
    {
        third->setBounds (20, 332, 480, 86);
        card.addAndMakeVisible (*third);
    }
    // The row comes after the last option; without a question it is placed but left off the card.
    remember.setBounds (20, third != nullptr ? 432 : 332, 480, 36);
    if (!noQuestion)
        card.addAndMakeVisible (remember);

    // Both layouts end at 500, in line with the options, with 8 between the buttons: 314 + 93 + 8
    // = 415 and 415 + 85 = 500. "Continue" needs the wider 101, which pushes the pair to the left.
    dismissButton.setBounds (noQuestion ? 298 : 314, cardHeight - 59, 93, 38);
    confirmButton.setBounds (noQuestion ? 399 : 415, cardHeight - 59, noQuestion ? 101 : 85, 38);
    // 0 is kept for dismissal. The options count from 1, so the caller can tell a cancelled dialog
    // from any choice.
    dismissButton.onClick = [this] { exitModalState (0); };
    confirmButton.onClick = [this] { exitModalState (selectedOption()); };
    card.addAndMakeVisible (dismissButton);
    card.addAndMakeVisible (confirmButton);
    applyFonts();
}

PatchChoiceDialog::~PatchChoiceDialog() = default;

// The labels keep the fonts set here, taken from the look-and-feel in force at the call, while the
// painted buttons fetch theirs at every paint. After a change of look-and-feel this has to run
// again.
void PatchChoiceDialog::applyFonts()
{
    titleLabel.setFont (fontFor (*this, true, 22.0f));
    messageLabel.setFont (fontFor (*this, false, 15.0f));
    questionLabel.setFont (fontFor (*this, false, 17.0f));
    footnoteLabel.setFont (fontFor (*this, false, 14.0f));
}

// Option 2 is found by elimination: not the first, and either no third exists or it is off. The
// result is therefore 1 to 3 and never the 0 of a dismissal.
int PatchChoiceDialog::selectedOption() const
{
    if (first.getToggleState())
        return 1;
    if (third == nullptr)
        return 2;
    return third->getToggleState() ? 3 : 2;
}

// Any number but 1 and 2 yields the third option, which is null on a two-option card, so callers
// must stay within the option count.
PatchChoiceDialog::Option* PatchChoiceDialog::optionNumber (int number)
{
    return number == 1 ? &first : number == 2 ? &second : third.get();
}

// The card's rectangle as seen on the dialog, after scaling and centring.
juce::Rectangle<float> PatchChoiceDialog::cardArea() const
{
    return card.getLocalBounds().toFloat().transformedBy (card.getTransform());
}

void PatchChoiceDialog::resized()
{
    const float width = (float)getWidth();
    const float height = (float)getHeight();
    const float cw = (float)card.getWidth();
    const float ch = (float)card.getHeight();
    // Fits the card with 12 to spare on each side and never enlarges it. For a 400 x 300 window
    // and a 520 x 472 card the ratios are 0.72 and 0.58; the smaller wins, and the card becomes
    // about 304 x 276, placed at (48, 12).
    float scale = std::min ({(width - 24.0f) / cw, (height - 24.0f) / ch, 1.0f});
    // A window of 24 or less in either direction would give a zero or negative scale, hence a
    // transform that cannot be inverted or that mirrors the card.
    if (scale < 0.01f)
        scale = 0.01f;
    card.setTransform (
        juce::AffineTransform::scale (scale).translated ((width - cw * scale) / 2.0f, (height - ch * scale) / 2.0f));
    // The card's background belongs to the dialog's own painting, so moving the card alone would
    // not redraw it.
    repaint();
}

void PatchChoiceDialog::parentSizeChanged()
{
    // Covers the parent at every size; a changed size leads on to resized(), which refits the
    // card.
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());
}

bool PatchChoiceDialog::keyPressed (const juce::KeyPress& key)
{
    // Mouse buttons are ignored here, so an arrow key still works while one is held down.
    const bool noModifiers = key.getModifiers().withoutMouseButtons() == juce::ModifierKeys();
    if (noModifiers && (key.isKeyCode (juce::KeyPress::upKey) || key.isKeyCode (juce::KeyPress::downKey)))
    {
        const int step = key.isKeyCode (juce::KeyPress::upKey) ? -1 : 1;
        // The clamp stops at the ends instead of wrapping: Up on option 1 gives 0 and stays at 1,
        // Down on the last option stays there. It also keeps optionNumber from returning null.
        auto* option = optionNumber (std::clamp (selectedOption() + step, 1, optionCount()));
        option->setToggleState (true, juce::sendNotification);
        // Focus follows the selection so that the focus outline moves along with it; JUCE wants a
        // component to be showing before it is given focus.
        if (option->isShowing())
            option->grabKeyboardFocus();
        return true;
    }
    // The footer buttons answer Escape and Return wherever the focus is inside the card.
    if (key == juce::KeyPress (juce::KeyPress::escapeKey))
    {
        // A triggered click is delivered asynchronously and goes through onClick, so the key takes
        // the same way out as the mouse, and the modal state ends after this handler has returned.
        dismissButton.triggerClick();
        return true;
    }
    if (key == juce::KeyPress (juce::KeyPress::returnKey))
    {
        confirmButton.triggerClick();
        return true;
    }
    return false;
}

void PatchChoiceDialog::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (overlayDim));
    // The dim above fills the whole dialog and so comes first. From here on the coordinates are
    // the card's, which keeps the background aligned with the child controls at any scale.
    g.addTransform (card.getTransform());
    const float cw = (float)card.getWidth();
    const float ch = (float)card.getHeight();
    const juce::Rectangle<float> r (0.5f, 0.5f, cw - 1.0f, ch - 1.0f);
    g.setColour (juce::Colour (cardFill));
    g.fillRoundedRectangle (r, 19.0f);
    g.setColour (juce::Colour (cardOutline));
    g.drawRoundedRectangle (r, 19.0f, 1.0f);
    g.setColour (juce::Colour (iconTile));
    g.fillRoundedRectangle (20.0f, 28.0f, 40.0f, 40.0f, 10.0f);
    g.setColour (juce::Colour (accent));
    // Scales the 24-unit glyph to 22 and centres it in the 40-unit tile: 20 + 9 = 29 across and 28
    // + 9 = 37 down.
    g.strokePath (headerGlyph(),
                  juce::PathStrokeType (1.65f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                  juce::AffineTransform::scale (22.0f / 24.0f).translated (29.0f, 37.0f));
    g.setColour (juce::Colour (footerDivider));
    // Measured from the bottom like the footer buttons, whose tops are at ch - 59, so the line
    // stays 24 above them for every card height.
    g.fillRect (juce::Rectangle<float> (20.0f, ch - 83.0f, 480.0f, 1.0f));
}
} // namespace tessivane::ui
