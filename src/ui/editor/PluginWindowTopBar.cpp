/*
 * Lays out the top bar at fixed coordinates and connects its buttons to the processor, its
 * document and the preset browser. initTopBar places the groups in order, because later positions
 * are computed from earlier ones and components added later lie in front. Deletion goes through a
 * file check, a question and a second check before the preset is moved; then the current name, the
 * browser's selection and its list are brought up to date.
 */
#include "ui/editor/TessivanePluginWindow.h"

#include "base/FileNames.h"
#include "presetlibrary/PresetRecords.h"
#include "processor/TessivaneAudioProcessor.h"
#include "settings/ProductFolders.h"
#include "ui/editor/PresetFileActions.h"
#include "ui/editor/TopBarGlyphs.h"
#include "ui/editor/TopBarLinkIcons.h"
#include "ui/velmor/Dialogs.h"
#include "ui/velmor/Palette.h"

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
// The order matters: the index picks the icon in makeLinkIcon, and the menu puts a separator after
// entry 0. A new or moved entry needs its icon at the same index.
constexpr MakerLink makerLinks[] = {
    {"orvanta.example", "https://orvanta.example/"},
    {"Join our Discord server", "https://orvanta.example/discord"},
    {"Follow us on Instagram", "https://orvanta.example/instagram"},
    {"Follow us on Bluesky", "https://orvanta.example/bluesky"},
    {"Follow us on Facebook", "https://orvanta.example/facebook"},
    {"Watch us on Youtube", "https://orvanta.example/youtube"},
};

void setPlateColours (velmor::VelmorTopBox& box)
{
    box.cornerSize = 3;
    box.fillColour = juce::Colour (0xff232323);
    box.outlineColour = juce::Colour (0xff0a0a0b);
    box.bottomLineColour = juce::Colour (0xb2333535);
}
} // namespace

void TessivanePluginWindow::setUpTopBarButton (velmor::VelmorButton& button, tessivane::editor::TopBarGlyph glyph,
                                               int x, int y, const juce::String& title)
{
    addAndMakeVisible (button);
    // Drawn from vectors at every paint, so it stays sharp at any scale of the window.
    button.setGlyph (tessivane::editor::makeTopBarGlyph (glyph));
    button.setTriggeredOnMouseDown (true);
    button.setBounds (button.scaledBounds (x, y));
    // The icons alone do not tell save, delete, randomise and the news apart: each names its action.
    button.setTitle (title);
    button.setTooltip (title);
    // Clicks leave the keyboard focus where it was, so using the bar does not take key presses
    // away from the rest of the window.
    button.setWantsKeyboardFocus (false);
    button.setMouseClickGrabsKeyboardFocus (false);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void TessivanePluginWindow::initTopBar()
{
    using namespace tessivane::editor;
    const bool effect = processor.edition() == tessivane::Edition::effect;

    // 1-3: the logo, the product name and the click area over both.
    logoDrawable = makeProductMark (juce::Colour (topBarTextColour));
    logoDrawable->setTransformToFit ({5.0f, 5.0f, 35.0f, 35.0f}, juce::RectanglePlacement::centred);
    logoDrawable->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*logoDrawable);

    productNameLabel.setName ("pluginName");
    productNameLabel.setText ("TESSIVANE", juce::dontSendNotification);
    productNameLabel.setJustificationType (juce::Justification::left);
    productNameLabel.setColour (juce::Label::textColourId, juce::Colour (topBarTextColour));
    productNameLabel.setBounds (37, 0, 150, 46);
    productNameLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (productNameLabel);
    if (effect)
    {
        // Here the label shrinks to its measured text so that the suffix can sit beside it. With a
        // text width of 100 the label runs from 37 to 147 and the suffix starts at 146; ceil keeps
        // a fraction of a pixel from being cut off.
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
        addAndMakeVisible (productSuffixLabel);
    }

    addAndMakeVisible (logoButton);
    logoButton.setBounds (0, 0, 150, 46);
    logoButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    logoButton.setWantsKeyboardFocus (false);
    logoButton.setMouseClickGrabsKeyboardFocus (false);
    logoButton.onClick = [this] {
        // The menu opens asynchronously: the call returns at once and the chosen row's action runs
        // later. The rows are added further down, before a click can arrive.
        linksMenu.showMenuAsync (
            juce::PopupMenu::Options().withTargetComponent (&logoButton).withStandardItemHeight (24));
    };

    // 4-9: the preset group.
    for (auto* box : {&presetGroupBox, &transportGroupBox, &tempoGroupBox, &voicesGroupBox, &actionGroupBox})
        setPlateColours (*box);
    presetGroupBox.setBounds (478, 8, 322, 29);
    addAndMakeVisible (presetGroupBox);
    setUpTopBarButton (previousPresetButton, TopBarGlyph::previousPreset, 480, 9, "Prev Preset");
    setUpTopBarButton (nextPresetButton, TopBarGlyph::nextPreset, 480, 23, "Next Preset");
    presetSelector.setBounds (nextPresetButton.getRight(), 9, 202, 25);
    addAndMakeVisible (presetSelector);
    initPresetBox();
    setUpTopBarButton (savePresetButton, TopBarGlyph::save, presetSelector.getRight() + 1, 9, "Save Preset");
    setUpTopBarButton (deletePresetButton, TopBarGlyph::remove, savePresetButton.getX() + 32, 9, "Delete Preset");
    setUpTopBarButton (randomizeButton, TopBarGlyph::randomise, savePresetButton.getX() + 64, 9, "Randomize Patch");

    // 10-13: the voices, tempo and transport plates.
    actionGroupBox.setBounds (1154, 8, 152, 29);
    // Plates are placed from right to left with gaps of 8: the action plate at 1154 puts the
    // voices plate at 1038 to 1146. In the standalone edition the tempo plate then takes 916 to
    // 1030 and the transport 848 to 908; otherwise the transport moves up to 970 to 1030.
    voicesGroupBox.setBounds (actionGroupBox.getX() - 116, 8, 108, 29);
    voicesButton.setBounds (voicesGroupBox.getBounds());
    voicesButton.setTitle ("Patch voices");
    voicesButton.setTooltip ("Patch voices");
    if (processor.edition() == tessivane::Edition::standalone)
    {
        tempoGroupBox.setBounds (voicesGroupBox.getX() - 122, 8, 114, 29);
        addAndMakeVisible (tempoGroupBox);
        // A stored tempo of zero or less counts as unset, and the control starts from the patch's
        // bpm.
        const double standaloneTempo = processor.getStandaloneTempo();
        tempoControl = std::make_unique<tessivane::ui::TopBarTempoControl> (
            standaloneTempo > 0.0 ? standaloneTempo : (double)processor.getDocument().currentState().patch.bpm,
            [this] (double bpm)
            {
                // Compares the tempo read back before and after, not the requested bpm, so a
                // request that leaves the stored value as it was does not mark the patch. The
                // control gets the stored value back, which may differ from what it asked for.
                const double before = processor.getStandaloneTempo();
                processor.setStandaloneTempo (bpm);
                const double stored = processor.getStandaloneTempo();
                // A saved preset keeps the tempo it plays at: a new tempo is a change of the patch.
                if (stored != before)
                {
                    processor.markPatchChangedOutsideHistory();
                    showModifiedState();
                }
                return stored;
            });
        tempoControl->setBounds (tempoGroupBox.getBounds());
        addAndMakeVisible (*tempoControl);
        // Passing true also forwards mouse events from nested children, so the tempo control hears
        // clicks throughout the window. A listener is held by plain pointer, so it must be removed
        // if the control is destroyed while the window still gets mouse events.
        addMouseListener (tempoControl.get(), true);
        transportGroupBox.setBounds (voicesGroupBox.getX() - 190, 8, 60, 29);
    }
    else
        transportGroupBox.setBounds (voicesGroupBox.getX() - 68, 8, 60, 29);
    transportButton.setBounds (transportGroupBox.getBounds());
    transportButton.setComponentID ("patchSequenceTransport");
    // Plates are added before the buttons that share their bounds; the other way round they would
    // lie over the buttons.
    for (auto* child : std::initializer_list<juce::Component*>{&transportGroupBox, &voicesGroupBox, &actionGroupBox,
                                                               &transportButton, &voicesButton})
        addAndMakeVisible (child);

    // 14-18: the action group.
    setUpTopBarButton (undoButton, TopBarGlyph::undo, 1159, 12, "Undo");
    // The helper's own bounds are replaced: undo and redo get a 24 by 24 click area, starting 2
    // pixels higher.
    undoButton.setBounds (1159, 10, 24, 24);
    setUpTopBarButton (redoButton, TopBarGlyph::redo, 1189, 12, "Redo");
    redoButton.setBounds (1189, 10, 24, 24);
    setUpTopBarButton (newsButton, TopBarGlyph::news, 1219, 12, "Notifications");
    newsButton.setClickingTogglesState (true);
    newsCountBadge.setBounds (newsButton.getX() + 12, newsButton.getY() - 3, 11, 16);
    newsCountBadge.count = processor.getNews().unreadCount.load();
    addAndMakeVisible (newsCountBadge);
    notificationWindow.anchor = {newsButton.getX() + 19, newsButton.getY() + 3};
    notificationWindow.resized();
    addChildComponent (notificationWindow);
    setUpTopBarButton (settingsButton, TopBarGlyph::settings, 1249, 12, "Settings");
    settingsButton.setName ("moreButton");
    setUpTopBarButton (bypassButton, TopBarGlyph::bypass, settingsButton.getX() + 30, 12, "Bypass");
    bypassButton.setClickingTogglesState (true);
    // The normalised value runs from 0 to 1, so above 0.5 counts as on.
    bypassButton.setToggleState (processor.getBypassParameter().getValue() > 0.5f, juce::dontSendNotification);

    // 19: the maker's pages.
    linksMenu.clear();
    linksMenu.setLookAndFeel (&getLookAndFeel());
    for (size_t i = 0; i < std::size (makerLinks); ++i)
    {
        const juce::URL address (makerLinks[i].address);
        linksMenu.addItem (juce::PopupMenu::Item (makerLinks[i].text)
                               .setImage (makeLinkIcon ((int)i))
                               .setAction ([this, address] { openWebPage (address); }));
        if (i == 0)
            linksMenu.addSeparator();
    }

    previousPresetButton.onClick = [this] { stepPreset (-1); };
    nextPresetButton.onClick = [this] { stepPreset (1); };
    savePresetButton.onClick = [this]
    {
        if (openPresetSaveForm)
            openPresetSaveForm();
    };
    deletePresetButton.onClick = [this] { deleteSelectedPreset(); };
    randomizeButton.onClick = [this] { processor.getDocument().randomise(); };
    transportButton.onClick = [this] { processor.getDocument().toggleSequenceTransport(); };
    undoButton.onClick = [this] { processor.getDocument().undo(); };
    redoButton.onClick = [this] { processor.getDocument().redo(); };
    newsButton.onClick = [this] { showNews(); };
    settingsButton.onClick = [this]
    {
        // The settings panel opens over the whole window: an open save form gives way first.
        if (settingsSidePanel == nullptr)
            presetSaveWindow.close();
        if (toggleSettingsPanel)
            toggleSettingsPanel();
    };
    bypassButton.onClick = [this]
    {
        // The button has already flipped when onClick runs, so its new state is the value to send.
        // The gesture brackets let the host record the click as one complete change.
        auto& bypass = processor.getBypassParameter();
        bypass.beginChangeGesture();
        bypass.setValueNotifyingHost (bypassButton.getToggleState() ? 1.0f : 0.0f);
        bypass.endChangeGesture();
    };
}

// Only the sign counts: 5 moves one preset forward just as 1 does, and 0 goes back.
void TessivanePluginWindow::stepPreset (int step)
{
    // The box steps through the preset browser it is bound to.
    if (step > 0)
        presetSelector.selectNext();
    else
        presetSelector.selectPrevious();
}

void TessivanePluginWindow::showNews()
{
    notificationWindow.setBounds (getLocalBounds());
    notificationWindow.showNews (processor.getNews());
    notificationWindow.toFront (false);
    // Cleared by hand so that the badge changes at once; updateNewsBadge() later compares the
    // unread count with this 0 and redraws on a difference.
    newsCountBadge.count = 0;
    newsCountBadge.setSize (11, 16);
    newsCountBadge.repaint();
}

void TessivanePluginWindow::updateNewsBadge()
{
    const int unread = processor.getNews().unreadCount.load();
    if (unread == newsCountBadge.count)
        return;
    newsCountBadge.count = unread;
    newsCountBadge.repaint();
}

void TessivanePluginWindow::deleteSelectedPreset()
{
    const auto& current = presetBrowser.getCurrentPresetPath();
    // Factory presets are refused first so that they get their own message. The leading slash is
    // tested before a juce::File is built, because juce::File expects an absolute path.
    if (const auto factory = tessivane::placeInFolder (presetsFolder(), tessivane::presets::factoryBank);
        factory && current.startsWithChar ('/') && juce::File (current).isAChildOf (*factory))
    {
        showErrorBox ("Factory presets cannot be deleted");
        return;
    }
    // Takes the file's fingerprint before asking; the answer handler compares against it.
    const auto asked = tessivane::editor::findPresetTrashCandidate (current, presetsFolder());
    if (!asked.valid)
    {
        showErrorBox ("Choose a preset file in the editable preset library.");
        return;
    }
    // The window can be closed before the answer comes, so the handler holds a pointer that turns
    // null instead of a plain this.
    juce::Component::SafePointer<TessivanePluginWindow> window (this);
    const auto name = juce::File (asked.path).getFileName();
    // The quotation marks are UTF-8 bytes, which need fromUTF8; a preset Lead.ovp gives: Move
    // “Lead.ovp” to the Trash?
    askToConfirm ("Delete Preset",
                  juce::String::fromUTF8 ("Move \xe2\x80\x9c") + name +
                      juce::String::fromUTF8 ("\xe2\x80\x9d to the Trash?"),
                  [window, asked]
                  {
                      // Tested before the file is touched: with the window gone, nothing is moved.
                      if (window == nullptr)
                          return;
                      if (!tessivane::editor::trashPresetIfUnchanged (asked))
                      {
                          window->showErrorBox ("The preset changed or could not be moved to the Trash.");
                          return;
                      }
                      auto& owner = window->processor;
                      // The name and the selection are cleared separately and just where they
                      // still hold the moved path, so a preset chosen while the question was open
                      // stays current.
                      if (owner.getCurrentPresetName() == asked.path)
                      {
                          juce::String none;
                          owner.swapCurrentPresetName (none);
                      }
                      if (window->presetBrowser.getCurrentPresetPath() == asked.path)
                          window->presetBrowser.setCurrentPreset ({});
                      window->presetBrowser.requestRescan();
                  });
}
