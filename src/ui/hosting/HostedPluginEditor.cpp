#include "ui/hosting/HostedPluginEditor.h"

#include "hosting/LoadableHostedPlugin.h"
#include "patchfile/Lv2Text.h"
#include "ui/hosting/NativeWindowX11.h"
#include "ui/hosting/Utf8GenericEditor.h"

namespace tessivane
{
namespace
{
// A plug-in rounds the size it draws a scaled editor at on its own (outwards, and not always the same
// way): sizes within this many pixels count as the same, and a window this much larger than its
// surface still shows live, shaped to it.
constexpr int drawnSizeSlack = 3;
} // namespace

namespace hostNative
{
namespace
{
constexpr int snapshotReleaseMs = 50;
constexpr int largestSnapshotSide = 1600;

bool sameShape (const std::optional<juce::RectangleList<int>>& a, const std::optional<juce::RectangleList<int>>& b)
{
    if (!a.has_value() || !b.has_value())
        return a.has_value() == b.has_value();
    return a->getNumRectangles() == b->getNumRectangles() && std::equal (a->begin(), a->end(), b->begin());
}
} // namespace

juce::RectangleList<int> visibleRegion (juce::Component& component)
{
    juce::RectangleList<int> region (component.getLocalBounds());
    auto* child = &component;
    for (auto* ancestor = component.getParentComponent(); ancestor != nullptr && !region.isEmpty();
         child = ancestor, ancestor = ancestor->getParentComponent())
    {
        region.clipTo (component.getLocalArea (ancestor, ancestor->getLocalBounds()));
        if (auto* provider = dynamic_cast<ClipProvider*> (ancestor))
            region.clipTo (provider->getClipRegion (component));
        // Siblings later in z-order lie above the path.
        for (int index = ancestor->getIndexOfChildComponent (child) + 1; index < ancestor->getNumChildComponents();
             ++index)
            if (auto* above = ancestor->getChildComponent (index);
                above->isVisible() && !above->getProperties().contains (seeThroughProperty))
                region.subtract (component.getLocalArea (ancestor, above->getBounds()));
    }
    return region;
}

namespace
{
// The screen's picture of a plug-in's own window inside `component`, at the display's pixel size; null
// without one.
juce::Image captureEmbeddedWindow (juce::Component& component)
{
    auto* embedding = x11::embeddingIn (component);
    auto* peer = component.getPeer();
    if (embedding == nullptr || peer == nullptr || !embedding->isShowing())
        return {};
    const auto scale = juce::Component::getApproximateScaleFactorForComponent (&component);
    const auto area = peer->getComponent().getLocalArea (&component, component.getLocalBounds());
    return x11::captureWindowArea ((unsigned long)(juce::pointer_sized_uint)peer->getNativeHandle(),
                                   (area.toFloat() * scale).toNearestInt());
}
} // namespace

juce::Image captureComponentImage (juce::Component& component)
{
    const int width = component.getWidth(), height = component.getHeight();
    if (width <= 0 || height <= 0)
        return {};
    auto image = captureEmbeddedWindow (component);
    const auto longer = image.isValid() ? std::max (image.getWidth(), image.getHeight()) : std::max (width, height);
    const float scale = std::min (1.0f, (float)largestSnapshotSide / (float)longer);
    if (image.isValid() && scale < 1.0f)
        image = image.rescaled (juce::roundToInt ((float)image.getWidth() * scale),
                                juce::roundToInt ((float)image.getHeight() * scale));
    else if (!image.isValid())
        image = component.createComponentSnapshot (component.getLocalBounds(), true, scale);
    if (!image.isValid())
        return {};
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.getPixelColour (x, y).getAlpha() != 0)
                return image;
    return {};
}

Surface::Surface (juce::Component& editorHolder, juce::String name)
    : capture ([] (juce::Component& shown) { return captureComponentImage (shown); })
    , holder (editorHolder)
    , pluginName (std::move (name))
{
    setName ("hostNativeSurface");
    // Only the live window takes clicks; a picture lets them through to what lies behind.
    setInterceptsMouseClicks (false, true);
    addChildComponent (holder);
}

Surface::~Surface()
{
    stopTimer();
    cancelPendingUpdate();
    for (auto* watched : watchedComponents)
        watched->removeComponentListener (this);
    removeChildComponent (&holder);
}

bool Surface::isWindowShown() const noexcept
{
    return holder.isVisible();
}

void Surface::watchHierarchy()
{
    juce::Array<juce::Component*> watched;
    auto* child = static_cast<juce::Component*> (this);
    for (auto* ancestor = getParentComponent(); ancestor != nullptr;
         child = ancestor, ancestor = ancestor->getParentComponent())
    {
        watched.add (ancestor);
        for (int index = ancestor->getIndexOfChildComponent (child) + 1; index < ancestor->getNumChildComponents();
             ++index)
            watched.add (ancestor->getChildComponent (index));
    }
    for (auto* old : watchedComponents)
        if (!watched.contains (old))
            old->removeComponentListener (this);
    for (auto* added : watched)
        if (!watchedComponents.contains (added))
            added->addComponentListener (this);
    watchedComponents = watched;
}

void Surface::syncNativeView()
{
    if (syncing)
    {
        triggerAsyncUpdate();
        return;
    }
    cancelPendingUpdate();
    const juce::ScopedValueSetter<bool> guard (syncing, true);

    if (hierarchyChanged)
    {
        hierarchyChanged = false;
        watchHierarchy();
    }

    // Live, the plug-in is asked to draw at the surface's scale of its own size. The window is placed
    // at the size it is drawn at, centred, and shows only where nothing cuts it off.
    const bool sized = nativeSize.x > 0 && nativeSize.y > 0 && !getLocalBounds().isEmpty();
    if (snapshotState == live && sized && scaleContent)
        scaleContent (std::min ((float)getWidth() / (float)nativeSize.x, (float)getHeight() / (float)nativeSize.y));
    const auto drawn = drawnSize.x > 0 && drawnSize.y > 0 ? drawnSize : nativeSize;
    const auto placed = juce::Rectangle<int> (drawn.x, drawn.y).withCentre (getLocalBounds().getCentre());
    holder.setBounds (placed);
    bool show = snapshotState == live && getPeer() != nullptr && isShowing() && sized &&
                getLocalBounds().expanded (drawnSizeSlack).contains (placed);
    std::optional<juce::RectangleList<int>> shape; // none: the window shows whole
    if (show)
    {
        auto region = visibleRegion (*this);
        region.clipTo (placed);
        if (region.isEmpty())
            show = false;
        else if (!region.containsRectangle (placed))
            shape = region;
    }
    // A window that cannot be shaped shows only whole.
    if (show && (shapeUnknown || !sameShape (shape, appliedShape)))
        show = shapeWindow (shape) || !shape.has_value();
    if (!show && holder.isVisible() && snapshotState == live)
        takeSnapshot(); // something covers the live window: its picture stands in
    holder.setVisible (show);
    repaint();
}

bool Surface::shapeWindow (const std::optional<juce::RectangleList<int>>& region)
{
    auto* embedding = x11::embeddingIn (holder);
    if (embedding == nullptr)
        return false;
    std::optional<juce::RectangleList<int>> inWindow;
    if (region.has_value())
    {
        const auto scale = juce::Component::getApproximateScaleFactorForComponent (this);
        inWindow.emplace();
        for (const auto& r : *region)
            inWindow->add ((embedding->getLocalArea (this, r).toFloat() * scale).getSmallestIntegerContainer());
    }
    if (!x11::shapeWindow (x11::windowOf (*embedding), inWindow))
        return false;
    appliedShape = region;
    shapeUnknown = false;
    return true;
}

void Surface::takeSnapshot()
{
    if (holder.isVisible() && capture)
        if (auto image = capture (holder); image.isValid())
            snapshot = image;
}

bool Surface::refreshSnapshot()
{
    if (!isShowing() || getPeer() == nullptr)
        return false;
    needsSync = true;
    if (snapshotState != live)
        return true;
    stopTimer();
    takeSnapshot();
    snapshotState = frozen;
    repaint();
    // A window over the whole surface keeps the framework from painting the surface at all (its
    // embedding is opaque), so no paint would move on to hiding it: hide it now.
    if (holder.isVisible() && holder.getBounds().contains (getLocalBounds()))
    {
        snapshotState = covered;
        syncNativeView();
    }
    return true;
}

void Surface::returnToLive()
{
    snapshotState = live;
    syncNativeView();
    if (snapshot.isValid())
        startTimer (snapshotReleaseMs);
    repaint();
}

void Surface::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    if (snapshot.isValid())
    {
        const auto scale =
            std::min (area.getWidth() / (float)snapshot.getWidth(), area.getHeight() / (float)snapshot.getHeight());
        const auto shown =
            juce::Rectangle<float> ((float)snapshot.getWidth() * scale, (float)snapshot.getHeight() * scale)
                .withCentre (area.getCentre());
        g.drawImage (snapshot, shown);
    }
    else if (snapshotState != live || !holder.isVisible())
    {
        g.setColour (juce::Colours::white);
        g.setFont (16.0f);
        g.drawFittedText (pluginName, {8, 8, std::max (getWidth() - 16, 0), std::max (getHeight() - 16, 0)},
                          juce::Justification::centred, 1);
    }
    if (snapshotState == frozen)
    {
        snapshotState = covered;
        triggerAsyncUpdate(); // hides the window
    }
}

void Surface::moved()
{
    needsSync = true;
}

void Surface::resized()
{
    needsSync = true;
}

void Surface::visibilityChanged()
{
    triggerAsyncUpdate();
}

void Surface::parentHierarchyChanged()
{
    hierarchyChanged = true;
    shapeUnknown = true; // the window may have been made anew on another peer
    triggerAsyncUpdate();
}

void Surface::timerCallback()
{
    stopTimer();
    snapshot = {};
    repaint();
}

void Surface::componentMovedOrResized (juce::Component&, bool, bool)
{
    triggerAsyncUpdate();
}

void Surface::componentVisibilityChanged (juce::Component&)
{
    triggerAsyncUpdate();
}

void Surface::componentChildrenChanged (juce::Component&)
{
    hierarchyChanged = true;
    triggerAsyncUpdate();
}

void Surface::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    watchedComponents.removeFirstMatchingValue (&component);
    hierarchyChanged = true;
    triggerAsyncUpdate();
}

void Surface::handleAsyncUpdate()
{
    syncNativeView();
}
} // namespace hostNative

//==============================================================================
// Editor component

HostedPluginEditor::HostedPluginEditor (std::shared_ptr<juce::AudioPluginInstance> pluginInstance,
                                        std::unique_ptr<juce::AudioProcessorEditor> editor,
                                        std::function<void (juce::Point<int>, bool)> onSize)
    : instance (std::move (pluginInstance))
    , sizeCallback (std::move (onSize))
    , pluginEditor (std::move (editor))
{
    setName ("hostNativeEditor");
    holder.addAndMakeVisible (*pluginEditor);
    if (dynamic_cast<juce::GenericAudioProcessorEditor*> (pluginEditor.get()) == nullptr)
    {
        surface = std::make_unique<hostNative::Surface> (holder, describedAsUtf8 (*instance).name);
        addAndMakeVisible (*surface);
    }
    else
    {
        addAndMakeVisible (holder);
    }
    lastEditorSize = drawnEditorSize = {pluginEditor->getWidth(), pluginEditor->getHeight()};
    if (surface != nullptr)
        surface->scaleContent = [this] (float scale) { scalePluginEditor (scale); };
    pluginEditor->addComponentListener (this);
    if (sizeCallback)
        sizeCallback (lastEditorSize, editorFlag);
}

HostedPluginEditor::~HostedPluginEditor()
{
    cancelPendingUpdate();
    pluginEditor->removeComponentListener (this);
    surface.reset();
    pluginEditor.reset(); // the editor tells its instance it goes
}

void HostedPluginEditor::resized()
{
    const auto w = (float)lastEditorSize.x, h = (float)lastEditorSize.y;
    const auto width = (float)getWidth(), height = (float)getHeight();
    const float scale = w >= 1.0f && h >= 1.0f ? std::min (width / w, height / h) : 0.0f;
    const juce::Point<float> origin (width / 2.0f - w * scale / 2.0f, height / 2.0f - h * scale / 2.0f);

    if (surface != nullptr)
    {
        const auto target = juce::Rectangle<float> (origin.x, origin.y, w * scale, h * scale).toNearestInt();
        if (surface->getBounds() == target && surface->nativeSize == lastEditorSize &&
            surface->drawnSize == drawnEditorSize)
            return;
        surface->nativeSize = lastEditorSize;
        surface->drawnSize = drawnEditorSize;
        surface->setBounds (target);
        surface->syncNativeView();
        return;
    }

    holder.setTransform ({});
    holder.setBounds (holder.getX(), holder.getY(), lastEditorSize.x, lastEditorSize.y);
    holder.setVisible (scale > 0.0f);
    if (scale > 0.0f)
        holder.setTransform (juce::AffineTransform::scale (scale).translated (origin));
}

void HostedPluginEditor::readEditorSize()
{
    // The size as drawn, whether the plug-in scaled its window or the editor scales by a transform.
    const auto drawn = pluginEditor->getBoundsInParent();
    drawnEditorSize = {drawn.getWidth(), drawn.getHeight()};
    // The editor's own size stays what it was while the plug-in only draws it at the scale it was
    // asked for (give or take its rounding), so that the Host panel does not follow its own zoom;
    // anything else is the plug-in resizing its editor.
    const auto drawnAt = [this] (float scale)
    {
        return std::abs ((float)drawnEditorSize.x - (float)lastEditorSize.x * scale) <= (float)drawnSizeSlack &&
               std::abs ((float)drawnEditorSize.y - (float)lastEditorSize.y * scale) <= (float)drawnSizeSlack;
    };
    if (drawnAt (askedScale))
        drawnScale = askedScale;
    else if (!drawnAt (drawnScale))
        lastEditorSize = {juce::roundToInt ((float)drawnEditorSize.x / drawnScale),
                          juce::roundToInt ((float)drawnEditorSize.y / drawnScale)};
    if (sizeCallback)
        sizeCallback (lastEditorSize, editorFlag);
    resized();
}

void HostedPluginEditor::scalePluginEditor (float scale)
{
    if (std::abs (scale - askedScale) < 1.0e-4f)
        return;
    askedScale = scale;
    // A plug-in that supports content scaling redraws and resizes its window; one that does not keeps
    // its size, and its window then shows live only where the surface holds its own size.
    pluginEditor->setScaleFactor (scale);
    readEditorSize();
}

void HostedPluginEditor::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        readEditorSize();
}

void HostedPluginEditor::handleAsyncUpdate()
{
    readEditorSize();
}

std::unique_ptr<HostedPluginEditor> createEditorComponent (HostedPluginHandle& plugin,
                                                           std::function<void()> onEditorResized)
{
    auto* loadable = dynamic_cast<LoadableHostedPlugin*> (&plugin);
    if (loadable == nullptr)
        return {};
    auto instance = loadable->instanceForEditor();
    if (instance == nullptr)
        return {};

    std::weak_ptr<HostedPlugin> weak = loadable->weak_from_this();
    auto sizeCallback = [weak, onEditorResized] (juce::Point<int> size, bool flag)
    {
        const auto alive = std::static_pointer_cast<LoadableHostedPlugin> (weak.lock());
        if (alive != nullptr && size.x > 0 && size.y > 0 && alive->storeEditorSize (size, flag) && onEditorResized)
            onEditorResized();
    };
    try
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->hasEditor() ? instance->createEditorIfNeeded()
                                                                                  : nullptr);
        if (editor == nullptr)
            editor = makeGenericEditor (*instance);
        loadable->setEditorProblem ({});
        return std::make_unique<HostedPluginEditor> (instance, std::move (editor), sizeCallback);
    }
    catch (...)
    {
        loadable->setEditorProblem ("The plugin editor could not be opened.");
        return {};
    }
}

} // namespace tessivane
