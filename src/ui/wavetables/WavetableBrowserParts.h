#pragma once

#include "ui/velmor/PresetBrowserCloseButton.h"
#include "ui/velmor/PresetBrowserIconButton.h"
#include "ui/velmor/PresetBrowserMetadataEditor.h"
#include "ui/wavetables/WavetableBrowser.h"

namespace tessivane::ui
{
// The bank list's model: bank names with their table counts.
class WavetableBrowser::BankModel : public juce::ListBoxModel
{
public:
    explicit BankModel (WavetableBrowser& owner)
        : browser (owner)
    {
    }

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    juce::String getNameForRow (int row) override;
    void selectedRowsChanged (int lastRowSelected) override;

private:
    WavetableBrowser& browser;
};

// The overlay that asks which bank an imported file goes to: an existing bank of the library, or a
// new one named in place. It covers the whole browser; the request runs once, after it has hidden.
class WavetableBrowser::BankDialog : public juce::Component
{
public:
    // Destination ids of the box: 1 a new bank, bank index + 2 for "Imported" and the user banks.
    static constexpr int newBankId = 1;
    static constexpr int firstBankId = WavetableLibrary::importedBank + 2;

    explicit BankDialog (WavetableBrowser& owner);
    ~BankDialog() override;

    void open (const juce::String& fileLabel, std::function<void (const juce::File&)> request);
    void updateConfirmButton();
    void confirm();
    void cancel();
    bool hasPendingRequest() const noexcept { return onBankChosen != nullptr; }
    const juce::Rectangle<int>& panelArea() const noexcept { return panelBounds; }

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

private:
    void finishRequest (const juce::File& folder);
    void warn (const juce::String& message);

    WavetableBrowser& browser;
    ImportModeBox destinationBox;
    velmor::PresetBrowserMetadataEditor nameField;
    juce::TextButton confirmButton;
    juce::TextButton cancelButton{"Cancel"};
    juce::Rectangle<int> panelBounds, titleBounds, messageBounds, bankLabelBounds;
    juce::String fileLabel;
    std::function<void (const juce::File&)> onBankChosen;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BankDialog)
};
} // namespace tessivane::ui
