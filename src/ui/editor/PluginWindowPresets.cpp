/*
 * Keeps the processor, the preset browser, the save form and the top bar in agreement about which
 * preset the patch came from and whether it has changed since. A chosen file goes from the browser
 * to loadPresetFile(), and the browser is given askBeforeReplacingPatch() to guard unsaved work.
 * The save form ends in savePreset(). Loading and saving both finish by noting the document's
 * change count and clearing the modified mark. The processor's preset name is the reference: after
 * a failed load the browser and the top bar are set back to it.
 */
#include "ui/editor/TessivanePluginWindow.h"

#include "base/FileNames.h"
#include "presetlibrary/PresetRecords.h"
#include "presetlibrary/PresetSaveRules.h"
#include "presetlibrary/PresetWriting.h"
#include "processor/TessivaneAudioProcessor.h"
#include "settings/ProductFolders.h"
#include "ui/editor/PresetFileActions.h"
#include "ui/editor/WindowStatus.h"

// The preset box in the top bar, the preset browser over the window, the save form, the loading of a
// preset file and the patch's modified state.

void TessivanePluginWindow::bindPresetBrowser (velmor::ComboboxSubmenu& presetBox)
{
    // A scan still running is stopped before the root folder and the excluded names change under
    // it.
    presetBrowser.stopScan();
    presetBrowser.setRootFolder (ProductFolders (processor.edition()).getPresetsFolder().getFullPathName());
    // The standalone keeps its saved groups in its presets folder: they are never a bank.
    presetBrowser.excludedFolderNames = {tessivane::presets::savedGroupsFolderName};
    // The first callback tells the box which name to show. The second runs once the browser has
    // made the chosen file its current preset, which is why it can read the path from there.
    presetBrowser.bindPresetBox (
        presetBox, [this] { return processor.getCurrentPresetName(); },
        [this] { loadPresetFile (presetBrowser.getCurrentPresetPath()); });
    presetBrowser.setStepAcrossCategories (true);
    presetBrowser.confirmPatchReplacement = [this] (std::function<void()> proceed, std::function<void()> cancelled)
    { askBeforeReplacingPatch (std::move (proceed), std::move (cancelled)); };
    presetBrowser.clearPendingSteps();
}

void TessivanePluginWindow::showPresetBrowser()
{
    // The browser opens on the preset the processor holds now, not the one it polled last.
    presetBrowser.refreshCurrentPreset();
    presetBrowser.showOver (getLocalBounds());
}

// afterSaving may be empty. It runs only when the file was written, and the result goes back to
// the form in either case.
void TessivanePluginWindow::openPresetSaveWindow (std::function<void()> afterSaving)
{
    const auto current = processor.getCurrentPresetName();
    // A current name that starts with a slash is the path of a file; for any other name the form
    // opens without one.
    const bool isFile = current.startsWithChar ('/');
    presetSaveWindow.open (
        presetsFolder(), {tessivane::presets::savedGroupsFolderName}, isFile ? juce::File (current) : juce::File(),
        [this, afterSaving = std::move (afterSaving)] (const velmor::PresetSaveWindow::SaveDetails& details)
        {
            auto saved = savePreset (details);
            if (saved.wasOk() && afterSaving)
                afterSaving();
            return saved;
        });
}

bool TessivanePluginWindow::patchHasUnsavedChanges() const
{
    // What the history cannot tell (a restored modified state, a pasted patch) the processor remembers.
    return processor.getDocument().canUndo() || processor.wasModifiedWhenHistoryBegan();
}

// With nothing to lose, proceed runs at once, before this method returns. Otherwise it returns
// while the question is still open and the answer comes later, so callers must not rely on the
// patch having been replaced when they get control back.
void TessivanePluginWindow::askBeforeReplacingPatch (std::function<void()> proceed, std::function<void()> cancelled)
{
    if (!patchHasUnsavedChanges())
        return proceed();
    auto name = tessivane::nameBeforeExtension (juce::File (processor.getCurrentPresetName()).getFileName());
    if (name.isEmpty())
        name = "Untitled";
    // The window may be gone by the time the answer arrives. The callbacks may refer to it, so
    // then none of them is called.
    const juce::Component::SafePointer<TessivanePluginWindow> window (this);
    askToSaveChanges ("Save changes to " + name + "?",
                      [window, proceed = std::move (proceed), cancelled = std::move (cancelled)] (int answer)
                      {
                          if (window == nullptr)
                              return;
                          // proceed is handed on as the step after saving, so the patch is
                          // replaced only once its file has been written.
                          if (answer == saveChangesFirst)
                              window->openPresetSaveWindow (proceed);
                          else if (answer == discardChanges)
                              proceed();
                          else if (cancelled)
                              cancelled();
                      });
}

// Returns the first failure. The preset name, the browser's current preset and the modified mark
// change only after the file is written, so a failed save leaves the patch marked as it was.
juce::Result TessivanePluginWindow::savePreset (const velmor::PresetSaveWindow::SaveDetails& details)
{
    namespace presets = tessivane::presets;
    if (const auto reserved = presets::checkPresetSaveFolders (details.bank, details.category); reserved.failed())
        return reserved;

    // What the audio thread and the host left behind belongs in the saved patch.
    processor.flushEngineStateToDocument();
    auto& document = processor.getDocument();
    // This is a copy: the tempo set below goes into the file and leaves the document and its
    // history alone.
    auto state = document.currentState();
    // The standalone plays at its own tempo while one is set: the preset keeps the tempo it was heard at.
    if (const double tempo = processor.getStandaloneTempo();
        processor.edition() == tessivane::Edition::standalone && tempo > 0.0)
        state.patch.bpm = (float)tempo;
    if (const auto written =
            presets::writePresetFile (state, details.file, {details.rating, details.tags, details.author});
        written.failed())
        return written;

    auto path = details.file.getFullPathName();
    processor.swapCurrentPresetName (path);
    // The path is read from details again because the variable was handed to a swap and need not
    // hold it any more.
    presetBrowser.setCurrentPreset (details.file.getFullPathName());
    // Notes the change count that the written file stands for.
    lastSeenRevision = document.changeCount.load();
    processor.markPatchSaved();
    topBar.showModified (false);
    topBar.showPreset (processor.getCurrentPresetName());
    // The scan makes a new file, or changed tags and rating, appear in the browser's lists.
    presetBrowser.requestRescan();
    return juce::Result::ok();
}

void TessivanePluginWindow::closePresetOverlays()
{
    presetBrowser.closeBrowser();
    // The function may be unset, and calling an empty std::function throws.
    if (hidePresetSaveForm)
        hidePresetSaveForm();
}

void TessivanePluginWindow::showModifiedState()
{
    const bool modified = patchHasUnsavedChanges();
    processor.setPatchModified (modified);
    topBar.showModified (modified);
    // The preset's name is written again only for an unmodified patch; a modified one just gets
    // its mark.
    if (!modified)
        topBar.showPreset (processor.getCurrentPresetName());
}

void TessivanePluginWindow::loadPresetFile (const juce::String& path)
{
    // The file is read into a separate state, so a file that fails to load leaves the playing
    // patch untouched. The state carries a starting view, pan 32, 24 at zoom 1, into the load.
    tessivane::DocumentState state;
    state.panX = 32.0f;
    state.panY = 24.0f;
    state.zoom = 1.0f;
    const auto result = TessivaneAudioProcessor::loadPatchFile (juce::File (path), state);
    if (result.failed())
    {
        showErrorBox (result.getErrorMessage());
        // The browser made the chosen file its current preset before the load: the patch did not
        // change, so neither does the preset it came from.
        presetBrowser.setCurrentPreset (processor.getCurrentPresetName());
        topBar.showPreset (processor.getCurrentPresetName());
        return;
    }
    // The warnings must be collected here, since the next line moves the state away.
    const auto warnings = tessivane::editor::presetLoadWarnings (state);
    processor.installPreset (std::move (state), path);

    auto& document = processor.getDocument();
    // Read after the install, so the count includes the change that the install itself made.
    lastSeenRevision = document.changeCount.load();
    presetBrowser.refreshCurrentPreset();
    topBar.showModified (false);
    topBar.showPreset (path);
    // Delivers waiting change messages now instead of on a later turn of the message loop, so
    // listeners have caught up before a warning opens.
    document.dispatchPendingMessages();
    if (warnings.isNotEmpty())
        showMessage ("Preset loaded", warnings);
}

juce::File TessivanePluginWindow::presetsFolder() const
{
    return ProductFolders (processor.edition()).getPresetsFolder();
}

// Refuses factory presets first, then whatever the trash check does not accept, and only then
// asks. Nothing on disk is touched before the answer.
void TessivanePluginWindow::deleteSelectedPreset()
{
    const auto& current = presetBrowser.getCurrentPresetPath();
    if (const auto factory = tessivane::placeInFolder (presetsFolder(), tessivane::presets::factoryBank);
        factory && current.startsWithChar ('/') && juce::File (current).isAChildOf (*factory))
    {
        showErrorBox ("Factory presets cannot be deleted");
        return;
    }
    // The candidate found here is copied into the callback. The answer therefore applies to the
    // file the question named, even if another preset is chosen meanwhile, and the file is
    // compared with it again before it goes.
    const auto asked = tessivane::editor::findPresetTrashCandidate (current, presetsFolder());
    if (!asked.valid)
    {
        showErrorBox ("Choose a preset file in the editable preset library.");
        return;
    }
    juce::Component::SafePointer<TessivanePluginWindow> window (this);
    const auto name = juce::File (asked.path).getFileName();
    askToConfirm ("Delete Preset",
                  juce::String::fromUTF8 ("Move \xe2\x80\x9c") + name +
                      juce::String::fromUTF8 ("\xe2\x80\x9d to the Trash?"),
                  [window, asked]
                  {
                      if (window == nullptr)
                          return;
                      if (!tessivane::editor::trashPresetIfUnchanged (asked))
                      {
                          window->showErrorBox ("The preset changed or could not be moved to the Trash.");
                          return;
                      }
                      auto& owner = window->processor;
                      // The names are cleared only where they still point to the trashed file. The
                      // patch itself stays loaded, now without a preset name.
                      if (owner.getCurrentPresetName() == asked.path)
                      {
                          juce::String none;
                          owner.swapCurrentPresetName (none);
                      }
                      if (window->presetBrowser.getCurrentPresetPath() == asked.path)
                          window->presetBrowser.setCurrentPreset ({});
                      window->presetBrowser.requestRescan();
                  });
}
