/*
 * Shows the form for saving a preset and turns its fields into a checked SaveDetails. Opening it
 * stores the saver callback, fills the fields from the current preset and places the panel; later
 * choices in the bank and category boxes refill lists, add or remove a text row and lay the panel
 * out again. Saving validates the input, creates the folder if needed, asks before overwriting and
 * hands the details to the saver. The window closes itself after a successful save and stays open
 * with a message after a failed one.
 */
#include "ui/presets/PresetSaveWindow.h"

#include "base/FileNames.h"

#include "presetlibrary/PresetFiles.h"
#include "presetlibrary/PresetPlaces.h"
#include "presetlibrary/PresetSaveRules.h"
#include "ui/velmor/Dialogs.h"

namespace velmor
{
namespace
{
namespace presets = tessivane::presets;

// Item ids start at 1 because a JUCE combo box uses 0 for no selection. The two boxes number their
// items separately, so both may use 1 and 2. Listed entries count up from the last id of their
// box: the third bank has id 4, the third category id 5.
constexpr int newBankId = 1;
constexpr int userBankId = 2;
constexpr int noCategoryId = 1;
constexpr int newCategoryId = 2;
constexpr int firstCategoryId = 3;

void styleField (PresetBrowserMetadataEditor& field, const juce::String& placeholder)
{
    field.setFont (juce::Font (12.0f));
    field.setSelectAllWhenFocused (true);
    // Fill and outline are made transparent in the normal and the focused state, so the stock look
    // does not show in these fields.
    for (auto id : {juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                    juce::TextEditor::focusedOutlineColourId})
        field.setColour (id, juce::Colours::transparentBlack);
    for (auto id : {juce::TextEditor::textColourId, juce::TextEditor::highlightedTextColourId})
        field.setColour (id, juce::Colour (PresetSaveWindow::textColour));
    field.setColour (juce::TextEditor::highlightColourId, juce::Colour (PresetSaveWindow::selectionColour));
    field.placeholderText = placeholder;
    field.placeholderColour = juce::Colour (PresetSaveWindow::secondaryTextColour).withAlpha ((juce::uint8)0xbf);
    // The placeholder is kept in the field's own members, so JUCE's built-in text for an empty
    // editor is switched off to avoid having two.
    field.setTextToShowWhenEmpty ({}, juce::Colours::transparentBlack);
}

void styleLabel (juce::Label& label, const juce::String& text, juce::Font font, juce::uint32 colour)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (font);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setColour (juce::Label::textColourId, juce::Colour (colour));
    // Clicks pass through the label to the window behind it.
    label.setInterceptsMouseClicks (false, false);
}

// The name with the text after its last dot replaced by the preset extension.
juce::String presetFileName (const juce::String& name)
{
    return tessivane::nameBeforeExtension (name) + ".ovp";
}
} // namespace

// --- Rating selector ---------------------------------------------------------------------------------

int PresetSaveWindow::RatingSelector::ratingAt (int x) noexcept
{
    // Maps an x position to a rating, using zones around the dots that paint draws at 3, 13, 23,
    // 33 and 43. From the second dot on, a zone begins 2 px before its dot, so x = 20 gives 2 and
    // x = 21 gives 3. Anything left of the first dot gives 0.
    return x < 3 ? 0 : x < 11 ? 1 : x < 21 ? 2 : x < 31 ? 3 : x < 41 ? 4 : 5;
}

void PresetSaveWindow::RatingSelector::setRating (int newRating)
{
    // Ratings read from a file also come through here, so values outside 0 to 5 are brought into
    // range; an unchanged value causes no repaint.
    newRating = juce::jlimit (0, 5, newRating);
    if (newRating == rating)
        return;
    rating = newRating;
    repaint();
}

// A click on the rating already set clears it to 0, which makes the last chosen dot work as a
// toggle.
void PresetSaveWindow::RatingSelector::mouseDown (const juce::MouseEvent& event)
{
    const int pick = ratingAt (event.getPosition().x);
    setRating (pick == rating ? 0 : pick);
}

void PresetSaveWindow::RatingSelector::mouseDrag (const juce::MouseEvent& event)
{
    // Dragging sets the value without the toggle: drag events repeat over the same dot and would
    // otherwise switch it on and off.
    setRating (ratingAt (event.getPosition().x));
}

void PresetSaveWindow::RatingSelector::paint (juce::Graphics& g)
{
    const float top = (float)getHeight() * 0.5f - 2.5f;
    for (int dot = 1; dot <= 5; ++dot)
    {
        const juce::Rectangle<float> area (3.0f + 10.0f * (float)(dot - 1), top, 5.0f, 5.0f);
        // Dots count from 1 here, so a rating of 3 fills the dots at x = 3, 13 and 23.
        if (dot <= rating)
        {
            g.setColour (filledColour);
            g.fillEllipse (area);
        }
        else
        {
            g.setColour (emptyColour.withAlpha ((juce::uint8)0x73));
            g.drawEllipse (area, 1.0f);
        }
    }
}

// --- Rounded combo box -------------------------------------------------------------------------------

PresetSaveWindow::RoundedComboBox::RoundedComboBox()
    : juce::ComboBox (juce::String())
{
    // The stock background and outline are made transparent because the two paint methods below
    // draw a rounded box instead.
    setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::ComboBox::textColourId, textColour);
    setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::ComboBox::arrowColourId, arrowColour);
    setJustificationType (juce::Justification::centredLeft);
}

// Draws just the white body, which has to lie under the box's child label; outline and arrow
// follow in paintOverChildren.
void PresetSaveWindow::RoundedComboBox::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (0.5f, 0.5f, (float)std::max (getWidth() - 1, 0), (float)std::max (getHeight() - 1, 0),
                            5.0f);
}

void PresetSaveWindow::RoundedComboBox::paintOverChildren (juce::Graphics& g)
{
    // Passing true counts focus held by a child as well, so the darker outline also shows while
    // something inside the box has the focus.
    g.setColour (juce::Colour (hasKeyboardFocus (true) ? 0xff777d77 : 0xffa8aca8));
    // The half-pixel offset centres the 1 px stroke on whole pixels: in a box 100 px wide it runs
    // from 0.5 to 99.5 and fills the outermost pixel on each side.
    g.drawRoundedRectangle (0.5f, 0.5f, (float)std::max (getWidth() - 1, 0), (float)std::max (getHeight() - 1, 0), 5.0f,
                            1.0f);
    const float w = (float)getWidth(), h = (float)getHeight();
    juce::Path chevron;
    chevron.startNewSubPath (w - 17.0f, h * 0.5f - 2.0f);
    chevron.lineTo (w - 12.0f, h * 0.5f + 2.5f);
    chevron.lineTo (w - 7.0f, h * 0.5f - 2.0f);
    g.setColour (arrowColour);
    g.strokePath (chevron, juce::PathStrokeType (1.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

// --- The window --------------------------------------------------------------------------------------

PresetSaveWindow::PresetSaveWindow()
{
    styleLabel (titleLabel, "Save Preset", juce::Font (16.0f, juce::Font::bold), titleColour);
    styleLabel (statusLabel, {}, juce::Font (12.0f), secondaryTextColour);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (statusLabel);
    const char* names[] = {"NAME", "BANK", "CATEGORY", "RATING", "TAGS", "AUTHOR"};
    // The loop runs over fieldLabels, so names needs an entry for each label, in the order in
    // which resized uses them by index.
    for (size_t i = 0; i < fieldLabels.size(); ++i)
    {
        styleLabel (fieldLabels[i], names[i], juce::Font (11.0f, juce::Font::bold), secondaryTextColour);
        addAndMakeVisible (fieldLabels[i]);
    }

    const std::pair<PresetBrowserMetadataEditor*, const char*> fields[] = {{&nameField, "Preset Name"},
                                                                           {&newBankField, "New Bank"},
                                                                           {&newCategoryField, "New Category"},
                                                                           {&tagsField, "Tags"},
                                                                           {&authorField, "Author"}};
    for (auto [field, placeholder] : fields)
    {
        styleField (*field, placeholder);
        addAndMakeVisible (*field);
        // A focused text field can take Escape before it reaches keyPressed, so each field closes
        // the window itself.
        field->onEscapeKey = [this] { close(); };
    }
    // These are the three fields whose text decides whether saving is possible. Return goes
    // through the button, so it does nothing while Save is disabled.
    for (auto* field : {&nameField, &newBankField, &newCategoryField})
    {
        field->onTextChange = [this] { updateSaveButton(); };
        field->onReturnKey = [this] { saveButton.triggerClick(); };
    }

    for (auto* box : {&bankBox, &categoryBox})
    {
        addAndMakeVisible (*box);
        box->addListener (this);
    }
    addAndMakeVisible (ratingSelector);
    addAndMakeVisible (closeButton);
    addAndMakeVisible (cancelButton);
    addAndMakeVisible (saveButton);
    closeButton.onClick = [this] { close(); };
    cancelButton.onClick = [this] { close(); };
    saveButton.onClick = [this] { save(); };

    // The dialogs are held in function members. showError tests its one before use, but save calls
    // askOkCancel directly, so that one must stay set.
    showWarningBox = [this] (const juce::String& title, const juce::String& message)
    { Dialogs::message (*this, title, message, {}); };
    askOkCancel = [this] (const juce::String& title, const juce::String& message, std::function<void()> onOk)
    { Dialogs::confirm (*this, title, message, std::move (onOk)); };

    setAlwaysOnTop (true);
    setWantsKeyboardFocus (true);
    setVisible (false);
}

PresetSaveWindow::~PresetSaveWindow()
{
    // The listeners are removed while both boxes still exist; as members they are destroyed after
    // this body.
    bankBox.removeListener (this);
    categoryBox.removeListener (this);
}

// Prepares the form for a new save and shows it. It can be called again while the window is
// visible: the fields are filled anew and the fade is not repeated.
void PresetSaveWindow::open (const juce::File& presetsFolder, const juce::StringArray& excludedNames,
                             const juce::File& currentPreset, Saver newSaver)
{
    rootFolder = presetsFolder;
    excludedBankNames = excludedNames;
    factoryFolder = juce::File();
    preferredPanelSize = {320, 320};
    resized();
    saver = std::move (newSaver);

    currentPresetFile = currentPreset;
    // Cleared first, so a current preset that is unset or no longer on disk leaves no rating, tags
    // or author from an earlier opening.
    initialRating = 0;
    initialTags = initialAuthor = {};
    if (currentPreset.getFullPathName().isNotEmpty() && currentPreset.existsAsFile())
    {
        const auto metadata = presets::readPresetMetadata (currentPreset);
        initialRating = metadata.rating;
        initialTags = metadata.tags;
        initialAuthor = metadata.author;
    }

    if (rootFolder.getFullPathName().isEmpty())
        rootFolder = productFolders.getPresetsFolder();
    // Derived after the root folder has its final value. An empty File stands for having no
    // factory folder, and the checks on it are then skipped.
    factoryFolder = tessivane::placeInFolder (rootFolder, "Factory").value_or (juce::File());
    // A failure here is ignored because save creates the target folder itself and reports when it
    // cannot.
    if (!rootFolder.isDirectory())
        (void)rootFolder.createDirectory();

    const auto defaults = presets::presetSaveDefaults (currentPreset, rootFolder, factoryFolder);
    // The texts are set without change messages, so the Save button is not updated for each of
    // them but once, near the end.
    newBankField.setText ({}, false);
    newCategoryField.setText ({}, false);
    tagsField.setText (initialTags, false);
    authorField.setText (initialAuthor, false);
    // Both boxes must have their selection before the panel is placed, since its height depends on
    // whether a row for a new bank or category is showing.
    fillBanks (defaults.bank);
    fillCategories (defaults.bank, defaults.category);
    nameField.setText (defaults.name, false);
    ratingSelector.setRating (initialRating);
    statusLabel.setText ({}, juce::dontSendNotification);

    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());
    // Called explicitly because resized keeps an existing panel where it is and places one only if
    // the bounds are empty.
    placePanel();

    toFront (false);
    if (!isVisible() || getAlpha() < 1.0f)
    {
        // Made visible before isShowing is asked, since a hidden component never counts as
        // showing. On screen, the window then fades in from 0 over 35 ms.
        setVisible (true);
        // Off screen there is nothing to fade: the form is simply there.
        setAlpha (isShowing() ? 0.0f : 1.0f);
        if (isShowing())
            animator.animateComponent (this, getBounds(), 1.0f, 35, false, 1.0, 1.0);
    }
    updateSaveButton();
    // JUCE gives keyboard focus only to a component that is showing. The name is selected
    // afterwards, so typing replaces the suggestion.
    if (isShowing())
        nameField.grabKeyboardFocus();
    nameField.selectAll();
}

void PresetSaveWindow::close()
{
    if (getAlpha() <= 0.0f && !isVisible())
        return;
    // The fade runs on a proxy picture of the window, which lets the window itself be hidden at
    // once. It has to start first, while there is still something on screen to copy.
    if (isShowing())
        animator.animateComponent (this, getBounds(), 0.0f, 35, true, 1.0, 1.0);
    setVisible (false);
}

// Rebuilds the bank list and selects the default bank, ignoring case. Without a match the first
// listed bank, id 2, is chosen and not the entry for a new bank.
void PresetSaveWindow::fillBanks (const juce::String& defaultBank)
{
    const auto banks = presets::presetSaveBanks (rootFolder, excludedBankNames);
    bankBox.clear (juce::dontSendNotification);
    newBankItemId = newBankId;
    bankBox.addItem ("New Bank...", newBankId);
    bankBox.addSeparator();
    for (int i = 0; i < banks.size(); ++i)
        bankBox.addItem (banks[i], userBankId + i);
    int selected = userBankId;
    for (int i = 0; i < banks.size(); ++i)
        if (banks[i].equalsIgnoreCase (defaultBank))
            selected = userBankId + i;
    bankBox.setSelectedId (selected, juce::dontSendNotification);
}

// Finds the folder for a bank name. "factory" in any case gives factoryFolder itself, the value
// that save compares against for its read-only check. A name that cannot be placed under the root
// gives an empty File.
juce::File PresetSaveWindow::bankFolder (const juce::String& bankName) const
{
    if (bankName.equalsIgnoreCase ("Factory") && factoryFolder != juce::File())
        return factoryFolder;
    return tessivane::placeInFolder (rootFolder, bankName).value_or (juce::File());
}

void PresetSaveWindow::fillCategories (const juce::String& bankName, const juce::String& categoryName)
{
    // An excluded name cannot be preselected as a category; it is treated as no category.
    const auto wanted = excludedBankNames.contains (categoryName, true) ? juce::String() : categoryName;
    const auto categories = bankName.isEmpty()
                                ? juce::StringArray()
                                : presets::presetSaveCategories (bankFolder (bankName), excludedBankNames, wanted);
    categoryBox.clear (juce::dontSendNotification);
    categoryBox.addItem ("No Category", noCategoryId);
    newCategoryItemId = newCategoryId;
    categoryBox.addItem ("New Category...", newCategoryId);
    if (!categories.isEmpty())
        categoryBox.addSeparator();
    for (int i = 0; i < categories.size(); ++i)
        categoryBox.addItem (categories[i], firstCategoryId + i);
    // Index 1 selects id 4. A wanted category that is blank or not listed falls back to No
    // Category.
    const int index = wanted.isEmpty() ? -1 : categories.indexOf (wanted);
    categoryBox.setSelectedId (index >= 0 ? firstCategoryId + index : noCategoryId, juce::dontSendNotification);
}

bool PresetSaveWindow::showsNewBankRow() const
{
    // Without the test for 0, an id not yet assigned would equal the 0 that getSelectedId returns
    // for no selection, and the extra row would show.
    return newBankItemId != 0 && bankBox.getSelectedId() == newBankItemId;
}

bool PresetSaveWindow::showsNewCategoryRow() const
{
    return newCategoryItemId != 0 && categoryBox.getSelectedId() == newCategoryItemId;
}

juce::String PresetSaveWindow::getBankName() const
{
    return presets::cleanSaveFolderName (showsNewBankRow() ? newBankField.getText() : bankBox.getText());
}

juce::String PresetSaveWindow::getCategoryName() const
{
    // Returned early so that the label "No Category" is never taken for a folder name.
    if (categoryBox.getSelectedId() == noCategoryId)
        return {};
    return presets::cleanSaveFolderName (showsNewCategoryRow() ? newCategoryField.getText() : categoryBox.getText());
}

// Saving needs a name and a bank. A category is optional, but once a new one is chosen it needs a
// name too.
void PresetSaveWindow::updateSaveButton()
{
    saveButton.setEnabled (nameField.getText().trim().isNotEmpty() && getBankName().isNotEmpty() &&
                           (!showsNewCategoryRow() || getCategoryName().isNotEmpty()));
}

// A change of bank resets the category, since the old one may not exist there. For a new bank that
// has no name yet, the categories of "User" are offered. The refill sends no notification, so it
// does not call back into this method. The panel is placed again because the choice can add or
// remove a row.
void PresetSaveWindow::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &bankBox)
    {
        const auto bank = getBankName();
        fillCategories (bank.isEmpty() ? "User" : bank, {});
    }
    placePanel();
    repaint();
    updateSaveButton();
}

// Collects the fields, then checks them from the simplest problem to the file system, stopping
// with a message at the first failure. No folder is created until the name, bank, read-only,
// reserved-name and length checks have passed, so rejected input leaves no empty folders behind.
void PresetSaveWindow::save()
{
    const auto name = presets::PresetPlaces::normalisePresetName (nameField.getText());
    const auto bank = getBankName();
    const auto category = getCategoryName();
    auto folder = bankFolder (bank);
    if (category.isNotEmpty())
        folder = tessivane::placeInFolder (folder, category).value_or (juce::File());

    SaveDetails details;
    details.folder = folder;
    details.file = tessivane::placeInFolder (folder, presetFileName (name)).value_or (juce::File());
    details.name = name;
    details.bank = bank;
    details.category = category;
    details.rating = ratingSelector.rating;
    details.tags = tagsField.getText().trim();
    details.author = authorField.getText().trim();

    // A name of dots alone would leave nothing before the extension.
    if (name.isEmpty() || tessivane::nameBeforeExtension (presetFileName (name)).isEmpty())
        return showError ("Enter a preset name");
    if (bank.isEmpty())
        return showError ("Choose a bank");
    // The shipped bank stays as shipped: a changed factory preset is saved into another bank.
    if (factoryFolder != juce::File() && (folder == factoryFolder || folder.isAChildOf (factoryFolder)))
        return showError ("The Factory bank is read-only");
    // Refused before any folder is made.
    if (const auto reserved = presets::checkPresetSaveFolders (bank, category); reserved.failed())
        return showError (reserved.getErrorMessage());
    if (const auto length = presets::checkPresetNameLength (folder, presetFileName (name)); length.failed())
        return showError (length.getErrorMessage());
    // The empty path is tested first and the directory is created only if it is not there yet;
    // both tests depend on this order of evaluation.
    if (folder.getFullPathName().isEmpty() || (!folder.isDirectory() && !folder.createDirectory()))
        return showError ("Could not create preset folder");

    // The question is asked only if a plain file of that name exists. In the other cases the saver
    // is called directly and reports its own errors.
    if (details.file.getFullPathName().isEmpty() || !details.file.exists() || details.file.isDirectory())
        return performSave (details);

    // The answer may come after the window is gone, so the callback checks a SafePointer and
    // carries its own copy of the details.
    juce::Component::SafePointer<PresetSaveWindow> window (this);
    askOkCancel ("Overwrite Preset", "A preset named \"" + name + "\" already exists. Overwrite it?",
                 [window, details]
                 {
                     if (window != nullptr)
                         window->performSave (details);
                 });
}

void PresetSaveWindow::performSave (const SaveDetails& details)
{
    if (!saver)
        return showError ("Preset saving is not configured");
    // On failure the window stays open with its fields untouched, so the user can correct them and
    // try again.
    const auto result = saver (details);
    if (result.failed())
        return showError (result.getErrorMessage());
    close();
}

void PresetSaveWindow::showError (const juce::String& message)
{
    statusLabel.setText (message, juce::dontSendNotification);
    if (showWarningBox)
        showWarningBox ("Problem saving preset", message);
}

// Centres the panel, at least 8 px from the left and top. The base height of 261 is the sum of
// margins, title, six rows and buttons; each extra row adds 24 px plus a 4 px gap. A window of 800
// x 600 with one extra row gives 320 x 289 at (240, 155). However small the window, the result is
// at least 300 x 260.
juce::Rectangle<int> PresetSaveWindow::panelBoundsFor (int width, int height, int newRows)
{
    const int panelWidth = std::min (320, std::max (width, 316) - 16);
    const int panelHeight = std::min ({320, 261 + 28 * newRows, std::max (height, 276) - 16});
    return {std::max ((width - panelWidth) / 2, 8), std::max ((height - panelHeight) / 2, 8), panelWidth, panelHeight};
}

void PresetSaveWindow::placePanel()
{
    panelBounds =
        panelBoundsFor (getWidth(), getHeight(), (showsNewBankRow() ? 1 : 0) + (showsNewCategoryRow() ? 1 : 0));
    // The preferred size can only shrink the panel. It must stay above 0, because an empty panel
    // would make resized and this method call each other without end.
    panelBounds.setSize (std::min (panelBounds.getWidth(), preferredPanelSize.x),
                         std::min (panelBounds.getHeight(), preferredPanelSize.y));
    resized();
}

void PresetSaveWindow::resized()
{
    if (panelBounds.isEmpty())
    {
        placePanel();
        return;
    }
    const auto panel = panelBounds;
    titleLabel.setBounds (panel.getX() + 14, panel.getY() + 5, 160, 24);
    closeButton.setBounds (panel.getRight() - 32, panel.getY() + 6, 22, 22);
    statusLabel.setBounds (panel.getX() + 140, panel.getY() + 7, panel.getWidth() - 184, 20);

    const int x0 = panel.getX() + 14;
    const int contentWidth = std::max (0, panel.getWidth() - 28);
    // The height left after 14 px of margin at top and bottom. Each skip takes at most what
    // remains, so when space runs out the last items shrink instead of leaving the panel: at a
    // height of 260, one less than needed, the buttons get 25 px instead of 26.
    int remaining = std::max (0, panel.getHeight() - 28);
    int y = panel.getY() + 14;
    const auto skip = [&] (int amount)
    {
        const int step = std::min (amount, remaining);
        y += step;
        remaining -= step;
        return step;
    };
    skip (35);
    const int labelWidth = std::min (76, contentWidth);
    const auto row = [&] (juce::Label* label, juce::Component& control, int gapAfter)
    {
        const int top = y;
        const int height = skip (24);
        if (label != nullptr)
            label->setBounds (x0, top, labelWidth, height);
        control.setBounds (x0 + labelWidth, top, contentWidth - labelWidth, height);
        skip (gapAfter);
    };

    row (&fieldLabels[0], nameField, 4);
    row (&fieldLabels[1], bankBox, 4);
    // Visibility is set in both cases, so a field that is no longer needed disappears and takes no
    // space in the layout.
    newBankField.setVisible (showsNewBankRow());
    if (showsNewBankRow())
        row (nullptr, newBankField, 4);
    row (&fieldLabels[2], categoryBox, 4);
    newCategoryField.setVisible (showsNewCategoryRow());
    if (showsNewCategoryRow())
        row (nullptr, newCategoryField, 4);
    row (&fieldLabels[3], ratingSelector, 4);
    row (&fieldLabels[4], tagsField, 4);
    row (&fieldLabels[5], authorField, 8);

    const int top = y;
    const int height = skip (26);
    // The buttons are placed from the right, Save first. The minimums hand out what width there
    // is, so in a narrow panel the gap and Cancel shrink to 0 and never go negative.
    const int saveWidth = std::min (86, contentWidth);
    saveButton.setBounds (x0 + contentWidth - saveWidth, top, saveWidth, height);
    const int gap = std::min (8, contentWidth - saveWidth);
    const int cancelWidth = std::min (86, contentWidth - saveWidth - gap);
    cancelButton.setBounds (saveButton.getX() - gap - cancelWidth, top, cancelWidth, height);
}

void PresetSaveWindow::paint (juce::Graphics& g)
{
    // Dims the whole window first; the panel is then drawn over the shade.
    g.fillAll (juce::Colour (0x47000000));
    const auto panel = panelBounds.toFloat();
    g.setColour (juce::Colour (panelFill));
    g.fillRoundedRectangle (panel, 9.0f);
    g.setColour (juce::Colour (panelOutline));
    g.drawRoundedRectangle (panel, 9.0f, 1.0f);
    g.setColour (juce::Colour (headerDivider));
    g.drawHorizontalLine (panelBounds.getY() + 34, panel.getX(), panel.getRight());
}

void PresetSaveWindow::mouseDown (const juce::MouseEvent& event)
{
    // The window covers its parent, so a click beside the panel arrives here and closes the form.
    if (!panelBounds.contains (event.getPosition()))
        close();
}

bool PresetSaveWindow::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Only a plain Escape closes. With a modifier held, the key is reported as unused and can go
    // on to other handlers.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && !mods.isShiftDown() && !mods.isCtrlDown() &&
        !mods.isAltDown() && !mods.isCommandDown())
    {
        close();
        return true;
    }
    return false;
}
} // namespace velmor
