// The canvas component painting through its renderer: what it shows, which modules it paints
// directly, the lock marks its padlocks read, and the entry points other components call.
#include "CanvasFixture.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/LayoutGestures.h"

#include "canvasgeometry/ControlLayout.h"
#include "catalogue/ModuleSize.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "ui/canvasrender/ModulePanelPainter.h"
#include "velmor/Mouse.h"

#include <cmath>

namespace tessivane::test::canvas_paint
{
namespace
{
bool near (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// The smallest rectangle holding every pixel that is not transparent.
juce::Rectangle<int> paintedArea (const juce::Image& image)
{
    juce::Rectangle<int> area;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({x, y, 1, 1});
    return area;
}

TEST_F (CanvasTest, PaintShowsTheBackgroundAndThePanelsThroughTheView)
{
    auto oscillator = moduleAt (1, kinds::oscillator, 100, 50);
    install (patchOf ({oscillator}), {20.0f, 10.0f, 0.5f});
    const auto image = paintCanvas();

    // Dots every 8 pixels from the offset (20, 10): (601, 401) lies between them.
    EXPECT_EQ (image.getPixelAt (601, 401), juce::Colour (0xff15191f));
    EXPECT_EQ (image.getPixelAt (604, 402), juce::Colour (0xff2c3440));

    // The panel's header band at (20 + 50, 10 + 25), 18.5 pixels high at zoom 0.5, above its title.
    const auto body = panelBodyColour (oscillator);
    const auto header = body.interpolatedWith (juce::Colour (0xff20242b).interpolatedWith (body, 0.1f), 0.06f);
    EXPECT_TRUE (near (image.getPixelAt (85, 37), header));
    EXPECT_EQ (panelImages().entries().count (1), 1u);
}

// A Step Sequencer (module 1) whose note controls a click arms for the next played note, and a VCA (3).
class ArmedNoteCanvas : public CanvasTest
{
protected:
    ArmedNoteCanvas()
    {
        install (patchOf ({moduleAt (1, kinds::stepSequencer, 40, 40), moduleAt (3, kinds::vca, 900, 40)}));
    }

    // A click on the Step Sequencer's first note control.
    void tapNoteControl()
    {
        constexpr int firstNote = 5;
        const auto at = screenOfFace (1, controlBounds (canvasModule (1), firstNote).getCentre());
        ASSERT_EQ (canvas->controlAt (canvasModule (1), at), firstNote);
        const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        canvas->mouseDown (mouseEventAt (*canvas, at, left));
        canvas->mouseUp (mouseEventAt (*canvas, at, left));
        // Hovering nothing and selecting nothing, so that only the armed control marks the module.
        canvas->mouseMove (mouseEventAt (*canvas, {700.0f, 700.0f}));
        canvas->clearSelection();
    }

    // Whether a paint draws module 1 directly rather than from a cached image.
    bool paintedDirectly()
    {
        canvas->setRenderQuality (0); // a change of quality drops the panel images
        canvas->setRenderQuality (1);
        paintCanvas();
        return panelImages().entries().count (1) == 0;
    }

    // Raises the document's revision, as an undo does.
    void raiseRevision()
    {
        document.setParameter (3, 0, 0.25f);
        document.undo();
        canvas->changeListenerCallback (nullptr);
    }
};

TEST_F (ArmedNoteCanvas, AnArmedNoteControlHoldsOnlyOnItsModuleAndDocumentVersion)
{
    tapNoteControl();
    document.setParameter (3, 0, 0.5f);
    canvas->changeListenerCallback (nullptr);
    EXPECT_TRUE (paintedDirectly());

    document.setBypassed (1, true);
    canvas->changeListenerCallback (nullptr);
    EXPECT_FALSE (paintedDirectly());

    document.undo(); // a new document version
    canvas->changeListenerCallback (nullptr);
    tapNoteControl();
    ASSERT_TRUE (paintedDirectly());
    raiseRevision();
    EXPECT_FALSE (paintedDirectly());
}

TEST_F (ArmedNoteCanvas, ModulesAnInteractionChangesArePaintedDirectly)
{
    // A note control armed on the module against the current document: no image is made.
    tapNoteControl();
    paintCanvas();
    EXPECT_EQ (panelImages().entries().count (1), 0u);

    // One armed against an older document no longer holds.
    raiseRevision();
    paintCanvas();
    EXPECT_EQ (panelImages().entries().count (1), 1u);

    // The module a press is on.
    canvas->dismissTransientOverlays(); // the armed note ends
    canvas->setRenderQuality (0);       // a change of quality drops the panel images
    canvas->setRenderQuality (1);
    PatchCanvasProbe (*canvas).gestureRouter().start (std::make_unique<ModuleMove> (
        canvas->layoutGestureHost(), 1, std::map<int, juce::Point<float>>{{1, {40.0f, 40.0f}}}));
    paintCanvas();
    EXPECT_EQ (panelImages().entries().count (1), 0u);
    PatchCanvasProbe (*canvas).gestureRouter().cancel();
    paintCanvas();
    EXPECT_EQ (panelImages().entries().count (1), 1u);
}

TEST_F (CanvasTest, AnUnlockMarkKeepsTheDelaysModulationInsideItsImage)
{
    // The digital delay draws its controls' modulation as live arcs, unless a padlock is showing on it.
    install (patchOf ({moduleAt (1, kinds::digitalDelay, 40, 40), moduleAt (2, kinds::vca, 900, 40)}));
    paintCanvas();
    ASSERT_EQ (panelImages().entries().count (1), 1u);
    EXPECT_TRUE (panelImages().entries().at (1).liveArcs);

    const auto unlock = [this] (int moduleId, int parameter)
    {
        document.setParameterLocked (moduleId, parameter, true, std::nullopt);
        canvas->changeListenerCallback (nullptr);
        document.setParameterLocked (moduleId, parameter, false, std::nullopt);
        canvas->changeListenerCallback (nullptr);
    };
    unlock (1, 2);
    ASSERT_EQ (canvas->canvasModel().unlockMarks().count ({1, 2}), 1u);
    paintCanvas();
    EXPECT_FALSE (panelImages().entries().at (1).liveArcs);

    clockMs += PatchCanvas::unlockMarkMs; // the delay's mark ends
    canvas->timerCallback();
    unlock (2, 0); // another module's mark
    ASSERT_EQ (canvas->canvasModel().unlockMarks().size(), 1u);
    paintCanvas();
    EXPECT_TRUE (panelImages().entries().at (1).liveArcs);
}

TEST_F (CanvasTest, RackLayersOverAnEditorDrawOnlyTheTopLayersMovedByItsOrigin)
{
    install (
        patchOf ({moduleAt (1, kinds::lfo, 40, 40), moduleAt (2, kinds::vca, 600, 300)}, {cableBetween (1, 0, 2, 0)}));
    const auto rackLayers = [this] (juce::Point<int> origin)
    {
        juce::Image image (juce::Image::ARGB, 1200, 800, true);
        juce::Graphics g (image);
        canvas->paintRackLayers (g, origin);
        return image;
    };
    const auto atOrigin = rackLayers ({0, 0});
    const auto moved = rackLayers ({100, 50});
    const auto cable = paintedArea (atOrigin);
    ASSERT_FALSE (cable.isEmpty()); // the cable, and nothing of the background or the panels
    EXPECT_LT (cable.getWidth(), 1200);
    EXPECT_EQ (atOrigin.getPixelAt (5, 5).getAlpha(), 0);
    EXPECT_EQ (paintedArea (moved), cable.translated (-100, -50));
}

TEST_F (CanvasTest, DragImageIsTwiceTheModuleAtTheCurrentZoom)
{
    install (patchOf ({}), {0.0f, 0.0f, 0.5f});
    const auto drag = canvas->renderModuleImage (kinds::vca);
    const auto [width, height] = moduleSize (kinds::vca);
    EXPECT_EQ (drag.getImage().getWidth(), juce::roundToInt (((float)width + 4.0f) * 2.0f));
    EXPECT_EQ (drag.getImage().getHeight(), juce::roundToInt (((float)height + 6.0f) * 2.0f));
    EXPECT_DOUBLE_EQ (drag.getScale(), 4.0);

    // A drum's picture has its outline made first, under the fresh module's id.
    canvas->renderModuleImage (kinds::kick);
    ASSERT_EQ (canvas->liveDisplays().drumWaveforms().count (-1), 1u);
    EXPECT_TRUE (canvas->liveDisplays().drumWaveforms().at (-1).valid);
}
} // namespace
} // namespace tessivane::test::canvas_paint
