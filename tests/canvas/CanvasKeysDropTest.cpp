// Keys on the canvas, modules and saved groups dropped from the browser, and the timed states of the
// canvas's tick: wheel-edit ends, the render-quality throttle, touch holds and edge auto-scroll.
#include "CanvasFixture.h"
#include "browserlibrary/SavedGroupFile.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/LayoutGestures.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlText.h"
#include "canvasgeometry/EnvelopeHandles.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "catalogue/ModuleCatalogue.h"
#include "catalogue/ModuleSize.h"
#include "model/ModuleGeometry.h"
#include "model/PatchLimits.h"
#include "model/SocketLookup.h"
#include "patchfile/PatchXml.h"
#include "patchfile/SafeXml.h"
#include "support/TestEnvironment.h"
#include "ui/faces/envelopes/EnvelopeFaceGesture.h"
#include "velmor/Mouse.h"

#include "../velmor/Rendering.h"
#include "ui/canvas/PatchRadar.h"

namespace tessivane::test::canvas_keys_drop
{
namespace
{
// Drives a patch canvas by direct calls with key presses, drag details, mouse events and clock
// values, then checks the document, the selection, the status messages and the painted pixels.
// Most cases install a patch, which also sets the view, then act through the canvas and read the
// result from the document or through the canvas probe. Time is a number the cases advance
// themselves and hand to the timed states, so a limit can be checked one millisecond before and
// exactly at its end. The fixtures build on each other: one collects messages, and two others add
// drags from the browser and held touches.
const auto leftButton = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
constexpr int command = juce::ModifierKeys::commandModifier;

// Builds a throwaway module of the kind just to look up its definition, whose id is the text the
// browser drags for that module. The id 1 and the position have no effect on the result.
juce::String catalogueId (Kind kind)
{
    return definitionOf (makeCatalogueModule (1, kind, 0.0f, 0.0f)).id;
}

// Fixture for key presses and timed states. The canvas, document, dialogs and clock are used from
// the base fixture; this class adds the record of status messages and a shorthand for keys.
class KeysCanvas : public CanvasTest
{
protected:
    // The handler captures this fixture and appends, so messages keep their order and repeats stay
    // visible. That lets a case check that something was announced once and not several times.
    KeysCanvas()
    {
        dialogs.onStatusMessage = [this] (juce::String text) { messages.add (text); };
    }

    // Calls the canvas's handler directly, so no window or keyboard focus is needed. The result
    // tells whether the canvas took the key; false leaves it to whoever comes next, such as the
    // plug-in host. The text character is 0, so handling has to go by key code and modifiers.
    bool key (int code, int modifiers = 0) { return canvas->keyPressed (juce::KeyPress (code, modifiers, 0)); }

    // Grows during a whole case. Checks read the last entry, or clear the list first when they
    // compare it as a whole.
    juce::StringArray messages;
};

//==============================================================================
// Keys

TEST_F (KeysCanvas, CopyBelongsToTheHostInTheEffectEditionAndToTheCanvasInTheStandalone)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)}));
    canvas->setSelection ({1, 2});

    // Without ownership the copy key has to be refused and also do nothing: a canvas that copied
    // and then returned false would fill the clipboard while the host handled the same key.
    canvas->setOwnsShortcutKeys (false);
    EXPECT_FALSE (key ('c', command));
    EXPECT_TRUE (dialogs.clipboard.isEmpty());

    canvas->setOwnsShortcutKeys (true);
    EXPECT_TRUE (key ('c', command));
    // The clipboard text goes through the same parser and patch reader as a file would, so this
    // checks that the copy can be read back and not just that some text arrived. An empty string
    // from the reader means success.
    const auto copied = parseUntrustedXml (dialogs.clipboard);
    ASSERT_NE (copied.element, nullptr);
    DocumentState read;
    ASSERT_TRUE (readPatchXml (*copied.element, read, true, {}).isEmpty());
    ASSERT_EQ (read.patch.modules.size(), 2u);
    EXPECT_EQ (read.patch.modules[0].kind, kinds::oscillator);
    EXPECT_EQ (read.patch.modules[1].kind, kinds::vca);
}

TEST_F (KeysCanvas, DeleteRemovesTheSelectedCableUnlessCablesAreLocked)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)},
                      {cableBetween (1, 0, 2, 0)}));
    // Selects by index into the patch's cable list. Such an index goes stale when the cable is
    // removed, which is why the case later expects it to be back at -1.
    PatchCanvasProbe (*canvas).setSelectedCableIndex (0);
    canvas->setCablesLocked (true);
    // With cables locked the key is still taken, so it does not travel on to the host, but the
    // cable stays. The return value alone therefore does not tell whether something was removed.
    EXPECT_TRUE (key (juce::KeyPress::backspaceKey));
    EXPECT_EQ (document.currentState().patch.cables.size(), 1u);

    canvas->setCablesLocked (false);
    EXPECT_TRUE (key (juce::KeyPress::deleteKey));
    EXPECT_TRUE (document.currentState().patch.cables.empty());
    EXPECT_EQ (canvas->selectedCableIndex(), -1);

    // With modules selected the key removes them without cutting; Command-X cuts.
    canvas->setSelection ({2});
    EXPECT_TRUE (key (juce::KeyPress::backspaceKey));
    EXPECT_EQ (findModule (document.currentState().patch, 2), nullptr);
    EXPECT_TRUE (dialogs.clipboard.isEmpty()) << "removing is not cutting";
    // The undo acts on the document, so the canvas is handed the change by a direct call. Module 2
    // is back in the patch by then and can be selected again for the cut.
    document.undo();
    canvas->changeListenerCallback (nullptr);
    canvas->setSelection ({2});
    EXPECT_TRUE (key ('x', command));
    EXPECT_EQ (findModule (document.currentState().patch, 2), nullptr);
    EXPECT_TRUE (dialogs.clipboard.contains ("moduleClipboard")) << "cut copies first";
}

TEST_F (KeysCanvas, SelectAllAndClearSelection)
{
    // On an empty patch the key is still taken. The selection stays empty and the focused module
    // is 0, the value for none.
    install (Patch{});
    EXPECT_TRUE (key ('a', command));
    EXPECT_TRUE (canvas->selection().empty());
    EXPECT_EQ (canvas->focusedModuleId(), 0);

    // The modules are listed as 4, then 2, and the focus is expected on 2. Taking the first module
    // in patch order would give 4 and fail.
    install (patchOf ({moduleAt (4, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)}));
    // The upper-case key code has to work like the lower-case one used above; Shift as a modifier
    // is what turns the command into clearing the selection, as the last press here shows.
    EXPECT_TRUE (key ('A', command));
    EXPECT_EQ (canvas->selection(), (std::set<int>{2, 4}));
    EXPECT_EQ (canvas->focusedModuleId(), 2);
    EXPECT_EQ (messages[messages.size() - 1], "2 selected. Delete/Backspace removes the selection. Escape clears it.");
    EXPECT_TRUE (key ('a', command | juce::ModifierKeys::shiftModifier));
    EXPECT_TRUE (canvas->selection().empty());
}

TEST_F (KeysCanvas, EscapeInTheEffectEditionIsTakenOnlyWhileSomethingIsPending)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)}));
    canvas->setOwnsShortcutKeys (false);
    EXPECT_FALSE (key (juce::KeyPress::escapeKey));

    // A command press on the background draws a band from the selection {2}; it takes module 1 alone.
    canvas->setSelection ({2});
    // The band runs from x 450 to x 10, so module 2, whose left edge is at 600, stays outside it.
    // The press has to start on free background, or it would begin another gesture.
    const juce::Point<float> from{450.0f, 500.0f}, to{10.0f, 10.0f};
    const auto commandLeft = juce::ModifierKeys (command | juce::ModifierKeys::leftButtonModifier);
    canvas->mouseDown (mouseEventAt (*canvas, from, commandLeft));
    canvas->mouseDrag (mouseEventAt (*canvas, to, commandLeft, from));
    ASSERT_TRUE (canvas->rubberBandRunning());
    ASSERT_EQ (canvas->selection(), (std::set<int>{1}));
    // Escape has to bring back the selection from before the band, {2}. Merely ending the band
    // would leave {1}, and clearing would leave nothing.
    EXPECT_TRUE (key (juce::KeyPress::escapeKey));
    EXPECT_EQ (canvas->selection(), (std::set<int>{2}));
    EXPECT_FALSE (canvas->rubberBandRunning());
}

TEST_F (KeysCanvas, DuplicateAndGroupSelectTheirResults)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)}));
    canvas->setSelection ({1, 2});
    EXPECT_TRUE (key ('g', command));
    ASSERT_EQ (document.currentState().patch.groups.size(), 1u);
    EXPECT_EQ (canvas->selection(), (std::set<int>{1, 2}));

    // One of two modules is duplicated, giving three. The selection then holds a single id that is
    // not 1, so it has moved from the source to the copy.
    canvas->setSelection ({1});
    EXPECT_TRUE (key ('d', command));
    EXPECT_EQ (document.currentState().patch.modules.size(), 3u);
    ASSERT_EQ (canvas->selection().size(), 1u);
    EXPECT_EQ (canvas->selection().count (1), 0u);
}

//==============================================================================
// Dropping modules and saved groups

class DropCanvas : public KeysCanvas
{
protected:
    // Drag details carry no modifier keys, so the canvas is given a function to ask. It reads the
    // member at the moment of the call, so a case can press or release Alt by assigning to it at
    // any time.
    void SetUp() override
    {
        PatchCanvasProbe (*canvas).readModifiersWith ([this] { return heldKeys; });
    }

    // The position is rounded to whole pixels because drag details hold an integer point. The
    // source component is null, so these drags rely on the description and the position alone.
    juce::DragAndDropTarget::SourceDetails details (const juce::String& description, juce::Point<float> at)
    {
        return {juce::var (description), nullptr, at.roundToInt()};
    }

    // Entering is enough to plan a drop and show its preview; no move has to follow. Cases about
    // repeated moves send those themselves.
    void dragOver (const juce::String& description, juce::Point<float> at)
    {
        canvas->itemDragEnter (details (description, at));
    }

    // Can be called without a drag before it: the drop works out its own place from the position
    // it is given.
    void drop (const juce::String& description, juce::Point<float> at)
    {
        canvas->itemDropped (details (description, at));
    }

    // The pointer that centres a dragged module of the kind on a canvas point (zoom 1, no offset).
    juce::Point<float> pointerCentring (Kind kind, juce::Point<float> centre) const
    {
        // The pointer holds a module 16 face units below its top edge, so the pointer lies at the
        // centre, less half the scaled height, plus the scaled 16. For a box 400 high at scale 1
        // centred on y 500, the top is at 300 and the pointer at 500 + 16 - 200 = 316.
        const auto box = moduleBoxSize (makeCatalogueModule (1, kind, 0.0f, 0.0f));
        return centre + juce::Point<float> (0.0f, 16.0f * faceScale (kind) - box.height * faceScale (kind) * 0.5f);
    }

    // Lays the cables out first, so the index refers to the patch as it is now. The result is the
    // centre of the path's bounding box in canvas units, so callers multiply by the zoom and add
    // the view offset. The index must be that of an existing cable; it is not checked.
    juce::Point<float> middleOfCable (int index)
    {
        canvas->layoutCables (false);
        return canvas->cableLayer().layout().cableGeometries[(size_t)index].path.getBounds().getCentre();
    }

    // Empty by default, which means no key is held.
    juce::ModifierKeys heldKeys;
};

// An oscillator feeding both channels of an Audio Output, far enough apart for a module between them.
Patch stereoPair()
{
    // The order of the cables matters to the callers: index 0 goes to the first input, and
    // removing the last one leaves a mono connection to that same input.
    return patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::audioOutput, 1200, 0)},
                    {cableBetween (1, 0, 2, 0), cableBetween (1, 0, 2, 1)});
}

TEST_F (DropCanvas, OnlyModuleIdsAndSavedGroupsAreTaken)
{
    install (Patch{});
    const auto interested = [this] (const juce::String& description)
    { return canvas->isInterestedInDragSource (details (description, {})); };
    // Interest is judged from the description text alone. The saved group path below names no file
    // that was created, and is still accepted; whether the file can be read matters later, when
    // the preview is loaded.
    EXPECT_TRUE (interested (catalogueId (kinds::vca)));
    EXPECT_TRUE (interested ("eddy-filter"));
    EXPECT_TRUE (interested ("tessivane-saved-group:/home/user/x.tessivane-group"));
    EXPECT_FALSE (interested (catalogueId (kinds::vca).toUpperCase() + "x"));
    EXPECT_FALSE (interested ("saved-group:/x"));
}

TEST_F (DropCanvas, AStereoPairIsSplicedAndAnnouncedAsStereo)
{
    install (stereoPair(), {0.0f, 0.0f, 0.5f});
    const auto id = catalogueId (kinds::multimodeFilter);
    // The cable's middle is kept in screen pixels here. Dividing by 0.5 below brings it back to
    // canvas units for the pointer calculation, and the outer factor turns the result into pixels
    // again.
    const auto centre = middleOfCable (0) * 0.5f;
    dragOver (id, pointerCentring (kinds::multimodeFilter, centre / 0.5f) * 0.5f);
    ASSERT_TRUE (PatchCanvasProbe (*canvas).browserDrop().preview().has_value());
    // One insertion per cable: both cables leave the same output, so the stereo module is planned
    // into the two of them together.
    ASSERT_EQ (PatchCanvasProbe (*canvas).browserDrop().preview()->insertions.size(), 2u);
    EXPECT_TRUE (messages[messages.size() - 1].startsWith ("Drop to insert "));
    EXPECT_TRUE (messages[messages.size() - 1].endsWith (", stereo). Hold Alt/Option to move without patching."));

    drop (id, pointerCentring (kinds::multimodeFilter, centre / 0.5f) * 0.5f);
    const auto state = document.currentState();
    // Each of the two cables is replaced by one into the new module and one out of it, so 2
    // becomes 4. The new module is the last in the patch, which the selection check relies on.
    ASSERT_EQ (state.patch.modules.size(), 3u);
    EXPECT_EQ (state.patch.cables.size(), 4u);
    EXPECT_TRUE (messages[messages.size() - 1].endsWith (" added and patched."));
    EXPECT_EQ (canvas->selection(), (std::set<int>{state.patch.modules.back().id}));
    EXPECT_FALSE (PatchCanvasProbe (*canvas).browserDrop().draggedKind().has_value());
}

TEST_F (DropCanvas, TheInsertionBadgeSaysWhatTheReleaseWouldSplice)
{
    struct Case
    {
        Kind kind;
        bool stereo;
        // Handed to the canvas as its label style. Under style 2 the badge uses the catalogue's
        // name; under style 1 the VCA is called Amplifier, so the badge has to follow the style
        // and not just the catalogue.
        int labelStyle;
        juce::String prefix;
        juce::String name; // empty: the catalogue's name
    };
    for (const auto& c :
         {Case{kinds::multimodeFilter, true, 2, "Insert stereo - ", {}},
          Case{kinds::multimodeFilter, false, 2, "Insert ", {}}, Case{kinds::vca, false, 1, "Insert ", "Amplifier"}})
    {
        SCOPED_TRACE (c.prefix + (c.name.isEmpty() ? juce::String ("catalogue name") : c.name));
        auto patch = stereoPair();
        if (!c.stereo)
            patch.cables.pop_back();
        // The view leaves room above the patch for the badge.
        const juce::Point<float> offset{0.0f, 300.0f};
        install (patch, {offset.x, offset.y, 0.5f});
        canvas->setPatchLabelStyle (c.labelStyle);
        const auto id = catalogueId (c.kind);
        // The view maps canvas units to pixels by zoom first, then offset. The offset of 300
        // pixels is therefore added after the factor of 0.5 and is not scaled by it.
        const auto at = pointerCentring (c.kind, middleOfCable (0)) * 0.5f + offset;
        dragOver (id, at);
        ASSERT_TRUE (canvas->isInsertionBadgeShown());
        EXPECT_TRUE (canvas->insertionBadgeView().isVisible());
        const auto name = c.name.isNotEmpty() ? c.name : findModuleDefinition (c.kind, 0, false).name;
        EXPECT_EQ (canvas->insertionBadgeText(), c.prefix + name);

        // Centred on the pointer, above the module being dropped, inside the canvas.
        const auto badge = canvas->insertionBadgeBounds();
        // The preview module's position is in canvas units, so it goes through the same zoom and
        // offset before it is compared with the badge, whose bounds are in pixels.
        const auto moduleTop = PatchCanvasProbe (*canvas).browserDrop().preview()->module.y * 0.5f + offset.y;
        EXPECT_NEAR ((float)badge.getCentreX(), at.x, 1.0f);
        EXPECT_LE ((float)badge.getBottom(), moduleTop);
        EXPECT_TRUE (canvas->getLocalBounds().contains (badge));

        // Leaving the canvas has to clear the shown state, the text and the separate view
        // together. A view left visible would float over the canvas with nothing planned.
        canvas->itemDragExit (details (id, at));
        EXPECT_FALSE (canvas->isInsertionBadgeShown());
        EXPECT_TRUE (canvas->insertionBadgeText().isEmpty());
        EXPECT_FALSE (canvas->insertionBadgeView().isVisible());
    }
}

TEST_F (DropCanvas, TheInsertionBadgeLetsPressesThroughAndGivesWayToGesturesOnTheCanvas)
{
    install (stereoPair(), {0.0f, 0.0f, 0.5f});
    const auto id = catalogueId (kinds::multimodeFilter);
    // Starts the drag over again and tells whether the badge came up. Each gesture below takes the
    // plan away, so it has to be planned anew before the next one, or the check after that gesture
    // would pass for the wrong reason.
    const auto planned = [this, &id]
    {
        dragOver (id, pointerCentring (kinds::multimodeFilter, middleOfCable (0)) * 0.5f);
        return canvas->isInsertionBadgeShown();
    };
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    // Over the badge a press reaches the canvas.
    juce::Component window;
    // The window has the canvas's size and the canvas sits at its origin, so badge bounds in
    // canvas coordinates hold in the window as well.
    window.setSize (canvas->getWidth(), canvas->getHeight());
    window.setVisible (true);
    window.addAndMakeVisible (*canvas);
    // Added without being made visible, because the canvas itself has to switch it on when a plan
    // exists. Being added after the canvas, it lies in front of it.
    window.addChildComponent (canvas->insertionBadgeView());
    ASSERT_TRUE (planned());
    EXPECT_TRUE (canvas->insertionBadgeView().isVisible());
    canvas->insertionBadgeView().setBounds (canvas->insertionBadgeBounds());
    // The badge is in front at this point, so finding the canvas there means that the badge lets
    // the mouse through.
    EXPECT_EQ (window.getComponentAt (canvas->insertionBadgeView().getBounds().getCentre()), canvas.get());

    // Moving a module of the patch drops the plan, and so do a click on a panel and a focusing double click.
    const auto body = screenOfFace (1, {6.0f, 200.0f});
    // The point is 6 face units in from the left edge of the panel, where a press followed by a
    // drag moves the module instead of turning a control. The check for the running module move
    // confirms it.
    canvas->mouseDown (mouseEventAt (*canvas, body, left));
    canvas->mouseDrag (mouseEventAt (*canvas, body + juce::Point<float> (10.0f, 0.0f), left, body));
    ASSERT_NE (PatchCanvasProbe (*canvas).gestureRouter().find<ModuleMove>(), nullptr);
    EXPECT_FALSE (canvas->isInsertionBadgeShown());
    EXPECT_FALSE (canvas->insertionBadgeView().isVisible());
    canvas->mouseUp (mouseEventAt (*canvas, body + juce::Point<float> (10.0f, 0.0f), left, body));

    ASSERT_TRUE (planned());
    const auto click = mouseEventAt (*canvas, screenOfFace (1, {6.0f, 200.0f}), left); // where the module went
    canvas->mouseDown (click);
    canvas->mouseUp (click);
    EXPECT_FALSE (canvas->isInsertionBadgeShown());

    ASSERT_TRUE (planned());
    const auto title = screenOfFace (1, {40.0f, 18.0f});
    canvas->mouseDoubleClick (mouseEventAt (*canvas, title, left));
    EXPECT_FALSE (canvas->isInsertionBadgeShown());
    // The canvas belongs to the fixture and the window is local to this case, so the canvas is
    // taken out before the window goes.
    window.removeAllChildren();
}

TEST_F (DropCanvas, WithAltHeldTheModuleLandsOnTheGridWithoutCables)
{
    install (stereoPair(), {0.0f, 0.0f, 0.5f});
    // Set before the drag enters, so no splice is planned at any moment and no message announces
    // one.
    heldKeys = juce::ModifierKeys (juce::ModifierKeys::altModifier);
    const auto id = catalogueId (kinds::multimodeFilter);
    // The extra 3 and 5 pixels are 6 and 10 canvas units at zoom 0.5, less than one grid step, so
    // the landing place has to come from snapping and not from a pointer that was moved by whole
    // steps.
    const auto at =
        pointerCentring (kinds::multimodeFilter, middleOfCable (0)) * 0.5f + juce::Point<float> (3.0f, 5.0f);
    dragOver (id, at);
    EXPECT_TRUE (messages.isEmpty());
    drop (id, at);
    const auto state = document.currentState();
    ASSERT_EQ (state.patch.modules.size(), 3u);
    EXPECT_EQ (state.patch.cables.size(), 2u);
    const auto& added = state.patch.modules.back();
    // The remainder is 0 for multiples of 16 on both sides of the origin: for a negative multiple
    // it is -0, which compares equal to 0.
    EXPECT_EQ (std::fmod (added.x, 16.0f), 0.0f);
    EXPECT_EQ (std::fmod (added.y, 16.0f), 0.0f);
    // The drop has to land where the planned position said it would, since the preview shown
    // during the drag and the final place must agree.
    EXPECT_EQ (juce::Point<float> (added.x, added.y), canvas->plannedDropPosition (kinds::multimodeFilter, at));
    EXPECT_EQ (messages[messages.size() - 1], definitionOf (added).name + " added.");
}

TEST_F (DropCanvas, ADraggedInModuleHangsFromThePointerByTheMiddleOfItsTopEdge)
{
    // Held at (100, 100): the corner at (100 - width / 2, 100 - 16) on the 16-unit grid.
    const auto& catalogue = moduleCatalogue();
    struct Case
    {
        int width;
        juce::Point<float> corner;
    };
    // Width 304: 100 - 152 = -52, and the nearest multiple of 16 is -48. Width 272: 100 - 136 =
    // -36, which goes to -32. Vertically 100 - 16 = 84 goes to 80 in both cases.
    for (const auto& c : {Case{304, {-48.0f, 80.0f}}, Case{272, {-32.0f, 80.0f}}})
    {
        SCOPED_TRACE (c.width);
        // Picks the first catalogue entry of that width drawn at scale 1, so the case depends on
        // sizes and not on a particular module. At another scale both half the width and the 16
        // units would be scaled, and the expected corners would not hold.
        const auto sized = std::find_if (catalogue.begin(), catalogue.end(),
                                         [&c] (const ModuleDefinition& definition) {
                                             return moduleSize (definition.kind).first == c.width &&
                                                    faceScale (definition.kind) == 1.0f;
                                         });
        ASSERT_NE (sized, catalogue.end());
        install (Patch{});
        EXPECT_EQ (canvas->plannedDropPosition (sized->kind, {100.0f, 100.0f}), c.corner);

        drop (catalogueId (sized->kind), {100.0f, 100.0f});
        const auto state = document.currentState();
        ASSERT_EQ (state.patch.modules.size(), 1u);
        EXPECT_EQ (juce::Point<float> (state.patch.modules[0].x, state.patch.modules[0].y), c.corner);
    }
}

TEST_F (DropCanvas, RingsOfFifteenTimesTheZoomAndAtLeastNinePixelsCircleTheSocketsTheDropWouldPatch)
{
    struct Case
    {
        float zoom;
        float radius;
        bool coverOutput; // a later panel lies over the Audio Output's first input
    };
    // The radius is the larger of 15 times the zoom and 9. Zoom 0.8 gives 12; zoom 0.5 would give
    // 7.5 and is raised to 9.
    for (const auto& c :
         {Case{1.0f, 15.0f, false}, Case{0.8f, 12.0f, false}, Case{0.5f, 9.0f, false}, Case{0.5f, 9.0f, true}})
    {
        SCOPED_TRACE (juce::String (c.zoom) + (c.coverOutput ? " covered" : ""));
        auto patch = stereoPair();
        if (c.coverOutput)
        {
            // The covering panel starts 40 units above and to the left of the socket, so the
            // socket lies under its body. It is appended last, which puts it in front of the Audio
            // Output.
            const auto socket = socketCanvasPosition (patch, {2, 0, false}, nullptr);
            patch.modules.push_back (moduleAt (3, kinds::vca, socket.x - 40.0f, socket.y - 40.0f));
        }
        // The first cable centred on screen, so both its ends are in view.
        const auto middle = (socketCanvasPosition (patch, {1, 0, true}, nullptr) +
                             socketCanvasPosition (patch, {2, 0, false}, nullptr)) *
                            0.5f;
        // Solves the view equation, pixel = canvas point times zoom plus offset, for the offset
        // that puts the cable's middle at pixel (600, 400).
        const auto offset = juce::Point<float> (600.0f, 400.0f) - middle * c.zoom;
        install (patch, {offset.x, offset.y, c.zoom});
        const auto id = catalogueId (kinds::multimodeFilter);
        dragOver (id, pointerCentring (kinds::multimodeFilter, middleOfCable (0)) * c.zoom + offset);
        ASSERT_TRUE (PatchCanvasProbe (*canvas).browserDrop().preview().has_value());
        ASSERT_FALSE (PatchCanvasProbe (*canvas).browserDrop().preview()->insertions.empty());
        ASSERT_EQ (PatchCanvasProbe (*canvas).browserDrop().preview()->insertions[0].cable, cableBetween (1, 0, 2, 0));

        // The same paint without the rings (no module of the plan is the instance it was made for).
        auto plan = *PatchCanvasProbe (*canvas).browserDrop().preview();
        // Takes the module list out of the copied plan and keeps it, so the same plan can be shown
        // once without rings and once with them. Everything else in the two pictures stays the
        // same, so a differing pixel comes from a ring.
        const auto wired = std::exchange (plan.wiredModules, {});
        PatchCanvasProbe (*canvas).browserDrop().showPreview (plan);
        // The first picture is thrown away. The one that is compared then comes from a canvas that
        // has already painted this state once, just as the later one with rings follows earlier
        // paints.
        paintCanvas();
        const auto without = paintCanvas();
        plan.wiredModules = wired;
        PatchCanvasProbe (*canvas).browserDrop().showPreview (plan);
        const auto with = paintCanvas();
        // The pixel that lies wholly inside the 2 px amber line through a point.
        const auto pixel = [] (juce::Point<float> p)
        { return juce::Point<int> ((int)std::floor (p.x), (int)std::floor (p.y)); };
        // Compares the two pictures at one point. This catches a ring whatever its colour; the
        // amber check beside it then tests the colour.
        const auto differs = [&] (juce::Point<float> p)
        {
            const auto at = pixel (p);
            return with.getPixelAt (at.x, at.y) != without.getPixelAt (at.x, at.y);
        };
        // Wide limits instead of one exact colour, since the line is blended with what lies under
        // it: strong red and green with clearly less blue.
        const auto amber = [&] (juce::Point<float> p)
        {
            const auto at = pixel (p);
            const auto colour = with.getPixelAt (at.x, at.y);
            return colour.getRed() > 200 && colour.getGreen() > 160 && colour.getBlue() < 170;
        };
        // The oscillator's output is in view in each case. The Audio Output's first input is
        // expected to have a ring only while no panel covers it.
        for (const auto& [socket, shown] :
             {std::pair{Endpoint{1, 0, true}, true}, std::pair{Endpoint{2, 0, false}, !c.coverOutput}})
        {
            SCOPED_TRACE (socket.module);
            const auto centre = screenOf (socket);
            // The margin of 40 pixels keeps all sampled points inside the picture: the farthest is
            // 15 + 4 = 19 from the socket.
            ASSERT_TRUE (canvas->getLocalBounds().toFloat().reduced (40.0f).contains (centre));
            for (const auto direction : {juce::Point<float> (0.0f, -1.0f), juce::Point<float> (-1.0f, 0.0f)})
            {
                EXPECT_EQ (differs (centre + direction * c.radius), shown);
                EXPECT_EQ (amber (centre + direction * c.radius), shown);
                // Four pixels beyond the radius nothing may differ, which catches a ring drawn too
                // large as well as a filled disc reaching past it.
                EXPECT_FALSE (differs (centre + direction * (c.radius + 4.0f)));
            }
        }
    }
}

TEST_F (DropCanvas, EscapeCancelsThePlanAndTheNextMoveSaysSoOnce)
{
    install (stereoPair(), {0.0f, 0.0f, 0.5f});
    const auto id = catalogueId (kinds::multimodeFilter);
    const auto at = pointerCentring (kinds::multimodeFilter, middleOfCable (0)) * 0.5f;
    dragOver (id, at);
    ASSERT_FALSE (PatchCanvasProbe (*canvas).browserDrop().preview()->insertions.empty());
    ASSERT_TRUE (canvas->isInsertionBadgeShown());
    EXPECT_TRUE (canvas->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (canvas->isInsertionBadgeShown());
    // Cleared after Escape, so the comparison below covers the three moves alone. They have to
    // yield one message between them, although each move plans the drop again.
    messages.clear();
    for (int step = 1; step <= 3; ++step)
        canvas->itemDragMove (details (id, at + juce::Point<float> ((float)step, 0.0f)));
    EXPECT_EQ (messages, (juce::StringArray{"Auto-patching cancelled. Drop to place the module."}));
    // The preview still exists but holds no insertions: Escape gives up the patching and not the
    // drag itself.
    EXPECT_TRUE (PatchCanvasProbe (*canvas).browserDrop().preview()->insertions.empty());
}

TEST_F (DropCanvas, AFullPatchRefusesTheDropAndFarPointsAreClamped)
{
    // Fills the patch to its limit, 16 modules to a row. Id 17, for instance, lands at (400, 500),
    // so no two modules share a place.
    Patch full;
    for (int id = 1; id <= maxModulesPerPatch; ++id)
        full.modules.push_back (moduleAt (id, kinds::vca, (float)(id % 16) * 400.0f, (float)(id / 16) * 500.0f));
    install (full, {0.0f, 0.0f, 0.1f});
    drop (catalogueId (kinds::oscillator), {600.0f, 400.0f});
    EXPECT_EQ (messages[messages.size() - 1], "This patch has reached the 128-module limit.");
    EXPECT_EQ (document.currentState().patch.modules.size(), (size_t)maxModulesPerPatch);

    install (Patch{}, {0.0f, 0.0f, 0.1f});
    // At zoom 0.1 the pointer stands for about 1e10 canvas units, far outside the limit of 100000
    // on either side. The limit is itself a multiple of 16, so the clamped place is still on the
    // grid.
    const auto far = canvas->plannedDropPosition (kinds::oscillator, {1.0e9f, -1.0e9f});
    EXPECT_EQ (far, (juce::Point<float>{100000.0f, -100000.0f}));
}

TEST_F (DropCanvas, SavedGroupsNeedAnAbsoluteOrHomePathAndLoadTheirPreviewOnce)
{
    install (Patch{});
    const auto folder = makeTemporaryFolder ("canvas-drop-groups");
    const auto file = folder.getChildFile (juce::String ("drums") + savedGroupExtension);
    ASSERT_TRUE (
        writeXmlViaTemporaryFile (file, *makeSavedGroupElement (patchOf ({moduleAt (1, kinds::noise, 0, 0)}))).wasOk());
    // A group's preview is read later, from the message loop, and not during the drag call. The
    // loop therefore has to run for a while before the preview can be expected, or its absence
    // means anything.
    const auto pump = [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (200); };
    // Reads the document on every call, so the count is current and not the one from when the
    // lambda was made.
    const auto modules = [this] { return document.currentState().patch.modules.size(); };

    const juce::String relative = "tessivane-saved-group:groups/drums.tessivane-group";
    dragOver (relative, {300.0f, 300.0f});
    drop (relative, {300.0f, 300.0f});
    pump();
    EXPECT_FALSE (PatchCanvasProbe (*canvas).browserDrop().savedGroup().has_value()) << "a relative path is not read";
    EXPECT_EQ (modules(), 0u);

    const auto absolute = "tessivane-saved-group:" + file.getFullPathName();
    dragOver (absolute, {300.0f, 300.0f});
    canvas->itemDragMove (details (absolute, {320.0f, 300.0f}));
    // Until the preview is there the ordinary drag image has to be drawn, or nothing would follow
    // the pointer. Once the group is loaded its ghost takes over, and the same call returns false.
    EXPECT_TRUE (canvas->shouldDrawDragImageWhenOver());
    pump();
    ASSERT_TRUE (PatchCanvasProbe (*canvas).browserDrop().savedGroup().has_value()) << "the group's preview was read";
    EXPECT_EQ (PatchCanvasProbe (*canvas).browserDrop().savedGroup()->patch.modules.size(), 1u);
    // Puts in a preview that differs from the file, as a marker: two modules and a cable instead
    // of one noise module. Reading the file again would replace it, and the cable count below
    // would be 0.
    canvas->setSavedGroupPreview (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)},
                                           {cableBetween (1, 0, 2, 0)}));
    canvas->itemDragMove (details (absolute, {330.0f, 300.0f}));
    pump();
    EXPECT_FALSE (canvas->shouldDrawDragImageWhenOver());
    ASSERT_EQ (PatchCanvasProbe (*canvas).browserDrop().savedGroup()->cables.size(), 1u)
        << "the same path is read once";
    // The drop takes its content from the file and not from the preview: the marker would have
    // added an oscillator and a VCA, but one noise module arrives.
    drop (absolute, {320.0f, 300.0f});
    ASSERT_EQ (modules(), 1u) << "the file's group was inserted";
    EXPECT_EQ (document.currentState().patch.modules[0].kind, kinds::noise);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).browserDrop().savedGroup().has_value());
}

TEST_F (DropCanvas, ALoadedSavedGroupIsPaintedWhereTheDropWouldInsertIt)
{
    install (Patch{}, {40.0f, 20.0f, 0.5f});
    const juce::String description = "tessivane-saved-group:/tmp/voice.tessivane-group";
    const juce::Point<float> pointer{500.0f, 400.0f};
    dragOver (description, pointer);
    // Painted while the drag is already running but before a group is loaded, so the later
    // difference comes from the ghost alone and not from the drag having begun.
    const auto empty = paintCanvas();

    canvas->setSavedGroupPreview (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)},
                                           {cableBetween (1, 0, 2, 0)}));
    const auto withGhost = paintCanvas();
    // The drop would move the group by this offset; the ghost's panels are painted there.
    const auto offset = canvas->savedGroupPreviewOffset();
    EXPECT_EQ (std::fmod (offset.x, 16.0f), 0.0f);
    const auto v = canvas->view();
    for (const auto& module : PatchCanvasProbe (*canvas).browserDrop().savedGroup()->patch.modules)
    {
        // The centre of each panel is worked out in canvas units, with the drop offset added, and
        // then put through the view. A ghost painted at the modules' stored places instead would
        // miss these points.
        const auto size = moduleBoxSize (module);
        const auto centre =
            (juce::Point<float> (module.x, module.y) + offset + juce::Point<float> (size.width, size.height) * 0.5f) *
                v.zoom +
            v.offset;
        EXPECT_NE (withGhost.getPixelAt ((int)centre.x, (int)centre.y), empty.getPixelAt ((int)centre.x, (int)centre.y))
            << "module " << module.id;
    }
    // Its panels are drawn under ids of their own: no panel image is kept for them.
    EXPECT_TRUE (panelImages().entries().empty());

    canvas->itemDragExit (details (description, pointer));
    const auto after = paintCanvas();
    // A point 40 units right and 60 down from the first module's corner, inside its ghost panel.
    // After the drag has left, it has to look as it did before the group was loaded.
    const auto probe =
        ((juce::Point<float> (0.0f, 0.0f) + offset + juce::Point<float> (40.0f, 60.0f)) * v.zoom + v.offset).toInt();
    EXPECT_EQ (after.getPixelAt (probe.x, probe.y), empty.getPixelAt (probe.x, probe.y));
}

// The ghost shows what the group holds: a Text module's notes in its well and a drum's sound outline
// in its display, as a dropped copy would.
TEST_F (DropCanvas, AGhostShowsTextNotesAndDrumOutlines)
{
    install (Patch{}, {0.0f, 0.0f, 1.0f});
    const juce::String description = "tessivane-saved-group:/tmp/notes.tessivane-group";
    const juce::Point<float> pointer{600.0f, 400.0f};
    dragOver (description, pointer);
    // Replaces the preview within the same drag and paints it, so the pictures differ by the notes
    // and the decay alone. The positions stay fixed, so areas worked out from the last preview fit
    // the earlier pictures too.
    const auto ghostOf = [this] (const juce::String& notes, float kickDecay)
    {
        auto text = moduleAt (1, kinds::text, 0, 0);
        text.notes = notes;
        auto kick = moduleAt (2, kinds::kick, 500, 0);
        kick.parameters[positions::kick::parameter::decay] = kickDecay;
        canvas->setSavedGroupPreview (patchOf ({text, kick}));
        return paintCanvas();
    };
    // Counts the differing pixels in an area. The caller wants a number above 60, so a few stray
    // pixels at an edge do not count as notes or as a changed outline.
    const auto differing = [] (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return count;
    };
    const auto blank = ghostOf ({}, 0.3f);
    const auto written = ghostOf ("Verse: filter opens\nChorus: full", 0.3f);
    const auto longer = ghostOf ({}, 1.5f);
    ASSERT_TRUE (PatchCanvasProbe (*canvas).browserDrop().savedGroup().has_value());
    const auto v = canvas->view();
    const auto offset = canvas->savedGroupPreviewOffset();
    // Goes from face units to canvas units by the face scale, then adds the module's place and the
    // drop offset, then applies the view. The result is cut to the picture, so the pixel loop does
    // not read outside it.
    const auto toScreen = [&] (const Module& module, juce::Rectangle<float> local)
    {
        return ((local * faceScale (module.kind) + juce::Point<float> (module.x, module.y) + offset) * v.zoom +
                v.offset)
            .getSmallestIntegerContainer()
            .getIntersection (blank.getBounds());
    };
    const auto& modules = PatchCanvasProbe (*canvas).browserDrop().savedGroup()->patch.modules;
    const auto notesArea = toScreen (modules[0], moduleContentBounds (modules[0]));
    EXPECT_GT (differing (blank, written, notesArea), 60) << "the notes are written in the well";
    const auto drumArea = toScreen (modules[1], displayBounds (modules[1]));
    EXPECT_GT (differing (blank, longer, drumArea), 60) << "the outline follows the drum's decay";
}

TEST_F (DropCanvas, ASlackChangeReshapesTheDraggedGroupsCables)
{
    install (Patch{});
    dragOver ("tessivane-saved-group:/tmp/pair.tessivane-group", {300.0f, 300.0f});
    canvas->setSavedGroupPreview (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 900, 0)},
                                           {cableBetween (1, 0, 2, 0)}));
    ASSERT_EQ (PatchCanvasProbe (*canvas).browserDrop().savedGroup()->cables.size(), 1u);
    // The bounds are a copy, which is needed here: the style change below reshapes this very
    // cable, and the old lowest point has to survive for the comparison.
    const auto tight = PatchCanvasProbe (*canvas).browserDrop().savedGroup()->cables[0].path.getBounds();
    auto style = canvas->settings().cableStyle;
    style.slack = 3.5f;
    canvas->setCableStyle (style);
    const auto slack = PatchCanvasProbe (*canvas).browserDrop().savedGroup()->cables[0].path.getBounds();
    EXPECT_GT (slack.getBottom(), tight.getBottom() + 20.0f) << "the cable hangs lower";
}

// Whether a pixel within two of a point is close to a colour (the rings are antialiased).
bool colourNear (const juce::Image& image, juce::Point<float> at, juce::Colour colour)
{
    // Looks at the 5 by 5 pixels around the truncated point and accepts a tolerance of 30, so a
    // ring that falls between two pixels is still found.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (closeColours (image.getPixelAt ((int)at.x + dx, (int)at.y + dy), colour, 30))
                return true;
    return false;
}

TEST_F (DropCanvas, TheSocketsADropWouldPatchAreRingedUnlessAPanelHidesThem)
{
    // The output's right input lies under a panel placed over it.
    auto patch = stereoPair();
    const auto hidden = socketCanvasPosition (patch, {2, 1, false}, nullptr);
    // The covering panel starts 60 units above and to the left of the socket and is the last in
    // the patch, so it lies in front.
    patch.modules.push_back (moduleAt (3, kinds::vca, hidden.x - 60.0f, hidden.y - 60.0f));
    install (patch, {0.0f, 0.0f, 0.5f});
    const auto id = catalogueId (kinds::multimodeFilter);
    const auto at = pointerCentring (kinds::multimodeFilter, middleOfCable (0)) * 0.5f;
    const auto before = paintCanvas();
    dragOver (id, at);
    ASSERT_TRUE (PatchCanvasProbe (*canvas).browserDrop().preview().has_value());
    // Both cables are still planned although one socket is covered. Being hidden affects the ring
    // and not the patching.
    ASSERT_EQ (PatchCanvasProbe (*canvas).browserDrop().preview()->insertions.size(), 2u);
    const auto during = paintCanvas();

    const juce::Colour amber (0xfff2ce7c);
    const auto radius = 9.0f; // 15 at zoom 1, never below 9
    const auto source = screenOf ({1, 0, true});
    EXPECT_TRUE (colourNear (during, source + juce::Point<float> (radius, 0.0f), amber));
    EXPECT_TRUE (colourNear (during, source - juce::Point<float> (0.0f, radius), amber));
    const auto covered = screenOf ({2, 1, false});
    // Confirms that the covering panel is the frontmost module at the socket. Without this, a
    // missing ring could just mean that the socket was somewhere else.
    ASSERT_EQ (canvas->moduleIdAt (covered), 3);
    for (const auto offset : {juce::Point<float> (radius, 0.0f), juce::Point<float> (0.0f, -radius)})
        EXPECT_EQ (during.getPixelAt ((int)(covered + offset).x, (int)(covered + offset).y),
                   before.getPixelAt ((int)(covered + offset).x, (int)(covered + offset).y))
            << "no ring on a hidden socket";

    // A module replaced since the plan was made (same id, new instance) is not ringed.
    auto replaced = *PatchCanvasProbe (*canvas).browserDrop().preview();
    // Emptying the list stands for modules that no longer match the plan: the insertions remain,
    // but no module is recognised as one the plan was made for.
    replaced.wiredModules.clear();
    PatchCanvasProbe (*canvas).browserDrop().showPreview (replaced);
    const auto stale = paintCanvas();
    EXPECT_FALSE (colourNear (stale, screenOf ({1, 0, true}) + juce::Point<float> (radius, 0.0f), amber));

    canvas->itemDragExit (details (id, at));
    const auto after = paintCanvas();
    const auto ringPoint = screenOf ({1, 0, true}) + juce::Point<float> (radius, 0.0f);
    EXPECT_EQ (after.getPixelAt ((int)ringPoint.x, (int)ringPoint.y),
               before.getPixelAt ((int)ringPoint.x, (int)ringPoint.y));
}

//==============================================================================
// The value bubble of a touched control

TEST_F (KeysCanvas, AFingerTurningAKnobShowsItsValueAboveTheKnobUntilItLifts)
{
    install (patchOf ({moduleAt (1, kinds::lfo, 200, 300)}));
    const auto& lfo = canvasModule (1);
    // The control's bounds are in face units. They are first narrowed to the knob itself and then
    // moved to canvas coordinates, since the bubble is placed against the knob and not against the
    // whole control area.
    const auto knob = moduleRectToCanvas (lfo.kind, {lfo.x, lfo.y}, knobFaceBounds (controlBounds (lfo, 0)));
    const auto at = knob.getCentre();
    const auto blank = paintCanvas();

    // The mouse comes first with exactly the same drag. No bubble may appear for it, so what shows
    // in the second round is due to the press being a touch.
    for (const bool touch : {false, true})
    {
        SCOPED_TRACE (touch ? "a finger" : "the mouse");
        canvas->handleMouseDown (mouseEventAt (*canvas, at, leftButton), touch);
        canvas->mouseDrag (mouseEventAt (*canvas, at + juce::Point<float> (0.0f, -16.0f), leftButton, at));
        // The bubble is brought up to date by this call and not by the drag. The same holds after
        // the release, where it is needed for the bubble to disappear.
        canvas->followTouchReadout();
        const auto readout = canvas->currentTouchReadout();
        ASSERT_EQ (readout.has_value(), touch);
        if (touch)
        {
            // The expected text is formatted from the live parameters after the drag, so a bubble
            // still showing the value from the press would fail.
            EXPECT_EQ (readout->text,
                       formatControlValue (kinds::lfo, 0, liveModule (1).parameters[2], liveModule (1).parameters[0]))
                << "the value the drag has set";
            // Centred over the knob, 36 above it, 28 high, and drawn there.
            EXPECT_NEAR (readout->box.getCentreX(), knob.getCentreX(), 0.5f);
            EXPECT_FLOAT_EQ (readout->box.getY(), knob.getY() - 36.0f);
            EXPECT_FLOAT_EQ (readout->box.getHeight(), 28.0f);
            EXPECT_TRUE (PatchCanvasProbe (*canvas).shownTouchReadoutArea().contains (readout->box.toNearestInt()));
            const auto painted = paintCanvas();
            // Four pixels in from the left and 14 down, half of the 28 pixel height, is inside the
            // box but left of the centred text. The plain background colour can be compared there
            // exactly.
            const auto inside = (readout->box.getTopLeft() + juce::Point<float> (4.0f, 14.0f)).toInt();
            EXPECT_EQ (painted.getPixelAt (inside.x, inside.y),
                       juce::Colour (0xff1d232b).interpolatedWith (juce::Colour (0xffa2aab3), 0.14f));
            EXPECT_NE (painted.getPixelAt (inside.x, inside.y), blank.getPixelAt (inside.x, inside.y));
        }
        canvas->mouseUp (mouseEventAt (*canvas, at + juce::Point<float> (0.0f, -16.0f), leftButton, at));
        canvas->followTouchReadout();
        EXPECT_FALSE (canvas->currentTouchReadout().has_value()) << "gone once lifted";
        EXPECT_TRUE (PatchCanvasProbe (*canvas).shownTouchReadoutArea().isEmpty());
    }
}

//==============================================================================
// The tick's timed states

TEST_F (KeysCanvas, WheelEditsCloseTheirUndoStepAfterAQuarterSecondPause)
{
    install (patchOf ({moduleAt (1, kinds::vca, 0, 0)}));
    // The depth before the edits is the reference. The four steps have to add a single undo step,
    // and not until the pause has ended.
    const auto depth = document.undoDepth();
    for (int step = 0; step < 4; ++step)
    {
        // Each edit comes 200 ms after the one before, less than the 250 ms pause, so the gesture
        // is extended each time. After the loop 200 ms have passed since the last edit, and the 50
        // ms added below complete the pause.
        canvas->applyWheelParameterStep (1, 0, 0.1f * (float)(step + 1));
        clockMs += 200.0;
        canvas->runTimedStates (clockMs);
    }
    EXPECT_EQ (document.undoDepth(), depth); // still one open gesture
    clockMs += 50.0;
    canvas->runTimedStates (clockMs);
    EXPECT_EQ (document.undoDepth(), depth + 1);
    EXPECT_FALSE (canvas->wheelEditRunning());
}

TEST_F (KeysCanvas, AtRenderQualityZeroTheAnimationPassRunsEverySecondTick)
{
    install (patchOf ({moduleAt (1, kinds::vca, 0, 0)}));
    canvas->setRenderQuality (0);
    std::vector<double> passes;
    for (const double t : {0.0, 33.0, 66.0})
    {
        clockMs = 5000.0 + t;
        // The time of the last pass serves as evidence that a pass ran. The clock is set to a new
        // value before each tick, so a pass changes it; a skipped tick leaves it alone. Of the
        // ticks at 0, 33 and 66 ms, the middle one is skipped.
        const auto before = canvas->liveDisplays().lastPassTime();
        canvas->timerCallback();
        if (canvas->liveDisplays().lastPassTime() != before)
            passes.push_back (t);
    }
    EXPECT_EQ (passes, (std::vector<double>{0.0, 66.0}));
}

TEST_F (KeysCanvas, AValueHintEndsAfterItsTime)
{
    install (patchOf ({moduleAt (1, kinds::vca, 0, 0)}));
    canvas->showValueHint (1, 0);
    EXPECT_EQ (PatchCanvasProbe (*canvas).flashedParameterNow().module, 1);
    // One millisecond short of the 1200 ms the hint still stands; at exactly 1200 it has ended,
    // and the flashed module is 0, which means none.
    clockMs += 1199.0;
    canvas->runTimedStates (clockMs);
    EXPECT_EQ (PatchCanvasProbe (*canvas).flashedParameterNow().module, 1);
    clockMs += 1.0;
    canvas->runTimedStates (clockMs);
    EXPECT_EQ (PatchCanvasProbe (*canvas).flashedParameterNow().module, 0);
}

TEST_F (KeysCanvas, ADocumentChangeDropsTheChangedControlsBeforeTheirTime)
{
    install (patchOf ({moduleAt (1, kinds::vca, 0, 0)}));
    // Gives the document a change to undo later. It is made before the highlight, so it is not
    // itself the change that drops it.
    document.setParameter (1, 0, 0.2f);
    canvas->highlightMacroTargets ({MacroTarget{1, 0}});
    clockMs += 100.0;
    canvas->timerCallback();
    EXPECT_FALSE (PatchCanvasProbe (*canvas).macroTargetsShown().empty());
    document.undo();
    clockMs += 100.0;
    // Only 200 ms have passed since the highlight, and the first tick at 100 ms left it in place.
    // What ends it is the undo, which the tick notices as a changed document.
    canvas->timerCallback();
    EXPECT_TRUE (PatchCanvasProbe (*canvas).macroTargetsShown().empty());
}

TEST_F (KeysCanvas, TheTickRepaintsMpePanelsOnlyWhenMpeIsSwitchedAndEndsTheRadarsReveal)
{
    install (patchOf ({moduleAt (1, kinds::mpeControls, 0, 0), moduleAt (2, kinds::vca, 600, 0)}));
    // Supplies an MPE state that the steps can switch. The reference below is a shorthand for its
    // flag; the canvas asks through the virtual function each time it wants the state.
    struct : NullEditorCommands
    {
        bool isMpeEnabled() override { return mpeOn; }
        bool mpeOn = true;
    } editor;
    auto& mpeOn = editor.mpeOn;
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.commands = &editor}));
    canvas->setRadarEnabled (false); // switched on again: shown for 2 s
    canvas->setRadarEnabled (true);

    struct Step
    {
        bool mpeOn;
        double advanceMs;
        int panelsRepainted; // of the step that reads the MPE state
        bool revealEnded;
    };
    // The radar's 2000 ms run across the steps: 0, 1000, 1999, then 2000, where the reveal ends. A
    // panel is repainted in the two steps in which the MPE state differs from the step before, and
    // in none of the others.
    for (const auto& step : {Step{true, 0.0, 0, false}, Step{false, 1000.0, 1, false}, Step{false, 999.0, 0, false},
                             Step{true, 1.0, 1, true}, Step{true, 1000.0, 0, true}})
    {
        mpeOn = step.mpeOn;
        clockMs += step.advanceMs;
        // Has to come before the timer call. The tick takes the same change, so asking afterwards
        // would report 0 repainted panels even in a step that switched the state.
        EXPECT_EQ (canvas->updateMpeOffMark(), step.panelsRepainted);
        EXPECT_EQ (PatchCanvasProbe (*canvas).showsMpeOff(), !step.mpeOn);
        canvas->timerCallback(); // the tick takes the same mark (the panels below show it)
        EXPECT_EQ (PatchCanvasProbe (*canvas).patchRadar().revealUntil() == 0.0, step.revealEnded);
    }
    // The panels show the mark the tick took: the MPE Controls panel changes, the VCA does not.
    const auto mpePanel = canvas->moduleHoverArea (1)->getSmallestIntegerContainer();
    const auto vcaPanel = (*canvas->moduleHoverArea (2)).getSmallestIntegerContainer();
    // Painted while MPE is on, as the last step left it. The flag is then switched and one tick
    // has to be enough for the panel to show it.
    const auto on = paintCanvas();
    mpeOn = false;
    canvas->timerCallback();
    const auto off = paintCanvas();
    const auto differs = [&] (juce::Rectangle<int> area)
    {
        // Every second pixel in both directions is enough to notice a mark on the panel, at a
        // quarter of the reads. The areas are cut to the canvas beforehand, so no pixel outside
        // the picture is read.
        for (int y = area.getY(); y < area.getBottom(); y += 2)
            for (int x = area.getX(); x < area.getRight(); x += 2)
                if (on.getPixelAt (x, y) != off.getPixelAt (x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE (differs (mpePanel.getIntersection (canvas->getLocalBounds())));
    EXPECT_FALSE (differs (vcaPanel.getIntersection (canvas->getLocalBounds())));
}

// A point of an envelope's plot on a stage and farther than 14 face units from every point.
std::optional<juce::Point<float>> stagePointAwayFromHandles (const Module& module)
{
    const auto plot = displayBoundsForKind (module.kind, 2, 4);
    // Searches the plot row by row in steps of 2 units and returns the first fitting point.
    // Distance from the handles matters because a press near one would take hold of that point and
    // not of the stage. Returns nothing if no point fits.
    for (float y = plot.getY() + 2.0f; y < plot.getBottom(); y += 2.0f)
        for (float x = plot.getX() + 2.0f; x < plot.getRight(); x += 2.0f)
            if (envelopeStageAt (module, {x, y}) >= 0 && envelopePointAt (module, {x, y}, 14.0f).handle < 0)
                return juce::Point<float> (x, y);
    return std::nullopt;
}

TEST_F (KeysCanvas, ATouchHeldOnAnEnvelopeStageBendsItUnlessItMovedFirst)
{
    for (const bool moveFirst : {false, true})
    {
        SCOPED_TRACE (moveFirst ? "moved before the hold ended" : "held still");
        install (patchOf ({moduleAt (1, kinds::adsrEnvelope, 0, 0)}));
        const auto local = stagePointAwayFromHandles (canvasModule (1));
        ASSERT_TRUE (local.has_value());
        // The returned number is used below as the index of the parameter that the bend changes.
        // The first four parameters, times and levels, have to stay as they were, so the index
        // must lie beyond them.
        const auto stage = envelopeStageAt (canvasModule (1), *local);
        const auto before = liveModule (1).parameters;
        const auto at = screenOfFace (1, *local);

        canvas->handleMouseDown (mouseEventAt (*canvas, at, leftButton), true);
        // The cast gives null if the press started some other gesture. The pointer refers to the
        // canvas's running gesture, so it is not to be used after the release ends that gesture.
        const auto* envelope = dynamic_cast<const EnvelopeFaceGesture*> (canvas->runningFaceGesture());
        ASSERT_NE (envelope, nullptr);
        ASSERT_TRUE (envelope->holdArmed());
        // Seven pixels of movement before the hold ends are enough to call it off. The bend then
        // has to stay away even when the full 450 ms have passed.
        if (moveFirst)
            canvas->mouseDrag (mouseEventAt (*canvas, at + juce::Point<float> (0.0f, -7.0f), leftButton, at));
        // The hold lasts 450 ms: at 449 nothing bends yet, and one more millisecond starts the
        // bend for a finger that stayed still.
        clockMs += 449.0;
        canvas->runTimedStates (clockMs);
        EXPECT_FALSE (envelope->bending());
        clockMs += 1.0;
        canvas->runTimedStates (clockMs);
        EXPECT_EQ (envelope->bending(), !moveFirst);

        // Twenty pixels up at zoom 1 from where the bend took over: the curve rises by 20 x 0.015.
        const auto end = envelope->lastPointer() + juce::Point<float> (0.0f, -20.0f);
        canvas->mouseDrag (mouseEventAt (*canvas, end, leftButton, at));
        canvas->mouseUp (mouseEventAt (*canvas, end, leftButton, at));
        const auto after = liveModule (1).parameters;
        if (moveFirst)
            EXPECT_NEAR (after[(size_t)stage], before[(size_t)stage], 1.0e-6f);
        else
        {
            // The rise is 20 x 0.015 = 0.3, added to the starting value and limited to the range
            // from -1 to 1. A stage starting at 0.8, say, would end at 1 and not at 1.1.
            EXPECT_NEAR (after[(size_t)stage], juce::jlimit (-1.0f, 1.0f, before[(size_t)stage] + 0.3f), 1.0e-4f);
            for (size_t i = 0; i < 4; ++i) // times and levels stay
                EXPECT_EQ (after[i], before[i]);
        }
        EXPECT_EQ (canvas->runningFaceGesture(), nullptr) << "the release ended the hold and the bend";
    }
}

// Adds a way to put the canvas into the state of a waiting touch without sending the touch itself,
// so the end of a hold can be checked at a chosen time.
class HoldCanvas : public KeysCanvas
{
protected:
    juce::MouseEvent eventAt (juce::Point<float> at) { return mouseEventAt (*canvas, at, leftButton); }

    // A press stored for the hold, as the press of a touch leaves it.
    void holdAt (juce::Point<float> at, bool onSocket)
    {
        // A press on a socket is stored as a socket hold; any other is stored as a deferred press,
        // which the canvas can run again later, for instance with another tool.
        if (onSocket)
            PatchCanvasProbe (*canvas).touchTracker().holdSocket (eventAt (at));
        else
            PatchCanvasProbe (*canvas).touchTracker().defer (eventAt (at));
        // The deadline is 500 ms from the current clock. The cases then pass the time to check
        // directly and do not have to advance the clock.
        PatchCanvasProbe (*canvas).touchTracker().armHold (clockMs + 500.0);
        const auto pressed = canvas->moduleIdAt (at);
        // Notes what the press was made on: the document's generation, the module and its
        // instance. That allows a later release to be refused if the patch has changed since. On
        // the background the module is 0 and so is the token, which avoids looking up a module
        // that does not exist.
        PatchCanvasProbe (*canvas).recordPressOrigin (
            {document.generation.load(), pressed, pressed != 0 ? canvasModule (pressed).instanceToken : 0});
    }
};

TEST_F (HoldCanvas, ASocketHoldOffersItsDescriptionAndDisconnect)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)},
                      {cableBetween (1, 0, 2, 0)}));
    // The menu is headed by the socket's own description, on one line.
    const auto description = canvas->describeSocketText ({1, 0, true});
    // The description has to span several lines, or replacing the line breaks below would change
    // nothing and the check for one line would prove nothing.
    ASSERT_TRUE (description.contains ("\n"));
    for (const bool locked : {false, true})
    {
        canvas->setCablesLocked (locked);
        holdAt (screenOf ({1, 0, true}), true);
        // A query one millisecond early has to return nothing and leave the hold standing, since
        // the next query is expected to succeed with the same hold.
        EXPECT_FALSE (canvas->takeTouchHoldMenu (clockMs + 499.0).has_value());
        const auto menu = canvas->takeTouchHoldMenu (clockMs + 500.0);
        ASSERT_TRUE (menu.has_value());
        juce::StringArray texts;
        std::vector<bool> enabled;
        for (juce::PopupMenu::MenuItemIterator item (menu->second); item.next();)
        {
            texts.add (item.getItem().text);
            enabled.push_back (item.getItem().isEnabled);
        }
        EXPECT_EQ (texts, (juce::StringArray{description.replace ("\n", " | "), "Disconnect"}));
        // With cables locked the entry is still listed but cannot be chosen, so the menu has the
        // same two items in both rounds.
        EXPECT_EQ (enabled.back(), !locked);
        // Lets go of the socket hold, so the next round starts from a hold of its own.
        PatchCanvasProbe (*canvas).touchTracker().dropSocketHold();
    }
}

TEST_F (HoldCanvas, ABackgroundHoldSwitchesToTheSelectionToolExceptWithTheZoomTool)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0)}));
    const juce::Point<float> empty{900.0f, 700.0f};
    ASSERT_TRUE (canvas->isEmptyBackgroundAt (empty));
    holdAt (empty, false);
    // A hold on the background opens no menu. Its effect shows in the tool and in the gesture that
    // is running afterwards.
    EXPECT_FALSE (canvas->takeTouchHoldMenu (clockMs + 500.0).has_value());
    EXPECT_EQ (canvas->settings().pointerTool, PatchCanvas::selectionTool);
    EXPECT_TRUE (canvas->rubberBandRunning()); // the press ran again with the new tool

    // The first hold left a band running and the selection tool set. Both are replaced before the
    // second hold, so its result does not come from the first.
    canvas->endRubberBand();
    canvas->setPointerTool (PatchCanvas::zoomTool);
    messages.clear();
    holdAt (empty, false);
    EXPECT_FALSE (canvas->takeTouchHoldMenu (clockMs + 500.0).has_value());
    EXPECT_EQ (canvas->settings().pointerTool, PatchCanvas::zoomTool);
    // The zoom tool is kept and the stored press starts its drag. No message appears either, since
    // no tool was switched.
    EXPECT_TRUE (canvas->zoomDragRunning());
    EXPECT_TRUE (messages.isEmpty());
}

TEST_F (HoldCanvas, AModuleHoldOpensItsMenuAtTheReleaseWhileThePatchIsUnchanged)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)}));
    // The module menus shown, by their first item.
    juce::StringArray menus;
    // Records the first entry of each menu shown, or an empty text for an empty menu. The count of
    // entries then tells how often a menu was opened.
    dialogs.onMenu = [&menus] (const juce::PopupMenu& menu, const juce::PopupMenu::Options&, std::function<void (int)>)
    {
        juce::PopupMenu::MenuItemIterator item (menu);
        menus.add (item.next() ? item.getItem().text : juce::String());
    };
    // A point 6 units in from the left edge of module 2 and halfway down. The module stands at x
    // 600, hence the second term.
    const auto body =
        juce::Point<float> (6.0f, moduleBoxSize (canvasModule (2)).height * 0.5f) + juce::Point<float> (600.0f, 0.0f);
    for (const bool edited : {false, true})
    {
        holdAt (body, false);
        EXPECT_FALSE (canvas->takeTouchHoldMenu (clockMs + 500.0).has_value());
        // When the time is up the hold turns into a pending module hold and shows nothing yet; the
        // menu waits for the release. In the first round the list is still empty here for that
        // reason.
        EXPECT_TRUE (PatchCanvasProbe (*canvas).touchTracker().moduleHoldPending());
        EXPECT_TRUE (menus.isEmpty() || edited);
        if (edited)
        {
            // The change and its undo leave the values as they were, yet the release must not open
            // the menu. What counts is that the patch was changed since the press, not whether it
            // looks different.
            document.setParameter (2, 0, 0.3f);
            document.undo();
        }
        canvas->mouseUp (eventAt (body));
    }
    // One entry from two rounds: the release without an edit opened the menu, the one after the
    // edit did not.
    EXPECT_EQ (menus, juce::StringArray ("Add Label..."));
    EXPECT_EQ (canvas->selection(), (std::set<int>{2}));
}

// A hold on a control opens that parameter's menu (one that offers nothing falls through to the module
// beneath), and a hold on a group's frame the group's menu; the timer shows what the hold returns.
TEST_F (HoldCanvas, AControlHoldOffersItsParameterMenuAndAGroupHoldItsGroupMenu)
{
    auto patch = patchOf ({moduleAt (1, kinds::vca, 100, 100)});
    const auto group = groupFrame (5, {1}, {60.0f, 40.0f, 700.0f, 700.0f});
    patch.groups = {group};
    install (patch);
    // Collects the entries' texts without separators, so menus can be compared by what they offer.
    const auto menuTexts = [] (const juce::PopupMenu& menu)
    {
        juce::StringArray texts;
        for (juce::PopupMenu::MenuItemIterator item (menu); item.next();)
            if (!item.getItem().isSeparator)
                texts.add (item.getItem().text);
        return texts;
    };

    const auto knob = screenOfFace (1, controlArea (canvasModule (1), 0).getCentre());
    ASSERT_EQ (canvas->controlAt (canvasModule (1), knob), 0);
    holdAt (knob, false);
    const auto control = canvas->takeTouchHoldMenu (clockMs + 500.0);
    ASSERT_TRUE (control.has_value());
    EXPECT_TRUE (menuTexts (control->second).contains ("MIDI Learn"));
    // The menu comes with the place where it belongs, here the point that was pressed.
    EXPECT_EQ (control->first, knob);

    // With the selection tool the control offers nothing, so the hold falls through to its module.
    canvas->setPointerTool (PatchCanvas::selectionTool);
    holdAt (knob, false);
    EXPECT_FALSE (canvas->takeTouchHoldMenu (clockMs + 500.0).has_value());
    // Taking the hold returns the module it was made on and clears the way for the next one. That
    // it names module 1 shows the fall from the control to the panel beneath.
    const auto hold = PatchCanvasProbe (*canvas).touchTracker().takeModuleHold();
    ASSERT_TRUE (hold.has_value());
    EXPECT_EQ (hold->moduleId, 1);
    // Back to the hand tool, so the group's hold below is not affected by the selection tool.
    canvas->setPointerTool (PatchCanvas::handTool);

    // The point is 20 units inside the frame's left edge, at x 80, while the module starts at x
    // 100. It is therefore on the frame and on no module, which the two checks below confirm.
    const auto frame =
        juce::Point<float> (group.x + 20.0f, group.y + 300.0f) * canvas->view().zoom + canvas->view().offset;
    ASSERT_EQ (canvas->moduleIdAt (frame), 0);
    ASSERT_EQ (canvas->groupAt (frame), 5);
    holdAt (frame, false);
    const auto grouped = canvas->takeTouchHoldMenu (clockMs + 500.0);
    ASSERT_TRUE (grouped.has_value());
    EXPECT_EQ (menuTexts (grouped->second), menuTexts (canvas->groupContextMenu (5)));
}

TEST (EdgeScroll, ThePointerNearAnEdgeScrollsAtSixHundredPixelsASecondDividedByTheScale)
{
    const juce::Rectangle<float> area{0.0f, 0.0f, 800.0f, 600.0f};
    // On the left edge: full speed to the left, that is the view offset grows.
    EXPECT_EQ (edgeScrollDirection (area, {0.0f, 300.0f}, 1.0f), (juce::Point<float>{1.0f, 0.0f}));
    // 600 pixels a second for 10 ms is 6 pixels. At scale 2 the same movement on screen is half as
    // many units, so 3.
    EXPECT_EQ (edgeScrollOffset ({1.0f, 0.0f}, 10.0, 1.0f), (juce::Point<float>{6.0f, 0.0f}));
    EXPECT_EQ (edgeScrollOffset ({1.0f, 0.0f}, 10.0, 2.0f), (juce::Point<float>{3.0f, 0.0f}));
    // The first step counts at most 50 ms.
    EXPECT_EQ (edgeScrollOffset ({0.0f, -1.0f}, 400.0, 1.0f), (juce::Point<float>{0.0f, -30.0f}));
    // Halfway into the 36 px zone: half speed; deeper inside: nothing.
    EXPECT_EQ (edgeScrollDirection (area, {400.0f, 600.0f - 18.0f}, 1.0f), (juce::Point<float>{0.0f, -0.5f}));
    EXPECT_EQ (edgeScrollDirection (area, {400.0f, 300.0f}, 1.0f), juce::Point<float>());
    // Outside by the 12 px margin or more: nothing; within it: full speed.
    EXPECT_EQ (edgeScrollDirection (area, {-12.5f, 300.0f}, 1.0f), juce::Point<float>());
    // Just inside the 12 pixel margin, beyond the edge, the speed is full and does not grow
    // further with distance.
    EXPECT_EQ (edgeScrollDirection (area, {-11.5f, 300.0f}, 1.0f), (juce::Point<float>{1.0f, 0.0f}));
    // At scale 2 the margin of 12 pixels is 6 units of the area, so a point 6.5 outside no longer
    // scrolls, though it would at scale 1.
    EXPECT_EQ (edgeScrollDirection (area, {-6.5f, 300.0f}, 2.0f), juce::Point<float>());
    // A canvas 100 px tall has a 25 px zone: 12.5 px in is half speed.
    const juce::Rectangle<float> low{0.0f, 0.0f, 800.0f, 100.0f};
    // The zone here is a quarter of the height, 25 pixels instead of 36, which leaves a still
    // region in the middle of a low canvas. The point is near the top, so the offset grows
    // downwards.
    EXPECT_EQ (edgeScrollDirection (low, {400.0f, 12.5f}, 1.0f), (juce::Point<float>{0.0f, 0.5f}));
}
} // namespace
} // namespace tessivane::test::canvas_keys_drop
