// Journeys through the real editor window: each drives the user's gesture through the window's own
// events and checks what the window then shows, with nothing replaced between the two. CTest runs
// them on a virtual display, with a stand-in for the desktop's file chooser on the PATH.
#include "JourneyFixture.h"

#include "browserlibrary/SavedGroupFile.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "hosting/HostedPluginLoading.h"
#include "hosting/LoadableHostedPlugin.h"
#include "hosting/ScannedPlugins.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "patchfile/HostedPluginFactory.h"
#include "settings/ProductFolders.h"
#include "support/NewsServer.h"
#include "support/PatchCanvasProbe.h"
#include "support/PluginWindowProbe.h"
#include "support/TextProbe.h"
#include "ui/canvasrender/ModulePanelPainter.h"
#include "ui/displays/DisplayFrame.h"
#include "ui/faces/FaceElementAreas.h"
#include "ui/faces/envelopes/EnvelopeDisplays.h"
#include "ui/velmor/SettingsSidePanel.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace tessivane::test::editor_journey
{
namespace
{
// Where a point of a module's face lies on the canvas component.
juce::Point<float> onCanvas (const PatchCanvas& canvas, const Module& module, juce::Point<float> local)
{
    const auto scale = faceScale (module.kind);
    const auto view = canvas.view();
    return (juce::Point<float> (module.x, module.y) + local * scale) * view.zoom + view.offset;
}

const Module& moduleIn (const PatchCanvas& canvas, std::int32_t id)
{
    const auto* module = findModule (canvas.shownPatch(), id);
    EXPECT_NE (module, nullptr) << "module " << id;
    static const Module none;
    return module != nullptr ? *module : none;
}

DocumentState stateOf (Patch patch)
{
    DocumentState state;
    state.patch = std::move (patch);
    state.panX = 40.0f;
    state.panY = 120.0f;
    state.zoom = 0.5f;
    return state;
}

Module moduleAt (std::int32_t id, Kind kind, float x, float y)
{
    return makeCatalogueModule (id, kind, x, y);
}

// A row of the open settings side panel by its text.
juce::Component* settingsRow (TessivanePluginWindow& window, const juce::String& text)
{
    auto* panel = dynamic_cast<velmor::SettingsSidePanel*> (probe (window).settingsSidePanel().get());
    if (panel == nullptr)
        return nullptr;
    for (const auto& row : panel->getRows())
        if (row->getName() == text)
            return row.get();
    return nullptr;
}

//==============================================================================
// "Wiring Suggestions" off in the settings: the wiring card goes, stays gone when a module is added,
// and is still gone in a new instance.

class EditorJourneyWiring : public EditorJourney
{
protected:
    // Double-clicks a module's tile in the module browser, as a user adds a module.
    void addFromBrowser (Kind kind)
    {
        auto& browser = probe (window()).moduleBrowser();
        const auto& definition = findModuleDefinition (kind, 0, false);
        browser.getSearchField().setText (definition.name, true); // typed into the search field
        pumpJourneyMessages();
        juce::Component* tile = nullptr;
        for (auto* child : browser.getContent().getChildren())
            if (child->getComponentID() == "browserModule" + definition.id)
                tile = child;
        ASSERT_NE (tile, nullptr) << definition.id;
        ASSERT_TRUE (tile->isShowing()) << definition.id;
        const auto before = window().getCanvas().shownPatch().modules.size();
        doubleClick (*tile, tile->getLocalBounds().getCentre().toFloat());
        ASSERT_EQ (window().getCanvas().shownPatch().modules.size(), before + 1) << "the double click added no module";
    }

    bool cardShown()
    {
        return tessivane::test::PatchCanvasProbe (window().getCanvas()).guidance().wiringCard().isShowing();
    }
};

TEST_F (EditorJourneyWiring, TheSwitchHidesTheCardAfterAnAddedModuleAndARestart)
{
    makeProcessor();
    showEditor();
    addFromBrowser (kinds::multimodeFilter);
    ASSERT_TRUE (pumpUntil ([this] { return cardShown(); }, 5.0)) << "the added filter brings an offer";
    screenshot ("journey-wiring-card-shown");

    click (probe (window()).settingsButton());
    auto* row = settingsRow (window(), "Wiring Suggestions");
    ASSERT_NE (row, nullptr);
    click (*row);
    pumpJourneyMessages (200);
    EXPECT_FALSE (cardShown());
    EXPECT_EQ (fixture->readSettings()->getIntAttribute ("WiringSuggestions", -1), 0);
    click (probe (window()).settingsButton()); // closes the panel
    pumpJourneyMessages (200);

    addFromBrowser (kinds::ladderFilter);
    pumpJourneyMessages (300);
    EXPECT_FALSE (cardShown()) << "a new module brings no offer while the switch is off";
    screenshot ("journey-wiring-card-hidden");

    // A new instance reads the stored switch.
    const auto patch = fixture->processor->getDocument().currentState();
    closeEditor();
    fixture->processor = std::make_unique<TessivaneAudioProcessor> (juce::File(), fixture->edition);
    fixture->processor->adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (fixture->edition));
    fixture->processor->getDocument().restore (patch, true, PatchDocument::RestoreWiring::rebuildBaseline);
    showEditor();
    addFromBrowser (kinds::multimodeFilter);
    pumpJourneyMessages (300);
    EXPECT_FALSE (cardShown());
}

//==============================================================================
// A saved group that carries macros, inserted from the module browser: the macro column opens.

TEST_F (EditorJourney, ASavedGroupWithMacrosOpensTheMacroColumn)
{
    makeProcessor();
    Patch group;
    group.modules = {moduleAt (1, kinds::oscillator, 0.0f, 0.0f), moduleAt (2, kinds::vca, 480.0f, 0.0f)};
    for (int slot = 0; slot < 2; ++slot)
    {
        group.macros[(size_t)slot].name = "Macro " + juce::String (slot + 1);
        group.macros[(size_t)slot].targets = {MacroTarget{1 + slot, 0}};
    }
    const auto folder = savedGroupsFolderBeside (ProductFolders (fixture->edition).getPresetsFolder());
    folder.createDirectory();
    ASSERT_TRUE (writeXmlViaTemporaryFile (folder.getChildFile ("Voice" + juce::String (savedGroupExtension)),
                                           *makeSavedGroupElement (group))
                     .wasOk());
    showEditor();
    ASSERT_FALSE (probe (window()).macroPanel().isShowing());

    auto& browser = probe (window()).moduleBrowser();
    auto* tab = browser.findChildWithID ("moduleBrowserSavedGroups");
    ASSERT_NE (tab, nullptr);
    click (*tab);
    ASSERT_TRUE (pumpUntil ([&browser] { return !browser.savedGroupRows().empty(); }));
    auto* row = browser.savedGroupRows().front();
    doubleClick (*row, row->getLocalBounds().getCentre().toFloat());
    pumpJourneyMessages (200);

    EXPECT_EQ (fixture->processor->getDocument().currentState().patch.macros[0].targets.size(), 1u);
    EXPECT_TRUE (probe (window()).macroPanel().isShowing()) << "the macro column shows the group's macros";
    EXPECT_TRUE (probe (window()).macroPanelToggleButton().getToggleState());
    EXPECT_GT (probe (window()).macroPanel().getWidth(), 0);
    EXPECT_TRUE (window().getLocalBounds().contains (probe (window()).macroPanel().getBounds()));
    screenshot ("journey-saved-group-macros");
}

//==============================================================================
// The Sample Player's file area opens the desktop's chooser; the chosen file loads and its play
// button plays it.

// The desktop's chooser the framework finds is the stand-in of tests/stand-ins/chooser, which answers
// with $TESSIVANE_CHOOSER_ANSWER and notes how it was asked in $TESSIVANE_CHOOSER_LOG.
bool standInChooserOnPath()
{
    for (const auto& folder :
         juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
        if (const auto chooser = juce::File (folder).getChildFile ("zenity"); chooser.existsAsFile())
            return chooser.loadFileAsString().contains ("TESSIVANE_CHOOSER_ANSWER");
    return false;
}

juce::File writeSine (const juce::File& file, double seconds)
{
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (file.createOutputStream().release(), 48000.0, 1, 16, {}, 0));
    if (writer == nullptr)
        return {};
    juce::AudioBuffer<float> buffer (1, (int)(48000.0 * seconds));
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (0, i, 0.5f * std::sin (juce::MathConstants<float>::twoPi * 440.0f * (float)i / 48000.0f));
    writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
    return file;
}

TEST_F (EditorJourney, TheSamplePlayersLoadOpensTheChooserAndTheChosenSamplePlays)
{
    if (!standInChooserOnPath())
        GTEST_SKIP() << "needs the stand-in file chooser on the PATH (the editor_journeys entry)";
    const auto folder = makeTemporaryFolder ("journey-sample");
    const auto sample = writeSine (folder.getChildFile ("tone.wav"), 1.0);
    ASSERT_TRUE (sample.existsAsFile());
    const auto log = folder.getChildFile ("chooser.txt");
    const ScopedEnvironmentVariable answer ("TESSIVANE_CHOOSER_ANSWER", sample.getFullPathName());
    const ScopedEnvironmentVariable asked ("TESSIVANE_CHOOSER_LOG", log.getFullPathName());

    auto& made = makeProcessor();
    Patch patch;
    patch.modules = {moduleAt (1, kinds::samplePlayer, 0.0f, 0.0f), moduleAt (2, kinds::audioOutput, 640.0f, 0.0f)};
    patch.cables = {{{1, 0, true}, {2, 0, false}}, {{1, 0, true}, {2, 1, false}}};
    made.processor->installState (stateOf (patch));
    made.processor->prepareToPlay (48000.0, 512);
    showEditor();
    auto& canvas = window().getCanvas();

    // "Drop an audio file or click to browse": the empty player's whole drop zone opens the chooser.
    const auto& empty = moduleIn (canvas, 1);
    const auto zone = sampleFileAreaAt (empty, {200.0f, 130.0f});
    ASSERT_FALSE (zone.isEmpty());
    click (canvas, onCanvas (canvas, empty, zone.getCentre()));
    ASSERT_TRUE (pumpUntil (
        [&made]
        {
            const auto* player = findModule (made.processor->getDocument().currentState().patch, 1);
            return player != nullptr && player->sampleData != nullptr;
        }))
        << "the chosen file was not loaded";
    EXPECT_TRUE (log.loadFileAsString().contains ("--title=Load an audio sample")) << log.loadFileAsString();
    screenshot ("journey-sample-loaded");

    // Its "Load..." button asks again, now for a replacement.
    log.deleteFile();
    pumpJourneyMessages (200);
    const auto& loaded = moduleIn (canvas, 1);
    const auto display = displayBoundsForKind (kinds::samplePlayer, 2, 4);
    const auto button = sampleFileAreaAt (loaded, {display.getRight() - 20.0f, display.getY() + 12.0f});
    ASSERT_FALSE (button.isEmpty());
    click (canvas, onCanvas (canvas, loaded, button.getCentre()));
    ASSERT_TRUE (pumpUntil ([&log] { return log.existsAsFile(); }, 5.0)) << "Load... opened no chooser";

    // The play button plays what was loaded through the patch to the outputs.
    pumpUntil ([&canvas] { return moduleIn (canvas, 1).sampleData != nullptr; }, 5.0);
    click (canvas, onCanvas (canvas, moduleIn (canvas, 1), samplePlayButtonBounds().getCentre()));
    juce::AudioBuffer<float> buffer (made.processor->getTotalNumOutputChannels(), 512);
    juce::MidiBuffer midi;
    float peak = 0.0f;
    for (int block = 0; block < 40; ++block)
    {
        buffer.clear();
        made.processor->processBlock (buffer, midi);
        peak = std::max (peak, buffer.getMagnitude (0, 0, 512));
    }
    EXPECT_GT (peak, 0.1f) << "the sample does not play";
    made.processor->releaseResources();
}

//==============================================================================
// A host state that cannot be read: the editor tells it once, in a box over the window.

std::vector<juce::AlertWindow*> openAlerts()
{
    std::vector<juce::AlertWindow*> alerts;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i));
            alert != nullptr && alert->isVisible())
            alerts.push_back (alert);
    return alerts;
}

TEST_F (EditorJourney, AStateThatCannotBeReadIsToldOnceWhenTheEditorOpens)
{
    auto& made = makeProcessor();
    const juce::String broken ("<?xml version=\"1.0\"?><Tessivane version=\"oops\"><MODULE");
    made.processor->setStateInformation (broken.toRawUTF8(), (int)broken.getNumBytesAsUTF8());
    showEditor();
    ASSERT_TRUE (pumpUntil ([] { return !openAlerts().empty(); }, 5.0)) << "no message was shown";
    auto alerts = openAlerts();
    ASSERT_EQ (alerts.size(), 1u);
    EXPECT_EQ (alerts[0]->getName(), "Tessivane");
    EXPECT_TRUE (alerts[0]->getDescription().contains ("could not be restored")) << alerts[0]->getDescription();
    screenshot ("journey-unreadable-state");

    // OK closes it, and it does not come back, in this editor or the next one.
    ASSERT_EQ (alerts[0]->getNumButtons(), 1);
    alerts[0]->triggerButtonClick ("OK");
    pumpJourneyMessages (300);
    EXPECT_TRUE (openAlerts().empty());
    pumpJourneyMessages (500);
    EXPECT_TRUE (openAlerts().empty());
    closeEditor();
    showEditor();
    pumpJourneyMessages (800);
    EXPECT_TRUE (openAlerts().empty());
}

// Plain text in place of a saved state: the LV2 edition decodes the stored text as the framework wrote
// it, which leaves no bytes at all; the editor tells of it as of any unreadable state.
TEST_F (EditorJourney, PlainTextInPlaceOfTheStateIsToldWhenTheEditorOpens)
{
    auto& made = makeProcessor();
    made.processor->getDocument().setVoices (5);
    juce::MemoryBlock decoded;
    decoded.fromBase64Encoding ("just some words a user typed");
    made.processor->setStateInformation (decoded.getData(), (int)decoded.getSize());
    EXPECT_EQ (made.processor->getDocument().currentState().patch.voices, 5) << "nothing was replaced";
    showEditor();
    ASSERT_TRUE (pumpUntil ([] { return !openAlerts().empty(); }, 5.0)) << "no message was shown";
    const auto alerts = openAlerts();
    ASSERT_EQ (alerts.size(), 1u);
    EXPECT_TRUE (alerts[0]->getDescription().contains ("could not be restored")) << alerts[0]->getDescription();
    alerts[0]->triggerButtonClick ("OK");
    pumpJourneyMessages (300);
}

//==============================================================================
// A Host module running a plug-in, minimised with its header button: its title names the plug-in.

// The rightmost column of title ink (the dark text on the light header) in a module's header band on
// the canvas picture, from the panel's left edge.
int titleInkEnd (const juce::Image& picture, const PatchCanvas& canvas, const Module& module)
{
    int last = -1;
    const auto top = onCanvas (canvas, module, {0.0f, 10.0f}).roundToInt();
    const auto bottom = onCanvas (canvas, module, {0.0f, 28.0f}).roundToInt();
    const auto right = onCanvas (canvas, module, {helpButtonBounds (module, &canvas.plugins()).getX() - 4.0f, 0.0f});
    for (int x = top.x + 8; x < juce::roundToInt (right.x); ++x)
        for (int y = top.y; y < bottom.y; ++y)
            if (picture.getPixelAt (x, y).getBrightness() < 0.35f)
                last = std::max (last, x - top.x);
    return last;
}

TEST_F (EditorJourney, AMinimisedHostShowsThePluginsNameInItsTitle)
{
    ScannedPlugins scanned;
    const auto plugin = scanned.add (
        "VST3",
        juce::File (TESSIVANE_TEST_PLUGIN_FOLDER).getChildFile ("VST3/TessivaneTestEffect.vst3").getFullPathName());
    ASSERT_TRUE (plugin.name.isNotEmpty());
    auto& made = makeProcessor();
    Patch patch;
    auto host = moduleAt (1, kinds::host, 0.0f, 0.0f);
    host.hostedPlugin = makeHostedPlugin (plugin, {}, {});
    auto empty = moduleAt (2, kinds::host, 0.0f, 400.0f);
    empty.minimized = true;
    patch.modules = {host, empty, moduleAt (3, kinds::audioOutput, 800.0f, 0.0f)};
    patch.cables = {{{1, 0, true}, {3, 0, false}}};
    auto state = stateOf (patch);
    state.zoom = 1.0f;
    made.processor->installState (state);
    made.processor->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (made.processor->getTotalNumOutputChannels(), 512);
    juce::MidiBuffer midi;
    const auto running = [&made]
    {
        const auto* module = findModule (made.processor->getDocument().currentState().patch, 1);
        return module != nullptr && module->hostedPlugin != nullptr && module->hostedPlugin->hasActiveInstance();
    };
    ASSERT_TRUE (pumpUntil (
        [&]
        {
            made.processor->processBlock (buffer, midi);
            return running();
        },
        30.0))
        << "the plug-in did not load";
    showEditor();
    auto& canvas = window().getCanvas();

    const auto& shown = moduleIn (canvas, 1);
    const auto minimise = faceAreas::headerButton (viewToggleButtonPosition (shown, &canvas.plugins()).x);
    click (canvas, onCanvas (canvas, shown, minimise.getCentre()));
    ASSERT_TRUE (pumpUntil ([&canvas] { return moduleIn (canvas, 1).minimized; }, 5.0))
        << "the header button did not minimise";
    pumpJourneyMessages (200);

    EXPECT_EQ (
        moduleTitle (moduleIn (canvas, 1), (PatchLabelStyle)canvas.settings().patchLabelStyle, &canvas.plugins()),
        "Host - " + plugin.name);
    // On screen the title runs on past where the title of a Host without a plug-in ends.
    const auto picture = canvas.createComponentSnapshot (canvas.getLocalBounds(), true, 1.0f);
    const auto named = titleInkEnd (picture, canvas, moduleIn (canvas, 1));
    const auto bare = titleInkEnd (picture, canvas, moduleIn (canvas, 2));
    EXPECT_GT (bare, 0);
    EXPECT_GT (named, bare + 60) << "the plug-in's name is not drawn after \"Host\"";
    screenshot ("journey-minimised-host");

    closeEditor();
    made.processor->releaseResources();
    made.processor.reset();
    pumpJourneyMessages (200);
    installHostedPluginLoading (nullptr);
}

//==============================================================================
// The news: a feed served from a local folder announces a newer version; the badge counts it and the
// news button lists it.

TEST_F (EditorJourney, TheNewsBadgeCountsTheFeedsUnreadNoticeAndTheButtonListsIt)
{
    ::unsetenv ("http_proxy");
    const auto feeds = makeTemporaryFolder ("journey-news");
    feeds.getChildFile ("Tessivane.ovn")
        .replaceWithText ("<?xml version=\"1.0\"?>\n<orvantaNews latest=\"1.0\" notice=\"fresh-release\"/>\n");
    const NewsServer server (feeds);
    const ScopedEnvironmentVariable endpoint ("TESSIVANE_NEWS_ENDPOINT", server.endpoint());
    makeProcessor();
    showEditor();

    ASSERT_TRUE (pumpUntil ([this] { return probe (window()).newsCountBadge().count == 1; }, 10.0))
        << "the badge stays at 0";
    EXPECT_TRUE (probe (window()).newsCountBadge().isShowing());
    const auto badge =
        probe (window()).newsCountBadge().createComponentSnapshot (probe (window()).newsCountBadge().getLocalBounds());
    const auto centre = badge.getPixelAt (badge.getWidth() / 2, 2);
    EXPECT_GT (centre.getRed(), 0xc0) << "the badge is not painted";
    screenshot ("journey-news-badge");

    click (probe (window()).newsButton());
    pumpJourneyMessages (200);
    EXPECT_TRUE (probe (window()).notificationWindow().isShowing());
    ASSERT_EQ (probe (window()).notificationWindow().list.entries.size(), 1);
    EXPECT_TRUE (probe (window()).notificationWindow().list.entries[0]->content.getText().startsWith (
        "New Version Available: v.1.0"));
    EXPECT_EQ (probe (window()).newsCountBadge().count, 0);
    screenshot ("journey-news-list");
}
//==============================================================================
// An envelope's readout after a knob turn: the attack knob of an ADSR on the canvas, turned with the
// pointer, names the attack and its new value in the display's corner, and the readout goes again
// once 1.2 s have passed.

TEST_F (EditorJourney, AnEnvelopesReadoutAfterAKnobTurn)
{
    auto& made = makeProcessor();
    Patch patch;
    patch.modules = {moduleAt (1, kinds::adsrEnvelope, 0.0f, 0.0f)};
    auto state = stateOf (patch);
    state.zoom = 1.0f; // the readout's text at its own size
    made.processor->installState (std::move (state));
    made.processor->prepareToPlay (48000.0, 512);
    showEditor();
    auto& canvas = window().getCanvas();

    const auto attack = positions::adsr::parameter::attack;
    const auto before = moduleIn (canvas, 1).parameters[attack];
    const auto knob = onCanvas (canvas, moduleIn (canvas, 1), controlBounds (moduleIn (canvas, 1), attack).getCentre());
    pointer (canvas, knob, {});
    pointer (canvas, knob, juce::ModifierKeys::leftButtonModifier);
    for (const float dy : {-10.0f, -20.0f, -30.0f})
        pointer (canvas, knob.translated (0.0f, dy), juce::ModifierKeys::leftButtonModifier);
    pointer (canvas, knob.translated (0.0f, -30.0f), {});
    const Module envelope = moduleIn (canvas, 1);
    ASSERT_NE (envelope.parameters[attack], before) << "the knob did not turn";

    // The readout as the display draws it: the attack's text in the display's accent, in the
    // readout's box, where the canvas shows the module.
    const auto readout = envelopeReadoutBounds (displayBounds (envelope)).toNearestInt();
    const auto faceToCanvas = juce::AffineTransform::scale (faceScale (envelope.kind) * canvas.view().zoom)
                                  .translated (onCanvas (canvas, envelope, {}));
    const auto accent = display::accentOf (kinds::adsrEnvelope);
    const auto drawsReadout = [&] (const juce::Image& shown)
    {
        return drawsTextLike (shown, accent,
                              [&] (juce::Graphics& g)
                              {
                                  g.addTransform (faceToCanvas);
                                  g.setColour (accent);
                                  g.setFont (juce::Font (14.0f));
                                  g.drawFittedText (envelopeReadoutText (envelope, attack), readout,
                                                    juce::Justification::centred, 1, 0.75f);
                              });
    };
    pumpJourneyMessages (100);
    EXPECT_TRUE (drawsReadout (canvas.createComponentSnapshot (canvas.getLocalBounds())))
        << "no readout of " << envelopeReadoutText (envelope, attack);
    screenshot ("journey-envelope-readout");

    pumpJourneyMessages (1400);
    EXPECT_FALSE (drawsReadout (canvas.createComponentSnapshot (canvas.getLocalBounds())))
        << "the readout stays after 1.2 s";
    made.processor->releaseResources();
}
} // namespace
} // namespace tessivane::test::editor_journey
