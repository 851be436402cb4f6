/*
 * Moves saved groups between files and the patch. An insertion is read at once or on a background
 * thread, depending on file size, and both routes meet in placeReadSavedGroup, which reports a
 * failure or works out the offset and passes the modules to insertSavedGroupFragment. Drag
 * previews have a read of their own that chases the file being dragged. Work that ends later holds
 * the canvas through a SafePointer and compares a document counter or path before it acts.
 */
#include "ui/canvas/ModuleActionGuard.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "browserlibrary/SavedGroupFile.h"
#include "browserlibrary/SavedGroupLibrary.h"
#include "model/SampleLibrary.h"
#include "ui/velmor/Dialogs.h"
#include "ui/velmor/MenuDrawable.h"

// Saved groups on the canvas: the menu item that saves a selection or a group, inserting a saved-group
// file where it was dropped or in the middle of the view, the question when macro slots run short,
// and the preview of a group dragged over the canvas.
namespace tessivane
{
namespace
{
juce::Component& boxOwner (PatchCanvas& canvas)
{
    // The window around the canvas owns the message boxes; the canvas itself stands in when there
    // is none.
    auto* top = canvas.getTopLevelComponent();
    return top != nullptr ? *top : canvas;
}
} // namespace

void PatchCanvas::addSaveGroupMenuItem (juce::PopupMenu& menu, const std::vector<int>& moduleIds, bool isGroup)
{
    // A group may be saved with a single module, a loose selection needs at least two.
    if (!editorCommands().canSaveGroups() || moduleIds.empty() || (!isGroup && moduleIds.size() < 2))
        return;
    juce::PopupMenu::Item item (isGroup ? "Save Group..." : "Save Selection...");
    item.setImage (ui::createMenuDrawable (15));
    // The action runs after the menu was built, so the guard is asked again for the canvas and may
    // give none. The modules are copied only then, which saves them as they are at the click.
    item.setAction (
        [guard = bindModuleAction (moduleIds, state.patch), moduleIds]
        {
            auto* canvas = guard();
            if (canvas == nullptr)
                return;
            auto fragment = canvas->document.copyFragment (moduleIds, true);
            // The name is worked out before the fragment is moved away.
            const auto name = suggestedSavedGroupName (fragment);
            canvas->editorCommands().onSaveGroup (std::move (fragment), name);
        });
    menu.addItem (std::move (item));
}

void PatchCanvas::insertSavedGroupFile (const juce::File& file, juce::Point<float> point, bool atPoint)
{
    const auto name = file.getFileNameWithoutExtension();
    // Set only while a background read is under way, but it turns small files away too, so one
    // insertion cannot overtake another.
    if (parts->savedGroupInsertReading)
    {
        showStatus ("Another saved group is still being read.");
        return;
    }
    if (const auto refused = checkSavedGroupFileSize (file); refused.failed())
    {
        // A refused file takes the same path as a failed read, with an empty patch, so both are
        // reported alike.
        placeReadSavedGroup (refused, {}, name, point, atPoint);
        return;
    }
    // Settled here and passed on by value, so that the reading thread does not have to look into
    // the canvas's parts.
    const auto library =
        parts->savedGroupSampleFolder != juce::File() ? parts->savedGroupSampleFolder : sampleLibraryFolder();
    if (file.getSize() <= savedGroupQuickReadBytes)
    {
        SavedGroupContents contents;
        const auto read = readSavedGroupFile (juce::URL (file), contents, true, library);
        placeReadSavedGroup (read, std::move (contents.patch), name, point, atPoint);
        return;
    }

    // A large group takes seconds to read: the window stays responsive meanwhile.
    juce::Component::SafePointer<PatchCanvas> self (this);
    // Remembered to tell whether the patch is still the one the group was dropped on: a count of 7
    // now and 8 at the end of the read means the group is discarded.
    const auto patchAsked = document.restoreCount.load();
    const auto launched = juce::Thread::launch (
        [self, path = file.getFullPathName(), library, name, point, atPoint, patchAsked]
        {
            // Shared, because the callback posted below must be copyable; the patch inside can
            // still be moved out once.
            auto contents = std::make_shared<SavedGroupContents>();
            const auto read = readSavedGroupFile (juce::URL (juce::File (path)), *contents, true, library);
            // Components belong to the message thread, so the result is taken back there before
            // the canvas is touched.
            juce::MessageManager::callAsync (
                [self, read, contents, name, point, atPoint, patchAsked]
                {
                    if (self == nullptr)
                        return;
                    // Cleared ahead of the other exits; left set, it would make every later
                    // insertion be refused.
                    self->parts->savedGroupInsertReading = false;
                    // The patch it was dropped on was replaced while it was read: it is not put into the next.
                    if (self->document.restoreCount.load() != patchAsked)
                    {
                        self->showStatus (name + " was not inserted: the patch was replaced while it was read.");
                        return;
                    }
                    self->placeReadSavedGroup (read, std::move (contents->patch), name, point, atPoint);
                });
        });
    if (!launched)
    {
        placeReadSavedGroup (juce::Result::fail ("Could not open the saved group."), {}, name, point, atPoint);
        return;
    }
    // Set only after a successful launch. The callback is queued for the message thread, which is
    // busy here, so it cannot clear the flag before this line sets it.
    parts->savedGroupInsertReading = true;
    showStatus ("Reading " + name + "...");
}

void PatchCanvas::placeReadSavedGroup (const juce::Result& read, Patch group, const juce::String& name,
                                       juce::Point<float> point, bool atPoint)
{
    if (read.failed())
    {
        showStatus (read.getErrorMessage());
        questions().showSavedGroupWarning (boxOwner (*this), "Saved Groups", read.getErrorMessage(), {});
        return;
    }
    // A long read may end well after the drop, so the state is synced first and the offset is
    // worked out from the view as it is now.
    syncCanvasState();
    const auto target = atPoint ? point : savedGroupInsertionPoint (getWidth(), getHeight(), parts->topInset);
    const auto offset = savedGroupInsertionOffset (target, view().offset, view().zoom, savedGroupBounds (group));
    insertSavedGroupFragment (std::move (group), offset, name, true);
}

void PatchCanvas::insertSavedGroupFragment (Patch fragment, juce::Point<float> offset, const juce::String& name,
                                            bool withMacros)
{
    // The fragment is passed without being moved, since the question below may need it for a
    // second try.
    const auto inserted = document.insertModuleFragment (fragment, offset, withMacros);
    if (inserted.tooFewMacroSlots && withMacros)
    {
        juce::Component::SafePointer<PatchCanvas> self (this);
        // The answer comes later. If the generation has moved on by then, the patch was changed
        // meanwhile and the answer does nothing.
        const auto version = document.generation.load();
        questions().askSavedGroupQuestion (
            boxOwner (*this), "Insert Without Macros?", insertWithoutMacrosQuestion (name),
            [self, version, fragment = std::move (fragment), offset, name]() mutable
            {
                // The second try passes false for withMacros, so it cannot reach the question
                // again.
                if (self != nullptr && self->document.generation.load() == version)
                    self->insertSavedGroupFragment (std::move (fragment), offset, name, false);
            });
        return;
    }
    if (inserted.result.failed())
    {
        showStatus (inserted.result.getErrorMessage());
        questions().showSavedGroupWarning (boxOwner (*this), "Insert Saved Group", inserted.result.getErrorMessage(),
                                           {});
        return;
    }

    parts->model.setSelection (std::set<int> (inserted.moduleIds.begin(), inserted.moduleIds.end()));
    syncCanvasState();
    repaint();
    if (inserted.moduleIds.empty())
        showStatus ("Could not add modules. Check patch size and canvas limits.");
    // The macros are brought up only if the group took slots for them.
    if (!inserted.macroSlots.empty())
        editorCommands().onShowMacros();
    editorCommands().onSavedGroupInserted (savedGroupInsertionReport (name, inserted.macroSlots));
}

//==============================================================================
void PatchCanvas::loadSavedGroupPreview (const juce::File& file)
{
    if (parts->drop.reading())
        return; // the read under way starts the next one when it ends
    juce::Component::SafePointer<PatchCanvas> self (this);
    const auto path = file.getFullPathName();
    const auto library =
        parts->savedGroupSampleFolder != juce::File() ? parts->savedGroupSampleFolder : sampleLibraryFolder();
    // The launch result becomes the reading state: if no thread could be started it stays false,
    // and a later call can try again.
    parts->drop.setReading (juce::Thread::launch (
        [self, path, library]
        {
            auto contents = std::make_shared<SavedGroupContents>();
            const auto read = readSavedGroupFile (juce::URL (juce::File (path)), *contents, false, library);
            juce::MessageManager::callAsync (
                [self, path, read, contents]
                {
                    if (self == nullptr)
                        return;
                    // Cleared before the next preview is asked for, because loadSavedGroupPreview
                    // returns at once while a read is marked as running.
                    self->parts->drop.setReading (false);
                    const auto dragged = self->parts->drop.savedGroupPath();
                    // The drag may have changed during the read. If file A was read while B is now
                    // dragged, A is discarded and B is read; if nothing is dragged, the path is
                    // empty and the result is simply dropped.
                    if (dragged != path)
                    {
                        if (dragged.isNotEmpty())
                            self->loadSavedGroupPreview (juce::File (dragged));
                        return;
                    }
                    // A file that cannot be read just shows no preview; the drag goes on without a
                    // message.
                    if (read.failed())
                        return;
                    self->setSavedGroupPreview (std::move (contents->patch));
                    // The pointer may be resting, so a made-up move lets the drag target respond
                    // to the new preview without waiting for a real one.
                    for (auto& source : juce::Desktop::getInstance().getMouseSources())
                        if (source.isDragging())
                            source.triggerFakeMove();
                });
        }));
}
} // namespace tessivane
