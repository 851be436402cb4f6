/*
 * Opens the wavetable browser, loads audio files into sample modules and sorts out files dropped
 * on the canvas. The sample picker and a drop on a sample module both end in loadSampleIntoModule,
 * while a drop on a wavetable module goes through requestWavetableImport to the browser's owner.
 * Lookups use state, the canvas's copy of the patch, and the live patch comes from document. An id
 * alone does not identify a module, so the instance token travels with it and is compared again
 * where the two patches may differ or a dialog has been open.
 */
#include "ui/canvas/CanvasOverlays.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "catalogue/KindTraits.h"
#include "catalogue/Kinds.h"
#include "model/KindRoles.h"
#include "model/ModuleLookup.h"
#include "model/SampleLibrary.h"
#include "model/SampleModules.h"
#include "model/SocketLookup.h"
#include "patchfile/SampleLoading.h"
#include "patchfile/SampleReferences.h"
#include "ui/faces/samples/SampleDisplays.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace tessivane
{
namespace
{
// Shared by the sample picker, the dialog title and the drop handler, so all three agree on which
// kinds take a sample.
bool holdsSample (Kind kind) noexcept
{
    return kindTraits (kind).sampleFile;
}

// The extensions the framework's basic audio formats read, each once (the first spelling stays).
juce::StringArray audioFileExtensions()
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    juce::StringArray extensions;
    for (auto* format : formats)
        for (auto extension : format->getFileExtensions())
        {
            // Extensions are brought to the form File::getFileExtension returns, with a leading
            // dot, because the drop test compares against them directly: " wav" becomes ".wav".
            // The duplicate test ignores case, so ".AIF" after ".aif" is not added.
            extension = extension.trim();
            if (extension.isEmpty())
                continue;
            if (!extension.startsWith ("."))
                extension = "." + extension;
            if (!extensions.contains (extension, true))
                extensions.add (extension);
        }
    return extensions;
}
} // namespace

//==============================================================================
// Wavetables

void PatchCanvas::showWavetableBrowser (int moduleId)
{
    // The module must exist in both the live patch and the canvas's copy with the same token;
    // otherwise the click was aimed at a module that has since gone or been replaced. current
    // points into live, so live has to stay in scope until open has read the token.
    const auto live = document.currentState();
    const auto* current = findModule (live.patch, moduleId);
    const auto* copy = findModule (state.patch, moduleId);
    if (current == nullptr || copy == nullptr || current->instanceToken != copy->instanceToken ||
        !kindTraits (current->kind).wavetable)
        return;
    if (parts->pressedFromTouch)
        dismissTransientOverlays();

    auto& owner = parts->wavetableMedia->owner;
    // The callbacks are set again at each opening and hold the canvas weakly: one that runs after
    // the canvas is deleted finds a null pointer and does nothing.
    juce::Component::SafePointer<PatchCanvas> self (this);
    owner.onClosed = [self]
    {
        if (self == nullptr)
            return;
        // JUCE expects a component to be showing when it grabs the keyboard focus, so a hidden
        // canvas leaves the focus alone.
        if (self->isShowing())
            self->grabKeyboardFocus();
        self->updateHostEditors();
    };
    owner.onResult = [self] (const juce::String& error, const juce::String& success)
    {
        if (self != nullptr)
            self->reportWavetableResult (error, success);
    };
    owner.chooseFileToOpen = [self] (const juce::String& title, const juce::String& patterns, FileContinuation then)
    {
        if (self != nullptr)
            self->dialogs().chooseFileToOpen (title, {}, patterns, std::move (then));
    };
    owner.chooseFileToSave = [self] (const juce::String& title, const juce::File& proposed,
                                     const juce::String& patterns, FileContinuation then)
    {
        if (self != nullptr)
            self->dialogs().chooseFileToSave (title, proposed, patterns, std::move (then));
    };
    // The answer comes later than the question, so the canvas is tested a second time inside the
    // reply. Answering no, or losing the canvas meanwhile, leaves onYes uncalled.
    owner.confirmReplace = [self] (const juce::String& title, const juce::String& message, std::function<void()> onYes)
    {
        if (self != nullptr)
            self->dialogs().askToConfirm (title, message,
                                          [self, onYes] (bool yes)
                                          {
                                              if (yes && self != nullptr)
                                                  onYes();
                                          });
    };
    owner.legacyLibraryFolder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                    .getChildFile ("Orvanta/Tessivane/Wavetables");
    owner.open (moduleId, current->instanceToken, *this);
    updateHostEditors();
}

// An error takes precedence over a success text. Both appear in the status line, and in the
// browser when it is visible, but only an error also raises a message box.
void PatchCanvas::reportWavetableResult (const juce::String& error, const juce::String& success)
{
    const auto text = error.isNotEmpty() ? error : success;
    if (auto* browser = parts->wavetableMedia->owner.currentBrowser(); browser != nullptr && browser->isVisible())
        browser->setStatusMessage (text);
    showStatus (text);
    if (error.isNotEmpty())
        dialogs().showMessageBox ("Wavetable Browser", error);
}

// The import runs through an open browser, so one is opened first unless it already shows this
// very module, token included.
void PatchCanvas::requestWavetableImport (int moduleId, const juce::URL& source, int importMode)
{
    const auto* module = findModule (state.patch, moduleId);
    // Only files on this machine are imported: a dropped or chosen address is never fetched.
    if (module == nullptr || !kindTraits (module->kind).wavetable || !source.isLocalFile())
        return;
    auto& owner = parts->wavetableMedia->owner;
    auto* browser = owner.currentBrowser();
    if (browser == nullptr || !browser->isVisible() || browser->moduleId != moduleId ||
        (std::uint64_t)browser->instanceToken != module->instanceToken)
        showWavetableBrowser (moduleId);
    // Fetched again because showWavetableBrowser may have created the browser, or may have
    // returned early when the live patch disagrees with the copy. Without a visible browser for
    // this module nothing is imported.
    browser = owner.currentBrowser();
    if (browser == nullptr || !browser->isVisible() || browser->moduleId != moduleId)
        return;
    owner.importFile (moduleId, module->instanceToken, source.getLocalFile(), importMode, *this);
}

//==============================================================================
// Samples

void PatchCanvas::chooseSample (int moduleId)
{
    const auto* module = findModule (state.patch, moduleId);
    if (module == nullptr || !holdsSample (module->kind))
        return;
    // A path without data means the sample was named but could not be loaded, so the dialog asks
    // to locate it instead of offering a fresh load.
    const auto missing = module->samplePath.isNotEmpty() && module->sampleData == nullptr;
    const auto title = missing ? "Locate missing sample: " + sampleDisplayName (module->samplePath)
                               : juce::String ("Load an audio sample");
    const auto initial = resolveSamplePath (module->samplePath, parts->sampleLibraryRoot);
    // The separator carries the star for every extension but the first, which gets it from the
    // front: ".wav" and ".aiff" give "*.wav;*.aiff".
    const auto patterns = "*" + audioFileExtensions().joinIntoString (";*");
    // The reply captures the id and token by value, not the module pointer, since the patch can
    // change while the dialog is open.
    const auto token = module->instanceToken;
    juce::Component::SafePointer<PatchCanvas> self (this);
    dialogs().chooseFileToOpen (title, initial, patterns,
                                [self, moduleId, token] (const juce::File& file)
                                {
                                    // An empty File means the dialog was cancelled. A changed
                                    // token means the module was removed or replaced in the
                                    // meantime, and the chosen file is dropped silently.
                                    if (self == nullptr || file == juce::File() ||
                                        self->document.moduleInstanceToken (moduleId) != token)
                                        return;
                                    self->loadSampleIntoModule (moduleId, token, file);
                                });
}

// The token is compared with the live document, since callers may hold one taken from the canvas's
// copy. A failure is shown in the status line and a message box; a success runs the canvas's
// change handler directly, with no broadcaster as its source.
void PatchCanvas::loadSampleIntoModule (int moduleId, std::uint64_t instanceToken, const juce::File& file)
{
    if (document.moduleInstanceToken (moduleId) != instanceToken)
        return;
    const auto* copy = findModule (state.patch, moduleId);
    const auto title =
        copy != nullptr && holdsSample (copy->kind) ? definitionOf (*copy).name : juce::String ("Load Sample");
    const auto error = loadSampleFile (document, moduleId, file, instanceToken);
    const auto message = error.isNotEmpty()
                             ? error
                             : "Loaded " + sampleDisplayName (toSampleLibraryPath (file, parts->sampleLibraryRoot));
    showStatus (message);
    if (error.isNotEmpty())
        dialogs().showMessageBox (title, error);
    else
        changeListenerCallback (nullptr);
}

//==============================================================================
// Files dropped on the canvas

bool PatchCanvas::isInterestedInFileDrag (const juce::StringArray& files)
{
    if (files.size() != 1)
        return false;
    const auto extension = juce::File (files[0]).getFileExtension();
    // The wavetable extensions are accepted before the list of framework formats is built; ".wt"
    // is not among those formats and would otherwise be refused.
    if (extension.equalsIgnoreCase (".wav") || extension.equalsIgnoreCase (".wt"))
        return true;
    return extension.isNotEmpty() && audioFileExtensions().contains (extension, true);
}

void PatchCanvas::filesDropped (const juce::StringArray& files, int x, int y)
{
    if (!isInterestedInFileDrag (files))
        return;
    const juce::File file (files[0]);
    const auto extension = file.getFileExtension();
    const auto isWt = extension.equalsIgnoreCase (".wt");
    const auto isWavetableFile = isWt || extension.equalsIgnoreCase (".wav");

    // Turns canvas pixels into patch coordinates by undoing the scroll first and the zoom second:
    // x 300 with offset 100 and zoom 2 gives 100.
    const auto patchPoint = (juce::Point<float> ((float)x, (float)y) - view().offset) / state.zoom;
    const Module* target = nullptr;
    // Searched from the back, so where modules overlap the one latest in the list receives the
    // file.
    for (auto it = state.patch.modules.rbegin(); it != state.patch.modules.rend(); ++it)
        if (moduleContains (*it, patchPoint, &parts->pluginFacts))
        {
            target = &*it;
            break;
        }

    // A bypassed module takes no file: it fails this test and the sample test below, and the drop
    // ends in one of the hint messages.
    if (target != nullptr && kindTraits (target->kind).wavetable && !target->bypassed)
    {
        if (isWavetableFile)
            requestWavetableImport (target->id, juce::URL (file), 0);
        else
            reportWavetableResult ("Drop a wavetable WAV or WT onto a Wavetable Oscillator or Wavetable Filter.", {});
        return;
    }
    // A WT file is only ever a wavetable, so it gets its own hint even over a sample module. A WAV
    // outside a wavetable module is treated as an ordinary sample.
    if (isWt)
        reportWavetableResult ("Drop WT files onto a Wavetable Oscillator or Wavetable Filter.", {});
    else if (target != nullptr && holdsSample (target->kind) && !target->bypassed)
        loadSampleIntoModule (target->id, target->instanceToken, file);
    else
        showStatus ("Drop audio onto a module that can load audio files.");
}
} // namespace tessivane
