// The browser's owner: opening it for a module, carrying its choices into the document, importing
// files into a bank of the library and the module, exporting, and following the module.

#include "wavetables/ui/WavetableBrowserFixture.h"

#include "model/ModuleLookup.h"
#include "model/PatchDocument.h"
#include "ui/wavetables/WavetableBrowserOwner.h"

#include "../velmor/Mouse.h"
#include "support/WavetableBrowserProbe.h"

#include <sys/stat.h>

namespace tessivane::test::wavetable_browser_owner
{
namespace
{
using ui::WavetableBrowser;
using ui::WavetableBrowserOwner;
using Dialog = WavetableBrowser::BankDialog;

// Runs a browser owner against a real patch document, a temporary library folder and a window that
// is never put on the desktop. The fixture adds one wavetable oscillator and keeps its id and
// instance token, and both are needed to open the browser. A choice made in the browser reaches
// the document at once, while the browser follows the document only once messages are dispatched.
// Tests therefore call pump(), which runs the message loop for 10 ms, between an edit and a check
// of what the browser shows. Warnings land in a vector, so the tests can check both their text and
// their number.
void pump()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}

class WavetableBrowserOwnerTest : public ::testing::Test
{
protected:
    // Builds the scene before any browser exists: the canvas fills the window, and the module and
    // its token are ready for open().
    void SetUp() override
    {
        window.setSize (1200, 800);
        window.addAndMakeVisible (canvas);
        canvas.setBounds (window.getLocalBounds());
        moduleId = document.add (kinds::wavetableOscillator, {200.0f, 200.0f}, std::nullopt, false, 0, false);
        // The token is an optional and is dereferenced unchecked, which holds because the module
        // was added on the line before.
        token = *document.moduleInstanceToken (moduleId);
        // Only the message is recorded. The continuation is dropped, so nothing that waits for the
        // box to be dismissed runs.
        owner.showWarningBox = [this] (juce::Component&, const juce::String&, const juce::String& message,
                                       std::function<void()>) { warnings.push_back (message); };
        // Must be set before open(), since the owner uses it on the browser it creates. It
        // silences the browser's own boxes, so the warnings vector holds the owner's messages
        // only.
        owner.prepareBrowser = [] (WavetableBrowser& browser) {
            browser.showWarningBox = [] (juce::Component&, const juce::String&, const juce::String&,
                                         std::function<void()>) {};
        };
        owner.onClosed = [this] { ++closed; };
    }

    // The window is declared after the owner and is therefore destroyed first. Detaching the
    // browser here, while both still live, keeps that order from mattering.
    void TearDown() override
    {
        if (auto* browser = owner.currentBrowser())
            if (auto* parent = browser->getParentComponent())
                parent->removeChildComponent (browser);
    }

    // Looks the module up again on every call and returns a copy, so a check sees the latest edit.
    // The module has to exist, because the lookup result is dereferenced unchecked.
    Module module() const { return *findModule (document.currentState().patch, moduleId); }
    // Valid only after a successful open(), as currentBrowser() is null before that.
    WavetableBrowser& browser() { return *owner.currentBrowser(); }

    // Members are constructed in this order, so the user and config folders are redirected before
    // the document and the owner exist, and are restored after both are gone.
    ScopedUserFolders data{"owner-data"};
    ScopedConfigFolder config{"owner-config"};
    juce::File root = makeTemporaryFolder ("owner-root");
    PatchDocument document{false};
    WavetableBrowserOwner owner{document, root};
    juce::Component window, canvas;
    int moduleId = 0;
    std::uint64_t token = 0;
    std::vector<juce::String> warnings;
    int closed = 0;
};

TEST_F (WavetableBrowserOwnerTest, OpensOnlyForTheModuleItWasAskedFor)
{
    // Right module, wrong token: the id alone is not enough.
    EXPECT_FALSE (owner.open (moduleId, token + 1, canvas));
    const auto other = document.add (kinds::oscillator, {600.0f, 200.0f}, std::nullopt, false, 0, false);
    // Here the id and the token belong together, so the module's kind is what leads to the
    // refusal.
    EXPECT_FALSE (owner.open (other, *document.moduleInstanceToken (other), canvas));
    EXPECT_FALSE (owner.open (9999, token, canvas));
    EXPECT_EQ (owner.currentBrowser(), nullptr);

    ASSERT_TRUE (owner.open (moduleId, token, canvas));
    EXPECT_EQ (browser().getParentComponent(), &window) << "over the canvas's parent";
    EXPECT_EQ (browser().getBounds(), window.getLocalBounds());
    EXPECT_TRUE (browser().isVisible());
    // A factory table's list item is the numeric value of its bank enum, which lets the two be
    // compared directly.
    EXPECT_EQ (browser().currentListItem(), (int)module().builtInWavetable);

    // The module goes: the browser closes at the next change.
    document.removeModules ({moduleId}, false);
    // The browser closes while messages are dispatched, not inside removeModules().
    pump();
    EXPECT_FALSE (browser().isVisible());
    EXPECT_EQ (closed, 1);
}

TEST_F (WavetableBrowserOwnerTest, ChoicesAndScrubbingBecomeUndoableEdits)
{
    ASSERT_TRUE (owner.open (moduleId, token, canvas));
    // Taken after opening, so the later depths count only the edits made through the browser.
    const auto depth = document.undoDepth();
    auto& list = childWithId<juce::ListBox> (browser(), "wavetableBrowserList");
    const auto& items = probe (browser()).listedItems();
    // selectRow() wants a row, not an item, so the position of choir in the listed items is looked
    // up. Selecting the row is what makes the browser report the choice.
    list.selectRow ((int)(std::find (items.begin(), items.end(), (int)WavetableBank::choir) - items.begin()));
    EXPECT_EQ (module().builtInWavetable, WavetableBank::choir);
    pump();
    EXPECT_EQ (browser().currentListItem(), (int)WavetableBank::choir) << "the browser follows the document";
    EXPECT_EQ (document.undoDepth(), depth + 1);

    const auto preview = probe (browser()).layoutBounds().preview.toFloat();
    // Dragging is relative to the stored position. The module starts at 0, so moving half the
    // preview's width gives 0.5.
    const auto start = juce::Point<float> (preview.getX(), preview.getCentreY());
    browser().mouseDown (mouseEventAt (browser(), start));
    // Five moves of a tenth of the width each, all measured from the same start point, end at 0.5.
    for (int step = 1; step <= 5; ++step)
        browser().mouseDrag (
            mouseEventAt (browser(), start.translated (preview.getWidth() * 0.1f * (float)step, 0.0f), {}, start));
    browser().mouseUp (mouseEventAt (browser(), start.translated (preview.getWidth() * 0.5f, 0.0f), {}, start));
    EXPECT_NEAR (module().parameters[0], 0.5f, 1e-4f);
    // One step for the row choice and one for the drag, although the drag sent five position
    // changes.
    EXPECT_EQ (document.undoDepth(), depth + 2) << "one drag, one undo step";
}

TEST_F (WavetableBrowserOwnerTest, ADroppedFileGoesIntoTheChosenBankAndTheModule)
{
    const auto source = makeTemporaryFolder ("owner-source").getChildFile ("Lead.wav");
    // The writer returns its error text, so an empty string means the file was written.
    ASSERT_EQ (writeWavetableWav (source, *sineTable ("Lead", 3)), juce::String());
    ASSERT_TRUE (owner.open (moduleId, token, canvas));

    // The point is the centre of the 1200 by 800 window and lies on the panel. Dropping there
    // opens the bank dialog, and nothing is imported until confirm().
    browser().filesDropped ({source.getFullPathName()}, 600, 400);
    auto* dialog = browser().bankDialogIfOpen();
    ASSERT_NE (dialog, nullptr);
    auto& destination = childWithId<juce::ComboBox> (browser(), "wavetableDestinationBank");
    // Synchronous notification lets the dialog react to the new-bank choice before the name is
    // typed.
    destination.setSelectedId (Dialog::newBankId, juce::sendNotificationSync);
    // Passing false sends no text change, so the confirm button has to be updated by hand below.
    childWithId<juce::TextEditor> (browser(), "wavetableNewBankName").setText ("Leads", false);
    dialog->updateConfirmButton();
    dialog->confirm();

    // The streamed warnings[0] is evaluated only when the assertion fails, so an empty vector is
    // not indexed.
    ASSERT_TRUE (warnings.empty()) << warnings[0];
    const auto imported = module().importedWavetable;
    ASSERT_NE (imported, nullptr);
    EXPECT_EQ (imported->frameCount(), 3);
    // The expected path is worked out from the bank folder and the table itself, so the file on
    // disk must match the table in the module.
    const auto copy = wavetableLibraryFile (root.getChildFile ("Leads"), *imported);
    EXPECT_TRUE (copy.existsAsFile());
    EXPECT_EQ (browser().libraryState().bankNames[probe (browser()).selectedBankIndex()], "Leads");
    pump();
    EXPECT_EQ (browser().libraryState().entryOf (browser().currentListItem())->file, copy);

    // A file that is no wavetable: the importer's message, the module keeps its table.
    const auto broken = source.getSiblingFile ("Broken.wav");
    broken.replaceWithText ("not a wave file");
    browser().filesDropped ({broken.getFullPathName()}, 600, 400);
    browser().bankDialogIfOpen()->confirm();
    ASSERT_EQ (warnings.size(), 1u);
    EXPECT_FALSE (warnings[0].isEmpty());
    // Compares pointers: after a failed import the module still holds the very same table object.
    EXPECT_EQ (module().importedWavetable, imported);

    // A named pipe is refused before anything opens it (opening would wait for a writer).
    const auto pipe = source.getSiblingFile ("Pipe.wav");
    // Mode 0600 gives the owner read and write access, so missing permissions cannot be the reason
    // for the refusal.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    browser().filesDropped ({pipe.getFullPathName()}, 600, 400);
    browser().bankDialogIfOpen()->confirm();
    ASSERT_EQ (warnings.size(), 2u);
    EXPECT_EQ (warnings[1], "Could not open the selected wavetable.");
    EXPECT_EQ (module().importedWavetable, imported);
}

TEST_F (WavetableBrowserOwnerTest, LibraryRowsImportTheirFileAndAMissingOneIsReported)
{
    const auto stored = addToLibrary (root, *sineTable ("Keys", 2));
    ASSERT_TRUE (owner.open (moduleId, token, canvas));
    // Calls the callback a library row uses. Its result tells the browser whether the choice was
    // applied.
    EXPECT_TRUE (browser().onLibraryFileChosen (stored));
    ASSERT_NE (module().importedWavetable, nullptr);
    EXPECT_EQ (module().importedWavetable->name, "Keys");

    EXPECT_FALSE (browser().onLibraryFileChosen (root.getChildFile ("gone.wav")));
    // Comparing the whole vector also shows that the successful import before it gave no warning.
    EXPECT_EQ (warnings, std::vector<juce::String>{"Could not open the wavetable from your library."});
}

TEST_F (WavetableBrowserOwnerTest, ExportProposesTheTableNameAndWritesTheCurrentTable)
{
    juce::File proposed;
    const auto target = makeTemporaryFolder ("owner-export").getChildFile ("out.wav");
    // Answers in place of a file dialog. It calls the continuation at once, so the export is
    // finished when onExportRequested() returns.
    owner.chooseFileToSave = [&] (const juce::String& title, const juce::File& file, const juce::String& patterns,
                                  WavetableBrowserOwner::FileContinuation then)
    {
        EXPECT_EQ (title, "Export wavetable WAV");
        EXPECT_EQ (patterns, "*.wav");
        proposed = file;
        then (target);
    };
    ASSERT_TRUE (owner.open (moduleId, token, canvas));
    browser().onExportRequested();
    // The proposed name is the name of the module's built-in table with the .wav extension.
    EXPECT_EQ (proposed.getFileName(), "Basic Shapes.wav");
    EXPECT_EQ (proposed.getParentDirectory(), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    EXPECT_TRUE (target.existsAsFile());

    std::vector<juce::String> opened;
    owner.chooseFileToOpen =
        [&] (const juce::String& title, const juce::String& patterns, WavetableBrowserOwner::FileContinuation then)
    {
        opened.push_back (title + " " + patterns);
        // An empty File is how the chooser reports that it was cancelled.
        then (juce::File());
    };
    childWithId<juce::Button> (browser(), "wavetableBrowserImport").onClick();
    EXPECT_EQ (opened, std::vector<juce::String>{"Import a wavetable *.wav;*.wt"});
    EXPECT_EQ (browser().bankDialogIfOpen(), nullptr) << "a cancelled chooser imports nothing";
}
} // namespace
} // namespace tessivane::test::wavetable_browser_owner
