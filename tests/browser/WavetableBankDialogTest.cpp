// The bank dialog an import asks through: which bank is offered first, the new-bank row, the
// refusals it reports, and how its pending request ends.

#include "support/WavetableBrowserProbe.h"
#include "wavetables/ui/WavetableBrowserFixture.h"

namespace tessivane::test::wavetable_bank_dialog
{
namespace
{
using Dialog = ui::WavetableBrowser::BankDialog;

// Opens the browser on a library that holds three user banks and collects the folders the dialog
// hands back. An empty list means that no request was carried out.
class WavetableBankDialogTest : public WavetableBrowserTest
{
protected:
    void SetUp() override
    {
        // The folders must exist before the browser opens, so that its banks include them.
        for (const auto* bank : {"Bass", "Keys", "Pads"})
            root.getChildFile (bank).createDirectory();
        open (root);
    }

    // Starts an import request and returns the open dialog. It throws if there is none, because a
    // fatal assertion cannot be used in a function that returns a value; GoogleTest reports the
    // exception as a failure.
    Dialog& ask()
    {
        browser->showBankDialog ("Lead.wav", [this] (const juce::File& folder) { chosen.push_back (folder); });
        auto* dialog = browser->bankDialogIfOpen();
        if (dialog == nullptr)
            throw std::runtime_error ("the dialog did not open");
        return *dialog;
    }

    // The controls are found by component id on every call, so no reference is kept from one
    // request to the next.
    juce::ComboBox& destination() { return childWithId<juce::ComboBox> (*browser, "wavetableDestinationBank"); }
    juce::TextEditor& nameField() { return childWithId<juce::TextEditor> (*browser, "wavetableNewBankName"); }
    juce::Button& confirmButton() { return childWithId<juce::Button> (*browser, "wavetableBankConfirm"); }

    std::vector<juce::File> chosen;
};

TEST_F (WavetableBankDialogTest, OffersImportedAndTheUserBanksPreselectingTheShownOne)
{
    auto& dialog = ask();
    EXPECT_EQ (dialog.getBounds(), browser->getLocalBounds());
    EXPECT_EQ (destination().getNumItems(), 5); // New Bank..., Imported, Bass, Keys, Pads
    EXPECT_EQ (destination().getItemText (0), "New Bank...");
    // Item 0 is the new-bank row, so bank ids begin at item 1. They follow the list order:
    // Imported has firstBankId and Keys, two places on, has firstBankId + 2.
    EXPECT_EQ (destination().getItemId (1), Dialog::firstBankId);
    EXPECT_EQ (destination().getSelectedId(), Dialog::firstBankId) << "All shows: Imported is offered";
    EXPECT_EQ (confirmButton().getButtonText(), "Import");
    EXPECT_FALSE (nameField().isVisible());
    EXPECT_EQ (dialog.panelArea().getHeight(), 167);

    // Bank 7 (Pads) shown in the browser preselects its id, 9.
    bankList().selectRow (7);
    ASSERT_EQ (probe (*browser).selectedBankIndex(), 7);
    ask();
    EXPECT_EQ (destination().getSelectedId(), 9);
    // The reference from the first ask() still works, as the second request uses the same dialog
    // object. After confirming, bankDialogIfOpen() returns null although the object lives on,
    // which allows the second confirm below.
    dialog.confirm();
    EXPECT_EQ (chosen, std::vector<juce::File>{root.getChildFile ("Pads")});
    EXPECT_EQ (browser->bankDialogIfOpen(), nullptr);

    dialog.confirm();
    EXPECT_EQ (chosen.size(), 1u) << "a confirmed request runs once";
}

TEST_F (WavetableBankDialogTest, ANewBankNeedsANameAndGrowsThePanel)
{
    auto& dialog = ask();
    // The synchronous notification makes the dialog show the name field and lay itself out before
    // the next line looks at it.
    destination().setSelectedId (Dialog::newBankId, juce::sendNotificationSync);
    EXPECT_TRUE (nameField().isVisible());
    // The name row adds 37 pixels to the 167 of the plain dialog.
    EXPECT_EQ (dialog.panelArea().getHeight(), 204);
    EXPECT_FALSE (confirmButton().isEnabled());

    setTextAndNotify (nameField(), "   ");
    EXPECT_FALSE (confirmButton().isEnabled());
    // Return in the field must not get round the disabled button: a name made of spaces counts as
    // empty, so nothing is chosen and the dialog stays.
    nameField().onReturnKey();
    EXPECT_TRUE (chosen.empty());
    EXPECT_TRUE (dialog.isVisible());

    // Two names that are not empty and so enable the button, yet are refused on confirming: ".."
    // is not a usable folder name, and "keys" clashes with the bank "Keys" because case is
    // ignored. The request survives each refusal.
    for (const auto& [typed, message] : {std::pair<const char*, const char*>{"..", "Enter a valid bank name."},
                                         {"keys", "A bank with this name already exists."}})
    {
        warnings.clear();
        setTextAndNotify (nameField(), typed);
        EXPECT_TRUE (confirmButton().isEnabled());
        dialog.confirm();
        ASSERT_EQ (warnings.size(), 1u) << typed;
        EXPECT_EQ (warnings[0].title, "Wavetable Bank");
        EXPECT_EQ (warnings[0].message, message);
        EXPECT_TRUE (dialog.isVisible());
        EXPECT_TRUE (dialog.hasPendingRequest());
    }

    // The spaces around the name are trimmed, so the folder is "Drones". It exists on disk once
    // the request has run.
    setTextAndNotify (nameField(), " Drones ");
    EXPECT_TRUE (dialog.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (chosen, std::vector<juce::File>{root.getChildFile ("Drones")});
    EXPECT_TRUE (root.getChildFile ("Drones").isDirectory());
}

TEST_F (WavetableBankDialogTest, AVanishedBankIsReportedAndTheRequestWaits)
{
    auto& dialog = ask();
    destination().setSelectedId (Dialog::firstBankId + 2, juce::sendNotificationSync); // Keys
    // Removed after the dialog has listed it, so the item is still selectable and only confirming
    // can discover the loss.
    root.getChildFile ("Keys").deleteRecursively();
    dialog.confirm();
    ASSERT_EQ (warnings.size(), 1u);
    EXPECT_EQ (warnings[0].message, "This bank is no longer available.");
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_TRUE (chosen.empty());

    // Imported is the library folder itself and is never checked.
    destination().setSelectedId (Dialog::firstBankId, juce::sendNotificationSync);
    dialog.confirm();
    EXPECT_EQ (chosen, std::vector<juce::File>{root});
}

TEST_F (WavetableBankDialogTest, CancelEscapeAndClosingTheBrowserDropTheRequest)
{
    // Four ways to give up: the cancel call, Escape on the dialog, Escape while in the name field,
    // and closing the whole browser.
    const std::function<void (Dialog&)> endings[] = {
        [] (Dialog& dialog) { dialog.cancel(); },
        [] (Dialog& dialog) { EXPECT_TRUE (dialog.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))); },
        [this] (Dialog&) { nameField().onEscapeKey(); },
        [this] (Dialog&) { browser->dismiss(); },
    };
    for (const auto& end : endings)
    {
        // An earlier ending may have hidden the browser, so it is shown again before each request.
        browser->setVisible (true);
        auto& dialog = ask();
        end (dialog);
        EXPECT_FALSE (dialog.isVisible());
        EXPECT_FALSE (dialog.hasPendingRequest());
        // With the request dropped, a late confirm must do nothing; chosen is still empty after
        // all four rounds.
        dialog.confirm();
    }
    EXPECT_TRUE (chosen.empty());

    auto& dialog = ask();
    // Return and Escape count only without modifiers. Otherwise the key is left unhandled and the
    // dialog stays open.
    EXPECT_FALSE (dialog.keyPressed (juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (
        dialog.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::commandModifier, 0)));
    EXPECT_TRUE (dialog.isVisible());

    // A second request replaces the first, which never runs.
    int first = 0;
    browser->showBankDialog ("One.wav", [&first] (const juce::File&) { ++first; });
    ask();
    dialog.confirm();
    EXPECT_EQ (first, 0);
    EXPECT_EQ (chosen.size(), 1u);
}

TEST_F (WavetableBankDialogTest, ShrinksWithASmallBrowser)
{
    parent.setSize (300, 150);
    auto& dialog = ask();
    destination().setSelectedId (Dialog::newBankId, juce::sendNotificationSync);
    // The panel keeps a 12 pixel margin and shrinks to the rest: 300 - 24 = 276 wide and 150 - 24
    // = 126 high, well below the 204 it would like with the name row.
    EXPECT_EQ (dialog.panelArea(), juce::Rectangle<int> (12, 12, 276, 126));
    EXPECT_GE (nameField().getHeight(), 0);
    EXPECT_TRUE (browser->getLocalBounds().contains (confirmButton().getBoundsInParent()));
}
} // namespace
} // namespace tessivane::test::wavetable_bank_dialog
