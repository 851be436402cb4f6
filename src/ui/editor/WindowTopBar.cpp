/*
 * Builds the strip of controls along the window's top edge, places it, and keeps it in step with
 * the processor and its document. The controls are children of the window itself, not of a bar
 * component. install must run once before the rest: it stores the actions, places everything at
 * the design width and connects the clicks. From then on layOut shifts the controls as the width
 * changes, while showDocument and refresh copy state into them without setting off their click
 * handlers.
 */
#include "ui/editor/WindowTopBar.h"

#include "model/SequenceTransport.h"
#include "processor/TessivaneAudioProcessor.h"
#include "ui/editor/PluginWindowMetrics.h"
#include "ui/editor/TopBarLinkIcons.h"
#include "ui/editor/WindowStatus.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr juce::uint32 topBarTextColour = 0xffd2d2d2;

// The maker's pages the logo's menu opens.
struct MakerLink
{
    const char* text;
    const char* address;
};
constexpr MakerLink makerLinks[] = {
    {"orvanta.example", "https://orvanta.example/"},
    {"Join our Discord server", "https://orvanta.example/discord"},
    {"Follow us on Instagram", "https://orvanta.example/instagram"},
    {"Follow us on Bluesky", "https://orvanta.example/bluesky"},
    {"Follow us on Facebook", "https://orvanta.example/facebook"},
    {"Watch us on Youtube", "https://orvanta.example/youtube"},
};

// The dark fill, outline and lower edge shared by the five group boxes, so that they look like one
// set.
void setPlateColours (velmor::VelmorTopBox& box)
{
    box.cornerSize = 3;
    box.fillColour = juce::Colour (0xff232323);
    box.outlineColour = juce::Colour (0xff0a0a0b);
    box.bottomLineColour = juce::Colour (0xb2333535);
}

// Shifts sideways only; the vertical position and the size stay as install set them.
void moveBy (juce::Component& component, int dx)
{
    component.setTopLeftPosition (component.getX() + dx, component.getY());
}
} // namespace

namespace tessivane::editor
{
// lastLayoutWidth starts at the design width because install places the controls in design
// coordinates; the first layOut then moves them by the true difference.
WindowTopBar::WindowTopBar (juce::Component& windowToFill, TessivaneAudioProcessor& owner)
    : window (windowToFill)
    , processor (owner)
    , lastLayoutWidth (pluginWindow::topBarDesignWidth)
{
    voicesButton.setComponentID ("patchVoices");
    voicesButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    voicesButton.setWantsKeyboardFocus (false);
    voicesButton.setMouseClickGrabsKeyboardFocus (false);
    transportButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    transportButton.setWantsKeyboardFocus (false);
    transportButton.setMouseClickGrabsKeyboardFocus (false);
    // The boxes are only background, so clicks must pass through them to whatever lies beneath.
    for (auto* box : {&presetGroupBox, &transportGroupBox, &tempoGroupBox, &voicesGroupBox, &actionGroupBox})
        box->setInterceptsMouseClicks (false, false);
    newsCountBadge.setInterceptsMouseClicks (false, false);
}

// The window holds a plain pointer to the tempo control as a mouse listener, so it is taken off
// here, before the members are destroyed. Only the standalone program has that control.
WindowTopBar::~WindowTopBar()
{
    if (tempoControl != nullptr)
        window.removeMouseListener (tempoControl.get());
    linksMenu.setLookAndFeel (nullptr);
}

// Gives an icon button its common behaviour: it acts on the press rather than the release, and it
// takes no keyboard focus, so a click leaves the focus where it was. The size comes from the
// button's scaledBounds, so a caller that wants another size sets the bounds afterwards, as undo
// and redo do.
void WindowTopBar::setUpButton (velmor::VelmorButton& button, TopBarGlyph glyph, int x, int y,
                                const juce::String& title)
{
    window.addAndMakeVisible (button);
    // Drawn from vectors at every paint, so it stays sharp at any scale of the window.
    button.setGlyph (makeTopBarGlyph (glyph));
    button.setTriggeredOnMouseDown (true);
    button.setBounds (button.scaledBounds (x, y));
    // The icons alone do not tell save, delete, randomise and the news apart: each names its action.
    button.setTitle (title);
    button.setTooltip (title);
    button.setWantsKeyboardFocus (false);
    button.setMouseClickGrabsKeyboardFocus (false);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

// The order matters in several places: the actions are stored first because initPresetBox already
// uses them, and many positions are read from controls placed just before. Later children lie
// above earlier ones, so each plate is added before the buttons on it.
void WindowTopBar::install (Actions windowActions)
{
    actions = std::move (windowActions);
    const bool effect = processor.edition() == tessivane::Edition::effect;

    // 1-3: the logo, the product name and the click area over both.
    logoDrawable = makeProductMark (juce::Colour (topBarTextColour));
    logoDrawable->setTransformToFit ({5.0f, 5.0f, 35.0f, 35.0f}, juce::RectanglePlacement::centred);
    logoDrawable->setInterceptsMouseClicks (false, false);
    window.addAndMakeVisible (*logoDrawable);

    productNameLabel.setName ("pluginName");
    productNameLabel.setText ("TESSIVANE", juce::dontSendNotification);
    productNameLabel.setJustificationType (juce::Justification::left);
    productNameLabel.setColour (juce::Label::textColourId, juce::Colour (topBarTextColour));
    productNameLabel.setBounds (37, 0, 150, 46);
    productNameLabel.setInterceptsMouseClicks (false, false);
    window.addAndMakeVisible (productNameLabel);
    if (effect)
    {
        // The label is already a child of the window here, so the look and feel found for it is
        // the one it will be drawn with. The measured name sets where the suffix starts: with a
        // text width of 90 the label is 100 wide from x 37, and the suffix begins at 37 + 90 + 9 =
        // 136.
        const auto font = productNameLabel.getLookAndFeel().getLabelFont (productNameLabel);
        const int textWidth = (int)std::ceil (font.getStringWidthFloat ("TESSIVANE"));
        productNameLabel.setSize (textWidth + 10, 46);
        productSuffixLabel.setName ("pluginFxSuffix");
        productSuffixLabel.setText ("FX", juce::dontSendNotification);
        productSuffixLabel.setFont (font.withHeight (17.0f));
        productSuffixLabel.setBorderSize ({});
        productSuffixLabel.setJustificationType (juce::Justification::left);
        productSuffixLabel.setColour (juce::Label::textColourId, juce::Colour (topBarTextColour));
        productSuffixLabel.setInterceptsMouseClicks (false, false);
        productSuffixLabel.setBounds (productNameLabel.getX() + textWidth + 9, 0, 32, 46);
        window.addAndMakeVisible (productSuffixLabel);
    }

    // Added after the logo and the name, which let clicks through, so one button serves the whole
    // area.
    window.addAndMakeVisible (logoButton);
    logoButton.setBounds (0, 0, 150, 46);
    logoButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    logoButton.setWantsKeyboardFocus (false);
    logoButton.setMouseClickGrabsKeyboardFocus (false);
    logoButton.onClick = [this] {
        linksMenu.showMenuAsync (
            juce::PopupMenu::Options().withTargetComponent (&logoButton).withStandardItemHeight (24));
    };

    // 4-9: the preset group.
    for (auto* box : {&presetGroupBox, &transportGroupBox, &tempoGroupBox, &voicesGroupBox, &actionGroupBox})
        setPlateColours (*box);
    // The group is laid out from left to right, each x taken from the control before it: the two
    // arrow buttons are stacked at 480, the selector begins at their right edge, and save, delete
    // and randomise follow at steps of 32.
    presetGroupBox.setBounds (478, 8, 322, 29);
    window.addAndMakeVisible (presetGroupBox);
    setUpButton (previousPresetButton, TopBarGlyph::previousPreset, 480, 9, "Prev Preset");
    setUpButton (nextPresetButton, TopBarGlyph::nextPreset, 480, 23, "Next Preset");
    presetSelector.setBounds (nextPresetButton.getRight(), 9, 202, 25);
    window.addAndMakeVisible (presetSelector);
    initPresetBox();
    setUpButton (savePresetButton, TopBarGlyph::save, presetSelector.getRight() + 1, 9, "Save Preset");
    setUpButton (deletePresetButton, TopBarGlyph::remove, savePresetButton.getX() + 32, 9, "Delete Preset");
    setUpButton (randomizeButton, TopBarGlyph::randomise, savePresetButton.getX() + 64, 9, "Randomize Patch");

    // 10-13: the voices, tempo and transport plates.
    actionGroupBox.setBounds (1154, 8, 152, 29);
    // Plates are placed from right to left with gaps of 8. The action plate at 1154 puts the 108
    // wide voices plate at 1038, ending at 1146.
    voicesGroupBox.setBounds (actionGroupBox.getX() - 116, 8, 108, 29);
    voicesButton.setBounds (voicesGroupBox.getBounds());
    voicesButton.setTitle ("Patch voices");
    voicesButton.setTooltip ("Patch voices");
    if (processor.edition() == tessivane::Edition::standalone)
    {
        // The tempo plate goes between transport and voices: with voices at 1038 it spans 916 to
        // 1030, and the transport plate spans 848 to 908. In the other editions the transport
        // plate takes the place next to the voices, from 970 to 1030.
        tempoGroupBox.setBounds (voicesGroupBox.getX() - 122, 8, 114, 29);
        window.addAndMakeVisible (tempoGroupBox);
        const double standaloneTempo = processor.getStandaloneTempo();
        // A standalone tempo of 0 or less counts as not set, and the patch's own bpm is shown
        // instead.
        tempoControl = std::make_unique<tessivane::ui::TopBarTempoControl> (
            standaloneTempo > 0.0 ? standaloneTempo : (double)processor.getDocument().currentState().patch.bpm,
            [this] (double bpm)
            {
                // The value is read back after setting, so both the comparison and the returned
                // number use what the processor really holds, not what was asked for. If nothing
                // changed, the patch is not marked as modified.
                const double before = processor.getStandaloneTempo();
                processor.setStandaloneTempo (bpm);
                const double stored = processor.getStandaloneTempo();
                // A saved preset keeps the tempo it plays at: a new tempo is a change of the patch.
                if (stored != before)
                {
                    processor.markPatchChangedOutsideHistory();
                    if (actions.patchChangedOutside)
                        actions.patchChangedOutside();
                }
                return stored;
            });
        tempoControl->setBounds (tempoGroupBox.getBounds());
        window.addAndMakeVisible (*tempoControl);
        // With `true` the tempo control also hears mouse events of the window's nested children,
        // not just those on the window itself. The destructor undoes this registration.
        window.addMouseListener (tempoControl.get(), true);
        transportGroupBox.setBounds (voicesGroupBox.getX() - 190, 8, 60, 29);
    }
    else
        transportGroupBox.setBounds (voicesGroupBox.getX() - 68, 8, 60, 29);
    transportButton.setBounds (transportGroupBox.getBounds());
    transportButton.setComponentID ("patchSequenceTransport");
    for (auto* child : std::initializer_list<juce::Component*>{&transportGroupBox, &voicesGroupBox, &actionGroupBox,
                                                               &transportButton, &voicesButton})
        window.addAndMakeVisible (child);

    // 14-18: the action group.
    setUpButton (undoButton, TopBarGlyph::undo, 1159, 12, "Undo");
    // Replaces the bounds from setUpButton with a fixed 24 by 24 area, two pixels higher.
    undoButton.setBounds (1159, 10, 24, 24);
    setUpButton (redoButton, TopBarGlyph::redo, 1189, 12, "Redo");
    redoButton.setBounds (1189, 10, 24, 24);
    setUpButton (newsButton, TopBarGlyph::news, 1219, 12, "Notifications");
    newsButton.setClickingTogglesState (true);
    newsCountBadge.setBounds (newsButton.getX() + 12, newsButton.getY() - 3, 11, 16);
    newsCountBadge.count = processor.getNews().unreadCount.load();
    window.addAndMakeVisible (newsCountBadge);
    notificationWindow.anchor = {newsButton.getX() + 19, newsButton.getY() + 3};
    notificationWindow.resized();
    window.addChildComponent (notificationWindow);
    setUpButton (settingsButton, TopBarGlyph::settings, 1249, 12, "Settings");
    settingsButton.setName ("moreButton");
    setUpButton (bypassButton, TopBarGlyph::bypass, settingsButton.getX() + 30, 12, "Bypass");
    bypassButton.setClickingTogglesState (true);
    // Set without a notification: otherwise the click handler could run and write the value back
    // to the host as if the user had changed it.
    bypassButton.setToggleState (processor.getBypassParameter().getValue() > 0.5f, juce::dontSendNotification);

    // 19: the maker's pages.
    linksMenu.clear();
    linksMenu.setLookAndFeel (&window.getLookAndFeel());
    // The index also picks the icon, so the order of makerLinks has to match the icons of
    // makeLinkIcon. The separator sets the first entry apart from the rest.
    for (size_t i = 0; i < std::size (makerLinks); ++i)
    {
        const juce::URL address (makerLinks[i].address);
        linksMenu.addItem (juce::PopupMenu::Item (makerLinks[i].text)
                               .setImage (makeLinkIcon ((int)i))
                               .setAction ([this, address] { openWebPage (address); }));
        if (i == 0)
            linksMenu.addSeparator();
    }

    // The box steps through the preset browser it is bound to.
    previousPresetButton.onClick = [this] { presetSelector.selectPrevious(); };
    nextPresetButton.onClick = [this] { presetSelector.selectNext(); };
    savePresetButton.onClick = [this]
    {
        if (actions.savePreset)
            actions.savePreset();
    };
    deletePresetButton.onClick = [this]
    {
        if (actions.deletePreset)
            actions.deletePreset();
    };
    voicesButton.onClick = [this] { showVoicesMenu(); };
    randomizeButton.onClick = [this] { processor.getDocument().randomise(); };
    transportButton.onClick = [this] { processor.getDocument().toggleSequenceTransport(); };
    undoButton.onClick = [this] { processor.getDocument().undo(); };
    redoButton.onClick = [this] { processor.getDocument().redo(); };
    newsButton.onClick = [this] { showNews(); };
    settingsButton.onClick = [this]
    {
        if (actions.toggleSettings)
            actions.toggleSettings();
    };
    bypassButton.onClick = [this]
    {
        auto& bypass = processor.getBypassParameter();
        // The gesture around the change lets the host treat it as one user action, for instance
        // when it records automation. The button has already flipped when onClick runs, so its
        // toggle state is the new value.
        bypass.beginChangeGesture();
        bypass.setValueNotifyingHost (bypassButton.getToggleState() ? 1.0f : 0.0f);
        bypass.endChangeGesture();
    };
}

// Fits the notification window to the current window size before filling it and brings it to the
// front without taking the keyboard focus. The badge is cleared at once; the next refresh shows
// whatever unread count the news holds by then.
void WindowTopBar::showNews()
{
    notificationWindow.setBounds (window.getLocalBounds());
    notificationWindow.showNews (processor.getNews());
    notificationWindow.toFront (false);
    newsCountBadge.count = 0;
    newsCountBadge.setSize (11, 16);
    newsCountBadge.repaint();
}

void WindowTopBar::updateNewsBadge()
{
    const int unread = processor.getNews().unreadCount.load();
    // Runs at every refresh, so an unchanged count must not cause a repaint.
    if (unread == newsCountBadge.count)
        return;
    newsCountBadge.count = unread;
    newsCountBadge.repaint();
}

// Called from install after the actions are stored, because the box is bound to its browser here,
// once. The click handler looks up its action only when clicked.
void WindowTopBar::initPresetBox()
{
    presetSelector.setName ("presetBox");
    presetSelector.setMenuLookAndFeel (processor.getEditorLookAndFeel());
    presetSelector.setCurrentPreset (processor.getCurrentPresetName());
    if (actions.bindPresetBox)
        actions.bindPresetBox (presetSelector);
    presetSelector.onClick = [this]
    {
        if (actions.showPresetBrowser)
            actions.showPresetBrowser();
    };
}

// Moves the right-hand controls by the change in width since the last call. From 1320 to 1420 dx
// is 100 and the action plate goes from 1154 to 1254; a second call with 1420 moves nothing. Since
// the shifts add up, code that moves one of these controls elsewhere would leave it displaced.
// install must have run first.
void WindowTopBar::layOut (int width)
{
    const int dx = width - lastLayoutWidth;
    for (auto* child : std::initializer_list<juce::Component*>{
             &actionGroupBox, &voicesGroupBox, &voicesButton, &transportGroupBox, &transportButton, &undoButton,
             &redoButton, &settingsButton, &bypassButton, &newsButton, &newsCountBadge})
        moveBy (*child, dx);
    notificationWindow.anchor = {newsButton.getX() + 19, newsButton.getY() + 3};
    // Called by hand because the framework runs resized() from setBounds only when the size
    // changes, and here the anchor may move while the size stays the same.
    notificationWindow.resized();

    // The preset group sits centred on the window (design width 1320); in the standalone program it
    // keeps clear of the tempo plate beside the transport.
    const int centre = (width - pluginWindow::topBarDesignWidth) / 2;
    int presetX = centre + 478;
    if (tempoControl != nullptr)
    {
        // The tempo plate is not in the list above; it follows the transport plate, which has
        // already moved by now, so this step has to come after the loop.
        tempoGroupBox.setTopLeftPosition (transportGroupBox.getRight() + 8, tempoGroupBox.getY());
        tempoControl->setBounds (tempoGroupBox.getBounds());
        // The group is 322 wide, so 330 keeps a gap of 8 before the transport plate. At width 1320
        // the limit is 848 - 330 = 518 and the centred 417 wins; at 1020 the limit is 218, the
        // centred place 267, and the limit wins.
        presetX = std::min (transportGroupBox.getX() - 330, centre + 417);
    }
    // Unlike the right-hand controls, the target is worked out afresh each time; the difference
    // from the group box's present x then moves the whole group together.
    const int presetDx = presetX - presetGroupBox.getX();
    for (auto* child : std::initializer_list<juce::Component*>{&presetGroupBox, &previousPresetButton,
                                                               &nextPresetButton, &presetSelector, &savePresetButton,
                                                               &deletePresetButton, &randomizeButton})
        moveBy (*child, presetDx);

    lastLayoutWidth = width;
    notificationWindow.setBounds (window.getLocalBounds());
}

// Brings voices, transport, undo and redo in line with the document. All patch values come from
// one state taken at the start, so they agree with each other.
void WindowTopBar::showDocument()
{
    auto& document = processor.getDocument();
    const auto state = document.currentState();

    const auto voices = voicesText (state.patch.voices);
    // The button's own text serves as the memory of what was last shown, so a repaint happens only
    // when the text differs.
    if (voices != voicesButton.getButtonText())
    {
        voicesButton.setButtonText (voices);
        voicesButton.repaint();
    }

    const auto transport = tessivane::sequenceTransportState (state.patch);
    const bool running = transport == tessivane::SequenceTransportState::running;
    // Without sequencers the button is disabled and, as `running` is false, reads "Play".
    transportButton.setEnabled (transport != tessivane::SequenceTransportState::noSequencers);
    transportButton.setToggleState (running, juce::dontSendNotification);
    const juce::String transportText = running ? "Stop" : "Play";
    if (transportText != transportButton.getButtonText())
    {
        transportButton.setButtonText (transportText);
        transportButton.repaint();
    }
    const juce::String transportTitle =
        running ? "Stop all sequencers and Clock Utilities" : "Play all sequencers and Clock Utilities";
    transportButton.setTitle (transportTitle);
    // A disabled button tells why it does nothing. The same text appears while the whole window is
    // disabled.
    transportButton.setTooltip (transportButton.isEnabled() && window.isEnabled()
                                    ? transportTitle
                                    : "No sequencers or Clock Utilities in this preset");

    undoButton.setEnabled (document.canUndo());
    redoButton.setEnabled (document.redoDepth() > 0);
}

// Covers what can change without a document edit: bypass, tempo and the unread count. The caller
// decides the bypass state to show, and the toggle is set silently so that it does not reach the
// parameter again.
void WindowTopBar::refresh (bool bypassShown)
{
    bypassButton.setToggleState (bypassShown, juce::dontSendNotification);
    if (tempoControl != nullptr)
    {
        const double standaloneTempo = processor.getStandaloneTempo();
        tempoControl->showTempo (standaloneTempo > 0.0 ? standaloneTempo
                                                       : (double)processor.getDocument().currentTempo());
    }
    updateNewsBadge();
}

void WindowTopBar::showPreset (const juce::String& path)
{
    presetSelector.setCurrentPreset (path);
}

void WindowTopBar::showModified (bool modified)
{
    presetSelector.setModifiedMarker (modified);
}

void WindowTopBar::focusSettingsButton()
{
    // The framework expects a component to be on screen when it grabs the focus, so a hidden
    // button is left alone.
    if (!settingsButton.isShowing())
        return;
    // setUpButton turned keyboard focus off for this button, and the grab would have no effect
    // without turning it on. It stays on afterwards.
    settingsButton.setWantsKeyboardFocus (true);
    settingsButton.grabKeyboardFocus();
}

// Each item's id is the voice count itself, so the result needs no translation: choosing "Poly: 8
// voices" returns 8. A dismissed menu returns 0, which the range check rejects.
void WindowTopBar::showVoicesMenu()
{
    const int voices = processor.getDocument().currentState().patch.voices;
    juce::PopupMenu menu;
    menu.setLookAndFeel (&window.getLookAndFeel());
    menu.addItem (1, "Mono", true, voices == 1);
    for (int count = 2; count <= 16; ++count)
        menu.addItem (count, "Poly: " + juce::String (count) + " voices", true, voices == count);
    // The menu may outlast the window, so the callback captures no `this`. It checks the window
    // first and touches the processor only while the window still exists.
    juce::Component::SafePointer<juce::Component> windowShown (&window);
    auto& owner = processor;
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (&voicesButton)
                            .withInitiallySelectedItem (voices)
                            .withItemThatMustBeVisible (voices)
                            .withStandardItemHeight (22)
                            .withMaximumNumColumns (1),
                        [windowShown, &owner] (int result)
                        {
                            if (windowShown == nullptr || result < 1 || result > 16)
                                return;
                            auto& document = owner.getDocument();
                            // The lock is held across the comparison and the change, so the count
                            // cannot change between them. Choosing the current count again makes
                            // no edit.
                            const juce::ScopedLock lock (document.getLock());
                            if (document.currentState().patch.voices != result)
                                document.setVoices (result);
                        });
}
} // namespace tessivane::editor
