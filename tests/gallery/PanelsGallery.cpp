// Pictures of the framework's panels and chrome: workspace panel and toolbar buttons, dialog cards,
// top-bar widgets, the settings side panel, the About window and the news window.

#include "Sheet.h"

#include "ui/velmor/AboutWindow.h"
#include "ui/velmor/DraggableDialog.h"
#include "ui/velmor/NotificationWindow.h"
#include "ui/velmor/SettingsSidePanel.h"
#include "ui/velmor/TopBarBoxes.h"
#include "ui/velmor/TopBarButtons.h"
#include "ui/velmor/WorkspaceIconButton.h"
#include "ui/velmor/WorkspacePanel.h"
#include "ui/velmor/WorkspaceZoomReadout.h"

namespace tessivane::gallery
{
namespace
{
// Builds the framework's panels, buttons and windows in fixed states and saves four sheets of
// them. Each function creates its components locally, sets size and state, draws them and then
// saves; the entry point runs the four in order and stops at the first failure. Buttons are drawn
// by calling their paint method with hover and down flags, so no mouse is involved, while toggled
// and disabled states are set on the component. Look and feels are set on a component or its
// parent and cleared before that component goes away. The dialog card here adds no content of its
// own, so its picture shows just the frame.
struct Card : ui::DraggableDialog
{
    Card (bool dark)
        : ui::DraggableDialog ("card", dark ? "Value list" : "Rename snapshot", dark ? 286 : 348, 128,
                               {.scalesWithHeight = !dark, .dark = dark})
    {
    }
    void layoutContent (juce::Rectangle<int>) override {}
};

bool workspace (const juce::File& folder, velmor::VelmorLookAndFeel& lnf)
{
    Sheet sheet (760, 560);
    const char* columns[] = {"normal", "hover", "down", "on", "disabled"};
    for (int c = 0; c < 5; ++c)
        sheet.caption (columns[c], 70 + c * 40, 4);
    int y = 22;
    // Id 9 is left out, which makes twelve rows; at 34 a row, the last starts at y 396.
    for (const int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12})
    {
        sheet.caption (juce::String (id), 10, y + 8);
        for (int c = 0; c < 5; ++c)
        {
            // A new parent and button for each cell, so no state carries over from one column to
            // the next.
            juce::Component parent;
            ui::WorkspaceIconButton button ("icon", id, id <= 2 || id >= 10);
            parent.addAndMakeVisible (button);
            // Disables the button through its parent: a JUCE component counts as enabled only if
            // its parents are too. This draws the button as it looks inside a disabled container.
            parent.setEnabled (c != 4);
            button.setSize (28, 28);
            button.setToggleState (c == 3, juce::dontSendNotification);
            // Hover and down exist only as arguments here, while "on" comes from the toggle state
            // and "disabled" from the parent, so each column changes one thing.
            sheet.paint (70 + c * 40, y, [&] (juce::Graphics& g) { button.paintButton (g, c == 1, c == 2); });
        }
        y += 34;
    }

    ui::WorkspacePanel toolbox;
    toolbox.setSize (260, 64);
    // Two vertical lines from y 20 to 44, which leaves 20 above and below in the 64 high panel.
    toolbox.dividerLines = {{100.0f, 20.0f, 100.0f, 44.0f}, {180.0f, 20.0f, 180.0f, 44.0f}};
    sheet.caption ("workspace panel", 300, 4);
    sheet.place (toolbox, 290, 16);

    juce::Component backdrop;
    // Set on the backdrop alone: child components without a look and feel of their own take their
    // parent's, so both cards pick it up.
    backdrop.setLookAndFeel (&lnf);
    backdrop.setSize (420, 200);
    juce::Component anchor;
    backdrop.addAndMakeVisible (anchor);
    // The anchor's right edge is at 410, 10 short of the backdrop's, so the cards are placed for a
    // button near the right-hand side.
    anchor.setBounds (380, 20, 30, 30);
    Card light (false), dark (true);
    light.showAsPanel (backdrop, anchor, [] {});
    sheet.caption ("dialog card, light, panel mode", 300, 90);
    sheet.place (backdrop, 300, 104);
    // Both cards share one backdrop, so the light one is hidden before the dark one is shown;
    // otherwise the second picture would contain both.
    light.setVisible (false);
    dark.enableCloseButton ("Close");
    dark.showAsPanel (backdrop, anchor, [] {});
    sheet.caption ("dialog card, dark, close button", 300, 310);
    sheet.place (backdrop, 300, 324);
    backdrop.setLookAndFeel (nullptr);
    return sheet.save (folder.getChildFile ("workspace-panels.png"));
}

bool topBar (const juce::File& folder, velmor::VelmorLookAndFeel& lnf)
{
    Sheet sheet (600, 260, juce::Colour (0xff191a1b));
    velmor::VelmorTopBox box;
    box.fillColour = juce::Colour (0xff232323);
    box.outlineColour = juce::Colour (0xff0a0a0b);
    box.bottomLineColour = juce::Colour (0xb2333535);
    box.setSize (200, 32);
    sheet.caption ("top box, badges 0 / 3 / 12", 10, 4);
    sheet.place (box, 10, 20);
    // Each badge lives for one pass of the loop, so it has to be drawn and give up its look and
    // feel within that pass.
    for (int i = 0; i < 3; ++i)
    {
        velmor::VelmorTopNotificationAmount badge;
        badge.setLookAndFeel (&lnf);
        badge.count = i == 0 ? 0 : i == 1 ? 3 : 12;
        badge.setSize (11, 16);
        sheet.place (badge, 230 + i * 30, 26);
        badge.setLookAndFeel (nullptr);
    }

    const char* states[] = {"play", "hover", "running", "disabled running"};
    for (int c = 0; c < 4; ++c)
    {
        ui::TopBarTransportButton transport ("Play");
        transport.setLookAndFeel (&lnf);
        transport.setSize (90, 28);
        // The last two columns are both toggled on and differ only in being enabled. Unlike the
        // workspace icons, this button is disabled directly.
        transport.setToggleState (c >= 2, juce::dontSendNotification);
        transport.setEnabled (c != 3);
        sheet.caption (states[c], 10 + c * 110, 66);
        sheet.paint (10 + c * 110, 82, [&] (juce::Graphics& g) { transport.paintButton (g, c == 1, false); });
        transport.setLookAndFeel (nullptr);
    }

    ui::TopBarMenuButton voices ("8 voices");
    voices.setLookAndFeel (&lnf);
    voices.setSize (110, 28);
    sheet.caption ("menu button, normal and hover", 10, 120);
    // One instance serves both pictures, since the hover look depends only on the flag passed in.
    sheet.paint (10, 136, [&] (juce::Graphics& g) { voices.paintButton (g, false, false); });
    sheet.paint (130, 136, [&] (juce::Graphics& g) { voices.paintButton (g, true, false); });
    voices.setLookAndFeel (nullptr);

    ui::WorkspaceZoomReadout readout;
    readout.setLookAndFeel (&lnf);
    readout.setColour (juce::Label::textColourId, juce::Colour (0xffa2aab3));
    readout.setText ("125%", juce::dontSendNotification);
    readout.setSize (50, 24);
    sheet.caption ("zoom readout", 260, 120);
    sheet.place (readout, 260, 138);
    readout.setLookAndFeel (nullptr);

    sheet.caption ("sidebar tabs: idle, hover, selected", 10, 176);
    for (int c = 0; c < 3; ++c)
    {
        ui::SidebarTab macros ("Macros", ui::SidebarTab::left), snapshots ("Snapshots", ui::SidebarTab::right);
        for (auto* tab : {&macros, &snapshots})
        {
            tab->setLookAndFeel (&lnf);
            tab->setSize (110, 50);
            tab->setToggleState (c == 2, juce::dontSendNotification);
        }
        // The tabs are 110 wide but start 90 apart, so they overlap by 20 and the right one,
        // painted second, lies on top. A pair spans 200, the step to the next. Only the left tab
        // gets the hover flag.
        sheet.paint (10 + c * 200, 192, [&] (juce::Graphics& g) { macros.paintButton (g, c == 1, false); });
        sheet.paint (100 + c * 200, 192, [&] (juce::Graphics& g) { snapshots.paintButton (g, false, false); });
        for (auto* tab : {&macros, &snapshots})
            tab->setLookAndFeel (nullptr);
    }
    return sheet.save (folder.getChildFile ("top-bar.png"));
}

// Builds a new menu on every call, which lets the panel take the function itself as its source.
// The last two arguments of an item are enabled and ticked: Medium and Show Patch Labels start
// ticked, Wiring Suggestions does not.
juce::PopupMenu settingsMenu()
{
    juce::PopupMenu quality, root;
    quality.addItem (1, "Low");
    quality.addItem (2, "Medium", true, true);
    quality.addItem (3, "High");
    root.addSubMenu ("CPU/GPU Quality", quality);
    root.addItem (10, "Show Patch Labels", true, true);
    root.addItem (11, "Wiring Suggestions", true, false);
    root.addSeparator();
    root.addSectionHeader ("Window");
    root.addItem (12, "Full Screen (F11)");
    root.addItem (13, "About");
    return root;
}

bool settingsPanel (const juce::File& folder, velmor::VelmorLookAndFeel& lnf)
{
    Sheet sheet (700, 420);
    juce::Component editor;
    editor.setLookAndFeel (&lnf);
    editor.setSize (700, 420);
    velmor::SettingsSidePanel panel (
        settingsMenu,
        [] (const juce::StringArray&, const juce::PopupMenu::Item& item)
        {
            // Sorts items by their visible text: "Show Patch Labels" and "Wiring Suggestions" keep
            // the panel open, while "About" or a quality level closes it. Rewording a switch in
            // the menu above can therefore change its behaviour here.
            return item.text.startsWith ("Show") || item.text.startsWith ("Wiring")
                       ? velmor::SettingsSidePanel::keepOpenSwitch
                       : velmor::SettingsSidePanel::closePanel;
        },
        nullptr, [] {});
    panel.attachTo (editor);
    sheet.place (editor, 0, 0);
    editor.setLookAndFeel (nullptr);
    return sheet.save (folder.getChildFile ("settings-panel.png"));
}

bool aboutAndNews (const juce::File& folder, velmor::VelmorLookAndFeel& lnf)
{
    Sheet sheet (1170, 480);
    juce::Component editor;
    editor.setLookAndFeel (&lnf);
    editor.setSize (480, 480);
    AboutWindow about ("Tessivane");
    editor.addChildComponent (about);
    for (const auto* section : {"DSP & Code", "Idea", "Design", "QA"})
    {
        const juce::String name = "A. Contributor";
        about.addCreditSection (section, &name, 1);
    }
    juce::Path mark;
    // An outer radius of 750 around (750, 750) keeps the star inside a square from 0 to 1500.
    mark.addStar ({750.0f, 750.0f}, 6, 300.0f, 750.0f);
    auto logo = std::make_unique<juce::DrawablePath>();
    logo->setPath (mark);
    logo->setFill (juce::Colours::black);
    about.logo = std::move (logo);
    about.setBounds (editor.getLocalBounds());
    about.resized();
    // The window was added hidden, so it is shown by hand, and full opacity is set directly so
    // that the picture does not depend on a fade. The bubble gets the same treatment.
    about.setVisible (true);
    about.setAlpha (1.0f);
    about.bubble.text = "You are uncommonly curious!";
    about.bubble.setVisible (true);
    about.bubble.setAlpha (1.0f);
    sheet.place (editor, 0, 0);
    editor.setLookAndFeel (nullptr);

    for (int panel = 0; panel < 2; ++panel)
    {
        juce::Component host;
        host.setLookAndFeel (&lnf);
        host.setSize (320, 240);
        velmor::NotificationWindow news;
        host.addChildComponent (news);
        news.anchor = {315, 0};
        news.setBounds (host.getLocalBounds());
        juce::Array<velmor::NotificationItem> items;
        // The first window gets an empty list, the second three items with the same text that
        // differ only in their id.
        if (panel == 1)
            for (const auto* id : {"update-fresh", "nonews", "blog"})
                items.add ({"New Version Available: v.1.0", "Log in to your account to download the new version.",
                            "https://www.orvanta.com/", id});
        news.showItems (items);
        // Set after the items are shown, so the window is drawn fully opaque whatever alpha it had
        // until then.
        news.setAlpha (1.0f);
        sheet.place (host, 500 + panel * 330, 0);
        host.setLookAndFeel (nullptr);
    }
    return sheet.save (folder.getChildFile ("about-and-news.png"));
}
} // namespace

bool panelSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    // Runs left to right and stops at the first sheet that cannot be saved.
    return workspace (folder, lookAndFeel) && topBar (folder, lookAndFeel) && settingsPanel (folder, lookAndFeel) &&
           aboutAndNews (folder, lookAndFeel);
}
} // namespace tessivane::gallery
