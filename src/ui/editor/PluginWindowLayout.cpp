/*
 * Turns the window's size and the processor's UI flags into bounds, visibility, toggle states and
 * button texts for its children, and paints the frame behind them. The layout works from the
 * outside in: top bar, browser and side columns, then the canvas in the space that remains. The
 * toolbox comes after the canvas because it is placed within the canvas's finished bounds.
 * Painting holds no tab geometry of its own: it reads the bounds and visibility that the layout
 * gave the two tabs.
 */
#include "ui/editor/TessivanePluginWindow.h"

#include "processor/TessivaneAudioProcessor.h"
#include "ui/editor/ToolboxLayout.h"
#include "ui/velmor/MakeFont.h"

#include <algorithm>

using Flag = TessivaneAudioProcessor::UiFlag;
using namespace tessivane::editor::pluginWindow;

namespace
{
// Indexed by the processor's toolbox size. layoutToolbox() clamps that index to 0..2, so a new
// entry here needs a wider clamp as well.
constexpr int toolboxPercents[] = {100, 150, 175};
} // namespace

void TessivanePluginWindow::resized()
{
    const int width = getWidth();
    const int height = getHeight();

    topBar.layOut (width);
    // The flags are read once, so that one layout cannot mix two states of them.
    const auto flags = processor.getUiFlags();
    workspaceFlagsCopy = flags;
    const auto isSet = [flags] (Flag flag) { return (flags & flag) != 0; };

    const int keyboardHeight = isSet (Flag::keyboardShown) ? keyboardStripHeight : 0;
    // The 48 is the 46 px top bar plus a 2 px margin at the bottom. In a window 800 high with the
    // keyboard shown, the columns get 800 - 106 - 48 = 646 px and end at 692, which is where the
    // keyboard strip begins (800 - 106 - 2).
    const int columnHeight = height - keyboardHeight - 48;

    moduleBrowser.setBounds (2, topBarHeight, browserWidth, columnHeight);
    moduleBrowser.setVisible (isSet (Flag::moduleBrowserShown));
    moduleBrowser.showSavedGroupsView (isSet (Flag::savedGroupsShown));

    // The title is what accessibility clients read out, the tooltip is for the mouse; both change
    // together with the state.
    const auto setText = [] (juce::Button& button, const juce::String& text)
    {
        button.setTitle (text);
        button.setTooltip (text);
    };
    // The buttons here only mirror the flags, so they are set without a notification: a click
    // handler must not run because of a layout.
    browserToggleButton.setToggleState (isSet (Flag::moduleBrowserShown), juce::dontSendNotification);
    setText (browserToggleButton, isSet (Flag::moduleBrowserShown) ? "Hide module browser" : "Show module browser");

    if (radarToggleButton.getToggleState() != isSet (Flag::radarEnabled))
        setRadarVisible (isSet (Flag::radarEnabled));

    const bool sideShown = isSet (Flag::sidePanelShown);
    const bool snapshots = isSet (Flag::snapshotsTabChosen);
    const int sideWidth = sideShown ? sideColumnWidth : 0;
    const int sideX = width - sideWidth - 2;
    // The tabs sit at the foot of the side column and the panels fill the space above them. A
    // column lower than 44 px gives the tabs all its height and the panels none, never a negative
    // height.
    const int tabHeight = std::min (columnHeight, 44);
    const int tabsY = topBarHeight + columnHeight - tabHeight;
    macrosTab.setBounds (sideX, tabsY, sideWidth / 2, tabHeight);
    // The second tab takes the remainder instead of another half, so an odd column width loses no
    // pixel.
    snapshotsTab.setBounds (sideX + sideWidth / 2, tabsY, sideWidth - sideWidth / 2, tabHeight);
    macrosTab.setVisible (sideShown);
    snapshotsTab.setVisible (sideShown);
    macrosTab.setToggleState (!snapshots, juce::dontSendNotification);
    snapshotsTab.setToggleState (snapshots, juce::dontSendNotification);
    // Both panels always get the same bounds, so changing tabs is a matter of visibility alone.
    macroPanel.setBounds (sideX, topBarHeight, sideWidth, columnHeight - tabHeight);
    snapshotPanel.setBounds (sideX, topBarHeight, sideWidth, columnHeight - tabHeight);
    macroPanel.setVisible (sideShown && !snapshots);
    snapshotPanel.setVisible (sideShown && snapshots);
    macroPanelToggleButton.setToggleState (sideShown, juce::dontSendNotification);
    setText (macroPanelToggleButton, sideShown ? "Hide Macros and Snapshots" : "Show Macros and Snapshots");

    // With both side columns shown in a window 1320 wide, the canvas starts at 216 and is 1320 -
    // 216 - 252 = 852 px wide. It ends at 1068, exactly where the side column starts.
    const int leftX = isSet (Flag::moduleBrowserShown) ? browserWidth + 2 : 2;
    canvas.setBounds (leftX, topBarHeight, width - leftX - (sideShown ? sideColumnWidth + 2 : 2), columnHeight);

    layoutToolbox();

    // The insertion badge: at most 380 x 92, centred 20 px below the canvas's top.
    const auto canvasArea = canvas.getBounds();
    // A canvas 852 px wide gives 412 - 32 = 380; one of 300 gives 268, which leaves 16 px on
    // either side. Below 32 the width is 0 because the subtraction would go negative.
    const int badgeWidth = canvasArea.getWidth() < 32 ? 0 : std::min (canvasArea.getWidth(), 412) - 32;
    canvas.insertionBadgeView().setBounds (canvasArea.getX() + (canvasArea.getWidth() - badgeWidth) / 2,
                                           canvasArea.getY() + 20, badgeWidth, 92);

    keyboardToggleButton.setToggleState (isSet (Flag::keyboardShown), juce::dontSendNotification);
    setText (keyboardToggleButton, isSet (Flag::keyboardShown) ? "Hide keyboard" : "Show keyboard");
    performanceBar.setVisible (isSet (Flag::keyboardShown));
    performanceBar.setBounds (2, height - keyboardHeight - 2, width - 4, keyboardHeight);

    // The preset browser's panel may take the window less a margin, within its preferred size.
    presetBrowser.setPanelSizeLimit ({width < 536 ? 520 : std::min (presetBrowser.getPreferredWidth(), width - 16),
                                      height < 277 ? 260 : std::min (height - 16, 500)});
    presetBrowser.setBounds (getLocalBounds());
    // JUCE calls resized() from setBounds() only when the size changes, so a new panel limit
    // within unchanged bounds needs this call of its own.
    presetBrowser.resized();
    presetSaveWindow.setBounds (getLocalBounds());
    if (patchChoiceDialog != nullptr)
        patchChoiceDialog->setBounds (getLocalBounds());
    aboutWindow.setBounds (getLocalBounds());
    settingsPages.layOut();
}

void TessivanePluginWindow::paint (juce::Graphics& g)
{
    const int width = getWidth();
    const int height = getHeight();
    g.fillAll (juce::Colour (0xff15191f));
    g.setColour (juce::Colour (0xff242428));
    g.fillRect (2, 2, width - 4, 44);
    g.setColour (juce::Colours::black);
    g.drawRect (0, 0, width, height, 2);
    if (width > 0)
        g.fillRect (juce::Rectangle<float> (0.0f, 45.0f, (float)width, 1.0f));

    if (!macrosTab.isVisible())
        return;
    // Both tabs stand on one shared backdrop. A tab with empty bounds is left out of it, and if
    // both are empty nothing is visibly filled.
    auto tabs = macrosTab.getBounds();
    if (tabs.isEmpty())
        tabs = snapshotsTab.getBounds();
    else if (!snapshotsTab.getBounds().isEmpty())
        tabs = tabs.getUnion (snapshotsTab.getBounds());
    g.setColour (juce::Colour (0xff1d232b));
    g.fillRect (tabs);
    g.setColour (juce::Colour (0xff15191f));
    // The inset is 8 px at the sides and 3 px above and below, so a strip of 250 x 44 gets a plate
    // of 234 x 38. The std::max calls keep a very small strip from giving a negative size.
    g.fillRoundedRectangle (juce::Rectangle<int> (tabs.getX() + 8, tabs.getY() + 3, std::max (tabs.getWidth() - 16, 0),
                                                  std::max (tabs.getHeight() - 6, 0))
                                .toFloat(),
                            6.0f);
    if (tabs.getHeight() > 0)
    {
        g.setColour (juce::Colour (0xff343f4b));
        g.fillRect (juce::Rectangle<float> ((float)tabs.getX(), (float)tabs.getY(), 1.0f, (float)tabs.getHeight()));
    }
}

// Needs the canvas's final bounds. The toolbar's present bounds and movement bounds go in and the
// new ones are written back, so each run starts from the result of the last one.
void TessivanePluginWindow::layoutToolbox()
{
    using namespace tessivane::editor;
    const int percent = toolboxPercents[std::clamp (processor.getToolboxSize(), 0, 2)];
    const auto layout =
        tessivane::editor::layoutToolbox (canvas.getBounds(), percent, workspaceToolbar.margin,
                                          workspaceToolbar.getBounds(), workspaceToolbar.movementBounds);
    // Without a layout nothing is touched: the tools, the dividers and the canvas's band stay as
    // they were.
    if (!layout)
        return;
    workspaceToolbar.movementBounds = layout->movementBounds;
    workspaceToolbar.setBounds (layout->panelBounds);

    // The order must match that of layout->items, since the two are paired by index alone.
    juce::Component* items[toolboxItemCount] = {&browserToggleButton, &keyboardToggleButton, &macroPanelToggleButton,
                                                &radarToggleButton,   &handToolButton,       &selectionToolButton,
                                                &zoomToolButton,      &signalFlowButton,     &cableLockButton,
                                                &fitButton,           &zoomOutButton,        &zoomReadout,
                                                &zoomInButton};
    for (int item = 0; item < toolboxItemCount; ++item)
        items[item]->setBounds (layout->items[(size_t)item]);
    // The font is half the button's height: 14 for a button of 28, 21 for one of 42. A height of 0
    // keeps the old font.
    if (layout->button > 0)
        zoomReadout.setFont (
            tessivane::ui::makeFont (getLookAndFeel(), juce::Font::plain, (float)layout->button * 14.0f / 28.0f));
    workspaceToolbar.dividerLines = layout->dividers;
    workspaceToolbar.repaint();

    toolboxCornerHeight = layout->rowsHeight + 24;
    // The canvas learns which corner the toolbox covers before its help panel and radar are
    // brought up to date, so both calls run with the new band in place.
    canvas.setToolboxBand (layout->coveredCorner.y, layout->coveredCorner.x);
    canvas.layoutModuleHelpPanel();
    canvas.updateRadar();
}
