/*
 * Builds a modal prompt around one text field, and routes each way of closing it through finish.
 * The constructor wires the field and buttons, showModalOver starts the modal state, and finish
 * ends it with the result that reaches the callback. Each text change runs the validator again,
 * and the enabled state of Save is where its verdict is kept. layoutContent places everything in
 * proportion to the card's height.
 */
#include "ui/velmor/TextEntryDialog.h"

#include "ui/velmor/Palette.h"
#include "ui/velmor/Typefaces.h"

namespace tessivane::ui
{
namespace
{
constexpr int promptWidth = 348;
constexpr int promptHeight = 128;
} // namespace

TextEntryDialog::TextEntryDialog (const juce::String& idPrefix, const juce::String& title, const juce::String& message,
                                  const juce::String& initialText, int maximumLength, Validator textValidator)
    : DraggableDialog (idPrefix + "Prompt", title, promptWidth, promptHeight, {.scalesWithHeight = true})
    , validator (std::move (textValidator))
{
    // A click on the dialog's background leaves the keyboard focus in the field.
    setMouseClickGrabsKeyboardFocus (false);
    editor.setComponentID (idPrefix);
    editor.setTitle (message);
    editor.placeholderText = message;
    editor.placeholderColour = colours::lightFieldText.withAlpha ((juce::uint8)0x8c);
    // The editor owns the filter and deletes it, as the true says. The empty character set allows
    // any character.
    editor.setInputFilter (new juce::TextEditor::LengthAndCharacterRestriction (maximumLength, {}), true);
    editor.setFont (juce::Font (velmor::regularTypeface()).withHeight (15.0f));
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::textColourId, colours::lightFieldText);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xffd8ded8));
    editor.setColour (juce::TextEditor::highlightedTextColourId, colours::lightFieldText);
    // Comes after the font and text colour, which apply to text inserted later. The false sends no
    // change notice, so validate is called by hand below.
    editor.setText (initialText, false);

    saveButton.setComponentID (idPrefix + "Save");
    saveButton.onClick = [this] { finish (1); };
    cancelButton.setComponentID (idPrefix + "Cancel");
    cancelButton.onClick = [this] { finish (0); };
    // Covers Escape while the focus is outside the field; onEscapeKey handles it inside.
    cancelButton.addShortcut (juce::KeyPress (juce::KeyPress::escapeKey));

    // A null validator accepts any text.
    const auto validate = [this] { saveButton.setEnabled (validator == nullptr || validator (editor.getText())); };
    validate();
    editor.onTextChange = validate;
    editor.onReturnKey = [this]
    {
        // Return does not pass through the button, so the validator's verdict has to be checked
        // here.
        if (saveButton.isEnabled())
            finish (1);
    };
    editor.onEscapeKey = [this] { finish (0); };

    addAndMakeVisible (saveButton);
    addAndMakeVisible (cancelButton);
    addAndMakeVisible (editor);
}

TextEntryDialog::~TextEntryDialog() = default;

void TextEntryDialog::finish (int result)
{
    // Once the modal state has ended, a further click or key does not report a second result.
    if (isCurrentlyModal (false))
        exitModalState (result);
}

void TextEntryDialog::showModalOver (juce::Component& parent, std::function<void (int)> onResult)
{
    parent.addAndMakeVisible (this);
    setBounds (parent.getLocalBounds());
    // The final false leaves deletion to the owner; with true, an owner that deletes the dialog in
    // onResult would clash with the framework's own deletion.
    enterModalState (parent.isShowing(), juce::ModalCallbackFunction::create (std::move (onResult)), false);
    if (isShowing())
    {
        // The focus can be taken only once the dialog is on screen. Selecting the text lets typing
        // replace it.
        editor.grabKeyboardFocus();
        editor.selectAll();
    }
}

void TextEntryDialog::layoutContent (juce::Rectangle<int> content)
{
    const auto card = getCardBounds();
    const float s = (float)card.getHeight() / (float)promptHeight;
    // The font is reapplied only when the scale changes. fontScale starts at 1 to match the
    // 15-pixel font set in the constructor.
    if (!content.isEmpty() && s != fontScale)
    {
        fontScale = s;
        editor.applyFontToAllText (editor.getFont().withHeight (15.0f * s));
    }
    const int h = juce::jmax (juce::roundToInt (28.0f * s), 0);
    editor.setBounds (content.getX(), card.getY() + juce::roundToInt (47.0f * s), content.getWidth(), h);

    const int y = card.getY() + juce::roundToInt (87.0f * s);
    // Save is placed first at the right edge and Cancel gets what is left. A content width of 320
    // gives two 86-pixel buttons with a gap of 8; a width of 40 gives a gap of 5 and two buttons
    // of 17.
    const int gap = juce::jmin (content.getWidth() / 8, 8);
    const int buttonWidth = juce::jmin ((content.getWidth() - gap) / 2, 86);
    const int saveWidth = juce::jmin (content.getWidth(), buttonWidth);
    saveButton.setBounds (content.getRight() - saveWidth, y, saveWidth, h);
    const int left = content.getWidth() - saveWidth;
    const int g = juce::jmin (left, gap);
    const int cancelWidth = juce::jmin (left - g, buttonWidth);
    cancelButton.setBounds (content.getRight() - saveWidth - g - cancelWidth, y, cancelWidth, h);
}
} // namespace tessivane::ui
