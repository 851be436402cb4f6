// Pictures of the canvas's menus and editors: the group menu with its palette, the parameter menu and
// its macro list, the count menu, a value list and the pad-note list, drawn item by item with the
// product's look and feel as the framework would show them; the group title field and the label
// prompt over a canvas.

#include "CanvasScene.h"
#include "Sheet.h"

#include "canvasgeometry/ControlLayout.h"
#include "catalogue/Kinds.h"
#include "catalogue/SyncParameters.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "support/NullCanvasHosts.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/ColourPalette.h"
#include "ui/velmor/TextEntryDialog.h"

namespace tessivane::gallery
{
// Works in two passes because the background has to be painted at the menu's full height before
// any row goes on top: the first pass measures the rows, the second draws them. The highlighted
// argument is a position among all the items, separators and headers included, so a number outside
// that range lights no row. The return value is the full height, which callers use to stack menus.
int drawCommandMenu (juce::Graphics& g, juce::LookAndFeel& lookAndFeel, const juce::PopupMenu& menu, int width,
                     int highlighted)
{
    struct Row
    {
        // Points into the menu's own items, so the menu must stay alive and unchanged until the
        // drawing is done.
        const juce::PopupMenu::Item* item;
        int height;
    };
    std::vector<Row> rows;
    // Starts at 4 for a border of 2 above and 2 below the rows, matching the first y of 2 and the
    // row width of width - 4. Three rows of 24 give 76.
    int height = 4;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        int w = 0, h = 0;
        if (item.customComponent != nullptr)
            item.customComponent->getIdealSize (w, h);
        else
            lookAndFeel.getIdealPopupMenuItemSize (item.text, item.isSeparator, 24, w, h);
        rows.push_back ({&item, h});
        height += h;
    }
    lookAndFeel.drawPopupMenuBackground (g, width, height);
    int y = 2;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& [item, h] = rows[i];
        // Each item of a shown menu is drawn in its own coordinates.
        const juce::Graphics::ScopedSaveState state (g);
        g.setOrigin ({2, y});
        const juce::Rectangle<int> area (0, 0, width - 4, h);
        if (item->customComponent != nullptr)
        {
            // The component is not laid out by a popup window here, so it needs its size before it
            // can paint. This resizes the menu's own component even though the menu is passed as
            // const.
            item->customComponent->setBounds (area);
            item->customComponent->paintEntireComponent (g, false);
        }
        else if (item->isSectionHeader)
            lookAndFeel.drawPopupMenuSectionHeader (g, area, item->text);
        else
            lookAndFeel.drawPopupMenuItem (g, area, item->isSeparator, item->isEnabled, (int)i == highlighted,
                                           item->isTicked, item->subMenu != nullptr, item->text,
                                           item->shortcutKeyDescription, item->image.get(), nullptr);
        y += h;
    }
    return height;
}

namespace
{
constexpr int menuWidth = 260;

// Finds the first direct item that has both this text and a submenu. A missing text yields an
// empty menu instead of a failure, so nested calls still work and the picture shows an empty box 4
// high. The result refers into the given menu and lives no longer than it does.
const juce::PopupMenu& subMenu (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text && it.getItem().subMenu != nullptr)
            return *it.getItem().subMenu;
    // Static, so the returned reference stays valid after the function ends.
    static const juce::PopupMenu none;
    return none;
}

// Builds a cable whose first end carries the flag true and whose second end carries false: cable
// (1, 0, 2, 0) runs from port 0 of module 1 to port 0 of module 2.
Cable cable (std::int32_t from, std::int32_t fromPort, std::int32_t to, std::int32_t toPort)
{
    return {{from, fromPort, true}, {to, toPort, false}, false};
}

// An oscillator, a labelled VCA and a four-channel mixer in a titled group, an LFO and a 16-pad module.
Patch commandPatch()
{
    // The ids given here are repeated as plain numbers in commandSheets (mixer 3, LFO 4, pads 5,
    // filter 6, and group 1), so renumbering a module means changing those calls too.
    auto vca = makeCatalogueModule (2, kinds::vca, 420, 60);
    vca.customLabel = "Lead";
    auto mixer = makeCatalogueModule (3, kinds::mixer, 760, 60);
    mixer.extraInputs = 2;
    auto lfo = makeCatalogueModule (4, kinds::lfo, 60, 560);
    lfo.parameters[(size_t)syncParameterIndex (kinds::lfo)] = 1.0f; // the synced rate shows
    // The caption "CC 74" of the MIDI Learn picture relies on this value.
    lfo.cc[4] = 74;
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::oscillator, 60, 60),
                     vca,
                     mixer,
                     lfo,
                     makeCatalogueModule (5, kinds::pads, 760, 560),
                     makeCatalogueModule (6, kinds::multimodeFilter, 420, 560)};
    patch.cables = {cable (1, 0, 2, 0), cable (2, 0, 3, 4)};
    patch.groups = {ModuleGroup{1, {1, 2}, 20.0f, -20.0f, 720.0f, 520.0f, "Voice", 4}};
    // Parameter 0 of the LFO is a target of macros 0 and 2, while macro 4 targets the VCA alone,
    // so the macros near the front of the list differ in what they hold.
    patch.macros[4].targets = {MacroTarget{2, 0}};
    patch.macros[0].name = "Sweep";
    patch.macros[0].targets = {MacroTarget{2, 0}, MacroTarget{4, 0}, MacroTarget{6, 0}};
    patch.macros[2].targets = {MacroTarget{4, 0}};
    return patch;
}

// Takes the centre of the control in panel units, scales it to the patch, adds the module's place,
// then applies the view. With zoom 0.5 and offset (20, 40), the corner of the LFO at (60, 560)
// lands at (50, 320). The module must exist, since the lookup result is dereferenced unchecked.
juce::Point<float> controlOnScreen (const PatchCanvas& canvas, int moduleId, int control)
{
    const auto& module = *findModule (canvas.shownPatch(), moduleId);
    const auto local = controlBounds (module, control).getCentre();
    return (juce::Point<float> (module.x, module.y) + local * faceScale (module.kind)) * canvas.view().zoom +
           canvas.view().offset;
}
} // namespace

bool commandSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    CanvasScene scene (commandPatch(), {1100, 700}, 0.5f, {20.0f, 40.0f});
    auto& canvas = *scene.canvas;
    canvas.setLookAndFeel (&lookAndFeel);
    // Overrides one answer; the rest stay those of the null commands.
    struct : test::NullEditorCommands
    {
        bool canSaveGroups() override { return true; }
    } savesGroups;
    // Some menus are returned by the canvas, others are only shown through its dialogs. The
    // scripted dialog keeps a copy of the latter here and drops the callback, so nothing is ever
    // chosen; the newest is read with back().
    std::vector<juce::PopupMenu> shown;
    test::ScriptedDialogs dialogs;
    dialogs.onMenu = [&shown] (const juce::PopupMenu& menu, const juce::PopupMenu::Options&, std::function<void (int)>)
    { shown.push_back (menu); };
    test::PatchCanvasProbe (canvas).setHosts (test::canvasHosts ({.commands = &savesGroups, .dialogs = &dialogs}));

    Sheet menus (6 * (menuWidth + 20) + 20, 1000);
    const auto column = [] (int c) { return 20 + c * (menuWidth + 20); };
    // Draws a caption with its menu 18 below, and returns the y for the next one in the same
    // column. The height is known only once the menu is painted: one 100 high placed at y 10
    // returns 148.
    const auto place =
        [&] (const juce::PopupMenu& menu, const juce::String& caption, int c, int y, int width = menuWidth)
    {
        menus.caption (caption, column (c), y);
        int height = 0;
        menus.paint (column (c), y + 18,
                     [&] (juce::Graphics& g) { height = drawCommandMenu (g, lookAndFeel, menu, width); });
        return y + 18 + height + 20;
    };

    const auto group = canvas.groupContextMenu (1);
    place (group, "Group menu: titled, colour 4 selected", 0, 10);

    const auto parameter = canvas.parameterContextMenuAt (controlOnScreen (canvas, 4, 4));
    int y = place (parameter, "Parameter menu of the LFO's synced rate", 1, 10);
    y = place (subMenu (parameter, "MIDI Learn"), "its MIDI Learn submenu (CC 74)", 1, y);
    place (subMenu (subMenu (parameter, "MIDI Learn"), "Assign MIDI CC"), "Assign MIDI CC", 1, y);
    // A shortened copy of the macro list, so that it fits the sheet. Just the text and the tick
    // are carried over, and the items are added as enabled.
    juce::PopupMenu firstMacros;
    int count = 0;
    for (juce::PopupMenu::MenuItemIterator it (subMenu (parameter, "Assign to Macro")); it.next() && count < 8; ++count)
    {
        const auto& item = it.getItem();
        firstMacros.addItem (item.text, true, item.isTicked, nullptr);
    }
    place (firstMacros, "Assign to Macro (first eight of 64)", 2, 10);

    const auto counts = canvas.expansionMenu (*findModule (canvas.shownPatch(), 3));
    y = place (counts, "Count menu of a 4-channel mixer", 3, 10);
    // The lock has to be set before the menu is asked for again, as the one in counts was built
    // while the cables were unlocked.
    canvas.setCablesLocked (true);
    // The temporary menu lives until the end of this statement, which is long enough for place to
    // draw the submenu inside it.
    place (subMenu (canvas.expansionMenu (*findModule (canvas.shownPatch(), 3)), "Remove Specific Input"),
           "Remove Specific Input, cables locked", 3, y);
    // The menus below use the same canvas, so the lock must not carry over to them.
    canvas.setCablesLocked (false);

    // Both show calls must reach the scripted dialog before they return, because shown.back() is
    // read straight after.
    canvas.showParameterMenu (6, 2);
    place (shown.back(), "Filter mode list", 4, 10);
    canvas.showPadNoteMenu (5, 0);
    y = place (shown.back(), "Pad note list of pad 1", 5, 10, 180);
    place (subMenu (shown.back(), "C2 - B2"), "its octave C2 - B2", 5, y, 180);
    if (!menus.save (folder.getChildFile ("canvas-menus.png")))
        return false;

    // The title field over a group and the label prompt over the canvas.
    Sheet editors (2 * 560 + 60, 420);
    // The title field and the prompt each get their own scene, so neither appears in the other's
    // picture.
    CanvasScene titled (commandPatch(), {560, 360}, 0.5f, {20.0f, 40.0f});
    titled.canvas->setLookAndFeel (&lookAndFeel);
    titled.canvas->openGroupTitleEditor (1);
    editors.placeWithCaption (*titled.canvas, "Editing a group's title at zoom 0.5", 20, 10);

    CanvasScene labelled (commandPatch(), {560, 360}, 0.5f, {20.0f, 40.0f});
    labelled.canvas->setLookAndFeel (&lookAndFeel);
    test::ScriptedDialogs overTheCanvas;
    overTheCanvas.prompts = labelled.canvas.get();
    test::PatchCanvasProbe (*labelled.canvas).setHosts (test::canvasHosts ({.dialogs = &overTheCanvas}));
    // In the window the prompt lies over the whole editor; here the canvas stands in for it, so its
    // radar (a child of the canvas) would be drawn over the prompt.
    labelled.canvas->setRadarEnabled (false);
    // Needs the scripted dialogs installed above, since they put the prompt on this canvas.
    labelled.canvas->editModuleLabel (2);
    editors.placeWithCaption (*labelled.canvas, "The label prompt of the VCA labelled \"Lead\"", 40 + 560, 10);
    // The picture is taken, so the prompt is dismissed with result 0 while its canvas and look and
    // feel are still in place.
    if (test::PatchCanvasProbe (*labelled.canvas).labelPrompt() != nullptr)
        test::PatchCanvasProbe (*labelled.canvas).labelPrompt()->exitModalState (0);
    // The canvases do not own the look and feel, so they let go of it before returning to the
    // caller that does.
    titled.canvas->setLookAndFeel (nullptr);
    labelled.canvas->setLookAndFeel (nullptr);
    canvas.setLookAndFeel (nullptr);
    // The entry sheets are drawn only if this sheet was saved.
    return editors.save (folder.getChildFile ("canvas-editors.png")) && commandEntrySheets (folder, lookAndFeel);
}
} // namespace tessivane::gallery
