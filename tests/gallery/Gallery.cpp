// Renders every framework widget in its states into PNG files, for looking at them. Not shipped.
// Usage: velmor_gallery <output folder> [--windows]
// With --windows only the pages that need a display are drawn (the framework's alert boxes lay
// themselves out on the screen); CTest runs that form under a virtual display.

#include "Sheet.h"
#include "support/TestEnvironment.h"
#include "support/VirtualDisplay.h"
#include "ui/faces/performance/MotionFaces.h"
#include "ui/velmor/GroupColours.h"
#include "ui/velmor/KelvaneButton.h"
#include "ui/velmor/MenuDrawable.h"
#include "ui/velmor/Palette.h"
#include "ui/velmor/PresetBrowserCloseButton.h"
#include "ui/velmor/PresetBrowserIconButton.h"
#include "ui/velmor/PresetBrowserMetadataEditor.h"
#include "ui/velmor/VelmorButton.h"
#include "ui/velmor/VelmorLookAndFeel.h"

#include <functional>
#include <iostream>

namespace
{
using namespace tessivane;
using namespace tessivane::gallery;

// Paints one colour sample with its name to the right. White goes underneath, so a translucent
// colour is seen blended over white and not over the sheet's own background.
void drawSwatch (Sheet& sheet, const juce::String& name, juce::Colour colour, int x, int y)
{
    sheet.g.setColour (juce::Colours::white);
    sheet.g.fillRect (x, y, 28, 14);
    sheet.g.setColour (colour);
    sheet.g.fillRect (x, y, 28, 14);
    sheet.caption (name, x + 34, y);
}

bool palette (const juce::File& folder)
{
    namespace c = ui::colours;
    namespace s = velmor::sidePanelColours;
    // The "side" prefix keeps apart names that both palettes use, such as background, outline and
    // accent.
    const std::pair<const char*, juce::Colour> entries[] = {
        {"background", c::background},
        {"surface", c::surface},
        {"outline", c::outline},
        {"text", c::text},
        {"textSecondary", c::textSecondary},
        {"textMuted", c::textMuted},
        {"accent", c::accent},
        {"frameOutline", c::frameOutline},
        {"valueListActive", c::valueListActive},
        {"highlightOrange", c::highlightOrange},
        {"topBarText", c::topBarText},
        {"activeGreen", c::activeGreen},
        {"lightFieldText", c::lightFieldText},
        {"displayScreen", c::displayScreen},
        {"displayTraceGrey", c::displayTraceGrey},
        {"displayTraceBlue", c::displayTraceBlue},
        {"displayChannel 0", c::displayChannel (0)},
        {"displayChannel 1", c::displayChannel (1)},
        {"displayChannel 2", c::displayChannel (2)},
        {"displayChannel 3", c::displayChannel (3)},
        {"bouncePadFill", c::bouncePadFill},
        {"wavetableBrowserFill", ui::wavetableBrowserFill},
        {"wavetableBrowserWell", ui::wavetableBrowserWell},
        {"side scrim", s::scrim},
        {"side background", s::background},
        {"side rowFill", s::rowFill},
        {"side switchOff", s::switchOff},
        {"side switchThumb", s::switchThumb},
        {"side outline", s::outline},
        {"side text", s::text},
        {"side title", s::title},
        {"side textSecondary", s::textSecondary},
        {"side accent", s::accent},
        {"side highlight", s::highlight},
    };
    Sheet sheet (640, 420);
    int i = 0;
    // Fills columns of 18 from top to bottom: entry 20 gives column 1, row 2, so x 220 and y 50.
    // Two columns hold 36 entries. A 37th would start at x 430, on top of the group colours drawn
    // next, so a longer list needs those moved.
    for (const auto& [name, colour] : entries)
        drawSwatch (sheet, name, colour, 10 + (i / 18) * 210, 10 + (i % 18) * 20), ++i;
    // The swatches run down to y 164 and the card fills form one row below them at y 190. The
    // eighth card ends at x 627, inside the 640 px sheet.
    for (int g = 0; g < 8; ++g)
    {
        drawSwatch (sheet, groupColourAt (g).name, groupColourAt (g).colour, 430, 10 + g * 20);
        sheet.g.setColour (groupCardFill (g));
        sheet.g.fillRoundedRectangle (430.0f + (float)g * 25.0f, 190.0f, 22.0f, 40.0f, 5.0f);
    }
    return sheet.save (folder.getChildFile ("palette.png"));
}

// Shows the look and feel in two ways: real components that borrow it, and direct calls to its
// drawing methods where a component would need a screen or an open menu. Each component is given
// lnf, painted, and then detached with setLookAndFeel (nullptr) before it is destroyed, so none is
// left pointing at an object it does not own.
bool lookAndFeelSheet (const juce::File& folder, velmor::VelmorLookAndFeel& lnf)
{
    Sheet sheet (720, 520);
    sheet.caption ("Text buttons: normal, highlighted, down, disabled, on", 10, 6);
    // The number selects what is changed on an otherwise normal button: 1 and 2 go through
    // setState, 3 disables it and 4 switches its toggle on.
    const std::pair<const char*, int> states[] = {
        {"Normal", 0}, {"Highlighted", 1}, {"Down", 2}, {"Disabled", 3}, {"On", 4}};
    int x = 10;
    for (const auto& [text, state] : states)
    {
        juce::TextButton button (text);
        button.setLookAndFeel (&lnf);
        button.setSize (120, 30);
        button.setVisible (true);
        button.setEnabled (state != 3);
        button.setToggleState (state == 4, juce::dontSendNotification);
        // Set last, because a juce::Button works out its state afresh when its visibility or
        // enablement changes, which would undo a forced "over" or "down".
        button.setState (state == 1   ? juce::Button::buttonOver
                         : state == 2 ? juce::Button::buttonDown
                                      : juce::Button::buttonNormal);
        sheet.place (button, x, 24);
        button.setLookAndFeel (nullptr);
        x += 135;
    }

    sheet.caption ("Toggle buttons on a light card", 10, 66);
    sheet.g.setColour (juce::Colour{0xffd2d2d2});
    sheet.g.fillRoundedRectangle (10.0f, 82.0f, 600.0f, 40.0f, 6.0f);
    x = 20;
    // Only the first entry names std::tuple. The element type of the list is deduced from it and
    // the other braces are converted to that type, so the first entry must keep the full form. The
    // disabled toggle is ticked, which shows the tick in its disabled look as well.
    for (const auto& [text, ticked, enabled] :
         {std::tuple{"Ticked", true, true}, {"Unticked", false, true}, {"Disabled", true, false}})
    {
        juce::ToggleButton toggle (text);
        toggle.setLookAndFeel (&lnf);
        toggle.setSize (150, 30);
        toggle.setVisible (true);
        toggle.setEnabled (enabled);
        toggle.setToggleState (ticked, juce::dontSendNotification);
        sheet.place (toggle, x, 87);
        toggle.setLookAndFeel (nullptr);
        x += 190;
    }

    sheet.caption ("Popup menu", 10, 134);
    const int menuW = 260, itemH = 26;
    // The background starts 4 px above the first row. Header, seven items and the separator take
    // 26 + 7 * 26 + 9 = 217 of its 268 px, so a few more rows can be added before it must grow.
    sheet.paint (10, 150, [&] (juce::Graphics& g) { lnf.drawPopupMenuBackground (g, menuW, 10 * itemH + 8); });
    // Owned here for the whole function, because the item table below keeps only a raw pointer to
    // the drawable.
    const auto copyIcon = ui::createMenuDrawable (5);
    const juce::Colour red = juce::Colours::darkred;
    // One menu row, with its fields in the order in which drawPopupMenuItem takes them. The icon
    // and the colour are borrowed and must outlive the table. A null icon draws none, and a null
    // colour leaves the text in the look and feel's own colour.
    struct Item
    {
        const char* text;
        bool separator, active, highlighted, ticked, sub;
        const char* shortcut;
        const juce::Drawable* icon;
        const juce::Colour* colour;
    };
    // Each row after the plain one changes a single trait, so a difference in the picture can be
    // traced to one flag or pointer.
    const Item items[] = {
        {"Plain item", false, true, false, false, false, "", nullptr, nullptr},
        {"Highlighted item", false, true, true, false, false, "", nullptr, nullptr},
        {"Ticked item", false, true, false, true, false, "", nullptr, nullptr},
        {"Copy", false, true, false, false, false, "Ctrl+C", copyIcon.get(), nullptr},
        {"", true, true, false, false, false, "", nullptr, nullptr},
        {"Sub-menu", false, true, false, false, true, "", nullptr, nullptr},
        {"Disabled item", false, false, false, false, false, "", nullptr, nullptr},
        {"Coloured text", false, true, false, false, false, "", nullptr, &red},
    };
    int y = 154;
    sheet.paint (10, y,
                 [&] (juce::Graphics& g) {
                     lnf.drawPopupMenuSectionHeader (g, {0, 0, menuW, itemH}, "Section");
                 });
    y += itemH;
    for (const auto& item : items)
    {
        // A separator takes 9 px in place of 26, and y advances by the height really used. The
        // separator after "Copy" starts at y 284, so "Sub-menu" follows at 293.
        const int h = item.separator ? 9 : itemH;
        // Rows start 2 px inside the background and are 4 px narrower, which leaves an equal
        // margin on both sides.
        sheet.paint (12, y,
                     [&] (juce::Graphics& g)
                     {
                         lnf.drawPopupMenuItem (g, {0, 0, menuW - 4, h}, item.separator, item.active, item.highlighted,
                                                item.ticked, item.sub, item.text, item.shortcut, item.icon,
                                                item.colour);
                     });
        y += h;
    }

    sheet.caption ("Tooltip", 300, 134);
    const juce::String tip ("A tooltip that is long enough to wrap into two balanced lines of text for the gallery");
    // Only the size of the result is used, since the tip is painted at a fixed place on the sheet.
    // The 2000 x 2000 area is there to be too large to squeeze the tip.
    const auto tipBounds = lnf.getTooltipBounds (tip, {0, 0}, {0, 0, 2000, 2000});
    sheet.paint (300, 150,
                 [&] (juce::Graphics& g) { lnf.drawTooltip (g, tip, tipBounds.getWidth(), tipBounds.getHeight()); });

    sheet.caption ("Corner resizer: idle, under the mouse", 300, 230);
    // The last two arguments are "mouse over" and "mouse dragging". The second resizer differs
    // from the first only in the former.
    sheet.paint (300, 250, [&] (juce::Graphics& g) { lnf.drawCornerResizer (g, 24, 24, false, false); });
    sheet.paint (340, 250, [&] (juce::Graphics& g) { lnf.drawCornerResizer (g, 24, 24, true, false); });

    sheet.caption ("Labels: Latin, kana, Hangul, Han (CJK faces)", 300, 290);
    sheet.g.setColour (juce::Colour{0xffd2d2d2});
    sheet.g.fillRoundedRectangle (300.0f, 306.0f, 400.0f, 130.0f, 6.0f);
    // The non-Latin texts are written as UTF-8 byte escapes, so they do not depend on the encoding
    // in which a compiler reads the source.
    const char* texts[] = {
        "Open Sans label", "\xe3\x81\x8b\xe3\x81\xaa\xe3\x81\xae\xe3\x83\xa9\xe3\x83\x99\xe3\x83\xab",
        "\xed\x95\x9c\xea\xb8\x80 \xeb\x9d\xbc\xeb\xb2\xa8", "\xe6\xbc\xa2\xe5\xad\x97\xe6\xa0\x87\xe7\xad\xbe"};
    y = 310;
    for (const auto* text : texts)
    {
        // fromUTF8 is required: the plain juce::String constructor for char pointers expects ASCII
        // and would not join these bytes into characters.
        juce::Label label ("label", juce::String::fromUTF8 (text));
        label.setLookAndFeel (&lnf);
        label.setFont (juce::Font (18.0f));
        label.setSize (380, 30);
        sheet.place (label, 310, y);
        label.setLookAndFeel (nullptr);
        y += 30;
    }

    sheet.caption ("Combo box (text only)", 10, 450);
    juce::ComboBox box ("combo");
    box.setLookAndFeel (&lnf);
    box.addItem ("Selected choice", 1);
    // Selected without notification, as only the text shown in the closed box matters here. The id
    // matches the one given to addItem; 0 would mean no selection.
    box.setSelectedId (1, juce::dontSendNotification);
    box.setSize (200, 24);
    box.resized();
    sheet.place (box, 10, 468);
    box.setLookAndFeel (nullptr);
    return sheet.save (folder.getChildFile ("look-and-feel.png"));
}

// Makes a stand-alone test image, so the button pages need no artwork. The image is cleared to
// transparent and the rounded body is inset by 2 px, which leaves see-through edges. The word and
// its colour tell which of the two images a button has chosen.
juce::Image makeTopBarImage (juce::Colour colour, bool down)
{
    juce::Image image (juce::Image::ARGB, 62, 50, true);
    juce::Graphics g (image);
    g.setColour (colour);
    g.fillRoundedRectangle (2.0f, 2.0f, 58.0f, 46.0f, 10.0f);
    g.setColour (down ? juce::Colours::black : juce::Colours::white);
    g.drawText (down ? "DOWN" : "UP", image.getBounds(), juce::Justification::centred);
    return image;
}

bool imageButtons (const juce::File& folder)
{
    Sheet sheet (320, 110);
    sheet.caption ("Image button (divisor 2): normal, pressed, wheel up, toggled on", 10, 6);
    int x = 10;
    for (int state = 0; state < 4; ++state)
    {
        velmor::VelmorButton button;
        button.setImages (makeTopBarImage (juce::Colours::steelblue, false),
                          makeTopBarImage (juce::Colours::gold, true));
        button.setImageScaleDivisor (2);
        // Asked only after the images and the divisor are in place, so that the size returned can
        // take both into account.
        button.setBounds (button.scaledBounds (0, 0));
        button.setToggleState (state != 0, juce::dontSendNotification);
        sheet.place (button, x, 30);
        x += 50;
    }
    // The comparison button is given the same images, but neither a divisor nor bounds here. Its
    // size is whatever VelmorButton settles on by itself when it receives them.
    velmor::VelmorButton large;
    large.setImages (makeTopBarImage (juce::Colours::steelblue, false), makeTopBarImage (juce::Colours::gold, true));
    sheet.caption ("divisor 1", 220, 26);
    sheet.place (large, 220, 44);
    return sheet.save (folder.getChildFile ("image-button.png"));
}

// Draws on a light sheet, so each caption asks for black explicitly. The close buttons use their
// own painting, while the text fields borrow lnf and are detached again after being drawn.
bool closeButtonsAndFields (const juce::File& folder, velmor::VelmorLookAndFeel& lnf)
{
    Sheet sheet (460, 150, juce::Colour{0xffeeeeee});
    sheet.caption ("Close button: idle, hovered, held, 12 px wide", 10, 6, juce::Colours::black);
    int x = 10;
    for (int state = 0; state < 4; ++state)
    {
        velmor::PresetBrowserCloseButton close;
        close.setVisible (true);
        // The last variant is in the normal state and only narrower, 12 px against 28 at the same
        // height, to show how the cross copes with little width.
        close.setSize (state == 3 ? 12 : 28, 28);
        close.setState (state == 1   ? juce::Button::buttonOver
                        : state == 2 ? juce::Button::buttonDown
                                     : juce::Button::buttonNormal);
        sheet.place (close, x, 26);
        x += 40;
    }
    sheet.caption ("Text field: placeholder, text, custom colours", 10, 66, juce::Colours::black);
    x = 10;
    for (int kind = 0; kind < 3; ++kind)
    {
        velmor::PresetBrowserMetadataEditor field;
        field.setLookAndFeel (&lnf);
        field.setSize (140, 26);
        field.placeholderText = "Search presets";
        field.placeholderColour = juce::Colour{0xff202020}.withAlpha ((juce::uint8)0x8c);
        // The font is set before any text, because a juce::TextEditor applies setFont to text
        // entered afterwards and not to what it already holds.
        field.setFont (juce::Font (velmor::VelmorLookAndFeel::regularTypeface()).withHeight (14.0f));
        // The variants build on each other: kind 0 stays empty so that the placeholder shows, kind
        // 1 has text, and kind 2 has the same text and its own colours.
        if (kind >= 1)
            field.setText ("Warm Pad");
        if (kind == 2)
        {
            field.backgroundColour = ui::colours::surface;
            field.outlineColour = ui::colours::outline;
            // Must follow setText: it recolours the characters already present, and in an empty
            // field there would be none to recolour.
            field.applyColourToAllText (ui::colours::text);
        }
        sheet.place (field, x, 86);
        field.setLookAndFeel (nullptr);
        x += 150;
    }
    return sheet.save (folder.getChildFile ("close-button-and-field.png"));
}

// A grid with one icon per row and one state per column. The last row starts at y 262 and its 26
// px buttons end at 288, inside the 300 px sheet, so a tenth icon needs a taller one.
bool iconButtons (const juce::File& folder)
{
    Sheet sheet (420, 300, juce::Colour{0xffeeeeee});
    const char* columns[] = {"idle", "hover", "down", "disabled", "16 px", "toggle on"};
    for (int c = 0; c < 6; ++c)
        sheet.caption (columns[c], 90 + c * 50, 4, juce::Colours::black);
    // A JUCE component counts as disabled when its parent is. The "disabled" column takes its
    // state from this parent while the button's own flag stays enabled, which exercises the
    // inherited case.
    juce::Component disabledParent;
    disabledParent.setEnabled (false);
    for (int icon = 0; icon <= 8; ++icon)
    {
        const int y = 22 + icon * 30;
        sheet.caption ("icon " + juce::String (icon), 10, y + 6, juce::Colours::black);
        for (int c = 0; c < 6; ++c)
        {
            velmor::PresetBrowserIconButton button ("icon", icon);
            if (c == 3)
                disabledParent.addAndMakeVisible (button);
            button.setVisible (true);
            button.setSize (c == 4 ? 16 : 26, c == 4 ? 16 : 26);
            button.setToggleState (c == 5, juce::dontSendNotification);
            // Comes after the button has been parented, shown and toggled, so that the forced
            // state is the one painted.
            button.setState (c == 1   ? juce::Button::buttonOver
                             : c == 2 ? juce::Button::buttonDown
                                      : juce::Button::buttonNormal);
            sheet.place (button, 90 + c * 50, y);
            // Run for every column, though only the disabled one added its button. For a component
            // that is not a child the call does nothing. It leaves the parent empty before the
            // button goes out of scope.
            disabledParent.removeChildComponent (&button);
        }
    }
    return sheet.save (folder.getChildFile ("icon-buttons.png"));
}

// Rows are button kinds and columns are states. The last column ends at x 525 and the last row at
// y 158, within the 560 x 170 sheet.
bool textButtons (const juce::File& folder, velmor::VelmorLookAndFeel& lnf)
{
    Sheet sheet (560, 170, velmor::sidePanelColours::background);
    const char* columns[] = {"normal", "highlighted", "down", "down+hl", "disabled"};
    for (int c = 0; c < 5; ++c)
        sheet.caption (columns[c], 10 + c * 105, 4);
    // The number picks an extra: 0 is plain text, 1 adds the drop-down arrow and 2 adds an icon.
    const std::pair<const char*, int> rows[] = {{"Reset", 0}, {"+", 0}, {"-", 0}, {"Mode", 1}, {"Load", 2}};
    int y = 22;
    for (const auto& [text, extra] : rows)
    {
        for (int c = 0; c < 5; ++c)
        {
            ui::KelvaneButton button (text);
            button.setLookAndFeel (&lnf);
            button.setVisible (true);
            button.setEnabled (c != 4);
            button.setSize (95, 24);
            button.showsDropDownArrow = extra == 1;
            if (extra == 2)
                button.icon = ui::createMenuDrawable (42);
            // Painted directly, so "down" shows without the highlight a held button also has.
            const bool highlighted = c == 1 || c == 3, down = c == 2 || c == 3;
            // paintButton takes both flags as arguments, so a combination such as "down" alone can
            // be drawn whatever state the button itself holds. Enablement is no argument, which is
            // why the last column is set on the button before this call.
            sheet.paint (10 + c * 105, y, [&] (juce::Graphics& g) { button.paintButton (g, highlighted, down); });
            button.setLookAndFeel (nullptr);
        }
        y += 28;
    }
    return sheet.save (folder.getChildFile ("text-buttons.png"));
}

// Draws each icon at double size with its id below. The result of createMenuDrawable is used
// without a null check, so each id that gets past the skip must yield a drawable.
bool menuIcons (const juce::File& folder)
{
    Sheet sheet (540, 250, juce::Colour{0xffd2d2d2});
    int i = 0;
    for (unsigned id = 0; id <= 42; ++id)
    {
        // Ids 22 to 27 are passed over. The continue also skips ++i, so the grid shows no hole: id
        // 28 takes cell 22, at x 114 and y 126, directly after id 21. In all 37 icons are drawn,
        // in four rows of up to ten.
        if (id > 21 && id < 28)
            continue;
        const int x = 10 + (i % 10) * 52, y = 10 + (i / 10) * 58;
        sheet.caption (juce::String (id), x, y + 38, juce::Colours::black);
        const auto icon = ui::createMenuDrawable (id);
        sheet.paint (x, y,
                     [&icon] (juce::Graphics& g)
                     {
                         // Sets the drawing colour before the icon is painted, for any part that
                         // takes the current colour of the graphics context.
                         g.setColour (juce::Colour{0xff202020});
                         icon->draw (g, 1.0f, juce::AffineTransform::scale (2.0f));
                     });
        ++i;
    }
    return sheet.save (folder.getChildFile ("menu-icons.png"));
}

// Every kind of message and question box the editor shows, made as the framework makes the boxes the
// dialogs open over a window of the product (by the window's look and feel).
bool messageBoxes (const juce::File& folder, velmor::VelmorLookAndFeel& lnf)
{
    // One sample box. The question flag decides the buttons: two with "OK" and "Cancel", or a
    // single "OK" with the second label left empty.
    struct Box
    {
        juce::MessageBoxIconType icon;
        const char* title;
        const char* text;
        bool question;
    };
    const Box boxes[] = {
        {juce::MessageBoxIconType::WarningIcon, "Tessivane", "This patch could not be read.", false},
        {juce::MessageBoxIconType::WarningIcon, "Preset loaded",
         "A module is outside its group panel.\nA sample is unavailable. Use Load in the affected module to find it.",
         false},
        {juce::MessageBoxIconType::QuestionIcon, "Delete Snapshot", "Delete \"Verse\"?", true},
        {juce::MessageBoxIconType::InfoIcon, "Saved Groups", "The group was saved.", false},
    };
    Sheet sheet (1000, 480);
    int x = 10, y = 10, rowHeight = 0;
    for (const auto& entry : boxes)
    {
        // createAlertWindow returns a raw pointer that the caller owns, hence the unique_ptr. The
        // box is painted and then destroyed at the end of the pass, without being run as a modal
        // dialog.
        const std::unique_ptr<juce::AlertWindow> made (
            lnf.createAlertWindow (entry.title, entry.text, "OK", entry.question ? "Cancel" : "", {}, entry.icon,
                                   entry.question ? 2 : 1, nullptr));
        auto& box = *made;
        // Boxes get their size from their text, so they are placed like words on a line. With
        // boxes 400 wide the first two start at x 10 and 430. The third would end at 1250, past
        // 990, so it goes back to x 10, below the tallest box of the row plus 30 px for its
        // caption.
        if (x + box.getWidth() > 990)
        {
            x = 10;
            y += rowHeight + 30;
            rowHeight = 0;
        }
        sheet.placeWithCaption (box, entry.title, x, y);
        x += box.getWidth() + 20;
        // Only the tallest box of the current row matters. The value returns to 0 at each wrap, so
        // a tall box does not push later rows down as well.
        rowHeight = std::max (rowHeight, box.getHeight());
    }
    return sheet.save (folder.getChildFile ("message-boxes.png"));
}
} // namespace

// Exit codes: 2 when the folder argument is absent, 1 when the display, the folder or a page
// fails, and 0 when everything asked for was written. A script can therefore tell a wrong call
// from a failed drawing.
int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: velmor_gallery <output folder> [--windows]\n";
        return 2;
    }
    // A relative argument is resolved against the working directory. An absolute one is taken as
    // it is, since getChildFile returns absolute paths unchanged.
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    // Recognised only as the second argument. Anything else in that place is ignored and the full
    // gallery is drawn.
    const bool windowPages = argc > 2 && juce::String (argv[2]) == "--windows";
    // The pages' processors and scratch files use a private home, never the real user's or another
    // program's.
    tessivane::test::testHome();
    // The display is prepared before JUCE is initialised below, so that JUCE finds it when it
    // starts. The && skips this step for the ordinary pages, which therefore run without a
    // display.
    if (windowPages && !tessivane::test::prepareDisplayForWindows())
    {
        std::cerr << "velmor_gallery --windows needs a display\n";
        return 1;
    }
    // Has to outlive every component and the look and feel. Being declared before them in main, it
    // is destroyed after them.
    const juce::ScopedJuceInitialiser_GUI juce;
    // A folder that already exists counts as success, so the gallery can be written over an
    // earlier one.
    if (!folder.createDirectory())
        return 1;

    velmor::VelmorLookAndFeel lookAndFeel;
    if (windowPages)
    {
        const bool drawn = messageBoxes (folder, lookAndFeel);
        std::cout << (drawn ? "Window pages written to " : "Could not write the window pages to ")
                  << folder.getFullPathName() << "\n";
        return drawn ? 0 : 1;
    }
    // The chain stops at the first page that fails: later pages are then not drawn, while those
    // already saved stay in the folder. To see which page failed, look for the first file that is
    // absent, in the order listed here.
    const bool written =
        palette (folder) && lookAndFeelSheet (folder, lookAndFeel) && imageButtons (folder) &&
        closeButtonsAndFields (folder, lookAndFeel) && iconButtons (folder) && textButtons (folder, lookAndFeel) &&
        menuIcons (folder) && panelSheets (folder, lookAndFeel) && canvasSheets (folder, lookAndFeel) &&
        controlSheets (folder, lookAndFeel) && canvasComponentSheets (folder, lookAndFeel) &&
        canvasTimerSheets (folder, lookAndFeel) && cableSheets (folder, lookAndFeel) &&
        pointerSheets (folder, lookAndFeel) && gestureSheets (folder, lookAndFeel) &&
        hostingSheets (folder, lookAndFeel) && wavetableSheets (folder, lookAndFeel) &&
        displaySheets (folder, lookAndFeel) && instrumentSheets (folder, lookAndFeel) && standaloneSheets (folder) &&
        editorSheets (folder) && macroSheets (folder) && presetSheets (folder) && presetSaveSheets (folder) &&
        topBarSheets (folder) && moduleBrowserSheets (folder, lookAndFeel) && helpSheets (folder, lookAndFeel) &&
        liveSheets (folder) && commandSheets (folder, lookAndFeel) && settingsSheets (folder);
    std::cout << (written ? "Gallery written to " : "Could not write the gallery to ") << folder.getFullPathName()
              << "\n";
    return written ? 0 : 1;
}
