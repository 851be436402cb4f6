// The canvas component: construction and teardown, render quality, cable style, the wiring card, and
// the view: zoom, fit, module focus and the wheel parameter gesture.
#include "CanvasFixture.h"
#include "canvasgeometry/PanelGeometry.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/CableDrag.h"

#include "support/AllocationCounter.h"
#include "support/NullCanvasHosts.h"
#include "velmor/Mouse.h"

namespace tessivane::test::canvas_view
{
namespace
{
const auto leftButton = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

Patch emptyPatch()
{
    return {};
}

// An oscillator whose output feeds two VCAs: its output socket has a cable picker to open.
Patch oscillatorIntoTwoVcas()
{
    return patchOf (
        {moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0), moduleAt (3, kinds::vca, 600, 400)},
        {cableBetween (1, 0, 2, 0), cableBetween (1, 0, 3, 0)});
}

juce::Point<float> canvasPointUnder (const PatchCanvas& canvas, juce::Point<float> screen)
{
    // This undoes the view's mapping of patch * zoom + offset. With offset (40, -30) and zoom 0.8,
    // the screen point (300, 250) gives (260 / 0.8, 280 / 0.8) = (325, 350).
    const auto view = canvas.view();
    return (screen - view.offset) / view.zoom;
}

void click (juce::Button& button)
{
    // Through the component, as the framework delivers them.
    auto& component = static_cast<juce::Component&> (button);
    // juce::Button makes its mouse handlers protected, and they are public in juce::Component,
    // hence the cast above. Press and release are both needed, since a button normally acts on the
    // release.
    const auto e = mouseEventAt (button);
    component.mouseDown (e);
    component.mouseUp (e);
}
} // namespace

//==============================================================================
// Construction, teardown and render quality

TEST_F (CanvasTest, ANewCanvasOnAnEmptyPatchIsFoundByIdTicksEvery33MsAndWaitsForTheModWheel)
{
    install (emptyPatch());
    // A second canvas is built on the fixture's document so that the checks see what the
    // constructor alone sets up, before a tick or a listener call has touched it.
    PatchCanvas fresh (document, *preview, juce::File(), test::canvasHosts());
    EXPECT_EQ (fresh.getComponentID(), "patchCanvas");
    EXPECT_EQ (fresh.getTimerInterval(), 33);
    EXPECT_EQ (PatchCanvasProbe (fresh).guidance().modWheelHint(), CanvasGuidance::ModWheelHint::armed);
    EXPECT_TRUE (fresh.liveDisplays().drumWaveforms().empty());
    EXPECT_TRUE (fresh.isOpaque());
    EXPECT_TRUE (fresh.getWantsKeyboardFocus());
    EXPECT_EQ (PatchCanvasProbe (fresh).cablePickerOverlay().getComponentID(), "radialCablePicker");
    EXPECT_EQ (PatchCanvasProbe (fresh).guidance().wiringCard().getComponentID(), "wiringSuggestion");
    EXPECT_EQ (PatchCanvasProbe (fresh).guidance().modWheelCard().getComponentID(), "modWheelSuggestion");
    EXPECT_EQ (PatchCanvasProbe (fresh).guidance().modWheelCard().dismissButton.getButtonText(),
               "Dismiss mod wheel suggestion");
    EXPECT_FALSE (PatchCanvasProbe (fresh).guidance().wiringCard().isVisible());
    // The starter patch the card offers is the small voice of the instrument edition.
    EXPECT_EQ (PatchCanvasProbe (fresh).guidance().starterPatch().modules.size(),
               makeStarterPatch (true).modules.size());
}

TEST_F (CanvasTest, ANewCanvasKeepsAnOutlineForEveryDrumOfThePatch)
{
    // The outlines are kept by module id and not by position in the patch. The oscillator gets
    // none, while the Glintra at (5000, 5000) has one although it lies far out of view.
    install (patchOf ({moduleAt (1, kinds::kick, 0, 0), moduleAt (2, kinds::oscillator, 400, 0),
                       moduleAt (3, kinds::glintra, 5000, 5000)}));
    PatchCanvas fresh (document, *preview, juce::File(), test::canvasHosts());
    ASSERT_EQ (fresh.liveDisplays().drumWaveforms().size(), 2u);
    EXPECT_TRUE (fresh.liveDisplays().drumWaveforms().at (1).valid);
    EXPECT_FALSE (fresh.liveDisplays().drumWaveforms().at (1).outlines[0].isEmpty());
    EXPECT_FALSE (fresh.liveDisplays().drumWaveforms().at (3).outlines[1].isEmpty()); // the Glintra's open hit
}

TEST_F (CanvasTest, RenderQualityTwoTicksEvery22MsAndAChangeDropsTheCachedImages)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 40, 40)}));
    // Painting fills the panel cache, with one entry for the one module. Without it the later
    // checks for an empty cache would prove nothing.
    paintCanvas();
    ASSERT_EQ (panelImages().entries().size(), 1u);
    const auto bytes = panelImages().cachedBytes();
    EXPECT_GT (bytes, 0);

    // Setting the same quality must return early. Dropping the images here would cost a full
    // redraw of the panels for no visible change.
    canvas->setRenderQuality (1); // the current quality: nothing happens
    EXPECT_EQ (panelImages().entries().size(), 1u);
    EXPECT_EQ (panelImages().cachedBytes(), bytes);
    EXPECT_EQ (canvas->getTimerInterval(), 33);

    canvas->setRenderQuality (2);
    EXPECT_EQ (canvas->getTimerInterval(), 22);
    EXPECT_TRUE (panelImages().entries().empty());
    EXPECT_EQ (panelImages().cachedBytes(), 0);

    canvas->setRenderQuality (0);
    EXPECT_EQ (canvas->getTimerInterval(), 33);
}

TEST_F (CanvasTest, DestroyingTheCanvasReleasesHeldPadsAndThePuckAndClosesAnOpenGesture)
{
    install (patchOf ({moduleAt (1, kinds::pads4, 0, 0), moduleAt (2, kinds::bouncePad, 600, 0)}));
    struct : NullModuleGestures
    {
        bool onPadGesture (int module, int pad, bool down, std::uint64_t token) override
        {
            padCalls.emplace_back (module, pad, down, token);
            return true;
        }
        bool onModuleGesture (int, std::uint64_t, const ModuleGesture& gesture) override
        {
            puck = gesture.as<BouncePad::Gesture>();
            return true;
        }
        std::vector<std::tuple<int, int, bool, std::uint64_t>> padCalls;
        std::optional<BouncePad::Gesture> puck;
    } engine;
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.moduleGestures = &engine}));
    // A held pad is named by module, pad and instance token. The token comes from the live module,
    // so the release below can be checked to carry the same one that was held.
    const auto token = liveModule (1).instanceToken;
    // The puck grabbed and held beyond the pad's right edge, a quarter up.
    const auto& pad = canvasModule (2);
    const auto innerSide = pad.padSize - 30.0f;
    const auto grab = screenOfFace (2, displayBounds (pad).getCentre());
    // The puck travels over the pad's side less 30 units, starting at (29, 69) on the face. The x
    // of 1.4 lies beyond the edge and is limited to 1, and 0.75 down from the top becomes y =
    // 0.25, since y counts upwards.
    const auto beyond = screenOfFace (2, {29.0f + 1.4f * innerSide, 69.0f + 0.75f * innerSide});
    canvas->mouseDown (mouseEventAt (*canvas, grab, leftButton));
    canvas->mouseDrag (mouseEventAt (*canvas, beyond, leftButton, grab));
    ASSERT_TRUE (engine.puck.has_value() && engine.puck->held);
    canvas->heldPads().hold (0, {1, 2, token});

    // The gesture is begun and left open on purpose. The undo depth is read while it is open, so
    // the one extra entry found later must come from the destructor closing it.
    document.beginGesture();
    document.setParameter (1, 0, 0.5f);
    const auto depth = document.undoDepth();
    canvas.reset();

    // Destruction sends exactly one pad call, a release with down set to false. The puck is let go
    // where it was, keeping its limited position and changing only its held state.
    ASSERT_EQ (engine.padCalls.size(), 1u);
    EXPECT_EQ (engine.padCalls[0], std::make_tuple (1, 2, false, token));
    ASSERT_TRUE (engine.puck.has_value());
    EXPECT_FLOAT_EQ (engine.puck->x, 1.0f);
    EXPECT_FLOAT_EQ (engine.puck->y, 0.25f);
    EXPECT_FALSE (engine.puck->held);
    EXPECT_EQ (document.undoDepth(), depth + 1);
}

TEST_F (CanvasTest, ADestroyedCanvasLeavesAnAllZeroDisplayTable)
{
    // The same entry goes into the canvas's note of what it published and into the shared
    // directory, as if a display had been shown. The destructor must then clear the directory's
    // entry, and in doing so it moves the generation on by two.
    LiveDisplays::VisibleDisplayTable shown{};
    shown[127] = {5, 1, 0};
    canvas->liveDisplays().notePublished (shown);
    preview->directory[127] = {5, 1, 0};
    const auto generation = preview->directoryGeneration.load();
    canvas.reset();
    EXPECT_EQ (preview->directory[127].moduleId, 0);
    EXPECT_EQ (preview->directoryGeneration.load(), generation + 2);
}

//==============================================================================
// Cable style

TEST_F (CanvasTest, CableStyleChangesDoOnlyWhatTheirSettingNeeds)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)},
                      {cableBetween (1, 0, 2, 0)}));
    canvas->layoutCables (false);
    // Plants a small valid image as the cached cable picture. Whether it is still valid after a
    // call tells if the setter threw the picture away, without painting anything.
    const auto cacheImage = [this] { canvas->cableLayer().image() = juce::Image (juce::Image::ARGB, 4, 4, true); };
    auto style = canvas->settings().cableStyle;

    cacheImage();
    auto generation = canvas->cableLayer().layout().generation;
    canvas->setCableStyle (style); // unchanged: nothing at all
    EXPECT_TRUE (canvas->cableLayer().image().isValid());

    style.opacity = 0.5f; // opacity: a new cable picture, the same layout
    canvas->setCableStyle (style);
    EXPECT_FALSE (canvas->cableLayer().image().isValid());
    EXPECT_EQ (canvas->cableLayer().layout().generation, generation);
    EXPECT_FLOAT_EQ (canvas->settings().cableStyle.opacity, 0.5f);

    // The bounds are copied as a value, so the relayout that follows can't change them. More slack
    // makes the cable hang lower, which in screen coordinates means a larger bottom.
    const auto sagBefore = canvas->cableLayer().layout().cableGeometries[0].path.getBounds();
    style.slack = 2.0f; // slack: the cables are laid out again
    canvas->setCableStyle (style);
    EXPECT_EQ (canvas->cableLayer().layout().generation, generation + 1);
    EXPECT_GT (canvas->cableLayer().layout().cableGeometries[0].path.getBounds().getBottom(), sagBefore.getBottom());

    generation = canvas->cableLayer().layout().generation;
    // Thickness also needs a new layout, unlike opacity. The generation must go up by exactly one,
    // so a change that lays the cables out twice would fail as well.
    style.thickness = 2.0f;
    canvas->setCableStyle (style);
    EXPECT_EQ (canvas->cableLayer().layout().generation, generation + 1);
}

TEST_F (CanvasTest, AChangedPickerModeClosesTheCablePickerAtOnce)
{
    install (oscillatorIntoTwoVcas());
    // The picker is opened on the oscillator's output, which has two cables to choose from. Both
    // its entries and its visibility are checked after the mode change, so hiding it while keeping
    // old entries would not pass.
    ASSERT_TRUE (PatchCanvasProbe (*canvas).cablePickerOverlay().open ({1, 0, true}, false));
    ASSERT_TRUE (PatchCanvasProbe (*canvas).cablePickerOverlay().isVisible());
    auto style = canvas->settings().cableStyle;
    style.pickerMode = 2;
    canvas->setCableStyle (style);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).cablePickerOverlay().hasEntries());
    EXPECT_FALSE (PatchCanvasProbe (*canvas).cablePickerOverlay().isVisible());
}

//==============================================================================
// The wiring card

// An empty rack with the starter patch on offer; the status messages are kept in `status`.
class StarterPatchCanvas : public CanvasTest
{
protected:
    StarterPatchCanvas()
    {
        // The rack is emptied here so that the starter patch is on offer before each test body
        // runs. The callback keeps only the latest message.
        emptyRack();
        dialogs.onStatusMessage = [this] (juce::String text) { status = text; };
    }

    juce::String status;
};

TEST_F (StarterPatchCanvas, TheStarterPatchIsPreviewedThenAppliedWithItsView)
{
    // One button serves two steps. The first click only shows the preview and relabels the button,
    // leaving the document empty; the second writes the patch and its view to the document.
    click (PatchCanvasProbe (*canvas).guidance().wiringCard().actionButton);
    EXPECT_TRUE (PatchCanvasProbe (*canvas).guidance().previewShown());
    EXPECT_EQ (PatchCanvasProbe (*canvas).guidance().wiringCard().actionButton.getButtonText(), "Apply Patch");
    EXPECT_TRUE (document.currentState().patch.modules.empty());

    click (PatchCanvasProbe (*canvas).guidance().wiringCard().actionButton);
    EXPECT_EQ (status, "Starter patch added.");
    EXPECT_FALSE (PatchCanvasProbe (*canvas).guidance().previewShown());
    EXPECT_FALSE (PatchCanvasProbe (*canvas).guidance().offersStarterPatch()); // the rack is no longer empty
    const auto applied = document.currentState();
    EXPECT_EQ (applied.patch.modules.size(), PatchCanvasProbe (*canvas).guidance().starterPatch().modules.size());
    EXPECT_EQ (applied.zoom, canvas->starterPatchView().zoom);
    EXPECT_EQ (canvas->shownPatch().modules.size(), applied.patch.modules.size()); // the canvas followed at once
}

TEST_F (StarterPatchCanvas, ApplyingTheStarterPatchAfterAModuleWasAddedFailsAndChangesNothing)
{
    click (PatchCanvasProbe (*canvas).guidance().wiringCard().actionButton);
    ASSERT_TRUE (PatchCanvasProbe (*canvas).guidance().previewShown());

    // The module goes straight into the document while the preview is up, and the test makes no
    // listener call. The second click must therefore notice the change itself, or the starter
    // patch would land on top of the new module.
    ASSERT_GT (document.add (kinds::oscillator, {100.0f, 100.0f}, std::nullopt, false, 0, false), 0);
    const auto before = document.currentState().patch;
    click (PatchCanvasProbe (*canvas).guidance().wiringCard().actionButton);

    EXPECT_EQ (status, "The patch changed. Preview the starter patch again.");
    EXPECT_FALSE (PatchCanvasProbe (*canvas).guidance().previewShown());
    const auto after = document.currentState().patch;
    ASSERT_EQ (after.modules.size(), 1u);
    EXPECT_EQ (after.modules[0].kind, before.modules[0].kind);
    EXPECT_TRUE (after.cables.empty());
}

TEST_F (CanvasTest, DismissingTheWiringCardEndsItsPreviewAndHidesIt)
{
    emptyRack();
    ASSERT_TRUE (PatchCanvasProbe (*canvas).guidance().wiringCard().isVisible());
    // A preview is started first so that dismissing has something to end. Otherwise the check that
    // no preview is shown would hold from the beginning.
    click (PatchCanvasProbe (*canvas).guidance().wiringCard().actionButton);
    ASSERT_TRUE (PatchCanvasProbe (*canvas).guidance().previewShown());
    click (PatchCanvasProbe (*canvas).guidance().wiringCard().dismissButton);
    EXPECT_TRUE (PatchCanvasProbe (*canvas).guidance().dismissed());
    EXPECT_FALSE (PatchCanvasProbe (*canvas).guidance().previewShown());
    EXPECT_FALSE (PatchCanvasProbe (*canvas).guidance().wiringCard().isVisible());
}

//==============================================================================
// Zoom and fit

struct ZoomCase
{
    float requested;
    // The zoom the document should hold afterwards. It differs from the requested one only outside
    // the limits of 0.1 and 2.
    float stored;
};

class CanvasZoom : public CanvasTest, public ::testing::WithParamInterface<ZoomCase>
{
};

TEST_P (CanvasZoom, ZoomIsLimitedAndTheCanvasPointUnderTheAnchorStaysPut)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0)}), {40.0f, -30.0f, 0.8f});
    const juce::Point<float> anchor (300.0f, 250.0f);
    const auto under = canvasPointUnder (*canvas, anchor);

    // The anchor must be kept with the limited zoom, not the requested one. Patch point (325, 350)
    // lies under the anchor, so a request of 5 stored as 2 needs the offset (300 - 650, 250 - 700)
    // = (-350, -450); using 5 would make the point slip.
    canvas->setZoom (GetParam().requested, anchor);

    EXPECT_FLOAT_EQ (document.currentState().zoom, GetParam().stored);
    EXPECT_FLOAT_EQ (PatchCanvasProbe (*canvas).documentCopy().zoom, GetParam().stored); // the copy follows at once
    const auto after = canvasPointUnder (*canvas, anchor);
    EXPECT_NEAR (after.x, under.x, 1.0e-3f);
    EXPECT_NEAR (after.y, under.y, 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (Limits, CanvasZoom,
                          ::testing::Values (ZoomCase{5.0f, 2.0f}, ZoomCase{0.01f, 0.1f}, ZoomCase{1.5f, 1.5f},
                                             ZoomCase{0.1f, 0.1f}));

TEST_F (CanvasTest, ZoomingAboutTheCentreStopsAtTheUpperLimit)
{
    install (patchOf ({}), {0.0f, 0.0f, 1.9f});
    // The argument is a factor: 1.9 * 1.15 = 2.185 is cut to 2. The step back starts from that
    // stored 2 and gives about 1.739, and not the 1.9 from before, so nothing beyond the limit is
    // remembered.
    canvas->setZoomAroundCentre (1.15f);
    EXPECT_FLOAT_EQ (document.currentState().zoom, 2.0f);
    canvas->setZoomAroundCentre (1.0f / 1.15f);
    EXPECT_NEAR (document.currentState().zoom, 2.0f / 1.15f, 1.0e-5f);
}

TEST_F (CanvasTest, FittingAnEmptyPatchGivesTheHomeView)
{
    // The starting view differs from the home view in pan and zoom, so the values below can't be
    // leftovers from the installed one.
    install (emptyPatch(), {500.0f, 500.0f, 0.4f});
    canvas->zoomToFitPatch (false);
    const auto state = document.currentState();
    EXPECT_FLOAT_EQ (state.panX, 32.0f);
    EXPECT_FLOAT_EQ (state.panY, 24.0f);
    EXPECT_FLOAT_EQ (state.zoom, 1.0f);
}

TEST_F (CanvasTest, FittingCentresThePatchBelowTheToolboxAndNeverZoomsInBeyond125)
{
    install (patchOf ({moduleAt (1, kinds::vca, 100, 100)}));
    canvas->setToolboxBand (60, 0);
    canvas->zoomToFitPatch (true);
    const auto state = document.currentState();
    EXPECT_FLOAT_EQ (state.zoom, 1.25f);

    // The module's centre lands in the middle of the area below the toolbox.
    const auto box = moduleBox (liveModule (1));
    // The box centre is mapped through the stored view. The canvas is 1200 by 800 here and the
    // toolbox takes the top 60, so the middle lies at x = 600 and y = 60 + 740 / 2 = 430.
    const auto centre = box.getCentre() * state.zoom + juce::Point<float> (state.panX, state.panY);
    EXPECT_NEAR (centre.x, 600.0f, 1.0e-3f);
    EXPECT_NEAR (centre.y, 60.0f + 370.0f, 1.0e-3f);
}

TEST_F (CanvasTest, FittingALargePatchShowsAllOfItWithAMargin)
{
    install (patchOf ({moduleAt (1, kinds::vca, -2000, 0), moduleAt (2, kinds::vca, 3000, 1500)}));
    canvas->zoomToFitPatch (false);
    const auto state = document.currentState();
    const auto right = moduleBox (liveModule (2)).getRight();
    // The patch is wide rather than tall, so its width sets the zoom. It runs from -2000 to the
    // second module's right edge and must fit in 1200 less a margin of 32 on either side; the next
    // line checks that margin on the left.
    EXPECT_NEAR (state.zoom, (1200.0f - 64.0f) / (right + 2000.0f), 1.0e-5f);
    EXPECT_NEAR (-2000.0f * state.zoom + state.panX, 32.0f, 1.0e-2f);
}

TEST_F (CanvasTest, FittingInACanvasShorterThanTheToolboxGivesTheLowestZoom)
{
    install (patchOf ({moduleAt (1, kinds::vca, 0, 0)}));
    // A height of 40 under a band of 60 leaves a negative room of -20. The fit must not turn that
    // into a zero or negative zoom, and ends at the lower limit instead.
    canvas->setSize (1200, 40);
    canvas->setToolboxBand (60, 0);
    canvas->zoomToFitPatch (false);
    EXPECT_FLOAT_EQ (document.currentState().zoom, 0.1f);
}

//==============================================================================
// Module focus

TEST_F (CanvasTest, FocusingModulesAThenBThenBAgainReturnsToTheViewFromBeforeA)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 1500, 900)}),
             {17.0f, 23.0f, 0.7f});
    canvas->setToolboxBand (50, 0);

    canvas->toggleModuleFocus (1);
    auto state = document.currentState();
    const auto box = moduleBox (liveModule (1));
    const auto centre = box.getCentre() * state.zoom + juce::Point<float> (state.panX, state.panY);
    // Focus keeps 24 units free on each side of the area below the band. The centre is 24 + 1152 /
    // 2 = 600 across and 50 + 24 + 702 / 2 = 425 down.
    EXPECT_NEAR (centre.x, 24.0f + (1200.0f - 48.0f) / 2.0f, 1.0e-3f);
    EXPECT_NEAR (centre.y, 50.0f + 24.0f + (750.0f - 48.0f) / 2.0f, 1.0e-3f);
    EXPECT_LE (state.zoom, 2.0f);

    // Going from one focused module to another must not replace the remembered view, or the last
    // toggle would return to the focus on module 1. Restoring uses that view up, so none is left
    // at the end.
    canvas->toggleModuleFocus (2);
    EXPECT_NE (document.currentState().zoom, 0.7f);
    canvas->toggleModuleFocus (2);
    state = document.currentState();
    EXPECT_FLOAT_EQ (state.panX, 17.0f);
    EXPECT_FLOAT_EQ (state.panY, 23.0f);
    EXPECT_FLOAT_EQ (state.zoom, 0.7f);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).viewController().viewBeforeFocus().has_value());
}

TEST_F (CanvasTest, PanningBetweenTwoFocusesOfOneModuleZoomsAnewAndRemembersThePannedView)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0)}), {0.0f, 0.0f, 1.0f});
    canvas->toggleModuleFocus (1);
    const auto focused = document.currentState();
    // The pan is changed in the document and then synced into the canvas, so the current view no
    // longer matches the one the focus set. That mismatch makes the next toggle focus again rather
    // than go back.
    document.setViewTransform (false, {focused.panX + 50.0f, focused.panY}, focused.zoom);
    canvas->syncCanvasState();

    canvas->toggleModuleFocus (1); // the view moved: focus again
    const auto again = document.currentState();
    EXPECT_FLOAT_EQ (again.panX, focused.panX);
    ASSERT_TRUE (PatchCanvasProbe (*canvas).viewController().viewBeforeFocus().has_value());
    EXPECT_FLOAT_EQ (PatchCanvasProbe (*canvas).viewController().viewBeforeFocus()->x, focused.panX + 50.0f);

    canvas->toggleModuleFocus (1); // back to the panned view
    EXPECT_FLOAT_EQ (document.currentState().panX, focused.panX + 50.0f);
}

TEST_F (CanvasTest, FocusingAModuleThatIsGoneOrWithoutRoomLeavesTheView)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0)}), {5.0f, 6.0f, 0.5f});
    canvas->toggleModuleFocus (9);
    EXPECT_FLOAT_EQ (document.currentState().panX, 5.0f);
    // With margins of 24 on each side, a width of 40 leaves 40 - 48 = -8, so no zoom could show
    // the module. The view must stay as it was, just as it does for id 9, which has no module.
    canvas->setSize (40, 800);
    canvas->toggleModuleFocus (1);
    EXPECT_FLOAT_EQ (document.currentState().panX, 5.0f);
}

//==============================================================================
// Pointer tool

TEST_F (CanvasTest, ChoosingAToolEndsACableDragAndKeepsAPressedPickerOnlyForTheZoomTool)
{
    install (oscillatorIntoTwoVcas());
    auto style = canvas->settings().cableStyle;
    style.pickerMode = CablePicker::stripMode;
    canvas->setCableStyle (style);
    // A failed ASSERT inside the lambda returns only from the lambda, so the test would carry on
    // and fail at a later check too.
    const auto openPicker = [this] {
        ASSERT_TRUE (PatchCanvasProbe (*canvas).cablePickerOverlay().open ({1, 0, true}, false));
    };
    openPicker();
    canvas->startCableDrag (CableDrag::fromSocket (canvas->cableDragHost(), Endpoint{1, 0, true}));
    canvas->setPointerTool (PatchCanvas::zoomTool);
    EXPECT_FALSE (canvas->cableDragSource().has_value());
    EXPECT_TRUE (PatchCanvasProbe (*canvas).cablePickerOverlay().hasEntries());

    canvas->setPointerTool (PatchCanvas::selectionTool); // strip layout: closed at once
    EXPECT_FALSE (PatchCanvasProbe (*canvas).cablePickerOverlay().hasEntries());
    EXPECT_EQ (canvas->settings().pointerTool, PatchCanvas::selectionTool);

    // While the selection tool is held, choosing the zoom tool changes nothing in effect. The
    // picker closes here although it survived the same call above, so the decision goes by the
    // effective tool and not by the chosen one.
    canvas->holdSelectionTool (true);
    openPicker();
    canvas->setPointerTool (PatchCanvas::zoomTool); // Command held: the selection tool is in effect
    EXPECT_EQ (canvas->effectivePointerTool(), PatchCanvas::selectionTool);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).cablePickerOverlay().hasEntries());
}

//==============================================================================
// The wheel gesture

TEST_F (CanvasTest, TenWheelStepsOnOneKnobMakeOneUndoEntryAndAnotherKnobClosesIt)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)}));
    const auto depth = document.undoDepth();

    // The loop spans 2000 ms, far more than the 250 ms limit, yet no entry appears. The wait is
    // counted from the latest step, and each tick comes only 200 ms after one.
    for (int step = 0; step < 10; ++step)
    {
        canvas->applyWheelParameterStep (1, 0, 100.0f + 10.0f * (float)step);
        clockMs += 200.0;
        canvas->timerCallback(); // under 250 ms since the last step: the gesture stays open
    }
    EXPECT_EQ (document.undoDepth(), depth);
    EXPECT_FLOAT_EQ (canvasModule (1).parameters[0], liveModule (1).parameters[0]); // the copy follows

    canvas->applyWheelParameterStep (2, 0, 0.3f); // another knob: the first one's entry closes at once
    EXPECT_EQ (document.undoDepth(), depth + 1);

    // The step on the VCA opened a gesture of its own at the current clock time. At 249 ms it is
    // still open; at 251 ms the tick closes it and adds the second entry.
    clockMs += 249.0;
    canvas->timerCallback();
    EXPECT_EQ (document.undoDepth(), depth + 1);
    clockMs += 2.0;
    canvas->timerCallback(); // 250 ms after the last step
    EXPECT_EQ (document.undoDepth(), depth + 2);
    EXPECT_FALSE (canvas->wheelEditRunning());

    // Undo goes backwards through the two entries: first the VCA's single step, then all ten
    // oscillator steps at once, down to the value a freshly made module has.
    document.undo();
    EXPECT_FLOAT_EQ (liveModule (2).parameters[0], moduleAt (2, kinds::vca, 0, 0).parameters[0]);
    document.undo();
    EXPECT_FLOAT_EQ (liveModule (1).parameters[0], moduleAt (1, kinds::oscillator, 0, 0).parameters[0]);
}
} // namespace tessivane::test::canvas_view
