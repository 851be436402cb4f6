/*
 * Builds the tuning menu and carries out its choices on the processor's document. Choices that
 * change the tuning take a fresh copy of the current definition, edit it and hand it back through
 * applyTuning; nothing edits the document's definition in place. Files from the chooser and from
 * the folder list both pass through loadTuningFile, whose message ends up in one message box. Menu
 * and chooser callbacks run later, so they first check that the window still exists.
 */
#include "processor/TessivaneAudioProcessor.h"
#include "settings/FileManager.h"
#include "ui/editor/TuningSettings.h"
#include "ui/editor/WindowSettings.h"

using namespace tessivane::editor;

namespace
{
using Definition = orvanta::tuning::Definition;
} // namespace

namespace tessivane::editor
{
// Wraps an edit of the definition as a menu action. The definition is read when the item is
// chosen, not when the menu is built, so changes made while the menu was open are kept. The window
// pointer also stands in for the lifetime of `this`, so this object must not be destroyed before
// the window.
std::function<void()> WindowSettings::tuningAction (std::function<void (orvanta::tuning::Definition&)> change)
{
    return [target = juce::Component::SafePointer<juce::Component> (&window), this, change = std::move (change)]
    {
        if (target == nullptr)
            return;
        auto tuning = currentTuning();
        change (tuning);
        applyTuning (std::move (tuning));
    };
}

// An empty message means success and shows nothing, so results can be passed in without a test.
void WindowSettings::reportTuningImportProblem (const juce::String& message)
{
    if (message.isNotEmpty())
        actions.showMessage ("Tuning Import", message);
}

orvanta::tuning::Definition WindowSettings::currentTuning() const
{
    return processor.getDocument().currentState().patch.tuning;
}

juce::String WindowSettings::applyTuning (orvanta::tuning::Definition tuning)
{
    const auto result = processor.getDocument().setTuning (std::move (tuning));
    return result.failed() ? result.getErrorMessage() : juce::String();
}

// The document is touched only by the last step, so a file that fails anywhere before it leaves
// the current tuning in place. Validation comes before the copy, which keeps a scale the parser
// rejects out of the Scala folder.
juce::String WindowSettings::loadTuningFile (const juce::URL& file, bool copyIntoScalaFolder)
{
    juce::MemoryBlock bytes;
    if (auto message = readTuningFile (file, bytes); message.isNotEmpty())
        return message;
    const auto text = decodeTuningText (bytes);
    auto tuning = currentTuning();
    const auto name = file.getLocalFile().getFileName();
    if (auto message = placeTuningText (tuning, name, text); message.isNotEmpty())
        return message;
    if (auto message = validateTuning (tuning); message.isNotEmpty())
        return message;
    // placeTuningText has already refused other extensions, so what is left here is a ".scl".
    // Mappings are never copied.
    if (copyIntoScalaFolder && !name.toLowerCase().endsWith (".kbm"))
    {
        juce::String usedName;
        if (auto message = copyScaleIntoFolder (TessivaneAudioProcessor::getScalaFolder(), name, bytes, usedName);
            message.isNotEmpty())
            return message;
        // The copy may have got another name, such as "slendro (2).scl". The menu ticks a scale by
        // comparing this name with the file names in the folder, so it must be the name really
        // used.
        tuning.scaleName = usedName;
    }
    return applyTuning (std::move (tuning));
}

void WindowSettings::chooseTuningFile()
{
    // One import at a time: the flag stays set until the deferred clean-up below has run.
    if (tuningImportOpen)
        return;
    tuningImportOpen = true;
    juce::Component::SafePointer<juce::Component> guard (&window);
    auto chosen = [guard, this] (const juce::URL& url)
    {
        if (guard == nullptr)
            return;
        // A cancelled chooser gives an empty URL, which is no error and shows no message.
        if (!url.isEmpty())
            reportTuningImportProblem (loadTuningFile (url, true));
        // This runs inside the chooser's own callback, so destroying the chooser here would pull
        // it away while still in use. The clean-up waits for the next message, and the window is
        // checked again because it may close in between.
        juce::MessageManager::callAsync (
            [guard, this]
            {
                if (guard == nullptr)
                    return;
                tuningFileChooser.reset();
                tuningImportOpen = false;
                window.giveAwayKeyboardFocus();
            });
    };
    // A picker set here replaces the file chooser. It has to call `chosen` even on cancel, with an
    // empty URL, or the flag stays set and later imports return at once.
    if (pickTuningFile)
    {
        pickTuningFile (std::move (chosen));
        return;
    }
    // Held in a member because the chooser must outlive this call while its dialog is open.
    tuningFileChooser = std::make_unique<juce::FileChooser> ("Import Scala File or Keyboard Mapping",
                                                             TessivaneAudioProcessor::getScalaFolder(), "*.scl;*.kbm",
                                                             true, false, window.getParentComponent());
    tuningFileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                    [chosen] (const juce::FileChooser& chooser) { chosen (chooser.getURLResult()); });
}

void WindowSettings::openScalaFolder()
{
    const auto folder = TessivaneAudioProcessor::getScalaFolder();
    // The folder is made first, so that there is something to reveal on first use.
    if (const auto problem = createTuningFolder (folder); problem.isNotEmpty())
    {
        actions.showMessage ("Scala Folder", problem);
        return;
    }
    if (revealFolder)
        revealFolder (folder);
}

juce::PopupMenu WindowSettings::buildTuningMenu()
{
    const auto tuning = currentTuning();
    auto& locked = processor.getDocument().mtsEspLocked;
    juce::PopupMenu menu;
    // Ticked when neither flag is set. The three modes clear each other's flags but leave the
    // scale text alone, so "Scala" can bring back the stored scale later.
    menu.addItem ("12-TET", true, !tuning.enabled && !tuning.mtsEsp,
                  tuningAction (
                      [] (Definition& t)
                      {
                          t.enabled = false;
                          t.mtsEsp = false;
                      }));
    menu.addItem ("Scala", tuning.scl.isNotEmpty(), tuning.enabled,
                  tuningAction (
                      [] (Definition& t)
                      {
                          t.enabled = true;
                          t.mtsEsp = false;
                      }));
    menu.addItem ("MTS-ESP", true, tuning.mtsEsp,
                  tuningAction (
                      [] (Definition& t)
                      {
                          t.enabled = false;
                          t.mtsEsp = true;
                      }));
    menu.addSeparator();
    juce::Component::SafePointer<juce::Component> guard (&window);
    // Stays enabled while the lock is on, even in another mode, so that it can still be released.
    menu.addItem ("Lock MTS-ESP", tuning.mtsEsp || locked.load(), locked.load(),
                  [guard, this]
                  {
                      if (guard == nullptr)
                          return;
                      auto& flag = processor.getDocument().mtsEspLocked;
                      // Flips the flag in one atomic step. If another thread changes it first, the
                      // exchange fails and loads the new value into `was`: starting from false
                      // with true written meanwhile, the next round writes false. The weak form
                      // may also fail for no reason, hence the loop.
                      bool was = flag.load();
                      while (!flag.compare_exchange_weak (was, !was))
                      {
                      }
                      // The lock is not part of the definition and does not pass through
                      // applyTuning, so the change is announced here.
                      processor.markStateChanged();
                  });
    if (tuning.mtsEsp)
    {
        menu.addSeparator();
        const auto& client = processor.getEngine().mtsEsp();
        menu.addSectionHeader (client.isLibraryLoaded() && client.hasMaster() ? "Tuning master connected"
                                                                              : "No tuning master (12-TET)");
        // Choosing it only closes the menu: the status is read again at the next build.
        menu.addItem ("Refresh MTS-ESP Status", [] {});
    }
    // The choice of reference pitch is offered only without a keyboard mapping; with one, a header
    // says that the mapping sets it.
    if (tuning.enabled && tuning.scl.isNotEmpty())
    {
        menu.addSeparator();
        if (tuning.kbm.isNotEmpty())
            menu.addSectionHeader ("Reference set by keyboard mapping");
        else
        {
            using Reference = orvanta::tuning::ReferenceNote;
            menu.addSectionHeader ("Reference pitch");
            menu.addItem ("A4 = 440 Hz", true, tuning.referenceNote == Reference::a,
                          tuningAction ([] (Definition& t) { t.referenceNote = Reference::a; }));
            menu.addItem ("C4 = 261.63 Hz", true, tuning.referenceNote == Reference::c,
                          tuningAction ([] (Definition& t) { t.referenceNote = Reference::c; }));
        }
    }

    menu.addSeparator();
    menu.addSectionHeader ("Scala folder");
    // The folder is read at each build, so files added since the last one appear without further
    // work.
    const auto scales = scalaFilesIn (TessivaneAudioProcessor::getScalaFolder());
    if (scales.isEmpty())
        menu.addSectionHeader ("No Scala files found");
    // These files already lie in the folder, so they are loaded without copying and keep their
    // name, which the tick relies on.
    for (const auto& scale : scales)
        menu.addItem (scale.getFileName(), true,
                      tuning.enabled && tuning.scl.isNotEmpty() && tuning.scaleName == scale.getFileName(),
                      [guard, this, scale]
                      {
                          if (guard != nullptr)
                              reportTuningImportProblem (loadTuningFile (juce::URL (scale), false));
                      });
    menu.addSeparator();
    menu.addItem ("Open Scala Folder",
                  [guard, this]
                  {
                      if (guard != nullptr)
                          openScalaFolder();
                  });
    // The list is read again at the next build.
    menu.addItem ("Refresh Scala List", [] {});
    // Clears only the mapping; the scale and the chosen mode stay as they are.
    if (tuning.kbm.isNotEmpty())
        menu.addItem ("Remove Keyboard Mapping", tuningAction (
                                                     [] (Definition& t)
                                                     {
                                                         t.kbm = {};
                                                         t.mappingName = {};
                                                     }));
    menu.addItem ("Import Scala File or Mapping (.scl/.kbm)...",
                  [guard, this]
                  {
                      if (guard != nullptr)
                          chooseTuningFile();
                  });
    return menu;
}
} // namespace tessivane::editor
