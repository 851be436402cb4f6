// The plug-in window: its frame and toolbar layout from the view flags, its painting, what it shows
// of the document, the preset loader's status box, the side tabs, the toolbar toggles and the
// insertion badge over the canvas.
#include "EditorFixture.h"
#include "canvasgeometry/PanelGeometry.h"
#include "canvasgeometry/PlacedModule.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "patchfile/PatchXml.h"
#include "support/PatchCanvasProbe.h"
#include "support/PluginWindowProbe.h"
#include "ui/browser/ModuleHelpPanel.h"
#include "ui/canvas/PatchRadar.h"
#include "ui/canvas/ViewGestures.h"
#include "ui/editor/CableSettings.h"
#include "ui/editor/ToolboxLayout.h"
#include "ui/editor/WindowStatus.h"
#include "velmor/Mouse.h"

#include <gtest/gtest.h>

namespace plugin_window_test
{
using namespace tessivane;
using namespace tessivane::editor;
using Flag = TessivaneAudioProcessor::UiFlag;

namespace
{
// Lets the message loop run for a while so that posted clicks, asynchronous updates and timers are
// delivered. Handlers called directly through onClick do not need it, while triggerClick() does,
// since it posts its click.
void pump (int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Counts the host notifications that say the instance's state changed.
struct StateChangeCounter : juce::AudioProcessorListener
{
    // Listens from construction to destruction, so it must be destroyed before the processor it
    // refers to. Tests create it after the editor has settled, to leave the notifications of
    // opening uncounted.
    explicit StateChangeCounter (juce::AudioProcessor& processorToWatch)
        : processor (processorToWatch)
    {
        processor.addListener (this);
    }
    ~StateChangeCounter() override { processor.removeListener (this); }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // Latency, program and parameter-info changes arrive through the same callback; they are
        // left out because they do not say that the saved state differs.
        if (details.nonParameterStateChanged)
            ++changes;
    }
    juce::AudioProcessor& processor;
    int changes = 0;
};

// Paints the window with its children into a transparent image of the same size, so pixels can be
// read at window coordinates without a visible window.
juce::Image paintWindow (TessivanePluginWindow& window)
{
    juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    juce::Graphics g (image);
    window.paintEntireComponent (g, false);
    return image;
}

} // namespace

TEST (ToolboxLayout, PacksItsGroupsIntoRowsForTheCanvasWidth)
{
    struct Case
    {
        int canvasWidth;
        int percent;
        int button, gap, contentWidth, rowsHeight;
        juce::Point<int> panelSize;
        // Height of each row inside the content box. 0 means the group still shares the first row;
        // in three rows of 28 px buttons with 4 px gaps they start at 32 and 64.
        int toolsRowY, navigationRowY;
    };
    // The panel is 36 px larger than its content each way, 18 on each side: 456 + 36 = 492 and 28
    // + 36 = 64. At 300 px the single row does not fit, so it becomes three rows, 3 * 28 + 2 * 4 =
    // 92 high. At 175 percent the sizes scale to 28 * 1.75 = 49 and 4 * 1.75 = 7.
    const Case cases[] = {
        {600, 100, 28, 4, 456, 28, {492, 64}, 0, 0},
        {300, 100, 28, 4, 182, 92, {218, 128}, 32, 64},
        {1200, 175, 49, 7, 798, 49, {798 + 36, 49 + 36}, 0, 0},
        {250, 175, 32, 4, 206, 104, {242, 140}, 36, 72}, // a narrow canvas caps the scale at 214 / 182
    };
    for (const auto& c : cases)
    {
        const auto layout = layoutToolbox ({216, 46, c.canvasWidth, 500}, c.percent, 12, {}, {});
        // The layout is optional, so this must stop the test before it is dereferenced. A canvas
        // too narrow for the insets gives none, as the last line of the test shows.
        ASSERT_TRUE (layout.has_value());
        SCOPED_TRACE (c.canvasWidth);
        EXPECT_EQ (layout->button, c.button);
        EXPECT_EQ (layout->gap, c.gap);
        EXPECT_EQ (layout->contentWidth, c.contentWidth);
        EXPECT_EQ (layout->rowsHeight, c.rowsHeight);
        EXPECT_EQ (layout->panelBounds.getWidth(), c.panelSize.x);
        EXPECT_EQ (layout->panelBounds.getHeight(), c.panelSize.y);
        EXPECT_EQ (layout->toolsRowY, c.toolsRowY);
        EXPECT_EQ (layout->navigationRowY, c.navigationRowY);
        EXPECT_EQ (layout->panelBounds.getPosition(), juce::Point<int> (216, 46)); // inset 12, minus the margin
        // No item leaves the content box, and the readout is as wide as the design says.
        const juce::Rectangle<int> content (18, 18, layout->contentWidth, layout->rowsHeight);
        for (const auto& item : layout->items)
            EXPECT_TRUE (content.contains (item)) << item.toString();
        // The readout is 32 px wide next to 28 px buttons and grows with them, for example to 56
        // px at 49. One pixel of tolerance covers rounding.
        EXPECT_NEAR (layout->items[zoomReadout].getWidth(), 32.0f * (float)c.button / 28.0f, 1.0f);
        // The divider between toggles and tools exists only while they share a row.
        EXPECT_EQ (layout->dividers.size(), c.toolsRowY == 0 ? 3u : 2u);
    }
    const auto example = layoutToolbox ({0, 0, 600, 400}, 100, 12, {}, {});
    // The corner is where the visible body ends, 12 px inside the panel's outer edge: 492 - 12 =
    // 480 and 64 - 12 = 52.
    EXPECT_EQ (example->coveredCorner, juce::Point<int> (480, 52));
    // At 24 px the two insets of 12 use up the whole width, so there is nothing to lay out.
    EXPECT_FALSE (layoutToolbox ({0, 0, 24, 400}, 100, 12, {}, {}).has_value());
}

TEST (ToolboxLayout, DraggedPanelKeepsItsOffsetClampedToTheCanvas)
{
    // A layout without a dragged position gives both the default place and the bounds it could
    // move in. The later calls need the two together, as a position alone does not tell how far
    // the user moved it.
    const auto first = layoutToolbox ({216, 46, 1000, 500}, 100, 12, {}, {});
    // The user moved the panel 100 px right and 40 down; then the browser hides and the canvas grows left.
    const auto moved = first->panelBounds.translated (100, 40);
    // The offset is measured against the old bounds and applied to the new ones. The panel was 100
    // right of 216 and ends 100 right of 2, so it travels with the canvas's left edge and does not
    // stay at 316.
    const auto again = layoutToolbox ({2, 46, 1214, 500}, 100, 12, moved, first->movementBounds);
    EXPECT_EQ (again->panelBounds.getPosition(), juce::Point<int> (2 + 100, 46 + 40));
    // Dragged far outside: clamped so the content stays inside the canvas margins.
    const auto far = layoutToolbox ({2, 46, 1214, 500}, 100, 12, moved.translated (5000, 5000), first->movementBounds);
    // The visible body stops 12 px short of the canvas's edge: 2 + 1214 - 12 = 1204 across and 46
    // + 500 - 12 = 534 down. The panel's own margin may reach beyond that.
    EXPECT_EQ (far->panelBounds.getRight() - 12, 2 + 1214 - 12); // the body's right edge
    EXPECT_EQ (far->panelBounds.getBottom() - 12, 46 + 500 - 12);
}

TEST (PluginWindowLayout, FrameFollowsTheViewFlags)
{
    test::EditorFixture fixture (Edition::effect, "HostedWindowWidth=\"1320\" HostedWindowHeight=\"750\"");
    auto& processor = *fixture.processor;
    // The flags are set before the editor is made, so its very first layout has to honour them.
    processor.setUiFlag (Flag::keyboardShown, true);
    processor.setUiFlag (Flag::sidePanelShown, true);
    fixture.openEditor();
    auto& window = fixture.window();
    ASSERT_EQ (window.getWidth(), 1320);
    // What is left between the top and the keyboard: 106 for the performance bar, and 48 for the
    // 46 px top bar plus the 2 px outline at the bottom. Here that is 596.
    const int columnHeight = 750 - 106 - 48;
    EXPECT_EQ (probe (window).moduleBrowser().getBounds(), juce::Rectangle<int> (2, 46, 214, columnHeight));
    // The browser ends at 2 + 214 = 216, and on the right 252 is the 250 px side panel plus the 2
    // px outline. The canvas is 852 wide and ends at 1068, where the tabs begin.
    EXPECT_EQ (window.getCanvas().getBounds(), juce::Rectangle<int> (216, 46, 1320 - 216 - 252, columnHeight));
    EXPECT_EQ (probe (window).macrosTab().getBounds(), juce::Rectangle<int> (1068, 46 + columnHeight - 44, 125, 44));
    EXPECT_EQ (probe (window).snapshotsTab().getBounds(), juce::Rectangle<int> (1193, 46 + columnHeight - 44, 125, 44));
    EXPECT_TRUE (probe (window).macroPanel().isVisible());
    EXPECT_FALSE (probe (window).snapshotPanel().isVisible());
    EXPECT_EQ (probe (window).performanceBar().getBounds(), juce::Rectangle<int> (2, 750 - 108, 1316, 106));
    EXPECT_EQ (probe (window).presetGroupBox().getX(), 478);
    EXPECT_EQ (probe (window).macroPanelToggleButton().getTooltip(), "Hide Macros and Snapshots");

    // Hiding the side panel and the keyboard from the toolbar.
    const auto canvasBefore = window.getCanvas().getBounds();
    // The handler is called directly and lays the window out before returning, so the new bounds
    // can be read without running the message loop.
    probe (window).macroPanelToggleButton().onClick();
    probe (window).keyboardToggleButton().onClick();
    // The canvas takes over exactly the room given up: two tabs of 125 px across and the 106 px
    // bar below.
    EXPECT_EQ (window.getCanvas().getWidth(), canvasBefore.getWidth() + 250);
    EXPECT_EQ (window.getCanvas().getHeight(), canvasBefore.getHeight() + 106);
    EXPECT_EQ (probe (window).macrosTab().getWidth(), 0);
    EXPECT_FALSE (probe (window).performanceBar().isVisible());
    EXPECT_EQ (probe (window).keyboardToggleButton().getTooltip(), "Show keyboard");
    EXPECT_FALSE (processor.isUiFlagSet (Flag::sidePanelShown));

    // The toolbar sits in the canvas's corner and the corner height reaches the canvas.
    EXPECT_EQ (probe (window).workspaceToolbar().getPosition(), window.getCanvas().getPosition());
    // One 28 px row of buttons with 12 px above and below makes 52. The canvas is told the same
    // number, so it knows how much of its corner the toolbar covers.
    EXPECT_EQ (window.getToolboxCornerHeight(), 28 + 24);
    EXPECT_EQ (window.getCanvas().toolboxBandHeight(), 52);
}

TEST (PluginWindowLayout, NarrowWindowMovesTheRightHandGroupAndBack)
{
    test::EditorFixture fixture (Edition::effect, "HostedWindowWidth=\"1320\" HostedWindowHeight=\"750\"");
    fixture.openEditor();
    auto& window = fixture.window();
    const auto voices = probe (window).voicesButton().getX();
    const auto undo = probe (window).undoButton().getX();
    window.setSize (1100, 750);
    // The window became 220 px narrower. The right-hand group keeps its distance from the right
    // edge and moves by the full 220, while the centred preset box moves by half, 110.
    EXPECT_EQ (probe (window).voicesButton().getX(), voices - 220);
    EXPECT_EQ (probe (window).undoButton().getX(), undo - 220);
    EXPECT_EQ (probe (window).presetGroupBox().getX(), 478 - 110);
    window.setSize (1320, 750);
    // Going back to the first width must give the first positions exactly, so resizing cannot
    // build up a drift.
    EXPECT_EQ (probe (window).voicesButton().getX(), voices);
    EXPECT_EQ (probe (window).presetGroupBox().getX(), 478);
}

namespace
{
// Every panel of the patch inside the canvas, its title strip clear of the toolbox, no two overlapping.
void expectTheWholePatchClearOfTheToolbox (test::EditorFixture& fixture)
{
    auto& window = fixture.window();
    const auto view = window.getCanvas().view();
    const auto canvasArea = window.getCanvas().getBounds().toFloat();
    const auto toolbox = probe (window).workspaceToolbar().getBounds().toFloat();
    const auto patch = fixture.processor->getDocument().currentState().patch;
    // Without this, an empty patch would pass, since the loop below would check nothing.
    ASSERT_FALSE (patch.modules.empty());
    std::vector<juce::Rectangle<float>> panels;
    for (const auto& module : patch.modules)
    {
        SCOPED_TRACE (module.id);
        const auto box = moduleBox (module);
        // The box is in patch coordinates. Zoom and offset bring it to the canvas, and the
        // canvas's position brings it to the window, where the toolbox is measured.
        const auto onWindow = (box * view.zoom) + view.offset + canvasArea.getPosition();
        EXPECT_TRUE (canvasArea.contains (onWindow)) << onWindow.toString();
        // The title strip, with its buttons, is where a panel is grabbed: never under the toolbox.
        EXPECT_FALSE (onWindow.withHeight (24.0f * view.zoom).intersects (toolbox)) << onWindow.toString();
        // Compares with the panels already visited, so each pair is tested once and a panel is not
        // compared with itself.
        for (const auto& other : panels)
            EXPECT_FALSE (onWindow.intersects (other)) << onWindow.toString() << " / " << other.toString();
        panels.push_back (onWindow);
    }
}

juce::MemoryBlock stateOf (TessivaneAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace

// A new instance, and one restored from a state saved before any editor opened (a session made
// without one, whose view is still the document's first), both show the whole patch at first.
TEST (PluginWindowLayout, TheFirstEditorShowsTheBuiltInPatchWholeClearOfTheToolboxWithoutOverlaps)
{
    for (const auto edition : {Edition::effect, Edition::standalone})
        for (const bool restored : {false, true})
        {
            SCOPED_TRACE (juce::String (edition == Edition::effect ? "effect" : "standalone") +
                          (restored ? ", restored from a state saved without an editor" : ", new"));
            test::EditorFixture fixture (edition, "HostedWindowWidth=\"1320\" HostedWindowHeight=\"750\"");
            if (restored)
            {
                // No editor has been opened on this processor yet, so the saved view is still the
                // one the document started with. The new processor then has to treat it as not
                // chosen by a user.
                const auto saved = stateOf (*fixture.processor);
                fixture.processor = std::make_unique<TessivaneAudioProcessor> (juce::File(), edition);
                fixture.processor->setStateInformation (saved.getData(), (int)saved.getSize());
            }
            fixture.openEditor();
            // Gives work that the editor posts while opening time to run before the panels are
            // measured.
            pump();
            expectTheWholePatchClearOfTheToolbox (fixture);
        }
}

// Once an editor has shown the patch, the view is the user's: a state saved then brings it back as it
// was, unfitted.
TEST (PluginWindowLayout, AStateSavedAfterAnEditorOpenedKeepsItsView)
{
    test::EditorFixture fixture (Edition::effect, "HostedWindowWidth=\"1320\" HostedWindowHeight=\"750\"");
    fixture.openEditor();
    pump();
    // A view that fitting would hardly produce by chance, so finding the same numbers later means
    // the patch was not fitted again.
    fixture.processor->getDocument().setViewTransform (false, {40.0f, 30.0f}, 0.8f);
    // The editor refers to its processor and has to go before that is replaced below.
    fixture.editor.reset();
    const auto saved = stateOf (*fixture.processor);
    fixture.processor = std::make_unique<TessivaneAudioProcessor> (juce::File(), Edition::effect);
    fixture.processor->setStateInformation (saved.getData(), (int)saved.getSize());
    fixture.openEditor();
    pump();
    const auto view = fixture.window().getCanvas().view();
    EXPECT_FLOAT_EQ (view.zoom, 0.8f);
    EXPECT_EQ (view.offset, juce::Point<float> (40.0f, 30.0f));
}

TEST (PluginWindowPaint, TopBarPlateLineAndColumns)
{
    // The pixel positions in this test belong to this window size, so it is fixed and not left to
    // the default.
    test::EditorFixture fixture (Edition::effect, "HostedWindowWidth=\"1320\" HostedWindowHeight=\"750\"");
    fixture.openEditor();
    auto& window = fixture.window();
    const auto image = paintWindow (window);
    EXPECT_EQ (image.getPixelAt (300, 20), juce::Colour (0xff242428)); // top-bar plate
    EXPECT_EQ (image.getPixelAt (300, 45), juce::Colour (0xff000000)); // its bottom line
    EXPECT_EQ (image.getPixelAt (0, 300), juce::Colour (0xff000000));  // window outline
    EXPECT_EQ (image.getPixelAt (1, 300), juce::Colour (0xff000000));
    EXPECT_EQ (image.getPixelAt (100, 700), juce::Colour (0xff1d232b)); // module browser column
    // Side tabs: the plate behind them, with the rounded inset and the left line.
    fixture.processor->setUiFlag (Flag::sidePanelShown, true);
    // Setting the flag on the processor does not by itself move anything in the window here; the
    // layout is run by hand so that the tabs get their bounds.
    window.resized();
    // The window's own painting, behind its children.
    juce::Image withTabs (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    {
        juce::Graphics g (withTabs);
        // paint() alone leaves the children out. The tab buttons would otherwise cover the plate
        // whose colours are read below.
        window.paint (g);
    }
    const auto tabs = probe (window).macrosTab().getBounds().getUnion (probe (window).snapshotsTab().getBounds());
    EXPECT_EQ (withTabs.getPixelAt (tabs.getX(), tabs.getCentreY()), juce::Colour (0xff343f4b));
    EXPECT_EQ (withTabs.getPixelAt (tabs.getX() + 3, tabs.getY() + 1), juce::Colour (0xff1d232b));
}

TEST (PluginWindowStatus, VoicesTransportZoomAndHistory)
{
    test::EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    auto& document = fixture.processor->getDocument();

    // One voice is the single special case and reads as Mono; any other number, 0 included, is
    // printed as it is.
    for (const auto& [voices, text] :
         {std::pair{1, "Voices: Mono"}, std::pair{8, "Voices: Poly 8"}, std::pair{0, "Voices: Poly 0"}})
        EXPECT_EQ (voicesText (voices), text);
    document.setVoices (8);
    // Delivers the document's change messages at once, so the window updates its controls without
    // the message loop.
    document.dispatchPendingMessages();
    EXPECT_EQ (probe (window).voicesButton().getButtonText(), "Voices: Poly 8");
    EXPECT_TRUE (probe (window).undoButton().isEnabled());
    EXPECT_FALSE (probe (window).redoButton().isEnabled());

    // The effect's default patch holds no sequencer.
    EXPECT_FALSE (probe (window).transportButton().isEnabled());
    EXPECT_EQ (probe (window).transportButton().getTooltip(), "No sequencers or Clock Utilities in this preset");
    document.add (kinds::stepSequencer, {400.0f, 100.0f}, std::nullopt, false, 0, false);
    document.dispatchPendingMessages();
    // A new step sequencer runs.
    EXPECT_TRUE (probe (window).transportButton().isEnabled());
    // The caption names what a click will do, not what is going on: it says Stop while sequencers
    // run and Play once they are stopped.
    EXPECT_EQ (probe (window).transportButton().getButtonText(), "Stop");
    EXPECT_TRUE (probe (window).transportButton().getToggleState());
    EXPECT_EQ (probe (window).transportButton().getTooltip(), "Stop all sequencers and Clock Utilities");
    probe (window).transportButton().onClick();
    document.dispatchPendingMessages();
    EXPECT_EQ (probe (window).transportButton().getButtonText(), "Play");
    EXPECT_FALSE (probe (window).transportButton().getToggleState());
    EXPECT_EQ (probe (window).transportButton().getTooltip(), "Play all sequencers and Clock Utilities");

    for (const auto& [zoom, text] : {std::pair{1.234f, "123%"}, std::pair{0.1f, "10%"}, std::pair{2.0f, "200%"}})
        EXPECT_EQ (zoomText (zoom), text);
    // 0.05 is below the smallest zoom and is held to 0.1. At the limit the zoom-out button is
    // disabled, and zooming in stays possible.
    window.getCanvas().setZoom (0.05f, {});
    document.dispatchPendingMessages();
    EXPECT_EQ (probe (window).zoomReadout().getText(), "10%");
    EXPECT_FALSE (probe (window).zoomOutButton().isEnabled());
    EXPECT_TRUE (probe (window).zoomInButton().isEnabled());
    // One step in and one step out must cancel each other, back to 0.1 within rounding.
    probe (window).zoomInButton().onClick();
    probe (window).zoomOutButton().onClick();
    document.dispatchPendingMessages();
    EXPECT_NEAR (document.currentState().zoom, 0.1f, 1e-6f);
}

TEST (PluginWindowStatus, PresetWarningsListGroupEscapesAndMissingSamples)
{
    DocumentState state;
    // The module lies 24 px right of the group's corner and 40 px below it. That is enough for an
    // untitled group and too little once a title takes its room at the top.
    state.patch.modules = {test::placed (1, kinds::oscillator, 124.0f, 140.0f)};
    ModuleGroup group;
    group.id = 1;
    group.members = {1, 99}; // a missing member is skipped
    group.x = 100.0f;
    group.y = 100.0f;
    group.width = 2000.0f;
    group.height = 2000.0f;
    state.patch.groups = {group};
    EXPECT_EQ (presetLoadWarnings (state), "");
    // A titled group leaves 24 px less room at the top.
    state.patch.groups[0].title = "Voice";
    EXPECT_EQ (presetLoadWarnings (state), "A module is outside its group panel.");
    state.patch.groups[0].title = {};
    // The group now ends at 100 + 60 = 160, before the module that starts at 124 does. The title
    // was cleared first, so this warning comes from the width alone.
    state.patch.groups[0].width = 60.0f;
    EXPECT_EQ (presetLoadWarnings (state), "A module is outside its group panel.");
    state.patch.groups[0].width = 2000.0f;

    // It stands outside the group's area, which ends at 2100, but it is not a member, so it gives
    // no group warning.
    auto sampled = test::placed (2, kinds::samplePlayer, 3000.0f, 100.0f);
    sampled.samplePath = "/nowhere/kick.wav";
    state.patch.modules.push_back (sampled);
    EXPECT_EQ (presetLoadWarnings (state), "A sample is unavailable. Use Load in the affected module to find it.");
    // The list holds copies, so the same object can be changed into a second module. Two missing
    // samples switch the message to its plural form, and modules of different kinds count
    // together.
    sampled.id = 3;
    sampled.kind = kinds::granularOscillator;
    state.patch.modules.push_back (sampled);
    state.patch.groups[0].width = 10.0f;
    // Each sort of problem gives one line, the group first and then the samples, joined by a line
    // break with none at the end.
    EXPECT_EQ (presetLoadWarnings (state),
               "A module is outside its group panel.\n"
               "Some samples are unavailable. Use Load in the affected modules to find them.");
}

TEST (PluginWindowStatus, LoadingAPresetShowsItsProblemsAndErrors)
{
    test::EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    juce::StringArray shown;
    // Takes the place of the window's message box, so no dialog waits for an answer. Title and
    // text are kept as one string, and the number of entries shows how often the user would have
    // been interrupted.
    probe (window).showMessage() = [&shown] (const juce::String& title, const juce::String& text)
    { shown.add (title + "|" + text); };

    DocumentState state;
    // The second module starts at 600, while the group that lists it ends at 50 + 400 = 450. The
    // preset is valid and loads; the misplaced module causes just a notice.
    state.patch.modules = {makeCatalogueModule (1, kinds::oscillator, 100.0f, 100.0f),
                           makeCatalogueModule (2, kinds::vca, 600.0f, 100.0f)};
    ModuleGroup group;
    group.id = 1;
    group.members = {1, 2};
    group.x = 50.0f;
    group.y = 50.0f;
    group.width = 400.0f;
    group.height = 400.0f;
    state.patch.groups = {group};
    const auto file = fixture.user.root.getChildFile ("Loose.ovp");
    ASSERT_TRUE (writePatchXml (state, file.getParentDirectory())->writeTo (file));

    probe (window).loadPresetFile (file.getFullPathName());
    ASSERT_EQ (shown.size(), 1);
    EXPECT_EQ (shown[0], "Preset loaded|A module is outside its group panel.");
    EXPECT_EQ (fixture.processor->getCurrentPresetName(), file.getFullPathName());
    EXPECT_EQ (probe (window).presetSelector().getShownText(), "Loose");
    EXPECT_EQ (fixture.processor->getDocument().currentState().patch.modules.size(), 2u);
    // Loading a preset leaves nothing to undo, so a user cannot step back into the patch that was
    // replaced.
    EXPECT_FALSE (probe (window).undoButton().isEnabled());

    // An unreadable file keeps the patch and says why.
    const auto broken = fixture.user.root.getChildFile ("Broken.ovp");
    // An unfinished tag, so parsing fails before anything of the patch could be applied.
    broken.replaceWithText ("<Tessivane");
    probe (window).loadPresetFile (broken.getFullPathName());
    ASSERT_EQ (shown.size(), 2);
    EXPECT_EQ (shown[1], "Tessivane|This patch could not be read.");
    // The name and the modules are still those of the preset loaded before: a failed load must not
    // leave the name of one preset on the contents of another.
    EXPECT_EQ (fixture.processor->getCurrentPresetName(), file.getFullPathName());
    EXPECT_EQ (fixture.processor->getDocument().currentState().patch.modules.size(), 2u);
}

TEST (PluginWindowToggles, TabsAndToolbarMarkTheStateOnlyWhenAFlagChanges)
{
    test::EditorFixture fixture;
    fixture.processor->setUiFlag (Flag::sidePanelShown, true);
    fixture.openEditor();
    auto& window = fixture.window();
    // Notifications caused by opening the editor are delivered here, before the counter starts.
    pump();
    StateChangeCounter counter (*fixture.processor);

    probe (window).macrosTab().onClick(); // already selected
    pump();
    EXPECT_EQ (counter.changes, 0);
    probe (window).snapshotsTab().onClick();
    pump();
    // One change for one flag that really flipped. The host is told so it can offer to save, and
    // the repeated click below must not mark the project again.
    EXPECT_EQ (counter.changes, 1);
    EXPECT_TRUE (fixture.processor->isUiFlagSet (Flag::snapshotsTabChosen));
    EXPECT_TRUE (probe (window).snapshotPanel().isVisible());
    EXPECT_FALSE (probe (window).macroPanel().isVisible());
    probe (window).snapshotsTab().onClick();
    pump();
    EXPECT_EQ (counter.changes, 1);

    // The canvas asks for the snapshots while the side panel is hidden.
    probe (window).macroPanelToggleButton().onClick();
    // The macros tab is chosen while the panel is hidden, so the snapshot command has two flags to
    // change: it must open the panel and also select the other tab.
    probe (window).macrosTab().onClick();
    ASSERT_FALSE (fixture.processor->isUiFlagSet (Flag::sidePanelShown));
    window.getCanvas().editorCommands().onShowSnapshots();
    EXPECT_TRUE (fixture.processor->isUiFlagSet (Flag::sidePanelShown));
    EXPECT_TRUE (fixture.processor->isUiFlagSet (Flag::snapshotsTabChosen));
    EXPECT_TRUE (probe (window).snapshotPanel().isVisible());
}

TEST (PluginWindowToggles, ClickingTheSelectedTabKeepsItSelectedAndStillLaysTheTabsOut)
{
    test::EditorFixture fixture;
    fixture.processor->setUiFlag (Flag::sidePanelShown, true);
    fixture.openEditor();
    auto& window = fixture.window();
    window.setSize (1320, 800);
    pump();
    StateChangeCounter counter (*fixture.processor);
    const auto macrosBounds = probe (window).macrosTab().getBounds();

    for (auto* selected : {&probe (window).macrosTab(), &probe (window).snapshotsTab()})
    {
        // On the second pass the snapshots tab is selected first, which is the one state change
        // this test expects. The click examined below then falls on a tab that is already
        // selected, as on the first pass.
        if (selected == &probe (window).snapshotsTab())
        {
            probe (window).snapshotsTab().triggerClick();
            pump();
            ASSERT_EQ (counter.changes, 1);
        }
        SCOPED_TRACE (selected->getButtonText().toStdString());
        auto& other =
            selected == &probe (window).macrosTab() ? probe (window).snapshotsTab() : probe (window).macrosTab();
        // Destroys the layout on purpose. If the click returned early because the tab is already
        // selected, the empty bounds would stay and the comparison below would fail.
        probe (window).macrosTab().setBounds ({});
        selected->triggerClick();
        pump();
        // A click must not switch the selected tab off; one of the two always stays on here.
        EXPECT_TRUE (selected->getToggleState());
        EXPECT_FALSE (other.getToggleState());
        EXPECT_EQ (probe (window).macrosTab().getBounds(), macrosBounds) << "the click lays the window out";
        EXPECT_EQ (probe (window).snapshotPanel().isVisible(), selected == &probe (window).snapshotsTab());
        EXPECT_EQ (probe (window).macroPanel().isVisible(), selected == &probe (window).macrosTab());
    }
    EXPECT_EQ (counter.changes, 1);
}

TEST (PluginWindowToggles, RadarRevealIsNotExtendedBySwitchingItOnTwice)
{
    test::EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    // Milliseconds on a clock owned by the test. The lambda refers to this variable, so changing
    // it moves the canvas's time without waiting.
    double now = 10000.0;
    tessivane::test::PatchCanvasProbe (window.getCanvas()).setClock ([&now] { return now; });

    // A real click flips the button before its handler runs. The state is set silently first and
    // onClick is then called, so the handler sees what it would see after a user's click.
    probe (window).radarToggleButton().setToggleState (false, juce::dontSendNotification);
    probe (window).radarToggleButton().onClick();
    EXPECT_FALSE (fixture.processor->isUiFlagSet (Flag::radarEnabled));
    EXPECT_EQ (tessivane::test::PatchCanvasProbe (window.getCanvas()).patchRadar().revealUntil(), 0.0);
    probe (window).radarToggleButton().setToggleState (true, juce::dontSendNotification);
    probe (window).radarToggleButton().onClick();
    // Switching on shows the radar for 2000 ms, so from 10000 until 12000. A value of 0 means no
    // reveal is running.
    EXPECT_EQ (tessivane::test::PatchCanvasProbe (window.getCanvas()).patchRadar().revealUntil(), 12000.0);
    EXPECT_EQ (probe (window).radarToggleButton().getTooltip(),
               "Hide patch radar (appears when items are outside the view)");
    now = 11000.0;
    // One second later the radar is already on, so the end stays at 12000. Starting again would
    // give 13000.
    probe (window).setRadarVisible (true);
    EXPECT_EQ (tessivane::test::PatchCanvasProbe (window.getCanvas()).patchRadar().revealUntil(), 12000.0);
}

// An open window's refresh and its canvas's tick ride on the processor's housekeeping tick: neither
// runs a timer of its own (each would wake the program at every tick), and both still run, here as the
// message loop turns. The canvas keeps its own timer only at the fast render quality.
TEST (PluginWindowPace, TheWindowAndItsCanvasTickWithTheHousekeeping)
{
    test::EditorFixture fixture (Edition::standalone);
    fixture.openEditor();
    auto& window = fixture.window();
    auto& canvas = window.getCanvas();
    // Checked first, because everything below would also pass if the canvas or the window still
    // ran a timer of its own.
    EXPECT_FALSE (canvas.isTimerRunning());
    EXPECT_FALSE (window.isTimerRunning (tessivane::editor::pluginWindow::refreshTimer));

    // The canvas's tick closes a wheel edit 250 ms after its last step.
    double now = 1000.0;
    tessivane::test::PatchCanvasProbe (canvas).setClock ([&now] { return now; });
    auto& document = fixture.processor->getDocument();
    // A copy, so the iterator found in it stays valid while the steps below change the document.
    const auto modules = document.currentState().patch.modules;
    const auto vca =
        std::find_if (modules.begin(), modules.end(), [] (const Module& m) { return m.kind == kinds::vca; });
    ASSERT_NE (vca, modules.end());
    const auto depth = document.undoDepth();
    canvas.applyWheelParameterStep (vca->id, 0, 0.3f);
    // Real time passes and ticks arrive, but the test's clock stands still. The edit stays open,
    // so no undo entry is written yet.
    pump (120);
    EXPECT_EQ (document.undoDepth(), depth);
    // 300 ms is past the 250 ms limit. The next tick closes the edit and writes a single undo
    // entry for it.
    now += 300.0;
    pump (120);
    EXPECT_EQ (document.undoDepth(), depth + 1);

    // The window's refresh shows the bypass switch as the processor holds it.
    fixture.processor->getBypassParameter().setValue (1.0f);
    // Longer than the pumps above, to give the window's periodic refresh time to pick up the
    // parameter.
    pump (200);
    EXPECT_TRUE (probe (window).bypassButton().getToggleState());

    canvas.setRenderQuality (2);
    pump (60);
    EXPECT_TRUE (canvas.isTimerRunning());
    canvas.setRenderQuality (1);
    pump (60);
    EXPECT_FALSE (canvas.isTimerRunning());
}

// The host's own enable switch (host-bypassed blocks, as an LV2 host sends them) shows on the window's
// bypass switch while it lasts; the instance's own "Bypass" is left alone.
TEST (PluginWindowToggles, TheHostsBypassShowsOnTheBypassSwitch)
{
    test::EditorFixture fixture (Edition::effect);
    fixture.openEditor();
    auto& window = fixture.window();
    auto& processor = *fixture.processor;
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    // Plays three blocks one way or the other and then runs the window's housekeeping by hand, so
    // the switch is up to date when the lambda returns.
    const auto play = [&] (bool hostBypassed)
    {
        for (int block = 0; block < 3; ++block)
        {
            // Blocks are processed in place, so the buffer still holds the last output and is
            // emptied before it is used as input again.
            buffer.clear();
            if (hostBypassed)
                processor.processBlockBypassed (buffer, midi);
            else
                processor.processBlock (buffer, midi);
        }
        probe (window).housekeepingTicked();
    };
    play (false);
    EXPECT_FALSE (probe (window).bypassButton().getToggleState());
    play (true);
    EXPECT_TRUE (probe (window).bypassButton().getToggleState()) << "the host's bypass does not show";
    // The switch shows the bypass while the instance's own parameter stays at 0. Writing the
    // host's state into it would leave the plug-in bypassed after the host had switched it back
    // on.
    EXPECT_EQ (processor.getBypassParameter().getValue(), 0.0f);
    play (false);
    EXPECT_FALSE (probe (window).bypassButton().getToggleState());
    processor.releaseResources();
}

TEST (PluginWindowToggles, CableLockAndSignalFlowFollowTheProcessor)
{
    test::EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    double now = 500.0;
    tessivane::test::PatchCanvasProbe (window.getCanvas()).setClock ([&now] { return now; });

    probe (window).cableLockButton().setToggleState (true, juce::dontSendNotification);
    probe (window).cableLockButton().onClick();
    EXPECT_TRUE (fixture.processor->areCablesLocked());
    EXPECT_TRUE (window.getCanvas().cablesLocked());
    // The lock flash lasts 750 ms from the click: 500 + 750 = 1250.
    EXPECT_EQ (window.getCanvas().cableLayer().lockFlashEnd(), 1250.0);
    EXPECT_EQ (probe (window).cableLockButton().getTooltip(), "Unlock cables");

    // A change from elsewhere (a restored state) reaches the button at the next document change, unanimated.
    fixture.processor->setCablesLocked (false);
    fixture.processor->setSignalFlowEnabled (true);
    // The number of voices does not matter here. It is a document change that makes the window
    // read the processor's flags again.
    fixture.processor->getDocument().setVoices (3);
    fixture.processor->getDocument().dispatchPendingMessages();
    EXPECT_FALSE (probe (window).cableLockButton().getToggleState());
    EXPECT_FALSE (window.getCanvas().cablesLocked());
    // The cables are unlocked without a flash. The earlier end time is cleared too, so the
    // animation begun by the click does not carry on.
    EXPECT_EQ (window.getCanvas().cableLayer().lockFlashEnd(), 0.0);
    EXPECT_TRUE (probe (window).signalFlowButton().getToggleState());
    EXPECT_EQ (probe (window).signalFlowButton().getTooltip(), "Hide signal flow");
}

TEST (PluginWindowToggles, UnlockingTheCablesPreviewsTheHelpSuggestionThatWaitedForIt)
{
    test::EditorFixture fixture;
    DocumentState state;
    // No cables are given, so the filter's help has a connection to suggest, with the oscillator
    // placed to its left as a source.
    state.patch.modules = {makeCatalogueModule (1, kinds::oscillator, -420.0f, 0.0f),
                           makeCatalogueModule (2, kinds::multimodeFilter, 0.0f, 0.0f),
                           makeCatalogueModule (3, kinds::audioOutput, 500.0f, 400.0f)};
    fixture.processor->installState (state);
    fixture.openEditor();
    auto& window = fixture.window();
    window.setSize (1320, 800);
    window.getCanvas().syncCanvasState();
    window.getCanvas().showModuleHelp (2);
    auto* help = dynamic_cast<ui::ModuleHelpPanel*> (window.getCanvas().helpPanel());
    ASSERT_NE (help, nullptr);
    ASSERT_TRUE (help->isVisible());

    // triggerClick() flips the button and posts the click as a user would cause it; the handler
    // runs during the pump that follows.
    probe (window).cableLockButton().triggerClick();
    pump();
    ASSERT_TRUE (window.getCanvas().cablesLocked());
    const auto suggestion = std::find_if (help->connectionButtons.begin(), help->connectionButtons.end(),
                                          [] (auto* button) { return button->getName() == "Filter an oscillator"; });
    ASSERT_NE (suggestion, help->connectionButtons.end());
    (*suggestion)->triggerClick();
    pump();
    ASSERT_EQ (help->status.getText(), "Your cables are locked.");
    // While the cables are locked the suggestion gives a message and no preview, but it is
    // remembered.
    ASSERT_FALSE (window.getCanvas().helpPreview().has_value());

    // Nothing but the lock is clicked this time. The preview that appears is the suggestion chosen
    // earlier, so the user need not find and press it again.
    probe (window).cableLockButton().triggerClick();
    pump();
    EXPECT_FALSE (window.getCanvas().cablesLocked());
    ASSERT_TRUE (window.getCanvas().helpPreview().has_value());
    EXPECT_EQ (help->confirmButton.getButtonText(), "Apply");
    EXPECT_TRUE (help->status.getText().isEmpty());
}

TEST (PluginWindowCanvas, ClickingASavedSnapshotOnASnapshotSwitchRecallsIt)
{
    test::EditorFixture fixture;
    DocumentState state;
    state.patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f),
                           makeCatalogueModule (2, kinds::snapshotSwitch, 400.0f, 0.0f)};
    fixture.processor->installState (state);
    auto& document = fixture.processor->getDocument();
    document.captureSnapshot (0, "Low");
    document.setParameter (1, 0, 880.0f);
    // Read back from the document and not written as 880, so the comparison uses the value as it
    // is stored.
    const auto high = findModule (document.currentState().patch, 1)->parameters[0];
    document.captureSnapshot (1, "High");
    document.recallSnapshot (0, std::nullopt, std::nullopt);
    // Makes sure the two snapshots differ. If they held the same value, the final check would pass
    // without any recall.
    ASSERT_NE (findModule (document.currentState().patch, 1)->parameters[0], high);
    fixture.openEditor();
    auto& window = fixture.window();
    window.setSize (1320, 800);
    auto& canvas = window.getCanvas();
    canvas.syncCanvasState();
    ASSERT_EQ (document.currentState().selectedSnapshot, 0);

    const auto* module = findModule (canvas.shownPatch(), 2);
    ASSERT_NE (module, nullptr);
    const auto v = canvas.view();
    // Rows count from 0 like the snapshots, so this is the second one, which is not the selected
    // one.
    const auto row = snapshotRowBounds (1).getCentre();
    const auto at = (juce::Point<float> (module->x, module->y) + row * faceScale (module->kind)) * v.zoom + v.offset;
    // The same event serves for press and release, so the pointer does not move and the gesture
    // stays a click and not a drag of the module.
    const auto click = test::mouseEventAt (canvas, at, juce::ModifierKeys::leftButtonModifier);
    canvas.mouseDown (click);
    canvas.mouseUp (click);
    EXPECT_EQ (document.currentState().selectedSnapshot, 1);
    EXPECT_FLOAT_EQ (findModule (document.currentState().patch, 1)->parameters[0], high);
}

TEST (PluginWindowModuleBrowser, ADoubleClickedTileAddsTheModuleAsTheFocusedSelection)
{
    test::EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    window.setSize (1320, 800);
    window.getCanvas().syncCanvasState();
    // Another module has the focus and a zoom drag is running when the tile is used. Adding the
    // module has to take over the focus and end the drag, and the checks below look for both.
    window.getCanvas().setFocusedModule (window.getCanvas().shownPatch().modules.front().id);
    tessivane::test::PatchCanvasProbe (window.getCanvas())
        .gestureRouter()
        .start (std::make_unique<ZoomDrag> (window.getCanvas().viewGestureHost(), 1.0f, false));

    auto* tile = probe (window).moduleBrowser().findTile ("oscillator");
    ASSERT_NE (tile, nullptr);
    const auto press = test::mouseEventAt (*tile, tile->getLocalBounds().getCentre().toFloat(),
                                           juce::ModifierKeys::leftButtonModifier);
    // The handlers are called in the order of a click followed by its double-click, so the tile
    // goes through the press state it would have in use.
    tile->mouseDown (press);
    tile->mouseUp (press);
    tile->mouseDoubleClick (press);

    const auto& modules = fixture.processor->getDocument().currentState().patch.modules;
    // The new module is appended, so the last entry of the list is the one just added. This must
    // hold before its id is used below.
    ASSERT_EQ (modules.back().kind, kinds::oscillator);
    EXPECT_EQ (window.getCanvas().focusedModuleId(), modules.back().id);
    EXPECT_EQ (window.getCanvas().selection(), std::set<int> ({modules.back().id}));
    EXPECT_FALSE (window.getCanvas().zoomDragRunning());
    EXPECT_NE (findModule (window.getCanvas().shownPatch(), modules.back().id), nullptr)
        << "the canvas copy has it at once";
}

TEST (PluginWindowPresets, TheBrowserOpensOnThePresetTheProcessorHoldsNow)
{
    test::EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    window.setSize (1320, 800);
    juce::String path = fixture.user.root.getChildFile ("Bass/Sub.ovp").getFullPathName();
    // The name is changed on the processor alone, behind the window's back. The browser has to ask
    // for it when it opens and cannot rely on a path it was given earlier.
    fixture.processor->swapCurrentPresetName (path);
    probe (window).presetSelector().mouseDown (test::mouseEventAt (probe (window).presetSelector()));
    EXPECT_TRUE (probe (window).presetBrowser().isVisible());
    // The expected path is built again, because the variable was handed to a call that may
    // exchange its contents.
    EXPECT_EQ (probe (window).presetBrowser().getCurrentPresetPath(),
               fixture.user.root.getChildFile ("Bass/Sub.ovp").getFullPathName());
    // Ends the folder scan that opening the browser may have begun, before the fixture takes its
    // folder and the window away.
    probe (window).presetBrowser().stopScan();
}

TEST (PluginWindowTeardown, ClosingTheEditorFirstDeletesTheOpenPanelsThatCallBackIntoIt)
{
    test::EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    window.setSize (1320, 800);
    probe (window).showSettingsPanel();
    probe (window).showPatchChoice (ui::autoPatchRemovalPromptText, [] (int, bool) {});
    // These pointers become null when the component is deleted, so they can tell after the window
    // is gone whether the panels went with it. They own nothing.
    juce::Component::SafePointer<juce::Component> panel (probe (window).settingsSidePanel().get());
    juce::Component::SafePointer<juce::Component> question (probe (window).patchChoiceDialog().get());
    // Both panels must exist first, or the null checks after closing would pass without proving
    // anything.
    ASSERT_NE (panel, nullptr);
    ASSERT_NE (question, nullptr);
    fixture.editor.reset();
    EXPECT_EQ (panel, nullptr);
    EXPECT_EQ (question, nullptr);
    // The document outlives the window and no longer reaches it.
    fixture.processor->getDocument().setVoices (2);
    fixture.processor->getDocument().dispatchPendingMessages();
}

TEST (CableSettings, ReadFromTheProductSettings)
{
    struct Case
    {
        const char* attributes;
        PatchCanvas::CableStyle style;
    };
    // The style lists thickness, opacity, slack and picker mode. The attributes are choice
    // numbers, not amounts: opacity 4 gives 1.25 while 3 gives 0.2. The unknown thickness 7 falls
    // back to 1.0. A usable CablePickerMode wins over the older yes-or-no attribute, but 7 is not
    // one, so RadialCablePicker decides and gives 0.
    const Case cases[] = {
        {"", {1.0f, 1.0f, 1.0f, 1}},
        {"RadialCablePicker=\"0\"", {1.0f, 1.0f, 1.0f, 0}},
        {"RadialCablePicker=\"0\" CablePickerMode=\"2\"", {1.0f, 1.0f, 1.0f, 2}},
        {"RadialCablePicker=\"0\" CablePickerMode=\"7\"", {1.0f, 1.0f, 1.0f, 0}},
        {"CableOpacity=\"4\"", {1.0f, 1.25f, 1.0f, 1}},
        {"CableOpacity=\"3\" CableThickness=\"7\"", {1.0f, 0.2f, 1.0f, 1}},
        {"CableThickness=\"3\" CableSlack=\"0\"", {2.8f, 1.0f, 0.0f, 1}},
        {"CableThickness=\"0\" CableSlack=\"3\" CableOpacity=\"0\"", {0.5f, 0.45f, 3.5f, 1}},
    };
    for (const auto& c : cases)
    {
        const auto xml = juce::parseXML (juce::String ("<S ") + c.attributes + "/>");
        EXPECT_EQ (readCableSettings (*xml), c.style) << c.attributes;
    }
}

TEST (CableSettings, AChangeInOneWindowReachesEveryWindow)
{
    test::EditorFixture first;
    first.openEditor();
    // A second instance built by hand, as the fixture provides one. It gets its look and feel
    // before its editor is made, and it has to outlive that editor.
    auto second = std::make_unique<TessivaneAudioProcessor> (juce::File(), Edition::effect);
    second->adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (Edition::effect));
    auto secondEditor = std::make_unique<TessivaneAudioProcessorEditor> (*second);

    first.writeSettings ("CableThickness=\"3\" CablePickerMode=\"2\"");
    // The message is sent synchronously, so both windows have read the new settings when the call
    // returns and no message loop is needed.
    viewSettingsBroadcaster().sendSynchronousChangeMessage();
    for (auto* window : {&first.window(), &secondEditor->getWindow()})
    {
        EXPECT_FLOAT_EQ (window->getCanvas().settings().cableStyle.thickness, 2.8f);
        EXPECT_EQ (window->getCanvas().settings().cableStyle.pickerMode, 2);
    }
    secondEditor.reset();
}

TEST (InsertionBadge, NamesTheWayReleasingPatchesTheModule)
{
    const Cable cable{{1, 0, true}, {2, 0, false}, false};
    // The last flag tells the two apart: true cuts into the cable, false just connects. The cable
    // itself plays no part in the wording checked here.
    const CableInsertion splice{cable, 0, 0, true};
    const CableInsertion connection{cable, 0, 0, false};
    struct Case
    {
        CableInsertionPlan plan;
        Kind kind;
        int labelStyle;
        juce::String text;
    };
    const auto filter = findModuleDefinition (kinds::multimodeFilter, 0, false).name;
    const auto vca = findModuleDefinition (kinds::vca, 0, false).name;
    // Two splices are announced as stereo, but two plain connections are not. An empty plan gives
    // an empty text, so there is nothing to announce.
    const Case cases[] = {
        {{splice, splice}, kinds::multimodeFilter, 2, "Insert stereo - " + filter},
        {{splice}, kinds::multimodeFilter, 2, "Insert " + filter},
        {{connection, connection}, kinds::multimodeFilter, 2, "Connect " + filter},
        {{splice}, kinds::vca, 1, "Insert Amplifier"}, // the descriptive wording
        {{splice}, kinds::vca, 2, "Insert " + vca},
        {{}, kinds::vca, 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ (PatchCanvas::CableInsertionBadge::describePlan (c.plan, c.kind, c.labelStyle), c.text);
}

TEST (InsertionBadge, ShowsOverTheCanvasWhileADroppedModuleWouldPatchAndHidesWhenCablesLock)
{
    test::EditorFixture fixture (Edition::effect, "HostedWindowWidth=\"1320\" HostedWindowHeight=\"750\"");
    DocumentState state;
    state.patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f),
                           makeCatalogueModule (2, kinds::audioOutput, 1200.0f, 0.0f)};
    // One output feeds both inputs of the audio output, which makes the pair of cables that a
    // dropped filter can be inserted into.
    state.patch.cables = {{{1, 0, true}, {2, 0, false}, false}, {{1, 0, true}, {2, 1, false}, false}};
    // With no pan and a zoom of one half, a point on the canvas is the patch point times 0.5,
    // which keeps the pointer calculation below short.
    state.panX = state.panY = 0.0f;
    state.zoom = 0.5f;
    fixture.processor->getDocument().restore (state, true, PatchDocument::RestoreWiring::rebuildBaseline);
    fixture.openEditor();
    auto& window = fixture.window();
    auto& canvas = window.getCanvas();
    auto& badge = canvas.insertionBadgeView();
    canvas.syncCanvasState();

    // At most 380 x 92, centred 20 px below the canvas's top.
    const auto area = canvas.getBounds();
    // The badge is a child of the window and not of the canvas, so its bounds are in window
    // coordinates and are compared with the canvas's place there.
    EXPECT_EQ (badge.getParentComponent(), &window);
    EXPECT_EQ (badge.getBounds(), juce::Rectangle<int> (area.getCentreX() - 190, area.getY() + 20, 380, 92));
    EXPECT_FALSE (badge.isVisible());

    // A filter dragged in from the browser over the middle of the pair of cables.
    canvas.layoutCables (false);
    const auto middle = canvas.cableLayer().layout().cableGeometries[0].path.getBounds().getCentre();
    const auto kind = kinds::multimodeFilter;
    const auto box = moduleBoxSize (makeCatalogueModule (1, kind, 0.0f, 0.0f));
    // The y is shifted up by half the module's height, less 16, so that the dragged module's body
    // lies across the cables. The result is halved for the zoom.
    const auto pointer = (middle + juce::Point<float> (0.0f, 16.0f - box.height * 0.5f)) * 0.5f;
    // The browser names the dragged module by its definition id, so the same string is passed
    // here. No source component is needed for this drag.
    const juce::DragAndDropTarget::SourceDetails details (
        juce::var (definitionOf (makeCatalogueModule (1, kind, 0.0f, 0.0f)).id), nullptr, pointer.roundToInt());
    canvas.itemDragEnter (details);
    ASSERT_TRUE (tessivane::test::PatchCanvasProbe (canvas).browserDrop().preview().has_value());
    // Both cables of the pair must be in the plan. With just one, the filter would take over a
    // single side of the sound.
    ASSERT_EQ (tessivane::test::PatchCanvasProbe (canvas).browserDrop().preview()->insertions.size(), 2u);
    EXPECT_TRUE (badge.isVisible());

    juce::Image image (juce::Image::ARGB, badge.getWidth(), badge.getHeight(), true);
    {
        juce::Graphics g (image);
        badge.paintEntireComponent (g, false);
    }
    // Body, and the shadow 4 px below it.
    const auto body = juce::Colour (0xff1d232b).interpolatedWith (juce::Colour (0xff15191f), 0.35f);
    // Read at half the badge's height near its left edge, beside the text, so just the body colour
    // is there.
    EXPECT_EQ (image.getPixelAt (10, 46), body);
    EXPECT_EQ (image.getPixelAt (190, 90).getAlpha(), 0x40);
    // The title in the text colour, the second line in the accent.
    const auto bandHas = [&image] (int top, int bottom, juce::Colour colour)
    {
        // Looks for one pixel of exactly this colour. The edges of letters are blended with the
        // body, but the inside of a stroke has the full text colour, so the check does not depend
        // on the font's shapes.
        for (int y = top; y < bottom; ++y)
            for (int x = 18; x < image.getWidth() - 18; ++x)
                if (image.getPixelAt (x, y) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE (bandHas (13, 43, juce::Colour (0xffece8df)));
    EXPECT_TRUE (bandHas (49, 71, juce::Colour (0xfff2ce7c)));

    // Locking cables drops the plan and the badge; leaving the canvas leaves it hidden.
    probe (window).cableLockButton().setToggleState (true, juce::dontSendNotification);
    probe (window).cableLockButton().onClick();
    EXPECT_FALSE (badge.isVisible());
    // The drag itself goes on and its preview still exists; just the planned insertions are gone,
    // so the module can still be dropped without patching.
    EXPECT_TRUE (tessivane::test::PatchCanvasProbe (canvas).browserDrop().preview()->insertions.empty());
    // Moving on over the same spot must not plan the insertion again while the cables are locked.
    canvas.itemDragMove (details);
    EXPECT_FALSE (badge.isVisible());
    canvas.itemDragExit (details);
    EXPECT_FALSE (badge.isVisible());
}
} // namespace plugin_window_test
