#pragma once

#include "model/HostedPluginHandle.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <optional>

namespace tessivane
{
namespace hostNative
{
// An ancestor that limits where an embedded plug-in window may be seen: the region, in the asking
// component's coordinates (an empty list hides the window).
class ClipProvider
{
public:
    virtual ~ClipProvider() = default;
    virtual juce::RectangleList<int> getClipRegion (juce::Component& asking) = 0;
};

// The part of `component` that is not cut off by its ancestors' bounds or clip regions and not covered
// by a visible sibling above it on the way up. A sibling whose properties set `seeThroughProperty`
// covers nothing here: it draws only over part of its bounds, which an ancestor's clip region leaves
// out instead.
juce::RectangleList<int> visibleRegion (juce::Component& component);
inline const juce::Identifier seeThroughProperty{"hostNativeSeeThrough"};

// Keeps a plug-in's own (native) editor window in step with the components around it. The window is
// an X window embedded in the program's window, which the server cannot scale: while live, the
// surface asks the plug-in to draw at the surface's scale of its own size (`scaleContent`), and the
// window shows live while the surface is large enough for the size it is drawn at. It is shaped
// (X Shape) to the part of the surface that nothing covers or cuts off, and hidden when it cannot be
// shaped and is not wholly visible. Otherwise, and while the owner has frozen it (the canvas moves or
// zooms), a still picture taken of it stands in, or the plug-in's name when no picture could be taken.
// Clicks on a frozen or covered editor reach what lies behind.
class Surface : public juce::Component, private juce::ComponentListener, private juce::AsyncUpdater, private juce::Timer
{
public:
    Surface (juce::Component& holder, juce::String pluginName);
    ~Surface() override;

    // Shows or hides the live window as the component hierarchy now allows.
    void syncNativeView();
    // Freezes the editor: a picture is taken and stands in for it. True when frozen (now or already),
    // false when the surface is not on a window.
    bool refreshSnapshot();
    // Back to the live window; the picture stays underneath for 50 ms.
    void returnToLive();

    enum SnapshotState
    {
        live = 0,
        frozen = 1, // picture taken, window not yet hidden
        covered = 2 // window hidden, picture painted
    };
    int getSnapshotState() const noexcept { return snapshotState; }
    bool hasSnapshot() const noexcept { return snapshot.isValid(); }
    bool isWindowShown() const noexcept;
    // The region the live window is shaped to, in this component's coordinates; none while it shows whole.
    const std::optional<juce::RectangleList<int>>& getAppliedShape() const noexcept { return appliedShape; }

    // The plug-in editor's own size, and the size it is drawn at now (its own size scaled by what
    // the plug-in took of `scaleContent`); both set by the editor component.
    juce::Point<int> nativeSize, drawnSize;
    // Asks the plug-in to draw its editor at a scale of its own size; set by the editor component.
    std::function<void (float scale)> scaleContent;
    // Set when the surface is frozen or its bounds change; the owner clears it when it brings the
    // surface back to live after the motion.
    bool needsSync = false;
    // Takes the picture of the holder; a null image when none could be taken.
    std::function<juce::Image (juce::Component& holder)> capture;

    void paint (juce::Graphics&) override;
    void moved() override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void timerCallback() override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged (juce::Component&) override;
    void componentChildrenChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;
    void handleAsyncUpdate() override;
    void watchHierarchy();
    void takeSnapshot();
    bool shapeWindow (const std::optional<juce::RectangleList<int>>& region);

    juce::Component& holder;
    const juce::String pluginName;
    juce::Image snapshot;
    juce::Array<juce::Component*> watchedComponents;
    std::optional<juce::RectangleList<int>> appliedShape;
    bool shapeUnknown = true;
    int snapshotState = live;
    bool hierarchyChanged = true;
    bool syncing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Surface)
};

// A picture of a component at most 1600 pixels on its longer side; null when it is empty or wholly
// transparent. An embedded plug-in window inside it is read from the screen, since the framework
// cannot paint it.
juce::Image captureComponentImage (juce::Component& component);
} // namespace hostNative

// The editor of a hosted plug-in as a plain component: its owner sets its bounds and it letterboxes the
// plug-in's editor into them, centred. The generic parameter editor is scaled with a component
// transform; a plug-in's own editor is embedded through a Surface.
class HostedPluginEditor : public juce::Component, private juce::ComponentListener, private juce::AsyncUpdater
{
public:
    HostedPluginEditor (std::shared_ptr<juce::AudioPluginInstance> instance,
                        std::unique_ptr<juce::AudioProcessorEditor> editor,
                        std::function<void (juce::Point<int>, bool)> sizeCallback);
    ~HostedPluginEditor() override;

    void resized() override;

    juce::AudioProcessorEditor& getPluginEditor() noexcept { return *pluginEditor; }
    // Present only for a plug-in's own editor.
    hostNative::Surface* getSurface() noexcept { return surface.get(); }
    juce::Component& getHolder() noexcept { return holder; }

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void handleAsyncUpdate() override;
    void readEditorSize();
    void scalePluginEditor (float scale);

    std::shared_ptr<juce::AudioPluginInstance> instance;
    std::function<void (juce::Point<int>, bool)> sizeCallback;
    const bool editorFlag = false;
    std::unique_ptr<juce::AudioProcessorEditor> pluginEditor;
    juce::Component holder;
    juce::Point<int> lastEditorSize;  // the editor's own size, unscaled
    float askedScale = 1.0f;          // the content scale last asked of the plug-in
    float drawnScale = 1.0f;          // the content scale the plug-in's editor is drawn at
    juce::Point<int> drawnEditorSize; // the size the plug-in's editor is drawn at
    std::unique_ptr<hostNative::Surface> surface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostedPluginEditor)
};

// The editor component of a Host module's plug-in, or null when no instance runs, its editor is already
// open, or the plug-in is not one this program loads. `onEditorResized` runs on the message thread
// whenever the size the plug-in's editor reports changes. An editor that cannot be built makes the
// plug-in's status "The plugin editor could not be opened.".
std::unique_ptr<HostedPluginEditor> createEditorComponent (HostedPluginHandle& plugin,
                                                           std::function<void()> onEditorResized);
} // namespace tessivane
