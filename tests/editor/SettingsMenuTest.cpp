// The settings menu: what it offers in each state, what its entries change, and the settings side
// panel that shows it page by page.
#include "EditorFixture.h"
#include "SettingsMenuHelpers.h"

#include "model/DefaultPatches.h"
#include "support/PatchCanvasProbe.h"
#include "support/PluginWindowProbe.h"
#include "ui/editor/CableSettings.h"
#include "ui/editor/SettingsMenu.h"
#include "ui/velmor/SettingsSidePanel.h"
#include "velmor/Mouse.h"

#include <gtest/gtest.h>

namespace settings_menu_test
{
using namespace tessivane;
using namespace tessivane::test;

namespace
{
// Resizes the window after opening it, so a test that measures the editor's own size, such as
// WindowAndTextSizesResizeTheEditor, opens the editor without this helper.
TessivanePluginWindow& openWindow (EditorFixture& fixture)
{
    fixture.openEditor();
    auto& window = fixture.window();
    window.setSize (tessivane::editor::pluginWindow::topBarDesignWidth, 800);
    return window;
}

// Leaves exactly count modules. A document with fewer gets the instrument patch in place of its
// own; one with more loses those at the end, so the modules at the front stay. With five modules
// and a count of 2, the ids at positions 2, 3 and 4 are removed in a single call.
void keepModules (TessivaneAudioProcessor& processor, size_t count)
{
    auto& document = processor.getDocument();
    if (document.currentState().patch.modules.size() < count)
    {
        DocumentState instrument;
        instrument.patch = makeInstrumentPatch();
        processor.installState (std::move (instrument));
    }
    std::vector<int> extra;
    const auto modules = document.currentState().patch.modules;
    for (size_t i = count; i < modules.size(); ++i)
        extra.push_back (modules[i].id);
    if (!extra.empty())
        document.removeModules (extra, false);
    // Fails when the instrument patch itself is shorter than count. A fatal assertion returns from
    // this helper alone; the calling test goes on.
    ASSERT_EQ (document.currentState().patch.modules.size(), count);
}

// Null when no panel is open and also when the component is of another type, so callers check it
// before use.
velmor::SettingsSidePanel* sidePanel (TessivanePluginWindow& window)
{
    return dynamic_cast<velmor::SettingsSidePanel*> (probe (window).settingsSidePanel().get());
}

// Searches the page now shown and compares whole names. The row belongs to the panel, so callers
// look it up again after a click instead of holding on to the pointer.
velmor::SettingsSidePanel::Row* rowNamed (velmor::SettingsSidePanel& panel, const juce::String& name)
{
    for (const auto& row : panel.getRows())
        if (row->getName() == name)
            return row.get();
    return nullptr;
}

// A click on a row, then the posted activation.
void clickRow (velmor::SettingsSidePanel& panel, const juce::String& name)
{
    auto* row = rowNamed (panel, name);
    // Stops before a null row is used, and the name in the message tells which click had no row.
    ASSERT_NE (row, nullptr) << name;
    // This only posts the click, so nothing has changed until the messages are pumped.
    row->triggerClick();
    pumpMessages (40);
}
} // namespace

// Follows the first entry of the root page through the life of a learn: absent, offered, chosen,
// undone, then left with a removed module. Each settingsPage call builds the menu again, so the
// text at index 0 tells the state at that moment.
TEST (SettingsMenu, OffersClearMidiLearnOnlyWhileALearnWaits)
{
    EditorFixture fixture;
    auto& window = openWindow (fixture);
    auto& document = fixture.processor->getDocument();

    const auto root = menuTexts (settingsPage (window, {}));
    EXPECT_EQ (root[0], "CPU/GPU Quality");
    // Reads the menu that the settingsPage call above has built. The quality entry carries its
    // present choice as its shortcut text.
    EXPECT_EQ (menuItem (probe (window).moreMenu(), {"CPU/GPU Quality"})->shortcutKeyDescription, "Normal");

    // A mapping made long before the learn goes too, and one undo brings it back.
    keepModules (*fixture.processor, 2);
    const int moduleId = document.currentState().patch.modules.front().id;
    // Controller 20 is set directly, before a learn begins, so the clearing below has to reach a
    // mapping the pending learn did not make.
    document.setMidiCC (moduleId, 0, 20, std::nullopt);
    ASSERT_EQ (document.currentState().patch.modules.front().cc[0], 20);
    fixture.processor->getMidiControl().beginLearn (moduleId, 0);
    EXPECT_EQ (menuTexts (settingsPage (window, {}))[0], "Clear MIDI Learn");
    EXPECT_TRUE (probe (window).clearMidiLearnOffered());
    ASSERT_TRUE (chooseSetting (window, {"Clear MIDI Learn"}));
    // The slot goes from 20 to -1, its value without a mapping, and the pending learn ends with
    // the same choice.
    EXPECT_EQ (document.currentState().patch.modules.front().cc[0], -1);
    EXPECT_FALSE (fixture.processor->getMidiControl().hasPendingLearn());
    EXPECT_EQ (menuTexts (settingsPage (window, {}))[0], "CPU/GPU Quality");
    document.undo();
    EXPECT_EQ (document.currentState().patch.modules.front().cc[0], 20);

    // A learn whose module is gone is no longer offered.
    fixture.processor->getMidiControl().beginLearn (moduleId, 0);
    // The learn still counts as pending here, so the entry missing below is owed to the removal of
    // the module.
    EXPECT_TRUE (probe (window).isMidiLearnPending());
    document.removeModules ({moduleId}, false);
    EXPECT_EQ (menuTexts (settingsPage (window, {}))[0], "CPU/GPU Quality");
}

// Compares the whole root page, order and separators included, so an entry that is added, renamed
// or moved needs a change here too. Both editions must give the same twenty entries.
TEST (SettingsMenu, RootPageInOrderWithRearrangeForTwoModules)
{
    for (const auto edition : {Edition::effect, Edition::standalone})
    {
        SCOPED_TRACE ((int)edition);
        EditorFixture fixture (edition);
        auto& window = openWindow (fixture);
        // Two modules enable Rearrange Patch; the call with 1 further down shows the other side of
        // that limit.
        keepModules (*fixture.processor, 2);
        // Outside a running standalone application (and outside the one host that needs it) neither
        // edition offers its own entries.
        const juce::StringArray expected{"CPU/GPU Quality",
                                         "-",
                                         "MIDI Channel",
                                         "MPE",
                                         "Tuning",
                                         "-",
                                         "Auto-Patch on Remove",
                                         "Feedback Connections",
                                         "Cables",
                                         "Patch Labels",
                                         "Wiring Suggestions",
                                         "Rearrange Patch",
                                         "-",
                                         "Text Size",
                                         "Toolbox Size",
                                         "Window Size",
                                         "-",
                                         "Preset Copy/Paste",
                                         "-",
                                         "About"};
        EXPECT_EQ (menuTexts (settingsPage (window, {})), expected);
        EXPECT_TRUE (menuItem (probe (window).moreMenu(), {"Rearrange Patch"})->isEnabled);

        keepModules (*fixture.processor, 1);
        // The entry is disabled, not taken out, so the lookup still finds it.
        EXPECT_FALSE (menuItem (settingsPage (window, {}), {"Rearrange Patch"})->isEnabled);
    }
}

// Loads stored settings and checks which entry of a page is ticked. Empty settings show the
// defaults, and a number without a choice of its own falls back: a CableThickness of 9 ticks
// Medium, a RenderQuality of 5 ticks Normal.
TEST (SettingsMenu, ChoicesTickTheStoredSettings)
{
    struct Case
    {
        const char* settings;
        juce::StringArray page;
        juce::StringArray ticked;
    };
    // Stored numbers need not follow the order of the page: opacity 3 is Very Low, the first
    // entry, and 4 is High, the last. When both picker attributes are present CablePickerMode
    // decides: RadialCablePicker at 0 gives Bypass alone, but Strip beside mode 2. A window size
    // ticks a named entry even when the number is not that entry's own, as 0.5 does for Small,
    // which the menu stores as 0.75.
    const Case cases[] = {
        {"", {"Cables", "Opacity"}, {"Medium"}},
        {"CableOpacity=\"4\"", {"Cables", "Opacity"}, {"High"}},
        {"CableOpacity=\"3\"", {"Cables", "Opacity"}, {"Very Low"}},
        {"", {"Cables", "Cable Picker"}, {"Radial"}},
        {"RadialCablePicker=\"0\"", {"Cables", "Cable Picker"}, {"Bypass"}},
        {"CablePickerMode=\"2\" RadialCablePicker=\"0\"", {"Cables", "Cable Picker"}, {"Strip"}},
        {"CableThickness=\"9\"", {"Cables", "Thickness"}, {"Medium"}},
        {"WindowSize=\"2.0\"", {"Window Size"}, {"Big"}},
        {"WindowSize=\"0.5\"", {"Window Size"}, {"Small"}},
        {"", {"Window Size"}, {"Standard"}},
        {"MIDIchannel=\"5\"", {"MIDI Channel"}, {"5"}},
        {"", {"MIDI Channel"}, {"All"}},
        {"FeedbackConnections=\"3\"", {"Feedback Connections"}, {"Always Connect with Delayed Cable"}},
        {"AutoPatchOnRemove=\"7\"", {"Auto-Patch on Remove"}, {"Ask"}},
        {"RenderQuality=\"5\"", {"CPU/GPU Quality"}, {"Normal"}},
        {"TextSize=\"2\"", {"Text Size"}, {"Largest (125%)"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.settings) + " " + c.page.joinIntoString (" > "));
        // One fixture per case, because the settings are given at construction and must not carry
        // over to the next case.
        EditorFixture fixture (Edition::effect, c.settings);
        auto& window = openWindow (fixture);
        // Comparing the full list also shows that no second entry of the page is ticked.
        EXPECT_EQ (tickedTexts (settingsPage (window, c.page)), c.ticked);
    }

    EditorFixture fixture (Edition::effect, "TextSize=\"1\" ToolboxSize=\"2\"");
    auto& window = openWindow (fixture);
    // Called for its effect: it builds the menu that the next two lines read.
    settingsPage (window, {});
    EXPECT_EQ (menuItem (probe (window).moreMenu(), {"Text Size"})->shortcutKeyDescription, "110%");
    EXPECT_EQ (menuItem (probe (window).moreMenu(), {"Toolbox Size"})->shortcutKeyDescription, "175%");
    EXPECT_EQ (menuTexts (settingsPage (window, {"Cables", "Opacity"})),
               (juce::StringArray{"Very Low", "Low", "Medium", "High"}));
}

// Makes choices through the menu and checks the open editor, the processor and the stored
// settings. Text size, toolbox size and quality are kept as numbers of the choice (High is 2, Big
// (150%) is 1), the MIDI channel as the channel itself.
TEST (SettingsMenu, WindowAndTextSizesResizeTheEditor)
{
    EditorFixture fixture;
    auto& editor = fixture.openEditor();
    auto& window = fixture.window();
    // A hosted size is stored first, so the zeros further down show that choosing a window size
    // wipes it.
    fixture.processor->storeHostedWindowSize (1000, 600);
    ASSERT_TRUE (chooseSetting (window, {"Window Size", "Small"}));
    // Small is stored as 0.75, so the full width is 990 / 0.75 = 1320, and Big at 1650 is 1.25
    // times that. The heights fit a full height of 750: 562.5 gives 562 and 937.5 gives 938, in
    // both cases the even neighbour.
    EXPECT_EQ (editor.getWidth(), 990);
    EXPECT_EQ (editor.getHeight(), 562);
    auto settings = fixture.readSettings();
    ASSERT_NE (settings, nullptr);
    EXPECT_DOUBLE_EQ (settings->getDoubleAttribute ("WindowSize"), 0.75);
    // The fallback of -1 tells a missing attribute from a stored 0.
    EXPECT_EQ (settings->getIntAttribute ("HostedWindowWidth", -1), 0);
    EXPECT_EQ (fixture.processor->getHostedWindowSize(), (std::pair<int, int>{0, 0}));
    EXPECT_EQ (tickedTexts (settingsPage (window, {"Window Size"})), juce::StringArray{"Small"});

    ASSERT_TRUE (chooseSetting (window, {"Window Size", "Big"}));
    EXPECT_EQ (editor.getWidth(), 1650);
    EXPECT_EQ (editor.getHeight(), 938);

    ASSERT_TRUE (chooseSetting (window, {"Text Size", "Largest (125%)"}));
    EXPECT_EQ (fixture.processor->getTextSize(), 2);
    ASSERT_TRUE (chooseSetting (window, {"Toolbox Size", "Big (150%)"}));
    EXPECT_EQ (fixture.processor->getToolboxSize(), 1);
    ASSERT_TRUE (chooseSetting (window, {"MIDI Channel", "16"}));
    EXPECT_EQ (fixture.processor->getMidiChannel(), 16);
    ASSERT_TRUE (chooseSetting (window, {"CPU/GPU Quality", "High"}));
    EXPECT_EQ (fixture.processor->getRenderQuality(), 2);
    // The quality has to reach the canvas that is already open, not just the processor.
    EXPECT_EQ (window.getCanvas().settings().renderQuality, 2);
    // Read again, since the settings fetched above predate these choices.
    settings = fixture.readSettings();
    EXPECT_EQ (settings->getIntAttribute ("TextSize"), 2);
    EXPECT_EQ (settings->getIntAttribute ("ToolboxSize"), 1);
    EXPECT_EQ (settings->getIntAttribute ("MIDIchannel"), 16);
    EXPECT_EQ (settings->getIntAttribute ("RenderQuality"), 2);
}

// Two processors, each with its own editor: a cable setting chosen in one must show in the other.
// The first canvas is checked straight after the choice, the second once messages have been
// pumped.
TEST (SettingsMenu, CableSettingsReachEveryOpenEditor)
{
    EditorFixture fixture;
    auto& first = openWindow (fixture);
    TessivaneAudioProcessor secondProcessor (juce::File(), Edition::effect);
    secondProcessor.adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (Edition::effect));
    // Declared after its processor, so it is destroyed before it.
    TessivaneAudioProcessorEditor secondEditor (secondProcessor);
    auto& second = secondEditor.getWindow();

    ASSERT_TRUE (chooseSetting (first, {"Cables", "Slack", "Deep Sag"}));
    EXPECT_FLOAT_EQ (first.getCanvas().settings().cableStyle.slack, 3.5f);
    pumpMessages (60);
    EXPECT_FLOAT_EQ (second.getCanvas().settings().cableStyle.slack, 3.5f);
    EXPECT_EQ (tickedTexts (settingsPage (second, {"Cables", "Slack"})), juce::StringArray{"Deep Sag"});
    // The settings hold the number of the choice, 3, whereas the canvas holds the slack itself,
    // 3.5.
    EXPECT_EQ (fixture.readSettings()->getIntAttribute ("CableSlack"), 3);
}

// Runs entries of several sorts and looks for the effect where it lands: settings, processor,
// canvas or About window. chooseSetting builds the menu again each time, so a switch acts on the
// state the previous choice left.
TEST (SettingsMenu, SwitchesAndSavedChoices)
{
    EditorFixture fixture;
    auto& window = openWindow (fixture);

    // The suggestions start switched on, so the first choice stores 0 and the second stores 1. A
    // result of -1 would mean that nothing was written.
    ASSERT_TRUE (chooseSetting (window, {"Wiring Suggestions"}));
    EXPECT_EQ (fixture.readSettings()->getIntAttribute ("WiringSuggestions", -1), 0);
    EXPECT_FALSE (tessivane::test::PatchCanvasProbe (window.getCanvas()).guidance().enabled());
    EXPECT_FALSE (menuItem (settingsPage (window, {}), {"Wiring Suggestions"})->isTicked);
    ASSERT_TRUE (chooseSetting (window, {"Wiring Suggestions"}));
    EXPECT_EQ (fixture.readSettings()->getIntAttribute ("WiringSuggestions", -1), 1);
    EXPECT_TRUE (tessivane::test::PatchCanvasProbe (window.getCanvas()).guidance().enabled());

    ASSERT_TRUE (chooseSetting (window, {"Feedback Connections", "Always Skip Connection"}));
    EXPECT_EQ (fixture.processor->getFeedbackConnections(),
               TessivaneAudioProcessor::FeedbackPatching::alwaysSkipConnection);
    ASSERT_TRUE (chooseSetting (window, {"Auto-Patch on Remove", "Always Reconnect"}));
    EXPECT_EQ (fixture.processor->getAutoPatchOnRemove(), TessivaneAudioProcessor::AutoPatchOnRemove::alwaysReconnect);
    ASSERT_TRUE (chooseSetting (window, {"Patch Labels", "Hardware convention"}));
    // This choice is stored as a word, unlike the numbered ones.
    EXPECT_EQ (fixture.readSettings()->getStringAttribute ("PatchLabels"), "hardware");
    EXPECT_EQ (tickedTexts (settingsPage (window, {"Patch Labels"})), juce::StringArray{"Hardware convention"});

    keepModules (*fixture.processor, 2);
    const auto before = fixture.processor->getDocument().undoDepth();
    ASSERT_TRUE (chooseSetting (window, {"Rearrange Patch"}));
    // An equal depth passes as well: the condition is that rearranging takes no undo step away.
    EXPECT_GE (fixture.processor->getDocument().undoDepth(), before);

    ASSERT_TRUE (chooseSetting (window, {"About"}));
    EXPECT_TRUE (probe (window).aboutWindow().isVisible());
    EXPECT_EQ (probe (window).aboutWindow().getBounds(), window.getLocalBounds());
}

// A table of what a click on a row does to the panel. It needs no editor and no built menu, so it
// can include Full Screen (F11), which the root page checked above does not offer.
TEST (SettingsPanel, RowsKeepThePanelOpenOrCloseIt)
{
    using Panel = velmor::SettingsSidePanel;
    struct Case
    {
        juce::StringArray path;
        const char* row;
        Panel::Behaviour expected;
    };
    // A keepOpenSwitch row turns one thing on or off, while a keepOpenToggle row picks one of
    // several choices. The path is compared with its case: Scala is a toggle under Tuning, but
    // under tuning it gets closePanel like a plain command.
    const Case cases[] = {
        {{}, "Full Screen (F11)", Panel::keepOpenSwitch},
        {{}, "Wiring Suggestions", Panel::keepOpenSwitch},
        {{}, "About", Panel::closePanel},
        {{}, "Rearrange Patch", Panel::closePanel},
        {{"Cables", "Thickness"}, "Medium", Panel::keepOpenToggle},
        {{"Cables", "Cable Picker"}, "Strip", Panel::keepOpenToggle},
        {{"Window Size"}, "Small", Panel::keepOpenToggle},
        {{"MPE"}, "Enabled", Panel::keepOpenSwitch},
        {{"MPE"}, "Enable for New Instances", Panel::closePanel},
        {{"MPE"}, "Response Sensitivities...", Panel::closePanel},
        {{"MPE", "Lower Zone", "Note Bend Range", "Other Bend Ranges"}, "6 semitones", Panel::keepOpenToggle},
        {{"MPE", "Upper Zone", "Member Channels"}, "3", Panel::keepOpenToggle},
        {{"Tuning"}, "Lock MTS-ESP", Panel::keepOpenSwitch},
        {{"Tuning"}, "Scala", Panel::keepOpenToggle},
        {{"Tuning"}, "C4 = 261.63 Hz", Panel::keepOpenToggle},
        {{"Tuning"}, "A.scl", Panel::keepOpen},
        {{"Tuning"}, "Open Scala Folder", Panel::keepOpen},
        {{"Tuning"}, "Import Scala File or Mapping (.scl/.kbm)...", Panel::closePanel},
        {{"Preset Copy/Paste"}, "Paste", Panel::closePanel},
        {{"tuning"}, "Scala", Panel::closePanel},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path.joinIntoString (" > ") + " > " + c.row);
        // Nothing but the text is set on the item, so the expected values rest on the path and
        // that text alone.
        juce::PopupMenu::Item item (c.row);
        EXPECT_EQ (editor::settingsRowBehaviour (c.path, item), c.expected);
    }
}

// Presses the button twice and pumps messages after each press, before looking for the panel.
TEST (SettingsPanel, TheSettingsButtonOpensAndClosesOnePanel)
{
    EditorFixture fixture;
    auto& window = openWindow (fixture);
    // The browser is made visible first; otherwise finding it hidden below would prove nothing.
    probe (window).presetBrowser().showOver (window.getLocalBounds());
    probe (window).settingsButton().mouseDown (mouseEventAt (probe (window).settingsButton()));
    pumpMessages();
    auto* panel = sidePanel (window);
    ASSERT_NE (panel, nullptr);
    EXPECT_FALSE (probe (window).presetBrowser().isVisible());
    EXPECT_EQ (panel->getParentComponent(), &window);
    EXPECT_EQ (panel->getBounds(), window.getLocalBounds());
    EXPECT_EQ (panel->getName(), "settingsSidePanel");
    EXPECT_NE (rowNamed (*panel, "CPU/GPU Quality"), nullptr);

    probe (window).settingsButton().mouseDown (mouseEventAt (probe (window).settingsButton()));
    pumpMessages();
    // The panel is gone at this point, so the pointer taken above must not be used any more.
    EXPECT_EQ (probe (window).settingsSidePanel(), nullptr);
}

// Goes down two pages, makes a choice, comes back up and runs a command. The choice has to leave
// the panel open on its page, the command has to close it.
TEST (SettingsPanel, ChoicesStayOnTheirPageAndCommandsClose)
{
    EditorFixture fixture;
    auto& window = openWindow (fixture);
    probe (window).showSettingsPanel();
    auto* panel = sidePanel (window);
    ASSERT_NE (panel, nullptr);

    clickRow (*panel, "Cables");
    clickRow (*panel, "Thickness");
    ASSERT_EQ (panel->getPagePath(), (juce::StringArray{"Cables", "Thickness"}));
    clickRow (*panel, "Extra Thick");
    // Compares addresses: the choice has neither closed the panel nor put another in its place.
    ASSERT_EQ (sidePanel (window), panel);
    EXPECT_EQ (panel->getPagePath(), (juce::StringArray{"Cables", "Thickness"}));
    // Both rows are looked up afresh after the click; the tick must have moved from Medium to
    // Extra Thick without a change of page.
    EXPECT_TRUE (rowNamed (*panel, "Extra Thick")->ticked);
    EXPECT_FALSE (rowNamed (*panel, "Medium")->ticked);
    // Extra Thick takes the fourth factor, hence index 3.
    EXPECT_FLOAT_EQ (window.getCanvas().settings().cableStyle.thickness, editor::cableThicknessFactors[3]);

    // Each call goes up one level: from Cables > Thickness to Cables, then to the root. It works
    // asynchronously, so the messages are pumped before the next step is asked for.
    panel->goBackAsync();
    pumpMessages();
    panel->goBackAsync();
    pumpMessages();
    ASSERT_TRUE (panel->getPagePath().isEmpty());
    clickRow (*panel, "About");
    EXPECT_EQ (probe (window).settingsSidePanel(), nullptr);
    EXPECT_TRUE (probe (window).aboutWindow().isVisible());
}

// At the editor's default size every row of the root page shows its name and its value in full: the
// longest values ("Descriptive labels", "Hardware convention") take the room they need.
TEST (SettingsPanel, EveryRootRowShowsItsNameAndValueWhole)
{
    // Style 1 gives the value that starts with Descriptive, style 2 the one that starts with
    // Hardware.
    for (const int style : {1, 2})
    {
        SCOPED_TRACE (style);
        EditorFixture fixture;
        auto& window = openWindow (fixture);
        // Set before the panel opens, so that its rows are made with this style.
        probe (window).setPatchLabelStyle (style);
        probe (window).showSettingsPanel();
        auto* panel = sidePanel (window);
        ASSERT_NE (panel, nullptr);
        ASSERT_TRUE (rowNamed (*panel, "Patch Labels")->subtitle.startsWith (style == 1 ? "Descriptive" : "Hardware"));
        for (const auto& row : panel->getRows())
        {
            SCOPED_TRACE (row->getName());
            const auto layout = row->textLayout();
            // The width must hold the text as measured in the row's own font. A width rounded down
            // would fail: 80 is too little for a name that measures 80.4.
            EXPECT_GE ((float)layout.nameWidth, row->nameFont().getStringWidthFloat (row->getName()));
            if (row->subtitle.isNotEmpty())
            {
                EXPECT_GE ((float)layout.subtitleWidth, row->subtitleFont().getStringWidthFloat (row->subtitle));
                // With a name 100 wide, the value may start at 113 at the earliest.
                EXPECT_GE (layout.subtitleX, 13 + layout.nameWidth);
            }
        }
    }
}

// Copies from one processor and pastes into another, with a local string in place of the system
// clipboard. A macro name, a snapshot and a view are set beforehand, so that more than modules and
// cables has to make the journey.
TEST (PresetCopyPaste, APatchMovesBetweenInstancesThroughText)
{
    EditorFixture fixture;
    auto& source = openWindow (fixture);
    auto& document = fixture.processor->getDocument();
    document.setMacroName (4, "Brightness", document.version.load());
    document.captureSnapshot (3, "Verse");
    document.setViewTransform (false, {120.0f, -40.0f}, 0.8f);
    juce::String clipboard;
    // The hook captures the string by reference, so the copied text can be read here as soon as
    // the entry has run.
    probe (source).writeClipboardText() = [&clipboard] (const juce::String& text) { clipboard = text; };
    ASSERT_TRUE (chooseSetting (source, {"Preset Copy/Paste", "Copy"}));

    // The framework's plain text form: a declaration, CR LF line ends, long tags wrapped.
    EXPECT_TRUE (clipboard.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // With the CR LF pairs taken out, any line feed that remains was one without its CR.
    EXPECT_FALSE (clipboard.replace ("\r\n", "").containsChar ('\n'));
    const auto lines = juce::StringArray::fromLines (clipboard);
    // A wrapped line is indented but does not begin with "<", which marks it as attributes carried
    // over from the tag above.
    EXPECT_TRUE (std::any_of (lines.begin(), lines.end(),
                              [] (const juce::String& line)
                              { return line.startsWith ("  ") && !line.trimStart().startsWithChar ('<'); }))
        << "no wrapped attribute line";

    TessivaneAudioProcessor target (juce::File(), Edition::effect);
    target.adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (Edition::effect));
    TessivaneAudioProcessorEditor targetEditor (target);
    auto& pasted = targetEditor.getWindow();
    probe (pasted).readClipboardText() = [&clipboard] { return clipboard; };
    // The second paste lands on a document that already holds the patch. Ids, cables, names and
    // view must come out the same, with nothing added twice.
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE (chooseSetting (pasted, {"Preset Copy/Paste", "Paste"}));
        const auto a = document.currentState();
        const auto b = target.getDocument().currentState();
        // Fatal, because the loop below indexes both lists up to the size of the first.
        ASSERT_EQ (a.patch.modules.size(), b.patch.modules.size());
        for (size_t i = 0; i < a.patch.modules.size(); ++i)
        {
            EXPECT_EQ (a.patch.modules[i].id, b.patch.modules[i].id);
            EXPECT_EQ (a.patch.modules[i].kind, b.patch.modules[i].kind);
        }
        EXPECT_EQ (a.patch.cables, b.patch.cables);
        EXPECT_EQ (b.patch.macros[4].name, "Brightness");
        EXPECT_EQ (b.snapshotNames[3], "Verse");
        // The name alone would not do: the snapshot itself has to arrive as well.
        EXPECT_NE (b.snapshots[3], nullptr);
        EXPECT_FLOAT_EQ (b.panX, 120.0f);
        EXPECT_FLOAT_EQ (b.panY, -40.0f);
        EXPECT_FLOAT_EQ (b.zoom, 0.8f);
    }
}

// Pastes five unusable texts in turn. Each must bring up one message and leave the document alone;
// the change count taken before the first is compared once, after the last.
TEST (PresetCopyPaste, TextThatIsNoPatchLeavesTheDocument)
{
    EditorFixture fixture;
    auto& window = openWindow (fixture);
    auto& document = fixture.processor->getDocument();
    juce::StringArray shown;
    // Collects the messages in a list, as title and text joined by a colon, so they can be
    // compared as one string.
    probe (window).showMessage() = [&shown] (const juce::String& title, const juce::String& text)
    { shown.add (title + ": " + text); };
    const juce::String notAPatch = "Tessivane: The clipboard does not contain a Tessivane patch.";
    const auto before = document.changeCount.load();

    struct Case
    {
        juce::String clipboard;
        // False expects the fixed sentence above, true a different text under the same title.
        bool readerMessage;
    };
    // The third text carries a document type declaration and is answered like plain prose,
    // although its root has the right name. The last two are well-formed XML without one: a
    // foreign root, and the right root around an unknown module kind.
    const Case cases[] = {
        {{}, false},
        {"Put the kettle on, the patch can wait.", false},
        {"<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"e\">]><Tessivane/>", false},
        {"<Shopping><Item name=\"tea\"/></Shopping>", true},
        {"<Tessivane schema=\"1\"><GRAPH><MODULE id=\"1\" kind=\"no such kind\"/></GRAPH></Tessivane>", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.clipboard);
        shown.clear();
        probe (window).readClipboardText() = [&c] { return c.clipboard; };
        // True says that the entry was found and run, not that the paste succeeded.
        ASSERT_TRUE (chooseSetting (window, {"Preset Copy/Paste", "Paste"}));
        ASSERT_EQ (shown.size(), 1);
        if (c.readerMessage)
        {
            EXPECT_NE (shown[0], notAPatch);
            EXPECT_TRUE (shown[0].startsWith ("Tessivane: "));
            // The prefix is 11 characters long, so a length above 12 leaves at least two for the
            // message itself.
            EXPECT_GT (shown[0].length(), 12);
        }
        else
            EXPECT_EQ (shown[0], notAPatch);
    }
    EXPECT_EQ (document.changeCount.load(), before);
}
} // namespace settings_menu_test
