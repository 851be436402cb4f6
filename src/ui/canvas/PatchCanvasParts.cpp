/*
 * Gives the canvas's other code narrow access to the state held behind the parts pointer, so that
 * callers go through a PatchCanvas method and need not know the struct. The functions mostly
 * forward to one member; the pointer tool is the one answer worked out from two. The setters ask
 * for no repaint themselves, which is why the press code calls repaint() after it changes the
 * selection. References handed out here point into Parts and must not outlive it.
 */
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/canvas/PatchCanvas.h"

// The canvas's reads and small writes of its parts.
namespace tessivane
{
// The canvas and its helpers each declare these limits. The assertions stop the build when one
// side is changed without the other.
static_assert (PatchCanvas::minimumZoom == ViewController::minimumZoom);
static_assert (PatchCanvas::maximumZoom == ViewController::maximumZoom);
static_assert (PatchCanvas::maximumFitZoom == ViewController::maximumFitZoom);
// The same guard for the refresh delay.
static_assert (PatchCanvas::hostRefreshDelayMs == HostedViewRefresh::restMs);

CanvasModuleGestures& PatchCanvas::moduleGestures() const noexcept
{
    // Parts keeps the five hosts as plain pointers and these accessors do not test them, so they
    // must be set before any is called. The reference is mutable although the method is const,
    // because constness does not pass through a pointer.
    return *parts->moduleGestureHost;
}

CanvasEditorCommands& PatchCanvas::editorCommands() const noexcept
{
    return *parts->editorCommandHost;
}

CanvasHostedViews& PatchCanvas::hostedViews() const noexcept
{
    return *parts->hostedViewHost;
}

CanvasQuestions& PatchCanvas::questions() const noexcept
{
    return *parts->questionHost;
}

CanvasDialogs& PatchCanvas::dialogs() const noexcept
{
    return *parts->canvasDialogs;
}

int PatchCanvas::effectivePointerTool() const noexcept
{
    // The held tool overrides the user's setting without changing it. With zoomTool set,
    // holdSelectionTool (true) makes this answer selectionTool, and holdSelectionTool (false)
    // brings zoomTool back.
    return parts->temporarySelectionTool ? selectionTool : parts->userSettings.pointerTool;
}

const CanvasModel& PatchCanvas::canvasModel() const noexcept
{
    return parts->model;
}

const std::set<int>& PatchCanvas::selection() const noexcept
{
    return parts->model.selection();
}

int PatchCanvas::focusedModuleId() const noexcept
{
    return parts->model.focusedModuleId();
}

int PatchCanvas::selectedCableIndex() const noexcept
{
    // The press code writes -1 to the model when a click on a module is to drop the selected
    // cable.
    return parts->model.selectedCableIndex();
}

bool PatchCanvas::cablesLocked() const noexcept
{
    return parts->model.cablesLocked();
}

// Taken by value and moved on, so a caller can hand over a temporary set without a copy. Focus is
// set separately through setFocusedModule.
void PatchCanvas::setSelection (std::set<int> modules)
{
    parts->model.setSelection (std::move (modules));
}

void PatchCanvas::setFocusedModule (int moduleId) noexcept
{
    parts->model.setFocusedModule (moduleId);
}

void PatchCanvas::clearSelection()
{
    parts->model.clearSelection();
}

void PatchCanvas::setCablesLocked (bool locked) noexcept
{
    parts->model.setCablesLocked (locked);
}

void PatchCanvas::flashCables (double until) noexcept
{
    parts->cableLayerState.flashCables (until);
}

void PatchCanvas::flashCableLock (double until) noexcept
{
    parts->cableLayerState.flashLock (until);
}

bool PatchCanvas::signalFlowShown() const noexcept
{
    return parts->cableLayerState.flowShown();
}

const CableLayer& PatchCanvas::cableLayer() const noexcept
{
    return parts->cableLayerState;
}

CableLayer& PatchCanvas::cableLayer() noexcept
{
    return parts->cableLayerState;
}

double PatchCanvas::cableFlashDeadline() const noexcept
{
    return parts->cableLayerState.flashDeadline();
}

const LiveModuleTable& PatchCanvas::frontLiveTable() const noexcept
{
    return parts->live.frontTable();
}

const LiveDisplays& PatchCanvas::liveDisplays() const noexcept
{
    return parts->live;
}

LiveDisplays& PatchCanvas::liveDisplays() noexcept
{
    return parts->live;
}

CanvasHelpPanel* PatchCanvas::helpPanel() const noexcept
{
    return parts->help.panel();
}

const std::optional<SuggestedConnectionPreview>& PatchCanvas::helpPreview() const noexcept
{
    return parts->help.preview();
}

bool PatchCanvas::helpPreviewActive() const noexcept
{
    return parts->help.isPreviewing();
}

const HostPluginFacts& PatchCanvas::plugins() const noexcept
{
    return parts->pluginFacts;
}

const CanvasSettings& PatchCanvas::settings() const noexcept
{
    return parts->userSettings;
}

void PatchCanvas::setOwnsShortcutKeys (bool owns) noexcept
{
    // Changes this one setting in place and leaves the others as they were.
    parts->userSettings.ownsShortcutKeys = owns;
}

const std::optional<PatchCanvas::ValueEdit>& PatchCanvas::valueEdit() const noexcept
{
    return parts->openValueEdit;
}

PatchCanvas::ParameterValueEditor& PatchCanvas::valueField() const noexcept
{
    // The editor must already exist, as the pointer is not tested. Whether an edit is open is a
    // separate matter, which isValueEntryOpen answers.
    return *parts->valueEditor;
}

const juce::File& PatchCanvas::sampleLibrary() const noexcept
{
    return parts->sampleLibraryRoot;
}

PatchCanvas::HostEditor* PatchCanvas::hostEditor (int moduleId) const noexcept
{
    return parts->hostEditors.find (moduleId);
}

std::size_t PatchCanvas::hostEditorCount() const noexcept
{
    return parts->hostEditors.size();
}

bool PatchCanvas::isValueEntryOpen() const noexcept
{
    // The presence of the edit record is what marks an entry as open, not the editor component.
    return parts->openValueEdit.has_value();
}

double PatchCanvas::now() const
{
    // Reads the clock kept in Parts, which the snapshot morph view also reads, so both work from
    // the same time.
    return parts->clock();
}

juce::Component& PatchCanvas::insertionBadgeView() noexcept
{
    return parts->insertionBadge;
}

int PatchCanvas::toolboxBandHeight() const noexcept
{
    return parts->topInset;
}

void PatchCanvas::setToolboxBand (int height, int width) noexcept
{
    // Height and width are stored together so that they describe the same band; toolboxBandHeight
    // gives back the height alone.
    parts->topInset = height;
    parts->topInsetWidth = width;
}

void PatchCanvas::holdSelectionTool (bool held) noexcept
{
    parts->temporarySelectionTool = held;
}

bool PatchCanvas::selectionToolHeld() const noexcept
{
    return parts->temporarySelectionTool;
}

const LiveModuleSource& PatchCanvas::livePaintSource() const noexcept
{
    return parts->live.paintSource();
}

std::optional<ArmedNote>& PatchCanvas::armedNoteState() noexcept
{
    // Mutable on purpose: handleMouseDown clears it at the start of a press.
    return parts->armedNote;
}

bool PatchCanvas::pressIsTouch() const noexcept
{
    // Set at the start of a press, where a replayed finger press counts as touch too.
    return parts->pressedFromTouch;
}

const std::optional<Endpoint>& PatchCanvas::hoveredSocketEndpoint() const noexcept
{
    // Holds the last socket recorded by the cable layer; pressGeneral refreshes it before it
    // relies on the answer.
    return parts->cableLayerState.pointer().hoveredSocket;
}

HeldPads& PatchCanvas::heldPads() noexcept
{
    return parts->padsHeld;
}

const HeldPads& PatchCanvas::heldPads() const noexcept
{
    return parts->padsHeld;
}

void PatchCanvas::updateHints()
{
    parts->guide.update();
}

void PatchCanvas::updateGuidanceVisibility()
{
    parts->guide.updateVisibility();
}

void PatchCanvas::tickModWheelHint()
{
    parts->guide.tickModWheel();
}

ControlClick* PatchCanvas::runningClick() const noexcept
{
    // Looked up by type, so the result is null unless a ControlClick is running. cancelClick
    // depends on that.
    return parts->gestures.find<ControlClick>();
}

} // namespace tessivane
