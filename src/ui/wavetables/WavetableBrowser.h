#pragma once

#include "ui/facekit/WavetablePreview.h"
#include "ui/wavetables/WavetableBrowserLayout.h"
#include "wavetables/Wavetable.h"
#include "wavetables/WavetableBank.h"
#include "wavetables/library/WavetableLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmor
{
class PresetBrowserMetadataEditor;
class PresetBrowserCloseButton;
class PresetBrowserIconButton;
} // namespace velmor

namespace tessivane
{
struct Module;
}

namespace tessivane::test
{
class WavetableBrowserProbe;
}

namespace tessivane::ui
{
class SearchEditor;
class WavetableBrowserLookAndFeel;

// Gives a bank-name field its title, length limit, font, colours and indents.
void configureBankNameEditor (velmor::PresetBrowserMetadataEditor& field, float fontHeight);

// The wavetable library panel of one Wavetable Oscillator or Wavetable Filter: it dims whatever is
// behind it and shows a centred panel with the banks, the tables of the selected bank (searchable),
// a preview of the module's table with a position slider, and the import and export controls.
// It never touches the document: every change goes to its owner through the callbacks, and the owner
// answers with showModuleWavetable. Message thread only.
class WavetableBrowser : public juce::Component, public juce::FileDragAndDropTarget, public juce::ListBoxModel
{
public:
    class BankModel;
    class BankDialog;

    // The import-mode and bank-destination boxes: a dark rounded face with a chevron.
    class ImportModeBox : public juce::ComboBox
    {
    public:
        void paint (juce::Graphics&) override;
        void resized() override;
    };

    // The browser is built hidden and without a parent; the owner sets the callbacks, adds it over
    // its whole parent and shows it. An empty library folder offers factory tables only.
    WavetableBrowser (int moduleId, unsigned long long instanceToken, juce::File libraryFolder);
    ~WavetableBrowser() override;

    const int moduleId;
    const unsigned long long instanceToken;

    // What the browser asks of its owner. An empty callback makes its action do nothing.
    std::function<void (WavetableBank)> onFactoryChosen;
    std::function<void (WavetablePtr)> onEmbeddedChosen;
    std::function<bool (const juce::File&)> onLibraryFileChosen; // false: the file could not be applied
    std::function<void (int mode)> onImportRequested;
    std::function<void (const juce::File&, int mode)> onFileImportRequested;
    std::function<void()> onExportRequested;
    std::function<void()> onClosed;
    std::function<void (float)> onPositionChanged;
    std::function<void (bool starts)> onPositionGesture;

    // The asynchronous boxes and the file manager, through functions that tests replace. A box's
    // action runs only while its owner exists (the question's only on OK).
    using BoxFunction = std::function<void (juce::Component& owner, const juce::String& title,
                                            const juce::String& message, std::function<void()> action)>;
    BoxFunction showOkCancelBox;
    BoxFunction showWarningBox;
    std::function<void (const juce::File&)> revealFile;

    // Closes the browser: ends a bank name edit, drops a pending bank request, ends a drag, hides.
    void dismiss();
    // Selects the row of the module's current table (deselects all when it is not listed).
    void syncListSelection (bool scroll);

    // Follows the module's table and position.
    void showModuleWavetable (const Module& module);
    // The position the module plays at while a cable moves it (`live` false: none): the preview shows
    // it in place of the stored position, and only the preview is repainted when what it shows moves.
    void showLivePosition (float position, bool live);
    // Shows a file just imported into a bank folder: clears the search, rescans, selects its bank.
    void selectImportedFile (const juce::File& file);
    // Asks which bank an import goes to; `request` receives the folder once the user confirms.
    void showBankDialog (const juce::String& fileLabel, std::function<void (const juce::File&)> request);

    // Gives the search field the keyboard focus (the owner does so once the browser shows).
    void focusSearchField();

    // State, for the owner and for checks.
    const WavetableLibrary& libraryState() const noexcept { return library; }
    int currentListItem() const noexcept { return library.currentItem; }
    const juce::String& status() const noexcept { return statusMessage; }
    // Shows a result (an import, an export, a refusal) in the status line.
    void setStatusMessage (const juce::String& text);
    BankDialog* bankDialogIfOpen() const noexcept;
    [[nodiscard]] std::optional<float> shownLivePosition() const noexcept
    {
        return livePositionShown ? std::optional<float> (livePosition) : std::nullopt;
    }

    // juce::Component
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void parentSizeChanged() override;

    // juce::FileDragAndDropTarget
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    // juce::ListBoxModel of the wavetable list
    int getNumRows() override;
    juce::String getNameForRow (int row) override;
    juce::MouseCursor getMouseCursorForRow (int row) override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void returnKeyPressed (int lastRowSelected) override;

private:
    friend class BankModel;
    friend class BankDialog;
    // Tests reach the browser's parts through this probe (tests/support/WavetableBrowserProbe.h).
    friend class test::WavetableBrowserProbe;

    // Ends the inline new-bank entry, creating the bank when `commit` is set and a name was typed.
    void finishBankNameEdit (bool commit);
    // Rescans the library; the selected bank is kept by name.
    void refreshLibrary();
    // Lists the tables of the selected bank that match the search.
    void rebuildWavetableList();
    int findLibraryItem (const juce::File& file) const { return library.findLibraryItem (file); }
    juce::Result createBank (const juce::String& name, juce::File& folder) { return library.createBank (name, folder); }
    // Asks, then moves the selected library file to the trash.
    void deleteSelectedWavetable();
    const std::vector<int>& listedItems() const noexcept { return visibleItems; }
    int selectedBankIndex() const noexcept { return library.selectedBank; }
    const WavetableBrowserLayout& layoutBounds() const noexcept { return layout; }
    bool isDraggingPosition() const noexcept { return dragging; }

    void buildChildren();
    void chooseFromSearchField();
    void startBankNameEdit();
    void bankNameFocusLost();
    void positionGesture (bool starts);
    void positionValueChanged();
    void importClicked();
    void removeConfirmed (const juce::File& file);
    void revealSelectedWavetable();
    void bankRowChosen (int row);
    void selectBankRow (int bank);
    void updateLibraryButtons();
    // The item of the list's first selected row when it is a library file that exists, else -1.
    int selectedExistingLibraryItem() const;
    void updateBoundsFromParent();
    void paintPreviewCard (juce::Graphics&);
    void paintEmptyListHint (juce::Graphics&);
    void paintThumbnail (juce::Graphics&, int item, int height, bool selected);
    const WavetableThumbnail& thumbnailOf (int item);

    WavetableLibrary library;

    std::unique_ptr<WavetableBrowserLookAndFeel> browserLookAndFeel;
    std::unique_ptr<SearchEditor> searchField;
    std::unique_ptr<velmor::PresetBrowserMetadataEditor> bankNameField;
    std::unique_ptr<velmor::PresetBrowserCloseButton> closeButton;
    std::unique_ptr<velmor::PresetBrowserIconButton> addBankButton;
    std::unique_ptr<velmor::PresetBrowserIconButton> deleteButton;
    std::unique_ptr<velmor::PresetBrowserIconButton> revealButton;
    std::unique_ptr<BankModel> bankModel;
    std::unique_ptr<BankDialog> bankDialog;
    juce::ListBox bankList;
    juce::ListBox wavetableList;
    ImportModeBox importModeBox;
    juce::TextButton importButton{"Import WAV / WT..."};
    juce::TextButton exportButton{"Export WAV..."};
    juce::Slider positionSlider;

    WavetableBrowserLayout layout;
    std::vector<int> visibleItems;
    WavetablePreviewCache previewCache;
    float dragLastX = 0.0f;
    bool dragging = false;
    float livePosition = 0.0f;
    bool livePositionShown = false;
    bool suppressListSelection = false;
    bool suppressBankSelection = false;
    bool gestureActive = false;
    juce::String statusMessage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableBrowser)
};
} // namespace tessivane::ui
