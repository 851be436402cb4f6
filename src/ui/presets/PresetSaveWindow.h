#pragma once

#include "settings/ProductFolders.h"
#include "ui/velmor/PresetBrowserCloseButton.h"
#include "ui/velmor/PresetBrowserMetadataEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace velmor
{
// The form that saves the current patch as a preset: it covers the whole editor, darkens it and shows a
// centred panel with the name, bank, category, rating, tags and author. It picks the target file from the
// presets folder, the bank and the category, checks the input, asks before it overwrites, and hands one
// record to the saver its opener gives; it writes no file itself and creates only the target folder.
class PresetSaveWindow : public juce::Component, private juce::ComboBox::Listener
{
public:
    struct SaveDetails
    {
        juce::File file;   // the preset file to write (".ovp")
        juce::File folder; // the bank folder, or its category folder
        juce::String name;
        juce::String bank;
        juce::String category; // empty for "No Category"
        int rating = 0;
        juce::String tags;
        juce::String author;
    };
    using Saver = std::function<juce::Result (const SaveDetails&)>;

    // Five dots; a click on the dot that shows the rating clears it, a drag sets what it passes. The
    // form reads the rating when it saves.
    class RatingSelector : public juce::Component
    {
    public:
        int rating = 0;
        juce::Colour filledColour{0xff202020};
        juce::Colour emptyColour{0xff74746f};

        // The rating a press at x picks.
        static int ratingAt (int x) noexcept;
        void setRating (int newRating);

        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;
    };

    // A white rounded box with an outline that follows focus and a chevron.
    class RoundedComboBox : public juce::ComboBox
    {
    public:
        RoundedComboBox();
        juce::Colour textColour{0xff202020};
        juce::Colour arrowColour{0xff74746f};

        void paint (juce::Graphics&) override;
        void paintOverChildren (juce::Graphics&) override;
    };

    PresetSaveWindow();
    ~PresetSaveWindow() override;

    // Resets the form from the current preset (possibly none) and shows it.
    void open (const juce::File& presetsFolder, const juce::StringArray& excludedBankNames,
               const juce::File& currentPresetFile, Saver saver);
    // Fades the window out and hides it.
    void close();
    // The "Save" button: checks the input, creates the folder, asks before an overwrite, then saves.
    void save();
    void performSave (const SaveDetails& details);
    void showError (const juce::String& message);

    juce::String getBankName() const;
    juce::String getCategoryName() const;
    void fillCategories (const juce::String& bankName, const juce::String& categoryName);
    void updateSaveButton();

    // The panel's place for a window of the given size with n of the "new" rows showing.
    static juce::Rectangle<int> panelBoundsFor (int width, int height, int newRows);
    juce::Rectangle<int> getPanelBounds() const noexcept { return panelBounds; }
    bool showsNewBankRow() const;
    bool showsNewCategoryRow() const;

    // Warning boxes and the overwrite question go through these, so tests answer them; by default the
    // framework's boxes over the window.
    std::function<void (const juce::String& title, const juce::String& message)> showWarningBox;
    std::function<void (const juce::String& title, const juce::String& message, std::function<void()> onOk)>
        askOkCancel;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

    // Children, in the order of construction.
    juce::Label titleLabel, statusLabel;
    std::array<juce::Label, 6> fieldLabels; // NAME, BANK, CATEGORY, RATING, TAGS, AUTHOR
    PresetBrowserMetadataEditor nameField, newBankField, newCategoryField, tagsField, authorField;
    RoundedComboBox bankBox, categoryBox;
    RatingSelector ratingSelector;
    PresetBrowserCloseButton closeButton;
    juce::TextButton cancelButton{"Cancel"}, saveButton{"Save"};

    static constexpr juce::uint32 panelFill = 0xfaf5f5f2, panelOutline = 0x73969696, headerDivider = 0xffc8ccc8,
                                  textColour = 0xff202020, titleColour = 0xff4a4a46, secondaryTextColour = 0xff74746f,
                                  selectionColour = 0xffd8ded8;

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void fillBanks (const juce::String& defaultBank);
    void placePanel();
    juce::File bankFolder (const juce::String& bankName) const;

    juce::File rootFolder, factoryFolder, currentPresetFile;
    juce::StringArray excludedBankNames;
    int initialRating = 0;
    juce::String initialTags, initialAuthor;
    Saver saver;
    juce::Rectangle<int> panelBounds;
    juce::Point<int> preferredPanelSize{320, 320};
    int newBankItemId = 0;
    int newCategoryItemId = 0;

    juce::ComponentAnimator animator;
    ProductFolders productFolders;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSaveWindow)
};
} // namespace velmor
