// The overlay that picks the bank an imported wavetable goes to.

#include "base/FileNames.h"
#include "ui/wavetables/WavetableBrowserLook.h"
#include "ui/wavetables/WavetableBrowserParts.h"

namespace tessivane::ui
{
namespace colours = wavetableBrowserColours;

namespace
{
constexpr const char* bankGoneMessage = "This bank is no longer available.";
}

WavetableBrowser::BankDialog::BankDialog (WavetableBrowser& owner)
    : browser (owner)
{
    setComponentID ("wavetableBankDialog");
    // Keeps Tab cycling among the dialog's own controls.
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    setWantsKeyboardFocus (false);

    destinationBox.setComponentID ("wavetableDestinationBank");
    destinationBox.setTitle ("Destination bank");
    destinationBox.setColour (juce::ComboBox::textColourId, colours::text);

    nameField.setComponentID ("wavetableNewBankName");
    configureBankNameEditor (nameField, 15.0f);
    nameField.placeholderText = "Bank name";
    nameField.placeholderColour = colours::secondaryText;
    nameField.setTextToShowWhenEmpty ({}, juce::Colours::transparentBlack);

    confirmButton.setComponentID ("wavetableBankConfirm");
    confirmButton.setColour (juce::TextButton::buttonColourId, wavetableBrowserAccent().withAlpha ((juce::uint8)0xff));
    confirmButton.setColour (juce::TextButton::textColourOffId, colours::textOnAccent);
    cancelButton.setComponentID ("wavetableBankCancel");
    cancelButton.setColour (juce::TextButton::buttonColourId, colours::buttonFace);
    cancelButton.setColour (juce::TextButton::textColourOffId, colours::text);

    destinationBox.onChange = [this]
    {
        // Runs first because it shows or hides the name field; the focus test below depends on the
        // result.
        updateConfirmButton();
        if (nameField.isShowing())
            nameField.grabKeyboardFocus();
    };
    nameField.onTextChange = [this] { updateConfirmButton(); };
    nameField.onReturnKey = [this] { confirm(); };
    nameField.onEscapeKey = [this] { cancel(); };
    confirmButton.onClick = [this] { confirm(); };
    cancelButton.onClick = [this] { cancel(); };

    addAndMakeVisible (destinationBox);
    addAndMakeVisible (nameField);
    addAndMakeVisible (confirmButton);
    addAndMakeVisible (cancelButton);
}

WavetableBrowser::BankDialog::~BankDialog()
{
    // The box may hold a look that belongs to a component outside the browser, so the link is
    // dropped before the box goes away.
    destinationBox.setLookAndFeel (nullptr);
}

void WavetableBrowser::showBankDialog (const juce::String& label, std::function<void (const juce::File&)> request)
{
    // Ends an inline bank-name edit first, keeping its text, so that a bank named there can appear
    // in the list.
    finishBankNameEdit (true);
    if (bankDialog == nullptr)
    {
        // Created on first use and then kept. It is added hidden, since open() fills it before
        // showing it.
        bankDialog = std::make_unique<BankDialog> (*this);
        addChildComponent (*bankDialog);
    }
    bankDialog->open (label, std::move (request));
}

void WavetableBrowser::BankDialog::open (const juce::String& label, std::function<void (const juce::File&)> request)
{
    // The library is read again first, because the bank names and the selected bank used below
    // come from it.
    browser.refreshLibrary();
    browser.rebuildWavetableList();
    // Held until finishRequest() or cancel(). Opening the dialog again replaces a pending request
    // without calling it.
    onBankChosen = std::move (request);
    fileLabel = label;
    if (confirmButton.getButtonText() != "Import")
        confirmButton.setButtonText ("Import");

    auto* browserParent = browser.getParentComponent();
    // Takes the look of the browser's parent instead of the one the browser sets on itself.
    // Without a parent the box falls back to the inherited look.
    destinationBox.setLookAndFeel (browserParent != nullptr ? &browserParent->getLookAndFeel() : nullptr);

    const auto& names = browser.library.bankNames;
    // Silent, as is the selection below, so onChange does not run while the list is half filled.
    destinationBox.clear (juce::dontSendNotification);
    destinationBox.addItem ("New Bank...", newBankId);
    destinationBox.addSeparator();
    // An item id is the bank index plus 2, so bank 3 gets id 5; confirm() subtracts the same 2.
    for (int bank = WavetableLibrary::importedBank; bank < names.size(); ++bank)
        destinationBox.addItem (names[bank], bank + 2);
    const auto selected = browser.library.selectedBank;
    // A selected bank below the first user bank maps to the first bank entry.
    destinationBox.setSelectedId (selected < WavetableLibrary::firstUserBank ? firstBankId : selected + 2,
                                  juce::dontSendNotification);
    nameField.setText ({}, false);

    setBounds (browser.getLocalBounds());
    setVisible (true);
    toFront (false);
    // The text and selection were set silently, so the field's visibility and the button's state
    // are brought up to date here, before the focus is placed.
    updateConfirmButton();
    if (isShowing())
    {
        if (nameField.isVisible())
            nameField.grabKeyboardFocus();
        else
            destinationBox.grabKeyboardFocus();
    }
}

void WavetableBrowser::BankDialog::updateConfirmButton()
{
    const auto newBank = destinationBox.getSelectedId() == newBankId;
    nameField.setVisible (newBank);
    // A new bank needs a name that is not just spaces; an existing bank needs nothing more.
    confirmButton.setEnabled (!newBank || nameField.getText().trim().isNotEmpty());
    // Called directly because the panel's height depends on the selection while the component's
    // size stays the same.
    resized();
    repaint();
}

void WavetableBrowser::BankDialog::warn (const juce::String& message)
{
    if (browser.showWarningBox)
        browser.showWarningBox (*this, "Wavetable Bank", message, {});
}

void WavetableBrowser::BankDialog::confirm()
{
    // Return reaches this method without going through the button, so its enabled state is checked
    // here too.
    if (onBankChosen == nullptr || !confirmButton.isEnabled())
        return;

    const auto id = destinationBox.getSelectedId();
    const auto& library = browser.library;
    if (id == newBankId)
    {
        juce::File folder;
        const auto result = browser.library.createBank (nameField.getText(), folder);
        if (result.failed())
        {
            // The dialog stays open with its request pending, so the user can try another name.
            warn (result.getErrorMessage());
            return;
        }
        finishRequest (folder);
        return;
    }

    const auto bank = id - 2;
    // With nothing selected the id is 0 and the bank would be -2; such ids are ignored.
    if (id < firstBankId || !juce::isPositiveAndBelow (bank, library.bankNames.size()))
        return;
    // The imported bank is the library folder itself, and the other banks are folders inside it. A
    // name that cannot be placed there gives an empty file, which fails the directory test below.
    const auto destination =
        bank == WavetableLibrary::importedBank
            ? library.libraryFolder
            : tessivane::placeInFolder (library.libraryFolder, library.bankNames[bank]).value_or (juce::File());
    if (library.libraryFolder == juce::File() || (bank != WavetableLibrary::importedBank && !destination.isDirectory()))
    {
        warn (bankGoneMessage);
        return;
    }
    finishRequest (destination);
}

void WavetableBrowser::BankDialog::finishRequest (const juce::File& folder)
{
    // The request is taken out of the member and runs last, after the dialog is hidden. A handler
    // may therefore open the dialog again without its new request being cleared.
    auto request = std::move (onBankChosen);
    onBankChosen = nullptr;
    setVisible (false);
    if (browser.isShowing())
        browser.bankList.grabKeyboardFocus();
    request (folder);
}

void WavetableBrowser::BankDialog::cancel()
{
    // The request is dropped without a call, so the requester hears nothing about a cancel.
    onBankChosen = nullptr;
    setVisible (false);
    if (browser.isShowing())
        browser.bankList.grabKeyboardFocus();
}

bool WavetableBrowser::BankDialog::keyPressed (const juce::KeyPress& key)
{
    // Return or Escape with a modifier held is left for other handlers.
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;
    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        // The key counts as handled even when confirm() does nothing because the name is blank.
        confirm();
        return true;
    }
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        cancel();
        return true;
    }
    return false;
}

void WavetableBrowser::BankDialog::resized()
{
    const auto area = getLocalBounds().reduced (12);
    // The taller panel makes room for the name field. At 204, the inner height is 172; the rows
    // above take 82 and the buttons 30, leaving 60 for an 8 px gap and the 28 px field.
    const auto height = destinationBox.getSelectedId() == newBankId ? 204 : 167;
    const auto width = std::min (396, area.getWidth());
    // In a small browser the panel shrinks to the space left, and the name field's height can fall
    // to 0.
    const auto panelHeight = std::min (height, area.getHeight());
    panelBounds = {area.getX() + (area.getWidth() - width) / 2, area.getY() + (area.getHeight() - panelHeight) / 2,
                   width, panelHeight};

    auto inner = panelBounds.reduced (16);
    titleBounds = inner.removeFromTop (24);
    messageBounds = inner.removeFromTop (22);
    inner.removeFromTop (7);
    auto bankRow = inner.removeFromTop (29);
    bankLabelBounds = bankRow.removeFromLeft (58);
    destinationBox.setBounds (bankRow);

    auto buttons = inner.removeFromBottom (30);
    confirmButton.setBounds (buttons.removeFromRight (116));
    buttons.removeFromRight (8);
    cancelButton.setBounds (buttons.removeFromRight (83));

    nameField.setBounds (inner.getX(), inner.getY() + 8, inner.getWidth(),
                         std::max (0, std::min (28, inner.getHeight() - 8)));
}

void WavetableBrowser::BankDialog::paint (juce::Graphics& g)
{
    // Dims the whole browser behind the panel, as open() gives the dialog the browser's full area.
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8)0xa8));
    g.setColour (juce::Colour (0xff1b2028));
    g.fillRoundedRectangle (panelBounds.toFloat(), 9.0f);
    g.setColour (colours::outline.brighter (0.28f));
    g.drawRoundedRectangle ({(float)panelBounds.getX() + 0.5f, (float)panelBounds.getY() + 0.5f,
                             (float)std::max (0, panelBounds.getWidth() - 1),
                             (float)std::max (0, panelBounds.getHeight() - 1)},
                            9.0f, 1.0f);

    g.setColour (colours::text);
    g.setFont (wavetableBrowserFont (true, 20.0f));
    g.drawFittedText ("Import Wavetable", titleBounds, juce::Justification::centredLeft, 1);
    g.setColour (colours::secondaryText);
    g.setFont (wavetableBrowserFont (false, 13.0f));
    g.drawText (fileLabel, messageBounds, juce::Justification::centredLeft, true);
    g.drawText ("BANK", bankLabelBounds, juce::Justification::centredLeft, true);
}
} // namespace tessivane::ui
