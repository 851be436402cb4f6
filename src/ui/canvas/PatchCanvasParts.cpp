#include "ui/canvas/PatchCanvasParts.h"
#include "ui/canvas/PatchCanvas.h"

// The canvas's reads and small writes of its parts.
namespace tessivane
{
static_assert (PatchCanvas::minimumZoom == ViewController::minimumZoom);
static_assert (PatchCanvas::maximumZoom == ViewController::maximumZoom);
static_assert (PatchCanvas::maximumFitZoom == ViewController::maximumFitZoom);
static_assert (PatchCanvas::hostRefreshDelayMs == HostedViewRefresh::restMs);

CanvasModuleGestures& PatchCanvas::moduleGestures() const noexcept
{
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

void PatchCanvas::readModifiersWith (std::function<juce::ModifierKeys()> read)
{
    parts->currentModifiers = std::move (read);
}

void PatchCanvas::setSavedGroupSampleFolder (juce::File folder)
{
    parts->savedGroupSampleFolder = std::move (folder);
}

std::int32_t PatchCanvas::lastAddedModuleId() const noexcept
{
    return parts->lastAddedModule;
}

bool PatchCanvas::isReadingSavedGroup() const noexcept
{
    return parts->savedGroupInsertReading;
}

const juce::RectangleList<int>& PatchCanvas::requestedRepaintAreas() const noexcept
{
    return parts->requestedRepaints;
}

std::int64_t PatchCanvas::areasPaintedApart() const noexcept
{
    return parts->separatelyPaintedAreas;
}

const ViewController& PatchCanvas::viewController() const noexcept
{
    return parts->views;
}

int PatchCanvas::effectivePointerTool() const noexcept
{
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
    return parts->model.selectedCableIndex();
}

bool PatchCanvas::cablesLocked() const noexcept
{
    return parts->model.cablesLocked();
}

void PatchCanvas::setSelection (std::set<int> modules)
{
    parts->model.setSelection (std::move (modules));
}

void PatchCanvas::setFocusedModule (int moduleId) noexcept
{
    parts->model.setFocusedModule (moduleId);
}

void PatchCanvas::setSelectedCableIndex (int index) noexcept
{
    parts->model.setSelectedCable (index);
}

void PatchCanvas::clearSelection()
{
    parts->model.clearSelection();
}

void PatchCanvas::setCablesLocked (bool locked) noexcept
{
    parts->model.setCablesLocked (locked);
}

juce::Rectangle<int> PatchCanvas::shownTouchReadoutArea() const noexcept
{
    return parts->touchReadoutArea;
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

const std::vector<juce::Rectangle<int>>& PatchCanvas::lastHoverRepaints() const noexcept
{
    return parts->hoverRepaints;
}

void PatchCanvas::reserveHoverRepaints (std::size_t count)
{
    parts->hoverRepaints.reserve (count);
}

const BrowserDrop& PatchCanvas::browserDrop() const noexcept
{
    return parts->drop;
}

BrowserDrop& PatchCanvas::browserDrop() noexcept
{
    return parts->drop;
}

const PatchCanvas::FlashedParameter& PatchCanvas::flashedParameterNow() const noexcept
{
    return parts->flashedParameter;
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
    parts->userSettings.ownsShortcutKeys = owns;
}

const PasteMemory& PatchCanvas::pasteMemory() const noexcept
{
    return parts->paste;
}

juce::AlertWindow* PatchCanvas::removeAllQuestion() const noexcept
{
    return parts->removeAllConfirmation.get();
}

ui::TextEntryDialog* PatchCanvas::labelPrompt() const noexcept
{
    return parts->labelDialog.get();
}

juce::TextEditor& PatchCanvas::groupTitleField() noexcept
{
    return parts->groupTitleEditor;
}

int PatchCanvas::groupTitleBeingEdited() const noexcept
{
    return parts->editingGroupId;
}

const std::optional<PatchCanvas::ValueEdit>& PatchCanvas::valueEdit() const noexcept
{
    return parts->openValueEdit;
}

PatchCanvas::ParameterValueEditor& PatchCanvas::valueField() const noexcept
{
    return *parts->valueEditor;
}

const juce::Rectangle<int>& PatchCanvas::hintAnchor() const noexcept
{
    return parts->tooltipAnchor;
}

PatchRadar& PatchCanvas::patchRadar() const noexcept
{
    return *parts->radar;
}

const juce::File& PatchCanvas::sampleLibrary() const noexcept
{
    return parts->sampleLibraryRoot;
}

PatchCanvas::TextModuleEditor* PatchCanvas::textModuleEditor (int moduleId) const noexcept
{
    return parts->textModuleEditors.find (moduleId);
}

PatchCanvas::HostEditor* PatchCanvas::hostEditor (int moduleId) const noexcept
{
    return parts->hostEditors.find (moduleId);
}

std::size_t PatchCanvas::textModuleEditorCount() const noexcept
{
    return parts->textModuleEditors.size();
}

std::size_t PatchCanvas::hostEditorCount() const noexcept
{
    return parts->hostEditors.size();
}

const HostedViewRefresh& PatchCanvas::hostedViewRefresh() const noexcept
{
    return parts->hostViews;
}

bool PatchCanvas::isValueEntryOpen() const noexcept
{
    return parts->openValueEdit.has_value();
}

double PatchCanvas::now() const
{
    return parts->clock();
}

void PatchCanvas::setClock (Clock replacement)
{
    parts->clock = std::move (replacement);
}

juce::Component& PatchCanvas::insertionBadgeView() noexcept
{
    return parts->insertionBadge;
}

CablePicker& PatchCanvas::cablePickerOverlay() noexcept
{
    return parts->cablePicker;
}

const CablePicker& PatchCanvas::cablePickerOverlay() const noexcept
{
    return parts->cablePicker;
}

CanvasGuidance& PatchCanvas::guidance() noexcept
{
    return parts->guide;
}

const CanvasGuidance& PatchCanvas::guidance() const noexcept
{
    return parts->guide;
}

int PatchCanvas::toolboxBandHeight() const noexcept
{
    return parts->topInset;
}

void PatchCanvas::setToolboxBand (int height, int width) noexcept
{
    parts->topInset = height;
    parts->topInsetWidth = width;
}

const SnapshotMorphView& PatchCanvas::snapshotMorph() const noexcept
{
    return parts->snapshotMorphView;
}

void PatchCanvas::holdSelectionTool (bool held) noexcept
{
    parts->temporarySelectionTool = held;
}

bool PatchCanvas::selectionToolHeld() const noexcept
{
    return parts->temporarySelectionTool;
}

const CanvasRenderer& PatchCanvas::paintRenderer() const noexcept
{
    return parts->renderer;
}

void PatchCanvas::forgetPanelImages()
{
    parts->renderer.moduleImages().clear();
}

const LiveModuleSource& PatchCanvas::livePaintSource() const noexcept
{
    return parts->live.paintSource();
}

const std::vector<MacroTarget>& PatchCanvas::macroTargetsShown() const noexcept
{
    return parts->highlightedMacroTargets;
}

bool PatchCanvas::macroHighlightPulsing() const noexcept
{
    return parts->highlightPulsing;
}

const juce::RectangleList<int>& PatchCanvas::macroHighlightPixels() const noexcept
{
    return parts->macroHighlightArea;
}

int PatchCanvas::hoveredModuleId() const noexcept
{
    return parts->hoveredModule;
}

std::optional<ArmedNote>& PatchCanvas::armedNoteState() noexcept
{
    return parts->armedNote;
}

const ModulePress& PatchCanvas::modulePressed() const noexcept
{
    return parts->modulePress;
}

const PendingPress& PatchCanvas::pressPending() const noexcept
{
    return *parts->pendingPress;
}

void PatchCanvas::recordPressOrigin (const PressOrigin& origin) noexcept
{
    parts->pressOrigin = origin;
}

int PatchCanvas::resetFlashedModule() const noexcept
{
    return parts->resetFlash.module;
}

TouchTracker& PatchCanvas::touchTracker() noexcept
{
    return parts->touches;
}

GestureRouter& PatchCanvas::gestureRouter() noexcept
{
    return parts->gestures;
}

bool PatchCanvas::pressIsTouch() const noexcept
{
    return parts->pressedFromTouch;
}

const std::optional<Endpoint>& PatchCanvas::hoveredSocketEndpoint() const noexcept
{
    return parts->cableLayerState.pointer().hoveredSocket;
}

void PatchCanvas::takePressAsTouch (bool touch) noexcept
{
    parts->pressedFromTouch = touch;
}

bool PatchCanvas::showsMpeOff() const noexcept
{
    return parts->mpeOffShown;
}

HeldPads& PatchCanvas::heldPads() noexcept
{
    return parts->padsHeld;
}

const HeldPads& PatchCanvas::heldPads() const noexcept
{
    return parts->padsHeld;
}

juce::Component* PatchCanvas::openHostPanel() const noexcept
{
    return parts->hostPanels.panel();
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
    return parts->gestures.find<ControlClick>();
}

const PanelControlPainter& PatchCanvas::panelControls() const noexcept
{
    return parts->controlPainter;
}

int PatchCanvas::toolboxBandWidth() const noexcept
{
    return parts->topInsetWidth;
}
} // namespace tessivane
