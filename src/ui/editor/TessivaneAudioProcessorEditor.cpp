/*
 * Fits one TessivanePluginWindow into the space the host or desktop gives and remembers that size.
 * resizeHostWindow turns the stored size into editor bounds, resized turns bounds into a scale and
 * position for the window, and mouseUp on the resize corner writes a dragged size back to the
 * processor. Work that has to wait for the message loop goes through callAsync with a guarded
 * pointer, so it does nothing once the editor is gone. The closing flag and the null checks on the
 * window keep late callbacks out during setup and teardown.
 */
#include "ui/editor/TessivaneAudioProcessorEditor.h"

#include "processor/TessivaneAudioProcessor.h"
#include "ui/editor/DesktopFullScreen.h"
#include "ui/editor/EditorSizing.h"
#include "ui/editor/EmbeddedKeyboardFocus.h"
#include "ui/editor/EmbeddedSizeLimits.h"
#include "ui/editor/TessivanePluginWindow.h"

#include <algorithm>
#include <limits>
#include <utility>

using namespace tessivane::editor;

namespace
{
constexpr int gripWidth = 40;
constexpr int gripHeight = 30;

// The resize corner: a rounded quarter-curve glyph; a double click goes back to the design size.
class RoundedResizeGrip : public juce::ResizableCornerComponent
{
public:
    RoundedResizeGrip (TessivaneAudioProcessorEditor& owner, TessivaneAudioProcessor& processorToSave,
                       juce::ComponentBoundsConstrainer* constrainer)
        : juce::ResizableCornerComponent (&owner, constrainer)
        , editor (owner)
        , processor (processorToSave)
    {
    }

    void mouseDoubleClick (const juce::MouseEvent& event) override
    {
        if (!event.mods.isLeftButtonDown())
            return;
        // The scale is stored first because resizeHostWindow reads the size back from the
        // processor.
        processor.saveHostedWindowSize (1.0);
        editor.resizeHostWindow();
    }

    void paint (juce::Graphics& g) override
    {
        // The glyph stays 5 pixels off the right and bottom edges and is at most 14 wide. In the
        // 40 by 30 grip the side is min (35, 25, 14) = 14, which puts its corner at (21, 11). A
        // grip of 5 pixels or less draws nothing.
        const int side = std::min ({getWidth() - 5, getHeight() - 5, 14});
        if (side <= 0)
            return;
        const auto area = juce::Rectangle<int> (getWidth() - 5 - side, getHeight() - 5 - side, side, side).toFloat();
        g.setColour (juce::Colour (0xd9d2d2d2));
        g.fillPath (glyph(), glyph().getTransformToScaleToFit (area, true));
    }

private:
    static const juce::Path& glyph()
    {
        // Built at the first paint and shared by all grips; paint scales it, so its own
        // coordinates matter only for the shape.
        static const juce::Path outline = []
        {
            juce::Path curve;
            curve.startNewSubPath (2.0f, 14.0f);
            curve.cubicTo (11.0f, 14.0f, 14.0f, 11.0f, 14.0f, 2.0f);
            juce::Path stroked;
            juce::PathStrokeType (3.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
                .createStrokedPath (stroked, curve);
            return stroked;
        }();
        return outline;
    }

    TessivaneAudioProcessorEditor& editor;
    TessivaneAudioProcessor& processor;
};
} // namespace

TessivaneAudioProcessorEditor::TessivaneAudioProcessorEditor (TessivaneAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
    , standalone (owner.edition() == tessivane::Edition::standalone)
    , processor (owner)
{
    processor.getPreviewState().editorAttached.store (true);
    if (auto* lookAndFeel = processor.getEditorLookAndFeel())
        setLookAndFeel (lookAndFeel);
    applySizeLimits();

    window = std::make_unique<TessivanePluginWindow> (processor, *this);
    addAndMakeVisible (*window);

    // applySizeLimits has already run, so the constrainer handed to the grip carries this
    // edition's limits.
    resizeGrip = std::make_unique<RoundedResizeGrip> (*this, processor, getConstrainer());
    resizeGrip->setMouseCursor (juce::MouseCursor::BottomRightCornerResizeCursor);
    addAndMakeVisible (*resizeGrip);
    resizeGrip->setAlwaysOnTop (true);
    // The editor listens to the grip so that its own mouseUp hears the end of a drag; mouseUp
    // tells the two apart by the event's component.
    resizeGrip->addMouseListener (this, false);

    resizeHostWindow();
    // This may replace the size just set by resizeHostWindow, so it has to come second.
    fitFirstOpenToScreen();
    resized();
    if (!standalone)
    {
        embeddedKeyboardFocus = std::make_unique<EmbeddedKeyboardFocus> (*this);
        embeddedSizeLimits =
            std::make_unique<EmbeddedSizeLimits> (*this, juce::Point<int> (pluginMinimumWidth, pluginMinimumHeight),
                                                  juce::Point<int> (pluginMaximumSide, pluginMaximumSide));
        embeddedSizeLimits->apply();
    }

    // The first fit waits for the message loop, when construction is over and the canvas has its
    // size.
    juce::Component::SafePointer<TessivaneAudioProcessorEditor> safeThis (this);
    juce::MessageManager::callAsync (
        [safeThis]
        {
            if (safeThis != nullptr)
                safeThis->fitPatchIfAsked();
        });

    if (processor.isGuiAccelerated())
    {
        openGLContext = std::make_unique<juce::OpenGLContext>();
        openGLContext->setContinuousRepainting (false);
        // Component painting has to be chosen before the context is attached, so attachTo comes
        // last.
        openGLContext->setComponentPaintingEnabled (true);
        openGLContext->attachTo (*this);
    }
}

TessivaneAudioProcessorEditor::~TessivaneAudioProcessorEditor()
{
    processor.getPreviewState().editorAttached.store (false);
    // Set before the parts go: setVisible (false) below calls visibilityChanged, and the flag
    // stops that call from asking the window back.
    closing = true;
    embeddedKeyboardFocus.reset();
    embeddedSizeLimits.reset();
    if (openGLContext != nullptr)
    {
        // The context is detached while the editor and its children still exist, since it paints
        // them.
        openGLContext->detach();
        openGLContext.reset();
    }
    setVisible (false);
    processor.saveViewSettings();
    window.reset();
    setLookAndFeel (nullptr);
    resizeGrip.reset();
}

void TessivaneAudioProcessorEditor::fitPatchIfAsked()
{
    if (closing || window == nullptr)
        return;
    const auto& canvas = window->getCanvas();
    // The fit needs a canvas over 64 pixels wide and over 64 taller than the toolbox corner. The
    // processor is asked last, so a canvas that is too small leaves its request untouched.
    if (canvas.getWidth() > 64 && canvas.getHeight() > window->getToolboxCornerHeight() + 64 &&
        processor.takeFitViewOnFirstOpen())
        window->getCanvas().zoomToFitPatch (false);
}

juce::DocumentWindow* TessivaneAudioProcessorEditor::findDocumentWindow() const
{
    return findParentComponentOfClass<juce::DocumentWindow>();
}

void TessivaneAudioProcessorEditor::resized()
{
    if (closing || window == nullptr)
        return;
    const double factor = textSizeFactor (processor.getTextSize());
    auto content = getLocalBounds();
    bool fullScreen = false;
    bool wholeDisplay = false;
    if (standalone)
        if (auto* documentWindow = findDocumentWindow(); documentWindow != nullptr && documentWindow->isFullScreen())
        {
            fullScreen = true;
            if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds()))
            {
                // Coverage is measured against the total area, not the safe one, because the
                // window itself fills the display and just its content keeps clear of the edges.
                wholeDisplay = getScreenBounds().contains (display->totalArea);
                const auto safe = display->safeAreaInsets.subtractedFrom (display->totalArea);
                // The safe area is in screen coordinates and is brought into the editor's own. If
                // an editor filling a 1920 by 1080 display has a top inset of 30, the content
                // becomes 1920 by 1050 at y = 30. An empty result is ignored and the full bounds
                // stay.
                const auto local = getLocalArea (nullptr, safe).getIntersection (getLocalBounds());
                if (!local.isEmpty())
                    content = local;
            }
        }

    const auto reference = referenceSize (standalone, processor.getTextSize());
    const double scale = tessivane::editor::windowScale ({content.getWidth(), content.getHeight()}, reference, factor,
                                                         processor.getWindowSize());
    windowScale = (float)scale;
    // Scaling comes before the move, so the offset stays in editor pixels and is not scaled
    // itself.
    window->setTransform (
        juce::AffineTransform::scale (windowScale).translated ((float)content.getX(), (float)content.getY()));
    // The window is laid out in unscaled units and the transform enlarges it to fill the content:
    // 1500 by 900 at scale 1.5 gives bounds of 1000 by 600.
    window->setBounds (0, 0, juce::roundToInt (content.getWidth() / scale),
                       juce::roundToInt (content.getHeight() / scale));

    // Into full screen and back the canvas's room changes at once: the patch is fitted to the new one.
    // The window manager gives a full-screen window the whole display some time after the state flips
    // (at the start, after the first fit was made at the windowed size), so going full screen the fit
    // is made again at each new size until the window covers the display.
    const auto flipped = std::exchange (shownFullScreen, fullScreen) != fullScreen;
    // Leaving full screen clears a pending fit here, and the flip itself still causes one fit at
    // the windowed size.
    if (flipped)
        fullScreenFitPending = fullScreen;
    if (flipped || fullScreenFitPending)
        window->getCanvas().zoomToFitPatch (false);
    // Cleared after the fit, so the first layout that covers the whole display is still fitted.
    if (wholeDisplay)
        fullScreenFitPending = false;

    resizeGrip->setVisible (!fullScreen);
    resizeGrip->setBounds (getWidth() - gripWidth, getHeight() - gripHeight, gripWidth, gripHeight);
    resizeGrip->toFront (false);
}

void TessivaneAudioProcessorEditor::applySizeLimits()
{
    // The editor only ever uses the framework's own constrainer, which this installs and applies.
    setResizable (true, false);
    // The standalone window gets practically no limits from the constrainer; a plug-in editor is
    // held between its minimum size and its maximum side.
    if (standalone)
        setResizeLimits (1, 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    else
        setResizeLimits (pluginMinimumWidth, pluginMinimumHeight, pluginMaximumSide, pluginMaximumSide);
}

void TessivaneAudioProcessorEditor::resizeHostWindow()
{
    applySizeLimits();
    if (standalone)
        if (auto* documentWindow = findDocumentWindow(); documentWindow != nullptr && documentWindow->isFullScreen())
        {
            // A full-screen window keeps its bounds, so just the layout is redone, which picks up
            // a changed window scale or text size.
            resized();
            return;
        }
    const auto [hostWidth, hostHeight] = processor.getHostedWindowSize();
    const auto size = editorSize (standalone, {hostWidth, hostHeight}, processor.getWindowSize());
    setBounds (getX(), getY(), size.x, size.y);
    // setBounds calls resized when the size changes; this call covers a new scale or text size
    // that leaves the size as it was.
    resized();
}

void TessivaneAudioProcessorEditor::fitFirstOpenToScreen()
{
    // A plug-in's editor opened before the user chose a size fits the screen inside its host's window.
    const auto [hostWidth, hostHeight] = processor.getHostedWindowSize();
    // Both sides must be above zero to count as a stored size, so 800 by 0 is treated as no choice
    // yet.
    if (standalone || (hostWidth > 0 && hostHeight > 0))
        return;
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
    {
        const auto size = fitPluginEditorToScreen ({getWidth(), getHeight()}, display->userArea);
        setBounds (getX(), getY(), size.x, size.y);
    }
}

void TessivaneAudioProcessorEditor::mouseUp (const juce::MouseEvent& event)
{
    // A click without a drag stores nothing, and neither does a mouse-up on the editor itself.
    if (closing || event.eventComponent != resizeGrip.get() || !event.mouseWasDraggedSinceMouseDown())
        return;
    if (standalone)
    {
        // The standalone keeps a scale worked out from the dragged size, while a plug-in keeps the
        // width and height. The layout is then redone because resized reads the stored scale.
        processor.saveHostedWindowSize (standaloneScaleFor ({getWidth(), getHeight()}));
        resized();
        return;
    }
    processor.storeHostedWindowSize (getWidth(), getHeight());
}

void TessivaneAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff15191f));
    // The window system asks a window shown again to paint itself: a resting window comes back (after
    // this paint, since it changes what is painted).
    if (window != nullptr && window->isResting())
        askWindowBack();
}

void TessivaneAudioProcessorEditor::mouseEnter (const juce::MouseEvent&)
{
    askWindowBack();
}
void TessivaneAudioProcessorEditor::mouseMove (const juce::MouseEvent&)
{
    askWindowBack();
}
void TessivaneAudioProcessorEditor::visibilityChanged()
{
    askWindowBack();
}

void TessivaneAudioProcessorEditor::askWindowBack()
{
    // Pointer moves arrive often, so nothing is queued unless the window rests. The state is
    // tested again in the callback, as the editor may have begun closing meanwhile.
    if (closing || window == nullptr || !window->isResting())
        return;
    juce::Component::SafePointer<TessivaneAudioProcessorEditor> safeThis (this);
    juce::MessageManager::callAsync (
        [safeThis]
        {
            if (safeThis != nullptr && !safeThis->closing && safeThis->window != nullptr)
                safeThis->window->returnOnScreen();
        });
}

void TessivaneAudioProcessorEditor::paintOverChildren (juce::Graphics&)
{
    // Runs at every painting of the host's window, which the editor fills.
    if (embeddedSizeLimits != nullptr)
        embeddedSizeLimits->painted();
}

bool TessivaneAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    if (closing)
        return false;
    const auto mods = key.getModifiers();
    // F11 counts with no modifier held and is consumed even when no document window is found. With
    // Shift, for example, it goes on to the window like other keys.
    if (standalone && key.getKeyCode() == juce::KeyPress::F11Key && !mods.isShiftDown() && !mods.isCtrlDown() &&
        !mods.isAltDown() && !mods.isCommandDown())
    {
        if (auto* documentWindow = findDocumentWindow())
            setDesktopFullScreen (*documentWindow, !documentWindow->isFullScreen());
        return true;
    }
    return window != nullptr && window->keyPressed (key);
}

void TessivaneAudioProcessorEditor::parentHierarchyChanged()
{
    askWindowBack();
    // A host's window the editor was just shown in gets the editor's size limits.
    if (embeddedSizeLimits != nullptr && !closing)
        embeddedSizeLimits->apply();
    if (!standalone || closing || titleBarConfigured)
        return;
    juce::Component::SafePointer<TessivaneAudioProcessorEditor> safeThis (this);
    juce::MessageManager::callAsync (
        [safeThis]
        {
            // Several hierarchy changes can queue this callback before the first one runs, so the
            // flag is tested again.
            if (safeThis == nullptr || safeThis->closing || safeThis->titleBarConfigured)
                return;
            if (auto* documentWindow = safeThis->findDocumentWindow())
            {
                // The flag is set once a document window is found; without one it stays false and
                // the next hierarchy change tries again.
                safeThis->titleBarConfigured = true;
                documentWindow->setTitleBarButtonsRequired (juce::DocumentWindow::allButtons, false);
            }
        });
}
