#include "ui/canvas/CanvasOverlays.h"
#include "ui/canvas/PatchCanvasParts.h"

// The hosted plug-in views in the canvas tick: the refresh of native editors frozen while the view
// moved, and the hover overlay over the editor under the pointer.
namespace tessivane
{
void PatchCanvas::tickHostedViews (double time)
{
    refreshHostedViews (time);
    if (parts->hostEditors.empty() && parts->hostViews.overlayRegion().isEmpty())
        return;
    // The pointer is read from the desktop: over a live plug-in window the canvas receives no mouse
    // moves of its own. Only a canvas on the screen can be under it.
    std::optional<juce::Point<float>> pointer;
    if (isShowing())
        if (auto* top = getTopLevelComponent())
            pointer = getLocalPoint (
                top,
                top->getLocalPoint (nullptr, juce::Desktop::getInstance().getMainMouseSource().getScreenPosition()));
    updateHostOverlay (pointer);
}

bool PatchCanvas::hostGestureInProgress() const
{
    return layoutMoveRunning() || viewPanRunning() || cableDragLive() || cornerResizeRunning() || zoomDragRunning() ||
           editorCommands().isToolbarZoomDragActive() || pinchRunning();
}

void PatchCanvas::refreshHostedViews (double time)
{
    // The views are placed once the motion has stopped, not during a gesture; a canvas that does not
    // show has no gesture to wait for.
    if (!parts->hostViews.isDue (time) || (hostGestureInProgress() && isShowing()))
        return;
    parts->hostViews.disarm();
    for (auto& [id, editor] : parts->hostEditors)
        if (auto* native = editor->surface(); native != nullptr && std::exchange (native->needsSync, false))
            native->returnToLive();
}

void PatchCanvas::updateHostOverlay (std::optional<juce::Point<float>> pointer)
{
    juce::RectangleList<float> region;
    int overlayModule = 0;
    const auto blocked = cableDragActive() || viewPanRunning() || layoutMoveRunning() || cornerResizeRunning();
    if (!blocked && pointer.has_value() && getLocalBounds().toFloat().contains (*pointer))
    {
        auto* top = getTopLevelComponent();
        auto* under = top->getComponentAt (top->getLocalPoint (this, *pointer).roundToInt());
        for (auto& [id, editor] : parts->hostEditors)
            if (under != nullptr && (under == editor.get() || editor->isParentOf (under)))
            {
                const auto v = view();
                for (const auto& area : hostEditorClipRegionAt (*editor, *pointer))
                    region.add ((area.toFloat() - v.offset) / v.zoom);
                overlayModule = region.isEmpty() ? 0 : id;
                break;
            }
    }
    if (!parts->hostViews.setOverlay (std::move (region), overlayModule))
        return;
    parts->cableLayerState.forgetImage();
    parts->renderer.clearOverEditorFlags();
    // A live window under the pointer is no longer cut away beneath the cables, and again when it is left.
    updateHostEditors();
    repaint();
}

juce::RectangleList<int> PatchCanvas::hostEditorClipRegionAt (HostEditor& editor, juce::Point<float> point) const
{
    if (!editor.isShowing() || editor.hostedEditor == nullptr)
        return {};
    // The plug-in's view: its surface, the generic editor's holder, or the content itself.
    juce::Component* inner = editor.hostedEditor.get();
    if (auto* embedded = dynamic_cast<HostedPluginEditor*> (inner))
        inner = embedded->getSurface() != nullptr ? static_cast<juce::Component*> (embedded->getSurface())
                                                  : &embedded->getHolder();
    const auto area = editor.getLocalArea (inner, inner->getLocalBounds());
    const auto local = (point - editor.getPosition().toFloat()).toInt();
    if (!area.contains (local) || !editor.visibleRegion.containsPoint (local))
        return {};
    auto region = editor.visibleRegion;
    region.clipTo (area);
    region.offsetAll (editor.getPosition());
    region.clipTo (getLocalBounds());
    return region;
}
} // namespace tessivane
