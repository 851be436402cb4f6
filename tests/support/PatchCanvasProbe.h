#pragma once

// The tests' one way into the patch canvas's parts (ui/canvas/PatchCanvasParts.h): what a test reads
// of the gestures, overlays, caches and marks the canvas keeps, and the few seams a test sets, none of
// which the program calls. Tests write `PatchCanvasProbe (canvas).gestureRouter()` where the program
// has no such call.

#include "ui/canvas/CanvasCornerResizeHost.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/canvas/PatchRadar.h"

#include <functional>

namespace tessivane::test
{
class PatchCanvasProbe
{
public:
    explicit PatchCanvasProbe (PatchCanvas& canvasToProbe) noexcept
        : canvas (canvasToProbe)
    {
    }
    explicit PatchCanvasProbe (const PatchCanvas& canvasToProbe) noexcept
        : canvas (const_cast<PatchCanvas&> (canvasToProbe)) // a test may hold the canvas it probes as const
    {
    }

    PatchCanvas::Parts& parts() const noexcept { return *canvas.parts; }

    // The program around the canvas: tests swap in their doubles.
    void setHosts (const CanvasHosts& hosts) const noexcept
    {
        parts().moduleGestureHost = &hosts.moduleGestures;
        parts().editorCommandHost = &hosts.commands;
        parts().hostedViewHost = &hosts.hostedViews;
        parts().questionHost = &hosts.questions;
        parts().canvasDialogs = &hosts.dialogs;
    }
    // The modifier keys the canvas reads, in place of the real ones.
    void readModifiersWith (std::function<juce::ModifierKeys()> read) const
    {
        parts().currentModifiers = std::move (read);
    }
    // The canvas's clock in milliseconds, in place of the monotonic one.
    void setClock (PatchCanvas::Clock replacement) const { parts().clock = std::move (replacement); }
    // Where embedded samples of inserted groups are installed.
    void setSavedGroupSampleFolder (juce::File folder) const { parts().savedGroupSampleFolder = std::move (folder); }

    // The document copy the canvas draws from, and the selected cable set alone.
    const DocumentState& documentCopy() const noexcept { return canvas.state; }
    void setSelectedCableIndex (int index) const noexcept { parts().model.setSelectedCable (index); }

    // Saved groups and the add-module picker.
    std::int32_t lastAddedModuleId() const noexcept { return parts().lastAddedModule; }
    bool isReadingSavedGroup() const noexcept { return parts().savedGroupInsertReading; }

    // The paint pass's bookkeeping.
    const juce::RectangleList<int>& requestedRepaintAreas() const noexcept { return parts().requestedRepaints; }
    std::int64_t areasPaintedApart() const noexcept { return parts().separatelyPaintedAreas; }
    const CanvasRenderer& paintRenderer() const noexcept { return parts().renderer; }
    void forgetPanelImages() const { parts().renderer.moduleImages().clear(); }
    const PanelControlPainter& panelControls() const noexcept { return parts().controlPainter; }
    const std::vector<juce::Rectangle<int>>& lastHoverRepaints() const noexcept { return parts().hoverRepaints; }
    int hoveredModuleId() const noexcept { return parts().hoveredModule; }
    // Room for as many repaints of a hover change, so that it allocates nothing.
    void reserveHoverRepaints (std::size_t count) const { parts().hoverRepaints.reserve (count); }

    // The parts themselves.
    const ViewController& viewController() const noexcept { return parts().views; }
    CanvasGuidance& guidance() const noexcept { return parts().guide; }
    PatchRadar& patchRadar() const noexcept { return *parts().radar; }
    BrowserDrop& browserDrop() const noexcept { return parts().drop; }
    CablePicker& cablePickerOverlay() const noexcept { return parts().cablePicker; }
    const PasteMemory& pasteMemory() const noexcept { return parts().paste; }
    const HostedViewRefresh& hostedViewRefresh() const noexcept { return parts().hostViews; }
    const SnapshotMorphView& snapshotMorph() const noexcept { return parts().snapshotMorphView; }
    GestureRouter& gestureRouter() const noexcept { return parts().gestures; }
    TouchTracker& touchTracker() const noexcept { return parts().touches; }
    CornerResizeHost& cornerResizeHost() const noexcept { return *parts().cornerHost; }
    const ModulePress& modulePressed() const noexcept { return parts().modulePress; }
    const PendingPress& pressPending() const noexcept { return *parts().pendingPress; }
    void recordPressOrigin (const PressOrigin& origin) const noexcept { parts().pressOrigin = origin; }
    void takePressAsTouch (bool touch) const noexcept { parts().pressedFromTouch = touch; }

    // Marks and overlays.
    juce::Rectangle<int> shownTouchReadoutArea() const noexcept { return parts().touchReadoutArea; }
    const PatchCanvas::FlashedParameter& flashedParameterNow() const noexcept { return parts().flashedParameter; }
    int resetFlashedModule() const noexcept { return parts().resetFlash.module; }
    bool showsMpeOff() const noexcept { return parts().mpeOffShown; }
    const std::vector<MacroTarget>& macroTargetsShown() const noexcept { return parts().highlightedMacroTargets; }
    bool macroHighlightPulsing() const noexcept { return parts().highlightPulsing; }
    const juce::RectangleList<int>& macroHighlightPixels() const noexcept { return parts().macroHighlightArea; }
    const juce::Rectangle<int>& hintAnchor() const noexcept { return parts().tooltipAnchor; }
    juce::AlertWindow* removeAllQuestion() const noexcept { return parts().removeAllConfirmation.get(); }
    ui::TextEntryDialog* labelPrompt() const noexcept { return parts().labelDialog.get(); }
    juce::TextEditor& groupTitleField() const noexcept { return parts().groupTitleEditor; }
    int groupTitleBeingEdited() const noexcept { return parts().editingGroupId; }
    PatchCanvas::TextModuleEditor* textModuleEditor (int moduleId) const noexcept
    {
        return parts().textModuleEditors.find (moduleId);
    }
    std::size_t textModuleEditorCount() const noexcept { return parts().textModuleEditors.size(); }
    juce::Component* openHostPanel() const noexcept { return parts().hostPanels.panel(); }

private:
    PatchCanvas& canvas;
};
} // namespace tessivane::test
